// The measuring-device source: its setup window, port type, connection test and the defaults of what
// its sensors ask of it.
#include "collect/GKDXSource.h"

GKDXSource::GKDXSource(int32_t interfaceKind, GStdObject* parent) : GStdObject(interfaceKind, parent) {}

int32_t GKDXSource::TestConnection() {
    return -1;
}

void GKDXSource::KDXZeroSensor(int32_t /*channel*/) {}

int32_t GKDXSource::KDXZeroSensors(const std::vector<int32_t>& channels) {
    for (int32_t channel : channels)
        KDXZeroSensor(channel);
    return static_cast<int32_t>(channels.size());
}

void GKDXSource::CalibrationChanged(GKDXSensor* /*sensor*/) {}

bool GKDXSource::QueryChannelForID(int32_t /*channel*/, int32_t* /*autoID*/) {
    return false;
}
