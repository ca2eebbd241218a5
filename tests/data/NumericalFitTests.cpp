#include "NumericalTestSupport.h"
#include "data/GFunctionModel.h"
#include "data/GNumericalMethods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// y = a0 + a1 x + a2 x^2, failing at x == failAt and with a derivative that is not a number at
// x == nanDerivativeAt.
class PolynomialModel : public GFunctionModel {
public:
    PolynomialModel() : GFunctionModel(nullptr) {}
    bool CalculateValueAndPartials(double x, const std::vector<double>& a, double& value,
                                   std::vector<double>& derivatives) const override {
        ++calls;
        if (x == failAt)
            return false;
        derivatives = {1.0, x, x == nanDerivativeAt ? kNaN : x * x};
        value = a[0] + a[1] * x + a[2] * x * x;
        return true;
    }
    double failAt = kNaN;
    double nanDerivativeAt = kNaN;
    mutable int calls = 0;
};

// The caller's storage of one fit over ma coefficients.
struct FitStorage {
    explicit FitStorage(int32_t ma)
        : covar(ma, std::vector<double>(ma, 0.0)), alpha(covar), oneda(ma, std::vector<double>(1, 0.0)),
          atry(ma), beta(ma), da(ma) {}
    GFitMatrix covar, alpha, oneda;
    std::vector<double> atry, beta, da;
    double chisq = 0.0;
    double lambda = -1.0;
};

struct Points {
    std::vector<double> x, y, sig;
    int32_t Count() const { return static_cast<int32_t>(x.size()); }
};

int32_t Step(const Points& p, std::vector<double>& a, const std::vector<int32_t>& mask,
             const GFunctionModel& model, FitStorage& s) {
    return MarquardtFitStep(p.x, p.y, p.sig, p.Count(), a, mask, static_cast<int32_t>(a.size()), s.covar,
                            s.alpha, s.chisq, model, s.lambda, s.atry, s.beta, s.da, s.oneda);
}

Points QuadraticPoints() {
    Points p;
    for (int i = 0; i < 6; ++i) {
        const double x = 0.5 * i - 1.0;
        p.x.push_back(x);
        p.y.push_back(1.0 - 2.0 * x + 0.5 * x * x);
        p.sig.push_back(1.0);
    }
    return p;
}

// A * exp(-B * x) + C as a user-defined equation.
GTreeNodePtr DecayTree() {
    GTreeNode* decay =
        MakeFunctionNode1(kNodeExp, MakeMultiplyNode(MakeNegateNode(MakeNameNode(kNodeCoefficient1 + 1, "B")),
                                                     MakeNameNode(kNodeVariable, "x")));
    return GTreeNodePtr(MakeAddNode(MakeMultiplyNode(MakeNameNode(kNodeCoefficient1, "A"), decay),
                                    MakeNameNode(kNodeCoefficient1 + 2, "C")));
}

TEST(NumericalFit, RecoversDecayAndItsCovariance) {
    auto fixture = ReadNumericFixture("math/fit_exp.txt");
    const auto& rows = fixture["points"];
    ASSERT_EQ(rows.size(), 40u);
    Points p{Column(rows, 0), Column(rows, 1), Column(rows, 2)};
    GFunctionModel model(nullptr);
    model.SetEquationTree(DecayTree());

    std::vector<double> a = fixture["start"][0];
    const std::vector<int32_t> mask{1, 1, 1};
    FitStorage s(3);
    ASSERT_EQ(Step(p, a, mask, model, s), 1);
    for (int step = 0; step < 200 && s.chisq > 1e-24; ++step)
        ASSERT_EQ(Step(p, a, mask, model, s), 1);
    const std::vector<double>& expected = fixture["coefficients"][0];
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], expected[i], 1e-6) << i;

    const double chisq = s.chisq;
    const std::vector<double> fitted = a;
    s.lambda = 0.0;
    ASSERT_EQ(Step(p, a, mask, model, s), 1);
    EXPECT_EQ(a, fitted);
    EXPECT_EQ(s.chisq, chisq);
    const auto& reference = fixture["covariance"];
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(s.covar[i][j], reference[i][j], 1e-6 * std::fabs(reference[i][j])) << i << "," << j;
}

