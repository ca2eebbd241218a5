// The definition page of the calculated-column dialog: its controls, checks, help and the equation's
// menus.
#include "dialogs/columns/GCalcColumnDefPanel.h"

#include "app/GPopupMenuText.h"

#include "app/GDocument.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/GCalcColumnValidation.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationChecks.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SSelectNamesDlgOptions.h"
#include "dialogs/GDialogs.h"

#include <algorithm>

namespace {

// Looked up afresh at each call rather than kept. The result is null when no object answers to the
// id or it is of another type, so callers test it.
GDataWorld* World() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// std::remove moves the kept characters forward and erase cuts off the leftover tail. Only the
// space character goes; tabs stay.
std::wstring WithoutBlanks(std::wstring text) {
    text.erase(std::remove(text.begin(), text.end(), L' '), text.end());
    return text;
}

} // namespace

// The record is not copied: SetControls, GetControls and the handlers work on the caller's own,
// which must outlive the panel.
GCalcColumnDefPanel::GCalcColumnDefPanel(SPlatformDialog* dialog, SCalcColumnDlgOptions* options)
    : GXPlatformDlg(dialog), m_options(options) {}

// A field whose m_bUse flag is off is not filled, because there is no one value to show for it.
// GetControls tests the same flags, so such a field stays out of the record until a handler raises
// its flag.
void GCalcColumnDefPanel::SetControls() {
    SCalcColumnDlgOptions& o = *m_options;
    if (o.m_bUseName)
        OSSetControlText(m_dialog, kCalcName, o.m_name);
    if (o.m_bNameLocked)
        OSEnableControl(m_dialog, kCalcName, false);
    if (o.m_bUseShortName)
        OSSetControlText(m_dialog, kCalcShortName, o.m_shortName);
    if (o.m_bUseUnits)
        OSSetControlText(m_dialog, kCalcUnits, o.m_units);
    if (o.m_bUseEquation)
        OSSetControlText(m_dialog, kCalcFormula, o.m_equation);
    OSTriStateSetState(m_dialog, kCalcShowLiveReadouts, o.m_bLiveReadoutDefinite, o.m_bShowLiveReadout);
    // A new column's box follows its equation from the start, as it does at every change of it: offered
    // only for an equation that names a live column, rather than shown until the first change hides it.
    if (!o.m_bEdit && !IsShowShowLiveReadoutControl(o.m_bUseEquation ? o.m_equation : std::wstring()))
        o.m_bLiveReadoutHidden = true;
    OSShowControl(m_dialog, kCalcShowLiveReadouts, !o.m_bLiveReadoutHidden);
    // An edited column stays in its data set, so the destination controls are disabled and the
    // popup is not filled. GetControls skips them on the same test.
    if (o.m_bEdit) {
        OSEnableControl(m_dialog, kCalcDestination, false);
        OSEnableControl(m_dialog, kCalcDestinationLabel, false);
        OSEnableControl(m_dialog, kCalcAddToAllSimilar, false);
        return;
    }
    Assert(!o.m_targetDataSets.empty(), "GCalcColumnDefPanel", "SetControls", __LINE__,
           L"no data sets offered");
    std::vector<std::wstring> names;
    // Counts the names added, not the ids passed, so a skipped data set does not shift the choice.
    // With ids 4, 9 and 12, where 9 is gone and 12 is the destination, names holds one entry when
    // 12 is reached and selected becomes 1, not 2.
    int32_t selected = -1;
    GDataWorld* world = World();
    for (uint32_t id : o.m_targetDataSets) {
        GDataSet* set = world ? world->GetDataSetByID(id) : nullptr;
        if (!Assert(set != nullptr, "GCalcColumnDefPanel", "SetControls", __LINE__, L"offered data set gone"))
            continue;
        if (id == o.m_destinationDataSetID && selected < 0)
            selected = static_cast<int32_t>(names.size());
        names.push_back(set->GetName());
    }
    if (selected < 0 && !o.m_targetDataSets.empty()) {
        selected = 0;
        o.m_destinationDataSetID = o.m_targetDataSets.front();
    }
    OSSetPopupItems(m_dialog, kCalcDestination, names, std::wstring(), selected);
    OSTriStateSetState(m_dialog, kCalcAddToAllSimilar, true, true);
}

