// Firmware updates of the connected interfaces and the low-battery question.
#include "collect/GKDXBrain.h"

bool GKDXBrain::UpdateFirmware(uint32_t /*sourceID*/, bool /*requiredOnly*/) {
    return true;
}

void GKDXBrain::CheckBatteryStatus() {}
