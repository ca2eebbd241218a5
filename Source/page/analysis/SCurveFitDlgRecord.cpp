// The curve-fit dialog's launcher: the page's own, since only a trial box holding a valid fit counts as
// confirmed. Until its window exists the record goes to the dialog responder.
#include "page/analysis/SCurveFitDlgRecord.h"

#include "core/OSDialogs.h"
#include "page/analysis/GUIHelperDataCurveFit.h"

#include <any>

// The curve-fit dialog: confirmed only counts when the trial box it hands back holds a valid fit.
bool OSCurveFitDialog(SCurveFitDlgRecord& record, int32_t mode) {
    record.m_bFitMode = mode != kCurveFitDialogModel;
    const bool confirmed = AnswerDialog("OSCurveFitDialog", std::any(&record));
    // After Cancel the box went with the dialog's temporary objects.
    if (!confirmed)
        record.m_box = nullptr;
    return confirmed && record.m_box != nullptr && record.m_box->mFitValid;
}
