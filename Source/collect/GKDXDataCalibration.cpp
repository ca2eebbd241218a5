// The calibration object. Placeholders until the calibrations are built.
#include "collect/GKDXDataCalibration.h"

GKDXDataCalibration::GKDXDataCalibration(const SCalibrationRecord& record) : m_record(record) {}

GKDXDataCalibration::~GKDXDataCalibration() = default;

// Returns 2.5 for 2.5 in both directions; the offset is not applied.
double GKDXDataCalibration::CalibrateData(double raw, bool, double) {
    return raw;
}

// The object keeps its own copy of the record, so the caller's may go away.
GKDXDataCalibration* CreateCalibrationObject(const SCalibrationRecord& record, GKDXSensor*) {
    return new GKDXDataCalibration(record);
}

int32_t ComputeNumPlacesFromCalibration(int32_t, const SCalibrationRecord&) {
    return 3;
}
