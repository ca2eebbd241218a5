// The drop counter's calibration and its one-point fit.
#include "collect/calibration/GKDXDataCalibDropCounter.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>

namespace {

const wchar_t kBadSize[] = L"bad coefficient size in GKDXDataCalibDropCounter";

} // namespace

double GKDXDataCalibDropCounter::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(kBadSize, raw);
    // NaN and the infinities pass through as they are, without a change of sign when reversed.
    if (!std::isfinite(raw))
        return raw;
    const double* k = m_record.m_Coefficients.data();
    // The first drop stands for no volume yet. With K0 0.5 and K1 20, drop 41 gives 40 / 20 + 0.5
    // = 2.5, or -2.5 when reversed.
    double volume = (raw - 1.0) / k[1];
    return reverse ? -volume - k[0] : volume + k[0];
}

double GKDXDataCalibDropCounter::UnCalibrateData(int32_t, double value, bool reverse, double) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(kBadSize, value);
    const double* k = m_record.m_Coefficients.data();
    // With K1 zero, no drop number can be told from a volume, so the value is handed back.
    if (!std::isfinite(value) || k[1] == 0.0)
        return value;
    double signedValue = reverse ? -value : value;
    // Undoes CalibrateData after the sign is taken off: 2.5 gives (2.5 - 0.5) · 20 + 1 = 41.
    return (signedValue - k[0]) * k[1] + 1.0;
}

uint32_t GKDXDataCalibDropCounter::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_DROP_COUNTER");
}

int32_t GKDXDataCalibDropCounter::CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                                                    const std::wstring&) {
    // Kept as the result when the number of points is not one; 0 when the record has no second
    // coefficient.
    double dropsPerUnit = m_record.m_Coefficients.size() >= 2 ? m_record.m_Coefficients[1] : 0.0;
    int32_t result = -1;
    if (points.size() == 1) {
        dropsPerUnit = points[0].m_raw / points[0].m_value;
        result = 0;
    }
    // Written on failure (-1) too: the offset becomes 0 either way.
    m_record.m_Coefficients = {0.0, dropsPerUnit};
    return result;
}
