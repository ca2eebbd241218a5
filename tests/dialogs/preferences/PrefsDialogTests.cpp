// The preferences dialog's logic over the in-memory control store, on the application's own
// preferences: the precision pop-up's two forms, OK without changes, the toolbar message, the undo
// history and the motion detectors' live readouts.

#include "ColumnCommandsTestWorld.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GMainWindow.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GFileChooser.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "dialogs/preferences/GPrefsDialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using CommandWorld = columns_test::CommandWorldOver<GApplicationBrain>;

// The preferences under test belong to the brain of the world w. A test sets them through prefs,
// lets Initialize copy them into the control store, edits the controls by id as a user would, and
// calls OnOK to have them written back. The store does not run handlers for such edits, so tests
// call them where they matter.
class PrefsDialogTest : public ::testing::Test {
protected:
    PrefsDialogTest() : dialog(OSNewDialogStore()) {
        // Covers 33 consecutive ids. All but the two pop-ups are tri-state controls, even those
        // whose text alone is read, such as 2409 for the folder.
        for (int32_t id = 2399; id <= 2431; ++id)
            OSAddControl(dialog, id,
                         id == 2411 || id == 2430 ? EControlKind::kPopup : EControlKind::kTriState);
        OSAddControl(dialog, 2781, EControlKind::kText);
        prefs = w.brain->GetPreferences();
    }
    ~PrefsDialogTest() override { OSDeleteDialogStore(dialog); }
    // Dereferences without a check, so the id must be one the constructor added.
    SControlState& Control(int32_t id) { return *OSControlState(dialog, id); }
    // The list expected in the pop-up. Significant figures start at 1, so a value n sits at index
    // n - 1; decimal places have a 0 in front, so n sits at index n. A stored 4 is thus index 3 in
    // one form and 4 in the other.
    std::vector<std::wstring> PrecisionList(bool decimalPlaces) {
        std::vector<std::wstring> items;
        if (decimalPlaces)
            items.push_back(GetStringByKey(L"IDSX_0"));
        // Walks the string table by index with both ends included, which needs the precision
        // strings to stand next to each other in ascending order.
        for (uint32_t i = GetStringIndexByKey(L"IDSX_1"); i <= GetStringIndexByKey(L"IDSX_MAX_PRECISION");
             ++i)
            items.push_back(GetStringByIndex(i));
        return items;
    }
    // Every preference the dialog shows, as text.
    std::wstring Snapshot() const {
        std::wstring s;
        for (bool b : {prefs->m_bAllowAutomaticCurveFit, prefs->m_bAutomaticallyStoreRuns,
                       prefs->m_bAutomaticNewFileEnabled, prefs->m_bAutomaticOpenedFileEnabled,
                       prefs->m_bAutoSaveEnabled, prefs->m_bColorFamilySame, prefs->m_bNewDataSetTemplate,
                       prefs->m_bDefaultFitPrecisionDecimal, prefs->m_bEnableMDLiveReadouts,
                       prefs->m_bMoveTableSelectionDown, prefs->GetLargeText(), prefs->m_bLargeToolbars,
                       prefs->m_bGraphRainbowAsStrip, prefs->m_bShowMostRecentFiles, prefs->m_bStartupFile,
                       prefs->m_bStartupFileForFileNew, prefs->m_bStartupFileReadOnly,
                       prefs->m_bThickGraphLines, prefs->m_bToolbarLabels})
            s += b ? L'1' : L'0';
        // The bars keep neighbouring numbers apart: without them, precision 1 with 16 undo levels
        // would read the same as 11 with 6.
        return s + L"|" + std::to_wstring(prefs->m_nDefaultFitPrecision) + L"|" +
               std::to_wstring(prefs->m_nUndoLevels) + L"|" + prefs->m_startupFileRef.GetPathName() + L"|" +
               prefs->m_defaultFolderRef.GetPathName();
    }

    // Declared first, so it is built before the constructor body uses its brain and destroyed
    // after the dialog logic.
    CommandWorld w;
    GPreferences* prefs = nullptr;
    SPlatformDialog* dialog;
    GPrefsDialog dlg;
};

