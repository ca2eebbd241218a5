// Replay of a stored data set through the replay window and its source, with the tick injected, and
// the window's speed controls.
#include "app/GReplayWindow.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GReplaySource.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/table/GUITable.h"

#include "DocumentTestSupport.h"
#include "RecordingDrawingTarget.h"
#include "RecordingListener.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture for a replay driven by hand. The tests replace the tick and the may-update question with
// fNow and fCanUpdate, so no real time passes: a test starts a run, moves the clock with Tick and
// looks at the rows the columns hold.
class Replay : public ::testing::Test {
protected:
    // The application must stay declared before the window and the data world: members are
    // initialised in the order of declaration, and both references are taken out of it.
    GApplicationBrain fApp;
    GReplayWindow& fWindow = *GetReplayWindow(&fApp);
    GDataWorld& fWorld = *fApp.GetDataWorld();
    // The injected time in milliseconds. It starts well away from zero, so a replay that mistook
    // the bare tick for the elapsed time would already stand at 100 s at speed 1.
    uint32_t fNow = 100000;
    // What the replay is told when it asks whether the display may update. Set to false, it holds
    // back the change notices and the end of the replay, while rows go on being copied.
    bool fCanUpdate = true;

    // Messages queued before the test are delivered first, so that a later
    // DeliverAllPendingMessages in a test brings only what the test itself caused. The two hooks
    // read the members through this, so a test can change them at any moment.
    void SetUp() override {
        DeliverAllPendingMessages();
        SetReplayTickForTesting([this] { return fNow; });
        SetReplayCanUpdateUIForTesting([this] { return fCanUpdate; });
    }
    // The replay is stopped while the injected hooks are still in place. They are then emptied,
    // because they hold a pointer to this fixture and would outlive it. What is still queued, such
    // as a repeat's restart, is dropped instead of delivered, so it cannot reach the next test.
    void TearDown() override {
        fWindow.StopReplay(true);
        SetReplayTickForTesting({});
        SetReplayCanUpdateUIForTesting({});
        ClearPendingMessages();
    }

    // A run with a time column (seconds) and a value column 10 * t.
    GDataSet* MakeRun(const std::wstring& name, const std::vector<double>& times) {
        // The order of creation fixes the indexes the tests use with Column: 0 is the time, 1 the
        // value. The factor 10 makes each expected value readable as its row's time, so times 0,
        // 1, 2 give 0, 10, 20.
        GDataSet* set = fWorld.CreateDataSet(name);
        GColumn* time = set->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        GColumn* value = set->AddNewColumn(L"Position", L"x", L"m", false, true);
        for (double t : times) {
            time->AppendValue(t);
            value->AppendValue(10 * t);
        }
        return set;
    }
    // Finds the column anew from the data set's list at each call, so it follows a deletion: once
    // column 0 is gone, index 0 is the one that was 1. An index past the end throws from at() and
    // fails the test.
    GColumn* Column(GDataSet* set, size_t index) {
        return dynamic_cast<GColumn*>(GetObjectByID(set->GetColumnIDs(true).at(index)));
    }
    // Gives the window the same speed and repeat as the request, so the controls and the running
    // replay agree from the start.
    void Start(GDataSet* set, double speed = 1.0, bool repeat = false) {
        SReplayRequest request = MakeReplayRequest(set->GetID(), speed, repeat);
        // MakeReplayRequest leaves the start tick at 0. Setting it to the injected time makes the
        // elapsed time count from this call: after Tick(1500) at speed 1 the clock has moved 1.5
        // s.
        request.m_startTick = fNow;
        fWindow.SetRepeat(repeat);
        fWindow.SetReplaySpeed(speed);
        fWindow.StartReplay(request);
    }
    // One timer tick after ms milliseconds.
    void Tick(uint32_t ms) {
        // The time moves on even when no replay runs, and only the step message depends on a
        // source. Tests can therefore call Tick after the end, to show that no leftover step
        // changes the data.
        fNow += ms;
        if (GReplaySource* source = fWindow.GetReplaySource())
            source->Message(kMsgReplayStep, nullptr);
    }
    // Gives the control's live state, for reading and for writing. Writing to it only changes the
    // state: the test must then call the window's handler, such as OnSpeedEdit, as a user's action
    // would.
    SControlState& Control(int32_t id) { return *OSControlState(fWindow.GetPlatformDialog(), id); }
};

// The cells as text, with a # after those that are no valid number. The mark keeps a text cell
// apart from a number that reads the same, so a comparison before and after a replay also catches
// a cell that changed its kind.
std::vector<std::wstring> CellTexts(const GColumn& column) {
    std::vector<std::wstring> texts;
    for (uint32_t row = 0; row < column.GetNumRows(); ++row)
        texts.push_back(column.GetCellText(row, true) + (column.IsValidNumber(row) ? L"" : L"#"));
    return texts;
}

} // namespace

