// Choosing and switching a sensor's calibration on a scripted source: which entry a request finds,
// what a switch does to the latest run, the columns, the calibration list and the undo stacks, that
// a busy source refuses it, and that renumbered IDs rebuild the calibration object unchanged.
#include "collect/sensors/SensorMapTestSupport.h"
#include "collect/sensors/SensorTestSupport.h"

#include "TestApplication.h"
#include "TestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "core/GMessageIDs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Runs real sensors against a scripted source, a host that counts and a latest run that counts, so
// a test can see what a sensor asked of its surroundings. A test sets the source's state, calls
// the sensor and then reads the counters. The fixture's objects last for a whole test, so loops
// over cases have to reset whatever an earlier case changed. Tests that need a source held by a
// brain create their own and leave the fixture's source aside.
class SensorCalibration : public testing::Test {
protected:
    // The sensor learns of the source only through its ID. The requested calibration is looked up
    // in the record during construction, so the one in use can differ from the request or be
    // missing altogether.
    std::unique_ptr<GKDXSensor> Sensor(const SSensorRecord& record, const SCalibrationRecord& requested) {
        return std::make_unique<GKDXSensor>(record, fSource.GetID(), 2, requested);
    }

    // Members are built in this order and destroyed in reverse, so the application is there before
    // the source and outlives it.
    TestApplication fApp;
    ScriptedSource fSource;
    StCountingCollectHost fHost;
    StScriptedLatestRun fLatestRun;
};

} // namespace