void GCalcColumnDefPanel::GetControls() {
    SCalcColumnDlgOptions& o = *m_options;
    if (o.m_bUseName)
        OSGetControlText(m_dialog, kCalcName, o.m_name);
    if (o.m_bUseShortName)
        OSGetControlText(m_dialog, kCalcShortName, o.m_shortName);
    if (o.m_bUseUnits)
        OSGetControlText(m_dialog, kCalcUnits, o.m_units);
    if (o.m_bUseEquation)
        OSGetControlText(m_dialog, kCalcFormula, o.m_equation);
    // A hidden box is not read, so the record keeps the live-readout values it had.
    if (!o.m_bLiveReadoutHidden)
        OSTriStateGetState(m_dialog, kCalcShowLiveReadouts, &o.m_bLiveReadoutDefinite, &o.m_bShowLiveReadout);
    if (!o.m_bEdit) {
        // Reads the popup again, so the record holds the shown destination even if its handler
        // never ran.
        OnDestinationDataSet();
        // Needed by the call but not used afterwards: SetControls gave this box a definite state.
        bool definite = true;
        OSTriStateGetState(m_dialog, kCalcAddToAllSimilar, &definite, &o.m_bAddToAllSimilarDataSets);
    }
}

// Checks the record, not the controls, so GetControls has to run first. A result without a case of
// its own counts as passed and gives 0.
int32_t GCalcColumnDefPanel::ValidateOptions() {
    int32_t control = 0;
    switch (ValidateCalcColumnMultiDlgOptions(*m_options)) {
    case kCalcDefinitionBadName:
        control = kCalcName;
        break;
    case kCalcDefinitionShortNameDeclined:
        control = kCalcShortName;
        break;
    case kCalcDefinitionBadEquation:
        control = kCalcFormula;
        break;
    default:
        return 0;
    }
    // The range from 0 to -1 covers the whole text. Page and focus are left to
    // GCalcColumnOptsDlg::OnOK, which uses the returned id.
    OSEditSetSelectionIndex(m_dialog, control, 0, -1);
    return control;
}

void GCalcColumnDefPanel::OnHelp() {
    OSDisplayHTMLHelpPage(37);
}

// Raises the flag alone; the text itself is fetched by GetControls, which would skip the field
// without it.
void GCalcColumnDefPanel::OnNameChanged() {
    if (m_options)
        m_options->m_bUseName = true;
}

void GCalcColumnDefPanel::OnShortNameChanged() {
    if (m_options)
        m_options->m_bUseShortName = true;
}

void GCalcColumnDefPanel::OnUnitsChanged() {
    if (m_options)
        m_options->m_bUseUnits = true;
}

// The popup yields a name, which the data world turns back into an id. Without a data world the id
// becomes 0.
void GCalcColumnDefPanel::OnDestinationDataSet() {
    std::wstring name;
    OSGetControlText(m_dialog, kCalcDestination, name);
    GDataWorld* world = World();
    Assert(!name.empty() && world != nullptr, "GCalcColumnDefPanel", "OnDestinationDataSet", __LINE__,
           L"no destination");
    m_options->m_destinationDataSetID = world ? world->GetDataSetID(name) : 0;
}

// Decides anew at each change whether the live-readout box is offered. The equation is only looked
// at here; GetControls stores it. m_bLiveReadoutHidden has to be kept in step with the box, since
// GetControls goes by it.
void GCalcColumnDefPanel::OnEquationTextChanged() {
    m_options->m_bUseEquation = true;
    std::wstring equation;
    OSGetControlText(m_dialog, kCalcFormula, equation);
    m_options->m_bLiveReadoutHidden = !IsShowShowLiveReadoutControl(equation);
    OSShowControl(m_dialog, kCalcShowLiveReadouts, !m_options->m_bLiveReadoutHidden);
    OSSetFocus(m_dialog, kCalcFormula);
}

// The names are the strings between two marker keys, with both markers left out. Markers at 500
// and 504 give the strings 501, 502 and 503; neighbouring markers give an empty list.
std::vector<std::wstring> GCalcColumnDefPanel::FunctionMenuEntries() const {
    std::vector<std::wstring> entries;
    const uint32_t first = GetStringIndexByKey(L"IDSX_FIRST_CALC_COLUMN_FUNCTION");
    const uint32_t last = GetStringIndexByKey(L"IDSX_CALC_COLUMN_FUNCTION_LAST");
    for (uint32_t index = first + 1; index < last; ++index)
        entries.push_back(GetStringByIndex(index));
    return entries;
}

void GCalcColumnDefPanel::ShowFunctionMenu(int32_t x, int32_t y) {
    BuildFloatingMenu(m_dialog, FunctionMenuEntries(), kCalcFunctionMenuFirst, x, y, kCalcFunctionsButton);
    // OnFunctionMenu does not raise this flag itself, so it is raised here, as the menu opens.
    m_options->m_bUseEquation = true;
}

