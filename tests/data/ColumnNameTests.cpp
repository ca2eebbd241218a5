// What a column is shown by: names with units, captions, compact names, row texts, axis labels and
// the rows they name, typed times, differences, time-of-day tick labels, live-readout lines, base
// columns, and GPS columns named after the coordinate display type, also when a document is read.

#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The texts of the GPS names, parentheses, the row label and the readout's equals sign.
void LoadColumnTexts() {
    // The string table is shared by the whole test program, so the file is written and read in
    // once, however many tests build the fixture.
    static bool loaded = false;
    if (loaded)
        return;
    // Set before the reading: if that fails, the first test reports it and later calls return at
    // once with the texts missing.
    loaded = true;
    const std::string path = WriteTestFile(MakeTestFolder("column-texts") + "/ColumnTexts.txt",
                                           "IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME \"Latitude\"\n"
                                           "IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME_ENGLISH \"Latitude\"\n"
                                           "IDSX_SENSORMAP_GPS_LONG_COLUMN_NAME \"Longitude\"\n"
                                           "IDSX_SENSORMAP_GPS_LONG_COLUMN_NAME_ENGLISH \"Longitude\"\n"
                                           "IDSX_SENSORMAP_GPS_ALT_COLUMN_NAME \"Altitude\"\n"
                                           "IDSX_SENSORMAP_GPS_ALT_COLUMN_NAME_ENGLISH \"Altitude\"\n"
                                           "IDSX_SENSORMAP_GPS_SPEED_COLUMN_NAME \"Speed\"\n"
                                           "IDSX_SENSORMAP_GPS_SPEED_COLUMN_NAME_ENGLISH \"Speed\"\n"
                                           "IDSX_SENSORMAP_GPS_DIRECTION_COLUMN_NAME \"Direction\"\n"
                                           "IDSX_SENSORMAP_GPS_DIRECTION_COLUMN_NAME_ENGLISH \"Direction\"\n"
                                           "IDSX_SENSORMAP_GPS_LAT_SNAME_BASE \"Lat\"\n"
                                           "IDSX_SENSORMAP_GPS_LONG_SNAME_BASE \"Lon\"\n"
                                           "IDSX_SENSORMAP_UNITS_DEGREES \"deg\"\n"
                                           "IDSX_SENSORMAP_UNITS_METERS \"m\"\n"
                                           "IDSX_GPS_UNIT_UTM_EASTING_LONG \"Easting\"\n"
                                           "IDSX_GPS_UNIT_UTM_EASTING_SHORT \"E\"\n"
                                           "IDSX_GPS_UNIT_UTM_NORTHING_LONG \"Northing\"\n"
                                           "IDSX_GPS_UNIT_UTM_NORTHING_SHORT \"N\"\n"
                                           "IDSX_LPAREN \"(\"\n"
                                           "IDSX_RPAREN \")\"\n"
                                           "IDSX_ROW \"Row\"\n"
                                           "IDSX_EQUALS \"=\"\n");
    GetStringByKey(L"IDSX_SPACE"); // the table is loaded before the file is appended
    // A failed assertion leaves just this function, which must return void for it; the fixture's
    // constructor goes on.
    ASSERT_TRUE(ReadStringsFromFile(Wide(path)));
}

// Builds a world holding one data set, "Run 1", in which the tests place their columns. Columns
// and data sets are made with new and handed over by InsertObject; the tests delete none of them.
class ColumnNameTest : public ::testing::Test {
protected:
    ColumnNameTest()
        : fApp(kTypeAppBrain, nullptr), fDocument(kTypeDocument, nullptr),
          fWorld(std::make_unique<GDataWorld>(&fApp)), fSet(new GDataSet(fWorld.get())) {
        LoadColumnTexts();
        fSet->SetName(L"Run 1");
        fWorld->InsertObject(fSet);
    }
    // The display type is program-wide: reading a column can set it, and new columns start with
    // it. Without this reset, the UTM or degrees-minutes setting of one test would change the
    // names the next one expects.
    ~ColumnNameTest() override { SetGlobalGeoDisplayType(kGeoDecimalDegrees, false, false); }