TEST_F(SensorCalibration, SwitchesKeepOrStoreTheRunRemakeColumnsAndEmptyUndo) {
    const SCalibrationRecord celsius = LinearCalibration(L"TMPC", L"°C", 0, 100);
    SCalibrationRecord steeper = LinearCalibration(L"TMPC2", L"°C", 0, 120);
    SCalibrationRecord renamed = LinearCalibration(L"HEAT", L"°C", 0, 100);
    renamed.m_ColumnName = L"Heat";
    SCalibrationRecord session = LinearCalibration(kSessionCalibrationIDName, L"°C", -5, 100);
    session.m_StorageLocation = kCalibrationStorageUnsaved;
    // This calibration is put into no record, so it serves as the switch to something the list
    // does not hold.
    SCalibrationRecord gate = LinearCalibration(L"PHOTO_GATE", L"s", 0, 1);
    // The same column layout as the catalogue's calibration in °C.
    for (SCalibrationRecord* same : {&steeper, &session}) {
        // Only these two need the range, because their rows expect no remake of the columns. The
        // renamed calibration and the gate expect one anyway.
        same->m_YMin = -20;
        same->m_YMax = 120;
    }
    // The run is stored only if the units change and it holds data. A change of units or of column
    // name remakes the columns even without data. A refused switch leaves TMPC in use and all
    // counters at 0. The list has three entries, and only the unsaved session calibration adds a
    // fourth; the unlisted gate is used but not added.
    const struct Case {
        const char* name;
        SCalibrationRecord to;
        bool runHasData;
        bool collecting;
        bool liveReadouts;
        const wchar_t* idName; // the calibration in use afterwards
        int32_t stores;        // the latest run stored and its sensor columns emptied
        int32_t columnRemakes;
        int32_t undoClears;
        size_t listSize;
    } cases[] = {
        {"same units over a collected run keep it", steeper, true, false, false, L"TMPC2", 0, 0, 1, 3},
        {"other units over a collected run store it first", TemperatureRecord().m_Calibrations[1], true,
         false, false, L"TMPF", 1, 1, 1, 3},
        {"other units without data store nothing", TemperatureRecord().m_Calibrations[1], false, false, false,
         L"TMPF", 0, 1, 1, 3},
        {"a new column name remakes the columns", renamed, true, false, false, L"HEAT", 0, 1, 1, 3},
        {"an unsaved calibration joins the list", session, false, false, false, L"___Session___", 0, 0, 1, 4},
        {"a collecting source refuses", TemperatureRecord().m_Calibrations[1], true, true, false, L"TMPC", 0,
         0, 0, 3},
        {"live readouts refuse", TemperatureRecord().m_Calibrations[1], true, false, true, L"TMPC", 0, 0, 0,
         3},
        {"a calibration not in the list is used all the same", gate, false, false, false, L"PHOTO_GATE", 0, 1,
         1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Record and sensor are made anew for each case, since a switch can lengthen the sensor's
        // list and changes the calibration in use.
        SSensorRecord record = TemperatureRecord();
        record.m_Calibrations.push_back(steeper);
        std::unique_ptr<GKDXSensor> sensor = Sensor(record, celsius);
        ASSERT_EQ(sensor->GetCalibrationIDName(), L"TMPC");
        // Centimetres differ from the default of metres, so the check below can tell a reset from
        // units left alone. Only the switch to PHOTO_GATE sets them back.
        sensor->SetPhotogateUnits(L"cm");
        fSource.SetActivityState(true, c.collecting, c.liveReadouts);
        // The counters are cleared after the sensor is built, so that they show the switch alone
        // and nothing its construction may have caused.
        fLatestRun.stores = fLatestRun.clears = fLatestRun.columnRemakes = 0;
        fLatestRun.hasData = c.runHasData;
        fHost.undoClears = 0;
        // The source's counter is not reset between cases, so the difference is compared.
        const int32_t changes = fSource.calibrationChanges;

        sensor->ChangeCalibration(c.to, true, true);
        EXPECT_EQ(sensor->GetCalibrationIDName(), c.idName);
        EXPECT_EQ(fLatestRun.stores, c.stores);
        // Storing and emptying go together: the run must not be emptied without having been
        // stored, nor stored and then left in place.
        EXPECT_EQ(fLatestRun.clears, c.stores);
        EXPECT_EQ(fLatestRun.columnRemakes, c.columnRemakes);
        // The undo stacks are emptied once for each switch that takes place, even when the run is
        // kept. The source hears of exactly the same switches, so one expected number serves both
        // checks.
        EXPECT_EQ(fHost.undoClears, c.undoClears);
        EXPECT_EQ(fSource.calibrationChanges - changes, c.undoClears);
        EXPECT_EQ(sensor->GetCalibrationList().size(), c.listSize);
        EXPECT_EQ(sensor->GetPhotogateUnits(), c.to.m_IDName == L"PHOTO_GATE" ? L"m" : L"cm");
        // The source is made idle again, so the next sensor is not built on a busy one.
        fSource.SetActivityState(true, false, false);
    }
}

TEST_F(SensorCalibration, RequestsFindTheirEntry) {
    // This entry is in °C like the catalogue's TMPC, but it lives in sensor memory. It can
    // therefore show whether a request was answered from memory or from the catalogue.
    SCalibrationRecord page = LinearCalibration(L"_unique_calb_id_0", L"°C", 1, 99);
    page.m_StorageLocation = kCalibrationStorageSensorMemory;
    page.m_DDSIndex = 0;
    SCalibrationRecord kelvin = LinearCalibration(L"TMPK", L"K", 273.15, 100);
    kelvin.m_PrettyUnits = L"kelvin";
    // By default a request names no memory page and no auto-ID. Its coefficients, 0 and 1, differ
    // from those of the entries above.
    const auto request = [](const wchar_t* idName, const wchar_t* units, int32_t storage, int32_t page = -1,
                            int32_t autoID = 0) {
        SCalibrationRecord r = LinearCalibration(idName, units, 0, 1);
        r.m_StorageLocation = storage;
        r.m_DDSIndex = page;
        r.m_IDValue = autoID;
        return r;
    };
    StAppPrefsExist prefs; // displayed units compare in the user's locale
    const auto Pretty = [](SCalibrationRecord r) {
        r.m_PrettyUnits = L"KELVIN";
        return r;
    };
    // The ID name outranks the units: a request for TMPF in °C still finds TMPF. The name x
    // matches nothing, so those rows fall back on the memory page, the units or simply the first
    // entry. A given auto-ID must lie in the record's range, and a wrong one rules out even the
    // fallback, though the units would fit. The default of 0 does not restrict the search.
    const struct Case {
        const char* name;
        bool userCalibration;
        bool smart;
        SCalibrationRecord requested;
        bool found;
        const wchar_t* idName;
    } cases[] = {
        {"an unsaved session calibration is taken as it is", true, false,
         request(kSessionCalibrationIDName, L"V", kCalibrationStorageUnsaved, 2), true, L"___Session___"},
        {"a document's unsaved calibration of another name too, with a trace", true, false,
         request(L"___ExpFile___", L"V", kCalibrationStorageUnsaved), true, L"___ExpFile___"},
        {"a catalogue entry by its ID name", true, false,
         request(L"TMPF", L"°C", kCalibrationStorageSensorMap), true, L"TMPF"},
        {"a memory page on a smart sensor", true, true,
         request(L"x", L"°C", kCalibrationStorageSensorMemory, 0), true, L"_unique_calb_id_0"},
        {"a memory request on a plain sensor matches the catalogue", true, false,
         request(L"x", L"°C", kCalibrationStorageSensorMemory, 0), true, L"TMPC"},
        {"without user calibration every request is the catalogue's", false, true,
         request(L"x", L"°C", kCalibrationStorageSensorMemory, 0), true, L"TMPC"},
        {"by displayed units, whatever their case", true, false,
         Pretty(request(L"x", L"Kel", kCalibrationStorageDocument)), true, L"TMPK"},
        {"else the first of any units", true, false, request(L"x", L"?", kCalibrationStorageDocument), true,
         L"TMPC"},
        {"an auto-ID outside the record's range finds nothing", true, false,
         request(L"x", L"°C", kCalibrationStorageSensorMap, -1, 5), false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SSensorRecord record = TemperatureRecord();
        record.m_Calibrations.push_back(kelvin);
        record.m_Calibrations.push_back(page);
        record.m_UserCalibrationSupported = c.userCalibration;
        record.m_DDS = c.smart;
        // Base 10 with four IDs covers 10 to 13, so the auto-ID 5 of the last case falls outside.
        record.m_BaseAutoID = 10;
        record.m_NumAutoIDs = 4;
        record.m_DefaultCalIDName = L"TMPC";
        // Setting the record on an empty sensor avoids the choice a constructor with a request
        // would make, so only the search itself is tested.
        GKDXSensor sensor;
        sensor.SetSensorRecord(record);
        SCalibrationRecord found;
        EXPECT_EQ(sensor.FindBestMatchingCalibration(c.requested, &found), c.found);
        if (c.found)
            EXPECT_EQ(found.m_IDName, c.idName);
    }
    // The unsaved one keeps its coefficients and loses its page.
    GKDXSensor sensor;
    // The plain record has no session entry at all, yet the request succeeds, because an unsaved
    // calibration is taken from the request itself.
    sensor.SetSensorRecord(TemperatureRecord());
    SCalibrationRecord found;
    ASSERT_TRUE(sensor.FindBestMatchingCalibration(cases[0].requested, &found));
    // The request carried page 2.
    EXPECT_EQ(found.m_DDSIndex, -1);
    EXPECT_EQ(found.m_Coefficients, cases[0].requested.m_Coefficients);
    // A request nothing matches leaves a new sensor without calibration.
    SSensorRecord empty = TemperatureRecord();
    // With an empty list there is not even a first entry to fall back on.
    empty.m_Calibrations.clear();
    std::unique_ptr<GKDXSensor> uncalibrated = Sensor(empty, cases[2].requested);
    // A sensor can exist without a calibration object, so callers must check for null. The page
    // accessor copes with that and answers -1.
    EXPECT_EQ(uncalibrated->GetCalibrationObject(), nullptr);
    EXPECT_EQ(uncalibrated->GetCalibrationDDSIndex(), -1);
}

TEST_F(SensorCalibration, RenumberedIDsRebuildTheObjectAndMoveMatches) {
    GDataSet* run = fApp.GetDataWorld()->CreateDataSet(L"Run 1");
    GColumn* column = fApp.GetDataWorld()->AddNewColumn(run->GetName(), L"Temperature");
    // Ties the column to the source by ID, the link that has to follow when the source is
    // renumbered.
    column->m_dataSourceID = fSource.GetID();
    std::unique_ptr<GKDXSensor> sensor =
        Sensor(TemperatureRecord(), LinearCalibration(L"TMPC", L"°C", 0, 100));
    // These values differ from the catalogue's 0 and 100. If the object were rebuilt from the
    // catalogue entry alone, the change made here would be lost and the check below would fail.
    sensor->SetCalibrationCoefficients({1, 50});
    // One match belongs to the real column, and 77 is just a number, used further down to renumber
    // a column instead of the source.
    sensor->SetColumnMatches({{column->GetID(), L"Temp"}, {77, L"Extra"}});
    // Kept only to compare addresses. It must not be dereferenced after the message, as the sensor
    // has replaced the object by then.
    const GKDXDataCalibration* before = sensor->GetCalibrationObject();
    const uint32_t oldID = fSource.GetID();
    const uint32_t newID = oldID + 1000;

    ObjectIDPair pair(oldID, newID);
    // The message carries a pointer to the pair, which has to live until the call returns.
    sensor->Message(kMsgReplaceListenerID, &pair);
    EXPECT_EQ(sensor->GetSourceID(), newID);
    EXPECT_NE(sensor->GetCalibrationObject(), before);
    EXPECT_EQ(sensor->GetCalibrationCoefficients(), (std::vector<double>{1, 50}));
    // The sensor passes the new source ID on to its matched column as well, so the column does not
    // keep pointing at the old number.
    EXPECT_EQ(column->m_dataSourceID, newID);

    // This time the old ID is that of a column match. The entry changes to 78 in its place, and
    // the source ID stays as it was.
    pair = {77, 78};
    sensor->Message(kMsgReplaceListenerID, &pair);
    EXPECT_EQ(sensor->GetColumnIDs(), (std::vector<uint32_t>{column->GetID(), 78}));
    EXPECT_EQ(sensor->GetSourceID(), newID);
}

TEST_F(SensorCalibration, ObjectFieldsColumnMatchesAndAutoIDs) {
    GKDXSensor fresh;
    EXPECT_EQ(fresh.GetChannelIndex(), -1);
    EXPECT_TRUE(fresh.GetResetOnCollect());
    EXPECT_EQ(fresh.GetPhotogateUnits(), L"m");
    EXPECT_EQ(fresh.GetWavelength(), -1);
    EXPECT_EQ(fresh.GetWavelengthEnd(), -1);
    EXPECT_EQ(fresh.GetZeroOffset(), 0);
    EXPECT_TRUE(fresh.GetColumnIDs().empty());
    // Without a calibration the call reports false, and a null result pointer is accepted.
    EXPECT_FALSE(fresh.GetCurrentCalibrationRecord(nullptr));

    // Only an exact repeat of ID and name is dropped. The second A for ID 5 goes, while C for the
    // same ID stays, which leaves 5, 7, 5.
    fresh.SetColumnMatches({{5, L"A"}, {7, L"B"}, {5, L"A"}, {5, L"C"}});
    EXPECT_EQ(fresh.GetColumnIDs(), (std::vector<uint32_t>{5, 7, 5}));
    fresh.RemoveColumnMatch(9);
    EXPECT_EQ(fresh.GetColumnIDs().size(), 3u);
    // Removal goes by ID alone, so both entries for 5 disappear at once. The unknown 9 above
    // removed nothing.
    fresh.RemoveColumnMatch(5);
    EXPECT_EQ(fresh.GetColumnIDs(), std::vector<uint32_t>{7});

    // A record without auto-IDs gives 0. With a single one the answer is the base, 20, even though
    // the calibration says 27. With several the calibration in use decides, so 27 comes back.
    const struct Case {
        int16_t numAutoIDs;
        int32_t expected;
    } cases[] = {{0, 0}, {1, 20}, {4, 27}};
    for (const Case& c : cases) {
        SSensorRecord record = TemperatureRecord();
        record.m_BaseAutoID = 20;
        record.m_NumAutoIDs = c.numAutoIDs;
        // The typical rate is the reciprocal of the interval: 0.01 gives 100. A negative interval
        // means there is none, and the rate is NaN.
        record.m_Delta = c.numAutoIDs == 0 ? -1 : 0.01;
        for (SCalibrationRecord& calibration : record.m_Calibrations)
            calibration.m_IDValue = 27;
        SCalibrationRecord requested = record.m_Calibrations[0];
        std::unique_ptr<GKDXSensor> sensor = Sensor(record, requested);
        EXPECT_EQ(sensor->GetAutoID(), c.expected) << c.numAutoIDs;
        if (c.numAutoIDs == 0)
            EXPECT_TRUE(std::isnan(sensor->GetTypicalSampleRate()));
        else
            EXPECT_DOUBLE_EQ(sensor->GetTypicalSampleRate(), 100);
    }
}

TEST_F(SensorCalibration, RequeryAsksAnIdleOpenSourceOfASmartSensor) {
    GKDXBrain brain(&fApp);
    // The brain owns the source, and the pointer kept here only scripts it. The sensor is declared
    // later than the brain and so is destroyed before it.
    auto* source = static_cast<ScriptedSource*>(brain.AddSource(std::make_unique<ScriptedSource>()));
    SSensorRecord record = TemperatureRecord();
    record.m_DDS = true;
    GKDXSensor sensor(record, source->GetID(), 1, record.m_Calibrations[0]);
    // A requery needs a port that is not offline, an open source that is not collecting, and a
    // reported ID other than 0. One sensor goes through all rows, so the successful row has to
    // come last: its 12 would otherwise remain in the sensor and spoil the zeros expected before
    // it.
    const struct Case {
        const char* name;
        int32_t portType;
        bool open;
        bool collecting;
        int32_t reported;
        bool answer;
        int32_t kept;
    } cases[] = {
        {"offline", -1, true, false, 12, false, 0},  {"closed", 0, false, false, 12, false, 0},
        {"collecting", 0, true, true, 12, false, 0}, {"no ID reported", 0, true, false, 0, false, 0},
        {"reported", 0, true, false, 12, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->SetPortType(c.portType);
        source->SetActivityState(c.open, c.collecting, false);
        // Most of the refused rows also offer 12, so a kept value of 0 shows that the report was
        // never taken over.
        source->reportedAutoID = c.reported;
        EXPECT_EQ(sensor.RequeryAutoID(), c.answer);
        EXPECT_EQ(sensor.GetReportedAutoID(), c.kept);
    }
}

TEST_F(SensorCalibration, MemoryPagesBecomeCalibrations) {
    SSensorRecord record;
    record.m_IDName = L"SMART";
    record.m_SNameBase = L"Smart";
    record.m_ColumnName = L"Data";
    record.m_BaseAutoID = 7;
    record.m_NumAutoIDs = 1;
    // This entry already uses the first generated ID name, so a calibration made from a page must
    // get the next number.
    SCalibrationRecord volts = LinearCalibration(L"_unique_calb_id_0", L"V", 0, 1);
    volts.m_IDValue = 7;
    volts.m_PrettyUnits = L"volts";
    volts.m_ColumnName = L"Potential";
    record.m_Calibrations = {volts};
    // Starts as all zeros, so the bytes and pages written below are the only content.
    DDSRecord held{};
    held[1] = 7;
    // Bytes 57 and 58 hold for all pages: both calibrations made below carry 3 as their interface
    // operation and the quadratic equation type.
    held[57] = 3;
    held[58] = static_cast<uint8_t>(kCalibrationQuadratic);
    // A page starts with three floats, 12 bytes, and the units text follows directly. The vector
    // must hold at least three values, as the copy does not look at its size.
    const auto page = [&](int32_t index, std::vector<float> k, const wchar_t* units) {
        std::memcpy(held.data() + kDDSFirstPageOffset + kDDSPageSize * index, k.data(), 12);
        StringToDDSTextField(units, held.data() + kDDSFirstPageOffset + kDDSPageSize * index + 12);
    };
    // These values are exact as floats, so widening them to double changes nothing and the
    // coefficients can be compared for equality.
    page(0, {1.5f, 2, -0.25f}, L"V");
    page(1, {0, 1000, 0}, L"mV");
    // Page 0 is in V, like the catalogue's entry, and borrows its displayed units and column name.
    // Nothing matches mV, so page 1 shows its units as they are and takes the record's column
    // name. Both get the ID name ending in 1, because a calibration made from a page is not added
    // to the record.
    const struct Case {
        int32_t index;
        const wchar_t* idName;
        const wchar_t* prettyUnits;
        const wchar_t* columnName;
        std::vector<double> coefficients;
    } cases[] = {
        {0, L"_unique_calb_id_1", L"volts", L"Potential", {1.5, 2, -0.25}}, // completed from the catalogue's
        {1, L"_unique_calb_id_1", L"mV", L"Data", {0, 1000, 0}},            // filled in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const SCalibrationRecord made = MakeCalibrationFromDDSPage(record, held, c.index);
        EXPECT_EQ(made.m_IDName, c.idName);
        EXPECT_EQ(made.m_StorageLocation, kCalibrationStorageSensorMemory);
        EXPECT_EQ(made.m_DDSIndex, c.index);
        EXPECT_EQ(made.m_EquationType, kCalibrationQuadratic);
        EXPECT_EQ(made.m_IDValue, 7);
        EXPECT_EQ(made.m_InterfaceOp, 3);
        EXPECT_EQ(made.m_PrettyUnits, c.prettyUnits);
        EXPECT_EQ(made.m_ColumnName, c.columnName);
        EXPECT_EQ(made.m_Coefficients, c.coefficients);
    }
    // The user name is put together from the sensor's base name and the units of the page.
    EXPECT_EQ(MakeCalibrationFromDDSPage(record, held, 1).m_UserName, L"Smart mV");
}

TEST_F(SensorCalibration, FourTimesResolutionZeroesAnOnlineRotarySensorAndRescales) {
    GKDXBrain brain(&fApp);
    auto* source = static_cast<ScriptedSource*>(brain.AddSource(std::make_unique<ScriptedSource>()));
    SSensorRecord record;
    record.m_IDName = L"RMS";
    record.m_SensorType = kSensorTypeRotary;
    SCalibrationRecord degrees = LinearCalibration(L"RMSANGLE_DEGREE", L"°", 360, 0);
    // The helper makes linear calibrations, so the type is changed afterwards. The 360 and 0 then
    // serve as the rotary coefficients.
    degrees.m_EquationType = kCalibrationRotary;
    SCalibrationRecord distance = LinearCalibration(L"RMS", L"m", 360, 0.0254);
    distance.m_EquationType = kCalibrationRotary;
    record.m_Calibrations = {degrees, distance};
    // The brain takes over the sensor and hands back a pointer that stays valid as long as the
    // brain keeps it.
    GKDXSensor* sensor = brain.AddSensor(std::make_unique<GKDXSensor>(record, source->GetID(), 3, degrees));
    // The degree calibration is in use, and its second coefficient is 0. The parameter therefore
    // comes from the other entry, found by its ID name.
    EXPECT_EQ(sensor->GetConversionParameters(), std::vector<double>{0.0254}) << "from the RMS calibration";
    sensor->CalibrateValue(0); // the first count is the origin
    const double single = sensor->CalibrateValue(90);
    ASSERT_EQ(single, 90);
    sensor->SetX4Mode(true);
    EXPECT_TRUE(sensor->GetX4Mode());
    // The source is asked to zero just the sensor's own channel, 3, and does so once.
    EXPECT_EQ(source->zeroedChannels, std::vector<int32_t>{3});
    sensor->CalibrateValue(0); // a new scale takes a new origin
    // With four times as many counts to the turn, 90 counts are 22.5 degrees.
    EXPECT_EQ(sensor->CalibrateValue(90), single / 4);
    source->SetPortType(-1); // offline: rescaled without zeroing
    sensor->SetX4Mode(false);
    // The list still holds the one entry from the first change, so nothing was sent to the offline
    // source, although the scale did change back.
    EXPECT_EQ(source->zeroedChannels.size(), 1u);
    sensor->CalibrateValue(0);
    EXPECT_EQ(sensor->CalibrateValue(90), single);
}

TEST_F(SensorCalibration, CalibrationMenuNamesAndSelectionByName) {
    SSensorRecord record = TemperatureRecord();
    record.m_Calibrations[0].m_UserName = L"Celsius";
    record.m_Calibrations[1].m_RangeDesc = L"0->200";
    // An entry without an ID name, placed between named ones to show where it counts and where it
    // does not.
    SCalibrationRecord unnamed = LinearCalibration(L"", L"K", 0, 1);
    SCalibrationRecord other = LinearCalibration(L"TMP9", L"R", 0, 1);
    other.m_IDValue = 9;
    record.m_Calibrations.push_back(unnamed);
    record.m_Calibrations.push_back(other);
    std::unique_ptr<GKDXSensor> sensor = Sensor(record, record.m_Calibrations[1]);
    int32_t position = -1;
    std::vector<SCalibrationRecord> passed;
    // Asking for auto-ID 5 leaves out TMP9, whose ID is 9, while entries without an ID value pass.
    // An entry without a user name is listed by its units and range. The unnamed one passes but
    // gets no text, so the names and the passed records differ in number and an index into one
    // does not fit the other. The position is that of the calibration in use.
    EXPECT_EQ(sensor->GetCalibrationNameList(&position, 5, false, nullptr, &passed),
              (std::vector<std::wstring>{L"Celsius", L"°F (0->200)"}));
    EXPECT_EQ(passed.size(), 3u) << "a record without ID name passes, unnamed";
    EXPECT_EQ(position, 1);
    // The output pointers may be null. The flag adds the note on where a calibration comes from.
    EXPECT_EQ(sensor->GetCalibrationNameList(nullptr, 0, true, nullptr, nullptr).front(),
              L"Celsius Built-in calibration");

    EXPECT_FALSE(sensor->SelectCalibrationByIDNameIndex(9));
    // Switched on first, so that the check at the end can see the selection switch it off.
    sensor->SetApplyMemoryCalibration(true);
    // The index counts all entries of the list, including the one without an ID name at 2, so 3 is
    // TMP9. An index past the end, like the 9 above, is refused.
    EXPECT_TRUE(sensor->SelectCalibrationByIDNameIndex(3));
    EXPECT_EQ(sensor->GetCalibrationIDName(), L"TMP9");
    EXPECT_FALSE(sensor->GetApplyMemoryCalibration());
}