// The index and the clamp are separate answers. Several speeds share an index (1.0 and 1.1 are
// both 90, 2.474 and 2.5 both 107), while the clamp keeps a speed within the range exactly as
// given. Index 181 is the answer for a speed without a place: below 0.001, or 46150 and above,
// although 46150 itself is a speed the clamp accepts.
TEST(ReplaySpeeds, TableHelpersAndRates) {
    struct {
        double speed;
        int32_t index;
        double clamped;
    } const cases[] = {
        {1.0, 90, 1.0},       {2.5, 107, 2.5},     {2.474, 107, 2.474}, {0.001, 0, 0.001},
        {0.0009, 181, 0.001}, {46149, 179, 46149}, {46150, 181, 46150}, {100000, 181, 46150},
        {-1, 181, 0.001},     {0.038, 45, 0.038},  {1.1, 90, 1.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(GetReplaySpeedIndex(c.speed), c.index);
        EXPECT_EQ(ClampReplaySpeed(c.speed), c.clamped);
    }
    // NaN passes through the clamp unchanged, so a caller that needs a usable speed must deal with
    // it itself; the window's SetReplaySpeed turns it into 0.001.
    EXPECT_EQ(GetReplaySpeedIndex(NAN), 181);
    EXPECT_TRUE(std::isnan(ClampReplaySpeed(NAN)));
    // The table must rise strictly: two equal neighbours would give two slider positions for one
    // speed.
    for (int32_t i = 0; i + 1 < kReplaySpeedCount; ++i)
        ASSERT_LT(GetReplaySpeedAt(i), GetReplaySpeedAt(i + 1)) << i;

    // The rate is in seconds of the run per millisecond of real time, so it is the speed divided
    // by 1000: 1.0 gives 0.001 and 40049 gives 40.049. The top speed is the exception, with 1.0
    // instead of 46.15.
    EXPECT_DOUBLE_EQ(MakeReplayRequest(3, 1.0, true).m_rate, 0.001);
    EXPECT_DOUBLE_EQ(MakeReplayRequest(3, 40049, false).m_rate, 40.049);
    EXPECT_EQ(MakeReplayRequest(3, 46150, false).m_rate, 1.0) << "the top speed plays at 1 s per ms";
    EXPECT_EQ(MakeReplayRequest(3, 1.0, true).m_startTick, 0u);
}

// The slider knows only the table's speeds up to index 173, while the field takes any number and
// clamps it. The speed in the window is therefore the one to rely on, not the slider's position.
TEST_F(Replay, SpeedControlsFollowSliderAndEntry) {
    EXPECT_EQ(Control(kReplaySpeedSlider).scrollPosition, 90);
    EXPECT_EQ(Control(kReplaySpeedEdit).text, L"1.000");

    Control(kReplaySpeedSlider).scrollPosition = 45;
    fWindow.OnSpeedSlider();
    // The field shows four significant digits, so 0.038 is written with two zeros at its end and 1
    // as 1.000.
    EXPECT_EQ(Control(kReplaySpeedEdit).text, L"0.03800");
    EXPECT_DOUBLE_EQ(fWindow.GetReplaySpeed(), 0.038);

    struct {
        const wchar_t* typed;
        double speed;
        int32_t slider;
    } const typed[] = {
        {L"2.5", 2.5, 107},   {L"100000", 46150, 173}, // the slider's last position
        {L"abc", 46150, 173},                          // no number: nothing changes
        {L"", 46150, 173},    {L"0.0001", 0.001, 0},
    };
    // The rows build on each other: the window is not reset between them. The text abc and the
    // empty text expect 46150 because the row of 100000 before them left that speed, so the order
    // of the table matters.
    for (const auto& t : typed) {
        // Narrows the wide text character by character for the trace, which is enough because the
        // typed texts are plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(t.typed, t.typed + std::wcslen(t.typed)));
        Control(kReplaySpeedEdit).text = t.typed;
        fWindow.OnSpeedEdit();
        EXPECT_DOUBLE_EQ(fWindow.GetReplaySpeed(), t.speed);
        EXPECT_EQ(Control(kReplaySpeedSlider).scrollPosition, t.slider);
    }

    // Speeds from a document.
    fWindow.SetReplaySpeed(NAN);
    // Unlike a typed text that is no number, which leaves the speed alone, a NaN set directly
    // becomes the lowest speed.
    EXPECT_DOUBLE_EQ(fWindow.GetReplaySpeed(), 0.001);
    fWindow.SetReplaySpeed(-5);
    EXPECT_DOUBLE_EQ(fWindow.GetReplaySpeed(), 0.001);
    fWindow.SetReplaySpeed(1e9);
    EXPECT_DOUBLE_EQ(fWindow.GetReplaySpeed(), 46150);

    // Position 180 lies past the slider's end and is held at 173, which stands for 17106. A typed
    // 46150 rests on the same position 173, so reading the speed back from the slider would lose
    // it.
    OSSetScrollPosition(fWindow.GetPlatformDialog(), kReplaySpeedSlider, 180);
    fWindow.OnSpeedSlider();
    EXPECT_DOUBLE_EQ(fWindow.GetReplaySpeed(), 17106) << "the slider's end is index 173";
}

TEST_F(Replay, RowsAppearOnTheReplayClock) {
    GDataSet* run = MakeRun(L"Run 1", {0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5});
    RecordingListener listener;
    // Listens to the value column to count the change notices: one for each step that brought
    // rows, not one for each row.
    Column(run, 1)->AddListener(listener.GetID());
    Start(run);
    ASSERT_TRUE(fWindow.IsReplaying());
    EXPECT_EQ(Column(run, 0)->GetNumRows(), 0u);

    Tick(1);
    EXPECT_EQ(Column(run, 0)->GetNumRows(), 1u) << "row 0 comes at the first step";
    // The clock now stands at exactly 1.0 s, and the row at 1.0 is not shown yet: a row appears
    // only once the clock has passed its time. Rows 0, 0.25, 0.5 and 0.75 make four.
    Tick(999);
    EXPECT_EQ(Column(run, 0)->GetNumRows(), 4u) << "the rows below 1 s after 1000 ms";
    EXPECT_EQ(Column(run, 1)->GetValuesWithNANs(), (std::vector<double>{0, 2.5, 5, 7.5}));
    EXPECT_EQ(listener.Count(kMsgColumnRangeChanged), 2);

    // Paused for 10 s: nothing arrives and the clock stands.
    fWindow.Message(kMsgReplayPause, nullptr);
    Tick(10000);
    EXPECT_EQ(Column(run, 0)->GetNumRows(), 4u);
    fWindow.Message(kMsgReplayResume, nullptr);
    // The clock has to continue from where it was paused. Had the pause counted, it would stand at
    // 11 s here and the next step would show the whole run.
    EXPECT_DOUBLE_EQ(fWindow.GetReplaySource()->ClockAt(fNow), 1.0);

    // Double speed from here on, without a jump.
    fWindow.SetReplaySpeed(2.0);
    Tick(125);
    EXPECT_EQ(Column(run, 0)->GetNumRows(), 5u);
    // The clock reaches 1.75 s, past the last time of 1.5, so the replay ends within this step.
    Tick(250);
    EXPECT_FALSE(fWindow.IsReplaying()) << "the last row ends the replay";
    EXPECT_EQ(Column(run, 0)->GetNumRows(), 7u);
}

// A run that begins close to zero keeps a clock that starts at 0, as with -0.3. One that begins
// further away, at 5 or -2, starts its clock at its first time, so that no one waits through an
// empty stretch or misses the rows before zero.
TEST_F(Replay, TheClockStartsAtTheFirstTimeWhenFarFromZero) {
    struct {
        std::vector<double> times;
        const wchar_t* units;
        // The expected start of the clock in seconds, whatever the column's units: a first time of
        // 3000 in ms gives 3.
        double base;
    } const cases[] = {
        {{0, 1}, L"s", 0},   {{5, 6}, L"s", 5},        {{-0.3, 1}, L"s", 0},
        {{-2, 1}, L"s", -2}, {{3000, 4000}, L"ms", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        GDataSet* run = MakeRun(L"Run", c.times);
        Column(run, 0)->SetUnits(c.units);
        Start(run);
        ASSERT_TRUE(fWindow.IsReplaying());
        EXPECT_DOUBLE_EQ(fWindow.GetReplaySource()->GetClockBase(), c.base);
        fWindow.StopReplay(true);
        // Removes the run so that the next pass can create one of the same name with other times.
        fWorld.DeleteDataSet(L"Run", false);
    }
}

// During the replay the column shows only numbers, so text and blank cells look alike. The end
// must put the original cells back, not the numbers shown, or both kinds would be lost.
TEST_F(Replay, StoppingRestoresTextAndBlankCells) {
    GDataSet* run = MakeRun(L"Run 1", {0, 1, 2, 3});
    GColumn* value = Column(run, 1);
    value->SetText(1, L"left");
    value->SetCell(2, GCell());
    const std::vector<std::wstring> before = CellTexts(*value);
    Start(run);
    // At 2.5 s the rows at 0, 1 and 2 are out: one number, the text and the blank cell, which is
    // each kind of cell the test needs.
    Tick(2500);
    ASSERT_EQ(value->GetNumRows(), 3u);
    EXPECT_EQ(value->GetValuesWithNANs()[0], 0.0);
    EXPECT_TRUE(std::isnan(value->GetValuesWithNANs()[1])) << "text shows as NaN while replaying";
    EXPECT_TRUE(std::isnan(value->GetValuesWithNANs()[2]));

    SendAppMessage(kMsgReplayStop, nullptr);
    EXPECT_FALSE(fWindow.IsReplaying());
    EXPECT_EQ(CellTexts(*value), before);
    EXPECT_EQ(Column(run, 0)->GetValuesWithNANs(), (std::vector<double>{0, 1, 2, 3}));
}

// The last row has a text in the time column and so no time at which it could appear. The end is
// judged by the last number, 2, which the clock passes at 2.5 s; waiting for the fourth row would
// keep the replay running for ever.
TEST_F(Replay, ABaseColumnWithTextRowsEndsAfterItsLastNumber) {
    GDataSet* run = MakeRun(L"Run 1", {0, 1, 2});
    Column(run, 0)->AppendText(L"end");
    Column(run, 1)->AppendValue(99);
    Start(run);
    Tick(2500);
    EXPECT_FALSE(fWindow.IsReplaying());
    // The value 99 of the row without a time is back as well, since the end restores the whole
    // columns and not just the rows that were shown.
    EXPECT_EQ(Column(run, 1)->GetValuesWithNANs(), (std::vector<double>{0, 10, 20, 99}));
    EXPECT_EQ(Column(run, 0)->GetCellText(3, true), L"end");
}

TEST_F(Replay, NoticesAndTheEndWaitUntilTheDisplayMayUpdate) {
    GDataSet* run = MakeRun(L"Run 1", {0, 0.5, 1});
    RecordingListener listener;
    Column(run, 1)->AddListener(listener.GetID());
    Start(run);
    fCanUpdate = false;
    // Far past the last time of 1 s, so the rows are all out and only the display holds up the
    // end.
    Tick(5000);
    EXPECT_EQ(Column(run, 1)->GetNumRows(), 3u) << "rows are still copied";
    EXPECT_EQ(listener.Count(kMsgColumnRangeChanged), 0);
    EXPECT_TRUE(fWindow.IsReplaying());
    fCanUpdate = true;
    // No time of the run is left to play; this step only gives the replay the chance to send its
    // notices and end.
    Tick(35);
    EXPECT_FALSE(fWindow.IsReplaying());
}

TEST_F(Replay, ASaveWritesTheWholeDataSetEvenWhileTheDisplayIsBusy) {
    GDataSet* run = MakeRun(L"Run 1", {0, 1, 2, 3});
    // The second pass is the one at risk: an end that waited for the display, as an ordinary one
    // does, would let the save write two of the four rows.
    for (bool canUpdate : {true, false}) {
        SCOPED_TRACE(canUpdate);
        fCanUpdate = canUpdate;
        Start(run);
        Tick(1500);
        ASSERT_EQ(Column(run, 0)->GetNumRows(), 2u);
        SendAppMessage(kMsgReplayComplete, nullptr);
        EXPECT_FALSE(fWindow.IsReplaying());
        EXPECT_EQ(Column(run, 1)->GetValuesWithNANs(), (std::vector<double>{0, 10, 20, 30}));
        // The replay's source must be gone too, not merely stopped, or it would stand among the
        // sources that are saved.
        EXPECT_TRUE(fApp.GetSourceServer()->GetChildIDsOfType(kTypeSourceReplay).empty());
    }
}

// A step that leaves the data in place, taken while a replay runs (a box added on the page), comes
// back under Undo and Redo with the replay going on over the rows it had shown, its source in its
// place; the replay then ends with every row.
TEST_F(Replay, UndoAndRedoOfAStepWithoutDataLeaveTheReplayGoingOn) {
    GDataSet* run = MakeRun(L"Run 1", {0, 1, 2, 3});
    Start(run);
    Tick(1500);
    ASSERT_EQ(Column(run, 0)->GetNumRows(), 2u);
    GDocument& document = *fApp.GetDocument();
    // Empties the undo list, so that the single step recorded below is the one that Undo and Redo
    // act on.
    fApp.ClearUndoAndRedo();
    const std::wstring before = WriteDocumentText(document);
    // The IDs are compared in order later, so the replay's source must keep both its identity and
    // its place in the list.
    const std::vector<uint32_t> sources = fApp.GetSourceServer()->GetChildIDVector();

    // The second argument is false for this step without data; the test of a step that adds a data
    // set passes true.
    fApp.RecordComboUndo(L"New Rectangle", false, false);
    GPage* page = document.GetCurrentPage();
    page->InsertObject(CreateObjectOfType(kTypePageRectangle, page));
    const std::wstring after = WriteDocumentText(document);
    ASSERT_NE(after, before);
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "Undo" : "Redo");
        undo ? fApp.DoAppUndo() : fApp.DoAppRedo();
        DeliverAllPendingMessages();
        EXPECT_TRUE(fWindow.IsReplaying());
        EXPECT_EQ(fApp.GetSourceServer()->GetChildIDVector(), sources);
        // Only the two rows shown so far may be there. Four would mean that Undo or Redo had
        // restored the data set and ended the replay's view of it.
        EXPECT_EQ(Column(run, 1)->GetValuesWithNANs(), (std::vector<double>{0, 10}));
        EXPECT_TRUE(WriteDocumentText(document) == (undo ? before : after));
    }
    // The clock goes on from 1.5 to 3.5 s, past the last time of 3, which shows that the replay
    // kept its clock through both steps.
    Tick(2000);
    EXPECT_FALSE(fWindow.IsReplaying());
    EXPECT_EQ(Column(run, 1)->GetValuesWithNANs(), (std::vector<double>{0, 10, 20, 30}));
}

