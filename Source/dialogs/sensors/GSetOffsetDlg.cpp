// The motion detector's offset dialog: the offset with its unit label, read on every change and on OK.
#include "dialogs/sensors/GSetOffsetDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/sensors/SValueWithUnitRecord.h"

#include <cmath>

// Both pointers are stored before the check, so a null record stays visible as null to
// OnValueChanged and OnOK, which test it before calling ReadValue.
void GSetOffsetDlg::Initialize(SPlatformDialog* dialog, SValueWithUnitRecord* record) {
    m_dialog = dialog;
    m_record = record;
    if (!GASSERT(dialog != nullptr && record != nullptr, L"GSetOffsetDlg needs a dialog and a record"))
        return;
    OSSetControlText(m_dialog, kOffsetEdit, FormatNumber(record->m_value, 12, 0));
    OSSetControlText(
        m_dialog, kUnitsLabel,
        GetStringByKey(record->m_unit == 1 ? L"IDSX_SENSORMAP_UNITS_METERS" : L"IDSX_SENSORMAP_UNITS_FEET"));
}

// Needs a non-null m_record. The number is stored before it is tested, so a refused entry leaves a
// value that is not finite in the record.
bool GSetOffsetDlg::ReadValue() {
    std::wstring text;
    OSGetControlText(m_dialog, kOffsetEdit, text);
    m_record->m_value = TypedTextToDouble(text);
    return std::isfinite(m_record->m_value);
}

void GSetOffsetDlg::OnValueChanged() {
    if (m_record != nullptr)
        OSEnableControl(m_dialog, kOKButton, ReadValue());
}

bool GSetOffsetDlg::OnOK() {
    if (!GASSERT(m_record != nullptr, L"GSetOffsetDlg has no record"))
        return false;
    // The text is read afresh, so acceptance does not depend on an earlier OnValueChanged; a
    // refusal puts the focus back on the entry.
    if (ReadValue())
        return true;
    OSSetFocus(m_dialog, kOffsetEdit);
    return false;
}

void GSetOffsetDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
