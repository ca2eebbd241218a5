// Time units, durations, clock times as text and build stamps.
#include "core/GTimeUtils.h"

#include "KRXDate.h"
#include "core/GAppContext.h"
#include "core/GUtils.h"
#include "support/TestSupport.h"

#include "NumberTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

const int32_t kBase = 1106352000; // 22 January 2005 00:00:00 UTC (the tests run in UTC)

// Collects what Trace writes while alive.
class StCaptureTrace {
public:
    StCaptureTrace() { SetTraceCapture(&fText); }
    ~StCaptureTrace() { SetTraceCapture(nullptr); }
    std::wstring Text() const { return fText.str(); }

private:
    std::wostringstream fText;
};

// Month names are compared in the user's capitals, which needs the application's preferences.
class StAppPrefs {
public:
    StAppPrefs() { SetAppPrefsExist(true); }
    ~StAppPrefs() { SetAppPrefsExist(false); }
};

} // namespace

TEST(TimeUnitsTest, ConvertsBetweenUnits) {
    struct Case {
        double value;
        int32_t unit;
        double seconds;
    };
    const Case cases[] = {{2, 3, 7200}, {2, 7, 7200}, {2, -1, 2}, {2, 1, 2}, {1500, 0, 1.5}, {3, 2, 180}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.seconds, ConvertTimeToSeconds(c.value, c.unit)) << c.unit;
        EXPECT_DOUBLE_EQ(c.value, ConvertSecondsToTimeUnits(c.seconds, c.unit)) << c.unit;
        // A rate per second scales as a time in the unit: 2 per second are 7200 per hour.
        EXPECT_DOUBLE_EQ(c.seconds, ConvertRateToTimeUnits(c.value, c.unit)) << c.unit;
    }
    EXPECT_DOUBLE_EQ(1500, ConvertSecondsToTimeUnits(1.5, 0));
    EXPECT_TRUE(std::isnan(ConvertTimeToSeconds(kNaN, 2)));
    EXPECT_TRUE(std::isnan(ConvertSecondsToTimeUnits(kNaN, 0)));
    EXPECT_EQ(-kInf, ConvertSecondsToTimeUnits(-kInf, 3));

    // The date layer's conversion agrees for every code and value.
    for (int32_t unit = -2; unit <= 6; ++unit)
        for (double v : {0.0, -3.25, 1e300, kInf, -kInf}) {
            EXPECT_EQ(ConvertTimeToSeconds(v, unit), ConvertTimeUnitsToSeconds(v, unit)) << unit << " " << v;
        }
    EXPECT_TRUE(std::isnan(ConvertTimeUnitsToSeconds(kNaN, 2)));
}

TEST(TimeUnitsTest, NamesAndAbbreviations) {
    EXPECT_EQ(L"ms", GetTimeUnitsString(0, true, true));
    EXPECT_EQ(L"minutes", GetTimeUnitsString(2, false, true));
    EXPECT_EQ(L"hour", GetTimeUnitsString(3, false, false));
    EXPECT_EQ(L"", GetTimeUnitsString(4, true, false));
    EXPECT_EQ(L"", GetTimeUnitsString(-1, false, false));

    EXPECT_TRUE(GetTimeUnitsStringList(true, false, 4).empty());
    EXPECT_EQ((std::vector<std::wstring>{L"ms", L"s", L"min", L"h"}),
              GetTimeUnitsStringList(true, false, -2));
    EXPECT_EQ((std::vector<std::wstring>{L"minutes", L"hours"}), GetTimeUnitsStringList(false, true, 2));

    EXPECT_EQ(0, GetTimeUnitsFromAbbreviation(L"ms"));
    EXPECT_EQ(2, GetTimeUnitsFromAbbreviation(L"min"));
    EXPECT_EQ(3, GetTimeUnitsFromAbbreviation(L"h"));
    EXPECT_EQ(1, GetTimeUnitsFromAbbreviation(L"MIN"));
    EXPECT_EQ(1, GetTimeUnitsFromAbbreviation(L"fortnight"));

    const STimeColumnNames names = GetTimeColumnNames(2);
    EXPECT_EQ(L"Time", names.longName);
    EXPECT_EQ(L"t", names.shortName);
    EXPECT_EQ(L"min", names.units);
    EXPECT_EQ(L"", GetTimeColumnNames(9).units);

    EXPECT_EQ(L"1.5 min", FormatTimeWithUnits(90, 2, true, false));
}

