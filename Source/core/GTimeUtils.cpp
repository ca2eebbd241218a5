// Time units, durations and build stamps. Clock times as text are in GTimeUtils_TimeOfDay.cpp.
#include "core/GTimeUtils.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace {

// Converts times between seconds and the four units, names the units through resource strings,
// writes durations as text, and reads, compares and shows build stamps. A time-unit code serves
// both as the case in the conversions and as the index into a table of string keys, so codes are
// range-checked before a name is looked up. Comparing and showing a stamp both go through
// ConvertBuildDateTime, which reduces the two stamp forms to the same six numbers. The state kept
// between calls is a per-thread cache of the unit abbreviations.
const char* const kSourceFile = "GTimeUtils";

struct STimeUnitKeys {
    const wchar_t* abbreviation;
    const wchar_t* plural;
    const wchar_t* singular;
};

// The rows stand in the order of the time-unit codes, because a code is used directly as the index
// and GetTimeUnitsFromAbbreviation returns the index as the code. A new unit needs its row at the
// position of its code.
const STimeUnitKeys kTimeUnitKeys[] = {
    {L"IDSX_MILLISECONDS_ABBREVIATION", L"IDSX_MILLISECONDS", L"IDSX_MILLISECOND"},
    {L"IDSX_SECONDS_ABBREVIATION", L"IDSX_SECONDS", L"IDSX_SECOND"},
    {L"IDSX_MINUTES_ABBREVIATION", L"IDSX_MINUTES", L"IDSX_MINUTE"},
    {L"IDSX_HOURS_ABBREVIATION", L"IDSX_HOURS", L"IDSX_HOUR"},
};

// Guards the table lookups. The conversions do without it, since they give a result for codes
// outside the table too.
bool IsTimeUnit(int32_t timeUnit) {
    return timeUnit >= 0 && timeUnit <= 3;
}

// n with at least `width` digits, zeros in front.
std::wstring ZeroPadded(int64_t n, size_t width) {
    // Padding never cuts: 7 with width 3 gives "007", while 1234 with width 3 stays "1234". A
    // minus sign would count as a character, so callers pass numbers that are not negative.
    std::wstring text = std::to_wstring(n);
    if (text.size() < width)
        text.insert(0, width - text.size(), L'0');
    return text;
}

// A piece of text that may lie beyond the end of the text (the missing part is simply absent).
std::wstring SafeSubstr(const std::wstring& text, size_t pos, size_t count) {
    // substr throws when the position lies past the end, hence the test first; a count that runs
    // past the end is simply clipped.
    return pos >= text.size() ? std::wstring() : text.substr(pos, count);
}

// Kept in English and out of the resource strings because the compiler's date macro spells months
// this way in any user language. The position plus one is the month number.
const wchar_t* const kEnglishMonths[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                         L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};

} // namespace

double ConvertTimeToSeconds(double value, int32_t timeUnit) {
    if (timeUnit == kTimeUnitMilliseconds)
        return value / 1000.0;
    if (timeUnit == kTimeUnitMinutes)
        return value * 60.0;
    if (timeUnit >= kTimeUnitHours)
        return value * 3600.0;
    return value;
}

double ConvertSecondsToTimeUnits(double seconds, int32_t timeUnit) {
    if (timeUnit == kTimeUnitMilliseconds)
        return seconds * 1000.0;
    if (timeUnit == kTimeUnitMinutes)
        return seconds / 60.0;
    if (timeUnit >= kTimeUnitHours)
        return seconds / 3600.0;
    return seconds;
}

double ConvertRateToTimeUnits(double ratePerSecond, int32_t timeUnit) {
    // A rate scales as a time does: events per minute are 60 times the events per second.
    return ConvertTimeToSeconds(ratePerSecond, timeUnit);
}

std::wstring GetTimeUnitsString(int32_t timeUnit, bool abbreviated, bool plural) {
    if (!IsTimeUnit(timeUnit))
        return std::wstring();
    const STimeUnitKeys& keys = kTimeUnitKeys[timeUnit];
    return GetStringByKey(abbreviated ? keys.abbreviation : plural ? keys.plural : keys.singular);
}

std::vector<std::wstring> GetTimeUnitsStringList(bool abbreviated, bool plural, int32_t firstTimeUnit) {
    std::vector<std::wstring> names;
    // A start above hours gives an empty list. The positions count from the start unit, so with a
    // start of 2 entry 0 is minutes and entry 1 is hours.
    for (int32_t unit = firstTimeUnit < 0 ? 0 : firstTimeUnit; unit <= kTimeUnitHours; ++unit)
        names.push_back(GetTimeUnitsString(unit, abbreviated, plural));
    return names;
}

