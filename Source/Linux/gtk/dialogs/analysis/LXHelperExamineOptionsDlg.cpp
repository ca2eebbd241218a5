// The examine box options window: its layout.
#include "Linux/gtk/dialogs/analysis/LXHelperExamineOptionsDlg.h"

#include "page/analysis/GUIHelperPointsTangent.h"

LXHelperExamineOptionsDlg::LXHelperExamineOptionsDlg(SGUIHelperPointsTangentDlgOptions& record)
    : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_HELPER_EXAMINE_OPTIONS");
    AddFrame(m_fixed, m_frame, L"IDC_STATIC_GROUPIDD_HELPER_EXAMINE_OPTIONS47");
    AddFixedHeight(m_fixed, m_font, GHelperExamineOptionsDlg::kFontPopup, L"IDC_EXAMINE_OPTIONS_FONT");
    AddFixedHeight(m_fixed, m_size, GHelperExamineOptionsDlg::kSizePopup, L"IDC_EXAMINE_OPTIONS_SIZE");
    AddActionButtons(false, true, true);
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
    // A font list with nothing to choose (this platform names no fonts for it) is not shown: the size
    // is the window's one setting, and OK, reading no font name, leaves each box its font.
    if (m_font.get_model()->children().empty())
        m_font.hide();
}

LXHelperExamineOptionsDlg::~LXHelperExamineOptionsDlg() {
    SetLogic(nullptr);
}
