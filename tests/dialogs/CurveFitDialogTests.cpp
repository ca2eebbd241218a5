// The curve-fit dialog's logic on the in-memory control store, run by the graph's curve-fit and model
// commands on the golden analysis-box page with a trace of its own: equations, user equations, trial
// fits, coefficient rows and confirmation.

#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "dialogs/GCurveFitDlg.h"
#include "dialogs/SCustomCurveFitRecord.h"
#include "dialogs/SSetDeltaRecord.h"
#include "page/GPage.h"
#include "page/GTemporaryObjects.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraph2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using D = GCurveFitDlg;

// The user's moves on a showing; the answer is whether the dialog ended with OK.
using Play = std::function<bool(GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record)>;

// The dialog's controls as its window lays them out.
SPlatformDialog* NewCurveFitStore() {
    SPlatformDialog* store = OSNewDialogStore();
    std::vector<int32_t> texts{D::kEquationText, D::kErrorValue, D::kPowerEdit,    D::kPowerLabel,
                               D::kErrorCaption, D::kStatus,     D::kFitTypeGroup, D::kGraph};
    std::vector<int32_t> checks{D::kAutomatic,  D::kManual,       D::kCreateColumn,
                                D::kPlotColumn, D::kShowCurveFit, D::kTimeOffset};
    std::vector<int32_t> buttons{D::kDefineFunction, D::kDeleteFunction, D::kTryFit,   D::kZoomIn,
                                 D::kZoomOut,        D::kAutoscale,      D::kOKButton, D::kHelpButton};
    for (int32_t i = 0; i < D::kRows; ++i) {
        checks.push_back(D::kEquationRow0 + i);
        texts.push_back(D::kEquationDescription0 + i);
        texts.push_back(D::kCoefficient0 + i);
        texts.push_back(D::kCoefficientName0 + i);
        for (int32_t first : {D::kSpinUp0, D::kSpinDown0, D::kDelta0})
            buttons.push_back(first + i);
    }
    for (int32_t id : texts)
        OSAddControl(store, id, EControlKind::kText);
    for (int32_t id : checks)
        OSAddControl(store, id, EControlKind::kTriState);
    for (int32_t id : buttons)
        OSAddControl(store, id, EControlKind::kButton);
    OSAddControl(store, D::kEquationScroll, EControlKind::kScrollBar);
    return store;
}

// The platform's run of one showing: the window makes the logic and the preview graph, the user plays,
// Cancel reaches OnCancel, and closing the window deletes the preview with what is left on it.
bool RunShowing(SCurveFitDlgRecord& record, const Play& play) {
    SPlatformDialog* store = NewCurveFitStore();
    bool ok = false;
    {
        GCurveFitDlg dlg;
        GUIGraph2D* preview = CreatePreviewGraph(static_cast<uint32_t>(record.m_graphID),
                                                 static_cast<uint32_t>(record.m_yColumnID),
                                                 record.m_bRightAxis, GRect(0, 0, 4, 3), nullptr, &dlg);
        EXPECT_NE(preview, nullptr);
        dlg.Initialize(store, &record, preview, record.m_bFitMode);
        ok = play(dlg, store, record);
        if (!ok)
            dlg.OnCancel();
    }
    DestroyPreviewGraph();
    DeliverAllPendingMessages();
    OSDeleteDialogStore(store);
    return ok;
}

// Presses OK as the user does: only on an enabled button.
bool PressOK(GCurveFitDlg& dlg, SPlatformDialog* store) {
    bool enabled = false;
    OSIsControlEnabled(store, D::kOKButton, &enabled);
    return enabled && dlg.OnOK();
}

// Scrolls the equation to the top row (as far as the list lets it) and clicks its row.
void Choose(GCurveFitDlg& dlg, SPlatformDialog* store, int32_t equation) {
    OSSetScrollPosition(store, D::kEquationScroll, equation);
    dlg.OnEquationScroll();
    dlg.OnEquationRow(equation - static_cast<int32_t>(dlg.GetTopRow()));
}

void Type(SPlatformDialog* store, int32_t id, const std::wstring& text) {
    OSSetFocus(store, id);
    OSSetControlText(store, id, text);
}

// The application with the golden analysis-box page as its current page and a trace of y = f(t) on
// the page's graph; the remembered choices start as at program start.
class CurveFitDialog : public ::testing::Test {
protected:
    CurveFitDialog() {
        D::RememberedChoice() = 0;
        D::RememberedPower() = 2.0;
        fPage = fApp.GetDocument()->GetCurrentPage();
        ReadGoldenPage();
        for (GStdObject* child : fPage->GetChildList())
            if (auto* graph = dynamic_cast<GUIGraph2D*>(child); graph != nullptr && fGraph == nullptr)
                fGraph = graph;
        DeliverAllPendingMessages();
    }
    ~CurveFitDialog() override {
        DeliverAllPendingMessages();
        D::RememberedChoice() = 0;
        D::RememberedPower() = 2.0;
    }

