// The inert receiver core: no receiver is read, so there is never a location.
#include "collect/GKDXGPSCore.h"

void GKDXGPSCore::RestartInputTimers() {}

void GKDXGPSCore::StartPositionReports() {}

void GKDXGPSCore::StopPositionReports() {}

bool GKDXGPSCore::GetCurrentLocation(SGPSLocation* /*location*/) {
    return false;
}
