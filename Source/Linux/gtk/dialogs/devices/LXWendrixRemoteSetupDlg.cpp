// The wireless sensor's remote set-up window: its layout and its Examine relay.
#include "Linux/gtk/dialogs/devices/LXWendrixRemoteSetupDlg.h"

namespace {
using D = GWendrixRemoteSetupDlg;
} // namespace

LXWendrixRemoteSetupDlg::LXWendrixRemoteSetupDlg(GKDXWendrixSource& source) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_WENDRIX_REMOTE_SETUP");
    AddLabel(m_fixed, m_instructions, D::kIDInstructions, L"IDC_WENDRIX_REMOTE_SETUP_INSTRUCTIONS1");
    AddFrame(m_fixed, m_group, L"IDC_STATIC_GROUPIDD_WENDRIX_REMOTE_SETUP113");
    AddLabel(m_fixed, m_settingsCaption, 0, L"IDC_STATICIDD_WENDRIX_REMOTE_SETUP213", Gtk::JUSTIFY_RIGHT);
    AddLabel(m_fixed, m_settings, D::kIDSettings, L"IDC_WENDRIX_REMOTE_SETUP_SETTINGS");
    AddLabel(m_fixed, m_triggerCaption, 0, L"IDC_STATICIDD_WENDRIX_REMOTE_SETUP214", Gtk::JUSTIFY_RIGHT);
    AddLabel(m_fixed, m_trigger, D::kIDTrigger, L"IDC_WENDRIX_REMOTE_SETUP_TRIGGER");
    AddLabel(m_fixed, m_sensorsCaption, 0, L"IDC_STATICIDD_WENDRIX_REMOTE_SETUP215", Gtk::JUSTIFY_RIGHT);
    AddLabel(m_fixed, m_sensors, D::kIDSensors, L"IDC_WENDRIX_REMOTE_SETUP_SENSORS");
    AddButton(m_fixed, m_disableStop, D::kIDDisableStop, L"IDC_WENDRIX_REMOTE_SETUP_DISABLE_STOP");
    AddLabel(m_fixed, m_battery, D::kIDBattery, L"IDC_WENDRIX_REMOTE_SETUP_BATTERY", Gtk::JUSTIFY_CENTER);
    // A wrapped label stands at the left whatever its justification: the one-line captions stand
    // against their values unwrapped, the battery in the middle; the values start at the top, level
    // with their captions.
    for (Gtk::Label* caption : {&m_settingsCaption, &m_triggerCaption, &m_sensorsCaption}) {
        caption->set_line_wrap(false);
        caption->set_alignment(1.0f, 0.0f);
    }
    m_battery.set_line_wrap(false);
    m_battery.set_alignment(0.5f, 0.5f);
    for (Gtk::Label* value : {&m_instructions, &m_settings, &m_trigger, &m_sensors})
        value->set_alignment(0.0f, 0.0f);

    SetHelpTopic(D::kHelpTopic); // "RemoteSetup.html"
    AddActionButtons(true, false, false);
    AddCommandButton(m_examine, D::kIDExamine, L"IDC_WENDRIX_REMOTE_SETUP_EXAMINE");
    m_examine.set_can_default(true);
    m_examine.grab_default();
    // OK, made after it, ends up as the default.
    AddActionButtons(false, true, true);
    // From the left: Help, Examine, Cancel, OK.
    get_action_area()->reorder_child(m_examine, 1);
    m_examine.signal_clicked().connect(sigc::mem_fun(*this, &LXWendrixRemoteSetupDlg::OnExamineButton));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &source);
}

LXWendrixRemoteSetupDlg::~LXWendrixRemoteSetupDlg() {
    SetLogic(nullptr);
}

void LXWendrixRemoteSetupDlg::OnExamineButton() {
    if (!IsSuppressingEvents())
        m_logic.OnExamine();
}
