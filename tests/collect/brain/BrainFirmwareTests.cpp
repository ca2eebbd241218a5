// Firmware updates and battery checks: which interfaces are offered an update (versions, the
// force setting, required-only), what the choice starts, the progress poll's end, and the low-battery
// question asked once per source.
#include "collect/brain/GKDXBrain.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/SSelectNamesDlgOptions.h"

#include "AutoSetupTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Puts a GKDXBrain on a recording application and a test host, and gives it sources whose
// versions, battery and updating state the tests set directly. UpdateFirmware runs through a
// selection dialog that the test plays, and its effects are read back from the sources' start
// counts, the host, the progress records and the message queue. Timer work is driven by handing
// the brain its poll or tick message. The last test runs an updater on the firmware thread
// instead. Host, queue and delivery flag outlive a test, so TearDown must restore them.
class BrainFirmware : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // The strings are loaded only if an earlier test has not done so; the expected dialog
        // lines are built from them.
        if (!FindStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG", text))
            OSInitResourceStrings();
        fPreviousHost = SetCollectHost(&fHost);
    }
    // A started update leaves message delivery off, and a test that ends there would stop delivery
    // for the tests after it. The host goes back before fHost is destroyed with the fixture.
    void TearDown() override {
        SetCollectHost(fPreviousHost);
        gMessageDeliveryEnabled = true;
        DeleteAllPendingMessages();
    }
    // The brain owns the source, so the returned pointer is good only until the source is removed
    // or destroyed. A newest version of 0 stands for a missing firmware file.
    LiveSource* Interface(const std::wstring& location, double onDevice, double required, double newest) {
        auto* source = static_cast<LiveSource*>(fBrain.AddSource(std::make_unique<LiveSource>(&fBrain)));
        source->PlugIn(location);
        source->canUpdate = true;
        source->SetVersion(onDevice, L"");
        source->required = required;
        source->newest = newest;
        return source;
    }
    // Runs UpdateFirmware with the choice dialog played: it chooses the offered lines of chosen
    // (or cancels); the lines offered are kept.
    bool Update(uint32_t sourceID, bool requiredOnly, std::vector<int32_t> chosen, bool confirm = true) {
        // Cleared first, so an empty list afterwards means that the dialog offered nothing or
        // never came up.
        offered.clear();
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name != "OSSelectNamesDialog")
                return true;
            // The record holds a pointer, so the choice written to m_chosen below reaches the
            // caller's own options. The entries are positions in the offered lines, not source
            // IDs.
            auto* options = std::any_cast<SSelectNamesDlgOptions*>(record);
            offered = options->m_names;
            EXPECT_FALSE(options->m_bSingleChoice);
            EXPECT_TRUE(options->m_chosen.empty()) << "none chosen beforehand";
            EXPECT_EQ(options->m_title, GetStringByKey(L"IDSX_FIRMWAREUPDATER_UPDATE_FIRMWARE"));
            EXPECT_EQ(options->m_helpTopic, 117u);
            options->m_chosen = chosen;
            return confirm;
        });
        // True comes back after a cancel or when there was nothing to offer. False comes back
        // after a confirmation, even an empty one, and also when the one source asked for is
        // already updating.
        return fBrain.UpdateFirmware(sourceID, requiredOnly);
    }

    // Declared before the brain, which is given its address, so it is built first and destroyed
    // last.
    RecordingApplication fApp;
    GKDXBrain fBrain{&fApp};
    SetupHost fHost;
    GCollectHost* fPreviousHost = nullptr;
    std::vector<std::wstring> offered;
};

} // namespace

