// Look-ups over a sensor record's calibrations: by ID name and index, by units and displayed units,
// the default for a new sensor, run-time names, column layouts and storage descriptions.
#include "SensorMapTestSupport.h"

#include "collect/sensors/GKDXSensorMap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets six fields and leaves the rest of the record at its own defaults, so a test that depends on
// another field must set it itself. The last three arguments are easily swapped since they share a
// type: they land in m_IDValue, m_DDSIndex and m_StorageLocation. A page of -1 stands for no page.
SCalibrationRecord Calibration(const wchar_t* idName, const wchar_t* units, const wchar_t* prettyUnits,
                               int32_t autoID, int32_t page, int32_t storage) {
    SCalibrationRecord calibration;
    calibration.m_IDName = idName;
    calibration.m_Units = units;
    calibration.m_PrettyUnits = prettyUnits;
    calibration.m_IDValue = autoID;
    calibration.m_DDSIndex = page;
    calibration.m_StorageLocation = storage;
    return calibration;
}

// A smart sensor of auto-IDs 10 and 11 whose default calibration is "D".
SSensorRecord SmartSensor() {
    // The order of the list below is part of the tests: they expect "D" at index 2 and "x12" at
    // index 5, and several look-ups take the first match. "x12" carries auto-ID 12, one beyond the
    // range 10 to 11, to show which look-ups check that range.
    SSensorRecord record;
    record.m_IDName = L"S";
    record.m_BaseAutoID = 10;
    record.m_NumAutoIDs = 2;
    record.m_DDS = true;
    record.m_DefaultCalIDName = L"D";
    record.m_Calibrations = {
        Calibration(L"m0", L"V", L"m V", 10, 0, kCalibrationStorageSensorMemory),
        Calibration(L"c1", L"V", L"VOLTS", 10, 1, kCalibrationStorageSensorMap),
        Calibration(L"D", L"V", L"Volts", 10, -1, kCalibrationStorageSensorMap),
        Calibration(L"c3", L"mV", L"mV", 11, -1, kCalibrationStorageSensorMap),
        Calibration(L"m4", L"mV", L"MV", 11, 2, kCalibrationStorageSensorMemory),
        Calibration(L"x12", L"V", L"V", 12, -1, kCalibrationStorageSensorMap),
    };
    return record;
}

} // namespace

TEST(SensorMapCalibrations, ByIDNameAndIndex) {
    SSensorRecord record = SmartSensor();
    // Gives the record a nameless calibration at index 6, the third one of auto-ID 11 after "c3"
    // and "m4".
    record.m_Calibrations.push_back(Calibration(L"", L"", L"", 11, -1, 2));
    // Names compare with case, so "d" misses "D". The empty name separates the two look-ups: the
    // one that fills a record refuses it, while the index look-up finds the nameless entry at 6.
    struct SName {
        const wchar_t* idName;
        bool found;
        int32_t index;
    } const names[] = {{L"D", true, 2}, {L"d", false, -1}, {L"", false, 6}, {L"x12", true, 5}};
    for (const SName& c : names) {
        SCalibrationRecord calibration;
        // A marker value: if it is still there after a failed look-up, the output record was left
        // alone.
        calibration.m_IDName = L"untouched";
        EXPECT_EQ(record.FindCalibrationByIDName(&calibration, c.idName), c.found) << c.idName;
        EXPECT_EQ(calibration.m_IDName, c.found ? c.idName : L"untouched") << c.idName;
        EXPECT_EQ(record.FindCalibrationIndexByIDName(c.idName), c.index) << c.idName;
    }
    // The output is optional, so a null pointer turns the call into a test for existence.
    EXPECT_TRUE(record.FindCalibrationByIDName(nullptr, L"D"));

    // Without the filter the index counts the whole list and the auto-ID is ignored. With it the
    // index counts only the calibrations of that auto-ID: index 1 of auto-ID 11 is "m4", and index
    // 3 is past its three entries. Auto-ID 0 selects no particular one. The filter does not check
    // the sensor's range, so 12 reaches "x12".
    struct SIndex {
        int32_t index;
        bool filter;
        int32_t autoID;
        int16_t numAutoIDs;
        const wchar_t* idName; // null: none
    } const indices[] = {
        {0, false, 0, 2, L"m0"},   {3, false, 11, 2, L"c3"},  {1, true, 11, 2, L"m4"},
        {3, true, 11, 2, nullptr}, {0, true, 0, 2, L"m0"},    {1, true, 11, 0, L"c1"},
        {6, false, 0, 2, L""},     {7, false, 0, 2, nullptr}, {-1, false, 0, 2, nullptr},
        {0, true, 12, 2, L"x12"},
    };
    for (const SIndex& c : indices) {
        // The count belongs to the row because 0 switches the filter off: index 1 with auto-ID 11
        // then gives "c1", the second entry of the whole list, and not "m4". This write is why the
        // record is not const.
        record.m_NumAutoIDs = c.numAutoIDs;
        SCalibrationRecord calibration;
        calibration.m_IDName = L"untouched";
        EXPECT_EQ(record.GetCalibrationByIndex(&calibration, c.index, c.filter, c.autoID),
                  c.idName != nullptr)
            << c.index << " " << c.autoID;
        EXPECT_EQ(calibration.m_IDName, c.idName ? c.idName : L"untouched") << c.index << " " << c.autoID;
    }
}

