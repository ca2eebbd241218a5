// Dates: breaking down and rebuilding in a zone with daylight saving, calendar steps, alignment,
// date formats and their text.
#include "KRXDate.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace {

// Central time with daylight saving (second Sunday of March to first Sunday of November).
const char* const kChicago = "CST6CDT,M3.2.0,M11.1.0";

// Holds the process-wide TZ for its lifetime and then leaves UTC, not the zone that was set
// before, so an inner instance would end an outer one's zone early.
class StTimeZone {
public:
    explicit StTimeZone(const char* zone) {
        setenv("TZ", zone, 1);
        // A changed TZ reaches the C library's zone data through tzset; localtime_r, for one, need
        // not read the variable again.
        tzset();
    }
    ~StTimeZone() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// The wall-clock time of the current zone as seconds since 1970.
double Local(int year, int month, int day, int hour = 0, int minute = 0, double second = 0.0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = static_cast<int>(second);
    // With -1 mktime itself decides whether daylight saving applies. A fixed 0 would read a July
    // time as standard time and give a value 3600 seconds too large.
    t.tm_isdst = -1;
    // std::tm holds whole seconds only, so the fraction goes round mktime: 7.25 passes 7 through
    // it and adds 0.25 afterwards.
    return static_cast<double>(std::mktime(&t)) + (second - static_cast<int>(second));
}

// A default-constructed date holds the current time, which is overwritten here.
KRXDate DateAt(double value) {
    KRXDate date;
    date.value = value;
    return date;
}

// googletest builds a fresh fixture for each TEST_F, so the zone is set before the test body runs
// and is back to UTC after it. The plain TEST cases below run without it.
class DateTest : public testing::Test {
protected:
    StTimeZone fZone{kChicago};
};

} // namespace

TEST_F(DateTest, BreaksDownToElapsedTimeSinceMidnightAndBuildsBack) {
    // On the spring-forward day 10:30 (daylight time) is 9.5 hours after midnight.
    const KRXDate date = DateAt(1710084600.0);
    const SDateFields f = date.OSGetDateFields();
    EXPECT_EQ(2024, f.year);
    EXPECT_EQ(3, f.month);
    EXPECT_EQ(10, f.day);
    EXPECT_EQ(9, f.hour);
    EXPECT_EQ(30, f.minute);
    EXPECT_EQ(0, f.second);
    EXPECT_EQ(0, f.weekday); // a Sunday

    KRXDate rebuilt = DateAt(0.0);
    // The fields must be read as elapsed time again: midnight is 1710050400, and 9 h 30 min more
    // is 1710084600. Taken as the wall-clock time 9:30 they would give a value one hour too small.
    rebuilt.OSSetFromDateFields(f);
    EXPECT_EQ(date.value, rebuilt.value);

    // A fraction of a second is kept apart, also just before 1970.
    const SDateFields g = DateAt(Local(2023, 7, 4, 13, 5, 7.25)).OSGetDateFields();
    EXPECT_EQ(13, g.hour);
    EXPECT_EQ(5, g.minute);
    EXPECT_EQ(7, g.second);
    EXPECT_DOUBLE_EQ(0.25, g.fraction);
    // Central time is six hours behind UTC, so this moment has the value 21599.5 although its
    // local year is still 1969.
    const SDateFields h = DateAt(Local(1969, 12, 31, 23, 59, 59.5)).OSGetDateFields();
    EXPECT_EQ(1969, h.year);
    EXPECT_EQ(31, h.day);
    EXPECT_EQ(23, h.hour);
    EXPECT_EQ(59, h.second);
    EXPECT_DOUBLE_EQ(0.5, h.fraction);
}

