// The reciprocal logarithm calibration: 1 / (K0·K1·ln(K2·x)). Its type declares two coefficients;
// a record without K2 computes with K2 = 0.
#include "collect/calibration/GKDXDataCalibReciprocalLog.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>

double GKDXDataCalibReciprocalLog::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(L"bad coeffecient size in GKDXDataCalibReciprocalLog", raw);
    if (!std::isfinite(raw))
        return raw;
    const double* k = m_record.m_Coefficients.data();
    double y = 1.0 / (k[0] * k[1] * std::log(CoefficientOrFill(2) * raw));
    return reverse ? -y : y;
}

uint32_t GKDXDataCalibReciprocalLog::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_RECIPROCALLOG");
}
