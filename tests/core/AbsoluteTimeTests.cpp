// Ticks of time-of-day axes: entry texts, the interval table of the resource strings, and the ticks.
#include "core/GAbsoluteTimeHelper.h"

#include "KRXDate.h"
#include "core/GUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <sstream>

namespace {

const char* const kChicago = "CST6CDT,M3.2.0,M11.1.0";

class StTimeZone {
public:
    explicit StTimeZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    ~StTimeZone() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

class StCaptureTrace {
public:
    StCaptureTrace() { SetTraceCapture(&fText); }
    ~StCaptureTrace() { SetTraceCapture(nullptr); }
    std::wstring Text() const { return fText.str(); }

private:
    std::wostringstream fText;
};

int32_t LocalMidnight(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&t));
}

SIntervalTableEntry Entry(const std::wstring& text) {
    SIntervalTableEntry entry;
    EXPECT_TRUE(ParseIntervalTableEntry(entry, text)) << text;
    return entry;
}

struct STicks {
    std::vector<double> values;
    std::vector<std::wstring> labels;
    std::wstring range;
    int32_t minor = -1;
};

} // namespace

TEST(IntervalEntryTest, ReadsEntryTexts) {
    const SIntervalTableEntry empty = Entry(L"");
    EXPECT_EQ(1.0, empty.spanSeconds);
    EXPECT_EQ(0, empty.majorUnit);
    EXPECT_EQ(1.0, empty.majorCount);
    EXPECT_EQ(1, empty.minorCount);
    EXPECT_EQ(8, empty.alignUnit);
    EXPECT_EQ(L"date_f", empty.labelFormat);
    EXPECT_EQ(L"date_f", empty.rangeFormat);

    const SIntervalTableEntry full = Entry(L"span='hour' spanx='2'\tmaj='minute' majx='15' minorcount='2' "
                                           L"align='quarterhour' fmt='time24_s' fmtx='date_l' other='x'");
    EXPECT_EQ(7200.0, full.spanSeconds);
    EXPECT_EQ(5, full.majorUnit);
    EXPECT_EQ(15.0, full.majorCount);
    EXPECT_EQ(2, full.minorCount);
    EXPECT_EQ(6, full.alignUnit);
    EXPECT_EQ(L"time24_s", full.labelFormat);
    EXPECT_EQ(L"date_l", full.rangeFormat);

    // A blank before "=" belongs to the key; blanks between "=" and the quote do not count.
    EXPECT_EQ(0, Entry(L"maj ='day'").majorUnit);
    EXPECT_EQ(3, Entry(L"maj=  'day'").majorUnit);
    // A quote after a backslash stays in the value with the backslash.
    EXPECT_EQ(L"a\\'b", Entry(L"fmt='a\\'b'").labelFormat);
    // Unknown unit names leave the field as it was; a later pair replaces an earlier one.
    const SIntervalTableEntry unknown = Entry(L"span='fortnight' spanx='3' maj='eon' align='never'");
    EXPECT_EQ(1.0, unknown.spanSeconds);
    EXPECT_EQ(4, unknown.majorUnit);
    EXPECT_EQ(4, unknown.alignUnit);
    EXPECT_EQ(30.0, Entry(L"span='second' spanx='3' spanx='30'").spanSeconds);
    EXPECT_EQ(18, Entry(L"align='fraction1000000'").alignUnit);
    EXPECT_EQ(7, Entry(L"maj='ms'").majorUnit);
}

TEST(IntervalEntryTest, SyntaxErrorsLeaveTheEntry) {
    for (const wchar_t* text : {L"fmt='open", L"'x'", L"=", L"maj", L"maj=", L"maj='day' fmt"}) {
        SIntervalTableEntry entry;
        entry.majorUnit = 2;
        EXPECT_FALSE(ParseIntervalTableEntry(entry, text)) << text;
        EXPECT_EQ(2, entry.majorUnit);
        EXPECT_EQ(L"", entry.labelFormat);
    }
    EXPECT_EQ(L"d", LookupWithDefault({{L"a", L"b"}}, L"c", L"d"));
    EXPECT_EQ(L"b", LookupWithDefault({{L"a", L"b"}}, L"a", L"d"));
}

