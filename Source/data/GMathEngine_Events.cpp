// Event counts over time: the number of events in each time bin of a given width, and the start
// time of each bin. An event is a row whose time is finite and whose event value is exactly 1.

#include "data/GMathEngine.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsEvent(const std::vector<double>& times, const std::vector<double>& events, size_t row) {
    return IsFiniteNumber(times[row]) && events[row] == 1.0;
}

// The checks both functions make; false when one failed (its message set).
bool CheckEventArguments(const GTreeValue& time, const GTreeValue& events, const GTreeValue& width,
                         const wchar_t* key) {
    if (!CheckArgumentIsColumn(time, 1, key) || !CheckArgumentIsColumn(events, 2, key) ||
        !CheckArgumentIsReal(width, 3, key))
        return false;
    if (width.scalar < kTinyValue) {
        ReportArgumentError(EArgumentError::kShouldBePositive, 3, key);
        return false;
    }
    return true;
}

void TraceBinCap(const wchar_t* function) {
    Trace(std::wstring(function) + L": bins limited to " + std::to_wstring(kMaxGeneratedRows), __FILE__,
          __func__, __LINE__);
}

} // namespace

GTreeValue tv_CountEventsOverTimeY(const GTreeValue& time, const GTreeValue& events,
                                   const GTreeValue& width) {
    if (!CheckEventArguments(time, events, width, L"IDSX_CountEventsOverTimeY"))
        return NaNScalarValue();
    GTreeValue result = ColumnValue({});
    std::vector<double>& bins = result.values;
    const size_t n = std::min(time.values.size(), events.values.size());
    bool haveOrigin = false;
    bool capped = false;
    double origin = 0.0;
    for (size_t row = 0; row < n; ++row) {
        if (!IsEvent(time.values, events.values, row))
            continue;
        const double t = time.values[row];
        if (!haveOrigin) {
            origin = t;
            haveOrigin = true;
        }
        // A NaN width puts every event in bin 0; an event a whole width or more before the first
        // one has no bin; bins past the row cap are not made.
        double index = std::trunc((t - origin) / width.scalar);
        if (std::isnan(index))
            index = 0.0;
        if (index < 0.0)
            continue;
        if (index >= static_cast<double>(kMaxGeneratedRows)) {
            capped = true;
            continue;
        }
        const auto bin = static_cast<size_t>(index);
        if (bin >= bins.size())
            bins.resize(bin + 1, 0.0);
        bins[bin] += 1.0;
    }
    if (capped)
        TraceBinCap(L"CountEventsOverTimeY");
    return result;
}

GTreeValue tv_CountEventsOverTimeX(const GTreeValue& time, const GTreeValue& events,
                                   const GTreeValue& width) {
    if (!CheckEventArguments(time, events, width, L"IDSX_CountEventsOverTimeX"))
        return NaNScalarValue();
    GTreeValue result = ColumnValue({});
    const size_t n = std::min(time.values.size(), events.values.size());
    bool any = false;
    double earliest = 0.0;
    double latest = 0.0;
    for (size_t row = 0; row < n; ++row) {
        if (!IsEvent(time.values, events.values, row))
            continue;
        const double t = time.values[row];
        earliest = any ? std::min(earliest, t) : t;
        latest = any ? std::max(latest, t) : t;
        any = true;
    }
    if (!any)
        return result;
    // The cap also ends a width too small to move the start past the earliest time.
    for (double start = earliest; start <= latest; start += width.scalar) {
        if (result.values.size() >= kMaxGeneratedRows) {
            TraceBinCap(L"CountEventsOverTimeX");
            break;
        }
        result.values.push_back(start);
    }
    return result;
}