    // Adds to whatever data set fSet points to at the time of the call, so a test that moves fSet
    // also moves where its later columns go.
    GColumn* Add(const std::wstring& name, const std::wstring& units = L"") {
        auto* column = new GColumn(fSet);
        column->SetName(name, false);
        column->SetUnits(units);
        fSet->InsertObject(column);
        return column;
    }

    // Builds a column the way a document does. GetNextTag takes the opening DataColumn tag, so
    // ReadFromFile starts at the first element inside. The column is in its data set before it is
    // read, and kMsgFinishReading follows; the tests look at the result of both steps.
    GColumn* Read(const std::wstring& elements) {
        std::wistringstream in(L"<DataColumn>\n" + elements + L"</DataColumn>\n");
        GFileIO reader(in);
        reader.GetNextTag();
        auto* column = new GColumn(fSet);
        fSet->InsertObject(column);
        column->ReadFromFile(reader);
        column->Message(kMsgFinishReading, nullptr);
        return column;
    }

    // Declared before fWorld, which is given its address: members are built in this order and
    // destroyed in reverse, so the world goes first.
    GStdObject fApp;
    GStdObject fDocument;
    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fSet;
};

TEST_F(ColumnNameTest, NamesWithUnitsCaptionsAndCompactNames) {
    GColumn* column = Add(L"Velocity", L"m/s");
    // With an empty short name the meter caption falls back on the first letter of the name, V for
    // "Velocity"; the short name "v" set below takes its place.
    column->m_shortName.clear();
    EXPECT_EQ(column->GetFullNameWithUnits(), L"Run 1|Velocity (m/s)");
    EXPECT_EQ(column->GetNameWithUnits(), L"Velocity (m/s)");
    EXPECT_EQ(column->GetMeterCaption(), L"V (m/s)");
    column->m_shortName = L"v";
    EXPECT_EQ(column->GetMeterCaption(), L"v (m/s)");
    EXPECT_EQ(column->GetUnitsInParentheses(), L"(m/s)");
    // Without units the result is an empty text, not an empty pair of parentheses.
    column->SetUnits(L"");
    EXPECT_EQ(column->GetUnitsInParentheses(), L"");

    GColumn* clock = Add(L"Clock", L"s");
    // A time-of-day column shows its format where others show units, in the name and in the
    // parentheses. The meter caption still shows the units: "C (s)".
    clock->m_dataType = kColumnTimeOfDay1;
    clock->m_timeOfDayFormat = L"hh:mm";
    clock->m_shortName.clear();
    EXPECT_EQ(clock->GetNameWithUnits(), L"Clock (hh:mm)");
    EXPECT_EQ(clock->GetUnitsInParentheses(), L"(hh:mm)");
    EXPECT_EQ(clock->GetMeterCaption(), L"C (s)");

    // A name of up to 30 characters is its own compact name. At 31 the short name is used, "abcd"
    // here; when that is too long as well, as with 40 characters, the first 30 characters of the
    // name are taken.
    const std::wstring name31(31, L'n'), short40(40, L's');
    struct Case {
        std::wstring name, shortName, compact;
    } cases[] = {{L"Short", L"S", L"Short"},
                 {std::wstring(30, L'n'), L"S", std::wstring(30, L'n')},
                 {name31, L"abcd", L"abcd"},
                 {name31, short40, name31.substr(0, 30)}};
    for (const Case& c : cases) {
        column->SetName(c.name, false);
        column->m_shortName = c.shortName;
        EXPECT_EQ(column->GetCompactName(), c.compact) << c.name.size();
    }
}

