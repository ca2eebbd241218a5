// Elementary and statistical built-ins: trigonometric, hyperbolic, exponential and rounding functions
// per value with the angle unit they use, and the simple column statistics. None of them checks its
// arguments: values outside a function's domain become NaN.

#include "data/GMathEngine.h"
#include "data/GTreeNode.h"
#include "data/GVectorMath.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

std::atomic<bool> gUseRadians{true};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;

double RadiansToUserAngle(double radians) {
    return GetUseRadians() ? radians : radians * 180.0 / kPi;
}

double Tangent(double x) {
    return std::tan(x);
}
double ArcSine(double x) {
    return std::asin(x);
}
double ArcCosine(double x) {
    return std::acos(x);
}
double ArcTangent(double x) {
    return std::atan(x);
}
double HyperbolicSine(double x) {
    return std::sinh(x);
}
double HyperbolicCosine(double x) {
    return std::cosh(x);
}
double HyperbolicTangent(double x) {
    return std::tanh(x);
}

// atan2(y, x) in the document's angle unit; NaN when either is not finite.
double AngleOfPoint(double y, double x) {
    if (!IsFiniteNumber(y) || !IsFiniteNumber(x))
        return kNaN;
    return RadiansToUserAngle(std::atan2(y, x));
}

// The angle unit is read once per call, not per row: it cannot change during an evaluation.
template <double (*F)(double)> double InRadians(double x) {
    return IsFiniteNumber(x) ? F(x) : kNaN;
}
template <double (*F)(double)> double FromDegrees(double x) {
    return IsFiniteNumber(x) ? F(x * kPi / 180.0) : kNaN;
}
template <double (*F)(double)> double ToDegrees(double x) {
    return IsFiniteNumber(x) ? F(x) * 180.0 / kPi : kNaN;
}
template <EVectorFunction F, bool Degrees> double OneAtATime(double x) {
    return ApplyVectorFunctionOne(F, Degrees, x);
}

// A per-row built-in computed by a vector function, over a whole column at once.
GTreeValue ApplyVector(const GTreeValue& a, int32_t nodeType) {
    EVectorFunction f;
    bool degrees = false;
    VectorFunctionOf(nodeType, f, degrees);
    if (a.isScalar)
        return ScalarValue(ApplyVectorFunctionOne(f, degrees, a.scalar));
    std::vector<double> rows(a.values.size());
    ApplyVectorFunction(f, degrees, a.values.data(), rows.data(), rows.size());
    return ColumnValue(std::move(rows));
}
} // namespace

bool GetUseRadians() {
    return gUseRadians.load();
}

void SetUseRadians(bool radians) {
    gUseRadians.store(radians);
}

double CallWithAngleArgument(double x, double (*f)(double)) {
    if (!IsFiniteNumber(x))
        return kNaN;
    return GetUseRadians() ? f(x) : f(x * kPi / 180.0);
}

double CallWithAngleResult(double x, double (*f)(double)) {
    if (!IsFiniteNumber(x))
        return kNaN;
    return RadiansToUserAngle(f(x));
}

GTreeValue tv_applyToEach(const GTreeValue& a, double (*f)(double)) {
    if (a.isScalar)
        return ScalarValue(f(a.scalar));
    std::vector<double> rows(a.values.size());
    std::transform(a.values.begin(), a.values.end(), rows.begin(), f);
    return ColumnValue(std::move(rows));
}

bool VectorFunctionOf(int32_t nodeType, EVectorFunction& f, bool& degrees) {
    degrees = false;
    switch (nodeType) {
    case kNodeSin:
    case kNodeCos:
        f = nodeType == kNodeSin ? EVectorFunction::kSin : EVectorFunction::kCos;
        degrees = !GetUseRadians();
        return true;
    case kNodeExp:
        f = EVectorFunction::kExp;
        return true;
    case kNodeLn:
        f = EVectorFunction::kLn;
        return true;
    case kNodeLog:
        f = EVectorFunction::kLog10;
        return true;
    case kNodeSqrt:
        f = EVectorFunction::kSqrt;
        return true;
    default:
        return false;
    }
}

