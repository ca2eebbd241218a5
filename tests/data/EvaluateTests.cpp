/*
 * Builds expression trees by hand, evaluates them against numbered input columns and compares the
 * result with fixed values or with a direct call of the same operation. Num, Col and Node make the
 * nodes, and Evaluate takes over the root and returns the output. Failures are reported on the
 * side: refused arguments leave a message in the global gEvaluationErrorText, which evaluation
 * does not clear, and bad nodes write to the trace. Tests that read the message therefore clear it
 * first, and the trace is watched or made to throw by an object that lives as long as the check.
 */
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GMathEngine.h"
#include "data/GTreeNode.h"

#include "BuiltinTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace {

GTreeNode* Num(double value) {
    return MakeNumberNode(value, "");
}
// A column is referred to by text, an exclamation mark, the ID and a dot: ID 7 is "!7.".
GTreeNode* Col(int id) {
    return MakeColumnNode("!" + std::to_string(id) + ".");
}
// Takes any type with any number of children, so trees with missing arguments or types that cannot
// be evaluated can be built as well.
GTreeNode* Node(int32_t type, std::initializer_list<GTreeNode*> children = {}) {
    GTreeNode* node = new GTreeNode(type, 0.0, "");
    for (GTreeNode* child : children)
        AddChild(node, child);
    return node;
}

// Takes out by value so that a test can hand in an output that already holds rows and see what
// evaluation leaves of them.
GTreeValue Evaluate(GTreeNode* root, const EvaluationInputList& inputs = {}, GTreeValue out = GTreeValue()) {
    // Takes over the root, so a tree can be passed in only once.
    GTreeNodePtr tree(root);
    EvaluateTree(tree.get(), inputs, &out);
    return out;
}

