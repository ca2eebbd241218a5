// The brain's commands on connected sensors: zeroing (who is asked, who is zeroed, what the meters
// are told), the calibration dialog's outcomes (memory writes, units, other sensors, storage), a
// sensor unplugged while a dialog is open, and the follow-up of a setup change.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/SSelectNamesDlgOptions.h"

#include "CatalogueSensor.h"
#include "StatefulKDXSource.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

using Channels = std::vector<int32_t>;
using Zeroed = std::vector<SourceChannel>;

// A source that records its zeroing and answers the memory calls as scripted.
class SetupSource : public StatefulKDXSource {
public:
    // Sources write to one shared list that they don't own, so a test can see the order of
    // zeroings across sources as well as the channels in each call.
    explicit SetupSource(GStdObject* parent, std::vector<std::pair<uint32_t, Channels>>* zeroings)
        : StatefulKDXSource(kTypeSourceKDXTessaro, parent), fZeroings(zeroings) {}
    int32_t KDXZeroSensors(const std::vector<int32_t>& channels) override {
        fZeroings->emplace_back(GetID(), channels);
        // Answers the number of channels asked for, as if every one had been zeroed.
        return int32_t(channels.size());
    }
    bool QueryChannelForID(int32_t, int32_t* autoID) override {
        *autoID = reportedNumber;
        // The same number is reported for whichever channel is asked, so a test sets
        // reportedNumber to match the sensor it is working on.
        return true;
    }
    int32_t KDXWriteSensorDDSMemoryBlock(int32_t, const DDSRecord& bytes, GProgressMonitor*,
                                         int32_t) override {
        ++writes;
        // Kept so that the read below can hand back the same bytes, as a working sensor memory
        // would.
        written = bytes;
        return 0;
    }
    int32_t KDXReadSensorDDSMemoryBlock(int32_t, DDSRecord& bytes, int32_t) override {
        bytes = written;
        // The bytes are filled in even when a failure is scripted, so a negative readAnswer is the
        // only thing that tells a failed read-back from a good one.
        return readAnswer;
    }
    void SetupAllSensors() override { ++setups; }

    int32_t reportedNumber = 0;
    int32_t readAnswer = 0;
    int writes = 0;
    int setups = 0;
    DDSRecord written{};

private:
    std::vector<std::pair<uint32_t, Channels>>* fZeroings;
};

// The host: the meters' zero message and the document's modified mark.
class SetupHost : public GCollectHost {
public:
    void SendToCurrentPage(int32_t messageID, void* data) override {
        if (messageID == kMsgKDXSensorsZeroed)
            pageZeroings.push_back(*static_cast<Zeroed*>(data));
    }
    void SetDocumentModified() override { ++modified; }
    void ClearUndoAndRedo() override { ++undoCleared; }
    std::vector<Zeroed> pageZeroings;
    int modified = 0;
    int undoCleared = 0;
};

// Two online sources, fA and fB, stand ready in each test. Their zeroings land in fZeroings, while
// what the brain tells the document lands in fHost.
class BrainSensorSetup : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_ZERO_SENSORS_TITLE", text))
            OSInitResourceStrings();
        // The sensor map is shared by the whole process and is filled only once. Catalogue sensors
        // are looked up in it, so it must be there before a test adds one.
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        // The collect host is global. The previous one is remembered so that TearDown can put it
        // back before fHost is destroyed.
        fPreviousHost = SetCollectHost(&fHost);
        fA = AddSource(true);
        fB = AddSource(true);
    }
    void TearDown() override {
        // The sensors go while fHost is still installed, in case their removal reports to it.
        // Pending messages are dropped last, so that none is delivered after this test's brain is
        // gone.
        fBrain.DeleteAllSensors();
        SetCollectHost(fPreviousHost);
        DeleteAllPendingMessages();
    }
    // The brain owns the source, and the returned pointer is only borrowed. A source counts as
    // online here when it has a port, so an offline one is simply left without.
    SetupSource* AddSource(bool online) {
        auto* source =
            static_cast<SetupSource*>(fBrain.AddSource(std::make_unique<SetupSource>(&fBrain, &fZeroings)));
        if (online)
            source->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"usb", GPortRef::kMakerVendorID, 1));
        return source;
    }
    // The default sensor type can be zeroed, which most tests rely on. Pass another ID name, such
    // as the TMP used below, for one that can't.
    GKDXSensor* Sensor(const SetupSource* source, int32_t channel, const wchar_t* idName = L"Voltage10V") {
        return fBrain.AddSensor(CatalogueSensor(idName, source->GetID(), channel));
    }

    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    SetupHost fHost;
    GCollectHost* fPreviousHost = nullptr;
    std::vector<std::pair<uint32_t, Channels>> fZeroings;
    SetupSource* fA = nullptr;
    SetupSource* fB = nullptr;
};

} // namespace

