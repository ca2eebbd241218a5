// The FFT graph options window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/graph/LXGraphFFTOptionsDlg.h"

namespace {

using L = GGraphFFTOptionsDlg;

} // namespace

// Builds the FFT options window, wires its controls and hands the caller's record to m_logic,
// which does the work behind them. The constructor's order matters: controls exist before they are
// connected, and both are done before the logic starts on the window. After that, a user's click
// or edit goes through UserAction into one method of m_logic. The destructor detaches the logic
// from the base dialog again.
LXGraphFFTOptionsDlg::LXGraphFFTOptionsDlg(SGUIGraphFFTOptions& options) : LXDialog(true) {
    BuildControls();
    AddActionButtons(true, true, true);
    SetHelpTopic(L::kHelpPage);
    ConnectControls();
    // Makes every child visible, so it goes before Initialize; run afterwards, it would bring back
    // any control the logic had hidden.
    show_all_children();
    // The base class gets a pointer to a member of this object, which the destructor has to take
    // back.
    SetLogic(&m_logic);
    // Comes last because the logic fills the window from the record. It is given the address of
    // options, not a copy made here, so the record must stay in place while the dialog is in use.
    m_logic.Initialize(GetHandle(), &options);
}

LXGraphFFTOptionsDlg::~LXGraphFFTOptionsDlg() {
    // Members are destroyed before the base class destructor runs, so without this the base would
    // still point at an m_logic that no longer exists.
    SetLogic(nullptr);
}

