#pragma once
// The question about data a device still holds from a collection away from the computer: the message
// the caller composed, and Help, Yes, No and (when the caller allows it) Cancel. Yes, No and Cancel
// write 0, 1 and 2 into the caller's record and end the run with OK; the close box and Escape end it
// leaving the answer as the caller put it. Without Cancel the message area is 30 pixels taller.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "collect/brain/SRemoteDataDetectedRecord.h"
#include "dialogs/devices/GRemoteDataDetectedDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

class LXRemoteDataDetectedDlg : public LXDialog {
public:
    // The message area's extra height when the dialog has no Cancel.
    static constexpr int32_t kNoCancelExtraHeight = 30;

    explicit LXRemoteDataDetectedDlg(SRemoteDataDetectedRecord& record);
    ~LXRemoteDataDetectedDlg() override;

    void OnYesButton();
    void OnNoButton();
    // The Cancel answer (2), which ends the run with OK like the others.
    void OnCancelButton() override;

private:
    GRemoteDataDetectedDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_static;
    Gtk::Label m_message;
    Gtk::Button m_help;
    Gtk::Button m_yes;
    Gtk::Button m_no;
    Gtk::Button m_cancel;
};
