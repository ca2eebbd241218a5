// The page information window: the text view from the layout, then Help and OK.
#include "Linux/gtk/dialogs/pages/LXPageShowInfoDlg.h"

#include "core/OSDialogControls.h"

LXPageShowInfoDlg::LXPageShowInfoDlg(const std::wstring& text) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_PAGE_SHOWINFO");
    AddSized(m_fixed, m_pageInfo, GPageShowInfoDlg::kPageInfoText, L"IDC_PAGE_INFO");
    SetHelpTopic(GPageShowInfoDlg::kHelpPage);
    AddActionButtons(true, false, true);
    show_all_children();
    // OK always closes: the logic accepts whatever the view holds.
    SetLogic(&m_logic);
    m_logic.SetPlatformDialog(GetHandle());
    OSSetControlText(GetHandle(), GPageShowInfoDlg::kPageInfoText, text);
}

LXPageShowInfoDlg::~LXPageShowInfoDlg() {
    SetLogic(nullptr);
}
