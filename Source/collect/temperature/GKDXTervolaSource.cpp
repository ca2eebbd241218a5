// The direct-USB temperature probe's source: its built-in sensor and its free devices.
#include "collect/temperature/GKDXTervolaSource.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"

namespace {
constexpr uint32_t kProductID = 2;
constexpr int32_t kConnectionKind = 5;
} // namespace

// The type passed here also decides the document element: the base's WriteToXKDXStream picks its
// tag by it.
GKDXTervolaSource::GKDXTervolaSource(GStdObject* parent) : GKDXZandleSource(kTypeSourceKDXTervola, parent) {}

std::wstring GKDXTervolaSource::GetBuiltInSensorIDName() const {
    // Being non-empty, this name makes the base's AutoIDAllChannels report the sensor without
    // querying the device, and AddDefaultSensors connect nothing.
    return L"USB_TMP";
}

void GKDXTervolaSource::GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                                       std::vector<int32_t>* kinds) {
    GetUnusedPortsOfProduct(kProductID, kConnectionKind, GetStringByKey(L"IDSX_CONNECT_TERVOLA"), asMenuText,
                            names, kinds);
}
