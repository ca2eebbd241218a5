// The motion calibration of the older multi-channel interface.
#include "collect/calibration/GKDXDataCalibMotionTessaro.h"

#include <cmath>

namespace {

// Rescales raw units to seconds before the motion calibration and back to raw units after its
// inverse. A raw 6250 becomes 6250·1.6e-6 = 0.01 s, which is 1.715 m at 20 °C before any offset.
constexpr double kSecondsPerUnit = 1.6e-6;

} // namespace

double GKDXDataCalibMotionTessaro::CalibrateData(double raw, bool reverse, double offset) {
    if (!std::isfinite(raw))
        return raw;
    return GKDXDataCalibMotion::CalibrateData(raw * kSecondsPerUnit, reverse, offset);
}

double GKDXDataCalibMotionTessaro::UnCalibrateData(int32_t sensorType, double value, bool reverse,
                                                   double offset) {
    if (!std::isfinite(value))
        return value;
    return GKDXDataCalibMotion::UnCalibrateData(sensorType, value, reverse, offset) / kSecondsPerUnit;
}
