// The brain's drop-counter calibration: the count in digital-events mode and the mode put back, the
// drops of each tick (none lost to a busy lock), and the dialog's outcomes, also with the sensor
// unplugged while the dialog is open.
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SDropCounterCalibration.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"

#include "CatalogueSensor.h"
#include "DropCounterSource.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives each test one drop-counter sensor on channel 3 of a scripted source that records the calls
// it gets. Collection starts in time mode, so a switch to digital-events mode and back shows up in
// the record.
class BrainDropCounter : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_DROP_COUNTER_NO_RATE", text))
            OSInitResourceStrings();
        // Strings and sensor map are loaded only when absent, so a test works alone or after
        // others that loaded them.
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        // The brain takes ownership and fSource only borrows. The cast holds because the object
        // was made as a DropCounterSource in this very call.
        fSource =
            static_cast<DropCounterSource*>(fBrain.AddSource(std::make_unique<DropCounterSource>(&fBrain)));
        fSource->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"usb", GPortRef::kMakerVendorID, 5));
        // The sensor refers to its source by ID, so the source has to be added first.
        fSensor = fBrain.AddSensor(CatalogueSensor(L"KDC", fSource->GetID(), 3));
        fBrain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeTime;
    }
    void TearDown() override {
        // Needed for a test that ends with its count still running; after a count that was already
        // stopped it does nothing.
        fBrain.StopDropCounterCalibration();
        fBrain.DeleteAllSensors();
    }
    // Reads through fSensor, so it must not be called once the sensor has been deleted.
    double DropsPerVolume() const { return fSensor->GetCalibrationCoefficients().at(1); }

    TestApplication fApp;
    // Declared after fApp, whose address it takes: members are destroyed in reverse order, so the
    // brain goes first.
    GKDXBrain fBrain{&fApp};
    DropCounterSource* fSource = nullptr;
    GKDXSensor* fSensor = nullptr;
};

using Calls = std::vector<std::string>;
// The tick against a worker holding the lock, also run under ThreadSanitizer.
using BrainDropCounterThreadTest = BrainDropCounter;

} // namespace

TEST_F(BrainDropCounter, ACountRunsInDigitalEventsModeAndPutsTheModeBack) {
    fBrain.StartDropCounterCalibration(fSource->GetID(), 3);
    EXPECT_TRUE(fBrain.IsCalibratingDropCounter());
    EXPECT_TRUE(fBrain.IsCollecting());
    EXPECT_EQ(fBrain.GetCollectionRecord().m_collectionMode, GCollectionRecord::kModeDigitalEvents);
    // The order matters as well as the calls: handler, then prepare, then start, the first two for
    // channel 3.
    EXPECT_EQ(fSource->calls, (Calls{"handler@3", "prepare@3", "start"}));
    {
        // A second start is a mistake; it keeps the mode to restore.
        StRecordAssertions assertions;
        // Were the current mode saved again here, digital events would be remembered and the stop
        // below could not bring time mode back.
        fBrain.StartDropCounterCalibration(fSource->GetID(), 3);
        EXPECT_EQ(assertions.Count(), 1u);
    }
    fSource->calls.clear();
    fBrain.StopDropCounterCalibration();
    EXPECT_FALSE(fBrain.IsCalibratingDropCounter());
    EXPECT_FALSE(fBrain.IsCollecting());
    EXPECT_EQ(fBrain.GetCollectionRecord().m_collectionMode, GCollectionRecord::kModeTime);
    EXPECT_EQ(fSource->calls, (Calls{"stop", "handler@0"}));
    fBrain.StopDropCounterCalibration();
    EXPECT_EQ(fSource->calls.size(), 2u) << "a second stop does nothing";

    // A source that cannot prepare ends the count at once with the mode back.
    fSource->calls.clear();
    // With no stop call from the test, the failed start itself has to restore the mode.
    fSource->prepareAnswer = -1;
    fBrain.StartDropCounterCalibration(fSource->GetID(), 3);
    EXPECT_FALSE(fBrain.IsCalibratingDropCounter());
    EXPECT_FALSE(fBrain.IsCollecting());
    EXPECT_EQ(fBrain.GetCollectionRecord().m_collectionMode, GCollectionRecord::kModeTime);
}

