// The power meter's logging set-up dialog over the in-memory control store and a scripted meter: what
// it shows when it opens, the capacity and duration summaries, channel changes going to the meter
// (never all off), the interval and memory-full handling it stores, failures ending it with Cancel,
// every meter exchange running with live readouts stopped and none waiting on the GUI thread, and a
// meter on a serial line that answers half its replies.
#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/devices/GWURemoteSetupDlg.h"
#include "dialogs/devices/SWURemoteSetupRecord.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "WattsUpTestMeter.h"
#include "collect/powermeter/WattsUpFixture.h"
#include "support/LongWorkTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Dlg = GWURemoteSetupDlg;

// The duration text the dialog should show for the handling, records and hours.
std::wstring Duration(int32_t handling, const std::wstring& records, const std::wstring& hours) {
    const wchar_t* keys[] = {L"IDSX_WU_RS_DURATION_SUMMARY_STOP", L"IDSX_WU_RS_DURATION_SUMMARY_OVERWRITE",
                             L"IDSX_WU_RS_DURATION_SUMMARY_AUTOCONDENSE"};
    std::wstring text = GetStringByKey(keys[handling]);
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_WU_SUB_1"), records);
    return ReplaceAllInString(text, GetStringByKey(L"IDSX_WU_SUB_2"), hours);
}

class WattsUpRemoteSetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fNoLive.emplace();
        fBrain = GetKDXBrain(true);
        ASSERT_NE(fBrain, nullptr);
        fSource =
            static_cast<WattsUpTestSource*>(fBrain->AddSource(std::make_unique<WattsUpTestSource>(fBrain)));
        ASSERT_NE(fSource, nullptr);
        SetUpStore();
        fRecord.m_sourceID = fSource->GetID();
        fRecord.m_memoryFullHandling = 1;
        fRecord.m_interval = 3.0;
        fRecord.m_channelFlags = {true, false, true, false};
        fRecord.m_channelNames = {L"Power", L"Voltage", L"Current", L"Apparent power"};
        fPreviousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    void TearDown() override {
        SetHelpPageOpener(fPreviousOpener);
        OSDeleteDialogStore(fDialog);
        DeleteAllPendingMessages();
        fNoLive.reset();
    }
    void SetUpStore() {
        fDialog = OSNewDialogStore();
        for (int32_t id : {2849, 2856, 2857, 2858, 2859, 2861, 2862, 2863, 2864})
            OSAddControl(fDialog, id, EControlKind::kText);
        for (int32_t id = 2850; id <= 2854; ++id)
            OSAddControl(fDialog, id, EControlKind::kTriState);
        OSAddControl(fDialog, 2855, EControlKind::kScrollBar);
        OSAddControl(fDialog, 2860, EControlKind::kPopup);
        OSAddControl(fDialog, 10000, EControlKind::kButton);
    }
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    WattsUpTestMeter& Meter() { return fSource->Meter(); }
    void Open() { fDlg.Initialize(fDialog, &fRecord); }
    // The user clicks box k: the platform flips its check state, then tells the logic.
    void Click(int32_t box) {
        Control(2850 + box).checked = !Control(2850 + box).checked;
        fDlg.OnChannelCheckBox(box);
    }
    void TypeInterval(const std::wstring& text) {
        OSSetControlText(fDialog, 2861, text);
        fDlg.OnIntervalEdited();
    }

    std::optional<StNoLiveReadouts> fNoLive;
    GApplicationBrain fApp;
    GKDXBrain* fBrain = nullptr;
    WattsUpTestSource* fSource = nullptr;
    SPlatformDialog* fDialog = nullptr;
    SWURemoteSetupRecord fRecord;
    Dlg fDlg;
    HelpPageOpener fPreviousOpener;
};

} // namespace

