// The rate, amplitude and period built-ins and the heart rate in beats per minute.

#include "BuiltinTestSupport.h"

#include "core/GTimeUtils.h"
#include "data/GColumn.h"

#include <set>

using namespace builtin_test;

namespace {

// Checks functions that move a window of a given width along an x column and measure the y values
// in it. A sine with peaks 2 apart supplies known answers: rate 0.5, amplitude 2 and period 2. A
// windowed rate or amplitude is written at the first row past its window and the other rows hold
// NaN, so NumberRows shows where results landed. The heart rate tests use a real time column,
// which tv_beatsPerMinute reaches through sourceColumnID.
constexpr double kPi = 3.141592653589793;

// y = sin(pi x) at x = 0, 0.01, ... 30: peaks 2 apart.
struct SSine {
    std::vector<double> x, y;
    SSine() {
        // Dividing the index, instead of adding 0.01 repeatedly, keeps rounding from piling up:
        // row k lies at x = k / 100.
        for (int i = 0; i <= 3000; ++i) {
            x.push_back(i / 100.0);
            y.push_back(std::sin(kPi * x.back()));
        }
    }
};

// The indices of the rows that hold a number.
std::vector<size_t> NumberRows(const GTreeValue& value) {
    std::vector<size_t> rows;
    for (size_t i = 0; i < value.values.size(); ++i)
        if (!std::isnan(value.values[i]))
            rows.push_back(i);
    return rows;
}

class BuiltinRateTest : public ::testing::Test {
protected:
    // 40 and 60 are the excursion levels in percent of the y range.
    GTreeValue Rate(double width, double minimumAmplitude, double step) const {
        return tv_rate(Col(fSine.y), Col(fSine.x), Num(width), Num(40), Num(60), Num(minimumAmplitude),
                       Num(step));
    }
    SSine fSine;
    ArgumentMessages fMessages;
};

TEST_F(BuiltinRateTest, RateOfASineLandsPastEachWindow) {
    const GTreeValue rate = Rate(10, 0, 0);
    ASSERT_FALSE(rate.isScalar);
    // The first window covers x from 0 up to 10, rows 0 to 999, and reports at row 1000. That row
    // belongs to no window: the next starts at row 1001 and reports at 2001. A third would start
    // at x = 20.02 and need 30.02, past the last x, so the column ends after 2002 rows.
    EXPECT_EQ(rate.values.size(), 2002u);
    EXPECT_EQ(NumberRows(rate), (std::vector<size_t>{1000, 2001}));
    EXPECT_NEAR(rate.values[1000], 0.5, 1e-9);
    EXPECT_NEAR(rate.values[2001], 0.5, 1e-9);

    // Stepping by 1: a window every 100 rows, each rate at its own first row past the window.
    const GTreeValue stepped = Rate(10, 0, 1);
    std::vector<size_t> expected;
    for (size_t k = 1000; k <= 3000; k += 100)
        expected.push_back(k);
    EXPECT_EQ(NumberRows(stepped), expected);
    for (size_t k : expected)
        EXPECT_NEAR(stepped.values[k], 0.5, 1e-9) << k;

    // A step of 0 or of the width does not step.
    EXPECT_TRUE(RowsNear(Rate(10, 0, 10).values, rate.values));
    EXPECT_TRUE(gEvaluationErrorText.empty());
}

TEST_F(BuiltinRateTest, RateWindowsOfATenthTheSpanAndTheMinimumAmplitude) {
    // A width of 0 stands for a tenth of the x span, here 30 / 10 = 3. Two peaks in a window give
    // 0.5; a single peak has no distance to measure and gives 0.
    const GTreeValue tenth = Rate(0, 0, 0); // windows of 3: two peaks or one
    std::set<double> seen;
    for (size_t k : NumberRows(tenth))
        seen.insert(std::round(tenth.values[k] * 1e9) / 1e9);
    EXPECT_EQ(seen, (std::set<double>{0.0, 0.5}));

    // The sine's range is 2, below the minimum, so the windows report a rate of 0 and not NaN.
    const GTreeValue quiet = Rate(10, 2.5, 0); // no window's range exceeds 2.5
    ASSERT_EQ(NumberRows(quiet).size(), 2u);
    for (size_t k : NumberRows(quiet))
        EXPECT_EQ(quiet.values[k], 0.0);
}

TEST_F(BuiltinRateTest, PeakRateCountsExcursionsWithHysteresis) {
    const std::vector<double> x = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    struct SCase {
        const char* name;
        std::vector<double> y;
        double rate;
    };
    // The range is 10, so the levels lie at 6 and 4: an excursion begins above 6 and ends when y
    // falls below 4. The rate is the number of peaks less one, over the distance from first to
    // last peak. In the second case the peaks are at x = 2 and 5, the first of equal highs
    // counting, which gives 1/3.
    const SCase cases[] = {
        {"rises once, never falls back", {0, 10, 8, 9, 10, 7, 9, 10, 8}, 0.0},
        {"highest point of each excursion", {0, 8, 10, 0, 9, 10, 10, 0, 0}, 1.0 / 3.0},
        {"a dip between the levels re-arms nothing", {0, 10, 5, 10, 0, 10, 0, 0, 0}, 1.0 / 4.0},
        {"NaN changes nothing", {0, 10, kNaN, 0, 10, kNaN, 0, 10, 0}, 1.0 / 3.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        double amplitude = -1;
        EXPECT_NEAR(ComputePeakRate(c.y, x, 60, 40, 0, 0, 8, &amplitude), c.rate, 1e-12);
        EXPECT_EQ(amplitude, 10.0);
    }
    double untouched = -1;
    EXPECT_EQ(ComputePeakRate({3, 3, 3}, {0, 1, 2}, 40, 60, 0, 0, 2, &untouched), 0.0);
    EXPECT_EQ(untouched, -1.0); // no range: the amplitude is not written
    EXPECT_EQ(ComputePeakRate({0, 10}, {0, 1}, 40, 60, 0, 5, 9, &untouched), 0.0); // past the rows
}

TEST_F(BuiltinRateTest, RowsWithMissingValuesAreSetAside) {
    std::vector<double> y = fSine.y, x = fSine.x;
    // Each insertion goes into both columns at the same index to keep the pairs aligned. A row is
    // dropped when either value is not finite.
    y.insert(y.begin() + 500, kNaN);
    x.insert(x.begin() + 500, 5.0);
    x.insert(x.begin() + 1500, kInf);
    y.insert(y.begin() + 1500, 0.0);
    const GTreeValue gapped = tv_rate(Col(y), Col(x), Num(10), Num(40), Num(60), Num(0), Num(0));
    EXPECT_TRUE(RowsNear(gapped.values, Rate(10, 0, 0).values)); // laid out over the kept rows
}

TEST_F(BuiltinRateTest, WindowsThatDoNotFitGiveAnEmptyColumn) {
    const GTreeValue y = Col(fSine.y), x = Col(fSine.x);
    for (double width : {30.01, kNaN, kInf}) {
        SCOPED_TRACE(width);
        EXPECT_TRUE(IsColumn(tv_rate(y, x, Num(width), Num(40), Num(60), Num(0), Num(0)), {}));
        EXPECT_TRUE(IsColumn(tv_amplitude(y, x, Num(40), Num(60), Num(width)), {}));
    }
    EXPECT_TRUE(IsColumn(tv_rate(Col({kNaN}), Col({1}), Num(1), Num(40), Num(60), Num(0), Num(0)), {}));
    // Both x values are 3, so the span and its tenth are 0 and no window can be formed.
    EXPECT_TRUE(IsColumn(tv_rate(Col({1, 2}), Col({3, 3}), Num(0), Num(40), Num(60), Num(0), Num(0)), {}));
    EXPECT_TRUE(gEvaluationErrorText.empty());
}

TEST_F(BuiltinRateTest, AmplitudeIsTheRangeOfEachWindow) {
    // The levels -7 and 1e9 must not matter: the amplitude is just the highest less the lowest y
    // of a window.
    const GTreeValue amplitude = tv_amplitude(Col(fSine.y), Col(fSine.x), Num(-7), Num(1e9), Num(10));
    EXPECT_EQ(amplitude.values.size(), 2002u);
    EXPECT_EQ(NumberRows(amplitude), (std::vector<size_t>{1000, 2001}));
    EXPECT_NEAR(amplitude.values[1000], 2.0, 1e-9);
    // Windows of 2 hold rows 0 to 1 and 3 to 4 and report at rows 2 and 5. A flat window has range
    // 0, which is a number and not a missing value.
    const GTreeValue flat =
        tv_amplitude(Col({4, 4, 4, 4, 4, 4}), Col({0, 1, 2, 3, 4, 5}), Num(40), Num(60), Num(2));
    EXPECT_TRUE(IsColumn(flat, {kNaN, kNaN, 0, kNaN, kNaN, 0})); // row 2 belongs to no window
}

TEST_F(BuiltinRateTest, PeriodOfASineFromTheFirstWindowsEnd) {
    // Unlike the rate, the period has a value at each row from the first window's end on: a width
    // of 6 ends at row 600, and rows 600 to 3000 are filled.
    const GTreeValue period = tv_period(Col(fSine.y), Col(fSine.x), Num(50), Num(50), Num(6));
    ASSERT_EQ(period.values.size(), 3001u);
    for (size_t i = 0; i < 600; ++i)
        ASSERT_TRUE(std::isnan(period.values[i])) << i;
    for (size_t i = 600; i < 3001; ++i)
        ASSERT_NEAR(period.values[i], 2.0, 1e-9) << i;
}

TEST_F(BuiltinRateTest, PeriodTakesTheNearestMeasurableWindow) {
    const GTreeValue y = Col(fSine.y), x = Col(fSine.x);
    // Widths that measure nothing, and no rows: an empty column, never a failed check.
    for (double width : {0.0, -6.0, kNaN, kInf, -kInf}) {
        SCOPED_TRACE(width);
        EXPECT_TRUE(IsColumn(tv_period(y, x, Num(50), Num(50), Num(width)), {}));
    }
    EXPECT_TRUE(IsColumn(tv_period(Col({}), Col({}), Num(50), Num(50), Num(1)), {}));
    EXPECT_TRUE(IsColumn(tv_period(y, Col({}), Num(50), Num(50), Num(1)), {}));
    // Columns of different lengths: the rows they share.
    std::vector<double> shortX(fSine.x.begin(), fSine.x.begin() + 2001);
    const GTreeValue shared = tv_period(y, Col(shortX), Num(50), Num(50), Num(6));
    EXPECT_EQ(shared.values.size(), 2001u);
    EXPECT_NEAR(shared.values[2000], 2.0, 1e-9);
    // A width too small to move the window past the last x ends at the last row.
    const GTreeValue stuck = tv_period(Col({0, 1, 0}), Col({1e20, 1e20, 1e20}), Num(50), Num(50), Num(1));
    EXPECT_EQ(stuck.values.size(), 5u);
    const GTreeValue nanX = tv_period(Col({0, 1, 0}), Col({0, kNaN, 2}), Num(50), Num(50), Num(1));
    EXPECT_FALSE(nanX.isScalar);
    EXPECT_TRUE(gEvaluationErrorText.empty());
}

TEST_F(BuiltinRateTest, ArgumentChecksInOrder) {
    // c is a column and n a number. For tv_amplitude and tv_period the all-column call names the
    // 5th argument, then the 4th once that is right, then the 3rd: the real arguments are checked
    // from the last one back.
    const GTreeValue c = Col({1, 2}), n = Num(1);
    ExpectArgumentErrors({
        {[&] { return tv_rate(n, c, n, n, n, n, n); }, L"rate: 1st column"},
        {[&] { return tv_rate(c, n, n, n, n, n, n); }, L"rate: 2nd column"},
        {[&] { return tv_rate(c, c, c, n, n, n, n); }, L"rate: 3rd real"},
        {[&] { return tv_rate(c, c, n, c, n, n, n); }, L"rate: 4th real"},
        {[&] { return tv_rate(c, c, n, n, c, n, n); }, L"rate: 5th real"},
        {[&] { return tv_rate(c, c, n, n, n, c, n); }, L"rate: 6th real"},
        {[&] { return tv_rate(c, c, n, n, n, n, c); }, L"rate: 7th real"},
        {[&] { return tv_amplitude(n, c, n, n, n); }, L"amplitude: 1st column"},
        {[&] { return tv_amplitude(c, c, c, c, c); }, L"amplitude: 5th real"},
        {[&] { return tv_amplitude(c, c, c, c, n); }, L"amplitude: 4th real"},
        {[&] { return tv_amplitude(c, c, c, n, n); }, L"amplitude: 3rd real"},
        {[&] { return tv_period(c, n, n, n, n); }, L"period: 2nd column"},
        {[&] { return tv_period(c, c, c, c, c); }, L"period: 5th real"},
        {[&] { return tv_period(c, c, c, c, n); }, L"period: 4th real"},
        {[&] { return tv_period(c, c, c, n, n); }, L"period: 3rd real"},
        {[&] { return tv_beatsPerMinute(n, c, n, n, n, n, n); }, L"beatsPerMinute: 1st column"},
        {[&] { return tv_beatsPerMinute(c, n, n, n, n, n, n); }, L"beatsPerMinute: 2nd column"},
        {[&] { return tv_beatsPerMinute(c, c, n, n, n, n, c); }, L"beatsPerMinute: 7th real"},
    });
}

// ---- beatsPerMinute

// A time column and beatsPerMinute over it.
class TimedSignal {
public:
    // A 1.25 Hz signal (75 beats per minute, its peaks on samples) over 30 s, its time column in the
    // given unit.
    GTreeValue SineBeats(const std::wstring& units, double perSecond) {
        // Appends to fTime without clearing it, so call this once per object; the test of units
        // makes a new TimedSignal for each.
        fTime.SetUnits(units);
        std::vector<double> y;
        for (int i = 0; i <= 3000; ++i) {
            fTime.AppendValue(i / 100.0 * perSecond);
            y.push_back(std::sin(2 * kPi * 1.25 * i / 100.0));
        }
        return Beats(y);
    }
    GTreeValue Beats(const std::vector<double>& y, double width = 10) {
        GTreeValue time = Col(fTime.GetValidValues());
        // The ID leads the built-in to the column and its unit; without it the result is NaN. The
        // width stays in seconds whatever the unit.
        time.sourceColumnID = static_cast<int32_t>(fTime.GetID());
        return tv_beatsPerMinute(Col(y), time, Num(width), Num(40), Num(60), Num(0), Num(0));
    }
    GColumn fTime{nullptr};
};

class BeatsPerMinuteTest : public ::testing::Test {
protected:
    TimedSignal fSignal;
};

TEST_F(BeatsPerMinuteTest, MillisecondsAndSecondsGiveTheSameBeats) {
    const GTreeValue seconds = fSignal.SineBeats(GetTimeUnitsString(kTimeUnitSeconds, true, false), 1.0);
    EXPECT_EQ(NumberRows(seconds), (std::vector<size_t>{1000, 2001}));
    EXPECT_NEAR(seconds.values[1000], 75.0, 1e-9);
    EXPECT_NEAR(seconds.values[2001], 75.0, 1e-9);

    TimedSignal other;
    const GTreeValue ms = other.SineBeats(GetTimeUnitsString(kTimeUnitMilliseconds, true, false), 1000.0);
    EXPECT_TRUE(RowsNear(ms.values, seconds.values, 1e-9));
    TimedSignal unknown;
    const GTreeValue furlongs = unknown.SineBeats(L"furlongs", 1.0); // no time unit: seconds
    EXPECT_TRUE(RowsNear(furlongs.values, seconds.values, 1e-9));
}

TEST_F(BeatsPerMinuteTest, InvalidTimeRowsAreDroppedBeforeTheRate) {
    // The signal pairs with the valid times by position: its peaks at positions 0 and 2 lie 2 s
    // apart, 30 per minute (paired by row, the two highs would be one excursion and give 0).
    for (double t : {0.0, kNaN, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0})
        std::isnan(t) ? fSignal.fTime.AppendEmptyNumber() : fSignal.fTime.AppendValue(t);
    // Seven valid times, 0 to 6, remain and take the first seven signal values. The window of 3 s
    // covers positions 0 to 2 and reports at position 3; the next would start at 4 and need 7,
    // past the end, so the result has four rows.
    const GTreeValue beats = fSignal.Beats({10, 0, 10, 0, 0, 0, 0, 0}, 3);
    EXPECT_TRUE(IsColumn(beats, {kNaN, kNaN, kNaN, 30}));
}

TEST_F(BeatsPerMinuteTest, TimeThatIsNoColumnGivesNaN) {
    ArgumentMessages messages;
    const GTreeValue computed = Col({0, 1, 2, 3}); // arithmetic on a column keeps no source column
    EXPECT_TRUE(IsNaNScalar(
        tv_beatsPerMinute(Col({0, 1, 0, 1}), computed, Num(1), Num(40), Num(60), Num(0), Num(0))));
    // A missing source column is not an argument error, so the NaN comes without a message.
    EXPECT_TRUE(gEvaluationErrorText.empty());
}

} // namespace