TEST_F(BrainFirmware, OnlyOlderFirmwareIsOfferedUnlessTheUpdateIsForced) {
    // The required-only rows compare with the required version instead of the newest: 6.08 is
    // below 6.1 but not below 6.0626, so it is not offered, while 6.0 is. Forcing lifts only the
    // "already up to date" bar; a newest file below the required version, or a version of -1,
    // still rules the source out.
    const struct {
        const char* name;
        double onDevice;
        double required;
        double newest;
        bool requiredOnly;
        const wchar_t* force;
        bool offered;
    } cases[] = {
        {"older than the newest file", 6.0, 6.0626, 6.1, false, L"no", true},
        {"equal to the newest file", 6.1, 6.0626, 6.1, false, L"no", false},
        {"equal, but forced", 6.1, 6.0626, 6.1, false, L"yes", true},
        {"forced needs the text exactly", 6.1, 6.0626, 6.1, false, L"Yes", false},
        {"required only: between required and newest", 6.08, 6.0626, 6.1, true, L"no", false},
        {"required only: below required", 6.0, 6.0626, 6.1, true, L"no", true},
        {"newest below required: never, even forced", 5.0, 6.0626, 6.0, false, L"yes", false},
        {"never reported, even forced", -1.0, 6.0626, 6.1, false, L"yes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the brain is made, or the brain would read the previous row's setting.
        StReplaceKeyText force(L"IDSX_FORCE_DEBUG_UPGRADE", c.force);
        GKDXBrain brain(&fApp); // the force setting is read once per brain
        auto* source = static_cast<LiveSource*>(brain.AddSource(std::make_unique<LiveSource>(&brain)));
        source->PlugIn(L"usb-1");
        source->canUpdate = true;
        source->SetVersion(c.onDevice, L"");
        source->required = c.required;
        source->newest = c.newest;
        StScriptMessageBoxes boxes;
        bool asked = false;
        // Returning false cancels the choice, so UpdateFirmware returns true whether or not it
        // asked. Only the asked flag tells the two cases apart.
        StScriptDialogs dialogs([&](const std::string& name, std::any) {
            asked = asked || name == "OSSelectNamesDialog";
            return false;
        });
        EXPECT_TRUE(brain.UpdateFirmware(0, c.requiredOnly)) << "cancelled or nothing to offer";
        EXPECT_EQ(asked, c.offered);
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_EQ(source->firmwareStarts, 0);
        brain.RemoveSource(source->GetID());
    }
}

TEST_F(BrainFirmware, TheLinesNameTheSourceAndItsVersions) {
    LiveSource* a = Interface(L"usb-1", 6.0, 6.0626, 6.1);
    a->SetPortName(L"usb-1");
    EXPECT_TRUE(Update(0, false, {}, false));
    ASSERT_EQ(offered.size(), 1u);
    // Builds the line as the brain should, by filling the placeholders in the resource text.
    // Versions appear without trailing zeros, so 6.0 becomes "6".
    std::wstring expected = GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG");
    expected = ReplaceAllInString(expected, GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG_SOURCE"),
                                  a->GetSourceDescription(false));
    expected = ReplaceAllInString(expected, GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG_ONDEVICE"), L"6");
    expected = ReplaceAllInString(expected, GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG_REQUIRED"), L"6.0626");
    expected = ReplaceAllInString(expected, GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG_LATEST"), L"6.1");
    EXPECT_EQ(offered[0], expected);
}

TEST_F(BrainFirmware, ChoosingOneOfTwoStartsOneUpdateAndHoldsTheQueueBack) {
    LiveSource* a = Interface(L"usb-1", 6.0, 6.0626, 6.1);
    LiveSource* b = Interface(L"usb-2", 6.0, 6.0626, 6.1);
    Interface(L"usb-3", 6.0, 6.0626, 6.1)->SetPortType(GPortRef::kPortOffline);
    // Position 1 in the offered lines is b, since a is at 0 and the offline interface has no line.
    EXPECT_FALSE(Update(0, false, {1}));
    EXPECT_EQ(offered.size(), 2u) << "the offline interface is never offered";
    EXPECT_EQ(a->firmwareStarts, 0);
    EXPECT_EQ(b->firmwareStarts, 1);
    // The only progress record is b's, at index 0; -1 means that a source has no record.
    EXPECT_EQ(fBrain.FindProgressIndex(b), 0);
    EXPECT_EQ(fBrain.FindProgressIndex(a), -1);
    EXPECT_EQ(fHost.sleepPrevented, 1);
    EXPECT_EQ(fApp.Count(kMsgHideSensorSetupWindows), 1);
    EXPECT_TRUE(fBrain.HasFirmwareUpdateWindow());
    EXPECT_FALSE(gMessageDeliveryEnabled.load()) << "until the firmware thread ends";
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXEnableLiveReadouts));
    ASSERT_NE(fBrain.GetFirmwarePollTimer(), nullptr);
    EXPECT_TRUE(fBrain.IsAnyFirmwareUpdateRunning());

    // Asked again while it runs: the updating source is not offered again, the other one is; a
    // cancel starts nothing.
    EXPECT_TRUE(Update(0, false, {}, false));
    EXPECT_EQ(offered.size(), 1u);
    // For the updating source alone: nothing to offer, and still false.
    EXPECT_FALSE(Update(b->GetID(), false, {0}));
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(b->firmwareStarts, 1);

    // The poll goes on while the update runs, and ends after it: timer, records, window, sleep.
    gMessageDeliveryEnabled = true;
    {
        // A record is shown while it is new or changed, once.
        StScriptDialogs shown;
        fBrain.Message(kMsgKDXFirmwarePoll, nullptr);
        fBrain.Message(kMsgKDXFirmwarePoll, nullptr);
        EXPECT_EQ(shown.Names(), std::vector<std::string>{"LXFirmwareUpdateProgress"});
        // The two polls before this showed the record once; the new value makes it changed, so the
        // next poll shows it a second time.
        fBrain.SetProgressValue(b, 40);
        fBrain.Message(kMsgKDXFirmwarePoll, nullptr);
        EXPECT_EQ(shown.Names().size(), 2u);
    }
    EXPECT_NE(fBrain.GetFirmwarePollTimer(), nullptr);
    // The running update is what keeps the poll alive; the first poll after it ends does the whole
    // clean-up.
    b->SetUpdating(false);
    StScriptDialogs dialogs;
    fBrain.Message(kMsgKDXFirmwarePoll, nullptr);
    EXPECT_EQ(fBrain.GetFirmwarePollTimer(), nullptr);
    EXPECT_EQ(fBrain.FindProgressIndex(b), -1);
    EXPECT_EQ(fHost.sleepAllowed, 1);
    EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"LXFirmwareUpdateDlg"});
}

