// The controls of the handheld interface's sensor-setup windows: their layout, sensitivity, fonts,
// sensor lists and the interface picture.
#include "Linux/gtk/LXKDXOmbrixWindowControls.h"

#include "Linux/gtk/LXKDXOmbrixInterfaceWindow.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "app/GApplicationBrain.h"
#include "collect/GKDXBrain.h"
#include "collect/GKDXOmbrixSource.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gdkmm/pixbuf.h>
#include <glibmm/error.h>
#include <gtkmm/stock.h>

namespace {

// Channel n's control names ("IDC_STATIC_CH" and so on with its number).
std::wstring Numbered(const wchar_t* stem, int32_t channel) {
    return stem + std::to_wstring(channel);
}

} // namespace

LXKDXOmbrixWindowControls::LXKDXOmbrixWindowControls() = default;

LXKDXOmbrixWindowControls::~LXKDXOmbrixWindowControls() = default;

LXWidgetSensorSiteButton& LXKDXOmbrixWindowControls::ChannelButton(int32_t channel) {
    const int32_t n = channel < 1 ? 1 : channel > kChannels ? kChannels : channel;
    return m_Channels[n - 1].button;
}

void LXKDXOmbrixWindowControls::Build(LXDialog& window, const std::wstring& layout, EForm form) {
    using Base = LXKDXOmbrixInterfaceWindow;
    const bool small = form == EForm::kSmall;
    window.BeginLayout(m_Fixed, layout, false);
    for (int32_t n = 1; n <= kChannels; ++n) {
        SChannel& channel = m_Channels[n - 1];
        window.AddFrame(m_Fixed, channel.frame, Numbered(L"IDC_STATIC_CH", n));
        window.AddControl(Base::kIDChannelFrameBase + n, &channel.frame);
        window.AddSized(m_Fixed, channel.button, Base::kIDChannelButtonBase + n,
                        Numbered(L"IDC_BUTTON_CHANNEL", n));
    }
    window.AddLabel(m_Fixed, m_InterfaceInfoLabel, Base::kIDInterfaceInfo, L"IDC_INTERFACE_INFO");
    if (small)
        window.AddLabel(m_Fixed, m_QuinIOVersionLabel, Base::kIDLibraryVersion,
                        L"IDC_INTERFACE_QuinIO_VERSION");
    window.AddButton(m_Fixed, m_UpdateFirmwareButton, Base::kIDUpdateFirmware, L"IDC_UPDATE_FIRMWARE");
    window.AddButton(m_Fixed, m_IdentifyButton, Base::kIDIdentify, L"IDC_IDENTIFY");
    window.AddSized(m_Fixed, m_AnalogSensorList, Base::kIDAnalogSensorList, L"IDC_LISTBOX_ANALOGPROBES");
    window.AddLabel(m_Fixed, m_AnalogCatalogLabel, kIDAnalogCatalogName, L"IDC_STATIC_ANALOGCATALOG_NAME");
    window.AddSized(m_Fixed, m_DigitalSensorList, Base::kIDDigitalSensorList, L"IDC_LISTBOX_DIGITALPROBES");
    window.AddLabel(m_Fixed, m_DigitalCatalogLabel, kIDDigitalCatalogName, L"IDC_STATIC_DIGITALCATALOG_NAME");
    for (int32_t n = 1; n <= kChannels; ++n) {
        SChannelTexts& texts = m_ChannelTexts[n - 1];
        window.AddLabel(m_Fixed, texts.name, Base::kIDSensorNameBase + n, Numbered(L"IDC_NAME_CH", n));
        window.AddLabel(m_Fixed, texts.reading, Base::kIDReadingBase + n, Numbered(L"IDC_READOUT_CH", n));
    }
    auto frame = [&](Gtk::Frame& builtIn, int32_t id, const wchar_t* control) {
        window.AddFrame(m_Fixed, builtIn, control);
        window.AddControl(id, &builtIn);
    };
    if (small)
        frame(m_Channel7Frame, kIDChannel7Frame, L"IDC_STATIC_CH7");
    window.AddButton(m_Fixed, m_TemperatureCheck, Base::kIDTemperatureCheck,
                     L"IDC_SENSOR_SETUP_OMBRIX_TEMPERATURE");
    window.AddButton(m_Fixed, m_ConfigureTemperatureButton, Base::kIDConfigureTemperature,
                     L"IDC_SENSOR_SETUP_OMBRIX_CONFIGURE_TEMPERATURE");
    if (!small) {
        window.AddButton(m_Fixed, m_MicrophoneCheck, Base::kIDMicrophoneCheck,
                         L"IDC_SENSOR_SETUP_OMBRIX_MICROPHONE");
        window.AddButton(m_Fixed, m_ConfigureMicrophoneButton, Base::kIDConfigureMicrophone,
                         L"IDC_SENSOR_SETUP_OMBRIX_CONFIGURE_MICROPHONE");
        frame(m_Channel7Frame, kIDChannel7Frame, L"IDC_STATIC_CH7");
    }
    frame(m_Channel8Frame, kIDChannel8Frame, L"IDC_STATIC_CH8");
    m_HelpButton.set_use_underline(true);
    m_HelpButton.set_use_stock(true);
    m_HelpButton.set_label(Gtk::Stock::HELP.id);
    // Its natural size, at the layout's place.
    const int32_t y = LXDialog::LayoutNumber(window.LayoutKey(L"IDC_HELP_BUTTON", L"_Y"));
    m_Fixed.put(m_HelpButton, LXDialog::LayoutNumber(window.LayoutKey(L"IDC_HELP_BUTTON", L"_X")), y);
    window.AddControl(LXDialog::kHelpButtonID, &m_HelpButton);
}

