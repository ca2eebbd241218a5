// The logarithm calibration and its two-point fit.
#include "collect/calibration/GKDXDataCalibLog.h"

#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <cmath>

// Maps a reading through K0 + K1·ln x and finds both coefficients from two known points. With
// fewer than two coefficients the raw reading comes back untouched, without the sign change that
// reverse asks for.
double GKDXDataCalibLog::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(L"bad coeffecient size in GKDXDataCalibLog", raw);
    if (!std::isfinite(raw))
        return raw;
    const double* k = m_record.m_Coefficients.data();
    double y = k[0] + k[1] * std::log(raw);
    return reverse ? -y : y;
}

uint32_t GKDXDataCalibLog::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_LOG");
}

int32_t GKDXDataCalibLog::CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                                            const std::wstring&) {
    if (!GASSERT(points.size() == 2, L""))
        return -1;
    double x0 = points[0].m_raw;
    double y0 = points[0].m_value;
    double x1 = points[1].m_raw;
    double y1 = points[1].m_value;
    // Subtracting the two equations removes K0. Points (1, 2) and (e, 5) give K1 = 3/1 = 3 and K0
    // = 2 - 3·0 = 2. Both raw values must be positive and differ.
    double k1 = (y1 - y0) / (std::log(x1) - std::log(x0));
    double k0 = y0 - k1 * std::log(x0);
    m_record.m_Coefficients = {k0, k1};
    TraceFitResiduals(L"GKDXDataCalibLog::CalibrateToPoints", points);
    return 0;
}
