#pragma once
// The data-collection set-up dialog's time-based page: rate, length, units, sampling at zero, oversampling,
// repeat and the other time settings ("IDD_COLLECTION_PAGE0").
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXCollectionPage.h"
#include "dialogs/GDataCollectionTimePanel.h"

#include <functional>

class LXCollectionTimePage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectionTimePanel& panel, std::function<void()> modeChanged);
};
