// Whole runs of the older interface's real-time digital handler, its collect thread included, on the
// scripted interface while the test moves the one clock of the interface and the handler and
// delivers the 30 ms ticks: at the top rate with analog sensors and a photogate, every numbered record
// sent is one row, once and in order, and the photogate's events are fetched at the stop; an interface
// unplugged mid-run keeps its rows and the run ends with a notice naming it.
#include "DigitalRTTestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kTopRatePeriod = 0.004; // 250 records a second
constexpr double kRunSeconds = 60.0;

std::string FourBytes(uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A record of two 12-bit readings and the time step: sample n is the pair (n mod 4096, n / 4096).
std::vector<uint8_t> NumberedRecord(uint64_t n) {
    const uint32_t low = static_cast<uint32_t>(n % 4096) << 4;
    const uint32_t high = static_cast<uint32_t>((n / 4096) % 4096) << 4;
    const uint32_t step = n == 0 ? 0 : 40; // 0.1 ms ticks
    return {static_cast<uint8_t>(low >> 8),   static_cast<uint8_t>(low),
            static_cast<uint8_t>(high >> 8),  static_cast<uint8_t>(high),
            static_cast<uint8_t>(step >> 24), static_cast<uint8_t>(step >> 16),
            static_cast<uint8_t>(step >> 8),  static_cast<uint8_t>(step)};
}

class DigitalRTRunThreadTest : public DigitalRTFixture {
protected:
    void SetUp() override {
        DigitalRTFixture::SetUp();
        if (HasFatalFailure())
            return;
        fSource->capture = false;
        fLow = AddSensor(L"DVP", 1);
        fHigh = AddSensor(L"DVP", 2);
        fGate = AddSensor(L"KPG", 5);
        SetTimeBased(kTopRatePeriod, kRunSeconds);
        // The readings as the columns hold them, by 12-bit number.
        for (uint32_t raw = 0; raw < 4096; ++raw) {
            const double volts = static_cast<double>(raw) * 5.0 / 4095.0;
            fByValue[fLow->CalibrateValue(volts)] = raw;
        }
        // Records stream while the run samples; once it is stopped the interface sends none.
        fDevice->StreamRecords(kTopRatePeriod, [this](uint64_t n) {
            if (fStopped)
                return std::vector<uint8_t>();
            fMade = n + 1;
            return NumberedRecord(n);
        });
        fDevice->SetResponder([this](const std::string& command) {
            if (command == "s{6,0}\r" && fMade > 0)
                fStopped = true;
            return std::string();
        });
    }

    void Collect(double step, const std::function<void()>& hook = nullptr) {
        CollectTicks(
            fBrain, [&] { fClock.Advance(step); }, 30,
            [&](int32_t) {
                if (hook)
                    hook();
                return true;
            });
    }
    std::vector<double> Values(uint32_t columnID) { return ColumnValues(fBrain, columnID); }
    // The sample numbers of the rows with analog values, and their times.
    void Samples(std::vector<int64_t>* numbers, std::vector<double>* times, uint32_t lowID, uint32_t highID) {
        const std::vector<double> low = Values(lowID);
        const std::vector<double> high = Values(highID);
        GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
        const std::vector<double> time = Values(latest->GetTimeColumnID());
        for (size_t r = 0; r < low.size() && r < high.size() && r < time.size(); ++r) {
            if (std::isnan(low[r]))
                continue;
            auto lo = fByValue.find(low[r]);
            auto hi = fByValue.find(high[r]);
            ASSERT_TRUE(lo != fByValue.end() && hi != fByValue.end()) << "row " << r << " is no sample";
            numbers->push_back(static_cast<int64_t>(hi->second) * 4096 + lo->second);
            times->push_back(time[r]);
        }
    }

    GKDXSensor* fLow = nullptr;
    GKDXSensor* fHigh = nullptr;
    GKDXSensor* fGate = nullptr;
    std::map<double, uint32_t> fByValue;
    std::atomic<bool> fStopped{false};
    std::atomic<uint64_t> fMade{0};
};

} // namespace

