// The power meter's sensor-setup window logic over the in-memory control store and a scripted meter:
// the channel boxes (labels from the catalogue, when they may be used, never all off), channel
// changes reaching the meter and the brain (or only the source while collecting), the info text and
// flags following the source, and the user settings read, checked and written.
#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/devices/GKDXWattsUpInterface.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "WattsUpTestMeter.h"
#include "support/LongWorkTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::wstring CatalogueName(const wchar_t* idName) {
    SSensorRecord record;
    return FindSensorRecordByIDName(idName, &record) ? record.m_LocalName : std::wstring();
}

class WattsUpInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fNoLive.emplace();
        fBrain = GetKDXBrain(true);
        ASSERT_NE(fBrain, nullptr);
        fSource =
            static_cast<WattsUpTestSource*>(fBrain->AddSource(std::make_unique<WattsUpTestSource>(fBrain)));
        ASSERT_NE(fSource, nullptr);
        fSource->SetActiveChannels({1, 2, 3, 4});
        fDialog = OSNewDialogStore();
        for (int32_t id = 2835; id <= 2839; ++id)
            OSAddControl(fDialog, id, EControlKind::kTriState);
        OSAddControl(fDialog, 2841, EControlKind::kPopup);
        for (int32_t id : {2842, 2843, 2846})
            OSAddControl(fDialog, id, EControlKind::kText);
        OSAddControl(fDialog, 2845, EControlKind::kButton);
        fPreviousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    void TearDown() override {
        fWindow.reset();
        SetHelpPageOpener(fPreviousOpener);
        OSDeleteDialogStore(fDialog);
        fBrain->SetCollecting(false);
        DeleteAllPendingMessages();
        fNoLive.reset();
    }
    // The window with its controls, shown (the boxes refreshed) and following the source's flags.
    void Open() {
        TraceCapture traces;
        fWindow = std::make_unique<GKDXWattsUpInterface>(&fApp, fSource->GetID());
        fWindow->SetPlatformDialog(fDialog);
        fWindow->OSShow();
        fWindow->UpdateMeterInfo();
        fWindow->LoadUserSettings();
        Meter().commands.clear();
    }
    // The user makes the selection confirmed: the meter took a selection equal to the active channels.
    void Confirm() {
        ASSERT_TRUE(fSource->SendChannelSelection(fSource->IsChannelActive(1), fSource->IsChannelActive(2),
                                                  fSource->IsChannelActive(3), fSource->IsChannelActive(4)));
        ASSERT_TRUE(fSource->IsSelectionConfirmed());
        Meter().commands.clear();
    }
    void Click(int32_t box) {
        Control(2835 + box).checked = !Control(2835 + box).checked;
        fWindow->OnChannelCheckBox(box);
    }
    void TypeSettings(const std::wstring& rate, const std::wstring& second) {
        OSSetControlText(fDialog, 2843, rate);
        OSSetControlText(fDialog, 2846, second);
        fWindow->OnUserSettingEdited();
    }
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    WattsUpTestMeter& Meter() { return fSource->Meter(); }

    std::optional<StNoLiveReadouts> fNoLive;
    GApplicationBrain fApp;
    GKDXBrain* fBrain = nullptr;
    WattsUpTestSource* fSource = nullptr;
    SPlatformDialog* fDialog = nullptr;
    std::unique_ptr<GKDXWattsUpInterface> fWindow;
    HelpPageOpener fPreviousOpener;
};

} // namespace

TEST_F(WattsUpInterfaceTest, TheBoxesAreLabelledFromTheCatalogue) {
    Open();
    const std::vector<std::wstring> names{CatalogueName(L"WU_W"), CatalogueName(L"WU_V"),
                                          CatalogueName(L"WU_A"), CatalogueName(L"WU_VA")};
    ASSERT_FALSE(names[3].empty());
    EXPECT_EQ(fWindow->GetChannelNames(), names);
    EXPECT_EQ(fWindow->GetChannelBoxIDs(), (std::vector<int32_t>{2835, 2836, 2837, 2838, 2839}));
    for (int32_t box = 0; box < 4; ++box) {
        EXPECT_TRUE(Control(2835 + box).shown) << box;
        EXPECT_TRUE(Control(2835 + box).checked) << box;
        EXPECT_EQ(Control(2835 + box).text, names[static_cast<size_t>(box)]) << box;
    }
    EXPECT_FALSE(Control(2839).shown) << "the fifth box has no channel";

    // A channel whose auto-ID the catalogue does not hold gets no box (not the unknown sensor's).
    fSource->channel4AutoID = 999;
    Open();
    EXPECT_EQ(fWindow->GetChannelNames(), (std::vector<std::wstring>{names[0], names[1], names[2]}));
    EXPECT_TRUE(Control(2837).shown);
    EXPECT_FALSE(Control(2838).shown);
    EXPECT_FALSE(Control(2839).shown);
}

