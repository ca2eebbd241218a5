// The curve-fit dialog: set-up, the equation list, user-defined equations and confirmation.
#include "dialogs/analysis/GCurveFitDlg.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "app/GTypedField.h"
#include "core/GHelpTopics.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "dialogs/GDialogs.h"
#include "dialogs/analysis/SCustomCurveFitRecord.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/GTemporaryObjects.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>

namespace {

constexpr int32_t kHelpPage = 16; // "CurveFit.html"

std::wstring DefaultVariableName() {
    return GetStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB");
}

} // namespace

// An index into the combined list: built-in equations first, then the user's. With 30 built-in
// equations, 32 is the third user equation. Being static, it is shared by all instances and
// outlasts the dialog, and callers assign through the reference. User equations can come and go
// between showings, so Initialize checks the range again.
int32_t& GCurveFitDlg::RememberedChoice() {
    static int32_t choice = 0;
    return choice;
}

double& GCurveFitDlg::RememberedPower() {
    static double power = 2.0;
    return power;
}

GCurveFitDlg::GCurveFitDlg() {
    const uint32_t first = GetStringIndexByKey(L"IDSX_EQ1");
    const uint32_t last = GetStringIndexByKey(L"IDSX_LAST_EQU");
    // The entry at IDSX_LAST_EQU is not counted: first index 500 and last index 530 give 30
    // equations, 500 to 529. The comparison keeps the unsigned subtraction from wrapping to a huge
    // count when the keys are not in that order.
    m_builtInCount = last > first ? last - first : 0;
    m_steps.fill(0.1);
    InitControlIDs();
}

// Each table maps a row number to a control ID, which works only while the six IDs of a group are
// consecutive: row 5 of the spin-up buttons is 1747 + 5 = 1752. Tables are cleared first, so a
// second call would not double them.
void GCurveFitDlg::InitControlIDs() {
    const auto fill = [](std::vector<int32_t>& table, int32_t first) {
        table.clear();
        for (int32_t i = 0; i < kRows; ++i)
            table.push_back(first + i);
        GASSERT(table.size() == kRows, L"six rows");
    };
    fill(m_coefficientEdits, kCoefficient0);
    fill(m_coefficientNames, kCoefficientName0);
    fill(m_spinUps, kSpinUp0);
    fill(m_spinDowns, kSpinDown0);
    fill(m_deltas, kDelta0);
    fill(m_equationRows, kEquationRow0);
    fill(m_equationDescriptions, kEquationDescription0);
}

// Takes the shorter list, so an index below this count is valid in both equations and
// descriptions. Without a record it is 0, which leaves just the built-in equations in
// EquationCount.
size_t GCurveFitDlg::UserEquationCount() const {
    if (m_record == nullptr)
        return 0;
    return std::min(m_record->m_userEquations.size(), m_record->m_userDescriptions.size());
}

size_t GCurveFitDlg::EquationCount() const {
    return m_builtInCount + UserEquationCount();
}

std::wstring GCurveFitDlg::ShortVariableName() const {
    return m_record != nullptr && m_record->m_box != nullptr ? m_record->m_box->GetShortVariableName()
                                                             : DefaultVariableName();
}

void GCurveFitDlg::SetEquationScrollRange() {
    OSSetScrollRange(m_dialog, kEquationScroll, 0, static_cast<int32_t>(EquationCount()) - 1, kRows);
}

void GCurveFitDlg::EnableOKForMode() {
    OSEnableControl(m_dialog, kOKButton, !m_bFitMode);
}

