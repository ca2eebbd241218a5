// The brain connects the devices present: a port from a connect menu, the USB devices, the ports
// remembered for start-up, the devices back after sleep; and a read document's sensors.
#include "collect/GKDXBrain.h"

uint32_t GKDXBrain::AddOnlineSource(const std::wstring& /*portName*/, int32_t /*connectionKind*/) {
    return 0;
}

void GKDXBrain::AddOnlineSourceOrCheckForRemoteData(int32_t /*menuIndex*/, int32_t /*sourceType*/) {}

void GKDXBrain::ConnectOrCreateUSBDevices(bool /*atStartup*/) {}

void GKDXBrain::InitAndConnect() {}

void GKDXBrain::HandleWakeup() {}

void GKDXBrain::ReconcileOldSensors() {}
