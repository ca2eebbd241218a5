// The digital-output dialog logic.
#include "dialogs/devices/GDigitalOutDlg.h"

#include "app/GDocument.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "dialogs/GDialogs.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::wstring Shown(double value) {
    return FormatNumber(value, 12, 0, false);
}

// Looked up anew at each use, since the list belongs to the current document; without a document
// the result is null, and ConstantCount turns that into 0.
const SMathConstantList* DocumentConstants() {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr ? &document->GetMathConstants() : nullptr;
}

size_t ConstantCount() {
    const SMathConstantList* constants = DocumentConstants();
    return constants != nullptr ? constants->size() : 0;
}

} // namespace

// The order of these IDs ties the column popup to the columns: Initialize lists the names in this
// order, and OnSensors and OnOK index a freshly fetched list with the popup position. The call may
// create the latest data set; when there is none even so, the list is empty.
std::vector<uint32_t> GDigitalOutDlg::LatestColumnIDs() const {
    GKDXBrain* brain = FindKDXBrain();
    GDataSet* latest = brain != nullptr ? brain->FindOrCreateLatestDataSet() : nullptr;
    GASSERT(latest != nullptr, L"The digital-out dialog needs the latest run.");
    return latest != nullptr ? latest->GetColumnIDs(true) : std::vector<uint32_t>();
}

void GDigitalOutDlg::Initialize(SPlatformDialog* dialog, SDigitalOutSettings* settings) {
    m_dialog = dialog;
    fSettings = settings;
    if (settings == nullptr)
        return;
    OSSetCheckState(dialog, kEnable, settings->m_on);

    // The run may have no column yet (nothing connected): the list stays empty and OK says so.
    const std::vector<uint32_t> ids = LatestColumnIDs();
    std::vector<std::wstring> names;
    int32_t chosen = -1;
    for (uint32_t id : ids) {
        // An ID without a column still adds an empty name. Skipping it would shift the later
        // names, and a popup position would then pick the wrong ID.
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        if (column != nullptr && column->GetID() == settings->m_columnID)
            chosen = static_cast<int32_t>(names.size());
        // The run is the latest one: its columns are listed by their own long names.
        names.push_back(column != nullptr ? column->m_name : std::wstring());
    }
    // When the record's column is not in the run, the second column is preselected if there are at
    // least two, or else the only one. An empty run keeps -1, which means no choice.
    if (chosen < 0 && !names.empty())
        chosen = names.size() >= 2 ? 1 : 0;
    OSSetPopupItems(dialog, kColumnPopup, names, std::wstring(), chosen);

    SetRadioGroup(dialog, fComparison, settings->m_above ? kGreaterThan : kLessThan);
    SetRadioGroup(dialog, fThresholdKind, settings->m_useConstant ? kConstantRadio : kManualRadio);
    OSSetControlText(dialog, kThreshold, Shown(settings->m_threshold));

    std::vector<std::wstring> constants;
    // The entry for editing constants must stay last. With three constants it sits at position 3,
    // just past the valid constant positions 0 to 2, and that is how OnConstantCombo and OnOK tell
    // it from a constant. A negative result for the name selects position 0.
    const int32_t named = GetMathConstantStrings(constants, settings->m_constantName);
    constants.push_back(GetStringByKey(L"IDSX_EDIT_CONSTANTS_COMBO"));
    OSLoadPopupItems(dialog, kConstantPopup, constants, std::wstring(), std::max(named, 0));

    std::vector<std::wstring> lines;
    const std::wstring special = GetStringByKey(L"IDSX_SPECIAL_Pylox_CHAR");
    // The end is exclusive: the string at the last key only marks where the run stops and is not
    // listed.
    const uint32_t end = GetStringIndexByKey(L"IDSX_LAST_Pylox_VALUE");
    for (uint32_t i = GetStringIndexByKey(L"IDSX_Pylox_1"); i < end; ++i) {
        const std::wstring text = GetStringByIndex(i);
        // Keeps the text before the special character, or the whole text when the character does
        // not occur. The test for an empty marker is needed because searching for an empty string
        // finds it at position 0, which would blank each line.
        lines.push_back(special.empty() ? text : text.substr(0, text.find(special)));
    }
    // A stored pattern within the list is selected by its text, with -1 as the index; any other
    // value passes an empty text and index 0, the first line.
    const bool lineShown =
        settings->m_pattern >= 0 && static_cast<size_t>(settings->m_pattern) < lines.size();
    OSSetPopupItems(dialog, kLinePopup, lines,
                    lineShown ? lines[static_cast<size_t>(settings->m_pattern)] : std::wstring(),
                    lineShown ? -1 : 0);
    // Both calls read the controls back, the check box and radio buttons in one and the column
    // popup in the other, so they must follow the code that sets them.
    OnEnable();
    OnSensors();
}

// The threshold field and the constants popup are never enabled together: the manual radio button
// decides which one is open, and the enable box can close both. It must run again after each
// change of either.
void GDigitalOutDlg::OnEnable() {
    const bool enabled = OSGetCheckState(m_dialog, kEnable);
    const bool manual = OSGetCheckState(m_dialog, kManualRadio);
    for (int32_t id : {kColumnPopup, kGreaterThan, kLessThan, kManualRadio, kConstantRadio, kLinePopup,
                       kUnits, kLinesCaption, kColumnCaption})
        OSEnableControl(m_dialog, id, enabled);
    OSEnableControl(m_dialog, kThreshold, enabled && manual);
    OSEnableControl(m_dialog, kConstantPopup, enabled && !manual);
}