    void ReadGoldenPage() {
        const std::string bytes = ReadTestFile(FixturePath("graph/analysis_boxes.ckdx"));
        std::wistringstream in(std::wstring(bytes.begin(), bytes.end()));
        GFileIO reader(in);
        ClearObjectIDRemapping();
        ASSERT_EQ(reader.GetNextTag(), kTagPage);
        fPage->ReadFromFile(reader);
        ApplyObjectIDRemapping();
    }

    // Plots y = f(t) at the times against them on the graph, alone.
    void PlotTrace(const std::vector<double>& t, const std::function<double(double)>& f) {
        ASSERT_NE(fGraph, nullptr);
        GDataSet* set = fApp.GetDataWorld()->CreateDataSet(L"Run 1");
        fX = new GColumn(set);
        fX->SetName(L"Time", false);
        fX->SetUnits(L"s");
        fX->m_shortName = L"t"; // the fit equations' variable
        fY = new GColumn(set);
        fY->SetName(L"Position", false);
        for (double v : t) {
            fX->AppendValue(v);
            fY->AppendValue(f(v));
        }
        set->AddColumn(fX, false);
        set->AddColumn(fY, false);
        fGraph->ClearAxisColumnLists();
        fGraph->SetXColumn(fX->GetID(), true);
        fGraph->AddYColumn(fY->GetID(), 0);
    }
    void PlotLine() {
        std::vector<double> t;
        for (int i = 0; i < 10; ++i)
            t.push_back(i);
        PlotTrace(t, [](double v) { return 3 * v - 2 + (static_cast<int>(v) % 2 == 0 ? 0.1 : -0.1); });
    }

    // Runs the graph's command with the dialog played; other dialogs (a user equation, a step) are
    // answered by their own handler.
    int32_t RunCommand(int32_t messageID, const Play& play,
                       std::function<bool(const std::string&, std::any)> others = {}) {
        StScriptDialogs script([&](const std::string& name, std::any record) {
            if (name == "OSCurveFitDialog") {
                auto* r = std::any_cast<SCurveFitDlgRecord*>(record);
                fOffered = r->m_userEquations;
                return RunShowing(*r, play);
            }
            return others ? others(name, record) : false;
        });
        const int32_t answer = fGraph->Message(messageID, nullptr);
        DeliverAllPendingMessages();
        return answer;
    }
    // Shows the dialog on the graph's trace without the command (the record as the command fills it).
    SCurveFitDlgRecord Record(bool fitMode = true) {
        SCurveFitDlgRecord record;
        record.m_graphID = static_cast<int32_t>(fGraph->GetID());
        record.m_yColumnID = static_cast<int32_t>(fY->GetID());
        record.m_xSpacing = 1.0;
        record.m_bFitMode = fitMode;
        return record;
    }
    std::vector<GUIHelperDataCurveFit*> BoxesOnGraph() const {
        std::vector<GUIHelperDataCurveFit*> boxes;
        for (GUIObject* object : fGraph->GetSubordinateObjects(kTypePageHelperDataCurveFit))
            if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(object))
                boxes.push_back(box);
        return boxes;
    }
    static size_t TemporaryChildren() {
        return GetApplicationBrain()->GetTemporaryObjects()->GetChildCount();
    }
    static std::wstring Text(SPlatformDialog* store, int32_t id) { return OSControlState(store, id)->text; }
    static bool Enabled(SPlatformDialog* store, int32_t id) { return OSControlState(store, id)->enabled; }
    static bool Shown(SPlatformDialog* store, int32_t id) { return OSControlState(store, id)->shown; }
    static bool Checked(SPlatformDialog* store, int32_t id) { return OSGetCheckState(store, id); }

    GApplicationBrain fApp;
    GPage* fPage = nullptr;
    GUIGraph2D* fGraph = nullptr;
    GColumn* fX = nullptr;
    GColumn* fY = nullptr;
    std::vector<std::wstring> fOffered;
    std::vector<std::wstring> fNames{L""};
};

} // namespace

