// Whole collections from single-sensor links on the scripted stand-in library: the links' workers
// read while the test moves the device clock and delivers the 30 ms ticks. Time-based runs end by
// themselves with the rows their settings ask for; repeats, stops, continuous thinning and a link
// that cannot prepare its next run; and over long runs at the shortest period, with the shared data
// held at random ticks, each column holds exactly the samples its link handed out, in order, and no
// run holds another run's sample.
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/usblink/GKDXCollectHandlerZandleBase.h"
#include "collect/usblink/GKDXZandleSource.h"

#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/standin/ZedIO.h"

#include "TestSupport.h"
#include "ZandleTestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kMsgCollectionStopped = 309;

// Counts the collection-stopped messages that reach the application.
class CountingApplication : public TestApplication {
public:
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgCollectionStopped)
            ++fStops;
        return TestApplication::Message(messageID, data);
    }
    int32_t fStops = 0;
};

class ZandleCollectionThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        ZedIOStandIn_Reset();
        fClock = std::make_unique<ZandleTestClock>();
        fSensors.clear();
        fNames.clear();
        fColumnIDs.clear();
        AddTimeColumn(Brain());
    }
    void TearDown() override {
        if (Brain().IsCollecting())
            Brain().StopCollection();
        DeliverAllPendingMessages();
        fClock.reset();
        ZedIOStandIn_Reset();
    }

    GKDXZandleSource* AddLink(const std::string& name) {
        GKDXZandleSource* source = AddZandleTestSource(Brain(), name, &fSensors);
        EXPECT_NE(source, nullptr) << name;
        fNames.push_back(name);
        fColumnIDs.push_back(source != nullptr ? fSensors.back()->GetColumnIDs().front() : 0);
        return source;
    }
    GKDXCollectHandlerZandleBase* Handler(GKDXZandleSource* source) {
        return static_cast<GKDXCollectHandlerZandleBase*>(source->GetCollectHandler(0));
    }
    void SetTimeBased(double deltaT, double duration, bool sampleAtZero) {
        GCollectionRecord& record = Brain().GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.SetDeltaT(deltaT);
        record.m_bSampleAtZero = sampleAtZero;
        record.m_bTriggerEnabled = false;
        record.m_maxDuration = duration;
        record.m_numSamples = static_cast<uint32_t>(std::llround(duration / deltaT)) + (sampleAtZero ? 1 : 0);
    }

    // One tick: the device clock moves on by step, the workers get a moment, the brain takes the rows.
    void Tick(double step) {
        fClock->Advance(step);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Brain().Message(kMsgKDXCollectionDisplayTick, nullptr);
        DeliverAllPendingMessages();
    }
    // Ticks until the run ends or the hook answers false (or the real time is up).
    void Collect(double step, const std::function<bool(int32_t tick)>& hook = nullptr,
                 double seconds = 30.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (int32_t tick = 0; Brain().IsCollecting() && std::chrono::steady_clock::now() < end; ++tick) {
            if (hook && !hook(tick))
                return;
            Tick(step);
        }
        EXPECT_FALSE(Brain().IsCollecting()) << "the run did not end in time";
    }
    // Waits (real time) until the link's worker handed out that many samples.
    bool WaitForHandedOver(GKDXZandleSource* source, int64_t samples) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Handler(source)->GetSamplesHandedOver() < samples && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Handler(source)->GetSamplesHandedOver() == samples;
    }

    GColumn* Column(uint32_t id) { return Brain().FindOrCreateLatestDataSet()->GetColumn(id); }
    GColumn* TimeColumn() {
        GDataSet* latest = Brain().FindOrCreateLatestDataSet();
        return latest->GetColumn(latest->GetTimeColumnID());
    }
    std::vector<double> Values(uint32_t columnID) {
        std::vector<double> values;
        if (GColumn* column = Column(columnID))
            for (uint32_t r = 0; r < column->GetNumRows(); ++r) {
                double value = NAN;
                column->GetValue(r, value, true);
                values.push_back(value);
            }
        return values;
    }
    // The column holds the samples first .. first + rows - 1 of the run, in order.
    void ExpectSamples(uint32_t columnID, int64_t run, int64_t first, int64_t rows) {
        const std::vector<double> values = Values(columnID);
        ASSERT_EQ(values.size(), static_cast<size_t>(rows));
        for (int64_t r = 0; r < rows; ++r)
            ASSERT_EQ(values[static_cast<size_t>(r)], ZandleTag(run, first + r)) << "row " << r;
    }
    bool WorkerLeft() const {
        for (uint32_t id : Brain().GetKDXSourceIDs(0))
            if (const GKDXSource* source = Brain().GetSourceByID(id))
                if (source->GetCollectHandler(0) != nullptr && source->GetCollectHandler(0)->IsCollecting())
                    return true;
        return false;
    }

    GKDXBrain& Brain() { return fBrain; }
    const GKDXBrain& Brain() const { return fBrain; }
    CountingApplication& App() { return fApp; }

    CountingApplication fApp;
    GKDXBrain fBrain{&fApp};
    std::unique_ptr<ZandleTestClock> fClock;
    std::vector<GKDXSensor*> fSensors;
    std::vector<std::string> fNames;
    std::vector<uint32_t> fColumnIDs;
};

} // namespace

