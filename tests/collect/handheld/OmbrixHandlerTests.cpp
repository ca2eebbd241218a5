// The handheld family's handlers, driven one pass at a time on the test thread: which handler a source
// makes, the family's sensor lists and ring, the preparation and its failures, the timed digital
// reads, the time column of analog rows, the audio cycle and its locks, and the digital-events rows of
// photogates and drop counters.
#include "collect/handheld/GKDXCollectHandlerOmbrix.h"
#include "collect/handheld/GKDXCollectHandlerOmbrixAudio.h"
#include "collect/handheld/GKDXCollectHandlerOmbrixDigitalEvents.h"
#include "collect/handheld/GKDXCollectHandlerOmbrixRT.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "devices/GOmbrixDevice.h"

#include "OmbrixTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// Tests add sensors to a source, let it make a handler, queue raw events on the scripted device
// and call one retrieval at a time. An event is a raw value with a time in microseconds, and the
// rows it leads to are read back from the handler's shared data, one list per column. Prepare
// makes a new handler in the source, and Handler and Shared look it up again on each call, so they
// follow the latest one. Expected analog values go through the same sensor's calibration as the
// rows. NaN stands for a cell whose sensor had no reading in that row.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equal, NaN equal to NaN.
bool SameValue(double a, double b) {
    // NaN compares unequal to itself, so == alone would fail every blank cell.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

class OmbrixHandlerTest : public OmbrixSourceFixture {
protected:
    // Looked up on each call, since a later KDXCreateCollectHandler may put another handler in its
    // place.
    GKDXCollectHandler* Handler() { return fSource->GetCollectHandler(0); }
    // The handler for the sensors and mode, prepared and started as the brain's start does before the
    // worker runs (its start command sent and answered).
    template <typename T> T* Prepare(int32_t mode, double deltaT, double startTime = 0.0) {
        // The mode has to be set first, because the source picks the handler's class by it.
        SetMode(mode, deltaT);
        fSource->KDXCreateCollectHandler();
        // Null means either that the source made another class or that the preparation failed, so
        // callers check the pointer before going on.
        auto* handler = dynamic_cast<T*>(Handler());
        if (handler == nullptr)
            return nullptr;
        handler->SetStartTime(startTime);
        if (handler->PrepareForStart() != 0)
            return nullptr;
        handler->SynchronizedStart();
        handler->StartCollection();
        return handler;
    }
    // The shared-data rows: one list per record (time first when the run records it).
    std::vector<std::vector<double>> Shared() {
        std::vector<std::vector<double>> lists;
        for (const SSharedColumnData& record : Handler()->GetSharedData())
            lists.push_back(record.m_values);
        return lists;
    }
    void ExpectList(const std::vector<double>& actual, const std::vector<double>& expected,
                    const char* what) {
        // Guards the indexing below. Being fatal it leaves only this helper, and the calling test
        // goes on.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(SameValue(actual[i], expected[i]))
                << what << " row " << i << ": " << actual[i] << " against " << expected[i];
    }
    // Raw counts become volts first and then the sensor's unit.
    double Calibrated(GKDXSensor* sensor, int32_t raw) {
        return sensor->CalibrateValue(raw * kQuinIOStandInVoltsPerCount);
    }
};

} // namespace

