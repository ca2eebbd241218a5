// The heat pulser: timed pulses on a channel's heater, queued, counted in the sensor's column.
#include "collect/GKDXSource.h"

void GKDXSource::StartHeatPulse() {}