TEST(SensorMapCalibrations, ByUnits) {
    const SSensorRecord record = SmartSensor();
    const std::wstring volts = L"V", millivolts = L"mV";
    // A null units pointer accepts any units, which an empty string could not express, and auto-ID
    // 0 skips the auto-ID test. The page is a preference and not a condition: storage 1 with page
    // 7 still gives "m0", whose page is 0. Units and storage do exclude, so auto-ID 11 has no
    // match in volts.
    struct SCase {
        int32_t autoID;
        const std::wstring* units;
        int32_t page, storage;
        const wchar_t* idName; // null: none
    } const cases[] = {
        {12, nullptr, -1, -1, nullptr}, // one past the last auto-ID, though "x12" has it
        {9, nullptr, -1, -1, nullptr},  // below the first
        {10, &volts, -1, 2, L"D"},      // the default, though "c1" qualifies first
        {10, &volts, 1, 2, L"c1"},      // the page
        {10, &volts, -1, -1, L"D"},     // a catalogue calibration ends the walk
        {11, nullptr, -1, 2, L"c3"},    //
        {11, nullptr, 2, 1, L"m4"},     //
        {11, &volts, -1, -1, nullptr},  //
        {0, &millivolts, 5, -1, L"c3"}, // no page of its own: the first that qualifies
        {10, nullptr, 7, 1, L"m0"},     //
        {0, nullptr, 0, 3, nullptr},    // nothing kept in the document
    };
    for (const SCase& c : cases) {
        SCalibrationRecord calibration;
        calibration.m_IDName = L"untouched";
        EXPECT_EQ(GetCalibrationRecordByUnits(record, &calibration, c.autoID, c.units, c.page, c.storage),
                  c.idName != nullptr)
            << c.autoID << " " << c.page << " " << c.storage;
        EXPECT_EQ(calibration.m_IDName, c.idName ? c.idName : L"untouched")
            << c.autoID << " " << c.page << " " << c.storage;
    }
}

