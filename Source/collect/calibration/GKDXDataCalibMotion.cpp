// The motion detector's calibration.
#include "collect/calibration/GKDXDataCalibMotion.h"

#include "collect/brain/GCollectHost.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GTextUtils_Resources.h"

#include <cmath>

namespace {

// Turns an echo time into a distance and back, using a speed of sound computed anew in both
// directions. Distance is worked out in metres, checked against the record's limits, shifted by
// the offset and converted to feet last; the inverse undoes these steps from the end.
constexpr double kMetresPerFoot = 0.3048;

// The speed of sound in m/s at the room temperature.
double SpeedOfSound() {
    return 331.0 + 0.6 * GetCollectHost().GetTemperatureInCelsius();
}

} // namespace

GKDXDataCalibMotion::GKDXDataCalibMotion(const SCalibrationRecord& record)
    : GKDXDataCalibration(record), fInFeet(record.m_IDName == kCalibrationIDMotionFeet) {}

double GKDXDataCalibMotion::CalibrateData(double raw, bool reverse, double offset) {
    if (!std::isfinite(raw))
        return raw;
    // Half, because the sound travels out and back: at 20 °C the speed is 343 m/s, so 0.01 s gives
    // 1.715 m.
    double distance = raw * SpeedOfSound() * 0.5;
    // The limits apply to metres before offset and sign. If either one is NaN, neither is tested.
    double legalMin = m_record.m_LegalMin;
    double legalMax = m_record.m_LegalMax;
    if (!std::isnan(legalMin) && !std::isnan(legalMax) && (distance < legalMin || distance > legalMax))
        return NAN;
    if (!std::isfinite(distance))
        return distance;
    double y = distance + offset;
    if (fInFeet)
        y /= kMetresPerFoot;
    return reverse ? -y : y;
}

double GKDXDataCalibMotion::UnCalibrateData(int32_t, double value, bool reverse, double offset) {
    if (!std::isfinite(value))
        return value;
    if (reverse)
        value = -value;
    if (fInFeet)
        value *= kMetresPerFoot;
    // The offset is in metres, so it comes off after the conversion from feet.
    return (value - offset) * 2.0 / SpeedOfSound();
}

double GKDXDataCalibMotion::ZeroCalibration(double reading, bool) {
    return -reading;
}

uint32_t GKDXDataCalibMotion::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_MOTION");
}

int32_t GKDXDataCalibMotion::CalibrateToPoints(const std::vector<SCalibrationPoint>&, const std::wstring&) {
    return -1;
}
