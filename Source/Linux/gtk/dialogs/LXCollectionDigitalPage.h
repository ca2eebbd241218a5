#pragma once
// The data-collection set-up dialog's digital-events page ("IDD_COLLECTION_PAGE3").
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXCollectionPage.h"
#include "dialogs/GDataCollectionDigitalPanel.h"

#include <functional>

class LXCollectionDigitalPage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectionDigitalPanel& panel, std::function<void()> modeChanged);
};
