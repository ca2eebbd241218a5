// Runs stored on devices: the question, the retrieval and the placing of the runs as data sets.
#include "collect/GKDXBrain.h"

bool GKDXBrain::CheckAndRetrieveRemoteData(uint32_t /*sourceID*/, bool* disableSensors) {
    if (disableSensors != nullptr)
        *disableSensors = false;
    return true;
}
