// The options dialog logic of curve-fit, linear-fit and manual-fit boxes over the in-memory control
// store, alone and run by the page's options edit on real boxes of the application's document.

#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "dialogs/analysis/GHelperDataCurveFitOptsDlg.h"
#include "dialogs/analysis/GHelperDataLinearFitOptsDlg.h"
#include "dialogs/analysis/GManualCurveFitOptsDlg.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using C = GHelperDataCurveFitOptsDlg;
using L = GHelperDataLinearFitOptsDlg;
using M = GManualCurveFitOptsDlg;

// One dialog of the family with its controls in a store, driven through its handlers.
struct FitDialog {
    // The values 0, 1 and 2 are what the traces print as the member.
    enum Kind { kCurve, kLinear, kManual };
    // Picks the control ids of the chosen layout, adds those controls to a new store and then
    // creates the matching logic. Nothing is shown in the controls until Initialize is called with
    // a record.
    explicit FitDialog(Kind kind) : kind(kind), store(OSNewDialogStore()) {
        switch (kind) {
        case kCurve:
            ids = {C::kPrecisionPopup, C::kDecimalPlacesRadio, C::kSigFigsRadio,
                   C::kShowBoxCheck,   C::kUncertaintyCheck,   C::kEntireRangeCheck};
            break;
        case kLinear:
            ids = {L::kPrecisionPopup, L::kDecimalPlacesRadio, L::kSigFigsRadio,
                   L::kShowBoxCheck,   L::kUncertaintyCheck,   L::kEntireRangeCheck};
            break;
        case kManual:
            // The manual layout has the RMSE switch in the place where the other two have the
            // uncertainty switch.
            ids = {M::kPrecisionPopup, M::kDecimalPlacesRadio, M::kSigFigsRadio,
                   M::kShowBoxCheck,   M::kShowRMSECheck,      M::kEntireRangeCheck};
            // The manual layout has six coefficient rows. The ids of each column are consecutive,
            // so row i is the first id plus i.
            for (int32_t i = 0; i < 6; ++i) {
                OSAddControl(store, M::kFirstNameLabel + i, EControlKind::kText);
                OSAddControl(store, M::kFirstValueEdit + i, EControlKind::kText);
                OSAddControl(store, M::kFirstStepEdit + i, EControlKind::kText);
            }
            break;
        }
        // These six roles exist in all three layouts, which lets the shared tests address them
        // through ids without knowing the kind.
        OSAddControl(store, ids.popup, EControlKind::kPopup);
        OSAddControl(store, ids.decimal, EControlKind::kButton);
        OSAddControl(store, ids.sigFigs, EControlKind::kButton);
        for (int32_t id : {ids.showBox, ids.fourth, ids.entireRange})
            OSAddControl(store, id, EControlKind::kTriState);
        // The logic is held through the common base, so OnOK and OnHelp can be called on it
        // directly; the other handlers need the concrete type.
        if (kind == kCurve)
            logic = std::make_unique<C>();
        else if (kind == kLinear)
            logic = std::make_unique<L>();
        else
            logic = std::make_unique<M>();
    }
    // Runs before the members are destroyed, so logic briefly outlives the store and must not
    // touch it in its own destructor.
    ~FitDialog() { OSDeleteDialogStore(store); }
    // Used for both the curve-fit and the linear-fit dialog, so the cast is valid only while L
    // derives from C. It must not be called for kManual.
    C* Automatic() { return static_cast<C*>(logic.get()); }
    // Valid only for kManual, because the static_cast does not check the type.
    M* Manual() { return static_cast<M*>(logic.get()); }
    // The dialog gets the address of the options and OnOK writes to them, so they must outlive its
    // last use.
    void Initialize(SGUIHelperDataCurveFitDlgOptions& options) {
        kind == kManual ? Manual()->Initialize(store, &options) : Automatic()->Initialize(store, &options);
    }
    void OnSigFigs() { kind == kManual ? Manual()->OnSigFigs() : Automatic()->OnSigFigs(); }
    void OnDecimalPlaces() { kind == kManual ? Manual()->OnDecimalPlaces() : Automatic()->OnDecimalPlaces(); }
    void OnPrecisionPopup() {
        kind == kManual ? Manual()->OnPrecisionPopup() : Automatic()->OnPrecisionPopup();
    }
    void OnAppearance() { kind == kManual ? Manual()->OnAppearance() : Automatic()->OnAppearance(); }
    // Picks the popup entry of the text, as the user does.
    void PickPrecision(const std::wstring& text) {
        // The entry is searched by its text because its position depends on the mode: the list
        // starts at "0" for decimal places and at "1" for significant figures. A text that is not
        // in the list leaves the selection as it was, and the handler still runs.
        const std::vector<std::wstring>& items = Control(ids.popup).items;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text)
                OSSetPopupIndex(store, ids.popup, static_cast<int32_t>(i));
        // The handler is called after the index is set, so that it reads the new choice.
        OnPrecisionPopup();
    }
    // Gives an empty text when no entry is chosen, which is how the tests recognise an undecided
    // mode.
    std::wstring PopupText() {
        std::wstring text;
        OSGetControlText(store, ids.popup, text);
        return text;
    }
    SControlState& Control(int32_t id) { return *OSControlState(store, id); }

    struct {
        // The member fourth is the uncertainty switch in the automatic layouts and the RMSE switch
        // in the manual one.
        int32_t popup, decimal, sigFigs, showBox, fourth, entireRange;
    } ids{};
    Kind kind;
    SPlatformDialog* store;
    std::unique_ptr<GXPlatformDlg> logic;
};