// The order of steps matters. The box must exist before the trial model, because the box holds the
// model's ID and supplies the variable name. The built-in texts must be loaded before Refresh
// builds the displayed lists from them. OnGeneralEquations comes near the end, since no click
// announces the remembered equation and it has to be applied to the box here.
void GCurveFitDlg::Initialize(SPlatformDialog* dialog, SCurveFitDlgRecord* record, GUIGraph2D* previewGraph,
                              bool fitMode) {
    m_dialog = dialog;
    m_record = record;
    m_previewGraph = previewGraph;
    m_bFitMode = fitMode;
    if (!GASSERT(m_record != nullptr, L"the curve-fit dialog has a record"))
        return;
    OSSetDialogTitle(m_dialog,
                     GetStringByKey(fitMode ? L"IDSX_CURVE_FIT_DIALOG_TITLE" : L"IDSX_MODEL_DIALOG_TITLE"));
    m_fitTypeRadios = {kAutomatic, kManual};

    // The lists come from the document: a pair of unequal length keeps what both hold.
    const size_t common = UserEquationCount();
    if (m_record->m_userEquations.size() != common || m_record->m_userDescriptions.size() != common) {
        Trace(L"User equations and descriptions of unequal length: the first " + std::to_wstring(common) +
                  L" kept",
              "GCurveFitDlg", "Initialize", __LINE__);
        m_record->m_userEquations.resize(common);
        m_record->m_userDescriptions.resize(common);
    }

    OSSetCheckState(m_dialog, kCreateColumn, m_record->m_bCreateColumn);
    OSSetCheckState(m_dialog, kPlotColumn, m_record->m_bPlotColumn);
    OSSetCheckState(m_dialog, kShowCurveFit, m_record->m_bShowCurveFit);
    OnCreateColumn();

    OSSetControlText(m_dialog, kPowerEdit, FormatNumber(RememberedPower(), 12, 0));
    OSSetControlText(m_dialog, kErrorValue, std::wstring());

    // An automatic fit has no result yet, so OK stays off until one is made. With coefficients set
    // by hand there is nothing to wait for: the state counts as calculated at once, and Try Fit
    // and the Automatic button are turned off.
    if (m_record->m_bAutomaticAllowed && m_bFitMode) {
        SetRadioGroup(m_dialog, m_fitTypeRadios, kAutomatic);
        m_bCalculated = false;
        OSEnableControl(m_dialog, kOKButton, false);
    } else {
        m_bCalculated = true;
        OSEnableControl(m_dialog, kAutomatic, false);
        SetRadioGroup(m_dialog, m_fitTypeRadios, kManual);
        OSEnableControl(m_dialog, kTryFit, false);
        OSEnableControl(m_dialog, kOKButton, true);
    }

    // The trial box belongs to no page: it lives among the temporary objects, on the preview graph.
    GApplicationBrain* app = GetApplicationBrain();
    GTemporaryObjects* temporary = app != nullptr ? app->GetTemporaryObjects() : nullptr;
    if (temporary != nullptr) {
        // Listed among the temporary objects, but owned by the page of the graph it fits, where it
        // goes when the user keeps it.
        GStdObject* home = nullptr;
        // If the ID leads to no GUIObject, home stays null and the temporary objects become the
        // owner instead.
        if (const auto* source =
                dynamic_cast<const GUIObject*>(GetObjectByID(static_cast<uint32_t>(m_record->m_graphID))))
            home = source->GetPage();
        GStdObject* made =
            CreateObjectOfType(kTypePageHelperDataCurveFit, home != nullptr ? home : temporary);
        // A made object of another type is deleted and m_box becomes null, which ends the set-up
        // at the assertion below. Other methods can still be called after that, so they test the
        // box or the model themselves.
        auto* box = dynamic_cast<GUIHelperDataCurveFit*>(made);
        if (box != nullptr)
            temporary->InsertObject(box);
        else
            delete made;
        m_record->m_box = box;
    }
    GUIHelperDataCurveFit* box = m_record->m_box;
    if (!GASSERT(box != nullptr, L"the curve-fit dialog made its box"))
        return;
    // The window decides when the trial fits (Try Fit, a coefficient typed or stepped), never what the
    // preview tells its subordinates: a curve drawn or taken away would fit the trial again.
    box->SetAcceptsBroadcasts(false);
    if (m_previewGraph != nullptr) {
        // The preview graph is on no page, so the box is linked to it as its subordinate by hand.
        box->SetOwnerID(m_previewGraph->GetID());
        m_previewGraph->AddListener(box->GetID());
        const std::pair<double, double> range = m_previewGraph->GetAnalysisRange(m_record->m_yColumnID);
        box->SetRangeAndTrace(range.first, range.second, static_cast<uint32_t>(m_record->m_yColumnID));
    }
    box->SetXBounds(GRect());
    box->SetSelected(true);

    int32_t& choice = RememberedChoice();
    // The remembered index may come from a showing with more user equations: 33 is past the end
    // when there are 30 built-in and 2 user equations, and falls back to 0. This has to happen
    // before CreateFunctionModel, which uses the index to pick the name and the equation.
    if (choice < 0 || static_cast<size_t>(choice) >= EquationCount())
        choice = 0;
    box->mFunctionModelID = CreateFunctionModel(GetSelectedEquation(), RememberedPower());
    if (const GPreferences* prefs = GApplicationBrain::GetAppPrefs()) {
        box->SetPrecision(prefs->m_nDefaultFitPrecision);
        box->SetPrecisionDecimal(prefs->m_bDefaultFitPrecisionDecimal);
    }
    const std::wstring variable = box->GetShortVariableName();
    if (GFunctionModel* model = GetFunctionModelPtr()) {
        model->SetIndependentVariableName(variable);
        ShowCoefficientRows(model->GetCoefficientCount(), model->GetCoefficientNames());
    }

    const uint32_t firstEquation = GetStringIndexByKey(L"IDSX_EQ1");
    const uint32_t firstName = GetStringIndexByKey(L"IDSX_NAME_EQ1");
    m_builtInEquations.clear();
    m_builtInNames.clear();
    // Equations and names are two parallel runs of strings: equation i and its name lie at the
    // same distance from their first keys. A string inserted in one run alone would shift every
    // later pair.
    for (size_t i = 0; i < m_builtInCount; ++i) {
        const uint32_t k = static_cast<uint32_t>(i);
        m_builtInEquations.push_back(MakeEquationDisplayText(GetStringByIndex(firstEquation + k), variable));
        m_builtInNames.push_back(GetStringByIndex(firstName + k));
    }
    SetEquationScrollRange();
    Refresh();

    if (GetStringNumberByKey(L"IDSX_CUREVFIT_TIME_OFFSET_ENABLED", 1) != 1)
        OSShowControl(m_dialog, kTimeOffset, false);

    ScrollToSelectedEquation();
    OnGeneralEquations();
    OnTimeOffset();
    if (!m_bFitMode)
        for (int32_t id : {kFitTypeGroup, kAutomatic, kManual, kTryFit, kErrorCaption, kErrorValue})
            OSShowControl(m_dialog, id, false);
    UpdateStatusText();
}

