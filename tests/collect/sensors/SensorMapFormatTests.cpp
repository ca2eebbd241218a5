// Reading the catalogue: a small catalogue with its extensions that holds the format's edge cases
// loads to a dump of every field, every memory default and every trace, compared with the reference
// dump; the readers' single rules as tables.
#include "SensorMapTestSupport.h"

#include "collect/sensors/GKDXSensorMap.h"

#include "core/GTextUtils_Convert.h"
#include "core/GXMLReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The quotes make an empty text and blanks at either end visible in the dump.
std::string Text(const std::wstring& text) {
    return "\"" + WideToUTF8String(text) + "\"";
}

// Seventeen significant digits tell any two doubles apart, so a change in the last bit shows up in
// the dump: 0.1 prints as 0.10000000000000001. The longest result, with sign, point and a
// three-digit exponent, is 24 characters and fits the buffer.
std::string Number(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string Flag(bool value) {
    return value ? "1" : "0";
}

// The blank is written before each value but the first, so an empty list gives "[]" and there is
// none at the end.
std::string Numbers(const std::vector<double>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? " " : "") + Number(values[i]);
    return text + "]";
}

// The words, order and spacing are matched character by character with the reference dump. A
// change here, as in the other dump functions, needs a new reference file.
void DumpCalcColumn(std::ostream& out, const SCalcColumnEntry& c) {
    out << "      calc " << Text(c.m_Name) << " short " << Text(c.m_ShortName) << " units " << Text(c.m_Units)
        << " equation " << Text(c.m_Equation) << " y " << Number(c.m_YMin) << " " << Number(c.m_YMax)
        << " trace " << Flag(c.m_Trace) << " live " << Flag(c.m_LiveReadouts) << " strip "
        << Flag(c.m_StripChart) << " places " << c.m_DecimalPlaces << " meter "
        << Flag(c.m_AutoAddDigitalMeter) << " gauge " << Flag(c.m_AutoAddGauge) << " thermometer "
        << Flag(c.m_AutoAddThermometer) << "\n";
}

// The indentation shows the nesting: a calibration sits two columns inside its sensor, and its own
// lines two more. The number of coefficients shows in the bracketed list, so a missing one differs
// from a zero.
void DumpCalibration(std::ostream& out, const SCalibrationRecord& c) {
    out << "    calibration " << Text(c.m_IDName) << "\n"
        << "      units " << Text(c.m_Units) << " pretty " << Text(c.m_PrettyUnits) << " user "
        << Text(c.m_UserName) << " parameter units " << Text(c.m_UserParameterUnits) << "\n"
        << "      equation " << c.m_EquationType << " op " << c.m_InterfaceOp << " K "
        << Numbers(c.m_Coefficients) << "\n"
        << "      autoID " << c.m_IDValue << " page " << c.m_DDSIndex << " storage " << c.m_StorageLocation
        << " range " << Text(c.m_RangeDesc) << "\n"
        << "      column " << Text(c.m_ColumnName) << " short " << Text(c.m_ShortColumnName) << " y "
        << Number(c.m_YMin) << " " << Number(c.m_YMax) << " places " << c.m_NumPlaces << " experiment "
        << c.m_ExperimentType << "\n"
        << "      trace " << Flag(c.m_Trace) << " live " << Flag(c.m_LiveReadouts) << " numPP " << c.m_NumPP
        << " strip " << Flag(c.m_StripChart) << " distance " << Flag(c.m_SetDistance) << " legal "
        << Number(c.m_LegalMin) << " " << Number(c.m_LegalMax) << "\n";
    // Calculated columns are written in stored order and without a number, so swapping two of them
    // changes the dump.
    for (const SCalcColumnEntry& entry : c.m_CalcColumns)
        DumpCalcColumn(out, entry);
}

