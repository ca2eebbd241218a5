// Quitting while the GUI thread waits on a device: a connection test on its worker (a balance that
// takes seconds over its version) and a stopped run's wait for the last readings of a device that
// hands them over late (the power meter). Each wait counts as running work (GLongWork::IsRunning, the
// hold on the open dialogs), and the quit path's CancelAll ends it within 200 ms.
#include "DocumentFilesTestSupport.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GLongWork.h"
#include "core/GMessenger.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace serial_test_devices;
using Clock = std::chrono::steady_clock;

int64_t MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// A balance that answers its version only after three seconds.
std::string SlowVersionAnswer(const std::string& command) {
    if (command == "V")
        std::this_thread::sleep_for(std::chrono::seconds(3));
    return ScoutProAnswer(command);
}

// For its lifetime: the events handled while the GUI thread waits quit the program as the quit path
// does (CancelAll, once some work runs), and the end of the hold on the dialogs is the wait's end.
class StQuitWhileWaiting {
public:
    StQuitWhileWaiting()
        : fPreviousPump(SetEventPump([this] {
              if (!fQuitAt && GLongWork::IsRunning()) {
                  fQuitAt = Clock::now();
                  GLongWork::CancelAll();
              }
          })),
          fPreviousHook(GLongWork::SetHoldHook([this](bool holding) {
              if (!holding && fQuitAt && !fEndedAt)
                  fEndedAt = Clock::now();
          })) {}
    ~StQuitWhileWaiting() {
        SetEventPump(fPreviousPump);
        GLongWork::SetHoldHook(fPreviousHook);
    }
    StQuitWhileWaiting(const StQuitWhileWaiting&) = delete;
    StQuitWhileWaiting& operator=(const StQuitWhileWaiting&) = delete;

    bool Quit() const { return fQuitAt.has_value(); }
    // From the quit to the wait's end; -1 when either did not come.
    int64_t StoppedAfterMS() const {
        return fQuitAt && fEndedAt ? MillisecondsBetween(*fQuitAt, *fEndedAt) : -1;
    }

private:
    std::optional<Clock::time_point> fQuitAt;
    std::optional<Clock::time_point> fEndedAt;
    EventPump fPreviousPump;
    GLongWork::HoldHook fPreviousHook;
};

class QuitDuringDeviceWaitTest : public DocumentFilesTest {
protected:
    QuitDuringDeviceWaitTest() : DocumentFilesTest("quit-wait") {}

    static void Tick(GKDXBrain& brain) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
        brain.Message(kMsgKDXLiveReadoutTick, nullptr);
        DeliverAllPendingMessages();
    }
    // The rows of the latest run in which the source's first column holds a reading.
    static size_t ReadRows(GKDXBrain& brain, uint32_t sourceID) {
        const std::vector<GKDXSensor*> sensors =
            brain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}, sourceID);
        const GColumn* column =
            sensors.empty() || sensors.front()->GetColumnIDs().empty()
                ? nullptr
                : brain.FindOrCreateLatestDataSet()->GetColumn(sensors.front()->GetColumnIDs().front());
        size_t rows = 0;
        for (uint32_t r = 0; column != nullptr && r < uint32_t(column->GetNumRows()); ++r)
            if (double v = NAN; column->GetValue(r, v, true) && std::isfinite(v))
                ++rows;
        return rows;
    }