// The end of a repeated replay does not start the next one directly: it queues a request, which
// runs when the messages are delivered. Between the two no replay runs and the data set is whole,
// and a stop in that gap must also remove the queued request.
TEST_F(Replay, RepeatRestartsAndAUserStopCancelsTheQueuedRestart) {
    GDataSet* run = MakeRun(L"Run 1", {0, 0.5});
    fWindow.ShowWindow();
    Start(run, 4.0, true);
    // At speed 4 the 200 ms are 0.8 s of the run, past its last time of 0.5.
    Tick(200);
    EXPECT_FALSE(fWindow.IsReplaying());
    EXPECT_EQ(Column(run, 0)->GetNumRows(), 2u) << "restored at the end";
    DeliverAllPendingMessages();
    ASSERT_TRUE(fWindow.IsReplaying()) << "the queued request starts again";
    // The restart keeps the speed of the request: 4 divided by 1000, in seconds per millisecond.
    EXPECT_DOUBLE_EQ(fWindow.GetReplaySource()->GetRate(), 0.004);
    EXPECT_EQ(Column(run, 0)->GetNumRows(), 0u);

    Tick(200);
    EXPECT_FALSE(fWindow.IsReplaying());
    SendAppMessage(kMsgReplayStop, nullptr); // a new document between the end and the restart
    DeliverAllPendingMessages();
    EXPECT_FALSE(fWindow.IsReplaying());
}

