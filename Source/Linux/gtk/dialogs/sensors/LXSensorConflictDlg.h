#pragma once
// The dialog that locates the sensors a document expects but the live interfaces do not report where
// the document has them: its info text above the shared widgets (LXSensorConflictWidgets). The
// logic (GSensorConflictDialog) fills every list and text and closes the dialog itself once every
// missing sensor is accounted for; the buttons are inside the layout area, none in the action area.
//
// The small-screen form (LXSensorConflictSmallDlg) has no info text: its text comes first in a
// message box. RunSensorConflictDialog builds the logic on the reconcile record; the logic's run
// (RunSensorConflictForm) chooses the form, runs it modally and gives the logic its control store back.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "Linux/gtk/dialogs/sensors/LXSensorConflictWidgets.h"

#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

class GSensorConflictDialog;
struct SSensorConflictDialogRecord;

class LXSensorConflictDlg : public LXDialog {
public:
    explicit LXSensorConflictDlg(GSensorConflictDialog& logic);
    ~LXSensorConflictDlg() override;

    const LXSensorConflictWidgets& GetWidgets() const { return m_widgets; }

private:
    Gtk::Fixed m_fixed;
    Gtk::Label m_infoText;
    LXSensorConflictWidgets m_widgets;
    GSensorConflictDialog* m_logic; // not owned
    // The logic's control store, which the form stands in for while it exists.
    SPlatformDialog* fStore;
};

// The reconcile command's dialog: the logic on the record, over the data-collection brain. False
// without a brain.
bool RunSensorConflictDialog(SSensorConflictDialogRecord& record);
// The logic's modal run: the small form when the screen calls for it (its message first), else the
// full one. Never answers true: neither form confirms.
bool RunSensorConflictForm(GSensorConflictDialog& logic);
