#pragma once
// Absolute points in time and their local calendar form: the date value, adding calendar and clock
// units, aligning on calendar and clock boundaries, and text through date formats. The calendar and
// text side lives in the platform half (Common/src/linux/KRXDate_Linux.cpp).

#include <climits>
#include <cstdint>
#include <ctime>
#include <string>

// A date broken into local calendar fields. hour, minute and second count the time elapsed since
// local midnight of the calendar day (on a day with a daylight-saving change this differs from the
// wall clock). Turned back into a date, hour, minute and second are added as elapsed seconds and may
// lie beyond 23, 59 and 59.
struct SDateFields {
    static constexpr int32_t kUnset = INT32_MAX;

    int32_t year = kUnset;
    int32_t month = kUnset; // 1 to 12
    int32_t day = kUnset;   // from 1
    int32_t hour = kUnset;
    int32_t minute = kUnset;
    int32_t second = kUnset;
    double fraction = 0.0;    // of a second
    int32_t weekday = kUnset; // 0 Sunday (the first day of a week) to 6 Saturday

    // Carries month beyond 1..12 into the year, and a day beyond the end of its month into the
    // following months (leap years counted).
    void Normalize();
};

class KRXDateFormat;

// Unit codes of KRXDate::AddUnits.
enum EDateUnit : int32_t {
    kDateUnitYear = 0,
    kDateUnitMonth = 1,
    kDateUnitWeek = 2,
    kDateUnitDay = 3,
    kDateUnitHour = 4,
    kDateUnitMinute = 5,
    kDateUnitSecond = 6,
    kDateUnitMillisecond = 7
};

// Alignment codes of KRXDate::Align: 0 year, 1 month, 2 week, 3 day, 4 hour, 5 half hour, 6 quarter
// hour, 7 five minutes, 8 minute, 9 half minute, 10 quarter minute, 11 five seconds, 12 second (rounds
// down), 13 to 18 a tenth down to a millionth of a second.
constexpr int32_t kLastAlignCode = 18;

// Dates whose value lies further than this from 1970 (about 95,000 years) have no calendar form here:
// breaking them down gives an unset record, and calendar steps and alignment leave them unchanged.
constexpr double kMaxCalendarSeconds = 3.0e12;

class KRXDate {
public:
    KRXDate(); // the current time
    KRXDate(const KRXDate&) = default;
    KRXDate& operator=(const KRXDate&) = default;
    virtual ~KRXDate();

    // Whether the value has a calendar form (finite and within kMaxCalendarSeconds).
    bool HasCalendarForm() const;

    // Years and months step the calendar by the amount truncated toward zero; weeks, days, hours,
    // minutes, seconds and milliseconds add elapsed time. Other codes change nothing.
    void AddUnits(int32_t unit, double amount);
    // Moves the date forward to the next boundary of the unit unless it already lies on one (code 12
    // rounds down to the whole second instead). Codes outside 0 to 18 are a failed check.
    void Align(int32_t unit);

    // Platform half.
    SDateFields OSGetDateFields() const;
    void OSSetFromDateFields(const SDateFields& fields);
    void OSAddCalendarUnits(int32_t unit, int32_t count); // unit 0 years, 1 months
    // Style 0 the full name, 1 and 2 the abbreviated one, any other style an empty text.
    std::wstring OSGetMonthName(int32_t style) const;
    std::wstring OSGetDayName(int32_t style) const;
    std::wstring OSLocaleGetDateStringWithFormat(const KRXDateFormat& format) const;
    // Date style 1 "%D", 2 "%b %d %Y", 3 "%B %d %Y", 4 "%A %B %d %Y"; time style 1 and 2 "%R", 3 "%r",
    // 4 "%r %Z"; the two parts are joined directly, an unknown style gives an empty part.
    std::wstring OSLocaleGetDateString(int32_t dateStyle, int32_t timeStyle) const;
    // Hooks of other platforms: not available here (traced, empty or false, the date unchanged).
    std::wstring OSCanonicalGetDateString() const;
    std::wstring OSCanonicalGetDateStringWithFormat(const KRXDateFormat& format) const;
    bool OSCanonicalAssignFromString(const std::wstring& text);
    bool OSLocaleAssignFromString(const std::wstring& text);

    double value; // seconds since 1970-01-01 00:00:00 UTC
};

// A date format: symbolic tokens ("date_m", "time24_l", "year_4", "day", ...) and literal text.
class KRXDateFormat {
public:
    explicit KRXDateFormat(const std::wstring& formatText = std::wstring()) : format(formatText) {}
    virtual ~KRXDateFormat();
    // The strftime pattern: every token replaced by its code; other text passes unchanged.
    virtual std::wstring OSGetFormatString() const;
    // The current time in this format.
    virtual std::wstring FormatCurrentTime() const;

    std::wstring format;
};

// x moved up to the next multiple of 10^-n, unless it lies within a tenth of that step above one.
double AlignToDecimalFraction(double x, int32_t n);

// Platform half.
// The current time in seconds since 1970-01-01 00:00:00 UTC, with microseconds.
double OSGetCurrentSeconds();
// Hooks of other platforms: not available here (traced; empty text and 0).
std::wstring OSGetCurrentTimezoneID();
double OSGetCurrentTimezoneOffsetFromGMTSeconds();
// Local broken-down time of a clock value (seconds since 1970-01-01 00:00 UTC). The record is the
// caller's own copy; a value the C library cannot convert gives an all-zero record.
std::tm OSLocalTime(int64_t clockValue);
// value in seconds for a time-unit code: 0 milliseconds, 1 (and any negative code) seconds, 2 minutes,
// 3 and above hours.
double ConvertTimeUnitsToSeconds(double value, int32_t unit);