TEST_F(ColumnNameTest, RowTextsAxisLabelsAndTheRowsTheyName) {
    GColumn* column = Add(L"X");
    // Automatic places are switched off so that the two places set next hold, and 1.23456 shows as
    // "1.23".
    column->m_bAutomaticDecimal = false;
    column->SetPrecision(2);
    // Four rows, indexed from 0: a number, "apple", an empty row and "pear", the last then struck
    // out. The expectations below rest on this order.
    column->AppendValue(1.23456);
    column->AppendText(L"apple");
    column->AppendEmptyNumber();
    column->AppendText(L"pear");
    column->StrikeThroughOrRestoreRows(3, 3, true, false);

    std::wstring text;
    EXPECT_TRUE(column->GetRowText(0, text, false));
    EXPECT_EQ(text, L"1.23");
    // With true as the last argument the number comes with all its digits instead of the two
    // places set for display.
    EXPECT_TRUE(column->GetRowText(0, text, true));
    EXPECT_EQ(text, L"1.23456");
    EXPECT_TRUE(column->GetRowText(1, text, false));
    EXPECT_EQ(text, L"apple");
    // An empty row and a row past the end both return false, so a caller must look at the result
    // before using the text.
    EXPECT_FALSE(column->GetRowText(2, text, false));
    EXPECT_FALSE(column->GetRowText(9, text, true));

    // Positions count rows from 1, so x = 2 is the row with index 1, "apple". A position between
    // rows (2.5), a struck-out row (4), one outside the column (0 and 5) and NaN all give an empty
    // text.
    struct Position {
        double x;
        const wchar_t* text;
    } positions[] = {{2, L"apple"}, {2.5, L""}, {4, L""}, {0, L""}, {5, L""}, {NAN, L""}};
    for (const Position& p : positions)
        EXPECT_EQ(column->GetTextAtPosition(p.x), p.text) << p.x;

    // The results also count from 1, and -1 means no row. "Row 7" gives 7 although the column has
    // four rows, and "pear" is found although it is struck out. A bare "3" is taken as a row
    // number where row 3 is empty, but "4" is not, where row 4 holds a text.
    struct Label {
        const wchar_t* text;
        int32_t row;
    } labels[] = {{L"Row 7", 7}, {L"Row-1", -1}, {L"pear", 4}, {L"apple", 2},
                  {L"3", 3},     {L"4", -1},     {L"x", -1}};
    for (const Label& l : labels)
        EXPECT_EQ(column->RowNumberFromText(l.text), l.row) << l.text;
    // A bare number is held to the column's length: with two rows, "3" names none.
    GColumn* two = Add(L"Two");
    two->AppendValue(1);
    two->AppendValue(2);
    EXPECT_EQ(two->RowNumberFromText(L"3"), -1);
}

TEST_F(ColumnNameTest, TypedTimesAndDifferences) {
    // The units decide the scale of a typed time: with a start time of 0, 01:30:00 is 90 minutes
    // and so 90.0.
    GColumn* clock = Add(L"Clock", L"min");
    clock->m_startTime = 0;
    clock->m_timeOfDayFormat = L"hh:mm:ss";
    EXPECT_EQ(clock->ParseTimeOfDayValue(4.0, L"01:30:00"), 4.0); // a number column
    clock->m_dataType = kColumnTimeOfDay1;
    EXPECT_DOUBLE_EQ(clock->ParseTimeOfDayValue(4.0, L"01:30:00"), 90.0);
    // An empty text leaves the value passed in, just as a number column does whatever is typed.
    EXPECT_EQ(clock->ParseTimeOfDayValue(4.0, L""), 4.0);

    SColumnDisplayFormat format;
    format.m_dataType = kColumnTimeOfDay2;
    format.m_timeUnit = kTimeUnitSeconds;
    // The longer the span, the fewer of the four flags are set: four at 100 seconds, three at
    // 7300, two at 90000, one at 300000. Something near half of the smallest part shown is added
    // first, so the text rounds rather than cuts off: 90000 becomes 90030.4 and 300000 becomes
    // 301794.5.
    struct Case {
        double seconds;
        std::wstring text;
    } cases[] = {
        {90000, FormatElapsedTime(90029.9 + 0.5, true, false, false, true)},
        {100, FormatElapsedTime(100, true, true, true, true)},
        {300000, FormatElapsedTime(300000 + 1794 + 0.5, true, false, false, false)},
        {7300, FormatElapsedTime(7300.5, true, false, true, true)},
    };
    std::wstring text;
    for (const Case& c : cases) {
        clock->GetDifferenceText(10, 10 + c.seconds, text, format);
        EXPECT_EQ(text, c.text) << c.seconds;
    }
    // The expected texts come from FormatElapsedTime itself, so this makes sure that the
    // comparison above was not between two empty texts.
    EXPECT_NE(cases[0].text.find(L"0"), std::wstring::npos);

    SColumnDisplayFormat plain;
    plain.m_numberStyle = 1;
    plain.m_places = 2;
    // Here the larger value comes first, in the time cases second, and both expect a positive
    // difference: 5 and 1.5 give "3.50".
    clock->GetDifferenceText(5, 1.5, text, plain);
    EXPECT_EQ(text, L"3.50");
    // A missing value is shown as FormatNumber shows NaN, even when the format asks for a time.
    clock->GetDifferenceText(NAN, 1.5, text, format);
    EXPECT_EQ(text, FormatNumber(NAN, 0, 0));
}