TEST(SensorMapCalibrations, ByPrettyUnitsIgnoringCaseBlanksAndTheLetterX) {
    const SSensorRecord record = SmartSensor();
    StAppPrefsExist prefs;
    // Both sides are reduced before they are compared: " M V x" and "m V" both become "mv", so
    // that row finds "m0". "xV" becomes "v", which no calibration of auto-ID 10 displays. An
    // auto-ID outside the range leaves a trace but does not stop the search, so 12 still finds
    // "x12", which the look-up by units refuses.
    struct SCase {
        const wchar_t* prettyUnits;
        int32_t autoID, storage;
        const wchar_t* idName; // null: none
        bool traced;
    } const cases[] = {
        {L"mv", 11, -1, L"c3", false},  {L"m v", 11, 1, L"m4", false},    {L"xV", 10, -1, nullptr, false},
        {L"volts", 10, 2, L"D", false}, {L"volts", 10, -1, L"c1", false}, {L"V olts", 0, 3, nullptr, false},
        {L"mV", 13, -1, nullptr, true}, {L" M V x", 0, -1, L"m0", false}, {L"V", 12, -1, L"x12", true},
    };
    for (const SCase& c : cases) {
        SCalibrationRecord calibration;
        calibration.m_IDName = L"untouched";
        // Both captures are made anew for each row, so a trace or assertion counts against the row
        // that caused it.
        StRecordAssertions assertions;
        TraceCapture traces;
        EXPECT_EQ(GetCalibrationRecordByPrettyUnits(record, &calibration, c.prettyUnits, c.autoID, c.storage),
                  c.idName != nullptr)
            << c.prettyUnits;
        EXPECT_EQ(calibration.m_IDName, c.idName ? c.idName : L"untouched") << c.prettyUnits;
        EXPECT_EQ(!traces.Text().empty(), c.traced) << c.prettyUnits;
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

TEST(SensorMapCalibrations, DefaultForANewSensor) {
    const SSensorRecord smart = SmartSensor();
    // Each record differs from the one before by a single change, so a different result can be put
    // down to that change: first the smart-sensor flag goes, then the default's name stops
    // matching.
    SSensorRecord plain = smart;
    plain.m_DDS = false;
    SSensorRecord withoutDefault = plain;
    withoutDefault.m_DefaultCalIDName = L"gone";
    const SSensorRecord empty;
    struct SCase {
        // Holds a reference, so the four records must be locals that outlive the table; a
        // temporary in a row would be risky to rely on.
        const SSensorRecord& record;
        int32_t autoID;
        const wchar_t* idName;
    } const cases[] = {
        {smart, 10, L"D"},          // its default
        {smart, 0, L"D"},           //
        {smart, 11, L"m4"},         // the default is another auto-ID's: memory comes first
        {plain, 11, L"c3"},         // the catalogue's
        {smart, 12, L"m0"},         // outside the range: the first calibration
        {withoutDefault, 10, L"D"}, // the first catalogue calibration of no page
        {empty, 5, L""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(GetDefaultCalibrationRecord(c.record, c.autoID).m_IDName, c.idName) << c.autoID;
    // With no calibrations to choose from the function still returns a usable record, marked as
    // the catalogue's and with no page.
    const SCalibrationRecord fresh = GetDefaultCalibrationRecord(SSensorRecord(), 5);
    EXPECT_EQ(fresh.m_StorageLocation, kCalibrationStorageSensorMap);
    EXPECT_EQ(fresh.m_DDSIndex, -1);
}

// The number passed in is where the search starts. From 3, both 3 and 4 are taken, so the name
// ends in 5; from 0 the first try is free. A negative start is kept with its sign.
TEST(SensorMapCalibrations, UniqueNamesColumnLayoutsAndStorage) {
    SSensorRecord record;
    record.m_Calibrations = {Calibration(L"_unique_calb_id_3", L"", L"", 0, -1, 1),
                             Calibration(L"_unique_calb_id_4", L"", L"", 0, -1, 1)};
    EXPECT_EQ(MakeUniqueCalibrationIDName(3, record), L"_unique_calb_id_5");
    EXPECT_EQ(MakeUniqueCalibrationIDName(4, record), L"_unique_calb_id_5");
    EXPECT_EQ(MakeUniqueCalibrationIDName(0, record), L"_unique_calb_id_0");
    EXPECT_EQ(MakeUniqueCalibrationIDName(-2, SSensorRecord()), L"_unique_calb_id_-2");

    SCalibrationRecord base;
    base.m_ColumnName = L"Force";
    base.m_Units = L"N";
    base.m_YMin = -1;
    base.m_YMax = 1;
    // The second calculated column stays unnamed, so giving it a name below counts as a change of
    // layout.
    base.m_CalcColumns.resize(2);
    base.m_CalcColumns[0].m_Name = L"Rate";
    // The layout consists of the column name, units, limits, and the number and names of the
    // calculated columns. The equation and a calculated column's units are outside it, so changing
    // them keeps the layout the same.
    struct SLayout {
        const char* change;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*apply)(SCalibrationRecord&);
        bool same;
    } const layouts[] = {
        {"nothing", [](SCalibrationRecord&) {}, true},
        {"the equation",
         [](SCalibrationRecord& c) {
             c.m_Coefficients = {1, 2};
         },
         true},
        {"a calculated column's units", [](SCalibrationRecord& c) { c.m_CalcColumns[1].m_Units = L"s"; },
         true},
        {"the column name", [](SCalibrationRecord& c) { c.m_ColumnName = L"force"; }, false},
        {"the units", [](SCalibrationRecord& c) { c.m_Units = L"kN"; }, false},
        {"the minimum", [](SCalibrationRecord& c) { c.m_YMin = -2; }, false},
        {"the maximum", [](SCalibrationRecord& c) { c.m_YMax = 2; }, false},
        {"a calculated column's name", [](SCalibrationRecord& c) { c.m_CalcColumns[1].m_Name = L"X"; },
         false},
        {"the calculated columns", [](SCalibrationRecord& c) { c.m_CalcColumns.pop_back(); }, false},
    };
    for (const SLayout& c : layouts) {
        SCalibrationRecord changed = base;
        c.apply(changed);
        // Compared both ways round, since a comparison that walked just the first record's
        // calculated columns could miss a column that the second has in addition.
        EXPECT_EQ(HaveSameColumnLayout(base, changed), c.same) << c.change;
        EXPECT_EQ(HaveSameColumnLayout(changed, base), c.same) << c.change;
    }
    SCalibrationRecord undefined = base;
    // NaN is unequal to itself, so a record with an undefined limit does not even match itself.
    // Callers can't use this function as an identity test.
    undefined.m_YMin = NAN;
    EXPECT_FALSE(HaveSameColumnLayout(undefined, undefined));

    // The placeholder appears twice to show that each occurrence is replaced, not just the first.
    StReplaceKeyText smart(L"IDSX_CALIBRATION_STORAGE_DESC_SMART1", L"Sensor page {PAGE} ({PAGE})");
    // The page matters for storage 1 alone: page 2 gives the text above, while -1 gives an empty
    // text and a trace. Values without a text of their own, here 0 and 5, read as not stored.
    struct SStorage {
        int32_t storage, page;
        const wchar_t* text;
        bool traced;
    } const storages[] = {
        {2, -1, L"Built-in calibration", false},
        {3, 0, L"Stored in the file", false},
        {1, 2, L"Sensor page 2 (2)", false},
        {1, -1, L"", true},
        {0, 1, L"Not stored", false},
        {5, -1, L"Not stored", false},
    };
    for (const SStorage& c : storages) {
        StRecordAssertions assertions;
        TraceCapture traces;
        EXPECT_EQ(GetCalibrationStorageLocDesc(c.storage, c.page), c.text) << c.storage << " " << c.page;
        EXPECT_EQ(!traces.Text().empty(), c.traced) << c.storage << " " << c.page;
        EXPECT_EQ(assertions.Count(), 0u);
    }
}
