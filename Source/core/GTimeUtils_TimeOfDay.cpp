// Clock times as text: writing and reading through time-of-day formats. A format is made of
// substitution keys (year, month, month name, day, hour, minute, second; their texts come from the
// resource strings) and delimiters; the resource strings also give the delimiter sets that cut a
// format and a text into matching fields.
#include "core/GTimeUtils.h"

#include "KRXDate.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <ctime>
#include <cwctype>

namespace {

// Writes clock times by replacing the keys of a format, and reads them by cutting format and text
// into fields side by side. The three readers load the keys and delimiter sets from the resource
// strings and hand WalkFields a visitor that handles each field by the key it belongs to. The two
// that give a clock value start from a broken-down local time, overwrite the parts found and let
// mktime carry fields that are out of range. ReadsAsTimeOfDay uses the same walk but only judges
// the text. Nothing is kept between calls.
const char* const kSourceFile = "GTimeUtils";

// Broken-down fields beyond this are limited before the C library carries them.
constexpr int64_t kFieldLimit = 100000000;

// An empty member means that its key takes no part: Replace leaves the text alone for it, and
// WalkFields hands out only non-empty segments, so no segment equals it.
struct SSubstitutionKeys {
    std::wstring year, month, monthAbbreviation, day, hour, minute, second;
};

SSubstitutionKeys LoadSubstitutionKeys() {
    SSubstitutionKeys k;
    k.year = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_YEAR_SUB");
    k.month = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_MONTH_SUB");
    k.monthAbbreviation = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_MONTH_ABBR_SUB");
    k.day = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_DAY_SUB");
    k.hour = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_HOUR_SUB");
    k.minute = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_MINUTE_SUB");
    k.second = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_SECOND_SUB");
    return k;
}

// The texts of the run of keys from first up to, not including, last.
std::vector<std::wstring> KeyRun(const wchar_t* first, const wchar_t* last) {
    std::vector<std::wstring> texts;
    // Relies on the run standing at consecutive indices, with the last key as an end mark that is
    // not part of it. The texts come back in table order, and the list is empty when the end mark
    // does not come after the first key.
    const uint32_t end = GetStringIndexByKey(last);
    for (uint32_t i = GetStringIndexByKey(first); i < end; ++i)
        texts.push_back(GetStringByIndex(i));
    return texts;
}

// The month counts from 0, as tm_mon does, and the twelve names must stand at consecutive indices
// from January on.
std::wstring ShortMonthName(int32_t month0) {
    return GetStringByIndex(GetStringIndexByKey(L"IDSX_SHORT_MONTH_NAME") + static_cast<uint32_t>(month0));
}

// Every occurrence replaced; an empty text to find (a missing key) changes nothing.
std::wstring Replace(const std::wstring& text, const std::wstring& find, const std::wstring& replacement) {
    return find.empty() ? text : ReplaceAllInString(text, find, replacement);
}

// The decimal text of n, with the "IDSX_0" text in front when n is 9 or less.
std::wstring TwoDigitText(int32_t n, const std::wstring& zero) {
    // At most one zero text goes in front, and a number of three digits or more is not cut. The
    // caller passes the zero text so that it is looked up once for several numbers.
    return (n <= 9 ? zero : std::wstring()) + std::to_wstring(n);
}

// A field's number: a whole decimal number (white space around it allowed), else 0.
int64_t FieldNumber(const std::wstring& field) {
    // Checks the whole field before converting: " 12 " gives 12 and "-5" gives -5, while "12a",
    // "2,5" and a sign alone give 0.
    size_t i = 0;
    while (i < field.size() && std::iswspace(field[i]))
        ++i;
    size_t j = i;
    if (j < field.size() && (field[j] == L'+' || field[j] == L'-'))
        ++j;
    const size_t digits = j;
    while (j < field.size() && field[j] >= L'0' && field[j] <= L'9')
        ++j;
    if (j == digits)
        return 0;
    for (size_t k = j; k < field.size(); ++k)
        if (!std::iswspace(field[k]))
            return 0;
    // The converter gets just the optional sign and the digits, so the surrounding white space
    // plays no part.
    return StringToInt(field.substr(i, j - i));
}

// The tm fields are ints, so the value is limited before it is narrowed; 250000000 becomes
// 100000000. The limit also leaves mktime room to carry one field into the next.
int LimitField(int64_t v) {
    if (v > kFieldLimit)
        return static_cast<int>(kFieldLimit);
    if (v < -kFieldLimit)
        return static_cast<int>(-kFieldLimit);
    return static_cast<int>(v);
}

// Walks a format and a text field by field: each call of visit gets a non-empty format segment and
// the text field cut at the matching delimiter.
template <typename Visit>
void WalkFields(const std::wstring& text, const std::wstring& format,
                const std::vector<std::wstring>& delimiterSets, Visit visit) {
    const size_t npos = std::wstring::npos;
    // The two positions mark where the current field starts in the format and in the text. With
    // ':' in a set, the format "A:B" and the text "10:25" give the visits ("A", "10") and ("B",
    // "25").
    size_t formatPos = 0, textPos = 0, formatDelimiter = 0, textDelimiter = 0;
    while (formatDelimiter < format.size() && textDelimiter != npos) {
        bool found = false;
        // The first set with a character left in the format wins, even when a later set has a
        // nearer one. Format and text are both cut at any character of that set, so the text may
        // use a different delimiter of the same set.
        for (const std::wstring& set : delimiterSets) {
            if (set.empty())
                continue;
            const size_t p = format.find_first_of(set, formatPos);
            if (p != npos) {
                formatDelimiter = p;
                textDelimiter = textPos <= text.size() ? text.find_first_of(set, textPos) : npos;
                found = true;
                break;
            }
        }
        // No delimiter is left in the format, so the last field takes the rest of both texts and
        // the loop ends after it.
        if (!found) {
            formatDelimiter = format.size();
            textDelimiter = text.size();
        }
        // An empty field is passed over without a visit, so "10::30" leaves the middle part as it
        // was. When the format still has a delimiter but the text has none, the rest of the text
        // is not visited and the walk stops: "10" read by "A:B" gives no visit at all.
        if (formatDelimiter > formatPos && textDelimiter != npos && textDelimiter > textPos)
            visit(format.substr(formatPos, formatDelimiter - formatPos),
                  text.substr(textPos, textDelimiter - textPos));
        formatPos = formatDelimiter + 1;
        if (textDelimiter != npos)
            textPos = textDelimiter + 1;
    }
}

std::vector<std::wstring> DelimiterSets() {
    // The order of the sets in the string table matters, because WalkFields tries them in turn.
    return KeyRun(L"IDSX_TIME_OF_DAY_FORMAT_DELIMITER", L"IDSX_TIME_OF_DAY_FORMAT_DELIMITER_LAST");
}

} // namespace

