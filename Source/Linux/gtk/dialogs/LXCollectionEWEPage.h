#pragma once
// The data-collection set-up dialog's events-with-entry page: the entry columns' names and units
// ("IDD_COLLECTION_PAGE1").
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXCollectionPage.h"
#include "dialogs/GDataCollectionEWEPanel.h"

#include <functional>

class LXCollectionEWEPage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectionEWEPanel& panel, std::function<void()> modeChanged);
};