// For the tests whose rules hold for all three dialogs alike.
const FitDialog::Kind kAllKinds[] = {FitDialog::kCurve, FitDialog::kLinear, FitDialog::kManual};

// Builds the record of boxes that agree in every row: each given flag is true, and a test clears a
// flag to make a row mixed. Both lists must have the same length, because the flags of the steps
// are sized by the coefficients.
SGUIHelperDataCurveFitDlgOptions ManualRecord(const std::vector<double>& coefficients,
                                              const std::vector<double>& steps) {
    SGUIHelperDataCurveFitDlgOptions options;
    options.m_coefficients = coefficients;
    options.m_increments = steps;
    // Names run from A by position, so three coefficients are called A, B and C.
    for (size_t i = 0; i < coefficients.size(); ++i)
        options.m_coefficientNames.push_back(std::wstring(1, static_cast<wchar_t>(L'A' + i)));
    options.m_coefficientGiven.assign(coefficients.size(), true);
    options.m_incrementGiven.assign(coefficients.size(), true);
    options.m_coefficientNameGiven.assign(coefficients.size(), true);
    return options;
}

} // namespace

TEST(FitBoxOptionsDialog, EachMemberHasItsUncertaintyRuleAndHelpPage) {
    // For kManual the enabled flag is that of the RMSE switch, which takes the uncertainty
    // switch's place. Each kind also has its own help topic number.
    struct Case {
        FitDialog::Kind kind;
        bool uncertaintyEnabled;
        uint32_t help;
    } const cases[] = {
        {FitDialog::kCurve, false, 25}, {FitDialog::kLinear, true, 24}, {FitDialog::kManual, true, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FitDialog d(c.kind);
        // A default record is enough here: the state of the switch then depends on the kind of
        // dialog alone.
        SGUIHelperDataCurveFitDlgOptions options;
        d.Initialize(options);
        EXPECT_EQ(d.Control(d.ids.fourth).enabled, c.uncertaintyEnabled);
        d.logic->OnHelp();
        EXPECT_EQ(OSLastHelpTopic(), c.help);
    }
}

TEST(FitBoxOptionsDialog, PrecisionModeAndPopupFollowTheUser) {
    // A given flag of false means that the boxes differ in that setting. The value beside it is
    // still filled in, and the cases check when it is shown and when OK leaves it undecided.
    struct Case {
        const char* what;
        bool modeSet, decimal, precisionSet;
        int32_t precision;
        // Left empty where the user presses OK without touching anything.
        std::function<void(FitDialog&)> user;
        // After Initialize:
        bool decimalOn, sigFigsOn;
        const wchar_t* shown; // nullptr: nothing chosen
        // After OK:
        bool modeSetAfter, decimalAfter, precisionSetAfter;
        int32_t precisionAfter;
    };
    // In the third case the precision is 0 with decimal places, so the popup first shows "0";
    // choosing significant figures raises it to 1, the lowest entry of that list. In the fourth
    // the mode is mixed and nothing is shown, yet the radio decides the mode while the precision
    // of 5 survives.
    const Case cases[] = {
        {"mixed modes: no radio, no entry, OK keeps the precision", false, true, true, 4, nullptr, false,
         false, nullptr, false, false, true, 4},
        {"mixed precisions show the first box's and stay undecided", true, false, false, 3, nullptr, false,
         true, L"3", true, false, false, 3},
        {"significant figures turn 0 into 1", true, true, true, 0, [](FitDialog& d) { d.OnSigFigs(); }, true,
         false, L"0", true, false, true, 1},
        {"a mixed mode decided by a radio", false, false, true, 5, [](FitDialog& d) { d.OnDecimalPlaces(); },
         false, false, nullptr, true, true, true, 5},
        {"a picked entry decides the precision", true, true, false, 3,
         [](FitDialog& d) { d.PickPrecision(L"7"); }, true, false, L"3", true, true, true, 7},
    };
    for (FitDialog::Kind kind : kAllKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " / member " + std::to_string(kind));
            FitDialog d(kind);
            SGUIHelperDataCurveFitDlgOptions options;
            options.m_bDecimalGiven = c.modeSet;
            options.m_bDecimal = c.decimal;
            options.m_bPrecisionGiven = c.precisionSet;
            options.m_precision = c.precision;
            d.Initialize(options);
            EXPECT_EQ(d.Control(d.ids.decimal).checked, c.decimalOn);
            EXPECT_EQ(d.Control(d.ids.sigFigs).checked, c.sigFigsOn);
            EXPECT_EQ(d.PopupText(), c.shown != nullptr ? c.shown : L"");
            // The list follows the mode in the record even when that mode is undecided: the first
            // case still starts at "0" and the fourth at "1".
            EXPECT_EQ(d.Control(d.ids.popup).items.front(), c.decimal ? L"0" : L"1");
            // Calling an empty std::function would throw, so cases without a user action are
            // skipped.
            if (c.user)
                c.user(d);
            EXPECT_TRUE(d.logic->OnOK());
            EXPECT_EQ(options.m_bDecimalGiven, c.modeSetAfter);
            // The mode's value is compared only when the mode counts as decided.
            if (c.modeSetAfter)
                EXPECT_EQ(options.m_bDecimal, c.decimalAfter);
            EXPECT_EQ(options.m_bPrecisionGiven, c.precisionSetAfter);
            EXPECT_EQ(options.m_precision, c.precisionAfter);
        }
}

