// The older multi-channel interface's sensor-setup controls: their layout, sensitivity, fonts and
// the pictures of the icons folder.
#include "Linux/gtk/LXKDXTessaroWindowControls.h"

#include "Linux/gtk/LXKDXTessaroInterfaceWindow.h"
#include "Linux/gtk/LXShellUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gdkmm/pixbuf.h>
#include <gtkmm/stock.h>

#include <algorithm>
#include <initializer_list>

namespace {

// The controls of a channel, with the channel number added to these.
const wchar_t* const kFrameNames[] = {L"IDC_STATIC_CH1", L"IDC_STATIC_CH2", L"IDC_STATIC_CH3",
                                      L"IDC_STATIC_CH4", L"IDC_STATIC_CH5", L"IDC_STATIC_CH6"};
const wchar_t* const kWaveformNames[] = {L"IDC_ANALOG_OUT1_DC",        L"IDC_ANALOG_OUT2_RAMP_UP",
                                         L"IDC_ANALOG_OUT3_RAMP_DOWN", L"IDC_ANALOG_OUT4_TRIANGLE",
                                         L"IDC_ANALOG_OUT5_SQUARE",    L"IDC_ANALOG_OUT6_SINE"};

std::wstring Numbered(const wchar_t* stem, int32_t n) {
    return stem + std::to_wstring(n);
}

} // namespace

const wchar_t* const LXKDXTessaroWindowControls::kWaveformPictures[6] = {
    L"res/analogOutDC.bmp",       L"res/analogOutRampUp.bmp", L"res/analogOutRampDown.bmp",
    L"res/analogOutTriangle.bmp", L"res/analogOutSquare.bmp", L"res/analogOutSine.bmp"};

LXKDXTessaroWindowControls::LXKDXTessaroWindowControls() = default;

LXKDXTessaroWindowControls::~LXKDXTessaroWindowControls() = default;

LXWidgetSensorSiteButton& LXKDXTessaroWindowControls::ChannelButton(int32_t channel) {
    GASSERT(channel >= 1 && channel <= kChannels, L"no such channel");
    return m_Channels[std::clamp(channel, 1, int32_t(kChannels)) - 1].button;
}