TEST_F(WattsUpInterfaceTest, TheBoxesMayBeUsedOnlyOnceTheSelectionIsConfirmedAndNothingCollects) {
    Open();
    auto enabled = [&] {
        fWindow->OSShow();
        return Control(2835).enabled;
    };
    EXPECT_FALSE(fSource->IsSelectionConfirmed());
    EXPECT_FALSE(enabled()) << "a connected meter that has not confirmed its selection";
    fSource->SetPortType(-1);
    EXPECT_TRUE(enabled()) << "a source without a port, confirmed or not";
    fSource->SetPortType(0);
    Confirm();
    EXPECT_TRUE(enabled());
    fBrain->SetCollecting(true);
    EXPECT_FALSE(enabled());
    // The collection messages refresh the boxes on their own.
    fBrain->SetCollecting(false);
    TraceCapture traces;
    fWindow->Message(kMsgSetupCollectionStops, nullptr);
    EXPECT_TRUE(Control(2835).enabled);
    fBrain->SetCollecting(true);
    fWindow->Message(kMsgSetupCollectionStarts, nullptr);
    EXPECT_FALSE(Control(2835).enabled);
}

// The window opens before the live readouts have sent the selection: the boxes become usable once
// the meter has it, at the next live-data refresh, without the window being hidden and shown again.
TEST_F(WattsUpInterfaceTest, TheBoxesBecomeUsableWhenTheMeterTakesTheSelectionWhileShown) {
    Open();
    ASSERT_FALSE(Control(2835).enabled);
    Confirm();
    TraceCapture traces;
    fWindow->Message(kMsgSetupLiveDataChanged, nullptr);
    for (int32_t box = 0; box < 4; ++box)
        EXPECT_TRUE(Control(2835 + box).enabled) << box;
}

// A meter that answers no channel command: each tick writes the selection once and waits for no
// reply, so the window does not freeze.
TEST_F(WattsUpInterfaceTest, ATickWritesTheSelectionOnceAndWaitsForNoReply) {
    Meter().responder = [](const std::string&) { return std::string(); };
    fSource->SetActiveChannels({2});
    Open();
    Confirm();
    fBrain->FindOrCreateLatestDataSet();
    TraceCapture traces;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "watts on" : "watts off");
        Meter().commands.clear();
        const StThreadOwnTimer timer;
        Click(0);
        const int64_t tookMS = timer.ElapsedMS();
        EXPECT_EQ(fSource->IsChannelActive(1), on);
        EXPECT_LT(tookMS, kNoWaitBoundMS);
        EXPECT_EQ(Meter().Count("#C,W,18"), 1u);
    }
}

TEST_F(WattsUpInterfaceTest, TheLastChannelCannotBeSwitchedOff) {
    fSource->SetActiveChannels({2});
    Open();
    ASSERT_TRUE(fWindow->GetChannelFlag(1));
    StScriptMessageBoxes boxes;
    Click(1);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_WU_ONE_CHANNEL_WARNING"));
    EXPECT_TRUE(fWindow->GetChannelFlag(1));
    EXPECT_TRUE(Control(2836).checked) << "the box is ticked again";
    EXPECT_TRUE(fSource->IsChannelActive(2));
    EXPECT_TRUE(Meter().commands.empty());
}

TEST_F(WattsUpInterfaceTest, AChannelChangeReachesTheMeterAndTheBrain) {
    fSource->SetActiveChannels({2});
    Open();
    fBrain->FindOrCreateLatestDataSet();

    TraceCapture traces;
    Click(0); // watts on
    EXPECT_TRUE(fSource->IsChannelActive(1));
    // The source sends the selection; the live readouts that the new sensor starts send it once more
    // when their thread gets to it first.
    ASSERT_GE(Meter().Count("#C,W,18"), 1u);
    EXPECT_EQ(Meter().commands[0], "#C,W,18,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;\n\r");
    const GKDXSensor* sensor = fBrain->GetSensorForChannelIndex(fSource->GetID(), 1);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetSensorRecord().m_IDName, L"WU_W");

    Meter().commands.clear();
    Click(0); // watts off again
    EXPECT_FALSE(fSource->IsChannelActive(1));
    // The source sends the selection; removing the channel's sensor may send it once more.
    ASSERT_GE(Meter().Count("#C,W,18"), 1u);
    EXPECT_EQ(Meter().commands.back(), "#C,W,18,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0;\n\r");
    EXPECT_EQ(fBrain->GetSensorForChannelIndex(fSource->GetID(), 1), nullptr);
}

