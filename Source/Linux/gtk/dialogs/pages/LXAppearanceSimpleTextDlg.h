#pragma once
// The simple-text appearance window: the text appearance window on a layout of its own.
//
// GUI thread only.

#include "Linux/gtk/dialogs/pages/LXAppearanceDlg.h"

class LXAppearanceSimpleTextDlg : public LXAppearanceDlg {
public:
    explicit LXAppearanceSimpleTextDlg(STextAppearance& record);
};
