// The Linux half of the date value: local calendar fields through the C library, calendar steps,
// the current time, text through strftime and the token table of date formats.
#include "KRXDate.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <glib.h>

#include <cmath>
#include <cstring>

namespace {

const char* const kSourceFile = "Common/src/linux/KRXDate_Linux";

// Years beyond this have no calendar form here (struct tm holds the year in an int).
constexpr int64_t kMaxCalendarYear = 1000000;

// C++ division truncates toward zero, so one is taken off when the signs differ and a remainder is
// left: -1 / 12 is 0, but FloorDiv(-1, 12) is -1. Month carries and years before 0 depend on this.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool IsLeapYear(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must already be 1 to 12, since it indexes the table; Normalize reduces the month first.
int64_t DaysInMonth(int64_t y, int64_t m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && IsLeapYear(y)) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end, where it shifts no later month.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // March counts as month 0. (153 * month + 2) / 5 gives the days before a month: 31 for April,
    // 306 for January.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the day number of 1970-01-01 counted from
    // 0000-03-01. For that date era is 4 and doe 135080, so the result is 584388 + 135080 - 719468
    // = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of the day count before dividing by 365. For day 0, doe is 135080
    // and (135080 - 92 + 3 - 0) / 365 gives 369; doy is then 306, which leads back to January 1,
    // 1970.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// The upper limit is one below INT32_MAX because that value is SDateFields::kUnset; a clamped year
// must not read as unset.
int32_t ClampToInt32(int64_t v) {
    if (v > INT32_MAX - 1)
        return INT32_MAX - 1;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Local midnight of a calendar day, the daylight-saving flag left to the C library.
double LocalMidnight(int32_t year, int32_t month, int32_t day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    // A negative flag makes mktime work out whether daylight-saving time applies on that day; 0
    // would assert standard time and shift summer midnights by the saving.
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t));
}

// The local broken-down time of a date's whole second; false when it has none.
bool LocalTimeOfDate(double value, std::tm& out) {
    // Written as a negated comparison so that NaN is refused too; converting NaN or an infinity to
    // time_t is undefined.
    if (!(std::fabs(value) <= kMaxCalendarSeconds))
        return false;
    // floor, not a plain cast, keeps times before 1970 in their own second: -0.5 belongs to second
    // -1, while a cast would give 0.
    const time_t t = static_cast<time_t>(std::floor(value));
    return localtime_r(&t, &out) != nullptr;
}

std::wstring FormatTime(const char* pattern, const std::tm& t, size_t bufferSize) {
    std::string buffer(bufferSize, '\0');
    // strftime returns 0 when the text and its terminator do not fit, so an overlong result
    // becomes an empty text, not a cut one.
    const size_t length = std::strftime(&buffer[0], bufferSize, pattern, &t);
    buffer.resize(length);
    return UTF8ToWideString(buffer);
}

struct SFormatToken {
    const wchar_t* token;
    const wchar_t* code;
};

// Replaced in this order: a token that is part of another comes after it.
const SFormatToken kFormatTokens[] = {
    {L"date_s", L"%D"},      {L"date_m", L"%b %d %Y"}, {L"date_l", L"%B %d %Y"}, {L"date_f", L"%A %B %d %Y"},
    {L"time_s", L"%I:%M%p"}, {L"time_l", L"%r"},       {L"time24_s", L"%R"},     {L"time24_l", L"%T"},
    {L"year_2", L"%y"},      {L"year_4", L"%Y"},       {L"month_s", L"%b"},      {L"month_m", L"%b"},
    {L"month_l", L"%B"},     {L"day_s", L"%a"},        {L"day_m", L"%a"},        {L"day_l", L"%A"},
    {L"day", L"%d"},         {L"hour_24", L"%H"},      {L"hour", L"%I"},         {L"ampm", L"%p"},
    {L"min", L"%M"},         {L"sec_f1", L"%S"},       {L"sec_f2", L"%S"},       {L"sec_f3", L"%S"},
    {L"sec_f4", L"%S"},      {L"sec_f5", L"%S"},       {L"sec_f6", L"%S"},       {L"sec", L"%S"},
};

void TraceNotImplemented(const char* function, int line) {
    Trace(L"*** Implement Me!", kSourceFile, function, line);
}

} // namespace