TEST_F(WattsUpInterfaceTest, WhileCollectingAChannelChangeStaysWithTheSource) {
    fSource->SetActiveChannels({2});
    Open();
    fBrain->SetCollecting(true);
    TraceCapture traces;
    Click(2); // amps on
    EXPECT_TRUE(fSource->IsChannelActive(3));
    EXPECT_TRUE(Meter().commands.empty());
}

TEST_F(WattsUpInterfaceTest, TheInfoTextAndFlagsFollowTheSource) {
    Open();
    EXPECT_EQ(Control(2842).text, fSource->GetInfoText());
    fSource->SetActiveChannels({1, 4});
    // The live-data refresh brings the new flags to the boxes.
    fWindow->Message(kMsgSetupLiveDataChanged, nullptr);
    for (int32_t box = 0; box < 4; ++box)
        EXPECT_EQ(Control(2835 + box).checked, box == 0 || box == 3) << box;
    EXPECT_TRUE(fWindow->GetChannelFlag(3));
    EXPECT_FALSE(fWindow->GetChannelFlag(1));

    // Disabling and enabling the window refresh it too.
    for (const bool enable : {false, true}) {
        SCOPED_TRACE(enable);
        fSource->SetActiveChannels({enable ? 3 : 2});
        Control(2842).text = L"stale";
        if (enable)
            fWindow->Enable();
        else
            fWindow->Disable();
        EXPECT_EQ(Control(2842).text, fSource->GetInfoText());
        EXPECT_EQ(Control(enable ? 2837 : 2836).checked, true);
    }
}

TEST_F(WattsUpInterfaceTest, TheUserSettingsAreCheckedBeforeApplyIsEnabled) {
    Open();
    const struct {
        const wchar_t* rate;
        const wchar_t* second;
        bool valid;
        int32_t thousandths;
    } cases[] = {
        {L"65.5", L"1000", true, 65500}, {L"65.501", L"1000", false, 0}, {L"-1", L"1000", false, 0},
        {L"abc", L"1000", false, 0},     {L"0", L"0", true, 0},          {L"0.1", L"5000", true, 100},
        {L"0.1", L"5001", false, 0},     {L"0.1", L"-2", false, 0},      {L"1.001", L"10", true, 1001},
        {L"0.0015", L"10", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rate " << std::string(c.rate, c.rate + std::wcslen(c.rate)) << " second "
                     << std::string(c.second, c.second + std::wcslen(c.second)));
        TypeSettings(c.rate, c.second);
        EXPECT_EQ(Control(2845).enabled, c.valid);
        int32_t rate = -7;
        int32_t second = -7;
        int32_t currency = -7;
        EXPECT_EQ(fWindow->ValidateUserSettings(&rate, &second, &currency), c.valid);
        if (c.valid) {
            EXPECT_EQ(rate, c.thousandths);
            EXPECT_EQ(currency, 1);
        } else {
            EXPECT_EQ(rate, -7) << "invalid values are not handed out";
        }
    }
    // A currency pop-up without a selected row reads as the first currency, never as -1.
    OSSetPopupIndex(fDialog, 2841, -1);
    int32_t currency = -7;
    EXPECT_TRUE(fWindow->ValidateUserSettings(nullptr, nullptr, &currency));
    EXPECT_EQ(currency, 0);

    // Valid values are refused while the brain collects.
    TypeSettings(L"0.1", L"10");
    ASSERT_TRUE(Control(2845).enabled);
    fBrain->SetCollecting(true);
    fWindow->OnUserSettingEdited();
    EXPECT_FALSE(Control(2845).enabled);
}

