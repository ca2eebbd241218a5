#pragma once
// The choice of what becomes of the data retrieved from the devices: into the current document, into a
// document the user opens first, or the device's own document opened and the retrieved runs
// discarded; and whether the devices keep their data available (shown only with its caller's text).
// The disable-sensors box is always hidden and checked. OK always closes.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "collect/brain/SRemoteRetrieveRecord.h"
#include "dialogs/devices/GRemoteRetrieveDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>

class LXRemoteRetrieveDlg : public LXDialog {
public:
    explicit LXRemoteRetrieveDlg(SRemoteRetrieveRecord& record);
    ~LXRemoteRetrieveDlg() override;

private:
    GRemoteRetrieveDlg m_logic;
    Gtk::Fixed m_fixed;
    LXWidgetTriStateCheck m_makeAvailable;
    LXWidgetTriStateCheck m_disableSensors;
    Gtk::Button m_help;
    Gtk::Button m_cancel;
    Gtk::Button m_ok;
};
