// Whole stored runs of the older interface on the scripted interface, the collect thread included: a
// run recorded by the interface reaches the columns at once, and repeated runs each hold only their
// own values, every later one started by the repeat command alone.
#include "collect/multichannel/GKDXCollectHandlerNRT.h"

#include "TessaroHandlerFixture.h"
#include "collect/framework/RunThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSamples = 201;

// Reading i of column c of stored run r (1 the first).
uint32_t RunReading(uint32_t run, uint32_t column, uint32_t i) {
    return (1000 * run + 100 * column + i) % 4096;
}

class TessaroHandlerNRTThreadTest : public TessaroHandlerFixture {
protected:
    void SetUp() override {
        TessaroHandlerFixture::SetUp();
        if (HasFatalFailure())
            return;
        fSensors = {AddSensor(L"DVP", 1), AddSensor(L"DVP", 2)};
        fSource->DeleteCollectHandlers();
        fSource->KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerNRT>(fSource));
        // Each sampling or repeat command records a new run; each "g\r" answers its next column.
        fDevice->SetResponder([this](const std::string& command) {
            if (command.rfind("s{3,", 0) == 0) {
                ++fRuns;
                fColumn = 0;
                return std::string();
            }
            if (command != "g\r")
                return std::string();
            std::string block;
            for (uint32_t i = 0; i < kSamples; ++i) {
                const uint32_t raw = RunReading(fRuns, fColumn, i) << 4;
                block += static_cast<char>(raw >> 8);
                block += static_cast<char>(raw & 0xFF);
            }
            ++fColumn;
            return block;
        });
        SetTimeBasedRun(fBrain, 0.05, 10.0);
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
        TessaroHandlerFixture::TearDown();
    }
    // The run whose values the columns hold, all of them and nothing else; 0 while they hold no whole
    // run yet, -1 when they hold anything else (values of two runs, or of none).
    int32_t RunInColumns() {
        int32_t run = 0;
        for (uint32_t c = 0; c < fSensors.size(); ++c) {
            const std::vector<double> values = ColumnValues(fBrain, fSensors[c]->GetColumnIDs().front());
            if (values.size() < kSamples)
                return 0;
            for (uint32_t i = 0; i < kSamples; ++i) {
                const double volts = fSensors[c]->UnCalibrateValue(values[i]);
                if (!std::isfinite(volts))
                    return -1;
                const auto raw = static_cast<uint32_t>(std::llround(volts * 4095.0 / 5.0));
                int32_t found = 0;
                for (uint32_t r = 1; r <= 8 && found == 0; ++r)
                    if (raw == RunReading(r, c, i))
                        found = static_cast<int32_t>(r);
                if (found == 0 || (run != 0 && found != run))
                    return -1;
                run = found;
            }
            for (size_t i = kSamples; i < values.size(); ++i)
                if (std::isfinite(values[i]))
                    return -1;
        }
        return run;
    }
    std::vector<GKDXSensor*> fSensors;
    std::atomic<uint32_t> fRuns{0};
    std::atomic<uint32_t> fColumn{0};
};

} // namespace

TEST_F(TessaroHandlerNRTThreadTest, AStoredRunReachesTheColumnsWhole) {
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    CollectTicks(
        fBrain, [&] { fClock.Advance(0.1); }, 20, [&](int32_t) { return RunInColumns() == 0; }, 2, false);
    EXPECT_EQ(RunInColumns(), 1);
    EXPECT_EQ(fDevice->CountWrites("s{3,0.05,201,0}\r"), 1u);
    EXPECT_EQ(fDevice->CountWrites("g\r"), 2u);
}

TEST_F(TessaroHandlerNRTThreadTest, RepeatedRunsHoldOnlyTheirOwnValuesAndRestartWithTheRepeatCommand) {
    fBrain.GetCollectionRecord().m_bRepeat = true;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    // The columns after each tick: a run may come and go between two looks, but every look finds
    // one whole run, later than the one before, or nothing yet.
    std::vector<int32_t> seen;
    CollectTicks(
        fBrain, [&] { fClock.Advance(0.1); }, 30,
        [&](int32_t) {
            const int32_t run = RunInColumns();
            if (run != 0 && (seen.empty() || seen.back() != run))
                seen.push_back(run);
            return seen.size() < 3 && run != -1;
        },
        2, false);
    fBrain.StopCollection();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 1);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]) << "look " << i;
    EXPECT_EQ(fDevice->CountWrites("s{3,0.05,201,0}\r"), 1u);
    EXPECT_GE(fDevice->CountWrites("s{3,-1}\r"), 2u);
    EXPECT_EQ(fDevice->CountWrites("s{3,-1}\r") + 1, fRuns.load());
}
