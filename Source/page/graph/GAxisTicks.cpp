// The axis tick helpers: tick values, labels, label places and limits rounded to the tick grid.
#include "page/graph/GAxisTicks.h"

#include "core/GAbsoluteTimeHelper.h"
#include "core/GAppContext.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "page/draw/GXStTextPen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const kSourceFile = "GAxis.cpp";

GColumn* ColumnByID(uint32_t id) {
    return id != 0 ? dynamic_cast<GColumn*>(GetObjectByID(id)) : nullptr;
}

void AppendColumnTicks(GColumn& column, std::vector<double>& ticks) {
    const size_t rows = std::min(column.GetNumRows(), kMaxAxisTicks);
    ticks.reserve(rows);
    for (size_t i = 0; i < rows; ++i) {
        double value = 0.0;
        const auto row = static_cast<uint32_t>(i);
        if (column.IsValidNumber(row) && column.GetValue(row, value, false) && std::isfinite(value))
            ticks.push_back(value);
        else
            ticks.push_back(static_cast<double>(i + 1));
    }
}

void AppendLogTicks(double minimum, double maximum, std::vector<double>& ticks, uint32_t& minorTickCount) {
    const bool reversed = minimum > maximum;
    if (reversed)
        std::swap(minimum, maximum);
    // A scale of powers of ten needs a positive lower end; there is none to draw otherwise.
    if (!(ClampToValidRange(maximum - minimum) > 0.0) || !(minimum > 0.0))
        return;
    minorTickCount = 8;
    double power = std::pow(10.0, std::floor(SafeLog10(minimum)));
    while (power < maximum && ticks.size() < kMaxAxisTicks) {
        if (10.0 * power >= minimum)
            ticks.push_back(power);
        power *= 10.0;
    }
    ticks.push_back(power);
    if (reversed)
        std::reverse(ticks.begin(), ticks.end());
}

void AppendLinearTicks(double minimum, double maximum, std::vector<double>& ticks, uint32_t& minorTickCount) {
    const bool reversed = minimum > maximum;
    if (reversed)
        std::swap(minimum, maximum);
    const double range = ClampToValidRange(maximum - minimum);
    if (!(range > 0.0) || !std::isfinite(range))
        return;
    const double unit = std::pow(10.0, std::floor(std::log10(range)));
    const double b = range / unit;
    double step;
    if (b <= 1.0) {
        step = 0.2 * unit;
        minorTickCount = 1;
    } else if (b <= 2.5) {
        step = 0.5 * unit;
        minorTickCount = 4;
    } else if (b <= 5.0) {
        step = unit;
        minorTickCount = 4;
    } else {
        step = 2.0 * unit;
        minorTickCount = 1;
    }
    const double start = std::floor(minimum / unit) * unit;
    const double tolerance = range / 1000.0;
    // A step lost in the magnitude of the values would never reach the upper end.
    if (!std::isfinite(start) || !(start + step > start))
        return;
    double previous = start - step;
    for (size_t k = 0; ticks.size() < kMaxAxisTicks && k < kMaxAxisTicks + 16; ++k) {
        double t = start + static_cast<double>(k) * step;
        // A tick that should be 0 but carries the rounding of the steps before it is 0.
        if (std::fabs(t) < step * 1e-9)
            t = 0.0;
        if (!(t > previous))
            break;
        previous = t;
        if (t + step > minimum + tolerance)
            ticks.push_back(t);
        if (t >= maximum - tolerance)
            break;
    }
    if (reversed)
        std::reverse(ticks.begin(), ticks.end());
    if (ticks.size() == 1)
        ticks.push_back(ticks.front() + step);
}

// The superscript form of each character of the text, from the insert-symbol texts: the first display
// text holding the character names the symbol at the same place of the symbol run. Characters without
// one are dropped.
std::wstring Superscript(const std::wstring& text) {
    const uint32_t first = GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY65");
    const uint32_t end = GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY_LAST");
    const uint32_t firstSymbol = GetStringIndexByKey(L"IDSX_INSERT_SYMBOL61");
    std::wstring result;
    for (wchar_t c : text) {
        for (uint32_t i = first; i < end && i - first < 64; ++i) {
            if (GetStringByIndex(i).find(c) != std::wstring::npos) {
                result += GetStringByIndex(firstSymbol + (i - first));
                break;
            }
        }
    }
    return result;
}

// Walks g by step (up when up is set) while the condition holds, at most 1001 steps, stopping early
// when a step no longer changes g.
template <class Condition> double WalkGrid(double g, double step, bool up, Condition condition) {
    for (int i = 0; i < 1001 && condition(g); ++i) {
        const double next = up ? g + step : g - step;
        const bool stalled = std::fabs(ClampToValidRange(next - g)) < 1.1e-99 || !std::isfinite(next);
        if (std::isfinite(next))
            g = next;
        if (stalled)
            break;
    }
    return g;
}

} // namespace