RowFunction RowFunctionOf(int32_t nodeType) {
    const bool radians = GetUseRadians();
    switch (nodeType) {
    case kNodeSin:
        return radians ? OneAtATime<EVectorFunction::kSin, false> : OneAtATime<EVectorFunction::kSin, true>;
    case kNodeCos:
        return radians ? OneAtATime<EVectorFunction::kCos, false> : OneAtATime<EVectorFunction::kCos, true>;
    case kNodeTan:
        return radians ? InRadians<Tangent> : FromDegrees<Tangent>;
    // The hyperbolic functions take their argument in the angle unit too.
    case kNodeSinh:
        return radians ? InRadians<HyperbolicSine> : FromDegrees<HyperbolicSine>;
    case kNodeCosh:
        return radians ? InRadians<HyperbolicCosine> : FromDegrees<HyperbolicCosine>;
    case kNodeTanh:
        return radians ? InRadians<HyperbolicTangent> : FromDegrees<HyperbolicTangent>;
    // Outside -1 .. 1 asin and acos give NaN.
    case kNodeAsin:
        return radians ? InRadians<ArcSine> : ToDegrees<ArcSine>;
    case kNodeAcos:
        return radians ? InRadians<ArcCosine> : ToDegrees<ArcCosine>;
    case kNodeAtan:
        return radians ? InRadians<ArcTangent> : ToDegrees<ArcTangent>;
    // exp, ln, log and sqrt are the vector functions', one number at a time.
    case kNodeExp:
        return OneAtATime<EVectorFunction::kExp, false>;
    case kNodeLn:
        return OneAtATime<EVectorFunction::kLn, false>;
    case kNodeLog:
        return OneAtATime<EVectorFunction::kLog10, false>;
    case kNodeSqrt:
        return OneAtATime<EVectorFunction::kSqrt, false>;
    case kNodeAbs:
        return [](double x) { return IsFiniteNumber(x) ? std::fabs(x) : kNaN; };
    case kNodeCeil:
        return [](double x) { return IsFiniteNumber(x) ? std::ceil(x) : kNaN; };
    case kNodeFloor:
        return [](double x) { return IsFiniteNumber(x) ? std::floor(x) : kNaN; };
    // Halves go up: round(-2.5) is -2. The distance above the floor is exact, so no value just below
    // a half rounds up and whole numbers beyond 2^52 stay as they are (x + 0.5 would round first).
    case kNodeRound:
        return [](double x) {
            if (!IsFiniteNumber(x))
                return kNaN;
            const double below = std::floor(x);
            return x - below >= 0.5 ? below + 1.0 : below;
        };
    // Truncation toward zero; NaN and the infinities pass unchanged.
    case kNodeInteger:
        return [](double x) { return IsFiniteNumber(x) ? std::trunc(x) : x; };
    default:
        return nullptr;
    }
}

GTreeValue tv_sin(const GTreeValue& a) {
    return ApplyVector(a, kNodeSin);
}
GTreeValue tv_cos(const GTreeValue& a) {
    return ApplyVector(a, kNodeCos);
}
GTreeValue tv_tan(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeTan));
}
GTreeValue tv_sinh(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeSinh));
}
GTreeValue tv_cosh(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeCosh));
}
GTreeValue tv_tanh(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeTanh));
}
GTreeValue tv_asin(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeAsin));
}
GTreeValue tv_acos(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeAcos));
}
GTreeValue tv_atan(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeAtan));
}
GTreeValue tv_exp(const GTreeValue& a) {
    return ApplyVector(a, kNodeExp);
}
GTreeValue tv_ln(const GTreeValue& a) {
    return ApplyVector(a, kNodeLn);
}
GTreeValue tv_log(const GTreeValue& a) {
    return ApplyVector(a, kNodeLog);
}
GTreeValue tv_sqrt(const GTreeValue& a) {
    return ApplyVector(a, kNodeSqrt);
}
GTreeValue tv_abs(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeAbs));
}
GTreeValue tv_ceil(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeCeil));
}
GTreeValue tv_floor(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeFloor));
}
GTreeValue tv_round(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeRound));
}
GTreeValue tv_integer(const GTreeValue& a) {
    return tv_applyToEach(a, RowFunctionOf(kNodeInteger));
}

GTreeValue tv_collapse(const GTreeValue& a) {
    if (a.isScalar)
        return ScalarValue(IsFiniteNumber(a.scalar) ? a.scalar : kNaN);
    std::vector<double> rows;
    rows.reserve(a.values.size());
    std::copy_if(a.values.begin(), a.values.end(), std::back_inserter(rows), IsFiniteNumber);
    return ColumnValue(std::move(rows));
}

// The running total; rows that are not finite repeat the total so far.
GTreeValue tv_sum(const GTreeValue& a) {
    if (a.isScalar)
        return ScalarValue(a.scalar);
    std::vector<double> rows(a.values.size());
    double total = 0.0;
    for (size_t i = 0; i < a.values.size(); ++i) {
        if (IsFiniteNumber(a.values[i]))
            total += a.values[i];
        rows[i] = total;
    }
    return ColumnValue(std::move(rows));
}

