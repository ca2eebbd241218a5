// The data-collection brain's platform operations: delivering the message queue now, and the
// firmware-update window. The shell's window takes the steps when it is installed; else they go to
// the dialog responder (tests play the user through it): the rows and records it would show, and the
// wait until the user closes it.
#include "Linux/LXFirmwareWindowView.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessenger.h"
#include "core/OSDialogs.h"

namespace {
LXFirmwareWindowView* gFirmwareWindowView = nullptr;
} // namespace

LXFirmwareWindowView* SetFirmwareWindowView(LXFirmwareWindowView* view) {
    LXFirmwareWindowView* previous = gFirmwareWindowView;
    gFirmwareWindowView = view;
    return previous;
}

LXFirmwareWindowView* GetFirmwareWindowView() {
    return gFirmwareWindowView;
}

void GKDXBrain::OSDeliverPendingMessages() {
    DeliverAllPendingMessages();
}

void GKDXBrain::OSCreateFirmwareUpdateWindow() {
    m_bFirmwareWindowMade = true;
    if (gFirmwareWindowView != nullptr)
        gFirmwareWindowView->PrepareForUpdates();
}

void GKDXBrain::OSAddDeviceForUpdating(GKDXSource* source) {
    if (gFirmwareWindowView != nullptr) {
        SFirmwareProgress record = GetProgressRecord(source);
        record.m_source = source;
        gFirmwareWindowView->AddDevice(record);
    } else
        AnswerDialog("LXFirmwareUpdateRow", source);
}

void GKDXBrain::OSShowFirmwareProgress(const SFirmwareProgress& record) {
    if (gFirmwareWindowView != nullptr)
        gFirmwareWindowView->ShowProgress(record);
    else
        AnswerDialog("LXFirmwareUpdateProgress", &record);
}

void GKDXBrain::OSWaitForFirmwareUpdateWindow() {
    if (!m_bFirmwareWindowMade)
        return;
    if (gFirmwareWindowView != nullptr)
        gFirmwareWindowView->AllowClose();
    else
        AnswerDialog("LXFirmwareUpdateDlg", this);
    m_bFirmwareWindowMade = false;
}

void GKDXBrain::OSWendrixLostSignalDialog(GKDXSource* source) {
    AnswerDialog("LXWendrixLostSignalDlg", source);
}