TEST_F(BrainSensorSetup, OneZeroableOnlineSensorIsZeroedWithoutAsking) {
    GKDXSensor* zeroable = Sensor(fA, 1);
    Sensor(fA, 2, L"TMP"); // not zeroable
    SetupSource* offline = AddSource(false);
    GKDXSensor* offlineSensor = Sensor(offline, 1);
    // The flag is set to show that even a sensor chosen earlier is neither zeroed nor loses its
    // flag while its source is offline.
    offlineSensor->SetZeroDefault(true);
    StScriptDialogs dialogs;
    // Three sensors exist, but only channel 1 of fA is both zeroable and online. With a single
    // candidate there is nothing to choose, so no dialog may open.
    fBrain.Message(kMsgKDXZeroSensors, nullptr);
    EXPECT_TRUE(dialogs.Names().empty());
    EXPECT_EQ(fZeroings, (std::vector<std::pair<uint32_t, Channels>>{{fA->GetID(), {1}}}));
    EXPECT_TRUE(zeroable->GetZeroDefault());
    EXPECT_TRUE(offlineSensor->GetZeroDefault()) << "an offline source's sensor is left alone";
    EXPECT_EQ(fHost.pageZeroings, (std::vector<Zeroed>{{{fA->GetID(), 1}}}));

    // While collecting nothing happens.
    fZeroings.clear();
    fBrain.SetCollecting(true);
    // Both ways in are tried, the general command and the one for a single channel, since each has
    // to refuse by itself.
    fBrain.UserZeroSensors();
    fBrain.UserZeroSensorOnChannel(fA->GetID(), 1);
    fBrain.SetCollecting(false);
    EXPECT_TRUE(fZeroings.empty());
}

// The flags remember the last choice: flagged sensors are preselected, or all of them if none is
// flagged. After the dialog the flags equal the new choice, and a cancelled dialog clears them, as
// {true, false, true} becoming all false shows.
TEST_F(BrainSensorSetup, TheUserChoosesWhichSensorsAreZeroed) {
    const struct {
        const char* name;
        std::vector<bool> flags; // zero defaults before, sensors A1, A2, B1
        std::vector<int32_t> preselected;
        bool confirm;
        std::vector<int32_t> choice;
        bool unplugB1;                                       // B1's device goes while the dialog is open
        std::vector<std::pair<uint32_t, Channels>> zeroings; // filled below by source
        std::vector<bool> flagsAfter;
    } cases[] = {
        {"none flagged: all preselected",
         {false, false, false},
         {0, 1, 2},
         true,
         {1, 2},
         false,
         {},
         {false, true, true}},
        {"the last choice preselected",
         {false, true, false},
         {1},
         true,
         {1},
         false,
         {},
         {false, true, false}},
        {"cancelled", {true, false, true}, {0, 2}, false, {}, false, {}, {false, false, false}},
        {"a chosen sensor unplugged meanwhile", {false, false, false}, {0, 1, 2}, true, {0, 2}, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fBrain.DeleteAllSensors();
        fZeroings.clear();
        fHost.pageZeroings.clear();
        // The order of adding is the order of the names in the dialog, so the indices 0, 1 and 2
        // in the cases mean A1, A2 and B1.
        std::vector<GKDXSensor*> sensors = {Sensor(fA, 1), Sensor(fA, 2), Sensor(fB, 1)};
        for (size_t i = 0; i < sensors.size(); ++i)
            sensors[i]->SetZeroDefault(c.flags[i]);
        std::vector<int32_t> offered;
        StScriptMessageBoxes boxes;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            EXPECT_EQ(name, "OSSelectNamesDialog");
            auto* options = std::any_cast<SSelectNamesDlgOptions*>(record);
            // The preselection has to be read before the user's choice overwrites the same field.
            offered = options->m_chosen;
            EXPECT_EQ(options->m_names.size(), 3u);
            EXPECT_FALSE(options->m_bSingleChoice);
            options->m_chosen = c.choice;
            if (c.unplugB1)
                fBrain.DeleteSensorInChannel(fB->GetID(), 1);
            return c.confirm;
        });
        fBrain.UserZeroSensors();
        EXPECT_EQ(offered, c.preselected);
        if (c.unplugB1) {
            // One lost sensor calls off the whole command: A1 was chosen too and is still
            // connected, yet it isn't zeroed.
            EXPECT_TRUE(fZeroings.empty());
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_SENSOR_GONE_DURING_DIALOG"));
            // sensors[2] was deleted with B1, so the checks below must not touch it.
            continue;
        }
        std::vector<std::pair<uint32_t, Channels>> expected;
        Zeroed page;
        for (int32_t index : c.choice) {
            const GKDXSensor* sensor = sensors[size_t(index)];
            page.emplace_back(sensor->GetSourceID(), sensor->GetChannelIndex());
            // Neighbouring choices of one source share a call. The choice {1, 2} means A2 and B1,
            // giving two calls, {2} for fA and {1} for fB, while the meters get one flat list of
            // both. This grouping works because the cases name a source's sensors next to each
            // other.
            if (expected.empty() || expected.back().first != sensor->GetSourceID())
                expected.emplace_back(sensor->GetSourceID(), Channels{});
            expected.back().second.push_back(sensor->GetChannelIndex());
        }
        EXPECT_EQ(fZeroings, expected);
        // After a cancel the meters must get no message at all, which is different from a message
        // with an empty list.
        EXPECT_EQ(fHost.pageZeroings, c.confirm ? std::vector<Zeroed>{page} : std::vector<Zeroed>{});
        for (size_t i = 0; i < sensors.size(); ++i)
            EXPECT_EQ(sensors[i]->GetZeroDefault(), c.flagsAfter[i]) << i;
    }
}

