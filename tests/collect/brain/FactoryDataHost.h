#pragma once
// A data host whose device sources come from the collection layer's factory; every one counts as
// holding sensors, so that the built families write their elements. Installed for its lifetime.
#include "TestSupport.h"

#include "collect/brain/GKDXSourceFactory.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "data/GDataHost.h"
#include "data/GSourceServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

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

// Reads a document's source-server element into the server, as a document read does, and expects it to
// raise no assertion.
inline void ReadSourceServerBlock(GSourceServer& server, const std::wstring& block) {
    std::wistringstream in(block);
    GFileIO reader(in);
    ASSERT_EQ(reader.GetNextTag(), kTagDataSourceServer);
    StRecordAssertions assertions;
    server.ReadFromFile(reader);
    EXPECT_EQ(assertions.Count(), 0u);
}
