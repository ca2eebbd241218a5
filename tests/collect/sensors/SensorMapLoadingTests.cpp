// Loading the catalogue: damaged or missing files, the extensions file's conditions, a reload, the
// completion of calibrations, the family's unit conversions and the brain that loads and clears it.
#include "SensorMapTestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Holds just the ID, type and channel kind, so a sensor made here loads without a trace for a
// missing attribute.
std::string Sensor(const char* idName) {
    return std::string("<Sensor ID_Name=\"") + idName + "\" Type=\"Analog5V\" CHType=\"analog-in\"/>\n";
}

// Joins the IDs in list order, so one comparison checks number, order and content: "A B C" means
// that the extensions follow the main catalogue.
std::wstring Names() {
    std::wstring names;
    for (const SSensorRecord& record : GetSensorMapRecords())
        names += (names.empty() ? L"" : L" ") + record.m_IDName;
    return names;
}

} // namespace

TEST(SensorMapLoading, DamagedFilesLeaveTheCatalogueAsTheyMust) {
    // The result and the list are separate matters. A missing or cut-off catalogue gives false,
    // but one without its declaration or with two roots gives true and still an empty list. In
    // each of these cases the extensions are not used either. Trouble in the extensions never
    // changes the result here and leaves "A" loaded. Text cut off after the root costs the main
    // file its sensors, while the extensions keep theirs, hence "A C".
    struct SCase {
        const char* what;
        // No value means that the file does not exist, which is different from a file without
        // sensors.
        std::optional<std::string> main, extensions;
        bool result;
        const wchar_t* names;
    } const cases[] = {
        {"both files", SensorMapText(Sensor("A") + Sensor("B")), SensorMapText(Sensor("C")), true, L"A B C"},
        {"no extensions", SensorMapText(Sensor("A")), std::nullopt, true, L"A"},
        {"no catalogue", std::nullopt, SensorMapText(Sensor("C")), false, L""},
        {"a catalogue that ends early after its root", SensorMapText(Sensor("A")) + "<Sensor",
         SensorMapText(Sensor("C")), false, L""},
        {"a catalogue that ends inside its root", kDeclaration + "<SensorMap Version=\"1.0\"",
         SensorMapText(Sensor("C")), false, L""},
        {"a catalogue without its declaration", "<SensorMap>" + Sensor("A") + "</SensorMap>",
         SensorMapText(Sensor("C")), true, L""},
        {"a catalogue of two roots", SensorMapText(Sensor("A")) + "<SensorMap />", SensorMapText(Sensor("C")),
         true, L""},
        {"extensions without their declaration", SensorMapText(Sensor("A")),
         "<SensorMap>" + Sensor("C") + "</SensorMap>", true, L"A"},
        {"extensions of two roots", SensorMapText(Sensor("A")), SensorMapText(Sensor("C")) + "<SensorMap />",
         true, L"A"},
        {"extensions that end early after their root", SensorMapText(Sensor("A")),
         SensorMapText(Sensor("C")) + "<Sensor", true, L"A C"},
        {"a byte-order mark", "\xEF\xBB\xBF" + SensorMapText(Sensor("A")), std::nullopt, true, L"A"},
    };
    for (const SCase& c : cases) {
        StSensorMapFiles files(c.main, c.extensions);
        StRecordAssertions assertions;
        TraceCapture traces;
        EXPECT_EQ(InitMap(), c.result) << c.what;
        EXPECT_EQ(Names(), c.names) << c.what;
        EXPECT_EQ(assertions.Count(), 0u) << c.what;
        // The message is expected exactly when the main file is absent. The extensions are
        // optional, so their absence must not produce it.
        EXPECT_EQ(traces.Text().find(L"The sensor map is missing: ") != std::wstring::npos, !c.main)
            << c.what;
    }
}

TEST(SensorMapLoading, ReloadingEmptiesTheListsFirst) {
    StSensorMapFiles files(
        SensorMapText("<Sensor ID_Name=\"A\" Type=\"MD\" CHType=\"analog-in\" BaseID=\"5\" NumAutoIDs=\"1\">"
                      "<BurnParams><SensorBurnRec /></BurnParams></Sensor>"),
        std::nullopt);
    // The second pass is the real test: if a load added to the lists, it would find two sensors.
    // The entry's records are counted as well, because they could double inside a single entry.
    for (int load = 0; load < 2; ++load) {
        files.Load();
        EXPECT_EQ(GetSensorMapRecords().size(), 1u);
        ASSERT_EQ(GetSensorBurnEntries().size(), 1u);
        EXPECT_EQ(GetSensorBurnEntries()[0].m_Records.size(), 1u);
    }
}

