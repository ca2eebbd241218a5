// Function models: values, tangents and the partial derivatives a curve fit asks for.
#include "data/GDataHost.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"

#include "core/GUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Where a fit meets a point the equation cannot take.
constexpr double kHuge = 1e30;
constexpr double kExponentLimit = 90.0;
constexpr double kSqrtTwoPi = 2.5066282746310002;

bool IsWhole(double x) {
    return std::floor(x) == x;
}

double Clamp90(double x) {
    return std::min(std::max(x, -kExponentLimit), kExponentLimit);
}

// sin(u) with u in the document's angle unit; NaN for an argument that is not finite.
double SineInAngleUnit(double u) {
    if (!std::isfinite(u))
        return kNaN;
    return std::sin(GetUseRadians() ? u : u * M_PI / 180.0);
}

double CosineInAngleUnit(double u) {
    if (!std::isfinite(u))
        return kNaN;
    return std::cos(GetUseRadians() ? u : u * M_PI / 180.0);
}

} // namespace

double GFunctionModel::CalculateValue(double x) const {
    if (m_fitError != 0)
        return kNaN;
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
        return (c(0) * x + c(1)) * x + c(2);
    case 3:
    case 4:
    case 5: {
        const size_t terms = static_cast<size_t>(m_modelType) + 1;
        double y = 0;
        for (size_t i = terms; i-- > 0;)
            y = y * x + c(i);
        return y;
    }
    case 6:
    case 7: {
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
        const double g = std::max(-(x - c(1)) * (x - c(1)) / (2 * c(0) * c(0)), -kExponentLimit);
        return std::exp(g) / (c(0) * kSqrtTwoPi);
    }
    case 18: {
        if (c(2) == 0)
            return kInf;
        const double r = (x - c(1)) / c(2);
        return c(0) * std::exp(std::max(-r * r, -kExponentLimit)) + c(3);
    }
    default:
        return kNaN;
    }
}