enum class ZandleRunKind { kEnds, kRepeatStoppedInRun3, kContinuous, kRepeatWithoutOneLink };
struct SZandleRunCase {
    const char* name;
    ZandleRunKind kind;
    bool sampleAtZero;
    int64_t rows;     // rows the first link's column holds at the end (-1: checked by the case)
    double firstTime; // the time of row 0
};
void PrintTo(const SZandleRunCase& c, std::ostream* out) {
    *out << c.name;
}

class ZandleTimeBasedRunThreadTest : public ZandleCollectionThreadTest,
                                     public ::testing::WithParamInterface<SZandleRunCase> {};

TEST_P(ZandleTimeBasedRunThreadTest, EndsRepeatsStopsAndThins) {
    using Kind = ZandleRunKind;
    constexpr Kind kEnds = Kind::kEnds, kRepeatStoppedInRun3 = Kind::kRepeatStoppedInRun3,
                   kContinuous = Kind::kContinuous, kRepeatWithoutOneLink = Kind::kRepeatWithoutOneLink;
    const double threshold = GetStringNumberByKey(L"IDSX_CONTINUOUS_NUM_POINT_THRESHOLD", 10000.0);
    const SZandleRunCase& c = GetParam();
    {

        GKDXZandleSource* link = AddLink("link-a");
        ASSERT_NE(link, nullptr);
        GKDXZandleSource* other = c.kind == kRepeatWithoutOneLink ? AddLink("link-b") : nullptr;
        SetTimeBased(0.1, 1.0, c.sampleAtZero);
        GCollectionRecord& record = Brain().GetCollectionRecord();
        record.m_bRepeat = c.kind == kRepeatStoppedInRun3 || c.kind == kRepeatWithoutOneLink;
        record.m_bContinuous = c.kind == kContinuous;
        if (c.kind == kContinuous)
            record.SetDeltaT(0.001);
        ASSERT_EQ(Brain().Message(kMsgKDXStartCollection, nullptr), 0);

        switch (c.kind) {
        case kEnds:
            Collect(0.05);
            break;
        case kRepeatStoppedInRun3:
            Collect(0.05, [&](int32_t) {
                if (ZedIOStandIn_RunsStarted("link-a") < 3 || Handler(link)->GetSamplesHandedOver() < 4)
                    return true;
                Brain().StopCollection();
                return false;
            });
            break;
        case kContinuous: {
            // Past the threshold the run is halved; after that the worker keeps every other sample.
            const auto past = static_cast<int64_t>(threshold) + 1;
            fClock->Advance(static_cast<double>(past - 1) * 0.001);
            ASSERT_TRUE(WaitForHandedOver(link, past));
            Tick(0.0);
            EXPECT_EQ(Values(fColumnIDs[0]).size(), static_cast<size_t>((past + 1) / 2));
            const size_t halved = TimeColumn()->GetNumRows();
            EXPECT_EQ(halved, static_cast<size_t>((past + 1) / 2));
            fClock->Advance(96 * 0.001);
            ASSERT_TRUE(WaitForHandedOver(link, past + 96));
            Tick(0.0);
            EXPECT_EQ(TimeColumn()->GetNumRows(), halved + 48) << "96 sent, every other kept";
            Brain().StopCollection();
            break;
        }
        case kRepeatWithoutOneLink:
            // Once the first run is under way the first link no longer takes a period: its next run
            // cannot be prepared. The second link's third run is stopped as it begins.
            Collect(0.05, [&](int32_t) {
                if (ZedIOStandIn_RunsStarted("link-b") == 1 && Handler(other)->GetSamplesHandedOver() > 0)
                    ZedIOStandIn_SetCommandFails("link-a", kZedIOCmdSetMeasurementPeriod, true);
                if (ZedIOStandIn_RunsStarted("link-b") < 3)
                    return true;
                Brain().StopCollection();
                return false;
            });
            break;
        }
        DeliverAllPendingMessages();
        EXPECT_FALSE(Brain().IsCollecting());
        EXPECT_FALSE(WorkerLeft());
        EXPECT_FALSE(ZedIOStandIn_IsMeasuring("link-a"));
        EXPECT_EQ(App().fStops, 1);

        switch (c.kind) {
        case kEnds: {
            ExpectSamples(fColumnIDs[0], 1, c.sampleAtZero ? 0 : 1, c.rows);
            GColumn* time = TimeColumn();
            ASSERT_EQ(time->GetNumRows(), static_cast<size_t>(c.rows));
            for (uint32_t r = 0; r < time->GetNumRows(); ++r) {
                double t = -1;
                ASSERT_TRUE(time->GetValue(r, t, true));
                EXPECT_NEAR(t, c.firstTime + r * 0.1, 1e-9) << "row " << r;
            }
            break;
        }
        case kRepeatStoppedInRun3:
            EXPECT_EQ(ZedIOStandIn_RunsStarted("link-a"), 3);
            ExpectSamples(fColumnIDs[0], 3, 0, std::min<int64_t>(Handler(link)->GetSamplesHandedOver(), 11));
            break;
        case kContinuous:
            break;
        case kRepeatWithoutOneLink: {
            EXPECT_FALSE(link->IsDeviceOpen()) << "the link that failed is disconnected";
            EXPECT_EQ(ZedIOStandIn_RunsStarted("link-a"), 1);
            // The latest run is the second link's second run, or its third when rows of that came
            // before the stop; either way one run's samples from the first.
            const std::vector<double> values = Values(fColumnIDs[1]);
            ASSERT_FALSE(values.empty());
            const int64_t run = static_cast<int64_t>(values.front()) / 1000000;
            EXPECT_GE(run, 2);
            ExpectSamples(fColumnIDs[1], run, 0,
                          run == 2 ? 11 : std::min<int64_t>(Handler(other)->GetSamplesHandedOver(), 11));
            break;
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ZandleTimeBasedRunThreadTest,
    ::testing::Values(
        SZandleRunCase{"sample at zero: 0 .. 1.0", ZandleRunKind::kEnds, true, 11, 0.0},
        SZandleRunCase{"no sample at zero: 0.1 .. 1.0", ZandleRunKind::kEnds, false, 10, 0.1},
        SZandleRunCase{"repeat, stopped in run 3", ZandleRunKind::kRepeatStoppedInRun3, true, -1, 0.0},
        SZandleRunCase{"continuous past the threshold", ZandleRunKind::kContinuous, true, -1, 0.0},
        SZandleRunCase{"repeat without the link that cannot prepare", ZandleRunKind::kRepeatWithoutOneLink,
                       true, 11, 0.0}));

enum class ZandleLongRunKind { kToTheEnd, kStopped, kReadFails, kStopThenStart };
class ZandleLongRunThreadTest : public ZandleCollectionThreadTest,
                                public ::testing::WithParamInterface<ZandleLongRunKind> {};

TEST_P(ZandleLongRunThreadTest, FourLinksAtTheShortestPeriodLoseAndMixNothing) {
    constexpr double kPeriod = kZedIOStandInShortestPeriod;
    constexpr double kSeconds = 60.0;
    // Device time a tick: the run goes faster than real time.
    constexpr double kStep = 0.1;
    const int64_t kRows = std::llround(kSeconds / kPeriod) + 1;
    using Kind = ZandleLongRunKind;
    constexpr Kind kToTheEnd = Kind::kToTheEnd, kStopped = Kind::kStopped, kReadFails = Kind::kReadFails,
                   kStopThenStart = Kind::kStopThenStart;
    const struct { Kind kind; } c{GetParam()};
    std::mt19937 random(27 + static_cast<uint32_t>(c.kind));
    StScriptMessageBoxes boxes;
    {
        std::vector<GKDXZandleSource*> links;
        for (int32_t i = 0; i < 4; ++i)
            links.push_back(AddLink("link-" + std::to_string(i)));
        std::vector<uint32_t> ids;
        for (GKDXZandleSource* link : links) {
            ASSERT_NE(link, nullptr);
            ids.push_back(link->GetID());
        }
        const std::wstring lostDescription = links[2]->GetSourceDescription(false);
        SetTimeBased(kPeriod, kSeconds, true);
        const int64_t failAt = 20000 + static_cast<int64_t>(random() % 20000);
        if (c.kind == kReadFails)
            ZedIOStandIn_SetFailAfterSamples("link-2", failAt);
        const int32_t stopTick = 100 + static_cast<int32_t>(random() % 400);

        // Ticks with the shared data of a random link held over random ticks.
        auto holdSometimes = [&](int32_t) {
            if (random() % 8 == 0) {
                // A link whose read failed is gone.
                if (GKDXSource* link = Brain().GetSourceByID(ids[random() % ids.size()])) {
                    StLockSharedData hold(link->GetCollectHandler(0), 100);
                    EXPECT_TRUE(hold.Locked());
                    fClock->Advance(kStep / 2);
                    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 10));
                }
            }
            return true;
        };
        ASSERT_EQ(Brain().StartCollection(true), 0);
        if (c.kind == kStopped || c.kind == kStopThenStart)
            Collect(kStep, [&](int32_t tick) {
                if (tick < stopTick)
                    return holdSometimes(tick);
                Brain().StopCollection();
                return false;
            });
        else
            Collect(kStep, holdSometimes);
        DeliverAllPendingMessages();
        ASSERT_FALSE(Brain().IsCollecting());
        EXPECT_FALSE(WorkerLeft());

        if (c.kind == kStopThenStart) {
            // The next run holds only its own samples.
            ASSERT_EQ(Brain().StartCollection(true), 0);
            Collect(kStep, [&](int32_t tick) {
                if (tick < 50)
                    return holdSometimes(tick);
                Brain().StopCollection();
                return false;
            });
            DeliverAllPendingMessages();
        }
        const int64_t run = c.kind == kStopThenStart ? 2 : 1;
        for (size_t i = 0; i < links.size(); ++i) {
            SCOPED_TRACE(fNames[i]);
            const int64_t handed = ZedIOStandIn_SamplesRead(fNames[i]);
            int64_t expected = 0;
            switch (c.kind) {
            case kToTheEnd:
                expected = kRows; // samples read past the end of the run are not part of it
                EXPECT_GE(handed, kRows);
                break;
            case kStopped:
                expected = handed;
                EXPECT_LT(handed, kRows);
                break;
            case kReadFails:
                // The run stops at the failure; every link keeps each sample it read.
                expected = i == 2 ? failAt : handed;
                EXPECT_LT(handed, kRows);
                break;
            case kStopThenStart:
                expected = Handler(links[i])->GetSamplesHandedOver();
                break;
            }
            ExpectSamples(fColumnIDs[i], run, 0, expected);
        }
        if (c.kind == kReadFails) {
            // The failing link waits offline, with its sensor, for its return.
            ASSERT_NE(Brain().GetSourceByID(ids[2]), nullptr);
            EXPECT_EQ(Brain().GetSourceByID(ids[2])->GetPortType(), GPortRef::kPortOffline)
                << "the failing link is let go";
            // One notice names the link and says the data is kept.
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_NE(boxes.Requests()[0].message.find(lostDescription), std::wstring::npos);
            int64_t longest = 0;
            for (const std::string& name : fNames)
                longest = std::max(longest, ZedIOStandIn_SamplesRead(name));
            EXPECT_EQ(TimeColumn()->GetNumRows(), static_cast<size_t>(longest));
        }
        if (c.kind == kToTheEnd) {
            // The links share one time row a sample, also where a late link's rows join it.
            GColumn* time = TimeColumn();
            ASSERT_EQ(time->GetNumRows(), static_cast<size_t>(kRows));
            for (uint32_t r = 0; r < time->GetNumRows(); r += 997) {
                double t = -1;
                ASSERT_TRUE(time->GetValue(r, t, true));
                EXPECT_NEAR(t, r * kPeriod, 1e-9) << "row " << r;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ZandleLongRunThreadTest,
                         ::testing::Values(ZandleLongRunKind::kToTheEnd, ZandleLongRunKind::kStopped,
                                           ZandleLongRunKind::kReadFails, ZandleLongRunKind::kStopThenStart));

// Kept rows of selected events, over a stop and a new start: a keep takes the link's readings of
// its own run only, also when it comes before the new run's first sample.
TEST_F(ZandleCollectionThreadTest, KeptRowsHoldOnlyTheirRunsSamples) {
    GKDXZandleSource* link = AddLink("link-a");
    ASSERT_NE(link, nullptr);
    SetTimeBased(0.01, 10.0, true);
    // Events kept with their times (the run's time column), then numbered, while the latest run
    // still holds the time column: the readings go to the sensor's column either way.
    GCollectionRecord& record = Brain().GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    auto runOf = [](double value) { return std::isfinite(value) ? std::floor(value / 1000000) : NAN; };

    for (int64_t run = 1; run <= 4; ++run) {
        SCOPED_TRACE(run);
        record.m_bSelectedEventUseTime = run <= 2;
        Brain().Message(kMsgKDXClearLatestRun, nullptr);
        ASSERT_EQ(Brain().StartCollection(true), 0);
        // Before the run's first sample nothing of the last run is kept.
        Brain().Message(kMsgKDXKeep, nullptr);
        for (int32_t keep = 0; keep < 3; ++keep) {
            const int64_t handed = Handler(link)->GetSamplesHandedOver();
            fClock->Advance(0.05);
            ASSERT_TRUE(WaitForHandedOver(link, handed + (handed == 0 ? 6 : 5)));
            Tick(0.0);
            Brain().Message(kMsgKDXKeep, nullptr);
        }
        Brain().StopCollection();
        DeliverAllPendingMessages();
        const std::vector<double> kept = Values(fColumnIDs[0]);
        ASSERT_EQ(kept.size(), 4u);
        EXPECT_TRUE(std::isnan(kept[0]) || runOf(kept[0]) == run) << kept[0];
        for (size_t k = 1; k < kept.size(); ++k)
            EXPECT_EQ(runOf(kept[k]), run) << "keep " << k << ": " << kept[k];
    }
}
