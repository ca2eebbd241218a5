#pragma once
// A row-local expression tree compiled for evaluation over blocks of rows.
//
// A tree is row-local when each row of its value follows from the same row of its inputs alone:
// numbers, column references, parentheses, negation, + - * / ^ and the per-row built-ins (sin ...
// integer, RowFunctionOf). Such a tree is compiled once into a short list of steps over a few
// reused buffers of kBlockRows rows; evaluating a block reads the inputs' rows in place (a column
// input through its cells, never a copy of the whole column) and gives exactly the numbers the
// general evaluation (EvaluateTree) gives for those rows. Any block can be evaluated on its own,
// which lets a calculated column recompute only the rows an input gained.
//
// The shape follows the arithmetic of GTreeValue: a row-local tree that refers to a column gives a
// column as long as the shortest column it refers to; a reference to a column missing from the
// inputs counts as a column without rows.
//
// Compiling belongs to the GUI thread, like every evaluation. A compiled program touches nothing
// but its inputs' rows and its own buffers, so copies of it may evaluate blocks on other threads at
// once while no thread changes the inputs.

#include "data/GMathEngine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GTreeNode;

class GRowProgram {
public:
    // Rows evaluated at a time: the few buffers of a program stay in the processor's cache.
    static constexpr size_t kBlockRows = 2048;

    // Compiles the tree over the inputs, which the program refers to: they must outlive it. A column
    // input's cells are looked up again for every block, so the column may grow in between.
    GRowProgram(const GTreeNode* root, const EvaluationInputList& inputs);

    // True when the tree is row-local and refers to at least one column.
    bool IsUsable() const { return fUsable; }
    // The rows of the value: the fewest rows among the columns the tree refers to.
    size_t GetNumRows() const;
    // Rows first .. first + count - 1 of the value into out; count at most kBlockRows and the rows
    // within GetNumRows (asserted).
    void EvaluateBlock(size_t first, size_t count, double* out);
    // Every row of the value, block by block.
    std::vector<double> EvaluateAllRows();

private:
    enum class EStep : uint8_t {
        kLoad,
        kAdd,
        kSubtract,
        kMultiply,
        kDivide,
        kPower,
        kSquare,
        kNegate,
        kFunction
    };
    // Where the operands of a step are: both in buffers (the result replaces the first), or one of
    // them a number.
    enum class EShape : uint8_t { kBuffers, kNumberLeft, kNumberRight };
    struct Step {
        EStep kind = EStep::kLoad;
        EShape shape = EShape::kBuffers;
        uint32_t target = 0; // the buffer that holds the result (and an operand)
        uint32_t other = 0;  // the second operand's buffer (kBuffers)
        double number = 0.0; // the number operand (kNumberLeft, kNumberRight)
        const EvaluationInput* input = nullptr;
        RowFunction function = nullptr;
    };
    // The value of a compiled subtree: a number, or the buffer that will hold its rows.
    struct Operand {
        bool isNumber = true;
        double number = 0.0;
        uint32_t buffer = 0;
    };

    bool Compile(const GTreeNode* node, Operand& result);
    bool CompileBinary(int32_t type, const Operand& left, const Operand& right, Operand& result);
    uint32_t PushBuffer();
    template <class Op> void Apply(const Step& step, size_t count, Op op);

    const EvaluationInputList& fInputs;
    std::vector<Step> fSteps;
    std::vector<std::vector<double>> fBuffers;
    uint32_t fDepth = 0;       // buffers in use while compiling
    uint32_t fMostBuffers = 0; // buffers the steps need
    uint32_t fResult = 0;      // the buffer that ends with the value
    bool fUsable = false;
    bool fMissingInput = false;
    bool fHasColumn = false;
};
