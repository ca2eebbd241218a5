// Blood pressure from a cuff record: the six built-ins on a synthetic record
// (tests/fixtures/math/make_cuff_record.py) and each path that gives no result.

#include "BuiltinTestSupport.h"

#include <map>
#include <sstream>

using namespace builtin_test;

namespace {

struct SCuffRecord {
    std::vector<double> time, pressure;
    std::map<std::string, double> expected;
};

const SCuffRecord& Record() {
    static const SCuffRecord record = [] {
        SCuffRecord r;
        std::istringstream text(ReadTestFile(FixturePath("math/cuff_record.txt")));
        std::string line;
        while (std::getline(text, line)) {
            std::istringstream fields(line);
            if (line.rfind("expect", 0) == 0) {
                std::string word, name;
                double value = 0;
                fields >> word >> name >> value;
                r.expected[name] = value;
            } else if (!line.empty() && line[0] != '#') {
                double t = 0, p = 0;
                fields >> t >> p;
                r.time.push_back(t);
                r.pressure.push_back(p);
            }
        }
        return r;
    }();
    return record;
}

// Every result of one analysis.
struct SAnalysis {
    double systolic = 0, diastolic = 0, pulse = 0, meanArterialPressure = 0;
    std::vector<double> oscillations, peaks;
    std::wstring trace;

    SAnalysis(const std::vector<double>& p, const std::vector<double>& t,
              const SBloodPressureSettings& settings = SBloodPressureSettings()) {
        SBloodPressureResults out{&systolic,     &diastolic, &pulse, &meanArterialPressure,
                                  &oscillations, &peaks};
        TraceCapture capture;
        FindSystolicAndDiastolic(p, t, settings, out);
        trace = capture.Text();
    }
    bool NoResult() const {
        return std::isnan(systolic) && std::isnan(diastolic) && std::isnan(pulse) &&
               std::isnan(meanArterialPressure) && oscillations.empty() && peaks.empty();
    }
};

size_t CountNumbers(const std::vector<double>& rows) {
    return static_cast<size_t>(
        std::count_if(rows.begin(), rows.end(), [](double v) { return !std::isnan(v); }));
}

TEST(BuiltinBloodPressureTest, SyntheticCuffRecordGivesItsPressuresAndPulse) {
    const SCuffRecord& r = Record();
    ASSERT_EQ(r.time.size(), 5001u);
    const GTreeValue p = Col(r.pressure), t = Col(r.time);
    const GTreeValue systolic = tv_systolic(p, t);
    ASSERT_TRUE(systolic.isScalar);
    // Within a few mmHg: the pressure at the target time swings with the pulse itself.
    EXPECT_NEAR(systolic.scalar, r.expected.at("systolic"), 4.0);
    EXPECT_NEAR(tv_diastolic(p, t).scalar, r.expected.at("diastolic"), 4.0);
    // The largest peak is the ideal one: the pressure there to one sample.
    EXPECT_NEAR(tv_meanArterialPressure(p, t).scalar, r.expected.at("meanArterialPressure"), 0.05);
    EXPECT_NEAR(tv_pulse(p, t).scalar, r.expected.at("pulse"), 0.5);

    // The columns keep the input rows: the stretch starts 3 s after the maximum at 5 s.
    const GTreeValue oscillations = tv_Oscillations(p, t);
    ASSERT_FALSE(oscillations.isScalar);
    ASSERT_GT(oscillations.values.size(), 4000u);
    EXPECT_EQ(CountNumbers(oscillations.values), oscillations.values.size() - 800);
    EXPECT_TRUE(std::isnan(oscillations.values[799]));
    EXPECT_EQ(*std::min_element(oscillations.values.begin() + 800, oscillations.values.end()), 0.0);
    const GTreeValue peaks = tv_OscillatoryPeaks(p, t);
    ASSERT_GE(CountNumbers(peaks.values), 30u);
    for (size_t i = 0; i < peaks.values.size(); ++i) {
        if (std::isnan(peaks.values[i]))
            continue;
        EXPECT_EQ(peaks.values[i], oscillations.values[i]) << i;
        // Each peak lies on a crest of the pulse, (k + 0.25) / 1.2 s.
        const double beats = r.time[i] * 1.2 - 0.25;
        EXPECT_NEAR(beats, std::round(beats), 0.1) << r.time[i];
    }
    EXPECT_FALSE(std::isnan(peaks.values.back())); // ends on its last peak
}

TEST(BuiltinBloodPressureTest, EachPathWithoutAResult) {
    const SCuffRecord& r = Record();
    struct SCase {
        const char* name;
        std::vector<double> p, t;
        SBloodPressureSettings settings;
        const wchar_t* trace;
    };
    std::vector<SCase> cases;
    const std::vector<double> span40(r.time.begin(), r.time.begin() + 4001);
    cases.push_back({"spans exactly the minimum length", r.pressure, span40, {}, L""});
    std::vector<double> lateMaximum = r.pressure;
    lateMaximum[4900] = 500;
    cases.push_back({"maximum within the delay of the end", lateMaximum, r.time, {}, L""});
    cases.push_back({"no rows", {}, {}, {}, L""});
    SBloodPressureSettings many;
    many.minPeaks = 1000;
    cases.push_back({"too few peaks", r.pressure, r.time, many, L"Found less than 1000 peaks."});
    SBloodPressureSettings none;
    none.minPeaks = 0;
    cases.push_back({"no peak at all", std::vector<double>(5001, 100.0), r.time, none,
                     L"Could not find a good max peak value"});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SAnalysis a(c.p, c.t, c.settings);
        EXPECT_TRUE(a.NoResult());
        EXPECT_NE(a.trace.find(c.trace), std::wstring::npos) << WideToUTF8String(a.trace);
    }
    // The built-ins: NaN scalars and a single NaN row; a number has no rows.
    const GTreeValue p = Col(r.pressure), t = Col(span40);
    EXPECT_TRUE(IsNaNScalar(tv_systolic(p, t)));
    EXPECT_TRUE(IsNaNScalar(tv_pulse(p, t)));
    EXPECT_TRUE(IsColumn(tv_Oscillations(p, t), {kNaN}));
    EXPECT_TRUE(IsColumn(tv_OscillatoryPeaks(p, t), {kNaN}));
    EXPECT_TRUE(IsNaNScalar(tv_diastolic(Num(120), Col(r.time))));
    EXPECT_TRUE(IsNaNScalar(tv_meanArterialPressure(Col(r.pressure), Num(1))));
}

