// Linear fit, number-vector text, sequence counts and unique names.
#include "core/GUtils_Fit.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace {

const char* const kSourceFile = "GUtils";

void SetIfGiven(double* output, double value) {
    if (output != nullptr)
        *output = value;
}

bool IsSeparator(wchar_t c) {
    return c == L' ' || c == L';';
}

// The pairs of a list of points, or of two arrays of numbers.
struct SPointPairs {
    const GRealPoint* points;
    double X(size_t i) const { return points[i].x; }
    double Y(size_t i) const { return points[i].y; }
};
struct SArrayPairs {
    const double* x;
    const double* y;
    double X(size_t i) const { return x[i]; }
    double Y(size_t i) const { return y[i]; }
};

// The means and centred sums of a set of pairs (all of them, or those whose x and y are both finite),
// each value taken relative to the first pair's: the means of the differences are corrected by a
// second pass over their own deviations, so that their rounding does not shift every deviation.
struct SCentre {
    double x0 = 0.0, y0 = 0.0;
    double mdx = 0.0, mdy = 0.0;
    double cxx = 0.0, cyy = 0.0, cxy = 0.0;
    double n = 0.0;

    // The line's value at x = 0: the mean of y less the slope times the mean of x, the offsets of the
    // first pair kept apart so that a flat line keeps the values' own digits.
    double Intercept(double slope) const { return y0 + (mdy - slope * mdx) - slope * x0; }

    template <class Pairs>
    double Residuals(const Pairs& points, size_t count, double slope, bool finiteOnly) const {
        double sum = 0.0;
        for (size_t i = 0; i < count; ++i) {
            const double x = points.X(i), y = points.Y(i);
            if (finiteOnly && !(std::isfinite(x) && std::isfinite(y)))
                continue;
            const double r = (y - y0 - mdy) - slope * (x - x0 - mdx);
            sum += r * r;
        }
        return sum;
    }
};

template <class Pairs> SCentre Centre(const Pairs& points, size_t count, bool finiteOnly) {
    SCentre c;
    const auto taken = [&](size_t i) {
        return !finiteOnly || (std::isfinite(points.X(i)) && std::isfinite(points.Y(i)));
    };
    size_t first = 0;
    while (first < count && !taken(first))
        ++first;
    if (first == count)
        return c;
    c.x0 = points.X(first);
    c.y0 = points.Y(first);
    double sx = 0.0, sy = 0.0;
    for (size_t i = first; i < count; ++i) {
        if (!taken(i))
            continue;
        sx += points.X(i) - c.x0;
        sy += points.Y(i) - c.y0;
        c.n += 1.0;
    }
    c.mdx = sx / c.n;
    c.mdy = sy / c.n;
    double ex = 0.0, ey = 0.0;
    for (size_t i = first; i < count; ++i) {
        if (!taken(i))
            continue;
        ex += (points.X(i) - c.x0) - c.mdx;
        ey += (points.Y(i) - c.y0) - c.mdy;
    }
    c.mdx += ex / c.n;
    c.mdy += ey / c.n;
    for (size_t i = first; i < count; ++i) {
        if (!taken(i))
            continue;
        const double dx = (points.X(i) - c.x0) - c.mdx, dy = (points.Y(i) - c.y0) - c.mdy;
        c.cxx += dx * dx;
        c.cyy += dy * dy;
        c.cxy += dx * dy;
    }
    return c;
}

template <class Pairs>
void LinearFit(const Pairs& points, size_t count, double& slope, double& intercept, double* correlation,
               double* standardDeviation, double* slopeUncertainty, double* interceptUncertainty) {
    slope = 0.0;
    intercept = 0.0;
    SetIfGiven(correlation, 0.0);
    SetIfGiven(standardDeviation, 0.0);
    SetIfGiven(slopeUncertainty, 0.0);
    SetIfGiven(interceptUncertainty, 0.0);

    if (count < 2) {
        Trace(L"Not enough points in GUtils::CalculateLinearFit!", kSourceFile, "CalculateLinearFit",
              __LINE__);
        return;
    }
    if (count == 2) {
        if (points.X(0) == points.X(1)) {
            Trace(L"Vertical line in GUtils::CalculateLinearFit!", kSourceFile, "CalculateLinearFit",
                  __LINE__);
            return;
        }
        slope = (points.Y(1) - points.Y(0)) / (points.X(1) - points.X(0));
        intercept = points.Y(0) - slope * points.X(0);
        // Two points lie on the line exactly: the correlation is the direction of the line.
        SetIfGiven(correlation, slope > 0.0 ? 1.0 : slope < 0.0 ? -1.0 : 0.0);
        return;
    }

    // Sums of the deviations from the means, each value first taken relative to the first point: the
    // products of raw values cancel when x lies far from zero (a time base of seconds since 1970),
    // and a mean of values near 1e99 is off by its rounding, which every deviation from it would
    // carry. The differences from the first point are exact for values that lie within a factor of
    // two of it, so that values all equal give a flat line through them exactly.
    const double n = static_cast<double>(count);
    const SCentre all = Centre(points, count, false);
    if (all.cxx == 0.0) {
        Trace(L"Delta is 0 in in GUtils::CalculateLinearFit!", kSourceFile, "CalculateLinearFit", __LINE__);
        return;
    }
    slope = all.cxy / all.cxx;
    intercept = all.Intercept(slope);

    if (standardDeviation != nullptr)
        *standardDeviation = std::sqrt(all.Residuals(points, count, slope, false) / (n - 2.0));

    if (correlation != nullptr)
        *correlation = all.cxx * all.cyy == 0.0 ? 0.0 : all.cxy / std::sqrt(all.cxx * all.cyy);

    if (slopeUncertainty == nullptr && interceptUncertainty == nullptr)
        return;
    // The uncertainties come from the line through the points whose x and y are both finite.
    const SCentre finite = Centre(points, count, true);
    const double fn = finite.n;
    if (fn < 3.0 || finite.cxx == 0.0)
        return;
    const double m = finite.cxy / finite.cxx;
    const double sum = finite.Residuals(points, count, m, true);
    const double fmx = finite.x0 + finite.mdx;
    const double fxx = finite.cxx;
    const double s2 = sum / (fn - 2.0);
    SetIfGiven(slopeUncertainty, std::sqrt(s2 / fxx));
    SetIfGiven(interceptUncertainty, std::sqrt(s2 * (1.0 / fn + fmx * fmx / fxx)));
}

} // namespace