int32_t GetTimeUnitsFromAbbreviation(const std::wstring& text) {
    // Every cell's display format asks: the abbreviations are looked up again only when the table
    // changed.
    struct SCachedAbbreviation {
        std::wstring text;
        uint64_t generation = 0;
    };
    // One slot per unit and thread, so no lock is needed. A slot's text and generation belong
    // together and must stay with the same key from call to call.
    thread_local SCachedAbbreviation cached[kTimeUnitHours + 1];
    // Units are tried in ascending order, so if two abbreviations were the same text the smaller
    // unit would win.
    for (int32_t unit = kTimeUnitMilliseconds; unit <= kTimeUnitHours; ++unit)
        if (text == GetStringByKeyCached(kTimeUnitKeys[unit].abbreviation, cached[unit].text,
                                         cached[unit].generation))
            return unit;
    return kTimeUnitSeconds;
}

STimeColumnNames GetTimeColumnNames(int32_t timeUnit) {
    STimeColumnNames names;
    names.longName = GetStringByKey(L"IDSX_TIME");
    names.shortName = GetStringByKey(L"IDSX_SHORT_TIME");
    names.units = GetTimeUnitsString(timeUnit, true, false);
    return names;
}

std::wstring FormatTimeValue(double value, int32_t decimalPlaces) {
    return FormatNumberWithPrecision(value, decimalPlaces, true);
}

std::wstring FormatTimeWithUnits(double seconds, int32_t timeUnit, bool abbreviated, bool plural) {
    // An unknown code keeps this zero, so the result is a formatted 0 and a blank, followed by an
    // empty unit name.
    double value = 0.0;
    if (IsTimeUnit(timeUnit))
        value = ConvertSecondsToTimeUnits(seconds, timeUnit);
    return FormatNumber(value, 3, 0) + L" " + GetTimeUnitsString(timeUnit, abbreviated, plural);
}

// Cuts the duration into whole days, hours, minutes and seconds, then appends the parts from the
// largest down. With the default flags 93784.5 seconds gives "1:02:03:04.500" and 65.25 seconds
// gives "01:05.250".
std::wstring FormatElapsedTime(double seconds, bool unitLetters, bool milliseconds, bool showSeconds,
                               bool minutes) {
    if (std::isnan(seconds))
        return std::wstring();
    // The sign is taken off once and the size formatted by the same code, so everything below can
    // rely on a value that is not negative.
    if (seconds < 0.0)
        return L"-" + FormatElapsedTime(-seconds, unitLetters, milliseconds, showSeconds, minutes);

    // Whole seconds beyond what 64 bits hold (about 290 billion years) are shown as that limit.
    const double kLimit = 9.0e18;
    // Converting a double outside the 64-bit range is undefined in C++, so the comparison comes
    // before the cast. Infinity takes the limit as well.
    const int64_t s = seconds < kLimit ? static_cast<int64_t>(seconds) : static_cast<int64_t>(kLimit);
    const int64_t days = s / 86400;
    const int64_t hours = (s / 3600) % 24;
    const int64_t mins = (s / 60) % 60;
    const int64_t secs = s % 60;
    // Truncates before taking the remainder, so the milliseconds never round up to 1000: 59.9996
    // seconds shows 59.999 and agrees with the truncated whole seconds. An infinite product makes
    // fmod return NaN, which the next line turns into 0.
    const double thousandths = std::fmod(std::trunc(seconds * 1000.0), 1000.0);
    const int64_t millis = std::isfinite(thousandths) ? static_cast<int64_t>(thousandths) : 0;

    std::wstring text;
    if (days != 0) {
        text += std::to_wstring(days);
        if (unitLetters)
            text += GetStringByKey(L"IDSX_DAYS_ABBREVIATION");
        text += L":";
    }
    // Once a larger part is shown the smaller ones follow even when zero, so each keeps its place:
    // 86405 seconds gives "1:00:00:05.000".
    if (days != 0 || hours != 0) {
        text += ZeroPadded(hours, 2);
        if (unitLetters)
            text += GetStringByKey(L"IDSX_HOURS_ABBREVIATION");
        text += L":";
    }
    // Seconds are nested in this block, so without minutes the flags for seconds and milliseconds
    // have no effect.
    if (minutes) {
        if (days != 0 || hours != 0 || mins != 0) {
            text += ZeroPadded(mins, 2);
            if (unitLetters)
                text += GetStringByKey(L"IDSX_MINUTES_ABBREVIATION_SHORT");
            text += L":";
        }
        if (showSeconds) {
            text += ZeroPadded(secs, 2);
            if (milliseconds)
                text += L"." + ZeroPadded(millis, 3);
            if (unitLetters)
                text += GetStringByKey(L"IDSX_SECONDS_ABBREVIATION");
        }
    }
    return text;
}

std::wstring GetBuildDateTimeString() {
    // The macros are expanded when this source is compiled, so the stamp changes only when it is
    // compiled again. A day below 10 is padded with a blank, which the stream reading in
    // ConvertBuildDateTime skips.
    return UTF8ToWideString(__DATE__ " " __TIME__);
}