TEST(TimeUnitsTest, FormatsElapsedTime) {
    struct Case {
        double seconds;
        bool letters, millis, secs, mins;
        const wchar_t* text;
    };
    const Case cases[] = {
        {93784.5, false, true, true, true, L"1:02:03:04.500"},
        {93784.5, false, true, true, false, L"1:02:"},
        {93784.5, true, true, true, true, L"1d:02h:03m:04.500s"},
        {93784.5, false, false, true, true, L"1:02:03:04"},
        {93784.5, false, true, false, true, L"1:02:03:"},
        {5, false, true, true, true, L"05.000"},
        {0, false, true, true, true, L"00.000"},
        {0, false, true, true, false, L""},
        {3599.25, false, true, true, true, L"59:59.250"},
        {3600.05, false, true, true, true, L"01:00:00.050"},
        {-5, false, true, true, true, L"-05.000"},
        {kNaN, false, true, true, true, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, FormatElapsedTime(c.seconds, c.letters, c.millis, c.secs, c.mins)) << c.seconds;
    EXPECT_EQ(L"1:02:03:04.500", FormatElapsedTime(93784.5));
    // Durations beyond any clock still give digits.
    EXPECT_FALSE(FormatElapsedTime(1e99, false, true, true, true).empty());
    EXPECT_FALSE(FormatElapsedTime(kInf, false, true, true, true).empty());
}

TEST(TimeOfDayTextTest, WritesClockTimes) {
    const std::wstring format = L"MM/DD/YY hh:mm:ss";
    EXPECT_EQ(L"01/22/05 16:38:30", ConvertToTimeOfDayFormat(59910, format, kBase, true));
    EXPECT_EQ(L"12/31/99 23:59:59", ConvertToTimeOfDayFormat(0, format, 946684799, true));
    EXPECT_EQ(L"22-Jan-05 16:38", ConvertToTimeOfDayFormat(59910, L"DD-Mon-YY hh:mm", kBase, true));
    // Without the date the keys go and the removable delimiters become the blank text.
    EXPECT_EQ(L"16:38:30", ConvertToTimeOfDayFormat(59910, format, kBase, false));
    EXPECT_EQ(L"16:38", ConvertToTimeOfDayFormat(59910, L"Mon DD, YY hh:mm", kBase, false));
    // A negative sum shows the base.
    EXPECT_EQ(L"01/01/70 00:00:50", ConvertToTimeOfDayFormat(-100, format, 50, true));

    StRecordAssertions record;
    ConvertToTimeOfDayFormat(-100, format, -50, true);
    EXPECT_EQ(1u, record.Count());
}

TEST(TimeOfDayTextTest, ReadsClockTimes) {
    StAppPrefs prefs;
    struct Case {
        const wchar_t* text;
        const wchar_t* format;
        int64_t expected; // seconds from the base
    };
    const Case cases[] = {
        {L"01/22/05 16:38:30", L"MM/DD/YY hh:mm:ss", 59910},
        {L"1/5/05 3:4:5", L"MM/DD/YY hh:mm:ss", -17 * 86400 + 3 * 3600 + 4 * 60 + 5}, // narrow fields
        {L"10:20", L"hh:mm:ss", 36000},    // fields after the text's last delimiter keep the base's
        {L"01:02:5.5", L"hh:mm:ss", 3720}, // a field that is no whole number counts as 0
        {L"01:02: 7 ", L"hh:mm:ss", 3727},
        {L"22-jAN-05", L"DD-Mon-YY", 0}, // month names in any capitals
        {L"22-Feb-05", L"DD-Mon-YY", 31 * 86400},
        {L"22-Xyz-05", L"DD-Mon-YY", 0},         // no such month: the base's month
        {L"13/01/05", L"MM/DD/YY", 344 * 86400}, // month 13 carries into the next year
        {L"01/22/70", L"MM/DD/YY", 0 - int64_t(kBase) + 1814400},
        {L"01/22/35", L"MM/DD/YY", 946684800},
        {L"01/22/2010", L"MM/DD/YY", 1826 * 86400}, // a year written in full
        {L"anything", L"", 0},
        {L"", L"MM/DD/YY", 0},
        {L"05 16:38", L"YY hh:mm", 59880},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::to_wstring(c.expected), ParseTimeOfDayText(c.text, c.format, kBase)) << c.text;
}

TEST(TimeOfDayTextTest, YearsThatCannotBePlacedShowAMessage) {
    StScriptMessageBoxes boxes;
    EXPECT_EQ(L"3600", ParseTimeOfDayText(L"01/22/50 01:00:00", L"MM/DD/YY hh:mm:ss", kBase));
    ASSERT_EQ(1u, boxes.Requests().size());
    EXPECT_NE(std::wstring::npos, boxes.Requests()[0].message.find(L"two-digit year"));
}

TEST(TimeOfDayTextTest, NegativeBaseIsAFailedCheck) {
    StRecordAssertions record;
    ParseTimeOfDayText(L"10:00:00", L"hh:mm:ss", -1);
    EXPECT_EQ(1u, record.Count());
}

TEST(TimeOfDayTextTest, ReadsDates) {
    EXPECT_EQ(L"1264118400", ParseDateText(L"2010/01/22", L"YYYY/MM/DD"));
    EXPECT_EQ(L"1264118400", ParseDateText(L"22.1.2010", L"DD.MM.YYYY"));
    EXPECT_EQ(L"0", ParseDateText(L"", L"YYYY/MM/DD"));
}

TEST(BuildStampTest, ReadsAndComparesStamps) {
    int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    EXPECT_TRUE(ConvertBuildDateTime(L"Jan 22 2010 16:38:30", &y, &mo, &d, &h, &mi, &s));
    EXPECT_EQ((std::vector<int32_t>{2010, 1, 22, 16, 38, 30}), (std::vector<int32_t>{y, mo, d, h, mi, s}));
    EXPECT_TRUE(ConvertBuildDateTime(L"r1234 svn20100122", &y, &mo, &d, &h, &mi, &s));
    EXPECT_EQ((std::vector<int32_t>{2010, 1, 22, 0, 0, 0}), (std::vector<int32_t>{y, mo, d, h, mi, s}));

    struct Case {
        const wchar_t* stamp;
        bool valid;
    };
    const Case cases[] = {
        {L"Jan 22 2010 24:00:00", true},
        {L"Dec  1 2010 00:00:00", true},
        {L"Jan 22 2000 16:38:30", false},
        {L"jan 22 2010 16:38:30", false},
        {L"Jan 32 2010 16:38:30", false},
        {L"Jan 22 2010 16:60:30", false},
        {L"svn2010", false},
        {L"svn", false},
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, ConvertBuildDateTime(c.stamp, &y, &mo, &d, &h, &mi, &s)) << c.stamp;

    {
        StCaptureTrace trace;
        ConvertBuildDateTime(L"svn2010", &y, &mo, &d, &h, &mi, &s);
        EXPECT_NE(std::wstring::npos, trace.Text().find(L"svn2010 was NOT valid!"));
    }

    EXPECT_EQ(-1, CompareBuildDateTimes(L"Jan 22 2010 16:38:30", L"Jan 22 2010 16:38:31"));
    EXPECT_EQ(1, CompareBuildDateTimes(L"Jan 22 2010 16:38:31", L"Jan 22 2010 16:38:30"));
    EXPECT_EQ(1, CompareBuildDateTimes(L"Feb  1 2010 00:00:00", L"Jan 31 2010 23:59:59"));
    EXPECT_EQ(1, CompareBuildDateTimes(L"Jan 22 2010 16:38:30", L"svn20100122")); // no time of day
    EXPECT_EQ(0, CompareBuildDateTimes(L"Jan 22 2010 16:38:30", L"Jan 22 2010 16:38:30"));
    EXPECT_EQ(-1, CompareBuildDateTimes(L"Jan 22 2011 16:38:30", L"Jan 22 2000 16:38:30")); // invalid second

    // The program's own stamp is a valid clock-form stamp.
    EXPECT_TRUE(ConvertBuildDateTime(GetBuildDateTimeString(), &y, &mo, &d, &h, &mi, &s))
        << GetBuildDateTimeString();
}

TEST(BuildStampTest, FormatsBuildDates) {
    EXPECT_EQ(L"Jan 22, 2010", FormatBuildDate(L"1.2 svn20100122"));
    EXPECT_EQ(L"Dec 5, 2011", FormatBuildDate(L"svn20111205"));
    EXPECT_EQ(L"Jan 22 2010 16:38:30", FormatBuildDate(L"Jan 22 2010 16:38:30"));
    EXPECT_EQ(L"", FormatBuildDate(L"svn2010"));
}