TEST_F(PrefsDialogTest, PrecisionPopupShowsTheStoredValueInEitherForm) {
    prefs->m_bDefaultFitPrecisionDecimal = false;
    prefs->m_nDefaultFitPrecision = 4;
    dlg.Initialize(dialog, prefs);
    EXPECT_EQ(Control(2411).items, PrecisionList(false));
    EXPECT_EQ(Control(2411).popupIndex, 3);
    EXPECT_TRUE(Control(2422).checked);
    EXPECT_FALSE(Control(2408).checked);

    Control(2411).popupIndex = 6; // not confirmed: switching forms shows the stored value again
    // Switching forms rebuilds the list and selects from the stored 4, so the pending index 6 (7
    // significant figures) is dropped instead of being carried over.
    dlg.OnDecimalPlaces();
    EXPECT_EQ(Control(2411).items, PrecisionList(true));
    EXPECT_EQ(Control(2411).popupIndex, 4);
    EXPECT_TRUE(Control(2408).checked);
    EXPECT_FALSE(Control(2422).checked);
    dlg.OnSignificantFigures();
    EXPECT_EQ(Control(2411).popupIndex, 3);

    // Index 0 means 1 in this form, so OK stores index + 1.
    Control(2411).popupIndex = 0;
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(prefs->m_nDefaultFitPrecision, 1);
    EXPECT_FALSE(prefs->m_bDefaultFitPrecisionDecimal);
}

// Zero has no entry in this form, and 0 - 1 would select nothing. The first entry is chosen
// instead, so a plain OK turns the stored 0 into 1.
TEST_F(PrefsDialogTest, StoredZeroInSignificantFiguresSelectsTheFirstChoice) {
    prefs->m_bDefaultFitPrecisionDecimal = false;
    prefs->m_nDefaultFitPrecision = 0;
    dlg.Initialize(dialog, prefs);
    EXPECT_EQ(Control(2411).popupIndex, 0);
    dlg.OnOK();
    EXPECT_EQ(prefs->m_nDefaultFitPrecision, 1);
}

TEST_F(PrefsDialogTest, OKUntouchedKeepsEveryPreferenceAndTheUndoHistory) {
    // The two passes take opposite flags and the ends of the ranges: 6 significant figures with 16
    // undo levels, then 0 decimal places with 0 levels.
    for (bool flip : {false, true}) {
        prefs->m_bDefaultFitPrecisionDecimal = flip;
        // Zero goes only with the decimal form; in significant figures OK would store 1 and the
        // snapshots would differ.
        prefs->m_nDefaultFitPrecision = flip ? 0 : 6;
        prefs->m_nUndoLevels = flip ? 0 : 16;
        prefs->m_bStartupFile = flip;
        prefs->m_bMoveTableSelectionDown = flip;
        prefs->m_bColorFamilySame = !flip;
        prefs->m_bLargeToolbars = flip;
        prefs->m_bAutoSaveEnabled = !flip;
        prefs->m_defaultFolderRef.SetPathName(L"/tmp/folder/");
        w.brain->RecordComboUndo(L"Sort", true, false);
        // Counted after the step is recorded, so the comparison is with whatever the history holds
        // under this pass's undo level.
        const size_t steps = w.brain->GetUndoCount();
        const std::wstring before = Snapshot();
        const int32_t updates = w.brain->GetMainWindow()->GetDeviceUpdateCount();
        // New logic over the same store: the controls still hold the previous pass's state, which
        // Initialize has to overwrite completely.
        GPrefsDialog fresh;
        fresh.Initialize(dialog, prefs);
        EXPECT_TRUE(fresh.OnOK());
        EXPECT_EQ(Snapshot(), before) << flip;
        EXPECT_EQ(w.brain->GetUndoCount(), steps);
        EXPECT_EQ(w.brain->GetMainWindow()->GetDeviceUpdateCount(), updates);
    }
}