void SDateFields::Normalize() {
    // Carrying needs all three calendar fields, so a record lacking one stays as it is. The clock
    // fields are not touched in any case.
    if (year == kUnset || month == kUnset || day == kUnset)
        return;
    int64_t y = year;
    // The month becomes zero-based in 64 bits. Month 14 of 2023 gives 13, hence one year carried
    // and month 2 of 2024; month 0 gives -1, hence month 12 of the year before.
    int64_t m = static_cast<int64_t>(month) - 1;
    y += FloorDiv(m, 12);
    m = m - FloorDiv(m, 12) * 12 + 1;
    int64_t d = day;
    // Day 32 of January becomes the first of January plus 31 days, February 1. This follows the
    // month carry because the length of the month depends on the final year and month.
    if (d > DaysInMonth(y, m))
        CivilFromDays(DaysFromCivil(y, m, 1) + d - 1, y, m, d);
    year = ClampToInt32(y);
    month = static_cast<int32_t>(m);
    day = static_cast<int32_t>(d);
}

double OSGetCurrentSeconds() {
    return static_cast<double>(g_get_real_time()) / 1000000.0;
}

std::tm OSLocalTime(int64_t clockValue) {
    std::tm out{};
    const time_t t = static_cast<time_t>(clockValue);
    if (localtime_r(&t, &out) == nullptr)
        out = std::tm{};
    return out;
}

double ConvertTimeUnitsToSeconds(double value, int32_t unit) {
    if (unit == 0)
        return value / 1000.0; // as ConvertTimeToSeconds, to the last bit
    if (unit == 2)
        return value * 60.0;
    if (unit >= 3)
        return value * 3600.0;
    return value;
}

SDateFields KRXDate::OSGetDateFields() const {
    SDateFields f;
    std::tm lt{};
    if (!LocalTimeOfDate(value, lt))
        return f;
    f.year = lt.tm_year + 1900;
    f.month = lt.tm_mon + 1;
    f.day = lt.tm_mday;
    f.weekday = lt.tm_wday;

    // The clock fields come from the time elapsed since midnight, not from tm_hour. When clocks
    // jump from 2:00 to 3:00, a wall time of 4:00 gives hour 3, and OSSetFromDateFields, adding to
    // the same midnight, gets the same instant back.
    double r = value - LocalMidnight(f.year, f.month, f.day);
    f.hour = static_cast<int32_t>(std::trunc(r / 3600.0));
    // Each step leaves the remainder for the next: 45296.25 seconds give hour 12, then 2096.25
    // gives minute 34, then 56.25 gives second 56 and fraction 0.25.
    r -= 3600.0 * f.hour;
    f.minute = static_cast<int32_t>(std::trunc(r / 60.0));
    r -= 60.0 * f.minute;
    f.second = static_cast<int32_t>(std::trunc(r));
    f.fraction = r - f.second;
    return f;
}

void KRXDate::OSSetFromDateFields(const SDateFields& fields) {
    SDateFields f = fields;
    // Comes before the year check, since carried months or days can still change the year.
    f.Normalize();
    if (f.year == SDateFields::kUnset || f.month == SDateFields::kUnset || f.day == SDateFields::kUnset)
        return;
    if (f.year > kMaxCalendarYear || f.year < -kMaxCalendarYear)
        return;
    // The sum is done in double, so large clock fields cannot overflow. Hour 24 means 24 elapsed
    // hours, which is the next midnight on a day of ordinary length.
    value = LocalMidnight(f.year, f.month, f.day) + 3600.0 * f.hour + 60.0 * f.minute + f.second + f.fraction;
}

void KRXDate::OSAddCalendarUnits(int32_t unit, int32_t count) {
    if ((unit != kDateUnitYear && unit != kDateUnitMonth) || !HasCalendarForm())
        return;
    SDateFields f = OSGetDateFields();
    if (unit == kDateUnitYear)
        f.year = ClampToInt32(static_cast<int64_t>(f.year) + count);
    else {
        // Carry whole years here so that the month field cannot overflow.
        const int64_t months = static_cast<int64_t>(f.month) - 1 + count;
        // November 2023 plus 3 months gives 10 + 3 = 13: one year carried, month 2 of 2024.
        // Negative counts work the same way, January minus 1 giving December of the year before.
        f.year = ClampToInt32(f.year + FloorDiv(months, 12));
        f.month = static_cast<int32_t>(months - FloorDiv(months, 12) * 12 + 1);
    }
    // The day is kept and an overlong one runs on into the next month: January 31, 2023 plus one
    // month is February 31, stored as March 3. February 29 plus one year becomes March 1.
    OSSetFromDateFields(f);
}