TEST(IntervalTableTest, ResourceTableRunsFromLargestToSmallestSpan) {
    // Walk the table through the lookup: each threshold chooses the next entry.
    const SIntervalTableEntry* entry = DetermineIntervalsBasedOnSpan(1e99);
    ASSERT_NE(nullptr, entry);
    int count = 0;
    while (entry != nullptr) {
        ++count;
        EXPECT_GT(entry->majorCount, 0.0);
        EXPECT_GE(entry->alignUnit, 0);
        EXPECT_LE(entry->alignUnit, kLastAlignCode);
        EXPECT_FALSE(entry->labelFormat.empty());
        EXPECT_FALSE(entry->rangeFormat.empty());
        const SIntervalTableEntry* next = DetermineIntervalsBasedOnSpan(entry->spanSeconds);
        if (next != nullptr)
            EXPECT_LT(next->spanSeconds, entry->spanSeconds);
        entry = next;
    }
    EXPECT_GT(count, 5);
    EXPECT_EQ(nullptr, DetermineIntervalsBasedOnSpan(1.0));
    EXPECT_EQ(nullptr, DetermineIntervalsBasedOnSpan(std::numeric_limits<double>::quiet_NaN()));
}

TEST(IntervalTableTest, ZeroAndNegativeSpans) {
    const SIntervalTableEntry* hour = DetermineIntervalsBasedOnSpan(3600.0);
    const SIntervalTableEntry* twoHours = DetermineIntervalsBasedOnSpan(7200.0);
    StCaptureTrace trace;
    EXPECT_EQ(hour, DetermineIntervalsBasedOnSpan(0.0));
    EXPECT_NE(std::wstring::npos, trace.Text().find(L"got 0 span. Substituting 3600 seconds."));
    EXPECT_EQ(twoHours, DetermineIntervalsBasedOnSpan(-7200.0));
    EXPECT_NE(std::wstring::npos, trace.Text().find(L"got negative span. Substituting absolute value."));
}

TEST(AbsoluteTicksTest, HourAxisInAZoneWithDaylightSaving) {
    StTimeZone zone(kChicago);
    const int32_t start = LocalMidnight(2024, 6, 15);
    STicks t;
    ASSERT_TRUE(ComputeAbsoluteTimeTicksForColumn(1, start, 10 * 3600 + 20 * 60, 12 * 3600 + 40 * 60,
                                                  &t.values, &t.labels, &t.range, &t.minor));
    EXPECT_EQ((std::vector<double>{9 * 3600, 10 * 3600, 11 * 3600, 12 * 3600, 13 * 3600}), t.values);
    EXPECT_EQ((std::vector<std::wstring>{L"09:00", L"10:00", L"11:00", L"12:00", L"13:00"}), t.labels);
    EXPECT_EQ(L"June 15 2024", t.range);
    EXPECT_EQ(3, t.minor);

    // The same axis in minutes gives its ticks in minutes.
    STicks m;
    ASSERT_TRUE(
        ComputeAbsoluteTimeTicksForColumn(2, start, 620, 760, &m.values, &m.labels, &m.range, &m.minor));
    EXPECT_EQ((std::vector<double>{540, 600, 660, 720, 780}), m.values);

    // From 23:00 to 01:00 of the next day: two dates in the range label.
    STicks n;
    ASSERT_TRUE(
        ComputeAbsoluteTimeTicksForColumn(3, start, 23, 25.5, &n.values, &n.labels, &n.range, &n.minor));
    EXPECT_EQ(L"June 15 2024 - June 16 2024", n.range);
    EXPECT_EQ(L"00:00", n.labels[3]);

    // On the spring-forward day hour ticks stay on the wall-clock hours.
    const int32_t spring = LocalMidnight(2024, 3, 10);
    STicks s;
    ASSERT_TRUE(
        ComputeAbsoluteTimeTicksForColumn(1, spring, 0, 4 * 3600, &s.values, &s.labels, &s.range, &s.minor));
    EXPECT_EQ(L"00:00", s.labels[2]);
    EXPECT_EQ(L"01:00", s.labels[3]);
    EXPECT_EQ(L"03:00", s.labels[4]);
    EXPECT_EQ(2 * 3600, s.values[4]);
}