TEST_F(OmbrixHandlerTest, TheSourceMakesTheHandlerThatFitsTheRun) {
    GKDXOmbrixBaseSource* mini = AddSource("mini-a", true);
    ASSERT_NE(mini, nullptr);
    // The same microphone on both units shows that the unit, and not only the sensor, decides the
    // handler.
    AddSensor(fSource, L"QWIMIC", 1);
    AddSensor(mini, L"QWIMIC", 1);
    // On the handheld unit the microphone outweighs the mode: digital events still give the audio
    // handler. The mini falls back to what the mode asks for.
    const struct {
        const char* name;
        GKDXOmbrixBaseSource* source;
        int32_t mode;
        bool audio, digitalEvents;
    } cases[] = {
        {"microphone on the handheld unit", fSource, GCollectionRecord::kModeTime, true, false},
        {"microphone, digital events", fSource, GCollectionRecord::kModeDigitalEvents, true, false},
        {"the mini interface has no audio service", mini, GCollectionRecord::kModeTime, false, false},
        {"digital events on the mini", mini, GCollectionRecord::kModeDigitalEvents, false, true},
    };
    for (const auto& c : cases) {
        SetMode(c.mode, 0.1);
        c.source->KDXCreateCollectHandler();
        GKDXCollectHandler* handler = c.source->GetCollectHandler(0);
        EXPECT_EQ(dynamic_cast<GKDXCollectHandlerOmbrixAudio*>(handler) != nullptr, c.audio) << c.name;
        EXPECT_EQ(dynamic_cast<GKDXCollectHandlerOmbrixDigitalEvents*>(handler) != nullptr, c.digitalEvents)
            << c.name;
        // The real-time handler is expected exactly when neither of the others is. This also means
        // the audio and digital-events classes can't derive from it, or the cast would succeed for
        // them too.
        EXPECT_EQ(dynamic_cast<GKDXCollectHandlerOmbrixRT*>(handler) != nullptr, !c.audio && !c.digitalEvents)
            << c.name;
    }
}

TEST_F(OmbrixHandlerTest, CountingSensorsAndMotionDetectorsAreReadLikeAnalogChannels) {
    GKDXSensor* voltage = AddSensor(fSource, L"Voltage10V", 1);
    GKDXSensor* motion = AddSensor(fSource, L"MD", 5);
    GKDXSensor* drops = AddSensor(fSource, L"KDC", 6);
    GKDXSensor* gate = AddSensor(fSource, L"KPG", 7);
    auto* handler = Prepare<GKDXCollectHandlerOmbrixRT>(GCollectionRecord::kModeTime, 0.1);
    ASSERT_NE(handler, nullptr);
    // Lists keep the order in which the sensors were added. Only the photogate counts as digital
    // in a timed run.
    EXPECT_EQ(handler->GetAnalogSensors(), (std::vector<GKDXSensor*>{voltage, motion, drops}));
    EXPECT_EQ(handler->GetDigitalSensors(), (std::vector<GKDXSensor*>{gate}));
    EXPECT_EQ(handler->GetInputSensors(), (std::vector<GKDXSensor*>{voltage, motion, drops, gate}));
    EXPECT_GE(handler->GetPendingCapacity(), 50000u);
    // The enable command names every input channel; the period is the run's.
    const auto sent = QuinIOStandIn_SentCommands("hh-a", kQuinIOStandInMainService);
    // Fatal, because the lines below index the first three commands.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0].command, kQuinIOCmdStopMeasurements);
    EXPECT_EQ(sent[1].command, kQuinIOCmdEnableChannels);
    // The channels form a 32-bit mask, low byte first, with bit n for channel n: channels 1, 5, 6
    // and 7 give 0x02 + 0x20 + 0x40 + 0x80 = 0xE2.
    EXPECT_EQ(sent[1].params, (std::vector<uint8_t>{0xE2, 0, 0, 0}));
    EXPECT_EQ(sent[2].command, kQuinIOCmdStartMeasurements);
    EXPECT_DOUBLE_EQ(QuinIOStandIn_GetPeriod("hh-a", kQuinIOStandInMainService), 0.1);

    // In digital-events mode the drop counter's events make rows: it is one of the digital sensors.
    auto* events = Prepare<GKDXCollectHandlerOmbrixDigitalEvents>(GCollectionRecord::kModeDigitalEvents, 0.1);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->GetAnalogSensors(), (std::vector<GKDXSensor*>{voltage, motion}));
    EXPECT_EQ(events->GetDigitalSensors(), (std::vector<GKDXSensor*>{drops, gate}));
}

