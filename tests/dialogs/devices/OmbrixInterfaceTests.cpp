// The handheld family's sensor-setup window logic: the device controls it refreshes by what the
// device can do and what its built-in channels hold, and the built-in channels' check boxes, which
// put the channel's own sensor on it or take it off (nothing while a collection runs, for a source
// gone or for the mini sibling, which has no built-in channel).
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixMiniSource.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/OSDialogControls.h"
#include "dialogs/devices/GKDXOmbrixInterface.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using W = GKDXOmbrixInterface;

// Every test calls Make for a source and a logic tied to it, sets box states in the store, calls a
// handler and then checks both the control states and the sensors the brain holds.
class OmbrixInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests place the thermometer's sensor by its catalogue name, so they cannot run
        // without the catalogue.
        ASSERT_TRUE(LoadTextsAndCatalogue());
        // The fixture does not own the brain and does not delete it, so TearDown has to undo the
        // collecting state.
        brain = GetKDXBrain(true);
        store = OSNewDialogStore();
        for (int32_t id : {W::kIDTemperatureCheck, W::kIDMicrophoneCheck})
            OSAddControl(store, id, EControlKind::kTriState);
        // The ids come from two classes, and a braced list in a range-based for needs a single
        // element type, hence the casts. All are added as buttons, the frame too, since the tests
        // read just their shown and enabled states.
        for (int32_t id : {int32_t(W::kIDConfigureTemperature), int32_t(W::kIDConfigureMicrophone),
                           int32_t(W::kIDChannel4Frame), int32_t(GKDXInterface::kIDIdentify),
                           int32_t(GKDXInterface::kIDUpdateFirmware), int32_t(W::kIDFunctionGeneratorFirst),
                           int32_t(W::kIDFunctionGeneratorSecond)})
            OSAddControl(store, id, EControlKind::kButton);
    }
    void TearDown() override {
        // The logic holds the store's pointer and so goes before it. Pending messages are dropped
        // last, so that none is delivered during a later test.
        logic.reset();
        OSDeleteDialogStore(store);
        brain->SetCollecting(false);
        DeleteAllPendingMessages();
    }
    // The logic on a new source of the family, its controls the store.
    GKDXOmbrixBaseSource* Make(bool mini, double version) {
        std::unique_ptr<GKDXOmbrixBaseSource> made;
        if (mini)
            made = std::make_unique<GKDXOmbrixMiniSource>(brain);
        else
            made = std::make_unique<GKDXOmbrixSource>(brain);
        // The brain takes over ownership. The returned pointer is good only until DestroyKDXSource
        // is called for this source.
        auto* source = static_cast<GKDXOmbrixBaseSource*>(brain->AddSource(std::move(made)));
        source->SetPortType(0);
        source->SetVersion(version);
        // The logic is given the source's id and not its pointer, so it can outlive the source and
        // find out that it is gone. A second Make replaces the logic but leaves the earlier source
        // with the brain.
        logic = std::make_unique<GKDXOmbrixInterface>(&app, source->GetID());
        logic->SetPlatformDialog(store);
        return source;
    }
    const SControlState& State(int32_t id) { return *OSControlState(store, id); }

    GApplicationBrain app;
    GKDXBrain* brain = nullptr;
    SPlatformDialog* store = nullptr;
    std::unique_ptr<GKDXOmbrixInterface> logic;
};

} // namespace

