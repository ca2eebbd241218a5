// The animated display's point and vector dialogs on this platform. Until their windows exist each
// hands its record to the dialog responder (tests play the user through it; without one the dialog is
// cancelled).
#include "core/OSDialogs.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"

#include <any>

bool OSAnimatedPointDialog(SGUIAnimatedMeterDlgOptions& record) {
    return AnswerDialog("OSAnimatedPointDialog", std::any(&record));
}

bool OSAnimatedVectorDialog(SGUIAnimatedMeterDlgOptions& record, int32_t vector) {
    SAnimatedVectorRequest request;
    request.record = &record;
    request.vector = vector;
    return AnswerDialog("OSAnimatedVectorDialog", std::any(&request));
}