TEST_F(OmbrixHandlerTest, TheConfigurationCheckAcceptsDigitalEventsAndRefusesFullSpectrum) {
    AddSensor(fSource, L"KPG", 5);
    fSource->KDXCreateCollectHandler();
    // A copy, so the modes tried here don't reach the brain's own record.
    GCollectionRecord record = fBrain.GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeDigitalEvents;
    // An empty string means the run is accepted; any text is the reason for refusing it.
    EXPECT_EQ(Handler()->CheckConfigForCollect(record), L"");
    record.m_collectionMode = GCollectionRecord::kModeFullSpectrum;
    EXPECT_NE(Handler()->CheckConfigForCollect(record), L"");
}

// One way for the preparation to fail: a command the device refuses, or a device that doesn't
// answer at all.
struct SPrepareCase {
    const char* name;
    uint8_t refused; // 0: none
    bool silent;
    int32_t expected;
};

TEST_F(OmbrixHandlerTest, APreparationTheDeviceRefusesDoesNotStart) {
    AddSensor(fSource, L"Voltage10V", 1);
    // The silent case has to come last, since nothing in the loop makes the device answer again.
    const SPrepareCase cases[] = {
        {"stop refused", kQuinIOCmdStopMeasurements, false, -1},
        {"enable refused", kQuinIOCmdEnableChannels, false, -1},
        {"device silent", 0, true, -1},
    };
    for (const SPrepareCase& c : cases) {
        // With refused at 0 the last argument is false, so the silent case refuses no command.
        QuinIOStandIn_SetCommandRefused("hh-a", kQuinIOStandInMainService, c.refused, c.refused != 0);
        if (c.silent)
            QuinIOStandIn_SetSilentAfterMeasurements("hh-a", 0);
        SetMode(GCollectionRecord::kModeTime, 0.1);
        fSource->KDXCreateCollectHandler();
        EXPECT_EQ(Handler()->PrepareForStart(), c.expected) << c.name;
        // A refusal is an answer: only the device that does not answer is reported.
        EXPECT_EQ(fSource->IsTroubleReported(), c.silent) << c.name;
        // Lifts the refusal again, so the next case meets only its own failure.
        QuinIOStandIn_SetCommandRefused("hh-a", kQuinIOStandInMainService, c.refused, false);
    }
}

TEST_F(OmbrixHandlerTest, APeriodTheDeviceCannotMeasureAtEndsTheStart) {
    AddSensor(fSource, L"Voltage10V", 1);
    AddSensor(fSource, L"QWIMIC", 2);
    GKDXOmbrixBaseSource* mini = AddSource("mini-a", true);
    ASSERT_NE(mini, nullptr);
    AddSensor(mini, L"KPG", 5);
    // The brain ends a start only for -1: a library error must not pass as ready.
    const struct {
        const char* name;
        GKDXOmbrixBaseSource* source;
        int32_t mode;
        double deltaT;
    } cases[] = {
        {"audio", fSource, GCollectionRecord::kModeTime, kQuinIOStandInShortestPeriod / 2},
        {"real time", mini, GCollectionRecord::kModeTime, kQuinIOStandInShortestPeriod / 2},
    };
    for (const auto& c : cases) {
        SetMode(c.mode, c.deltaT);
        c.source->KDXCreateCollectHandler();
        // Made anew for each case, so a message from one can't satisfy the check of the next.
        TraceCapture traces;
        EXPECT_EQ(c.source->GetCollectHandler(0)->PrepareForStart(), -1) << c.name;
        EXPECT_NE(
            traces.Text().find(L"refused the run's period, error " + std::to_wstring(kQuinIOErrorBadPeriod)),
            std::wstring::npos)
            << c.name;
        // The device did answer, so it must not be reported as failing.
        EXPECT_FALSE(c.source->IsTroubleReported()) << c.name;
    }
}