// The argument-message keys with texts of this test, so that the expected messages do not depend on
// the wording of the resource files.
class ArgumentMessages : public builtin_test::StArgumentMessageTexts {
public:
    // %F stands for the function and %N for the argument's position. The column text uses %N twice
    // to show that each occurrence is replaced, not just the first.
    ArgumentMessages()
        : StArgumentMessageTexts({{L"IDSX_WRONG_ARGUMENT_SUB", L"%F"},
                                  {L"IDSX_WRONG_ARGUMENT_NUMBER_SUB", L"%N"},
                                  {L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"%F: %N needs a column (%N)"},
                                  {L"IDSX_ARGUMENT_SHOULD_BE_REAL", L"%F: %N needs a number"},
                                  {L"IDSX_ARGUMENT_SHOULD_BE_INTEGER", L"%F: %N needs a whole number"},
                                  {L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE", L"%F: %N needs > 0"},
                                  {L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE_INTEGER", L"%F: %N needs a count"},
                                  {L"IDSX_ARGUMENT_CANNOT_BE_ZERO", L"%F: %N cannot be 0"},
                                  {L"IDSX_ARGUMENT_CANNOT_BE_NEGATIVE", L"%F: %N cannot be < 0"},
                                  {L"IDSX_FIRST", L"1st"},
                                  {L"IDSX_SECOND_NUM", L"2nd"},
                                  {L"IDSX_THIRD", L"3rd"},
                                  {L"IDSX_FOURTH", L"4th"},
                                  {L"IDSX_FIFTH", L"5th"},
                                  {L"IDSX_SIXTH", L"6th"},
                                  {L"IDSX_SEVENTH", L"7th"}}) {}
};

// While alive, Trace raises E from inside the evaluation (a bad node traces).
template <class E> class StTraceThrows {
public:
    StTraceThrows() {
        // The string stream's own rdbuf() takes no argument and hides the one that sets a buffer,
        // so the base class has to be named.
        fStream.std::wios::rdbuf(&fBuffer);
        // Output operators normally catch what a buffer throws and only set badbit. With badbit in
        // the mask they throw the same exception on, which is how E gets out of the trace call.
        fStream.exceptions(std::ios::badbit);
        // Installed last, when the stream is ready to throw.
        SetTraceCapture(&fStream);
    }
    // The capture is taken down before the members are destroyed, so the trace never holds a dead
    // stream.
    ~StTraceThrows() { SetTraceCapture(nullptr); }

private:
    struct Buffer : std::wstreambuf {
        // Single characters and whole strings reach a buffer by different functions, so both have
        // to throw.
        int_type overflow(int_type) override { throw E(); }
        std::streamsize xsputn(const wchar_t*, std::streamsize) override { throw E(); }
    };
    // Declared before the stream that points to it, so it is destroyed after it.
    Buffer fBuffer;
    std::wostringstream fStream;
};

// Adds the default constructor that StTraceThrows needs for E() and that std::runtime_error lacks.
struct RuntimeFailure : std::runtime_error {
    RuntimeFailure() : std::runtime_error("trace") {}
};

} // namespace

TEST(Evaluate, NullTreeLeavesTheOutput) {
    // The message is global and may hold text from an earlier test.
    gEvaluationErrorText.clear();
    // Filled beforehand, so that an output reset by the call would be noticed.
    GTreeValue out = ColumnValue({1, 2});
    EvaluateTree(nullptr, {}, &out);
    EXPECT_FALSE(out.isScalar);
    EXPECT_EQ(out.values, (std::vector<double>{1, 2}));
    EXPECT_TRUE(gEvaluationErrorText.empty());
}

TEST(Evaluate, ColumnReferencesReadTheFirstMatchingInput) {
    // ID 7 is listed twice; the first entry wins, so its rows are 1, 2, 3 and not 9.
    const EvaluationInputList inputs = {{7, {1, 2, 3}}, {12, {5}}, {7, {9}}};
    GTreeValue column = Evaluate(Col(7), inputs);
    EXPECT_FALSE(column.isScalar);
    EXPECT_EQ(column.values, (std::vector<double>{1, 2, 3}));
    // A bare reference remembers which column it came from.
    EXPECT_EQ(column.sourceColumnID, 7);

    // A column missing from the inputs is an empty column, and so is 2 plus it.
    GTreeValue missing = Evaluate(MakeAddNode(Num(2), Col(99)), inputs);
    // The result takes the kind of the column, so the scalar 2 does not survive as an answer of
    // its own.
    EXPECT_FALSE(missing.isScalar);
    EXPECT_TRUE(missing.values.empty());

    // Parentheses pass the source column on; operators do not.
    EXPECT_EQ(Evaluate(MakeParenthesesNode(Col(12)), inputs).sourceColumnID, 12);
    // Columns of different length are added up to the shorter one: 1 + 5 = 6 is the only row.
    GTreeValue sum = Evaluate(MakeAddNode(Col(7), Col(12)), inputs);
    EXPECT_EQ(sum.values, (std::vector<double>{6}));
    // 0 means that the rows belong to no input column.
    EXPECT_EQ(sum.sourceColumnID, 0);
}

TEST(Evaluate, BadNodesTraceAndCountAsZero) {
    // Types that have no operation, two plain numbers among them; all of them take the same path.
    for (int32_t type : std::initializer_list<int32_t>{kNodeUnset, kNodeCoefficient1, kNodeCoefficient6,
                                                       kNodeVariable, 96, 1000}) {
        // A new capture for each type, so that the message of one pass cannot satisfy the next.
        TraceCapture trace;
        // The bad node carries the value 5.0, which must not be used: the sum is 1 + 0 = 1 and not
        // 6.
        GTreeValue value = Evaluate(MakeAddNode(Num(1), new GTreeNode(type, 5.0, "A")));
        EXPECT_TRUE(value.isScalar) << type;
        EXPECT_EQ(value.scalar, 1.0) << type;
        EXPECT_NE(trace.Text().find(L"Bad Node in EvaluateTree"), std::wstring::npos) << type;
    }
}

TEST(Evaluate, NegationAndMissingArguments) {
    EXPECT_EQ(Evaluate(MakeNegateNode(Num(3))).scalar, -3.0);
    // No inputs are given, so the column is empty, and its negation is an empty column rather than
    // a scalar.
    GTreeValue empty = Evaluate(MakeNegateNode(Col(1)));
    EXPECT_FALSE(empty.isScalar);
    EXPECT_TRUE(empty.values.empty());
    // The negated rows replace rows the output held before.
    GTreeValue reused = Evaluate(MakeNegateNode(Col(1)), {{1, {1, -2}}}, ColumnValue({9, 9, 9}));
    EXPECT_EQ(reused.values, (std::vector<double>{-1, 2}));
    // A missing argument counts as the scalar 0.0: exp() is 1.
    EXPECT_EQ(Evaluate(Node(kNodeExp)).scalar, 1.0);
    // TTest evaluates all four arguments and gives 0.
    gEvaluationErrorText = L"old";
    GTreeValue test = Evaluate(Node(kNodeTTest, {Num(1), Num(2), Num(3), Num(4)}));
    EXPECT_TRUE(test.isScalar);
    EXPECT_EQ(test.scalar, 0.0);
    // The text is global, so it is emptied for the tests that follow.
    gEvaluationErrorText.clear();
}

TEST(Evaluate, AssertionsPassAndOtherExceptionsStopAtTheNode) {
    {
        // The variable node below cannot be evaluated and traces, which is where the exception
        // starts.
        StTraceThrows<CAssertException> throws;
        // Held by a smart pointer here, so the tree is freed although the evaluation throws.
        GTreeNodePtr tree(MakeAddNode(Num(1), Node(kNodeVariable)));
        GTreeValue out;
        // The assertion passes through the add node as well; no level turns it into a number.
        EXPECT_THROW(EvaluateTree(tree.get(), {}, &out), CAssertException);
    }
    {
        // The first block has ended by now. Were both objects alive together, the destructor of
        // one would switch off the capture of the other.
        StTraceThrows<RuntimeFailure> throws;
        // In a child: that child is 0.0 and the parent goes on.
        EXPECT_EQ(Evaluate(MakeAddNode(Num(1), Node(kNodeVariable))).scalar, 1.0);
        // The failed argument counts as 0, and cos(0) is 1.
        EXPECT_EQ(Evaluate(Node(kNodeCos, {Node(kNodeVariable)})).scalar, 1.0);
        // At the root: the output keeps what it held.
        GTreeValue kept = Evaluate(Node(kNodeVariable), {}, ColumnValue({4}));
        // There is no parent to go on with a 0, so the rows put in beforehand come back untouched.
        EXPECT_EQ(kept.values, (std::vector<double>{4}));
    }
}

TEST(EvaluateArguments, MessagesNameTheFunctionAndTheArgument) {
    // Must be alive before any message is made, as it supplies the texts expected below.
    ArgumentMessages messages;
    // The function is named by its string key, and the message shows the name alone, without a
    // parenthesis.
    EXPECT_EQ(ArgumentErrorMessage(EArgumentError::kShouldBeColumn, 2, L"IDSX_max"),
              L"max: 2nd needs a column (2nd)");
    // Position 7 is the last one that has a word of its own in the texts above.
    const std::pair<EArgumentError, std::wstring> errors[] = {
        {EArgumentError::kShouldBeReal, L"max2: 7th needs a number"},
        {EArgumentError::kShouldBeInteger, L"max2: 7th needs a whole number"},
        {EArgumentError::kShouldBePositive, L"max2: 7th needs > 0"},
        {EArgumentError::kShouldBePositiveInteger, L"max2: 7th needs a count"},
        {EArgumentError::kCannotBeZero, L"max2: 7th cannot be 0"},
        {EArgumentError::kCannotBeNegative, L"max2: 7th cannot be < 0"},
    };
    for (const auto& error : errors)
        EXPECT_EQ(ArgumentErrorMessage(error.first, 7, L"IDSX_max2"), error.second);
}

TEST(EvaluateArguments, CheckHelpersAcceptAndRefuse) {
    ArgumentMessages messages;
    using Check = bool (*)(const GTreeValue&, int, const wchar_t*);
    // NaN and infinity are where the checks differ most, so they appear on both sides of the
    // table.
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Case {
        Check check;
        const char* name;
        std::vector<GTreeValue> pass, fail;
    };
    const GTreeValue column = ColumnValue({1});
    // Each check except the first refuses a column, even one with a single row. NaN passes as
    // real, not zero and not negative, but not as an integer or as positive. Infinity is positive
    // but no integer. 4e9 is accepted as a count although it does not fit in 32 signed bits, and
    // -0.0 is zero.
    const Case cases[] = {
        {CheckArgumentIsColumn, "column", {column, ColumnValue({})}, {ScalarValue(1)}},
        {CheckArgumentIsReal, "real", {ScalarValue(nan), ScalarValue(2)}, {column}},
        {CheckArgumentIsInteger,
         "integer",
         {ScalarValue(-3), ScalarValue(0)},
         {column, ScalarValue(2.5), ScalarValue(nan), ScalarValue(inf)}},
        {CheckArgumentIsPositive,
         "positive",
         {ScalarValue(1e-300), ScalarValue(inf)},
         {column, ScalarValue(0), ScalarValue(-1), ScalarValue(nan)}},
        {CheckArgumentIsPositiveInteger,
         "positive integer",
         {ScalarValue(1), ScalarValue(4e9)},
         {column, ScalarValue(0), ScalarValue(1.5), ScalarValue(nan), ScalarValue(inf)}},
        {CheckArgumentIsNotZero,
         "not zero",
         {ScalarValue(-1), ScalarValue(nan)},
         {column, ScalarValue(-0.0)}},
        {CheckArgumentIsNotNegative,
         "not negative",
         {ScalarValue(0), ScalarValue(nan)},
         {column, ScalarValue(-1e-300), ScalarValue(-inf)}},
    };
    for (const Case& c : cases) {
        for (const GTreeValue& value : c.pass) {
            // Cleared for each value, so that the text can only come from the check that follows.
            gEvaluationErrorText.clear();
            EXPECT_TRUE(c.check(value, 3, L"IDSX_step")) << c.name;
            // A check that passes writes nothing, which lets a caller tell from the text alone
            // whether something failed.
            EXPECT_TRUE(gEvaluationErrorText.empty()) << c.name;
        }
        for (const GTreeValue& value : c.fail) {
            gEvaluationErrorText.clear();
            EXPECT_FALSE(c.check(value, 3, L"IDSX_step")) << c.name;
            // The first nine characters, "step: 3rd", are common to all the messages; what follows
            // depends on the check.
            EXPECT_EQ(gEvaluationErrorText.substr(0, 9), L"step: 3rd") << c.name;
        }
    }
}

// Built-ins refuse the wrong kind of argument with the message of the failure evaluated last.
TEST(EvaluateArguments, ErrorTableOfTheBuiltIns) {
    ArgumentMessages messages;
    // Column 1 holds only truth values and so suits the logic functions as well.
    const EvaluationInputList inputs = {{1, {1, 0, 1}}, {2, {1, 1}}};
    struct Case {
        const char* name;
        // Evaluate takes the tree over, so each row can be run only once.
        GTreeNode* tree;
        double scalar; // expected scalar result (NaN for NaN)
        std::wstring message;
    };
    const double nan = std::nan("");
    // A refused argument gives NaN from the numeric functions but 0 from the logic ones, which is
    // why 1 + XOR(c, 1) is 1 and not NaN. Arguments are evaluated from left to right and before
    // their parent, and each failure overwrites the message, so the last one is what remains.
    const Case cases[] = {
        {"1 + max(5)", MakeAddNode(Num(1), Node(kNodeMax, {Num(5)})), nan, L"max: 1st needs a column (1st)"},
        {"min(5)", Node(kNodeMin, {Num(5)}), nan, L"min: 1st needs a column (1st)"},
        {"stddev(5)", Node(kNodeStddev, {Num(5)}), nan, L"stddev: 1st needs a column (1st)"},
        {"max2(5, c)", Node(kNodeMax2, {Num(5), Col(1)}), nan, L"max2: 1st needs a column (1st)"},
        {"min2(5, 3)", Node(kNodeMin2, {Num(5), Num(3)}), nan, L"min2: 1st needs a column (1st)"},
        {"AND(1, c)", Node(kNodeAND, {Num(1), Col(1)}), 0, L"AND: 1st needs a column (1st)"},
        {"OR(c, 0)", Node(kNodeOR, {Col(1), Num(0)}), 0, L"OR: 2nd needs a column (2nd)"},
        {"1 + XOR(c, 1)", MakeAddNode(Num(1), Node(kNodeXOR, {Col(1), Num(1)})), 1,
         L"XOR: 2nd needs a column (2nd)"},
        {"NOT(0)", Node(kNodeNOT, {Num(0)}), 0, L"NOT: 1st needs a column (1st)"},
        // Two failing siblings: the right-hand one's message.
        {"modulo(max(1), min(2))", Node(kNodeModulo, {Node(kNodeMax, {Num(1)}), Node(kNodeMin, {Num(2)})}),
         nan, L"min: 1st needs a column (1st)"},
        // A failing argument and its failing parent: the parent's.
        {"max(min(1))", Node(kNodeMax, {Node(kNodeMin, {Num(1)})}), nan, L"max: 1st needs a column (1st)"},
        // No failure leaves the text as the caller cleared it.
        {"modulo(7, -3)", Node(kNodeModulo, {Num(7), Num(-3)}), -2, L""},
        {"max(c)", Node(kNodeMax, {Col(2)}), 1, L""},
    };
    for (const Case& c : cases) {
        // Evaluation leaves an old message in place, so without this the rows that expect no
        // message would see the one before.
        gEvaluationErrorText.clear();
        GTreeValue value = Evaluate(c.tree, inputs);
        EXPECT_TRUE(value.isScalar) << c.name;
        // NaN is not equal to itself, so it needs a test of its own.
        if (std::isnan(c.scalar))
            EXPECT_TRUE(std::isnan(value.scalar)) << c.name;
        else
            EXPECT_EQ(value.scalar, c.scalar) << c.name;
        EXPECT_EQ(gEvaluationErrorText, c.message) << c.name;
    }
}

namespace {

// Compares kind, text and rows, but not the source column: an evaluated reference may carry an ID
// that a value built by hand does not have.
bool SameValue(const GTreeValue& a, const GTreeValue& b) {
    // Two NaN count as the same. No tolerance is needed, since both sides come from the same
    // function with the same numbers.
    auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    if (a.isScalar != b.isScalar || a.isText != b.isText || a.texts != b.texts ||
        a.values.size() != b.values.size())
        return false;
    // The scalar field is compared only when the value is one; for a column it is not part of the
    // result.
    if (a.isScalar && !same(a.scalar, b.scalar))
        return false;
    for (size_t i = 0; i < a.values.size(); ++i) {
        if (!same(a.values[i], b.values[i]))
            return false;
    }
    return true;
}

} // namespace

// Each node type reaches its own operation: the tree gives what the direct call gives.
TEST(Evaluate, NodeTypesDispatchToTheirOperations) {
    // Fractions, a negative number, a zero and ones, in columns of equal length so that no
    // operation has to pad or cut.
    const EvaluationInputList inputs = {{1, {0.5, 1, -2, 3, 0, 1}}, {2, {1, 2, 3, 4, 5, 6.5}}};
    // The direct calls get the very rows the tree reads through its references.
    const GTreeValue a = ColumnValue(inputs[0].values);
    const GTreeValue b = ColumnValue(inputs[1].values);
    const GTreeValue two = ScalarValue(2);
    using Unary = GTreeValue (*)(const GTreeValue&);
    using Binary = GTreeValue (*)(const GTreeValue&, const GTreeValue&);
    // A new one-argument node type belongs in this table, beside the function it has to reach.
    const std::pair<int32_t, Unary> unary[] = {
        {kNodeSin, tv_sin},
        {kNodeCos, tv_cos},
        {kNodeTan, tv_tan},
        {kNodeExp, tv_exp},
        {kNodeLn, tv_ln},
        {kNodeLog, tv_log},
        {kNodeAsin, tv_asin},
        {kNodeAcos, tv_acos},
        {kNodeAtan, tv_atan},
        {kNodeSqrt, tv_sqrt},
        {kNodeSinh, tv_sinh},
        {kNodeCosh, tv_cosh},
        {kNodeTanh, tv_tanh},
        {kNodeAbs, tv_abs},
        {kNodeCeil, tv_ceil},
        {kNodeCollapse, tv_collapse},
        {kNodeFloor, tv_floor},
        {kNodeRound, tv_round},
        {kNodeSum, tv_sum},
        {kNodeMean, tv_mean},
        {kNodeMedian, tv_median},
        {kNodeStddev, tv_stddev},
        {kNodeMin, tv_min},
        {kNodeMax, tv_max},
        {kNodeSmoothAve, tv_smoothAve},
        {kNodeDelta, tv_delta},
        {kNodeNumRows, tv_numRows},
        {kNodeInterpolate, tv_interpolate},
        {kNodeInteger, tv_integer},
        {kNodeNOT, tv_NOT},
    };
    for (const auto& entry : unary)
        EXPECT_TRUE(SameValue(Evaluate(Node(entry.first, {Col(1)}), inputs), entry.second(a))) << entry.first;
    // The operators are listed like the named functions, since they take the same two references.
    const std::pair<int32_t, Binary> binary[] = {
        {kNodeAtan2, tv_atan2}, {kNodeCollapseIndirect, tv_collapseIndirect}, {kNodeModulo, tv_modulo},
        {kNodeMin2, tv_min2}, {kNodeMax2, tv_max2}, {kNodeSmoothSG, tv_smoothSG},
        {kNodeDerivative, tv_derivative}, {kNodeDerivativeSG, tv_derivativeSG},
        {kNodeSecondDerivative, tv_secondDerivative}, {kNodeSecondDerivativeSG, tv_secondDerivativeSG},
        {kNodeDerivativeTimeShift, tv_derivativeTimeShift},
        {kNodeSecondDerivativeTimeShift, tv_secondDerivativeTimeShift}, {kNodeIntegral, tv_integral},
        {kNodeAND, tv_AND}, {kNodeOR, tv_OR}, {kNodeXOR, tv_XOR},
        {kNodeGreatCircleDistance, tv_GreatCircleDistance},
        {kNodeAdd, operator+ },
         {kNodeSubtract, operator- },
          {kNodeMultiply, operator* },
           {
               kNodeDivide,
               operator/ },
               {kNodePower, tv_pow},
          };
    // The arguments are column 2 and then column 1, so the direct call is (b, a). For an operation
    // such as subtraction, an evaluator that swapped its arguments would give 1 - 0.5 = 0.5 as
    // -0.5 in the first row.
    for (const auto& entry : binary)
        EXPECT_TRUE(SameValue(Evaluate(Node(entry.first, {Col(2), Col(1)}), inputs), entry.second(b, a)))
            << entry.first;
    // The scalar comes first and the column second; the direct call keeps that order.
    EXPECT_TRUE(SameValue(Evaluate(Node(kNodeValue, {Num(2), Col(2)}), inputs), tv_Value(two, b)));
    EXPECT_TRUE(
        SameValue(Evaluate(Node(kNodeConstant, {Num(2), Num(3)}), inputs), tv_constant(two, ScalarValue(3))));
    // The three arguments are all different, so their order counts here too.
    EXPECT_TRUE(SameValue(Evaluate(Node(kNodeSubset, {Col(2), Num(1), Num(2)}), inputs),
                          tv_subset(b, ScalarValue(1), two)));
    EXPECT_TRUE(SameValue(Evaluate(Node(kNodeStraightLineDistance, {Col(1), Col(2), Col(1)}), inputs),
                          tv_StraightLineDistance(a, b, a)));

    // The science built-ins: cuff record, photogates, event counts, rates and steps.
    const std::pair<int32_t, Binary> science2[] = {
        {kNodeSystolic, tv_systolic},
        {kNodeDiastolic, tv_diastolic},
        {kNodePulse, tv_pulse},
        {kNodeMeanArterialPressure, tv_meanArterialPressure},
        {kNodeOscillations, tv_Oscillations},
        {kNodeOscillatoryPeaks, tv_OscillatoryPeaks},
        {kNodePendulumPeriod, tv_PendulumPeriod},
    };
    // Only the agreement of tree and direct call is checked, not whether these columns make a
    // sensible record for the function.
    for (const auto& entry : science2)
        EXPECT_TRUE(SameValue(Evaluate(Node(entry.first, {Col(2), Col(1)}), inputs), entry.second(b, a)))
            << entry.first;
    using Ternary = GTreeValue (*)(const GTreeValue&, const GTreeValue&, const GTreeValue&);
    // These take two columns and a scalar, which the loop below passes as (b, a, 2).
    const std::pair<int32_t, Ternary> science3[] = {
        {kNodeBlockedToBlocked, tv_BlockedToBlocked},
        {kNodeBlockedToUnblocked, tv_BlockedToUnblocked},
        {kNodeUnblockedToBlocked, tv_UnblockedToBlocked},
        {kNodeUnblockedToUnblocked, tv_UnblockedToUnblocked},
        {kNodeBlockedMidTimes, tv_BlockedMidTimes},
        {kNodeBlockedToUnblockedMidTimes, tv_BlockedToUnblockedMidTimes},
        {kNodeUnblockedToBlockedMidTimes, tv_UnblockedToBlockedMidTimes},
        {kNodeUnblockedMidTimes, tv_UnblockedMidTimes},
        {kNodeCountEventsOverTimeX, tv_CountEventsOverTimeX},
        {kNodeCountEventsOverTimeY, tv_CountEventsOverTimeY},
    };
    for (const auto& entry : science3)
        EXPECT_TRUE(
            SameValue(Evaluate(Node(entry.first, {Col(2), Col(1), Num(2)}), inputs), entry.second(b, a, two)))
            << entry.first;
    const GTreeValue one = ScalarValue(1);
    const GTreeValue zero = ScalarValue(0);
    // Five arguments, all scalars; the column form that follows takes a column in the first place
    // instead.
    EXPECT_TRUE(SameValue(Evaluate(Node(kNodeStep, {Num(1), Num(2), Num(2), Num(1), Num(0)}), inputs),
                          tv_step(one, two, two, one, zero)));
    EXPECT_TRUE(
        SameValue(Evaluate(Node(kNodeStepColumnBased, {Col(1), Num(1), Num(2), Num(1), Num(0)}), inputs),
                  tv_stepColumnBased(a, one, two, one, zero)));
    // Period and amplitude take the same arguments, two columns and three scalars, and differ only
    // in the node type.
    EXPECT_TRUE(SameValue(Evaluate(Node(kNodePeriod, {Col(1), Col(2), Num(1), Num(0), Num(2)}), inputs),
                          tv_period(a, b, one, zero, two)));
    EXPECT_TRUE(SameValue(Evaluate(Node(kNodeAmplitude, {Col(1), Col(2), Num(1), Num(0), Num(2)}), inputs),
                          tv_amplitude(a, b, one, zero, two)));
    // The longest argument list of the test: two columns and then five scalars, handed on in the
    // order of the children.
    EXPECT_TRUE(SameValue(
        Evaluate(Node(kNodeRate, {Col(1), Col(2), Num(2), Num(40), Num(60), Num(0), Num(0)}), inputs),
        tv_rate(a, b, two, ScalarValue(40), ScalarValue(60), zero, zero)));
}
