#include "dialogs/preferences/GPrefsDialog.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GFileChooser.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The controls marked " *" when a preference is not user-settable, in marking order.
const std::vector<std::pair<int32_t, std::vector<int32_t>>>& OverrideMarks() {
    static const std::vector<std::pair<int32_t, std::vector<int32_t>>> marks = {
        {kPrefAllowAutomaticCurveFit, {GPrefsDialog::kAllowCurveFit}},
        {kPrefAutomaticNewFileEnabled, {GPrefsDialog::kAutomaticNew}},
        {kPrefAutomaticOpenedFileEnabled, {GPrefsDialog::kAutomaticOpen}},
        {kPrefAutoSaveEnabled, {GPrefsDialog::kAutoRecovery}},
        {kPrefDefaultFitPrecisionDecimal, {GPrefsDialog::kDecimalPlaces, GPrefsDialog::kSignificantFigures}},
        {kPrefLargeText, {GPrefsDialog::kLargeText}},
        {kPrefGraphRainbowAsStrip, {GPrefsDialog::kRainbowAsStrip}},
        {kPrefLargeToolbars, {GPrefsDialog::kLargeToolbars}},
        {kPrefToolbarLabels, {GPrefsDialog::kToolbarText}},
        {kPrefColorFamilySame, {GPrefsDialog::kColorFamilySame, GPrefsDialog::kOneColorPerDataSet}},
        {kPrefEnableMDLiveReadouts, {GPrefsDialog::kMDLiveReadouts}},
        {kPrefMoveTableSelectionDown, {GPrefsDialog::kEnterDown, GPrefsDialog::kEnterRight}},
        {kPrefNewDataSetTemplate, {GPrefsDialog::kDataSetTemplate}},
        {kPrefAutomaticallyStoreRuns, {GPrefsDialog::kAutomaticallyStoreRuns}},
        {kPrefShowMostRecentFiles, {GPrefsDialog::kShowMostRecentFiles}},
        {kPrefStartupFile, {GPrefsDialog::kStartupFile}},
        {kPrefStartupFileForFileNew, {GPrefsDialog::kStartupFileForNew}},
        {kPrefStartupFileReadOnly, {GPrefsDialog::kStartupReadOnly}},
        {kPrefThickGraphLines, {GPrefsDialog::kThickGraphLines}},
        {kPrefUndoLevels, {GPrefsDialog::kUndoLevelsCaption}},
        {kPrefDefaultFitPrecision, {GPrefsDialog::kPrecisionCaption}},
        {kPrefStartupFileRef, {GPrefsDialog::kStartupFileCaption}},
        {kPrefDefaultFolderRef, {GPrefsDialog::kDefaultFolderCaption}},
    };
    return marks;
}

} // namespace