TEST_F(OmbrixHandlerTest, DigitalMeasurementsMakeTimedRowsInTheirOwnColumn) {
    GKDXSensor* voltage = AddSensor(fSource, L"Voltage10V", 1);
    AddSensor(fSource, L"KPG", 5);
    AddSensor(fSource, L"KPG", 6);
    auto* handler = Prepare<GKDXCollectHandlerOmbrixRT>(GCollectionRecord::kModeTime, 0.1);
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(voltage, nullptr);
    // Times 0 and below are left out; the others of the same read stay.
    QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInMainService, 5,
                            {{1, 0}, {0, -40}, {1, 250000}, {0, 500000}});
    // 750000 microseconds become the row at 0.75 s.
    QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInMainService, 6, {{1, 750000}});
    EXPECT_EQ(handler->DoRetrieveDigitalData(), 0);
    const auto lists = Shared();
    // Time, voltage and the two photogates. Each event makes a row of its own, filled only in the
    // column of its channel: the first photogate has the rows at 0.25 and 0.5, the second the one
    // at 0.75, and the voltage has none.
    ASSERT_EQ(lists.size(), 4u);
    ExpectList(lists[0], {0.25, 0.5, 0.75}, "time");
    ExpectList(lists[1], {kNaN, kNaN, kNaN}, "analog");
    ExpectList(lists[2], {1, 0, kNaN}, "first photogate");
    ExpectList(lists[3], {kNaN, kNaN, 1}, "second photogate");
}

TEST_F(OmbrixHandlerTest, AFailedOrShortDigitalReadHandsNothingOnAndEndsTheRun) {
    AddSensor(fSource, L"Voltage10V", 1);
    AddSensor(fSource, L"KPG", 5);
    auto* handler = Prepare<GKDXCollectHandlerOmbrixRT>(GCollectionRecord::kModeTime, 0.1);
    ASSERT_NE(handler, nullptr);
    QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInMainService, 5, {{1, 10}, {0, 20}, {1, 30}});
    // The device falls silent after two of the three: the read comes back short.
    QuinIOStandIn_SetSilentAfterMeasurements("hh-a", 2);
    // Taken before the read, so that only a stop asked for by this failure counts.
    const int32_t stops = fBrain.fStopRequests;
    TraceCapture traces;
    EXPECT_EQ(handler->DoRetrieveDigitalData(), -1);
    // Anything the failure posted has to arrive before the rows and the stop requests are checked.
    DeliverAllPendingMessages();
    // The two measurements that did arrive are dropped with the missing third, so no part of a
    // failed read reaches the columns.
    EXPECT_TRUE(Shared()[0].empty());
    EXPECT_NE(traces.Text().find(L"Can't get measurements: " + fSource->GetSourceDescription(false)),
              std::wstring::npos);
    EXPECT_GT(fBrain.fStopRequests, stops);
}

