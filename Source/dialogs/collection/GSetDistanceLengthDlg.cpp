// The photogate's distance dialog logic.
#include "dialogs/collection/GSetDistanceLengthDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils_Numeric.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

#include <cmath>

namespace {

// How near a preset's spacing the current distance must be for the preset to be chosen at opening.
constexpr double kPresetToleranceMetres = 0.00019;

} // namespace

// Compares the record's kind with a resource string at each call, so nothing is cached. Without a
// record the answer is false.
bool GSetDistanceLengthDlg::IsMotion() const {
    return fRecord != nullptr &&
           fRecord->m_calibrationKind == GetStringByKey(L"IDSX_PHOTOGATE_CALIB_MOTION_ID");
}

// The last name in the list is the user's own entry and those before it are presets. With four
// names, 0 to 2 are presets and 3 is the user's; no choice (-1) and an empty list also count as
// the user's.
bool GSetDistanceLengthDlg::IsUserEntry(int32_t index) const {
    return index < 0 || static_cast<size_t>(index) + 1 >= fNames.size();
}

// For motion timing it builds the preset list and picks the entry that fits the current distance;
// for the other kinds the first choice only labels the distance field. The distance text is set
// before UpdateOKButton, which reads it.
void GSetDistanceLengthDlg::Initialize(SPlatformDialog* dialog, SPhotogateDistanceRecord* record) {
    m_dialog = dialog;
    fRecord = record;
    if (record == nullptr)
        return;
    fMetres = GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS");
    fFeet = GetStringByKey(L"IDSX_SENSORMAP_UNITS_FEET");
    OSSetControlText(dialog, kTitle, record->m_title);
    fNames.clear();
    fValues.clear();
    const bool motion = IsMotion();
    int32_t chosen = -1;
    if (motion) {
        const std::wstring separator = GetStringByKey(L"IDSX_SPECIAL_KPG_CHAR");
        for (const std::wstring& choice : record->m_choices) {
            // Each choice is a name, the separator and a value. If the separator were "|",
            // "A|0.05" would give the name A and the value 0.05. Without a separator the whole
            // text is the name and the record's distance is the value.
            const size_t at = separator.empty() ? std::wstring::npos : choice.find(separator);
            fNames.push_back(choice.substr(0, at));
            fValues.push_back(at == std::wstring::npos
                                  ? record->m_distance
                                  : StringToDouble(choice.substr(at + separator.size())));
        }
        // The presets are written in metres, so they are converted before being compared with a
        // distance in feet.
        const bool inFeet = record->m_units == fFeet;
        if (inFeet)
            ConvertLengths(true);
        // The user's entry is the default, and it stands unless a preset matches below.
        chosen = static_cast<int32_t>(fNames.size()) - 1;
        // In units other than metres or feet the distance cannot be compared with the presets, so
        // the user's entry stays chosen.
        if (fNames.size() >= 2 && (inFeet || record->m_units == fMetres)) {
            // The tolerance must be in the units compared: 0.00019 m becomes about 0.00062 ft.
            const double tolerance =
                inFeet ? kPresetToleranceMetres / kMetresPerFoot : kPresetToleranceMetres;
            // Stops before the last value, which belongs to the user's entry. The first preset
            // within the tolerance wins.
            for (size_t i = 0; i + 1 < fValues.size(); ++i)
                if (std::fabs(fValues[i] - record->m_distance) <= tolerance) {
                    chosen = static_cast<int32_t>(i);
                    break;
                }
        }
        OSSetPopupItems(dialog, kChoicePopup, fNames, std::wstring(), chosen);
    } else if (!record->m_choices.empty()) {
        OSSetControlText(dialog, kQuantityLabel, record->m_choices.front() + L":");
    }
    OSShowControl(dialog, kChoicePopup, motion);
    OSShowControl(dialog, kQuantityLabel, !motion);
    SetDistanceText(record->m_distance);
    const bool editable = !motion || IsUserEntry(chosen);
    if (!editable) {
        // Metres in row 0 and feet in row 1 is an order that OnChangeChoice, OnUnitsPopupChanged
        // and OnOK all depend on.
        OSSetPopupItems(dialog, kUnitsPopup, {fMetres, fFeet}, record->m_units, -1);
    } else {
        OSSetControlText(dialog, kUnitsText, record->m_units);
        // The pop-up is hidden in this case but filled all the same, so its rows exist if the user
        // later picks a preset.
        OSSetPopupItems(dialog, kUnitsPopup, {fMetres, fFeet}, fMetres, -1);
    }
    SetUnitsMode(editable);
    UpdateOKButton();
}

// Converts the list in place and keeps no note of its units, so it must run once per real change
// of units; a second call would convert twice. 0.05 m becomes about 0.164 ft.
void GSetDistanceLengthDlg::ConvertLengths(bool toFeet) {
    for (double& value : fValues)
        value = toFeet ? value / kMetresPerFoot : value * kMetresPerFoot;
}

// Swaps between typed units with an editable distance and the units pop-up with a fixed one.
// fUnitsFromPopup records which is in use, and OnOK reads the units from that control.
void GSetDistanceLengthDlg::SetUnitsMode(bool editable) {
    OSEnableControl(m_dialog, kUnitsText, editable);
    OSShowControl(m_dialog, kUnitsText, editable);
    OSShowControl(m_dialog, kInsertSymbol, editable);
    OSEnableControl(m_dialog, kUnitsPopup, !editable);
    OSShowControl(m_dialog, kUnitsPopup, !editable);
    OSEnableControl(m_dialog, kDistance, editable);
    fUnitsFromPopup = !editable;
}

