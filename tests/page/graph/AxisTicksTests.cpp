// Axis ticks, minor-tick counts and labels over numeric, logarithmic, column and time-of-day scales;
// the mapping between values and positions; label places and limits rounded to the tick grid.
#include "RecordingDrawingTarget.h"
#include "TestSupport.h"

#include "core/GUtils.h"
#include "data/GColumn.h"
#include "page/graph/GAxis.h"
#include "page/graph/GAxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <sstream>

namespace {

// NaN compares unequal to everything, itself included, so the tests below look for it with
// std::isnan and not with an equality check.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// An infinite value is a case of its own beside NaN: ValueToCoordinate holds minus infinity at a
// finite place, while NaN stays NaN.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Superscript digits and minus as the log labels show them.
std::wstring PowerLabel(const std::wstring& exponent) {
    std::wstring label = L"10";
    // The superscripts of 1, 2 and 3 have code points outside the block that starts at 0x2070, so
    // they need their own branches; 0 and 4 to 9 are found by offset, 4 giving 0x2074. The
    // argument may hold digits and a minus, nothing else. "-1" gives 10 followed by a raised minus
    // and a raised 1, and "12" gives 10 followed by two raised digits.
    for (wchar_t c : exponent) {
        if (c == L'-')
            label += L'\u207B';
        else if (c == L'1')
            label += L'\u00B9';
        else if (c == L'2')
            label += L'\u00B2';
        else if (c == L'3')
            label += L'\u00B3';
        else
            label += static_cast<wchar_t>(0x2070 + (c - L'0'));
    }
    return label;
}

// Chooses what the test builds beside the axis. With kNoColumn the ticks come from the limits and
// the bracket rule is checked; the other two supply a column whose rows become the ticks, and such
// ticks need not reach the limits.
enum EColumn { kNoColumn, kTextRows, kMixedRows };

struct SAxisCase {
    // Turned into the test's name with every character but letters and digits replaced by an
    // underscore, so two cases must still differ after that replacement.
    const char* name;
    // The minimum may be the larger of the two: 10 and 0 describe a reversed axis, whose ticks are
    // then expected from 10 down to 0.
    double minimum;
    double maximum;
    bool log;
    EColumn column;
    std::vector<double> ticks; // empty: checked by the bracket rule below
    // Minor ticks between two neighbouring major ones. Steps of 5 with 4 minor ticks give a grid
    // of 1; a decade with 8 has them at 2 to 9 times its power of ten. This count is compared in
    // every case, even where the ticks or labels are left empty.
    uint32_t minor;
    // Empty means that the texts are not compared; their number must still equal the number of
    // ticks.
    std::vector<std::wstring> labels;
};

const std::vector<SAxisCase>& AxisCases() {
    // Built at the first call, so the table is there whenever the suite's registration asks for
    // it. The limits 0 and 7 need a last tick at 8 because a step of 2 misses 7, while 3 to 9
    // counts its steps of 2 from 3. Near 1e15 neighbouring doubles lie 0.125 apart, so the half
    // steps there are exact and their labels need all the digits to stay different.
    static const std::vector<SAxisCase> cases = {
        {"0..10", 0, 10, false, kNoColumn, {0, 2, 4, 6, 8, 10}, 1, {L"0", L"2", L"4", L"6", L"8", L"10"}},
        {"0..100",
         0,
         100,
         false,
         kNoColumn,
         {0, 20, 40, 60, 80, 100},
         1,
         {L"0", L"20", L"40", L"60", L"80", L"100"}},
        {"0..25",
         0,
         25,
         false,
         kNoColumn,
         {0, 5, 10, 15, 20, 25},
         4,
         {L"0", L"5", L"10", L"15", L"20", L"25"}},
        {"0..7 overshoots", 0, 7, false, kNoColumn, {0, 2, 4, 6, 8}, 1, {L"0", L"2", L"4", L"6", L"8"}},
        {"-1..1",
         -1,
         1,
         false,
         kNoColumn,
         {-1, -0.5, 0, 0.5, 1},
         4,
         {L"-1.0", L"-0.5", L"0.0", L"0.5", L"1.0"}},
        {"3..9 starts at 3", 3, 9, false, kNoColumn, {3, 5, 7, 9}, 1, {L"3", L"5", L"7", L"9"}},
        {"0.5..9.5",
         0.5,
         9.5,
         false,
         kNoColumn,
         {0, 2, 4, 6, 8, 10},
         1,
         {L"0", L"2", L"4", L"6", L"8", L"10"}},
        {"10..0 reversed",
         10,
         0,
         false,
         kNoColumn,
         {10, 8, 6, 4, 2, 0},
         1,
         {L"10", L"8", L"6", L"4", L"2", L"0"}},
        {"-7..3 across zero",
         -7,
         3,
         false,
         kNoColumn,
         {-8, -6, -4, -2, 0, 2, 4},
         1,
         {L"-8", L"-6", L"-4", L"-2", L"0", L"2", L"4"}},
        {"tiny 1..1+1e-9", 1, 1 + 1e-9, false, kNoColumn, {}, 4, {}},
        {"huge -1e99..1e99", -1e99, 1e99, false, kNoColumn, {}, 1, {}},
        {"huge 1e15..1e15+2",
         1e15,
         1e15 + 2,
         false,
         kNoColumn,
         {1e15, 1e15 + 0.5, 1e15 + 1, 1e15 + 1.5, 1e15 + 2},
         4,
         {L"1E+15", L"1000000000000000.5", L"1000000000000001", L"1000000000000001.5", L"1000000000000002"}},
        {"huge 9e98..1e99 (the labels of a gauge over the largest values)",
         9e98,
         1e99,
         false,
         kNoColumn,
         {},
         1,
         {L"9E+98", L"9.2E+98", L"9.4E+98", L"9.6E+98", L"9.8E+98", L"1E+99"}},
        {"log 0.5..200",
         0.5,
         200,
         true,
         kNoColumn,
         {0.1, 1, 10, 100, 1000},
         8,
         {PowerLabel(L"-1"), PowerLabel(L"0"), PowerLabel(L"1"), PowerLabel(L"2"), PowerLabel(L"3")}},
        {"log 1..1000",
         1,
         1000,
         true,
         kNoColumn,
         {1, 10, 100, 1000},
         8,
         {PowerLabel(L"0"), PowerLabel(L"1"), PowerLabel(L"2"), PowerLabel(L"3")}},
        {"log 1000..1 reversed",
         1000,
         1,
         true,
         kNoColumn,
         {1000, 100, 10, 1},
         8,
         {PowerLabel(L"3"), PowerLabel(L"2"), PowerLabel(L"1"), PowerLabel(L"0")}},
        {"all values of a text column", 0, 4, false, kTextRows, {1, 2, 3}, 0, {L"red", L"green", L"blue"}},
        {"all values, numbers and text", 0, 10, false, kMixedRows, {2.5, 2, 7}, 0, {}},
    };
    return cases;
}

class AxisCaseTest : public testing::TestWithParam<SAxisCase> {};

// Sets up one axis from the table, computes its ticks and labels, then checks in two stages:
// against the listed values where there are some, and, for an axis without a column, against rules
// that hold whatever the exact steps are. The second stage is what covers cases such as 1 to 1 +
// 1e-9, which list no ticks.
TEST_P(AxisCaseTest, TicksMinorCountAndLabels) {
    const SAxisCase& c = GetParam();
    StRecordAssertions assertions;
    // Declared outside the branch because the axis stores just the column's ID; the column has to
    // live until the ticks and the labels have been computed.
    std::unique_ptr<GColumn> column;
    GAxis axis;
    axis.m_Min = c.minimum;
    axis.m_Max = c.maximum;
    axis.m_IsLog = c.log;
    if (c.column != kNoColumn) {
        column = std::make_unique<GColumn>(nullptr);
        if (c.column == kTextRows) {
            column->SetDataType(kColumnText);
            for (const wchar_t* text : {L"red", L"green", L"blue"})
                column->AppendText(text);
            // The two settings do different work: this list names the column that gives the
            // labels, and m_AllValuesColumnID the one whose rows give the ticks. The mixed column
            // is set only as the latter.
            axis.m_ColumnIDs = {column->GetID()};
        } else {
            // A number gives its own value as the tick and a text row its row number counted from
            // one, in row order and unsorted. The rows 2.5, "text" and 7 therefore give 2.5, 2 and
            // 7.
            column->AppendValue(2.5);
            column->AppendText(L"text");
            column->AppendValue(7);
        }
        axis.m_AllValuesColumnID = column->GetID();
    }
    axis.ComputeTicks();
    const std::vector<std::wstring> labels = axis.GetTickLabels();

    EXPECT_EQ(axis.m_MinorTickCount, c.minor);
    // Checked for every case, since a label belongs to the tick at the same index. The assertion
    // ends the test here when the two lists have come apart.
    ASSERT_EQ(labels.size(), axis.m_Ticks.size());
    if (!c.ticks.empty()) {
        ASSERT_EQ(axis.m_Ticks.size(), c.ticks.size());
        // The comparison allows a few units in the last place, because steps and powers of ten
        // such as 0.1 are not exact in binary.
        for (size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_DOUBLE_EQ(axis.m_Ticks[i], c.ticks[i]) << i;
    }
    if (!c.labels.empty())
        EXPECT_EQ(labels, c.labels);
    // Left out for columns: the text rows give ticks 1, 2 and 3 on an axis from 0 to 4, which do
    // not bracket it.
    if (c.column == kNoColumn) {
        // The ticks bracket the limits, run one way, and no two labels read the same.
        const double low = std::fmin(c.minimum, c.maximum), high = std::fmax(c.minimum, c.maximum);
        // A thousandth of the range, so the allowance shrinks with the axis: 0.01 for 0 to 10, but
        // 1e-12 for 1 to 1 + 1e-9.
        const double tolerance = (high - low) / 1000.0;
        // The lines below read the first and last tick and compare neighbours, so fewer than two
        // ticks must end the test.
        ASSERT_GE(axis.m_Ticks.size(), 2u);
        // Taking the smaller of the two ends, and the larger in the next check, lets one rule
        // serve rising and reversed axes alike.
        EXPECT_LE(std::fmin(axis.m_Ticks.front(), axis.m_Ticks.back()), low + tolerance);
        EXPECT_GE(std::fmax(axis.m_Ticks.front(), axis.m_Ticks.back()), high - tolerance);
        for (size_t i = 1; i < axis.m_Ticks.size(); ++i)
            EXPECT_EQ(axis.m_Ticks[i] > axis.m_Ticks[i - 1], c.maximum > c.minimum) << i;
        // A set drops duplicates, so a smaller set means that two ticks were rounded to the same
        // text, which is the danger when the range is tiny beside the values.
        EXPECT_EQ(std::set<std::wstring>(labels.begin(), labels.end()).size(), labels.size());
    }
    EXPECT_EQ(assertions.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AxisCaseTest, testing::ValuesIn(AxisCases()),
                         [](const testing::TestParamInfo<SAxisCase>& info) {
                             std::string name;
                             // The test framework accepts letters, digits and underscores in a
                             // name, so "0..10" becomes "0__10". The cast is needed because
                             // std::isalnum is undefined for negative values, which a plain char
                             // can hold.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(AxisTicksTest, TimeOfDayOverMidnightGivesClockLabelsAndATwoDateCaption) {
    GColumn column(nullptr);
    column.SetDataType(kColumnTimeOfDay1);
    column.m_collectionTimeUnit = 1; // seconds
    // The start is a midnight, so a value of the column is also the number of seconds into that
    // first day, and 24 * 3600 is the next midnight.
    column.m_startTime = 1718409600; // 2024-06-15 00:00 UTC
    GAxis axis;
    axis.m_ColumnIDs = {column.GetID()};
    // The limits are 82800 and 91800 seconds, 23:00 and 01:30 of the following day, which is why
    // the caption names two dates.
    axis.m_Min = 23 * 3600.0;
    axis.m_Max = 25.5 * 3600.0;
    axis.ComputeTicks();
    ASSERT_FALSE(axis.m_Ticks.empty());
    EXPECT_EQ(axis.m_TickCaption, L"June 15 2024 - June 16 2024");
    const std::vector<std::wstring> labels = axis.GetTickLabels();
    ASSERT_EQ(labels.size(), axis.m_Ticks.size());
    // Shows that the loop met a tick at 86400; without it the label check could be skipped
    // unnoticed. Whole seconds of this size are exact in a double, so the tick can be compared
    // with ==.
    bool midnight = false;
    for (size_t i = 0; i < labels.size(); ++i)
        if (axis.m_Ticks[i] == 24 * 3600.0) {
            midnight = true;
            EXPECT_EQ(labels[i], L"00:00");
        }
    EXPECT_TRUE(midnight);
    EXPECT_GT(axis.m_MinorTickCount, 0u);

    // Only the labels of ticks within the limits.
    std::vector<std::wstring> inRange;
    for (size_t i = 0; i < labels.size(); ++i)
        if (axis.m_Ticks[i] >= axis.m_Min && axis.m_Ticks[i] <= axis.m_Max)
            inRange.push_back(labels[i]);
    EXPECT_EQ(axis.GetTickLabelsInRange(), inRange);
    // At least one tick has to lie outside the limits, or the filtered list would equal the full
    // one and the check before it would prove nothing.
    EXPECT_LT(inRange.size(), labels.size());

    // Refused with nothing changed: equal limits, no column, a missing output.
    std::vector<double> ticks{1};
    std::vector<std::wstring> texts{L"x"};
    std::wstring caption = L"c";
    uint32_t minor = 7;
    EXPECT_FALSE(ComputeTimeOfDayAxisTicks(column.GetID(), 5, 5, &ticks, &texts, &caption, &minor));
    EXPECT_FALSE(ComputeTimeOfDayAxisTicks(0, 0, 5, &ticks, &texts, &caption, &minor));
    EXPECT_FALSE(ComputeTimeOfDayAxisTicks(column.GetID(), 0, 5, &ticks, nullptr, &caption, &minor));
    EXPECT_EQ(ticks.size(), 1u);
    EXPECT_EQ(caption, L"c");
    EXPECT_EQ(minor, 7u);

    // A column that is no longer a time of day returns the axis to numbers and empties the caption.
    column.SetDataType(kColumnNumber);
    axis.ComputeTicks();
    EXPECT_TRUE(axis.m_TickCaption.empty());
    EXPECT_TRUE(axis.m_TickLabels.empty());
}

TEST(AxisTicksTest, BadLimitsAndHugeCountsGiveFewOrNoTicksWithoutAssertions) {
    StRecordAssertions assertions;
    // Starts filled, so the first empty result below shows that old ticks are cleared and not
    // merely that none are added.
    std::vector<double> ticks{1, 2};
    uint32_t minor = 3;
    // Limits that allow no axis: NaN or infinite ones, equal ones, and log axes that touch zero or
    // go below it. In the last entry 1e-99 is far too small to change 1e99, so the two limits are
    // the same double.
    const struct {
        double minimum, maximum;
        bool log;
    } empty[] = {{kNaN, 10, false}, {0, kNaN, false}, {-kInf, kInf, false},
                 {0, kInf, true},   {5, 5, false},    {0, 100, true},
                 {-5, 10, true},    {-10, -1, true},  {1e99, 1e99 + 1e-99, false}};
    for (const auto& limits : empty) {
        ComputeAxisTicks(limits.minimum, limits.maximum, &ticks, &minor, limits.log, 0);
        EXPECT_TRUE(ticks.empty()) << limits.minimum << " " << limits.maximum << " " << limits.log;
    }
    // The widest log span there is: one tick per decade.
    ComputeAxisTicks(1e-99, 1e99, &ticks, &minor, true, 0);
    // The exponents from -99 to 99, zero included, make 199 ticks.
    EXPECT_EQ(ticks.size(), 199u);
    // An all-values column of more rows than any axis shows is cut; an ID naming nothing is passed over.
    GColumn column(nullptr);
    // Rows without a value count by their row number too, so after the cut the last tick equals
    // kMaxAxisTicks itself.
    column.AppendEmptyNumbers(static_cast<uint32_t>(kMaxAxisTicks) + 5);
    ComputeAxisTicks(0, 1, &ticks, &minor, false, column.GetID());
    EXPECT_EQ(ticks.size(), kMaxAxisTicks);
    EXPECT_EQ(ticks.back(), static_cast<double>(kMaxAxisTicks));
    {
        TraceCapture trace;
        // With no column behind the ID, the ticks fall back to those of the plain limits: 0 to 10
        // in steps of 2, six of them, with one minor tick between. The event is reported in the
        // trace and not as an assertion.
        ComputeAxisTicks(0, 10, &ticks, &minor, false, 0x7FFFFFF0u);
        EXPECT_NE(trace.Text().find(L"names no column"), std::wstring::npos);
    }
    EXPECT_EQ(ticks.size(), 6u);
    EXPECT_EQ(minor, 1u);
    EXPECT_EQ(assertions.Count(), 0u);

    // The axis labels such lists without failing, and draws nothing for non-finite ticks.
    GAxis axis;
    axis.m_Min = 0;
    axis.m_Max = 100;
    axis.m_IsLog = true;
    axis.ComputeTicks();
    EXPECT_TRUE(axis.m_Ticks.empty());
    EXPECT_TRUE(axis.GetTickLabels().empty());
}

TEST(AxisTicksTest, HostileLimitsAreSurvivedEverywhere) {
    StRecordAssertions assertions;
    // Each pair of these twelve values is tried in both orders and with itself, in four kinds of
    // axis, 576 axes in all. The range from -1.7e308 to 1.7e308 overflows to infinity, and 5 +
    // 1e-15 is the very next double after 5.
    const double values[] = {kNaN, kInf,  -kInf,   0,        1e-99, -1e-99,
                             1e99, -1e99, 1.7e308, -1.7e308, 5,     5 + 1e-15};
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    for (double minimum : values)
        for (double maximum : values)
            for (int kind = 0; kind < 4; ++kind) {
                GAxis axis;
                axis.m_Min = minimum;
                axis.m_Max = maximum;
                // The four kinds run through the combinations of two switches: odd ones are
                // logarithmic, and 2 and 3 are dials.
                axis.m_IsLog = kind % 2 == 1;
                axis.m_IsHemisphere = kind >= 2;
                axis.m_DialRect = GRect(1, 1, 3, 2);
                axis.SetAxisRect(GRect(1, 1, 3, 2), &context);
                axis.ComputeTicks();
                // At most one tick per decade from 1e-99 to 1e99, or a dozen steps of a linear axis.
                EXPECT_LE(axis.m_Ticks.size(), axis.m_IsLog ? 200u : 12u) << minimum << ".." << maximum;
                EXPECT_EQ(axis.GetTickLabels().size(), axis.m_Ticks.size());
                axis.XDraw(context);
                // Coordinates are tested at the recording target, the end of the whole path from
                // limits through ticks to drawing. One NaN or infinite point stops the test and
                // names the limits and kind that led to it.
                for (const SRecordedDrawing& pen : target->Pens())
                    for (const SXPenShape& shape : pen.shapes)
                        for (const GRealPoint& point : shape.points)
                            ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y))
                                << minimum << ".." << maximum << " kind " << kind;
                // Emptied after each axis, so a bad point is blamed on the limits that made it and
                // the recording does not grow over all the combinations.
                target->Clear();
                // The result is not compared here; the call has to return and raise no assertion
                // for any of the limits.
                const auto rounded = RoundAxisLimitsToTicks(minimum, maximum, axis.m_IsLog);
                (void)rounded;
            }
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST(AxisMappingTest, ValuesAndCoordinates) {
    GAxis axis;
    axis.m_AxisRect = GRect(1, 1, 1.5, 5); // vertical: 4 high, bottom at 5
    axis.m_Min = 0;
    axis.m_Max = 10;
    EXPECT_DOUBLE_EQ(axis.ValueToCoordinate(0), 5);
    EXPECT_DOUBLE_EQ(axis.ValueToCoordinate(10), 1);
    // A value moves up from the bottom edge by its share of the range: 5 - 2.5 / 10 * 4 = 4.
    EXPECT_DOUBLE_EQ(axis.ValueToCoordinate(2.5), 4);
    EXPECT_DOUBLE_EQ(axis.CoordinateToValue(3), 5);
    // Held ten ranges beyond the limits.
    EXPECT_DOUBLE_EQ(axis.ValueToCoordinate(10 + 1000 * 10), axis.ValueToCoordinate(110));
    EXPECT_DOUBLE_EQ(axis.ValueToCoordinate(-kInf), axis.ValueToCoordinate(-100));
    EXPECT_TRUE(std::isnan(axis.ValueToCoordinate(kNaN)));
    // Reversed: the upper limit at the bottom.
    axis.m_Min = 10;
    axis.m_Max = 0;
    EXPECT_DOUBLE_EQ(axis.ValueToCoordinate(0), 1);
    EXPECT_DOUBLE_EQ(axis.ValueToCoordinate(1e6), axis.ValueToCoordinate(110));
    // Coordinate 4 is a quarter of the way up from the bottom, where the value is now 10, so it
    // reads 10 - 2.5 = 7.5.
    EXPECT_DOUBLE_EQ(axis.CoordinateToValue(4), 7.5);

    // Horizontal and logarithmic.
    axis.m_IsVertical = false;
    axis.m_IsLog = true;
    axis.m_AxisRect = GRect(1, 0, 4, 1);
    axis.m_Min = 1;
    axis.m_Max = 1000;
    // Positions follow the exponent: 100 is two of the three decades, so 1 + 3 * 2 / 3 = 3. The
    // way back from 2.5, the middle, gives 10 to the power 1.5, which is the root of 1000.
    EXPECT_DOUBLE_EQ(axis.ValueToCoordinate(100), 3);
    EXPECT_NEAR(axis.CoordinateToValue(2.5), std::sqrt(1000.0), 1e-9);

    // Equal limits give the value itself; a zero-length axis gives no value.
    axis.m_IsLog = false;
    axis.m_Min = axis.m_Max = 5;
    EXPECT_EQ(axis.ValueToCoordinate(7), 7);
    axis.m_Max = 6;
    axis.m_AxisRect = GRect(2, 0, 2, 1);
    EXPECT_TRUE(std::isnan(axis.CoordinateToValue(2)));
}

TEST(AxisMappingTest, DialAnglesAndPoints) {
    GAxis axis;
    axis.m_IsHemisphere = true;
    axis.m_Min = 0;
    axis.m_Max = 100;
    axis.m_DialRect = GRect(0, 0, 2, 1);
    // The dial runs from 140 degrees at the minimum down to 40 at the maximum, a sweep of 100
    // degrees, so 50 of 100 stands at 90 degrees, the top of the arc.
    EXPECT_NEAR(axis.ValueToDialAngle(100), 40 * M_PI / 180, 1e-12);
    EXPECT_NEAR(axis.ValueToDialAngle(0), 140 * M_PI / 180, 1e-12);
    EXPECT_NEAR(axis.ValueToDialAngle(50), M_PI / 2, 1e-12);
    const GRealPoint top = axis.ValueToDialPoint(50);
    EXPECT_NEAR(top.x, 1, 1e-12);
    EXPECT_NEAR(top.y, 0, 1e-12);
    // Unlike ValueToCoordinate, the dial neither holds an infinite value near the limits nor
    // answers equal limits with the value itself; both give NaN.
    EXPECT_TRUE(std::isnan(axis.ValueToDialAngle(kInf)));
    axis.m_Max = 0;
    EXPECT_TRUE(std::isnan(axis.ValueToDialAngle(0)));
}

TEST(AxisLabelTest, PlacesLogThinningAndFormats) {
    // The places follow the gap between ticks: 0.25 needs one, 0.05 two and 100 none. A single
    // tick or a gap of zero gives 0, and an infinite gap gives 10.
    EXPECT_EQ(GetTickLabelPlaces({0, 0.25, 0.5}), 1);
    EXPECT_EQ(GetTickLabelPlaces({0, 100, 200}), 0);
    EXPECT_EQ(GetTickLabelPlaces({0, 0.05, 0.1}), 2);
    EXPECT_EQ(GetTickLabelPlaces({3}), 0);
    EXPECT_EQ(GetTickLabelPlaces({0, kInf}), 10);
    EXPECT_EQ(GetTickLabelPlaces({2, 2}), 0);

    std::vector<double> decades;
    for (int i = 0; i < 20; ++i)
        decades.push_back(std::pow(10.0, i));
    const std::vector<std::wstring> labels = ComputeAxisTickLabels(decades, {}, true);
    ASSERT_EQ(labels.size(), 20u);
    // With twenty decades, the labels for exponents 0, 3, 6 and so on up to 18 are kept. The
    // others are a single space and not an empty text, which is what a value without a logarithm
    // gets in the check further down.
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i % 3 == 0)
            EXPECT_EQ(labels[i], PowerLabel(std::to_wstring(i))) << i;
        else
            EXPECT_EQ(labels[i], L" ") << i;
    }
    EXPECT_TRUE(ComputeAxisTickLabels({}, {}, false).empty());
    EXPECT_EQ(ComputeAxisTickLabels({-1, 0, kNaN, 1}, {}, true),
              (std::vector<std::wstring>{L"", L"", L"", PowerLabel(L"0")}));

    // The ticks 0 and 10 of an axis from 0.5 to 9.5 lie outside it.
    GAxis axis;
    axis.m_Min = 0.5;
    axis.m_Max = 9.5;
    axis.ComputeTicks();
    EXPECT_EQ(axis.GetTickLabelsInRange(), (std::vector<std::wstring>{L"2", L"4", L"6", L"8"}));

    // A column forcing scientific notation sets the format of every label; its precision the places.
    GColumn column(nullptr);
    column.m_bForceScientific = true;
    column.SetDisplayPrecision(2);
    const std::vector<std::wstring> scientific =
        ComputeAxisTickLabels({0, 1500, 3000}, {column.GetID()}, false);
    ASSERT_EQ(scientific.size(), 3u);
    EXPECT_NE(scientific[1].find_first_of(L"eE"), std::wstring::npos) << scientific[1];
}

TEST(AxisLabelTest, ATextColumnLabelsWholeTicksWithItsValidRows) {
    GColumn text(nullptr);
    text.SetDataType(kColumnText);
    text.AppendText(L"red");
    text.AppendText(L"green");
    // The empty row still takes its number, so "blue" is row 4 and a tick at 3 gets no label.
    text.AppendEmptyNumber();
    text.AppendText(L"blue");
    GColumn numbers(nullptr);
    numbers.AppendValue(1);
    // A label needs a whole tick that is the number of a filled row. The rest of the table covers
    // a fraction, zero, the empty row, a row past the end, a negative number and the two
    // non-finite values.
    const struct {
        double tick;
        const wchar_t* label;
    } cases[] = {{1, L"red"}, {2, L"green"}, {4, L"blue"}, {2.5, L""},  {0, L""},
                 {3, L""},    {5, L""},      {-1, L""},    {kNaN, L""}, {kInf, L""}};
    std::vector<double> ticks;
    std::vector<std::wstring> expected;
    for (const auto& c : cases) {
        ticks.push_back(c.tick);
        expected.push_back(c.label);
    }
    // The first column decides; a log axis changes nothing for text.
    EXPECT_EQ(ComputeAxisTickLabels(ticks, {text.GetID(), numbers.GetID()}, false), expected);
    EXPECT_EQ(ComputeAxisTickLabels(ticks, {text.GetID()}, true), expected);
    EXPECT_NE(ComputeAxisTickLabels({1, 2}, {numbers.GetID(), text.GetID()}, false)[0], L"red");
}

TEST(AxisLimitRoundingTest, LimitsMoveOutToTheMinorGrid) {
    // The two ends are treated differently. A minimum already on the minor grid still moves down a
    // step, unless it is 0 or there is no grid value to take on a log axis, while a maximum on the
    // grid stays. For 30 to 450 on a log axis the maximum takes the grid of hundreds and becomes
    // 500.
    const struct {
        double minimum, maximum;
        bool log;
        double expectedMin, expectedMax;
    } cases[] = {
        {0, 9.3, false, 0, 10},    // the minimum 0 stays; the maximum goes to the next minor tick
        {2, 9.3, false, 1, 10},    // a minimum on the grid moves down one minor step
        {2.5, 10, false, 2, 10},   // a maximum on the grid stays
        {-7, 3, false, -8, 3},     // across zero
        {1, 50, true, 1, 50},      // log: 1 stays, 50 lies on the minor grid
        {30, 450, true, 30, 500},  // log: the grid below the first power of ten reaches 0, so the
                                   // minimum stays; the maximum takes its decade's grid
        {5, 5, false, 5, 5},       // no widening possible
        {kNaN, 5, false, kNaN, 5}, // non-finite limits come back as they are
    };
    for (const auto& c : cases) {
        const auto rounded = RoundAxisLimitsToTicks(c.minimum, c.maximum, c.log);
        // A NaN result fails every comparison of nearness, so the case that expects one is tested
        // by itself.
        if (std::isnan(c.expectedMin))
            EXPECT_TRUE(std::isnan(rounded.first));
        else
            EXPECT_NEAR(rounded.first, c.expectedMin, 1e-9) << c.minimum << ".." << c.maximum;
        EXPECT_NEAR(rounded.second, c.expectedMax, 1e-9) << c.minimum << ".." << c.maximum;
    }
}

} // namespace
