#pragma once
// Time as text: the four time units of collected data with their names and conversions, clock times
// written and read through time-of-day formats of the resource strings, durations, and the build stamp.
//
// Time-unit codes: 0 milliseconds, 1 seconds, 2 minutes, 3 hours. Clock values are whole seconds
// since 1970-01-01 00:00 UTC, shown in local time.

#include <cstdint>
#include <string>
#include <vector>

enum ETimeUnit : int32_t {
    kTimeUnitMilliseconds = 0,
    kTimeUnitSeconds = 1,
    kTimeUnitMinutes = 2,
    kTimeUnitHours = 3
};

struct STimeColumnNames {
    std::wstring longName;
    std::wstring shortName;
    std::wstring units;
};

// Code 0 divides by 1000, 2 multiplies by 60, 3 and above by 3600; 1 and negative codes leave the value.
double ConvertTimeToSeconds(double value, int32_t timeUnit);
// The inverse of ConvertTimeToSeconds.
double ConvertSecondsToTimeUnits(double seconds, int32_t timeUnit);
// A rate per second as a rate per unit: code 0 divides by 1000, 2 multiplies by 60, 3 and above by
// 3600; 1 and negative codes leave the value.
double ConvertRateToTimeUnits(double ratePerSecond, int32_t timeUnit);

// The abbreviation, else the plural or the singular name; a code outside 0 to 3 gives an empty text.
std::wstring GetTimeUnitsString(int32_t timeUnit, bool abbreviated, bool plural);
// The names of the units from firstTimeUnit (0 when below) up to hours.
std::vector<std::wstring> GetTimeUnitsStringList(bool abbreviated, bool plural, int32_t firstTimeUnit);
// The unit whose abbreviation equals the text exactly; 1 (seconds) for any other text.
int32_t GetTimeUnitsFromAbbreviation(const std::wstring& text);
STimeColumnNames GetTimeColumnNames(int32_t timeUnit);

// The value with the given number of decimal places.
std::wstring FormatTimeValue(double value, int32_t decimalPlaces);
// Seconds in the unit, a blank and the unit's name.
std::wstring FormatTimeWithUnits(double seconds, int32_t timeUnit, bool abbreviated, bool plural);
// A duration as days:hh:mm:ss.mmm; days and hours only when present, minutes when asked for, seconds
// when minutes and seconds are asked for, milliseconds with them when asked for. With unitLetters
// each part carries its unit abbreviation. A negative duration shows "-" and its size; a duration
// that is not a number gives an empty text.
std::wstring FormatElapsedTime(double seconds, bool unitLetters = false, bool milliseconds = true,
                               bool showSeconds = true, bool minutes = true);

// The local date and time of base + seconds laid out by a time-of-day format (a negative sum shows
// the base). Without the date, the date keys are removed and the removable delimiters blanked.
std::wstring ConvertToTimeOfDayFormat(int32_t seconds, const std::wstring& format, int32_t baseTime,
                                      bool withDate);
// Reads a text laid out by a time-of-day format; the parts it does not give keep those of the base.
// A field that is not a whole number counts as 0. Two-digit years 70 to 99 are 1970 to 1999, 0 to 35
// are 2000 to 2035; years from 100 to 9999 are taken as written; any other year shows the
// "IDSX_TIME_OF_DAY_INVALID_YEAR" message and keeps the base's year. The result is the seconds from
// the base, as decimal text.
std::wstring ParseTimeOfDayText(const std::wstring& text, const std::wstring& format, int32_t baseTime);
// Whether a typed text reads as a time of day of the format: at least one of its fields is found at
// its delimiter, and each number field found is a whole number of digits. "1e400", "2,5" or "abc"
// typed into a time-of-day cell is no time, where ParseTimeOfDayText would give the base's fields.
bool ReadsAsTimeOfDay(const std::wstring& text, const std::wstring& format);
// Reads a date laid out by a date format ("YYYY" four-digit year, the month and day keys); the result
// is the clock value of that local date, as decimal text.
std::wstring ParseDateText(const std::wstring& text, const std::wstring& format);

// The date and time this program was built, as "Mmm dd yyyy hh:mm:ss".
std::wstring GetBuildDateTimeString();
// Reads a build stamp: "Mmm dd yyyy hh:mm:ss", or a text holding "svn" and the date as yyyymmdd. True
// when the stamp is valid; the outputs keep what was read.
bool ConvertBuildDateTime(const std::wstring& stamp, int32_t* year, int32_t* month, int32_t* day,
                          int32_t* hour, int32_t* minute, int32_t* second);
// -1 when the first stamp is earlier (or either is invalid), 1 when later, 0 when equal.
int32_t CompareBuildDateTimes(const std::wstring& first, const std::wstring& second);
// A revision-form stamp as a readable date (empty when invalid); any other text unchanged.
std::wstring FormatBuildDate(const std::wstring& stamp);
