#pragma once
// The data-collection set-up dialog's triggering page of time-based collection ("IDD_TRIGGERING").
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXCollectionPage.h"
#include "dialogs/GDataCollectTrigPanel.h"

#include <functional>

class LXCollectionTriggerPage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectTrigPanel& panel, std::function<void()> modeChanged);
};
