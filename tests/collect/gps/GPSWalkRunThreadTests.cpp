// Whole runs from an NMEA receiver walking a path on a true serial line, through the brain: the
// receiver sends each fix (GGA and RMC) when the test says, the collect handler samples on the
// test's clock at the receiver's shortest period, so each fix is one row. Every fix lands once and
// in order, a second run starts afresh and the stored run keeps its rows; bad bytes on the line are
// passed over without losing a row; a receiver that falls silent or whose port goes away ends the run
// with its rows and one message naming it, and connects again once it is back.
#include "CatalogueSensor.h"
#include "GPSPtyReceiver.h"
#include "NMEAWalk.h"
#include "TestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"
#include "support/TestApplication.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXCollectHandlerGPSGarmin.h"
#include "collect/gps/GKDXGPSCoreNMEA.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The GPS handler on the test's clock.
class ClockedGPSHandler : public GKDXCollectHandlerGPSGarmin {
public:
    ClockedGPSHandler(GKDXGPSGarminSource* source, const std::atomic<uint32_t>* clock)
        : GKDXCollectHandlerGPSGarmin(source), fClock(clock) {}

protected:
    uint32_t GetClockMS() const override { return fClock->load(); }

private:
    const std::atomic<uint32_t>* fClock;
};

// The GPS source of an NMEA receiver (its connection test takes the NMEA core, as after the Garmin
// protocol found no answer), whose handler runs on the test's clock.
class ClockedGPSSource : public GKDXGPSGarminSource {
public:
    ClockedGPSSource(GStdObject* parent, const std::atomic<uint32_t>* clock)
        : GKDXGPSGarminSource(parent), fClock(clock) {}
    void KDXCreateCollectHandler() override {
        StopDataGeneration();
        DeleteCollectHandlers();
        KDXAddCollectHandler(std::make_unique<ClockedGPSHandler>(this, fClock));
    }

protected:
    std::unique_ptr<GKDXGPSCore> MakeConnectionCore() override {
        return std::make_unique<GKDXGPSCoreNMEA>(this);
    }

private:
    const std::atomic<uint32_t>* fClock;
};

// A folder of its own that the port's link lives in, as the serial ports' folder would.
class LinkFolder {
public:
    LinkFolder() {
        char pattern[] = "/tmp/dp-gps-linksXXXXXX";
        if (mkdtemp(pattern) != nullptr)
            fPath = pattern;
    }
    ~LinkFolder() {
        std::error_code ignored;
        if (!fPath.empty())
            std::filesystem::remove_all(fPath, ignored);
    }
    // The link by that name now leads to the target.
    std::string Link(const std::string& name, const std::string& target) const {
        const std::string link = fPath + "/" + name;
        unlink(link.c_str());
        return symlink(target.c_str(), link.c_str()) == 0 ? link : std::string();
    }
    void Remove(const std::string& name) const { unlink((fPath + "/" + name).c_str()); }

private:
    std::string fPath;
};

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

class GPSWalkRunThreadTest : public ::testing::Test {
protected:
    static constexpr double kPeriod = 2.0; // the NMEA receiver's shortest period

    void SetUp() override {
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        AddTimeColumn(fBrain);
        ASSERT_TRUE(fReceiver->IsReady());
        ASSERT_NO_FATAL_FAILURE(Connect(fReceiver->GetSlavePath()));
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeleteAllPendingMessages();
    }

