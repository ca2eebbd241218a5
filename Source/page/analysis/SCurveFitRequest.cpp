// The curve-fit dialog's entry while it has no window of its own: the dialog responder answers.
#include "page/analysis/SCurveFitRequest.h"

#include "core/OSDialogs.h"

bool OSDoCurveFitDialog(SCurveFitRequest& request) {
    return AnswerDialog("OSDoCurveFitDialog", &request);
}
