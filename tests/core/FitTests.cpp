// Linear fit, number-vector text, sequence counts and names.
#include "core/GUtils_Fit.h"

#include "core/GUtils.h"
#include "core/OSServices.h"

#include "NumberTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// The destructor body runs before fText is destroyed, so the capture ends while the stream still
// exists. It passes nullptr, not an earlier target, so an inner capture would also end an outer
// one.
class StCaptureTrace {
public:
    StCaptureTrace() { SetTraceCapture(&fText); }
    ~StCaptureTrace() { SetTraceCapture(nullptr); }
    std::wstring Text() const { return fText.str(); }

private:
    std::wostringstream fText;
};

// Starting at -1 tells a zero that the fit wrote from an output it never touched; the refusal test
// relies on this.
struct SFit {
    double slope = -1, intercept = -1, r = -1, sd = -1, slopeU = -1, interceptU = -1;
};

SFit Fit(const std::vector<GRealPoint>& points) {
    SFit f;
    GUtils::CalculateLinearFit(points, f.slope, f.intercept, &f.r, &f.sd, &f.slopeU, &f.interceptU);
    return f;
}

} // namespace

TEST(LinearFitTest, FitsLines) {
    const SFit exact = Fit({{0, 1}, {1, 3}, {2, 5}});
    EXPECT_DOUBLE_EQ(2.0, exact.slope);
    EXPECT_DOUBLE_EQ(1.0, exact.intercept);
    EXPECT_DOUBLE_EQ(1.0, exact.r);
    EXPECT_EQ(0.0, exact.sd);
    EXPECT_EQ(0.0, exact.slopeU);
    EXPECT_EQ(0.0, exact.interceptU);

    EXPECT_DOUBLE_EQ(-1.0, Fit({{0, 3}, {1, 2}, {2, 1}, {3, 0}}).r);

    // Scattered points against values worked out by hand: x 1..5, y 2 4 5 4 5.
    const SFit scattered = Fit({{1, 2}, {2, 4}, {3, 5}, {4, 4}, {5, 5}});
    // The means are 3 and 4, and the centred sums are Sxx = 10, Sxy = 6 and Syy = 6. So the slope
    // is 6 / 10 and the intercept 4 - 0.6 * 3 = 2.2. The squared residuals 0.64 + 0.36 + 1 + 0.36
    // + 0.04 make 2.4, shared among 5 - 2 = 3 degrees of freedom.
    EXPECT_NEAR(0.6, scattered.slope, 1e-12);
    EXPECT_NEAR(2.2, scattered.intercept, 1e-12);
    EXPECT_NEAR(std::sqrt(2.4 / 3.0), scattered.sd, 1e-12);
    EXPECT_NEAR(6.0 / std::sqrt(10.0 * 6.0), scattered.r, 1e-12);
    EXPECT_NEAR(std::sqrt(0.8 / 10.0), scattered.slopeU, 1e-12);
    EXPECT_NEAR(std::sqrt(0.8 * 55.0 / 50.0), scattered.interceptU, 1e-12);

    // Two points leave 2 - 2 = 0 degrees of freedom, so the scatter has to come out as 0 and not
    // as 0 / 0.
    const SFit two = Fit({{1, 5}, {3, 1}});
    EXPECT_DOUBLE_EQ(-2.0, two.slope);
    EXPECT_DOUBLE_EQ(7.0, two.intercept);
    EXPECT_EQ(-1.0, two.r);
    EXPECT_EQ(0.0, two.sd);

    // The uncertainties leave out values that are not finite.
    const SFit gap = Fit({{0, 1}, {1, 3}, {2, 5}, {3, kNaN}});
    EXPECT_TRUE(std::isnan(gap.slope));
    EXPECT_TRUE(std::isfinite(gap.slopeU));
}

