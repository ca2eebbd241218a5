// The histogram graph options window's frame and graph page: construction, the Help, Cancel and OK
// buttons, and the graph page's controls and handlers.
#include "Linux/gtk/dialogs/graph/LXGraphHistogramOptsDlg.h"

#include "core/GTextUtils_Convert.h"

namespace {

using P = GGraphHistogramOptsPanel;

} // namespace

LXGraphHistogramOptsDlg::LXGraphHistogramOptsDlg(const std::wstring& title,
                                                 SGUIGraphHistogramOptions& options)
    : m_logic(GetHandle(), &options), m_graphPanel(GetHandle(), &options),
      m_axesPanel(GetHandle(), &options) {
    set_title(WideToUTF8String(title));
    AddOwnActionButtons(
        m_helpButton, m_cancelButton, m_okButton, [this] { m_logic.OnHelp(); }, [this] { OnOKClicked(); });
    BuildGraphPage();
    ConnectGraphPage();
    BuildAxesPage(options);
    // Shown before the logic fills the pages, so that what it greys stays so.
    show_all_children();
    SetLogic(&m_logic);
    m_graphPanel.SetControls();
    m_axesPanel.SetControls();
    SetCurrentPage(GGraphHistogramOptsDlg::GetLastPage());
}

LXGraphHistogramOptsDlg::~LXGraphHistogramOptsDlg() {
    SetLogic(nullptr);
}

void LXGraphHistogramOptsDlg::OnOKClicked() {
    // A bin the histogram cannot take has been refused with a word: the window stays open on it.
    if (!m_axesPanel.TypedBinsTaken())
        return;
    m_graphPanel.GetControls();
    m_axesPanel.GetControls();
    // The response handler asks the dialog logic; a refusal keeps the window open on the page shown.
    response(Gtk::RESPONSE_OK);
}

void LXGraphHistogramOptsDlg::BuildGraphPage() {
    UseLayout(L"IDD_GRAPH_HISTOGRAM_OPTIONS");
    m_graphTabText = LayoutText(LayoutKey(std::wstring(), L"_TEXT"));
    Gtk::Fixed& a = m_graphPage;
    AddFrame(a, m_titleFrame, L"IDC_STATIC_GROUPIDD_GRAPH_HISTOGRAM_OPTIONS17");
    AddEntry(a, m_title, P::kTitleEdit, L"IDC_GRAPH_HISTOGRAM_OPTIONS_GRAPH_TITLE");
    AddSized(a, m_insertSymbol, P::kInsertSymbolButton, L"IDC_GENERIC_INSERT_SYMBOL1");
    SetButtonImage(m_insertSymbol, m_insertSymbolImage, L"downarrow.png");
    AddSized(a, m_titleColorSwatch, P::kTitleColorSwatch, L"IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_PICKER");
    AddFixedHeight(a, m_titleColorCombo, P::kTitleColorPopup,
                   L"IDC_GRAPH_HISTOGRAM_OPTIONS_TITLE_COLOR_COMBO");
    AddButton(a, m_showLegend, P::kLegendCheck, L"IDC_GRAPH_HISTOGRAM_OPTIONS_SHOW_LEGEND");
    AddButton(a, m_addNewData, P::kAddNewDataCheck, L"IDC_GRAPH_HISTOGRAM_OPTIONS_ADD_NEW_DATA");
    AddFrame(a, m_ticksFrame, L"IDC_STATIC_GROUPIDD_GRAPH_HISTOGRAM_OPTIONS18");
    AddLabel(a, m_majorTickCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_OPTIONS19");
    AddFixedHeight(a, m_majorTickStyle, P::kMajorTickStylePopup,
                   L"IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_STYLE");
    AddSized(a, m_majorTickColorSwatch, P::kMajorTickColorSwatch,
             L"IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_PICKER");
    AddFixedHeight(a, m_majorTickColorCombo, P::kMajorTickColorPopup,
                   L"IDC_GRAPH_HISTOGRAM_OPTIONS_MAJORTICK_COLOR_COMBO");
    AddLabel(a, m_minorTickCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_OPTIONS20");
    AddFixedHeight(a, m_minorTickStyle, P::kMinorTickStylePopup,
                   L"IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_STYLE");
    AddSized(a, m_minorTickColorSwatch, P::kMinorTickColorSwatch,
             L"IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_PICKER");
    AddFixedHeight(a, m_minorTickColorCombo, P::kMinorTickColorPopup,
                   L"IDC_GRAPH_HISTOGRAM_OPTIONS_MINORTICK_COLOR_COMBO");
    // The page keeps its whole height (the button row lies outside the notebook). Shown before it
    // goes in, so that it is the notebook's current page from the start.
    a.show();
    AddLayoutPage(a, LayoutKey(std::wstring(), L"_TEXT").c_str(), LayoutKey(std::wstring(), L"_W").c_str(),
                  LayoutKey(std::wstring(), L"_H").c_str());
}

void LXGraphHistogramOptsDlg::ConnectGraphPage() {
    const auto clicked = [this](Gtk::Button& button, void (P::*action)()) {
        button.signal_clicked().connect(UserAction([this, action] { (m_graphPanel.*action)(); }));
    };
    const auto changed = [this](auto& widget, void (P::*action)()) {
        widget.signal_changed().connect(UserAction([this, action] { (m_graphPanel.*action)(); }));
    };
    clicked(m_titleColorSwatch, &P::OnTitleColorSwatch);
    clicked(m_majorTickColorSwatch, &P::OnMajorTickColorSwatch);
    clicked(m_minorTickColorSwatch, &P::OnMinorTickColorSwatch);
    clicked(m_showLegend, &P::OnLegendClick);
    clicked(m_addNewData, &P::OnAddNewDataClick);
    changed(m_titleColorCombo, &P::OnTitleColorPopup);
    changed(m_majorTickColorCombo, &P::OnMajorTickColorPopup);
    changed(m_minorTickColorCombo, &P::OnMinorTickColorPopup);
    changed(m_title, &P::OnTitleChanged);
    m_insertSymbol.signal_clicked().connect(
        UserAction([this] { m_graphPanel.SetupInsertSymbolPopup(kInsertSymbolMenu, 0, 0, P::kTitleEdit); }));
}
