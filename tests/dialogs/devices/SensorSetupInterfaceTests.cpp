// The sensor-setup window logic: its messages, identifying the device, the title and the firmware
// button, dropping sensors on channels, and a source that went before its window.
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/OSDialogControls.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A source of the older interface whose identification, firmware and collect handlers are counted.
class SetupTestSource : public GKDXSource {
public:
    // Carries the Tessaro kind but derives from the general source, so these tests exercise the
    // base window logic without a Tessaro source's own behaviour.
    explicit SetupTestSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {}
    // Counts in place of the real identification, so that a press needs no device.
    void Identify() override { ++identifications; }
    bool SupportsFirmwareUpdate() const override { return firmwareSupported; }
    // The version the firmware button weighs against the one set with SetVersion; a test changes
    // fileVersion to move it above or below.
    double GetFirmwareFileVersion() const override { return fileVersion; }
    void KDXCreateCollectHandler() override { ++handlersMade; }

    int identifications = 0;
    int handlersMade = 0;
    bool firmwareSupported = true;
    double fileVersion = 0;
};

// Counts the family hooks the base calls.
class CountingInterface : public GKDXInterface {
public:
    using GKDXInterface::GKDXInterface;
    // The three hooks are counted apart and do not call the base, so a sensor or live-data message
    // shows up in its own counter without adding to updates.
    void OSUpdateControls() override { ++updates; }
    void OnSensorSetupChanged() override { ++setupChanges; }
    void OnLiveDataChanged() override { ++liveChanges; }
    int updates = 0;
    int setupChanges = 0;
    int liveChanges = 0;
};

// Takes the place of the collect host while a test runs. Automatic set-up stays off unless a test
// turns it on, and cleared undo steps are merely counted.
class CountingHost : public GCollectHost {
public:
    bool IsAutomaticSetupEnabled() const override { return automaticSetup; }
    void ClearUndoAndRedo() override { ++undoClears; }
    bool automaticSetup = false;
    int undoClears = 0;
};

// The application, counting the notices that the run's length was set from the sensors (360).
class CountingApplication : public GApplicationBrain {
public:
    // Counts the notice and then passes it on, so the application still handles every message and
    // returns its usual answer.
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgKDXCollectionExtended)
            ++lengthNotices;
        return GApplicationBrain::Message(messageID, data);
    }
    int lengthNotices = 0;
};

// A window on one online source, with a store that holds just the two buttons the window logic
// works on. The brain owns the source; the fixture owns the window and the store and lends its
// host to the collect layer.
class SensorSetupInterface : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        brain = GetKDXBrain(true);
        // The cast holds because the object just handed to the brain is a SetupTestSource.
        source = static_cast<SetupTestSource*>(brain->AddSource(std::make_unique<SetupTestSource>(brain)));
        source->SetPortType(0);
        AddTimeColumn(*brain);
        // The host is a member of the fixture, so TearDown has to put the previous one back before
        // the fixture goes.
        previousHost = SetCollectHost(&host);
        store = OSNewDialogStore();
        for (int32_t id : {GKDXInterface::kIDIdentify, GKDXInterface::kIDUpdateFirmware})
            OSAddControl(store, id, EControlKind::kButton);
        window = std::make_unique<CountingInterface>(app.GetMainWindow(), source->GetID());
        window->SetPlatformDialog(store);
    }
    // The window goes first because it was given the store; deleting the store before it would
    // leave the window with a dangling pointer.
    void TearDown() override {
        window.reset();
        OSDeleteDialogStore(store);
        SetCollectHost(previousHost);
        DeleteAllPendingMessages();
    }
    // Drops the sensor of the ID name on a channel, on the fixture's source unless another is
    // named. The drop is a static function that takes the source's ID, so it does not go through
    // the fixture's window.
    bool Drop(const wchar_t* idName, int32_t channel, GKDXSource* on = nullptr) {
        TraceCapture traces;
        return GKDXInterface::DragSensorToChannel((on != nullptr ? on : source)->GetID(), channel, idName);
    }

    CountingApplication app;
    GKDXBrain* brain = nullptr;
    SetupTestSource* source = nullptr;
    CountingHost host;
    GCollectHost* previousHost = nullptr;
    SPlatformDialog* store = nullptr;
    std::unique_ptr<CountingInterface> window;
};

} // namespace

