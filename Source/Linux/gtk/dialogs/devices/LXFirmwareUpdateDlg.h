#pragma once
// The firmware-update window: one row per device being updated (a status line, a bar of the bytes
// sent and a detail line), four rows at a time over a scroll bar, and an OK button that is enabled
// once every update has ended. It is a tool window, not a modal one: the program goes on while it
// shows. Once the updates have ended, OK and the close box hide it; a later update run shows it
// again with the rows of earlier runs first. Moving the scroll bar redraws the rows at once.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GFirmwareUpdateDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/scrollbar.h>

class LXFirmwareUpdateDlg : public LXDialog {
public:
    // Built hidden, OK disabled, no rows.
    LXFirmwareUpdateDlg();
    ~LXFirmwareUpdateDlg() override;

    // Answers OK (-5), which hides the window.
    void OnOKButton();

    GFirmwareUpdateDlg& GetLogic() { return m_logic; }

private:
    void OnScrollBarMoved();
    void OnDialogResponse(int response);
    bool OnCloseBox(GdkEventAny* event);

    GFirmwareUpdateDlg m_logic;
    Gtk::Fixed m_fixed;
    struct SRow {
        Gtk::Label status;
        Gtk::ProgressBar bar;
        Gtk::Label info;
    };
    SRow m_rows[GFirmwareUpdateDlg::kVisibleRows];
    Gtk::VScrollbar m_scroll;
    Gtk::Button m_ok;
};