TEST_F(BrainFirmware, CancelOrAnEmptyChoiceStartsNothing) {
    LiveSource* a = Interface(L"usb-1", 6.0, 6.0626, 6.1);
    // A line is marked as chosen, but the cancel outweighs it.
    EXPECT_TRUE(Update(0, false, {0}, false));
    EXPECT_EQ(a->firmwareStarts, 0);
    EXPECT_EQ(fHost.sleepPrevented, 0);
    EXPECT_EQ(fApp.Count(kMsgHideSensorSetupWindows), 0);
    EXPECT_TRUE(gMessageDeliveryEnabled.load());

    // Confirmed with nothing chosen: no update starts, so the queue is not held back (nothing would
    // let it deliver again).
    EXPECT_FALSE(Update(0, false, {}));
    EXPECT_EQ(a->firmwareStarts, 0);
    EXPECT_TRUE(gMessageDeliveryEnabled.load());
}

TEST_F(BrainFirmware, AMissingFileIsToldAndTheOthersAreStillConsidered) {
    Interface(L"usb-1", 6.0, 6.0626, 0.0);
    Interface(L"usb-2", 6.0, 6.0626, 6.1);
    StScriptMessageBoxes boxes;
    // Only usb-1 lacks its file, so there is one message, and the dialog still comes up with the
    // line for usb-2.
    EXPECT_TRUE(Update(0, false, {}, false));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(L"base-tb*.hex"), std::wstring::npos);
    EXPECT_EQ(offered.size(), 1u);
}

