// Ticks of time-of-day axes from the interval table of the resource strings.
#include "core/GAbsoluteTimeHelper.h"

#include "KRXDate.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"

#include <cmath>
#include <deque>
#include <mutex>

namespace {

const char* const kSourceFile = "GAbsoluteTimeHelper";

struct SNamedValue {
    const wchar_t* name;
    double value;
};

// Seconds per unit, with a year of 365.25 days and a month of one twelfth of it. They serve only
// as thresholds for choosing an entry; the ticks themselves step through KRXDate.
const SNamedValue kSpanUnits[] = {{L"year", 31557600.0}, {L"month", 2629800.0}, {L"week", 604800.0},
                                  {L"day", 86400.0},     {L"hour", 3600.0},     {L"minute", 60.0},
                                  {L"second", 1.0}};

// The values are codes that ParseIntervalTableEntry casts to int32_t, not amounts. They must agree
// with the unit codes of KRXDate::AddUnits.
const SNamedValue kMajorUnits[] = {{L"year", 0}, {L"month", 1},  {L"week", 2},   {L"day", 3},
                                   {L"hour", 4}, {L"minute", 5}, {L"second", 6}, {L"ms", 7}};

const SNamedValue kAlignUnits[] = {{L"year", 0},
                                   {L"month", 1},
                                   {L"week", 2},
                                   {L"day", 3},
                                   {L"hour", 4},
                                   {L"halfhour", 5},
                                   {L"quarterhour", 6},
                                   {L"fiveminutes", 7},
                                   {L"minute", 8},
                                   {L"halfminute", 9},
                                   {L"quarterminute", 10},
                                   {L"fiveseconds", 11},
                                   {L"second", 12},
                                   {L"fraction10", 13},
                                   {L"fraction100", 14},
                                   {L"fraction1000", 15},
                                   {L"fraction10000", 16},
                                   {L"fraction100000", 17},
                                   {L"fraction1000000", 18}};

// The match is exact and case-sensitive. On nullptr the parser leaves the entry's field as it was.
template <size_t N> const SNamedValue* FindNamed(const SNamedValue (&table)[N], const std::wstring& name) {
    for (const SNamedValue& entry : table)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

// The process-wide interval table. Entries are never removed, so the pointers handed out stay valid.
std::mutex gTableMutex;
// Appending to a deque does not move its elements, whereas a growing vector would invalidate
// pointers to them.
std::deque<SIntervalTableEntry> gTable;

// The caller must hold gTableMutex. A count of zero or less leaves the table empty, and the next
// lookup then tries to load it again.
void LoadIntervalTable() {
    const int32_t count = StringToInt(GetStringByKey(L"IDSX_ILT_ENTRY_COUNT"));
    for (int32_t i = 0; i < count; ++i) {
        SIntervalTableEntry entry;
        ParseIntervalTableEntry(entry, GetStringByKey(L"IDSX_ILT_ENTRY" + std::to_wstring(i)));
        gTable.push_back(entry);
    }
}

// Whether stepping by the entry's major unit moves a date forward at all.
bool StepAdvances(const SIntervalTableEntry& entry) {
    // For years and months only the whole part of the count matters: 1.5 passes as one, while 0.5
    // truncates to 0 and is refused. The shorter units accept any positive fraction.
    if (entry.majorUnit == kDateUnitYear || entry.majorUnit == kDateUnitMonth)
        return std::trunc(entry.majorCount) >= 1.0;
    return entry.majorUnit >= kDateUnitWeek && entry.majorUnit <= kDateUnitMillisecond &&
           entry.majorCount > 0.0;
}

bool SameCalendarDay(const SDateFields& a, const SDateFields& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace

std::wstring LookupWithDefault(const std::map<std::wstring, std::wstring>& map, const std::wstring& key,
                               const std::wstring& defaultValue) {
    const auto found = map.find(key);
    return found == map.end() ? defaultValue : found->second;
}

// Works character by character and gathers all pairs before it touches the entry, which is why a
// syntax error changes nothing. For example, span='day' spanx='2' gives a threshold of 2 * 86400 =
// 172800 seconds. A repeated key keeps its last value, and unknown keys are ignored.
bool ParseIntervalTableEntry(SIntervalTableEntry& entry, const std::wstring& text) {
    enum { kBetweenPairs, kInKey, kBeforeValue, kInValue } state = kBetweenPairs;
    std::map<std::wstring, std::wstring> pairs;
    std::wstring key, value;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        switch (state) {
        case kBetweenPairs:
            if (c == L' ' || c == L'\t')
                break;
            if (c == L'\'' || c == L'=')
                return false;
            key = c;
            state = kInKey;
            break;
        // Everything up to the equals sign belongs to the key, blanks included, so a blank before
        // the sign makes a different key that no lookup finds.
        case kInKey:
            if (c == L'=')
                state = kBeforeValue;
            else
                key += c;
            break;
        case kBeforeValue:
            // Whatever stands between the equals sign and the opening quote is skipped.
            if (c == L'\'')
                state = kInValue;
            break;
        case kInValue:
            // A quote after a backslash does not end the value; both characters go into it.
            // Looking back one character is in range, since a key, an equals sign and a quote
            // precede this state.
            if (c == L'\'' && text[i - 1] != L'\\') {
                pairs[key] = value;
                key.clear();
                value.clear();
                state = kBetweenPairs;
            } else
                value += c;
            break;
        }
    }
    // A text that ends inside a key or a value is refused. An empty text is accepted and takes the
    // defaults below.
    if (state != kBetweenPairs)
        return false;

    if (const SNamedValue* unit = FindNamed(kSpanUnits, LookupWithDefault(pairs, L"span", L"")))
        entry.spanSeconds = StringToDouble(LookupWithDefault(pairs, L"spanx", L"1")) * unit->value;
    // A missing key and an unknown name differ: without maj the unit becomes year, but a name not
    // in the table keeps the entry's present unit.
    if (const SNamedValue* unit = FindNamed(kMajorUnits, LookupWithDefault(pairs, L"maj", L"year")))
        entry.majorUnit = static_cast<int32_t>(unit->value);
    entry.majorCount = StringToDouble(LookupWithDefault(pairs, L"majx", L"1"));
    entry.minorCount = StringToInt(LookupWithDefault(pairs, L"minorcount", L"1"));
    if (const SNamedValue* unit = FindNamed(kAlignUnits, LookupWithDefault(pairs, L"align", L"minute")))
        entry.alignUnit = static_cast<int32_t>(unit->value);
    entry.labelFormat = LookupWithDefault(pairs, L"fmt", L"date_f");
    entry.rangeFormat = LookupWithDefault(pairs, L"fmtx", L"date_f");
    return true;
}

// The lock covers both the first load and the search. The returned pointer is used after the lock
// is released, which relies on entries staying in place and unchanged once loaded.
const SIntervalTableEntry* DetermineIntervalsBasedOnSpan(double span) {
    std::lock_guard<std::mutex> lock(gTableMutex);
    if (gTable.empty())
        LoadIntervalTable();
    if (span == 0.0) {
        Trace(L"*** DetermineIntervalsBasedOnSpan got 0 span. Substituting 3600 seconds.", kSourceFile,
              "DetermineIntervalsBasedOnSpan", __LINE__);
        span = 3600.0;
    } else if (span < 0.0) {
        Trace(L"*** DetermineIntervalsBasedOnSpan got negative span. Substituting absolute value.",
              kSourceFile, "DetermineIntervalsBasedOnSpan", __LINE__);
        span = -span;
    }
    // The comparison is strict and the table's descending order matters. With thresholds 86400,
    // 3600 and 60, a span of 7200 takes the 3600 entry, but a span of exactly 3600 takes the 60
    // one.
    for (const SIntervalTableEntry& entry : gTable)
        if (entry.spanSeconds < span)
            return &entry;
    return nullptr;
}

bool MakeAbsoluteTimeTicks(const SIntervalTableEntry& entry, int32_t timeUnit, double startTime,
                           double minimumSeconds, double maximumSeconds, std::vector<double>& tickValues,
                           std::vector<std::wstring>& tickLabels, std::wstring& rangeLabel) {
    tickValues.clear();
    tickLabels.clear();
    KRXDate first;
    first.value = startTime + minimumSeconds;
    KRXDate last;
    last.value = startTime + maximumSeconds;
    // Both ends are checked before any date arithmetic. A step that does not advance would
    // otherwise repeat the same tick until the limit stopped the loop.
    if (!StepAdvances(entry) || !first.HasCalendarForm() || !last.HasCalendarForm())
        return false;

    KRXDate date = first;
    date.Align(entry.alignUnit);
    // Starting two steps early puts ticks before the visible range. With an aligned minimum of
    // 10:00, hourly steps and a maximum of 12:30, the ticks run from 08:00 to 13:00, six in all.
    date.AddUnits(entry.majorUnit, -2.0 * entry.majorCount);
    const KRXDateFormat labelFormat(entry.labelFormat);
    while (true) {
        // Tested before each tick is added, so exactly kMaxAbsoluteTimeTicks ticks can still
        // succeed. On failure the partial lists are dropped and rangeLabel keeps its old text.
        if (tickValues.size() >= kMaxAbsoluteTimeTicks || !date.HasCalendarForm()) {
            tickValues.clear();
            tickLabels.clear();
            return false;
        }
        // Dates are absolute while the column counts from startTime, so the offset is removed
        // before converting to the column's unit.
        const double relative = date.value - startTime;
        tickValues.push_back(ConvertSecondsToTimeUnits(relative, timeUnit));
        tickLabels.push_back(date.OSLocaleGetDateStringWithFormat(labelFormat));
        // Leaving only after the tick is stored is what includes the first one beyond the maximum;
        // a tick exactly on the maximum does not end the loop.
        if (relative > maximumSeconds)
            break;
        date.AddUnits(entry.majorUnit, entry.majorCount);
    }

    const KRXDateFormat rangeFormat(entry.rangeFormat);
    // The range label uses the true ends of the range, not the aligned first tick. The second date
    // is added only when the ends fall on different calendar days.
    rangeLabel = first.OSLocaleGetDateStringWithFormat(rangeFormat);
    if (!SameCalendarDay(first.OSGetDateFields(), last.OSGetDateFields()))
        rangeLabel += L" - " + last.OSLocaleGetDateStringWithFormat(rangeFormat);
    return true;
}

bool ComputeAbsoluteTimeTicksForColumn(int32_t timeUnit, int32_t startTime, double minimum, double maximum,
                                       std::vector<double>* tickValues, std::vector<std::wstring>* tickLabels,
                                       std::wstring* rangeLabel, int32_t* minorCount) {
    if (!tickValues || !tickLabels || !rangeLabel || !minorCount || minimum == maximum)
        return false;
    const double minimumSeconds = ConvertTimeToSeconds(minimum, timeUnit);
    const double maximumSeconds = ConvertTimeToSeconds(maximum, timeUnit);
    tickValues->clear();
    tickLabels->clear();
    // The lists are already cleared here, so they are empty when no entry serves the span.
    // minorCount is set before the ticks are made and therefore changes even if making them fails.
    const SIntervalTableEntry* entry = DetermineIntervalsBasedOnSpan(maximumSeconds - minimumSeconds);
    if (entry == nullptr)
        return false;
    *minorCount = entry->minorCount;
    return MakeAbsoluteTimeTicks(*entry, timeUnit, startTime, minimumSeconds, maximumSeconds, *tickValues,
                                 *tickLabels, *rangeLabel);
}