GTreeValue tv_mean(const GTreeValue& a) {
    if (a.isScalar)
        return ScalarValue(a.scalar);
    double total = 0.0;
    size_t count = 0;
    for (double x : a.values) {
        if (IsFiniteNumber(x)) {
            total += x;
            ++count;
        }
    }
    return ScalarValue(count > 0 ? total / static_cast<double>(count) : kNaN);
}

GTreeValue tv_median(const GTreeValue& a) {
    if (a.isScalar)
        return ScalarValue(a.scalar);
    std::vector<double> finite;
    finite.reserve(a.values.size());
    std::copy_if(a.values.begin(), a.values.end(), std::back_inserter(finite), IsFiniteNumber);
    const size_t m = finite.size();
    if (m == 0)
        return NaNScalarValue();
    std::sort(finite.begin(), finite.end());
    if (m % 2 == 1)
        return ScalarValue(finite[m / 2]);
    return ScalarValue((finite[m / 2 - 1] + finite[m / 2]) * 0.5);
}

// Moving average with triangular weights over the document's smoothing width. The window keeps its
// full width near both ends, so it is not centred there.
GTreeValue tv_smoothAve(const GTreeValue& a) {
    if (a.isScalar)
        return ScalarValue(a.scalar);
    const std::vector<double>& y = a.values;
    const long n = static_cast<long>(y.size());
    long g = std::min<long>(CurrentNumSmoothingPoints(), n);
    if (g % 2 == 0)
        --g;
    if (n == 1)
        return ColumnValue({y[0]});
    if (n == 2) {
        const double average = (y[0] + y[1]) / 2.0;
        return ColumnValue({average, average});
    }
    if (n == 0 || g <= 1)
        return ColumnValue({kNaN});
    const long h = (g - 1) / 2;
    std::vector<double> rows(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        long first = i <= h ? 0 : i - h;
        long last = first + g - 1;
        if (last >= n) {
            first = n - g;
            last = n - 1;
        }
        double weightedSum = 0.0;
        double weights = 0.0;
        for (long k = first; k <= last; ++k) {
            if (!IsFiniteNumber(y[static_cast<size_t>(k)]))
                continue;
            const double w = 2.0 * static_cast<double>(g - std::labs(i - k));
            weightedSum += w * y[static_cast<size_t>(k)];
            weights += w;
        }
        rows[static_cast<size_t>(i)] = weights > 0.0 ? weightedSum / weights : kNaN;
    }
    return ColumnValue(std::move(rows));
}

// The change from the last finite row before; the first row, and rows that are not finite, are NaN.
GTreeValue tv_delta(const GTreeValue& a) {
    if (a.isScalar || a.values.empty())
        return NaNScalarValue();
    const std::vector<double>& y = a.values;
    std::vector<double> rows(y.size(), kNaN);
    double previous = y[0];
    for (size_t i = 1; i < y.size(); ++i) {
        if (IsFiniteNumber(y[i]) && IsFiniteNumber(previous))
            rows[i] = y[i] - previous;
        if (IsFiniteNumber(y[i]))
            previous = y[i];
    }
    return ColumnValue(std::move(rows));
}

GTreeValue tv_numRows(const GTreeValue& a) {
    if (a.isScalar)
        return ScalarValue(1.0);
    return ScalarValue(a.values.empty() ? kNaN : static_cast<double>(a.values.size()));
}

// Every point, from a scalar or a column, gets the angle of the standard two-argument arc tangent:
// atan2(0, 0) is 0 and a point on the negative x axis is pi (180 degrees).
GTreeValue tv_atan2(const GTreeValue& y, const GTreeValue& x) {
    const size_t ny = y.isScalar ? 1 : y.values.size();
    const size_t nx = x.isScalar ? 1 : x.values.size();
    size_t pairs = 0;
    if (y.isScalar && x.isScalar)
        pairs = 1;
    else if (y.isScalar)
        pairs = nx;
    else if (x.isScalar)
        pairs = ny;
    else
        pairs = std::max(nx, ny);

    auto at = [](const GTreeValue& v, size_t i) {
        if (v.isScalar)
            return v.scalar;
        return i < v.values.size() ? v.values[i] : kNaN;
    };
    if (pairs == 1)
        return ScalarValue(AngleOfPoint(at(y, 0), at(x, 0)));
    std::vector<double> rows(pairs);
    for (size_t i = 0; i < pairs; ++i)
        rows[i] = AngleOfPoint(at(y, i), at(x, i));
    return ColumnValue(std::move(rows));
}

GTreeValue tv_TTest(const GTreeValue&, const GTreeValue&, const GTreeValue&, const GTreeValue&) {
    return GTreeValue();
}
