// The power calibration: K0·x^K1.
#include "collect/calibration/GKDXDataCalibPower.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>

// Raises the reading to the power K1 and scales it by K0, so K0 = 2, K1 = 3 and raw 2 give 16.
double GKDXDataCalibPower::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(L"bad coeffecient size in GKDXDataCalibPower", raw);
    if (!std::isfinite(raw))
        return raw;
    const double* k = m_record.m_Coefficients.data();
    double y = k[0] * std::pow(raw, k[1]);
    return reverse ? -y : y;
}

// Names the first label; the base adds the coefficient's index to reach the others.
uint32_t GKDXDataCalibPower::GetCoefficientLabelIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_POWER_LABEL1");
}

uint32_t GKDXDataCalibPower::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_POWER");
}
