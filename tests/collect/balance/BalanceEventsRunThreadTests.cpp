// Events with entry from an emulated balance on a true serial line, through the brain: Zero tares the
// balance, each Keep puts the typed entry and the balance's reading of that moment on one row, in
// order; the balance's refusals and broken lines are passed over without losing a kept row, and
// never hold the program longer than the balance's waits; an unplugged balance ends the run with its
// rows and one message naming it, and a balance back on the line connects.
#include "BalanceEmulator.h"
#include "BalancePtyPeer.h"
#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"
#include "support/TestApplication.h"

#include "collect/balance/GKDXCollectHandlerOhausScoutPro.h"
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/SEventEntryValues.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The balance's handler on the test's clock.
class ClockedHandler : public GKDXCollectHandlerOhausScoutPro {
public:
    ClockedHandler(GKDXSource* source, const std::atomic<uint32_t>* clock)
        : GKDXCollectHandlerOhausScoutPro(source), fClock(clock) {}

protected:
    uint32_t GetClockMS() const override { return fClock->load(); }

private:
    const std::atomic<uint32_t>* fClock;
};

// The balance source with its waits shortened (the pseudo-terminal answers at once) and its handler
// on the test's clock.
class ClockedBalanceSource : public GKDXOhausScoutProSource {
public:
    ClockedBalanceSource(GStdObject* parent, const std::atomic<uint32_t>* clock)
        : GKDXOhausScoutProSource(parent), fClock(clock) {}
    void KDXCreateCollectHandler() override {
        StopDataGeneration();
        DeleteCollectHandlers();
        KDXAddCollectHandler(std::make_unique<ClockedHandler>(this, fClock));
    }

protected:
    void Pause(int32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 20)));
    }

private:
    const std::atomic<uint32_t>* fClock;
};

// Types the entry into the events-with-entry dialog and confirms it.
DialogResponder TypeEntry(const std::wstring& text) {
    return [text](const std::string& name, std::any record) {
        if (name != "OSEventsWithEntryDialog")
            return false;
        std::any_cast<SEventEntryValues*>(record)->value[0] = text;
        return true;
    };
}

class BalanceEventsRunThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        AddTimeColumn(fBrain);
        ASSERT_NO_FATAL_FAILURE(Connect());
    }
    void TearDown() override {
        // The live readouts that follow a run stop with the brain, before its sensors go.
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeleteAllPendingMessages();
    }

    // A balance on a new line, its source connected by its connection test, the balance's sensor on it.
    void Connect() {
        fBalance = std::make_shared<BalanceEmulator>(BalanceEmulator::EModel::kScoutPro, 100.0, 0.5);
        std::shared_ptr<BalanceEmulator> balance = fBalance;
        fPeer = std::make_unique<BalancePtyPeer>(
            [balance](const std::string& command) { return balance->Answer(command); });
        ASSERT_TRUE(fPeer->IsReady());
        fSource = static_cast<ClockedBalanceSource*>(
            fBrain.AddSource(std::make_unique<ClockedBalanceSource>(&fBrain, &fClock)));
        const GPortRef port(GPortRef::kPortSerial, fPeer->GetSlavePathWide(), fPeer->GetSlavePathWide(), 0,
                            0);
        fSource->InitDevice(port);
        fSource->OpenDevice(port);
        fSource->ConfigureSerialDevice(fSource->GetDeviceIO());
        ASSERT_TRUE(fSource->IsDeviceOpen());
        ASSERT_EQ(fSource->KDXTestConnection(), 0);
        fSource->KDXCreateCollectHandler();
        ASSERT_TRUE(fBrain.ConnectSensorToChannel(fSource->GetID(), 1, L"OHAUS", 0, false));
        GKDXSensor* sensor = fBrain.GetSensorForChannelIndex(fSource->GetID(), 1);
        ASSERT_NE(sensor, nullptr);
        fMassColumn = sensor->GetColumnIDs().front();
    }
    // Events with entry, one entry column.
    GColumn* SetEventsWithEntry() {
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
        record.m_bTriggerEnabled = false;
        record.m_numEWEColumns = 1;
        record.SetEWEColumnHeader(0, {L"Volume", L"V", L"mL"});
        GColumn* volume =
            fBrain.FindOrCreateLatestDataSet()->AddNewColumn(L"Volume", L"V", L"mL", false, true);
        volume->m_matchTag = L"EWE1";
        return volume;
    }
    void Tick() {
        fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr);
        DeliverAllPendingMessages();
    }
    GColumn* MassColumn() { return fBrain.FindOrCreateLatestDataSet()->GetColumn(fMassColumn); }
    // The handler's next reading is due: the balance prints once more, and the ticks show it.
    double NextReading(uint32_t second) {
        const size_t printed = fBalance->Printed().size();
        fClock = second * 1000;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (fBalance->Printed().size() <= printed && std::chrono::steady_clock::now() < end) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_GT(fBalance->Printed().size(), printed) << "the balance was not asked";
        const double reading = fBalance->Printed().back();
        while (std::chrono::steady_clock::now() < end) {
            Tick();
            if (GColumn* column = MassColumn(); column != nullptr && column->m_cachedValue == reading)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return reading;
    }

    std::atomic<uint32_t> fClock{0};
    std::shared_ptr<BalanceEmulator> fBalance;
    std::unique_ptr<BalancePtyPeer> fPeer;
    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
    ClockedBalanceSource* fSource = nullptr;
    uint32_t fMassColumn = 0;
};

} // namespace

