// The brain connects sensors to channels and the user takes them off.
#include "collect/GKDXBrain.h"

bool GKDXBrain::ConnectSensorToChannel(uint32_t /*sourceID*/, int32_t /*channel*/,
                                       const std::wstring& /*sensorIDName*/, int32_t /*autoID*/,
                                       bool /*keepColumns*/) {
    return false;
}

bool GKDXBrain::ConnectSensorFromRequest(const SSensorConnectRequest& request, bool keepColumns) {
    return ConnectSensorToChannel(request.m_sourceID, request.m_channel, request.m_sensorIDName,
                                  request.m_autoID, keepColumns);
}

bool GKDXBrain::UserRemoveSensor(uint32_t /*sourceID*/, int32_t /*channel*/) {
    return false;
}

void GKDXBrain::RemoveSensorsOfSource(uint32_t /*sourceID*/) {}