TEST_F(ColumnNameTest, TickLabelsOfOneDayShowTheDateOnceForDateAndTimeColumns) {
    GColumn* clock = Add(L"Clock", L"s");
    clock->m_startTime = 86400 * 365;
    clock->m_timeOfDayFormat = L"MM/DD/YYYY hh:mm";
    // Offsets in seconds from the start time: the first three are an hour apart, the last is two
    // days after the first.
    const std::vector<double> ticks = {0, 3600, 7200, 86400 * 2};
    clock->m_dataType = kColumnTimeOfDay2;
    std::vector<std::wstring> labels = ComputeTimeOfDayTickStrings(clock, ticks);
    // Stops the test here on a wrong count, since the lines below index up to labels[3].
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0], ConvertToTimeOfDayFormat(0, clock->m_timeOfDayFormat, clock->m_startTime, true));
    // The last argument asks for the date. Ticks on the same day as the one before go without it,
    // and the first tick of another day, labels[3], has it again.
    EXPECT_EQ(labels[1], ConvertToTimeOfDayFormat(3600, clock->m_timeOfDayFormat, clock->m_startTime, false));
    EXPECT_EQ(labels[2], ConvertToTimeOfDayFormat(7200, clock->m_timeOfDayFormat, clock->m_startTime, false));
    EXPECT_EQ(labels[3],
              ConvertToTimeOfDayFormat(86400 * 2, clock->m_timeOfDayFormat, clock->m_startTime, true));
    // Guards the checks above: were the date never dropped, labels with and without it would be
    // alike and the comparisons would prove nothing.
    EXPECT_NE(labels[0], labels[1].substr(0, labels[0].size()));

    // For this column type the date stays on a second tick of the same day too.
    clock->m_dataType = kColumnTimeOfDay1;
    labels = ComputeTimeOfDayTickStrings(clock, {0, 3600});
    EXPECT_EQ(labels[1], ConvertToTimeOfDayFormat(3600, clock->m_timeOfDayFormat, clock->m_startTime, true));
    // A tick before 1970 shows the start time.
    labels = ComputeTimeOfDayTickStrings(clock, {-1e12});
    EXPECT_EQ(labels[0], ConvertToTimeOfDayFormat(0, clock->m_timeOfDayFormat, clock->m_startTime, true));
}

TEST_F(ColumnNameTest, ReadoutLinesLineValuesUpOnTheirLastCharacter) {
    GColumn* column = Add(L"Position", L"m");
    column->m_shortName = L"x";
    column->m_bAutomaticDecimal = false;
    column->SetPrecision(2);
    // The order of the values matters: the first 1.5 is shown before any wider number, so it gets
    // no padding.
    column->SetCachedValue(1.5);
    EXPECT_EQ(column->GetShortReadoutText(), L"x = 1.50 m ");
    EXPECT_EQ(column->GetReadoutText(), L"Position = 1.50 m ");
    column->SetCachedValue(12.25);
    EXPECT_EQ(column->GetShortReadoutText(), L"x = 12.25 m ");
    column->SetCachedValue(1.5);
    // After "12.25", five characters wide, the four of "1.50" get one blank in front, so the last
    // digits stay in line. The full readout is padded as well, although it was not asked for while
    // the value was 12.25.
    EXPECT_EQ(column->GetShortReadoutText(), L"x =  1.50 m ");
    EXPECT_EQ(column->GetReadoutText(), L"Position =  1.50 m ");
    // The photogate text is the bare number, without padding, name or units.
    EXPECT_EQ(column->GetPhotogateStateText(), L"1.50");
}

