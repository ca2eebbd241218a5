#pragma once
// The calibration object: turns a sensor's raw readings into values and back, by the equation of its
// calibration record. The base class is the identity calibration.

#include "collect/SCalibrationRecord.h"

#include <cstdint>

class GKDXSensor;

class GKDXDataCalibration {
public:
    explicit GKDXDataCalibration(const SCalibrationRecord& record);
    virtual ~GKDXDataCalibration();

    virtual double CalibrateData(double raw, bool reverse, double offset);

protected:
    SCalibrationRecord m_record;
};

// A new calibration object for the record (the sensor may be null); the caller owns it.
GKDXDataCalibration* CreateCalibrationObject(const SCalibrationRecord& record, GKDXSensor* sensor);
// The decimal places of a calibration's values over the raw range of the sensor type.
int32_t ComputeNumPlacesFromCalibration(int32_t sensorType, const SCalibrationRecord& record);