std::wstring ConvertToTimeOfDayFormat(int32_t seconds, const std::wstring& format, int32_t baseTime,
                                      bool withDate) {
    // Added in 64 bits, since the sum of two 32-bit values can overflow.
    int64_t clock = static_cast<int64_t>(seconds) + baseTime;
    if (clock < 0)
        clock = baseTime;
    Assert(clock >= 0, kSourceFile, "ConvertToTimeOfDayFormat", __LINE__);
    const std::tm t = OSLocalTime(clock);

    const SSubstitutionKeys keys = LoadSubstitutionKeys();
    const std::wstring zero = GetStringByKey(L"IDSX_0");
    std::wstring text = format;
    if (withDate) {
        // The replacements work on one text in turn, so a later key also searches what earlier
        // ones put in. tm_year counts from 1900: 124 is 2024 and shows as "24".
        text = Replace(text, keys.year, TwoDigitText((t.tm_year + 1900) % 100, zero));
        text = Replace(text, keys.month, TwoDigitText(t.tm_mon + 1, zero));
        text = Replace(text, keys.monthAbbreviation, ShortMonthName(t.tm_mon));
        text = Replace(text, keys.day, TwoDigitText(t.tm_mday, zero));
    } else {
        text = Replace(text, keys.year, std::wstring());
        text = Replace(text, keys.month, std::wstring());
        text = Replace(text, keys.monthAbbreviation, std::wstring());
        text = Replace(text, keys.day, std::wstring());
        // The delimiters are blanked before the hour, minute and second go in, so this touches the
        // format's own characters and not the numbers.
        const std::wstring blank = GetStringByKey(L"IDSX_BLANK");
        for (const std::wstring& delimiter : KeyRun(L"IDSX_TIME_OF_DAY_FORMAT_REMOVABLE_DELIMITER",
                                                    L"IDSX_TIME_OF_DAY_FORMAT_REMOVABLE_DELIMITER_LAST"))
            text = Replace(text, delimiter, blank);
    }
    text = Replace(text, keys.hour, TwoDigitText(t.tm_hour, zero));
    text = Replace(text, keys.minute, TwoDigitText(t.tm_min, zero));
    text = Replace(text, keys.second, TwoDigitText(t.tm_sec, zero));
    return text;
}

