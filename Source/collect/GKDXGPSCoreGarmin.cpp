// The protocol core of a receiver that speaks Garmin's binary link protocol: framed application packets on a
// serial line or Garmin USB packets.
#include "collect/GKDXGPSCoreGarmin.h"

GKDXGPSCoreGarmin::GKDXGPSCoreGarmin(GKDXSource* source) : GKDXGPSCore(source) {}

GKDXGPSCoreGarmin::~GKDXGPSCoreGarmin() = default;
