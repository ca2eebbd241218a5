// Savitzky-Golay built-ins: smoothSG (order 2 over NumSmoothingPoints rows), derivativeSG and
// secondDerivativeSG (order 2 or 4 over NumDerivativePoints rows).

#include "data/GMathEngine.h"
#include "data/GMathEngine_Derivatives.h"
#include "data/GNumericalMethods.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The weighted sum of the window's values, in window order.
double Convolve(const std::vector<double>& weights, const double* window, size_t width) {
    double sum = 0.0;
    for (size_t j = 0; j < width; ++j)
        sum += weights[j] * window[j];
    return sum;
}

// out[k] = the weighted sum of values[k .. k + width - 1] for every full window. The width is a
// compile-time constant for the common windows, so that the compiler can unroll the sum.
template <size_t Width>
void ConvolveAll(const double* weights, const double* values, double* out, size_t windows) {
    for (size_t k = 0; k < windows; ++k) {
        double sum = 0.0;
        for (size_t j = 0; j < Width; ++j)
            sum += weights[j] * values[k + j];
        out[k] = sum;
    }
}

void ConvolveAll(const std::vector<double>& weights, const double* values, double* out, size_t windows) {
    const double* w = weights.data();
    switch (weights.size()) {
    case 3:
        return ConvolveAll<3>(w, values, out, windows);
    case 5:
        return ConvolveAll<5>(w, values, out, windows);
    case 7:
        return ConvolveAll<7>(w, values, out, windows);
    case 9:
        return ConvolveAll<9>(w, values, out, windows);
    case 11:
        return ConvolveAll<11>(w, values, out, windows);
    default:
        for (size_t k = 0; k < windows; ++k)
            out[k] = Convolve(weights, values + k, weights.size());
    }
}

// Whether all n values are finite. The exponent bits of a NaN or an infinity are all set, and adding
// one to them carries into the sign bit; masks and adds vectorise where a compare does not. The scan
// stops at the first block that holds such a value.
bool AllFinite(const std::vector<double>& values, size_t n) {
    constexpr uint64_t kExponentBits = 0x7FF0000000000000ULL;
    constexpr uint64_t kExponentOne = 0x0010000000000000ULL;
    constexpr uint64_t kCarry = 0x8000000000000000ULL;
    constexpr size_t kBlock = 4096;
    for (size_t start = 0; start < n; start += kBlock) {
        const size_t end = std::min(n, start + kBlock);
        uint64_t carries = 0;
        for (size_t i = start; i < end; ++i) {
            uint64_t bits = 0;
            std::memcpy(&bits, &values[i], sizeof bits);
            carries |= (bits & kExponentBits) + kExponentOne;
        }
        if ((carries & kCarry) != 0)
            return false;
    }
    return true;
}

// The derivative built-ins fit order 2 over fewer than five rows, order 4 over more.
uint32_t DerivativeOrderFor(uint32_t window) {
    return window < 5 ? 2 : 4;
}

uint32_t SettingAsWindow(int32_t points) {
    return static_cast<uint32_t>(std::max<int32_t>(0, points));
}

GTreeValue SavitskyGolayBuiltin(const GTreeValue& y, const GTreeValue& x, const wchar_t* functionKey,
                                uint32_t window, uint32_t order, uint32_t ld) {
    if (!CheckArgumentIsColumn(y, 1, functionKey) || !CheckArgumentIsColumn(x, 2, functionKey))
        return NaNScalarValue();
    return ColumnValue(ApplySavitskyGolay(x.values, y.values, window, order, ld));
}