// Turns a list position into a model type. For built-in equations the position is the type itself,
// so choice 7 gives kPowerEquation; reordering the equation strings would therefore change which
// model is fitted. Every other choice gives kUserEquation, and the caller finds the equation by
// subtracting m_builtInCount from the remembered choice.
int32_t GCurveFitDlg::GetSelectedEquation() const {
    const int32_t choice = RememberedChoice();
    return choice >= 0 && static_cast<size_t>(choice) < m_builtInCount ? choice : kUserEquation;
}

// The model is looked up afresh through the ID in the box, and no pointer to it is kept in the
// dialog. Callers must expect null, for instance when there is no box.
GFunctionModel* GCurveFitDlg::GetFunctionModelPtr() const {
    if (!GASSERT(m_record != nullptr, L"the curve-fit dialog has a record"))
        return nullptr;
    GUIHelperDataCurveFit* box = m_record->m_box;
    return box != nullptr ? GUIHelperDataCurveFit::GetCurveFitFunctionModel(box->mFunctionModelID) : nullptr;
}

// The equation comes as an argument, but the name and the user equation's index come from
// RememberedChoice, so the two must agree; Initialize ensures this by passing GetSelectedEquation.
// Returns 0 when there is no data set or no model could be added.
uint32_t GCurveFitDlg::CreateFunctionModel(int32_t equation, double power) {
    GDataSet* set = GetOrCreateCurveFitDataSet();
    if (set == nullptr)
        return 0;
    const int32_t choice = RememberedChoice();
    const std::wstring name =
        choice >= 0 && static_cast<size_t>(choice) < m_builtInCount
            ? GetStringByIndex(GetStringIndexByKey(L"IDSX_NAME_EQ1") + static_cast<uint32_t>(choice))
            : GetStringByKey(L"IDSX_FIT");
    GFunctionModel* model = set->AddNewFunctionModel(name);
    if (model == nullptr)
        return 0;
    const std::wstring variable = ShortVariableName();
    if (equation == kUserEquation) {
        const bool user = choice >= 0 && static_cast<size_t>(choice) >= m_builtInCount;
        const size_t k = user ? static_cast<size_t>(choice) - m_builtInCount : 0;
        // If this check fails, no equation is set here, yet the new model stays in the data set
        // and its ID is still returned.
        if (GASSERT(m_record != nullptr && user && k < UserEquationCount(), L"a user equation of the list"))
            model->SetCustomEquation(m_record->m_userEquations[k], variable);
    } else {
        model->SetModelType(equation, power, variable);
    }
    return model->GetID();
}

