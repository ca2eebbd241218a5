#pragma once
// The data-collection set-up dialog's selected-events page: the event column's name and units
// ("IDD_COLLECTION_PAGE2").
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXCollectionPage.h"
#include "dialogs/GDataCollectionSEPanel.h"

#include <functional>

class LXCollectionSEPage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectionSEPanel& panel, std::function<void()> modeChanged);
};