// The sensors are zeroed in both states. Only the message to the meters depends on whether live
// readouts are running.
TEST_F(BrainSensorSetup, ZeroingWhileLiveReadoutsRunTellsTheMetersNothing) {
    Sensor(fA, 1);
    fA->SetActivityState(true, false, true);
    fBrain.UserZeroSensors();
    // The zeroing's activity guard stopped them; this source cannot start them again by itself.
    fA->SetActivityState(true, false, true);
    fBrain.UserZeroSensorOnChannel(fA->GetID(), 1);
    // Both commands did reach the source, so the empty list of page messages below is not due to a
    // refused zeroing.
    EXPECT_EQ(fZeroings.size(), 2u);
    EXPECT_TRUE(fHost.pageZeroings.empty());
    fA->SetActivityState(false, false, false);
    fBrain.UserZeroSensorOnChannel(fA->GetID(), 1);
    EXPECT_EQ(fHost.pageZeroings, (std::vector<Zeroed>{{{fA->GetID(), 1}}}));
}

// Sources come in the order of their first sensor and channels in the order given, without
// sorting: fB leads with {1, 2}, then fA follows with {3, 1}.
TEST_F(BrainSensorSetup, EachSourceZeroesItsChannelsAtOnceInListOrder) {
    const std::vector<GKDXSensor*> sensors = {Sensor(fB, 1), Sensor(fA, 3), Sensor(fB, 2), Sensor(fA, 1)};
    fBrain.ZeroSensorsBySource(sensors);
    EXPECT_EQ(fZeroings,
              (std::vector<std::pair<uint32_t, Channels>>{{fB->GetID(), {1, 2}}, {fA->GetID(), {3, 1}}}));
}