// An auto-ID of zero or less, or none, takes the sensor's base: 0 and -3 both become 7, while 8
// stays. Missing column names come from the sensor, and if it has none they become "Data" and "D".
// Decimal places are computed for -1 alone; -2 is kept and a missing attribute gives 0.
TEST(SensorMapLoading, CalibrationsTakeWhatTheirSensorGives) {
    StSensorMapFiles files(
        SensorMapText(
            "<Sensor ID_Name=\"A\" Type=\"Analog10V\" CHType=\"analog-in\" BaseID=\"7\" NumAutoIDs=\"2\">"
            "<CollectDefaults><ColumnName>Force</ColumnName><DefaultColumnShortName>F"
            "</DefaultColumnShortName></CollectDefaults><CalibrationList>"
            "<Calibration IDName=\"zero\" IDValue=\"0\" DecimalPlaces=\"-1\"><Equation Type=\"1\" K0=\"0\" "
            "K1=\"25\"/></Calibration>"
            "<Calibration IDName=\"negative\" IDValue=\"-3\" ColumnName=\"Own\" DecimalPlaces=\"-2\"/>"
            "<Calibration IDName=\"own\" IDValue=\"8\" ShortColumnName=\"O\" DecimalPlaces=\"2\"/>"
            "</CalibrationList></Sensor>"
            "<Sensor ID_Name=\"B\" Type=\"Analog5V\" CHType=\"analog-in\" BaseID=\"9\">"
            "<CalibrationList><Calibration IDName=\"plain\"/></CalibrationList></Sensor>"),
        std::nullopt);
    files.Load();
    ASSERT_EQ(GetSensorMapRecords().size(), 2u);
    // Far away from any number of places in the table, so it can't be mistaken for a real
    // expectation such as -2.
    constexpr int32_t kComputed = INT32_MIN; // the places computed from the completed calibration
    struct SCase {
        size_t sensor, calibration;
        int32_t autoID;
        const wchar_t* column;
        const wchar_t* shortColumn;
        int32_t places;
    } const cases[] = {
        {0, 0, 7, L"Force", L"F", kComputed},
        {0, 1, 7, L"Own", L"F", -2},
        {0, 2, 8, L"Force", L"O", 2},
        {1, 0, 9, L"Data", L"D", 0},
    };
    for (const SCase& c : cases) {
        const SCalibrationRecord& calibration = GetSensorMapRecords()[c.sensor].m_Calibrations[c.calibration];
        EXPECT_EQ(calibration.m_IDValue, c.autoID) << calibration.m_IDName;
        EXPECT_EQ(calibration.m_ColumnName, c.column) << calibration.m_IDName;
        EXPECT_EQ(calibration.m_ShortColumnName, c.shortColumn) << calibration.m_IDName;
        SCalibrationRecord asRead = calibration;
        // Puts back the value that asked for the computation, so the function gets the calibration
        // as it was before the result was stored, with its other fields already completed.
        asRead.m_NumPlaces = -1;
        // The fixed sensor type is right because the only computed row belongs to sensor "A",
        // which is of that type. A computed row for another sensor would need its own type here.
        EXPECT_EQ(calibration.m_NumPlaces, c.places == kComputed
                                               ? ComputeNumPlacesFromCalibration(kSensorTypeAnalog10V, asRead)
                                               : c.places)
            << calibration.m_IDName;
    }
}

// Needs the unit-conversion table's reader.
TEST(SensorMapLoading, RecordsTakeTheConversionsOfTheFirstFamilyOfTheirName) {
    GDataWorld world(nullptr); // the equations parse against the data world
    // The third text is the unit-conversion file. It defines the same family twice, with a
    // different target unit each time, and has no family called "Nowhere".
    StSensorMapFiles files(
        SensorMapText("<Sensor ID_Name=\"A\" Type=\"Analog5V\" CHType=\"analog-in\">"
                      "<UnitConversionFamily>FixtureTemperature</UnitConversionFamily></Sensor>"
                      "<Sensor ID_Name=\"B\" Type=\"Analog5V\" CHType=\"analog-in\">"
                      "<UnitConversionFamily>Nowhere</UnitConversionFamily></Sensor>"),
        std::nullopt,
        kDeclaration + "<UnitConversions>\n"
                       "<FixtureTemperature><UnitConversion From=\"C\" To=\"F\" Equation=\"x*1.8+32\"/>"
                       "<UnitName RealName=\"C\" DisplayedName=\"C\"/></FixtureTemperature>\n"
                       "<FixtureTemperature><UnitConversion From=\"C\" To=\"K\" Equation=\"x+273.15\"/>"
                       "</FixtureTemperature>\n"
                       "</UnitConversions>\n");
    files.Load();
    ASSERT_EQ(GetSensorMapRecords().size(), 2u);
    const SSensorRecord& a = GetSensorMapRecords()[0];
    // One conversion, not two: the second family of the same name is neither merged in nor
    // preferred. The size is asserted because the lines below read the first entry.
    ASSERT_EQ(a.m_UnitConversions.size(), 1u);
    EXPECT_EQ(a.m_UnitConversions[0].m_fromUnits, L"C");
    EXPECT_EQ(a.m_UnitConversions[0].m_toUnits, L"F");
    // A tree shows that the equation was parsed during the load and not just stored as text.
    EXPECT_NE(a.m_UnitConversions[0].m_tree, nullptr);
    // An unknown family is no error for the load; the sensor is kept and simply has no
    // conversions.
    EXPECT_TRUE(GetSensorMapRecords()[1].m_UnitConversions.empty());
}

TEST(SensorMapLoading, TheBrainLoadsTheCatalogueAndClearsItWhenItGoes) {
    struct SCase {
        std::optional<std::string> main;
        size_t records;
        bool autoSetup;
    } const cases[] = {
        {SensorMapText(Sensor("A")), 1, true},
        {SensorMapText(""), 0, false},
        {std::nullopt, 0, false},
    };
    for (const SCase& c : cases) {
        // Declared outside the inner block, so the files are still in place while the brain starts
        // up and while it is destroyed.
        StSensorMapFiles files(c.main, std::nullopt);
        {
            GKDXBrain brain(nullptr);
            // The catalogue is loaded without a call to InitMap in the test, and automatic set-up
            // stays off if no sensor came in. An empty catalogue and a missing one give the same
            // state.
            brain.Initialize();
            EXPECT_EQ(GetSensorMapRecords().size(), c.records);
            EXPECT_EQ(brain.IsAutoSetupAfterConnect(), c.autoSetup);
        }
        // The list outlives the brain, so this can be checked after the block has destroyed it.
        // Code that holds a reference to a record must not use it past that point.
        EXPECT_TRUE(GetSensorMapRecords().empty());
    }
}
