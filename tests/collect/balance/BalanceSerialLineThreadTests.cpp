// The balance source on a true serial line: a scripted balance on a pseudo-terminal's master, the
// source's serial transport on the slave at 2400 baud. The connection test tells the two models
// apart by their version replies; a reading passes over acknowledgements, fails at once on a
// refusal and is tried once more; the unit is stepped until it is the sensor's; the tare command
// follows the model; the collect handler takes one reading per period on its clock.
#include "BalanceEmulator.h"
#include "BalancePtyPeer.h"
#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"
#include "support/TestApplication.h"

#include "collect/balance/GKDXCollectHandlerOhausScoutPro.h"
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "devices/GDeviceIO.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GUSBDevices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The balance source with its waits shortened (the pseudo-terminal answers at once) and recorded.
class PtyBalanceSource : public GKDXOhausScoutProSource {
public:
    using GKDXOhausScoutProSource::GKDXOhausScoutProSource;
    // Called at each wait with its length, before the short real one.
    std::function<void(int32_t)> onPause;
    std::vector<int32_t> pauses;
    // The waits as long as the balance's, for a balance that is slow to answer.
    bool fullWaits = false;
    // Each wait this many times longer than asked, as on a busy machine.
    int32_t stretch = 1;

protected:
    void Pause(int32_t milliseconds) override {
        pauses.push_back(milliseconds);
        if (onPause)
            onPause(milliseconds);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(stretch * (fullWaits ? milliseconds : std::min(milliseconds, 20))));
    }
};

// The balance's collect handler on a clock the test sets, with the run configured by hand.
class ClockedBalanceHandler : public GKDXCollectHandlerOhausScoutPro {
public:
    using GKDXCollectHandlerOhausScoutPro::GKDXCollectHandlerOhausScoutPro;
    void Configure(double deltaT) {
        BuildSensorLists();
        SetChannelCount(1);
        SetRealDeltaT(deltaT);
        SetCollectsTime(true);
        SizePendingData(GetMinPendingDataSize(), 2);
        GetSharedData().assign(2, SSharedColumnData());
        GetSharedData()[1].m_channel = 0;
    }
    std::vector<double> Values(size_t record) const { return GetSharedData()[record].m_values; }
    uint32_t clockMS = 0;

protected:
    uint32_t GetClockMS() const override { return clockMS; }
};

// A balance of either model with a list of units it steps through; it prints a reading in its
// current unit with that unit's places. It lives on the peer's thread.
struct ScriptedBalance {
    uint8_t model = GKDXOhausScoutProSource::kModelScoutPro;
    std::vector<std::string> units{"g", "kg", "lb", "oz"};
    std::vector<int32_t> places{2, 4, 3, 1};
    size_t unit = 0;
    double reading = 12.34;

    std::string Print() const {
        char line[64];
        std::snprintf(line, sizeof line, "%10.*f %s\r\n", places[unit], reading, units[unit].c_str());
        return line;
    }
    std::string operator()(const std::string& command) {
        if (command == "V")
            return model == GKDXOhausScoutProSource::kModelScoutPro ? "SCOUT PRO VER:1.25\r\n" : "ES\r\n";
        if (command == "PV")
            return model == GKDXOhausScoutProSource::kModelAdventurerPro ? "ADVENTURER PRO-2.10\r\n"
                                                                         : "ES\r\n";
        if (command == "P")
            return Print();
        if (model == GKDXOhausScoutProSource::kModelAdventurerPro && command == "U") {
            unit = (unit + 1) % units.size();
            return "OK!\r\n";
        }
        if (model == GKDXOhausScoutProSource::kModelScoutPro && command.size() >= 2 &&
            command.back() == 'M') {
            unit = static_cast<size_t>(std::stoi(command.substr(0, command.size() - 1))) % units.size();
            return "OK!\r\n";
        }
        return std::string();
    }
};

class BalanceSerialLineThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        ASSERT_TRUE(fPeer.IsReady());
        fSource =
            static_cast<PtyBalanceSource*>(fBrain.AddSource(std::make_unique<PtyBalanceSource>(&fBrain)));
        const GPortRef port(GPortRef::kPortSerial, fPeer.GetSlavePathWide(), fPeer.GetSlavePathWide(), 0, 0);
        fSource->InitDevice(port);
        fSource->OpenDevice(port);
        fSource->ConfigureSerialDevice(fSource->GetDeviceIO());
        ASSERT_TRUE(fSource->IsDeviceOpen());
    }
    void TearDown() override { DeleteAllPendingMessages(); }

    // The balance answers as the script does.
    void Script(const ScriptedBalance& balance) { fPeer.SetResponder(ScriptedBalance(balance)); }
    // The balance answers the print command with the bytes.
    void AnswerPrint(const std::string& bytes) {
        fPeer.SetResponder(
            [bytes](const std::string& command) { return command == "P" ? bytes : std::string(); });
    }
    // Waits (at most two seconds) until what the peer wrote reaches the source's side of the line.
    void WaitForBytes() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (fSource->KDXBytesAvailableFromInterface() <= 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Connected as that model, commands forgotten.
    void Connect(uint8_t model) {
        ScriptedBalance balance;
        balance.model = model;
        Script(balance);
        ASSERT_EQ(fSource->KDXTestConnection(), 0);
        ASSERT_EQ(fSource->GetModel(), model);
        fPeer.ClearCommands();
    }
    // A run's time column and the balance's sensor on its channel, with the handler that collects it:
    // the sensor's column.
    uint32_t AddRunColumns() {
        AddTimeColumn(fBrain);
        fSource->KDXCreateCollectHandler();
        EXPECT_TRUE(fBrain.ConnectSensorToChannel(fSource->GetID(), 1, L"OHAUS", 0, false));
        GKDXSensor* sensor = fBrain.GetSensorForChannelIndex(fSource->GetID(), 1);
        if (sensor == nullptr || sensor->GetColumnIDs().empty()) {
            ADD_FAILURE() << "the balance's sensor has no column";
            return 0;
        }
        return sensor->GetColumnIDs().front();
    }
    GKDXSensor* AddBalanceSensor() {
        return fBrain.AddSensor(CatalogueSensor(L"OHAUS", fSource->GetID(), 1));
    }

    BalancePtyPeer fPeer;
    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
    PtyBalanceSource* fSource = nullptr;
};

} // namespace