bool GFunctionModel::CalculateTangent(double x, double step, double& slope) const {
    const int32_t points = GetDataHost().GetNumDerivativePoints();
    const int32_t m = (points - 1) / 2;
    slope = kNaN;
    if (m <= 0 || step == 0)
        return true;
    double sum = 0;
    double weights = 0;
    for (int32_t i = 1; i <= m; ++i) {
        const double quotient =
            (CalculateValue(x + i * step) - CalculateValue(x - i * step)) / (2.0 * i * step);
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
    if (m_modelType != kModelTypeUser)
        return CalculateBuiltInPartials(x, coefficients, value, partials);
    if (!m_tree)
        return false;
    EvaluateTreeAtX(m_tree.get(), x, coefficients, &value);
    if (!std::isfinite(value))
        return false;
    for (size_t i = 0; i < partials.size() && i < m_derivatives.size(); ++i) {
        if (!m_derivatives[i])
            continue;
        double partial = kNaN;
        EvaluateTreeAtX(m_derivatives[i].get(), x, coefficients, &partial);
        partials[i] = partial;
    }
    return true;
}

bool GFunctionModel::CalculateBuiltInPartials(double x, const std::vector<double>& a, double& y,
                                              std::vector<double>& d) const {
    // A model without an equation cannot be fitted.
    if (m_modelType < 0 || m_modelType >= kBuiltInModelTypes)
        return false;
    // The fitter hands as many coefficients as the model has; fewer cannot be evaluated.
    const size_t count = m_modelType >= 3 && m_modelType <= 5 ? m_coefficientCount : 0;
    static const size_t kNeeded[kBuiltInModelTypes] = {1, 2, 3, 4, 5, 6, 2, 1, 1, 1,
                                                       2, 3, 2, 2, 2, 3, 4, 2, 4};
    if (a.size() < std::max(count, kNeeded[m_modelType]))
        return false;
    auto outOfRange = [&](double value, size_t partials) {
        y = value;
        for (size_t i = 0; i < partials; ++i)
            d[i] = 1.0;
        return true;
    };
    switch (m_modelType) {
    case 0:
        y = a[0] * x;
        d[0] = x;
        return true;
    case 1:
        y = a[0] * x + a[1];
        d[0] = x;
        d[1] = 1;
        return true;
    case 2:
        y = a[0] * x * x + a[1] * x + a[2];
        d[0] = x * x;
        d[1] = x;
        d[2] = 1;
        return true;
    case 3:
    case 4:
    case 5: {
        double power = 1;
        y = 0;
        for (size_t i = 0; i < count; ++i) {
            y += a[i] * power;
            d[i] = power;
            power *= x;
        }
        return true;
    }
    case 6: {
        if ((x == 0 && a[1] < 0) || (x < 0 && !IsWhole(a[1])))
            return outOfRange(a[0] * kHuge, 2);
        const double e = Clamp90(a[1]);
        const double p = std::pow(x, e);
        y = a[0] * p;
        d[0] = p;
        d[1] = a[0] * std::log(x) * p;
        return true;
    }
    case 7: {
        m_power = Clamp90(m_power);
        if ((x == 0 && m_power < 0) || (x < 0 && !IsWhole(m_power)))
            return outOfRange(a[0] * kHuge, 1);
        const double p = std::pow(x, m_power);
        y = a[0] * p;
        d[0] = p;
        return true;
    }
    case 8:
    case 9: {
        if (x == 0)
            return outOfRange(a[0] * kHuge, 1);
        d[0] = m_modelType == 8 ? 1 / x : 1 / (x * x);
        y = a[0] * d[0];
        return true;
    }
    case 10: {
        if (x == 0 && m_power > 0)
            return outOfRange(a[0] * kHuge, 2);
        d[0] = std::pow(x, -m_power);
        d[1] = 1;
        y = a[0] * d[0] + a[1];
        return true;
    }
    case 11:
    case 15: {
        const double e = std::exp(Clamp90(-a[1] * x));
        if (m_modelType == 11) {
            y = a[0] * e + a[2];
            d[0] = e;
            d[1] = -x * a[0] * e;
        } else {
            y = a[0] * (1 - e) + a[2];
            d[0] = 1 - e;
            d[1] = x * a[0] * e;
        }
        d[2] = 1;
        return true;
    }
    case 12:
    case 14: {
        const double u = a[1] * x;
        if (u <= 0)
            return outOfRange(kHuge, 2);
        if (m_modelType == 12) {
            d[0] = std::log(u);
            d[1] = a[0] / a[1];
        } else {
            d[0] = std::log10(u);
            d[1] = a[0] / a[1] * M_LOG10E;
        }
        y = a[0] * d[0];
        return true;
    }
    case 13: {
        const double p = std::pow(10.0, Clamp90(a[1] * x));
        y = a[0] * p;
        d[0] = p;
        d[1] = M_LN10 * p * a[0] * x;
        return true;
    }
    case 16: {
        const double u = a[1] * x + a[2];
        if (u > kHuge) {
            m_fitError = 6;
            return false;
        }
        const double r = GetUseRadians() ? 1.0 : M_PI / 180.0;
        const double s = SineInAngleUnit(u);
        const double c = CosineInAngleUnit(u);
        y = a[0] * s + a[3];
        d[0] = s;
        d[1] = x * a[0] * c * r;
        d[2] = a[0] * c * r;
        d[3] = 1;
        return true;
    }
    case 17: {
        if (a[0] == 0)
            return outOfRange(kHuge, 2);
        const double dx = x - a[1];
        const double g = std::max(dx * dx / (-2 * a[0] * a[0]), -kExponentLimit);
        y = std::exp(g) / (a[0] * kSqrtTwoPi);
        d[0] = -y / a[0] + dx * dx * y / (a[0] * a[0] * a[0]);
        d[1] = dx * y / (a[0] * a[0]);
        return true;
    }
    case 18: {
        if (a[2] == 0)
            return outOfRange(kHuge, 4);
        const double dx = x - a[1];
        const double e = std::exp(std::max(-dx * dx / (a[2] * a[2]), -kExponentLimit));
        y = a[0] * e + a[3];
        d[0] = e;
        d[1] = 2 * dx / (a[2] * a[2]) * a[0] * e;
        d[2] = 2 * dx * dx / (a[2] * a[2] * a[2]) * a[0] * e;
        d[3] = 1;
        return true;
    }
    default:
        return true;
    }
}
