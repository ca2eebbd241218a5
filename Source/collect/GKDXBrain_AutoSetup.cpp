// The automatic set-up of the live interfaces, the live-readout tick and the destruction of sources.
#include "collect/GKDXBrain.h"

#include "collect/GKDXSource.h"

int32_t GKDXBrain::AutoSetupAllLiveInterfaces() {
    return -1;
}

void GKDXBrain::DoLiveReadoutUIUpdate() {
    DoLiveReadoutUpdate();
}

bool GKDXBrain::IsRemovedSensor(uint32_t /*sourceID*/, int32_t /*channel*/, int32_t /*autoID*/) {
    return false;
}

void GKDXBrain::DestroyKDXSource(uint32_t sourceID, bool /*report*/) {
    DisconnectKDXSource(sourceID);
    RemoveSource(sourceID);
}

void GKDXBrain::DestroyAllSources() {
    for (uint32_t id : GetKDXSourceIDs(0))
        DestroyKDXSource(id, false);
}

void GKDXBrain::DestroyMarkedSources() {}

void GKDXBrain::RemoveInterfaces(const std::vector<uint32_t>& sourceIDs) {
    for (uint32_t id : sourceIDs)
        DestroyKDXSource(id, true);
}

void GKDXBrain::RemoveInterface(uint32_t sourceID) {
    RemoveInterfaces({sourceID});
}
