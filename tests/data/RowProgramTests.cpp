// Row-local trees evaluated in blocks: the same numbers as the arithmetic of GTreeValue node by node,
// at every block boundary and over inputs read in place from columns.

#include "data/GColumn.h"
#include "data/GMathEngine.h"
#include "data/GRowProgram.h"
#include "data/GTreeNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

GTreeNode* Num(double value) {
    return MakeNumberNode(value, "");
}
// The ID travels inside the node's text, so Col(3) is built from "!3.". NodeByNode later reads the
// ID back from the node's number.
GTreeNode* Col(int id) {
    return MakeColumnNode("!" + std::to_string(id) + ".");
}
// Children are added in list order, which makes the first one the left operand. The count is not
// checked, and one test uses that to build an addition with a single child. The caller owns the
// returned tree and hands it to a GTreeNodePtr.
GTreeNode* Node(int32_t type, std::initializer_list<GTreeNode*> children) {
    GTreeNode* node = new GTreeNode(type, 0.0, "");
    for (GTreeNode* child : children)
        AddChild(node, child);
    return node;
}

// The value node by node through the operators of GTreeValue and the per-row built-ins, as the
// evaluation works without blocks.
GTreeValue NodeByNode(const GTreeNode* node, const EvaluationInputList& inputs) {
    // The order of the checks matters: leaves return before any child is asked for, one-child
    // nodes come next, and whatever is left is taken to have two children.
    const int32_t type = node->m_nodeType;
    if (type == kNodeNumber)
        return ScalarValue(node->m_value);
    if (type == kNodeColumn) {
        // An input carries either a column or a plain list of values; the column wins when it is
        // set. An ID that matches no input gives a column without rows, not a number.
        for (const EvaluationInput& input : inputs)
            if (input.columnID == static_cast<int32_t>(node->m_value))
                return ColumnValue(input.column ? input.column->GetValuesWithNANs() : input.values);
        return ColumnValue({});
    }
    if (type == kNodeParentheses)
        return NodeByNode(node->GetChild(0), inputs);
    if (type == kNodeNegate) {
        // Both the number and the rows are negated, so the code need not ask which of the two the
        // value holds.
        GTreeValue value = NodeByNode(node->GetChild(0), inputs);
        value.scalar = -value.scalar;
        for (double& row : value.values)
            row = -row;
        return value;
    }
    // For a type that is not a per-row built-in the function is null, and the node goes on to the
    // statistics and operators below.
    if (RowFunction function = RowFunctionOf(type))
        return tv_applyToEach(NodeByNode(node->GetChild(0), inputs), function);
    switch (type) {
    case kNodeMean:
        return tv_mean(NodeByNode(node->GetChild(0), inputs));
    case kNodeMedian:
        return tv_median(NodeByNode(node->GetChild(0), inputs));
    case kNodeStddev:
        return tv_stddev(NodeByNode(node->GetChild(0), inputs));
    case kNodeMin:
        return tv_min(NodeByNode(node->GetChild(0), inputs));
    case kNodeMax:
        return tv_max(NodeByNode(node->GetChild(0), inputs));
    default:
        break;
    }
    // Both operands are complete before the operator runs, so every intermediate result is a whole
    // column. This is the slow but plain way that the block evaluation is measured against.
    const GTreeValue a = NodeByNode(node->GetChild(0), inputs);
    const GTreeValue b = NodeByNode(node->GetChild(1), inputs);
    switch (type) {
    case kNodeAdd:
        return a + b;
    case kNodeSubtract:
        return a - b;
    case kNodeMultiply:
        return a * b;
    case kNodeDivide:
        return a / b;
    default:
        // Any type not named above ends up here as a power, so a tree with a new kind of operator
        // needs its own case first.
        return tv_pow(a, b);
    }
}

