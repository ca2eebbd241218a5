// The motion detector's remote set-up dialog of the platform, answered by the dialog responder.
#include "collect/motion/OSVantrelRemoteSetupDialog.h"

#include "core/OSDialogs.h"

#include <any>

bool OSVantrelRemoteSetupDialog(GKDXVantrelSource* source) {
    return source != nullptr && AnswerDialog("OSVantrelRemoteSetupDialog", std::any(source));
}