TEST(AbsoluteTicksTest, RefusesWithoutChangingOrWithEmptyTicks) {
    STicks t;
    t.values = {1.0};
    t.labels = {L"x"};
    t.range = L"r";
    EXPECT_FALSE(ComputeAbsoluteTimeTicksForColumn(1, 0, 5, 5, &t.values, &t.labels, &t.range, &t.minor));
    EXPECT_EQ(1u, t.values.size());
    EXPECT_EQ(L"r", t.range);
    EXPECT_EQ(-1, t.minor);
    EXPECT_FALSE(ComputeAbsoluteTimeTicksForColumn(1, 0, 0, 5, &t.values, nullptr, &t.range, &t.minor));

    // A span below every entry: numeric ticks instead.
    EXPECT_FALSE(ComputeAbsoluteTimeTicksForColumn(1, 0, 0, 1, &t.values, &t.labels, &t.range, &t.minor));
    EXPECT_TRUE(t.values.empty());
    EXPECT_TRUE(t.labels.empty());
}

TEST(AbsoluteTicksTest, HugeRangesEndQuickly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto begin = std::chrono::steady_clock::now();
    struct Case {
        double minimum, maximum;
    };
    const Case cases[] = {{-1e99, 1e99}, {0, 1e99}, {1e99, 1e99 * 1.5}, {0, 2.5e12}, {nan, 1}, {0, 1e308}};
    for (const Case& c : cases) {
        STicks t;
        EXPECT_FALSE(ComputeAbsoluteTimeTicksForColumn(1, 0, c.minimum, c.maximum, &t.values, &t.labels,
                                                       &t.range, &t.minor))
            << c.minimum << " " << c.maximum;
        EXPECT_TRUE(t.values.empty());
    }
    // Many ticks, but within the bound, are still made.
    STicks t;
    EXPECT_TRUE(ComputeAbsoluteTimeTicksForColumn(1, 0, 0, 1.0e11, &t.values, &t.labels, &t.range, &t.minor));
    EXPECT_LE(t.values.size(), kMaxAbsoluteTimeTicks);
    EXPECT_EQ(t.values.size(), t.labels.size());
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(20));
}

TEST(AbsoluteTicksTest, StepsOfAnEntry) {
    const double start = 1262304000.0; // 1 January 2010 00:00 UTC
    STicks t;
    // Calendar steps take whole months: 1.5 months back twice is three months, then one month a step.
    ASSERT_TRUE(MakeAbsoluteTimeTicks(Entry(L"maj='month' majx='1.5' align='month' fmt='month_s year_4'"), 1,
                                      start, 40 * 86400.0, 100 * 86400.0, t.values, t.labels, t.range));
    EXPECT_EQ((std::vector<std::wstring>{L"Dec 2009", L"Jan 2010", L"Feb 2010", L"Mar 2010", L"Apr 2010",
                                         L"May 2010"}),
              t.labels);
    EXPECT_EQ(L"Wednesday February 10 2010 - Sunday April 11 2010", t.range);

    // Steps that would never pass the maximum are refused.
    for (const wchar_t* text : {L"maj='hour' majx='0'", L"maj='day' majx='-1'", L"maj='month' majx='0.5'"}) {
        EXPECT_FALSE(MakeAbsoluteTimeTicks(Entry(text), 1, start, 0, 86400, t.values, t.labels, t.range))
            << text;
        EXPECT_TRUE(t.values.empty());
        EXPECT_TRUE(t.labels.empty());
    }
}