TEST_F(DateTest, AlignsToBoundaries) {
    struct Case {
        double from;
        int32_t code;
        double expected;
    };
    // A time already on a boundary stays, and one second past it goes on to the next: Sunday
    // midnight is kept by code 2, 00:00:01 moves a whole week. Code 12 is the row that goes down,
    // from 12.7 s to 12 s. In the last rows the days have 23 and 25 hours, so adding 86400 seconds
    // to midnight would miss the next one; 23:30 on 3 November is already 24.5 hours after
    // midnight.
    const Case cases[] = {
        {Local(2023, 1, 31, 10), 3, Local(2023, 2, 1)},
        {Local(2023, 12, 31, 10), 1, Local(2024, 1, 1)},
        {Local(2023, 3, 5, 8), 0, Local(2024, 1, 1)},
        {Local(2024, 1, 1), 0, Local(2024, 1, 1)},
        {Local(2023, 5, 1, 10, 0, 0.5), 4, Local(2023, 5, 1, 10, 0, 0.5)}, // the fraction is not tested
        {Local(2023, 5, 1, 10, 0, 1), 4, Local(2023, 5, 1, 11)},
        {Local(2023, 5, 1, 10, 45), 5, Local(2023, 5, 1, 11)},
        {Local(2023, 5, 1, 10, 30), 5, Local(2023, 5, 1, 10, 30)},
        {Local(2023, 5, 1, 10, 31), 6, Local(2023, 5, 1, 10, 45)},
        {Local(2023, 5, 1, 10, 41), 7, Local(2023, 5, 1, 10, 45)},
        {Local(2023, 5, 1, 23, 59, 30), 8, Local(2023, 5, 2)},
        {Local(2023, 5, 1, 10, 0, 31), 9, Local(2023, 5, 1, 10, 1)},
        {Local(2023, 5, 1, 10, 0, 7), 11, Local(2023, 5, 1, 10, 0, 10)},
        {Local(2023, 5, 1, 10, 3, 12.7), 12, Local(2023, 5, 1, 10, 3, 12)},
        {Local(2024, 6, 12, 10), 2, Local(2024, 6, 16)}, // Wednesday to the next Sunday
        {Local(2024, 6, 16), 2, Local(2024, 6, 16)},
        {Local(2024, 6, 16, 0, 0, 1), 2, Local(2024, 6, 23)},
        // Across the change to daylight time: the next midnight, and the next wall-clock hour.
        {Local(2024, 3, 10, 1, 30), 3, Local(2024, 3, 11)},
        {Local(2024, 3, 10, 10, 30), 4, Local(2024, 3, 10, 11)},
        {Local(2024, 11, 3, 23, 30), 4, Local(2024, 11, 4)},
    };
    for (const Case& c : cases) {
        KRXDate date = DateAt(c.from);
        date.Align(c.code);
        // The cast prints whole seconds; a double of this size would appear in a failure message
        // as 1.67519e+09.
        EXPECT_DOUBLE_EQ(c.expected, date.value)
            << "code " << c.code << " from " << static_cast<int64_t>(c.from);
    }
}

// Values go up to the next multiple of the step: with two places 5.003 becomes 5.01. 5.0004 is
// less than 0.001 above 5.00 and is returned as it is, not pulled back to 5.00.
TEST_F(DateTest, AlignsToDecimalFractions) {
    EXPECT_NEAR(5.01, AlignToDecimalFraction(5.003, 2), 1e-12);
    EXPECT_EQ(5.0004, AlignToDecimalFraction(5.0004, 2)); // within a tenth of the step: stays
    EXPECT_EQ(5.0, AlignToDecimalFraction(5.0, 2));
    EXPECT_NEAR(1.0e-12 * 3, AlignToDecimalFraction(2.5e-12, 12), 1e-24);

    KRXDate date = DateAt(1000.123);
    // Code 13 aligns to one decimal place, so 1000.123 goes up to 1000.2.
    date.Align(13);
    EXPECT_NEAR(1000.2, date.value, 1e-9);
}