void GPrefsDialog::Initialize(SPlatformDialog* dialog, GPreferences* prefs) {
    m_dialog = dialog;
    m_prefs = prefs;
    m_bStartupFileChanged = false;
    m_bDefaultFolderChanged = false;
    if (!Assert(prefs != nullptr, "GPrefsDialog", "Initialize", __LINE__, L"No preferences"))
        return;
    m_precisionGroup = {kDecimalPlaces, kSignificantFigures};
    m_enterGroup = {kEnterDown, kEnterRight};
    m_colorGroup = {kColorFamilySame, kOneColorPerDataSet};

    OSSetCheckState(m_dialog, kStartupFile, prefs->m_bStartupFile);
    OSSetControlText(m_dialog, kStartupFileName, prefs->m_startupFileRef.GetPathName());
    OSSetCheckState(m_dialog, kStartupReadOnly, prefs->m_bStartupFileReadOnly);
    OSSetCheckState(m_dialog, kStartupFileForNew, prefs->m_bStartupFileForFileNew);
    OnStartupFile();

    OSSetControlText(m_dialog, kDefaultFolder, prefs->m_defaultFolderRef.GetPathName());

    OSSetCheckState(m_dialog, kAllowCurveFit, prefs->m_bAllowAutomaticCurveFit);
    OSSetCheckState(m_dialog, kDecimalPlaces, prefs->m_bDefaultFitPrecisionDecimal);
    OSSetCheckState(m_dialog, kSignificantFigures, !prefs->m_bDefaultFitPrecisionDecimal);
    FillPrecisionPopup(prefs->m_bDefaultFitPrecisionDecimal);
    OnAllowCurveFit();

    OSSetCheckState(m_dialog, kAutomaticNew, prefs->m_bAutomaticNewFileEnabled);
    const GApplicationBrain* app = GetApplicationBrain();
    if (app && app->GetManualSensorConfig())
        OSEnableControl(m_dialog, kAutomaticNew, false);
    OSSetCheckState(m_dialog, kAutomaticOpen, prefs->m_bAutomaticOpenedFileEnabled);

    OSSetCheckState(m_dialog, kEnterDown, prefs->m_bMoveTableSelectionDown);
    OSSetCheckState(m_dialog, kEnterRight, !prefs->m_bMoveTableSelectionDown);
    OSSetCheckState(m_dialog, kLargeText, prefs->GetLargeText());
    OSSetCheckState(m_dialog, kThickGraphLines, prefs->m_bThickGraphLines);
    OSSetCheckState(m_dialog, kRainbowAsStrip, prefs->m_bGraphRainbowAsStrip);
    OSSetCheckState(m_dialog, kLargeToolbars, prefs->m_bLargeToolbars);
    OSSetCheckState(m_dialog, kToolbarText, prefs->m_bToolbarLabels);
    OSSetCheckState(m_dialog, kColorFamilySame, prefs->m_bColorFamilySame);
    OSSetCheckState(m_dialog, kOneColorPerDataSet, !prefs->m_bColorFamilySame);
    OSSetCheckState(m_dialog, kMDLiveReadouts, prefs->m_bEnableMDLiveReadouts);
    OSSetCheckState(m_dialog, kShowMostRecentFiles, prefs->m_bShowMostRecentFiles);
    OSSetCheckState(m_dialog, kAutoRecovery, prefs->m_bAutoSaveEnabled);
    OSSetCheckState(m_dialog, kDataSetTemplate, prefs->m_bNewDataSetTemplate);
    OSSetCheckState(m_dialog, kAutomaticallyStoreRuns, prefs->m_bAutomaticallyStoreRuns);

    std::vector<std::wstring> levels = {GetStringByKey(L"IDSX_NONE")};
    for (uint32_t n = 1; n <= static_cast<uint32_t>(kMaxUndoLevels); ++n)
        levels.push_back(UnsignedLongToString(n));
    const int32_t undo = prefs->m_nUndoLevels;
    OSSetPopupItems(m_dialog, kUndoLevels, levels, std::wstring(),
                    undo >= 1 && undo <= kMaxUndoLevels ? undo : 0);

    MarkOverriddenPreferences();
}

void GPrefsDialog::FillPrecisionPopup(bool decimalPlaces) {
    std::vector<std::wstring> items;
    if (decimalPlaces)
        items.push_back(GetStringByKey(L"IDSX_0"));
    const uint32_t first = GetStringIndexByKey(L"IDSX_1");
    const uint32_t last = GetStringIndexByKey(L"IDSX_MAX_PRECISION");
    for (uint32_t i = first; i <= last; ++i)
        items.push_back(GetStringByIndex(i));
    const int32_t stored = m_prefs ? m_prefs->m_nDefaultFitPrecision : 0;
    const int32_t position = decimalPlaces ? stored : stored - 1;
    OSSetPopupItems(m_dialog, kDisplayedPrecision, items, std::wstring(), std::max(0, position));
}

void GPrefsDialog::SetRadioGroup(const std::vector<int32_t>& group, int32_t chosen) {
    for (int32_t id : group)
        OSSetCheckState(m_dialog, id, id == chosen);
}

