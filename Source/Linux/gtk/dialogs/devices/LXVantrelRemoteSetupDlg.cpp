// The motion detector's remote set-up window: its layout.
#include "Linux/gtk/dialogs/devices/LXVantrelRemoteSetupDlg.h"

namespace {
using D = GVantrelRemoteSetupDlg;
} // namespace

LXVantrelRemoteSetupDlg::LXVantrelRemoteSetupDlg(GKDXVantrelSource& source) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_VANTREL_REMOTE_SETUP");
    AddLabel(m_fixed, m_instructions, D::kIDInstructions, L"IDC_VANTREL_REMOTE_SETUP_INSTRUCTIONS1");
    AddLabel(m_fixed, m_settingsCaption, 0, L"IDC_STATICIDD_VANTREL_REMOTE_SETUP178");
    AddLabel(m_fixed, m_settings, D::kIDSettings, L"IDC_VANTREL_REMOTE_SETUP_SETTINGS");
    // The texts start at the top of their places.
    for (Gtk::Label* label : {&m_instructions, &m_settingsCaption, &m_settings})
        label->set_alignment(0.0f, 0.0f);
    SetHelpTopic(D::kHelpTopic); // "RemoteSetup.html"
    AddActionButtons(true, true, true);
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &source);
}

LXVantrelRemoteSetupDlg::~LXVantrelRemoteSetupDlg() {
    SetLogic(nullptr);
}