TEST_F(CurveFitDialog, AFirstShowingOffersTheFirstEquationAndPowerTwoWithOKAfterTryFitOnly) {
    PlotLine();
    const size_t n = GetStringIndexByKey(L"IDSX_LAST_EQU") - GetStringIndexByKey(L"IDSX_EQ1");
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        EXPECT_EQ(dlg.GetBuiltInCount(), n);
        EXPECT_EQ(OSDialogTitle(store), GetStringByKey(L"IDSX_CURVE_FIT_DIALOG_TITLE"));
        EXPECT_EQ(dlg.GetSelectedEquation(), 0);
        EXPECT_TRUE(Checked(store, D::kEquationRow0));
        EXPECT_FALSE(Checked(store, D::kEquationRow0 + 1));
        EXPECT_EQ(Text(store, D::kEquationDescription0), GetStringByKey(L"IDSX_NAME_EQ1"));
        EXPECT_EQ(Text(store, D::kPowerEdit), L"2");
        EXPECT_FALSE(Shown(store, D::kPowerEdit)); // only the power equations show it
        EXPECT_TRUE(Checked(store, D::kAutomatic));
        EXPECT_FALSE(Enabled(store, D::kOKButton));
        EXPECT_TRUE(Enabled(store, D::kTryFit));
        EXPECT_FALSE(Enabled(store, D::kDeleteFunction));
        EXPECT_EQ(OSControlState(store, D::kEquationScroll)->scrollMaximum, static_cast<int32_t>(n) - 1);
        // One coefficient row for A*x.
        EXPECT_TRUE(Shown(store, D::kCoefficient0));
        EXPECT_FALSE(Shown(store, D::kCoefficient0 + 1));
        return false;
    });
}

// Automatic fits: choosing an equation keeps OK off until Try Fit gives a valid fit, whose
// coefficients come back into the rows; the line shows its correlation, others their RMSE.
TEST_F(CurveFitDialog, TryFitWritesTheCoefficientsBackAndOKHandsTheBoxToTheGraph) {
    PlotLine();
    const size_t temporaryBefore = TemporaryChildren();
    GFunctionModel* fitted = nullptr;
    const int32_t answer = RunCommand(
        kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
            dlg.OnEquationRow(1); // m*x+b
            EXPECT_FALSE(Enabled(store, D::kOKButton));
            EXPECT_FALSE(PressOK(dlg, store));
            dlg.OnTryFit();
            EXPECT_TRUE(dlg.IsCalculated());
            EXPECT_TRUE(Enabled(store, D::kOKButton));
            fitted = record.m_box->GetModel();
            EXPECT_NE(fitted, nullptr);
            if (fitted == nullptr)
                return false;
            EXPECT_NEAR(fitted->GetCoefficients()[0], 3, 0.05);
            const std::vector<std::wstring> texts = record.m_box->GetCoefficientValueTexts();
            EXPECT_EQ(Text(store, D::kCoefficient0), texts[0]);
            EXPECT_EQ(Text(store, D::kCoefficient0 + 1), texts[1]);
            EXPECT_EQ(Text(store, D::kErrorCaption), GetStringByKey(L"IDSX_CURVE_FIT_CORRELATION"));
            EXPECT_EQ(Text(store, D::kErrorValue),
                      FormatNumberWithPrecision(record.m_box->mCorrelation, 6, false));
            EXPECT_GT(record.m_box->mCorrelation, 0.99);

            // Another equation drops the curve and the OK button until the next Try Fit.
            dlg.OnEquationRow(2);
            EXPECT_FALSE(Enabled(store, D::kOKButton));
            EXPECT_FALSE(dlg.IsCalculated());
            dlg.OnTryFit();
            EXPECT_EQ(Text(store, D::kErrorCaption), GetStringByKey(L"IDSX_CURVE_FIT_RMSE"));
            EXPECT_EQ(Text(store, D::kErrorValue), FormatNumberWithPrecision(record.m_box->mRMSE, 6, false));
            dlg.OnEquationRow(1);
            dlg.OnTryFit();
            return PressOK(dlg, store);
        });
    EXPECT_EQ(answer, 1);
    const std::vector<GUIHelperDataCurveFit*> boxes = BoxesOnGraph();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetParent(), fPage);
    EXPECT_EQ(boxes[0]->GetModel(), fitted);
    const std::vector<uint32_t> traces = fGraph->GetFunctionModelTraceIDs();
    EXPECT_NE(std::find(traces.begin(), traces.end(), fitted->GetID()), traces.end());
    EXPECT_EQ(TemporaryChildren(), temporaryBefore);
    EXPECT_EQ(D::RememberedChoice(), 1); // the next showing starts on the line
}

