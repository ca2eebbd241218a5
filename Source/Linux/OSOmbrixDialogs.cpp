// The handheld's dialogs: the shell's responder runs their windows (tests play the user through it).
#include "core/OSDialogs.h"
#include "dialogs/devices/SOmbrixTransportRecord.h"

bool OSOmbrixFileTransportDialog(SOmbrixTransportRecord& record) {
    return AnswerDialog("OSOmbrixFileTransportDialog", &record);
}
