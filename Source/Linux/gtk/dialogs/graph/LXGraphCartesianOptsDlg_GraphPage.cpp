// The Cartesian graph options window's graph page: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/graph/LXGraphCartesianOptsDlg.h"

namespace {

using P = GGraphCartesianOptsPanel;

} // namespace

// Lays out the graph page and routes its control events to m_graphPanel. BuildGraphPage enters the
// widgets under ids, and the handlers hand those same ids back to the panel, so the two halves
// must agree. Check boxes all pass through OnGraphBoxClicked, which tests for event suppression on
// their behalf; the colour, title and insert-symbol handlers make that test themselves. The colour
// swatches and colour combos likewise share one panel method per kind and are told apart by id.
void LXGraphCartesianOptsDlg::BuildGraphPage() {
    // Must stay ahead of the tab text and of the size keys at the end, which are read for
    // whichever layout is in use. BuildAxesPage switches to another one, so neither builder can
    // rely on the selection the other left.
    UseLayout(L"IDD_GRAPH_CARTESIAN_OPTIONS");
    m_graphTabText = LayoutText(LayoutKey(std::wstring(), L"_TEXT"));
    Gtk::Fixed& a = m_graphPage;

    AddFrame(a, m_titleFrame, L"IDC_STATIC_GROUPIDD_GRAPH_CARTESIAN_OPTIONS4");
    AddEntry(a, m_titleEdit, P::kTitleEdit, L"IDC_GRAPH_CARTESIAN_OPTIONS_GRAPH_TITLE_ED");
    // This id is not one of the panel's P constants, unlike those of the neighbouring controls.
    // The button's click is handled by OnInsertSymbolClicked, which names the title field rather
    // than the button.
    AddSized(a, m_insertSymbolButton, kInsertSymbolButton, L"IDC_GENERIC_INSERT_SYMBOL1");
    SetButtonImage(m_insertSymbolButton, m_insertSymbolImage, L"downarrow.png");
    // One colour has two controls, a swatch to click and a combo to choose from. They have
    // separate ids because the panel handles them through different methods.
    AddSized(a, m_titleColorSwatch, P::kTitleColorSwatch, L"IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_PICKER");
    AddFixedHeight(a, m_titleColorCombo, P::kTitleColorPopup,
                   L"IDC_GRAPH_CARTESIAN_OPTIONS_TITLE_COLOR_COMBO");

    AddFrame(a, m_displayFrame, L"IDC_STATIC_GROUPIDD_GRAPH_CARTESIAN_OPTIONS5");
    // The id given to a check box here is the one its click handler sends to OnTriStateClick.
    // Changing it in one place only would make a click act on another setting.
    AddButton(a, m_interpolateBox, P::kInterpolateBox, L"IDC_GRAPH_CARTESIAN_OPTIONS_INTERPOLATE_CB");
    AddButton(a, m_cursorStatusBox, P::kCursorStatusBox,
              L"IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_CURSOR_STATUS_CB");
    AddButton(a, m_legendBox, P::kLegendBox, L"IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_LEGEND_CB");

    AddFrame(a, m_newDataFrame, L"IDC_STATIC_GROUPIDD_GRAPH_CARTESIAN_OPTIONS6");
    AddButton(a, m_addNewDataBox, P::kAddNewDataBox, L"IDC_GRAPH_CARTESIAN_OPTIONS_ADD_NEW_DATA_CB");

    AddFrame(a, m_tracesFrame, L"IDC_STATIC_GROUPIDD_GRAPH_CARTESIAN_OPTIONS7");
    AddButton(a, m_pointProtectorsBox, P::kPointProtectorsBox, L"IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_PP_CB");
    AddButton(a, m_connectingLinesBox, P::kConnectingLinesBox,
              L"IDC_GRAPH_CARTESIAN_OPTIONS_CONNECTING_LINES_CB");
    AddButton(a, m_barGraphBox, P::kBarGraphBox, L"IDC_GRAPH_CARTESIAN_OPTIONS_BAR_GRAPH_CB");
    AddButton(a, m_traceErrorBarsBox, P::kTraceErrorBarsBox,
              L"IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_TRACE_ERROR_BARS_CB");
    AddButton(a, m_baseErrorBarsBox, P::kBaseErrorBarsBox,
              L"IDC_GRAPH_CARTESIAN_OPTIONS_SHOW_BASE_ERROR_BARS_CB");
    AddButton(a, m_rainbowBox, P::kRainbowBox, L"IDC_GRAPH_CARTESIAN_OPTIONS_DRAW_RAINBOW");

    // This key and the frame's key on the next line both end in 8 but are different entries:
    // captions begin with IDC_STATIC and frames with IDC_STATIC_GROUP, and each kind has its own
    // numbering.
    AddLabel(a, m_ticksCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_OPTIONS8");
    AddFrame(a, m_ticksFrame, L"IDC_STATIC_GROUPIDD_GRAPH_CARTESIAN_OPTIONS8");
    AddLabel(a, m_majorTickCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_OPTIONS9");
    // The two tick style combos get no handler in ConnectGraphPage, so choosing a style makes no
    // panel call from this page's handlers; only the tick colours do.
    AddFixedHeight(a, m_majorTickStyle, P::kMajorTickStylePopup,
                   L"IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_STYLE");
    AddSized(a, m_majorTickColorSwatch, P::kMajorTickColorSwatch,
             L"IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_PICKER");
    AddFixedHeight(a, m_majorTickColorCombo, P::kMajorTickColorPopup,
                   L"IDC_GRAPH_CARTESIAN_OPTIONS_MAJORTICK_COLOR_COMBO");
    AddLabel(a, m_minorTickCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_OPTIONS10");
    AddFixedHeight(a, m_minorTickStyle, P::kMinorTickStylePopup,
                   L"IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_STYLE");
    AddSized(a, m_minorTickColorSwatch, P::kMinorTickColorSwatch,
             L"IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_PICKER");
    AddFixedHeight(a, m_minorTickColorCombo, P::kMinorTickColorPopup,
                   L"IDC_GRAPH_CARTESIAN_OPTIONS_MINORTICK_COLOR_COMBO");

    // Comes last, when the page holds all its controls. The width and height keys belong to the
    // layout selected at the top.
    AddLayoutPage(a, LayoutKey(std::wstring(), L"_TEXT").c_str(), LayoutKey(std::wstring(), L"_W").c_str(),
                  LayoutKey(std::wstring(), L"_H").c_str());
}

// Connects to named member functions, so the signals follow the window's lifetime: sigc++ drops a
// mem_fun connection when its trackable target is destroyed. As on the axes page, calling this
// twice would double every reaction, and a doubled click on a tri-state box would reach the panel
// as two clicks.
void LXGraphCartesianOptsDlg::ConnectGraphPage() {
    using D = LXGraphCartesianOptsDlg;
    m_insertSymbolButton.signal_clicked().connect(sigc::mem_fun(*this, &D::OnInsertSymbolClicked));
    m_titleColorSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnTitleColorPickerClicked));
    m_titleColorCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnTitleColorComboChanged));
    m_barGraphBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnBarGraphClicked));
    m_titleEdit.signal_changed().connect(sigc::mem_fun(*this, &D::OnTitleEditChanged));
    m_connectingLinesBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnConnectingLinesClicked));
    m_legendBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnShowLegendClicked));
    m_pointProtectorsBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnShowPointProtectorsClicked));
    m_majorTickColorSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnMajorTickColorPickerClicked));
    m_majorTickColorCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnMajorTickColorComboChanged));
    m_minorTickColorSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnMinorTickColorPickerClicked));
    m_minorTickColorCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnMinorTickColorComboChanged));
    m_cursorStatusBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnShowCursorStatusClicked));
    m_traceErrorBarsBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnShowTraceErrorBarsClicked));
    m_baseErrorBarsBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnShowBaseErrorBarsClicked));
    m_addNewDataBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnAddNewDataClicked));
    m_interpolateBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnInterpolateClicked));
    m_rainbowBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnDrawRainbowClicked));
}