// The scripted dialog always hands back a new calibration, one for another sensor and a new
// storage place. The cases vary what is flagged as changed and what goes wrong. A written memory
// applies the sensor's own calibration even without the changed flag, whereas a declined write or
// a failed read-back drops everything, including the changes that don't involve the memory.
TEST_F(BrainSensorSetup, TheCalibrationDialogsOutcomes) {
    const struct {
        const char* name;
        bool confirm;
        bool memoryChanged;
        int burnButton; // 0 write, 1 cancel
        int32_t readAnswer;
        bool calibrationChanged;
        bool unplug;
        bool ownChanged;
        bool othersAndStorage;
        int writes;
    } cases[] = {
        {"cancelled", false, false, 0, 0, false, false, false, false, 0},
        {"confirmed unchanged", true, false, 0, 0, false, false, false, true, 0},
        {"calibration changed", true, false, 0, 0, true, false, true, true, 0},
        {"memory written and read back", true, true, 0, 0, false, false, true, true, 1},
        {"memory write declined", true, true, 1, 0, false, false, false, false, 0},
        {"memory read back failed", true, true, 0, -1, false, false, false, false, 1},
        {"sensor unplugged meanwhile", true, false, 0, 0, true, true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fBrain.DeleteAllSensors();
        fHost.modified = 0;
        fA->writes = 0;
        fA->readAnswer = c.readAnswer;
        GKDXSensor* sensor = Sensor(fA, 1);
        GKDXSensor* other = Sensor(fA, 2);
        DDSRecord held{};
        held[1] = 7;
        // The checksum covers the other bytes, so it must be computed after they are set. Byte 1
        // holds the same 7 that the source reports below.
        held[127] = CalculateDDSDataChecksum(&held);
        sensor->SetHeldDDSRecord(held);
        fA->reportedNumber = 7;
        const std::wstring ownBefore = sensor->GetCalibrationIDName();
        SCalibrationRecord otherCalibration;
        ASSERT_TRUE(other->GetCurrentCalibrationRecord(&otherCalibration));
        otherCalibration.m_IDName = L"OtherUser";
        const int32_t storageBefore = sensor->GetCalibrationStorage();

        std::vector<bool> broadcastDuring;
        // The scripted button answers the question whether to write the memory. It matters only in
        // the cases where the memory copy was changed.
        StScriptMessageBoxes boxes({c.burnButton});
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            EXPECT_EQ(name, kCalibrateDialogName);
            auto* data = std::any_cast<SCalibrateDlgRecord*>(record);
            EXPECT_EQ(data->m_sensor, sensor);
            EXPECT_EQ(data->m_firstPage, 1);
            // Sampled while the dialog is open, because the broadcast is switched on again before
            // UserCalibrateSensor returns.
            broadcastDuring.push_back(fA->GetLiveReadoutsBroadcast());
            SCalibrationRecord mine = data->m_calibrationList.at(size_t(data->m_currentCalibration));
            mine.m_IDName = L"Mine";
            data->m_calibrationList.push_back(mine);
            // The new entry is selected in every case, yet "confirmed unchanged" must keep the old
            // one: the selection alone doesn't count as a change.
            data->m_currentCalibration = int32_t(data->m_calibrationList.size() - 1);
            data->m_calibrationChanged = c.calibrationChanged;
            if (c.memoryChanged) {
                data->m_memoryCopy[10] = 42;
                data->m_memoryCopy[127] = CalculateDDSDataChecksum(&data->m_memoryCopy);
            }
            data->m_otherSensors = {other};
            data->m_otherCalibrations = {otherCalibration};
            data->m_storageChanged = true;
            data->m_storage = 3;
            if (c.unplug) {
                fBrain.DeleteSensorInChannel(fA->GetID(), 1);
                // The brain has just deleted the sensor. Clearing the captured pointer keeps the
                // checks below from using it by mistake.
                sensor = nullptr;
            }
            return c.confirm;
        });
        fBrain.UserCalibrateSensor(fA->GetID(), 1, false, 1);
        EXPECT_EQ(broadcastDuring, std::vector<bool>{false});
        EXPECT_TRUE(fA->GetLiveReadoutsBroadcast()) << "live values flow again";
        EXPECT_EQ(fA->writes, c.writes);
        if (c.unplug) {
            // Both sensors are of the same type and start with the same calibration, so ownBefore
            // is also the other sensor's starting name.
            EXPECT_EQ(other->GetCalibrationIDName(), ownBefore);
            EXPECT_FALSE(boxes.Requests().empty());
            EXPECT_EQ(boxes.Requests().back().message, GetStringByKey(L"IDSX_SENSOR_GONE_DURING_DIALOG"));
            // A lost sensor stops the other sensor's calibration too, so the document has no
            // reason to be marked as modified.
            EXPECT_EQ(fHost.modified, 0);
            continue;
        }
        EXPECT_EQ(sensor->GetCalibrationIDName(), c.ownChanged ? L"Mine" : ownBefore);
        // The other sensor and the storage place share one expected outcome, since they are taken
        // over together or not at all. "Confirmed unchanged" is the case where they change while
        // the sensor's own calibration stays.
        EXPECT_EQ(other->GetCalibrationIDName(), c.othersAndStorage ? L"OtherUser" : ownBefore);
        EXPECT_EQ(sensor->GetCalibrationStorage(), c.othersAndStorage ? 3 : storageBefore);
        EXPECT_EQ(fHost.modified > 0, c.othersAndStorage);
        // After a successful write the sensor must hold the new bytes, otherwise a later dialog
        // would start from the old memory.
        if (c.ownChanged && c.memoryChanged)
            EXPECT_EQ(sensor->GetHeldDDSRecord()[10], 42);
    }
}