// Rebuilds the displayed lists so that a position in them equals the value of RememberedChoice,
// then fills the six rows from m_topRow on. With 32 equations and top row 28, rows 0 to 3 show
// entries 28 to 31 and the last two are hidden. Call it after any change of the choice, the top
// row or the user lists.
void GCurveFitDlg::Refresh() {
    m_displayedEquations = m_builtInEquations;
    m_displayedDescriptions = m_builtInNames;
    if (m_record != nullptr) {
        GASSERT(m_record->m_userEquations.size() == m_record->m_userDescriptions.size(),
                L"one description per user equation");
        const std::wstring variable = ShortVariableName();
        for (size_t k = 0; k < UserEquationCount(); ++k) {
            // User equations are kept in storage form and turned into display text with the
            // current variable name. OnDefineFunction relies on this when it looks for an equal
            // entry.
            m_displayedEquations.push_back(MakeEquationDisplayText(m_record->m_userEquations[k], variable));
            m_displayedDescriptions.push_back(m_record->m_userDescriptions[k]);
        }
    }
    const int32_t choice = RememberedChoice();
    for (int32_t r = 0; r < kRows; ++r) {
        const size_t c = static_cast<size_t>(r) + m_topRow;
        const bool inside = c < m_displayedEquations.size();
        if (inside) {
            OSSetControlText(m_dialog, m_equationRows[r], m_displayedEquations[c]);
            OSSetCheckState(m_dialog, m_equationRows[r], static_cast<int32_t>(c) == choice);
            OSSetControlText(m_dialog, m_equationDescriptions[r], m_displayedDescriptions[c]);
        }
        OSShowControl(m_dialog, m_equationRows[r], inside);
        OSShowControl(m_dialog, m_equationDescriptions[r], inside);
    }
    if (m_previewGraph != nullptr) {
        m_previewGraph->SetCachedBitmapStale();
        m_previewGraph->Invalidate();
    }
}

void GCurveFitDlg::ScrollToSelectedEquation() {
    // The last top row still fills all six rows: with 32 equations it is 26, so choice 10 is shown
    // in the first row and choice 30 in the fifth. The lower limit of 0 covers lists shorter than
    // six, where std::clamp would otherwise get an upper bound below its lower one.
    const int32_t lastTop = std::max(0, static_cast<int32_t>(EquationCount()) - kRows);
    m_topRow = static_cast<uint32_t>(std::clamp(RememberedChoice(), 0, lastTop));
    OSSetScrollPosition(m_dialog, kEquationScroll, static_cast<int32_t>(m_topRow));
    Refresh();
}

void GCurveFitDlg::OnEquationScroll() {
    // A negative position must be cut to 0 before the cast, or it would become a huge unsigned row
    // number and hide every row.
    m_topRow = static_cast<uint32_t>(std::max(0, OSGetScrollPosition(m_dialog, kEquationScroll)));
    Refresh();
}

void GCurveFitDlg::OnEquationRow(int32_t row) {
    if (!GASSERT(row >= 0 && row < kRows, L"an equation row"))
        return;
    const size_t c = static_cast<size_t>(row) + m_topRow;
    // A row past the list is hidden and takes no clicks.
    if (c >= EquationCount())
        return;
    // Row 2 with top row 10 chooses equation 12. The choice is stored first because both calls
    // below read it: Refresh to move the check mark, OnGeneralEquations to apply the equation.
    RememberedChoice() = static_cast<int32_t>(c);
    Refresh();
    OnGeneralEquations();
}

