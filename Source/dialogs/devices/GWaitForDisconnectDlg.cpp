// The wait-for-disconnect dialog logic.
#include "dialogs/devices/GWaitForDisconnectDlg.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessageIDs.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"

// Waits for a device to go by polling it from a timer: Initialize keeps only the source's ID and
// starts the timer, and OnTimer looks the source up again and closes the dialog once it is gone or
// no longer answers 0.
GWaitForDisconnectDlg::GWaitForDisconnectDlg() : fTimerTarget(*this) {}

GWaitForDisconnectDlg::~GWaitForDisconnectDlg() {
    fTimer.Stop();
}

void GWaitForDisconnectDlg::Initialize(SPlatformDialog* dialog, GKDXSource* source,
                                       const std::wstring& message) {
    m_dialog = dialog;
    // 0 stands for no source; OnTimer then skips the lookup.
    fSourceID = source != nullptr ? source->GetID() : 0;
    const std::wstring description = source != nullptr ? source->GetSourceDescription(false) : std::wstring();
    OSSetControlText(
        dialog, kMessage,
        ReplaceAllInString(message, GetStringByKey(L"IDSX_DEVICE_IS_STILL_ONLINE_SUB"), description));
    fTimer.Init(kPollMS, &fTimerTarget, kMsgTimerTick, nullptr);
    OSStartTimer(&fTimer);
}

void GWaitForDisconnectDlg::OnTimer() {
    GKDXBrain* brain = FindKDXBrain();
    GKDXSource* source = brain != nullptr && fSourceID != 0 ? brain->GetSourceByID(fSourceID) : nullptr;
    // Only a source that is found and answers 0 keeps the dialog open; a missing brain ends the
    // wait too.
    if (source != nullptr && source->KDXPollConnection() == 0)
        return;
    // Stopped first, so that no later tick ends the dialog a second time.
    fTimer.Stop();
    OSEndDialog(m_dialog, true);
}
