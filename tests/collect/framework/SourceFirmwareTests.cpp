// A source's firmware hand-over: the version it keeps, the worker that owns the device for the whole
// update, the end message that gives the device back (once), and the messages of a failed update.
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Format.h"
#include "devices/GDeviceIO.h"

#include "TestSupport.h"
#include "collect/brain/AutoSetupTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

namespace {

TEST(SourceVersion, KeepsSixSignificantDigitsAndTheGeneralText) {
    struct Case {
        double reported;
        double kept;
        std::wstring text;
    };
    const Case cases[] = {
        {2.123456789, 2.12346, L"2.12346"},
        // Three decimals do not apply to the general form: all of the version shows.
        {6.0626, 6.0626, L"6.0626"},
        {1.0, 1.0, L"1"},
        {123456789.0, 1.23457e8, FormatNumber(1.23457e8, 12, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        StatefulKDXSource source(kTypeSourceKDXTessaro);
        source.SetVersion(c.reported);
        EXPECT_EQ(source.GetVersionNumber(), c.kept);
        EXPECT_EQ(source.GetVersionText(), c.text);
    }
}

// A source whose updater, on the firmware thread, waits until the test lets it go and then answers as
// the test says; it notes whether the worker had the device and, at the end message, whether the
// brain's trouble message was still waiting behind it.
class UpdatingSource : public StatefulKDXSource {
public:
    explicit UpdatingSource(GStdObject* parent) : StatefulKDXSource(kTypeSourceKDXTessaro, parent) {}
    std::atomic<bool> succeeds{true};
    std::atomic<bool> release{false};
    std::atomic<bool> running{false};
    std::atomic<int> runs{0};
    // What the end message found; kept by the test, as a failed update takes the source away.
    struct Ends {
        int count = 0;
        bool troubleWaiting = false;
    };
    Ends* ends = nullptr;

protected:
    bool RunFirmwareUpdater() override {
        ++runs;
        running = true;
        for (int i = 0; i < 5000 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return succeeds;
    }
    void FinishFirmwareUpdate() override {
        if (ends != nullptr) {
            ++ends->count;
            ends->troubleWaiting = IsMessageIdQueued(kMsgSourceTrouble);
        }
        StatefulKDXSource::FinishFirmwareUpdate();
    }
};

bool WaitFor(const std::atomic<bool>& flag) {
    for (int i = 0; i < 5000 && !flag; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag;
}

bool WaitUntilQueued(int32_t messageID) {
    for (int i = 0; i < 5000 && !IsMessageIdQueued(messageID); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return IsMessageIdQueued(messageID);
}

// Whether a thread other than the caller's could have the device lock at once (it gives it back).
bool OtherThreadGetsLock(GDeviceIO* device) {
    bool had = false;
    std::thread other([&] {
        had = device->Lock(0);
        if (had)
            device->Unlock();
    });
    other.join();
    return had;
}

class SourceFirmwareThreadTest : public ::testing::Test {
protected:
    void SetUp() override { fPreviousHost = SetCollectHost(&fHost); }
    void TearDown() override {
        SetCollectHost(fPreviousHost);
        gMessageDeliveryEnabled = true;
        DeleteAllPendingMessages();
    }
    UpdatingSource* Add() {
        auto* source =
            static_cast<UpdatingSource*>(fBrain.AddSource(std::make_unique<UpdatingSource>(&fBrain)));
        source->SetActivityState(true, false, false);
        return source;
    }

    RecordingApplication fApp;
    GKDXBrain fBrain{&fApp};
    SetupHost fHost;
    GCollectHost* fPreviousHost = nullptr;
};

} // namespace

TEST_F(SourceFirmwareThreadTest, TheWorkerOwnsTheDeviceUntilTheEndMessageGivesItBack) {
    UpdatingSource* source = Add();
    GDeviceIO* device = source->GetDeviceIO();
    source->StartFirmwareUpdate();
    ASSERT_TRUE(WaitFor(source->running));
    EXPECT_TRUE(source->IsFirmwareUpdating());
    EXPECT_FALSE(device->Lock(0)) << "the user-interface side is shut out while the update runs";
    EXPECT_FALSE(OtherThreadGetsLock(device));

    source->release = true;
    ASSERT_TRUE(WaitUntilQueued(kMsgSourceFirmwareUpdateDone));
    DeliverAllPendingMessages();
    EXPECT_FALSE(source->IsFirmwareUpdating());
    EXPECT_FALSE(source->HasFirmwareUpdater()) << "the worker was joined and deleted";
    EXPECT_FALSE(IsMessageIdQueued(kMsgSourceTrouble)) << "a good update reports no trouble";
    EXPECT_EQ(source->runs.load(), 1) << "the work ran once, until it answered -1";
    // Back with the user-interface side, which takes it per transfer: no thread is shut out.
    EXPECT_TRUE(OtherThreadGetsLock(device));
    ASSERT_TRUE(device->Lock(0));
    device->Unlock();

    // A second end message finds no worker and changes nothing, not even the flag.
    source->SetFirmwareUpdating(true);
    EXPECT_EQ(source->Message(kMsgSourceFirmwareUpdateDone, nullptr), 0);
    EXPECT_TRUE(source->IsFirmwareUpdating());
    EXPECT_TRUE(OtherThreadGetsLock(device));
    source->SetFirmwareUpdating(false);
}

TEST_F(SourceFirmwareThreadTest, AFailedUpdateEndsItsSourceAndFirstTheEndMessage) {
    UpdatingSource* source = Add();
    const uint32_t id = source->GetID();
    UpdatingSource::Ends ends;
    source->ends = &ends;
    source->succeeds = false;
    source->release = true;
    gMessageDeliveryEnabled = false;
    source->StartFirmwareUpdate();
    ASSERT_TRUE(WaitUntilQueued(kMsgSourceTrouble));
    for (int i = 0; i < 5000 && !gMessageDeliveryEnabled; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(gMessageDeliveryEnabled.load()) << "the worker's end lets the queue deliver";
    StScriptMessageBoxes boxes;
    DeliverAllPendingMessages();
    EXPECT_EQ(ends.count, 1);
    EXPECT_TRUE(ends.troubleWaiting) << "312 is delivered before the brain's 267";
    EXPECT_EQ(fBrain.GetSourceByID(id), nullptr) << "267 carried the failed source's ID";
}

TEST_F(SourceFirmwareThreadTest, NoOtherSourceReportsTroubleWhileOneUpdates) {
    UpdatingSource* updating = Add();
    UpdatingSource* other = Add();
    updating->StartFirmwareUpdate();
    ASSERT_TRUE(WaitFor(updating->running));
    uint8_t buffer[4];
    int32_t count = 4;
    other->KDXRawBytesFromInterface(buffer, &count, 4, 1);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(IsMessageIdQueued(kMsgSourceTrouble)) << "silence during an update deletes no source";

    updating->release = true;
    ASSERT_TRUE(WaitUntilQueued(kMsgSourceFirmwareUpdateDone));
    DeliverAllPendingMessages();
    count = 4;
    other->KDXRawBytesFromInterface(buffer, &count, 4, 1);
    EXPECT_TRUE(IsMessageIdQueued(kMsgSourceTrouble)) << "after the update, trouble is reported again";
}

TEST_F(SourceFirmwareThreadTest, AWorkerThatCannotHaveTheDeviceRunsNoUpdateAndEnds) {
    UpdatingSource* source = Add();
    GDeviceIO* device = source->GetDeviceIO();
    std::atomic<bool> held{false};
    std::atomic<bool> letGo{false};
    std::thread holder([&] {
        held = device->Lock(0);
        for (int i = 0; i < 5000 && !letGo; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (held)
            device->Unlock();
    });
    ASSERT_TRUE(WaitFor(held));
    StRecordAssertions assertions;
    gMessageDeliveryEnabled = false;
    source->StartFirmwareUpdate();
    const bool ended = WaitUntilQueued(kMsgSourceFirmwareUpdateDone);
    letGo = true;
    holder.join();
    ASSERT_TRUE(ended);
    for (int i = 0; i < 5000 && !gMessageDeliveryEnabled; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(gMessageDeliveryEnabled.load());
    DeliverAllPendingMessages();
    EXPECT_EQ(source->runs.load(), 0) << "no update ran without the device";
    EXPECT_FALSE(IsMessageIdQueued(kMsgSourceTrouble));
    EXPECT_FALSE(source->IsFirmwareUpdating()) << "the source is idle again";
    EXPECT_NE(fBrain.GetSourceByID(source->GetID()), nullptr) << "an untouched device keeps its source";
    EXPECT_TRUE(OtherThreadGetsLock(device));
    EXPECT_EQ(assertions.Count(), 0u) << "a device that cannot be had is no broken program";
}
