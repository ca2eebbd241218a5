#pragma once
// The data-collection set-up dialog's selected-events page: the event column's name and units
// ("IDD_COLLECTION_PAGE2").
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/collection/LXCollectionPage.h"
#include "dialogs/collection/GDataCollectionSEPanel.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <functional>

class LXCollectionSEPage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectionSEPanel& panel, std::function<void()> modeChanged);

    // The event column's name, short name and units.
    static constexpr int kFieldCount = 3;

private:
    // One text of the event column: its caption, its entry and the insert-symbol button beside it.
    struct SField {
        Gtk::Label caption;
        Gtk::Entry entry;
        Gtk::Button symbol;
        Gtk::Image symbolImage;
    };

    Gtk::Label m_caption;
    Gtk::ComboBoxText m_modeCombo;
    LXWidgetTriStateCheck m_useTime;
    Gtk::Label m_timeUnitsCaption;
    Gtk::ComboBoxText m_timeUnits;
    SField m_fields[kFieldCount];
    // The notes scroll in their place on the page.
    Gtk::ScrolledWindow m_infoScroll;
    Gtk::Label m_info;
    LXWidgetTriStateCheck m_average;
};