TEST_F(DateTest, UnknownAlignmentCodeIsAFailedCheckAndChangesNothing) {
    StRecordAssertions record;
    KRXDate date = DateAt(Local(2023, 5, 1, 10, 17));
    date.Align(19);
    date.Align(-1);
    // Each of the two calls must report its own failed check.
    EXPECT_EQ(2u, record.Count());
    EXPECT_EQ(Local(2023, 5, 1, 10, 17), date.value);
}

TEST_F(DateTest, AddsUnits) {
    struct Case {
        double from;
        int32_t unit;
        double amount;
        double expected;
    };
    // Years and months take whole steps and drop the fraction towards zero: 1.7 months adds one,
    // -2.5 years takes off two. Days keep it, so 1.5 days is 129600 seconds. Unit 8 changes
    // nothing.
    const Case cases[] = {
        {Local(2023, 1, 15, 9, 20), 1, -2, Local(2022, 11, 15, 9, 20)},
        {Local(2023, 1, 31, 12), 1, 1, Local(2023, 3, 3, 12)}, // 31 February carries into March
        {Local(2023, 1, 15), 1, 1.7, Local(2023, 2, 15)},
        {Local(2023, 1, 15), 0, -2.5, Local(2021, 1, 15)},
        {Local(2023, 6, 1), 1, 26, Local(2025, 8, 1)},
        {Local(2023, 6, 1), 3, 1.5, Local(2023, 6, 1) + 129600.0},
        {Local(2023, 6, 1), 2, 1, Local(2023, 6, 8)},
        {Local(2023, 6, 1), 7, 250, Local(2023, 6, 1) + 0.25},
        // A day is elapsed time: across the change the wall clock moves by an hour.
        {Local(2024, 3, 9, 12), 3, 1, Local(2024, 3, 10, 13)},
        {Local(2023, 6, 1), 8, 5, Local(2023, 6, 1)},
    };
    for (const Case& c : cases) {
        KRXDate date = DateAt(c.from);
        date.AddUnits(c.unit, c.amount);
        EXPECT_DOUBLE_EQ(c.expected, date.value) << "unit " << c.unit << " amount " << c.amount;
    }
}

TEST_F(DateTest, DatesWithoutCalendarFormStayUnchanged) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 4e12 seconds is over 126,000 years and fits a 64-bit integer, yet it too must count as
    // having no calendar form.
    for (double value : {1e99, -1e99, 4e12}) {
        KRXDate date = DateAt(value);
        EXPECT_EQ(SDateFields::kUnset, date.OSGetDateFields().year);
        date.Align(3);
        date.AddUnits(1, 5);
        date.AddUnits(0, 1e99);
        EXPECT_EQ(value, date.value);
        EXPECT_EQ(L"", date.OSLocaleGetDateStringWithFormat(KRXDateFormat(L"date_l")));
    }
    KRXDate notANumber = DateAt(nan);
    notANumber.Align(0);
    // NaN is unequal even to itself, so the comparison used above could not show that it was kept.
    EXPECT_TRUE(std::isnan(notANumber.value));

    // Calendar steps beyond any calendar leave a date unchanged instead of overflowing.
    const double start = Local(2023, 6, 1);
    KRXDate date = DateAt(start);
    // 1e99 and -3e9 do not fit an int32_t at all. INT32_MAX does, but adding it to month 6 would
    // overflow, so the sum needs its own guard.
    date.AddUnits(1, 1e99);
    date.AddUnits(0, -3e9);
    date.OSAddCalendarUnits(1, INT32_MAX);
    EXPECT_EQ(start, date.value);
}