// OnOK reads the distance back from this text, so the formatted number is the one stored.
void GSetDistanceLengthDlg::SetDistanceText(double value) {
    OSSetControlText(m_dialog, kDistance, FormatNumberWithPrecision(value, 4, true));
}

// Converts the number shown and the presets together, so both stay in m_units. The caller must
// have checked that the units really change. For 0.3048 m the text becomes 1 ft; text that is no
// number stays as it is.
void GSetDistanceLengthDlg::ShowIn(bool feet) {
    std::wstring text;
    OSGetControlText(m_dialog, kDistance, text);
    const double shown = TypedTextToDouble(text);
    if (std::isfinite(shown))
        SetDistanceText(feet ? shown / kMetresPerFoot : shown * kMetresPerFoot);
    fRecord->m_units = feet ? fFeet : fMetres;
    ConvertLengths(feet);
}

void GSetDistanceLengthDlg::OnChangeChoice() {
    if (fRecord == nullptr || !IsMotion())
        return;
    const int32_t index = OSGetPopupIndex(m_dialog, kChoicePopup);
    // fNames and fValues are filled in pairs, so a row of the pop-up is also an index into the
    // values.
    if (index < 0 || static_cast<size_t>(index) >= fValues.size())
        return;
    SetDistanceText(fValues[static_cast<size_t>(index)]);
    const bool editable = IsUserEntry(index);
    if (!editable)
        OSSetPopupIndex(m_dialog, kUnitsPopup, fRecord->m_units == fFeet ? 1 : 0);
    else
        OSSetControlText(m_dialog, kUnitsText, fMetres);
    SetUnitsMode(editable);
    UpdateOKButton();
}

void GSetDistanceLengthDlg::OnUnitsTextChanged() {
    if (fRecord == nullptr)
        return;
    std::wstring units;
    OSGetControlText(m_dialog, kUnitsText, units);
    const int32_t index = OSGetPopupIndex(m_dialog, kChoicePopup);
    // For a preset, a change between metres and feet converts the values and the distance shown.
    // For the user's own entry only the units change and the typed number stays. Not being a user
    // entry also guarantees that index lies within fValues.
    if (IsMotion() && !IsUserEntry(index)) {
        if (fRecord->m_units == fMetres && units == fFeet)
            ConvertLengths(true);
        else if (fRecord->m_units == fFeet && units == fMetres)
            ConvertLengths(false);
        SetDistanceText(fValues[static_cast<size_t>(index)]);
    }
    // Stored last because the comparisons above need the units in force until now.
    fRecord->m_units = units;
}

// A row that already matches m_units does nothing, so a repeated notification cannot convert the
// lengths twice.
void GSetDistanceLengthDlg::OnUnitsPopupChanged() {
    if (fRecord == nullptr)
        return;
    const int32_t row = OSGetPopupIndex(m_dialog, kUnitsPopup);
    if (row == 0 && fRecord->m_units == fFeet)
        ShowIn(false);
    else if (row == 1 && fRecord->m_units == fMetres)
        ShowIn(true);
}

double GSetDistanceLengthDlg::ReadDistance() const {
    std::wstring text;
    OSGetControlText(m_dialog, kDistance, text);
    const double value = TypedTextToDouble(text);
    // The comparison is false for NaN as well, so unreadable text, zero and negative numbers all
    // come back as NaN. Infinity would pass, which is why callers test with isfinite.
    return value > 0.0 ? value : std::nan("");
}

void GSetDistanceLengthDlg::UpdateOKButton() {
    OSEnableControl(m_dialog, kOKButton, std::isfinite(ReadDistance()));
}

// Units are stored before the distance is checked, so a false return can leave new units in the
// record while m_distance is unchanged.
bool GSetDistanceLengthDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    if (fUnitsFromPopup) {
        const int32_t row = OSGetPopupIndex(m_dialog, kUnitsPopup);
        // With no row chosen the record keeps its units.
        if (row == 0 || row == 1)
            fRecord->m_units = row == 0 ? fMetres : fFeet;
    } else {
        std::wstring units;
        OSGetControlText(m_dialog, kUnitsText, units);
        if (units.empty()) {
            MessageBox(GetStringByKey(L"IDSX_SET_DISTANCE_OR_LENGTH_UNITS_ERROR"));
            OSSetFocus(m_dialog, kUnitsText);
            return false;
        }
        fRecord->m_units = units;
    }
    const double distance = ReadDistance();
    if (!std::isfinite(distance))
        return false;
    // Applies only to the user's own entry in motion timing, and only if a preset exists beside
    // it.
    if (IsMotion() && !fUnitsFromPopup && fValues.size() > 1) {
        // The user typed a preset's spacing in units a preset is named with: say the preset exists.
        for (const std::wstring& name : fNames) {
            // Looks for the units as a part of the name, so any name containing the typed text
            // counts.
            if (fRecord->m_units.empty() || name.find(fRecord->m_units) == std::wstring::npos)
                continue;
            for (size_t i = 0; i + 1 < fValues.size(); ++i)
                if (IsNearlyEqual(distance, fValues[i])) {
                    // Only informs: the distance is still accepted below.
                    MessageBox(GetStringByKey(L"IDSX_PHOTOGATE_DISTANCE_INFO"));
                    break;
                }
            // One name with these units is enough, so the message appears at most once.
            break;
        }
    }
    fRecord->m_distance = distance;
    return true;
}

void GSetDistanceLengthDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
