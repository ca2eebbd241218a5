// The curve-fit box over a column of values near the largest a column keeps (1e300 read as 1e99):
// every model fits them or says why, none shows the coefficients it started from as a fit, and the
// models linear in their coefficients reach numpy's least squares.
#include "analysis/FitFixtureSupport.h"

#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "data/GFunctionModel.h"
#include "page/analysis/GUIHelperDataCurveFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

TEST(CurveFitHugeValues, EveryModelOverAColumnOf1e99FitsOrSaysItCannotMoveFromItsStart) {
    // t = 0.5, 0.75, ... 5.25 and 1e300 in every row (kept as 1e99). numpy.linalg.lstsq over the
    // same points, RMSE over n - m degrees of freedom: the models that hold a constant reach it (their
    // RMSE is the rounding of 1e99), the others their best:
    //   A*t 4.5986994089390575e+98, A*t^2 6.510775485053142e+98, A/t 6.611876368012139e+98,
    //   A/t^2 9.075144297449853e+98.
    const std::map<int32_t, double> kLeastSquares = {
        {0, 4.5986994089390575e+98},
        {1, 0},
        {2, 0},
        {3, 0},
        {4, 0},
        {5, 0},
        {7, 6.510775485053142e+98},
        {8, 6.611876368012139e+98},
        {9, 9.075144297449853e+98},
        {10, 0},
    };
    const double kRounding = 1e-12 * 1e99;
    const std::vector<double> t = Ramp(20, 0.5, 0.25);
    const std::vector<double> y(t.size(), 1e300);
    StAngleUnit radians(true);
    for (int32_t type = 0; type < kBuiltInModelTypes; ++type) {
        SCOPED_TRACE("model type " + std::to_string(type));
        std::srand(5);
        FitWorld w(t, y);
        double kept = 0;
        ASSERT_TRUE(w.yColumn->GetValue(0, kept, true));
        ASSERT_EQ(kept, 1e99);
        w.model->SetModelType(type, 2, L"t");
        const std::vector<double> start = w.model->GetCoefficients();
        const std::vector<std::wstring> lines = w.Fit();
        if (!w.box->mFitValid) {
            // It says why, in the box and (as the window's status line shows the same error) by its
            // code.
            EXPECT_NE(w.model->GetFitError(), kFitErrorNone);
            EXPECT_TRUE(w.box->mHasFitError);
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_FALSE(lines[1].empty());
            continue;
        }
        EXPECT_NE(w.model->GetCoefficients(), start);
        EXPECT_TRUE(std::isfinite(w.box->mRMSE));
        EXPECT_LT(w.box->mRMSE, 1e99);
        const auto reference = kLeastSquares.find(type);
        if (reference != kLeastSquares.end())
            EXPECT_LE(w.box->mRMSE, reference->second * (1 + 1e-9) + kRounding);
    }
}

TEST(CurveFitHugeValues, AFitThatCannotMoveFromItsStartSaysSo) {
    // A quadratic from 1, 1, 1 over values of 1e99 without trial vectors to rank: every step to the
    // values is thousands of times the coefficients' size, and each is refused. The fit is no fit:
    // the box and the window's status line say so, in the message of its error.
    const std::vector<double> t = Ramp(20, 0.5, 0.25);
    FitWorld w(t, std::vector<double>(t.size(), 1e300));
    w.model->SetModelType(2, 2, L"t");
    w.box->mNumTrialVectors = 0;
    w.box->mNumTrialIterations = 0;
    const std::vector<std::wstring> lines = w.Fit();
    EXPECT_FALSE(w.box->mFitValid);
    EXPECT_EQ(w.model->GetFitError(), kFitErrorCannotMove);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], L"The fit could not move from its starting coefficients: try others.");

    // From coefficients that are the fit already there is nothing to move to: the fit stands.
    FitWorld exact(t, std::vector<double>(t.size(), 4.0));
    exact.model->SetModelType(2, 2, L"t");
    exact.model->SetCoefficients({0, 0, 4});
    exact.box->mNumTrialVectors = 0;
    exact.box->mNumTrialIterations = 0;
    exact.Fit();
    EXPECT_TRUE(exact.box->mFitValid);
    EXPECT_EQ(exact.model->GetFitError(), kFitErrorNone);
}
