// The wait-for-disconnect dialog logic over a scripted power meter, a balance and a GPS receiver on
// their serial lines: a tick never waits for the device on the GUI thread; a device that answers
// keeps the dialog open, one that falls silent or refuses writes ends it with OK.
#include "app/GApplicationBrain.h"
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "devices/GPortRef.h"
#include "dialogs/devices/GWaitForDisconnectDlg.h"

#include "BalancePtyPeer.h"
#include "CatalogueSensor.h"
#include "GPSPtyReceiver.h"
#include "TestSupport.h"
#include "WattsUpTestMeter.h"
#include "support/LongWorkTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr const char* kVersionQuestion = "#V,R,0;";
constexpr int32_t kRunning = 0, kEndedOK = -5;

class WaitForDisconnectDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fNoLive.emplace();
        GKDXBrain* brain = GetKDXBrain(true);
        ASSERT_NE(brain, nullptr);
        fSource =
            static_cast<WattsUpTestSource*>(brain->AddSource(std::make_unique<WattsUpTestSource>(brain)));
        ASSERT_NE(fSource, nullptr);
        fStore = OSNewDialogStore();
        OSAddControl(fStore, GWaitForDisconnectDlg::kMessage, EControlKind::kText);
        fDialog.Initialize(fStore, fSource, L"Unplug the meter.");
    }
    void TearDown() override {
        OSDeleteDialogStore(fStore);
        DeleteAllPendingMessages();
        fNoLive.reset();
    }
    // One tick; its time on this thread in milliseconds.
    // What the tick took of the GUI thread, working or waiting, less the load beside.
    int64_t TimedTick() {
        const StThreadOwnTimer timer;
        fDialog.OnTimer();
        return timer.ElapsedMS();
    }
    // The meter answers only its version question, or nothing when silent.
    void Answer(bool answering) {
        fSource->Meter().responder = [answering](const std::string& command) {
            return answering && command.rfind(kVersionQuestion, 0) == 0
                       ? std::string("#v,-,8,1,1000,1,2,3,4,202401021230,0;")
                       : std::string();
        };
    }
    int32_t Response() { return OSDialogResponse(fStore); }

    std::optional<StNoLiveReadouts> fNoLive;
    GApplicationBrain fApp;
    WattsUpTestSource* fSource = nullptr;
    SPlatformDialog* fStore = nullptr;
    GWaitForDisconnectDlg fDialog;
};

} // namespace

TEST_F(WaitForDisconnectDlgTest, ASilentMeterIsNotWaitedForAndEndsTheWaitOnceItsAnswerIsOverdue) {
    Answer(false);
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_LT(TimedTick(), kNoWaitBoundMS) << "tick " << tick << " waited for the meter";
        EXPECT_EQ(Response(), kRunning) << tick;
    }
    EXPECT_EQ(fSource->Meter().Count(kVersionQuestion), 1u) << "the unanswered question is not asked again";

    std::this_thread::sleep_for(std::chrono::milliseconds(GKDXWattsUpSource::kReplyTimeoutMS + 50));
    EXPECT_LT(TimedTick(), kNoWaitBoundMS);
    EXPECT_EQ(Response(), kEndedOK);
}

TEST_F(WaitForDisconnectDlgTest, AnAnsweringMeterKeepsTheWaitAndIsAskedAtEveryTick) {
    Answer(true);
    for (int tick = 0; tick < 4; ++tick) {
        EXPECT_LT(TimedTick(), kNoWaitBoundMS) << tick;
        EXPECT_EQ(Response(), kRunning) << tick;
    }
    EXPECT_EQ(fSource->Meter().Count(kVersionQuestion), 4u);
}

TEST_F(WaitForDisconnectDlgTest, AMeterThatRefusesWritesEndsTheWaitAtTheFirstTick) {
    Answer(false);
    fSource->Meter().refuseWrites = true;
    EXPECT_LT(TimedTick(), kNoWaitBoundMS);
    EXPECT_EQ(Response(), kEndedOK);
}