    // A source on the port, connected by its connection test as the menu connects it (the receiver
    // walks fast meanwhile), with the fix's sensors; the line is then quiet and empty.
    void Connect(const std::string& port) {
        fSource = static_cast<ClockedGPSSource*>(
            fBrain.AddSource(std::make_unique<ClockedGPSSource>(&fBrain, &fClock)));
        const GPortRef ref(GPortRef::kPortSerial, Wide(port), Wide(port), 0, 0);
        fSource->InitDevice(ref);
        fSource->OpenDevice(ref);
        ASSERT_TRUE(fSource->IsDeviceOpen());
        NMEAWalk elsewhere(10.0, 10.0);
        fReceiver->SetTurnMaker([elsewhere](int64_t n) { return elsewhere.Sentences(n); });
        ASSERT_EQ(fSource->KDXTestConnection(), 0);
        EXPECT_EQ(fSource->GetShortestSamplePeriod(10, true, false), kPeriod);
        fReceiver->SetTurnMaker(nullptr);
        fReceiver->SetSentences({});
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        fSource->GetDeviceIO()->ClearIO();
        fSource->ConnectIdentifiedSensors();
        ASSERT_NE(fBrain.GetSensorForChannelIndex(fSource->GetID(), 1), nullptr);
    }
    uint32_t ColumnOf(int32_t channel) {
        GKDXSensor* sensor = fBrain.GetSensorForChannelIndex(fSource->GetID(), channel);
        return sensor != nullptr && !sensor->GetColumnIDs().empty() ? sensor->GetColumnIDs().front() : 0;
    }
    // The bytes go out and wait at the source's side of the line. Before a run the test counts them
    // there; during one the collect thread holds the line, and the test gives the line a moment.
    void Put(const std::string& bytes) {
        const bool running = fBrain.IsCollecting();
        const int32_t before = running ? 0 : fSource->KDXBytesAvailableFromInterface();
        fReceiver->SendRaw(bytes);
        ASSERT_TRUE(fReceiver->WaitUntilSent());
        if (running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (fSource->KDXBytesAvailableFromInterface() < before + static_cast<int32_t>(bytes.size()) &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Tick() {
        fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr);
        DeliverAllPendingMessages();
    }
    // The run's latitude column has the rows (ticking meanwhile: rows reach the columns on ticks).
    bool WaitForRows(size_t rows) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            Tick();
            if (ColumnValues(fBrain, ColumnOf(1)).size() >= rows)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // A run of the walk's fixes first .. first + count - 1, each sampled once; before each fix but the
    // first the line also carries the noise. The run is stopped at the end.
    void Run(const NMEAWalk& walk, int64_t first, int64_t count, const std::string& noise = std::string()) {
        SetTimeBasedRun(fBrain, kPeriod, 1000.0);
        fClock = 0;
        // The run's first row is the fix the receiver gave last before the start (the start clears
        // the line). The test reads the receiver itself: the live readouts' worker, which would read
        // it too, stops first.
        fBrain.StopAllLiveReadouts();
        Put(walk.Sentences(first));
        ASSERT_TRUE(fSource->UpdateGPSLocation());
        ASSERT_NEAR(fSource->GetGPSLatitude(), walk.Latitude(first), 1e-9);
        StScriptMessageBoxes boxes;
        ASSERT_EQ(fBrain.StartCollection(true), 0);
        ASSERT_TRUE(WaitForRows(1));
        for (int64_t n = 1; n < count; ++n) {
            if (!noise.empty())
                Put(noise);
            Put(walk.Sentences(first + n));
            fClock = static_cast<uint32_t>(n * kPeriod * 1000);
            ASSERT_TRUE(WaitForRows(static_cast<size_t>(n + 1))) << "fix " << n;
        }
        fBrain.StopCollection();
        DeliverAllPendingMessages();
        EXPECT_TRUE(boxes.Requests().empty());
    }
    // The latest run's latitude and longitude columns hold the fixes, once each and in order, and the
    // time column their times.
    void ExpectFixes(const NMEAWalk& walk, int64_t first, int64_t count) {
        const std::vector<double> latitudes = ColumnValues(fBrain, ColumnOf(1));
        const std::vector<double> longitudes = ColumnValues(fBrain, ColumnOf(2));
        ASSERT_EQ(latitudes.size(), static_cast<size_t>(count));
        ASSERT_EQ(longitudes.size(), static_cast<size_t>(count));
        for (int64_t n = 0; n < count; ++n) {
            EXPECT_NEAR(latitudes[n], walk.Latitude(first + n), 1e-9) << "row " << n;
            EXPECT_NEAR(longitudes[n], walk.Longitude(first + n), 1e-9) << "row " << n;
        }
        ExpectTimeStamps(fBrain, count, kPeriod, 1);
    }

    std::atomic<uint32_t> fClock{0};
    std::unique_ptr<GPSPtyReceiver> fReceiver =
        std::make_unique<GPSPtyReceiver>(GPSPtyReceiver::EKind::kNMEA, 2);
    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
    ClockedGPSSource* fSource = nullptr;
};

} // namespace

TEST_F(GPSWalkRunThreadTest, EveryFixLandsOnceAndInOrderAndTheStoredRunKeepsIt) {
    const NMEAWalk walk;
    Run(walk, 0, 12);
    ExpectFixes(walk, 0, 12);
    // Stored, the run keeps its rows; a second run starts from an empty latest run.
    const std::wstring latitudeName = fBrain.FindOrCreateLatestDataSet()->GetColumn(ColumnOf(1))->GetName();
    const uint32_t storedID = fBrain.StoreLatestRun(true);
    Run(walk, 12, 6);
    ExpectFixes(walk, 12, 6);
    GDataSet* stored = fApp.GetDataWorld()->GetDataSetByID(storedID);
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(stored, fBrain.FindOrCreateLatestDataSet());
    GColumn* storedLatitudes = stored->GetColumnByName(latitudeName);
    ASSERT_NE(storedLatitudes, nullptr);
    ASSERT_EQ(storedLatitudes->GetNumRows(), 12u);
    for (uint32_t r = 0; r < 12; ++r) {
        double value = NAN;
        storedLatitudes->GetValue(r, value, true);
        EXPECT_NEAR(value, walk.Latitude(r), 1e-9) << "stored row " << r;
    }
}

// Bad bytes between the fixes are passed over: every fix still lands once, in order.
TEST_F(GPSWalkRunThreadTest, BadBytesBetweenTheFixesLoseNoRow) {
    const struct {
        const char* what;
        std::string noise;
    } cases[] = {
        {"garbage bytes", std::string("\x01\xFF\x00garbage\x80\x7F\r\n", 15)},
        {"a sentence without its line end", "$GPGGA,123519,4807.038,N,01131.0"},
        {"a sentence longer than any", "$GPGSV," + std::string(3000, '7') + "\r\n"},
        {"a wrong checksum on another sentence", NMEAWalk::SentenceWithBadChecksum("GPGSV,1,1,0")},
        {"a position with empty fields", NMEAWalk::Sentence("GPGGA,123519,,,,,0,00,,,M,,M,,")},
        {"a position out of range",
         NMEAWalk::Sentence("GPGGA,123519,9999.999,N,99999.999,E,1,08,0.9,1e999,M,,M,,")},
        {"two sentences run together", "$GPGGA,1$GPGGA,123519,4807.038,N\r\n"},
    };
    const NMEAWalk walk;
    int64_t first = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture traces;
        Run(walk, first, 4, c.noise);
        ExpectFixes(walk, first, 4);
        first += 4;
    }
}

