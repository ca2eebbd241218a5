// The print options window: its controls from the layout and the footer box's handler.
#include "Linux/gtk/dialogs/preferences/LXPrintOptionsDlg.h"

namespace {

using L = GPrintOptionsDlg;

} // namespace

// The controls are entered under the logic's own numbers first, and only then is the logic
// attached and started, because Initialize fills and greys controls that must already exist.
LXPrintOptionsDlg::LXPrintOptionsDlg(SPrintOptions& options) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_PRINT_OPTIONS");
    AddFrame(m_fixed, m_footerFrame, L"IDC_STATIC_GROUPIDD_PRINT_OPTIONS32");
    AddButton(m_fixed, m_footer, L::kFooter, L"IDC_FILE_PRINT_OPTIONS_FOOTER");
    AddLabel(m_fixed, m_nameCaption, 0, L"IDC_STATICIDD_PRINT_OPTIONS53", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_name, L::kFooterName, L"IDC_FILE_PRINT_OPTIONS_NAME");
    AddLabel(m_fixed, m_commentCaption, 0, L"IDC_STATICIDD_PRINT_OPTIONS54", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_comment, L::kFooterComment, L"IDC_FILE_PRINT_OPTIONS_COMMENT");
    AddButton(m_fixed, m_date, L::kFooterDate, L"IDC_FILE_PRINT_OPTIONS_DATE");
    AddButton(m_fixed, m_pageTitle, L::kFooterPageTitle, L"IDC_FILE_PRINT_OPTIONS_PAGE_TITLE");
    AddButton(m_fixed, m_pageNumber, L::kFooterPageNumber, L"IDC_FILE_PRINT_OPTIONS_PAGE_NUMBER");
    AddButton(m_fixed, m_fileName, L::kFooterFileName, L"IDC_FILE_PRINT_OPTIONS_FILE_NAME");
    AddButton(m_fixed, m_alwaysShow, L::kAlwaysShow, L"IDC_PRINTOPTIONS_ALWAYS_SHOW");
    AddButton(m_fixed, m_gridLinesBlack, L::kGridLinesBlack, L"IDC_PRINTOPTIONS_GRIDLINES_BLACK_CB");
    AddButton(m_fixed, m_printRainbow, L::kPrintRainbow, L"IDC_PRINTOPTIONS_PRINT_RAINBOW_CB");
    AddActionButtons(true, true, true);
    SetHelpTopic(L::kHelpPage);

    m_footer.signal_clicked().connect(sigc::mem_fun(*this, &LXPrintOptionsDlg::OnFooterButton));
    // Everything is shown before Initialize runs. Called later, this would bring back a control
    // the logic had hidden, such as the rainbow box.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &options);
}

LXPrintOptionsDlg::~LXPrintOptionsDlg() {
    // This body runs while m_logic still exists. Members are destroyed before the base class, so
    // without this the base would be left with a pointer to a dead logic.
    SetLogic(nullptr);
}

void LXPrintOptionsDlg::OnFooterButton() {
    // The signal is connected before Initialize, so this test keeps changes the dialog makes
    // itself from being taken as the user's.
    if (!IsSuppressingEvents())
        m_logic.OnFooterChanged();
}
