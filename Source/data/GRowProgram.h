#pragma once
// A row-local expression tree compiled for evaluation over blocks of rows.
//
// A tree is row-local when each row of its value follows from the same row of its inputs alone:
// numbers, column references, parentheses, negation, + - * / ^ and the per-row built-ins (sin ...
// integer, RowFunctionOf). A column statistic (mean, median, stddev, min, max) counts as a number:
// it is computed once, when the tree is compiled, as the general evaluation computes it (a mean or
// standard deviation of a column straight from the column's rows). Such a tree is compiled once
// into a short list of steps over a few reused buffers of kChunkRows rows. Evaluating a block reads the
// inputs' rows in place: a column input's numbers straight from the column when each row of the chunk holds a
// valid finite number, else its cells once per chunk into a buffer (never a copy of the whole column), a list
// of rows straight from the list. The last step writes straight into the caller's rows. The numbers are
// exactly those the general evaluation (EvaluateTree) gives for the same rows. Any block can be
// evaluated on its own, which lets a calculated column recompute only the rows an input gained.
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
#include <utility>
#include <vector>

class GTreeNode;

class GRowProgram {
public:
    // The most rows EvaluateBlock takes at a time.
    static constexpr size_t kBlockRows = 2048;

    // Compiles the tree over the inputs, which the program refers to: they must outlive it. A column
    // input's cells are looked up again for every block, so the column may grow in between.
    GRowProgram(const GTreeNode* root, const EvaluationInputList& inputs);

    // True when the tree is row-local and refers to at least one column outside its statistics.
    bool IsUsable() const { return fUsable; }
    // True when the tree holds a column statistic: a change to any row of an input may change every
    // row of the value, and a program compiled before the change holds the statistic of before.
    bool UsesColumnStatistics() const { return fUsesStatistics; }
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
        kCopy,
        kAdd,
        kSubtract,
        kMultiply,
        kDivide,
        kPower,
        kSquare,
        kWholePower,
        kNegate,
        kFunction,
        kVectorFunction
    };
    // Where a step's operand rows are: a scratch buffer, a column input's rows of the chunk (its own
    // or the buffer they are read into, fInputRows), a list input's own rows, or a number.
    enum class ERef : uint8_t { kScratch, kInputBuffer, kInputRows, kNumber };
    struct Operand {
        ERef ref = ERef::kNumber;
        uint32_t index = 0;                     // kScratch: the buffer; kInputBuffer: the column input
        const EvaluationInput* input = nullptr; // kInputRows
        double number = 0.0;                    // kNumber
        bool IsNumber() const { return ref == ERef::kNumber; }
    };
    // target = a op b row by row (unary steps read a only); the target is a scratch buffer. kLoad
    // finds the rows of column input `target` for the chunk.
    struct Step {
        EStep kind = EStep::kLoad;
        uint32_t target = 0;
        Operand a;
        Operand b;
        const EvaluationInput* input = nullptr; // kLoad
        RowFunction function = nullptr;
        EVectorFunction vector = EVectorFunction::kExp; // kVectorFunction
        bool degrees = false;                           // kVectorFunction
        int power = 0;                                  // kWholePower
    };

    // Rows the steps go through at a time: the few buffers of a program stay in the processor's
    // first-level cache.
    static constexpr size_t kChunkRows = 256;

    // Rows first .. first + count - 1 into out, count at most kChunkRows.
    void EvaluateChunk(size_t first, size_t count, double* out);
    bool Compile(const GTreeNode* node, Operand& result);
    bool CompileColumn(int32_t id, Operand& result);
    // The statistic of a statistic node, as the general evaluation gives it; false when that is no
    // number.
    bool CompileStatistic(const GTreeNode* node, Operand& result);
    // The first input of the ID, null when there is none.
    const EvaluationInput* FindInput(int32_t id) const;
    // The mean of the input's finite numbers (NaN when it has none), computed once per input.
    double MeanOf(const EvaluationInput& input);
    // Their sample standard deviation (NaN below two rows or two finite numbers).
    double StandardDeviationOf(const EvaluationInput& input);
    bool CompileBinary(int32_t type, const Operand& left, const Operand& right, Operand& result);
    // The step's target: the scratch buffer of an operand that is one (left first), else a new one.
    uint32_t TargetFor(const Operand& left, const Operand* right);
    uint32_t PushBuffer();
    const double* Rows(const Operand& operand, size_t first) const;
    // An operator step over rows of the chunk into target.
    void Apply(EVectorOperator op, const Step& step, size_t first, size_t count, double* target);
    // Where the steps find the chunk's rows of every column input: its own rows when they all hold
    // valid finite numbers, else its buffer, into which they are read.
    void LoadInputs(size_t first, size_t count);

    const EvaluationInputList& fInputs;
    std::vector<Step> fSteps;
    std::vector<std::vector<double>> fBuffers; // scratch buffers
    // Per column input: its rows of the chunk, which are its own or those read into its buffer.
    std::vector<const double*> fInputRows;
    std::vector<std::vector<double>> fInputBuffers;
    std::vector<const EvaluationInput*> fReferenced; // every input the tree refers to, once
    double* fOut = nullptr;    // while a block is evaluated: the rows of the result buffer
    uint32_t fDepth = 0;       // scratch buffers in use while compiling
    uint32_t fMostBuffers = 0; // scratch buffers the steps need
    uint32_t fResult = 0;      // the scratch buffer that ends with the value
    // The means of the column inputs computed while compiling, which their standard deviations share.
    std::vector<std::pair<const EvaluationInput*, double>> fMeans;
    bool fUsable = false;
    bool fUsesStatistics = false;
    bool fMissingInput = false;
    bool fHasColumn = false;
};
