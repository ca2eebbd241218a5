// Function models: values, tangents and the partial derivatives a curve fit asks for.
#include "data/GDataHost.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"

#include "core/GUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <math.h>
#include <typeinfo>

namespace {

// Gives a model's value, slope and partial derivatives at a point, by formula for built-in types
// and by tree for user equations. CalculateValue uses the model's own coefficients, subtracts the
// time offset and answers inf or NaN where there is no value; CalculateTangent builds on it. A fit
// calls CalculateValueAndPartials or CalculateBuiltInBlock with trial coefficients and no offset.
// So each built-in formula stands in two switches that must be changed together. Both sides share
// m_power and m_fitError, which the const fit methods may write.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Where a fit meets a point the equation cannot take.
constexpr double kHuge = 1e30;
// Keeps exponentials and powers of ten finite and above zero: e^90 is about 1.2e39, e^-90 about
// 8e-40.
constexpr double kExponentLimit = 90.0;
constexpr double kSqrtTwoPi = 2.5066282746310002;

bool IsWhole(double x) {
    return std::floor(x) == x;
}

// NaN passes through, because x is the first argument of max and comparisons with NaN are false; a
// NaN coefficient thus shows in the result instead of becoming a limit.
double Clamp90(double x) {
    return std::min(std::max(x, -kExponentLimit), kExponentLimit);
}

// sin(u) with u in the document's angle unit; NaN for an argument that is not finite.
double SineInAngleUnit(double u) {
    if (!std::isfinite(u))
        return kNaN;
    return std::sin(GetUseRadians() ? u : u * M_PI / 180.0);
}

// sin(v) and cos(v) from one argument reduction; the same numbers as std::sin and std::cos.
void SineAndCosine(double v, double& s, double& c) {
#if defined(__GLIBC__)
    ::sincos(v, &s, &c);
#else
    s = std::sin(v);
    c = std::cos(v);
#endif
}

} // namespace

double GFunctionModel::CalculateValue(double x) const {
    // A fit error, such as the 6 of a sine fit, blanks the model: every x gives NaN until the code
    // is 0 again.
    if (m_fitError != 0)
        return kNaN;
    // With an offset of 2, x = 5 is evaluated at 3. The fit methods do not subtract it, so their x
    // must already be shifted.
    if (m_timeOffset)
        x -= m_timeOffsetValue;
    if (m_modelType == kModelTypeUser) {
        // A typed or stored equation that did not parse leaves the model without a tree.
        double value = kNaN;
        if (m_tree)
            EvaluateTreeAtX(m_tree.get(), x, m_coefficients, &value);
        return value;
    }
    // A model read without its type has no equation yet.
    if (m_modelType == kModelTypeNone)
        return kNaN;
    if (!GASSERT(m_modelType >= 0 && m_modelType < kBuiltInModelTypes, L"unknown model type"))
        return kNaN;
    return CalculateBuiltInValue(x);
}

