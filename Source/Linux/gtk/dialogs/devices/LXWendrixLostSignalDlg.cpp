// The wireless sensor's lost-connection window: its layout and its three relays.
#include "Linux/gtk/dialogs/devices/LXWendrixLostSignalDlg.h"

namespace {
using D = GWendrixLostSignalDlg;
} // namespace

// The message is added with id 0 because the logic does not address it; the three buttons carry
// ids of their own. No action buttons are added, so the only answers are these three. The source
// must outlive the dialog, as the logic works on it when a button is pressed.
LXWendrixLostSignalDlg::LXWendrixLostSignalDlg(GKDXSource& source) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_WENDRIX_LOST_CONNECTION");
    AddLabel(m_fixed, m_message, 0, L"IDC_STATICIDD_WENDRIX_LOST_CONNECTION216");
    AddButton(m_fixed, m_remove, D::kIDRemove, L"IDC_WNX_LOST_CONNECTION_REMOVE");
    AddButton(m_fixed, m_offline, D::kIDOffline, L"IDC_WNX_LOST_CONNECTION_OFFLINE");
    AddButton(m_fixed, m_retry, D::kIDRetry, L"IDC_WNX_LOST_CONNECTION_RETRY");
    m_offline.signal_clicked().connect(sigc::mem_fun(*this, &LXWendrixLostSignalDlg::OnOfflineButton));
    m_remove.signal_clicked().connect(sigc::mem_fun(*this, &LXWendrixLostSignalDlg::OnRemoveButton));
    m_retry.signal_clicked().connect(sigc::mem_fun(*this, &LXWendrixLostSignalDlg::OnRetryButton));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &source);
}

// The base outlives m_logic during destruction, so its pointer is cleared here.
LXWendrixLostSignalDlg::~LXWendrixLostSignalDlg() {
    SetLogic(nullptr);
}

// Like the two relays below, this one drops clicks that arrive while events are suppressed;
// otherwise the logic would act on the source without the user having asked.
void LXWendrixLostSignalDlg::OnRemoveButton() {
    if (!IsSuppressingEvents())
        m_logic.OnRemove();
}

void LXWendrixLostSignalDlg::OnOfflineButton() {
    if (!IsSuppressingEvents())
        m_logic.OnWorkOffline();
}

void LXWendrixLostSignalDlg::OnRetryButton() {
    if (!IsSuppressingEvents())
        m_logic.OnRetry();
}
