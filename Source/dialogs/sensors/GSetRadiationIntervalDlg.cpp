// The counting-interval dialog: the interval with its time-unit pop-up, read on every change and on OK.
#include "dialogs/sensors/GSetRadiationIntervalDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/sensors/SValueWithUnitRecord.h"

#include <cmath>

namespace {

constexpr int32_t kHours = 3;

} // namespace

void GSetRadiationIntervalDlg::Initialize(SPlatformDialog* dialog, SValueWithUnitRecord* record) {
    m_dialog = dialog;
    m_record = record;
    if (!GASSERT(dialog != nullptr && record != nullptr,
                 L"GSetRadiationIntervalDlg needs a dialog and a record"))
        return;
    OSSetControlText(m_dialog, kIntervalEdit, FormatNumber(record->m_value, 12, 0));
    OSSetPopupItems(m_dialog, kUnitsPopup, GetTimeUnitsStringList(false, true, 0), std::wstring(),
                    record->m_unit);
}

bool GSetRadiationIntervalDlg::ReadValue() {
    std::wstring text;
    OSGetControlText(m_dialog, kIntervalEdit, text);
    m_record->m_value = TypedTextToDouble(text);
    return std::isfinite(m_record->m_value) && m_record->m_value > 0.0;
}

void GSetRadiationIntervalDlg::OnValueChanged() {
    if (m_record != nullptr)
        OSEnableControl(m_dialog, kOKButton, ReadValue());
}

bool GSetRadiationIntervalDlg::OnOK() {
    if (!GASSERT(m_record != nullptr, L"GSetRadiationIntervalDlg has no record"))
        return false;
    const bool valid = ReadValue();
    // A unit outside the list (a settings file's) selects no row; the record then keeps it rather
    // than taking -1.
    const int32_t unit = OSGetPopupIndex(m_dialog, kUnitsPopup);
    if (unit >= 0 && unit <= kHours)
        m_record->m_unit = unit;
    if (valid)
        return true;
    OSSetFocus(m_dialog, kIntervalEdit);
    return false;
}

void GSetRadiationIntervalDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
