// The controls of the handheld interface's sensor-setup windows: their layout, handlers,
// sensitivity and fonts, the windows' titles and the source check.
#include "Linux/gtk/LXKDXOmbrixWindowControls.h"

#include "Linux/gtk/LXKDXOmbrixInterfaceWindow.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

// Builds, connects and switches one set of controls for two window forms. Build places the
// controls and enters them under their ids, and Wire then binds their clicks to the window's
// handlers. The form handed to each of these two decides whether the microphone pair takes part;
// its members exist in either form but are laid out only in the normal one. SetSensitive and
// ScaleFonts run the shared part of the base first and add the controls declared here.
LXKDXOmbrixWindowControls::LXKDXOmbrixWindowControls() = default;

LXKDXOmbrixWindowControls::~LXKDXOmbrixWindowControls() = default;

void LXKDXOmbrixWindowControls::Build(LXDialog& window, const std::wstring& layout, EForm form) {
    using Base = LXKDXOmbrixInterfaceWindow;
    const bool small = form == EForm::kSmall;
    // Comes first: it is the step that receives the layout's name, and the later ones place their
    // controls into the area set up from it.
    BuildChannels(window, layout);
    if (small)
        window.AddLabel(m_Fixed, m_QuinIOVersionLabel, Base::kIDLibraryVersion,
                        L"IDC_INTERFACE_QuinIO_VERSION");
    BuildButtonsAndLists(window);
    BuildChannelTexts(window);
    // AddFrame is given no id, so the helper enters the frame itself; without that a lookup by id
    // would not find it.
    auto frame = [&](Gtk::Frame& builtIn, int32_t id, const wchar_t* control) {
        window.AddFrame(m_Fixed, builtIn, control);
        window.AddControl(id, &builtIn);
    };
    // The frame is built at a different point in each form. This condition and the one below are
    // exact opposites, so it is added exactly once.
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
    BuildHelp(window);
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

// Only visibility changes: both widgets keep their place and their id. A later show_all() on a
// parent would bring them back, so this belongs after the calls that show the contents.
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
    // The cast gives null for a null pointer as well as for another class, so a missing source and
    // a mini one both answer false.
    return dynamic_cast<GKDXOmbrixSource*>(source) != nullptr;
}

// The microphone pair is left alone here and is reached through its accessors.
void LXKDXOmbrixWindowControls::SetSensitive(bool sensitive) {
    SetSharedSensitive(sensitive);
    m_TemperatureCheck.set_sensitive(sensitive);
    m_ConfigureTemperatureButton.set_sensitive(sensitive);
}

// The list follows the small form: the version line is in, the microphone pair is out. A control
// added to that form has to be added here too, or it keeps its full-size font.
void LXKDXOmbrixWindowControls::ScaleFonts(double factor) {
    ScaleSharedFonts(factor);
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{&m_QuinIOVersionLabel, &m_TemperatureCheck,
                                                                   &m_ConfigureTemperatureButton,
                                                                   &m_Channel7Frame, &m_Channel8Frame})
        LXDialog::ScaleWidgetFont(widget, factor);
}
