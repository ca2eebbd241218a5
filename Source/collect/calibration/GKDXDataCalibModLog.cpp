// The modified logarithm calibration: K0 + K1·ln(1/x), 0 at x = 0.
#include "collect/calibration/GKDXDataCalibModLog.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>

// Computes with the logarithm of the reciprocal, which equals K0 - K1·ln x: K0 = 5, K1 = 2 and raw
// e give 3.
double GKDXDataCalibModLog::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(L"bad coeffecient size in GKDXDataCalibModLog", raw);
    if (!std::isfinite(raw))
        return raw;
    // Without this exit 1/raw would be infinite and so would its logarithm.
    if (raw == 0.0)
        return 0.0;
    const double* k = m_record.m_Coefficients.data();
    double y = k[0] + k[1] * std::log(1.0 / raw);
    return reverse ? -y : y;
}

uint32_t GKDXDataCalibModLog::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_MODLOG");
}
