// The linear calibration.
#include "collect/calibration/GKDXDataCalibLinear.h"

#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <cmath>

namespace {

const wchar_t kBadSize[] = L"bad coeffecient size in GKDXDataCalibLinear";

} // namespace

double GKDXDataCalibLinear::CalibrateData(double raw, bool reverse, double offset) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(kBadSize, raw);
    if (!std::isfinite(raw))
        return raw;
    double legalMin = m_record.m_LegalMin;
    double legalMax = m_record.m_LegalMax;
    // The limits apply to the raw reading, both ends included, and only when both are finite. With
    // 0 to 5, raw 5 is converted and 5.1 becomes NaN.
    if (std::isfinite(legalMin) && std::isfinite(legalMax) && (raw < legalMin || raw > legalMax))
        return NAN;
    const double* k = m_record.m_Coefficients.data();
    // The offset is added before the sign changes: K0 1, K1 2, offset 0.5 and raw 3 give 7.5,
    // reversed -7.5.
    double y = k[0] + k[1] * raw + offset;
    return reverse ? -y : y;
}

double GKDXDataCalibLinear::UnCalibrateData(int32_t, double value, bool reverse, double offset) {
    if (LacksCoefficients(2))
        return UnchangedForMissingCoefficients(kBadSize, value);
    const double* k = m_record.m_Coefficients.data();
    if (!std::isfinite(value) || k[1] == 0.0)
        return value;
    double signedValue = reverse ? -value : value;
    // Takes the steps back in the opposite order: (7.5 - 0.5 - 1) / 2 = 3. The legal range is not
    // checked here.
    return (signedValue - offset - k[0]) / k[1];
}

double GKDXDataCalibLinear::ZeroCalibration(double reading, bool reverse) {
    // A record from a document or a sensor may hold no coefficient at all: nothing to move.
    if (m_record.m_Coefficients.empty()) {
        GTRACE(L"linear calibration without coefficients cannot be zeroed");
        return 0.0;
    }
    double& k0 = m_record.m_Coefficients[0];
    // The reading is a calibrated value, already negated when reversed, so both branches move K0
    // by the same amount. From K0 1, a reading of 7.5, or of -7.5 reversed, gives -6.5, and the
    // same raw value then reads 0.
    k0 = reverse ? k0 + reading : k0 - reading;
    return k0;
}

// K0 may be zero, but a zero slope would turn every reading into the same value and leave no
// inverse.
bool GKDXDataCalibLinear::IsZeroCoefficientValueOK(int32_t index) {
    return index == 0;
}

uint32_t GKDXDataCalibLinear::GetCoefficientLabelIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_LINEAR_LABEL1");
}

uint32_t GKDXDataCalibLinear::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_LINEAR");
}

std::wstring GKDXDataCalibLinear::CheckCalibrationPoints(const std::vector<SCalibrationPoint>& points) {
    if (points.size() != 1 && points.size() != 2)
        return GetStringByKey(L"IDSX_CALIBRATION_ERROR_WRONG_NUM_POINTS");
    return CheckPointsAgainst(points, points.size());
}

int32_t GKDXDataCalibLinear::CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                                               const std::wstring&) {
    if (!GASSERT(points.size() == 1 || points.size() == 2, L""))
        return -1;
    // With one point the present slope stays and only K0 is fitted.
    double slope = CoefficientOrFill(1);
    bool failed = false;
    const SCalibrationPoint& first = points[0];
    if (points.size() == 2) {
        const SCalibrationPoint& second = points[1];
        // Two points at the same raw reading define no slope and would divide by zero. The old
        // slope is kept, and K0 is still set from the first point although the result is -1.
        if (first.m_raw != second.m_raw)
            slope = (second.m_value - first.m_value) / (second.m_raw - first.m_raw);
        else
            failed = true;
    }
    // The line passes through the first point: (1, 10) and (3, 20) give slope 5 and K0 5, while
    // (1, 10) alone with slope 2 gives K0 8.
    m_record.m_Coefficients = {first.m_value - first.m_raw * slope, slope};
    return failed ? -1 : 0;
}