TEST(NumericalFit, ConvergenceTest) {
    // Curvature diagonal 1 and 1e12: the second coefficient's effect is a million times its value.
    const GFitMatrix alpha{{1, 0}, {0, 1e12}};
    const std::vector<int32_t> both{1, 1};
    const struct {
        const char* what;
        std::vector<double> previous, atry;
        double chisq; // after the call; 10 before it, or twice as much for an exact fit
        bool converged;
    } cases[] = {
        {"tiny step, tiny drop", {2, 1e-6}, {2 + 1e-9, 1e-6}, 10 - 1e-10, true},
        {"rejected tiny step", {2, 1e-6}, {2 + 1e-9, 1e-6 + 1e-16}, 10, true},
        {"step too long", {2, 1e-6}, {2 + 1e-7, 1e-6}, 10, false},
        {"step too long for the weight", {2, 1e-6}, {2, 1e-6 + 1e-13}, 10, false},
        {"chi-square still falling", {2, 1e-6}, {2, 1e-6}, 10 - 1e-8, false},
        {"coefficient settling at 0", {2, 0}, {2, 1e-17}, 10, true},
        {"exact fit: the chi-square halves at the rounding level", {2, 1e-6}, {2, 1e-6}, 5e-33, true},
        {"trial not a number", {2, 1e-6}, {kNaN, 1e-6}, 10, false},
        {"chi-square not a number", {2, 1e-6}, {2, 1e-6}, kNaN, false},
    };
    for (const auto& c : cases) {
        const double previousChiSquare = c.chisq < 1e-30 ? 2 * c.chisq : 10;
        EXPECT_EQ(HasFitConverged(c.previous, previousChiSquare, c.atry, c.chisq, both, 2, alpha),
                  c.converged)
            << c.what;
    }

    // Held coefficients do not count, and alpha holds only the free ones' block.
    EXPECT_TRUE(HasFitConverged({5, 2}, 10, {5, 2 + 1e-9}, 10, {0, 1}, 2, {{1}}));
    EXPECT_TRUE(HasFitConverged({5, 2}, 10, {5, 2}, 10, {0, 0}, 2, {}));
    StRecordAssertions record;
    EXPECT_FALSE(HasFitConverged({5}, 10, {5, 2}, 10, {1, 1}, 2, alpha));
    EXPECT_EQ(record.Count(), 1u);
}

TEST(NumericalFit, LoopStopsWhenConvergedOrAtItsCap) {
    // y = -2 x + 0.5 x^2: the best constant term is 0.
    Points p = QuadraticPoints();
    for (size_t i = 0; i < p.y.size(); ++i)
        p.y[i] -= 1.0;
    PolynomialModel model;
    const FitRun run = RunFit(p.x, p.y, model, {3, 3, 3}, 100);
    ASSERT_EQ(run.end, FitEnd::kConverged);
    EXPECT_LT(run.steps, 20);
    EXPECT_NEAR(run.a[0], 0.0, 1e-12);
    EXPECT_NEAR(run.a[1], -2.0, 1e-12);
    EXPECT_NEAR(run.a[2], 0.5, 1e-12);

    EXPECT_EQ(RunFit(p.x, p.y, model, {3, 3, 3}, 1).end, FitEnd::kNotConverged);
    model.failAt = p.x[0];
    EXPECT_EQ(RunFit(p.x, p.y, model, {3, 3, 3}, 100).end, FitEnd::kFailed);
}

TEST(NumericalFit, StartCallAdjustsLambdaInTheSameCall) {
    const Points p = QuadraticPoints();
    PolynomialModel model;
    const std::vector<int32_t> mask{1, 1, 1};
    {
        // From a poor start the first step lowers the chi-square.
        std::vector<double> a{0, 0, 0};
        FitStorage s(3);
        ASSERT_EQ(Step(p, a, mask, model, s), 1);
        EXPECT_DOUBLE_EQ(s.lambda, 0.0001);
        EXPECT_NE(a, (std::vector<double>{0, 0, 0}));
    }
    {
        // At the exact solution no step can lower it: rejected, a and chisq as they were.
        std::vector<double> a{1, -2, 0.5};
        FitStorage s(3);
        ASSERT_EQ(Step(p, a, mask, model, s), 1);
        EXPECT_DOUBLE_EQ(s.lambda, 0.01);
        EXPECT_EQ(a, (std::vector<double>{1, -2, 0.5}));
        EXPECT_EQ(s.chisq, 0.0);
        ASSERT_EQ(Step(p, a, mask, model, s), 1);
        EXPECT_DOUBLE_EQ(s.lambda, 0.1);
    }
}