// The common path of the ten check boxes. A click on the legend box runs OnShowLegendClicked,
// which passes P::kLegendBox here, and the panel gets OnTriStateClick(P::kLegendBox). While events
// are suppressed the click ends here, so a new box handler needs no test of its own if it goes
// through this method.
void LXGraphCartesianOptsDlg::OnGraphBoxClicked(int32_t id) {
    if (!IsSuppressingEvents())
        m_graphPanel.OnTriStateClick(id);
}

// Passes the title field's id, the one it was entered under in BuildGraphPage, so the popup is
// tied to that field and not to whichever control has the focus.
void LXGraphCartesianOptsDlg::OnInsertSymbolClicked() {
    if (!IsSuppressingEvents())
        m_graphPanel.SetupInsertSymbolPopup(kInsertSymbolMenu, 0, 0, P::kTitleEdit);
}

// Sends the swatch's id, whereas the combo handler below sends the popup's. The ids are not
// interchangeable, since each goes to a different panel method.
void LXGraphCartesianOptsDlg::OnTitleColorPickerClicked() {
    if (!IsSuppressingEvents())
        m_graphPanel.OnColorSwatchClick(P::kTitleColorSwatch);
}

void LXGraphCartesianOptsDlg::OnTitleColorComboChanged() {
    if (!IsSuppressingEvents())
        m_graphPanel.OnColorPopupChanged(P::kTitleColorPopup);
}

