// The older interface's non-real-time handler with its fetch played on the test thread: the sampling
// command and sample count of a run, the time column (with the blank row after the run), calibrated
// values, a triggered run's pretrigger start, the refusal on a lost device, the configuration check,
// and the column fetch of its query.
#include "collect/multichannel/GKDXCollectHandlerNRT.h"
#include "collect/multichannel/GKDXTessaroNRTMultiQuery.h"

#include "TessaroHandlerFixture.h"
#include "collect/framework/RunThreadTestSupport.h"

#include "devices/GKDXInputStreamBinaryConverter.h"
#include "devices/GTessaroCommon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reading i of column c of the stored run.
uint32_t StoredReading(uint32_t column, uint32_t i) {
    return (100 + 7 * i + 500 * column) % 4096;
}

std::string Block(uint32_t column, uint32_t points) {
    std::string block;
    for (uint32_t i = 0; i < points; ++i) {
        const uint32_t raw = StoredReading(column, i) << 4;
        block += static_cast<char>(raw >> 8);
        block += static_cast<char>(raw & 0xFF);
    }
    return block;
}

class TessaroHandlerNRTTest : public TessaroHandlerFixture {
protected:
    void SetUp() override {
        TessaroHandlerFixture::SetUp();
        if (HasFatalFailure())
            return;
        fHandler = std::make_unique<GKDXCollectHandlerNRT>(fSource);
    }
    void TearDown() override {
        fHandler.reset();
        TessaroHandlerFixture::TearDown();
    }
    // The interface answers each "g\r" with the next column's block of points.
    void StoreRun(uint32_t points, uint32_t shortColumn = 99, uint32_t shortPoints = 0) {
        fDevice->SetResponder([this, points, shortColumn, shortPoints](const std::string& command) {
            if (command != "g\r")
                return std::string();
            const uint32_t column = fColumn++;
            return Block(column, column == shortColumn ? shortPoints : points);
        });
    }
    // Prepares and leaves the worker stopped: the test runs the rounds.
    void Prepare() {
        ASSERT_EQ(fHandler->PrepareForStart(), 0);
        fHandler->StopRetrievalThread();
        fHandler->StartCollection();
    }
    void Rounds(int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(fHandler->DoRetrieveData(), 0);
    }
    std::vector<double> Shared(const GKDXSensor* sensor) {
        SSharedColumnData* record = nullptr;
        return fHandler->GetSharedDataForSensor(sensor, &record) ? record->m_values : std::vector<double>{};
    }
    std::vector<double> SharedTime() { return fHandler->GetSharedData().at(0).m_values; }
    double Calibrated(GKDXSensor* sensor, uint32_t column, uint32_t i) {
        auto converter = MakeInputStreamBinaryConverter(sensor->GetSensorType());
        const uint32_t raw = StoredReading(column, i) << 4;
        const uint8_t bytes[] = {static_cast<uint8_t>(raw >> 8), static_cast<uint8_t>(raw & 0xFF)};
        return sensor->CalibrateValue(converter->Convert(bytes));
    }
    void ExpectStoredRun(bool sampleAtZero, uint32_t samples, double first, const char* command);
    std::unique_ptr<GKDXCollectHandlerNRT> fHandler;
    uint32_t fColumn = 0;
};

} // namespace

// A run of 10 s at 0.05 s: its sample count and first time, the command that records it, the two
// columns fetched one after the other, the times with the blank row after the run (at (n + 1) dt + t0).
void TessaroHandlerNRTTest::ExpectStoredRun(bool sampleAtZero, uint32_t samples, double first,
                                            const char* command) {
    GKDXSensor* sensors[] = {AddSensor(L"DVP", 1), AddSensor(L"Voltage10V", 2)};
    SetTimeBasedRun(fBrain, 0.05, 10.0);
    fBrain.GetCollectionRecord().m_bSampleAtZero = sampleAtZero;
    StoreRun(samples);
    Prepare();
    EXPECT_EQ(fHandler->GetSampleCount(), samples);
    EXPECT_EQ(fDevice->GetExpectedSubPackets(), static_cast<int32_t>(2 * samples));
    EXPECT_EQ(fDevice->CountWrites(command), 0u) << "sent by the worker's first round";
    Rounds(1);
    EXPECT_EQ(fDevice->CountWrites(command), 1u);
    EXPECT_TRUE(SharedTime().empty()) << "nothing before every column is in";
    Rounds(2);
    EXPECT_EQ(fDevice->CountWrites("g\r"), 2u);

    const std::vector<double> times = SharedTime();
    ASSERT_EQ(times.size(), samples + 1);
    EXPECT_DOUBLE_EQ(times.front(), first);
    EXPECT_NEAR(times[samples - 1], 10.0, 1e-9);
    EXPECT_NEAR(times[samples], 10.1, 1e-9) << "the blank row after the run";
    for (uint32_t s = 0; s < 2; ++s) {
        const std::vector<double> values = Shared(sensors[s]);
        ASSERT_EQ(values.size(), samples + 1);
        for (uint32_t i = 0; i < samples; i += 37)
            EXPECT_DOUBLE_EQ(values[i], Calibrated(sensors[s], s, i)) << "sensor " << s << " row " << i;
        EXPECT_TRUE(std::isnan(values.back()));
    }
    // Handed over once: later rounds change nothing.
    fHandler->ClearSharedData();
    Rounds(2);
    EXPECT_TRUE(SharedTime().empty());
}