TEST(NumericalFit, HeldCoefficientsGetZeroRowsInTheCovariance) {
    const Points p = QuadraticPoints();
    double n = 0, sx = 0, sx2 = 0, sx3 = 0, sx4 = 0;
    for (double x : p.x) {
        n += 1;
        sx += x;
        sx2 += x * x;
        sx3 += x * x * x;
        sx4 += x * x * x * x;
    }
    const struct {
        std::vector<int32_t> mask;
        int held;
        double m00, m01, m11; // curvature of the two free coefficients (sigma 1)
    } cases[] = {
        {{1, 1, 0}, 2, n, sx, sx2},
        {{1, 0, 1}, 1, n, sx2, sx4},
        {{0, 1, 1}, 0, sx2, sx3, sx4},
    };
    for (const auto& c : cases) {
        PolynomialModel model;
        std::vector<double> a{0.5, 0.5, 0.5};
        FitStorage s(3);
        ASSERT_EQ(Step(p, a, c.mask, model, s), 1);
        s.lambda = 0.0;
        ASSERT_EQ(Step(p, a, c.mask, model, s), 1);
        const double det = c.m00 * c.m11 - c.m01 * c.m01;
        const double inverse[2][2] = {{c.m11 / det, -c.m01 / det}, {-c.m01 / det, c.m00 / det}};
        const double curvature[2][2] = {{c.m00, c.m01}, {c.m01, c.m11}};
        int free[2];
        for (int i = 0, k = 0; i < 3; ++i)
            if (i != c.held)
                free[k++] = i;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.covar[c.held][i], 0.0);
            EXPECT_EQ(s.covar[i][c.held], 0.0);
            EXPECT_EQ(s.alpha[c.held][i], 0.0);
            EXPECT_EQ(s.alpha[i][c.held], 0.0);
        }
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                EXPECT_NEAR(s.covar[free[i]][free[j]], inverse[i][j], 1e-12) << c.held << ": " << i << j;
                EXPECT_NEAR(s.alpha[free[i]][free[j]], curvature[i][j], 1e-12) << c.held << ": " << i << j;
            }
        }
        EXPECT_EQ(a[c.held], 0.5) << "a held coefficient keeps its value";
    }
}

TEST(NumericalFit, NoFreeCoefficients) {
    const Points p = QuadraticPoints();
    PolynomialModel model;
    const std::vector<int32_t> mask{0, 0, 0};
    std::vector<double> a{1, 1, 1};
    FitStorage s(3);
    ASSERT_EQ(Step(p, a, mask, model, s), 1);
    EXPECT_DOUBLE_EQ(s.lambda, 0.01);
    ASSERT_EQ(Step(p, a, mask, model, s), 1);
    EXPECT_DOUBLE_EQ(s.lambda, 0.1);
    s.lambda = 0;
    ASSERT_EQ(Step(p, a, mask, model, s), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.covar[i], std::vector<double>(3, 0.0));
        EXPECT_EQ(s.alpha[i], std::vector<double>(3, 0.0));
    }
    EXPECT_EQ(a, (std::vector<double>{1, 1, 1}));
}

TEST(NumericalFit, TrialTheModelCannotTakeIsRejected) {
    const Points p = QuadraticPoints();
    const std::vector<int32_t> mask{1, 1, 1};
    // At the trial coefficients the model fails at one point, or gives a derivative that is not a
    // number: the step is rejected like one that raises the chi-square, and the fit goes on.
    const struct {
        const char* what;
        double PolynomialModel::*fault;
    } cases[] = {{"evaluation fails", &PolynomialModel::failAt},
                 {"derivative not a number", &PolynomialModel::nanDerivativeAt}};
    for (const auto& c : cases) {
        PolynomialModel model;
        std::vector<double> a{0, 0, 0};
        FitStorage s(3);
        ASSERT_EQ(Step(p, a, mask, model, s), 1) << c.what;
        s.lambda = 1000.0; // short steps: each one lowers the chi-square a little
        const double lambda = s.lambda;
        const double chisq = s.chisq;
        const std::vector<double> before = a;
        model.*c.fault = p.x[3];
        EXPECT_EQ(Step(p, a, mask, model, s), 1) << c.what;
        EXPECT_DOUBLE_EQ(s.lambda, lambda * 10) << c.what;
        EXPECT_EQ(s.chisq, chisq) << c.what;
        EXPECT_EQ(a, before) << c.what;
        model.*c.fault = kNaN;
        EXPECT_EQ(Step(p, a, mask, model, s), 1) << c.what;
        EXPECT_LT(s.chisq, chisq) << c.what << ": the next step goes on from the same coefficients";
    }

    // Only a start at which the model cannot be evaluated fails.
    PolynomialModel model;
    model.failAt = p.x[3];
    std::vector<double> fresh{0, 0, 0};
    FitStorage start(3);
    EXPECT_EQ(Step(p, fresh, mask, model, start), 0);
    EXPECT_DOUBLE_EQ(start.lambda, 0.001);
}