TEST_F(WattsUpRemoteSetupDialogTest, OpeningFillsTheControlsAndAsksTheMeter) {
    fRecord.m_interval = 3.7;
    StScriptMessageBoxes boxes;
    Open();
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(OSDialogResponse(fDialog), 0) << "the dialog stays open";

    EXPECT_EQ(Control(2856).text, GetStringByKey(L"IDSX_WU_RS_INFO"));
    EXPECT_EQ(Control(2849).text, GetStringByKey(L"IDSX_WU_RS_CHANNEL_BOX_NAME"));
    EXPECT_EQ(Control(10000).text, GetStringByKey(L"IDSX_WU_RS_OKAY_BUTTON_TITLE"));
    EXPECT_EQ(Control(2860).items,
              (std::vector<std::wstring>{GetStringByKey(L"IDSX_WU_RS_FULL_MEM_STOP"),
                                         GetStringByKey(L"IDSX_WU_RS_FULL_MEM_OVERWRITE"),
                                         GetStringByKey(L"IDSX_WU_RS_FULL_MEM_AUTOCONDENSE")}));
    EXPECT_EQ(Control(2860).popupIndex, 1);
    EXPECT_EQ(Control(2855).scrollMinimum, 0);
    EXPECT_EQ(Control(2855).scrollMaximum, 3);
    EXPECT_EQ(Control(2855).scrollPage, 5);
    EXPECT_EQ(Control(2861).text, L"3") << "the interval field shows whole seconds";
    EXPECT_DOUBLE_EQ(fRecord.m_interval, 3.7) << "showing it does not change the record";

    // The boxes: one per channel name with the record's flags, the fifth hidden.
    EXPECT_EQ(fDlg.GetChannelBoxIDs(), (std::vector<int32_t>{2850, 2851, 2852, 2853, 2854}));
    for (int32_t box = 0; box < 4; ++box) {
        EXPECT_TRUE(Control(2850 + box).shown) << box;
        EXPECT_EQ(Control(2850 + box).text, fRecord.m_channelNames[static_cast<size_t>(box)]) << box;
        EXPECT_EQ(Control(2850 + box).checked, fRecord.m_channelFlags[static_cast<size_t>(box)]) << box;
    }
    EXPECT_FALSE(Control(2854).shown);

    // The capacity is read first; then the meter is told its logging interval of 100.
    EXPECT_EQ(fDlg.GetRecordCapacity(), 4000);
    ASSERT_EQ(Meter().commands.size(), 2u);
    EXPECT_EQ(Meter().commands[0], "#N,R,0;\n\r");
    EXPECT_EQ(Meter().commands[1], "#L,W,3,I,0,100;\n\r");
    EXPECT_EQ(Control(2858).text, Duration(1, L"4000", FormatRoundedNumber(4000 * 3.7 / 3600.0, 2)));
    EXPECT_GT(Control(2858).invalidations, 0);

    std::wstring settings = GetStringByKey(L"IDSX_WU_RS_SETTINGS_SUMMARY");
    settings = ReplaceAllInString(settings, GetStringByKey(L"IDSX_WU_SUB_1"), fSource->GetModelName());
    settings = ReplaceAllInString(settings, GetStringByKey(L"IDSX_WU_SUB_2"), fSource->GetMemoryText());
    settings = ReplaceAllInString(settings, GetStringByKey(L"IDSX_WU_SUB_3"), L"2");
    EXPECT_EQ(Control(2864).text, settings);
    EXPECT_GT(Control(2864).invalidations, 0);
}

