// The quadratic calibration: K0 + K1·x + K2·x².
#include "collect/calibration/GKDXDataCalibQuad.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>

// Evaluates a second-degree polynomial, for which three coefficients must be present: 1, 2, 3 and
// raw 2 give 1 + 4 + 12 = 17, or -17 when reversed.
double GKDXDataCalibQuad::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(3))
        return UnchangedForMissingCoefficients(L"bad coeffecient size in GKDXDataCalibQuad", raw);
    if (!std::isfinite(raw))
        return raw;
    const double* k = m_record.m_Coefficients.data();
    double y = k[0] + k[1] * raw + k[2] * raw * raw;
    return reverse ? -y : y;
}

uint32_t GKDXDataCalibQuad::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_QUAD");
}