bool SameBits(double a, double b) {
    // Comparing bytes tells 0.0 from -0.0, which == would not. NaN results count as equal whatever
    // their sign and payload, since those may differ between two correct ways of computing.
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Rows of every kind a column holds: numbers near the clamping limits, NaN and infinite cells,
// blank, struck-out and text rows, zeros of both signs.
GColumn* MixedColumn(size_t rows, double scale) {
    auto* column = new GColumn(nullptr);
    for (size_t i = 0; i < rows; ++i) {
        // The base value runs from -48 to 48 times the scale. As 97 and 41 share no factor, the
        // special rows meet every base value in turn instead of the same few.
        const double x = (static_cast<double>(i % 97) - 48.0) * scale + std::sin(static_cast<double>(i));
        switch (i % 41) {
        case 3:
            column->AppendValue(kNaN);
            break;
        case 5:
            column->m_cells.emplace_back(kInf, kCellValid, kCellNumber);
            break;
        case 7:
            // The blank cell, like the struck-out one below, still carries a number. Reading cells
            // without regard to their state would therefore give wrong rows, not missing ones.
            column->m_cells.emplace_back(x, kCellBlank, kCellNumber);
            break;
        case 11:
            column->m_cells.emplace_back(x, kCellStruckOut, kCellNumber);
            break;
        case 13:
            column->AppendText(L"t");
            break;
        case 17:
            column->AppendValue(-0.0);
            break;
        case 19:
            // With a scale of 0.37, row 19 has x = -29 * 0.37 + sin(19), about -10.6, so the
            // number passed is about -1.06e99, just beyond a limit of 1e99.
            column->AppendValue(1e98 * x);
            break;
        default:
            column->AppendValue(x);
        }
    }
    return column;
}

// Numbers but for four rows of other kinds and two of the largest numbers from `at` on, so that most chunks
// of rows are read in place and a few are read into a buffer.
GColumn* MostlyNumbersColumn(size_t rows, size_t at) {
    auto* column = new GColumn(nullptr);
    for (size_t i = 0; i < rows; ++i) {
        const double x = 1.5 + std::sin(0.01 * static_cast<double>(i)) * static_cast<double>(i % 7);
        // For `at` = 300 the special rows are 300, 1000, 1500, 2100, 2800 and 2801; for 700 they
        // are 700, 1400, 1900, 2500, 3200 and 3201. The two columns of the fixture thus never have
        // one in the same row. Positions beyond `rows` are simply not made.
        if (i == at)
            column->m_cells.emplace_back(x, kCellBlank, kCellNumber);
        else if (i == at + 700)
            column->AppendValue(kNaN);
        else if (i == at + 1200)
            column->m_cells.emplace_back(kInf, kCellValid, kCellNumber);
        else if (i == at + 1800)
            column->AppendText(L"t");
        else if (i == at + 2500 || i == at + 2501)
            column->m_cells.emplace_back(DBL_MAX, kCellValid, kCellNumber); // a sum that overflows
        else
            column->AppendValue(x);
    }
    return column;
}

class RowProgramTest : public ::testing::Test {
protected:
    // The inputs differ in length on purpose: column 2 is the longest and list 3 the shortest, so
    // a program has to settle on the shortest of those it uses. Input 3 has no column and is read
    // from its list.
    RowProgramTest()
        : a(MixedColumn(kRows, 0.37)), b(MixedColumn(kRows + 100, -1.1)), c(MostlyNumbersColumn(kRows, 300)),
          d(MostlyNumbersColumn(kRows + 5, 700)), inputs{{1, {}, a},
                                                         {2, {}, b},
                                                         {3, Shortened(b->GetValuesWithNANs(), kRows - 777),
                                                          nullptr},
                                                         {4, {}, c},
                                                         {5, {}, d}} {}
    ~RowProgramTest() override {
        delete a;
        delete b;
        delete c;
        delete d;
        // The angle setting is global and the first test ends with it switched off, so it is put
        // back here, even after a failed assertion has left a test early.
        SetUseRadians(true);
    }
    static std::vector<double> Shortened(std::vector<double> rows, size_t n) {
        // The vector is taken by value, so the caller's rows stay as they are. A length above the
        // current one would fill up with zeros.
        rows.resize(n);
        return rows;
    }

    // Two full blocks and a part of one.
    static constexpr size_t kRows = 2 * GRowProgram::kBlockRows + 333;
    // The fixture owns the four columns, while the inputs only point at them. The inputs have to
    // stay declared last, because members are initialised in order of declaration and theirs reads
    // all four.
    GColumn* a;
    GColumn* b;
    GColumn* c;
    GColumn* d;
    EvaluationInputList inputs;
};

TEST_F(RowProgramTest, BlocksGiveTheNumbersOfTheNodeByNodeArithmetic) {
    using Make = std::function<GTreeNode*()>;
    // The table holds functions instead of trees because each tree is built twice, once per angle
    // setting, and is destroyed at the end of each pass.
    const struct {
        const char* name;
        Make tree;
    } cases[] = {
        {"p*9.81+t^2",
         [] {
             return Node(kNodeAdd,
                         {Node(kNodeMultiply, {Col(1), Num(9.81)}), Node(kNodePower, {Col(2), Num(2)})});
         }},
        {"a-b, b/a with zeros",
         [] {
             // Row 17 is appended as -0.0 in both mixed columns, so the quotient meets zero over
             // zero there.
             return Node(kNodeSubtract, {Col(1), Node(kNodeDivide, {Col(2), Col(1)})});
         }},
        {"number over column",
         [] {
             // The number stands on the left of an operator that does not commute, so mixing up
             // the operands would show at once.
             return Node(kNodeDivide, {Num(1), Col(1)});
         }},
        {"column ^ 3 and 0.5",
         [] {
             return Node(kNodeAdd,
                         {Node(kNodePower, {Col(1), Num(3)}), Node(kNodePower, {Col(2), Num(0.5)})});
         }},
        {"2 ^ column, column ^ column",
         [] {
             return Node(kNodeMultiply,
                         {Node(kNodePower, {Num(2), Col(1)}), Node(kNodePower, {Col(2), Col(1)})});
         }},
        {"negation and parentheses",
         [] {
             return Node(kNodeNegate, {Node(kNodeParentheses, {Node(kNodeSubtract, {Num(3), Col(3)})})});
         }},
        {"per-row built-ins",
         [] {
             // The absolute value keeps the square root's argument from being negative, while
             // rounding sends exact zeros and negative numbers to the logarithm.
             return Node(kNodeSubtract, {Node(kNodeSqrt, {Node(kNodeAbs, {Col(1)})}),
                                         Node(kNodeLn, {Node(kNodeRound, {Col(2)})})});
         }},
        {"deep stack",
         [] {
             // The right side nests ever deeper. A walk from left to right has the sum, column 3,
             // column 2 and the argument of exp waiting at once, four values in all.
             return Node(
                 kNodeMultiply,
                 {Node(kNodeAdd, {Col(1), Col(2)}),
                  Node(kNodeSubtract, {Col(3), Node(kNodeDivide, {Col(2), Node(kNodeExp, {Col(1)})})})});
         }},
        {"3*a^3-2*a^2+a-5",
         [] {
             GTreeNode* cube = Node(kNodeMultiply, {Num(3), Node(kNodePower, {Col(1), Num(3)})});
             GTreeNode* square = Node(kNodeMultiply, {Num(2), Node(kNodePower, {Col(1), Num(2)})});
             return Node(kNodeSubtract,
                         {Node(kNodeAdd, {Node(kNodeSubtract, {cube, square}), Col(1)}), Num(5)});
         }},
        {"numbers on both sides, divisions by numbers and zeros",
         [] {
             // Dividing by 3 is not the same as multiplying by a rounded 1/3: the last bit can
             // differ, and the comparison by bits would catch it. Dividing by 0 makes rows that
             // are not finite.
             return Node(kNodeAdd, {Node(kNodeDivide, {Node(kNodeSubtract, {Num(1), Col(2)}), Num(0)}),
                                    Node(kNodeDivide, {Node(kNodeMultiply, {Col(3), Num(-0.5)}), Num(3)})});
         }},
        {"whole powers over list rows",
         [] {
             // An odd power keeps the sign of its base and an even one drops it, so the two halves
             // would expose a sign lost in repeated multiplication.
             return Node(kNodeSubtract, {Node(kNodePower, {Col(3), Num(7)}),
                                         Node(kNodePower, {Node(kNodeNegate, {Col(3)}), Num(16)})});
         }},
        {"columns read in place and into buffers",
         [] {
             // Columns 4 and 5 have long runs of plain numbers, while column 1 has a special row
             // every few rows, so one expression mixes both ways of reading.
             return Node(kNodeMultiply, {Node(kNodeAdd, {Node(kNodeMultiply, {Col(4), Num(2)}), Col(5)}),
                                         Node(kNodeSubtract, {Col(4), Node(kNodeDivide, {Col(1), Col(5)})})});
         }},
        {"folded numbers",
         [] {
             // Two subtrees contain no column and can be worked out once. The sine depends on the
             // angle setting, so its number belongs to the setting of the current pass.
             return Node(kNodeAdd, {Node(kNodeDivide, {Num(1), Num(0)}),
                                    Node(kNodeMultiply, {Node(kNodeSin, {Num(2)}), Col(1)})});
         }},
        {"(a - mean(a)) / stddev(a)",
         [] {
             // Mean and standard deviation need all rows of the column, but each gives one number,
             // after which the rest can be worked out row by row.
             return Node(kNodeDivide,
                         {Node(kNodeParentheses, {Node(kNodeSubtract, {Col(1), Node(kNodeMean, {Col(1)})})}),
                          Node(kNodeStddev, {Col(1)})});
         }},
        {"statistics of a list, of expressions, in parentheses",
         [] {
             GTreeNode* spread = Node(kNodeSubtract, {Node(kNodeMax, {Node(kNodeMultiply, {Col(3), Num(2)})}),
                                                      Node(kNodeMin, {Node(kNodeParentheses, {Col(5)})})});
             GTreeNode* scale = Node(kNodeMultiply, {Node(kNodeStddev, {Col(3)}), Node(kNodeMean, {Col(3)})});
             return Node(kNodeAdd, {Node(kNodeMultiply, {Col(4), Node(kNodeMedian, {Col(2)})}),
                                    Node(kNodeDivide, {spread, scale})});
         }},
        {"statistics over a statistic and of a missing column",
         [] {
             // The inner mean has to be known before the rows for the standard deviation can be
             // formed, so the statistics must be worked out from the inside out. Column 9 is not
             // among the inputs, and its mean is taken over no rows.
             GTreeNode* centred = Node(kNodeSubtract, {Col(2), Node(kNodeMean, {Col(2)})});
             return Node(kNodeAdd, {Node(kNodeMultiply, {Col(4), Node(kNodeStddev, {centred})}),
                                    Node(kNodeMean, {Col(9)})});
         }},
    };
    for (bool radians : {true, false}) {
        // This comes before the tree, the program and the expected value are made, so that all of
        // them see the same angle setting.
        SetUseRadians(radians);
        // The loop variable hides the fixture's column of the same name; the columns are reached
        // through the inputs here.
        for (const auto& c : cases) {
            GTreeNodePtr tree(c.tree());
            const GTreeValue expected = NodeByNode(tree.get(), inputs);
            ASSERT_FALSE(expected.isScalar) << c.name;
            GRowProgram program(tree.get(), inputs);
            ASSERT_TRUE(program.IsUsable()) << c.name;
            ASSERT_EQ(program.GetNumRows(), expected.values.size()) << c.name;
            // All rows at once, and blocks that start anywhere.
            const std::vector<double> all = program.EvaluateAllRows();
            std::vector<double> pieces(all.size());
            // The step is a fixed 1000 and the last piece is cut to the rows left: 2300 rows would
            // give 1000, 1000 and 300.
            for (size_t first = 0; first < pieces.size(); first += 1000)
                program.EvaluateBlock(first, std::min<size_t>(1000, pieces.size() - first),
                                      pieces.data() + first);
            GTreeValue evaluated;
            EvaluateTree(tree.get(), inputs, &evaluated);
            ASSERT_EQ(evaluated.values.size(), all.size()) << c.name;
            for (size_t i = 0; i < all.size(); ++i) {
                // Only the full run is compared with the reference; the pieces and EvaluateTree
                // are compared with the full run, which ties all four together. A fatal assertion
                // stops at the first wrong row instead of printing thousands.
                ASSERT_TRUE(SameBits(all[i], expected.values[i]))
                    << c.name << " row " << i << ": " << all[i] << " for " << expected.values[i];
                ASSERT_TRUE(SameBits(pieces[i], all[i])) << c.name << " row " << i;
                ASSERT_TRUE(SameBits(evaluated.values[i], all[i])) << c.name << " row " << i;
            }
        }
    }
}

TEST_F(RowProgramTest, ASquareIsTheCorrectlyRoundedProduct) {
    // Bases whose square pow rounds the wrong way in some C libraries.
    for (double x : {0x1.b158f9dd164ecp+290, 0x1.e1fa4ba4aa16ep+253, -0x1.6993b256e777p+305, 3.0, -0.0}) {
        EXPECT_EQ(PowerOfRow(x, 2.0), x * x);
        EXPECT_EQ(tv_pow(ScalarValue(x), ScalarValue(2.0)).scalar, x * x);
    }
    // An infinite operand gives NaN, where the standard pow would return infinity. A result that
    // overflows from finite operands, such as 1e200 squared, stays infinite.
    EXPECT_TRUE(std::isnan(PowerOfRow(kInf, 2.0)));
    EXPECT_TRUE(std::isnan(PowerOfRow(2.0, kNaN)));
    EXPECT_EQ(PowerOfRow(1e200, 2.0), kInf);
}

TEST_F(RowProgramTest, OnlyRowLocalTreesOverColumnsAreCompiled) {
    const struct {
        const char* name;
        // Each tree is built once in the table and passes to a GTreeNodePtr in the loop, so an
        // entry must not be used a second time.
        GTreeNode* tree;
        // Being usable and having rows are separate answers. A column that is not among the inputs
        // leaves the program usable with 0 rows, while a tree that cannot be compiled reports 0
        // rows as well.
        bool usable;
        size_t rows;
    } cases[] = {
        {"numbers alone", Node(kNodeAdd, {Num(2), Num(3)}), false, 0},
        {"a whole-column built-in", Node(kNodeMultiply, {Node(kNodeDelta, {Col(1)}), Col(1)}), false, 0},
        {"a column statistic", Node(kNodeMultiply, {Node(kNodeMean, {Col(1)}), Col(1)}), true, kRows},
        {"statistics alone", Node(kNodeMultiply, {Node(kNodeMean, {Col(1)}), Num(2)}), false, 0},
        {"a statistic of too many arguments", Node(kNodeAdd, {Node(kNodeMax, {Col(1), Col(2)}), Col(1)}),
         false, 0},
        {"a two-argument built-in", Node(kNodeAtan2, {Col(1), Col(2)}), false, 0},
        {"a missing child", Node(kNodeAdd, {Col(1)}), false, 0},
        {"a bare column", Col(2), true, kRows + 100},
        {"the shortest input", Node(kNodeAdd, {Col(1), Col(3)}), true, kRows - 777},
        {"a column not among the inputs", Node(kNodeAdd, {Col(1), Col(9)}), true, 0},
    };
    for (const auto& c : cases) {
        GTreeNodePtr tree(c.tree);
        GRowProgram program(tree.get(), inputs);
        EXPECT_EQ(program.IsUsable(), c.usable) << c.name;
        EXPECT_EQ(program.GetNumRows(), c.rows) << c.name;
        // The expectation hangs on the name of the case, so renaming that entry means changing
        // this string too. The entry made of statistics alone expects false, as it does not
        // compile.
        EXPECT_EQ(program.UsesColumnStatistics(), std::string(c.name) == "a column statistic") << c.name;
    }
    // A column missing from the inputs gives a value without rows, as node by node.
    GTreeNodePtr missing(Node(kNodeAdd, {Col(1), Col(9)}));
    GTreeValue value;
    EvaluateTree(missing.get(), inputs, &value);
    EXPECT_FALSE(value.isScalar);
    EXPECT_TRUE(value.values.empty());
}

// Copies of one program evaluate rows on the worker pool's threads while the column they write is
// shared among them (also run under ThreadSanitizer).
TEST(RowProgramThreadTest, CopiesEvaluateRowsOnThePoolThreads) {
    // The size is 81,997 rows, with an uneven remainder at the end. The inputs only borrow this
    // column, so it has to outlive the programs built on them.
    std::unique_ptr<GColumn> input(MixedColumn(5 * 16384 + 77, 0.25));
    const EvaluationInputList inputs = {{4, {}, input.get()}};
    GTreeNodePtr tree(
        Node(kNodeAdd, {Node(kNodeMultiply, {Col(4), Num(9.81)}), Node(kNodePower, {Col(4), Num(2)})}));
    const GRowProgram program(tree.get(), inputs);
    ASSERT_TRUE(program.IsUsable());
    // The expected rows are computed on this thread from a temporary copy, before the pool starts.
    // The shared program itself is never evaluated, only copied.
    const std::vector<double> expected = GRowProgram(program).EvaluateAllRows();
    GColumn output(nullptr);
    // The callback gets a first row, a count and an output buffer that begins at that row.
    // Positions in the column are therefore row + done, but positions in the buffer are just done.
    output.SetNumbersFrom(0, expected.size(), [&program](size_t row, size_t count, double* out) {
        GRowProgram own(program);
        // The range is worked through in steps of at most kBlockRows: a count of two blocks and 5
        // rows takes three calls, the last one for 5.
        for (size_t done = 0; done < count; done += GRowProgram::kBlockRows)
            own.EvaluateBlock(row + done, std::min(GRowProgram::kBlockRows, count - done), out + done);
    });
    ASSERT_EQ(output.GetNumRows(), expected.size());
    for (size_t row = 0; row < expected.size(); ++row) {
        double written = 0.0;
        const bool valid = output.GetValue(static_cast<uint32_t>(row), written, true);
        // A NaN or infinite result must read back as a row without a valid number, and every
        // finite one as valid.
        ASSERT_EQ(valid, std::isfinite(expected[row])) << row;
        // The program's results are not clamped, but the column's are. In row 19 the input is
        // about -7.1e98 and its square about 5e197, so the expected number is finite while the
        // cell holds 1e99.
        if (valid)
            ASSERT_EQ(written, std::max(-1e99, std::min(1e99, expected[row]))) << row;
    }
}

} // namespace
