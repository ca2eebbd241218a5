// Column display formats and value texts: the display record a column builds, number and time texts,
// what typed text is stored as, and data-type changes with the conversion of the rows.

#include "NumberTestSupport.h"
#include "TestSupport.h"

#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "data/GColumn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const wchar_t* const kClockFormat = L"YY/MM/DD hh:mm:ss";
constexpr int32_t kStart = 1000000000; // 2001-09-09 01:46:40 UTC

TEST(ColumnFormatTest, DisplayFormatFromColumn) {
    GColumn column(nullptr);
    column.m_precision = 4;
    column.m_geoRole = kGeoLatitude;
    column.m_geoDisplay = kGeoUTM;
    SColumnDisplayFormat format = column.GetDisplayFormat();
    EXPECT_EQ(format.m_numberStyle, 1);
    EXPECT_EQ(format.m_places, 1) << "UTM shows one place whatever the precision";

    column.m_geoDisplay = kGeoDecimalDegrees;
    column.m_bForceScientific = true;
    EXPECT_EQ(column.GetDisplayFormat().m_numberStyle, 4);
    column.m_bForceScientific = false;
    column.m_bPrecisionDecimal = false;
    EXPECT_EQ(column.GetDisplayFormat().m_numberStyle, 2);
    EXPECT_EQ(column.GetDisplayFormat().m_places, 4);

    struct Case {
        int32_t collectionUnit;
        std::wstring units;
        int32_t timeUnit;
    } cases[] = {{-1, GetStringByKey(L"IDSX_MINUTES_ABBREVIATION"), 2}, {-1, L"furlong", 1}, {3, L"min", 3}};
    for (const Case& c : cases) {
        column.m_collectionTimeUnit = c.collectionUnit;
        column.m_units = c.units;
        EXPECT_EQ(column.GetDisplayFormat().m_timeUnit, c.timeUnit);
    }
}

TEST(ColumnFormatTest, ValueTexts) {
    GColumn column(nullptr);
    column.m_precision = 2;
    column.m_bAutomaticDecimal = false;
    column.AppendValue(1.5);
    column.AppendValue(2.25);
    column.AppendText(L"note");
    column.StrikeThroughOrRestoreRows(1, 1, true, false);
    EXPECT_EQ(column.GetCellDisplayText(0), L"1.50");
    EXPECT_EQ(column.GetCellText(0, false), L"1.50");
    EXPECT_EQ(column.GetCellText(0, true), L"1.5");
    EXPECT_EQ(column.GetCellText(1, true), L"2.25") << "struck-out rows give their number at full precision";
    EXPECT_EQ(column.GetCellText(1, false), L"");
    EXPECT_EQ(column.GetCellText(2, false), L"note");
    EXPECT_EQ(column.GetCellText(9, false), L"");
    std::wstring text;
    column.FormatValue(kNaN, text);
    EXPECT_EQ(text, GetStringByKey(L"IDSX_NOT_A_NUMBER"));
}

TEST(ColumnFormatTest, TypedTextIsStoredByColumnKind) {
    GColumn numbers(nullptr);
    numbers.SetCellFromText(0, L"12.5");
    numbers.SetCellFromText(1, L"12.5 cm");
    numbers.SetCellFromText(4, L"1e300");
    double v = 0;
    EXPECT_TRUE(numbers.GetValue(0, v, true));
    EXPECT_EQ(v, 12.5);
    EXPECT_TRUE(numbers.IsTextCell(1));
    EXPECT_EQ(numbers.GetNumRows(), 5u);
    ASSERT_TRUE(numbers.GetValue(4, v, true));
    EXPECT_LE(v, 1e99) << "typed numbers are clamped like every other";

    GColumn texts(nullptr);
    texts.SetDataType(kColumnText);
    texts.SetCellFromText(0, L"12.5");
    EXPECT_TRUE(texts.IsTextCell(0));
    EXPECT_EQ(texts.GetCellDisplayText(0), L"12.5");

    // An empty entry makes a valid blank-text cell; blanking the row then gives status 2.
    numbers.SetCellFromText(0, L"");
    EXPECT_TRUE(numbers.IsTextCell(0));
    EXPECT_EQ(numbers.GetCellTextAt(0), GetStringByKey(L"IDSX_BLANK"));
    numbers.BlankRows(0, 0);
    EXPECT_EQ(numbers.GetCellStatus(0), kCellBlank);

    // A struck-out row that receives a number stays struck out; one that receives text becomes valid.
    numbers.StrikeThroughOrRestoreRows(2, 3, true, false);
    numbers.SetCellFromText(2, L"4");
    numbers.SetCellFromText(3, L"four");
    EXPECT_EQ(numbers.GetCellStatus(2), kCellStruckOut);
    EXPECT_EQ(numbers.GetCellStatus(3), kCellValid);
}