// Manual fits: a typed coefficient (with the focus) switches to manual and recalculates at once; the
// step buttons add the row's step to a number and ignore anything else; the step dialog sets it.
TEST_F(CurveFitDialog, ManualCoefficientsRecalculateAtOnceAndStep) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    std::vector<std::string> asked;
    StScriptDialogs script([&](const std::string& name, std::any r) {
        asked.push_back(name);
        auto* delta = std::any_cast<SSetDeltaRecord*>(r);
        EXPECT_EQ(delta->m_coefficientName, fNames.front());
        EXPECT_EQ(delta->m_step, asked.size() == 1 ? 0.1 : 0.5);
        delta->m_step = asked.size() == 1 ? 0.5 : 7.0;
        return asked.size() == 1; // OK first, then Cancel
    });
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        dlg.OnEquationRow(1);
        GFunctionModel* model = r.m_box->GetModel();
        EXPECT_NE(model, nullptr);
        if (model == nullptr)
            return false;
        fNames = model->GetCoefficientNames();
        // A change made by the program (no focus) does nothing.
        OSSetControlText(store, D::kCoefficient0, L"2");
        dlg.OnParameterEdit(0);
        EXPECT_TRUE(Checked(store, D::kAutomatic));
        Type(store, D::kCoefficient0, L"2");
        dlg.OnParameterEdit(0);
        EXPECT_TRUE(Checked(store, D::kManual));
        EXPECT_FALSE(Checked(store, D::kAutomatic));
        EXPECT_FALSE(Enabled(store, D::kTryFit));
        EXPECT_EQ(model->GetCoefficients(), (std::vector<double>{2, 1}));
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        EXPECT_EQ(Text(store, D::kErrorCaption), GetStringByKey(L"IDSX_CURVE_FIT_RMSE"));

        struct Step {
            const wchar_t* before;
            bool up;
            const wchar_t* after;
        };
        for (const Step& s :
             {Step{L"1", true, L"1.1"}, Step{L"1", false, L"0.9"}, Step{L"-0.05", true, L"0.05"},
              Step{L"abc", true, L"abc"}, Step{L"12abc", true, L"12abc"}}) {
            OSSetControlText(store, D::kCoefficient0 + 1, s.before);
            dlg.OnSpinUpDown(1, s.up);
            EXPECT_EQ(Text(store, D::kCoefficient0 + 1), s.after) << s.before;
        }
        OSSetControlText(store, D::kCoefficient0 + 1, L"1.5");
        dlg.OnSpinUpDown(1, true);
        EXPECT_EQ(model->GetCoefficients()[1], 1.6);

        dlg.OnDelta(0);
        EXPECT_EQ(dlg.GetStep(0), 0.5);
        EXPECT_EQ(model->GetCoefficients()[0], 2); // the coefficient stays
        dlg.OnDelta(0);                            // cancelled this time
        EXPECT_EQ(dlg.GetStep(0), 0.5);
        dlg.OnSpinUpDown(0, true);
        EXPECT_EQ(Text(store, D::kCoefficient0), L"2.5");
        // A new equation starts its rows at 1 with steps of 0.1.
        dlg.OnEquationRow(2);
        EXPECT_EQ(dlg.GetStep(0), 0.1);
        EXPECT_EQ(model->GetCoefficients(), (std::vector<double>{1, 1, 1}));
        EXPECT_TRUE(Enabled(store, D::kOKButton)); // manual: drawn at once
        return false;
    });
    EXPECT_EQ(asked.size(), 2u);
}

// A power equation shows the power; a power that does not read turns OK and Try Fit off.
TEST_F(CurveFitDialog, APowerThatDoesNotReadDisablesOKAndTryFit) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    const bool ok = RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        Choose(dlg, store, D::kPowerEquation);
        EXPECT_TRUE(Shown(store, D::kPowerEdit));
        EXPECT_EQ(OSFocusedControl(store), D::kPowerEdit);
        for (const wchar_t* text : {L"12abc", L"", L"3"}) {
            Type(store, D::kPowerEdit, text);
            dlg.OnPowerEdit();
            const bool reads = std::wstring(text) == L"3";
            EXPECT_EQ(Enabled(store, D::kTryFit), reads) << text;
            EXPECT_FALSE(Enabled(store, D::kOKButton)) << text;
        }
        dlg.OnTryFit();
        return PressOK(dlg, store);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(D::RememberedPower(), 3.0);
    if (ok)
        delete record.m_box; // the caller's to keep or delete
}

// Model mode: no fit-type controls, OK from the start, every change drawn at once.
TEST_F(CurveFitDialog, ModelModeHidesTheFitControlsAndKeepsOKEnabled) {
    PlotLine();
    const int32_t answer = RunCommand(
        kMsgGraphModel, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
            EXPECT_FALSE(record.m_bFitMode);
            EXPECT_EQ(OSDialogTitle(store), GetStringByKey(L"IDSX_MODEL_DIALOG_TITLE"));
            for (int32_t id :
                 {D::kFitTypeGroup, D::kAutomatic, D::kManual, D::kTryFit, D::kErrorCaption, D::kErrorValue})
                EXPECT_FALSE(Shown(store, id)) << id;
            EXPECT_TRUE(Enabled(store, D::kOKButton));
            EXPECT_FALSE(dlg.IsAutomaticFit());
            dlg.OnEquationRow(1);
            EXPECT_TRUE(Enabled(store, D::kOKButton));
            Type(store, D::kCoefficient0, L"3");
            dlg.OnParameterEdit(0);
            EXPECT_EQ(record.m_box->GetModel()->GetCoefficients(), (std::vector<double>{3, 1}));
            EXPECT_TRUE(record.m_box->mFitValid);
            return PressOK(dlg, store);
        });
    EXPECT_EQ(answer, 1);
    const std::vector<GUIHelperDataCurveFit*> boxes = BoxesOnGraph();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetModel()->GetCoefficients(), (std::vector<double>{3, 1}));
}

