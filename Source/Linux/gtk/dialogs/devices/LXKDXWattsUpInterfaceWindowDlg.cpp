// The power meter's sensor-setup window.
#include "Linux/gtk/dialogs/devices/LXKDXWattsUpInterfaceWindowDlg.h"

#include "dialogs/devices/GKDXWattsUpInterface.h"

#include <string>

LXKDXWattsUpInterfaceWindowDlg::LXKDXWattsUpInterfaceWindowDlg(GKDXWattsUpInterface& logic)
    : LXInterfaceWindow(logic), fMeter(logic) {
    using T = GKDXWattsUpInterface;
    logic.SetPlatformDialog(GetHandle());
    BeginLayout(m_fixed, L"IDD_SENSOR_SETUP_WATTSUP", false);
    AddLabel(m_fixed, m_info, T::kIDInfo, L"IDC_WU_INFO");
    // The description's lines start at the top of its place, however many the meter gives.
    m_info.set_alignment(0.0f, 0.0f);
    AddFrame(m_fixed, m_channelFrame, L"IDC_STATIC_CHANNELS");
    for (size_t box = 0; box < m_channels.size(); ++box) {
        const auto index = static_cast<int32_t>(box);
        AddButton(m_fixed, m_channels[box], T::kIDFirstChannelBox + index,
                  L"IDC_WU_CHANNEL" + std::to_wstring(box + 1));
        m_channels[box].signal_toggled().connect(UserAction([this, index] {
            fMeter.OnChannelCheckBox(index);
            // A refused change (the last channel on) is put back by the logic; the source's flags
            // are shown as they now stand.
            fMeter.UpdateMeterInfo();
        }));
    }
    AddFrame(m_fixed, m_settingsFrame, L"IDC_STATIC_SETTINGS");
    AddLabel(m_fixed, m_rateLabel, 0, L"IDC_STATIC_RATE", Gtk::JUSTIFY_RIGHT);
    m_rateLabel.set_alignment(1.0f, 0.5f);
    AddEntry(m_fixed, m_rate, T::kIDRate, L"IDC_WU_RATE");
    AddLabel(m_fixed, m_currencyLabel, 0, L"IDC_STATIC_CURRENCY", Gtk::JUSTIFY_RIGHT);
    m_currencyLabel.set_alignment(1.0f, 0.5f);
    AddFixedHeight(m_fixed, m_currency, T::kIDCurrency, L"IDC_WU_CURRENCY");
    AddLabel(m_fixed, m_secondLabel, 0, L"IDC_STATIC_SECOND_VALUE", Gtk::JUSTIFY_RIGHT);
    m_secondLabel.set_alignment(1.0f, 0.5f);
    AddEntry(m_fixed, m_second, T::kIDSecondValue, L"IDC_WU_SECOND_VALUE");
    AddButton(m_fixed, m_apply, T::kIDApply, L"IDC_WU_APPLY");
    AddHelpButton(m_fixed, m_help);
    m_rate.signal_changed().connect(UserAction([this] { fMeter.OnUserSettingEdited(); }));
    m_second.signal_changed().connect(UserAction([this] { fMeter.OnUserSettingEdited(); }));
    m_currency.signal_changed().connect(UserAction([this] { fMeter.OnUserSettingEdited(); }));
    m_apply.signal_clicked().connect(UserAction([this] { fMeter.ApplyUserSettings(); }));
    EndLayout();
    // The fifth box has no channel; the logic shows the boxes that have one when it is shown.
    m_channels.back().hide();
    UpdateControls();
}

LXKDXWattsUpInterfaceWindowDlg::~LXKDXWattsUpInterfaceWindowDlg() {
    // A window that goes without its host leaves the logic no controls of its.
    if (fMeter.GetPlatformDialog() == GetHandle())
        fMeter.SetPlatformDialog(nullptr);
}

void LXKDXWattsUpInterfaceWindowDlg::UpdateControls() {
    fMeter.UpdateMeterInfo();
}

void LXKDXWattsUpInterfaceWindowDlg::EnableControls(bool sensitive) {
    m_rate.set_sensitive(sensitive);
    m_second.set_sensitive(sensitive);
    m_currency.set_sensitive(sensitive);
    // Apply comes back with the next edit.
    if (!sensitive)
        m_apply.set_sensitive(false);
}
