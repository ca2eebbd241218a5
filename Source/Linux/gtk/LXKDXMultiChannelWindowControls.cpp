// The controls both multi-channel families' sensor-setup windows share: their layout, sensitivity,
// fonts and sensor lists.
#include "Linux/gtk/LXKDXMultiChannelWindowControls.h"

#include "Linux/gtk/LXKDXMultiChannelInterfaceWindow.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "core/GUtils.h"

#include <gtkmm/stock.h>

#include <algorithm>
#include <initializer_list>

namespace {

// Channel n's control names ("IDC_STATIC_CH" and so on with its number).
std::wstring Numbered(const wchar_t* stem, int32_t channel) {
    // Builds, enables and scales the controls common to both window families. BuildChannels has to
    // run first, since it puts the area into the window and opens the layout; the other Build
    // pieces then add to the same m_Fixed, in whatever order the family's layout needs. Controls
    // are placed by layout name and entered under an id, by which the windows' refresh finds them.
    // Channels count from 1 in names and ids, but from 0 in the two arrays.
    return stem + std::to_wstring(channel);
}

} // namespace

LXKDXMultiChannelWindowControls::LXKDXMultiChannelWindowControls() = default;

LXKDXMultiChannelWindowControls::~LXKDXMultiChannelWindowControls() = default;

// It answers a reference, so even a bad number must end at an existing button: past the assertion
// the channel is clamped, 0 giving channel 1's button and 9 giving channel 6's, and the index
// stays within 0 to 5.
LXWidgetSensorSiteButton& LXKDXMultiChannelWindowControls::ChannelButton(int32_t channel) {
    GASSERT(channel >= 1 && channel <= kChannels, L"no such channel");
    return m_Channels[std::clamp(channel, 1, int32_t(kChannels)) - 1].button;
}

// The flag picks the list and is also handed on to it.
void LXKDXMultiChannelWindowControls::SetupCatalog(const std::vector<SSensorRecord>& records,
                                                   const std::wstring& title, bool analog) {
    (analog ? m_AnalogSensorList : m_DigitalSensorList).InitWithSensorList(records, title, analog);
}

void LXKDXMultiChannelWindowControls::BuildChannels(LXDialog& window, const std::wstring& layout) {
    using Window = LXKDXMultiChannelInterfaceWindow;
    window.BeginLayout(m_Fixed, layout, false);
    for (int32_t n = 1; n <= kChannels; ++n) {
        SChannel& channel = m_Channels[n - 1];
        // For n = 3 the frame takes its place from "IDC_STATIC_CH3".
        window.AddFrame(m_Fixed, channel.frame, Numbered(L"IDC_STATIC_CH", n));
        // AddFrame is given no id, so the frame is entered separately; AddSized below takes the
        // button's id itself. Channel 3 gets frame 2635 and button 1427.
        window.AddControl(Window::kIDChannelFrameBase + n, &channel.frame);
        window.AddSized(m_Fixed, channel.button, Window::kIDChannelButtonBase + n,
                        Numbered(L"IDC_BUTTON_CHANNEL", n));
    }
    window.AddLabel(m_Fixed, m_InterfaceInfoLabel, Window::kIDInterfaceInfo, L"IDC_INTERFACE_INFO");
}

void LXKDXMultiChannelWindowControls::BuildButtonsAndLists(LXDialog& window) {
    using Window = LXKDXMultiChannelInterfaceWindow;
    window.AddButton(m_Fixed, m_UpdateFirmwareButton, Window::kIDUpdateFirmware, L"IDC_UPDATE_FIRMWARE");
    window.AddButton(m_Fixed, m_IdentifyButton, Window::kIDIdentify, L"IDC_IDENTIFY");
    window.AddSized(m_Fixed, m_AnalogSensorList, Window::kIDAnalogSensorList, L"IDC_LISTBOX_ANALOGPROBES");
    // The caption ids 2630 and 2643 lie on either side of the frames' ids, 2633 to 2638. More
    // channels or a moved base must not run into them.
    window.AddLabel(m_Fixed, m_AnalogCatalogLabel, kIDAnalogCatalogName, L"IDC_STATIC_ANALOGCATALOG_NAME");
    window.AddSized(m_Fixed, m_DigitalSensorList, Window::kIDDigitalSensorList, L"IDC_LISTBOX_DIGITALPROBES");
    window.AddLabel(m_Fixed, m_DigitalCatalogLabel, kIDDigitalCatalogName, L"IDC_STATIC_DIGITALCATALOG_NAME");
}

void LXKDXMultiChannelWindowControls::BuildChannelTexts(LXDialog& window) {
    using Window = LXKDXMultiChannelInterfaceWindow;
    for (int32_t n = 1; n <= kChannels; ++n) {
        SChannelTexts& texts = m_ChannelTexts[n - 1];
        window.AddLabel(m_Fixed, texts.name, Window::kIDSensorNameBase + n, Numbered(L"IDC_NAME_CH", n));
        window.AddLabel(m_Fixed, texts.reading, Window::kIDReadingBase + n, Numbered(L"IDC_READOUT_CH", n));
    }
}

void LXKDXMultiChannelWindowControls::BuildHelp(LXDialog& window) {
    window.AddStockButton(m_Fixed, m_HelpButton, Gtk::Stock::HELP, LXDialog::kHelpButtonID,
                          L"IDC_HELP_BUTTON");
}

// The channel buttons and Help are left out; the windows' EnableControls sets the channel buttons
// itself.
void LXKDXMultiChannelWindowControls::SetSharedSensitive(bool sensitive) {
    m_UpdateFirmwareButton.set_sensitive(sensitive);
    m_IdentifyButton.set_sensitive(sensitive);
    m_AnalogSensorList.set_sensitive(sensitive);
    m_DigitalSensorList.set_sensitive(sensitive);
}

void LXKDXMultiChannelWindowControls::ScaleSharedFonts(double factor) {
    for (SChannel& channel : m_Channels) {
        LXDialog::ScaleWidgetFont(&channel.frame, factor);
        LXDialog::ScaleWidgetFont(&channel.button, factor);
    }
    // The element type is spelled out because the addresses have different pointer types, from
    // which no common type could be deduced.
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{
             &m_InterfaceInfoLabel, &m_UpdateFirmwareButton, &m_HelpButton, &m_IdentifyButton,
             &m_AnalogSensorList, &m_AnalogCatalogLabel, &m_DigitalSensorList, &m_DigitalCatalogLabel})
        LXDialog::ScaleWidgetFont(widget, factor);
    for (SChannelTexts& texts : m_ChannelTexts) {
        LXDialog::ScaleWidgetFont(&texts.name, factor);
        LXDialog::ScaleWidgetFont(&texts.reading, factor);
    }
}
