// The power meter's logging set-up window: its layout, its controls' events and its run.
#include "Linux/gtk/dialogs/devices/LXWURemoteSetupDlg.h"

#include <string>

namespace {
using D = GWURemoteSetupDlg;

// A frame's caption as a control of its own, so that the logic can title the group.
void EnterFrameLabel(LXDialog& dialog, Gtk::Frame& frame, int32_t id) {
    if (auto* label = dynamic_cast<Gtk::Label*>(frame.get_label_widget()))
        dialog.AddControl(id, label);
}
} // namespace

LXWURemoteSetupDlg::LXWURemoteSetupDlg(GKDXWattsUpSource& meter)
    : LXDialog(true), fRecord(GWURemoteSetupDlg::MakeRecord(meter)) {
    BeginLayout(m_fixed, L"IDD_WU_REMOTE_SETUP");
    AddLabel(m_fixed, m_info, D::kIDInfo, L"IDC_WU_RS_INFO");
    AddFrame(m_fixed, m_channelFrame, L"IDC_WU_RS_CHANNEL_BOX");
    EnterFrameLabel(*this, m_channelFrame, D::kIDChannelBoxName);
    for (size_t box = 0; box < m_channels.size(); ++box) {
        const auto index = static_cast<int32_t>(box);
        AddButton(m_fixed, m_channels[box], D::kIDFirstChannelBox + index,
                  L"IDC_WU_RS_CHANNEL" + std::to_wstring(box + 1));
        m_channels[box].signal_toggled().connect(
            UserAction([this, index] { m_logic.OnChannelCheckBox(index); }));
    }
    AddSized(m_fixed, m_scroll, D::kIDChannelScroll, L"IDC_WU_RS_SCROLL");
    m_scroll.signal_value_changed().connect(UserAction([this] { m_logic.OnChannelScroll(); }));
    AddFrame(m_fixed, m_settingsFrame, L"IDC_WU_RS_SETTINGS_BOX");
    EnterFrameLabel(*this, m_settingsFrame, D::kIDSettingsBoxName);
    AddLabel(m_fixed, m_intervalPrefix, D::kIDIntervalPrefix, L"IDC_WU_RS_INTERVAL_PREFIX",
             Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_interval, D::kIDInterval, L"IDC_WU_RS_INTERVAL");
    AddLabel(m_fixed, m_intervalPostfix, D::kIDIntervalPostfix, L"IDC_WU_RS_INTERVAL_POSTFIX");
    AddLabel(m_fixed, m_fullMemoryLabel, D::kIDFullMemoryLabel, L"IDC_WU_RS_FULL_MEM_LABEL",
             Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(m_fixed, m_fullMemory, D::kIDFullMemoryPopup, L"IDC_WU_RS_FULL_MEM");
    AddLabel(m_fixed, m_settingsSummary, D::kIDSettingsSummary, L"IDC_WU_RS_SETTINGS_SUMMARY");
    AddLabel(m_fixed, m_durationSummary, D::kIDDurationSummary, L"IDC_WU_RS_DURATION_SUMMARY");
    // The one-line captions stand against their fields; the summaries start at the top of their places.
    for (Gtk::Label* caption : {&m_intervalPrefix, &m_fullMemoryLabel}) {
        caption->set_line_wrap(false);
        caption->set_alignment(1.0f, 0.5f);
    }
    m_intervalPostfix.set_alignment(0.0f, 0.5f);
    for (Gtk::Label* text : {&m_info, &m_settingsSummary, &m_durationSummary})
        text->set_alignment(0.0f, 0.0f);
    m_interval.signal_changed().connect(UserAction([this] { m_logic.OnIntervalEdited(); }));
    m_fullMemory.signal_changed().connect(UserAction([this] { m_logic.OnMemoryFullHandlerPopup(); }));
    SetHelpTopic(D::kHelpTopic);
    AddActionButtons(true, true, true);
    show_all_children();
    // Five boxes hold the meter's four quantities: the bar has nothing to move then.
    if (fRecord.m_channelNames.size() <= m_channels.size())
        m_scroll.hide();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &fRecord);
}

LXWURemoteSetupDlg::~LXWURemoteSetupDlg() {
    SetLogic(nullptr);
}

void LXWURemoteSetupDlg::EndDialog(bool ok) {
    fEnded = true;
    LXDialog::EndDialog(ok);
}

bool LXWURemoteSetupDlg::Run() {
    // The meter failed as the window was made: its message has been shown, and there is nothing to set up.
    if (fEnded)
        return false;
    return run() == Gtk::RESPONSE_OK && GWURemoteSetupDlg::KeepRecordOnMeter(fRecord);
}
