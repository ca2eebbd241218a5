// The one-colour appearance window: its layout names, without the background.
#include "Linux/gtk/dialogs/pages/LXAppearanceSimpleText1ColorDlg.h"

LXAppearanceSimpleText1ColorDlg::LXAppearanceSimpleText1ColorDlg(STextAppearance& record)
    : LXAppearanceDlg(record, SLayout{L"IDD_APPEARANCE_SIMPLETEXT_ONECOLOR",
                                      L"IDC_STATIC_GROUPIDD_APPEARANCE_SIMPLETEXT_ONECOLOR102",
                                      L"IDC_STATIC_GROUPIDD_APPEARANCE_SIMPLETEXT_ONECOLOR103", false}) {}
