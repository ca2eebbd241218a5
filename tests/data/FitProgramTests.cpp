// A user equation's value and partials compiled for blocks of points give the numbers of evaluating
// its trees point by point, domain errors and angle units included, and a fit's sums come out the same
// either way; models that answer point by point themselves are never compiled.
#include "data/GFitProgram.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"
#include "data/GNumericalMethods.h"
#include "data/GTreeNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// Builds small equation trees by hand, has each evaluated along two paths and compares the results
// bit for bit. One path is a GFitProgram that takes a block of points at a time; the other is the
// model's own CalculateValueAndPartials, or a PointByPointModel, for which the program is not
// usable. The first test compares values and partials directly, the next two compare the
// chi-square, beta and alpha that ComputeFitCurvature makes of them, and the last checks which
// trees are refused. The angle unit is state shared by the tests, so the test that switches it
// sets radians again at its end.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The index runs from 0 to 3, bounded by kNames, and is added to kNodeCoefficient1, so the
// coefficient node types must be consecutive: A(2) is the node named C.
GTreeNode* A(int index) {
    static const char* const kNames[] = {"A", "B", "C", "D"};
    return MakeNameNode(kNodeCoefficient1 + index, kNames[index]);
}
GTreeNode* X() {
    return MakeNameNode(kNodeVariable, "x");
}
GTreeNode* Num(double value) {
    return MakeNumberNode(value, "");
}