// A field added to the record is not covered by the reference test until it is written here or in
// the function for its part.
void DumpRecord(std::ostream& out, const SSensorRecord& r) {
    out << "sensor " << Text(r.m_IDName) << " base " << r.m_BaseAutoID << " count " << r.m_NumAutoIDs << "\n";
    out << "  switch labels";
    for (const std::wstring& label : r.m_SwitchLabels)
        out << " " << Text(label);
    // The source flags are printed as a run of eleven digits with no blanks, so their order here
    // is the only key to reading them. Of the unit conversions just the number and the selected
    // index are written, not their contents.
    out << "\n  unknown " << Flag(r.m_Unknown) << " catalog " << Flag(r.m_ShowInCatalog) << " info "
        << Flag(r.m_ShowSensorInfo) << " product " << Text(r.m_Product) << "\n"
        << "  class " << r.m_ChannelClass << " kind " << r.m_ChannelKind << " type " << r.m_SensorType
        << " dds " << Flag(r.m_DDS) << " obnoxious " << Flag(r.m_Obnoxious) << "\n"
        << "  local " << Text(r.m_LocalName) << " lname " << Text(r.m_LNameBase) << " sname "
        << Text(r.m_SNameBase) << " url " << Text(r.m_URL) << "\n"
        << "  default calibration " << r.m_DefaultCalIndex << " " << Text(r.m_DefaultCalIDName) << "\n"
        << "  uncertainty " << Number(r.m_Uncertainty) << " current " << Number(r.m_AvgCurrent) << " warm-up "
        << Number(r.m_WarmUpTime) << "\n"
        << "  delta " << Number(r.m_Delta) << " max delta " << Number(r.m_MaxDelta) << " samples "
        << r.m_NumSamples << " averaging " << r.m_Averaging << "\n"
        << "  column " << Text(r.m_ColumnName) << " short " << Text(r.m_ShortColumnName) << "\n"
        << "  family " << Text(r.m_SensorFamily) << " sub " << Text(r.m_SensorSubFamily) << " units family "
        << Text(r.m_UnitConversionFamily) << "\n"
        << "  user calibration " << Flag(r.m_UserCalibrationSupported) << " reverse "
        << Flag(r.m_ReverseSupported) << " zero " << Flag(r.m_ZeroSupported) << " zero button "
        << Flag(r.m_ShowZeroButton) << " remote " << Flag(r.m_UserRemoteSupported) << " offset "
        << Flag(r.m_UserOffsetSupported) << " group " << Flag(r.m_GroupGraphs) << "\n"
        << "  time places " << r.m_ForceTimePlaces << " sample at zero "
        << Flag(r.m_SampleAtTimeZeroSupported) << " oversample " << Flag(r.m_Oversample) << " voltage places "
        << r.m_VoltageDecimalPlaces << "\n"
        << "  sources " << Flag(r.m_TessaroSourceSupported) << Flag(r.m_TervolaSourceSupported)
        << Flag(r.m_ZandleSourceSupported) << Flag(r.m_ChromixSourceSupported)
        << Flag(r.m_VantrelSourceSupported) << Flag(r.m_OhausScoutProSourceSupported)
        << Flag(r.m_OceanOpticsSourceSupported) << Flag(r.m_GPSGarminSourceSupported)
        << Flag(r.m_WendrixSourceSupported) << Flag(r.m_KorbixSourceSupported)
        << Flag(r.m_OmbrixSourceSupported) << "\n"
        << "  single point " << Flag(r.m_SinglePointCalibrationSupported) << " by default "
        << Flag(r.m_SinglePointCalibrationDefault) << " strict " << Flag(r.m_StrictChecksumRequired) << "\n"
        << "  meter " << Flag(r.m_AutoAddDigitalMeter) << " gauge " << Flag(r.m_AutoAddGauge) << " "
        << Number(r.m_GaugeLeft) << " " << Number(r.m_GaugeRight) << " thermometer "
        << Flag(r.m_AutoAddThermometer) << " protectors " << Flag(r.m_PointProtectorsOn) << " zero at start "
        << Flag(r.m_ZeroAtCollection) << "\n"
        << "  substitute " << Text(r.m_DefaultSubstitutionIDName) << " conversions "
        << r.m_UnitConversions.size() << " selected " << r.m_SelectedUnitConversion << "\n";
    for (const SCalibrationRecord& calibration : r.m_Calibrations)
        DumpCalibration(out, calibration);
}

