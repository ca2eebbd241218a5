// The older interface's remote set-up dialog of the platform, answered by the dialog responder.
#include "collect/multichannel/OSTessaroRemoteSetupDialog.h"

#include "core/OSDialogs.h"

#include <any>

bool OSTessaroRemoteSetupDialog(GKDXTessaroSource* source) {
    return source != nullptr && AnswerDialog("LXTessaroRemoteSetupDlg", std::any(source));
}
