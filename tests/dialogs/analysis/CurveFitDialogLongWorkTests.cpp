// The curve-fit window over a trace long enough that its fits run on a worker, each run with its
// progress window: how many fits Try Fit, OK and a reopened window wait for, and what a Cancel of a
// fit's progress leaves.

#include "CurveFitDialogTestSupport.h"
#include "LongWorkTestSupport.h"

#include "core/GLongWorkRows.h"

using namespace curvefitdialog;

namespace {

// More points than are fitted at once; every run on a worker waits this long first, so that its
// progress window shows (and the host counts it) however quick the fit is here.
constexpr int kManyPoints = 60000;
constexpr int32_t kSlowerMS = 150;

std::vector<double> ManyTimes() {
    std::vector<double> t;
    for (int i = 0; i < kManyPoints; ++i)
        t.push_back(i * 0.001);
    return t;
}

// A quadratic with a ripple of noise: fitted from random trial vectors, so that a second fit gives
// other last digits.
double NoisyQuadratic(double t) {
    return 0.8 * t * t - 3 * t + 2 + 0.05 * std::sin(t * 7919.0);
}

constexpr int32_t kQuadraticRow = 2;

} // namespace

// Try Fit fits once, OK takes its fit as it stands, and the window opened again on the graph fits
// nothing; the box fits again once its points change.
TEST_F(CurveFitDialog, TryFitFitsOnceAndOKKeepsItsFitUntilThePointsChange) {
    PlotTrace(ManyTimes(), NoisyQuadratic);
    DeliverAllPendingMessages();
    const GLongWorkRows::StSlowerForTesting slower(kSlowerMS);
    StCancellingProgressHost host(0);
    std::vector<double> tried;
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
        dlg.OnEquationRow(kQuadraticRow);
        EXPECT_EQ(host.fWindows, 0) << "choosing an equation fits nothing";
        dlg.OnTryFit();
        EXPECT_EQ(host.fWindows, 1) << "Try Fit";
        tried = record.m_box->GetModel()->GetCoefficients();
        return PressOK(dlg, store);
    });
    EXPECT_EQ(host.fWindows, 1) << "OK after Try Fit";
    const std::vector<GUIHelperDataCurveFit*> boxes = BoxesOnGraph();
    ASSERT_EQ(boxes.size(), 1u);
    GUIHelperDataCurveFit* box = boxes[0];
    EXPECT_EQ(box->GetModel()->GetCoefficients(), tried);
    EXPECT_NEAR(tried[0], 0.8, 0.01);

    {
        StMainLoopClock clock;
        RunCommand(kMsgGraphCurveFit,
                   [](GCurveFitDlg&, SPlatformDialog*, SCurveFitDlgRecord&) { return false; });
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << "the window opened again";
    }
    EXPECT_EQ(host.fWindows, 1) << "the window opened again";
    box->UpdateCalculation();
    EXPECT_EQ(host.fWindows, 1) << "a recalculation over the same points";
    EXPECT_EQ(box->GetModel()->GetCoefficients(), tried);

    fY->SetValue(7, NoisyQuadratic(0.007) + 1.0);
    box->UpdateCalculation();
    EXPECT_EQ(host.fWindows, 2) << "a recalculation over changed points";
    EXPECT_NE(box->GetModel()->GetCoefficients(), tried);
    EXPECT_TRUE(box->mFitValid);
}
