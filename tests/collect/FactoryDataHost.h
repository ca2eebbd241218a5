#pragma once
// A data host whose device sources come from the collection layer's factory; every one counts as
// holding sensors, so that the built families write their elements. Installed for its lifetime.
#include "collect/GKDXSourceFactory.h"
#include "data/GDataHost.h"

#include <cstdint>

class FactoryDataHost : public GDataHost {
public:
    FactoryDataHost() : fPrevious(SetDataHost(this)) {}
    ~FactoryDataHost() override { SetDataHost(fPrevious); }
    FactoryDataHost(const FactoryDataHost&) = delete;
    FactoryDataHost& operator=(const FactoryDataHost&) = delete;
    GDataSource* CreateDeviceSource(int32_t type, GStdObject* parent, bool* keepElement) const override {
        if (keepElement != nullptr)
            *keepElement = !IsKDXSourceFamilyBuilt(type);
        return CreateKDXSourceOfType(type, parent);
    }
    bool DeviceSourceHasSensors(uint32_t) const override { return true; }

private:
    GDataHost* fPrevious;
};