TEST_F(BalanceSerialLineThreadTest, TheConnectionTestTellsTheModelsApart) {
    struct Case {
        const char* name;
        BalancePtyPeer::Responder responder;
        int32_t answer;
        uint8_t model;
        double version;
        std::wstring versionText;
        std::vector<std::string> commands;
    };
    auto replies = [](std::string v, std::string pv) {
        return [v, pv](const std::string& command) { return command == "V" ? v : command == "PV" ? pv : ""; };
    };
    const Case cases[] = {
        {"Scout Pro", replies("SCOUT PRO VER:1.25\r\n", ""), 0, 0, 1.25, L"SCOUT PRO VER:1.25", {"V"}},
        {"Scout Pro after an acknowledgement",
         replies("OK!\r\nBAL SCOUT PRO :3\r\n", ""),
         0,
         0,
         3.0,
         L"BAL SCOUT PRO :3",
         {"V"}},
        {"Adventurer Pro",
         replies("", "ADVENTURER PRO-2.10\r\n"),
         0,
         1,
         2.1,
         L"ADVENTURER PRO-2.10",
         {"V", "PV"}},
        {"Adventurer Pro refuses V",
         replies("ES\r\n", "ADVENTURER PRO-4\r\n"),
         0,
         1,
         4.0,
         L"ADVENTURER PRO-4",
         {"V", "PV"}},
        {"the Adventurer text not at the start",
         replies("", "AN ADVENTURER PRO-2\r\n"),
         -1,
         0,
         -1.0,
         L"",
         {"V", "PV"}},
        {"both refused", replies("ES\r\n", "ES\r\n"), -1, 0, -1.0, L"", {"V", "PV", "V"}},
        {"silent", replies("", ""), -1, 0, -1.0, L"", {"V", "PV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BalancePtyPeer peer(c.responder);
        ASSERT_TRUE(peer.IsReady());
        PtyBalanceSource source(&fBrain);
        const GPortRef port(GPortRef::kPortSerial, peer.GetSlavePathWide(), peer.GetSlavePathWide(), 0, 0);
        source.InitDevice(port);
        // The test opens a closed device itself.
        EXPECT_EQ(source.KDXTestConnection(), c.answer);
        EXPECT_EQ(peer.GetLineBaudRate(), 2400);
        EXPECT_EQ(source.GetModel(), c.model);
        EXPECT_DOUBLE_EQ(source.GetVersionNumber(), c.version);
        EXPECT_EQ(source.GetVersionText(), c.versionText);
        EXPECT_EQ(peer.Commands(), c.commands);
        EXPECT_EQ(source.GetBuiltInSensorIDName(), L"OHAUS");
    }
    PtyBalanceSource unplugged(&fBrain);
    EXPECT_EQ(unplugged.KDXTestConnection(), -1) << "no device";
    const std::wstring gone = Wide(MakeTestFolder("unplugged-balance") + "/ttyUSB0");
    unplugged.InitDevice(GPortRef(GPortRef::kPortSerial, gone, gone, 0, 0));
    TraceCapture traces;
    EXPECT_EQ(unplugged.KDXTestConnection(), -1) << "a device that does not open";
}

TEST_F(BalanceSerialLineThreadTest, AReadingPassesOverAcknowledgementsAndFailsOnARefusal) {
    fSource->KDXCreateCollectHandler();
    struct Case {
        const char* name;
        std::string printed;
        std::string retryLine; // put on the line during the retry wait
        bool read;
        double value;
    };
    const Case cases[] = {
        {"a reading", "      12.34 g\r\n", "", true, 12.34},
        {"an acknowledgement before it", "OK!\r\n     -3.25 g\r\n", "", true, -3.25},
        {"refused", "ES\r\n", "", false, 0.0},
        {"nothing, then the line in the retry", "", "      7.00 g\r\n", true, 7.0},
        {"an unreadable line, and nothing more", "Unstable weighing, please wait......\r\n", "", false, 0.0},
        {"a short line, then a good one", "  1.0\r\n", "      0.50 g\r\n", true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerPrint(c.printed);
        fPeer.ClearCommands();
        fSource->pauses.clear();
        fSource->onPause = [&](int32_t ms) {
            if (ms == 300 && !c.retryLine.empty())
                fPeer.SendNow(c.retryLine);
            // The command wait: a loaded machine must not turn a prompt answer into a late one.
            if (ms == 10 && fPeer.WaitForCommands(1) && !c.printed.empty())
                WaitForBytes();
        };
        double value = -1.0;
        EXPECT_EQ(fSource->QueryForLiveData(1, &value), c.read);
        EXPECT_NEAR(value, c.value, 1e-9);
        // One print command; the retry reads again without asking again.
        EXPECT_EQ(fPeer.Commands(), std::vector<std::string>{"P"});
        const bool retried = std::count(fSource->pauses.begin(), fSource->pauses.end(), 300) == 1;
        EXPECT_EQ(retried, !c.retryLine.empty() || !c.read);
        fSource->onPause = nullptr;
        fSource->GetDeviceIO()->ClearIO();
    }
}

TEST_F(BalanceSerialLineThreadTest, TheUnitIsSteppedUntilItIsTheSensors) {
    struct Case {
        const char* name;
        uint8_t model;
        const wchar_t* calibration;
        const wchar_t* maxTries;
        std::vector<std::string> unitCommands;
        bool message;
        int32_t places; // the calibration's display places afterwards
    };
    const Case cases[] = {
        {"the units already match", 0, L"OHAUS_G", L"8", {}, false, 2},
        {"Scout Pro steps by number", 0, L"OHAUS_LB", L"8", {"0M", "1M", "2M"}, false, 3},
        {"reached on the last try", 0, L"OHAUS_LB", L"3", {"0M", "1M", "2M"}, false, 3},
        {"never reached", 0, L"OHAUS_LB", L"2", {"0M", "1M"}, true, 4},
        {"a unit the balance lacks", 0, L"OHAUS_CT", L"5", {"0M", "1M", "2M", "3M", "4M"}, true, 2},
        {"Adventurer Pro steps with U", 1, L"OHAUS_OZ", L"8", {"U", "U", "U"}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fBrain.RemoveSensorsOfSource(fSource->GetID());
        ASSERT_NO_FATAL_FAILURE(Connect(c.model));
        GKDXSensor* sensor = AddBalanceSensor();
        ASSERT_NE(sensor, nullptr);
        SCalibrationRecord wanted;
        ASSERT_TRUE(sensor->FindCalibrationByIDName(c.calibration, &wanted));
        StReplaceKeyText tries(L"IDSX_OHAUS_MAX_NUM_UNITS", c.maxTries);
        StScriptMessageBoxes boxes;
        fPeer.ClearCommands();
        // The sensor tells its source of the new calibration.
        sensor->ChangeCalibration(wanted, false, true);
        std::vector<std::string> unitCommands;
        for (const std::string& command : fPeer.Commands())
            if (command != "P")
                unitCommands.push_back(command);
        EXPECT_EQ(unitCommands, c.unitCommands);
        ASSERT_EQ(boxes.Requests().size(), c.message ? 1u : 0u);
        if (c.message)
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_OHAUS_UNIT_NOT_FOUND_MESSAGE"));
        SCalibrationRecord now;
        ASSERT_TRUE(sensor->GetCurrentCalibrationRecord(&now));
        EXPECT_EQ(now.m_NumPlaces, c.places) << "the places the balance printed last";
    }
    // A source not on a port leaves the balance alone.
    fPeer.ClearCommands();
    fSource->SetPortType(GPortRef::kPortOffline);
    fSource->CalibrationChanged(fBrain.GetSensorForChannelIndex(fSource->GetID(), 1));
    EXPECT_TRUE(fPeer.Commands().empty());
}

// Another device's set-up brings the balance's calibration back as it was: the balance, which printed
// that unit last, is not asked again (before, its unit step ran each time, a window titled with its
// port flashing while the other device connected); a new unit is stepped to as before, and a balance
// connected again is asked afresh.
TEST_F(BalanceSerialLineThreadTest, ABalanceThatPrintedTheWantedUnitLastIsNotAskedAgain) {
    ASSERT_NO_FATAL_FAILURE(Connect(GKDXOhausScoutProSource::kModelScoutPro));
    GKDXSensor* sensor = AddBalanceSensor();
    ASSERT_NE(sensor, nullptr);
    SCalibrationRecord grams;
    SCalibrationRecord pounds;
    ASSERT_TRUE(sensor->FindCalibrationByIDName(L"OHAUS_G", &grams));
    ASSERT_TRUE(sensor->FindCalibrationByIDName(L"OHAUS_LB", &pounds));
    StScriptMessageBoxes boxes;
    const struct {
        const char* what;
        const SCalibrationRecord& calibration;
        bool reconnect;
        bool asked;
        int32_t places; // the places the balance printed in the unit
    } steps[] = {
        {"a unit of the person's choice", pounds, false, true, 3},
        {"the same unit brought back", pounds, false, false, 3},
        {"again", pounds, false, false, 3},
        {"another unit", grams, false, true, 2},
        {"the balance connected again", grams, true, true, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.reconnect)
            ASSERT_NO_FATAL_FAILURE(Connect(GKDXOhausScoutProSource::kModelScoutPro));
        fPeer.ClearCommands();
        sensor->ChangeCalibration(step.calibration, false, true);
        EXPECT_EQ(!fPeer.Commands().empty(), step.asked);
        SCalibrationRecord now;
        ASSERT_TRUE(sensor->GetCurrentCalibrationRecord(&now));
        EXPECT_EQ(now.m_NumPlaces, step.places) << "the places the balance printed last";
    }
}

// A balance that stopped answering while another device connects: the live readouts' exchange still
// holds its line, and the unit step gets no answer. It is not stepped through its units and no word of
// units is said: its loss is told as such.
TEST_F(BalanceSerialLineThreadTest, ABalanceThatGivesNoAnswerIsNotSteppedThroughItsUnits) {
    ASSERT_NO_FATAL_FAILURE(Connect(GKDXOhausScoutProSource::kModelScoutPro));
    GKDXSensor* sensor = AddBalanceSensor();
    ASSERT_NE(sensor, nullptr);
    SCalibrationRecord pounds;
    ASSERT_TRUE(sensor->FindCalibrationByIDName(L"OHAUS_LB", &pounds));
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    bool release = false;
    std::thread holder([&] {
        GDeviceIO* io = fSource->GetDeviceIO();
        const bool locked = io->Lock();
        {
            std::lock_guard<std::mutex> guard(lock);
            held = true;
        }
        changed.notify_all();
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return release; });
        if (locked)
            io->Unlock();
    });
    {
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(30), [&] { return held; }));
    }
    StReplaceKeyText tries(L"IDSX_OHAUS_MAX_NUM_UNITS", L"8");
    StScriptMessageBoxes boxes;
    int32_t misses = 0;
    {
        const StAllowDeviceLockMisses allowed;
        const TraceCapture traces;
        sensor->ChangeCalibration(pounds, false, true);
        const std::wstring text = traces.Text();
        for (size_t at = text.find(L"write without the device lock"); at != std::wstring::npos;
             at = text.find(L"write without the device lock", at + 1))
            ++misses;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        release = true;
    }
    changed.notify_all();
    holder.join();
    EXPECT_TRUE(boxes.Requests().empty()) << "a message about units for a balance that gave no answer";
    // The print command that got no answer, and no unit command after it.
    EXPECT_EQ(misses, 1);
}