// While the replay runs, a calculated column plays back its stored values like a measured one. Its
// source is held, as recomputing from the partly shown input would work against the rows being
// replayed.
TEST_F(Replay, CalculatedColumnsHoldThenRecompute) {
    GDataSet* run = MakeRun(L"Run 1", {0, 1, 2});
    GColumn* doubled = run->NewColumnFromNames(L"Doubled", L"d", L"m", L"2*\"Position\"");
    DeliverAllPendingMessages();
    SendMessageToID(doubled->m_dataSourceID, 489, nullptr);
    // Makes sure the calculated values are there before the start, as these are the values the
    // replay shows.
    ASSERT_EQ(doubled->GetValuesWithNANs(), (std::vector<double>{0, 20, 40}));
    GStdObject* source = GetObjectByID(doubled->m_dataSourceID);

    Start(run);
    EXPECT_FALSE(source->AcceptsBroadcasts()) << "held while the replay runs";
    Tick(1500);
    EXPECT_EQ(doubled->GetValuesWithNANs(), (std::vector<double>{0, 20})) << "replayed, not recomputed";
    // An edit of the input during the replay is not followed until the replay ends.
    Column(run, 1)->SetValue(0, 7);
    DeliverAllPendingMessages();
    // Had the edit been followed, this row would hold 14, twice the 7 just written.
    EXPECT_EQ(doubled->GetValuesWithNANs()[0], 0);

    fWindow.StopReplay(true);
    DeliverAllPendingMessages();
    EXPECT_TRUE(source->AcceptsBroadcasts());
    // The whole column is back and its source takes messages again. Row 0 is 0 and not 14: the
    // value written during the replay has not lasted.
    EXPECT_EQ(doubled->GetValuesWithNANs(), (std::vector<double>{0, 20, 40}));
}

