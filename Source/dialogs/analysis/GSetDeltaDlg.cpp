// The step dialog's logic: filling the labels and the step, checking the step on OK.
#include "dialogs/analysis/GSetDeltaDlg.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/analysis/SSetDeltaRecord.h"

#include <cmath>

void GSetDeltaDlg::Initialize(SPlatformDialog* dialog, SSetDeltaRecord* record) {
    m_dialog = dialog;
    m_record = record;
    if (!GASSERT(dialog != nullptr && record != nullptr, L"GSetDeltaDlg needs a dialog and a record"))
        return;
    OSSetControlText(m_dialog, kInstructionsLabel, GetStringByKey(L"IDSX_SET_DELTA_INSTRUCTIONS"));
    OSSetControlText(m_dialog, kCoefficientLabel,
                     ReplaceAllInString(GetStringByKey(L"IDSX_SET_DELTA_COEFFICIENT"),
                                        GetStringByKey(L"IDSX_SET_DELTA_COEFFICIENT_SUB"),
                                        record->m_coefficientName));
    OSSetControlText(m_dialog, kDeltaEdit, FormatNumber(record->m_step, 12, 0));
}

double GSetDeltaDlg::ReadStep() const {
    std::wstring text;
    OSGetControlText(m_dialog, kDeltaEdit, text);
    const double step = TypedTextToDouble(text);
    return std::isfinite(step) && step != 0.0 ? step : NAN;
}

void GSetDeltaDlg::OnDeltaEdit() {
    if (m_record != nullptr)
        OSEnableControl(m_dialog, kOKButton, !std::isnan(ReadStep()));
}

bool GSetDeltaDlg::OnOK() {
    if (!GASSERT(m_record != nullptr, L"GSetDeltaDlg has no record"))
        return false;
    const double step = ReadStep();
    if (std::isnan(step)) {
        OSSetFocus(m_dialog, kDeltaEdit);
        return false;
    }
    m_record->m_step = step;
    return true;
}