// Without a firmware file beside the program, the automatic set-up's pass (required updates only)
// tells of the missing file only for an interface whose firmware is below the required version:
// one that is good enough connects without a word. The user's own update command always tells.
TEST_F(BrainFirmware, AMissingFileIsToldOnlyWhenAnUpdateIsWanted) {
    // The first and last rows have the same 6.0627 against 6.0626 and differ only in requiredOnly,
    // which alone decides between no message and one.
    const struct {
        const char* name;
        double onDevice;
        bool requiredOnly;
        size_t told;
    } cases[] = {
        {"set-up, firmware good enough", 6.0627, true, 0},
        {"set-up, firmware equal to the required", 6.0626, true, 0},
        {"set-up, firmware too old", 6.0, true, 1},
        {"the user's command, firmware good enough", 6.0627, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LiveSource* source = Interface(L"usb-1", c.onDevice, 6.0626, 0.0);
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(Update(0, c.requiredOnly, {}, false));
        EXPECT_EQ(boxes.Requests().size(), c.told);
        EXPECT_TRUE(offered.empty());
        // Without this the next row would also consider this row's source, and its count would no
        // longer be for one interface.
        fBrain.DestroyKDXSource(source->GetID(), false);
    }
}

TEST_F(BrainFirmware, ALowBatteryIsAskedAboutOncePerSource) {
    LiveSource* a = Interface(L"usb-1", 6.1, 0, 0);
    LiveSource* b = Interface(L"usb-2", 6.1, 0, 0);
    LiveSource* offline = Interface(L"usb-3", 6.1, 0, 0);
    offline->SetPortType(GPortRef::kPortOffline);
    a->batteryOK = b->batteryOK = offline->batteryOK = false;
    // Taken now because answering No destroys b during the tick, after which its pointer must not
    // be used.
    const uint32_t bID = b->GetID();
    {
        // Answers are used in the order of the questions. Three batteries are low but only two
        // questions come, as the offline source is passed over.
        StScriptMessageBoxes boxes({-8, -9}); // a: Yes, b: No
        fBrain.Message(kMsgKDXBatteryTick, nullptr);
        EXPECT_EQ(boxes.Requests().size(), 2u);
    }
    EXPECT_EQ(fBrain.GetSourceByID(a->GetID()), a);
    EXPECT_EQ(fBrain.GetSourceByID(bID), nullptr) << "No destroys the source";
    EXPECT_EQ(fApp.destroyedIDs, std::vector<uint32_t>{bID});
    {
        // Yes holds for that source object even though its battery stays low.
        StScriptMessageBoxes boxes;
        fBrain.CheckBatteryStatus();
        EXPECT_TRUE(boxes.Requests().empty());
    }
}

TEST_F(BrainFirmware, NoBatteryQuestionWhileCollectingOrUpdating) {
    LiveSource* a = Interface(L"usb-1", 6.1, 0, 0);
    a->batteryOK = false;
    LiveSource* updating = Interface(L"usb-2", 6.1, 0, 0);
    updating->SetUpdating(true);
    {
        StScriptMessageBoxes boxes;
        // One updating source holds back the question for the others too: a is not updating
        // itself, yet it is not asked about.
        fBrain.CheckBatteryStatus();
        fBrain.SetCollecting(true);
        // Ends the update, so that collecting alone must hold the question back in the next check.
        updating->SetUpdating(false);
        fBrain.CheckBatteryStatus();
        EXPECT_TRUE(boxes.Requests().empty());
    }
    fBrain.SetCollecting(false);
    StScriptMessageBoxes boxes;
    // The checks that were held back did not count a as asked, so its question still comes.
    fBrain.CheckBatteryStatus();
    EXPECT_EQ(boxes.Requests().size(), 1u) << "the next tick asks";
}

namespace {

// A source whose updater answers as the test says, on the firmware thread.
class UpdaterSource : public StatefulKDXSource {
public:
    explicit UpdaterSource(GStdObject* parent) : StatefulKDXSource(kTypeSourceKDXTessaro, parent) {}
    bool succeeds = true;
    // Atomic because the firmware thread counts while the test thread reads. The plain succeeds
    // flag must be set before the update starts and left alone while it runs.
    std::atomic<int> runs{0};

protected:
    bool RunFirmwareUpdater() override {
        ++runs;
        return succeeds;
    }
};

// Polls without delivering anything, for at least two seconds before giving up. The last check
// catches a message that arrived during the final sleep.
bool WaitUntilQueued(int32_t messageID) {
    for (int i = 0; i < 2000 && !IsMessageIdQueued(messageID); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return IsMessageIdQueued(messageID);
}

class BrainFirmwareThreadTest : public BrainFirmware {};

} // namespace

TEST_F(BrainFirmwareThreadTest, TheUpdateEndsWithItsMessagesAndLetsTheQueueDeliver) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "succeeds" : "fails");
        auto* source =
            static_cast<UpdaterSource*>(fBrain.AddSource(std::make_unique<UpdaterSource>(&fBrain)));
        source->succeeds = succeeds;
        // Turned off by hand because the update is started on the source directly, without
        // UpdateFirmware, which would otherwise do it.
        gMessageDeliveryEnabled = false;
        source->StartFirmwareUpdate();
        // Holds even if the updater has already returned, because the state ends only when the
        // done message is delivered.
        EXPECT_TRUE(source->IsFirmwareUpdating());
        ASSERT_TRUE(WaitUntilQueued(kMsgSourceFirmwareUpdateDone));
        // The done message can be seen in the queue before delivery is back on, so the flag needs
        // a wait of its own.
        for (int i = 0; i < 2000 && !gMessageDeliveryEnabled; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(gMessageDeliveryEnabled.load());
        EXPECT_EQ(IsMessageIdQueued(kMsgSourceTrouble), !succeeds);
        EXPECT_EQ(source->runs.load(), 1);
        // Kept before delivery, since a failed source is destroyed by its trouble message and can
        // no longer be asked for its ID.
        const uint32_t id = source->GetID();
        StScriptMessageBoxes boxes;
        DeliverAllPendingMessages();
        if (succeeds) {
            EXPECT_FALSE(source->IsFirmwareUpdating()) << "312 finished it";
            fBrain.RemoveSource(id);
        } else {
            EXPECT_EQ(fBrain.GetSourceByID(id), nullptr) << "267 took the failed source away";
        }
    }
}
