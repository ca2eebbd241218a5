// The modified power calibration and its two-point fit.
#include "collect/calibration/GKDXDataCalibModPower.h"

#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <cmath>

// Multiplies K0 by K1 raised to the reading, and fits both coefficients by taking the ratio of two
// known values. The fit stores its result before tracing residuals, because the trace calls
// CalibrateData.
double GKDXDataCalibModPower::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(L"bad coeffecient size in GKDXDataCalibModPower", raw);
    if (!std::isfinite(raw))
        return raw;
    const double* k = m_record.m_Coefficients.data();
    double y = k[0] * std::pow(k[1], raw);
    return reverse ? -y : y;
}

// K0 = 0 would flatten the curve to zero, and K1 = 0 leaves no usable base for the power.
bool GKDXDataCalibModPower::IsZeroCoefficientValueOK(int32_t) {
    return false;
}

uint32_t GKDXDataCalibModPower::GetCoefficientLabelIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_POWER_LABEL1");
}

uint32_t GKDXDataCalibModPower::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_MODPOWER");
}

int32_t GKDXDataCalibModPower::CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                                                 const std::wstring&) {
    if (!GASSERT(points.size() == 2, L""))
        return -1;
    double x0 = points[0].m_raw;
    double y0 = points[0].m_value;
    double x1 = points[1].m_raw;
    double y1 = points[1].m_value;
    // The ratio y1/y0 cancels K0. Points (1, 6) and (3, 24) give K1 = e^(ln 4 / 2) = 2, then K0 =
    // 6/2 = 3.
    double k1 = std::exp(std::log(y1 / y0) / (x1 - x0));
    double k0 = y0 / std::pow(k1, x0);
    m_record.m_Coefficients = {k0, k1};
    TraceFitResiduals(L"GKDXDataCalibModPower::CalibrateToPoints", points);
    return 0;
}
