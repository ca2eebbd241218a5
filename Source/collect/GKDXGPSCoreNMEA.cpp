// The protocol core of a receiver that speaks NMEA 0183 sentences on a serial line at 4800 baud.
#include "collect/GKDXGPSCoreNMEA.h"

GKDXGPSCoreNMEA::GKDXGPSCoreNMEA(GKDXSource* source) : GKDXGPSCore(source) {}

GKDXGPSCoreNMEA::~GKDXGPSCoreNMEA() = default;