void DumpBurnEntry(std::ostream& out, const SSensorBurnEntry& entry) {
    out << "memory defaults " << Text(entry.m_IDName) << "\n";
    // Each record is written in rows of 32 bytes. The inner loop always runs a full row, so it
    // depends on the record's size being a multiple of 32. The first row bears the word "record"
    // and the others six blanks, which keeps the bytes in line.
    for (const DDSRecord& record : entry.m_Records)
        for (size_t row = 0; row < record.size(); row += 32) {
            out << "  " << (row == 0 ? "record" : "      ");
            for (size_t i = row; i < row + 32; ++i) {
                // Room for exactly a blank, two hex digits and the terminating zero, which is
                // enough for one byte.
                char hex[4];
                std::snprintf(hex, sizeof hex, " %02x", record[i]);
                out << hex;
            }
            out << "\n";
        }
}

// The trace lines without their source places.
void DumpTraces(std::ostream& out, const std::wstring& traces) {
    std::wistringstream lines(traces);
    std::wstring line;
    while (std::getline(lines, line)) {
        // The source place ends in the four characters searched for, and the text kept starts
        // right after them. Dropping it keeps the dump independent of line numbers and build
        // folders. A line without this mark, such as the later part of a trace of several lines,
        // is kept whole.
        const size_t at = line.find(L") : ");
        out << "trace " << WideToUTF8String(at == std::wstring::npos ? line : line.substr(at + 4)) << "\n";
    }
}

std::string ReadFixture(const char* name) {
    return ReadTestFile(FixturePath(std::string("sensors/map/") + name));
}

} // namespace

TEST(SensorMapFormat, FixtureCatalogueLoadsToTheReferenceDump) {
    // The files must be in place before the load below reads them.
    StSensorMapFiles files(ReadFixture("sensormap.xml"), ReadFixture("sensormapextensions.xml"));
    // The installation's own text for a product no longer sold.
    StReplaceKeyText discontinued(L"IDSX_SENSORMAP_NO_LONGER_SOLD", L"Discontinued");
    std::ostringstream dump;
    {
        // The capture ends with this block, so the dump holds what the load itself traced and
        // nothing from the later steps. Its text has to be read before the block closes.
        TraceCapture traces;
        EXPECT_TRUE(InitMap());
        DumpTraces(dump, traces.Text());
    }
    // Sensors come first and memory defaults after them, each in list order, so the comparison
    // also covers the order in which the load leaves the two lists.
    for (const SSensorRecord& record : GetSensorMapRecords())
        DumpRecord(dump, record);
    for (const SSensorBurnEntry& entry : GetSensorBurnEntries())
        DumpBurnEntry(dump, entry);
    // With this variable set to a path the dump is written there, which is how to get a new
    // reference file after an intended change. It happens before the comparison, so the file
    // appears even if that fails. Binary mode keeps the line ends as single line feeds on Windows
    // too.
    if (const char* path = std::getenv("DP_WRITE_SENSORMAP_DUMP"))
        std::ofstream(path, std::ios::binary) << dump.str();
    EXPECT_EQ(dump.str(), ReadFixture("sensormap.dump.txt"));
}

