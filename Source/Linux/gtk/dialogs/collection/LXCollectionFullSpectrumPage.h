#pragma once
// The data-collection set-up dialog's full-spectrum page: how many spectra are stored
// ("IDD_COLLECTION_PAGE4").
//
// GUI thread only.

#include "Linux/gtk/dialogs/collection/LXCollectionPage.h"
#include "dialogs/collection/GDataCollectFullSpectrumPanel.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>

class LXCollectionFullSpectrumPage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectFullSpectrumPanel& panel, std::function<void()> modeChanged);

private:
    Gtk::Label m_caption;
    Gtk::ComboBoxText m_modeCombo;
    Gtk::Label m_storeMaxCaption;
    Gtk::Entry m_storeMax;
    Gtk::Label m_infoCaption;
    Gtk::Label m_info;
};