TEST_F(SensorSetupInterface, MessagesReachTheFamilyHooksAndToggleTheWindow) {
    EXPECT_EQ(window->Message(kMsgSetupCollectionStarts, nullptr), 0);
    EXPECT_FALSE(window->IsEnabled());
    EXPECT_EQ(window->Message(kMsgSetupCollectionStops, nullptr), 0);
    EXPECT_TRUE(window->IsEnabled());
    // Starting and stopping each refresh the controls once, in addition to switching the window
    // off and on.
    EXPECT_EQ(window->updates, 2);
    window->Message(kMsgUtilityUpdate, nullptr);
    EXPECT_EQ(window->updates, 3);
    window->Message(kMsgSetupSensorsChanged, nullptr);
    window->Message(kMsgSetupLiveDataChanged, nullptr);
    EXPECT_EQ(window->setupChanges, 1);
    EXPECT_EQ(window->liveChanges, 1);

    // The toggle test needs a hidden window to begin with: from there three toggles give shown,
    // hidden, shown.
    ASSERT_FALSE(window->OSIsWindowVisible());
    for (bool visible : {true, false, true}) {
        EXPECT_EQ(window->Message(kMsgSetupToggle, nullptr), 0);
        EXPECT_EQ(window->OSIsWindowVisible(), visible);
    }
    // The window's own broadcasts go out.
    EXPECT_EQ(window->GetBroadcastLevel(), 1);
}

// Each row gets a source of its own, so the poll timer started by one row cannot swallow the
// presses of the next.
TEST_F(SensorSetupInterface, IdentifyRunsOnceWithinThePollWindowAndKeepsTheButton) {
    struct {
        const char* name;
        int32_t portType;
        bool buttonEnabled;
        int identifications; // after two presses
    } const cases[] = {
        {"online, button enabled", 0, true, 1},
        {"online, button disabled", 0, false, 1},
        {"offline", -1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetupTestSource* s =
            static_cast<SetupTestSource*>(brain->AddSource(std::make_unique<SetupTestSource>(brain)));
        s->SetPortType(c.portType);
        CountingInterface w(app.GetMainWindow(), s->GetID());
        w.SetPlatformDialog(store);
        // Set before the first press: the logic has to leave the button as it found it. The row
        // that starts disabled would fail if identifying simply enabled the button at the end.
        OSEnableControl(store, GKDXInterface::kIDIdentify, c.buttonEnabled);
        w.OnIdentify();
        // Only a press that reached the source starts the timer. The offline row identifies
        // nothing and so leaves it stopped.
        EXPECT_EQ(s->IsPollTimerRunning(), c.identifications > 0);
        // The second press falls inside the poll window of the first.
        w.OnIdentify();
        // Counted after both presses, so online the 1 shows that the second was held back.
        EXPECT_EQ(s->identifications, c.identifications);
        EXPECT_EQ(OSControlState(store, GKDXInterface::kIDIdentify)->enabled, c.buttonEnabled);
    }
}

// The source reports version 6.06. A file of 6.06 or 6.0 shows the button disabled, 6.1 enables
// it, and the last three rows each take away one condition: the connection, no update under way,
// no collection running.
TEST_F(SensorSetupInterface, FirmwareButtonShowsForUpdatableSourcesAndEnablesForNewerFiles) {
    struct {
        const char* name;
        bool supported;
        double fileVersion;
        int32_t portType;
        bool updating;
        bool collecting;
        bool shown;
        bool enabled;
    } const cases[] = {
        {"not updatable", false, 9.0, 0, false, false, false, false},
        {"equal versions", true, 6.06, 0, false, false, true, false},
        {"older file", true, 6.0, 0, false, false, true, false},
        {"newer file", true, 6.1, 0, false, false, true, true},
        {"newer file, offline", true, 6.1, -1, false, false, true, false},
        {"newer file, updating", true, 6.1, 0, true, false, true, false},
        {"newer file, collecting", true, 6.1, 0, false, true, true, false},
    };
    source->SetVersion(6.06, L"6.06");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The button is first put into the opposite of the expected state, so a row passes only if
        // the update really sets it.
        OSShowControl(store, GKDXInterface::kIDUpdateFirmware, !c.shown);
        OSEnableControl(store, GKDXInterface::kIDUpdateFirmware, !c.enabled);
        source->firmwareSupported = c.supported;
        source->fileVersion = c.fileVersion;
        source->SetPortType(c.portType);
        source->SetFirmwareUpdating(c.updating);
        brain->SetCollecting(c.collecting);
        window->UpdateFirmwareButton();
        EXPECT_EQ(OSControlState(store, GKDXInterface::kIDUpdateFirmware)->shown, c.shown);
        // The enabled state of a hidden button is left open and not checked.
        if (c.shown)
            EXPECT_EQ(OSControlState(store, GKDXInterface::kIDUpdateFirmware)->enabled, c.enabled);
    }
    // The last row leaves the brain collecting; both flags are cleared so that nothing after the
    // loop meets that state.
    brain->SetCollecting(false);
    source->SetFirmwareUpdating(false);
}

TEST_F(SensorSetupInterface, TitleNamesTheSource) {
    window->UpdateTitle();
    const std::wstring title = OSDialogTitle(store);
    // The source's description must appear in the title; the next check makes sure the placeholder
    // was replaced and not merely followed by the name.
    EXPECT_NE(title.find(source->GetSourceDescription(false)), std::wstring::npos) << title;
    EXPECT_EQ(title.find(L"{SOURCE}"), std::wstring::npos) << title;
}