TEST_F(WattsUpInterfaceTest, TheSettingsShownAreTheMetersOrTheDefaults) {
    Meter().rate = 250;
    Meter().second = 3000;
    Meter().currency = 1;
    Open();
    fWindow->LoadUserSettings();
    EXPECT_EQ(Meter().commands, (std::vector<std::string>{"#U,R,0;\n\r"}));
    EXPECT_EQ(Control(2843).text, FormatNumber(0.25, 7, 1));
    EXPECT_EQ(Control(2846).text, L"3000");
    EXPECT_EQ(Control(2841).items, (std::vector<std::wstring>{GetStringByKey(L"IDSX_WU_CURRENCY_US_DOLLARS"),
                                                              GetStringByKey(L"IDSX_WU_CURRENCY_EUROS")}));
    EXPECT_EQ(Control(2841).popupIndex, 1);
    EXPECT_FALSE(Control(2845).enabled);

    // While collecting nothing is read: the defaults show.
    Meter().commands.clear();
    fBrain->SetCollecting(true);
    fWindow->LoadUserSettings();
    EXPECT_TRUE(Meter().commands.empty());
    EXPECT_EQ(Control(2843).text, FormatNumber(0.1, 7, 1));
    EXPECT_EQ(Control(2846).text, L"1000");
    EXPECT_EQ(Control(2841).popupIndex, 0);
    fBrain->SetCollecting(false);

    // A meter that does not answer: the defaults too.
    Meter().refuseWrites = true;
    TraceCapture traces;
    Control(2843).text = L"9";
    fWindow->LoadUserSettings();
    EXPECT_EQ(Control(2843).text, FormatNumber(0.1, 7, 1));
    EXPECT_EQ(Control(2846).text, L"1000");
}

TEST_F(WattsUpInterfaceTest, ASilentMeterIsNotWaitedForOnTheGUIThreadAndALateAnswerStillShows) {
    Meter().responder = [](const std::string&) { return std::string(); };
    const StThreadOwnTimer timer;
    Open();
    EXPECT_LT(timer.ElapsedMS(), kNoWaitBoundMS)
        << "building the window and loading its settings waited for the meter";
    EXPECT_TRUE(fWindow->IsReadingUserSettings());
    EXPECT_EQ(Control(2843).text, FormatNumber(0.1, 7, 1));
    EXPECT_EQ(Control(2846).text, L"1000");

    // The answer comes late: the next tick shows it and ends the read.
    Meter().Send("#u,-,3,250,3000,1;");
    fWindow->PollUserSettings();
    EXPECT_FALSE(fWindow->IsReadingUserSettings());
    EXPECT_EQ(Control(2843).text, FormatNumber(0.25, 7, 1));
    EXPECT_EQ(Control(2846).text, L"3000");
    EXPECT_EQ(Control(2841).popupIndex, 1);
    EXPECT_FALSE(Control(2845).enabled);

    // Another command written before the answer came drops it: the next tick asks again.
    fWindow->LoadUserSettings();
    ASSERT_TRUE(fSource->WriteOSetting(0));
    fWindow->PollUserSettings();
    EXPECT_TRUE(fWindow->IsReadingUserSettings());
    EXPECT_EQ(Meter().Count("#U,R,0;"), 2u);

    // No answer at all: the read is given up after the meter's reply time-out; the defaults stay.
    fWindow->LoadUserSettings();
    fWindow->PollUserSettings();
    EXPECT_TRUE(fWindow->IsReadingUserSettings());
    std::this_thread::sleep_for(std::chrono::milliseconds(GKDXWattsUpSource::kReplyTimeoutMS + 50));
    fWindow->PollUserSettings();
    EXPECT_FALSE(fWindow->IsReadingUserSettings());
    EXPECT_EQ(Control(2843).text, FormatNumber(0.1, 7, 1));
    EXPECT_EQ(Meter().Count("#U,R,0;"), 3u);
}

TEST_F(WattsUpInterfaceTest, ApplyWritesValidSettingsTenTimesAndShowsWhatTheMeterHolds) {
    Open();
    TypeSettings(L"65.5", L"5000");
    OSSetPopupIndex(fDialog, 2841, 0);
    Meter().rate = 65500;
    Meter().second = 5000;
    Meter().currency = 0;
    fWindow->ApplyUserSettings();
    EXPECT_EQ(Meter().Count("#U,W,3,65500,5000,0;\n\r"), 10u);
    ASSERT_EQ(Meter().commands.size(), 11u);
    EXPECT_EQ(Meter().commands.back(), "#U,R,0;\n\r") << "then read back";
    EXPECT_EQ(Control(2843).text, FormatNumber(65.5, 7, 1));
    EXPECT_FALSE(Control(2845).enabled);

    // A meter that takes no write: Apply stays enabled for another try.
    {
        TraceCapture traces;
        TypeSettings(L"2", L"20");
        Meter().refuseWrites = true;
        Meter().commands.clear();
        fWindow->ApplyUserSettings();
        EXPECT_TRUE(Meter().commands.empty());
        EXPECT_TRUE(Control(2845).enabled);
        Meter().refuseWrites = false;
    }

    // Invalid values, or a collection running: nothing is written and Apply stays enabled.
    for (const bool collecting : {false, true}) {
        SCOPED_TRACE(collecting);
        Meter().commands.clear();
        TypeSettings(collecting ? L"1" : L"65.501", L"10");
        fBrain->SetCollecting(collecting);
        fWindow->ApplyUserSettings();
        EXPECT_TRUE(Meter().commands.empty());
        EXPECT_TRUE(Control(2845).enabled);
        fBrain->SetCollecting(false);
    }
}