TEST_F(Replay, DataSetListAndRefusals) {
    GDataSet* first = MakeRun(L"Run 1", {0, 1});
    GDataSet* second = MakeRun(L"Run 2", {0, 1});
    GDataSet* spectrum = MakeRun(L"Spectrum", {0, 1});
    // The flag keeps the set out of the window's list of runs, although it has the same columns as
    // the others.
    spectrum->m_bFFT = true;
    // A set the data browser does not show either (the fit models) is no run, nor listened to.
    GDataSet* models = MakeRun(L"Models", {0, 1});
    models->m_bShowInDataBrowser = false;
    fWindow.ShowWindow();
    EXPECT_EQ(Control(kReplayDataSetPopup).items, (std::vector<std::wstring>{L"Run 1", L"Run 2"}));
    EXPECT_EQ(models->GetListenerIDs(), std::vector<uint32_t>{});
    // Choosing from the list takes two steps: the index is set, then the handler reads it. Index 1
    // is the second entry, Run 2.
    Control(kReplayDataSetPopup).popupIndex = 1;
    fWindow.OnSelectDataSet();
    EXPECT_EQ(fWindow.GetDataSetID(), second->GetID());
    fWindow.OnHideDataSet();
    EXPECT_FALSE(second->IsVisible());
    fWindow.RebuildDataSetMenu();
    EXPECT_EQ(Control(kReplayDataSetPopup).items, (std::vector<std::wstring>{L"Run 1"}));
    // The hidden set was the chosen one, so the window must fall back to one that is still in the
    // list.
    EXPECT_EQ(fWindow.GetDataSetID(), first->GetID());

    // Two sets that cannot be replayed for lack of numbers: one has no columns, the other only a
    // text. Each refusal names its set, and afterwards a good run must still start.
    GDataSet* empty = fWorld.CreateDataSet(L"Empty");
    GDataSet* text = fWorld.CreateDataSet(L"Notes");
    text->AddNewColumn(L"Label", L"l", L"", false, true)->AppendText(L"a");
    StScriptMessageBoxes boxes({-5, -5});
    Start(empty);
    Start(text);
    EXPECT_FALSE(fWindow.IsReplaying());
    ASSERT_EQ(boxes.Requests().size(), 2u);
    EXPECT_NE(boxes.Requests()[0].message.find(L"\"Empty\""), std::wstring::npos);
    EXPECT_NE(boxes.Requests()[1].message.find(L"\"Notes\""), std::wstring::npos);
    Start(first);
    EXPECT_TRUE(fWindow.IsReplaying());
    fWindow.StopReplay(true);
    // An ID that belongs to no data set, as when a request outlives its run, must start nothing.
    SReplayRequest missing = MakeReplayRequest(987654, 1.0, false);
    fWindow.StartReplay(missing);
    EXPECT_FALSE(fWindow.IsReplaying());
}

TEST_F(Replay, ControlsShowTheReplayState) {
    GDataSet* run = MakeRun(L"Run 1", {0, 1, 2});
    const auto enabled = [this](int32_t id) { return Control(id).enabled; };
    EXPECT_EQ(Control(kReplayGoStopButton).text, L"Start");
    EXPECT_FALSE(enabled(kReplayPauseButton));
    Start(run);
    EXPECT_EQ(Control(kReplayGoStopButton).text, L"Stop");
    // The choice of the data set is locked during a replay, as the replay works on the cells of
    // the chosen one. The speed stays free until the replay is paused.
    EXPECT_FALSE(enabled(kReplayDataSetPopup));
    EXPECT_FALSE(enabled(kReplayHideButton));
    EXPECT_TRUE(enabled(kReplaySpeedSlider));
    fWindow.OnPauseResume();
    EXPECT_TRUE(fWindow.IsPaused());
    EXPECT_EQ(Control(kReplayPauseButton).text, L"Resume");
    EXPECT_FALSE(enabled(kReplaySpeedSlider));
    EXPECT_FALSE(enabled(kReplaySpeedEdit));
    // Stopping from the paused state must clear the pause as well, or the next replay would find
    // the button still reading Resume.
    fWindow.OnStartStopReplay();
    EXPECT_FALSE(fWindow.IsReplaying());
    EXPECT_FALSE(fWindow.IsPaused());
    EXPECT_EQ(Control(kReplayPauseButton).text, L"Pause");
    EXPECT_TRUE(enabled(kReplayDataSetPopup));

    // Start through the button reaches the window through the application.
    fWindow.SetDataSetID(run->GetID());
    fWindow.OnStartStopReplay();
    EXPECT_TRUE(fWindow.IsReplaying());
}

