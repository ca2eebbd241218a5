#pragma once
// The protocol core of a receiver that speaks NMEA 0183 sentences on a serial line at 4800 baud.

#include "collect/GKDXGPSCore.h"

class GKDXGPSCoreNMEA : public GKDXGPSCore {
public:
    explicit GKDXGPSCoreNMEA(GKDXSource* source);
    ~GKDXGPSCoreNMEA() override;
};
