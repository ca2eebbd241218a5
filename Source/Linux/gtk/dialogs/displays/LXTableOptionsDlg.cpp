// The data-table options window: its controls from the layout and the check boxes' handlers.
#include "Linux/gtk/dialogs/displays/LXTableOptionsDlg.h"

#include "page/table/SGUITableDlgOptions.h"

// Lays out the data-table options window and starts its logic on the caller's record. Only the two
// check boxes are connected here; the column tree and the font button have no relay in this class.
LXTableOptionsDlg::LXTableOptionsDlg(SGUITableDlgOptions& record) : LXDialog(true) {
    using G = GTableOptionsDlg;
    BeginLayout(m_fixed, L"IDD_TABLE_OPTIONS");
    AddFrame(m_fixed, m_columnsFrame, L"IDC_STATIC_GROUPIDD_TABLE_OPTIONS15");
    AddSized(m_fixed, m_columnTree, G::kColumnTree, L"IDC_TABLE_OPTIONS_DATA_BROWSER_LB");
    AddButton(m_fixed, m_blackAndWhite, G::kBlackAndWhite, L"IDC_TABLE_OPTIONS_COLUMNS_BLACK_AND_WHITE_CB");
    AddFrame(m_fixed, m_fontFrame, L"IDC_STATIC_GROUPIDD_TABLE_OPTIONS16");
    AddFixedHeight(m_fixed, m_font, G::kFontButton, L"IDC_TABLE_OPTIONS_FONT_BUTTON");
    AddButton(m_fixed, m_addNewData, G::kAddNewData, L"IDC_TABLE_OPTIONS_ADD_NEW_DATA_CB");

    SetHelpTopic(G::kHelpPage);
    AddActionButtons(true, true, true);
    m_blackAndWhite.signal_clicked().connect(sigc::mem_fun(*this, &LXTableOptionsDlg::OnBlackAndWhiteButton));
    m_addNewData.signal_clicked().connect(sigc::mem_fun(*this, &LXTableOptionsDlg::OnAddNewDataButton));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXTableOptionsDlg::~LXTableOptionsDlg() {
    // Detaches the logic before members are destroyed, since the base is destroyed after them.
    SetLogic(nullptr);
}

// Both boxes share one logic method, told apart by id. The id must be the one its box was added
// under: m_blackAndWhite is added as kBlackAndWhite and its click passes kBlackAndWhite.
void LXTableOptionsDlg::OnBlackAndWhiteButton() {
    if (!IsSuppressingEvents())
        m_logic.OnTriStateClicked(GTableOptionsDlg::kBlackAndWhite);
}

void LXTableOptionsDlg::OnAddNewDataButton() {
    if (!IsSuppressingEvents())
        m_logic.OnTriStateClicked(GTableOptionsDlg::kAddNewData);
}