bool ConvertBuildDateTime(const std::wstring& stamp, int32_t* year, int32_t* month, int32_t* day,
                          int32_t* hour, int32_t* minute, int32_t* second) {
    const bool allOutputs = year && month && day && hour && minute && second;
    // The null outputs are tested again where the values are stored, so the function can go on if
    // Assert returns; it then fills the outputs it has and returns false.
    Assert(allOutputs, kSourceFile, "ConvertBuildDateTime", __LINE__);
    int32_t fields[6] = {0, 0, 0, 0, 0, 0}; // year, month, day, hour, minute, second

    // The marker may stand anywhere in the text. "svn20240315" gives 2024, 3 and 15, and the time
    // of day stays 00:00:00.
    const size_t p = stamp.find(L"svn");
    if (p != std::wstring::npos) {
        fields[0] = StringToInt(SafeSubstr(stamp, p + 3, 4));
        fields[1] = StringToInt(SafeSubstr(stamp, p + 7, 2));
        fields[2] = StringToInt(SafeSubstr(stamp, p + 9, 2));
    } else {
        std::wstring text = stamp;
        // With blanks for colons, "10:20:30" reads as three separate numbers.
        for (wchar_t& c : text)
            if (c == L':')
                c = L' ';
        std::wistringstream in(text);
        // The classic locale keeps the user's digit grouping from changing how the numbers are
        // read.
        in.imbue(std::locale::classic());
        std::wstring word;
        in >> word;
        // The match is exact, case included. An unknown word leaves month 0, which the range check
        // below refuses.
        for (int32_t i = 0; i < 12; ++i)
            if (word == kEnglishMonths[i])
                fields[1] = i + 1;
        const int order[] = {2, 0, 3, 4, 5}; // day, year, hour, minute, second
        for (int index : order) {
            // A failed read leaves the stream failed, so that field and those after it stay 0.
            // "Mar 15 2024" is therefore valid and means midnight.
            long long v = 0;
            if (in >> v && v >= INT32_MIN && v <= INT32_MAX)
                fields[index] = static_cast<int32_t>(v);
        }
    }

    int32_t* outputs[6] = {year, month, day, hour, minute, second};
    for (int i = 0; i < 6; ++i)
        if (outputs[i] != nullptr)
            *outputs[i] = fields[i];

    // Each field is checked by itself: the day is not compared with the length of the month, and
    // hour 24 is accepted.
    const bool valid = fields[0] > 2000 && fields[1] >= 1 && fields[1] <= 12 && fields[2] >= 1 &&
                       fields[2] <= 31 && fields[3] >= 0 && fields[3] <= 24 && fields[4] >= 0 &&
                       fields[4] <= 59 && fields[5] >= 0 && fields[5] <= 59;
    if (!valid) {
        Trace(stamp + L" was NOT valid!", kSourceFile, "ConvertBuildDateTime", __LINE__);
        return false;
    }
    return allOutputs;
}

int32_t CompareBuildDateTimes(const std::wstring& first, const std::wstring& second) {
    int32_t a[6], b[6];
    // The -1 for an invalid stamp does not depend on the order of the arguments, so swapping them
    // gives -1 again. Code that sorts by this result must check the stamps first.
    if (!ConvertBuildDateTime(first, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]) ||
        !ConvertBuildDateTime(second, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]))
        return -1;
    for (int i = 0; i < 3; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    // The date has already decided unless it is equal, so only the time of day is left. An "svn"
    // stamp counts as midnight and comes before a compiler stamp from later that day.
    const int64_t ta = a[3] * 3600LL + a[4] * 60LL + a[5];
    const int64_t tb = b[3] * 3600LL + b[4] * 60LL + b[5];
    return ta < tb ? -1 : ta > tb ? 1 : 0;
}

std::wstring FormatBuildDate(const std::wstring& stamp) {
    if (stamp.find(L"svn") == std::wstring::npos)
        return stamp;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ConvertBuildDateTime(stamp, &year, &month, &day, &hour, &minute, &second))
        return std::wstring();
    // The month is 1 to 12 here because the stamp was found valid. The short month names must
    // follow one another in the string table from January on: March is the first index plus 2.
    const std::wstring monthName =
        GetStringByIndex(GetStringIndexByKey(L"IDSX_SHORT_MONTH_NAME") + (month - 1));
    std::wstring text = GetStringByKey(L"IDSX_QKDX_DATE");
    // The replacements run one after another on the same text, so a later one also searches what
    // an earlier one put in.
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_QKDX_DATE_YEAR_SUB"), std::to_wstring(year));
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_QKDX_DATE_MONTH_SUB"), monthName);
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_QKDX_DATE_DAY_SUB"), std::to_wstring(day));
    return text;
}