// The filter over the kept values (count of them); keptX0 and keptX1 are the first two kept x values.
std::vector<double> FilterKeptValues(const double* keptY, size_t count, double keptX0, double keptX1,
                                     uint32_t w, uint32_t m, uint32_t ld) {
    // The window: no wider than the data and the weights allow, odd, and wide enough for the order.
    uint32_t window = std::min<uint32_t>(std::min<uint32_t>(w, kMaxSavitzkyGolayPoints),
                                         static_cast<uint32_t>(std::min<size_t>(count, UINT32_MAX)));
    if (window % 2 == 0)
        --window;
    window = std::max(window, m);
    if (window % 2 == 0)
        ++window;
    // An odd order can leave a window too small for its fit, or wider than the data: nothing to give.
    if (window <= m || window > count)
        return {};
    const size_t a = (window - 1) / 2;
    const size_t width = 2 * a + 1;
    const auto np = static_cast<int32_t>(width);
    const auto half = static_cast<int32_t>(a);
    const auto derivative = static_cast<int32_t>(ld);
    const auto order = static_cast<int32_t>(m);

    std::vector<double> values(count);
    std::vector<double> weights(width, 0.0);
    // Left end: every row is fitted from the first window, the row's place in it moving right.
    for (size_t k = 0; k < a; ++k) {
        const auto nl = static_cast<int32_t>(k);
        SavitskyGolay(weights, np, nl, 2 * half - nl, derivative, order);
        values[k] = Convolve(weights, keptY, width);
    }
    // Middle: centred windows, one set of weights.
    SavitskyGolay(weights, np, half, half, derivative, order);
    ConvolveAll(weights, keptY, values.data() + a, count - 2 * a);
    // Right end: every row is fitted from the last window.
    const double* lastWindow = keptY + (count - width);
    for (size_t k = count - a; k < count; ++k) {
        const auto nr = static_cast<int32_t>(count - 1 - k);
        SavitskyGolay(weights, np, 2 * half - nr, nr, derivative, order);
        values[k] = Convolve(weights, lastWindow, width);
    }

    // The weights give the polynomial's coefficient per sample step; the first spacing turns it into
    // a derivative with respect to x (the coefficient of the square is half the second derivative).
    if (ld > 0) {
        const double dx = std::fabs(keptX1 - keptX0);
        const double divisor = ld == 1 ? dx : dx * (0.5 * dx);
        for (double& value : values)
            value /= divisor;
    }
    return values;
}

} // namespace

std::vector<double> ApplySavitskyGolay(const std::vector<double>& x, const std::vector<double>& y, uint32_t w,
                                       uint32_t m, uint32_t ld) {
    if (w <= 1 || m > static_cast<uint32_t>(kMaxSavitzkyGolayOrder) || ld > m)
        return {};
    // Most columns have no missing row: then the rows are filtered where they are, without copies.
    const size_t rows = std::min(x.size(), y.size());
    if (AllFinite(x, rows) && AllFinite(y, rows)) {
        if (rows <= m)
            return {};
        return FilterKeptValues(y.data(), rows, x[0], rows > 1 ? x[1] : x[0], w, m, ld);
    }
    std::vector<double> keptX, keptY;
    std::vector<uint32_t> gaps;
    StripOutNANs(x, y, &keptX, &keptY, &gaps);
    const size_t count = keptY.size();
    if (count <= m)
        return {};
    return ExpandKeptRows(
        FilterKeptValues(keptY.data(), count, keptX[0], count > 1 ? keptX[1] : keptX[0], w, m, ld), gaps);
}

GTreeValue tv_smoothSG(const GTreeValue& y, const GTreeValue& x) {
    return SavitskyGolayBuiltin(y, x, L"IDSX_smoothSG", SettingAsWindow(CurrentNumSmoothingPoints()), 2, 0);
}

GTreeValue tv_derivativeSG(const GTreeValue& y, const GTreeValue& x) {
    const uint32_t window = SettingAsWindow(CurrentNumDerivativePoints());
    return SavitskyGolayBuiltin(y, x, L"IDSX_derivativeSG", window, DerivativeOrderFor(window), 1);
}

GTreeValue tv_secondDerivativeSG(const GTreeValue& y, const GTreeValue& x) {
    const uint32_t window = SettingAsWindow(CurrentNumDerivativePoints());
    return SavitskyGolayBuiltin(y, x, L"IDSX_secondDerivativeSG", window, DerivativeOrderFor(window), 2);
}