void ComputeAxisTicks(double minimum, double maximum, std::vector<double>* ticks, uint32_t* minorTickCount,
                      bool logScale, uint32_t columnID) {
    if (!Assert(ticks != nullptr && minorTickCount != nullptr, kSourceFile, "ComputeAxisTicks", __LINE__,
                L""))
        return;
    ticks->clear();
    GColumn* column = ColumnByID(columnID);
    if (columnID != 0 && !column) {
        // A column named by a document or left behind by a deletion: numeric ticks stand in.
        Trace(L"The all-values column " + UnsignedLongToString(columnID) + L" names no column.", kSourceFile,
              "ComputeAxisTicks", __LINE__);
    }
    if (column)
        AppendColumnTicks(*column, *ticks);
    else if (std::isfinite(minimum) && std::isfinite(maximum)) {
        // Limits beyond the magnitudes axes hold (owners store them clamped) are taken as clamped, so
        // that the ticks never walk a range wider than the one measured.
        minimum = ClampToValidRange(minimum);
        maximum = ClampToValidRange(maximum);
        if (logScale)
            AppendLogTicks(minimum, maximum, *ticks, *minorTickCount);
        else
            AppendLinearTicks(minimum, maximum, *ticks, *minorTickCount);
    }
    if (columnID != 0 && GetObjectByID(columnID) != nullptr)
        *minorTickCount = 0;
}

bool ComputeTimeOfDayAxisTicks(uint32_t columnID, double minimum, double maximum, std::vector<double>* ticks,
                               std::vector<std::wstring>* labels, std::wstring* caption,
                               uint32_t* minorTickCount) {
    GColumn* column = ColumnByID(columnID);
    if (!column || !ticks || !labels || !caption || !minorTickCount || minimum == maximum)
        return false;
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
        ticks->clear();
        labels->clear();
        return false;
    }
    const SColumnDisplayFormat format = column->GetDisplayFormat();
    int32_t minor = 0;
    const bool done = ComputeAbsoluteTimeTicksForColumn(format.m_timeUnit, column->m_startTime, minimum,
                                                        maximum, ticks, labels, caption, &minor);
    if (done)
        *minorTickCount = static_cast<uint32_t>(std::max(minor, 0));
    return done;
}

int32_t GetTickLabelPlaces(const std::vector<double>& ticks) {
    if (ticks.size() < 2)
        return 0;
    const double d = std::fabs(ticks.back() - ticks.front()) / static_cast<double>(ticks.size() - 1);
    if (!std::isfinite(d))
        return 10;
    if (d <= 0.0)
        return 0;
    const double c = std::floor(std::log10(d));
    return c <= 0.0 ? static_cast<int32_t>(-c) : 0;
}

namespace {

// Whether no two neighbouring ticks of different values read the same.
bool LabelsStayApart(const std::vector<std::wstring>& labels, const std::vector<double>& ticks) {
    for (size_t i = 1; i < labels.size(); ++i)
        if (labels[i] == labels[i - 1] && ticks[i] != ticks[i - 1])
            return false;
    return true;
}

// The value rounded to the significant digits given.
double RoundedToDigits(double value, unsigned digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*E", static_cast<int>(digits) - 1, value);
    return std::strtod(text, nullptr);
}

// The value in general notation with at most the digits given, the fewest that give the same number,
// without trailing zeros ("1E+15").
std::wstring GeneralWithDigits(double value, unsigned digits) {
    const double rounded = RoundedToDigits(value, digits);
    unsigned fewest = 1;
    while (fewest < digits && RoundedToDigits(value, fewest) != rounded)
        ++fewest;
    const std::wstring text = FormatSignificantFigures(value, fewest);
    const wchar_t point = static_cast<wchar_t>(static_cast<unsigned char>(GetAppDecimalPoint()));
    const size_t exponent = std::min(text.find(L'E'), text.size());
    const size_t dot = text.find(point);
    if (dot == std::wstring::npos || dot > exponent)
        return text;
    size_t end = exponent;
    while (end > dot + 1 && text[end - 1] == L'0')
        --end;
    if (end == dot + 1)
        --end;
    return text.substr(0, end) + text.substr(exponent);
}

} // namespace

