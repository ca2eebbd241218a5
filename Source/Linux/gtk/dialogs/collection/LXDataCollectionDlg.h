#pragma once
// The data-collection set-up window: a notebook showing the page of the collection mode (in
// time-based mode the time-based page and the triggering page) over the dialog logic and its six
// panels, which edit a working copy of the caller's collection settings. The mode combo of each
// mode page swaps the pages; OK reads the shown pages into the copy and hands it to the caller only
// when the logic accepts it; Cancel and closing the window leave the caller's record alone. While a
// collection runs OK is off.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXTabbedDialog.h"
#include "Linux/gtk/dialogs/collection/LXCollectionDigitalPage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionEWEPage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionFullSpectrumPage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionSEPage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionTimePage.h"
#include "Linux/gtk/dialogs/collection/LXCollectionTriggerPage.h"
#include "core/GXPlatformDlg.h"
#include "dialogs/collection/GDataCollectFullSpectrumPanel.h"
#include "dialogs/collection/GDataCollectTrigPanel.h"
#include "dialogs/collection/GDataCollectionDialog.h"
#include "dialogs/collection/GDataCollectionDigitalPanel.h"
#include "dialogs/collection/GDataCollectionEWEPanel.h"
#include "dialogs/collection/GDataCollectionSEPanel.h"
#include "dialogs/collection/GDataCollectionTimePanel.h"

#include <gtkmm/button.h>

#include <cstdint>

class GCollectionRecord;

class LXDataCollectionDlg : public LXTabbedDialog {
public:
    // The record outlives the dialog; it is written only by an accepted OK.
    explicit LXDataCollectionDlg(GCollectionRecord& record);
    ~LXDataCollectionDlg() override;

    // Puts the pages of the mode into the notebook (none for a mode without pages).
    void SetPagesForMode(int32_t mode);
    // Fills the pages of the working copy's mode from it and shows the first page.
    void SetControlsForMode();
    // The mode chosen in the shown mode combo becomes the working copy's mode; its pages replace the
    // shown ones. The page left is not read: what its handlers stored stays.
    void ChangeMode();
    void OnHelpButton();

    GDataCollectionDialog& GetDialogLogic() { return m_logic; }

private:
    // What OK runs through the dialog base's response handler, however OK was given (the button,
    // Enter in an entry): the shown pages are read into the working copy, then the logic judges it.
    class OKStep : public GXPlatformDlg {
    public:
        explicit OKStep(LXDataCollectionDlg& dialog) : GXPlatformDlg(dialog.GetHandle()), fDialog(dialog) {}
        bool OnOK() override;

    private:
        LXDataCollectionDlg& fDialog;
    };

    GDataCollectionDialog m_logic;
    GDataCollectionTimePanel m_timePanel;
    GDataCollectionEWEPanel m_ewePanel;
    GDataCollectionSEPanel m_sePanel;
    GDataCollectionDigitalPanel m_digitalPanel;
    GDataCollectFullSpectrumPanel m_fullSpectrumPanel;
    GDataCollectTrigPanel m_trigPanel;
    OKStep fOKStep{*this};

    Gtk::Button m_helpButton;
    LXCollectionTimePage m_timePage;
    LXCollectionEWEPage m_ewePage;
    LXCollectionSEPage m_sePage;
    LXCollectionDigitalPage m_digitalPage;
    LXCollectionFullSpectrumPage m_fullSpectrumPage;
    LXCollectionTriggerPage m_triggerPage;
};
