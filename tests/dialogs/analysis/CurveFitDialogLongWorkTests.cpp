// The curve-fit window over a trace long enough that its fits run on a worker, each run with its
// progress window: how many fits Try Fit, OK and a reopened window wait for, what a Cancel of a
// fit's progress leaves, the OK button while a fit runs, and the fit boxes an Undo or Redo reads back.

#include "CurveFitDialogTestSupport.h"
#include "LongWorkTestSupport.h"

#include "app/GMenuCommands.h"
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

// What the progress window of a fit says: the fits are counted by their windows (other work of the
// window may show one of its own on a loaded machine).
std::wstring Fitting() {
    return GetStringByKey(L"IDSX_LONG_WORK_FITTING");
}
std::wstring GatheringThePoints() {
    return GetStringByKey(L"IDSX_LONG_WORK_FIT_POINTS");
}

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
        EXPECT_EQ(host.ShownSaying(Fitting()), 0) << "choosing an equation fits nothing";
        dlg.OnTryFit();
        EXPECT_EQ(host.ShownSaying(Fitting()), 1) << "Try Fit";
        tried = record.m_box->GetModel()->GetCoefficients();
        return PressOK(dlg, store);
    });
    EXPECT_EQ(host.ShownSaying(Fitting()), 1) << "OK after Try Fit";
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
    EXPECT_EQ(host.ShownSaying(Fitting()), 1) << "the window opened again";
    box->UpdateCalculation();
    EXPECT_EQ(host.ShownSaying(Fitting()), 1) << "a recalculation over the same points";
    EXPECT_EQ(box->GetModel()->GetCoefficients(), tried);

    fY->SetValue(7, NoisyQuadratic(0.007) + 1.0);
    box->UpdateCalculation();
    EXPECT_EQ(host.ShownSaying(Fitting()), 2) << "a recalculation over changed points";
    EXPECT_NE(box->GetModel()->GetCoefficients(), tried);
    EXPECT_TRUE(box->mFitValid);
}

namespace {

// The listener lists of every object alive that name the object or an object that is gone.
std::vector<std::string> ListenersNaming(uint32_t named) {
    std::vector<std::string> found;
    for (uint32_t id = 1; id <= GetIDCounter(); ++id)
        if (const GStdObject* object = GetObjectByID(id))
            for (uint32_t listener : object->GetListenerIDs())
                if (listener == named || GetObjectByID(listener) == nullptr)
                    found.push_back(std::to_string(id) + " lists " + std::to_string(listener));
    return found;
}

} // namespace

// The trial box fits only when the window asks: choosing another equation after a fit takes the curve
// off the preview and fits nothing. A Try Fit whose progress was cancelled fits nothing either: the
// equation has no curve, no error value and no OK, and a window cancelled then leaves nothing alive of
// its trial and nothing naming it or anything else that is gone.
TEST_F(CurveFitDialog, ACancelledTryFitLeavesOKOffAndNothingListening) {
    PlotTrace(ManyTimes(), NoisyQuadratic);
    DeliverAllPendingMessages();
    const GLongWorkRows::StSlowerForTesting slower(kSlowerMS);
    StCancellingProgressHost quiet(0);
    uint32_t boxID = 0;
    uint32_t modelID = 0;
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
        boxID = record.m_box->GetID();
        modelID = record.m_box->mFunctionModelID;
        dlg.OnEquationRow(kQuadraticRow);
        dlg.OnTryFit();
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        dlg.OnEquationRow(kQuadraticRow + 1);
        EXPECT_EQ(quiet.ShownSaying(Fitting()), 1) << "choosing another equation fits nothing";
        {
            StCancellingProgressHost host(1);
            dlg.OnTryFit();
            EXPECT_TRUE(host.fPressed);
            // The Cancel lands in the gathering of the points or in the fit: nothing comes after.
            EXPECT_EQ(host.ShownSaying(Fitting()) + host.ShownSaying(GatheringThePoints()), 1);
        }
        EXPECT_FALSE(dlg.IsCalculated());
        EXPECT_FALSE(Enabled(store, D::kOKButton));
        EXPECT_EQ(Text(store, D::kErrorValue), L"");
        EXPECT_EQ(Text(store, D::kStatus), GetStringByKey(L"IDSX_CURVEFIT_DEFAULTSTATUS"));
        EXPECT_FALSE(record.m_box->mFitTraceAdded);
        if (auto* preview = dynamic_cast<GUIGraph2D*>(record.m_box->GetOwner())) {
            const std::vector<uint32_t> traces = preview->GetFunctionModelTraceIDs();
            EXPECT_EQ(std::find(traces.begin(), traces.end(), modelID), traces.end());
        }
        EXPECT_FALSE(PressOK(dlg, store));
        return false;
    });
    EXPECT_EQ(GetObjectByID(boxID), nullptr);
    EXPECT_EQ(GetObjectByID(modelID), nullptr);
    EXPECT_EQ(ListenersNaming(boxID), std::vector<std::string>{});
}