std::vector<std::wstring> ComputeAxisTickLabels(const std::vector<double>& ticks,
                                                const std::vector<uint32_t>& columnIDs, bool logScale) {
    std::vector<std::wstring> labels;
    if (ticks.empty())
        return labels;
    GColumn* first = columnIDs.empty() ? nullptr : ColumnByID(columnIDs.front());
    if (first && first->IsTextColumn()) {
        labels.reserve(ticks.size());
        for (double tick : ticks)
            labels.push_back(first->GetTextAtPosition(tick));
        return labels;
    }
    if (first && first->IsTimeOfDay())
        return ComputeTimeOfDayTickStrings(first, ticks);

    int32_t places = GetTickLabelPlaces(ticks);
    int32_t kind = 3;
    GColumn* geoColumn = nullptr;
    bool scientific = false;
    for (uint32_t id : columnIDs) {
        GColumn* column = ColumnByID(id);
        if (!column)
            continue;
        if (column->m_geoRole == kGeoLatitude || column->m_geoRole == kGeoLongitude)
            geoColumn = column;
        if (column->m_bForceScientific) {
            const int32_t precision = column->GetDisplayFormat().m_places;
            places = scientific ? std::max(places, precision) : precision;
            scientific = true;
            kind = 4;
        }
    }

    labels.reserve(ticks.size());
    if (logScale) {
        const size_t n = ticks.size();
        const size_t every = n >= 12 ? n / 10 + 1 : 1;
        for (size_t i = 0; i < n; ++i) {
            const double exponent = std::floor(SafeLog10(ticks[i]) + 0.5);
            if (i % every != 0)
                labels.emplace_back(L" ");
            else if (!std::isfinite(exponent)) // a tick that is no positive number has no power of ten
                labels.emplace_back();
            else
                labels.push_back(L"10" + Superscript(LongToString(static_cast<int32_t>(exponent))));
        }
        return labels;
    }

    SColumnDisplayFormat format;
    format.m_timeOfDayFormat = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
    format.m_timeUnit = 1;
    format.m_geoPlaces = 2;
    GColumn* last = columnIDs.empty() ? nullptr : ColumnByID(columnIDs.back());
    if (last)
        format = last->GetDisplayFormat();
    if (geoColumn)
        format = geoColumn->GetDisplayFormat();
    format.m_numberStyle = kind;
    format.m_places = places;
    for (double tick : ticks) {
        std::wstring text;
        if (last)
            last->FormatValue(tick, text, &format);
        else
            FormatColumnValueText(tick, &text, format);
        labels.push_back(text);
    }
    // Ticks close together far from 0 (1e15 and 1e15 + 0.5, 9.2E+98 and 9.4E+98) can round to one
    // text: such labels get the fewest significant digits that keep them apart, not the digits of
    // the rounding the ticks' steps leave (9.4000000000000001E+98).
    if (!LabelsStayApart(labels, ticks))
        for (unsigned digits = 1; digits <= 17; ++digits) {
            for (size_t j = 0; j < labels.size(); ++j)
                labels[j] = GeneralWithDigits(ticks[j], digits);
            if (LabelsStayApart(labels, ticks))
                break;
        }
    return labels;
}

std::pair<double, double> RoundAxisLimitsToTicks(double minimum, double maximum, bool logScale) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return {minimum, maximum};
    const double base = logScale ? 1.0 : 0.0;
    double newMin = minimum;
    double newMax = maximum;
    double firstStep = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<double> ticks;
        uint32_t minor = 0;
        ComputeAxisTicks(newMin, newMax, &ticks, &minor, logScale, 0);
        if (ticks.size() < 2)
            break;
        double step = (ticks[1] - ticks[0]) / (minor + 1);
        if (pass == 1 && step == firstStep)
            break;
        firstStep = step;
        double lower = minimum;
        if (minimum != base && !(logScale && ticks[0] - step <= 0.0))
            lower = WalkGrid(ticks[0] - step, step, true, [&](double g) { return g < minimum - step; });
        double upper = maximum;
        if (maximum != base) {
            if (logScale)
                step = (ticks.back() - ticks[ticks.size() - 2]) / (minor + 1);
            upper = WalkGrid(ticks.back() + step, step, false, [&](double g) { return g >= maximum + step; });
        }
        newMin = lower;
        newMax = upper;
    }
    return {newMin, newMax};
}

GRealPoint MeasureWidestTickLabel(const GXStTextPen& pen, const std::vector<double>& ticks,
                                  const std::vector<uint32_t>& columnIDs, bool logScale, double minimum,
                                  double maximum) {
    GRealPoint widest;
    const std::vector<std::wstring> labels = ComputeAxisTickLabels(ticks, columnIDs, logScale);
    if (!Assert(labels.size() == ticks.size(), kSourceFile, "MeasureWidestTickLabel", __LINE__, L""))
        return widest;
    for (size_t i = 0; i < ticks.size(); ++i) {
        if (!std::isfinite(ticks[i]) || !IsBetween(minimum, ticks[i], maximum))
            continue;
        const GRealPoint extent = pen.OSGetStringExtent(labels[i]);
        if (extent.x > widest.x)
            widest = extent;
    }
    return widest;
}