// A fix whose fields cannot be a position on the earth gives a row of unknown position, not a wrong
// one; the rows before it stay.
TEST_F(GPSWalkRunThreadTest, AFixOutOfRangeIsAnUnknownPosition) {
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"latitude beyond the pole", "GPGGA,123519,9100.000,N,00007.500,W,1,08,0.9,30.0,M,46.9,M,,"},
        {"longitude beyond the date line", "GPGGA,123519,5130.000,N,18100.000,W,1,08,0.9,30.0,M,46.9,M,,"},
        {"minutes of 60 or more", "GPGGA,123519,5175.000,N,00007.500,W,1,08,0.9,30.0,M,46.9,M,,"},
        {"a number that is no number", "GPGGA,123519,51ab.000,N,00007.500,W,1,08,0.9,30.0,M,46.9,M,,"},
    };
    const NMEAWalk walk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture traces;
        fSource->GetDeviceIO()->ClearIO();
        Put(NMEAWalk::Sentence(c.body));
        ASSERT_TRUE(fSource->UpdateGPSLocation());
        EXPECT_TRUE(std::isnan(fSource->GetGPSLatitude()));
        EXPECT_TRUE(std::isnan(fSource->GetGPSLongitude()));
        Put(walk.Sentences(3));
        ASSERT_TRUE(fSource->UpdateGPSLocation());
        EXPECT_NEAR(fSource->GetGPSLatitude(), walk.Latitude(3), 1e-9);
    }
}