namespace {

std::vector<std::wstring> IDNames(const std::vector<SCalibrationRecord>& list) {
    std::vector<std::wstring> names;
    for (const SCalibrationRecord& entry : list)
        names.push_back(entry.m_IDName);
    return names;
}

std::vector<double> Coefficients(const GKDXSensor& sensor) {
    SCalibrationRecord current;
    // Without a current calibration the list is empty, so a comparison with expected values fails
    // instead of passing on leftover numbers.
    return sensor.GetCurrentCalibrationRecord(&current) ? current.m_Coefficients : std::vector<double>{};
}

} // namespace

// The dialog is offered only the calibrations of the auto-ID the interface reported; what it hands
// back takes their places, and the calibrations of the sensor's other auto-IDs stay. A declined
// memory write or a failed read-back changes no sensor's calibrations at all.
TEST_F(BrainSensorSetup, TheCalibrationDialogKeepsTheCalibrationsOfTheOtherAutoIDs) {
    const struct {
        const char* name;
        bool appendSession; // else the offered calibration is edited in place
        bool memoryChanged;
        int burnButton; // 0 write, 1 cancel
        int32_t readAnswer;
        bool applied;
        std::vector<std::wstring> listAfter;
        const wchar_t* currentAfter;
        double slopeAfter;
    } cases[] = {
        {"edited in place", false, false, 0, 0, true, {L"LGT1", L"LGT2", L"LGT3"}, L"LGT2", 1500},
        {"a session calibration added",
         true,
         false,
         0,
         0,
         true,
         {L"LGT1", L"LGT2", L"LGT3", L"___Session___"},
         L"___Session___",
         1500},
        {"edited with the memory written",
         false,
         true,
         0,
         0,
         true,
         {L"LGT1", L"LGT2", L"LGT3"},
         L"LGT2",
         1500},
        {"memory write declined", true, true, 1, 0, false, {L"LGT1", L"LGT2", L"LGT3"}, L"LGT2", 1200},
        {"memory read back failed", true, true, 0, -1, false, {L"LGT1", L"LGT2", L"LGT3"}, L"LGT2", 1200},
    };
    SSensorRecord light;
    ASSERT_TRUE(FindSensorRecordByIDName(L"LGT", &light));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fBrain.DeleteAllSensors();
        fA->readAnswer = c.readAnswer;
        // The source, the sensors and the held memory all have to name 27, as it is this number
        // that picks LGT2 out of the type's three calibrations.
        fA->reportedNumber = 27;
        auto make = [&](int32_t channel) {
            GKDXSensor* made = fBrain.AddSensor(std::make_unique<GKDXSensor>(
                light, fA->GetID(), channel, GetDefaultCalibrationRecord(light, 27)));
            made->SetReportedAutoID(27);
            return made;
        };
        GKDXSensor* sensor = make(1);
        GKDXSensor* other = make(2);
        DDSRecord held{};
        held[1] = 27;
        held[127] = CalculateDDSDataChecksum(&held);
        sensor->SetHeldDDSRecord(held);
        // Checks the starting point: the cases mean nothing unless LGT2, the middle entry of the
        // full list, is the current one.
        ASSERT_EQ(sensor->GetCalibrationIDName(), L"LGT2");
        const std::vector<SCalibrationRecord> otherBefore = other->GetCalibrationList();
        SCalibrationRecord otherMade;
        ASSERT_TRUE(other->GetCurrentCalibrationRecord(&otherMade));
        otherMade.m_IDName = L"___Session___";
        otherMade.m_StorageLocation = kCalibrationStorageUnsaved;
        otherMade.m_Coefficients = {0, 900};

        StScriptMessageBoxes boxes({c.burnButton});
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            auto* data = std::any_cast<SCalibrateDlgRecord*>(record);
            EXPECT_EQ(IDNames(data->m_calibrationList), std::vector<std::wstring>{L"LGT2"})
                << "only the reported auto-ID's calibrations are offered";
            EXPECT_EQ(data->m_currentCalibration, 0);
            SCalibrationRecord edited = data->m_calibrationList.at(0);
            edited.m_Coefficients = {0, 1500};
            if (c.appendSession) {
                edited.m_IDName = L"___Session___";
                edited.m_StorageLocation = kCalibrationStorageUnsaved;
                data->m_calibrationList.push_back(edited);
                // Index 1 refers to the short list that was offered. In the sensor's full list the
                // new entry comes fourth, at index 3, so the brain can't use the dialog's index as
                // it stands.
                data->m_currentCalibration = 1;
            } else {
                data->m_calibrationList[0] = edited;
            }
            data->m_calibrationChanged = true;
            if (c.memoryChanged) {
                data->m_memoryCopy[10] = 42;
                data->m_memoryCopy[127] = CalculateDDSDataChecksum(&data->m_memoryCopy);
            }
            data->m_otherSensors = {other};
            data->m_otherCalibrations = {otherMade};
            return true;
        });
        fBrain.UserCalibrateSensor(fA->GetID(), 1, false, 1);

        EXPECT_EQ(IDNames(sensor->GetCalibrationList()), c.listAfter);
        EXPECT_EQ(sensor->GetCalibrationIDName(), c.currentAfter);
        // The edited slope is 1500 and the catalogue's is 1200, so the number shows whether an
        // edit got through even where the name stays LGT2.
        EXPECT_EQ(Coefficients(*sensor), (std::vector<double>{0, c.slopeAfter}));
        if (c.applied) {
            EXPECT_EQ(other->GetCalibrationIDName(), L"___Session___");
            continue;
        }
        EXPECT_EQ(other->GetCalibrationIDName(), L"LGT2");
        EXPECT_EQ(Coefficients(*other), (std::vector<double>{0, 1200}));
        EXPECT_EQ(IDNames(other->GetCalibrationList()), IDNames(otherBefore));
    }
}