std::wstring KRXDate::OSGetMonthName(int32_t style) const {
    const char* pattern = style == 0 ? "%B" : (style == 1 || style == 2) ? "%b" : nullptr;
    std::tm lt{};
    if (pattern == nullptr || !LocalTimeOfDate(value, lt))
        return std::wstring();
    return FormatTime(pattern, lt, 521);
}

std::wstring KRXDate::OSGetDayName(int32_t style) const {
    const char* pattern = style == 0 ? "%A" : (style == 1 || style == 2) ? "%a" : nullptr;
    std::tm lt{};
    if (pattern == nullptr || !LocalTimeOfDate(value, lt))
        return std::wstring();
    return FormatTime(pattern, lt, 521);
}

std::wstring KRXDate::OSLocaleGetDateStringWithFormat(const KRXDateFormat& format) const {
    std::tm lt{};
    if (!LocalTimeOfDate(value, lt))
        return std::wstring();
    const std::string pattern = WideToUTF8String(format.OSGetFormatString());
    return FormatTime(pattern.c_str(), lt, 512);
}

std::wstring KRXDate::OSLocaleGetDateString(int32_t dateStyle, int32_t timeStyle) const {
    std::tm lt{};
    if (!LocalTimeOfDate(value, lt))
        return std::wstring();
    const char* datePattern = nullptr;
    switch (dateStyle) {
    case 1:
        datePattern = "%D";
        break;
    case 2:
        datePattern = "%b %d %Y";
        break;
    case 3:
        datePattern = "%B %d %Y";
        break;
    case 4:
        datePattern = "%A %B %d %Y";
        break;
    default:
        break;
    }
    const char* timePattern = nullptr;
    switch (timeStyle) {
    case 1:
    case 2:
        timePattern = "%R";
        break;
    case 3:
        timePattern = "%r";
        break;
    case 4:
        timePattern = "%r %Z";
        break;
    default:
        break;
    }
    std::wstring text;
    // Both parts are formatted from the same broken-down record, so they describe the same second.
    if (datePattern != nullptr)
        text += FormatTime(datePattern, lt, 256);
    if (timePattern != nullptr)
        text += FormatTime(timePattern, lt, 256);
    return text;
}

std::wstring KRXDate::OSCanonicalGetDateString() const {
    TraceNotImplemented("OSCanonicalGetDateString", __LINE__);
    return std::wstring();
}

std::wstring KRXDate::OSCanonicalGetDateStringWithFormat(const KRXDateFormat&) const {
    TraceNotImplemented("OSCanonicalGetDateStringWithFormat", __LINE__);
    return std::wstring();
}

bool KRXDate::OSCanonicalAssignFromString(const std::wstring&) {
    TraceNotImplemented("OSCanonicalAssignFromString", __LINE__);
    return false;
}

bool KRXDate::OSLocaleAssignFromString(const std::wstring&) {
    TraceNotImplemented("OSLocaleAssignFromString", __LINE__);
    return false;
}

std::wstring OSGetCurrentTimezoneID() {
    TraceNotImplemented("OSGetCurrentTimezoneID", __LINE__);
    return std::wstring();
}

double OSGetCurrentTimezoneOffsetFromGMTSeconds() {
    TraceNotImplemented("OSGetCurrentTimezoneOffsetFromGMTSeconds", __LINE__);
    return 0.0;
}

std::wstring KRXDateFormat::OSGetFormatString() const {
    std::wstring pattern = format;
    // Each pass works on the result of the one before, hence the table order: were "day" replaced
    // first, "day_l" would turn into "%d_l" and its own entry would no longer match. The codes
    // contain no token names, so inserted codes are not replaced again.
    for (const SFormatToken& t : kFormatTokens)
        pattern = ReplaceAllInString(pattern, t.token, t.code);
    return pattern;
}

std::wstring KRXDateFormat::FormatCurrentTime() const {
    // The default constructor takes the current time. Passing *this lets a derived format's
    // OSGetFormatString supply the pattern.
    return KRXDate().OSLocaleGetDateStringWithFormat(*this);
}
