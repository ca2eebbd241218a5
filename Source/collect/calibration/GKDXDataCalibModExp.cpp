// The modified exponential calibration: K0·e^(K1/x), 0 at x = 0.
#include "collect/calibration/GKDXDataCalibModExp.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>

// Scales K0 by an exponential of K1 over the reading, so K0 = 3, K1 = 2 and raw 2 give 3·e, about
// 8.155.
double GKDXDataCalibModExp::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(L"bad coeffecient size in GKDXDataCalibModExp", raw);
    if (!std::isfinite(raw))
        return raw;
    // Has to come before the division K1/raw, which has no finite value here.
    if (raw == 0.0)
        return 0.0;
    const double* k = m_record.m_Coefficients.data();
    double y = k[0] * std::exp(k[1] / raw);
    return reverse ? -y : y;
}

uint32_t GKDXDataCalibModExp::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_MODEXP");
}