// No suppression test appears here because OnGraphBoxClicked makes it; the same holds for the
// other handlers that only forward a box id.
void LXGraphCartesianOptsDlg::OnBarGraphClicked() {
    OnGraphBoxClicked(P::kBarGraphBox);
}

// Called for every edit of the title, and also when code sets the text, for instance on inserting
// a symbol, unless events are suppressed at that moment.
void LXGraphCartesianOptsDlg::OnTitleEditChanged() {
    if (!IsSuppressingEvents())
        m_graphPanel.OnTitleChanged();
}

void LXGraphCartesianOptsDlg::OnConnectingLinesClicked() {
    OnGraphBoxClicked(P::kConnectingLinesBox);
}

void LXGraphCartesianOptsDlg::OnShowLegendClicked() {
    OnGraphBoxClicked(P::kLegendBox);
}

void LXGraphCartesianOptsDlg::OnShowPointProtectorsClicked() {
    OnGraphBoxClicked(P::kPointProtectorsBox);
}

// Differs from the minor tick handler only in the id, so a mix-up would compile and recolour the
// wrong ticks.
void LXGraphCartesianOptsDlg::OnMajorTickColorPickerClicked() {
    if (!IsSuppressingEvents())
        m_graphPanel.OnColorSwatchClick(P::kMajorTickColorSwatch);
}

void LXGraphCartesianOptsDlg::OnMajorTickColorComboChanged() {
    if (!IsSuppressingEvents())
        m_graphPanel.OnColorPopupChanged(P::kMajorTickColorPopup);
}

void LXGraphCartesianOptsDlg::OnMinorTickColorPickerClicked() {
    if (!IsSuppressingEvents())
        m_graphPanel.OnColorSwatchClick(P::kMinorTickColorSwatch);
}

// Follows the same route as the title and major tick combos: OnColorPopupChanged learns from the
// id which of the three colours was chosen.
void LXGraphCartesianOptsDlg::OnMinorTickColorComboChanged() {
    if (!IsSuppressingEvents())
        m_graphPanel.OnColorPopupChanged(P::kMinorTickColorPopup);
}

void LXGraphCartesianOptsDlg::OnShowCursorStatusClicked() {
    OnGraphBoxClicked(P::kCursorStatusBox);
}

// Trace and base error bars are two independent settings with a box each, told apart here only by
// the id.
void LXGraphCartesianOptsDlg::OnShowTraceErrorBarsClicked() {
    OnGraphBoxClicked(P::kTraceErrorBarsBox);
}

void LXGraphCartesianOptsDlg::OnShowBaseErrorBarsClicked() {
    OnGraphBoxClicked(P::kBaseErrorBarsBox);
}

void LXGraphCartesianOptsDlg::OnAddNewDataClicked() {
    OnGraphBoxClicked(P::kAddNewDataBox);
}

void LXGraphCartesianOptsDlg::OnInterpolateClicked() {
    OnGraphBoxClicked(P::kInterpolateBox);
}

// Last of the forwarding handlers. Adding another box takes an id, a line in BuildGraphPage, a
// connection and a forwarder like this one.
void LXGraphCartesianOptsDlg::OnDrawRainbowClicked() {
    OnGraphBoxClicked(P::kRainbowBox);
}
