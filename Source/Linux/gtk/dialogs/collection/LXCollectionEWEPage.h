#pragma once
// The data-collection set-up dialog's events-with-entry page: the entry columns' names and units
// ("IDD_COLLECTION_PAGE1").
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/collection/LXCollectionPage.h"
#include "dialogs/collection/GDataCollectionEWEPanel.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <functional>

class LXCollectionEWEPage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectionEWEPanel& panel, std::function<void()> modeChanged);

    // Three columns of a name, a short name and units each.
    static constexpr int kFieldCount = 9;

private:
    // One text of a column: its caption, its entry and the insert-symbol button beside the entry.
    struct SField {
        Gtk::Label caption;
        Gtk::Entry entry;
        Gtk::Button symbol;
        Gtk::Image symbolImage;
    };

    Gtk::Label m_caption;
    Gtk::ComboBoxText m_modeCombo;
    Gtk::Label m_numColumnsCaption;
    Gtk::ComboBoxText m_numColumns;
    SField m_fields[kFieldCount];
    // The notes scroll in their place on the page.
    Gtk::ScrolledWindow m_infoScroll;
    Gtk::Label m_info;
    LXWidgetTriStateCheck m_average;
};