void GPrefsDialog::OnStartupFile() {
    const bool on = OSGetCheckState(m_dialog, kStartupFile);
    for (int32_t id : {kStartupFileName, kStartupReadOnly, kStartupFileForNew, kBrowse, kStartupFileCaption})
        OSEnableControl(m_dialog, id, on);
}

void GPrefsDialog::OnAllowCurveFit() {
    const bool on = OSGetCheckState(m_dialog, kAllowCurveFit);
    for (int32_t id : {kDisplayedPrecision, kDecimalPlaces, kSignificantFigures})
        OSEnableControl(m_dialog, id, on);
}

void GPrefsDialog::OnDecimalPlaces() {
    SetRadioGroup(m_precisionGroup, kDecimalPlaces);
    FillPrecisionPopup(true);
}

void GPrefsDialog::OnSignificantFigures() {
    SetRadioGroup(m_precisionGroup, kSignificantFigures);
    FillPrecisionPopup(false);
}

void GPrefsDialog::OnBrowseStartupFile() {
    GFileRef chosen;
    const std::wstring folder = m_prefs ? m_prefs->m_defaultFolderRef.GetFolderPath() : std::wstring();
    if (!OSUserSelectFile(folder, &chosen, std::wstring(), 0))
        return;
    m_startupFile = chosen;
    m_bStartupFileChanged = true;
    OSSetControlText(m_dialog, kStartupFileName, m_startupFile.GetPathName());
}

void GPrefsDialog::OnBrowseDefaultFolder() {
    // The chooser opens on the folder chosen last in this window, else on the one the preferences hold.
    GFileRef chosen =
        m_bDefaultFolderChanged ? m_defaultFolder : (m_prefs ? m_prefs->m_defaultFolderRef : GFileRef());
    if (!OSUserSelectDirectory(&chosen))
        return;
    m_defaultFolder = chosen;
    m_bDefaultFolderChanged = true;
    OSSetControlText(m_dialog, kDefaultFolder, m_defaultFolder.GetPathName());
}

void GPrefsDialog::MarkOverriddenPreferences() {
    if (!m_prefs)
        return;
    bool marked = false;
    for (const auto& [key, controls] : OverrideMarks()) {
        if (m_prefs->IsSettable(key))
            continue;
        marked = true;
        for (int32_t id : controls) {
            std::wstring text;
            OSGetControlText(m_dialog, id, text);
            OSSetControlText(m_dialog, id, text + L" *");
        }
    }
    OSShowControl(m_dialog, kOverriddenWarning, marked);
}