// Applies the remembered choice to the box and the trial model, and adjusts the controls that
// depend on the kind of equation. It creates no model but reuses the one made in Initialize.
// Whatever changes RememberedChoice must call this afterwards, or the list would mark one equation
// while the box holds another.
void GCurveFitDlg::OnGeneralEquations() {
    if (m_record == nullptr)
        return;
    const int32_t e = GetSelectedEquation();
    // Hidden first for every equation; just the two built-in equations with a power, 7 and 10,
    // show the field again below.
    OSShowControl(m_dialog, kPowerEdit, false);
    OSShowControl(m_dialog, kPowerLabel, false);
    GFunctionModel* model = GetFunctionModelPtr();
    GUIHelperDataCurveFit* box = m_record->m_box;
    std::wstring display;
    if (e == kUserEquation) {
        const size_t k = static_cast<size_t>(RememberedChoice()) - m_builtInCount;
        // A choice below the user range makes the unsigned subtraction wrap to a huge k, which
        // this check rejects along with an index past the list.
        if (GASSERT(k < UserEquationCount(), L"a user equation of the list") && model != nullptr)
            box->SetCustomFitEquation(m_record->m_userEquations[k], DefaultVariableName());
        OSEnableControl(m_dialog, kDeleteFunction, true);
    } else {
        display = MakeEquationDisplayText(
            GetStringByIndex(GetStringIndexByKey(L"IDSX_EQ1") + static_cast<uint32_t>(e)),
            ShortVariableName());
        if (e == kPowerEquation || e == kInversePowerEquation) {
            OSShowControl(m_dialog, kPowerEdit, true);
            OSShowControl(m_dialog, kPowerLabel, true);
            OSEditSetSelectionIndex(m_dialog, kPowerEdit, 0, -1);
            OSSetFocus(m_dialog, kPowerEdit);
        }
        // Correlation is named just for the linear equation in automatic mode; the same equation
        // with coefficients set by hand, like the other built-in ones, gets the RMSE caption.
        OSSetControlText(m_dialog, kErrorCaption,
                         GetStringByKey(e == kLinearEquation && IsAutomaticFit()
                                            ? L"IDSX_CURVE_FIT_CORRELATION"
                                            : L"IDSX_CURVE_FIT_RMSE"));
        // The equation is fitted when the user asks (Try Fit) or, fitted by hand, just below; not on
        // choosing it, nor on opening the window.
        if (model != nullptr)
            box->SetFitFunction(e, GetPowerValue(), false);
        OSEnableControl(m_dialog, kDeleteFunction, false);
    }
    if (model != nullptr) {
        // The display text is filled in the built-in branch alone, so a user equation's model gets
        // the IDSX_BLANK_NAME string.
        model->SetUniqueName(display.empty() ? GetStringByKey(L"IDSX_BLANK_NAME") : display);
        const std::wstring shortName = GetStringByKey(L"IDSX_FIT");
        // Compared first so that the model is marked modified only when the short name really
        // changes.
        if (model->m_shortName != shortName) {
            model->m_shortName = shortName;
            model->m_bModified = true;
        }
        ShowCoefficientRows(model->GetCoefficientCount(), model->GetCoefficientNames());
    }
    UpdateAfterEquationChange(true);
}

