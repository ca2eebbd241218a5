// Look-ups over the loaded catalogue: records by name and auto-ID, the sources' support and lists,
// and the names, units and calibrations a sensor brings.
#include "SensorMapTestSupport.h"

#include "collect/sensors/GKDXSensorMap.h"

#include <gtest/gtest.h>

namespace {

// The rows are chosen to collide. ANA and LATER are both analog at BaseID 20, so LATER is
// reachable by name but not by auto-ID, while DIG shares the number 20 as a digital input. ZERO
// covers no auto-ID at all, HID is kept out of the lists, and NOCAL names a default calibration it
// does not have. UNKNOWN_ANALOG has no BaseID and serves as the fallback. The order of the
// elements matters: several tests below depend on which record comes first.
const char* const kCatalogue =
    "<Sensor ID_Name=\"ANA\" BaseID=\"20\" NumAutoIDs=\"3\" Type=\"Analog5V\" CHType=\"analog-in\">"
    "<LocalName>Analog</LocalName><TervolaSourceSupported>1</TervolaSourceSupported>"
    "<CollectDefaults><ColumnName>Data</ColumnName><DefaultColumnShortName>An</DefaultColumnShortName>"
    "</CollectDefaults>"
    "<CalibrationList DefaultIndex=\"1\" DefaultCalIDName=\"def\">"
    "<Calibration IDName=\"x\" UserName=\"First\"/>"
    "<Calibration IDName=\"def\" UserName=\"Default\" Units=\"V\" ColumnName=\"Push\" ShortColumnName=\"P\"/>"
    "</CalibrationList></Sensor>"
    "<Sensor ID_Name=\"DIG\" BaseID=\"20\" NumAutoIDs=\"1\" Type=\"Photogate\" CHType=\"digital-in\">"
    "<TessaroSourceSupported>0</TessaroSourceSupported><ZandleSourceSupported>0</ZandleSourceSupported>"
    "<ChromixSourceSupported>0</ChromixSourceSupported><KorbixSourceSupported>0</KorbixSourceSupported>"
    "<OmbrixSourceSupported>0</OmbrixSourceSupported><TervolaSourceSupported>1</TervolaSourceSupported>"
    "<VantrelSourceSupported>1</VantrelSourceSupported><OhausScoutProSourceSupported>1"
    "</OhausScoutProSourceSupported><OceanOpticsSourceSupported>1</OceanOpticsSourceSupported>"
    "<GPSGarminSourceSupported>1</GPSGarminSourceSupported><WendrixSourceSupported>0</WendrixSourceSupported>"
    "</Sensor>"
    "<Sensor ID_Name=\"HID\" BaseID=\"30\" NumAutoIDs=\"1\" Type=\"Analog5V\" CHType=\"analog-in\">"
    "<ShowInCatalog>0</ShowInCatalog><LocalName>Hidden</LocalName></Sensor>"
    "<Sensor ID_Name=\"OUT\" BaseID=\"40\" NumAutoIDs=\"1\" Type=\"DigitalOut\" CHType=\"digital-out\"/>"
    "<Sensor ID_Name=\"ZERO\" BaseID=\"50\" NumAutoIDs=\"0\" Type=\"Analog5V\" CHType=\"analog-in\"/>"
    "<Sensor ID_Name=\"NOCAL\" BaseID=\"60\" NumAutoIDs=\"1\" Type=\"Analog5V\" CHType=\"analog-in\">"
    "<CollectDefaults><ColumnName>Force</ColumnName><DefaultColumnShortName></DefaultColumnShortName>"
    "</CollectDefaults><CalibrationList DefaultCalIDName=\"missing\"><Calibration IDName=\"other\" "
    "ColumnName=\"Pull\" ShortColumnName=\"PL\"/><Calibration IDName=\"tug\" ColumnName=\"Tug\"/>"
    "</CalibrationList></Sensor>"
    "<Sensor ID_Name=\"LATER\" BaseID=\"20\" NumAutoIDs=\"2\" Type=\"Analog5V\" CHType=\"analog-in\">"
    "<CalibrationList><Calibration IDName=\"f\" ColumnName=\"Force\" ShortColumnName=\"F\"/>"
    "<Calibration IDName=\"t\" ColumnName=\"Tug\" ShortColumnName=\"T\"/></CalibrationList>"
    "</Sensor>"
    "<Sensor ID_Name=\"UNKNOWN_ANALOG\" Type=\"Analog5V\" CHType=\"analog-in\"><LocalName>Unknown</LocalName>"
    "</Sensor>";

// Joins the names with single blanks in the order given, so that one string comparison checks the
// members of a list and their order together. An empty list gives an empty string.
std::wstring IDNames(const std::vector<SSensorRecord>& records) {
    std::wstring names;
    for (const SSensorRecord& record : records)
        names += (names.empty() ? L"" : L" ") + record.m_IDName;
    return names;
}

} // namespace

