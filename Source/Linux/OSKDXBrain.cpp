// The data-collection brain's platform operations: delivering the message queue now, and the
// firmware-update window. Until the window exists its steps go to the dialog responder (tests play
// the user through it): the rows and records it would show, and the wait until the user closes it.
#include "collect/GKDXBrain.h"
#include "collect/GKDXSource.h"
#include "core/GMessenger.h"
#include "core/OSDialogs.h"

void GKDXBrain::OSDeliverPendingMessages() {
    DeliverAllPendingMessages();
}

void GKDXBrain::OSCreateFirmwareUpdateWindow() {
    m_bFirmwareWindowMade = true;
}

void GKDXBrain::OSAddDeviceForUpdating(GKDXSource* source) {
    AnswerDialog("LXFirmwareUpdateRow", source);
}

void GKDXBrain::OSShowFirmwareProgress(const SFirmwareProgress& record) {
    AnswerDialog("LXFirmwareUpdateProgress", &record);
}

void GKDXBrain::OSWaitForFirmwareUpdateWindow() {
    if (!m_bFirmwareWindowMade)
        return;
    AnswerDialog("LXFirmwareUpdateDlg", this);
    m_bFirmwareWindowMade = false;
}

void GKDXBrain::OSWendrixLostSignalDialog(GKDXSource* source) {
    AnswerDialog("LXWendrixLostSignalDlg", source);
}