TEST(FitBoxOptionsDialog, ASwitchLeftMixedStaysUndecidedAndAClickDecidesIt) {
    // Two switches start mixed and only one is clicked, so the same OK must decide one and leave
    // the other undecided.
    for (FitDialog::Kind kind : kAllKinds) {
        SCOPED_TRACE(kind);
        FitDialog d(kind);
        SGUIHelperDataCurveFitDlgOptions options;
        options.m_bVisibleGiven = false;
        options.m_bAllDataGiven = false;
        // Starts as true, so the false expected at the end can only come from the click.
        options.m_bAllData = true;
        d.Initialize(options);
        // A switch that is not definite is in its mixed state, whatever its checked flag says.
        EXPECT_FALSE(d.Control(d.ids.showBox).definite);
        EXPECT_FALSE(d.Control(d.ids.entireRange).definite);
        d.Control(d.ids.entireRange).checked = false; // the click takes it out of the mixed state unticked
        // The click marks the switch as decided. Changing checked alone would leave it mixed, and
        // OK would then not write it.
        OSTriStateOnClick(d.store, d.ids.entireRange);
        EXPECT_TRUE(d.logic->OnOK());
        // The untouched switch must not become decided merely because OK was pressed.
        EXPECT_FALSE(options.m_bVisibleGiven);
        EXPECT_TRUE(options.m_bAllDataGiven);
        EXPECT_FALSE(options.m_bAllData);
    }
}

TEST(FitBoxOptionsDialog, TheAppearanceButtonEditsACopyKeptOnlyOnOK) {
    for (bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed);
        FitDialog d(FitDialog::kManual);
        SGUIHelperDataCurveFitDlgOptions options;
        options.m_fontSize = 10;
        // Says that the boxes differ in font size; the size of 10 is still filled in.
        options.m_bFontSizeGiven = false;
        d.Initialize(options);
        // Starts at a value the dialog does not pass, so the 2 expected later also proves that the
        // script ran.
        int32_t kind = -1;
        // The script changes the size and the colour whether or not it confirms. Its return value
        // is then the only thing that decides if the options change, which shows that a copy is
        // being edited.
        StScriptDialogs script([&](const std::string& dialog, std::any record) {
            EXPECT_EQ(dialog, "OSAppearanceDialog");
            auto* appearance = std::any_cast<STextAppearance*>(record);
            kind = appearance->m_layoutKind;
            // A size the boxes differ in reaches the appearance dialog as not set.
            EXPECT_FALSE(appearance->m_bSizeSet);
            appearance->m_bSizeSet = true;
            appearance->m_fontSize = 24;
            appearance->m_bTextColorSet = true;
            appearance->m_textColor = GetStandardColor(4);
            return confirmed;
        });
        // The options dialog's own OK is never pressed here: confirming the appearance dialog is
        // enough to write the options.
        d.OnAppearance();
        EXPECT_EQ(kind, 2);
        EXPECT_EQ(options.m_fontSize, confirmed ? 24 : 10);
        // Choosing a size also makes it decided for all the boxes.
        EXPECT_EQ(options.m_bFontSizeGiven, confirmed);
        EXPECT_EQ(AreColorsEqual(options.m_textColor, GetStandardColor(4)), confirmed);
    }
}