public:
    // The device exchange: the Connect command's connection test of a slow balance.
    void ConnectionTestOfASlowBalance() {
        SBalance balance(SlowVersionAnswer);
        ASSERT_TRUE(balance.IsReady());
        const std::wstring port = Link("ttyUSB51", balance.SlavePath(), true);
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        Start();
        // The adapter told apart first: its probe is an exchange of its own.
        FamilyPorts(kTypeSourceKDXOhausScoutPro);
        const StQuitWhileWaiting quit;
        const auto start = Clock::now();
        {
            // As the menu's command runs: a cancelled exchange ends the rest of the command.
            const GLongWork::StCancellationScope command;
            ConnectFromMenu(brain, kTypeSourceKDXOhausScoutPro, port, true);
        }
        SCOPED_TRACE("the connection test of a slow balance");
        EXPECT_TRUE(quit.Quit()) << "the exchange did not count as running work";
        EXPECT_GE(quit.StoppedAfterMS(), 0);
        EXPECT_LT(quit.StoppedAfterMS(), 200);
        EXPECT_LT(MillisecondsBetween(start, Clock::now()), 2000) << "the command went on waiting";
        Quit(app, true);
    }

    // The run end: a balance and a power meter collect; the stop waits for the meter's last report.
    void RunEndsWaitForTheMetersLastReport() {
        SBalance balance;
        SMeter meter(true, 1000);
        ASSERT_TRUE(balance.IsReady() && meter.IsReady());
        const std::wstring balancePort = Link("ttyUSB52", balance.SlavePath(), true);
        const std::wstring meterPort = Link("ttyUSB53", meter.SlavePath(), true);
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        Start();
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, kTypeSourceKDXOhausScoutPro, balancePort, true));
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, kTypeSourceKDXWattsUp, meterPort, true));
        ASSERT_EQ(brain.GetLiveSourceIDs(kTypeSourceKDXWattsUp).size(), 1u);
        const uint32_t meterID = brain.GetLiveSourceIDs(kTypeSourceKDXWattsUp).front();
        GCollectionRecord& record = brain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_bTriggerEnabled = false;
        record.SetMaxDuration(60.0);
        record.SetDeltaT(1.0);
        SCOPED_TRACE("the run end's wait for the meter's last report");
        // The stop waits when the meter's report of the last row is still due: a run stopped just
        // after that report came waits for nothing, and is collected again.
        bool waited = false;
        for (int run = 0; run < 4 && !waited; ++run) {
            for (uint32_t id : brain.GetKDXSourceIDs(0))
                if (GKDXSource* source = brain.GetSourceByID(id))
                    source->KDXCreateCollectHandler();
            ASSERT_EQ(brain.StartCollection(true), 0);
            const auto end = Clock::now() + std::chrono::seconds(10);
            while (ReadRows(brain, meterID) < 3 && Clock::now() < end)
                Tick(brain);
            ASSERT_GE(ReadRows(brain, meterID), 3u) << "the meter reports nothing";
            TraceCapture trace;
            const StQuitWhileWaiting quit;
            brain.StopCollection();
            waited = trace.Text().find(L"The run's last row waits for") != std::wstring::npos;
            if (!waited)
                continue;
            EXPECT_TRUE(quit.Quit()) << "the wait did not count as running work";
            EXPECT_GE(quit.StoppedAfterMS(), 0);
            EXPECT_LT(quit.StoppedAfterMS(), 200);
        }
        EXPECT_TRUE(waited) << "no stop waited for the meter";
        DeliverAllPendingMessages();
        EXPECT_FALSE(brain.IsCollecting());
        Quit(app, true);
    }
};

// Each wait as a row of its own, so that one that fails does not hide the other.
struct SQuitWait {
    const char* name;
    void (QuitDuringDeviceWaitTest::*run)();
};

class QuitDuringDeviceWaitRow : public QuitDuringDeviceWaitTest,
                                public testing::WithParamInterface<SQuitWait> {};

} // namespace

TEST_P(QuitDuringDeviceWaitRow, QuittingEndsTheWaitWithin200ms) {
    (this->*GetParam().run)();
}

INSTANTIATE_TEST_SUITE_P(
    Waits, QuitDuringDeviceWaitRow,
    testing::Values(SQuitWait{"ConnectionTestOfASlowBalance",
                              &QuitDuringDeviceWaitTest::ConnectionTestOfASlowBalance},
                    SQuitWait{"RunEndsWaitForTheMetersLastReport",
                              &QuitDuringDeviceWaitTest::RunEndsWaitForTheMetersLastReport}),
    [](const testing::TestParamInfo<SQuitWait>& info) { return std::string(info.param.name); });
