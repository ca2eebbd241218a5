#pragma once
// The older interface's channel set-up command for a sensor, chosen by its sensor type and the
// interface operation of its calibration.

#include <string>

class GKDXSensor;

// The set-up command for the sensor's channel; empty (send nothing) for no sensor type, a type without
// a set-up, a missing calibration where one is needed or a digital-output type off the digital
// channels (the last three reported).
std::string MakeSetupCommandForSensor(const GKDXSensor* sensor, bool flag);