TEST_F(WattsUpRemoteSetupDialogTest, TheDurationFollowsCapacityIntervalAndHandling) {
    const struct {
        const char* name;
        int32_t capacity;
        double interval;
        int32_t handling; // as the record brings it
        int32_t shown;    // the handling the summary uses
        const wchar_t* hours;
    } cases[] = {
        {"overwrite: 4000 records at 3 s", 4000, 3.0, 1, 1, L"3.33"},
        {"stop", 4000, 3.0, 0, 0, L"3.33"},
        {"auto-condense, 1 s", 7200, 1.0, 2, 2, L"2"},
        {"half up to two places", 18, 1.0, 1, 1, L"0.01"}, // 0.005 h
        {"no capacity: 0 hours whatever the interval", 0, 600.0, 1, 1, L"0"},
        {"a handling past the three shows stop", 4000, 3.0, 5, 0, L"3.33"},
        {"a negative handling shows stop", 4000, 3.0, -1, 0, L"3.33"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WattsUpTestMeter& meter = Meter();
        meter.capacities = {c.capacity};
        fRecord.m_interval = c.interval;
        fRecord.m_memoryFullHandling = c.handling;
        StRecordAssertions assertions;
        Dlg dlg;
        dlg.Initialize(fDialog, &fRecord);
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_EQ(fRecord.m_memoryFullHandling, c.shown);
        EXPECT_EQ(Control(2860).popupIndex, c.shown);
        EXPECT_EQ(Control(2858).text, Duration(c.shown, std::to_wstring(c.capacity), c.hours));
    }
    // The rounding itself: 4000 records of 3 s are 3.33 hours.
    EXPECT_EQ(FormatRoundedNumber(4000 * 3.0 / 3600.0, 2), L"3.33");
}

TEST_F(WattsUpRemoteSetupDialogTest, AChannelChangeGoesToTheMeterBeforeTheCapacityIsReadAgain) {
    Meter().capacities = {4000, 8000};
    Open();
    Meter().commands.clear();

    Click(1); // volts on: watts, volts, amps
    EXPECT_EQ(fRecord.m_channelFlags, (std::array<bool, 4>{true, true, true, false}));
    ASSERT_EQ(Meter().commands.size(), 2u);
    EXPECT_EQ(Meter().commands[0], "#C,W,18,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;\n\r");
    EXPECT_EQ(Meter().commands[1], "#N,R,0;\n\r");
    EXPECT_EQ(fDlg.GetRecordCapacity(), 8000);
    EXPECT_EQ(Control(2858).text, Duration(1, L"8000", FormatRoundedNumber(8000 * 3.0 / 3600.0, 2)));
    EXPECT_NE(Control(2864).text.find(L"3"), std::wstring::npos) << Control(2864).text;

    // The selection matched the source's own active channels or not: the source keeps track.
    fSource->SetActiveChannels({4});
    Click(3); // volt-amps on
    EXPECT_EQ(Meter().commands[2], "#C,W,18,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1;\n\r");
    EXPECT_FALSE(fSource->IsSelectionConfirmed());
    fSource->SetActiveChannels({1, 2, 3});
    Click(3); // volt-amps off again
    EXPECT_TRUE(fSource->IsSelectionConfirmed());

    // A box past the four channels names none.
    const size_t sent = Meter().commands.size();
    fDlg.OnChannelCheckBox(4);
    fDlg.OnChannelCheckBox(-1);
    EXPECT_EQ(Meter().commands.size(), sent);
}

TEST_F(WattsUpRemoteSetupDialogTest, WithoutAnyChannelNothingIsSentAndOKIsRefused) {
    fRecord.m_channelFlags = {false, true, false, false};
    Open();
    Meter().commands.clear();
    Click(1);
    EXPECT_TRUE(Meter().commands.empty()) << "nothing is sent for an empty selection";
    for (int32_t box = 0; box < 4; ++box)
        EXPECT_FALSE(Control(2850 + box).checked) << box;

    StScriptMessageBoxes boxes;
    EXPECT_FALSE(fDlg.OnOK());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_WU_REMOTE_SETUP_NO_CHANNELS_SELECTED"));
    EXPECT_EQ(OSDialogResponse(fDialog), 0) << "the dialog stays open";

    Click(2);
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_EQ(boxes.Requests().size(), 1u);
}

TEST_F(WattsUpRemoteSetupDialogTest, OKStoresAtLeastOneSecond) {
    const struct {
        const wchar_t* typed;
        double stored;
    } cases[] = {
        {L"0.5", 1.0}, {L"0", 1.0}, {L"-4", 1.0},  {L"abc", 1.0},
        {L"", 1.0},    {L"1", 1.0}, {L"2.5", 2.5}, {L"60", 60.0},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.typed, c.typed + std::wcslen(c.typed)));
        TypeInterval(c.typed);
        EXPECT_TRUE(fDlg.OnOK());
        EXPECT_DOUBLE_EQ(fRecord.m_interval, c.stored);
    }
}

TEST_F(WattsUpRemoteSetupDialogTest, TheIntervalTypedUpdatesTheDuration) {
    Open();
    TypeInterval(L"6");
    EXPECT_DOUBLE_EQ(fRecord.m_interval, 6.0);
    EXPECT_EQ(Control(2858).text, Duration(1, L"4000", FormatRoundedNumber(4000 * 6.0 / 3600.0, 2)));
    // A text that is no number shows the hours of no number until it is corrected.
    TypeInterval(L"x");
    EXPECT_TRUE(std::isnan(fRecord.m_interval));
    EXPECT_EQ(Control(2858).text, Duration(1, L"4000", FormatRoundedNumber(NAN, 2)));
}