void GCalcColumnDefPanel::OnFunctionMenu(int32_t command) {
    const uint32_t first = GetStringIndexByKey(L"IDSX_FIRST_CALC_COLUMN_FUNCTION");
    const std::vector<std::wstring> entries = FunctionMenuEntries();
    const int32_t at = GPopupMenuText::TextOfCommand(entries, kCalcFunctionMenuFirst, command);
    if (at < 0)
        return;
    const std::wstring& chosen = entries[static_cast<size_t>(at)];
    // Reverses the count of FunctionMenuEntries, which starts one after the marker: with the
    // marker at 500, entry 2 is string 503.
    const uint32_t chosenIndex = first + 1 + static_cast<uint32_t>(at);
    if (!OSControlHasFocus(m_dialog, kCalcFormula))
        OSSetFocus(m_dialog, kCalcFormula);
    InsertTextAtSelection(m_dialog, kCalcFormula,
                          chosen + GetStringByKey(L"IDSX_LPAREN") + GetStringByKey(L"IDSX_RPAREN"));
    int32_t start = 0, end = 0;
    OSEditGetSelectionIndex(m_dialog, kCalcFormula, &start, &end);
    // Puts the caret between the parentheses for the argument to be typed. This relies on the
    // insertion leaving the caret behind the new text and on a closing parenthesis of one
    // character: "abs()" inserted at 0 ends at 5, and the caret goes to 4.
    OSEditSetSelectionIndex(m_dialog, kCalcFormula, end - 1, end - 1);
    SColumnDisplayOptions& display = m_options->m_displayOptions;
    // Compared by string index, so the test does not depend on the wording of the function's name.
    // Whole numbers get 0 decimal places; other functions get 3 digits of whichever kind is
    // already set.
    if (chosenIndex == GetStringIndexByKey(L"IDSX_CALC_COLUMN_FUNCTION_integer")) {
        display.m_bPrecisionDecimal = true;
        display.m_precision = 0;
    } else {
        display.m_precision = 3;
    }
}

std::vector<std::wstring> GCalcColumnDefPanel::ConstantMenuEntries() {
    std::vector<std::wstring> entries = {GetStringByKey(L"IDSX_EDIT_CONSTANTS")};
    GetMathConstantStrings(entries, std::wstring());
    return entries;
}

// The edit command is the menu's first number, 3249, so the first constant falls on 3250, which is
// kCalcConstantMenuFirst.
void GCalcColumnDefPanel::ShowConstantMenu(int32_t x, int32_t y) {
    BuildFloatingMenu(m_dialog, ConstantMenuEntries(), kCalcEditConstantsCommand, x, y, kCalcConstantsButton);
    m_options->m_bUseEquation = true;
}

void GCalcColumnDefPanel::OnConstantMenu(int32_t command) {
    // The first entry edits the constants; each further one is a constant, in the document's order.
    const int32_t at =
        GPopupMenuText::TextOfCommand(ConstantMenuEntries(), kCalcEditConstantsCommand, command);
    if (at == 0) {
        // Nothing is inserted after editing. ConstantMenuEntries builds its list at each call, so
        // the next menu reads the constants again.
        SendMessageToID(kTypeAppBrain, kMsgDocEditMathConstants, nullptr);
        return;
    }
    const GDocument* document = GetCurrentDocument();
    // Steps over the edit entry: entry 3 is constant 2. A command that matches no entry gives a
    // negative value here too, which the next test turns away.
    const int32_t index = at - 1;
    if (!document || index < 0 || static_cast<size_t>(index) >= document->GetMathConstants().size())
        return;
    InsertTextAtSelection(m_dialog, kCalcFormula,
                          document->GetMathConstants()[static_cast<size_t>(index)].name);
    OSSetFocus(m_dialog, kCalcFormula);
    m_options->m_bUseEquation = true;
}

// The destination comes first; when it leads to no data set, the parent of the first edited column
// is taken. 0 means that neither was found.
uint32_t GCalcColumnDefPanel::ColumnMenuDataSetID() const {
    GDataWorld* world = World();
    if (world && world->GetDataSetByID(m_options->m_destinationDataSetID))
        return m_options->m_destinationDataSetID;
    if (!m_options->m_editedColumnIDs.empty())
        if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(m_options->m_editedColumnIDs.front())))
            if (auto* set = dynamic_cast<GDataSet*>(column->GetParent()))
                return set->GetID();
    return 0;
}

// Without a data set the list is empty, and the menu then offers just the exact-names entry.
std::vector<std::wstring> GCalcColumnDefPanel::ColumnMenuNames() const {
    if (auto* set = dynamic_cast<GDataSet*>(GetObjectByID(ColumnMenuDataSetID())))
        return set->GetColumnNames(false, false);
    return {};
}

