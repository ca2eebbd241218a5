// The heat pulser's calibration.
#include "collect/calibration/GKDXDataCalibHeatPulser.h"

#include "core/GTextUtils_Resources.h"

#include <cmath>

// Needs no coefficient check, since it reads none; NaN and the infinities keep their sign even
// when reversed.
double GKDXDataCalibHeatPulser::CalibrateData(double raw, bool reverse, double) {
    return reverse && std::isfinite(raw) ? -raw : raw;
}

// Negation is its own inverse: 5 reversed becomes -5 and comes back as 5.
double GKDXDataCalibHeatPulser::UnCalibrateData(int32_t, double value, bool reverse, double) {
    return reverse && std::isfinite(value) ? -value : value;
}

uint32_t GKDXDataCalibHeatPulser::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_HEATPULSER");
}
