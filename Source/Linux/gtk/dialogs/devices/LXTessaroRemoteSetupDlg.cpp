// The older interface's remote set-up window: its layout.
#include "Linux/gtk/dialogs/devices/LXTessaroRemoteSetupDlg.h"

namespace {
using D = GTessaroRemoteSetupDlg;
} // namespace

LXTessaroRemoteSetupDlg::LXTessaroRemoteSetupDlg(GKDXTessaroSource& source) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_TESSARO_REMOTE_SETUP");
    AddLabel(m_fixed, m_instructions, D::kInstructionsText, L"IDC_TESSARO_REMOTE_SETUP_INSTRUCTIONS1");
    AddFrame(m_fixed, m_group, L"IDC_STATIC_GROUPIDD_TESSARO_REMOTE_SETUP87");
    AddLabel(m_fixed, m_modeCaption, 0, L"IDC_STATICIDD_TESSARO_REMOTE_SETUP150", Gtk::JUSTIFY_RIGHT);
    AddLabel(m_fixed, m_mode, D::kModeText, L"IDC_TESSARO_REMOTE_SETUP_MODE");
    AddLabel(m_fixed, m_settingsCaption, 0, L"IDC_STATICIDD_TESSARO_REMOTE_SETUP151", Gtk::JUSTIFY_RIGHT);
    AddLabel(m_fixed, m_settings, D::kSettingsText, L"IDC_TESSARO_REMOTE_SETUP_SETTINGS");
    AddLabel(m_fixed, m_sensorsCaption, 0, L"IDC_STATICIDD_TESSARO_REMOTE_SETUP152", Gtk::JUSTIFY_RIGHT);
    AddLabel(m_fixed, m_sensors, D::kSensorsText, L"IDC_TESSARO_REMOTE_SETUP_SENSORS");
    AddLabel(m_fixed, m_battery, D::kBatteryText, L"IDC_TESSARO_REMOTE_SETUP_BATTERY", Gtk::JUSTIFY_CENTER);
    AddLabel(m_fixed, m_current, D::kCurrentText, L"IDC_TESSARO_REMOTE_SETUP_CURREQ", Gtk::JUSTIFY_CENTER);
    AddLabel(m_fixed, m_warmUp, D::kWarmUpText, L"IDC_TESSARO_REMOTE_SETUP_WARMUP", Gtk::JUSTIFY_CENTER);
    // A wrapped label stands at the left whatever its justification: the one-line captions stand
    // against their values unwrapped, the three status lines in the middle; the values start at the
    // top, level with their captions.
    for (Gtk::Label* caption : {&m_modeCaption, &m_settingsCaption, &m_sensorsCaption}) {
        caption->set_line_wrap(false);
        caption->set_alignment(1.0f, 0.0f);
    }
    for (Gtk::Label* status : {&m_battery, &m_current, &m_warmUp}) {
        status->set_line_wrap(false);
        status->set_alignment(0.5f, 0.5f);
    }
    for (Gtk::Label* value : {&m_instructions, &m_mode, &m_settings, &m_sensors})
        value->set_alignment(0.0f, 0.0f);
    SetHelpTopic(D::kHelpTopic); // "RemoteSetup.html"
    AddActionButtons(true, true, true);
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &source);
}

LXTessaroRemoteSetupDlg::~LXTessaroRemoteSetupDlg() {
    SetLogic(nullptr);
}
