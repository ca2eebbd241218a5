#pragma once
// A user-defined function model's value and partial derivatives compiled together for evaluation over
// blocks of points, as a curve fit asks for them at every point of every step.
//
// The value tree and the partial-derivative trees are compiled once into one list of steps, each over
// a buffer of kBlockPoints points: a subexpression the trees share (exp(-B*x) in A*exp(-B*x)+C and in
// both of its partials) is one step, parentheses and products with the number 1 vanish, and
// arithmetic on numbers alone is done while compiling. Every step computes exactly what evaluating the
// trees point by point computes (EvaluateTreeAtX): a domain error gives NaN at its node and the nodes
// above compute on with it, so the numbers are bit for bit those of GFunctionModel::
// CalculateValueAndPartials.
//
// Only a model that is a GFunctionModel itself, with a user equation made of the nodes evaluation at
// x knows, is compiled: a derived model's own CalculateValueAndPartials is honoured by going point by
// point. A program refers to the model's trees, which must not change while it is used. A fit makes
// many passes over its points with one model: ForModel keeps the last program made and hands it out
// again while the model's trees are the same, node for node, as those it was compiled from (a model
// whose trees changed, another model or another number of partials gets a fresh one). GUI thread only,
// like the fit.

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class GFunctionModel;
class GTreeNode;

class GFitProgram {
public:
    // Points evaluated at a time: the buffers of the steps stay in the processor's cache.
    static constexpr size_t kBlockPoints = 256;

    // Compiles the model's value and its first partials partial derivatives (those past the model's
    // derivative trees are 0).
    GFitProgram(const GFunctionModel& model, size_t partials);

    // The program of the model's value and first partials partials, compiled anew unless the one this
    // thread made last was compiled from the same trees (compared node by node, not by address). It
    // stays valid until the next call on this thread.
    static GFitProgram& ForModel(const GFunctionModel& model, size_t partials);

    bool IsUsable() const { return fUsable; }
    // At the count (at most kBlockPoints) points x: the values into values[i] and partial l into
    // partials[l * kBlockPoints + i], with the coefficients given.
    void Evaluate(const double* x, size_t count, const std::vector<double>& coefficients, double* values,
                  double* partials);

private:
    enum class EOp : uint8_t {
        kX,
        kNumber,
        kCoefficient,
        kAdd,
        kSubtract,
        kMultiply,
        kDivide,
        kPower,
        kNegate,
        kFunction
    };
    struct Step {
        EOp op = EOp::kNumber;
        int32_t type = 0; // kFunction: the node type
        int32_t a = -1;   // operand steps
        int32_t b = -1;
        double number = 0.0;    // kNumber
        size_t coefficient = 0; // kCoefficient
    };

    // What compiling reads of the model, in order: whether it can be compiled, the number of partials,
    // and each tree's nodes before their children (type, number, child count); empty when the model
    // cannot be compiled.
    static void Describe(const GFunctionModel& model, size_t partials, std::vector<uint64_t>& out);
    static void DescribeTree(const GTreeNode* node, std::vector<uint64_t>& out);
    // Whether the model's trees and partials describe as this program's source does, compared as
    // they are walked (no description made); at: the place in the source before end, moved past the
    // tree.
    bool IsCompiledFrom(const GFunctionModel& model, size_t partials) const;
    static bool IsSameTree(const GTreeNode* node, const uint64_t*& at, const uint64_t* end);

    // The step computing the node, or -1 when it cannot be compiled.
    int32_t Compile(const GTreeNode* node);
    // The step for the operation, shared with an equal one already made.
    int32_t Add(const Step& step);
    // An arithmetic step or function over count points: out[i] from a[i] (and b[i]).
    static void Evaluate1(EOp op, int32_t type, const double* a, const double* b, double* out, size_t count);
    const double* Buffer(int32_t step) const {
        return fBuffers.data() + static_cast<size_t>(step) * kBlockPoints;
    }
    double* Buffer(int32_t step) { return fBuffers.data() + static_cast<size_t>(step) * kBlockPoints; }

    std::vector<Step> fSteps;
    std::map<std::tuple<int, int32_t, int32_t, int32_t, uint64_t, size_t>, int32_t> fMade;
    std::vector<double> fBuffers; // kBlockPoints per step
    int32_t fValue = -1;
    std::vector<int32_t> fPartials; // per partial: its step, or -1 for 0
    bool fUsable = false;
    std::vector<uint64_t> fSource; // Describe of the model compiled
};