TEST_F(OmbrixHandlerTest, AnalogRowsGetTheRunningTimeOnlyBesideDigitalSensors) {
    AddSensor(fSource, L"Voltage10V", 1);
    auto* alone = Prepare<GKDXCollectHandlerOmbrixRT>(GCollectionRecord::kModeTime, 0.05);
    ASSERT_NE(alone, nullptr);
    std::vector<std::vector<double>> matrix{{1, 2, 3}};
    // Without a digital sensor the matrix stays as it was, and false says that no time column was
    // added.
    EXPECT_FALSE(alone->AddTimeIfNeededToAnalogMatrix(&matrix));
    EXPECT_EQ(matrix, (std::vector<std::vector<double>>{{1, 2, 3}}));

    // A new sensor needs a new handler; the pointer to the first one is not used after this.
    AddSensor(fSource, L"KPG", 5);
    auto* handler = Prepare<GKDXCollectHandlerOmbrixRT>(GCollectionRecord::kModeTime, 0.05);
    ASSERT_NE(handler, nullptr);
    std::vector<std::vector<double>> empty;
    // With nothing read there is no row to time, so even beside a photogate the matrix stays
    // empty.
    EXPECT_FALSE(handler->AddTimeIfNeededToAnalogMatrix(&empty));
    EXPECT_TRUE(empty.empty());
    // Each call goes on from the running time the last one left.
    const struct {
        std::vector<double> readings;
        std::vector<double> times;
    } calls[] = {{{1, 2, 3}, {0, 0.05, 0.1}}, {{4, 5}, {0.15, 0.2}}};
    for (const auto& c : calls) {
        std::vector<std::vector<double>> columns{c.readings};
        ASSERT_TRUE(handler->AddTimeIfNeededToAnalogMatrix(&columns));
        // The time goes in front, the readings follow, and the photogate gets a column of NaN so
        // that all columns stay equally long.
        ASSERT_EQ(columns.size(), 3u);
        ASSERT_EQ(columns[0].size(), c.times.size());
        // Multiples of 0.05 are not exact in binary, hence the tolerance.
        for (size_t i = 0; i < c.times.size(); ++i)
            EXPECT_NEAR(columns[0][i], c.times[i], 1e-12);
        EXPECT_EQ(columns[1], c.readings);
        ExpectList(columns[2], std::vector<double>(c.times.size(), kNaN), "digital");
    }
}

TEST_F(OmbrixHandlerTest, TheRealTimeCycleReadsTheSmallestCountOfEveryAnalogChannel) {
    GKDXSensor* first = AddSensor(fSource, L"Voltage10V", 1);
    GKDXSensor* second = AddSensor(fSource, L"Voltage10V", 2);
    auto* handler = Prepare<GKDXCollectHandlerOmbrixRT>(GCollectionRecord::kModeTime, 0.1);
    ASSERT_NE(handler, nullptr);
    std::vector<SQuinIOStandInEvent> five, three;
    // Different counts and value ranges: a row too many, or one from the wrong channel, would show
    // up.
    for (int32_t i = 0; i < 5; ++i)
        five.push_back({100 + i, i + 1});
    for (int32_t i = 0; i < 3; ++i)
        three.push_back({200 + i, i + 1});
    QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInMainService, 1, five);
    QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInMainService, 2, three);
    // The smaller of 5 and 3 is read from both channels, which keeps the columns in step.
    EXPECT_EQ(handler->DoRetrieveData(), 0);
    auto lists = Shared();
    // List 0 is the time, so the two channels are lists 1 and 2.
    ASSERT_EQ(lists.size(), 3u);
    ExpectList(lists[1], {Calibrated(first, 100), Calibrated(first, 101), Calibrated(first, 102)}, "first");
    ExpectList(lists[2], {Calibrated(second, 200), Calibrated(second, 201), Calibrated(second, 202)},
               "second");
    // The two left on the first channel wait for the second's.
    EXPECT_EQ(fSource->GetNumMeasurementsAvailable(1), 2);
}