// The source can vanish without the window asking for it. The window must then drop its hold on
// it, clear the pause and reset its button, and the half-shown run must get its third row back.
TEST_F(Replay, ASourceDeletedElsewhereIsForgottenAndItsDataSetRestored) {
    GDataSet* run = MakeRun(L"Run 1", {0, 1, 2});
    Start(run);
    Tick(1500);
    fWindow.Message(kMsgReplayPause, nullptr);
    fApp.GetSourceServer()->DeleteAllSources();
    EXPECT_FALSE(fWindow.IsReplaying());
    EXPECT_FALSE(fWindow.IsPaused());
    EXPECT_EQ(Column(run, 1)->GetValuesWithNANs(), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(Control(kReplayGoStopButton).text, L"Start");
}

TEST(ReplayLifetime, ARunningReplayEndsWithTheApplication) {
    // Declared outside the application's block, because the injected tick refers to it and must
    // stay valid until the application is gone.
    uint32_t now = 5000;
    SetReplayTickForTesting([&now] { return now; });
    {
        GApplicationBrain app;
        DeliverAllPendingMessages();
        GDataSet* run = app.GetDataWorld()->CreateDataSet(L"Run 1");
        GColumn* time = run->AddNewColumn(L"Time", L"t", L"s", false, true);
        for (double t : {0.0, 1.0, 2.0})
            time->AppendValue(t);
        // Repeat is on, so the shutdown meets the harder case of a replay that would start again
        // after its end. The test passes if leaving the block with the replay still running does
        // no harm.
        SReplayRequest request = MakeReplayRequest(run->GetID(), 1.0, true);
        request.m_startTick = now;
        GetReplayWindow(&app)->StartReplay(request);
        now += 1500;
        GetReplayWindow(&app)->GetReplaySource()->Message(kMsgReplayStep, nullptr);
        ASSERT_TRUE(GetReplayWindow(&app)->IsReplaying());
    }
    // Reset only after the application has ended, so that a replay stopped by the shutdown can
    // still read the time.
    SetReplayTickForTesting({});
    ClearPendingMessages();
}

namespace {

// The application's document, or one of the test's own while the application has none.
class StReplayDocument {
public:
    StReplayDocument() {
        fDocument = GetCurrentDocument();
        // A document is created only when there is no current one, so that the window's settings
        // are written and read through the same document the application uses.
        if (fDocument == nullptr) {
            fOwn = std::make_unique<GDocument>(true);
            fDocument = fOwn.get();
        }
    }
    GDocument& operator*() { return *fDocument; }

private:
    // Owns the document only if this object created it; it is empty when the application's
    // document is used.
    std::unique_ptr<GDocument> fOwn;
    // Points to the document in use, whoever owns it.
    GDocument* fDocument = nullptr;
};

// Returns the text between the first opening tag and the first closing tag of that name, or (none)
// if either is missing, which keeps a missing element apart from an empty one. The 2 stands for
// the angle brackets: in <A>2.5</A> the content starts at 0 + 1 + 2 = 3 and is 6 - 0 - 1 - 2 = 3
// long.
std::wstring ElementOf(const std::wstring& text, const std::wstring& tag) {
    const size_t start = text.find(L"<" + tag + L">");
    const size_t end = text.find(L"</" + tag + L">");
    if (start == std::wstring::npos || end == std::wstring::npos)
        return L"(none)";
    return text.substr(start + tag.size() + 2, end - start - tag.size() - 2);
}

} // namespace

TEST_F(Replay, TheDocumentKeepsTheWindowsSpeedRepeatAndPlace) {
    StReplayDocument document;
    const GIntRect size = fWindow.GetWindowPosition();
    fWindow.SetReplaySpeed(2.5);
    fWindow.SetRepeat(true);
    // Moves the window but keeps its width and height, so that only the place differs.
    fWindow.SetWindowPosition(GIntRect(40, 50, 40 + size.right - size.left, 50 + size.bottom - size.top));
    fWindow.ShowWindow();
    const std::wstring text = WriteDocumentText(*document);
    // The place is read back from the window and not assumed to be the one asked for, so the
    // comparison holds even if showing the window shifts it.
    const GIntRect placed = fWindow.GetWindowPosition();
    // The element holds whether the window is shown, then left, top, right and bottom, and last
    // the speed, which has an element of its own besides.
    EXPECT_EQ(ElementOf(text, L"ReplayWindowPosition"),
              L"1 " + std::to_wstring(placed.left) + L" " + std::to_wstring(placed.top) + L" " +
                  std::to_wstring(placed.right) + L" " + std::to_wstring(placed.bottom) + L" 2.5");
    EXPECT_EQ(ElementOf(text, L"ReplayWindowSpeed"), L"2.5");
    EXPECT_EQ(ElementOf(text, L"ReplayWindowRepeat"), L"1");

    // Another state, then the document read back: speed, repeat, controls, visibility and place.
    fWindow.SetReplaySpeed(1);
    fWindow.SetRepeat(false);
    fWindow.UpdateSpeedControls();
    fWindow.OSHide();
    // Every setting now differs from the saved one, so each check after the reading can only pass
    // if the document brought the value back.
    fWindow.SetWindowPosition(GIntRect(0, 0, size.right - size.left, size.bottom - size.top));
    ASSERT_TRUE(ReadDocumentText(*document, text));
    EXPECT_DOUBLE_EQ(fWindow.GetReplaySpeed(), 2.5);
    EXPECT_TRUE(fWindow.GetRepeat());
    EXPECT_EQ(Control(kReplaySpeedSlider).scrollPosition, 107);
    EXPECT_EQ(Control(kReplaySpeedEdit).text, L"2.500");
    EXPECT_TRUE(Control(kReplayRepeatCheck).checked);
    EXPECT_TRUE(fWindow.OSIsWindowVisible());
    EXPECT_TRUE(fWindow.GetWindowPosition().IsEqual(placed));
    // Written once more, the elements must be the same: saving and reading may not drift.
    const std::wstring again = WriteDocumentText(*document);
    for (const wchar_t* tag : {L"ReplayWindowPosition", L"ReplayWindowSpeed", L"ReplayWindowRepeat"})
        EXPECT_EQ(ElementOf(again, tag), ElementOf(text, tag)) << tag;
}

// A document read while the window stays hidden is saved with the place it gave the window, a
// place of nothing included, wherever the window stood before; once the window shows, its own place
// is saved.
TEST_F(Replay, AHiddenWindowsPlaceIsSavedAsTheDocumentGaveIt) {
    StReplayDocument document;
    const GIntRect size = fWindow.GetWindowPosition();
    // The first number, 0, says hidden; the others are left, top, right and bottom. The list
    // covers an empty place, a corner at zero, an ordinary place and one with negative
    // coordinates.
    const wchar_t* const places[] = {L"0 0 0 0 0", L"0 0 0 444 210", L"0 400 100 844 310", L"0 -5 -6 7 8"};
    for (const wchar_t* place : places) {
        SCOPED_TRACE(testing::Message() << std::string(place, place + std::wcslen(place)));
        fWindow.OSHide();
        // Puts the window somewhere else before each reading, so that a save that used the
        // window's real place would show 40 and 50 instead of the document's numbers.
        fWindow.SetWindowPosition(GIntRect(40, 50, 40 + size.right - size.left, 50 + size.bottom - size.top));
        const std::wstring given = std::wstring(place) + L" 1";
        ASSERT_TRUE(ReadDocumentText(*document, L"<Document>\n<ReplayWindowPosition>" + given +
                                                    L"</ReplayWindowPosition>\n</Document>\n"));
        EXPECT_EQ(ElementOf(WriteDocumentText(*document), L"ReplayWindowPosition"), given);
    }
    fWindow.ShowWindow();
    const GIntRect shown = fWindow.GetWindowPosition();
    EXPECT_EQ(ElementOf(WriteDocumentText(*document), L"ReplayWindowPosition"),
              L"1 " + std::to_wstring(shown.left) + L" " + std::to_wstring(shown.top) + L" " +
                  std::to_wstring(shown.right) + L" " + std::to_wstring(shown.bottom) + L" 1");
}

TEST_F(Replay, ADocumentsSpeedThatIsNoNumberIsIgnored) {
    StReplayDocument document;
    struct {
        const wchar_t* content;
        // Three outcomes: a text that is not exactly one finite number leaves 2.5 in place (two
        // numbers, a decimal comma and the overflowing 1e400 among them), spaces and line ends
        // around a number do not matter, and a number out of range is clamped.
        double speed; // after reading it over a speed of 2.5
    } const speeds[] = {
        {L"abc", 2.5},   {L"", 2.5},        {L"3 4", 2.5},    {L"nan", 2.5},  {L"inf", 2.5},   {L"2,5", 2.5},
        {L"1e400", 2.5}, {L"0.038", 0.038}, {L" 4.5\n", 4.5}, {L"-1", 0.001}, {L"1e9", 46150},
    };
    for (const auto& c : speeds) {
        SCOPED_TRACE(testing::Message() << std::string(c.content, c.content + std::wcslen(c.content)));
        fWindow.SetReplaySpeed(2.5);
        const std::wstring content = c.content;
        ASSERT_TRUE(ReadDocumentText(*document, L"<Document>\n<ReplayWindowSpeed>" + content +
                                                    L"</ReplayWindowSpeed>\n</Document>\n"));
        EXPECT_DOUBLE_EQ(fWindow.GetReplaySpeed(), c.speed);
        // The index of the top speed is 181, past the slider's end, so the expected position is
        // capped at 173.
        EXPECT_EQ(Control(kReplaySpeedSlider).scrollPosition, std::min(GetReplaySpeedIndex(c.speed), 173));
    }
    struct {
        const wchar_t* content;
        // Unlike the speed, an unreadable repeat is not ignored: it counts as off.
        bool repeat;
    } const repeats[] = {{L"1", true}, {L"0", false}, {L"yes", false}, {L"", false}};
    for (const auto& c : repeats) {
        // Starts from the opposite setting, so that a reading that changed nothing would fail.
        fWindow.SetRepeat(!c.repeat);
        ASSERT_TRUE(ReadDocumentText(*document, std::wstring(L"<Document>\n<ReplayWindowRepeat>") +
                                                    c.content + L"</ReplayWindowRepeat>\n</Document>\n"));
        EXPECT_EQ(fWindow.GetRepeat(), c.repeat);
        EXPECT_EQ(Control(kReplayRepeatCheck).checked, c.repeat);
    }
    // A place with too few numbers leaves the window where it is.
    const GIntRect before = fWindow.GetWindowPosition();
    ASSERT_TRUE(ReadDocumentText(
        *document, L"<Document>\n<ReplayWindowPosition>1 5 6</ReplayWindowPosition>\n</Document>\n"));
    EXPECT_TRUE(fWindow.GetWindowPosition().IsEqual(before));
}

// A speed typed that the window does not take is refused at Start with a word naming the field and
// the speeds it takes, the field keeping the text and no replay started; a speed it takes starts it.
TEST_F(Replay, StartRefusesATypedSpeedItCannotTakeOnTheField) {
    GDataSet* run = MakeRun(L"Run 1", {0, 1, 2});
    fWindow.SetDataSetID(run->GetID());
    const struct {
        const wchar_t* text;
        bool starts;
    } cases[] = {{L"abc", false},    {L"", false},   {L"nan", false}, {L"1e400", false},
                 {L"100000", false}, {L"-5", false}, {L"2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        // New for each pass, so that the requests counted are those of this text alone.
        StScriptMessageBoxes boxes;
        Control(kReplaySpeedEdit).text = c.text;
        // Leaving the field does not complain yet, and for 100000 the window would simply play at
        // its top speed. The refusal comes at Start, which judges the text in the field and not
        // the clamped speed behind it.
        fWindow.OnSpeedEdit();
        fWindow.OnStartStopReplay();
        DeliverAllPendingMessages();
        EXPECT_EQ(fWindow.IsReplaying(), c.starts);
        if (c.starts) {
            EXPECT_TRUE(boxes.Requests().empty());
            fWindow.StopReplay(true);
            continue;
        }
        ASSERT_EQ(boxes.Requests().size(), 1u);
        // Position 0 means the message begins with these words, and so with the name of the field.
        EXPECT_EQ(boxes.Requests().front().message.find(L"Speed takes a number from 0.001 to 46150"), 0u)
            << WideToUTF8String(boxes.Requests().front().message);
        EXPECT_EQ(Control(kReplaySpeedEdit).text, c.text);
        // The field has the focus, so that the user can correct the text at once.
        EXPECT_EQ(OSFocusedControl(fWindow.GetPlatformDialog()), kReplaySpeedEdit);
    }
}

// A step with data taken while a replay runs keeps the replayed data set whole: undone after the
// replay ended, or while it runs (which ends it), the data set has every row.
TEST_F(Replay, AStepWithDataTakenWhileAReplayRunsKeepsEveryRow) {
    for (const bool endedFirst : {true, false}) {
        SCOPED_TRACE(endedFirst ? "undone after the replay" : "undone during the replay");
        GDataSet* run = MakeRun(L"Run 1", {0, 1, 2, 3});
        GDataSet* other = MakeRun(L"Run 2", {0, 1});
        Start(run);
        Tick(1500);
        ASSERT_EQ(Column(run, 0)->GetNumRows(), 2u);
        fApp.ClearUndoAndRedo();
        // The second argument marks a step with data, so Undo brings back the data sets. At this
        // moment the run shows two of its four rows, and those must not be what the step keeps.
        fApp.RecordComboUndo(L"New Data Set", true, false);
        fWorld.CreateDataSet(L"Run 3");
        if (endedFirst) {
            // The clock goes to 4.5 s, past the last time of 3, so the replay ends by itself
            // before the undo.
            Tick(3000);
            ASSERT_FALSE(fWindow.IsReplaying());
        }
        fApp.DoAppUndo();
        DeliverAllPendingMessages();
        EXPECT_FALSE(fWindow.IsReplaying());
        // Looked up again by name, since the undo may have put other objects in the place of those
        // the pointers meant.
        run = fWorld.GetDataSet(L"Run 1");
        other = fWorld.GetDataSet(L"Run 2");
        ASSERT_TRUE(run != nullptr && other != nullptr);
        EXPECT_EQ(fWorld.GetDataSet(L"Run 3"), nullptr);
        EXPECT_EQ(Column(run, 1)->GetValuesWithNANs(), (std::vector<double>{0, 10, 20, 30}));
        EXPECT_EQ(Column(other, 1)->GetValuesWithNANs(), (std::vector<double>{0, 10}));
        fApp.ClearUndoAndRedo();
        // Clears the data for the next pass, which creates sets of the same names.
        fWorld.DeleteAllDataSets();
    }
}

// Deleting a column of the data set being replayed ends the replay first, its rows whole: the other
// column keeps every row, and Undo gives the column back with every row. The base column too, which
// the replay's clock reads.
TEST_F(Replay, DeletingAColumnOfTheReplayedDataSetEndsTheReplayWithItsRowsWhole) {
    // Two cases with different risks: without Time the replay loses its clock, without Position it
    // loses a column it is filling.
    for (const wchar_t* name : {L"Time", L"Position"}) {
        SCOPED_TRACE(name);
        GDataSet* run = MakeRun(L"Run 1", {0, 1, 2, 3});
        Start(run);
        Tick(1500);
        ASSERT_EQ(Column(run, 0)->GetNumRows(), 2u);
        fApp.ClearUndoAndRedo();
        std::vector<uint32_t> ids = fWorld.FindColumnsByName(name);
        fWorld.Message(kMsgDWDeleteAndRebuild, &ids);
        EXPECT_FALSE(fWindow.IsReplaying());
        // Time passes after the deletion to show that no step of the ended replay reaches the
        // remaining column.
        Tick(3000);
        ASSERT_EQ(run->GetColumnIDs(true).size(), 1u);
        // Index 0 is now the column that was not deleted, whichever it is, and it must have all
        // four rows and not the two shown.
        EXPECT_EQ(Column(run, 0)->GetNumRows(), 4u);
        fApp.DoAppUndo();
        DeliverAllPendingMessages();
        run = fWorld.GetDataSet(L"Run 1");
        ASSERT_TRUE(run != nullptr && run->GetColumnIDs(true).size() == 2u);
        EXPECT_EQ(Column(run, 0)->GetValuesWithNANs(), (std::vector<double>{0, 1, 2, 3}));
        EXPECT_EQ(Column(run, 1)->GetValuesWithNANs(), (std::vector<double>{0, 10, 20, 30}));
        fApp.ClearUndoAndRedo();
        fWorld.DeleteAllDataSets();
    }
}

// A value typed into the replayed data set's table while the replay runs ends the replay first: the
// replay would put its own copy of the cells back over the typed value as it ended.
TEST_F(Replay, AValueTypedIntoTheTableDuringTheReplayStaysAfterIt) {
    GDataSet* run = MakeRun(L"Run 1", {0, 1, 2, 3});
    GDocument& document = *fApp.GetDocument();
    // The table needs a page to stand on, and the document may have none yet.
    if (document.GetPageCount() == 0)
        document.InsertObject(document.NewPage());
    document.SetCurrentPageIndex(0, true);
    GPage* page = document.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    auto* table = dynamic_cast<GUITable*>(CreateObjectOfType(kTypePageTable, page));
    ASSERT_NE(table, nullptr);
    page->InsertObject(table);
    table->SetXBounds(GRect(0.5, 0.5, 4.5, 4.5));
    table->SetColumnList({Column(run, 0)->GetID(), Column(run, 1)->GetID()}, true);
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    // Lays the table out on a recording target, as no real window draws it here; the cell editor
    // is opened only after that.
    table->ResizeElementAreas(context);
    Start(run);
    Tick(1500);
    ASSERT_EQ(Column(run, 1)->GetNumRows(), 2u);
    fApp.ClearUndoAndRedo();

    // Row 0 is among the two rows already shown, so the edit meets a cell that the replay has
    // filled and also holds a copy of.
    table->SelectCell(Column(run, 1)->GetID(), 0);
    table->BeginLocalEdit(std::wstring());
    ASSERT_TRUE(table->IsLocalEditActive());
    table->GetEditor().OSSetText(L"7.5");
    table->EndLocalEdit(true);
    EXPECT_FALSE(fWindow.IsReplaying());
    Tick(3000);
    // All four rows are back and the typed 7.5 is among them, so the rows were restored before the
    // value was written and not after it.
    EXPECT_EQ(Column(run, 1)->GetValuesWithNANs(), (std::vector<double>{7.5, 10, 20, 30}));
    fApp.DoAppUndo();
    DeliverAllPendingMessages();
    run = fWorld.GetDataSet(L"Run 1");
    ASSERT_NE(run, nullptr);
    // Undo takes back only the typed value: the run is whole, not cut to the two rows visible when
    // the edit began.
    EXPECT_EQ(Column(run, 1)->GetValuesWithNANs(), (std::vector<double>{0, 10, 20, 30}));
}

// A temperature switch taken while a replay runs converts the whole run: the replay stops first, as
// before a save, so that no rows come back afterwards from the replay's copies in the old units.
TEST_F(Replay, ATemperatureSwitchWhileAReplayRunsConvertsEveryRow) {
    std::wstring text;
    // The strings and the sensor map are shared by the whole program, so each is loaded only if no
    // earlier test has done it. The unit names compared below come from these strings.
    if (!FindStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS", text))
        OSInitResourceStrings();
    if (GetSensorMapRecords().empty())
        ASSERT_TRUE(InitMap());
    GDataSet* run = MakeRun(L"Run 1", {0, 1, 2, 3});
    GColumn* temperature = Column(run, 1);
    temperature->SetUnits(GetStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS"));
    Start(run);
    Tick(1500);
    ASSERT_EQ(temperature->GetNumRows(), 2u);
    SendMessageToID(kTypeKDXBrain, kMsgKDXSwitchTemperatureUnits, nullptr);
    // Asks for the end of a replay once more after the switch: if one were still running, it would
    // now put back its Celsius copies and the values below would show it.
    SendAppMessage(kMsgReplayComplete, nullptr);
    EXPECT_FALSE(fWindow.IsReplaying());
    EXPECT_EQ(temperature->GetUnits(), GetStringByKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT"));
    const std::vector<double> values = temperature->GetValuesWithNANs();
    // Each value is the Celsius one times 1.8 plus 32: 0, 10, 20 and 30 become 32, 50, 68 and 86.
    // The last two rows were not shown at the time of the switch and must be converted too.
    const std::vector<double> expected{32, 50, 68, 86};
    ASSERT_EQ(values.size(), expected.size());
    for (size_t row = 0; row < expected.size(); ++row)
        EXPECT_NEAR(values[row], expected[row], 1e-9) << row;
}
