// The legend options window: its layout.
#include "Linux/gtk/dialogs/analysis/LXHelperLegendOptionsDlg.h"

#include "page/analysis/GUIHelperLegend.h"

// Builds the legend options window around one font button, then registers the logic and
// initializes it from the record. The button has no handler here.
LXHelperLegendOptionsDlg::LXHelperLegendOptionsDlg(SGUIHelperLegendDlgOptions& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_HELPER_LEGEND_OPTIONS");
    AddFrame(m_fixed, m_frame, L"IDC_STATIC_GROUPIDD_HELPER_LEGEND_OPTIONS27");
    AddFixedHeight(m_fixed, m_font, GHelperLegendOptionsDlg::kFontButton, L"IDC_LEGEND_OPTIONS_FONT_BUTTON");
    AddActionButtons(false, true, true);
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

// Clears the base's pointer before m_logic is destroyed.
LXHelperLegendOptionsDlg::~LXHelperLegendOptionsDlg() {
    SetLogic(nullptr);
}
