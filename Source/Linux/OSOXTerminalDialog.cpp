// The handheld terminal dialog of the platform, answered by the dialog responder.
#include "collect/handheld/OSOXTerminalDialog.h"

#include "core/OSDialogs.h"

#include <any>

bool OSOXTerminalDialog(GKDXOmbrixSource* source) {
    return source != nullptr && AnswerDialog("OSOXTerminalDialog", std::any(source));
}