TEST_F(PrefsDialogTest, PopupsWithoutAChoiceKeepTheStoredValues) {
    prefs->m_nDefaultFitPrecision = 5;
    prefs->m_nUndoLevels = 7;
    dlg.Initialize(dialog, prefs);
    // "None" comes first, followed by 16 more entries, so the index is the number of levels itself
    // and 7 levels show at index 7.
    EXPECT_EQ(Control(2430).items.size(), 17u);
    EXPECT_EQ(Control(2430).items.front(), GetStringByKey(L"IDSX_NONE"));
    EXPECT_EQ(Control(2430).popupIndex, 7);
    // An index of -1 is no choice. Taken as a number it would store -1 undo levels, so OK must
    // skip the field.
    Control(2411).popupIndex = -1;
    Control(2430).popupIndex = -1;
    dlg.OnOK();
    EXPECT_EQ(prefs->m_nDefaultFitPrecision, 5);
    EXPECT_EQ(prefs->m_nUndoLevels, 7);
}

TEST_F(PrefsDialogTest, EachChangedToolbarSettingSendsTheToolbarMessage) {
    prefs->m_bLargeToolbars = false;
    prefs->m_bToolbarLabels = true;
    dlg.Initialize(dialog, prefs);
    // Taken after Initialize, so that only updates sent by OK are counted.
    const int32_t updates = w.brain->GetMainWindow()->GetDeviceUpdateCount();
    Control(2417).checked = true;
    Control(2429).checked = false;
    dlg.OnOK();
    // Two settings changed, two updates: they are not merged into one.
    EXPECT_EQ(w.brain->GetMainWindow()->GetDeviceUpdateCount(), updates + 2);
    EXPECT_TRUE(prefs->m_bLargeToolbars);
    EXPECT_FALSE(prefs->m_bToolbarLabels);
}

TEST_F(PrefsDialogTest, CheckBoxesEnableTheirControlsAndManualConfigurationDisablesAutomaticNew) {
    prefs->m_bStartupFile = false;
    prefs->m_bAllowAutomaticCurveFit = true;
    // The manual flag is on only while Initialize runs. Control 2401 must stay disabled after the
    // flag is cleared, which shows that the state is read at opening.
    w.brain->SetManualSensorConfig(true);
    dlg.Initialize(dialog, prefs);
    w.brain->SetManualSensorConfig(false);
    for (int32_t id : {2425, 2427, 2424, 2404, 2426})
        EXPECT_FALSE(Control(id).enabled) << id;
    for (int32_t id : {2411, 2408, 2422})
        EXPECT_TRUE(Control(id).enabled) << id;
    EXPECT_FALSE(Control(2401).enabled);
    // The box is changed before its handler is called, because the handler enables or disables the
    // dependent controls by the box's state.
    Control(2423).checked = true;
    dlg.OnStartupFile();
    Control(2399).checked = false;
    dlg.OnAllowCurveFit();
    for (int32_t id : {2425, 2427, 2424, 2404, 2426})
        EXPECT_TRUE(Control(id).enabled) << id;
    for (int32_t id : {2411, 2408, 2422})
        EXPECT_FALSE(Control(id).enabled) << id;
    // Every preference is settable here: nothing is marked.
    EXPECT_FALSE(Control(2419).shown);
    EXPECT_EQ(Control(2781).text, L"");
}