TEST_F(WattsUpRemoteSetupDialogTest, TheMemoryFullPopupStoresItsRowAndNoRowAsStop) {
    Open();
    const struct {
        int32_t row;
        int32_t stored;
    } cases[] = {{2, 2}, {0, 0}, {1, 1}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Control(2860).popupIndex = c.row;
        StRecordAssertions assertions;
        TraceCapture traces;
        fDlg.OnMemoryFullHandlerPopup();
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_EQ(fRecord.m_memoryFullHandling, c.stored);
        EXPECT_EQ(Control(2858).text, Duration(c.stored, L"4000", L"3.33"));
    }
}

TEST_F(WattsUpRemoteSetupDialogTest, AFailedExchangeIsReportedAndEndsTheDialogWithCancel) {
    // No such source: the capacity cannot be read and the summaries cannot be made.
    {
        fRecord.m_sourceID = 999999;
        StScriptMessageBoxes boxes;
        Open();
        ASSERT_FALSE(boxes.Requests().empty());
        for (const SMessageBoxRequest& request : boxes.Requests())
            EXPECT_EQ(request.message, GetStringByKey(L"IDSX_WU_REMOTE_SETUP_FAIL"));
        EXPECT_EQ(OSDialogResponse(fDialog), -6);
        EXPECT_EQ(Meter().commands.size(), 0u);
    }
    // A meter that takes nothing: the channel selection is not written.
    OSDeleteDialogStore(fDialog);
    SetUpStore();
    fRecord.m_sourceID = fSource->GetID();
    Dlg dlg;
    dlg.Initialize(fDialog, &fRecord);
    ASSERT_EQ(OSDialogResponse(fDialog), 0);
    Meter().refuseWrites = true;
    StScriptMessageBoxes boxes;
    TraceCapture traces;
    Control(2851).checked = true;
    dlg.OnChannelCheckBox(1);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_WU_REMOTE_SETUP_FAIL"));
    EXPECT_EQ(OSDialogResponse(fDialog), -6);
}

TEST_F(WattsUpRemoteSetupDialogTest, MeterExchangesRunWithLiveReadoutsStopped) {
    StReplaceKeyText liveSwitch(L"IDSX_ENABLE_LIVEREADOUTS", L"ON");
    GKDXBrain::ForgetLiveReadoutsSwitch();
    auto* neighbour =
        static_cast<LiveNeighbourSource*>(fBrain->AddSource(std::make_unique<LiveNeighbourSource>(fBrain)));
    ASSERT_NE(neighbour, nullptr);
    fBrain->StartAllLiveReadouts();
    ASSERT_TRUE(fBrain->AreLiveReadoutsRunning());

    Open();
    Click(1);
    ASSERT_EQ(Meter().commands.size(), 4u);
    for (size_t i = 0; i < Meter().liveDuring.size(); ++i)
        EXPECT_FALSE(Meter().liveDuring[i]) << Meter().commands[i];
    EXPECT_TRUE(fBrain->AreLiveReadoutsRunning()) << "they run again afterwards";
    fBrain->StopAllLiveReadouts();
    GKDXBrain::ForgetLiveReadoutsSwitch();
}

TEST_F(WattsUpRemoteSetupDialogTest, HelpOpensTheMetersLoggingPage) {
    fDlg.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 151u);
}

// A meter that does not answer at once: the dialog waits for nothing on the GUI thread, a late
// capacity answer shows at a tick of its timer (and only then is the meter told its interval), and
// an answer that never comes is reported once the reply time-out passed.
TEST_F(WattsUpRemoteSetupDialogTest, TheCapacityIsNotWaitedForAndALateAnswerStillShows) {
    Meter().responder = [](const std::string&) { return std::string(); };
    StScriptMessageBoxes boxes;
    const StThreadOwnTimer timer;
    Open();
    EXPECT_LT(timer.ElapsedMS(), kNoWaitBoundMS);
    EXPECT_TRUE(fDlg.IsReadingCapacity());
    EXPECT_EQ(fDlg.GetRecordCapacity(), 0);
    EXPECT_EQ(Meter().commands, (std::vector<std::string>{"#N,R,0;\n\r"}));

    Meter().Send("#n,-,1,5000;");
    fDlg.OnTimer();
    EXPECT_FALSE(fDlg.IsReadingCapacity());
    EXPECT_EQ(fDlg.GetRecordCapacity(), 5000);
    EXPECT_EQ(Control(2858).text, Duration(1, L"5000", FormatRoundedNumber(5000 * 3.0 / 3600.0, 2)));
    EXPECT_EQ(Meter().commands, (std::vector<std::string>{"#N,R,0;\n\r", "#L,W,3,I,0,100;\n\r"}));
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(OSDialogResponse(fDialog), 0);

    // The next read is never answered: a tick before the time-out waits on, one after it reports.
    Click(1);
    EXPECT_TRUE(fDlg.IsReadingCapacity());
    fDlg.OnTimer();
    EXPECT_TRUE(boxes.Requests().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(GKDXWattsUpSource::kReplyTimeoutMS + 50));
    fDlg.OnTimer();
    EXPECT_FALSE(fDlg.IsReadingCapacity());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_WU_REMOTE_SETUP_FAIL"));
    EXPECT_EQ(OSDialogResponse(fDialog), -6);
    EXPECT_EQ(fDlg.GetRecordCapacity(), 5000) << "the last answer stays";
}