TEST_F(BalanceSerialLineThreadTest, TheTareCommandFollowsTheModel) {
    struct Case {
        uint8_t model;
        const char* tare;
    };
    for (const Case& c : {Case{GKDXOhausScoutProSource::kModelScoutPro, "T"},
                          Case{GKDXOhausScoutProSource::kModelAdventurerPro, "Z"}}) {
        SCOPED_TRACE(c.tare);
        ASSERT_NO_FATAL_FAILURE(Connect(c.model));
        EXPECT_EQ(fSource->KDXZeroSensors({1}), 1);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (fPeer.Commands().empty() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(fPeer.Commands(), std::vector<std::string>{c.tare});
    }
}

TEST_F(BalanceSerialLineThreadTest, TheHandlerReadsOncePerPeriodOnItsClock) {
    ASSERT_NO_FATAL_FAILURE(Connect(GKDXOhausScoutProSource::kModelScoutPro));
    ASSERT_NE(AddBalanceSensor(), nullptr);
    fPeer.ClearCommands();
    auto owned = std::make_unique<ClockedBalanceHandler>(fSource);
    ClockedBalanceHandler* handler = owned.get();
    fSource->KDXAddCollectHandler(std::move(owned));
    EXPECT_TRUE(handler->IsSlowCollection());
    handler->Configure(1.0);
    handler->StartCollection();
    AnswerPrint("      12.34 g\r\n");
    handler->clockMS = 5000;
    EXPECT_EQ(handler->DoRetrieveData(), 0);
    EXPECT_EQ(handler->GetSamplesTaken(), 1u) << "the first pass reads at once";
    handler->clockMS = 5600;
    EXPECT_EQ(handler->DoRetrieveData(), 0);
    EXPECT_EQ(handler->GetSamplesTaken(), 1u) << "0.6 s after the start";
    EXPECT_EQ(fPeer.Commands().size(), 1u) << "no reading asked for";
    // The second reading is refused: a NaN point, not a gap.
    AnswerPrint("ES\r\n");
    handler->clockMS = 6000;
    EXPECT_EQ(handler->DoRetrieveData(), 0);
    EXPECT_EQ(handler->GetSamplesTaken(), 2u) << "1.0 s after the start";
    AnswerPrint("      -0.10 g\r\n");
    handler->clockMS = 7001;
    EXPECT_EQ(handler->DoRetrieveData(), 0);
    EXPECT_EQ(handler->GetSamplesTaken(), 3u);
    handler->StopCollection();
    const std::vector<double> values = handler->Values(1);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 12.34, 1e-9);
    EXPECT_TRUE(std::isnan(values[1]));
    EXPECT_NEAR(values[2], -0.10, 1e-9);
    const std::vector<double> times = handler->Values(0);
    ASSERT_EQ(times.size(), 3u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], static_cast<double>(i), 1e-9);
}