void LXKDXTessaroWindowControls::Build(LXKDXTessaroInterfaceWindow& window, const std::wstring& layout) {
    using Window = LXKDXTessaroInterfaceWindow;
    window.BeginLayout(m_Fixed, layout, false);
    for (int32_t n = 1; n <= kChannels; ++n) {
        SChannel& channel = m_Channels[n - 1];
        window.AddFrame(m_Fixed, channel.frame, kFrameNames[n - 1]);
        window.AddControl(Window::kIDChannelFrameBase + n, &channel.frame);
        window.AddSized(m_Fixed, channel.button, Window::kIDChannelButtonBase + n,
                        Numbered(L"IDC_BUTTON_CHANNEL", n));
    }
    window.AddLabel(m_Fixed, m_InterfaceInfoLabel, Window::kIDInterfaceInfo, L"IDC_INTERFACE_INFO");
    window.AddButton(m_Fixed, m_UpdateFirmwareButton, Window::kIDUpdateFirmware, L"IDC_UPDATE_FIRMWARE");
    window.AddButton(m_Fixed, m_IdentifyButton, Window::kIDIdentify, L"IDC_IDENTIFY");
    window.AddSized(m_Fixed, m_AnalogSensorList, Window::kIDAnalogSensorList, L"IDC_LISTBOX_ANALOGPROBES");
    window.AddLabel(m_Fixed, m_AnalogCatalogLabel, kIDAnalogCatalogName, L"IDC_STATIC_ANALOGCATALOG_NAME");
    window.AddSized(m_Fixed, m_DigitalSensorList, Window::kIDDigitalSensorList, L"IDC_LISTBOX_DIGITALPROBES");
    window.AddLabel(m_Fixed, m_DigitalCatalogLabel, kIDDigitalCatalogName, L"IDC_STATIC_DIGITALCATALOG_NAME");
    for (int32_t n = 1; n <= kChannels; ++n) {
        SChannelTexts& texts = m_ChannelTexts[n - 1];
        window.AddLabel(m_Fixed, texts.name, Window::kIDSensorNameBase + n, Numbered(L"IDC_NAME_CH", n));
        window.AddLabel(m_Fixed, texts.reading, Window::kIDReadingBase + n, Numbered(L"IDC_READOUT_CH", n));
    }
    // The waveform pictures keep their own size and colours; only their places are laid out.
    for (int32_t k = 1; k <= Window::kAnalogOutPictures; ++k) {
        Gtk::Image& image = m_AnalogOutImages[k - 1];
        LoadIconPicture(image, kWaveformPictures[k - 1], false);
        const int32_t y = window.LayoutNumber(window.LayoutKey(kWaveformNames[k - 1], L"_Y"));
        m_Fixed.put(image, window.LayoutNumber(window.LayoutKey(kWaveformNames[k - 1], L"_X")), y);
        window.AddControl(Window::kIDAnalogOutBase + k, &image);
    }
    window.AddButton(m_Fixed, m_EnhancedTimingCheck, Window::kIDEnhancedTiming,
                     L"IDC_TESSARO_ENHANCED_TIMING_CB");
    window.AddLabel(m_Fixed, m_AnalogOutLabel, kIDAnalogOutText, L"IDC_TESSARO_INTERFACE_ANALOG_OUT_TEXT");
    // The stock Help button at its natural size.
    m_HelpButton.set_use_underline(true);
    m_HelpButton.set_use_stock(true);
    m_HelpButton.set_label(Gtk::Stock::HELP.id);
    m_HelpButton.signal_clicked().connect(sigc::mem_fun(window, &Window::OnHelpButton));
    const int32_t helpY = window.LayoutNumber(window.LayoutKey(L"IDC_HELP_BUTTON", L"_Y"));
    m_Fixed.put(m_HelpButton, window.LayoutNumber(window.LayoutKey(L"IDC_HELP_BUTTON", L"_X")), helpY);
    window.AddControl(LXDialog::kHelpButtonID, &m_HelpButton);

    m_IdentifyButton.signal_clicked().connect(sigc::mem_fun(window, &Window::OnIdentifyButton));
    m_UpdateFirmwareButton.signal_clicked().connect(sigc::mem_fun(window, &Window::OnUpdateFirmwareButton));
    m_EnhancedTimingCheck.signal_clicked().connect(sigc::mem_fun(window, &Window::OnEnhancedTimingToggled));
}

void LXKDXTessaroWindowControls::SetSensitive(bool sensitive) {
    m_UpdateFirmwareButton.set_sensitive(sensitive);
    m_IdentifyButton.set_sensitive(sensitive);
    m_AnalogSensorList.set_sensitive(sensitive);
    m_DigitalSensorList.set_sensitive(sensitive);
    m_EnhancedTimingCheck.set_sensitive(sensitive);
}

void LXKDXTessaroWindowControls::ScaleFonts(double factor) {
    for (SChannel& channel : m_Channels) {
        LXDialog::ScaleWidgetFont(&channel.frame, factor);
        LXDialog::ScaleWidgetFont(&channel.button, factor);
    }
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{
             &m_InterfaceInfoLabel, &m_UpdateFirmwareButton, &m_HelpButton, &m_IdentifyButton,
             &m_AnalogSensorList, &m_AnalogCatalogLabel, &m_DigitalSensorList, &m_DigitalCatalogLabel})
        LXDialog::ScaleWidgetFont(widget, factor);
    for (SChannelTexts& texts : m_ChannelTexts) {
        LXDialog::ScaleWidgetFont(&texts.name, factor);
        LXDialog::ScaleWidgetFont(&texts.reading, factor);
    }
    for (Gtk::Image& image : m_AnalogOutImages)
        LXDialog::ScaleWidgetFont(&image, factor);
    LXDialog::ScaleWidgetFont(&m_EnhancedTimingCheck, factor);
    LXDialog::ScaleWidgetFont(&m_AnalogOutLabel, factor);
}

void LXKDXTessaroWindowControls::SetupCatalogs(const std::vector<SSensorRecord>& records,
                                               const std::wstring& title, bool analog) {
    (analog ? m_AnalogSensorList : m_DigitalSensorList).InitWithSensorList(records, title, analog);
}
