// The motion calibration of the handheld interface family.
#include "collect/calibration/GKDXDataCalibMotionOmbrix.h"

#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "core/GUtils.h"

#include <cmath>

// Wraps the motion calibration so that it accepts device ticks, multiplying by the tick length on
// the way in and dividing by it on the way out. The source is used during construction and not
// kept.
GKDXDataCalibMotionOmbrix::GKDXDataCalibMotionOmbrix(const SCalibrationRecord& record,
                                                     GKDXOmbrixBaseSource* source, int32_t channelIndex)
    : GKDXDataCalibMotion(record), fTick(NAN) {
    if (GASSERT(source != nullptr, L""))
        fTick = source->GetMeasurementTick(channelIndex);
}

double GKDXDataCalibMotionOmbrix::CalibrateData(double raw, bool reverse, double offset) {
    if (!std::isfinite(raw))
        return raw;
    // Without a source fTick is still NaN; the product is then NaN too, and the base hands it
    // straight back.
    return GKDXDataCalibMotion::CalibrateData(raw * fTick, reverse, offset);
}

double GKDXDataCalibMotionOmbrix::UnCalibrateData(int32_t sensorType, double value, bool reverse,
                                                  double offset) {
    if (!std::isfinite(value))
        return value;
    return GKDXDataCalibMotion::UnCalibrateData(sensorType, value, reverse, offset) / fTick;
}