TEST_F(BalanceSerialLineThreadTest, AnOfflineOrClosedBalanceIsNotPrepared) {
    fSource->KDXCreateCollectHandler();
    GKDXCollectHandler* handler = fSource->GetCollectHandler(0);
    ASSERT_NE(handler, nullptr);
    fSource->GetDeviceIO()->Close();
    EXPECT_EQ(handler->PrepareForStart(), -1);
    fSource->SetPortType(GPortRef::kPortOffline);
    EXPECT_EQ(handler->PrepareForStart(), -1);
}

TEST_F(BalanceSerialLineThreadTest, ARunTakesOneReadingPerSecondAndARefusedOneIsNaN) {
    ASSERT_NO_FATAL_FAILURE(Connect(GKDXOhausScoutProSource::kModelScoutPro));
    // The balance answers each print at once: a loaded machine must not make it late. The wait after
    // each print of the run lasts until its answer is on the line.
    auto prompt = std::make_shared<std::atomic<bool>>(false);
    fSource->onPause = [this, prompt](int32_t ms) {
        if (ms == 10 && *prompt)
            WaitForBytes();
    };
    const uint32_t column = AddRunColumns();
    ASSERT_NE(column, 0u);
    // The second reading of the run is refused, and its retry finds nothing.
    int prints = 0;
    fPeer.SetResponder([&prints](const std::string& command) -> std::string {
        if (command != "P")
            return "";
        ++prints;
        return prints == 2 ? "ES\r\n" : "     " + std::to_string(prints) + ".50 g\r\n";
    });
    fPeer.ClearCommands();
    SetTimeBasedRun(fBrain, 1.0, 2.0);
    StScriptMessageBoxes boxes;
    *prompt = true;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    CollectTicks(
        fBrain, [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }, 10);
    *prompt = false;
    const std::vector<double> values = ColumnValues(fBrain, column);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 1.5, 1e-9);
    EXPECT_TRUE(std::isnan(values[1]));
    EXPECT_NEAR(values[2], 3.5, 1e-9);
    ExpectTimeStamps(fBrain, 3, 1.0, 1);
    // The run asked three times: a refusal is not retried (the third reading is print 3). Live readouts
    // may ask again once the run has ended.
    const std::vector<std::string> commands = fPeer.Commands();
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 3),
              (std::vector<std::string>{"P", "P", "P"}));
    // The count goes with this test; the peer outlives it.
    fPeer.SetResponder(nullptr);
}