void LXKDXOmbrixWindowControls::Wire(LXKDXOmbrixInterfaceWindow& window, EForm form) {
    using Window = LXKDXOmbrixInterfaceWindow;
    m_HelpButton.signal_clicked().connect(
        sigc::mem_fun(window, &LXKDXMultiChannelInterfaceWindow::OnHelpButton));
    m_IdentifyButton.signal_clicked().connect(sigc::mem_fun(window, &Window::OnIdentifyButton));
    m_UpdateFirmwareButton.signal_clicked().connect(sigc::mem_fun(window, &Window::OnUpdateFirmwareButton));
    m_TemperatureCheck.signal_clicked().connect(sigc::mem_fun(window, &Window::OnTemperatureCheckClicked));
    m_ConfigureTemperatureButton.signal_clicked().connect(
        sigc::mem_fun(window, &Window::OnConfigureTemperatureButton));
    if (form == EForm::kNormal) {
        // The microphone pair acts as the temperature pair does, on channel 8.
        m_MicrophoneCheck.signal_clicked().connect(sigc::mem_fun(window, &Window::OnMicrophoneCheckClicked));
        m_ConfigureMicrophoneButton.signal_clicked().connect(
            sigc::mem_fun(window, &Window::OnConfigureMicrophoneButton));
    }
}

std::string LXKDXOmbrixWindowControls::Title(bool handheld) {
    return GetNarrowStringByKey(handheld ? L"IDSX_INTERFACE_DLG_TITLE_OMBRIX"
                                         : L"IDSX_INTERFACE_DLG_TITLE_OMBRIX_MINI");
}

void LXKDXOmbrixWindowControls::HideMiniControls() {
    ChannelButton(4).hide();
    m_Channel7Frame.hide();
}

bool LXKDXOmbrixWindowControls::IsHandheldSource(uint32_t sourceID) {
    GKDXBrain* brain = GetKDXBrain(false);
    GKDXSource* source = brain != nullptr ? brain->GetSourceByID(sourceID) : nullptr;
    if (source == nullptr)
        GTRACE(L"Handheld window: no source " + std::to_wstring(sourceID) +
               L"; built as the mini interface's");
    return dynamic_cast<GKDXOmbrixSource*>(source) != nullptr;
}

void LXKDXOmbrixWindowControls::SetSensitive(bool sensitive) {
    m_UpdateFirmwareButton.set_sensitive(sensitive);
    m_IdentifyButton.set_sensitive(sensitive);
    m_AnalogSensorList.set_sensitive(sensitive);
    m_DigitalSensorList.set_sensitive(sensitive);
    m_TemperatureCheck.set_sensitive(sensitive);
    m_ConfigureTemperatureButton.set_sensitive(sensitive);
}

void LXKDXOmbrixWindowControls::ScaleFonts(double factor) {
    for (SChannel& channel : m_Channels) {
        LXDialog::ScaleWidgetFont(&channel.frame, factor);
        LXDialog::ScaleWidgetFont(&channel.button, factor);
    }
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{
             &m_InterfaceInfoLabel, &m_QuinIOVersionLabel, &m_UpdateFirmwareButton, &m_HelpButton,
             &m_IdentifyButton, &m_AnalogSensorList, &m_AnalogCatalogLabel, &m_DigitalSensorList,
             &m_DigitalCatalogLabel})
        LXDialog::ScaleWidgetFont(widget, factor);
    for (SChannelTexts& texts : m_ChannelTexts) {
        LXDialog::ScaleWidgetFont(&texts.name, factor);
        LXDialog::ScaleWidgetFont(&texts.reading, factor);
    }
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{
             &m_TemperatureCheck, &m_ConfigureTemperatureButton, &m_Channel7Frame, &m_Channel8Frame})
        LXDialog::ScaleWidgetFont(widget, factor);
}

void LXKDXOmbrixWindowControls::SetupCatalog(const std::vector<SSensorRecord>& records,
                                             const std::wstring& title, bool analog) {
    (analog ? m_AnalogSensorList : m_DigitalSensorList).InitWithSensorList(records, title, analog);
}
