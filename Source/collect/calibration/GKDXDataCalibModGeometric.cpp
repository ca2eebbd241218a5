// The modified geometric calibration: K0·x^(K1/x), 0 at x = 0.
#include "collect/calibration/GKDXDataCalibModGeometric.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>

// Raises the reading to a power that itself depends on the reading: K0 = 3, K1 = 4 and raw 2 give
// 3·2^(4/2) = 12.
double GKDXDataCalibModGeometric::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(L"bad coeffecient size in GKDXDataCalibModGepmetric", raw);
    if (!std::isfinite(raw))
        return raw;
    // Answers zero before the exponent K1/raw would divide by it.
    if (raw == 0.0)
        return 0.0;
    const double* k = m_record.m_Coefficients.data();
    double y = k[0] * std::pow(raw, k[1] / raw);
    return reverse ? -y : y;
}

uint32_t GKDXDataCalibModGeometric::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_MODGEOMETRIC");
}