// A balance that answers its commands late. A reading that comes is taken while it still answers the
// print asked (at the next reading, when it missed its own): a slow balance gives readings. One print is
// asked at a time, so that an answer on its way is never taken for a later print's: every print asked
// is read as a reading, but for the one the run's end leaves waiting. The live readouts read it too.
TEST_F(BalanceSerialLineThreadTest, ABalanceThatAnswersLateGivesItsReadingsInOrder) {
    struct Case {
        const char* name;
        int32_t delayMS;
        bool firstOnly;  // late with its first answer only (as on a loaded machine), then prompt
        size_t readings; // at least, of the run's six rows
    };
    const Case cases[] = {
        {"prompt", 0, false, 6},
        {"late once, then prompt", 500, true, 5},
        {"half a second late", 500, false, 3},
        {"a second and a half late", 1500, false, 2},
    };
    ASSERT_NO_FATAL_FAILURE(Connect(GKDXOhausScoutProSource::kModelScoutPro));
    fSource->fullWaits = true;
    const uint32_t column = AddRunColumns();
    ASSERT_NE(column, 0u);
    fBrain.TurnOffLiveReadouts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A loaded machine may hold a prompt answer past the source's wait for it, as a late balance
        // does: a prompt balance gives every reading in one of three runs.
        const int32_t tries = c.delayMS == 0 ? 3 : 1;
        for (int32_t attempt = 1; attempt <= tries; ++attempt) {
            SCOPED_TRACE(attempt);
            bool retry = false;
            // Each print a gram more than the one before.
            auto balance = std::make_shared<BalanceEmulator>(BalanceEmulator::EModel::kScoutPro, 10.0, 1.0);
            fPeer.SetResponder([balance](const std::string& command) { return balance->Answer(command); });
            fPeer.SetAnswerDelay(std::chrono::milliseconds(c.delayMS));
            fPeer.ClearCommands();
            SetTimeBasedRun(fBrain, 1.0, 5.0);
            StScriptMessageBoxes boxes;
            ASSERT_EQ(fBrain.StartCollection(true), 0);
            if (c.firstOnly) {
                ASSERT_TRUE(fPeer.WaitForCommands(1));
                fPeer.SetAnswerDelay(std::chrono::milliseconds(0));
            }
            CollectTicks(
                fBrain, [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }, 15);
            const std::vector<std::string> commands = fPeer.Commands();
            const std::vector<double> printed = balance->Printed();
            const std::vector<double> values = ColumnValues(fBrain, column);
            ASSERT_EQ(values.size(), 6u);
            std::vector<double> readings;
            std::copy_if(values.begin(), values.end(), std::back_inserter(readings),
                         [](double v) { return std::isfinite(v); });
            if (readings.size() < c.readings && attempt < tries)
                retry = true;
            else
                EXPECT_GE(readings.size(), c.readings);
            // The balance's prints, in order: none thrown away, none taken twice.
            ASSERT_LE(readings.size(), printed.size());
            EXPECT_EQ(readings, std::vector<double>(printed.begin(), printed.begin() + readings.size()));
            const size_t asked = static_cast<size_t>(std::count(commands.begin(), commands.end(), "P"));
            EXPECT_EQ(asked, commands.size()) << "only prints asked";
            EXPECT_LE(asked, readings.size() + 1)
                << "a print asked while the answer of one before was on its way";
            EXPECT_TRUE(boxes.Requests().empty()) << "a slow balance was taken for lost";
            // The live readouts between runs read it too.
            fBrain.EnableLiveReadouts();
            bool live = false;
            for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
                 !live && std::chrono::steady_clock::now() < end;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                fBrain.Message(kMsgKDXLiveReadoutTick, nullptr);
                DeliverAllPendingMessages();
                const std::vector<double> since = balance->Printed();
                for (const SLiveValueInfo& value : fSource->GetChannelValues())
                    live = live || std::find(since.begin() + printed.size(), since.end(), value.m_value) !=
                                       since.end();
            }
            fBrain.TurnOffLiveReadouts();
            EXPECT_TRUE(live) << "no live reading";
            // The answers still on their way are not the next case's.
            fPeer.SetAnswerDelay(std::chrono::milliseconds(0));
            std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMS + 100));
            fSource->GetDeviceIO()->ClearIO();
            if (!retry)
                break;
        }
    }
    fPeer.SetResponder(nullptr);
}