TEST(ManualFitOptionsDialog, ShowsOneRowPerCoefficient) {
    FitDialog d(FitDialog::kManual);
    // Three coefficients for six rows, with one so small that it is shown with an exponent, as
    // "1E-13".
    SGUIHelperDataCurveFitDlgOptions options = ManualRecord({1.5, -2, 1e-13}, {0.1, 1, 0.25});
    d.Initialize(options);
    const wchar_t* values[] = {L"1.5", L"-2", L"1E-13"};
    const wchar_t* steps[] = {L"0.1", L"1", L"0.25"};
    // Goes through all six rows, because rows 3 to 5 must be hidden and also empty.
    for (int32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        for (int32_t first : {M::kFirstNameLabel, M::kFirstValueEdit, M::kFirstStepEdit})
            EXPECT_EQ(d.Control(first + i).shown, i < 3);
        EXPECT_EQ(d.Control(M::kFirstValueEdit + i).text, i < 3 ? values[i] : L"");
        EXPECT_EQ(d.Control(M::kFirstStepEdit + i).text, i < 3 ? steps[i] : L"");
        EXPECT_EQ(d.Control(M::kFirstNameLabel + i).text, i < 3 ? std::wstring(1, L'A' + i) : L"");
    }
}

TEST(ManualFitOptionsDialog, OKChecksEveryRowAndFocusesTheLastBadEntry) {
    const std::wstring badValue = GetStringByKey(L"IDSX_BAD_USER_PARARMETER");
    const std::wstring badStep = GetStringByKey(L"IDSX_BAD_USER_INCREMENT");
    // Each case types three rows over a record with coefficients 1, 2, 3 and steps of 1. Every bad
    // entry gives a message and takes the focus, so the last one keeps it: with "x" in row 0 and
    // "inf" as the step of row 2, both messages appear and the focus ends on that step.
    struct Case {
        const char* what;
        std::vector<std::wstring> values, steps;
        std::vector<std::wstring> messages;
        int32_t focus; // 0: none
        std::vector<double> coefficients, increments;
    } const cases[] = {
        {"typed values apply",
         {L"2", L"3.5", L"-1e3"},
         {L"0.5", L"1", L"2"},
         {},
         0,
         {2, 3.5, -1000},
         {0.5, 1, 2}},
        {"a step of 0",
         {L"1", L"2", L"3"},
         {L"0.1", L"0", L"1"},
         {badStep},
         M::kFirstStepEdit + 1,
         {1, 2, 3},
         {0.1, 1, 1}},
        {"a negative step",
         {L"1", L"2", L"3"},
         {L"-1", L"1", L"1"},
         {badStep},
         M::kFirstStepEdit,
         {1, 2, 3},
         {1, 1, 1}},
        {"an empty step",
         {L"1", L"2", L"3"},
         {L"0.1", L"1", L""},
         {badStep},
         M::kFirstStepEdit + 2,
         {1, 2, 3},
         {0.1, 1, 1}},
        {"an empty coefficient",
         {L"1", L"", L"3"},
         {L"1", L"1", L"1"},
         {badValue},
         M::kFirstValueEdit + 1,
         {},
         {1, 1, 1}},
        {"a number followed by letters",
         {L"12abc", L"2", L"3"},
         {L"1", L"1", L"1"},
         {badValue},
         M::kFirstValueEdit,
         {},
         {1, 1, 1}},
        {"bad coefficient in row 0 and bad step in row 2",
         {L"x", L"2", L"3"},
         {L"1", L"1", L"inf"},
         {badValue, badStep},
         M::kFirstStepEdit + 2,
         {},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitDialog d(FitDialog::kManual);
        // Steps of 1 make a refused step visible: with "0.1", "0" and "1" typed, row 0 becomes 0.1
        // while row 1 keeps its 1.
        SGUIHelperDataCurveFitDlgOptions options = ManualRecord({1, 2, 3}, {1, 1, 1});
        d.Initialize(options);
        for (int32_t i = 0; i < 3; ++i) {
            OSSetControlText(d.store, M::kFirstValueEdit + i, c.values[i]);
            OSSetControlText(d.store, M::kFirstStepEdit + i, c.steps[i]);
        }
        StScriptMessageBoxes boxes;
        // OK is accepted exactly when no message is expected.
        EXPECT_EQ(d.logic->OnOK(), c.messages.empty());
        std::vector<std::wstring> shown;
        for (const SMessageBoxRequest& request : boxes.Requests())
            shown.push_back(request.message);
        // Compares the number and the order of the messages as well as their texts.
        EXPECT_EQ(shown, c.messages);
        if (c.focus != 0)
            EXPECT_EQ(OSFocusedControl(d.store), c.focus);
        // An empty list means that the coefficients are not compared, as in the cases with a bad
        // coefficient.
        if (!c.coefficients.empty())
            EXPECT_EQ(options.m_coefficients, c.coefficients);
        // Compared even after a refusal, since the good steps are written to the record while a
        // bad one keeps its old value.
        EXPECT_EQ(options.m_increments, c.increments);
    }
}

TEST(ManualFitOptionsDialog, EntriesLeftAsShownKeepTheirValuesInFull) {
    FitDialog d(FitDialog::kManual);
    // One third cannot be shown in full. Reading the shown "0.333333333333" back would change the
    // value, so OK has to leave untouched entries alone.
    const double third = 1.0 / 3.0;
    SGUIHelperDataCurveFitDlgOptions options = ManualRecord({third, 2}, {third / 100, 1});
    d.Initialize(options);
    EXPECT_EQ(d.Control(M::kFirstValueEdit).text, L"0.333333333333");
    // Only the second coefficient is typed, so it changes to 2.5 while the first keeps every
    // digit.
    OSSetControlText(d.store, M::kFirstValueEdit + 1, L"2.5");
    EXPECT_TRUE(d.logic->OnOK());
    EXPECT_EQ(options.m_coefficients, (std::vector<double>{third, 2.5}));
    // An exact comparison on purpose: a step read back from its rounded text would differ.
    EXPECT_EQ(options.m_increments[0], third / 100);
}

TEST(ManualFitOptionsDialog, ARowTheBoxesDifferInIsDecidedOnlyByTypingInIt) {
    // The boxes differ in row 1, in both its coefficient and its step. Typing decides only the
    // entry typed in: "9" as coefficient sets that flag and leaves the step undecided. An
    // undecided entry left alone does not stop OK, but a typed "nine" is checked and refused, and
    // its flag is set all the same.
    struct Case {
        const char* what;
        const wchar_t* value; // nullptr: left as shown
        const wchar_t* step;
        bool accepted, coefficientSet, stepSet;
    } const cases[] = {
        {"left alone", nullptr, nullptr, true, false, false},
        {"a typed coefficient", L"9", nullptr, true, true, false},
        {"a typed step", nullptr, L"0.5", true, false, true},
        {"a typed bad coefficient is checked", L"nine", nullptr, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitDialog d(FitDialog::kManual);
        SGUIHelperDataCurveFitDlgOptions options = ManualRecord({1, 2}, {1, 1});
        // Only row 1 is made mixed; row 0 stays given and serves as the control.
        options.m_coefficientGiven[1] = false;
        options.m_incrementGiven[1] = false;
        d.Initialize(options);
        if (c.value != nullptr)
            OSSetControlText(d.store, M::kFirstValueEdit + 1, c.value);
        if (c.step != nullptr)
            OSSetControlText(d.store, M::kFirstStepEdit + 1, c.step);
        StScriptMessageBoxes boxes;
        EXPECT_EQ(d.logic->OnOK(), c.accepted);
        EXPECT_EQ(options.m_coefficientGiven[1], c.coefficientSet);
        EXPECT_EQ(options.m_incrementGiven[1], c.stepSet);
        // Row 0 must stay decided whatever happens in row 1.
        EXPECT_TRUE(options.m_coefficientGiven[0] && options.m_incrementGiven[0]);
        if (c.step != nullptr)
            EXPECT_EQ(options.m_increments[1], 0.5);
    }
}

namespace {

// The application's document with a graph of a straight line and curve-fit boxes on its trace.
class FitBoxOptionsEdit : public ::testing::Test {
protected:
    FitBoxOptionsEdit() {
        // Messages left from creating the application are delivered before the current page is
        // taken from the document.
        DeliverAllPendingMessages();
        fPage = fApp.GetDocument()->GetCurrentPage();
        GDataSet* set = fApp.GetDataWorld()->CreateDataSet(L"Run 1");
        GColumn* x = AddColumn(set, L"Time", {0, 1, 2, 3});
        // The points lie on y = 2t + 1, so a straight line fits them exactly.
        fY = AddColumn(set, L"Position", {1, 3, 5, 7});
        fGraph = new GUIGraphCartesian(fPage);
        // The graph joins the page before its columns are set; AddBox later attaches boxes to it
        // through the id of the y column.
        fPage->InsertObject(fGraph);
        fGraph->SetXColumn(x->GetID(), true);
        fGraph->AddYColumn(fY->GetID(), 0);
        fYID = fY->GetID();
        // Building the page must not count as something to undo, because the tests expect exact
        // undo counts.
        fApp.ClearUndoAndRedo();
    }
    // The column gets its name and values before it joins the data set. The returned pointer is
    // still used afterwards to read its id.
    GColumn* AddColumn(GDataSet* set, const std::wstring& name, const std::vector<double>& values) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        for (double v : values)
            column->AppendValue(v);
        set->InsertObject(column);
        return column;
    }
    // A box with a model of the type (1 linear), fit mode (1 automatic, 0 manual) and precision.
    GUIHelperDataCurveFit* AddBox(int32_t type, int32_t mode, int32_t precision,
                                  const std::vector<double>& coefficients) {
        // The box is put on the page and attached to the graph's trace first. It then gets a new
        // model of its own, so two boxes never share coefficients.
        auto* box = new GUIHelperDataCurveFit(fPage);
        fPage->InsertObject(box);
        fGraph->AddHelperDataObjectWithOffset(box, fYID);
        GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
        model->SetModelType(type, 1, L"t");
        // The box refers to its model by id, and this link is made before the fit mode is set and
        // the calculation updated.
        box->mFunctionModelID = model->GetID();
        box->SetPrecision(precision);
        box->SetFitMode(mode);
        model->SetCoefficients(coefficients);
        // Comes last, once the model, mode and coefficients are all in place.
        box->UpdateCalculation();
        return box;
    }
    // The curve-fit boxes of the current page, in page order (undo rebuilds them).
    std::vector<GUIHelperDataCurveFit*> Boxes() {
        std::vector<GUIHelperDataCurveFit*> boxes;
        // Reads the current page from the document each time and not from fPage, which is out of
        // date after an undo.
        for (GUIObject* object : fApp.GetDocument()->GetCurrentPage()->GetUIObjectList())
            if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(object))
                boxes.push_back(box);
        return boxes;
    }
    // The precisions of the two boxes added last.
    std::vector<int32_t> LastTwoPrecisions() {
        const std::vector<GUIHelperDataCurveFit*> boxes = Boxes();
        std::vector<int32_t> precisions;
        // Without the test for fewer than two boxes the unsigned subtraction would wrap to a huge
        // index. With five boxes on the page the loop starts at index 3.
        for (size_t i = boxes.size() < 2 ? 0 : boxes.size() - 2; i < boxes.size(); ++i)
            precisions.push_back(boxes[i]->GetPrecision());
        return precisions;
    }

    // Declared first, so the application exists before the constructor body uses it and is
    // destroyed last of the members.
    GApplicationBrain fApp;
    // This pointer and fGraph refer to objects that an undo replaces; a test that goes on adding
    // boxes afterwards must set both again.
    GPage* fPage = nullptr;
    GUIGraph2D* fGraph = nullptr;
    GColumn* fY = nullptr;
    uint32_t fYID = 0;
};

} // namespace