// Only a column that reads typed numbers clamps them and tells: a text column keeps the text as
// typed, and a struck-out row keeps its mark under the kept number.
TEST(ColumnFormatTest, TypedNumbersBeyondTheRangeAreToldOnlyWhereNumbersAreRead) {
    GColumn texts(nullptr);
    texts.SetDataType(kColumnText);
    EXPECT_EQ(texts.SetCellFromTypedText(0, L"1e400"), L"");
    EXPECT_EQ(texts.GetCellTextAt(0), L"1e400");

    GColumn numbers(nullptr);
    for (int i = 0; i < 3; ++i)
        numbers.AppendValue(i + 1.0);
    numbers.StrikeThroughOrRestoreRows(1, 2, true, false);
    EXPECT_NE(numbers.SetCellFromTypedText(1, L"-1e400"), L"");
    EXPECT_NE(numbers.SetCellFromTypedText(2, L"1e-400"), L"");
    double v = 0;
    EXPECT_TRUE(numbers.GetValue(1, v, false));
    EXPECT_EQ(v, -1e99);
    EXPECT_TRUE(numbers.GetValue(2, v, false));
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(numbers.GetCellStatus(1), kCellStruckOut);
    EXPECT_EQ(numbers.GetCellStatus(2), kCellStruckOut);
    // Anything else is stored as SetCellFromText stores it; a text kept among numbers is told, a
    // blank is not.
    EXPECT_EQ(numbers.SetCellFromTypedText(0, L"four"),
              ReplaceAllInString(GetStringByKey(L"IDSX_TYPED_VALUE_KEPT_AS_TEXT"), L"{VALUE}",
                                 QuotedInMessage(L"four")));
    EXPECT_TRUE(numbers.IsTextCell(0));
    EXPECT_EQ(numbers.SetCellFromTypedText(0, L" "), L"");
}

// A note quoting a typed text quotes it isolated from the sentence, so that a right-to-left text
// neither turns the sentence nor is turned by it, and shortened, so that the note fits the screen:
// the first characters, a combining mark kept with its letter, and an ellipsis.
TEST(ColumnFormatTest, ANoteQuotesATypedTextIsolatedAndShortened) {
    const std::wstring hebrew = L"\u05E9\u05DC\u05D5\u05DD 42";
    const std::wstring accents = std::wstring(59, L'a') + L"e\u0301\u0323b";
    const struct {
        std::wstring typed;
        std::wstring quoted; // as the note quotes it, between its quotation marks
    } cases[] = {
        {hebrew, L"\u2068" + hebrew + L"\u2069"},
        {L"\u0645\u0631\u062D\u0628\u0627 abc", L"\u2068\u0645\u0631\u062D\u0628\u0627 abc\u2069"},
        {std::wstring(60, L'x'), L"\u2068" + std::wstring(60, L'x') + L"\u2069"},
        {std::wstring(100000, L'7') + L"x", L"\u2068" + std::wstring(60, L'7') + L"\u2026\u2069"},
        {accents, L"\u2068" + std::wstring(59, L'a') + L"e\u0301\u0323\u2026\u2069"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.typed.substr(0, 70)));
        GColumn numbers(nullptr);
        numbers.AppendValue(1.0);
        const std::wstring told = numbers.SetCellFromTypedText(0, c.typed);
        // The cell keeps every character; the note quotes the short form only.
        EXPECT_EQ(numbers.GetCellTextAt(0), c.typed);
        const std::wstring sentence = GetStringByKey(L"IDSX_TYPED_VALUE_KEPT_AS_TEXT");
        EXPECT_EQ(told, ReplaceAllInString(sentence, L"{VALUE}", c.quoted));
        EXPECT_LT(told.size(), sentence.size() + 70);
    }
    // A number beyond the range quotes its text so too.
    GColumn numbers(nullptr);
    numbers.AppendValue(1.0);
    const std::wstring huge = L"1" + std::wstring(500, L'0');
    const std::wstring told = numbers.SetCellFromTypedText(0, huge);
    EXPECT_NE(told.find(L"\u2068" + std::wstring(L"1") + std::wstring(59, L'0') + L"\u2026\u2069"),
              std::wstring::npos)
        << WideToUTF8String(told);
}

