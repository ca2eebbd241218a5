// The automatic sine fit of a long, evenly sampled record at every length: a 3 Hz sine sampled at
// 3 kHz with its times written to the microsecond, as a data file holds them (so that the first two
// times are 0.000333 s apart, a thousandth less than the mean spacing), with uniform noise of RMS 0.1.
// The start is the largest peak of the points' spectrum and the fit the one scipy's curve_fit gives
// from that peak (tests/fixtures/fit/make_sine_lengths.py).
#include "analysis/FitFixtureSupport.h"

#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The noise of point i: splitmix64 of i, as the reference script draws it.
double Noise(uint64_t i) {
    uint64_t z = (i + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z = z ^ (z >> 31);
    const double u = static_cast<double>(z >> 11) * 0x1.0p-53;
    return (u - 0.5) * 0.1 * std::sqrt(12.0);
}

void Record(size_t n, std::vector<double>& t, std::vector<double>& y) {
    t.resize(n);
    y.resize(n);
    for (size_t i = 0; i < n; ++i) {
        t[i] = std::round(static_cast<double>(i) / 3000.0 * 1e6) / 1e6;
        y[i] = std::sin(2 * M_PI * 3.0 * t[i]) + Noise(i);
    }
}

// The distance of two phases, in one turn.
double PhaseDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 2 * M_PI);
    return std::min(d, 2 * M_PI - d);
}

TEST(CurveFitReference, SinesOfEveryLengthStartFromTheSpectrumsPeakAndFindTheWave) {
    struct Case {
        size_t points;
        double peak;       // Hz, the largest term of the windowed spectrum at the mean spacing
        double a, b, c, d; // scipy's fit from the peak
        double rmse;
    };
    const Case cases[] = {
        {1000, 4.394531249999999, 0.9957800722803138, 18.83626155340736, 0.010059485809684967,
         -0.00261306618592602, 0.0985423894173935},
        {100000, 2.99835205078125, 0.9997371371519471, 18.849440796316944, 0.0017900620839758276,
         -0.00016966246605416887, 0.09984737451337697},
        {1000000, 2.999782562255859, 0.9999203292896013, 18.849555770600702, 6.283137934545608,
         -4.300081489180075e-05, 0.09993481403767096},
        {3000000, 2.9997825612559317, 1.0000224996258367, 18.8495563585872, 6.283179347933674,
         8.67942564006909e-06, 0.09998550310534744},
    };
    StAngleUnit radians(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points");
        std::vector<double> t, y;
        Record(c.points, t, y);
        FitWorld w(t, y);
        w.model->SetModelType(16, 1, L"t");
        // The start: the spectrum's largest peak, its frequency measured with the mean spacing.
        EXPECT_NEAR(w.box->GetDominantFrequency(t, y), c.peak, c.peak * 1e-9);
        std::srand(11);
        w.Fit();
        ASSERT_TRUE(w.box->mFitValid);
        const std::vector<double> found = w.model->GetCoefficients();
        ASSERT_EQ(found.size(), 4u);
        EXPECT_NEAR(found[0], c.a, 1e-4);
        EXPECT_NEAR(found[1], c.b, c.b * 1e-5);
        EXPECT_LT(PhaseDistance(found[2], c.c), 1e-3);
        EXPECT_NEAR(found[3], c.d, 1e-4);
        EXPECT_NEAR(w.box->mRMSE, c.rmse, c.rmse * 1e-4);
    }
}

TEST(CurveFitReference, SinesOfLongColumnsWithoutAWaveGiveAFitOrAMessage) {
    // 3,000,000 rows of one value, of NaNs and of 1e99: the automatic sine fit fits them or says why
    // not, without an assertion, and shows no NaN or infinity.
    constexpr size_t kPoints = 3000000;
    struct Case {
        const char* what;
        double value;
    };
    const Case cases[] = {{"one value", 4.25}, {"NaNs", NAN}, {"1e99", 1e99}};
    StAngleUnit radians(true);
    std::vector<double> t, wave;
    Record(kPoints, t, wave);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::srand(5);
        StRecordAssertions record;
        FitWorld w(t, std::vector<double>(kPoints, c.value));
        w.model->SetModelType(16, 1, L"t");
        w.box->mShowUncertainty = true;
        const std::vector<std::wstring> lines = w.Fit();
        EXPECT_EQ(record.Count(), 0u);
        std::string shown;
        for (const std::wstring& line : lines)
            shown += WideToUTF8String(line) + " | ";
        for (const char* bad : {"nan", "NaN", "inf"})
            EXPECT_EQ(shown.find(bad), std::string::npos) << shown;
        if (w.box->mFitValid) {
            for (double coefficient : w.model->GetCoefficients())
                EXPECT_TRUE(std::isfinite(coefficient)) << shown;
            EXPECT_TRUE(std::isfinite(w.box->mRMSE));
        } else {
            EXPECT_NE(w.model->GetFitError(), kFitErrorNone) << shown;
            ASSERT_EQ(lines.size(), 2u) << shown;
            EXPECT_FALSE(lines[1].empty());
        }
    }
}

} // namespace