TEST_F(FitBoxOptionsEdit, BoxesDifferingInPrecisionKeepTheirsUntilTheUserPicksOne) {
    // Type 1 is a straight line and goes with the linear dialog, type 2 with the curve-fit one.
    // The two boxes start with precisions 3 and 5: OK alone keeps both, while picking "6" gives 6
    // to each.
    struct Case {
        const char* what;
        int32_t type;
        bool linear;
        const wchar_t* picked; // nullptr: OK without touching the precision
        std::vector<int32_t> after;
    } const cases[] = {
        {"curve fits left alone", 2, false, nullptr, {3, 5}},
        {"curve fits given 6", 2, false, L"6", {6, 6}},
        {"linear fits left alone", 1, true, nullptr, {3, 5}},
        {"linear fits given 2", 1, true, L"2", {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes of earlier cases stay on the page, which is why the checks look only at the last
        // two.
        std::vector<GUIObject*> boxes{AddBox(c.type, 1, 3, {1, 1, 1}), AddBox(c.type, 1, 5, {1, 1, 1})};
        // Cleared once the boxes are added, so that the count below covers the edit alone.
        fApp.ClearUndoAndRedo();
        // Starts as the opposite of what is expected, so the later check fails if the script never
        // ran.
        bool linearShown = !c.linear;
        StScriptDialogs script([&](const std::string& dialog, std::any record) {
            EXPECT_EQ(dialog, "OSHelperFitOptionsDialog");
            auto* request = std::any_cast<SHelperFitOptionsRequest*>(record);
            linearShown = request->linearFit;
            // The layout follows the request, as in the program, and not the case, so a wrong
            // request shows up in the checks.
            FitDialog d(request->linearFit ? FitDialog::kLinear : FitDialog::kCurve);
            d.Initialize(*request->options);
            // Precisions 3 and 5 differ, so the record must mark the precision as undecided.
            EXPECT_FALSE(request->options->m_bPrecisionGiven);
            // A record from boxes says the uncertainty switch does not apply: the curve-fit layout
            // disables it.
            EXPECT_EQ(d.Control(d.ids.fourth).enabled, request->linearFit);
            if (c.picked != nullptr)
                d.PickPrecision(c.picked);
            return d.logic->OnOK();
        });
        // The last argument is true for boxes in automatic mode. The tests below pass false for
        // manual ones and are shown the manual dialog.
        ASSERT_TRUE(fPage->EditHelperDataCurveFitOptions(boxes, c.linear, true));
        EXPECT_EQ(linearShown, c.linear);
        EXPECT_EQ(LastTwoPrecisions(), c.after);
        // Both boxes change in one undo step, and OK without a change records a step as well.
        ASSERT_EQ(fApp.GetUndoCount(), 1u);
        EXPECT_EQ(
            fApp.GetUndoStack().back().name,
            GetStringByKey(c.linear ? L"IDSX_ONHELPERLINEARFITOPTIONS" : L"IDSX_ONHELPERCURVEFITOPTIONS"));
        fApp.DoAppUndo();
        // Undo rebuilt the page: find its graph again.
        fPage = fApp.GetDocument()->GetCurrentPage();
        // The next case adds its boxes through fPage and fGraph, so both must point into the
        // rebuilt page.
        for (GUIObject* object : fPage->GetUIObjectList())
            if (auto* graph = dynamic_cast<GUIGraph2D*>(object))
                fGraph = graph;
        // The boxes are read again from the page, because the pointers taken before the undo no
        // longer belong to it.
        EXPECT_EQ(LastTwoPrecisions(), (std::vector<int32_t>{3, 5}));
    }
}

TEST_F(FitBoxOptionsEdit, AManualEditRefusesBadRowsThenAppliesTheTypedCoefficientAsOneUndoStep) {
    // Two manual boxes that differ only in their first coefficient, 1 against 2, and share 5 and
    // 6.
    std::vector<GUIObject*> boxes{AddBox(2, 0, 4, {1, 5, 6}), AddBox(2, 0, 4, {2, 5, 6})};
    fApp.ClearUndoAndRedo();
    // Results of the first OK are kept outside the script and checked after the edit has returned.
    std::vector<std::wstring> messages;
    int32_t focus = 0;
    StScriptDialogs script([&](const std::string& dialog, std::any record) {
        EXPECT_EQ(dialog, "OSManualCurveFitOptionsDialog");
        auto* options = std::any_cast<SGUIHelperDataCurveFitDlgOptions*>(record);
        FitDialog d(FitDialog::kManual);
        d.Initialize(*options);
        // Row 0 differs between the boxes and is undecided; rows 1 and 2 agree.
        EXPECT_EQ(options->m_coefficientGiven, (std::vector<bool>{false, true, true}));
        // First OK: a bad coefficient in row 0 and a bad step in row 2.
        OSSetControlText(d.store, M::kFirstValueEdit, L"one");
        OSSetControlText(d.store, M::kFirstStepEdit + 2, L"-0.1");
        {
            // Its own block ends this recording before the second one starts below. Inside the
            // script the name hides the outer list of boxes.
            StScriptMessageBoxes boxes;
            EXPECT_FALSE(d.logic->OnOK());
            for (const SMessageBoxRequest& request : boxes.Requests())
                messages.push_back(request.message);
            // Read before the entries are corrected, so it is the focus left by the refusal.
            focus = OSFocusedControl(d.store);
        }
        // The user corrects both; row 1's coefficient is typed.
        OSSetControlText(d.store, M::kFirstValueEdit, L"7");
        OSSetControlText(d.store, M::kFirstStepEdit + 2, L"0.5");
        OSSetControlText(d.store, M::kFirstValueEdit + 1, L"9");
        StScriptMessageBoxes boxes;
        // The same dialog gets a second OK, so a refusal must leave it able to accept corrected
        // entries.
        const bool ok = d.logic->OnOK();
        EXPECT_TRUE(boxes.Requests().empty());
        return ok;
    });
    ASSERT_TRUE(fPage->EditHelperDataCurveFitOptions(boxes, false, false));
    EXPECT_EQ(messages, (std::vector<std::wstring>{GetStringByKey(L"IDSX_BAD_USER_PARARMETER"),
                                                   GetStringByKey(L"IDSX_BAD_USER_INCREMENT")}));
    EXPECT_EQ(focus, M::kFirstStepEdit + 2);
    // Both boxes end with 7, 9, 6: the typed 7 settles the row they differed in, 9 replaces the
    // shared 5, and the untouched 6 stays.
    for (GUIHelperDataCurveFit* box : Boxes()) {
        EXPECT_EQ(box->GetModel()->GetCoefficients(), (std::vector<double>{7, 9, 6}));
        EXPECT_EQ(box->mManualIncrements[2], 0.5);
    }
    ASSERT_EQ(fApp.GetUndoCount(), 1u);
    // A single undo must bring back each box's own first coefficient, 1 and 2, although the edit
    // had made them equal.
    fApp.DoAppUndo();
    const std::vector<GUIHelperDataCurveFit*> restored = Boxes();
    // Checked before indexing, and it also shows that the undo neither lost nor doubled a box.
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[0]->GetModel()->GetCoefficients(), (std::vector<double>{1, 5, 6}));
    EXPECT_EQ(restored[1]->GetModel()->GetCoefficients(), (std::vector<double>{2, 5, 6}));
}

TEST_F(FitBoxOptionsEdit, ManualLinesDifferingInTheRMSELineKeepTheirsUnlessTheUserDecides) {
    // The first pass leaves the mixed switch alone and the second ticks it; each pass works on two
    // boxes of its own.
    for (bool decide : {false, true}) {
        SCOPED_TRACE(decide);
        // Drops the step of the previous pass. As the boxes are added after this, the count of 1
        // below holds only if adding them records no step.
        fApp.ClearUndoAndRedo();
        GUIHelperDataCurveFit* first = AddBox(1, 0, 4, {1, 5});
        GUIHelperDataCurveFit* second = AddBox(1, 0, 4, {1, 5});
        first->mShowRMSE = true;
        second->mShowRMSE = false;
        StScriptDialogs script([&](const std::string&, std::any record) {
            auto* options = std::any_cast<SGUIHelperDataCurveFitDlgOptions*>(record);
            FitDialog d(FitDialog::kManual);
            d.Initialize(*options);
            // The boxes disagree on the RMSE line, so the switch must start mixed.
            EXPECT_FALSE(d.Control(M::kShowRMSECheck).definite);
            if (decide) {
                // Ticking and then reporting the click decides the switch for both boxes, as a
                // user's click would.
                d.Control(M::kShowRMSECheck).checked = true;
                OSTriStateOnClick(d.store, M::kShowRMSECheck);
            }
            return d.logic->OnOK();
        });
        // The boxes hold straight lines in manual mode, hence linear true and automatic false.
        ASSERT_TRUE(fPage->EditHelperDataCurveFitOptions({first, second}, true, false));
        EXPECT_TRUE(first->mShowRMSE);
        // The first box shows its line in both passes, so the second one tells them apart: it
        // stays off when left undecided and turns on when ticked.
        EXPECT_EQ(second->mShowRMSE, decide);
        // A manual line's options are curve-fit options.
        ASSERT_EQ(fApp.GetUndoCount(), 1u);
        EXPECT_EQ(fApp.GetUndoStack().back().name, GetStringByKey(L"IDSX_ONHELPERCURVEFITOPTIONS"));
    }
}