TEST(ColumnFormatTest, DataTypeRoundTrips) {
    GColumn column(nullptr);
    column.AppendValue(1.5);
    column.AppendValue(-20);
    EXPECT_TRUE(column.SetDataType(kColumnText));
    EXPECT_FALSE(column.SetDataType(kColumnText));
    EXPECT_TRUE(column.IsTextCell(0));
    EXPECT_EQ(column.GetCellTextAt(0), FormatNumber(1.5, 3, 0));
    EXPECT_TRUE(column.SetDataType(kColumnNumber));
    EXPECT_EQ(column.GetValidValues(), (std::vector<double>{1.5, -20}));
    double maximum = 0;
    column.GetMaxValue(maximum, nullptr, false);
    EXPECT_EQ(maximum, 1.5);
}

TEST(ColumnFormatTest, TimeOfDayTextsRoundTrip) {
    GColumn column(nullptr);
    column.m_timeOfDayFormat = kClockFormat;
    column.m_startTime = kStart;
    column.m_collectionTimeUnit = 1;
    column.SetDataType(kColumnTimeOfDay1);
    column.AppendValue(3600);
    std::wstring shown = column.GetCellDisplayText(0);
    EXPECT_EQ(shown, ConvertToTimeOfDayFormat(3600, kClockFormat, kStart, true));
    column.SetCellFromText(1, shown);
    double v = 0;
    ASSERT_TRUE(column.GetValue(1, v, true));
    EXPECT_EQ(v, 3600);

    // Minutes: the parsed seconds come back in the column's unit.
    SColumnDisplayFormat format = column.GetDisplayFormat();
    format.m_timeUnit = 2;
    EXPECT_EQ(ParseColumnValueText(shown, format, 0), 60);
}

TEST(ColumnFormatTest, BadYearIsReportedOncePerConversion) {
    GColumn column(nullptr);
    column.m_timeOfDayFormat = kClockFormat;
    column.m_startTime = kStart;
    column.SetDataType(kColumnText);
    for (int i = 0; i < 3; ++i)
        column.AppendText(L"50/01/01 00:00:00");
    StScriptMessageBoxes boxes;
    column.SetDataType(kColumnTimeOfDay1);
    EXPECT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(column.GetNumValidCells(), 3u);
}

TEST(ColumnFormatTest, CoordinatesReportWhereTheyFail) {
    SColumnDisplayFormat format;
    format.m_geoRole = kGeoLongitude;
    int32_t start = 5, length = 5;
    EXPECT_EQ(ParseColumnValueText(L"12.25", format, -1, &start, &length), 12.25);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(ParseColumnValueText(L"north", format, -1, &start, &length), -1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, 5);
    format.m_geoRole = kGeoNone;
    // A plain number reads whole or not at all, with its place told.
    for (const wchar_t* text : {L"north", L"2,5", L"12abc", L"1e400"}) {
        start = -1;
        EXPECT_TRUE(std::isnan(ParseColumnValueText(text, format, -1, &start, &length)))
            << WideToUTF8String(text);
        EXPECT_EQ(start, 0) << WideToUTF8String(text);
    }
    EXPECT_EQ(ParseColumnValueText(L"-2.5", format, -1, &start, &length), -2.5);
    EXPECT_EQ(start, -1);
    FormatColumnValueText(1.0, nullptr, format); // no output: nothing happens
}

} // namespace