TEST(LinearFitTest, KeepsItsDigitsFarFromZero) {
    // y = 3.25 + 0.375 x with a scatter of 0.5 in the pattern + - - +, which sums to zero against 1 and
    // against x, so the least-squares line is exactly the one the points scatter about. The same
    // spacing from a time base of 0, 1e3 s, 10 hours and 1.7e9 s (seconds since 1970).
    const int n = 100;
    // Each residual is 0.5 in size, so the squares sum to 0.25 * 100 = 25 and sd is sqrt(25 / 98),
    // about 0.505.
    const double sd = std::sqrt(0.25 * n / (n - 2));
    // The mean of 0.5 i for i = 0..99 is 24.75. Shifting x by x0 leaves this centred sum
    // unchanged, so one value serves all four time bases.
    double cxx = 0;
    for (int i = 0; i < n; ++i)
        cxx += (0.5 * i - 24.75) * (0.5 * i - 24.75);
    for (double x0 : {0.0, 1e3, 3.6e4, 1.7e9}) {
        std::vector<GRealPoint> points;
        for (int i = 0; i < n; ++i) {
            const double x = x0 + 0.5 * i;
            // These terms are multiples of 1/16 and small enough for a double to hold exactly, so
            // the points themselves add no rounding. The pattern only cancels over whole groups of
            // four, so n must stay a multiple of 4.
            points.emplace_back(x, 3.25 + 0.375 * x + (i % 4 == 0 || i % 4 == 3 ? 0.5 : -0.5));
        }
        const SFit f = Fit(points);
        const double mx = x0 + 24.75;
        EXPECT_NEAR(0.375, f.slope, 0.375 * 1e-10) << x0;
        EXPECT_NEAR(3.25, f.intercept, 3.25 * 1e-10) << x0;
        EXPECT_NEAR(sd, f.sd, sd * 1e-10) << x0;
        const double slopeU = sd / std::sqrt(cxx);
        // The mean of x enters squared: at 1.7e9 the expected uncertainty is about 5.9e6, yet the
        // intercept itself must still come back as 3.25.
        const double interceptU = sd * std::sqrt(1.0 / n + mx * mx / cxx);
        EXPECT_NEAR(slopeU, f.slopeU, slopeU * 1e-10) << x0;
        EXPECT_NEAR(interceptU, f.interceptU, interceptU * 1e-10) << x0;
    }
}

TEST(LinearFitTest, KeepsItsDigitsAtLargeOffsetsAndIsFlatThroughEqualValues) {
    // Rows of x = x0 + 0.05 k, k < n, and y as the row makes it, against the exact least-squares line
    // through the same doubles (Python's fractions, rounded once; numpy's polyfit agrees to its own
    // rounding, which is coarser: it gives slopes near 1e82 for the values all 1e99). Values all
    // equal give a line that is exactly flat, through them exactly.
    struct Case {
        const char* what;
        int n;
        double x0;
        // A plain function pointer, so the lambdas in the rows cannot capture and must work from k
        // alone.
        double (*y)(int k);
        double slope, intercept;
    };
    // The falling row would ideally have slope -1e90 / 0.05 = -2e91 and the rising one 0.002 /
    // 0.05 = 0.04. The expected values differ slightly because the points are rounded to doubles
    // first. In the scatter row 37 and 50 share no factor, so k * 37 % 50 takes each of 0..49
    // once, out of order.
    const Case cases[] = {
        {"all 1e99 (1e300 as a column keeps it)", 50, 0.0, [](int) { return 1e99; }, 0.0, 1e99},
        {"-1e99 from x = 1", 12, 1.0, [](int) { return -1e99; }, 0.0, -1e99},
        {"0.1 over seconds since 1970", 50, 1.7e9, [](int) { return 0.1; }, 0.0, 0.1},
        {"falling from 1e99", 50, 0.0, [](int k) { return 1e99 - 1e90 * k; }, -2.0000000002556633e+91, 1e+99},
        {"1e99 less a scatter of 1e86", 50, 0.0, [](int k) { return 1e99 - 1e86 * ((k * 37) % 50); },
         7.443255401887275e+85, 9.999999999974588e+98},
        {"rising over seconds since 1970", 50, 1.7e9, [](int k) { return 3.3 + 0.002 * k; },
         0.039999999816820946, -67999996.3885956},
    };
    for (const Case& c : cases) {
        std::vector<GRealPoint> points;
        for (int k = 0; k < c.n; ++k)
            points.emplace_back(c.x0 + 0.05 * k, c.y(k));
        const SFit f = Fit(points);
        // An expected slope of 0 marks the flat rows. They are compared exactly, and r has to be 0
        // there because without any spread in y its formula would be 0 / 0.
        if (c.slope == 0.0) {
            EXPECT_EQ(0.0, f.slope) << c.what;
            EXPECT_EQ(c.intercept, f.intercept) << c.what;
            EXPECT_EQ(0.0, f.sd) << c.what;
            EXPECT_EQ(0.0, f.r) << c.what;
        } else {
            // The tolerance is relative, about nine times the double epsilon, so slopes near 1e91
            // and near 0.04 are held to the same number of digits.
            EXPECT_NEAR(c.slope, f.slope, std::fabs(c.slope) * 2e-15) << c.what;
            EXPECT_NEAR(c.intercept, f.intercept, std::fabs(c.intercept) * 2e-15) << c.what;
        }
    }
}