TEST_F(TessaroHandlerNRTTest, AStoredRunWithoutASampleAtZeroStartsOneIntervalIn) {
    ExpectStoredRun(false, 200, 0.05, "s{3,0.05,200,0}\r");
}

TEST_F(TessaroHandlerNRTTest, AStoredRunWithASampleAtZeroHasOneMore) {
    ExpectStoredRun(true, 201, 0.0, "s{3,0.05,201,0}\r");
}

TEST_F(TessaroHandlerNRTTest, ATriggeredRunKeepsItsShareOfPretriggerSamplesAndStartsBeforeZero) {
    GKDXSensor* sensor = AddSensor(L"DVP", 1);
    SetTimeBasedRun(fBrain, 0.05, 9.95);
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_bSampleAtZero = false;
    record.m_bTriggerEnabled = true;
    record.m_numSamples = 100;
    record.m_triggerRecord.m_triggerType = 1;
    record.m_triggerRecord.m_triggerValue = 1.5;
    record.m_triggerRecord.m_preTriggerData = 10;
    record.m_triggerRecord.m_triggerSourceID = static_cast<int32_t>(fSource->GetID());
    record.m_triggerRecord.m_triggerChannel = 1;
    sensor->SetTriggerFlag(true);
    StoreRun(200);
    Prepare();
    EXPECT_EQ(fHandler->GetSampleCount(), 200u);
    EXPECT_EQ(fHandler->GetPretriggerPoints(), 20u);
    const std::string level = MakeTessaroCommand({sensor->UnCalibrateValue(1.5)});
    // "s{" + level + "}\r" holds the level as the interface reads it.
    EXPECT_EQ(fHandler->GetPendingCommand(),
              "s{3,0.05,200,3,1," + level.substr(2, level.size() - 4) + ",10,0,0,0}\r");
    Rounds(2);
    const std::vector<double> times = SharedTime();
    ASSERT_EQ(times.size(), 201u);
    EXPECT_NEAR(times.front(), -20 * 0.05, 1e-12);
    EXPECT_EQ(times[20], 0.0) << "rounding noise at zero is exactly zero";
}

TEST_F(TessaroHandlerNRTTest, ALostDeviceRefusesThePrepareAndNothingIsSent) {
    AddSensor(L"DVP", 1);
    SetTimeBasedRun(fBrain, 0.05, 10.0);
    fSource->GetDeviceIO()->Close();
    fDevice->ClearWrites();
    EXPECT_EQ(fHandler->PrepareForStart(), -1);
    EXPECT_TRUE(fDevice->GetWrites().empty());
}

TEST_F(TessaroHandlerNRTTest, OnlyAKeyboardStartOfATimeBasedTriggeredRunIsRefused) {
    struct Case {
        int32_t mode;
        bool trigger;
        bool keyboard;
        bool refused;
    };
    const Case cases[] = {{GCollectionRecord::kModeTime, true, true, true},
                          {GCollectionRecord::kModeTime, true, false, false},
                          {GCollectionRecord::kModeTime, false, true, false},
                          {GCollectionRecord::kModeEventsWithEntry, true, true, false}};
    for (const Case& c : cases) {
        GCollectionRecord record;
        record.m_collectionMode = c.mode;
        record.m_bTriggerEnabled = c.trigger;
        record.m_bKDXFastStart = c.keyboard;
        EXPECT_EQ(fHandler->CheckConfigForCollect(record),
                  c.refused ? GetStringByKey(L"IDSX_CANT_NRT_WITH_KEYBOARD_TRIGGER") : std::wstring())
            << c.mode << c.trigger << c.keyboard;
    }
}

TEST_F(TessaroHandlerNRTTest, TheQueryTakesOnlyWholeColumnsAndCutsTheCallersList) {
    AddSensor(L"DVP", 1);
    AddSensor(L"DVP", 2);
    AddSensor(L"DVP", 3);
    // Column 1 comes back short: it is not taken, and column 2 is never asked for.
    StoreRun(50, 1, 49);
    GKDXTessaroNRTMultiQuery query(fSource, true);
    std::vector<std::vector<double>> lists(5, std::vector<double>{1.0});
    TraceCapture traces;
    query.Start(3, 50, &lists);
    EXPECT_EQ(lists.size(), 3u);
    EXPECT_FALSE(query.DataReady());
    EXPECT_EQ(query.GetColumnsDone(), 1u);
    EXPECT_EQ(lists[0].size(), 50u);
    EXPECT_FALSE(query.DataReady());
    EXPECT_FALSE(query.DataReady());
    EXPECT_EQ(query.GetColumnsDone(), 1u);
    EXPECT_EQ(fDevice->CountWrites("g\r"), 2u);
}