std::wstring ParseTimeOfDayText(const std::wstring& text, const std::wstring& format, int32_t baseTime) {
    Assert(baseTime >= 0, kSourceFile, "ParseTimeOfDayText", __LINE__);
    // Starting from the base's local fields is what lets missing parts keep the base's values. If
    // the base is 10:00:00 and the text changes just the hour to 12, the result is "7200", as long
    // as the clocks do not change in between.
    std::tm t = OSLocalTime(baseTime);
    const SSubstitutionKeys keys = LoadSubstitutionKeys();

    WalkFields(text, format, DelimiterSets(), [&](const std::wstring& segment, const std::wstring& field) {
        if (segment == keys.year) {
            const int64_t v = FieldNumber(field);
            // tm_year counts from 1900, so 85 is stored as it is, while 24 and 2024 both become
            // 124. A field that is no number arrives as 0 and means 2000.
            if (v >= 70 && v <= 99)
                t.tm_year = static_cast<int>(v);
            else if (v >= 0 && v <= 35)
                t.tm_year = static_cast<int>(100 + v);
            else if (v >= 100 && v <= 9999) // a year written in full
                t.tm_year = static_cast<int>(v - 1900);
            else
                MessageBox(GetStringByKey(L"IDSX_TIME_OF_DAY_INVALID_YEAR"));
        } else if (segment == keys.month) {
            // tm_mon counts from 0. Month 13 becomes 12, which mktime carries into January of the
            // next year.
            t.tm_mon = LimitField(FieldNumber(field) - 1);
        } else if (segment == keys.monthAbbreviation) {
            // Both sides are put in upper case, so the case typed does not matter. An unknown name
            // leaves the base's month.
            const std::wstring name = ConvertToUppercase(field);
            for (int32_t m = 0; m < 12; ++m)
                if (name == ConvertToUppercase(ShortMonthName(m))) {
                    t.tm_mon = m;
                    break;
                }
        } else if (segment == keys.day) {
            // Day, hour, minute and second are not checked against the calendar or the clock:
            // mktime carries the excess, so hour 25 is 1 o'clock on the next day.
            t.tm_mday = LimitField(FieldNumber(field));
        } else if (segment == keys.hour) {
            t.tm_hour = LimitField(FieldNumber(field));
        } else if (segment == keys.minute) {
            t.tm_min = LimitField(FieldNumber(field));
        } else if (segment == keys.second) {
            t.tm_sec = LimitField(FieldNumber(field));
        }
    });

    // mktime takes the fields as local time, which matches the local fields the base was split
    // into. The difference is negative when the text names a time before the base.
    const int64_t clock = static_cast<int64_t>(std::mktime(&t));
    return std::to_wstring(clock - baseTime);
}

bool ReadsAsTimeOfDay(const std::wstring& text, const std::wstring& format) {
    const SSubstitutionKeys keys = LoadSubstitutionKeys();
    bool found = false;
    // The visitor cannot stop the walk, so the verdict is gathered in flags. Once a bad field has
    // cleared this one, no later field sets it again.
    bool whole = true;
    WalkFields(text, format, DelimiterSets(), [&](const std::wstring& segment, const std::wstring& field) {
        // A month name is neither checked nor counted, so a text that gives nothing else does not
        // read as a time.
        if (segment == keys.monthAbbreviation)
            return;
        if (segment != keys.year && segment != keys.month && segment != keys.day && segment != keys.hour &&
            segment != keys.minute && segment != keys.second)
            return;
        found = true;
        const size_t first = field.find_first_not_of(L" \t");
        const size_t last = field.find_last_not_of(L" \t");
        if (first == std::wstring::npos) {
            whole = false;
            return;
        }
        // Stricter than FieldNumber: a sign or a blank between digits fails here, so "-5" is
        // refused although FieldNumber would read it.
        for (size_t i = first; i <= last; ++i)
            if (field[i] < L'0' || field[i] > L'9')
                whole = false;
    });
    return found && whole;
}

std::wstring ParseDateText(const std::wstring& text, const std::wstring& format) {
    // Parts the text does not give, the time of day among them, stay those of clock value 0 in
    // local time. With UTC as the local zone, 2 January 2024 gives "1704153600".
    std::tm t = OSLocalTime(0);
    const SSubstitutionKeys keys = LoadSubstitutionKeys();

    WalkFields(text, format, DelimiterSets(), [&](const std::wstring& segment, const std::wstring& field) {
        // The year is matched by this literal and not by the year key, and is taken in full: 2024
        // becomes 124, and a two-digit year gets no century added.
        if (segment == L"YYYY")
            t.tm_year = LimitField(FieldNumber(field) - 1900);
        else if (segment == keys.month)
            t.tm_mon = LimitField(FieldNumber(field) - 1);
        else if (segment == keys.day)
            t.tm_mday = LimitField(FieldNumber(field));
    });

    return std::to_wstring(static_cast<int64_t>(std::mktime(&t)));
}