TEST_F(ColumnNameTest, BaseColumnsByNumberedMatchTag) {
    GColumn* column = Add(L"Event");
    column->m_matchTag = L"EWE2";
    // The number in the tag is one above the argument: 1 matches "EWE2", while 2 does not.
    EXPECT_TRUE(column->IsNumberedMatchTag(1));
    EXPECT_FALSE(column->IsNumberedMatchTag(2));
    EXPECT_FALSE(column->IsNumberedMatchTag(0));
}

TEST_F(ColumnNameTest, GPSColumnsAreNamedAfterTheDisplayType) {
    GColumn* longitude = Add(L"Lon raw", L"x");
    // A text row is put in first, to show that taking a GPS role leaves a number column all the
    // same.
    longitude->AppendText(L"t");
    longitude->SetGeoRole(kGeoLongitude, kGeoUTM);
    EXPECT_EQ(longitude->GetName(), L"Easting");
    EXPECT_EQ(longitude->m_shortName, L"E");
    EXPECT_EQ(longitude->GetUnits(), L"m");
    EXPECT_EQ(longitude->m_geoDisplay, kGeoUTM);
    EXPECT_EQ(longitude->m_dataType, kColumnNumber);
    // Renaming from "Easting" back to "Longitude" also sets up the numbering below: the next
    // longitude column finds that name taken and becomes "Longitude 2".
    longitude->SetGPSColumnNames(kGeoDegreesMinutes);
    EXPECT_EQ(longitude->GetName(), L"Longitude");
    EXPECT_EQ(longitude->GetUnits(), L"");
    longitude->SetGPSColumnNames(kGeoDecimalDegrees);
    EXPECT_EQ(longitude->GetUnits(), L"deg");

    GColumn* second = Add(L"Other");
    second->SetGeoRoleFromSensorName(L"GPS_LONG");
    EXPECT_EQ(second->m_geoRole, kGeoLongitude);
    EXPECT_EQ(second->GetName(), L"Longitude 2");

    GColumn* altitude = Add(L"Height", L"ft");
    altitude->SetGeoRole(3, kGeoDecimalDegrees);
    // The altitude has no name or units that depend on the display type: "Height" and "ft" stay,
    // yet the column does record the new type.
    altitude->SetGPSColumnNames(kGeoUTM);
    EXPECT_EQ(altitude->GetName(), L"Height");
    EXPECT_EQ(altitude->GetUnits(), L"ft");
    EXPECT_EQ(altitude->m_geoDisplay, kGeoUTM);

    // A sensor name must match exactly. An empty name, a part of one, lower case or a trailing
    // blank gives no role and leaves the column's name alone.
    for (const wchar_t* name : {L"", L"GPS", L"gps_lat", L"GPS_LAT "}) {
        GColumn* plain = Add(L"Plain");
        plain->SetGeoRoleFromSensorName(name);
        EXPECT_EQ(plain->m_geoRole, kGeoNone) << name;
        EXPECT_EQ(plain->GetName(), L"Plain");
    }
    struct Role {
        const wchar_t* sensor;
        int32_t role;
    } roles[] = {{L"GPS_LAT", 1}, {L"GPS_ALT", 3}, {L"GPS_SPEED", 4}, {L"GPS_DIRECTION", 5}};
    for (const Role& r : roles) {
        GColumn* column = Add(L"C");
        column->SetGeoRoleFromSensorName(r.sensor);
        EXPECT_EQ(column->m_geoRole, r.role) << r.sensor;
    }
}

