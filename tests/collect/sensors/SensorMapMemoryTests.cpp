// The catalogue's smart-sensor memory defaults: the bytes a "SensorBurnRec" element makes, the sensor
// number it falls back on, the pages of its calibration list, and finding a sensor's record.
#include "SensorMapTestSupport.h"

#include "collect/sensors/GKDXSensorMap.h"

#include "core/GTextUtils_Convert.h"
#include "core/GXMLReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// Takes UTF-8 and widens it before reading, so a test can write units as raw bytes. The list holds
// the elements through smart pointers, so a caller must keep it in a variable for as long as it
// uses a pointer taken from it with get().
GXMLElementList Parse(const std::string& text) {
    std::wistringstream in(UTF8ToWideString(text));
    GXMLElementList items;
    ReadDocument(&in, &items);
    return items;
}

// Copies by length and not up to a zero byte, so padding takes part in the comparison. For the
// same reason, expected values that contain zeros are built with an explicit size.
std::string Bytes(const DDSRecord& record, size_t from, size_t count) {
    return std::string(reinterpret_cast<const char*>(record.data() + from), count);
}

} // namespace

// Each row gives one element's children and the bytes they must leave at an offset. Integers keep
// their low bytes, so 0x101 becomes 01 and 65537 becomes 01 00. Names are cut to leave room for a
// closing zero: 25 letters give 19 in the field of 20. Byte 41 holds the significant figures in
// its upper half and the precision in its lower, so 3 and 2 make 0x32, while 17 and 0xF0, too
// large for four bits, leave 0.
TEST(SensorMapMemory, SensorBurnRecordBytes) {
    // The last rows concern the pages, which start at byte 70 and take 19 bytes each: coefficients
    // A, B and C at 0, 4 and 8, and the units at 12. Byte 68 holds the number of calibrations less
    // one, so the indexes 0 and 2 give 1 and not 2. A second, empty list wipes what the first one
    // wrote. Where ActiveCalPage appears twice, the later one wins, and 1e40 is too large for a
    // float and becomes infinity.
    struct SCase {
        const char* children;
        size_t offset;
        std::string bytes;
    } const cases[] = {
        {"<MemMapVersion>0x101</MemMapVersion>", 0, std::string("\x01", 1)},
        {"<ManufacturerID>7</ManufacturerID>", 7, "\x07"},
        {"<SensorLongName>Abcdefghijklmnopqrstuvwxy</SensorLongName>", 8,
         std::string("Abcdefghijklmnopqrs\0", 20)},
        {"<SensorShortName>Temp</SensorShortName>", 28, std::string("Temp\0\0\0\0\0\0\0\0", 12)},
        {"<SensorShortName>Twelve chars</SensorShortName>", 28, std::string("Twelve char\0", 12)},
        {"<SignificantFigures>3</SignificantFigures><Precision>2</Precision>", 41, "\x32"},
        {"<Precision>2</Precision>", 41, "\x02"},
        {"<SignificantFigures>17</SignificantFigures><Precision>0xF0</Precision>", 41,
         std::string("\x00", 1)},
        {"<MinSamplePeriod>0.25</MinSamplePeriod>", 44, std::string("\x00\x00\x80\x3e", 4)},
        {"<TypSamplePeriod>-2</TypSamplePeriod>", 48, std::string("\x00\x00\x00\xc0", 4)},
        {"<TypNumberofSamples>0x1234</TypNumberofSamples>", 52, "\x34\x12"},
        {"<WarmUpTime>65537</WarmUpTime>", 54, std::string("\x01\x00", 2)},
        {"<CalibrationEquation>-1</CalibrationEquation>", 58, "\xff"},
        {"<YmaxValue>1e40</YmaxValue>", 63, std::string("\x00\x00\x80\x7f", 4)},
        {"<ActiveCalPage>2</ActiveCalPage><ActiveCalPage>1</ActiveCalPage>", 69, "\x01"},
        {"<CalibrationList><Calibration DDSIndex=\"0\"/><Calibration DDSIndex=\"2\"/></CalibrationList>", 68,
         "\x01"},
        {"<CalibrationList><Calibration DDSIndex=\"0\"><CalibrationCoefficientA>1</CalibrationCoefficientA>"
         "<Units>V</Units></Calibration></CalibrationList><CalibrationList />",
         68, std::string("\x00\x00\x00\x00\x00\x00", 6)},
        {"<CalibrationList><Calibration DDSIndex=\"1\"><CalibrationCoefficientB>1</CalibrationCoefficientB>"
         "</Calibration></CalibrationList>",
         89, std::string("\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x00\x00", 12)},
    };
    for (const SCase& c : cases) {
        GXMLElementList items =
            Parse(std::string("<SensorBurnRec SensorNumber=\"9\">") + c.children + "</SensorBurnRec>");
        DDSRecord record;
        // Filled with a pattern so that bytes the conversion failed to set would show. It has to
        // clear the whole record itself, as the zero padding and the checks below require.
        record.fill(0xAA);
        ASSERT_TRUE(local_XMLElementToSensorBurnRecord(items[0].get(), -1, &record)) << c.children;
        EXPECT_EQ(Bytes(record, c.offset, c.bytes.size()), c.bytes) << c.children;
        EXPECT_EQ(record[1], 9);
        // The conversion leaves the checksum byte at 0.
        EXPECT_EQ(record[127], 0);
    }
}

