// The motion detector's temperature dialog: the temperature with its unit pop-up and the floor of each unit.
#include "dialogs/sensors/GSetTemperatureDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/sensors/SValueWithUnitRecord.h"

#include <cmath>

namespace {

// These numbers are both the record's unit codes and the rows of the pop-up, so the order of the
// names in Initialize must agree with them.
constexpr int32_t kFahrenheit = 1;
constexpr int32_t kKelvin = 2;

// The whole degree just above absolute zero in each unit: a temperature must lie above it.
double FloorOfUnit(int32_t unit) {
    // OnOK compares with a strict "greater than": -273 in Celsius is refused and -272.9 accepted.
    // Any unit other than 1 and 2 gets the Celsius floor.
    if (unit == kFahrenheit)
        return -459.0;
    if (unit == kKelvin)
        return 0.0;
    return -273.0;
}

} // namespace

void GSetTemperatureDlg::Initialize(SPlatformDialog* dialog, SValueWithUnitRecord* record) {
    m_dialog = dialog;
    m_record = record;
    if (!GASSERT(dialog != nullptr && record != nullptr, L"GSetTemperatureDlg needs a dialog and a record"))
        return;
    OSSetControlText(m_dialog, kTemperatureEdit, FormatNumber(record->m_value, 12, 0));
    const std::vector<std::wstring> units = {GetStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS"),
                                             GetStringByKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT"),
                                             GetStringByKey(L"IDSX_SENSORMAP_UNITS_KELVIN")};
    // Only the selected row falls back to 0; the record keeps its own unit until OnOK stores a
    // row.
    const int32_t row = record->m_unit == kFahrenheit || record->m_unit == kKelvin ? record->m_unit : 0;
    OSSetPopupItems(m_dialog, kUnitsPopup, units, std::wstring(), row);
}

bool GSetTemperatureDlg::ReadValue() {
    std::wstring text;
    OSGetControlText(m_dialog, kTemperatureEdit, text);
    m_record->m_value = TypedTextToDouble(text);
    return std::isfinite(m_record->m_value);
}

// Only finiteness decides here: -300 leaves OK enabled even with Celsius chosen, and the floor is
// applied in OnOK.
void GSetTemperatureDlg::OnValueChanged() {
    if (m_record != nullptr)
        OSEnableControl(m_dialog, kOKButton, ReadValue());
}

bool GSetTemperatureDlg::OnOK() {
    if (!GASSERT(m_record != nullptr, L"GSetTemperatureDlg has no record"))
        return false;
    // The unit is stored before the value is judged, because the floor depends on it: -300 fails
    // in Celsius but passes in Fahrenheit, being above -459. The new unit stays in the record even
    // when the temperature is refused.
    const int32_t row = OSGetPopupIndex(m_dialog, kUnitsPopup);
    if (row >= 0 && row <= kKelvin)
        m_record->m_unit = row;
    if (ReadValue() && m_record->m_value > FloorOfUnit(m_record->m_unit))
        return true;
    OSSetFocus(m_dialog, kTemperatureEdit);
    return false;
}

void GSetTemperatureDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
