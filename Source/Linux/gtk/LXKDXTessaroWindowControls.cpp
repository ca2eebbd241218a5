// The older multi-channel interface's sensor-setup controls: their layout, sensitivity, fonts and
// the pictures of the icons folder.
#include "Linux/gtk/LXKDXTessaroWindowControls.h"

#include "Linux/gtk/LXKDXTessaroInterfaceWindow.h"
#include "Linux/gtk/LXShellUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gdkmm/pixbuf.h>

namespace {

// Lays out the controls, connects their clicks and handles the analog output's pictures and off
// text. The layout names here and the picture files below are parallel arrays, indexed by waveform
// number minus 1, so a change of order in one needs the same change in the other. Build does the
// placing and the connecting in one pass, which is why it takes the concrete window class.
const wchar_t* const kWaveformNames[] = {L"IDC_ANALOG_OUT1_DC",        L"IDC_ANALOG_OUT2_RAMP_UP",
                                         L"IDC_ANALOG_OUT3_RAMP_DOWN", L"IDC_ANALOG_OUT4_TRIANGLE",
                                         L"IDC_ANALOG_OUT5_SQUARE",    L"IDC_ANALOG_OUT6_SINE"};

} // namespace

// Waveform 4, for example, takes entry 3 of both arrays: the triangle's file here and the
// triangle's layout name above.
const wchar_t* const LXKDXTessaroWindowControls::kWaveformPictures[6] = {
    L"res/analogOutDC.bmp",       L"res/analogOutRampUp.bmp", L"res/analogOutRampDown.bmp",
    L"res/analogOutTriangle.bmp", L"res/analogOutSquare.bmp", L"res/analogOutSine.bmp"};

LXKDXTessaroWindowControls::LXKDXTessaroWindowControls() = default;

LXKDXTessaroWindowControls::~LXKDXTessaroWindowControls() = default;

void LXKDXTessaroWindowControls::Build(LXKDXTessaroInterfaceWindow& window, const std::wstring& layout) {
    using Window = LXKDXTessaroInterfaceWindow;
    BuildChannels(window, layout);
    BuildButtonsAndLists(window);
    BuildChannelTexts(window);
    // The waveform pictures keep their own size and colours; only their places are laid out.
    for (int32_t k = 1; k <= Window::kAnalogOutPictures; ++k) {
        Gtk::Image& image = m_AnalogOutImages[k - 1];
        LoadIconPicture(image, kWaveformPictures[k - 1], false);
        // Only the _X and _Y numbers are read for a picture, no width or height.
        const int32_t y = window.LayoutNumber(window.LayoutKey(kWaveformNames[k - 1], L"_Y"));
        m_Fixed.put(image, window.LayoutNumber(window.LayoutKey(kWaveformNames[k - 1], L"_X")), y);
        // The id is the base plus the waveform number, not the array index, so the first picture
        // is at base + 1. The refresh relies on this to compute ids.
        window.AddControl(Window::kIDAnalogOutBase + k, &image);
    }
    // The output switched off stands where the first picture would, beside the caption.
    m_AnalogOutOffLabel.set_label(WideToUTF8String(GetStringByKey(L"IDSX_ANALOG_WAVE1")));
    // It shares the first picture's coordinates, so the two would overlap if both were visible;
    // ShowOutputOff must hide the text whenever a picture shows.
    m_Fixed.put(m_AnalogOutOffLabel, window.LayoutNumber(window.LayoutKey(kWaveformNames[0], L"_X")),
                window.LayoutNumber(window.LayoutKey(kWaveformNames[0], L"_Y")));
    window.AddButton(m_Fixed, m_EnhancedTimingCheck, Window::kIDEnhancedTiming,
                     L"IDC_TESSARO_ENHANCED_TIMING_CB");
    window.AddLabel(m_Fixed, m_AnalogOutLabel, kIDAnalogOutText, L"IDC_TESSARO_INTERFACE_ANALOG_OUT_TEXT");
    BuildHelp(window);
    m_HelpButton.signal_clicked().connect(sigc::mem_fun(window, &Window::OnHelpButton));

    m_IdentifyButton.signal_clicked().connect(sigc::mem_fun(window, &Window::OnIdentifyButton));
    m_UpdateFirmwareButton.signal_clicked().connect(sigc::mem_fun(window, &Window::OnUpdateFirmwareButton));
    m_EnhancedTimingCheck.signal_clicked().connect(sigc::mem_fun(window, &Window::OnEnhancedTimingToggled));
}

void LXKDXTessaroWindowControls::ShowOutputOff(bool off) {
    if (off)
        m_AnalogOutOffLabel.show();
    else
        m_AnalogOutOffLabel.hide();
}

// The pictures, the off text and the caption are not switched.
void LXKDXTessaroWindowControls::SetSensitive(bool sensitive) {
    SetSharedSensitive(sensitive);
    m_EnhancedTimingCheck.set_sensitive(sensitive);
}

void LXKDXTessaroWindowControls::ScaleFonts(double factor) {
    ScaleSharedFonts(factor);
    for (Gtk::Image& image : m_AnalogOutImages)
        LXDialog::ScaleWidgetFont(&image, factor);
    LXDialog::ScaleWidgetFont(&m_EnhancedTimingCheck, factor);
    LXDialog::ScaleWidgetFont(&m_AnalogOutLabel, factor);
    // The off text has no id in the window's map, so it is scaled through the member, whether it
    // is visible at the moment or not.
    LXDialog::ScaleWidgetFont(&m_AnalogOutOffLabel, factor);
}
