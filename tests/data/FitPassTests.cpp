// A fit's passes over its points: a built-in equation evaluated a block of points at a time gives the
// numbers of evaluating it point by point, a pass's sums are those of a point-by-point pass to the
// last bit, and a step too small to move the coefficients is not evaluated again yet leaves the fit
// exactly where evaluating it would.
#include "NumericalTestSupport.h"

#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"
#include "data/GNumericalMethods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr size_t kBlock = 256;

// Built-in equations are read against the data world (they name no column).
class FitPassTest : public ::testing::Test {
protected:
    GDataWorld fWorld{nullptr};
};

// Equal bits, or both NaN.
bool Same(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The same model answering point by point through its own CalculateValueAndPartials, counting the
// points it is asked for.
class PointByPointModel : public GFunctionModel {
public:
    using GFunctionModel::GFunctionModel;
    bool CalculateValueAndPartials(double x, const std::vector<double>& coefficients, double& value,
                                   std::vector<double>& partials) const override {
        ++points;
        return GFunctionModel::CalculateValueAndPartials(x, coefficients, value, partials);
    }
    mutable int64_t points = 0;
};

// Each built-in type with the coefficients (and power) of the reference fixture.
struct SBuiltIn {
    int type;
    double n;
    std::vector<double> a;
};

std::vector<SBuiltIn> BuiltIns() {
    auto fixture = ReadNumericFixture("math/function_models.txt");
    std::vector<SBuiltIn> models;
    for (int type = 0; type < kBuiltInModelTypes; ++type) {
        const std::vector<double>& row = fixture["model_" + std::to_string(type)].at(0);
        models.push_back({type, row[0], std::vector<double>(row.begin() + 1, row.end())});
    }
    return models;
}

// Points on both sides of 0 (0 itself among them), then far out where angles need a long reduction;
// more than three blocks.
std::vector<double> Points() {
    std::vector<double> x;
    for (int i = 0; i <= 600; ++i)
        x.push_back(-3.0 + i / 100.0);
    for (int i = 0; i < 200; ++i)
        x.push_back(990.0 + i * 0.05);
    return x;
}

TEST_F(FitPassTest, BuiltInBlocksGiveTheNumbersOfPointByPointEvaluation) {
    const std::vector<double> x = Points();
    for (bool radians : {true, false}) {
        SetUseRadians(radians);
        for (const SBuiltIn& m : BuiltIns()) {
            GFunctionModel model(nullptr);
            model.SetModelType(m.type, m.n, L"x");
            ASSERT_TRUE(model.HasBuiltInBlock()) << m.type;
            // One coefficient more than the equation has: its partial is 0.
            std::vector<double> a = m.a;
            a.push_back(0.25);
            std::vector<double> values(kBlock), partials(a.size() * kBlock);
            for (size_t first = 0; first < x.size(); first += kBlock) {
                const size_t count = std::min(kBlock, x.size() - first);
                ASSERT_TRUE(model.CalculateBuiltInBlock(x.data() + first, count, a, values.data(),
                                                        partials.data(), kBlock))
                    << m.type;
                for (size_t p = 0; p < count; ++p) {
                    double value = kNaN;
                    std::vector<double> expected;
                    ASSERT_TRUE(model.CalculateValueAndPartials(x[first + p], a, value, expected));
                    ASSERT_TRUE(Same(values[p], value)) << "type " << m.type << " at " << x[first + p] << ": "
                                                        << values[p] << " for " << value;
                    for (size_t l = 0; l < a.size(); ++l)
                        ASSERT_TRUE(Same(partials[l * kBlock + p], expected[l]))
                            << "type " << m.type << " partial " << l << " at " << x[first + p];
                    EXPECT_EQ(partials[m.a.size() * kBlock + p], 0.0) << m.type;
                }
            }
        }
    }
    SetUseRadians(true);
    // What cannot be evaluated point by point cannot be evaluated as a block.
    GFunctionModel sine(nullptr);
    sine.SetModelType(16, 1, L"x");
    std::vector<double> values(2), partials(8);
    const double x2[] = {1.0, 2.0};
    EXPECT_FALSE(sine.CalculateBuiltInBlock(x2, 2, {1, 1}, values.data(), partials.data(), 2));
    EXPECT_FALSE(sine.CalculateBuiltInBlock(x2, 2, {1, 1e31, 0, 0}, values.data(), partials.data(), 2));
    EXPECT_EQ(sine.GetFitError(), 6);
    // A derived model answers for itself.
    PointByPointModel derived(nullptr);
    derived.SetModelType(16, 1, L"x");
    EXPECT_FALSE(derived.HasBuiltInBlock());
}

struct SSums {
    int32_t done = 0;
    GFitMatrix alpha;
    std::vector<double> beta;
    double chisq = 0.0;
};

SSums Curvature(const GFunctionModel& model, const std::vector<double>& x, const std::vector<double>& y,
                const std::vector<double>& sig, const std::vector<double>& a,
                const std::vector<int32_t>& mask) {
    SSums s;
    s.alpha.assign(a.size(), std::vector<double>(a.size(), 0.0));
    s.beta.assign(a.size(), 0.0);
    s.done = ComputeFitCurvature(x, y, sig, static_cast<int32_t>(x.size()), a, mask,
                                 static_cast<int32_t>(a.size()), s.alpha, s.beta, s.chisq, model);
    return s;
}

void ExpectSameSums(const SSums& block, const SSums& plain, const std::string& what) {
    ASSERT_EQ(block.done, plain.done) << what;
    EXPECT_TRUE(Same(block.chisq, plain.chisq)) << what << ": " << block.chisq << " for " << plain.chisq;
    for (size_t j = 0; j < plain.beta.size(); ++j) {
        EXPECT_TRUE(Same(block.beta[j], plain.beta[j])) << what << " beta " << j;
        for (size_t k = 0; k < plain.beta.size(); ++k)
            EXPECT_TRUE(Same(block.alpha[j][k], plain.alpha[j][k])) << what << " alpha " << j << "," << k;
    }
}

TEST_F(FitPassTest, ABuiltInPassesSumsAreThoseOfAPointByPointPass) {
    const std::vector<double> x = Points();
    std::vector<double> y, sig;
    for (size_t i = 0; i < x.size(); ++i) {
        y.push_back(1.5 + 0.3 * std::sin(7.0 * x[i]) + 0.01 * x[i]);
        sig.push_back(0.05 + 0.01 * static_cast<double>(i % 7));
    }
    for (bool radians : {true, false}) {
        SetUseRadians(radians);
        for (const SBuiltIn& m : BuiltIns()) {
            GFunctionModel model(nullptr);
            model.SetModelType(m.type, m.n, L"x");
            PointByPointModel plain(nullptr);
            plain.SetModelType(m.type, m.n, L"x");
            // Every coefficient free, then the first one held.
            for (int held = -1; held < 1; ++held) {
                std::vector<int32_t> mask(m.a.size(), 1);
                if (held >= 0)
                    mask[0] = 0;
                const std::string what = "type " + std::to_string(m.type) + (held >= 0 ? " held" : "") +
                                         (radians ? "" : " degrees");
                ExpectSameSums(Curvature(model, x, y, sig, m.a, mask), Curvature(plain, x, y, sig, m.a, mask),
                               what);
            }
        }
    }
    SetUseRadians(true);

    // A sine whose argument passes 1e30 in the second block ends the pass there with the sums of the
    // points before it, either way.
    std::vector<double> far;
    for (int i = 0; i < 600; ++i)
        far.push_back(i * 0.25);
    std::vector<double> farY(far.size(), 1.0), farSig(far.size(), 0.1);
    const std::vector<double> steep{1, 1e28, 0, 0};
    GFunctionModel sine(nullptr);
    sine.SetModelType(16, 1, L"x");
    PointByPointModel plainSine(nullptr);
    plainSine.SetModelType(16, 1, L"x");
    const SSums block = Curvature(sine, far, farY, farSig, steep, {1, 1, 1, 1});
    EXPECT_EQ(block.done, 0);
    EXPECT_EQ(sine.GetFitError(), 6);
    ExpectSameSums(block, Curvature(plainSine, far, farY, farSig, steep, {1, 1, 1, 1}), "steep sine");
    EXPECT_EQ(plainSine.points, 402) << "the pass ends at the first point past 1e30";
}

// The coefficients, chi-square and lambda after each call of a fit, and its covariance at the end.
struct SFitTrace {
    std::vector<std::vector<double>> coefficients;
    std::vector<double> chisq, lambda;
    GFitMatrix covar, alpha;
};

// The start call and steps of a sine fit over x, the steps given xSteps (the same numbers, or the
// same vector), then the last call.
SFitTrace TraceFit(const GFunctionModel& model, const std::vector<double>& x,
                   const std::vector<double>& xSteps, const std::vector<double>& y, int steps) {
    const std::vector<double> sig(x.size(), 1.0);
    const int32_t n = static_cast<int32_t>(x.size());
    std::vector<double> a{2.3, 6.2, 0.5, 0.2}, atry(4), beta(4), da(4);
    const std::vector<int32_t> mask{1, 1, 1, 1};
    GFitMatrix covar(4, std::vector<double>(4)), alpha = covar, oneda(4, std::vector<double>(1));
    double chisq = 0.0;
    double lambda = -1.0;
    SFitTrace trace;
    for (int step = 0; step <= steps; ++step) {
        const std::vector<double>& points = step == 0 ? x : xSteps;
        EXPECT_EQ(MarquardtFitStep(points, y, sig, n, a, mask, 4, covar, alpha, chisq, model, lambda, atry,
                                   beta, da, oneda),
                  1);
        trace.coefficients.push_back(a);
        trace.chisq.push_back(chisq);
        trace.lambda.push_back(lambda);
    }
    lambda = 0.0;
    MarquardtFitStep(xSteps, y, sig, n, a, mask, 4, covar, alpha, chisq, model, lambda, atry, beta, da,
                     oneda);
    trace.covar = covar;
    trace.alpha = alpha;
    return trace;
}

TEST_F(FitPassTest, AStepTooSmallToMoveTheCoefficientsEndsAsEvaluatingItWould) {
    std::vector<double> x, y;
    for (int i = 0; i < 3000; ++i) {
        x.push_back(i * 0.001);
        const double v = std::sin(i * 12.9898) * 43758.5453;
        y.push_back(2.5 * std::sin(6.3 * x.back() + 0.4) + 0.3 + (v - std::floor(v) - 0.5));
    }
    // A copy of the points is other points to the fit: each of its steps evaluates the model.
    const std::vector<double> copy = x;
    PointByPointModel reused(nullptr), evaluated(nullptr);
    reused.SetModelType(16, 1, L"x");
    evaluated.SetModelType(16, 1, L"x");
    constexpr int kSteps = 40;
    const SFitTrace a = TraceFit(reused, x, x, y, kSteps);
    const SFitTrace b = TraceFit(evaluated, x, copy, y, kSteps);
    // The start call evaluates the start and its first trial.
    EXPECT_EQ(evaluated.points, static_cast<int64_t>(x.size()) * (kSteps + 2));
    EXPECT_LT(reused.points, evaluated.points) << "the fit settles within its steps";
    for (size_t s = 0; s < a.chisq.size(); ++s) {
        for (size_t l = 0; l < 4; ++l)
            EXPECT_TRUE(Same(a.coefficients[s][l], b.coefficients[s][l]))
                << "step " << s << " coefficient " << l;
        EXPECT_TRUE(Same(a.chisq[s], b.chisq[s])) << "step " << s;
        EXPECT_TRUE(Same(a.lambda[s], b.lambda[s])) << "step " << s;
    }
    for (size_t j = 0; j < 4; ++j)
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_TRUE(Same(a.covar[j][k], b.covar[j][k])) << j << "," << k;
            EXPECT_TRUE(Same(a.alpha[j][k], b.alpha[j][k])) << j << "," << k;
        }
}

} // namespace
