// The exponential calibration: K0·e^(K1·x).
#include "collect/calibration/GKDXDataCalibExp.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>

double GKDXDataCalibExp::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(L"bad coeefecient size in GKDXDataCalibExp", raw);
    if (!std::isfinite(raw))
        return raw;
    const double* k = m_record.m_Coefficients.data();
    // With K0 2 and K1 0.5, raw 0 gives 2 and raw 2 gives 2e, about 5.44; reversing negates the
    // finished result, not the reading.
    double y = k[0] * std::exp(k[1] * raw);
    return reverse ? -y : y;
}

uint32_t GKDXDataCalibExp::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_EXP");
}
