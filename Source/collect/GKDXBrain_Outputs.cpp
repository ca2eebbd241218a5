// The analog-out and digital-out commands of the interfaces.
#include "collect/GKDXBrain.h"

void GKDXBrain::UserAnalogOut(uint32_t /*sourceID*/) {}

void GKDXBrain::UserDigitalOut(uint32_t /*sourceID*/, int32_t /*channelIndex*/) {}

void GKDXBrain::TransferAnalogOutSettings() {}