TEST_F(OmbrixInterfaceTest, TheDeviceControlsFollowWhatTheDeviceHasAndItsBuiltInChannelsHold) {
    // The first fields set up the device, and the last four say which controls must be shown.
    // Version 1.0 is below the 1.5 the microphone needs, so its controls are hidden there, while
    // 2.0 shows them.
    struct SCase {
        const char* name;
        bool mini;
        double version; // the microphone needs 1.5
        bool temperatureSensor;
        bool collecting;
        bool temperatureShown, microphoneShown, identifyShown, channel4Shown;
    };
    const SCase cases[] = {
        {"handheld, old firmware", false, 1.0, false, false, true, false, false, true},
        {"handheld, new firmware, its thermometer on", false, 2.0, true, false, true, true, false, true},
        {"handheld collecting", false, 2.0, true, true, true, true, false, true},
        {"mini", true, 2.0, false, false, false, false, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        GKDXOmbrixBaseSource* source = Make(c.mini, c.version);
        // The sensor is added through the brain and not through the check box, so the box can be
        // checked only if the refresh looks at what the channel holds.
        if (c.temperatureSensor)
            brain->AddSensor(CatalogueSensor(L"QWITMP", source->GetID(), W::kTemperatureChannel));
        brain->SetCollecting(c.collecting);
        logic->UpdateDeviceControls();
        EXPECT_EQ(State(W::kIDTemperatureCheck).checked, c.temperatureSensor);
        EXPECT_FALSE(State(W::kIDMicrophoneCheck).checked);
        EXPECT_EQ(State(W::kIDTemperatureCheck).enabled, !c.collecting);
        EXPECT_EQ(State(W::kIDMicrophoneCheck).enabled, !c.collecting);
        // Configuring needs both a sensor on the channel and no running collection: the second row
        // enables the button, and the third, with the same sensor, disables it.
        EXPECT_EQ(State(W::kIDConfigureTemperature).enabled, c.temperatureSensor && !c.collecting);
        // No row puts a sensor on the microphone's channel, so its box stays off and its button
        // disabled, even where both are shown.
        EXPECT_FALSE(State(W::kIDConfigureMicrophone).enabled);
        EXPECT_EQ(State(W::kIDTemperatureCheck).shown, c.temperatureShown);
        EXPECT_EQ(State(W::kIDConfigureTemperature).shown, c.temperatureShown);
        EXPECT_EQ(State(W::kIDMicrophoneCheck).shown, c.microphoneShown);
        EXPECT_EQ(State(W::kIDConfigureMicrophone).shown, c.microphoneShown);
        EXPECT_EQ(State(GKDXInterface::kIDIdentify).shown, c.identifyShown);
        EXPECT_EQ(State(W::kIDChannel4Frame).shown, c.channel4Shown);
        // The resources do not offer the handheld's firmware update; no device has a function
        // generator here, whose controls stay enabled.
        EXPECT_FALSE(State(GKDXInterface::kIDUpdateFirmware).shown);
        for (int32_t id : {W::kIDFunctionGeneratorFirst, W::kIDFunctionGeneratorSecond}) {
            EXPECT_FALSE(State(id).shown);
            EXPECT_TRUE(State(id).enabled);
        }
        // Collecting ends before the source is destroyed, so the next row starts with an idle
        // brain and a source of its own.
        brain->SetCollecting(false);
        brain->DestroyKDXSource(source->GetID(), false);
    }
}

TEST_F(OmbrixInterfaceTest, TheThermometersBoxPutsItsSensorOnChannel7AndTakesItOff) {
    GKDXOmbrixBaseSource* source = Make(false, 1.0);
    const uint32_t id = source->GetID();
    // The handler reads the wanted state from the box, so the box must be set before the call.
    // Calling the handler alone would not toggle anything.
    OSSetCheckState(store, W::kIDTemperatureCheck, true);
    logic->OnTemperatureCheck();
    const GKDXSensor* sensor = brain->GetSensorForChannelIndex(id, W::kTemperatureChannel);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetSensorIDName(), L"QWITMP");
    EXPECT_TRUE(source->IsBuiltInChannelOn(W::kTemperatureChannel));
    EXPECT_TRUE(State(W::kIDConfigureTemperature).enabled);

    OSSetCheckState(store, W::kIDTemperatureCheck, false);
    logic->OnTemperatureCheck();
    // Taking the sensor off must also reach the source's own channel state and the configure
    // button, which are checked next.
    EXPECT_EQ(brain->GetSensorForChannelIndex(id, W::kTemperatureChannel), nullptr);
    EXPECT_FALSE(source->IsBuiltInChannelOn(W::kTemperatureChannel));
    EXPECT_FALSE(State(W::kIDConfigureTemperature).enabled);
}

TEST_F(OmbrixInterfaceTest, TheBuiltInBoxesDoNothingWhileCollectingForAGoneSourceOrOnTheMini) {
    // It is made first and counted at the very end, so it covers all three blocks: ignoring the
    // check box must be quiet and not raise an assertion.
    StRecordAssertions assertions;
    {
        SCOPED_TRACE("collecting");
        GKDXOmbrixBaseSource* source = Make(false, 2.0);
        brain->SetCollecting(true);
        OSSetCheckState(store, W::kIDTemperatureCheck, true);
        logic->OnTemperatureCheck();
        EXPECT_EQ(brain->GetSensorForChannelIndex(source->GetID(), W::kTemperatureChannel), nullptr);
        // Controls start out enabled. A refresh would have disabled this one, as no sensor is on
        // the channel and a collection runs, so its being enabled proves that the handler returned
        // before refreshing.
        EXPECT_TRUE(State(W::kIDConfigureTemperature).enabled) << "untouched";
        brain->SetCollecting(false);
    }
    {
        SCOPED_TRACE("source gone");
        GKDXOmbrixBaseSource* source = Make(false, 2.0);
        const uint32_t id = source->GetID();
        // From here the logic holds the id of a source that no longer exists, and both calls below
        // have to cope with a failed lookup.
        brain->DestroyKDXSource(id, false);
        // Capturing starts after the source is destroyed, so the text searched below comes from
        // the handler and the refresh.
        TraceCapture traces;
        OSSetCheckState(store, W::kIDMicrophoneCheck, true);
        logic->OnMicrophoneCheck();
        logic->UpdateDeviceControls();
        EXPECT_NE(traces.Text().find(L"gone"), std::wstring::npos) << traces.Text();
    }
    {
        SCOPED_TRACE("mini");
        GKDXOmbrixBaseSource* source = Make(true, 2.0);
        OSSetCheckState(store, W::kIDTemperatureCheck, true);
        logic->OnTemperatureCheck();
        EXPECT_EQ(brain->GetSensorForChannelIndex(source->GetID(), W::kTemperatureChannel), nullptr);
        // The mini has no such channel, so neither a sensor in the brain nor a channel state on
        // the source may appear, although the box was ticked.
        EXPECT_FALSE(source->IsBuiltInChannelOn(W::kTemperatureChannel));
    }
    EXPECT_EQ(assertions.Count(), 0u);
}