// The units of a page in the memory record's encoding.
TEST(SensorMapMemory, PageUnitsTakeTheMemoryRecordsEncoding) {
    // The field has seven bytes. Up to five characters are put in parentheses, six get a leading
    // blank instead, and longer texts are cut to seven with no closing zero, so "degrees C"
    // becomes "degrees". The degree sign is dropped before the length is taken. Its literal is
    // split in two because a C straight after \xb0 would be read as another hexadecimal digit.
    struct SCase {
        const char* units;
        std::string field;
    } const cases[] = {
        {"C", std::string("(C)\0\0\0\0", 7)},
        {"mg/L", std::string("(mg/L)\0", 7)},
        {"\xc2\xb0"
         "C",
         std::string("(C)\0\0\0\0", 7)},
        {"abcdef", " abcdef"},
        {"degrees C", "degrees"},
    };
    for (const SCase& c : cases) {
        GXMLElementList items = Parse(std::string("<SensorBurnRec SensorNumber=\"1\"><CalibrationList>"
                                                  "<Calibration DDSIndex=\"2\"><Units>") +
                                      c.units + "</Units></Calibration></CalibrationList></SensorBurnRec>");
        DDSRecord record{};
        ASSERT_TRUE(local_XMLElementToSensorBurnRecord(items[0].get(), -1, &record));
        // The units of page 2 start at 70 + 38 + 12 = 120 and end at 126, right before the
        // checksum byte.
        EXPECT_EQ(Bytes(record, 70 + 2 * 19 + 12, 7), c.field) << c.units;
    }
}

// A record has room for pages 0 to 2. Page 3 would begin at 70 + 3 * 19 = 127, on the checksum
// byte, and run past the end of the array, and page -1 would land on the fields before the pages.
// Such a calibration is dropped with a trace while the conversion as a whole still succeeds.
TEST(SensorMapMemory, PagesOutsideTheRecordAreIgnoredWithATrace) {
    for (const char* index : {"3", "-1", "0x7FFFFFFF", ""}) {
        GXMLElementList items =
            Parse(std::string("<SensorBurnRec SensorNumber=\"1\"><CalibrationList>"
                              "<Calibration DDSIndex=\"0\"/><Calibration DDSIndex=\"") +
                  index +
                  "\"><CalibrationCoefficientA>1</CalibrationCoefficientA><Units>abcdefg</Units>"
                  "</Calibration></CalibrationList></SensorBurnRec>");
        DDSRecord record{};
        TraceCapture traces;
        ASSERT_TRUE(local_XMLElementToSensorBurnRecord(items[0].get(), -1, &record)) << index;
        const bool inRange = std::string(index).empty(); // an empty index reads as page 0
        EXPECT_EQ(traces.Text().find(L"DDSIndex OUT OF RANGE") == std::wstring::npos, inRange) << index;
        // Dropped calibrations don't count. With an empty index, both elements go to page 0 and
        // still count as two, which gives 1; otherwise one is left, which gives 0.
        EXPECT_EQ(record[68], inRange ? 1 : 0) << index;
        EXPECT_EQ(record[127], 0) << index;
    }
}

