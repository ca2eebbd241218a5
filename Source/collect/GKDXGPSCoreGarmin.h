#pragma once
// The protocol core of a receiver that speaks Garmin's binary link protocol: framed application packets on a
// serial line or Garmin USB packets.

#include "collect/GKDXGPSCore.h"

class GKDXGPSCoreGarmin : public GKDXGPSCore {
public:
    explicit GKDXGPSCoreGarmin(GKDXSource* source);
    ~GKDXGPSCoreGarmin() override;
};
