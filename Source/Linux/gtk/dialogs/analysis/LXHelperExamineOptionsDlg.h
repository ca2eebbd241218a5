#pragma once
// The options window of examine boxes: the readout's font (a list this platform leaves empty, so it
// is not shown) and size (a list of the standard sizes that also takes a typed size), over Cancel and
// OK. Neither list has a handler: OK reads both.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/analysis/GHelperExamineOptionsDlg.h"

#include <gtkmm/comboboxentrytext.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>

struct SGUIHelperPointsTangentDlgOptions;

class LXHelperExamineOptionsDlg : public LXDialog {
public:
    explicit LXHelperExamineOptionsDlg(SGUIHelperPointsTangentDlgOptions& record);
    ~LXHelperExamineOptionsDlg() override;

private:
    GHelperExamineOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_frame;
    Gtk::ComboBoxText m_font;
    Gtk::ComboBoxEntryText m_size;
};