TEST_F(DigitalRTRunThreadTest, AtTheTopRateEveryRecordIsOneRowInOrderAndTheEventsComeAtTheStop) {
    // The photogate's two events, between two records' times; fetched when the run stops.
    fDevice->SetReply("s{12,41,0}\r", "{ 2 }\r\n");
    fDevice->SetReply("s{12,41,-3,1,2}\r", FourBytes(0) + FourBytes(1));
    fDevice->SetReply("s{12,41,-2,1,2}\r", FourBytes(25005000) + FourBytes(50005000)); // 10.002 s, 20.002 s
    const uint32_t lowID = fLow->GetColumnIDs().front();
    const uint32_t highID = fHigh->GetColumnIDs().front();
    const uint32_t gateID = fGate->GetColumnIDs().front();
    StScriptMessageBoxes boxes;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    Collect(0.25);
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    EXPECT_TRUE(boxes.Requests().empty());

    std::vector<int64_t> numbers;
    std::vector<double> times;
    Samples(&numbers, &times, lowID, highID);
    const size_t expected = static_cast<size_t>(std::llround(kRunSeconds / kTopRatePeriod));
    ASSERT_GE(numbers.size(), expected) << "records of the run were lost";
    ASSERT_LE(numbers.size(), expected + 1);
    for (size_t i = 0; i < numbers.size(); ++i) {
        ASSERT_EQ(numbers[i], static_cast<int64_t>(i)) << "row " << i << ": a record lost, repeated or moved";
        ASSERT_NEAR(times[i], static_cast<double>(i) * kTopRatePeriod, 1e-6) << "row " << i;
    }

    const std::vector<double> gate = Values(gateID);
    const std::vector<double> time = Values(fBrain.FindOrCreateLatestDataSet()->GetTimeColumnID());
    std::vector<std::pair<double, double>> events;
    for (size_t r = 0; r < gate.size() && r < time.size(); ++r)
        if (!std::isnan(gate[r]))
            events.emplace_back(time[r], gate[r]);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(events[0].first, 10.002, 1e-6);
    EXPECT_EQ(events[0].second, 1.0);
    EXPECT_NEAR(events[1].first, 20.002, 1e-6);
    EXPECT_EQ(events[1].second, 0.0);
}

TEST_F(DigitalRTRunThreadTest, AnInterfaceUnpluggedMidRunKeepsItsRowsAndTheRunEndsNamingIt) {
    const uint32_t lowID = fLow->GetColumnIDs().front();
    const uint32_t highID = fHigh->GetColumnIDs().front();
    const uint32_t id = fSource->GetID();
    const std::wstring description = fSource->GetSourceDescription(false);
    const GPortRef port = fSource->GetPortRef();
    fBrain.SetHotPlugHandling(true);
    StScriptMessageBoxes boxes;
    TraceCapture traces;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    uint64_t sentAtVanish = 0;
    size_t rowsAtVanish = 0;
    Collect(0.25, [&] {
        if (sentAtVanish != 0 || Values(lowID).size() < 1000)
            return;
        rowsAtVanish = Values(lowID).size();
        fDevice->Vanish();
        sentAtVanish = fMade; // no record is made once the interface is gone
        GPortRef unplugged(port);
        fBrain.Message(kMsgKDXUSBUnplugged, static_cast<GFileRef*>(&unplugged));
    });
    DeliverAllPendingMessages();
    ASSERT_FALSE(fBrain.IsCollecting());
    ASSERT_NO_FATAL_FAILURE(
        ExpectKeptOfflineWithNotice(fBrain, id, boxes, description, "the unplugged interface is kept"));

    std::vector<int64_t> numbers;
    std::vector<double> times;
    Samples(&numbers, &times, lowID, highID);
    ASSERT_GE(numbers.size(), rowsAtVanish) << "the rows read before the unplug stay";
    ASSERT_LE(numbers.size(), sentAtVanish);
    for (size_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], static_cast<int64_t>(i)) << "row " << i;
}