// Another family's question reached the balance's line just before its connection test: the power
// meter's probe of a new USB-serial adapter ("#V,R,0;" and the meter's line end, LF CR) leaves the
// balance a command begun, which the version request ends, and the balance refuses the whole; or the
// balance's refusal of a foreign line comes after the line was cleared, ahead of its version. Or the
// balance is slow, and its version comes after the next request. Either model still connects at the
// first try, with its own version.
TEST_F(BalanceSerialLineThreadTest, ABalanceConnectsAtTheFirstTryAfterAnotherDevicesQuestion) {
    struct Case {
        const char* name;
        BalanceEmulator::EModel model;
        bool adapterProbe; // the meter's probe of USB-serial adapters asked the balance first
        bool lateRefusal;  // a refusal of a foreign line reaches the source ahead of the version
        int32_t answerDelayMS;
        double version;
        std::vector<std::string> commands;
        int32_t stretch = 1; // the source's pauses last this many times longer than asked
    };
    const std::string probed = "#V,R,0;\n\rV";
    const auto scout = BalanceEmulator::EModel::kScoutPro;
    const auto adventurer = BalanceEmulator::EModel::kAdventurerPro;
    const Case cases[] = {
        {"Scout Pro after the adapter probe", scout, true, false, 0, 1.25, {probed, "PV", "V"}},
        {"Adventurer Pro after the adapter probe", adventurer, true, false, 0, 2.1, {probed, "PV"}},
        {"Scout Pro, a late refusal ahead of its version", scout, false, true, 0, 1.25, {"V", "PV", "V"}},
        {"Adventurer Pro, a late refusal ahead of its version", adventurer, false, true, 0, 2.1, {"V", "PV"}},
        // Its version comes within the wait of the Adventurer Pro's request.
        {"Scout Pro slow to answer", scout, false, false, 1500, 1.25, {"V", "PV"}},
        {"Scout Pro slow to answer on a busy machine", scout, false, false, 1500, 1.25, {"V", "PV"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto balance = std::make_shared<BalanceEmulator>(c.model);
        std::atomic<bool> refusalDue{c.lateRefusal};
        BalancePtyPeer peer([balance, &refusalDue](const std::string& command) {
            const std::string answer = balance->Answer(command);
            return refusalDue.exchange(false) ? "ES\r\n" + answer : answer;
        });
        ASSERT_TRUE(peer.IsReady());
        peer.SetAnswerDelay(std::chrono::milliseconds(c.answerDelayMS));
        if (c.adapterProbe)
            EXPECT_EQ(ProbeUSBSerialAdapter(peer.GetSlavePathWide()), kUSBSerialBalance);
        PtyBalanceSource source(&fBrain);
        source.stretch = c.stretch;
        const GPortRef port(GPortRef::kPortSerial, peer.GetSlavePathWide(), peer.GetSlavePathWide(), 0, 0);
        source.InitDevice(port);
        EXPECT_EQ(source.KDXTestConnection(), 0);
        const uint8_t model = c.model == scout ? GKDXOhausScoutProSource::kModelScoutPro
                                               : GKDXOhausScoutProSource::kModelAdventurerPro;
        EXPECT_EQ(source.GetModel(), model);
        EXPECT_DOUBLE_EQ(source.GetVersionNumber(), c.version);
        EXPECT_EQ(peer.Commands(), c.commands);
        RememberUSBSerialDevice(peer.GetSlavePathWide(), kUSBSerialUnknown);
    }
}