// A sine fitted where the spacing gives no Nyquist limit asks first; No keeps the dialog open with
// the box still among the temporary objects (a later Cancel deletes it with them), Yes hands it over.
TEST_F(CurveFitDialog, ASineWithSpacingZeroAsksTheNyquistQuestionAndNoKeepsTheBox) {
    std::vector<double> t;
    for (int i = 0; i <= 60; ++i)
        t.push_back(0.1 * i);
    PlotTrace(t, [](double v) { return 2 * std::sin(1.5 * v + 0.3) + 0.5; });
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        SCurveFitDlgRecord record = Record();
        record.m_xSpacing = 0;
        StScriptMessageBoxes boxes({answer == 1 ? -8 : -9}); // Yes, No
        GUIHelperDataCurveFit* handed = nullptr;
        const bool ok =
            RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
                Choose(dlg, store, D::kSineEquation);
                EXPECT_EQ(dlg.GetSelectedEquation(), D::kSineEquation);
                dlg.OnTryFit();
                EXPECT_TRUE(Enabled(store, D::kOKButton));
                OSSetCheckState(store, D::kCreateColumn, true);
                const bool accepted = PressOK(dlg, store);
                EXPECT_EQ(boxes.Requests().size(), 1u);
                EXPECT_TRUE(r.m_bCreateColumn); // stored whatever the answer
                const GStdObject* temporary = GetApplicationBrain()->GetTemporaryObjects();
                EXPECT_EQ(temporary->FindChildByID(r.m_box->GetID()) != nullptr, !accepted);
                if (accepted)
                    handed = r.m_box;
                return accepted;
            });
        EXPECT_EQ(ok, answer == 0 ? false : true);
        if (ok) {
            ASSERT_NE(handed, nullptr);
            delete handed; // the caller's to keep or delete
        }
    }
}

// User equations: Define Function with an existing entry's text and description chooses that entry;
// another description adds one at the end; deleting user equation 0 chooses the last built-in, a later
// one the user equation before it; Delete does nothing on a built-in equation.
TEST_F(CurveFitDialog, UserEquationsAreChosenAddedAndDeleted) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    record.m_userEquations = {L"A*x^3", L"A*sin(x)"};
    record.m_userDescriptions = {L"Cubic only", L"Wave"};
    const size_t n = GetStringIndexByKey(L"IDSX_LAST_EQU") - GetStringIndexByKey(L"IDSX_EQ1");
    const int32_t N = static_cast<int32_t>(n);
    struct Definition {
        const wchar_t* equation;
        const wchar_t* description;
        int32_t chosen; // index after the definition
        size_t users;   // user equations after it
    };
    const Definition definitions[] = {
        {L"A*x^2+B*x+C", L"Quadratic", 2, 2}, // a built-in one
        {L"A*x^3", L"Cubic only", N, 2},      // a user one
        {L"A*x^3", L"Another", N + 2, 3},     // same text, another description
        {L"B*x^4+A", L"Quartic", N + 3, 4},
    };
    std::vector<SCustomCurveFitRecord> offered;
    size_t next = 0;
    StScriptDialogs script([&](const std::string& name, std::any r) {
        EXPECT_EQ(name, "OSCustomCurveFitDialog");
        auto* custom = std::any_cast<SCustomCurveFitRecord*>(r);
        offered.push_back(*custom);
        if (next >= std::size(definitions))
            return false;
        // Written in the trace's variable, as the user sees it.
        custom->m_equation = ReplaceAllInString(definitions[next].equation, L"x", custom->m_variableName);
        custom->m_description = definitions[next].description;
        ++next;
        return true;
    });
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        EXPECT_EQ(dlg.GetDisplayedEquations().size(), n + 2);
        for (const Definition& d : definitions) {
            SCOPED_TRACE(d.description);
            dlg.OnDefineFunction();
            EXPECT_EQ(D::RememberedChoice(), d.chosen);
            EXPECT_EQ(r.m_userEquations.size(), d.users);
            EXPECT_EQ(r.m_userDescriptions.size(), d.users);
            EXPECT_EQ(Enabled(store, D::kDeleteFunction), d.chosen >= N);
            // The chosen entry is in the rows and checked.
            const int32_t row = d.chosen - static_cast<int32_t>(dlg.GetTopRow());
            EXPECT_TRUE(row >= 0 && row < D::kRows);
            if (row >= 0 && row < D::kRows)
                EXPECT_TRUE(Checked(store, D::kEquationRow0 + row));
        }
        EXPECT_EQ(r.m_userDescriptions.back(), L"Quartic");
        // The dialog is offered the chosen entry with the function form before it.
        EXPECT_GE(offered.size(), 2u);
        if (offered.size() < 2)
            return false;
        EXPECT_EQ(offered[0].m_equation,
                  L"f(" + offered[0].m_variableName + L")=" + dlg.GetDisplayedEquations()[0]);
        EXPECT_EQ(offered[0].m_description, GetStringByKey(L"IDSX_NAME_EQ1"));
        EXPECT_EQ(offered[0].m_variableName, r.m_box->GetShortVariableName());
        // The last six entries fill the rows when the choice is near the end.
        EXPECT_EQ(dlg.GetTopRow(), n + 4 - 6);

        // A cancelled definition changes nothing.
        dlg.OnDefineFunction();
        EXPECT_EQ(r.m_userEquations.size(), 4u);
        EXPECT_EQ(D::RememberedChoice(), N + 3);

        struct Deletion {
            int32_t from;
            int32_t chosen;
            size_t users;
        };
        for (const Deletion& d :
             {Deletion{N + 2, N + 1, 3}, Deletion{N, N - 1, 2}, Deletion{N - 1, N - 1, 2}}) {
            D::RememberedChoice() = d.from;
            dlg.OnDeleteFunction();
            EXPECT_EQ(D::RememberedChoice(), d.chosen) << d.from;
            EXPECT_EQ(r.m_userEquations.size(), d.users) << d.from;
        }
        EXPECT_EQ(r.m_userDescriptions, (std::vector<std::wstring>{L"Wave", L"Quartic"}));
        return false;
    });
}