namespace {

// The balance and the GPS receiver on their serial lines, with a device on the far end.
class SerialWaitForDisconnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fBrain = GetKDXBrain(true);
        ASSERT_NE(fBrain, nullptr);
        fStore = OSNewDialogStore();
        OSAddControl(fStore, GWaitForDisconnectDlg::kMessage, EControlKind::kText);
    }
    void TearDown() override {
        fBrain->DestroyAllSources();
        OSDeleteDialogStore(fStore);
        DeleteAllPendingMessages();
    }
    template <class Source> GKDXSource* OnLine(const std::wstring& path) {
        GKDXSource* source = fBrain->AddSource(std::make_unique<Source>(fBrain));
        const GPortRef port(GPortRef::kPortSerial, path, path, 0, 0);
        source->SetPortRef(port);
        source->InitDevice(port);
        source->OpenDevice(port);
        source->ConfigureSerialDevice(source->GetDeviceIO());
        return source;
    }
    int64_t TimedTick(GWaitForDisconnectDlg& dialog) {
        const StThreadOwnTimer timer;
        dialog.OnTimer();
        return timer.ElapsedMS();
    }

    GApplicationBrain fApp;
    GKDXBrain* fBrain = nullptr;
    SPlatformDialog* fStore = nullptr;
};

} // namespace

// While the device answers, each tick keeps the wait without waiting for it; once it falls silent the
// wait ends when its answer is overdue.
TEST_F(SerialWaitForDisconnectTest, ADeviceThatAnswersKeepsTheWaitAndOneThatFallsSilentEndsIt) {
    std::atomic<bool> balanceAnswers{true};
    const std::string version = WideToUTF8String(GetStringByKey(L"IDSX_OHAUS_SCOUT_PRO_VERSION"));
    BalancePtyPeer balance([&](const std::string& command) {
        return balanceAnswers && command == "V" ? version + " 1.20\r\n" : std::string();
    });
    GPSPtyReceiver receiver(GPSPtyReceiver::EKind::kNMEA, 50);
    ASSERT_TRUE(balance.IsReady() && receiver.IsReady());
    receiver.SetSentences({"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"});
    const struct {
        const char* what;
        std::function<GKDXSource*()> make;
        std::function<void()> silence;
        int32_t answerMS;
    } devices[] = {
        {"balance", [&] { return OnLine<GKDXOhausScoutProSource>(balance.GetSlavePathWide()); },
         [&] { balanceAnswers = false; }, GKDXOhausScoutProSource::kPollAnswerMS},
        {"NMEA receiver", [&] { return OnLine<GKDXGPSGarminSource>(receiver.GetSlavePathWide()); },
         [&] { receiver.Hold(true); }, GKDXGPSGarminSource::kPollAnswerMS},
    };
    for (const auto& device : devices) {
        SCOPED_TRACE(device.what);
        TraceCapture traces;
        GKDXSource* source = device.make();
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->IsDeviceOpen());
        GWaitForDisconnectDlg dialog;
        dialog.Initialize(fStore, source, L"Unplug it.");
        // Ticks far apart, as long as the device's whole answer time: it answered in between.
        for (int tick = 0; tick < 3; ++tick) {
            EXPECT_LT(TimedTick(dialog), kNoWaitBoundMS) << tick;
            EXPECT_EQ(OSDialogResponse(fStore), kRunning) << tick;
            std::this_thread::sleep_for(std::chrono::milliseconds(device.answerMS * 2 / 3));
        }
        device.silence();
        EXPECT_LT(TimedTick(dialog), kNoWaitBoundMS);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_LT(TimedTick(dialog), kNoWaitBoundMS);
        EXPECT_EQ(OSDialogResponse(fStore), kRunning) << "its answer is not yet overdue";
        std::this_thread::sleep_for(std::chrono::milliseconds(device.answerMS + 100));
        EXPECT_LT(TimedTick(dialog), kNoWaitBoundMS);
        EXPECT_EQ(OSDialogResponse(fStore), kEndedOK);
        fBrain->DestroyAllSources();
        OSDeleteDialogStore(fStore);
        fStore = OSNewDialogStore();
        OSAddControl(fStore, GWaitForDisconnectDlg::kMessage, EControlKind::kText);
    }
}
