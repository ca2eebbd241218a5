// The animated display's point and vector dialogs on this platform. Each runs on a copy of the options
// record, written back only when the user confirms: the dialogs write their record as the user acts,
// and a cancelled one must leave the options window's record as it was. The dialog responder shows
// the window (tests play the user through it; without one the dialog is cancelled).
#include "core/OSDialogs.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"

#include <any>

bool OSAnimatedPointDialog(SGUIAnimatedMeterDlgOptions& record) {
    SGUIAnimatedMeterDlgOptions working = record;
    if (!AnswerDialog("OSAnimatedPointDialog", std::any(&working)))
        return false;
    record = working;
    return true;
}

bool OSAnimatedVectorDialog(SGUIAnimatedMeterDlgOptions& record, int32_t vector) {
    SGUIAnimatedMeterDlgOptions working = record;
    SAnimatedVectorRequest request;
    request.record = &working;
    request.vector = vector;
    if (!AnswerDialog("OSAnimatedVectorDialog", std::any(&request)))
        return false;
    record = working;
    return true;
}