// Equal bits, or both NaN (a NaN's sign and payload carry no number).
bool Same(double a, double b) {
    // NaN has to be settled before the bytes are compared, since two NaNs may differ in their
    // bits.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Stricter than ==: 0.0 and -0.0 compare as different here, so a sign lost in a zero partial
    // or sum fails the test.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The same model answering point by point: never compiled.
class PointByPointModel : public GFunctionModel {
public:
    using GFunctionModel::GFunctionModel;
};

struct SEquation {
    const char* name;
    // A function rather than a finished tree, so that each model given the equation gets nodes of
    // its own.
    std::function<GTreeNode*()> tree;
    // The list's length is also the number of partials asked for, which need not match the
    // coefficients the tree names.
    std::vector<double> a;
};

const SEquation kEquations[] = {
    {"A*exp(-B*x)+C",
     [] {
         return MakeAddNode(
             MakeMultiplyNode(A(0), MakeFunctionNode1(kNodeExp, MakeMultiplyNode(MakeNegateNode(A(1)), X()))),
             A(2));
     },
     {3.2, 1.3, 0.7}},
    {"A*sin(B*x+C)+D",
     [] {
         // The angle is B*x+C, so this equation's numbers depend on the unit in force; at x = 3 it
         // is 40*3+0.3 = 120.3, many turns in radians but about a third of one in degrees.
         return MakeAddNode(
             MakeMultiplyNode(A(0),
                              MakeFunctionNode1(kNodeSin, MakeAddNode(MakeMultiplyNode(A(1), X()), A(2)))),
             A(3));
     },
     {2.0, 40.0, 0.3, -1.0}},
    {"A*ln(x)+B/x (no log at or below 0, no division by 0)",
     [] {
         // 301 of the 601 points are at or below 0, where the logarithm has no real value; x = 0
         // is also the division by zero.
         return MakeAddNode(MakeMultiplyNode(A(0), MakeFunctionNode1(kNodeLn, X())),
                            MakeDivisionNode(A(1), X()));
     },
     {1.5, -0.25}},
    {"(A*x)^B+sqrt(x)-asin(C*x) (negative bases, roots and arcs out of their domains)",
     [] {
         // All three terms are real just for x from 0 to 2.5: below 0 the base 0.8*x is negative
         // under the power 1.5 and the root fails, and above 2.5 the arcsine's argument 0.4*x
         // passes 1.
         return MakeSubtractNode(
             MakeAddNode(MakePowerNode(MakeParenthesesNode(MakeMultiplyNode(A(0), X())), A(1)),
                         MakeFunctionNode1(kNodeSqrt, X())),
             MakeFunctionNode1(kNodeAsin, MakeMultiplyNode(A(2), X())));
     },
     {0.8, 1.5, 0.4}},
    {"-(A*(2*3))*1+x^2*B-0^(-1) (numbers folded)",
     [] {
         return MakeSubtractNode(
             MakeAddNode(MakeMultiplyNode(MakeNegateNode(MakeParenthesesNode(
                                              MakeMultiplyNode(A(0), MakeMultiplyNode(Num(2), Num(3))))),
                                          Num(1)),
                         MakeMultiplyNode(MakePowerNode(X(), Num(2)), A(1))),
             MakePowerNode(Num(0), MakeNegateNode(Num(1))));
     },
     {0.5, 2.5}},
    {"B*x with the coefficient list one short", [] { return MakeMultiplyNode(A(1), X()); }, {4.0}},
};

// Points on both sides of 0, over more than two blocks.
std::vector<double> Points() {
    std::vector<double> x;
    // Dividing a whole counter gives exactly 0 at i = 0, which a running sum of 0.01 steps might
    // miss.
    for (int i = -300; i <= 300; ++i)
        x.push_back(i / 100.0);
    return x;
}

TEST(FitProgramTest, BlocksGiveTheNumbersOfPointByPointEvaluation) {
    const std::vector<double> x = Points();
    for (bool radians : {true, false}) {
        // Set before the model and program are made, so that each program is both compiled and run
        // under the unit being tested.
        SetUseRadians(radians);
        for (const SEquation& e : kEquations) {
            GFunctionModel model(nullptr);
            model.SetEquationTree(GTreeNodePtr(e.tree()));
            const size_t partials = e.a.size();
            GFitProgram program(model, partials);
            ASSERT_TRUE(program.IsUsable()) << e.name;
            constexpr size_t kBlock = GFitProgram::kBlockPoints;
            // Partials lie one coefficient after another, each with a full kBlock of room: partial
            // l at point p is at l * kBlock + p, even when the last block holds fewer points.
            std::vector<double> values(kBlock), blockPartials(partials * kBlock);
            for (size_t first = 0; first < x.size(); first += kBlock) {
                const size_t count = std::min(kBlock, x.size() - first);
                program.Evaluate(x.data() + first, count, e.a, values.data(), blockPartials.data());
                for (size_t p = 0; p < count; ++p) {
                    // The call's result is not checked, as some points lie outside an equation's
                    // domain; if the call leaves value untouched, it is this NaN that the block's
                    // value has to match.
                    double value = kNaN;
                    std::vector<double> expected;
                    model.CalculateValueAndPartials(x[first + p], e.a, value, expected);
                    ASSERT_TRUE(Same(values[p], value))
                        << e.name << " at " << x[first + p] << ": " << values[p] << " for " << value;
                    // The partials count where the value is a number.
                    if (!std::isfinite(value))
                        continue;
                    for (size_t l = 0; l < partials; ++l)
                        ASSERT_TRUE(Same(blockPartials[l * kBlock + p], expected[l]))
                            << e.name << " partial " << l << " at " << x[first + p];
                }
            }
        }
    }
    SetUseRadians(true);
}

TEST(FitProgramTest, AFitsSumsAreTheSameAsPointByPoint) {
    std::vector<double> x = Points(), y, sig;
    for (double v : x) {
        y.push_back(3.0 * std::exp(-1.2 * v) + 0.5 + 0.01 * std::sin(9.0 * v));
        // Runs from 0.05 at x = 0 to 0.08 at the ends, so the points carry different weights and
        // no sigma is zero.
        sig.push_back(0.05 + 0.01 * std::fabs(v));
    }
    const int32_t n = static_cast<int32_t>(x.size());
    for (const SEquation& e : kEquations) {
        GFunctionModel compiled(nullptr);
        compiled.SetEquationTree(GTreeNodePtr(e.tree()));
        PointByPointModel plain(nullptr);
        plain.SetEquationTree(GTreeNodePtr(e.tree()));
        // The class adds nothing to GFunctionModel and holds an equal tree, so what makes the
        // program unusable is the model's type, not its equation.
        ASSERT_FALSE(GFitProgram(plain, e.a.size()).IsUsable());
        const auto ma = static_cast<int32_t>(e.a.size());
        // Every coefficient free, then the first one held.
        for (int32_t held = -1; held < 1; ++held) {
            // 1 leaves a coefficient free and 0 holds it; held = -1 changes nothing, held = 0
            // clears the first entry.
            std::vector<int32_t> mask(e.a.size(), 1);
            if (held >= 0)
                mask[static_cast<size_t>(held)] = 0;
            // Both matrices start from the same zeros, so elements a pass does not write still
            // compare equal.
            GFitMatrix alpha1(e.a.size(), std::vector<double>(e.a.size(), 0.0)), alpha2 = alpha1;
            std::vector<double> beta1(e.a.size()), beta2(e.a.size());
            double chisq1 = 0.0, chisq2 = 0.0;
            const int32_t done1 =
                ComputeFitCurvature(x, y, sig, n, e.a, mask, ma, alpha1, beta1, chisq1, compiled);
            const int32_t done2 =
                ComputeFitCurvature(x, y, sig, n, e.a, mask, ma, alpha2, beta2, chisq2, plain);
            // Just equality is asked, not success, because some of these equations leave their
            // domain within the points.
            EXPECT_EQ(done1, done2) << e.name;
            EXPECT_TRUE(Same(chisq1, chisq2)) << e.name << ": " << chisq1 << " for " << chisq2;
            for (size_t j = 0; j < e.a.size(); ++j) {
                EXPECT_TRUE(Same(beta1[j], beta2[j])) << e.name << " beta " << j;
                for (size_t k = 0; k < e.a.size(); ++k)
                    EXPECT_TRUE(Same(alpha1[j][k], alpha2[j][k])) << e.name << " alpha " << j << k;
            }
        }
    }
}

// A fit's sums over the points with every coefficient free.
struct SSums {
    int32_t done = 0;
    GFitMatrix alpha;
    std::vector<double> beta;
    double chisq = 0.0;
};

// ma sizes alpha and beta apart from the coefficient list: with two coefficients and ma = 1 the
// sums are 1 by 1, while the model still receives both coefficients.
SSums Sums(const GFunctionModel& model, const std::vector<double>& a, int32_t ma) {
    std::vector<double> x = Points(), y, sig(x.size(), 0.1);
    for (double v : x)
        y.push_back(1.0 + 0.5 * v + 0.1 * std::cos(3.0 * v));
    const auto size = static_cast<size_t>(ma);
    const std::vector<int32_t> mask(a.size(), 1);
    SSums sums;
    sums.alpha.assign(size, std::vector<double>(size, 0.0));
    sums.beta.assign(size, 0.0);
    sums.done = ComputeFitCurvature(x, y, sig, static_cast<int32_t>(x.size()), a, mask, ma, sums.alpha,
                                    sums.beta, sums.chisq, model);
    return sums;
}

void ExpectSame(const SSums& actual, const SSums& expected, const char* what) {
    // A failed ASSERT leaves this helper but not the calling test, so the sums of an unfinished
    // pass are not compared while later changes still run.
    ASSERT_EQ(actual.done, 1) << what;
    ASSERT_EQ(expected.done, 1) << what;
    EXPECT_TRUE(Same(actual.chisq, expected.chisq))
        << what << ": " << actual.chisq << " for " << expected.chisq;
    for (size_t j = 0; j < expected.beta.size(); ++j) {
        EXPECT_TRUE(Same(actual.beta[j], expected.beta[j])) << what << " beta " << j;
        for (size_t k = 0; k < expected.beta.size(); ++k)
            EXPECT_TRUE(Same(actual.alpha[j][k], expected.alpha[j][k])) << what << " alpha " << j << k;
    }
}

TEST(FitProgramTest, AProgramIsReusedOnlyForTheSameTreesAndPartials) {
    // One model whose equation changes between fits, in ways a program kept by the model's address,
    // its tree's shape or its coefficient count alone would miss.
    struct SChange {
        const char* what;
        std::function<GTreeNode*()> tree;
        std::vector<double> a;
        int32_t ma;
    };
    // The order matters, as each entry is fitted right after the one above it: the number goes
    // from 2 to 3, the partials from 2 to 1 and back with equal trees, and the last two swap the
    // operands of a subtraction.
    const SChange changes[] = {
        {"A*exp(-B*x)+C", kEquations[0].tree, {3.2, 1.3, 0.7}, 3},
        {"A*sin(B*x+C)+D on the same model", kEquations[1].tree, {2.0, 40.0, 0.3, -1.0}, 4},
        {"(A*x+B)*2",
         [] {
             return MakeMultiplyNode(MakeParenthesesNode(MakeAddNode(MakeMultiplyNode(A(0), X()), A(1))),
                                     Num(2));
         },
         {0.5, 1.5},
         2},
        {"(A*x+B)*3: only a number differs",
         [] {
             return MakeMultiplyNode(MakeParenthesesNode(MakeAddNode(MakeMultiplyNode(A(0), X()), A(1))),
                                     Num(3));
         },
         {0.5, 1.5},
         2},
        {"(A*x+B)*3 with one partial",
         [] {
             return MakeMultiplyNode(MakeParenthesesNode(MakeAddNode(MakeMultiplyNode(A(0), X()), A(1))),
                                     Num(3));
         },
         {0.5, 1.5},
         1},
        {"(A*x+B)*3 with both partials again",
         [] {
             return MakeMultiplyNode(MakeParenthesesNode(MakeAddNode(MakeMultiplyNode(A(0), X()), A(1))),
                                     Num(3));
         },
         {0.5, 1.5},
         2},
        {"A-B*x", [] { return MakeSubtractNode(A(0), MakeMultiplyNode(A(1), X())); }, {0.5, 1.5}, 2},
        {"B*x-A: the same nodes in another order",
         [] { return MakeSubtractNode(MakeMultiplyNode(A(1), X()), A(0)); },
         {0.5, 1.5},
         2},
    };
    // The expected sums, each from the trees answered point by point, all made before the fits, so
    // that each fit follows the previous one directly.
    std::vector<SSums> expected;
    for (const SChange& change : changes) {
        PointByPointModel plain(nullptr);
        plain.SetEquationTree(GTreeNodePtr(change.tree()));
        expected.push_back(Sums(plain, change.a, change.ma));
    }
    GFunctionModel model(nullptr);
    for (size_t c = 0; c < std::size(changes); ++c) {
        model.SetEquationTree(GTreeNodePtr(changes[c].tree()));
        ExpectSame(Sums(model, changes[c].a, changes[c].ma), expected[c], changes[c].what);
    }
    // A model that answers point by point after a compiled one with the same trees.
    PointByPointModel plain(nullptr);
    plain.SetEquationTree(GTreeNodePtr(changes[0].tree()));
    model.SetEquationTree(GTreeNodePtr(changes[0].tree()));
    ExpectSame(Sums(model, changes[0].a, 3), expected[0], "compiled");
    // The trees and the partial count equal those just compiled for model, so a lookup by these
    // alone would hand back a usable program.
    EXPECT_FALSE(GFitProgram::ForModel(plain, 3).IsUsable());
    ExpectSame(Sums(plain, changes[0].a, 3), expected[0], "point by point");

    // Equal trees in another model: the program compiled for the first serves the second.
    GFunctionModel twin(nullptr);
    twin.SetEquationTree(GTreeNodePtr(changes[0].tree()));
    GFitProgram* first = &GFitProgram::ForModel(model, 3);
    EXPECT_TRUE(first->IsUsable());
    // Compares addresses, not results: an equal program compiled anew into another object would
    // fail here.
    EXPECT_EQ(&GFitProgram::ForModel(twin, 3), first);
}

TEST(FitProgramTest, OnlyUserEquationsOfKnownNodesAreCompiled) {
    GFunctionModel empty(nullptr);
    EXPECT_FALSE(GFitProgram(empty, 1).IsUsable()) << "no equation";
    GFunctionModel whole(nullptr);
    // The absolute value is the node that rules this tree out; the sum and the coefficient around
    // it also occur in equations that compile.
    whole.SetEquationTree(GTreeNodePtr(MakeAddNode(MakeFunctionNode1(kNodeAbs, X()), A(0))));
    EXPECT_FALSE(GFitProgram(whole, 1).IsUsable()) << "a node evaluation at x does not know";
    GFunctionModel decay(nullptr);
    decay.SetEquationTree(GTreeNodePtr(kEquations[0].tree()));
    // The counterpart to the refusals above: the same constructor accepts an equation made of
    // known nodes.
    EXPECT_TRUE(GFitProgram(decay, 3).IsUsable());
}

} // namespace