// A sensor covers the auto-IDs from BaseID up to BaseID + NumAutoIDs - 1, so ANA answers to 20, 21
// and 22, and 23 is past its end. The digital flag picks the class first: 20 is ANA as analog and
// DIG as digital. An analog ID that no record covers falls back on UNKNOWN_ANALOG, but only from a
// lower bound upwards, since 19 and -5 find nothing. Digital IDs have no such fallback, so 21 is
// simply not found.
TEST(SensorMapLookups, AutoIDsFindTheFirstRecordOfTheChannelsClass) {
    StSensorMapFiles files(SensorMapText(kCatalogue), std::nullopt);
    files.Load();
    // The rows for 50 and 40 show two ways of missing a record whose BaseID matches. ZERO has
    // NumAutoIDs 0 and so covers nothing, and OUT is a digital output that an analog look-up
    // passes over; both end at UNKNOWN_ANALOG. The INT32_MAX row has no upper limit to stop it and
    // must not overflow in the range arithmetic.
    struct SCase {
        int32_t autoID;
        bool digital;
        const wchar_t* idName; // empty: not found
    } const cases[] = {
        {20, false, L"ANA"},
        {22, false, L"ANA"},
        {23, false, L"UNKNOWN_ANALOG"},
        {20, true, L"DIG"},
        {21, true, L""},
        {19, false, L""},
        {50, false, L"UNKNOWN_ANALOG"},
        {30, false, L"HID"},
        {40, true, L"OUT"},
        {40, false, L"UNKNOWN_ANALOG"},
        {60, false, L"NOCAL"},
        {-5, false, L""},
        {INT32_MAX, false, L"UNKNOWN_ANALOG"},
    };
    for (const SCase& c : cases) {
        SSensorRecord record;
        // A marker that a failed look-up has to leave in place, which proves that the output is
        // written on success only.
        record.m_IDName = L"untouched";
        const bool found = FindSensorRecordByAutoID(c.autoID, c.digital, &record);
        EXPECT_EQ(found, *c.idName != 0) << c.autoID;
        EXPECT_EQ(record.m_IDName, found ? c.idName : L"untouched") << c.autoID;
        // The name-only look-up must agree with the record look-up, the fallback included, and
        // reports a miss as an empty string.
        EXPECT_EQ(GetSensorIDNameFromAutoID(c.autoID, c.digital), c.idName) << c.autoID;
    }
    // ID 20 would be found, so it is the null output alone that makes the call return false.
    EXPECT_FALSE(FindSensorRecordByAutoID(20, false, nullptr));
}

// This catalogue has no UNKNOWN_ANALOG element, and ID 21 is just past the single ID of sensor A.
// The look-up still succeeds, but hands out a record of default values and leaves a trace naming
// the absent sensor.
TEST(SensorMapLookups, UnknownAnalogSensorsWithoutTheirRecordGetTheDefaults) {
    StSensorMapFiles files(SensorMapText("<Sensor ID_Name=\"A\" BaseID=\"20\" NumAutoIDs=\"1\" Type=\"MD\" "
                                         "CHType=\"analog-in\"><LocalName>A</LocalName></Sensor>"),
                           std::nullopt);
    files.Load();
    SSensorRecord record;
    record.m_IDName = L"untouched";
    StRecordAssertions assertions;
    // Starts after the load, so the text searched below can come only from the look-up.
    TraceCapture traces;
    EXPECT_TRUE(FindSensorRecordByAutoID(21, false, &record));
    // The marker is gone: on this path the output is overwritten with the defaults, not left alone
    // as after a miss. A caller therefore can't take a true result to mean that the record has a
    // name.
    EXPECT_EQ(record.m_IDName, L"");
    EXPECT_EQ(record.m_SensorType, 0);
    EXPECT_EQ(record.m_ColumnName, L"Data");
    // A catalogue without the fallback record is an expected state, so it is traced and not
    // asserted.
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_NE(traces.Text().find(L"UNKNOWN_ANALOG"), std::wstring::npos);
}