bool GPrefsDialog::OnOK() {
    GPreferences* prefs = m_prefs;
    if (!prefs)
        return true;
    prefs->m_bAutoSaveEnabled = OSGetCheckState(m_dialog, kAutoRecovery);
    prefs->SetLargeText(OSGetCheckState(m_dialog, kLargeText));
    prefs->m_bThickGraphLines = OSGetCheckState(m_dialog, kThickGraphLines);
    if (m_bDefaultFolderChanged)
        prefs->m_defaultFolderRef = m_defaultFolder;

    prefs->m_bStartupFile = OSGetCheckState(m_dialog, kStartupFile);
    if (m_bStartupFileChanged)
        prefs->m_startupFileRef = m_startupFile;
    prefs->m_bStartupFileReadOnly = OSGetCheckState(m_dialog, kStartupReadOnly);
    prefs->m_bStartupFileForFileNew = OSGetCheckState(m_dialog, kStartupFileForNew);

    prefs->m_bAllowAutomaticCurveFit = OSGetCheckState(m_dialog, kAllowCurveFit);
    prefs->m_bDefaultFitPrecisionDecimal = OSGetCheckState(m_dialog, kDecimalPlaces);
    // A pop-up with no choice keeps the stored precision.
    const int32_t precision = OSGetPopupIndex(m_dialog, kDisplayedPrecision);
    if (precision >= 0)
        prefs->m_nDefaultFitPrecision = prefs->m_bDefaultFitPrecisionDecimal ? precision : precision + 1;

    prefs->m_bAutomaticNewFileEnabled = OSGetCheckState(m_dialog, kAutomaticNew);
    prefs->m_bAutomaticOpenedFileEnabled = OSGetCheckState(m_dialog, kAutomaticOpen);
    prefs->m_bMoveTableSelectionDown = OSGetCheckState(m_dialog, kEnterDown);

    const bool largeToolbars = OSGetCheckState(m_dialog, kLargeToolbars);
    if (largeToolbars != prefs->m_bLargeToolbars) {
        prefs->m_bLargeToolbars = largeToolbars;
        SendAppMessage(GApplicationBrain::kMsgAppUpdateDevices, nullptr);
    }
    const bool toolbarLabels = OSGetCheckState(m_dialog, kToolbarText);
    if (toolbarLabels != prefs->m_bToolbarLabels) {
        prefs->m_bToolbarLabels = toolbarLabels;
        SendAppMessage(GApplicationBrain::kMsgAppUpdateDevices, nullptr);
    }

    prefs->m_bGraphRainbowAsStrip = OSGetCheckState(m_dialog, kRainbowAsStrip);
    prefs->m_bColorFamilySame = OSGetCheckState(m_dialog, kColorFamilySame);

    const bool mdLiveReadouts = OSGetCheckState(m_dialog, kMDLiveReadouts);
    if (mdLiveReadouts != prefs->m_bEnableMDLiveReadouts) {
        prefs->m_bEnableMDLiveReadouts = mdLiveReadouts;
        ApplyMDLiveReadouts(mdLiveReadouts);
    }

    prefs->m_bShowMostRecentFiles = OSGetCheckState(m_dialog, kShowMostRecentFiles);
    prefs->m_bNewDataSetTemplate = OSGetCheckState(m_dialog, kDataSetTemplate);
    prefs->m_bAutomaticallyStoreRuns = OSGetCheckState(m_dialog, kAutomaticallyStoreRuns);

    // A pop-up with no choice keeps the stored count; a new count empties the history.
    const int32_t undo = OSGetPopupIndex(m_dialog, kUndoLevels);
    prefs->SetUndoLevels(undo >= 0 ? undo : prefs->m_nUndoLevels);
    return true;
}

void GPrefsDialog::ApplyMDLiveReadouts(bool show) {
    GKDXBrain* brain = GetKDXBrain(false);
    if (!brain)
        return;
    std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(kSensorIDMotionDetector);
    for (GKDXSensor* sensor : brain->GetSensorPtrVector(kSensorIDUSBMotionDetector))
        sensors.push_back(sensor);
    for (GKDXSensor* sensor : sensors) {
        // A motion detector without a column, or without a latest run, is passed over.
        const std::vector<uint32_t> columnIDs = sensor->GetColumnIDs();
        auto* column = columnIDs.empty() ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(columnIDs.front()));
        if (!column) {
            GTRACE(L"GPrefsDialog::OnOK: a motion detector has no column");
            continue;
        }
        column->SetShowLiveReadout(show);
        GDataSet* latest = GetLatestDataSetPtr();
        if (!latest) {
            GTRACE(L"GPrefsDialog::OnOK: no latest run for the motion detector's dependent columns");
            continue;
        }
        for (uint32_t id : latest->GetColumnIDs(true)) {
            auto* dependent = dynamic_cast<GColumn*>(GetObjectByID(id));
            if (!dependent || !dependent->DependsOnColumn(column->GetID()))
                continue;
            if (!show)
                dependent->SetShowLiveReadout(false);
            else if (GetNumPointsNeededForColumn(dependent) == 1)
                dependent->SetShowLiveReadout(true);
        }
    }
}

void GPrefsDialog::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