TEST_F(ColumnNameTest, ReadingGivesGPSRolesAndTheProgramWideDisplayType) {
    // Role and display type as stored: the names follow, and the program takes the display type.
    GColumn* stored = Read(L"<DataObjectName>Lat old</DataObjectName><ColumnGeoRole>lat</ColumnGeoRole>"
                           L"<ColumnGeoDisplay>UTM</ColumnGeoDisplay>\n");
    EXPECT_EQ(stored->m_geoRole, kGeoLatitude);
    EXPECT_EQ(stored->GetName(), L"Northing");
    EXPECT_EQ(GetGlobalGeoDisplayType(), kGeoUTM);
    // A column made after the reading starts with the display type the document brought in.
    EXPECT_EQ(Add(L"New")->m_geoDisplay, kGeoUTM);
    // Setting the program-wide type with both flags true reaches columns that exist already: the
    // stored one goes from "Northing" to "Latitude".
    SetGlobalGeoDisplayType(kGeoDegreesMinutes, true, true);
    EXPECT_EQ(stored->GetName(), L"Latitude");
    EXPECT_EQ(stored->m_geoDisplay, kGeoDegreesMinutes);

    // Without a stored role, columns without a source take it from their names.
    struct Case {
        const wchar_t* name;
        int32_t role;
    } cases[] = {{L"Latitude", 1}, {L"GPS Speed", 4}, {L"Direction", 5}, {L"Altitude", 0}, {L"Time", 0}};
    for (const Case& c : cases) {
        GColumn* column = Read(std::wstring(L"<DataObjectName>") + c.name + L"</DataObjectName>\n");
        EXPECT_EQ(column->m_geoRole, c.role) << c.name;
    }
    // Columns of other sources are left alone.
    GStdObject source(kTypeSourceTextImport, nullptr);
    // The column names its source by ID, so the source object must exist while the column is read.
    // The same name without a source became a latitude above.
    GColumn* imported = Read(L"<DataObjectName>Latitude</DataObjectName><DataObjectDataSource>" +
                             std::to_wstring(source.GetID()) + L"</DataObjectDataSource>\n");
    EXPECT_EQ(imported->m_geoRole, kGeoNone);
    // The altitude needs a GPS source.
    GStdObject gps(kTypeSourceKDXGPSGarmin, nullptr);
    GColumn* altitude = Read(L"<DataObjectName>Altitude</DataObjectName><DataObjectDataSource>" +
                             std::to_wstring(gps.GetID()) + L"</DataObjectDataSource>\n");
    EXPECT_EQ(altitude->m_geoRole, kGeoAltitude);
    ClearPendingMessages();
}

// A latitude or longitude column read with the name its display type gives, alone or numbered as a
// data set or the sensors number it, keeps that name whatever columns its data set holds: a GPS
// receiver's "Latitude 2", named beside a column "Latitude" since deleted, stays so named when the
// document is read again (by Redo or an open). A name of another display type becomes this one's.
TEST_F(ColumnNameTest, ReadingKeepsTheNameTheDisplayTypeGivesAGPSColumn) {
    // A number is kept as read, even 3 where 2 is free, or 1 with no other column. "Latitude 2"
    // under UTM becomes "Northing" without its number, and "02" does not count as a number because
    // of its leading zero.
    struct Case {
        const wchar_t* name;
        const wchar_t* role;
        const wchar_t* display;
        const wchar_t* held; // a column the data set holds before, or none
        const wchar_t* read;
    } cases[] = {
        {L"Latitude 2", L"lat", L"DD", nullptr, L"Latitude 2"},
        {L"Latitude 3", L"lat", L"DD", L"Latitude", L"Latitude 3"},
        {L"Longitude 1", L"lon", L"DM", nullptr, L"Longitude 1"},
        {L"Easting 2", L"lon", L"UTM", nullptr, L"Easting 2"},
        {L"Latitude 2", L"lat", L"UTM", nullptr, L"Northing"},
        {L"Latitude 02", L"lat", L"DD", nullptr, L"Latitude"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUTF8String(std::wstring(c.name) + L" " + c.display));
        // A fresh data set for each case keeps the names of earlier cases from affecting the
        // numbering. Add and Read both use fSet, so it has to be moved before either is called.
        fSet = new GDataSet(fWorld.get());
        fWorld->InsertObject(fSet);
        if (c.held != nullptr)
            Add(c.held);
        GColumn* column =
            Read(std::wstring(L"<DataObjectName>") + c.name + L"</DataObjectName><ColumnGeoRole>" + c.role +
                 L"</ColumnGeoRole><ColumnGeoDisplay>" + c.display + L"</ColumnGeoDisplay>\n");
        EXPECT_EQ(column->GetName(), c.read);
        EXPECT_EQ(column->m_geoDisplay, GeoDisplayTypeFromText(c.display));
    }
    ClearPendingMessages();
}

} // namespace