TEST_F(WattsUpInterfaceTest, MeterCommandsRunWithLiveReadoutsStopped) {
    StReplaceKeyText liveSwitch(L"IDSX_ENABLE_LIVEREADOUTS", L"ON");
    GKDXBrain::ForgetLiveReadoutsSwitch();
    Open();
    fBrain->AddSource(std::make_unique<LiveNeighbourSource>(fBrain));
    fBrain->StartAllLiveReadouts();
    ASSERT_TRUE(fBrain->AreLiveReadoutsRunning());
    TraceCapture traces;
    TypeSettings(L"1", L"10");
    fWindow->ApplyUserSettings();
    ASSERT_EQ(Meter().commands.size(), 11u);
    for (size_t i = 0; i < Meter().liveDuring.size(); ++i)
        EXPECT_FALSE(Meter().liveDuring[i]) << Meter().commands[i];
    EXPECT_TRUE(fBrain->AreLiveReadoutsRunning());
    fBrain->StopAllLiveReadouts();
    GKDXBrain::ForgetLiveReadoutsSwitch();
}

TEST_F(WattsUpInterfaceTest, ASettingsReadStopsLiveReadoutsThatStartedWhileItWaited) {
    StReplaceKeyText liveSwitch(L"IDSX_ENABLE_LIVEREADOUTS", L"ON");
    GKDXBrain::ForgetLiveReadoutsSwitch();
    Meter().responder = [](const std::string&) { return std::string(); };
    fBrain->AddSource(std::make_unique<LiveNeighbourSource>(fBrain));
    // Whether live readouts ran as the question went out (the read stopped them then).
    for (const bool runningAtQuestion : {false, true}) {
        SCOPED_TRACE(runningAtQuestion ? "running at the question" : "stopped at the question");
        if (runningAtQuestion)
            fBrain->StartAllLiveReadouts();
        Open();
        ASSERT_FALSE(fBrain->AreLiveReadoutsRunning());
        // Live readouts start while the question is out (an outer guard ending) and write a command.
        fBrain->StartAllLiveReadouts();
        ASSERT_TRUE(fBrain->AreLiveReadoutsRunning());
        ASSERT_TRUE(fSource->WriteOSetting(0));
        TraceCapture traces;
        Meter().commands.clear();
        Meter().liveDuring.clear();
        fWindow->PollUserSettings();
        ASSERT_EQ(Meter().Count("#U,R,0;"), 1u) << "the dropped answer is asked for again";
        EXPECT_FALSE(Meter().liveDuring.back());
        EXPECT_TRUE(fWindow->IsReadingUserSettings());
        EXPECT_FALSE(fBrain->AreLiveReadoutsRunning()) << "they stay stopped while the read waits";
        fWindow->LoadUserSettings();
        fWindow.reset();
        EXPECT_TRUE(fBrain->AreLiveReadoutsRunning()) << "the read's end lets them run again";
        fBrain->StopAllLiveReadouts();
    }
    GKDXBrain::ForgetLiveReadoutsSwitch();
}

TEST_F(WattsUpInterfaceTest, WithoutAWindowHostTheLogicKeepsItsControlsAndHelpOpensTheMetersPage) {
    Open();
    StRecordAssertions assertions;
    EXPECT_TRUE(fWindow->OSInitialize());
    fWindow->OSUpdateControls();
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_EQ(fWindow->GetPlatformDialog(), fDialog);
    fWindow->ShowHelp();
    EXPECT_EQ(OSLastHelpTopic(), 150u);

    // A window whose source is gone does nothing with the meter and keeps Apply disabled.
    GKDXWattsUpInterface orphan(&fApp, 999999);
    orphan.SetPlatformDialog(fDialog);
    Control(2845).enabled = true;
    orphan.LoadUserSettings();
    orphan.OnChannelCheckBox(0);
    orphan.UpdateMeterInfo();
    EXPECT_FALSE(Control(2845).enabled);
    EXPECT_EQ(assertions.Count(), 0u);
}