// y = sin(a0 x).
class SineModel : public GFunctionModel {
public:
    SineModel() : GFunctionModel(nullptr) {}
    bool CalculateValueAndPartials(double x, const std::vector<double>& a, double& value,
                                   std::vector<double>& derivatives) const override {
        value = std::sin(a[0] * x);
        derivatives = {x * std::cos(a[0] * x)};
        return true;
    }
};

TEST(NumericalFit, AStepFarBeyondTheCoefficientsScaleIsRefused) {
    // Points just off the crests of sin(x), all at y = -1: at B = 1 the curvature is nearly 0 and the
    // Gauss-Newton step reaches thousands of times B, to a B that fits the points better by chance. It
    // is refused as a step that raises the chi-square would be; with lambda grown the steps stay near
    // the start.
    Points p;
    for (int k = 0; k < 6; ++k) {
        p.x.push_back(M_PI / 2 + 2 * M_PI * k + 1e-6 * (k % 2 == 0 ? 1 : -2));
        p.y.push_back(-1.0);
        p.sig.push_back(1.0);
    }
    SineModel model;
    const std::vector<int32_t> mask{1};
    std::vector<double> a{1.0};
    FitStorage s(1);
    ASSERT_EQ(Step(p, a, mask, model, s), 1);
    ASSERT_GT(std::fabs(s.atry[0] - 1.0), 1000.0) << "the first trial reaches far";
    EXPECT_EQ(a, std::vector<double>{1.0});
    EXPECT_DOUBLE_EQ(s.lambda, 0.01);
    for (int step = 0; step < 30; ++step)
        ASSERT_EQ(Step(p, a, mask, model, s), 1);
    EXPECT_LT(std::fabs(a[0] - 1.0), 1000.0);
}

TEST(NumericalFit, UndersizedStorageIsRefused) {
    const Points p = QuadraticPoints();
    PolynomialModel model;
    std::vector<double> a{0, 0, 0};
    FitStorage s(2); // room for two coefficients, three asked for
    StRecordAssertions record;
    EXPECT_EQ(Step(p, a, {1, 1, 1}, model, s), 0);
    EXPECT_EQ(record.Count(), 1u);
    EXPECT_EQ(model.calls, 0);
}

TEST(NumericalGaussJordan, InvertsAndSolvesWithFullPivoting) {
    // A zero diagonal forces exchanges; two right-hand-side columns.
    GFitMatrix m{{0, 2, 1}, {1, 1, 1}, {4, -2, 3}};
    const GFitMatrix original = m;
    GFitMatrix rhs{{7, 3}, {6, 3}, {9, 5}}; // solutions (1, 2, 3) and (1, 1, 1)
    GaussJordanSolve(m, 3, rhs, 1);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double product = 0;
            for (int k = 0; k < 3; ++k)
                product += original[i][k] * m[k][j];
            EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-14) << i << "," << j;
        }
        EXPECT_NEAR(rhs[i][0], i + 1.0, 1e-14);
        EXPECT_NEAR(rhs[i][1], 1.0, 1e-14);
    }

    // Without right-hand sides only the inverse; a NaN matrix finds no pivot by comparison and must
    // still stay inside the matrix.
    GFitMatrix nan(2, std::vector<double>(2, std::numeric_limits<double>::quiet_NaN()));
    GFitMatrix none;
    GaussJordanSolve(nan, 2, none, -1);
    EXPECT_TRUE(std::isnan(nan[0][0]));
}
} // namespace
