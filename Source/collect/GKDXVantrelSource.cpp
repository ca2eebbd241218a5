// The USB motion detector's source: its built-in sensor and its free devices.
#include "collect/GKDXVantrelSource.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"

namespace {
// Supplies what sets the USB motion detector apart from other single-sensor devices: its product
// number, its connection kind, its sensor's name and its connect text. The base class does the
// port search with them and fills the caller's lists.
constexpr uint32_t kProductID = 4;
constexpr int32_t kConnectionKind = 6;
} // namespace

GKDXVantrelSource::GKDXVantrelSource(GStdObject* parent) : GKDXZandleSource(kTypeSourceKDXVantrel, parent) {}

std::wstring GKDXVantrelSource::GetBuiltInSensorIDName() const {
    return L"USB_MD";
}

void GKDXVantrelSource::GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                                       std::vector<int32_t>* kinds) {
    GetUnusedPortsOfProduct(kProductID, kConnectionKind, GetStringByKey(L"IDSX_CONNECT_VANTREL"), asMenuText,
                            names, kinds);
}