void GDigitalOutDlg::OnSensors() {
    const std::vector<uint32_t> ids = LatestColumnIDs();
    const int32_t index = OSGetPopupIndex(m_dialog, kColumnPopup);
    // The popup position is checked against the IDs fetched just now, not those the popup was
    // filled from. Out of range, the units text stays as it was.
    if (index < 0 || static_cast<size_t>(index) >= ids.size())
        return; // no column to show: the run has none
    if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(ids[static_cast<size_t>(index)])))
        OSSetControlText(m_dialog, kUnits, column->GetUnits());
}

void GDigitalOutDlg::OnGreaterThan() {
    SetRadioGroup(m_dialog, fComparison, kGreaterThan);
}

void GDigitalOutDlg::OnLessThan() {
    SetRadioGroup(m_dialog, fComparison, kLessThan);
}

void GDigitalOutDlg::OnManualValue() {
    SetRadioGroup(m_dialog, fThresholdKind, kManualRadio);
    OnEnable();
}

// Runs the popup's handler as well, so the threshold field shows the selected constant's value at
// once. If the popup stands on its last entry, this goes straight on to BrowseConstants.
void GDigitalOutDlg::OnConstantRadio() {
    SetRadioGroup(m_dialog, fThresholdKind, kConstantRadio);
    OnConstantCombo();
    OnEnable();
}

void GDigitalOutDlg::OnConstantCombo() {
    if (fSettings == nullptr)
        return;
    const int32_t index = OSGetPopupIndex(m_dialog, kConstantPopup);
    const SMathConstantList* constants = DocumentConstants();
    // With three constants, positions 0 to 2 take this branch. Position 3, no selection or no
    // document falls through to BrowseConstants.
    if (index >= 0 && constants != nullptr && static_cast<size_t>(index) < constants->size()) {
        const SMathConstant& constant = (*constants)[static_cast<size_t>(index)];
        OSSetControlText(m_dialog, kThreshold, Shown(constant.value));
        // The name goes into the record at once, before OK; the threshold value changes only in
        // its field here.
        fSettings->m_constantName = constant.name;
        return;
    }
    BrowseConstants(m_dialog, kConstantPopup, kThreshold, fSettings->m_constantName);
}

bool GDigitalOutDlg::OnOK() {
    if (fSettings == nullptr)
        return false;
    const bool enabled = OSGetCheckState(m_dialog, kEnable);
    const std::vector<uint32_t> ids = LatestColumnIDs();
    const int32_t column = OSGetPopupIndex(m_dialog, kColumnPopup);
    // The checks apply only while the output is enabled, so it can be switched off even with no
    // column, no constant or an unreadable threshold. All of them come before the first write
    // below, so a refused OK stores nothing.
    if (enabled && (column < 0 || static_cast<size_t>(column) >= ids.size())) {
        MessageBox(GetStringByKey(L"IDSX_DIGITAL_OUT_NO_COLUMN"));
        OSSetFocus(m_dialog, kColumnPopup);
        return false;
    }
    const bool useConstant = OSGetCheckState(m_dialog, kConstantRadio);
    const int32_t constantIndex = OSGetPopupIndex(m_dialog, kConstantPopup);
    // The editing entry's position equals the count, so it does not pass as a chosen constant.
    const bool constantChosen = constantIndex >= 0 && static_cast<size_t>(constantIndex) < ConstantCount();
    if (enabled && useConstant && !constantChosen) {
        MessageBox(GetStringByKey(L"IDSX_DIGITAL_OUT_NO_CONSTANT"));
        OSSetFocus(m_dialog, kConstantPopup);
        return false;
    }
    std::wstring text;
    OSGetControlText(m_dialog, kThreshold, text);
    const double threshold = TypedTextToDouble(text);
    if (enabled && !useConstant && std::isnan(threshold)) {
        MessageBox(GetStringByKey(L"IDSX_WARNING_INVALID_NUMBER"));
        OSSetFocus(m_dialog, kThreshold);
        OSEditSetSelectionIndex(m_dialog, kThreshold, 0, -1);
        return false;
    }

    fSettings->m_on = enabled;
    // Tested again because a disabled output gets here without a valid column; the record then
    // keeps its earlier ID.
    if (column >= 0 && static_cast<size_t>(column) < ids.size())
        fSettings->m_columnID = ids[static_cast<size_t>(column)];
    fSettings->m_above = OSGetCheckState(m_dialog, kGreaterThan);
    fSettings->m_useConstant = useConstant;
    // NaN can still arrive here when the output is off or a constant is used; the earlier
    // threshold is kept then.
    if (!std::isnan(threshold))
        fSettings->m_threshold = threshold;
    // Comes after the field's value has been stored, so the constant's own value wins over the
    // text. A chosen constant implies a count above zero, and so a list that is not null to read
    // from.
    if (useConstant && constantChosen) {
        const SMathConstant& constant = (*DocumentConstants())[static_cast<size_t>(constantIndex)];
        fSettings->m_constantName = constant.name;
        fSettings->m_threshold = constant.value;
    }
    // Without a selected line the record keeps its pattern; otherwise the popup position itself is
    // stored, the same number Initialize uses as an index into the lines.
    const int32_t line = OSGetPopupIndex(m_dialog, kLinePopup);
    if (line >= 0)
        fSettings->m_pattern = line;
    return true;
}

void GDigitalOutDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
