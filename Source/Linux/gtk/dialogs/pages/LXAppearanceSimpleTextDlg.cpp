// The simple-text appearance window: its layout names.
#include "Linux/gtk/dialogs/pages/LXAppearanceSimpleTextDlg.h"

// Opens the shared appearance window on the simple-text layout, with the background controls kept,
// and adds no behaviour itself.
LXAppearanceSimpleTextDlg::LXAppearanceSimpleTextDlg(STextAppearance& record)
    : LXAppearanceDlg(record,
                      SLayout{L"IDD_APPEARANCE_SIMPLETEXT", L"IDC_STATIC_GROUPIDD_APPEARANCE_SIMPLETEXT100",
                              L"IDC_STATIC_GROUPIDD_APPEARANCE_SIMPLETEXT101", true}) {}
