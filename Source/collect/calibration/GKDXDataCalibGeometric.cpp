// The geometric calibration: K0·x^(K1·x).
#include "collect/calibration/GKDXDataCalibGeometric.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>

double GKDXDataCalibGeometric::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(L"bad coeffecient size in GKDXDataCalibGeometric", raw);
    if (!std::isfinite(raw))
        return raw;
    const double* k = m_record.m_Coefficients.data();
    // The reading is both base and part of the exponent: with K0 2 and K1 0.5, raw 4 gives 2 · 4^2
    // = 32. Raw 0 gives K0, as pow(0, 0) is 1.
    double y = k[0] * std::pow(raw, k[1] * raw);
    return reverse ? -y : y;
}

uint32_t GKDXDataCalibGeometric::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_GEOMETRIC");
}