TEST(SensorMapFormat, SensorTypesAndChannelKindsCompareExactly) {
    // An unknown or empty type falls back to 2 and is traced. The channel attribute behaves
    // differently: a missing one is traced, but a wrongly cased "Digital-In" becomes an analog
    // input without a word. Kind 1 is a digital input and 2 a digital output, and both are of
    // class 1.
    struct SCase {
        const char* attributes;
        int32_t type, channelClass, kind;
        bool traced;
    } const cases[] = {
        {"Type=\"Analog5V\" CHType=\"analog-in\"", 2, 0, 0, false},
        {"Type=\"Analog10V\" CHType=\"analog-in\"", 3, 0, 0, false},
        {"Type=\"HeatPulser\" CHType=\"analog-in\"", 4, 0, 0, false},
        {"Type=\"AnalogOut\" CHType=\"analog-in\"", 5, 0, 0, false},
        {"Type=\"MD\" CHType=\"digital-in\"", 6, 1, 1, false},
        {"Type=\"Photogate\" CHType=\"digital-in\"", 7, 1, 1, false},
        {"Type=\"DigitalCount\" CHType=\"digital-in\"", 10, 1, 1, false},
        {"Type=\"Rotary\" CHType=\"digital-in\"", 11, 1, 1, false},
        {"Type=\"DigitalOut\" CHType=\"digital-out\"", 12, 1, 2, false},
        {"Type=\"InternalMic\" CHType=\"analog-in\"", 13, 0, 0, false},
        {"Type=\"photogate\" CHType=\"digital-in\"", 2, 1, 1, true},
        {"Type=\"\" CHType=\"digital-in\"", 2, 1, 1, true},
        {"Type=\"MD\" CHType=\"Digital-In\"", 6, 0, 0, false},
        {"Type=\"MD\"", 6, 0, 0, true},
    };
    for (const SCase& c : cases) {
        std::wistringstream in(UTF8ToWideString(std::string("<Sensor ID_Name=\"S\" ") + c.attributes + "/>"));
        GXMLElementList items;
        ASSERT_TRUE(ReadDocument(&in, &items));
        SSensorRecord record;
        // Starts after the document has been parsed, so just the record reader's traces are
        // searched.
        TraceCapture traces;
        // Neither a bad type nor a missing channel attribute makes the reader fail; the trace is
        // the only sign of them.
        EXPECT_TRUE(local_XMLElementToSensorRecord(items[0].get(), &record, nullptr, false)) << c.attributes;
        EXPECT_EQ(record.m_SensorType, c.type) << c.attributes;
        EXPECT_EQ(record.m_ChannelClass, c.channelClass) << c.attributes;
        EXPECT_EQ(record.m_ChannelKind, c.kind) << c.attributes;
        // Looks for this one message and not for silence, so the row does not depend on other
        // things the reader may trace.
        EXPECT_EQ(traces.Text().find(L"REQUIRED ATTRIBUTE MISSING OR EMPTY: ") != std::wstring::npos,
                  c.traced)
            << c.attributes;
    }
}

TEST(SensorMapFormat, ReadersRefuseWhatIsNotTheirs) {
    SSensorRecord record;
    SCalibrationRecord calibration;
    DDSRecord burn{};
    GXMLElement other(L"Sensors");
    // With an ID present, the element's name is the only thing left for the reader to object to.
    other.SetAttribute(L"ID_Name", L"X");
    // Has the right name but no ID_Name, the one attribute whose absence makes the sensor reader
    // refuse the element.
    GXMLElement sensor(L"Sensor");
    EXPECT_FALSE(local_XMLElementToSensorRecord(nullptr, &record, nullptr, false));
    EXPECT_FALSE(local_XMLElementToSensorRecord(&other, &record, nullptr, false));
    EXPECT_FALSE(local_XMLElementToSensorRecord(&sensor, nullptr, nullptr, false));
    {
        TraceCapture traces;
        EXPECT_FALSE(local_XMLElementToSensorRecord(&sensor, &record, nullptr, false));
        // The colon in front and the line end behind pin down the whole message, including which
        // attribute it names.
        EXPECT_NE(traces.Text().find(L": REQUIRED ATTRIBUTE MISSING OR EMPTY: ID_Name\n"),
                  std::wstring::npos);
    }
    EXPECT_FALSE(local_XMLElementToCalibrationRecord(nullptr, &calibration, 0, false, false));
    EXPECT_FALSE(local_XMLElementToCalibrationRecord(&sensor, nullptr, 0, false, false));
    // The calibration reader does not check the element's name: a bare Sensor element passes, and
    // its missing attributes are no failure either.
    EXPECT_TRUE(local_XMLElementToCalibrationRecord(&sensor, &calibration, 0, false, false));
    // The reader of memory defaults, by contrast, turns down a Sensor element.
    EXPECT_FALSE(local_XMLElementToSensorBurnRecord(&sensor, 5, &burn));
    EXPECT_FALSE(local_XMLElementToSensorBurnRecord(nullptr, 5, &burn));
}