TEST_F(BalanceEventsRunThreadTest, ZeroTaresAndEachKeepPutsTheEntryBesideTheReadingOfThatMoment) {
    // Zero, before the run: the balance is tared, and reads from nothing on.
    fBrain.Message(kMsgKDXZeroSensors, nullptr);
    ASSERT_TRUE(fPeer->WaitForCommands(3));
    const auto tared = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (fBalance->Tares() == 0 && std::chrono::steady_clock::now() < tared)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(fBalance->Tares(), 1);
    EXPECT_NEAR(fBalance->NextReading(), 0.0, 1e-9);

    GColumn* volume = SetEventsWithEntry();
    StScriptMessageBoxes boxes;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    std::vector<double> kept;
    for (uint32_t event = 0; event < 6; ++event) {
        kept.push_back(NextReading(event));
        StScriptDialogs dialogs(TypeEntry(std::to_wstring(event * 5)));
        EXPECT_EQ(fBrain.Message(kMsgKDXKeep, nullptr), 0);
    }
    fBrain.StopCollection();
    DeliverAllPendingMessages();
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(ColumnValues(fBrain, volume->GetID()), (std::vector<double>{0, 5, 10, 15, 20, 25}));
    const std::vector<double> masses = ColumnValues(fBrain, fMassColumn);
    ASSERT_EQ(masses.size(), kept.size());
    for (size_t r = 0; r < kept.size(); ++r)
        EXPECT_NEAR(masses[r], kept[r], 1e-9) << "row " << r;
    // The readings after the tare started from nothing and rose as the mass did.
    EXPECT_NEAR(kept.front(), 0.0, 1e-9);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
}

// What a balance may send instead of a reading: the reading fails (no value is made up), within the
// balance's waits, and the next reading is the balance's own, not a remnant of the bad answer.
TEST_F(BalanceEventsRunThreadTest, ABadAnswerFailsOneReadingAndLeavesTheNextOneRight) {
    const struct {
        const char* what;
        std::string answer;
        bool read; // the first reading of a flood is a reading
    } cases[] = {
        {"a refusal", "ES\r\n", false},
        {"half a line", "     12.34", false},
        {"garbage bytes", std::string("\x01\xFE\x7F\x00\x80garbage", 12) + "\r\n", false},
        {"a line longer than any", std::string(5000, '7') + "\r\n", false},
        {"a flood of lines",
         [] {
             std::string lines;
             for (int i = 0; i < 200; ++i)
                 lines += "     55.00 g\r\n";
             return lines;
         }(),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture traces;
        const std::string answer = c.answer;
        fPeer->SetResponder(
            [answer](const std::string& command) { return command == "P" ? answer : std::string(); });
        double value = -1.0;
        const auto start = std::chrono::steady_clock::now();
        const bool read = fSource->QueryForLiveData(1, &value);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.5);
        EXPECT_EQ(read, c.read);
        if (read)
            EXPECT_EQ(value, 55.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The balance answers as it should again.
        std::shared_ptr<BalanceEmulator> balance = fBalance;
        fPeer->SetResponder([balance](const std::string& command) { return balance->Answer(command); });
        for (int32_t reading = 0; reading < 2; ++reading) {
            ASSERT_TRUE(fSource->QueryForLiveData(1, &value)) << "reading " << reading;
            EXPECT_NEAR(value, fBalance->Printed().back(), 1e-9) << "reading " << reading;
        }
    }
}

// The balance unplugged in a run of events: the run ends within the balance's waits with every kept
// row, one message names the balance, and a balance back on a line connects.
TEST_F(BalanceEventsRunThreadTest, AnUnpluggedBalanceEndsTheRunWithItsRowsAndConnectsWhenBack) {
    TraceCapture traces;
    GColumn* volume = SetEventsWithEntry();
    const uint32_t sourceID = fSource->GetID();
    const std::wstring description = fSource->GetSourceDescription(false);
    StScriptMessageBoxes boxes;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    std::vector<double> kept;
    for (uint32_t event = 0; event < 3; ++event) {
        kept.push_back(NextReading(event));
        StScriptDialogs dialogs(TypeEntry(std::to_wstring(event)));
        EXPECT_EQ(fBrain.Message(kMsgKDXKeep, nullptr), 0);
    }
    fPeer->CloseMaster();
    const auto start = std::chrono::steady_clock::now();
    for (uint32_t second = 3;
         IsOnline(fBrain, sourceID) && std::chrono::steady_clock::now() < start + std::chrono::seconds(10);
         ++second) {
        fClock = second * 1000;
        for (int32_t i = 0; i < 10; ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    DeliverAllPendingMessages();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
    EXPECT_FALSE(fBrain.IsCollecting());
    ExpectKeptOfflineWithNotice(fBrain, sourceID, boxes, description, "the balance was unplugged");
    EXPECT_EQ(ColumnValues(fBrain, volume->GetID()), (std::vector<double>{0, 1, 2}));
    const std::vector<double> masses = ColumnValues(fBrain, fMassColumn);
    ASSERT_EQ(masses.size(), kept.size());
    for (size_t r = 0; r < kept.size(); ++r)
        EXPECT_NEAR(masses[r], kept[r], 1e-9) << "row " << r;
    ASSERT_NO_FATAL_FAILURE(Connect());
}