// A Try Fit cancelled over the fit of an earlier Try Fit of the same equation keeps that fit as the
// window showed it: its coefficients, its error, its curve on the preview and OK, which takes it.
TEST_F(CurveFitDialog, ACancelledSecondTryFitKeepsTheFitShownAndItsOK) {
    PlotTrace(ManyTimes(), NoisyQuadratic);
    DeliverAllPendingMessages();
    const GLongWorkRows::StSlowerForTesting slower(kSlowerMS);
    StCancellingProgressHost quiet(0);
    std::vector<double> fitted;
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
        dlg.OnEquationRow(kQuadraticRow);
        dlg.OnTryFit();
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        fitted = record.m_box->GetModel()->GetCoefficients();
        const std::wstring error = Text(store, D::kErrorValue);
        const double rmse = record.m_box->mRMSE;
        EXPECT_FALSE(error.empty());
        {
            StCancellingProgressHost host(1);
            dlg.OnTryFit();
            EXPECT_TRUE(host.fPressed) << "the second Try Fit fits again";
        }
        EXPECT_TRUE(dlg.IsCalculated());
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        EXPECT_EQ(Text(store, D::kErrorValue), error);
        EXPECT_EQ(record.m_box->mRMSE, rmse);
        EXPECT_EQ(record.m_box->GetModel()->GetCoefficients(), fitted);
        EXPECT_TRUE(record.m_box->mFitTraceAdded);
        EXPECT_EQ(Text(store, D::kStatus), GetStringByKey(L"IDSX_CURVEFIT_DEFAULTSTATUS"));
        return PressOK(dlg, store);
    });
    const std::vector<GUIHelperDataCurveFit*> boxes = BoxesOnGraph();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetModel()->GetCoefficients(), fitted);
    EXPECT_TRUE(boxes[0]->mFitValid);
    EXPECT_EQ(quiet.ShownSaying(Fitting()), 1) << "OK fits nothing again";
}

namespace {

// A progress host that reads the window's OK button each time a progress window is drawn.
class StOKWatchingHost : public StCancellingProgressHost {
public:
    explicit StOKWatchingHost(SPlatformDialog* store) : StCancellingProgressHost(0), fStore(store) {}
    void UpdateWindow(SOSProgressWindow& window) override {
        StCancellingProgressHost::UpdateWindow(window);
        if (window.shown)
            fOKSeen.push_back(OSControlState(fStore, D::kOKButton)->enabled);
    }
    std::vector<bool> fOKSeen;

private:
    SPlatformDialog* fStore;
};

} // namespace

// OK is off while a Try Fit runs, whether it was off before (the first fit) or on (a fit after a valid
// one), and comes back with the fit's outcome.
TEST_F(CurveFitDialog, OKIsOffWhileTryFitRuns) {
    PlotTrace(ManyTimes(), NoisyQuadratic);
    DeliverAllPendingMessages();
    const GLongWorkRows::StSlowerForTesting slower(kSlowerMS);
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        dlg.OnEquationRow(kQuadraticRow);
        for (const char* fit : {"the first Try Fit", "a Try Fit after a valid fit"}) {
            SCOPED_TRACE(fit);
            StOKWatchingHost host(store);
            dlg.OnTryFit();
            EXPECT_EQ(host.ShownSaying(Fitting()), 1);
            EXPECT_FALSE(host.fOKSeen.empty());
            EXPECT_EQ(std::count(host.fOKSeen.begin(), host.fOKSeen.end(), true), 0)
                << "OK while the fit runs";
            EXPECT_TRUE(Enabled(store, D::kOKButton)) << "after a valid fit";
        }
        return false;
    });
}