// The selected equation, built-in or not, is the starting text for the new one, so a user can vary
// an existing equation. Nothing is added when the equation dialog is not confirmed.
void GCurveFitDlg::OnDefineFunction() {
    if (m_record == nullptr)
        return;
    const size_t c = static_cast<size_t>(std::max(0, RememberedChoice()));
    const std::wstring variable = ShortVariableName();
    const std::wstring form = ReplaceAllInString(GetStringByKey(L"IDSX_FUCNTION_FORM"),
                                                 GetStringByKey(L"IDSX_FUCNTION_FORM_SUB"), variable);
    SCustomCurveFitRecord custom;
    custom.m_equation = form + (c < m_displayedEquations.size() ? m_displayedEquations[c] : std::wstring());
    custom.m_variableName = variable;
    custom.m_description = c < m_displayedDescriptions.size() ? m_displayedDescriptions[c] : std::wstring();
    if (!OSCustomCurveFitDialog(custom) || m_record->m_box == nullptr)
        return;
    const std::wstring stored = MakeEquationStorageText(custom.m_equation, variable);
    // The equation dialog refuses what does not parse; an empty stored form would be a list entry
    // that no model can take.
    if (stored.empty()) {
        Trace(L"A user equation that does not parse is not added", "GCurveFitDlg", "OnDefineFunction",
              __LINE__);
        return;
    }
    // Converting to storage form and back gives the typed text the same shape as the list entries,
    // so they can be compared as strings. An entry equal in both equation and description is
    // selected instead of added twice, and that entry may be a built-in one. The same equation
    // under a new description becomes a new entry.
    const std::wstring canonical = MakeEquationDisplayText(stored, variable);
    bool found = false;
    for (size_t i = 0; i < m_displayedEquations.size() && i < m_displayedDescriptions.size(); ++i)
        if (m_displayedEquations[i] == canonical && m_displayedDescriptions[i] == custom.m_description) {
            RememberedChoice() = static_cast<int32_t>(i);
            found = true;
            break;
        }
    if (!found) {
        // Both lists grow together to stay parallel. The scroll range is widened before
        // ScrollToSelectedEquation sets the position, since the new entry is the last: a third
        // user equation after 30 built-in ones gets index 32.
        m_record->m_userEquations.push_back(stored);
        m_record->m_userDescriptions.push_back(custom.m_description);
        SetEquationScrollRange();
        Refresh();
        RememberedChoice() = static_cast<int32_t>(EquationCount()) - 1;
    }
    ScrollToSelectedEquation();
    OnGeneralEquations();
}

void GCurveFitDlg::OnDeleteFunction() {
    // Built-in equations cannot be deleted: a choice below m_builtInCount ends here.
    if (m_record == nullptr || RememberedChoice() < static_cast<int32_t>(m_builtInCount))
        return;
    const size_t k = static_cast<size_t>(RememberedChoice()) - m_builtInCount;
    if (k >= UserEquationCount())
        return;
    m_record->m_userEquations.erase(m_record->m_userEquations.begin() + static_cast<std::ptrdiff_t>(k));
    m_record->m_userDescriptions.erase(m_record->m_userDescriptions.begin() + static_cast<std::ptrdiff_t>(k));
    SetEquationScrollRange();
    Refresh();
    // The entry above the deleted one becomes the choice. Deleting the first user equation after
    // 30 built-in ones moves it from 30 to 29, the last built-in equation, and OnGeneralEquations
    // then turns the delete button off.
    --RememberedChoice();
    ScrollToSelectedEquation();
    OnGeneralEquations();
}

// The two dependent boxes are shown just while a column is to be created. Hiding does not clear
// them here, and OnOK reads their states whether they are shown or not.
void GCurveFitDlg::OnCreateColumn() {
    const bool on = OSGetCheckState(m_dialog, kCreateColumn);
    OSShowControl(m_dialog, kPlotColumn, on);
    OSShowControl(m_dialog, kShowCurveFit, on);
}

void GCurveFitDlg::OnZoomIn() {
    if (m_previewGraph != nullptr)
        m_previewGraph->ZoomIn(true, true, true);
    OSInvalidateControl(m_dialog, kGraph);
}

void GCurveFitDlg::OnZoomOut() {
    if (m_previewGraph != nullptr)
        m_previewGraph->ZoomOut();
    OSInvalidateControl(m_dialog, kGraph);
}

void GCurveFitDlg::OnAutoscale() {
    if (m_previewGraph != nullptr) {
        const GDocument* document = GetCurrentDocument();
        // Passes 1 when the document wants zero included in the scale, and 0 otherwise or when
        // there is no current document.
        m_previewGraph->Autoscale(document != nullptr && document->GetIncludeZeroAutoscale() ? 1 : 0);
    }
    OSInvalidateControl(m_dialog, kGraph);
}

void GCurveFitDlg::HandleHostedPageElementMouseEvent(const GXMouseEvent& event, GXPageElement*) {
    // The release ends a change of the graph's selection, whose left edge seeds the offset.
    if (event.kind == GXMouseEvent::kUp)
        OnTimeOffset();
}

void GCurveFitDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

