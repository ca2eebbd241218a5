#pragma once
// The data-collection set-up dialog's full-spectrum page ("IDD_COLLECTION_PAGE4").
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXCollectionPage.h"
#include "dialogs/GDataCollectFullSpectrumPanel.h"

#include <functional>

class LXCollectionFullSpectrumPage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectFullSpectrumPanel& panel, std::function<void()> modeChanged);
};