TEST(BuiltinBloodPressureTest, TheStretchEndsAtCuffRemovalOrLowPressure) {
    const SCuffRecord& r = Record();
    std::vector<double> removed = r.pressure;
    for (size_t i = 4200; i < removed.size(); ++i)
        removed[i] -= 10.0 * static_cast<double>(std::min<size_t>(i - 4199, 5));
    const SAnalysis cut(removed, r.time);
    EXPECT_NE(cut.trace.find(L"Assume cuff removal at index: 4200"), std::wstring::npos)
        << WideToUTF8String(cut.trace);
    EXPECT_EQ(cut.oscillations.size(), 4200u);
    const SAnalysis low(r.pressure, r.time);
    EXPECT_EQ(low.trace.find(L"cuff removal"), std::wstring::npos);
    EXPECT_LT(r.pressure[low.oscillations.size()], 60.0); // the first row left out runs low
}

// The record with the pulse taken out before or after a time: the deflation line alone there. Where
// a cut pulse would leave a step, a detrending block makes a peak of it; at 32 s a block starts.
std::vector<double> WithoutPulse(bool before, double time) {
    const SCuffRecord& r = Record();
    std::vector<double> p = r.pressure;
    for (size_t i = 0; i < p.size(); ++i)
        if (r.time[i] > 5.0 && (before ? r.time[i] < time : r.time[i] > time))
            p[i] = 180.0 - 3.0 * (r.time[i] - 5.0);
    return p;
}

TEST(BuiltinBloodPressureTest, EnvelopesThatDoNotRiseOrFall) {
    const SCuffRecord& r = Record();
    SBloodPressureSettings fewPeaks;
    fewPeaks.minPeaks = 5;
    // The largest peak is the last: no falling envelope, and no beat after it.
    const SAnalysis rising(WithoutPulse(false, 32.0), r.time, fewPeaks);
    EXPECT_NE(rising.trace.find(L"Bad slope in diastolic calculation"), std::wstring::npos);
    EXPECT_TRUE(std::isnan(rising.diastolic));
    EXPECT_TRUE(std::isnan(rising.pulse));
    EXPECT_FALSE(std::isnan(rising.systolic));
    EXPECT_FALSE(std::isnan(rising.meanArterialPressure));
    // A pulse that only shrinks (from a zero crossing at the start of a block at 10 s), its first
    // crest twice as high: the largest peak is the first, and there is no rising envelope.
    std::vector<double> shrinking = WithoutPulse(false, 0.0);
    for (size_t i = 0; i < shrinking.size(); ++i) {
        const double t = r.time[i];
        const double first = t < 10.0 + 1 / 2.4 ? 2.0 : 1.0;
        if (t >= 10.0 && t <= 45.0)
            shrinking[i] +=
                first * (3.0 - 2.6 * (t - 10.0) / 35.0) * std::sin(2 * 3.141592653589793 * 1.2 * t);
    }
    const SAnalysis falling(shrinking, r.time, fewPeaks);
    EXPECT_NE(falling.trace.find(L"Bad slope in systolic calculation"), std::wstring::npos);
    EXPECT_TRUE(std::isnan(falling.systolic));
    EXPECT_FALSE(std::isnan(falling.diastolic));
}

TEST(BuiltinBloodPressureTest, SettingsOutOfRangeTakeTheNearestValidOnes) {
    const SCuffRecord& r = Record();
    SBloodPressureSettings below;
    below.flattenSize = -5;
    below.errorDropCount = -3;
    below.minPeaks = 0;
    SBloodPressureSettings nearest = below;
    nearest.flattenSize = 1;
    nearest.errorDropCount = 0;
    const SAnalysis a(r.pressure, r.time, below);
    const SAnalysis b(r.pressure, r.time, nearest);
    EXPECT_TRUE(RowsNear(a.oscillations, b.oscillations, 0.0));
    EXPECT_TRUE(RowsNear({a.systolic, a.diastolic, a.pulse}, {b.systolic, b.diastolic, b.pulse}, 0.0));
}

TEST(BuiltinBloodPressureTest, OnlyTheSharedRowsAreAnalysed) {
    const SCuffRecord& r = Record();
    const std::vector<double> shorter(r.pressure.begin(), r.pressure.begin() + 4300);
    const std::vector<double> shortTime(r.time.begin(), r.time.begin() + 4300);
    const SAnalysis a(shorter, r.time);
    const SAnalysis b(shorter, shortTime);
    EXPECT_TRUE(RowsNear(a.oscillations, b.oscillations, 0.0));
    EXPECT_FALSE(std::isnan(a.meanArterialPressure));
    EXPECT_EQ(a.meanArterialPressure, b.meanArterialPressure);
}

} // namespace