double GFunctionModel::CalculateBuiltInValue(double x) const {
    // A coefficient the list lacks (a short array from a file) makes the value unknown.
    auto c = [this](size_t i) { return i < m_coefficients.size() ? m_coefficients[i] : kNaN; };
    switch (m_modelType) {
    case 0:
        return c(0) * x;
    case 1:
        return c(0) * x + c(1);
    case 2:
        // Slot 0 belongs to the highest power here and in type 1, but to the constant in types 3
        // to 5.
        return (c(0) * x + c(1)) * x + c(2);
    case 3:
    case 4:
    case 5: {
        const size_t terms = static_cast<size_t>(m_modelType) + 1;
        double y = 0;
        // Horner's scheme from the highest slot down: type 3 with 1, 2, 3, 4 at x = 2 runs through
        // 4, 11, 24 and 49.
        for (size_t i = terms; i-- > 0;)
            y = y * x + c(i);
        return y;
    }
    case 6:
    case 7: {
        // Type 6 fits its exponent as slot 1, type 7 keeps it in m_power. An exponent past 90 is
        // invalid here, while the fit clamps it.
        const double e = m_modelType == 6 ? c(1) : m_power;
        if ((x == 0 && e < 0) || (x < 0 && !IsWhole(e)) || e > kExponentLimit || e < -kExponentLimit)
            return kInf;
        return c(0) * std::pow(x, e);
    }
    case 8:
        return x == 0 ? kInf : c(0) / x;
    case 9:
        return x == 0 ? kInf : c(0) / (x * x);
    case 10:
        if (x == 0 && m_power > 0)
            return kInf;
        return c(0) * std::pow(x, -m_power) + c(1);
    case 11:
    case 15: {
        double t = -c(1) * x;
        if (t > kExponentLimit)
            return kInf;
        // Strong decay is held at e^-90 instead of being refused: c(1) = 2 at x = 50 gives t =
        // -100, raised to -90.
        t = std::max(t, -kExponentLimit);
        return m_modelType == 11 ? c(0) * std::exp(t) + c(2) : c(0) * (1 - std::exp(t)) + c(2);
    }
    case 12:
    case 14: {
        const double u = c(1) * x;
        if (u <= 0)
            return kInf;
        return c(0) * (m_modelType == 12 ? std::log(u) : std::log10(u));
    }
    case 13: {
        const double u = c(1) * x;
        if (u < -kExponentLimit || u > kExponentLimit)
            return kInf;
        return c(0) * std::pow(10.0, u);
    }
    case 16:
        return c(0) * SineInAngleUnit(c(1) * x + c(2)) + c(3);
    case 17: {
        if (c(0) == 0)
            return kInf;
        // The square is negated, so only the lower limit can be passed. With c(0) = 1 and x two
        // away from c(1), g is -2 and the value about 0.054.
        const double g = std::max(-(x - c(1)) * (x - c(1)) / (2 * c(0) * c(0)), -kExponentLimit);
        return std::exp(g) / (c(0) * kSqrtTwoPi);
    }
    case 18: {
        if (c(2) == 0)
            return kInf;
        // There is no factor 2 as in type 17: c(2) is the distance at which the peak has fallen to
        // 1/e of its height, not the standard deviation.
        const double r = (x - c(1)) / c(2);
        return c(0) * std::exp(std::max(-r * r, -kExponentLimit)) + c(3);
    }
    default:
        return kNaN;
    }
}

bool GFunctionModel::CalculateTangent(double x, double step, double& slope) const {
    const int32_t points = GetDataHost().GetNumDerivativePoints();
    // Pairs of points around x: 7 points give 3 pairs, and 6 give 2, the same as 5.
    const int32_t m = (points - 1) / 2;
    slope = kNaN;
    // Fewer than three points or a zero step leave the slope NaN while the call still returns
    // true, so callers must test the slope itself.
    if (m <= 0 || step == 0)
        return true;
    double sum = 0;
    double weights = 0;
    for (int32_t i = 1; i <= m; ++i) {
        const double quotient =
            (CalculateValue(x + i * step) - CalculateValue(x - i * step)) / (2.0 * i * step);
        // The nearest pair counts most: m = 3 weighs the quotients 3, 2, 1 and divides by 6. One
        // NaN value makes the whole slope NaN.
        const double weight = m - i + 1;
        sum += weight * quotient;
        weights += weight;
    }
    slope = sum / weights;
    return true;
}

bool GFunctionModel::CalculateValueAndPartials(double x, const std::vector<double>& coefficients,
                                               double& value, std::vector<double>& partials) const {
    partials.assign(coefficients.size(), 0.0);
    value = kNaN;
    if (m_modelType != kModelTypeUser) {
        // One point is a block of one: partial l at partials[l].
        double y = kNaN;
        if (!CalculateBuiltInBlock(&x, 1, coefficients, &y, partials.data(), 1))
            return false;
        value = y;
        return true;
    }
    if (!m_tree)
        return false;
    EvaluateTreeAtX(m_tree.get(), x, coefficients, &value);
    // Where many built-in types answer a bad point with 1e30 and go on, a user equation stops the
    // fit at a value that is not finite.
    if (!std::isfinite(value))
        return false;
    for (size_t i = 0; i < partials.size() && i < m_derivatives.size(); ++i) {
        // A slot the equation lacks, as B in an equation of A and C, keeps the 0 from the assign
        // above.
        if (!m_derivatives[i])
            continue;
        double partial = kNaN;
        EvaluateTreeAtX(m_derivatives[i].get(), x, coefficients, &partial);
        partials[i] = partial;
    }
    return true;
}

bool GFunctionModel::HasBuiltInBlock() const {
    // The exact type is compared because a derived class may override CalculateValueAndPartials,
    // and the block would then bypass its results.
    return typeid(*this) == typeid(GFunctionModel) && m_modelType >= 0 && m_modelType < kBuiltInModelTypes;
}