// A SensorBurnRec without a SensorNumber can take the BaseID only when that is the sensor's single
// auto-ID, and a missing NumAutoIDs counts as one. With three IDs the choice would be ambiguous,
// and a BaseID of 0 is no number to use; both drop the memory record with a trace.
TEST(SensorMapMemory, SensorNumberFallsBackOnTheOnlyAutoID) {
    struct SCase {
        const char* sensor;
        int records;
        int sensorNumber;
        bool traced;
    } const cases[] = {
        {"BaseID=\"40\" NumAutoIDs=\"1\"", 1, 40, false},
        {"BaseID=\"40\"", 1, 40, false},
        {"BaseID=\"40\" NumAutoIDs=\"3\"", 0, 0, true},
        {"BaseID=\"0\" NumAutoIDs=\"1\"", 0, 0, true},
    };
    for (const SCase& c : cases) {
        GXMLElementList items =
            Parse(std::string("<Sensor ID_Name=\"S\" Type=\"MD\" CHType=\"analog-in\" ") + c.sensor +
                  "><BurnParams><SensorBurnRec><Yscale>1</Yscale></SensorBurnRec></BurnParams></Sensor>");
        SSensorRecord record;
        std::vector<DDSRecord> burns;
        TraceCapture traces;
        // Losing the memory record doesn't lose the sensor, so the result is true in every row.
        ASSERT_TRUE(local_XMLElementToSensorRecord(items[0].get(), &record, &burns, false)) << c.sensor;
        ASSERT_EQ(static_cast<int>(burns.size()), c.records) << c.sensor;
        // Indexing is valid only where a record is expected, as the list is empty in the other
        // rows.
        if (c.records > 0)
            EXPECT_EQ(burns[0][1], c.sensorNumber) << c.sensor;
        EXPECT_EQ(traces.Text().find(L"REQUIRED ATTRIBUTE MISSING OR EMPTY: SensorNumber\n") !=
                      std::wstring::npos,
                  c.traced)
            << c.sensor;
    }
}

// Two sensors share the name S, and only the first one's memory records are searched. Number 22
// belongs to the second and is therefore not found.
TEST(SensorMapMemory, FindSensorBurnRecordSearchesTheFirstEntryOfTheName) {
    StSensorMapFiles files(
        SensorMapText(
            "<Sensor ID_Name=\"S\" Type=\"MD\" CHType=\"analog-in\" BaseID=\"20\" NumAutoIDs=\"2\">"
            "<BurnParams><SensorBurnRec SensorNumber=\"20\"><Yscale>1</Yscale></SensorBurnRec>"
            "<SensorBurnRec SensorNumber=\"21\"><Yscale>2</Yscale></SensorBurnRec>"
            "<SensorBurnRec SensorNumber=\"0x117\"><Yscale>3</Yscale></SensorBurnRec></BurnParams></Sensor>"
            "<Sensor ID_Name=\"S\" Type=\"MD\" CHType=\"analog-in\" BaseID=\"22\" NumAutoIDs=\"1\">"
            "<BurnParams><SensorBurnRec><Yscale>4</Yscale></SensorBurnRec></BurnParams></Sensor>"),
        std::nullopt);
    files.Load();
    // There is one entry for each sensor element, not for each memory record: four records make
    // two entries here.
    ASSERT_EQ(GetSensorBurnEntries().size(), 2u);
    // The number is stored in one byte, so the record written as 0x117 is found under 0x17. The
    // number asked for is not cut down in the same way, and asking for 0x117 finds nothing.
    struct SCase {
        const wchar_t* idName;
        int32_t number;
        int yscale; // 0: not found
    } const cases[] = {
        {L"S", 20, 1},    {L"S", 21, 2}, {L"S", 22, 0}, {L"S", 0x17, 3},
        {L"S", 0x117, 0}, {L"s", 20, 0}, {L"T", 20, 0},
    };
    for (const SCase& c : cases) {
        DDSRecord record{};
        EXPECT_EQ(FindSensorBurnRecord(c.idName, c.number, &record), c.yscale != 0) << c.number;
        // Byte 67 holds the Yscale value, which tells the records apart. After a miss it must
        // still be the 0 it was set to.
        EXPECT_EQ(record[67], c.yscale) << c.number;
    }
    EXPECT_FALSE(FindSensorBurnRecord(L"S", 20, nullptr));
    // The memory defaults outlive the records.
    ClearSensorMap();
    // Clearing empties the sensor records but not the memory entries, so the look-up that follows
    // still succeeds. Code that reloads the catalogue can't rely on this call to drop them.
    EXPECT_TRUE(GetSensorMapRecords().empty());
    DDSRecord record{};
    EXPECT_TRUE(FindSensorBurnRecord(L"S", 21, &record));
}
