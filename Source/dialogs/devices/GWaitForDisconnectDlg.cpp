// The wait-for-disconnect dialog logic.
#include "dialogs/devices/GWaitForDisconnectDlg.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessageIDs.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"

GWaitForDisconnectDlg::GWaitForDisconnectDlg() : m_timerTarget(*this) {}

GWaitForDisconnectDlg::~GWaitForDisconnectDlg() {
    m_timer.Stop();
}

void GWaitForDisconnectDlg::Initialize(SPlatformDialog* dialog, GKDXSource* source,
                                       const std::wstring& message) {
    m_dialog = dialog;
    m_sourceID = source != nullptr ? source->GetID() : 0;
    const std::wstring description = source != nullptr ? source->GetSourceDescription(false) : std::wstring();
    OSSetControlText(
        dialog, kMessage,
        ReplaceAllInString(message, GetStringByKey(L"IDSX_DEVICE_IS_STILL_ONLINE_SUB"), description));
    m_timer.Init(kPollMS, &m_timerTarget, kMsgTimerTick, nullptr);
    OSStartTimer(&m_timer);
}

void GWaitForDisconnectDlg::OnTimer() {
    GKDXBrain* brain = FindKDXBrain();
    GKDXSource* source = brain != nullptr && m_sourceID != 0 ? brain->GetSourceByID(m_sourceID) : nullptr;
    if (source != nullptr && source->KDXPollConnection() == 0)
        return;
    m_timer.Stop();
    OSEndDialog(m_dialog, true);
}