namespace {

// The dialog over a meter on a true serial line that answers only every other question it knows.
class WattsUpHalfMeterSetupTest : public WattsUpLineTest {
protected:
    void SetUp() override {
        WattsUpLineTest::SetUp();
        if (HasFatalFailure())
            return;
        fPeer.SetReply("#N,R,0;", "#n,-,1,4000;\r\n");
        fPeer.SetReply("#L,W,3,I,0,100;", "#s,-,3,0,100,0;\r\n");
        fPeer.SetReply("#C,W,18,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;", "#c,-,0;\r\n");
        fPeer.AnswerHalfTheReplies(true);
        fStore = OSNewDialogStore();
        for (int32_t id : {2849, 2856, 2857, 2858, 2859, 2861, 2862, 2863, 2864})
            OSAddControl(fStore, id, EControlKind::kText);
        for (int32_t id = 2850; id <= 2854; ++id)
            OSAddControl(fStore, id, EControlKind::kTriState);
        OSAddControl(fStore, 2855, EControlKind::kScrollBar);
        OSAddControl(fStore, 2860, EControlKind::kPopup);
        OSAddControl(fStore, 10000, EControlKind::kButton);
        fRecord.m_sourceID = fSource->GetID();
        fRecord.m_interval = 3.0;
        fRecord.m_channelFlags = {true, false, true, false};
        fRecord.m_channelNames = {L"Power", L"Voltage", L"Current", L"Apparent power"};
    }
    void TearDown() override {
        OSDeleteDialogStore(fStore);
        WattsUpLineTest::TearDown();
    }
    // The timer's ticks until the capacity read ended (at most a while past the reply time-out).
    void TickUntilRead(GWURemoteSetupDlg& dialog) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(GKDXWattsUpSource::kReplyTimeoutMS + 1000);
        while (dialog.IsReadingCapacity() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(GWURemoteSetupDlg::kCapacityPollMS));
            dialog.OnTimer();
        }
    }

    SPlatformDialog* fStore = nullptr;
    SWURemoteSetupRecord fRecord;
};

} // namespace

// Its answers are the first, third, ... reply it owes: the first capacity read is answered, the
// interval's acknowledgement lost (no one waits for it), the selection acknowledged and the next
// capacity read lost: the dialog shows what it was told, then says plainly that the set-up failed.
TEST_F(WattsUpHalfMeterSetupTest, AMeterThatAnswersHalfItsRepliesGetsASoundAnswerOrAPlainMessage) {
    TraceCapture traces;
    StScriptMessageBoxes boxes;
    GWURemoteSetupDlg dialog;
    dialog.Initialize(fStore, &fRecord);
    TickUntilRead(dialog);
    EXPECT_FALSE(dialog.IsReadingCapacity());
    EXPECT_EQ(dialog.GetRecordCapacity(), 4000);
    EXPECT_TRUE(boxes.Requests().empty());
    ASSERT_TRUE(fPeer.WaitForCommand("#L,W,3,I,0,100;"));

    OSControlState(fStore, 2851)->checked = true;
    dialog.OnChannelCheckBox(1);
    TickUntilRead(dialog);
    EXPECT_FALSE(dialog.IsReadingCapacity());
    EXPECT_EQ(fPeer.CountCommand("#N,R,0;"), 2u);
    EXPECT_EQ(fPeer.DroppedReplies(), 2u);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_WU_REMOTE_SETUP_FAIL"));
    EXPECT_EQ(OSDialogResponse(fStore), -6);
    EXPECT_EQ(dialog.GetRecordCapacity(), 4000);
}