void GCalcColumnDefPanel::ShowColumnMenu(int32_t x, int32_t y) {
    std::vector<std::wstring> entries = ColumnMenuNames();
    // OnColumnMenu builds the same list and knows this entry by its place after the last name, so
    // both must change together.
    entries.push_back(GetStringByKey(L"IDSX_EXACT_COLUMN_NAMES"));
    BuildFloatingMenu(m_dialog, entries, kCalcColumnMenuFirst, x, y, kCalcColumnsButton);
    m_options->m_bUseEquation = true;
}

void GCalcColumnDefPanel::OnColumnMenu(int32_t command) {
    int32_t start = 0, end = 0;
    // Read before the chooser can open, so that the insertion point can be put back afterwards.
    OSEditGetSelectionIndex(m_dialog, kCalcFormula, &start, &end);
    const std::vector<std::wstring> names = ColumnMenuNames();
    std::vector<std::wstring> entries = names;
    entries.push_back(GetStringByKey(L"IDSX_EXACT_COLUMN_NAMES"));
    const int32_t i = GPopupMenuText::TextOfCommand(entries, kCalcColumnMenuFirst, command);
    std::wstring name;
    bool fromChooser = false;
    // One past the last name: with four names, 0 to 3 are columns and 4 opens the chooser.
    if (i == static_cast<int32_t>(names.size())) {
        SSelectNamesDlgOptions chooser;
        chooser.m_names = GetColumnNames(m_options->m_editedColumnIDs, GetDataSetIDs());
        chooser.m_helpTopic = 126;
        chooser.m_bSingleChoice = true;
        chooser.m_title = GetStringByKey(L"IDSX_CHOOSE_DIALOG_TITLE");
        chooser.m_instructions = GetStringByKey(L"IDSX_CALC_COLUMN_EXACT_COLUMN_INSTRUCTIONS");
        chooser.m_chosen = {0};
        // The same list carries the offered names in and, after OK, the choice at its front. On
        // cancel the name stays empty and nothing is inserted.
        if (OSSelectNamesDialog(chooser) && !chooser.m_names.empty())
            name = chooser.m_names.front();
        fromChooser = true;
    } else if (i >= 0 && i < static_cast<int32_t>(names.size())) {
        name = names[static_cast<size_t>(i)];
    }
    if (!name.empty()) {
        // The chooser is a dialog of its own, so the focus and the selection noted earlier are
        // restored first. A name taken straight from the menu needs neither.
        if (fromChooser) {
            OSSetFocus(m_dialog, kCalcFormula);
            OSEditSetSelectionIndex(m_dialog, kCalcFormula, start, end);
        }
        // The quotes mark the name as a column; IsShowShowLiveReadoutControl looks for names in
        // quotes as well.
        InsertTextAtSelection(m_dialog, kCalcFormula, L"\"" + name + L"\"");
    }
    OSSetFocus(m_dialog, kCalcFormula);
    m_options->m_bUseEquation = true;
}

std::vector<uint32_t> GCalcColumnDefPanel::GetDataSetIDs() const {
    return m_options->m_targetDataSets;
}

bool IsShowShowLiveReadoutControl(std::wstring text) {
    GDataSet* latest = GetLatestDataSetPtr();
    auto* brain = dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
    if (!latest || !brain)
        return false;
    std::vector<uint32_t> sensorColumns;
    for (GKDXSensor* sensor : brain->GetSensorPtrVector(0, 0))
        sensorColumns.push_back(sensor->GetColumnIDs().empty() ? 0 : sensor->GetColumnIDs().front());
    // 0 stands for a sensor without columns and is passed over below. The break lists a column
    // once even when several sensors feed it.
    std::vector<GColumn*> live;
    for (uint32_t id : latest->GetColumnIDs(true)) {
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        if (!column)
            continue;
        for (uint32_t sensorColumn : sensorColumns)
            if (sensorColumn != 0 && column->DependsOnColumn(sensorColumn)) {
                live.push_back(column);
                break;
            }
    }
    // Blanks go from the equation and the names alike, so 2 * "Net Force" is searched as
    // 2*"NetForce". The quotes are part of the search: a column Force is not found in "ForceX".
    text = WithoutBlanks(text);
    const std::wstring quote = GetStringByKey(L"IDSX_QUOTE");
    for (GColumn* column : live) {
        const std::wstring plain = WithoutBlanks(quote + column->GetName() + quote);
        const std::wstring full = WithoutBlanks(quote + column->GetFullName() + quote);
        if (text.find(plain) != std::wstring::npos || text.find(full) != std::wstring::npos)
            return true;
    }
    return false;
}
