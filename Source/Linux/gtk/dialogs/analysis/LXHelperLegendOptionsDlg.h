#pragma once
// The options window of legends: one font button for the font and its size (it shows an undecided
// text while the legends differ), over Cancel and OK. OK reads the button.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/analysis/GHelperLegendOptionsDlg.h"

#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>

struct SGUIHelperLegendDlgOptions;

class LXHelperLegendOptionsDlg : public LXDialog {
public:
    explicit LXHelperLegendOptionsDlg(SGUIHelperLegendDlgOptions& record);
    ~LXHelperLegendOptionsDlg() override;

private:
    GHelperLegendOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_frame;
    LXWidgetFontButton m_font;
};
