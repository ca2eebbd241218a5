#pragma once
// An older multi-channel interface source whose transport is the scripted interface the test made:
// InitDevice hands it over instead of opening a real one.

#include "TessaroTestDevice.h"

#include "collect/multichannel/GKDXTessaroSource.h"

#include <memory>
#include <utility>

class TessaroTestSource : public GKDXTessaroSource {
public:
    TessaroTestSource(GStdObject* parent, std::unique_ptr<TessaroTestDevice> device)
        : GKDXTessaroSource(parent), fDevice(device.get()), fPending(std::move(device)) {}

    bool InitDevice(const GPortRef& /*port*/) override {
        if (fPending == nullptr)
            return false;
        m_deviceIO = std::move(fPending);
        return true;
    }
    // The scripted interface (it lives as long as the source keeps its transport).
    TessaroTestDevice* Device() const { return fDevice; }

private:
    TessaroTestDevice* fDevice;
    std::unique_ptr<TessaroTestDevice> fPending;
};
