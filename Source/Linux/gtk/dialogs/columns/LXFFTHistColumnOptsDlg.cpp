// The FFT and histogram column options window: layout and wiring to its logic.
#include "Linux/gtk/dialogs/columns/LXFFTHistColumnOptsDlg.h"

#include "core/OSDialogControls.h"
#include "data/SColumnDisplayOptions.h"

namespace {

using L = GFFTHistColumnOptsDlg;

} // namespace

LXFFTHistColumnOptsDlg::LXFFTHistColumnOptsDlg(SColumnDisplayOptions& options) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_FFT_HIST_COLUMN_OPTIONS_DIALOG");
    AddFrame(m_fixed, m_colorFrame, L"IDC_STATIC_GROUPIDD_FFT_HIST_COLUMN_OPTIONS_DIALOG59");
    AddSized(m_fixed, m_colorPicker, L::kColorPicker, L"IDC_FFT_HIST_COLUMN_OPTIONS_COLOR_PICKER");
    AddFixedHeight(m_fixed, m_colorCombo, L::kColorCombo, L"IDC_FFT_HIST_COLUMN_OPTIONS_COLOR_COMBO");
    AddFrame(m_fixed, m_precisionFrame, L"IDC_STATIC_GROUPIDD_FFT_HIST_COLUMN_OPTIONS_DIALOG60");
    AddFixedHeight(m_fixed, m_precision, L::kDigitsCombo, L"IDC_FFT_HIST_COLUMN_OPTIONS_PRECISION_COMBO");
    AddButton(m_fixed, m_forceScientific, L::kForceScientific,
              L"IDC_FFT_HIST_COLUMN_OPTIONS_FORCE_SCIENTIFIC");
    AddActionButtons(true, true, true);
    SetHelpTopic(kHelpPage);
    const int32_t group = NewRadioGroup();
    Gtk::RadioButton& decimalPlaces =
        AddRadio(m_fixed, group, L::kDecimalPlaces, L"IDC_FFT_HIST_COLUMN_OPTIONS_DECIMAL_PLACES");
    Gtk::RadioButton& sigFigs =
        AddRadio(m_fixed, group, L::kSigFigs, L"IDC_FFT_HIST_COLUMN_OPTIONS_SIG_FIGS");

    m_colorPicker.signal_clicked().connect(UserAction([this] { m_logic.OnColorPicker(); }));
    m_colorCombo.signal_changed().connect(UserAction([this] { m_logic.OnColorCombo(); }));
    decimalPlaces.signal_clicked().connect(UserAction([this] { m_logic.OnDecimalPlacesRadio(); }));
    sigFigs.signal_clicked().connect(UserAction([this] { m_logic.OnSigFigsRadio(); }));
    // A click decides a box that opened mixed, as the other options windows' boxes do; without it OK
    // would read the user's choice back as undecided.
    m_forceScientific.signal_clicked().connect(UserAction([this] { m_logic.OnForceScientific(); }));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &options);
}

LXFFTHistColumnOptsDlg::~LXFFTHistColumnOptsDlg() {
    SetLogic(nullptr);
}