// Equations defined in a showing that is then cancelled stay in the document, are written with it,
// and the next showing offers them; a remembered user equation that is gone starts at equation 0.
TEST_F(CurveFitDialog, UserEquationsOfACancelledShowingStayInTheDocument) {
    PlotLine();
    StScriptMessageBoxes boxes;
    auto define = [](const std::string& name, std::any r) {
        if (name != "OSCustomCurveFitDialog")
            return false;
        auto* custom = std::any_cast<SCustomCurveFitRecord*>(r);
        custom->m_equation = L"A*exp(" + custom->m_variableName + L")+B";
        custom->m_description = L"Growth";
        return true;
    };
    size_t n = 0;
    RunCommand(
        kMsgGraphCurveFit,
        [&](GCurveFitDlg& dlg, SPlatformDialog*, SCurveFitDlgRecord&) {
            n = dlg.GetBuiltInCount();
            dlg.OnDefineFunction();
            return false;
        },
        define);
    GDocument* document = fApp.GetDocument();
    ASSERT_EQ(document->GetCustomCurveFits().size(), 1u);
    EXPECT_EQ(document->GetCustomCurveFitDescriptions(), std::vector<std::wstring>{L"Growth"});
    std::wostringstream out;
    document->WriteToXKDXStream(out);
    EXPECT_NE(out.str().find(L"<CustomCurveFit>"), std::wstring::npos);
    EXPECT_EQ(D::RememberedChoice(), static_cast<int32_t>(n));

    // Offered again, and chosen as it was left.
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
        EXPECT_EQ(dlg.GetSelectedEquation(), D::kUserEquation);
        EXPECT_EQ(record.m_box->GetModel()->GetModelType(), D::kUserEquation);
        EXPECT_TRUE(Enabled(store, D::kDeleteFunction));
        dlg.OnDeleteFunction();
        return false;
    });
    EXPECT_EQ(fOffered, std::vector<std::wstring>{MakeEquationStorageText(L"A*exp(x)+B", L"x")});
    EXPECT_TRUE(document->GetCustomCurveFits().empty());

    // The remembered choice points past the list now: the next showing starts at 0.
    D::RememberedChoice() = static_cast<int32_t>(n) + 3;
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        EXPECT_EQ(dlg.GetSelectedEquation(), 0);
        EXPECT_TRUE(Checked(store, D::kEquationRow0));
        return false;
    });
}

// Lists from a document of unequal length keep the common length, traced.
TEST_F(CurveFitDialog, UserListsOfUnequalLengthKeepTheCommonLength) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    record.m_userEquations = {L"A*x^3", L"A*sin(x)", L"A+x"};
    record.m_userDescriptions = {L"Cubic only"};
    TraceCapture trace;
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog*, SCurveFitDlgRecord& r) {
        EXPECT_EQ(dlg.GetDisplayedEquations().size(), dlg.GetBuiltInCount() + 1);
        EXPECT_EQ(r.m_userEquations, std::vector<std::wstring>{L"A*x^3"});
        return false;
    });
    EXPECT_NE(trace.Text().find(L"unequal length"), std::wstring::npos);
}

// Cancel deletes the trial model; the box goes with the preview graph.
TEST_F(CurveFitDialog, CancelDeletesTheTrialModelAndTheBox) {
    PlotLine();
    const size_t temporaryBefore = TemporaryChildren();
    uint32_t modelID = 0;
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
        modelID = record.m_box->mFunctionModelID;
        dlg.OnTryFit();
        return false;
    });
    EXPECT_NE(modelID, 0u);
    EXPECT_EQ(GUIHelperDataCurveFit::GetCurveFitFunctionModel(modelID), nullptr);
    EXPECT_TRUE(BoxesOnGraph().empty());
    EXPECT_EQ(TemporaryChildren(), temporaryBefore);
}

