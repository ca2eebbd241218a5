#pragma once
// The one-colour appearance window: the font and the text colour only (no background controls), the
// window the analysis boxes' options open.
//
// GUI thread only.

#include "Linux/gtk/dialogs/pages/LXAppearanceDlg.h"

class LXAppearanceSimpleText1ColorDlg : public LXAppearanceDlg {
public:
    explicit LXAppearanceSimpleText1ColorDlg(STextAppearance& record);
};