// Case and trailing blanks count, so "ana" and "ANA " are unknown, and so is the empty name. HID
// is found although its ShowInCatalog is 0, because that flag affects the lists and not the
// look-ups.
TEST(SensorMapLookups, NamesCompareExactly) {
    StSensorMapFiles files(SensorMapText(kCatalogue), std::nullopt);
    files.Load();
    for (const wchar_t* name : {L"ANA", L"ana", L"ANA ", L"", L"HID"}) {
        SSensorRecord record;
        record.m_IDName = L"untouched";
        const bool known = std::wstring(name) == L"ANA" || std::wstring(name) == L"HID";
        EXPECT_EQ(FindSensorRecordByIDName(name, &record), known) << name;
        EXPECT_EQ(record.m_IDName, known ? name : L"untouched") << name;
        // Uses the record filled two lines up, so the display name has to equal the LocalName of
        // that same look-up. An unknown name gives an empty text.
        EXPECT_EQ(GetSensorDisplayNameFromIDName(name), known ? record.m_LocalName : L"") << name;
    }
    EXPECT_FALSE(FindSensorRecordByIDName(L"ANA", nullptr));
}

// The table covers type 0 and the run from 32 to 46. The types 31 and 47 on either side of the
// run, and -1, are supported by neither sensor, so an unlisted type means no support. Type 0 is
// supported by both, whatever their flags.
TEST(SensorMapLookups, SourcesSupportWhatTheirFlagSays) {
    StSensorMapFiles files(SensorMapText(kCatalogue), std::nullopt);
    files.Load();
    // ANA keeps the catalogue's defaults and supports the Tervola source; DIG turns every flag round
    // except the Wendrix one.
    struct SCase {
        int32_t sourceType;
        bool ana, dig;
    } const cases[] = {
        {0, true, true},   {32, true, false},  {33, true, false},  {34, true, false},  {35, true, true},
        {36, false, true}, {37, false, true},  {38, false, true},  {39, false, true},  {40, false, false},
        {41, true, true},  {42, true, false},  {43, true, false},  {44, true, false},  {45, false, true},
        {46, true, true},  {31, false, false}, {47, false, false}, {-1, false, false},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(IsSensorSupportedBySource(L"ANA", c.sourceType), c.ana) << c.sourceType;
        EXPECT_EQ(IsSensorSupportedBySource(L"DIG", c.sourceType), c.dig) << c.sourceType;
    }
    // Type 0 is true for both known sensors, so this false comes from the unknown name.
    EXPECT_FALSE(IsSensorSupportedBySource(L"NONE", 0));
}

// The lists keep the catalogue's order. HID is left out because of ShowInCatalog, whereas ZERO is
// listed although no auto-ID leads to it, and LATER although ANA hides it from look-ups by ID.
// Type 35 needs a flag that is off by default, which leaves ANA and DIG, the two that switch it
// on.
TEST(SensorMapLookups, SourcesListTheRecordsShownThatTheySupport) {
    StSensorMapFiles files(SensorMapText(kCatalogue), std::nullopt);
    files.Load();
    struct SCase {
        int32_t sourceType;
        const wchar_t* analog;
        const wchar_t* digitalInputs;
        const wchar_t* digital;
    } const cases[] = {
        {0, L"ANA ZERO NOCAL LATER UNKNOWN_ANALOG", L"DIG", L"DIG OUT"},
        {32, L"ANA ZERO NOCAL LATER UNKNOWN_ANALOG", L"", L"OUT"},
        {35, L"ANA", L"DIG", L"DIG"},
        {40, L"", L"", L""},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(IDNames(GetSupportedSensorRecords(c.sourceType)), c.analog) << c.sourceType;
        // The second argument decides whether digital outputs join the digital inputs: for type 0,
        // false gives DIG and true gives DIG and OUT.
        EXPECT_EQ(IDNames(GetSupportedDigitalSensorRecords(c.sourceType, false)), c.digitalInputs)
            << c.sourceType;
        EXPECT_EQ(IDNames(GetSupportedDigitalSensorRecords(c.sourceType, true)), c.digital) << c.sourceType;
    }
}