namespace {

// The fit boxes of the command table's fit commands as the user makes them: the line at once, a
// curve fit by Try Fit in its window, a model with the coefficients the window starts with.
const wchar_t* const kFitBoxCommands[] = {L"LnFt", L"CvFt", L"Modl"};

bool MakeFitBox(GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
    dlg.OnEquationRow(kQuadraticRow);
    if (dlg.IsAutomaticFit())
        dlg.OnTryFit();
    return PressOK(dlg, store);
}

bool SaysTooFewPoints(const GUIHelperDataCurveFit* box) {
    const std::wstring tooFew = GetStringByKey(L"IDSX_CURVEFIT_ERROR2");
    const std::vector<std::wstring> lines = box->GetContentLines();
    return std::find(lines.begin(), lines.end(), tooFew) != lines.end();
}

// The box's element and its model's, as a save writes them.
std::wstring BoxMarkup(uint32_t id) {
    auto* box = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(id));
    if (box == nullptr || box->GetModel() == nullptr)
        return std::wstring();
    std::wostringstream out;
    box->WriteToXKDXStream(out);
    box->GetModel()->WriteToXKDXStream(out);
    return out.str();
}

} // namespace

// A fit box comes back from Undo and Redo of a command elsewhere on the page (a new FFT graph) as the
// step wrote it: its coefficients, uncertainties and RMSE are shown as read, nothing is fitted again,
// and at no moment of the restore does it say that its points are too few.
TEST_F(CurveFitDialog, UndoAndRedoOfAnotherCommandReadTheFitBoxBackWithoutFitting) {
    PlotTrace(ManyTimes(), NoisyQuadratic);
    DeliverAllPendingMessages();
    const GLongWorkRows::StSlowerForTesting slower(kSlowerMS);
    StCancellingProgressHost host(0);
    const SMenuCommand* fft = FindMenuCommand(L"FFTG");
    ASSERT_NE(fft, nullptr);
    GDocument* document = fApp.GetDocument();
    for (const wchar_t* code : kFitBoxCommands) {
        SCOPED_TRACE(WideToUTF8String(code));
        const SMenuCommand* command = FindMenuCommand(code);
        ASSERT_NE(command, nullptr);
        const std::vector<GUIHelperDataCurveFit*> old = BoxesOnGraph();
        RunCommand(command->number, MakeFitBox);
        std::vector<GUIHelperDataCurveFit*> boxes = BoxesOnGraph();
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                   [&old](GUIHelperDataCurveFit* b) {
                                       return std::find(old.begin(), old.end(), b) != old.end();
                                   }),
                    boxes.end());
        ASSERT_EQ(boxes.size(), 1u);
        const uint32_t id = boxes[0]->GetID();
        ASSERT_TRUE(boxes[0]->mFitValid);
        ASSERT_FALSE(SaysTooFewPoints(boxes[0]));
        const std::vector<std::wstring> shown = boxes[0]->GetContentLines();
        const std::wstring written = BoxMarkup(id);
        const int32_t fits = host.ShownSaying(Fitting());

        document->GetCurrentPage()->OnInsertCommand(fft->number, nullptr);
        DeliverAllPendingMessages();
        ASSERT_EQ(FirstMarkupDifference(written, BoxMarkup(id)), "");
        for (const bool undo : {true, false}) {
            SCOPED_TRACE(undo ? "Undo" : "Redo");
            if (undo)
                fApp.DoAppUndo();
            else
                fApp.DoAppRedo();
            auto* box = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(id));
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(SaysTooFewPoints(box)) << "as the restore ends";
            DeliverAllPendingMessages();
            box = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(id));
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(SaysTooFewPoints(box));
            EXPECT_EQ(box->GetContentLines(), shown);
            EXPECT_EQ(host.ShownSaying(Fitting()), fits) << "fits run";
            EXPECT_EQ(FirstMarkupDifference(written, BoxMarkup(id)), "");
        }
        fApp.DoAppUndo();
        DeliverAllPendingMessages();
        fGraph = nullptr;
        for (GStdObject* child : document->GetCurrentPage()->GetChildList())
            if (auto* graph = dynamic_cast<GUIGraph2D*>(child); graph != nullptr && fGraph == nullptr)
                fGraph = graph;
        ASSERT_NE(fGraph, nullptr);
    }
}
