#pragma once
// Ticks of a time-of-day axis: where the labelled ticks go, how many minor ticks lie between them,
// what each label says and which label names the range shown. The choice comes from the interval
// table of the resource strings ("IDSX_ILT_ENTRY_COUNT", "IDSX_ILT_ENTRY0", ...), whose entries run
// from the largest span to the smallest. An entry text is a row of pairs key='value':
//   span   unit of the threshold span (year, month, week, day, hour, minute, second)
//   spanx  number of span units          maj, majx   unit and count of the step between labels
//   minorcount  minor ticks between labels           align  boundary the first tick is aligned to
//   fmt, fmtx   date formats of the tick labels and of the range label

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SIntervalTableEntry {
    double spanSeconds = 1.0; // the entry serves spans above this
    int32_t majorUnit = 4;    // a unit code of KRXDate::AddUnits
    double majorCount = 1.0;  // major units between two labelled ticks
    int32_t minorCount = 0;   // minor ticks between two labelled ticks
    int32_t alignUnit = 4;    // an alignment code of KRXDate::Align
    std::wstring labelFormat;
    std::wstring rangeFormat;
};

// No axis gets more labelled ticks than this; a span that would need more gets numeric ticks.
constexpr size_t kMaxAbsoluteTimeTicks = 10000;

// The first entry of the interval table whose span lies below the given span (seconds), or nullptr.
// A span of 0 counts as 3600 seconds, a negative span as its size. The table is read on first use.
const SIntervalTableEntry* DetermineIntervalsBasedOnSpan(double span);

// Fills the entry from an entry text; false (the entry unchanged) on a syntax error.
bool ParseIntervalTableEntry(SIntervalTableEntry& entry, const std::wstring& text);

std::wstring LookupWithDefault(const std::map<std::wstring, std::wstring>& map, const std::wstring& key,
                               const std::wstring& defaultValue);

// The ticks of an axis over a time column, from the column's time unit and start time (whole seconds
// since 1970-01-01 00:00 UTC at which its values are 0); minimum and maximum are in the column's time
// unit. Tick values come back in that unit, one label per tick; the list starts two steps before the
// aligned minimum and ends with the first tick beyond the maximum. False (the ticks left empty) when
// no entry serves the span, when the range has no calendar form or would need more than
// kMaxAbsoluteTimeTicks ticks; false with nothing changed when minimum equals maximum.
bool ComputeAbsoluteTimeTicksForColumn(int32_t timeUnit, int32_t startTime, double minimum, double maximum,
                                       std::vector<double>* tickValues, std::vector<std::wstring>* tickLabels,
                                       std::wstring* rangeLabel, int32_t* minorCount);

// The ticks from one entry, with startTime, minimum and maximum in seconds (the step behind
// ComputeAbsoluteTimeTicksForColumn once the entry is chosen). False, with the ticks left empty, when
// the entry's step does not move the date or the ticks would pass kMaxAbsoluteTimeTicks.
bool MakeAbsoluteTimeTicks(const SIntervalTableEntry& entry, int32_t timeUnit, double startTime,
                           double minimumSeconds, double maximumSeconds, std::vector<double>& tickValues,
                           std::vector<std::wstring>& tickLabels, std::wstring& rangeLabel);