TEST(DateFieldsTest, NormalizeCarriesMonthsAndDays) {
    struct Case {
        int32_t year, month, day;
        int32_t eYear, eMonth, eDay;
    };
    // Month 0 is December of the year before, and -13 is thirteen months before that. Days carry
    // across years: day 400 of 2023 is day 35 of 2024, 4 February. 1900 and 2000 cover both sides
    // of the century leap-year rule.
    const Case cases[] = {
        {2023, 13, 1, 2024, 1, 1},  {2023, 0, 5, 2022, 12, 5},  {2023, -13, 5, 2021, 11, 5},
        {2023, 1, 32, 2023, 2, 1},  {2023, 2, 29, 2023, 3, 1},  {2024, 2, 29, 2024, 2, 29},
        {2023, 12, 32, 2024, 1, 1}, {2023, 1, 400, 2024, 2, 4}, {1900, 2, 29, 1900, 3, 1},
        {2000, 2, 29, 2000, 2, 29},
    };
    for (const Case& c : cases) {
        SDateFields f;
        f.year = c.year;
        f.month = c.month;
        f.day = c.day;
        f.Normalize();
        EXPECT_EQ(c.eYear, f.year) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(c.eMonth, f.month) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(c.eDay, f.day) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DateFormatTest, TokensBecomeStrftimeCodes) {
    struct Case {
        const wchar_t* format;
        const wchar_t* pattern;
    };
    // A longer token must win over a shorter one at its start: hour_24 gives %H, while hour alone
    // gives %I. Text that is no token, including a ready strftime code such as %j, passes through.
    const Case cases[] = {
        {L"date_m", L"%b %d %Y"},    {L"day_l, date_l", L"%A, %B %d %Y"},
        {L"Monday", L"Mon%d"}, // tokens are found inside words
        {L"sec_f3", L"%S"},          {L"hour_24:min:sec", L"%H:%M:%S"},
        {L"hour ampm", L"%I %p"},    {L"time24_s", L"%R"},
        {L"date_f", L"%A %B %d %Y"}, {L"%j", L"%j"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pattern, KRXDateFormat(c.format).OSGetFormatString()) << c.format;
}

// No fixture sets a zone here, so the expected hours hold only while the process runs in UTC.
TEST(DateFormatTest, TextOfADate) {
    const KRXDate date = DateAt(1264178310.0); // Friday 22 January 2010, 16:38:30 UTC
    // The first code picks the date part and the second the time part, joined without a separator.
    // A code with no form adds nothing, so 0 with 3 gives the time alone and 5 with 0 an empty
    // text.
    EXPECT_EQ(L"Jan 22 201016:38", date.OSLocaleGetDateString(2, 1));
    EXPECT_EQ(L"04:38:30 PM", date.OSLocaleGetDateString(0, 3));
    EXPECT_EQ(L"01/22/10", date.OSLocaleGetDateString(1, 9));
    EXPECT_EQ(L"", date.OSLocaleGetDateString(5, 0));
    EXPECT_EQ(L"Friday, January 22 2010 16:38:30",
              date.OSLocaleGetDateStringWithFormat(KRXDateFormat(L"day_l, date_l time24_l")));
    EXPECT_EQ(L"January", date.OSGetMonthName(0));
    EXPECT_EQ(L"Jan", date.OSGetMonthName(2));
    EXPECT_EQ(L"", date.OSGetMonthName(3));
    EXPECT_EQ(L"Fri", date.OSGetDayName(1));
    EXPECT_EQ(L"", date.OSGetDayName(-1));
    // A text that does not fit the buffer gives an empty text.
    std::wstring longFormat(600, L'x');
    // The letter x forms no token, so all 600 characters reach the output; the result is dropped
    // whole, not cut short.
    EXPECT_EQ(L"", date.OSLocaleGetDateStringWithFormat(KRXDateFormat(longFormat)));
}

TEST(DateFormatTest, CurrentTime) {
    // Rounded down so that a default date in whole seconds also passes: 100.7 read first and 100
    // read next would otherwise fail.
    const double before = std::floor(OSGetCurrentSeconds());
    const double now = KRXDate().value;
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 60.0);
    // Only the length is checked, as the year itself changes.
    EXPECT_EQ(4u, KRXDateFormat(L"year_4").FormatCurrentTime().size());
}
