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

bool GSetDistanceLengthDlg::IsMotion() const {
    return m_record != nullptr &&
           m_record->m_calibrationKind == GetStringByKey(L"IDSX_PHOTOGATE_CALIB_MOTION_ID");
}

bool GSetDistanceLengthDlg::IsUserEntry(int32_t index) const {
    return index < 0 || static_cast<size_t>(index) + 1 >= m_names.size();
}

void GSetDistanceLengthDlg::Initialize(SPlatformDialog* dialog, SPhotogateDistanceRecord* record) {
    m_dialog = dialog;
    m_record = record;
    if (record == nullptr)
        return;
    m_metres = GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS");
    m_feet = GetStringByKey(L"IDSX_SENSORMAP_UNITS_FEET");
    OSSetControlText(dialog, kTitle, record->m_title);
    m_names.clear();
    m_values.clear();
    const bool motion = IsMotion();
    int32_t chosen = -1;
    if (motion) {
        const std::wstring separator = GetStringByKey(L"IDSX_SPECIAL_KPG_CHAR");
        for (const std::wstring& choice : record->m_choices) {
            const size_t at = separator.empty() ? std::wstring::npos : choice.find(separator);
            m_names.push_back(choice.substr(0, at));
            m_values.push_back(at == std::wstring::npos
                                   ? record->m_distance
                                   : StringToDouble(choice.substr(at + separator.size())));
        }
        const bool inFeet = record->m_units == m_feet;
        if (inFeet)
            ConvertLengths(true);
        chosen = static_cast<int32_t>(m_names.size()) - 1;
        if (m_names.size() >= 2 && (inFeet || record->m_units == m_metres)) {
            const double tolerance =
                inFeet ? kPresetToleranceMetres / kMetresPerFoot : kPresetToleranceMetres;
            for (size_t i = 0; i + 1 < m_values.size(); ++i)
                if (std::fabs(m_values[i] - record->m_distance) <= tolerance) {
                    chosen = static_cast<int32_t>(i);
                    break;
                }
        }
        OSSetPopupItems(dialog, kChoicePopup, m_names, std::wstring(), chosen);
    } else if (!record->m_choices.empty()) {
        OSSetControlText(dialog, kQuantityLabel, record->m_choices.front() + L":");
    }
    OSShowControl(dialog, kChoicePopup, motion);
    OSShowControl(dialog, kQuantityLabel, !motion);
    SetDistanceText(record->m_distance);
    const bool editable = !motion || IsUserEntry(chosen);
    if (!editable) {
        OSSetPopupItems(dialog, kUnitsPopup, {m_metres, m_feet}, record->m_units, -1);
    } else {
        OSSetControlText(dialog, kUnitsText, record->m_units);
        OSSetPopupItems(dialog, kUnitsPopup, {m_metres, m_feet}, m_metres, -1);
    }
    SetUnitsMode(editable);
    UpdateOKButton();
}

void GSetDistanceLengthDlg::ConvertLengths(bool toFeet) {
    for (double& value : m_values)
        value = toFeet ? value / kMetresPerFoot : value * kMetresPerFoot;
}

void GSetDistanceLengthDlg::SetUnitsMode(bool editable) {
    OSEnableControl(m_dialog, kUnitsText, editable);
    OSShowControl(m_dialog, kUnitsText, editable);
    OSShowControl(m_dialog, kInsertSymbol, editable);
    OSEnableControl(m_dialog, kUnitsPopup, !editable);
    OSShowControl(m_dialog, kUnitsPopup, !editable);
    OSEnableControl(m_dialog, kDistance, editable);
    m_unitsFromPopup = !editable;
}

void GSetDistanceLengthDlg::SetDistanceText(double value) {
    OSSetControlText(m_dialog, kDistance, FormatNumberWithPrecision(value, 4, true));
}