// The result tells whether a default calibration was found, not whether anything was written. ANA
// has one and takes all three texts from it. NOCAL names one that is not in its list, so the call
// returns false yet still writes the sensor's own column name and its empty short name, leaving
// the units alone. OUT has no defaults element and gets "Data" and "D". Only an unknown sensor
// leaves all three untouched.
TEST(SensorMapLookups, ColumnNamesUnitsAndCalibrationsOfASensor) {
    StSensorMapFiles files(SensorMapText(kCatalogue), std::nullopt);
    files.Load();
    struct SCase {
        const wchar_t* idName;
        bool result;
        const wchar_t *column, *shortColumn, *units;
        // Calibrations without a UserName still take a place as an empty text, so NOCAL has two
        // entries. The size of this list is also the count expected from
        // GetNumCalibrationsForSensor.
        std::vector<std::wstring> userNames;
    } const cases[] = {
        {L"ANA", true, L"Push", L"P", L"V", {L"First", L"Default"}},
        {L"NOCAL", false, L"Force", L"", L"unchanged", {L"", L""}},
        {L"OUT", false, L"Data", L"D", L"unchanged", {}},
        {L"NONE", false, L"unchanged", L"unchanged", L"unchanged", {}},
    };
    for (const SCase& c : cases) {
        std::wstring column = L"unchanged", shortColumn = L"unchanged", units = L"unchanged";
        EXPECT_EQ(GetColumnNameEtcFromSensorName(c.idName, &column, &shortColumn, &units), c.result)
            << c.idName;
        EXPECT_EQ(column, c.column) << c.idName;
        EXPECT_EQ(shortColumn, c.shortColumn) << c.idName;
        EXPECT_EQ(units, c.units) << c.idName;
        EXPECT_EQ(GetCalibrationUserNames(c.idName), c.userNames) << c.idName;
        EXPECT_EQ(GetNumCalibrationsForSensor(c.idName), static_cast<int32_t>(c.userNames.size()))
            << c.idName;
    }
    StRecordAssertions assertions;
    std::wstring text;
    // All three outputs are required. Leaving out the units fails the call and records one
    // assertion, although ANA has everything to offer.
    EXPECT_FALSE(GetColumnNameEtcFromSensorName(L"ANA", &text, &text, nullptr));
    EXPECT_EQ(assertions.Count(), 1u);
}

// An empty short name is treated differently by its place. In a calibration it is passed over, so
// "Tug" goes on from NOCAL to LATER and gives "T". In a sensor's defaults it is the answer, so
// "Force" stops at NOCAL and never reaches the "F" that LATER pairs with it.
TEST(SensorMapLookups, ShortColumnNamesPairedWithAColumnName) {
    StSensorMapFiles files(SensorMapText(kCatalogue), std::nullopt);
    files.Load();
    struct SCase {
        const wchar_t* column;
        const wchar_t* shortColumn;
    } const cases[] = {
        {L"Data", L"An"}, // a sensor's default column name, the first record's
        {L"Push", L"P"},  // a calibration's
        {L"Pull", L"PL"}, // a later record's calibration
        {L"Tug", L"T"},   // the first calibration of the name pairs it with nothing, a later one does
        {L"Force", L""},  // a sensor's default pairs it with nothing, and that ends the search
        {L"Nothing", L""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(GetShortColumnNameForColumnName(c.column), c.shortColumn) << c.column;
}