TEST(SensorMapFormat, TextsTakeTheInstallationsLanguageByKeyFragment) {
    // The same word stands in each place a translation could reach, so the table can show where it
    // is applied and where it is not.
    const char* const sensor =
        "<Sensor ID_Name=\"S\" Type=\"MD\" CHType=\"analog-in\"><LocalName>Latitude</LocalName>"
        "<CollectDefaults><ColumnName>Latitude</ColumnName></CollectDefaults><CalibrationList>"
        "<Calibration IDName=\"c\"><CalcColumn0 Name=\"Latitude\" Units=\"Latitude/{T_UNITS}\"/>"
        "<CalcColumn1 Units=\"Latitude\"/><CalcColumn2 Units=\"Latitude {T_UNITS}\"/></Calibration>"
        "</CalibrationList></Sensor>";
    // In the French row the column name and the units are translated, while the local name and the
    // calculated column's name stay as they are. The {T_UNITS} placeholder survives in both forms,
    // but the blank before it turns into a slash: "Latitude {T_UNITS}" becomes "Lat-fr/{T_UNITS}".
    struct SCase {
        const wchar_t* language;
        const wchar_t *localName, *column, *calcName, *rateUnits, *units, *spacedUnits;
    } const cases[] = {
        {L"_ENGLISH", L"Latitude", L"Latitude", L"Latitude", L"Latitude/{T_UNITS}", L"Latitude",
         L"Latitude {T_UNITS}"},
        {L"_FRENCH", L"Latitude", L"Lat-fr", L"Latitude", L"Lat-fr/{T_UNITS}", L"Lat-fr",
         L"Lat-fr/{T_UNITS}"},
    };
    for (const SCase& c : cases) {
        StReplaceKeyText language(L"IDSX_LOCALIZED_LANGUAGE", c.language);
        // The translated text is in place for the English row too. That row still shows
        // "Latitude", so it is the language key that decides and not the presence of a
        // translation.
        StReplaceKeyText latitude(L"IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME", L"Lat-fr");
        std::wistringstream in(UTF8ToWideString(sensor));
        GXMLElementList items;
        ASSERT_TRUE(ReadDocument(&in, &items));
        SSensorRecord record;
        ASSERT_TRUE(local_XMLElementToSensorRecord(items[0].get(), &record, nullptr, false));
        EXPECT_EQ(record.m_LocalName, c.localName) << c.language;
        EXPECT_EQ(record.m_ColumnName, c.column) << c.language;
        const std::vector<SCalcColumnEntry>& calc = record.m_Calibrations.at(0).m_CalcColumns;
        // Guards the three indexed reads below. It also shows that a calculated column with units
        // but no name still gets an entry.
        ASSERT_EQ(calc.size(), 3u);
        EXPECT_EQ(calc[0].m_Name, c.calcName) << c.language;
        EXPECT_EQ(calc[0].m_Units, c.rateUnits) << c.language;
        EXPECT_EQ(calc[1].m_Units, c.units) << c.language;
        EXPECT_EQ(calc[2].m_Units, c.spacedUnits) << c.language;
    }
}
