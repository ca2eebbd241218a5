#pragma once
// The data-collection set-up dialog's digital-events page: whether the run ends when stopped or after
// a number of events ("IDD_COLLECTION_PAGE3").
//
// GUI thread only.

#include "Linux/gtk/dialogs/collection/LXCollectionPage.h"
#include "dialogs/collection/GDataCollectionDigitalPanel.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>

#include <functional>

class LXCollectionDigitalPage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectionDigitalPanel& panel, std::function<void()> modeChanged);

private:
    Gtk::Label m_caption;
    Gtk::ComboBoxText m_modeCombo;
    Gtk::Label m_endCaption;
    Gtk::Entry m_numEvents;
    Gtk::Label m_eventsCaption;
    // The notes scroll in their place on the page.
    Gtk::ScrolledWindow m_infoScroll;
    Gtk::Label m_info;
    // The two end choices, one radio group with the dialog's hidden member; the area owns them.
    Gtk::RadioButton* m_endOnStop = nullptr;
    Gtk::RadioButton* m_endAfter = nullptr;
};