// Returning false keeps the dialog open. The checks run from the typed coefficients to the fit and
// then the model, so the user hears first about a row to correct and only then about a fit that
// may have failed because of it.
bool GCurveFitDlg::OnOK() {
    if (!GASSERT(m_record != nullptr && m_record->m_box != nullptr, L"the dialog has its box"))
        return false;
    // A coefficient row that holds no number (or one past the magnitudes kept) is refused on its row,
    // named as the row names it: the trial curve would otherwise stand on a value not typed.
    std::wstring told;
    if (const int32_t row = RefusedCoefficientRow(told); row >= 0) {
        MessageBox(told);
        OSSetFocus(m_dialog, m_coefficientEdits[static_cast<size_t>(row)]);
        return false;
    }
    // Without a fit to keep (a model the points cannot be evaluated with, a fit that failed) the window
    // stays open and says why.
    if (!m_record->m_box->mFitValid) {
        const GFunctionModel* fitted = m_record->m_box->GetModel();
        const int32_t error = fitted != nullptr ? fitted->GetFitError() : 0;
        // The text is found by number: error 3 looks up IDSX_CURVEFIT_ERROR3. With no error
        // number, or no text for it, the message falls back to IDSX_CURVEFIT_ERROR1, so the user
        // is not shown an empty box.
        const std::wstring why =
            error > 0 ? GetStringByKey(L"IDSX_CURVEFIT_ERROR" + std::to_wstring(error)) : std::wstring();
        MessageBox(why.empty() ? GetStringByKey(L"IDSX_CURVEFIT_ERROR1") : why);
        return false;
    }
    const bool automatic = OSGetCheckState(m_dialog, kAutomatic);
    GFunctionModel* model = GetFunctionModelPtr();
    if (!GASSERT(model != nullptr, L"the box has its trial model"))
        return false;
    bool result = true;
    // Samples cannot tell a sine above the Nyquist frequency from a slower one, so an automatic
    // fit may settle on a frequency the data does not support. The user may still accept it;
    // answering No makes the result false. Coefficients set by hand are not questioned.
    if (model->GetModelType() == kSineEquation && automatic) {
        const std::vector<double>& a = model->GetCoefficients();
        if (GASSERT(a.size() >= 2, L"a sine has a frequency") &&
            IsAboveNyquistFrequency(a[1], m_record->m_xSpacing))
            result = YesNo(GetStringByKey(L"IDSX_SIN_CURVEFIT_NYQUIST_FREQ_ERROR"));
    }
    m_record->m_bCreateColumn = OSGetCheckState(m_dialog, kCreateColumn);
    m_record->m_bPlotColumn = OSGetCheckState(m_dialog, kPlotColumn);
    m_record->m_bShowCurveFit = OSGetCheckState(m_dialog, kShowCurveFit);
    RememberedPower() = GetPowerValue();
    // Only an accepted box outlives the dialog; one kept open stays with the preview graph, so that
    // a later Cancel still deletes it with the temporary objects.
    if (result) {
        // Taken off the temporary list so that clearing the temporary objects does not delete a
        // box the caller now keeps through the record. The box is used again just below, so the
        // removal must not destroy it.
        GApplicationBrain* app = GetApplicationBrain();
        GTemporaryObjects* temporary = app != nullptr ? app->GetTemporaryObjects() : nullptr;
        if (GASSERT(temporary != nullptr, L"the temporary objects exist"))
            temporary->RemoveChildByID(m_record->m_box->GetID());
        // On its graph the box follows the data again.
        m_record->m_box->SetAcceptsBroadcasts(true);
    }
    return result;
}

void GCurveFitDlg::OnCancel() {
    if (m_record == nullptr)
        return;
    // Deleted at once: the command that showed the window goes on as soon as it closes, and takes
    // away the hidden data set and its undo step only when the model is gone from the document.
    if (GFunctionModel* model = GetFunctionModelPtr()) {
        uint32_t id = model->GetID();
        SendMessageToID(kTypeDataWorld, kMsgDeleteDescendant, &id);
    }
    // The box outlives its model for a while, until the preview graph goes, so its ID is cleared
    // to keep it from naming a deleted model.
    if (m_record->m_box != nullptr)
        m_record->m_box->mFunctionModelID = 0;
}