// The time offset starts the model at the left edge of the preview graph's selection, shown with one
// place more than the X column's precision (at most five); without a selection it is 0. It
// recalculates only while a trial curve is current.
TEST_F(CurveFitDialog, TheTimeOffsetTakesTheSelectionsLeftEdgeWithOnePlaceMore) {
    PlotLine();
    struct Case {
        int32_t precision;
        bool selection;
        double left;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {0, true, 2.375, L"2.4"},
        {2, true, 2.375, L"2.375"},
        {7, true, 2.375, L"2.37500"},
        {2, false, 2.375, L"0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        fX->m_precision = c.precision;
        SCurveFitDlgRecord record = Record();
        RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
            GUIGraph2D* preview = dynamic_cast<GUIGraph2D*>(r.m_box->GetOwner());
            EXPECT_NE(preview, nullptr);
            if (preview == nullptr)
                return false;
            preview->mHasSelection = c.selection;
            preview->mSelectionRect = GRect(c.left, 0, c.left + 3, 1);
            EXPECT_EQ(Text(store, D::kTimeOffset), GetStringByKey(L"IDSX_CURVE_FIT_TIME_OFFSET_NO_VALUE"));
            Choose(dlg, store, D::kLinearEquation);
            // No trial curve yet: switching it on shows the offset but fits nothing.
            OSSetCheckState(store, D::kTimeOffset, true);
            dlg.OnTimeOffset();
            const std::wstring label = Text(store, D::kTimeOffset);
            EXPECT_NE(label.find(c.shown), std::wstring::npos) << label;
            EXPECT_NE(label.find(L" s"), std::wstring::npos) << label; // the X column's units
            GFunctionModel* model = r.m_box->GetModel();
            EXPECT_TRUE(model->UsesTimeOffset());
            EXPECT_EQ(model->GetTimeOffset(), c.selection ? c.left : 0.0);
            EXPECT_FALSE(dlg.IsCalculated());
            EXPECT_FALSE(Enabled(store, D::kOKButton));
            // With a current curve a selection change (reported by the hosted graph) refits.
            dlg.OnTryFit();
            EXPECT_TRUE(dlg.IsCalculated());
            preview->mSelectionRect.left = c.left + 1;
            r.m_box->mFitValid = false;
            GXMouseEvent moved;
            moved.kind = GXMouseEvent::kMove;
            dlg.HandleHostedPageElementMouseEvent(moved, preview);
            EXPECT_TRUE(r.m_box->mFitValid);
            EXPECT_EQ(model->GetTimeOffset(), c.selection ? c.left + 1 : 0.0);
            return false;
        });
    }
}

// Without the preference for automatic fits the dialog opens manual: no Automatic, no Try Fit, OK on.
// Create Column shows its two companions only while it is checked; Help opens the curve-fit page.
TEST_F(CurveFitDialog, WithoutAutomaticFitsTheDialogOpensManual) {
    PlotLine();
    GApplicationBrain::GetAppPrefs()->m_bAllowAutomaticCurveFit = false;
    RunCommand(kMsgGraphCurveFit, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record) {
        EXPECT_FALSE(record.m_bAutomaticAllowed);
        EXPECT_FALSE(Enabled(store, D::kAutomatic));
        EXPECT_TRUE(Checked(store, D::kManual));
        EXPECT_FALSE(Enabled(store, D::kTryFit));
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        EXPECT_TRUE(record.m_box->mFitValid); // drawn at once with every coefficient 1
        EXPECT_EQ(record.m_box->GetModel()->GetCoefficients(), std::vector<double>{1});
        for (bool on : {true, false}) {
            OSSetCheckState(store, D::kCreateColumn, on);
            dlg.OnCreateColumn();
            EXPECT_EQ(Shown(store, D::kPlotColumn), on);
            EXPECT_EQ(Shown(store, D::kShowCurveFit), on);
        }
        dlg.OnHelp();
        EXPECT_EQ(OSLastHelpTopic(), 16u);
        return false;
    });
    GApplicationBrain::GetAppPrefs()->m_bAllowAutomaticCurveFit = true;
}

// Only six coefficient rows exist: a user equation with more coefficients never reaches a seventh.
TEST_F(CurveFitDialog, AUserEquationWithSevenNamesUsesNoSeventhRow) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    record.m_userEquations = {L"A+B*x+C*x^2+D*x^3+E*x^4+F*x^5+G*x^6"};
    record.m_userDescriptions = {L"Sextic"};
    StRecordAssertions assertions;
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        Choose(dlg, store, static_cast<int32_t>(dlg.GetBuiltInCount()));
        EXPECT_EQ(dlg.GetSelectedEquation(), D::kUserEquation);
        GFunctionModel* model = r.m_box->GetModel();
        EXPECT_EQ(model->GetCoefficientCount(), 6u); // the parser keeps six
        for (int32_t i = 0; i < D::kRows; ++i)
            EXPECT_EQ(Shown(store, D::kCoefficient0 + i),
                      static_cast<size_t>(i) < model->GetCoefficientCount());
        EXPECT_EQ(dlg.GetCoefficientValues().size(), model->GetCoefficientCount());
        return false;
    });
}