TEST_F(SensorSetupInterface, ASourceGoneSinceTheWindowOpenedIsPassedOver) {
    // Copied first, because the source pointer must not be used after the removal while the window
    // goes on holding this ID.
    const uint32_t goneID = source->GetID();
    // A disabled button and a known title make any write visible: after the calls below both must
    // be as they were set here.
    OSEnableControl(store, GKDXInterface::kIDIdentify, false);
    OSSetDialogTitle(store, L"before");
    ASSERT_TRUE(brain->RemoveSource(goneID));
    StRecordAssertions assertions;
    TraceCapture traces;
    window->OnIdentify();
    window->UpdateTitle();
    window->UpdateFirmwareButton();
    EXPECT_EQ(window->GetVersionInfo(), L"");
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_EQ(OSDialogTitle(store), L"before");
    EXPECT_FALSE(OSControlState(store, GKDXInterface::kIDIdentify)->enabled);
    // The missing source is reported in the trace by its ID, while the assertion count above stays
    // at zero.
    EXPECT_NE(traces.Text().find(std::to_wstring(goneID)), std::wstring::npos);
}

TEST_F(SensorSetupInterface, DroppingTheFirstInputSensorSetsTheRunUpForIt) {
    ASSERT_TRUE(Drop(L"TMP", 1));
    EXPECT_EQ(app.lengthNotices, 1);
    GKDXSensor* first = brain->GetSensorForChannelIndex(source->GetID(), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetManualSetup());
    // Checked as more than zero because the number of clearings for one drop is not part of the
    // rule.
    EXPECT_GT(host.undoClears, 0);

    // A second input sensor is no single sensor: the run is not set up for it.
    ASSERT_TRUE(Drop(L"TMP", 2));
    // Still the 1 from the first drop: with two input sensors no further notice is sent, although
    // the second sensor is marked as set up by hand like the first.
    EXPECT_EQ(app.lengthNotices, 1);
    EXPECT_TRUE(brain->GetSensorForChannelIndex(source->GetID(), 2)->GetManualSetup());
}

TEST_F(SensorSetupInterface, DroppingOnAChannelReplacesOnlyADifferentSensor) {
    ASSERT_TRUE(Drop(L"TMP", 1));
    GKDXSensor* first = brain->GetSensorForChannelIndex(source->GetID(), 1);
    ASSERT_NE(first, nullptr);
    // Cleared so that the mark found after the second drop must come from that drop.
    first->SetManualSetup(false);
    // Kept as a value for comparison after the next drop. An equal ID means the sensor was kept; a
    // sensor made anew under the same name would not satisfy the check.
    const uint32_t firstID = first->GetID();
    // The same sensor stays: connected again and marked as set up by hand.
    ASSERT_TRUE(Drop(L"TMP", 1));
    GKDXSensor* again = brain->GetSensorForChannelIndex(source->GetID(), 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetID(), firstID);
    EXPECT_TRUE(again->GetManualSetup());
    // A different one takes its place.
    ASSERT_TRUE(Drop(L"FRC", 1));
    GKDXSensor* other = brain->GetSensorForChannelIndex(source->GetID(), 1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetSensorIDName(), L"FRC");
    // One input sensor in all: the force sensor replaced the temperature sensor and did not join
    // it.
    EXPECT_EQ(brain->GetSensorPtrVector(GKDXBrain::kSensorsInput).size(), 1u);
}

TEST_F(SensorSetupInterface, ARefusedDropReportsFailure) {
    // An empty name does not connect.
    EXPECT_FALSE(Drop(L"", 2));
    EXPECT_EQ(brain->GetSensorForChannelIndex(source->GetID(), 2), nullptr);
    // A drop refused for its name must leave no side effects: the undo steps and the run's length
    // stay untouched.
    EXPECT_EQ(host.undoClears, 0);
    EXPECT_EQ(app.lengthNotices, 0);

    ASSERT_TRUE(Drop(L"TMP", 1));
    // Taken after the successful drop, so that only a notice from the refused one would change it.
    const int lengthNotices = app.lengthNotices;
    // While collecting the brain refuses the new sensor.
    brain->SetCollecting(true);
    EXPECT_FALSE(Drop(L"FRC", 1));
    brain->SetCollecting(false);
    const GKDXSensor* left = brain->GetSensorForChannelIndex(source->GetID(), 1);
    // Either outcome is accepted, an empty channel or the earlier sensor still on it. What must
    // not be found is the refused FRC sensor.
    EXPECT_TRUE(left == nullptr || left->GetSensorIDName() == L"TMP");
    EXPECT_EQ(app.lengthNotices, lengthNotices);
}