// Each coefficient has a row of partials: with a stride of 100, partial 2 of point 5 is at 205.
// The caller provides a.size() rows, and the stride must be at least count to keep them apart.
bool GFunctionModel::CalculateBuiltInBlock(const double* xs, size_t count, const std::vector<double>& a,
                                           double* ys, double* partials, size_t stride) const {
    // A model without an equation cannot be fitted.
    if (m_modelType < 0 || m_modelType >= kBuiltInModelTypes)
        return false;
    // The fitter hands as many coefficients as the model has; fewer cannot be evaluated.
    const size_t terms = m_modelType >= 3 && m_modelType <= 5 ? m_coefficientCount : 0;
    // Indexed by model type, which the range test above keeps valid. Type 7 needs one coefficient
    // only, because its power is not fitted.
    static const size_t kNeeded[kBuiltInModelTypes] = {1, 2, 3, 4, 5, 6, 2, 1, 1, 1,
                                                       2, 3, 2, 2, 2, 3, 4, 2, 4};
    if (a.size() < std::max(terms, kNeeded[m_modelType]))
        return false;
    // Each equation writes its own partials at every point; the coefficients past them have none.
    const size_t own = terms > 0 ? terms : kNeeded[m_modelType];
    for (size_t l = own; l < a.size(); ++l)
        std::fill(partials + l * stride, partials + l * stride + count, 0.0);
    double* const d0 = partials;
    double* const d1 = a.size() > 1 ? partials + stride : nullptr;
    double* const d2 = a.size() > 2 ? partials + 2 * stride : nullptr;
    double* const d3 = a.size() > 3 ? partials + 3 * stride : nullptr;
    // Where the equation cannot take the point: the value given and partials of 1.
    auto outOfRange = [&](size_t p, double value, size_t rows) {
        // Type 9 at x = 0 with a[0] = 3 gets 3e30 and a partial of 1, finite numbers the fit can
        // go on with.
        ys[p] = value;
        for (size_t l = 0; l < rows; ++l)
            partials[l * stride + p] = 1.0;
    };
    switch (m_modelType) {
    case 0:
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            ys[p] = a[0] * x;
            d0[p] = x;
        }
        return true;
    case 1:
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            ys[p] = a[0] * x + a[1];
            d0[p] = x;
            d1[p] = 1;
        }
        return true;
    case 2:
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            ys[p] = a[0] * x * x + a[1] * x + a[2];
            d0[p] = x * x;
            d1[p] = x;
            d2[p] = 1;
        }
        return true;
    case 3:
    case 4:
    case 5:
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            double power = 1;
            double y = 0;
            for (size_t i = 0; i < terms; ++i) {
                y += a[i] * power;
                partials[i * stride + p] = power;
                power *= x;
            }
            ys[p] = y;
        }
        return true;
    case 6:
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            if ((x == 0 && a[1] < 0) || (x < 0 && !IsWhole(a[1]))) {
                outOfRange(p, a[0] * kHuge, 2);
                continue;
            }
            const double e = Clamp90(a[1]);
            const double power = std::pow(x, e);
            ys[p] = a[0] * power;
            d0[p] = power;
            d1[p] = a[0] * std::log(x) * power;
        }
        return true;
    case 7: {
        // The clamped power is written back, so GetPower and CalculateValue see the exponent the
        // fit used: 120 becomes 90. Threads that evaluate one shared model would write the same
        // field.
        m_power = Clamp90(m_power);
        const double n = m_power;
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            if ((x == 0 && n < 0) || (x < 0 && !IsWhole(n))) {
                outOfRange(p, a[0] * kHuge, 1);
                continue;
            }
            const double power = std::pow(x, n);
            ys[p] = a[0] * power;
            d0[p] = power;
        }
        return true;
    }
    case 8:
    case 9: {
        const bool square = m_modelType == 9;
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            if (x == 0) {
                outOfRange(p, a[0] * kHuge, 1);
                continue;
            }
            d0[p] = square ? 1 / (x * x) : 1 / x;
            ys[p] = a[0] * d0[p];
        }
        return true;
    }
    case 10: {
        const double n = m_power;
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            if (x == 0 && n > 0) {
                outOfRange(p, a[0] * kHuge, 2);
                continue;
            }
            d0[p] = std::pow(x, -n);
            d1[p] = 1;
            ys[p] = a[0] * d0[p] + a[1];
        }
        return true;
    }
    case 11:
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            // Clamped at both ends, where CalculateValue gives inf above 90, so a trial
            // coefficient that would overflow the exponential still gives a finite one.
            const double e = std::exp(Clamp90(-a[1] * x));
            ys[p] = a[0] * e + a[2];
            d0[p] = e;
            d1[p] = -x * a[0] * e;
            d2[p] = 1;
        }
        return true;
    case 15:
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            const double e = std::exp(Clamp90(-a[1] * x));
            ys[p] = a[0] * (1 - e) + a[2];
            d0[p] = 1 - e;
            d1[p] = x * a[0] * e;
            d2[p] = 1;
        }
        return true;
    case 12:
    case 14: {
        const bool natural = m_modelType == 12;
        for (size_t p = 0; p < count; ++p) {
            const double u = a[1] * xs[p];
            if (u <= 0) {
                outOfRange(p, kHuge, 2);
                continue;
            }
            if (natural) {
                d0[p] = std::log(u);
                // The derivative by a[1] does not depend on x: a[0] = 2 and a[1] = 4 give 0.5, or
                // about 0.217 for base 10.
                d1[p] = a[0] / a[1];
            } else {
                d0[p] = std::log10(u);
                d1[p] = a[0] / a[1] * M_LOG10E;
            }
            ys[p] = a[0] * d0[p];
        }
        return true;
    }
    case 13:
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            const double power = std::pow(10.0, Clamp90(a[1] * x));
            ys[p] = a[0] * power;
            d0[p] = power;
            d1[p] = M_LN10 * power * a[0] * x;
        }
        return true;
    case 16: {
        // The angle unit is read once for the block; sine and cosine come from one call.
        const bool radians = GetUseRadians();
        // Chain-rule factor for the partials by a[1] and a[2]: in degrees, one unit of u turns the
        // angle by pi / 180.
        const double r = radians ? 1.0 : M_PI / 180.0;
        for (size_t p = 0; p < count; ++p) {
            const double x = xs[p];
            const double u = a[1] * x + a[2];
            // Ends the whole block, with the points before p already written. The code stays set,
            // so CalculateValue gives NaN afterwards. A NaN argument is not caught here and gives
            // NaN results below.
            if (u > kHuge) {
                m_fitError = 6;
                return false;
            }
            double s = kNaN;
            double c = kNaN;
            if (std::isfinite(u))
                SineAndCosine(radians ? u : u * M_PI / 180.0, s, c);
            ys[p] = a[0] * s + a[3];
            d0[p] = s;
            d1[p] = x * a[0] * c * r;
            d2[p] = a[0] * c * r;
            d3[p] = 1;
        }
        return true;
    }
    case 17:
        for (size_t p = 0; p < count; ++p) {
            if (a[0] == 0) {
                outOfRange(p, kHuge, 2);
                continue;
            }
            const double dx = xs[p] - a[1];
            const double g = std::max(dx * dx / (-2 * a[0] * a[0]), -kExponentLimit);
            const double y = std::exp(g) / (a[0] * kSqrtTwoPi);
            ys[p] = y;
            // Both the factor 1 / a[0] and the exponent depend on a[0], hence two terms; they
            // cancel at dx = a[0], where the partial is 0.
            d0[p] = -y / a[0] + dx * dx * y / (a[0] * a[0] * a[0]);
            d1[p] = dx * y / (a[0] * a[0]);
        }
        return true;
    case 18:
        for (size_t p = 0; p < count; ++p) {
            if (a[2] == 0) {
                outOfRange(p, kHuge, 4);
                continue;
            }
            const double dx = xs[p] - a[1];
            const double e = std::exp(std::max(-dx * dx / (a[2] * a[2]), -kExponentLimit));
            ys[p] = a[0] * e + a[3];
            d0[p] = e;
            // With a[0] = 1, a[2] = 2 and dx = 2, e is about 0.368, and so are the partials by
            // a[1] and a[2].
            d1[p] = 2 * dx / (a[2] * a[2]) * a[0] * e;
            d2[p] = 2 * dx * dx / (a[2] * a[2] * a[2]) * a[0] * e;
            d3[p] = 1;
        }
        return true;
    default:
        return true;
    }
}