TEST_F(BrainSensorSetup, TheCalibrationDialogsModeFollowsTheFormAndTheSource) {
    SetupSource* offline = AddSource(false);
    Sensor(fA, 1);
    Sensor(offline, 1);
    std::vector<int32_t> modes;
    StScriptDialogs dialogs([&](const std::string&, std::any record) {
        modes.push_back(std::any_cast<SCalibrateDlgRecord*>(record)->m_firstPage);
        // Cancelling leaves the sensors unchanged, so the four commands can follow one another
        // without affecting each other.
        return false;
    });
    SourceChannel online{fA->GetID(), 1};
    SourceChannel away{offline->GetID(), 1};
    // The plain command opens page 1 for the online source and page 2 for the offline one. The
    // other two commands bring their own pages, 0 and 3.
    fBrain.Message(kMsgKDXCalibrateSensor, &online);
    fBrain.Message(kMsgKDXCalibrateSensor, &away);
    fBrain.Message(kMsgKDXCalibrateSensorFirstForm, &away);
    fBrain.Message(kMsgKDXCalibrateSensorMode3, &away);
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 2, 0, 3}));
}

TEST_F(BrainSensorSetup, ASetupChangeKeepsTriggeringOnlyWithATriggerSensor) {
    GKDXSensor* sensor = Sensor(fA, 1);
    // This copy shows the difference between the two ways in: the direct call with false keeps it,
    // and the message at the end empties it.
    fA->SetAutoIDValuesCopy({SAutoIDValue{1, L"Voltage10V", 2}});
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    const struct {
        bool fastStart;
        bool triggerFlag;
        bool stays;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    fHost.undoCleared = 0;
    for (const auto& c : cases) {
        // Switched on again for each case, because the first case turns it off and the later ones
        // would otherwise start from that.
        record.m_bTriggerEnabled = true;
        record.m_bKDXFastStart = c.fastStart;
        sensor->SetTriggerFlag(c.triggerFlag);
        fBrain.SensorSetupHasChanged(false);
        EXPECT_EQ(record.m_bTriggerEnabled, c.stays) << c.fastStart << c.triggerFlag;
    }
    // One setup and one clearing of undo per call, so three cases give three of each, whether or
    // not triggering stayed on.
    EXPECT_EQ(fA->setups, 3);
    EXPECT_EQ(fHost.undoCleared, 3);
    EXPECT_EQ(fA->GetAutoIDValuesCopy().size(), 1u);
    fBrain.Message(kMsgKDXSensorSetupChanged, nullptr);
    EXPECT_TRUE(fA->GetAutoIDValuesCopy().empty()) << "323 forgets the identification copies";
}
