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

    // Sums centred on the means: the products of raw values cancel when x lies far from zero (a time
    // base of seconds since 1970), the deviations from the mean do not.
    const double n = static_cast<double>(count);
    double sx = 0.0, sy = 0.0;
    bool allEqual = true;
    for (size_t i = 0; i < count; ++i) {
        sx += points.X(i);
        sy += points.Y(i);
        allEqual = allEqual && points.X(i) == points.X(0);
    }
    const double mx = sx / n, my = sy / n;
    double cxx = 0.0, cyy = 0.0, cxy = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double x = points.X(i), y = points.Y(i);
        cxx += (x - mx) * (x - mx);
        cyy += (y - my) * (y - my);
        cxy += (x - mx) * (y - my);
    }
    if (allEqual || cxx == 0.0) {
        Trace(L"Delta is 0 in in GUtils::CalculateLinearFit!", kSourceFile, "CalculateLinearFit", __LINE__);
        return;
    }
    slope = cxy / cxx;
    intercept = my - slope * mx;

    if (standardDeviation != nullptr) {
        double sum = 0.0;
        for (size_t i = 0; i < count; ++i) {
            const double r = points.Y(i) - my - slope * (points.X(i) - mx);
            sum += r * r;
        }
        *standardDeviation = std::sqrt(sum / (n - 2.0));
    }

    if (correlation != nullptr)
        *correlation = cxx * cyy == 0.0 ? 0.0 : cxy / std::sqrt(cxx * cyy);

    if (slopeUncertainty == nullptr && interceptUncertainty == nullptr)
        return;
    // The uncertainties come from the line through the points whose x and y are both finite.
    double fx = 0.0, fy = 0.0, fn = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double x = points.X(i), y = points.Y(i);
        if (std::isfinite(x) && std::isfinite(y)) {
            fx += x;
            fy += y;
            fn += 1.0;
        }
    }
    if (fn < 3.0)
        return;
    const double fmx = fx / fn, fmy = fy / fn;
    double fxx = 0.0, fxy = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double x = points.X(i), y = points.Y(i);
        if (std::isfinite(x) && std::isfinite(y)) {
            fxx += (x - fmx) * (x - fmx);
            fxy += (x - fmx) * (y - fmy);
        }
    }
    if (fxx == 0.0)
        return;
    const double m = fxy / fxx;
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double x = points.X(i), y = points.Y(i);
        if (std::isfinite(x) && std::isfinite(y)) {
            const double r = y - fmy - m * (x - fmx);
            sum += r * r;
        }
    }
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