void GUtils::CalculateLinearFit(const std::vector<GRealPoint>& points, double& slope, double& intercept,
                                double* correlation, double* standardDeviation, double* slopeUncertainty,
                                double* interceptUncertainty) {
    LinearFit(SPointPairs{points.data()}, points.size(), slope, intercept, correlation, standardDeviation,
              slopeUncertainty, interceptUncertainty);
}

void CalculateLinearFitFromVectors(const std::vector<double>& x, const std::vector<double>& y, double& slope,
                                   double& intercept, double* correlation, double* standardDeviation,
                                   double* slopeUncertainty, double* interceptUncertainty) {
    CalculateLinearFitOfArrays(x.data(), y.data(), std::min(x.size(), y.size()), slope, intercept,
                               correlation, standardDeviation, slopeUncertainty, interceptUncertainty);
}

void CalculateLinearFitOfArrays(const double* x, const double* y, size_t count, double& slope,
                                double& intercept, double* correlation, double* standardDeviation,
                                double* slopeUncertainty, double* interceptUncertainty) {
    LinearFit(SArrayPairs{x, y}, count, slope, intercept, correlation, standardDeviation, slopeUncertainty,
              interceptUncertainty);
}

std::wstring DoubleVectorToString(const std::vector<double>& values, bool withCount) {
    std::wostringstream out;
    out.imbue(std::locale::classic());
    if (withCount)
        out << values.size() << L' ';
    for (double v : values) {
        if (std::isfinite(v))
            out << v << L' ';
        else
            out << L"NAN ";
    }
    return out.str();
}

std::vector<double> StringToDoubleVector(const std::wstring& text) {
    std::vector<double> values;
    const size_t size = text.size();
    size_t pos = 0;
    while (pos < size && IsSeparator(text[pos]))
        ++pos;
    bool first = true;
    while (pos < size) {
        const size_t blank = text.find(L' ', pos);
        const size_t tokenEnd = blank == std::wstring::npos ? size : blank;
        const std::wstring token = text.substr(pos, tokenEnd - pos);
        pos = blank == std::wstring::npos ? size : blank + 1;
        // Separators before the next token are dropped; a rest made only of separators stays.
        size_t next = pos;
        while (next < size && IsSeparator(text[next]))
            ++next;
        if (next < size)
            pos = next;
        if (first) {
            first = false; // the count
            continue;
        }
        values.push_back(token == L"NAN" ? std::numeric_limits<double>::quiet_NaN() : StringToDouble(token));
    }
    return values;
}

uint32_t CountSequenceValues(double start, double end, double step) {
    if (start < end)
        step = std::fabs(step);
    else if (start > end)
        step = -std::fabs(step);
    if (std::fabs((start - end) / step) + 1.0 >= kMaxSequenceValues)
        return kMaxSequenceValues;
    if (!((end - start) * step > 0.0))
        return 0;

    const int32_t places = std::max(CountDecimalPlaces(step), CountDecimalPlaces(start));
    uint32_t count = static_cast<uint32_t>(std::fabs((end - start) / step));
    while (count < kMaxSequenceValues) {
        ++count;
        std::wostringstream out;
        out.imbue(std::locale::classic());
        out << std::fixed << std::setprecision(places) << (count * step + start);
        double candidate = 0.0;
        if (!StringToDoubleWithDecimalPoint(out.str(), &candidate))
            return count;
        // The candidate is rounded to the places of start and step, so a value that lands on end is
        // end itself and still counts; only a value beyond it ends the sequence.
        if (step > 0.0 ? candidate > end + kTinyValue : candidate < end - kTinyValue)
            return count;
    }
    return kMaxSequenceValues;
}

std::wstring MakeUniqueName() {
    const int first = std::rand();
    const int second = std::rand();
    return OSGetDateTimeStamp() + OSGetUserName() + std::to_wstring(second) + std::to_wstring(first);
}

std::wstring GetDragTypeName(int32_t kind) {
    if (kind == 0)
        return L"KRX_DragType_Text";
    if (kind == 2)
        return L"KRX_DragType_DataObjects";
    return std::wstring();
}