TEST(LinearFitTest, RefusalsLeaveZerosAndTrace) {
    struct Case {
        std::vector<GRealPoint> points;
        const wchar_t* trace;
    };
    // Two points on one x and three points on one x are both refused, but with different messages.
    const Case cases[] = {
        {{}, L"Not enough points in GUtils::CalculateLinearFit!"},
        {{{1, 2}}, L"Not enough points in GUtils::CalculateLinearFit!"},
        {{{1, 2}, {1, 5}}, L"Vertical line in GUtils::CalculateLinearFit!"},
        {{{4, 2}, {4, 5}, {4, 7}}, L"Delta is 0 in in GUtils::CalculateLinearFit!"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, begun before the fit, keeps an earlier row's message from
        // satisfying this one.
        StCaptureTrace trace;
        const SFit f = Fit(c.points);
        EXPECT_NE(std::wstring::npos, trace.Text().find(c.trace)) << c.points.size();
        for (double v : {f.slope, f.intercept, f.r, f.sd, f.slopeU, f.interceptU})
            EXPECT_EQ(0.0, v);
    }
}

TEST(LinearFitTest, FitsThePairsOfTwoVectors) {
    double slope = 0, intercept = 0, r = 0;
    // The surplus x values 3 and 4 have no partner; the pairs (0, 1), (1, 3) and (2, 5) give y = 2
    // x + 1.
    CalculateLinearFitFromVectors({0, 1, 2, 3, 4}, {1, 3, 5}, slope, intercept, &r);
    EXPECT_DOUBLE_EQ(2.0, slope);
    EXPECT_DOUBLE_EQ(1.0, intercept);
    EXPECT_DOUBLE_EQ(1.0, r);
    // slope still holds 2 from the call above, so a 0 shows that the refused fit wrote it.
    CalculateLinearFitFromVectors({0, 1}, {}, slope, intercept);
    EXPECT_EQ(0.0, slope);
}

TEST(NumberVectorTextTest, WritesAndReads) {
    EXPECT_EQ(L"3 1.5 NAN 2 ", DoubleVectorToString({1.5, kNaN, 2}, true));
    // Values carry six significant digits, so 123456.7 becomes 123457, and an infinity is written
    // as NAN just like a NaN.
    EXPECT_EQ(L"1e-05 123457 -0.25 NAN ", DoubleVectorToString({1e-5, 123456.7, -0.25, -HUGE_VAL}, false));
    EXPECT_EQ(L"", DoubleVectorToString({}, false));
    EXPECT_EQ(L"0 ", DoubleVectorToString({}, true));

    const std::vector<double> read = StringToDoubleVector(L"3 1.5 NAN 2 ");
    ASSERT_EQ(3u, read.size());
    EXPECT_EQ(1.5, read[0]);
    EXPECT_TRUE(std::isnan(read[1]));
    EXPECT_EQ(2.0, read[2]);

    struct Case {
        const wchar_t* text;
        size_t count;
    };
    // The leading number is a count and not a value: "  2  1 ;; 4" yields 1 and 4, while "7"
    // announces values that never come and yields none.
    const Case cases[] = {{L" ; ;  ", 0},      {L"", 0},      {L"7", 0}, {L"2;1;2", 0},
                          {L"  2  1 ;; 4", 2}, {L"2 1 ; ", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(c.count, StringToDoubleVector(c.text).size()) << c.text;
    const std::vector<double> separated = StringToDoubleVector(L"  2  1 ;; 4");
    EXPECT_EQ(1.0, separated[0]);
    EXPECT_EQ(4.0, separated[1]);
    EXPECT_TRUE(std::isnan(StringToDoubleVector(L"2 1 ; ")[1])); // a rest of separators reads as NaN
}

TEST(SequenceTest, CountsValues) {
    struct Case {
        double start, end, step;
        uint32_t count;
    };
    // The sign of the step does not matter, equal ends or a NaN give 0, and a zero step gives
    // 1000000. In doubles 0.3 / 0.1 is 2.9999999999999996, so plain truncation plus one would
    // count 3 values where 4 are expected.
    const Case cases[] = {
        {0, 10, 1, 11},     {10, 0, 1, 11},          {0, 10, -2, 6},         {5, 5, 1, 0},
        {0, 1, 0, 1000000}, {0, 1, 0.1, 11},         {0, 0.3, 0.1, 4},       {0.1, 0.7, 0.2, 4},
        {0, 1, 0.3, 4},     {0, 999999, 1, 1000000}, {0, 999997, 1, 999998}, {kNaN, 1, 1, 0},
        {0, kNaN, 1, 0},    {0, 1, kNaN, 0},         {0.5, -0.7, 0.2, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count, CountSequenceValues(c.start, c.end, c.step))
            << c.start << " " << c.end << " " << c.step;
}

TEST(NamesTest, DragTypesAndUniqueNames) {
    EXPECT_EQ(L"KRX_DragType_Text", GetDragTypeName(0));
    EXPECT_EQ(L"", GetDragTypeName(1));
    EXPECT_EQ(L"KRX_DragType_DataObjects", GetDragTypeName(2));
    EXPECT_EQ(L"", GetDragTypeName(3));

    const std::wstring first = MakeUniqueName();
    EXPECT_NE(first, MakeUniqueName());
    // The stamp is taken after the name was made, so just its first eight characters are compared,
    // and they must open the name.
    EXPECT_EQ(0u, first.find(OSGetDateTimeStamp().substr(0, 8)));
}
