// The analog-output window: waveform pop-up, frequency and amplitude fields with their ranges, the
// create-user-constants box, and Help, Cancel, OK.
#include "Linux/gtk/dialogs/devices/LXAnalogOutDlg.h"

// Builds the window from its layout, then lets the logic fill it from the caller's record. From
// then on the waveform pop-up's changes go to the logic, except while events are suppressed. The
// logic stays attached to the base dialog until the destructor detaches it.
LXAnalogOutDlg::LXAnalogOutDlg(SAnalogOutSettings& record) : LXDialog(true) {
    using T = GAnalogOutDlg;
    BeginLayout(m_fixed, L"IDD_ANALOG_OUT");
    AddLabel(m_fixed, m_waveformLabel, 0, L"IDC_STATICIDD_ANALOG_OUT57", Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(m_fixed, m_waveform, T::kWaveformPopup, L"IDC_ANALOG_OUT_WAVEFORM_COMBO");
    AddLabel(m_fixed, m_frequencyLabel, 0, L"IDC_STATICIDD_ANALOG_OUT58", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_frequency, T::kFrequency, L"IDC_ANALOG_OUT_FREQUENCY_ET");
    AddLabel(m_fixed, m_frequencyRange, T::kFrequencyRange, L"IDC_ANALOG_OUT_FREQ_RANGE_ST");
    AddLabel(m_fixed, m_amplitudeLabel, 0, L"IDC_STATICIDD_ANALOG_OUT59", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_amplitude, T::kAmplitude, L"IDC_ANALOG_OUT_AMPLITUDE_ET");
    AddLabel(m_fixed, m_amplitudeRange, T::kAmplitudeRange, L"IDC_ANALOG_OUT_AMP_RANGE_ST");
    AddButton(m_fixed, m_createConstants, T::kCreateConstants, L"IDC_ANALOG_OUT_CREATE_USER_CONSTANTS_CB");
    SetHelpTopic(T::kHelpPage);
    AddActionButtons(true, true, true);
    m_waveform.signal_changed().connect(sigc::mem_fun(*this, &LXAnalogOutDlg::OnWaveformComboChanged));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXAnalogOutDlg::~LXAnalogOutDlg() {
    // m_logic is destroyed before the LXDialog base, so the base must let go of it first.
    SetLogic(nullptr);
}

void LXAnalogOutDlg::OnWaveformComboChanged() {
    // GTK emits changed when the program sets the pop-up too, so the handler has to ask whether
    // events are suppressed.
    if (!IsSuppressingEvents())
        m_logic.OnWaveform();
}