void GSetDistanceLengthDlg::ShowIn(bool feet) {
    std::wstring text;
    OSGetControlText(m_dialog, kDistance, text);
    const double shown = TypedTextToDouble(text);
    if (std::isfinite(shown))
        SetDistanceText(feet ? shown / kMetresPerFoot : shown * kMetresPerFoot);
    m_record->m_units = feet ? m_feet : m_metres;
    ConvertLengths(feet);
}

void GSetDistanceLengthDlg::OnChangeChoice() {
    if (m_record == nullptr || !IsMotion())
        return;
    const int32_t index = OSGetPopupIndex(m_dialog, kChoicePopup);
    if (index < 0 || static_cast<size_t>(index) >= m_values.size())
        return;
    SetDistanceText(m_values[static_cast<size_t>(index)]);
    const bool editable = IsUserEntry(index);
    if (!editable)
        OSSetPopupIndex(m_dialog, kUnitsPopup, m_record->m_units == m_feet ? 1 : 0);
    else
        OSSetControlText(m_dialog, kUnitsText, m_metres);
    SetUnitsMode(editable);
    UpdateOKButton();
}

void GSetDistanceLengthDlg::OnUnitsTextChanged() {
    if (m_record == nullptr)
        return;
    std::wstring units;
    OSGetControlText(m_dialog, kUnitsText, units);
    const int32_t index = OSGetPopupIndex(m_dialog, kChoicePopup);
    if (IsMotion() && !IsUserEntry(index)) {
        if (m_record->m_units == m_metres && units == m_feet)
            ConvertLengths(true);
        else if (m_record->m_units == m_feet && units == m_metres)
            ConvertLengths(false);
        SetDistanceText(m_values[static_cast<size_t>(index)]);
    }
    m_record->m_units = units;
}

void GSetDistanceLengthDlg::OnUnitsPopupChanged() {
    if (m_record == nullptr)
        return;
    const int32_t row = OSGetPopupIndex(m_dialog, kUnitsPopup);
    if (row == 0 && m_record->m_units == m_feet)
        ShowIn(false);
    else if (row == 1 && m_record->m_units == m_metres)
        ShowIn(true);
}

double GSetDistanceLengthDlg::ReadDistance() const {
    std::wstring text;
    OSGetControlText(m_dialog, kDistance, text);
    const double value = TypedTextToDouble(text);
    return value > 0.0 ? value : std::nan("");
}

void GSetDistanceLengthDlg::UpdateOKButton() {
    OSEnableControl(m_dialog, kOKButton, std::isfinite(ReadDistance()));
}

bool GSetDistanceLengthDlg::OnOK() {
    if (m_record == nullptr)
        return false;
    if (m_unitsFromPopup) {
        const int32_t row = OSGetPopupIndex(m_dialog, kUnitsPopup);
        if (row == 0 || row == 1)
            m_record->m_units = row == 0 ? m_metres : m_feet;
    } else {
        std::wstring units;
        OSGetControlText(m_dialog, kUnitsText, units);
        if (units.empty()) {
            MessageBox(GetStringByKey(L"IDSX_SET_DISTANCE_OR_LENGTH_UNITS_ERROR"));
            OSSetFocus(m_dialog, kUnitsText);
            return false;
        }
        m_record->m_units = units;
    }
    const double distance = ReadDistance();
    if (!std::isfinite(distance))
        return false;
    if (IsMotion() && !m_unitsFromPopup && m_values.size() > 1) {
        // The user typed a preset's spacing in units a preset is named with: say the preset exists.
        for (const std::wstring& name : m_names) {
            if (m_record->m_units.empty() || name.find(m_record->m_units) == std::wstring::npos)
                continue;
            for (size_t i = 0; i + 1 < m_values.size(); ++i)
                if (IsNearlyEqual(distance, m_values[i])) {
                    MessageBox(GetStringByKey(L"IDSX_PHOTOGATE_DISTANCE_INFO"));
                    break;
                }
            break;
        }
    }
    m_record->m_distance = distance;
    return true;
}

void GSetDistanceLengthDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