// A receiver that falls silent, or whose port goes away, mid-run: the run ends by itself within the
// receiver's time-outs, every row collected stays, one message names the receiver; once a receiver
// is on the port again, a source on it connects.
TEST_F(GPSWalkRunThreadTest, ALostReceiverEndsTheRunWithItsRowsAndConnectsAgainWhenBack) {
    const struct {
        const char* what;
        bool unplug;
    } cases[] = {{"the receiver falls silent", false}, {"the port goes away", true}};
    const NMEAWalk walk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture traces;
        // The source on a link to the receiver, as the serial ports' folder lists it.
        LinkFolder folder;
        const std::string link = folder.Link("ttyACM37", fReceiver->GetSlavePath());
        ASSERT_FALSE(link.empty());
        fBrain.RemoveSource(fSource->GetID());
        DeliverAllPendingMessages();
        ASSERT_NO_FATAL_FAILURE(Connect(link));
        const uint32_t sourceID = fSource->GetID();
        const std::wstring description = fSource->GetSourceDescription(false);

        // The run of the case before is stored: this one starts without a question.
        fBrain.StoreLatestRun(false);
        SetTimeBasedRun(fBrain, kPeriod, 1000.0);
        fClock = 0;
        Put(walk.Sentences(0));
        ASSERT_TRUE(fSource->UpdateGPSLocation());
        StScriptMessageBoxes boxes;
        ASSERT_EQ(fBrain.StartCollection(true), 0);
        ASSERT_TRUE(WaitForRows(1));
        for (int64_t n = 1; n < 4; ++n) {
            Put(walk.Sentences(n));
            fClock = static_cast<uint32_t>(n * kPeriod * 1000);
            ASSERT_TRUE(WaitForRows(static_cast<size_t>(n + 1)));
        }
        // The source goes with the receiver: its column is known from here on by its ID.
        const uint32_t latitudeColumn = ColumnOf(1);
        const std::vector<double> before = ColumnValues(fBrain, latitudeColumn);
        if (c.unplug) {
            fReceiver->CloseMaster();
            folder.Remove("ttyACM37");
        } else {
            fReceiver->Hold(true);
        }
        // The run goes on sampling on its clock until the receiver is given up.
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::seconds(15);
        for (int64_t n = 4; IsOnline(fBrain, sourceID) && std::chrono::steady_clock::now() < end; ++n) {
            fClock = static_cast<uint32_t>(n * kPeriod * 1000);
            for (int32_t i = 0; i < 10; ++i) {
                Tick();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        DeliverAllPendingMessages();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 6.0) << "the receiver's time-outs are 2 s and 2 s more";
        EXPECT_FALSE(fBrain.IsCollecting());
        ExpectKeptOfflineWithNotice(fBrain, sourceID, boxes, description, c.what);
        // The fixes read before stay, in order; a row sampled after may hold the last fix or none.
        const std::vector<double> kept = ColumnValues(fBrain, latitudeColumn);
        ASSERT_GE(kept.size(), before.size());
        for (size_t r = 0; r < before.size(); ++r)
            EXPECT_NEAR(kept[r], walk.Latitude(static_cast<int64_t>(r)), 1e-9) << "row " << r;
        for (size_t r = before.size(); r < kept.size(); ++r)
            EXPECT_TRUE(std::isnan(kept[r]) || std::fabs(kept[r] - walk.Latitude(3)) < 1e-9) << "row " << r;

        // Back: a receiver on the port again (a new line under the same name) connects.
        fReceiver = std::make_unique<GPSPtyReceiver>(GPSPtyReceiver::EKind::kNMEA, 2);
        ASSERT_TRUE(fReceiver->IsReady());
        ASSERT_EQ(folder.Link("ttyACM37", fReceiver->GetSlavePath()), link);
        ASSERT_NO_FATAL_FAILURE(Connect(link));
    }
}
