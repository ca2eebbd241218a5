#pragma once
// The preferences window: the start-up document and how it opens, the default folder, automatic
// curve fits with their default precision (decimal places or significant figures), the display
// options, automatic set-up of new and opened experiments, the motion detectors' live readouts, the
// recent-files list, the new-data-set template, autosave, automatic storing of runs, the undo levels,
// the colour assignment of data sets and where Enter moves the table's selection. It edits the
// application's preferences through its logic, which changes them only at OK; a preference fixed by
// the installation shows " *" beside its control and the warning under the frames.
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic. The other boxes and the pop-ups are read at OK.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/preferences/GPrefsDialog.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>

#include <cstdint>

class GPreferences;

class LXPrefsDlg : public LXDialog {
public:
    // Builds the window on the preferences (owned by the caller, outliving the dialog) and fills it.
    explicit LXPrefsDlg(GPreferences& prefs);
    ~LXPrefsDlg() override;

    void OnBrowseButton();
    void OnBrowseForFolderButton();
    void OnStartupFileButton();
    void OnAllowCurveFitButton();
    void OnDecimalPlacesButton();
    void OnSignificantFiguresButton();
    // The colour-assignment and Enter-direction radio buttons: the group's table with the clicked id.
    void OnColorRadio(int32_t id);
    void OnEnterRadio(int32_t id);

private:
    GPrefsDialog m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_startupFrame;
    Gtk::Label m_startupFileName;
    Gtk::Button m_browse;
    LXWidgetTriStateCheck m_startupReadOnly;
    LXWidgetTriStateCheck m_startupForNew;
    Gtk::Frame m_folderFrame;
    Gtk::Label m_defaultFolder;
    Gtk::Button m_browseForFolder;
    Gtk::Frame m_curveFitFrame;
    LXWidgetTriStateCheck m_allowCurveFit;
    Gtk::Label m_precisionCaption;
    Gtk::ComboBoxText m_precision;
    Gtk::Frame m_displayFrame;
    LXWidgetTriStateCheck m_largeText;
    LXWidgetTriStateCheck m_thickGraphLines;
    LXWidgetTriStateCheck m_rainbowAsStrip;
    LXWidgetTriStateCheck m_largeToolbars;
    LXWidgetTriStateCheck m_toolbarText;
    Gtk::Frame m_automaticFrame;
    LXWidgetTriStateCheck m_automaticNew;
    LXWidgetTriStateCheck m_automaticOpen;
    Gtk::Frame m_dataFrame;
    LXWidgetTriStateCheck m_mdLiveReadouts;
    LXWidgetTriStateCheck m_showMostRecentFiles;
    LXWidgetTriStateCheck m_dataSetTemplate;
    LXWidgetTriStateCheck m_autoRecovery;
    LXWidgetTriStateCheck m_automaticallyStoreRuns;
    Gtk::Label m_undoLevelsCaption;
    Gtk::ComboBoxText m_undoLevels;
    Gtk::Frame m_tableFrame;
    LXWidgetTriStateCheck m_startupFile;
    Gtk::Label m_overriddenWarning;
    Gtk::Label m_startupFileCaption;
    Gtk::Label m_defaultFolderCaption;
};