TEST_F(BrainDropCounterThreadTest, EachTickTakesTheDropsSinceTheLastAndABusyLockLosesNone) {
    fBrain.StartDropCounterCalibration(fSource->GetID(), 3);
    fSource->Drop(3);
    EXPECT_EQ(fBrain.GetDropCounterNumDrops(), 3);
    fSource->Drop(5);
    EXPECT_EQ(fBrain.GetDropCounterNumDrops(), 5);
    // A tick takes the drops out: 3, then 5, then 0, not a running total of 8.
    EXPECT_EQ(fBrain.GetDropCounterNumDrops(), 0);

    // The worker holds the shared data longer than the tick waits.
    fSource->Drop(4);
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    GKDXCollectHandler* handler = fSource->GetCollectHandler(0);
    std::thread worker([&] {
        ASSERT_TRUE(handler->LockSharedData(100));
        // Set only once the lock is held, so the tick below is certain to meet a busy lock.
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        handler->UnlockSharedData();
    });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The tick gives up and reports 0 while the 4 drops stay counted for later.
    EXPECT_EQ(fBrain.GetDropCounterNumDrops(), 0);
    release = true;
    // After the join the lock is free again, and the worker no longer uses the local flags it
    // captured by reference.
    worker.join();
    fSource->Drop(2);
    // 4 drops kept from the busy tick plus 2 new ones make 6.
    EXPECT_EQ(fBrain.GetDropCounterNumDrops(), 6) << "the next tick has them all";
}

TEST_F(BrainDropCounter, TheDialogsOutcomes) {
    const double before = DropsPerVolume();
    // The rows build on each other: the first stores 25, which the next two must leave unchanged.
    // The unplugging row comes last because it deletes the sensor.
    const struct {
        const char* name;
        bool confirm;
        double dropsPerVolume;
        bool unplug;
        double after;
        const wchar_t* message;
    } cases[] = {
        {"25 drops in 1 mL", true, 25.0, false, 25.0, nullptr},
        {"cancelled", false, 30.0, false, 25.0, nullptr},
        {"no volume typed", true, 0.0, false, 25.0, L"IDSX_DROP_COUNTER_NO_RATE"},
        {"sensor unplugged meanwhile", true, 40.0, true, 0.0, L"IDSX_SENSOR_GONE_DURING_DIALOG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double offered = -1.0;
        StScriptMessageBoxes boxes;
        // Runs inside the Message call below, in place of the user. The record arrives as a
        // pointer, so what is written to it reaches the brain, and the return value stands for
        // confirm or cancel.
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            EXPECT_EQ(name, "OSCalibrateDropCounterDialog");
            auto* calibration = std::any_cast<SDropCounterCalibration*>(record);
            offered = calibration->m_dropsPerUnitVolume;
            EXPECT_EQ(calibration->m_sourceID, fSource->GetID());
            EXPECT_EQ(calibration->m_channel, 3);
            // The dialog counts while it is open.
            fBrain.StartDropCounterCalibration(calibration->m_sourceID, calibration->m_channel);
            calibration->m_dropsPerUnitVolume = c.dropsPerVolume;
            if (c.unplug)
                fBrain.DeleteSensorInChannel(fSource->GetID(), 3);
            return c.confirm;
        });
        // Read before the message, which may change the value or lose the sensor; the second row
        // must be offered the 25 stored by the first.
        const double current = DropsPerVolume();
        SourceChannel channel{fSource->GetID(), 3};
        fBrain.Message(kMsgKDXCalibrateSensor, &channel);
        EXPECT_EQ(dialogs.Names().size(), 1u);
        EXPECT_EQ(offered, current);
        // The callback started a count and never stopped it, so handling the message must end it
        // on every outcome, cancelled and unplugged included.
        EXPECT_FALSE(fBrain.IsCalibratingDropCounter());
        EXPECT_EQ(fBrain.GetCollectionRecord().m_collectionMode, GCollectionRecord::kModeTime) << "mode back";
        if (c.message != nullptr) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(c.message));
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
        }
        // fSensor no longer points to a live sensor here, so the coefficient check is skipped.
        if (c.unplug)
            break;
        EXPECT_EQ(DropsPerVolume(), c.after);
    }
    // Otherwise the first row would pass even if nothing had been stored.
    EXPECT_NE(before, 25.0) << "the catalogue's own figure differs";
}
