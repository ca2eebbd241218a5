// The data-collection brain's live readouts and the connection of its sources to their devices.
#include "collect/GKDXBrain.h"

#include "collect/GKDXSource.h"

void GKDXBrain::StartAllLiveReadouts() {
    if (m_bLiveReadoutsEnabled)
        StartDisplayTimer(true);
}

bool GKDXBrain::AreLiveReadoutsRunning() const {
    return m_liveReadoutTimer.GetRunningID() != 0;
}

int32_t GKDXBrain::DisconnectKDXSource(uint32_t sourceID) {
    if (GKDXSource* source = GetSourceByID(sourceID))
        source->Disconnect();
    return 0;
}