// Switching the fit type: Manual draws at once and turns Try Fit off; Automatic drops the curve and
// the OK button until the next Try Fit.
TEST_F(CurveFitDialog, SwitchingTheFitTypeRedrawsOrDropsTheCurve) {
    PlotLine();
    SCurveFitDlgRecord record = Record();
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        auto* preview = dynamic_cast<GUIGraph2D*>(r.m_box->GetOwner());
        EXPECT_NE(preview, nullptr);
        if (preview == nullptr)
            return false;
        const auto plotted = [&] {
            const std::vector<uint32_t> traces = preview->GetFunctionModelTraceIDs();
            return std::find(traces.begin(), traces.end(), r.m_box->mFunctionModelID) != traces.end();
        };
        Choose(dlg, store, D::kLinearEquation);
        EXPECT_FALSE(plotted());
        dlg.OnManual();
        EXPECT_TRUE(Checked(store, D::kManual));
        EXPECT_FALSE(Enabled(store, D::kTryFit));
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        EXPECT_TRUE(plotted());
        EXPECT_EQ(r.m_box->GetFitMode(), 0);
        EXPECT_EQ(r.m_box->GetModel()->GetCoefficients(), (std::vector<double>{1, 1})); // as typed
        EXPECT_EQ(Text(store, D::kErrorCaption), GetStringByKey(L"IDSX_CURVE_FIT_RMSE"));
        dlg.OnAutomatic();
        EXPECT_TRUE(Checked(store, D::kAutomatic));
        EXPECT_FALSE(Checked(store, D::kManual));
        EXPECT_TRUE(Enabled(store, D::kTryFit));
        EXPECT_FALSE(Enabled(store, D::kOKButton));
        EXPECT_FALSE(plotted());
        EXPECT_EQ(Text(store, D::kErrorValue), L"");
        EXPECT_EQ(Text(store, D::kErrorCaption), GetStringByKey(L"IDSX_CURVE_FIT_CORRELATION"));
        dlg.OnTryFit();
        EXPECT_TRUE(plotted());
        EXPECT_TRUE(Enabled(store, D::kOKButton));
        return false;
    });
}

// A fit that fails keeps OK off, writes nothing back and shows the error of the model's code; a fit
// that works shows the default status.
TEST_F(CurveFitDialog, AFailedFitShowsItsErrorAndKeepsOKOff) {
    PlotTrace({1.0}, [](double v) { return v; });
    SCurveFitDlgRecord record = Record();
    record.m_xSpacing = 0;
    RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& r) {
        Choose(dlg, store, D::kLinearEquation);
        OSSetControlText(store, D::kCoefficient0, L"7");
        dlg.OnTryFit();
        EXPECT_FALSE(r.m_box->mFitValid);
        EXPECT_FALSE(dlg.IsCalculated());
        EXPECT_FALSE(Enabled(store, D::kOKButton));
        EXPECT_EQ(Text(store, D::kCoefficient0), L"7");
        const int32_t code = r.m_box->GetModel()->GetFitError();
        EXPECT_NE(code, 0);
        const std::wstring reason =
            GetStringByIndex(GetStringIndexByKey(L"IDSX_CURVEFIT_ERROR0") + static_cast<uint32_t>(code));
        EXPECT_EQ(Text(store, D::kStatus),
                  ReplaceAllInString(GetStringByKey(L"IDSX_CURVEFIT_ERROR"),
                                     GetStringByKey(L"IDSX_CURVEFIT_ERROR_SUB"), reason));
        return false;
    });
    PlotLine();
    SCurveFitDlgRecord line = Record();
    RunShowing(line, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        dlg.OnTryFit();
        EXPECT_EQ(Text(store, D::kStatus), GetStringByKey(L"IDSX_CURVEFIT_DEFAULTSTATUS"));
        return false;
    });
}

// A sine set by hand in model mode is never questioned: the Automatic button is off.
TEST_F(CurveFitDialog, ASineModelIsNeverQuestioned) {
    PlotLine();
    SCurveFitDlgRecord record = Record(false);
    record.m_xSpacing = 0;
    StScriptMessageBoxes boxes;
    const bool ok = RunShowing(record, [&](GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord&) {
        Choose(dlg, store, D::kSineEquation);
        return PressOK(dlg, store);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(boxes.Requests().empty());
    if (ok)
        delete record.m_box;
}
