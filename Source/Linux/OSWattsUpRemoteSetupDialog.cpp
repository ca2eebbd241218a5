// The power meter's logging set-up dialog of the platform, answered by the dialog responder.
#include "collect/powermeter/OSWattsUpRemoteSetupDialog.h"

#include "core/OSDialogs.h"

#include <any>

bool OSWattsUpRemoteSetupDialog(GKDXWattsUpSource* source) {
    return source != nullptr && AnswerDialog("OSWattsUpRemoteSetupDialog", std::any(source));
}
