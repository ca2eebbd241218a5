#pragma once
// The older interface's channel set-up command for a sensor, chosen by its sensor type and the
// interface operation of its calibration.

#include <string>

class GKDXSensor;

// The set-up command for the sensor's channel; empty (send nothing) for no sensor type, a type without
// a set-up, a missing calibration where one is needed or a digital-output type off the digital
// channels (the last three reported).
std::string MakeSetupCommandForSensor(const GKDXSensor* sensor, bool flag);

struct SAnalogOutSettings;

// The channel set-up for a stand-alone logging run: by sensor type (3, 6, 2 and the thermistor's
// units); "s\r" (traced) for a type the logging run cannot take. A thermistor calibrated in kelvins
// logs in degrees Celsius after telling the user so.
std::string MakeRemoteSetupCommandForSensor(const GKDXSensor* sensor);
// The equation the interface applies while it logs (4, channel ID, equation type, coefficients, or
// the motion form 13, temperature, 2); empty without a sensor or for an equation type it has none for.
std::string MakeRemoteEquationCommandForSensor(const GKDXSensor* sensor);
// The analog-output command for the setting (MakeAnalogOutCommand of its waveform, frequency and
// amplitude).
std::string MakeAnalogOutCommand(const SAnalogOutSettings& setting);