TEST_F(OmbrixHandlerTest, TheAudioCycleReadsTheSameCountFromEveryMicrophone) {
    GKDXSensor* left = AddSensor(fSource, L"QWIMIC", 1);
    GKDXSensor* right = AddSensor(fSource, L"QWIMIC", 2);
    auto* handler = Prepare<GKDXCollectHandlerOmbrixAudio>(GCollectionRecord::kModeTime, 0.001);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetMicrophones(), (std::vector<GKDXSensor*>{left, right}));
    const auto sent = QuinIOStandIn_SentCommands("hh-a", kQuinIOStandInAudioService);
    ASSERT_EQ(sent.size(), 3u);
    // Bits 1 and 2 for channels 1 and 2 give 0x06.
    EXPECT_EQ(sent[1].params, (std::vector<uint8_t>{0x06, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(QuinIOStandIn_GetPeriod("hh-a", kQuinIOStandInAudioService), 0.001);
    // The second microphone lags by ten samples, so each may hand on only 470.
    std::vector<SQuinIOStandInEvent> samples480, samples470;
    for (int32_t i = 0; i < 480; ++i)
        samples480.push_back({i, 0});
    for (int32_t i = 0; i < 470; ++i)
        samples470.push_back({1000 + i, 0});
    QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInAudioService, 1, samples480);
    QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInAudioService, 2, samples470);
    EXPECT_EQ(handler->DoRetrieveData(), 0);
    const auto lists = Shared();
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_EQ(lists[1].size(), 470u);
    ASSERT_EQ(lists[2].size(), 470u);
    EXPECT_EQ(lists[1][469], Calibrated(left, 469));
    // Sample 469 of the second microphone carries the raw value 1000 + 469; the offset tells the
    // two microphones apart.
    EXPECT_EQ(lists[2][469], Calibrated(right, 1469));
    // Ten samples still wait on the audio service, but this call does not count them.
    EXPECT_EQ(fSource->GetNumMeasurementsAvailable(1), 0) << "the audio channels are not the device's";
}

TEST_F(OmbrixHandlerTest, WithoutAMicrophoneTheAudioCycleAddsNothing) {
    AddSensor(fSource, L"Voltage10V", 1);
    SetMode(GCollectionRecord::kModeTime, 0.001);
    // Built directly, since the source would choose the real-time handler for a voltage sensor
    // alone.
    GKDXCollectHandlerOmbrixAudio handler(static_cast<GKDXOmbrixSource*>(fSource));
    // The answer is left unchecked, because only the retrieval passes matter here.
    handler.PrepareForStart();
    handler.StartCollection();
    // Samples do wait on the voltage sensor's channel number, but on the audio service, and must
    // not end up in its column.
    QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInAudioService, 1, {{5, 0}, {6, 0}});
    // Having no microphone is not an error: each pass answers 0, which lets a run go on.
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(handler.DoRetrieveData(), 0);
    for (const SSharedColumnData& record : handler.GetSharedData())
        EXPECT_TRUE(record.m_values.empty());
}

TEST_F(OmbrixHandlerTest, TheAudioWorkerHoldsBothLocksOrNeither) {
    AddSensor(fSource, L"QWIMIC", 1);
    fSource->KDXCreateCollectHandler();
    auto* device = dynamic_cast<GOmbrixDevice*>(fSource->GetDeviceIO());
    ASSERT_NE(device, nullptr);
    // Without an audio service there would be no second lock to test.
    ASSERT_NE(device->GetAudioHandle(), 0);
    // Another user holds the audio service: the worker gets neither lock.
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    // The lock has to belong to another thread, so that the handler meets a real competitor.
    std::thread holder([&] {
        held = device->LockAudio(0);
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (held)
            device->UnlockAudio();
    });
    // Trying earlier could find the audio lock still free.
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(Handler()->LockDeviceIO(1));
    // Has to be set before the join, as the holder loops until it sees it.
    release = true;
    holder.join();
    bool otherHasDevice = false;
    // Again a second thread: one that gets the device lock shows that the failed attempt kept no
    // hold of it. It unlocks at once, so the handler can take both locks below.
    std::thread other([&] {
        otherHasDevice = device->Lock(0);
        if (otherHasDevice)
            device->Unlock();
    });
    other.join();
    EXPECT_TRUE(otherHasDevice) << "the device lock was kept without the audio lock";
    ASSERT_TRUE(Handler()->LockDeviceIO(1));
    // Now the handler holds both, so another thread must get neither.
    std::thread blocked([&] {
        EXPECT_FALSE(device->LockAudio(0));
        EXPECT_FALSE(device->Lock(0));
    });
    blocked.join();
    EXPECT_TRUE(Handler()->UnlockDeviceIO());
}