void LXGraphFFTOptionsDlg::BuildControls() {
    Gtk::Fixed& a = m_fixed;
    // A single-page window: BeginLayout takes the Gtk::Fixed and the layout together, so there is
    // no closing AddLayoutPage call as on the notebook pages.
    BeginLayout(a, L"IDD_GRAPH_FFT_OPTIONS");
    AddFrame(a, m_titleFrame, L"IDC_STATIC_GROUPIDD_GRAPH_FFT_OPTIONS19");
    AddEntry(a, m_title, L::kTitleEdit, L"IDC_FFT_OPTIONS_GRAPH_TITLE");
    AddSized(a, m_insertSymbol, L::kInsertSymbolButton, L"IDC_GENERIC_INSERT_SYMBOL1");
    SetButtonImage(m_insertSymbol, m_insertSymbolImage, L"downarrow.png");
    AddSized(a, m_titleColorSwatch, L::kTitleColorSwatch, L"IDC_FFT_OPTIONS_TITLE_COLOR_PICKER");
    AddFixedHeight(a, m_titleColorCombo, L::kTitleColorPopup, L"IDC_FFT_OPTIONS_TITLE_COLOR_COMBO");

    AddFrame(a, m_legendFrame, L"IDC_STATIC_GROUPIDD_GRAPH_FFT_OPTIONS20");
    AddButton(a, m_showLegend, L::kLegendCheck, L"IDC_FFT_OPTIONS_SHOW_LEGEND");
    AddButton(a, m_peakFrequency, L::kPeakFrequencyCheck, L"IDC_FFT_OPTIONS_PEAK_FREQUENCY");
    AddFrame(a, m_filterFrame, L"IDC_STATIC_GROUPIDD_GRAPH_FFT_OPTIONS21");
    AddButton(a, m_highPass, L::kHighPassCheck, L"IDC_FFT_OPTIONS_HIGH_PASS_FILTER");
    AddButton(a, m_window, L::kWindowCheck, L"IDC_FFT_OPTIONS_WINDOW");

    AddFrame(a, m_ticksFrame, L"IDC_STATIC_GROUPIDD_GRAPH_FFT_OPTIONS22");
    // Caption and frame numbers run separately: this caption ends in 21, as does the filter frame
    // above, yet the two keys name different entries.
    AddLabel(a, m_majorTickCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS21");
    AddFixedHeight(a, m_majorTickStyle, L::kMajorTickStylePopup, L"IDC_FFT_OPTIONS_MAJORTICK_STYLE");
    AddSized(a, m_majorTickColorSwatch, L::kMajorTickColorSwatch, L"IDC_FFT_OPTIONS_MAJORTICK_COLOR_PICKER");
    AddFixedHeight(a, m_majorTickColorCombo, L::kMajorTickColorPopup,
                   L"IDC_FFT_OPTIONS_MAJORTICK_COLOR_COMBO");
    AddLabel(a, m_minorTickCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS22");
    AddFixedHeight(a, m_minorTickStyle, L::kMinorTickStylePopup, L"IDC_FFT_OPTIONS_MINORTICK_STYLE");
    AddSized(a, m_minorTickColorSwatch, L::kMinorTickColorSwatch, L"IDC_FFT_OPTIONS_MINORTICK_COLOR_PICKER");
    AddFixedHeight(a, m_minorTickColorCombo, L::kMinorTickColorPopup,
                   L"IDC_FFT_OPTIONS_MINORTICK_COLOR_COMBO");

    AddFrame(a, m_columnsFrame, L"IDC_STATIC_GROUPIDD_GRAPH_FFT_OPTIONS23");
    AddLabel(a, m_baseColumnCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS23");
    AddFixedHeight(a, m_baseColumn, L::kBaseColumnPopup, L"IDC_FFT_OPTIONS_BASE_COLUMN");
    AddLabel(a, m_treeCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS24");
    AddSized(a, m_columnTree, L::kColumnTree, L"IDC_FFT_OPTIONS_DATA_BROWSER");

    AddFrame(a, m_frequencyFrame, L"IDC_STATIC_GROUPIDD_GRAPH_FFT_OPTIONS24");
    AddButton(a, m_frequencyLog, L::kFrequencyLogCheck, L"IDC_FFT_OPTIONS_LOGAXIS_CB");
    AddLabel(a, m_frequencyLabelCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS25");
    AddEntry(a, m_frequencyLabel, L::kFrequencyLabelEdit, L"IDC_FFT_FREQ_LABEL");
    AddLabel(a, m_frequencyScalingCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS26");
    AddFixedHeight(a, m_frequencyScaling, L::kFrequencyScalingPopup, L"IDC_FFT_FREQ_SCALING");
    AddLabel(a, m_frequencyMinCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS27");
    AddEntry(a, m_frequencyMin, L::kFrequencyMinEdit, L"IDC_FFT_FREQ_MIN");
    AddLabel(a, m_frequencyMaxCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS28");
    AddEntry(a, m_frequencyMax, L::kFrequencyMaxEdit, L"IDC_FFT_FREQ_MAX");

    AddFrame(a, m_fftFrame, L"IDC_STATIC_GROUPIDD_GRAPH_FFT_OPTIONS25");
    // One axis under two names: the widgets and layout keys say FFT where the logic's ids and
    // methods say amplitude. m_fftMin, for example, is kAmplitudeMinEdit and reports to
    // OnAmplitudeMinChanged.
    AddButton(a, m_fftLog, L::kAmplitudeLogCheck, L"IDC_FFT_OPTIONS_AMPLITUDE_LOGAXIS_CB");
    AddLabel(a, m_fftLabelCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS29");
    AddEntry(a, m_fftLabel, L::kAmplitudeLabelEdit, L"IDC_FFT_FFT_LABEL");
    AddLabel(a, m_fftScalingCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS30");
    AddFixedHeight(a, m_fftScaling, L::kAmplitudeScalingPopup, L"IDC_FFT_FFT_SCALING");
    // The layout calls these captions bottom and top; bottom goes with the minimum field and top
    // with the maximum.
    AddLabel(a, m_fftMinCaption, kFFTMinCaption, L"IDC_FFT_BOTTOM_TEXT");
    AddEntry(a, m_fftMin, L::kAmplitudeMinEdit, L"IDC_FFT_FFT_MIN");
    AddLabel(a, m_fftMaxCaption, kFFTMaxCaption, L"IDC_FFT_TOP_TEXT");
    AddEntry(a, m_fftMax, L::kAmplitudeMaxEdit, L"IDC_FFT_FFT_MAX");

    AddFrame(a, m_regionFrame, L"IDC_STATIC_GROUPIDD_GRAPH_FFT_OPTIONS26");
    AddButton(a, m_selectedRegion, L::kSelectedRegionCheck, L"IDC_FFT_OPTIONS_SELECTED_REGION");
    AddLabel(a, m_regionStartCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS31");
    AddEntry(a, m_regionStart, L::kRegionStartEdit, L"IDC_FFT_OPTIONS_SELECTED_REGION_START");
    AddLabel(a, m_regionEndCaption, 0, L"IDC_STATICIDD_GRAPH_FFT_OPTIONS32");
    AddEntry(a, m_regionEnd, L::kRegionEndEdit, L"IDC_FFT_OPTIONS_SELECTED_REGION_END");
}

// Two small helpers cut each connection to a widget and a method of the logic. UserAction wraps
// the call so that it is dropped while the dialog suppresses events, which keeps values written by
// the logic from coming back as user edits.
void LXGraphFFTOptionsDlg::ConnectControls() {
    // The inner lambda copies the method pointer and captures this, but not the button, whose
    // reference is needed only while connecting. The widget must derive from Gtk::Button, as
    // swatches and check boxes do.
    const auto clicked = [this](Gtk::Button& button, void (L::*action)()) {
        button.signal_clicked().connect(UserAction([this, action] { (m_logic.*action)(); }));
    };
    // Takes auto& because entries and combos each have a signal_changed but no common base class
    // that declares it.
    const auto changed = [this](auto& widget, void (L::*action)()) {
        widget.signal_changed().connect(UserAction([this, action] { (m_logic.*action)(); }));
    };
    // A click on this swatch, for example, runs the wrapped lambda, which calls
    // m_logic.OnTitleColorSwatch().
    clicked(m_titleColorSwatch, &L::OnTitleColorSwatch);
    changed(m_titleColorCombo, &L::OnTitleColorPopup);
    clicked(m_majorTickColorSwatch, &L::OnMajorTickColorSwatch);
    changed(m_majorTickColorCombo, &L::OnMajorTickColorPopup);
    clicked(m_minorTickColorSwatch, &L::OnMinorTickColorSwatch);
    changed(m_minorTickColorCombo, &L::OnMinorTickColorPopup);
    clicked(m_showLegend, &L::OnLegendClick);
    clicked(m_peakFrequency, &L::OnPeakFrequencyClick);
    clicked(m_highPass, &L::OnHighPassClick);
    clicked(m_window, &L::OnWindowClick);
    clicked(m_selectedRegion, &L::OnSelectedRegionClick);
    clicked(m_frequencyLog, &L::OnFrequencyLogClick);
    clicked(m_fftLog, &L::OnAmplitudeLogClick);
    changed(m_title, &L::OnTitleChanged);
    changed(m_baseColumn, &L::OnBaseColumnChanged);
    changed(m_fftScaling, &L::OnAmplitudeScalingChanged);
    changed(m_frequencyScaling, &L::OnFrequencyScalingChanged);
    // Limit fields report every keystroke: entering 10 calls the logic with 1 in the field and
    // then with 10.
    changed(m_fftMin, &L::OnAmplitudeMinChanged);
    changed(m_fftMax, &L::OnAmplitudeMaxChanged);
    changed(m_frequencyMin, &L::OnFrequencyMinChanged);
    changed(m_frequencyMax, &L::OnFrequencyMaxChanged);
    // Written out in full because the helpers accept only methods without parameters, and the
    // popup needs the menu id and the title field's id. The tick styles, axis labels, column tree
    // and region limits are not connected in this method.
    m_insertSymbol.signal_clicked().connect(
        UserAction([this] { m_logic.SetupInsertSymbolPopup(kInsertSymbolMenu, 0, 0, L::kTitleEdit); }));
}
