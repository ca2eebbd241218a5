#pragma once
// The record of the drop-counter calibration dialog: the drops per millilitre (in: the sensor's
// current value; out: the calibrated one) and the drop counter's source and channel. The source goes
// by its object ID: a device unplugged while the dialog is open takes its source with it.

#include <cstdint>

struct SDropCounterCalibration {
    double m_dropsPerUnitVolume = 0.0;
    uint32_t m_sourceID = 0;
    int32_t m_channel = -1;
};

// The drop-counter calibration dialog; true on OK. Until its window exists the dialog responder
// answers ("OSCalibrateDropCounterDialog").
bool OSCalibrateDropCounterDialog(SDropCounterCalibration& record);