TEST_F(PrefsDialogTest, BrowsedPathsAreStoredOnlyOnOK) {
    // Each browse takes one answer from the front, so the test may open the chooser exactly four
    // times; front() on an empty deque is undefined.
    std::deque<std::wstring> answers = {L"/tmp/picked", L"/tmp/start.ckdx", L"/tmp/other", L""};
    // The responder refers to the local deque, so the previous one has to be put back before the
    // test ends.
    FileChooserResponder previous = SetFileChooserResponder([&answers](const SFileChooserRequest&) {
        SFileChooserAnswer answer;
        answer.path = answers.front();
        answers.pop_front();
        // An empty path plays the cancelled chooser.
        answer.response = answer.path.empty() ? -6 : -5;
        return answer;
    });
    prefs->m_defaultFolderRef.SetPathName(L"/tmp/before/");
    prefs->m_startupFileRef.SetPathName(L"/tmp/before.ckdx");
    dlg.Initialize(dialog, prefs);
    dlg.OnBrowseDefaultFolder();
    dlg.OnBrowseStartupFile();
    // The picked folder gains a trailing slash, while the picked file's path stays as it was
    // given.
    EXPECT_EQ(Control(2409).text, L"/tmp/picked/");
    EXPECT_EQ(Control(2425).text, L"/tmp/start.ckdx");
    EXPECT_EQ(prefs->m_defaultFolderRef.GetPathName(), L"/tmp/before/"); // not before OK
    dlg.OnOK();
    EXPECT_EQ(prefs->m_defaultFolderRef.GetPathName(), L"/tmp/picked/");
    EXPECT_EQ(prefs->m_startupFileRef.GetPathName(), L"/tmp/start.ckdx");

    // A second showing: a pick then Cancel, and a cancelled chooser, change nothing.
    GPrefsDialog second;
    // OnOK is never called on this dialog, so the folder it picks must not reach the preferences.
    second.Initialize(dialog, prefs);
    second.OnBrowseDefaultFolder();
    second.OnBrowseStartupFile();
    EXPECT_EQ(Control(2425).text, L"/tmp/start.ckdx");
    EXPECT_EQ(prefs->m_defaultFolderRef.GetPathName(), L"/tmp/picked/");
    SetFileChooserResponder(previous);

    dlg.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 19u);
}

TEST_F(PrefsDialogTest, MotionDetectorLiveReadoutsReachDependentColumnsNeedingOnePoint) {
    GDataSet* run = w.NewSet(L"Run 1");
    GColumn* time = w.AddColumn(run, L"Time", {0, 1, 2, 3});
    GColumn* position = w.AddColumn(run, L"Position", {0, 1, 4, 9});
    // One value of Position is enough for this column, while the derivative needs neighbouring
    // points; that difference decides which of the two gets a live readout.
    GColumn* twice = w.AddCalcColumn(run, L"Twice", L"\"Position\" * 2");
    GColumn* speed = w.AddCalcColumn(run, L"Speed", L"derivative(\"Position\")");
    run->m_bLatest = true;
    SSensorRecord motion;
    motion.m_IDName = L"MD";
    auto sensor = std::make_unique<GKDXSensor>(motion, 0, -1, SCalibrationRecord());
    // Ties the detector to Position by column id. Twice is reached only through its dependence on
    // that column.
    sensor->SetColumnMatches({{position->GetID(), L""}});
    GetKDXBrain(true)->AddSensor(std::move(sensor));
    // A second detector without a column must not stop the first from being handled; it only
    // leaves a trace.
    motion.m_IDName = L"USB_MD";
    GetKDXBrain(true)->AddSensor(
        std::make_unique<GKDXSensor>(motion, 0, -1, SCalibrationRecord())); // no column

    prefs->m_bEnableMDLiveReadouts = false;
    dlg.Initialize(dialog, prefs);
    Control(2412).checked = true;
    {
        TraceCapture traces;
        EXPECT_TRUE(dlg.OnOK());
        EXPECT_NE(traces.Text().find(L"no column"), std::wstring::npos);
    }
    EXPECT_TRUE(prefs->m_bEnableMDLiveReadouts);
    EXPECT_TRUE(position->GetShowLiveReadout());
    EXPECT_TRUE(twice->GetShowLiveReadout());
    EXPECT_FALSE(speed->GetShowLiveReadout());
    EXPECT_FALSE(time->GetShowLiveReadout());

    // Both are switched on by hand to show that switching off reaches further than switching on:
    // Speed is cleared because it depends on Position, though it was never switched on with it,
    // while the unrelated Time keeps its readout.
    speed->SetShowLiveReadout(true);
    time->SetShowLiveReadout(true);
    GPrefsDialog off;
    // The preference is true by now, so unchecking the box below is a real change for OK to act
    // on.
    off.Initialize(dialog, prefs);
    Control(2412).checked = false;
    TraceCapture traces;
    off.OnOK();
    for (GColumn* column : {position, twice, speed})
        EXPECT_FALSE(column->GetShowLiveReadout()) << column->GetName();
    EXPECT_TRUE(time->GetShowLiveReadout());
}

} // namespace