TEST_F(OmbrixHandlerTest, PhotogateEventsStartAtZeroAndCarryTheNewestAnalogValue) {
    GKDXSensor* voltage = AddSensor(fSource, L"Voltage10V", 1);
    AddSensor(fSource, L"KPG", 5);
    const struct {
        const char* name;
        double startTime;
        // A new run counts from its first event, so the event at 12 s becomes 0. A continued run
        // keeps the device's time and adds its start time: 12 + 10 = 22.
        double firstTime;
    } cases[] = {{"new run", 0.0, 0.0}, {"continued run", 10.0, 12.0 + 10.0}};
    for (const auto& c : cases) {
        auto* handler = Prepare<GKDXCollectHandlerOmbrixDigitalEvents>(GCollectionRecord::kModeDigitalEvents,
                                                                       0.1, c.startTime);
        ASSERT_NE(handler, nullptr) << c.name;
        // A fresh handler has seen no event yet and marks the missing base time with -1.
        EXPECT_TRUE(handler->IsFirstEvent());
        EXPECT_EQ(handler->GetBaseTime(), -1.0);
        // First an event before any analog reading, then one 0.25 s later after two readings.
        QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInMainService, 5, {{1, 12000000}});
        EXPECT_EQ(handler->DoRetrieveData(), 0) << c.name;
        // Two readings arrive between the events; the row takes the later one, 400, and not 300.
        QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInMainService, 1, {{300, 1}, {400, 2}});
        // The event at time 0 makes no row, so two rows remain from three events.
        QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInMainService, 5, {{0, 0}, {0, 12250000}});
        EXPECT_EQ(handler->DoRetrieveData(), 0) << c.name;
        const auto lists = Shared();
        ASSERT_EQ(lists.size(), 3u) << c.name;
        ASSERT_EQ(lists[0].size(), 2u) << c.name;
        EXPECT_NEAR(lists[0][0], c.firstTime, 1e-9) << c.name;
        EXPECT_NEAR(lists[0][1] - lists[0][0], 0.25, 1e-9) << c.name;
        // The first event came before any reading, so its analog cell holds plain 0, neither NaN
        // nor a calibrated value.
        ExpectList(lists[1], {0.0, Calibrated(voltage, 400)}, c.name);
        ExpectList(lists[2], {1, 0}, c.name);
    }
}

TEST_F(OmbrixHandlerTest, EachDropMakesARowWithTheCalibratedCountGoingOnFromTheColumn) {
    GKDXSensor* drops = AddSensor(fSource, L"KDC", 5);
    // Three drops of an earlier run in the column.
    GColumn* column = GetColumnFromID(drops->GetColumnIDs().front());
    ASSERT_NE(column, nullptr);
    // Values 1 to 3 are written before the handler is prepared, as if an earlier run had left
    // them.
    for (uint32_t r = 0; r < 3; ++r)
        column->SetValue(r, r + 1.0);
    ASSERT_EQ(column->GetNumValidCells(), 3u);
    auto* handler =
        Prepare<GKDXCollectHandlerOmbrixDigitalEvents>(GCollectionRecord::kModeDigitalEvents, 0.1);
    ASSERT_NE(handler, nullptr);
    // Only value 1 with a time above 0 counts as a drop: those at 10 and 30 do, the two zeros and
    // the event at time 0 don't.
    QuinIOStandIn_AddEvents("hh-a", kQuinIOStandInMainService, 5,
                            {{1, 10}, {0, 20}, {1, 30}, {1, 0}, {0, 40}});
    EXPECT_EQ(handler->DoRetrieveData(), 0);
    const auto lists = Shared();
    ASSERT_FALSE(lists.empty());
    // With three drops already in the column the new ones are numbers 4 and 5, and each count goes
    // through the sensor's calibration. The drop counter is the only sensor, so its list is the
    // last.
    ExpectList(lists.back(), {drops->CalibrateValue(4), drops->CalibrateValue(5)}, "drops");
}
