#pragma once
// The sensor conflict dialog for small screens: the shared widgets (LXSensorConflictWidgets) without
// the info text, laid out from a smaller layout of their own.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "Linux/gtk/dialogs/sensors/LXSensorConflictWidgets.h"

#include <gtkmm/fixed.h>

class GSensorConflictDialog;

class LXSensorConflictSmallDlg : public LXDialog {
public:
    explicit LXSensorConflictSmallDlg(GSensorConflictDialog& logic);
    ~LXSensorConflictSmallDlg() override;

    const LXSensorConflictWidgets& GetWidgets() const { return m_widgets; }

private:
    Gtk::Fixed m_fixed;
    LXSensorConflictWidgets m_widgets;
    GSensorConflictDialog* m_logic; // not owned
    // The logic's control store, which the form stands in for while it exists.
    SPlatformDialog* fStore;
};
