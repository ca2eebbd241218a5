// The page options window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/pages/LXPageOptionsDlg.h"

namespace {

using L = GPageOptionsDlg;

} // namespace

// Places the controls under the ids the logic knows them by, connects the handlers, shows the
// window and only then hands over the record. The handlers are live before Initialize fills the
// controls, and GTK emits its signals for values set by code too, so the test in each handler
// matters from the first fill on.
LXPageOptionsDlg::LXPageOptionsDlg(SGPageDlgOptions& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_PAGE_OPTIONS");
    AddLabel(m_fixed, m_pageNumber, L::kPageNumber, L"IDC_PAGE_OPTIONS_PAGE_NUMBER");
    // Id 0 goes to captions that nothing looks up. m_colorCaption gets it as well, so 0 cannot
    // find either label; one that the logic must reach needs its own id, as m_pageNumber has.
    AddLabel(m_fixed, m_titleCaption, 0, L"IDC_STATICIDD_PAGE_OPTIONS0");
    AddEntry(m_fixed, m_title, L::kTitle, L"IDC_PAGE_OPTIONS_TITLE");
    AddSized(m_fixed, m_insertSymbol, kInsertSymbolButton, L"IDC_GENERIC_INSERT_SYMBOL1");
    SetButtonImage(m_insertSymbol, m_insertSymbolImage, L"downarrow.png");
    AddLabel(m_fixed, m_colorCaption, 0, L"IDC_STATICIDD_PAGE_OPTIONS1");
    AddColorPair(m_fixed, m_colorPicker, L::kPageColorPicker, L"IDC_PAGE_OPTIONS_COLOR_PICKER", m_colorCombo,
                 L::kPageColorPopup, L"IDC_PAGE_OPTIONS_COLOR_COMBO");
    // The group's caption always looks greyed; the controls over it keep their own state.
    AddFrame(m_fixed, m_graphPaperFrame, L"IDC_STATIC_GROUPIDD_PAGE_OPTIONS0");
    // GTK passes insensitivity down to a widget's children. The graph paper controls are added to
    // m_fixed and not to this frame, so the call does not grey them.
    m_graphPaperFrame.set_sensitive(false);
    AddButton(m_fixed, m_graphPaper, L::kGraphPaper, L"IDC_PAGE_OPTIONS_GRAPH_PAPER");
    AddLabel(m_fixed, m_lineColorCaption, L::kLineColorLabel, L"IDC_PAGE_LINE_COLOR");
    AddColorPair(m_fixed, m_graphColorPicker, L::kLineColorPicker, L"IDC_PAGE_OPTIONS_GRAPH_COLOR_PICKER",
                 m_graphColorCombo, L::kLineColorPopup, L"IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO");
    AddLabel(m_fixed, m_lineSpacingCaption, L::kSpacingLabel, L"IDC_PAGE_LINE_SPACING");
    AddFixedHeight(m_fixed, m_lineSpacing, L::kSpacingPopup, L"IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING");
    AddButton(m_fixed, m_displayPageInfo, L::kDisplayPageInfo, L"IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO");
    AddSized(m_fixed, m_pageInfo, L::kPageInfo, L"IDC_PAGE_OPTIONS_PAGE_INFO");
    SetHelpTopic(L::kHelpPage);
    // The flags ask for Help, Cancel and OK. The page information window passes false in the
    // middle and so has no Cancel.
    AddActionButtons(true, true, true);

    using D = LXPageOptionsDlg;
    m_colorPicker.signal_clicked().connect(sigc::mem_fun(*this, &D::OnColorPickerClicked));
    m_colorCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnColorComboChanged));
    m_insertSymbol.signal_clicked().connect(sigc::mem_fun(*this, &D::OnInsertSymbolClicked));
    m_title.signal_changed().connect(sigc::mem_fun(*this, &D::OnTitleChanged));
    m_graphColorPicker.signal_clicked().connect(sigc::mem_fun(*this, &D::OnGraphColorPickerClicked));
    m_graphColorCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnGraphColorComboChanged));
    m_displayPageInfo.signal_clicked().connect(sigc::mem_fun(*this, &D::OnDisplayPageInfoClicked));
    m_graphPaper.signal_clicked().connect(sigc::mem_fun(*this, &D::OnGraphPaperClicked));
    // This runs before Initialize; afterwards it would show again any control the logic had
    // hidden.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

// Takes back the pointer given to the base class. m_logic is a member, so it is destroyed before
// the base class destructor runs, and the base must not still point to it by then.
LXPageOptionsDlg::~LXPageOptionsDlg() {
    SetLogic(nullptr);
}

void LXPageOptionsDlg::OnColorPickerClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnPageColorPicker();
}

void LXPageOptionsDlg::OnColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnPageColorPopup();
}

// Passes the id under which the title entry was added, which ties the symbol menu to that entry. A
// new id for the entry has to be used in both places.
void LXPageOptionsDlg::OnInsertSymbolClicked() {
    if (!IsSuppressingEvents())
        m_logic.SetupInsertSymbolPopup(kInsertSymbolMenu, 0, 0, L::kTitle);
}

// GTK emits this signal at each edit of the text and not just when the entry loses the focus, so
// the logic is called while the user is still typing.
void LXPageOptionsDlg::OnTitleChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnTitleChanged();
}

void LXPageOptionsDlg::OnGraphColorPickerClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnLineColorPicker();
}

void LXPageOptionsDlg::OnGraphColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnLineColorPopup();
}

void LXPageOptionsDlg::OnDisplayPageInfoClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnDisplayPageInfoChanged();
}

void LXPageOptionsDlg::OnGraphPaperClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnGraphPaperChanged();
}
