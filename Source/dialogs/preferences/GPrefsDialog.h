#pragma once
// The preferences dialog's logic. It shows the user-settable preferences in check boxes, radio
// buttons, two pop-ups and two path labels, lets the user pick a start-up document and a default
// folder, and on OK copies everything back into the preferences it works on, with the side effects
// of some changes: the toolbar message, the motion detectors' live readouts, the emptied undo history.
// Nothing changes the preferences before OK; Cancel forgets what Browse picked.
//
// GUI thread only.

#include "core/GFileRef.h"
#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

class GPreferences;

class GPrefsDialog : public GXPlatformDlg {
public:
    enum : int32_t {
        kAllowCurveFit = 2399,
        kAutomaticallyStoreRuns = 2400,
        kAutomaticNew = 2401,
        kAutomaticOpen = 2402,
        kAutoRecovery = 2403,
        kBrowse = 2404,
        kBrowseForFolder = 2405,
        kColorFamilySame = 2406,
        kDataSetTemplate = 2407,
        kDecimalPlaces = 2408,
        kDefaultFolder = 2409,
        kDefaultFolderCaption = 2410,
        kDisplayedPrecision = 2411,
        kMDLiveReadouts = 2412,
        kEnterDown = 2413,
        kEnterRight = 2414,
        kLargeText = 2416,
        kLargeToolbars = 2417,
        kOneColorPerDataSet = 2418,
        kOverriddenWarning = 2419,
        kRainbowAsStrip = 2420,
        kShowMostRecentFiles = 2421,
        kSignificantFigures = 2422,
        kStartupFile = 2423,
        kStartupFileForNew = 2424,
        kStartupFileName = 2425,
        kStartupFileCaption = 2426,
        kStartupReadOnly = 2427,
        kThickGraphLines = 2428,
        kToolbarText = 2429,
        kUndoLevels = 2430,
        kPrecisionCaption = 2431,
        kUndoLevelsCaption = 2781,
        kHelpTopic = 19
    };

    void Initialize(SPlatformDialog* dialog, GPreferences* prefs);
    // Copies the controls into the preferences; always true.
    bool OnOK() override;
    void OnHelp() override;

    void OnStartupFile();
    void OnAllowCurveFit();
    void OnDecimalPlaces();
    void OnSignificantFigures();
    void OnBrowseStartupFile();
    void OnBrowseDefaultFolder();
    void MarkOverriddenPreferences();

private:
    void FillPrecisionPopup(bool decimalPlaces);
    void SetRadioGroup(const std::vector<int32_t>& group, int32_t chosen);
    void ApplyMDLiveReadouts(bool show);

    GPreferences* m_prefs = nullptr; // not owned
    GFileRef m_startupFile;
    bool m_bStartupFileChanged = false;
    GFileRef m_defaultFolder;
    bool m_bDefaultFolderChanged = false;
    std::vector<int32_t> m_precisionGroup;
    std::vector<int32_t> m_enterGroup;
    std::vector<int32_t> m_colorGroup;
};
