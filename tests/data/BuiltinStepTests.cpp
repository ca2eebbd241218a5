// The step built-ins: step and stepColumnBased.

#include "BuiltinTestSupport.h"

using namespace builtin_test;

namespace {

// Checks the generators of evenly stepped sequences: step, which builds a new column from a count,
// and stepColumnBased, which places the values on the finite rows of an existing column. Tables of
// lambdas go through the fixture's loop, which compares without tolerance, while refused calls go
// through the shared ExpectArgumentErrors. The fixture's message texts must be in place before any
// call, since the expected errors are spelled with them.
struct SStepCase {
    const char* name;
    std::function<GTreeValue()> call;
    std::vector<double> expected;
};

class BuiltinStepTest : public ::testing::Test {
protected:
    // Good calls must also leave the global evaluation message empty, which is checked once after
    // the last case.
    void ExpectRows(const std::vector<SStepCase>& cases) {
        for (const SStepCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Exact: the values come out as written, not merely close.
            EXPECT_TRUE(IsColumn(c.call(), c.expected, 0.0));
        }
        EXPECT_TRUE(gEvaluationErrorText.empty());
    }
    ArgumentMessages fMessages;
};

// The arguments are first value, increment, count, first row and empty rows after each value.
// First row 3 with gap 1 gives 2 empty rows and then 3 pairs of value and gap, 8 rows in all, so
// the last value has its gap too. A fractional first row or gap rounds up: 2.5 starts on row 3.
// NaN for these acts as first row 1 and gap 0.
TEST_F(BuiltinStepTest, StepLaysOutTheSequenceWithEmptyRows) {
    // Used as a count, a column stands for its number of rows: four values come out although only
    // two rows are finite.
    const GTreeValue four = Col({kNaN, 7, kNaN, 1});
    ExpectRows({
        {"whole numbers", [] { return tv_step(Num(0), Num(1), Num(5), Num(1), Num(0)); }, {0, 1, 2, 3, 4}},
        {"decimals as written",
         [] { return tv_step(Num(0.1), Num(0.2), Num(3), Num(1), Num(0)); },
         {0.1, 0.3, 0.5}},
        {"falling, leading and gap rows",
         [] { return tv_step(Num(10), Num(-2.5), Num(3), Num(3), Num(1)); },
         {kNaN, kNaN, 10, kNaN, 7.5, kNaN, 5, kNaN}},
        {"fractional first row",
         [] { return tv_step(Num(0), Num(1), Num(3), Num(2.5), Num(0)); },
         {kNaN, kNaN, 0, 1, 2}},
        {"fractional gap",
         [] { return tv_step(Num(0), Num(1), Num(2), Num(1), Num(0.5)); },
         {0, kNaN, 1, kNaN}},
        {"count below one", [] { return tv_step(Num(0), Num(1), Num(0.5), Num(1), Num(0)); }, {}},
        {"infinite count", [] { return tv_step(Num(0), Num(1), Num(kInf), Num(1), Num(0)); }, {}},
        {"count from a column", [&] { return tv_step(Num(1), Num(1), four, Num(1), Num(0)); }, {1, 2, 3, 4}},
        {"NaN first row and gap",
         [] { return tv_step(Num(0), Num(1), Num(2), Num(kNaN), Num(kNaN)); },
         {0, 1}},
    });
}

TEST_F(BuiltinStepTest, StepValuesAreExactUnderACommaDecimalPoint) {
    StCommaDecimalPoint comma;
    // Adding 0.1 and 0.2 as doubles gives 0.30000000000000004, which would fail at zero tolerance.
    // The decimal rounding that yields 0.3 must therefore not depend on the decimal point in
    // force.
    EXPECT_TRUE(IsColumn(tv_step(Num(0.1), Num(0.2), Num(3), Num(1), Num(0)), {0.1, 0.3, 0.5}, 0.0));
}

TEST_F(BuiltinStepTest, HugeRequestsStopAtTheRowCap) {
    EXPECT_EQ(tv_step(Num(0), Num(1), Num(3e9), Num(1), Num(0)).values.size(), kMaxGeneratedRows);
    // The leading empty rows alone use up the cap, so the column is full before the first value.
    EXPECT_EQ(tv_step(Num(0), Num(1), Num(3), Num(1e300), Num(0)).values.size(), kMaxGeneratedRows);
    // A value and its gap are added together or not at all, whereas leading rows are cut off at
    // the cap.
    const GTreeValue gaps = tv_step(Num(0), Num(1), Num(3), Num(1), Num(1e300));
    EXPECT_TRUE(gaps.values.empty()); // not even one value and its gap fit
}

// The result always has the length of the given column, whose values matter only for being finite
// or not. An invalid row does not use up a value: withGap gets 1, NaN, 2, not 1, NaN, 3. A NaN gap
// ends the sequence after one value, while step treats it as no gap.
TEST_F(BuiltinStepTest, StepColumnBasedPlacesValuesOnValidRows) {
    const GTreeValue withGap = Col({5, kNaN, 7, 8, 9});
    const GTreeValue five = Col({1, 2, 3, 4, 5});
    const GTreeValue three = Col({1, 2, 3});
    ExpectRows({
        {"invalid rows stay NaN",
         [&] { return tv_stepColumnBased(withGap, Num(1), Num(1), Num(1), Num(0)); },
         {1, kNaN, 2, 3, 4}},
        {"first and gap",
         [&] { return tv_stepColumnBased(five, Num(1), Num(1), Num(2), Num(1)); },
         {kNaN, 1, kNaN, 2, kNaN}},
        {"last row gets its value",
         [&] { return tv_stepColumnBased(three, Num(0), Num(1), Num(1), Num(0)); },
         {0, 1, 2}},
        {"first past the valid rows",
         [&] { return tv_stepColumnBased(three, Num(0), Num(1), Num(4), Num(0)); },
         {kNaN, kNaN, kNaN}},
        {"NaN gap places one value",
         [&] { return tv_stepColumnBased(five, Num(0.5), Num(1), Num(1), Num(kNaN)); },
         {0.5, kNaN, kNaN, kNaN, kNaN}},
        {"decimals",
         [&] { return tv_stepColumnBased(three, Num(0.1), Num(0.2), Num(1), Num(0)); },
         {0.1, 0.3, 0.5}},
        {"infinite rows are invalid",
         [&] {
             // The sequence skips both infinite rows, so 3 lands on row 2 and 4 on row 4.
             return tv_stepColumnBased(Col({kInf, 1, -kInf, 1}), Num(3), Num(1), Num(1), Num(0));
         },
         {kNaN, 3, kNaN, 4}},
        {"empty", [&] { return tv_stepColumnBased(Col({}), Num(0), Num(1), Num(1), Num(0)); }, {}},
    });
}

// Negative zero counts as zero for the increment. A NaN first row is refused by stepColumnBased
// but accepted by step, and a NaN count is refused although an infinite one gives an empty column.
// A column given as first row or gap gets the range message, not the one for a real.
TEST_F(BuiltinStepTest, ArgumentChecksInOrder) {
    // Serves as the wrong kind of value wherever a number is needed, and as the valid first
    // argument of stepColumnBased.
    const GTreeValue c = Col({1, 2});
    ExpectArgumentErrors({
        {[&] { return tv_step(c, Num(1), Num(3), Num(1), Num(0)); }, L"step: 1st real"},
        {[&] { return tv_step(Num(0), c, Num(3), Num(1), Num(0)); }, L"step: 2nd real"},
        {[] { return tv_step(Num(0), Num(0), Num(3), Num(1), Num(0)); }, L"step: 2nd not zero"},
        {[] { return tv_step(Num(0), Num(-0.0), Num(3), Num(1), Num(0)); }, L"step: 2nd not zero"},
        {[] { return tv_step(Num(0), Num(1), Num(0), Num(1), Num(0)); }, L"step: 3rd positive"},
        {[] { return tv_step(Num(0), Num(1), Num(kNaN), Num(1), Num(0)); }, L"step: 3rd positive"},
        {[&] { return tv_step(Num(0), Num(1), Num(3), c, Num(0)); }, L"step: 4th positive"},
        {[] { return tv_step(Num(0), Num(1), Num(3), Num(0), Num(0)); }, L"step: 4th positive"},
        {[&] { return tv_step(Num(0), Num(1), Num(3), Num(1), c); }, L"step: 5th not negative"},
        {[] { return tv_step(Num(0), Num(1), Num(3), Num(1), Num(-1)); }, L"step: 5th not negative"},
        {[] { return tv_stepColumnBased(Num(1), Num(0), Num(1), Num(1), Num(0)); },
         L"stepColumnBased: 1st column"},
        {[&] { return tv_stepColumnBased(c, c, Num(1), Num(1), Num(0)); }, L"stepColumnBased: 2nd real"},
        {[&] { return tv_stepColumnBased(c, Num(0), c, Num(1), Num(0)); }, L"stepColumnBased: 3rd real"},
        {[&] { return tv_stepColumnBased(c, Num(0), Num(0), Num(1), Num(0)); },
         L"stepColumnBased: 3rd not zero"},
        {[&] { return tv_stepColumnBased(c, Num(0), Num(1), c, Num(0)); }, L"stepColumnBased: 4th positive"},
        {[&] { return tv_stepColumnBased(c, Num(0), Num(1), Num(kNaN), Num(0)); },
         L"stepColumnBased: 4th positive"},
        {[&] { return tv_stepColumnBased(c, Num(0), Num(1), Num(1), Num(-2)); },
         L"stepColumnBased: 5th not negative"},
    });
}

} // namespace
