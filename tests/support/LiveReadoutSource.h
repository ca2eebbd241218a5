#pragma once
// A connected source with an open device and a handler that reads live without a worker: a test or
// benchmark leaves the raw readings the worker would have left, channel by channel, and the source's
// live-readout transfer takes them.

#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "core/GObjectTypes.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class LiveReadoutSource : public GKDXSource {
public:
    explicit LiveReadoutSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {
        m_deviceIO = std::make_unique<OpenableDevice>();
        m_deviceIO->Open(GPortRef());
        KDXAddCollectHandler(std::make_unique<LiveHandler>(this));
        SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"usb", GPortRef::kMakerVendorID, 1));
    }
    void GoOffline() { SetPortRef(GPortRef()); }
    void CloseDevice() { m_deviceIO->Close(); }
    void ReopenDevice() { m_deviceIO->Open(GPortRef()); }
    bool IsLive() const { return GetCollectHandler(0)->IsLive(); }
    // Appends the raw readings to the channel's pending ones; false when the shared data stayed locked.
    bool Feed(int32_t channel, const std::vector<double>& raws) {
        GKDXCollectHandler* handler = GetCollectHandler(0);
        StLockSharedData lock(handler, 100);
        if (!lock.Locked() || raws.empty())
            return lock.Locked();
        for (SSharedColumnData& column : handler->GetSharedData())
            if (column.m_channel == channel) {
                column.m_values.insert(column.m_values.end(), raws.begin(), raws.end());
                column.m_latestRaw = raws.back();
                return true;
            }
        SSharedColumnData column;
        column.m_channel = channel;
        column.m_values = raws;
        column.m_latestRaw = raws.back();
        handler->GetSharedData().push_back(std::move(column));
        return true;
    }
    // Drops every pending reading.
    void ClearPending() {
        StLockSharedData lock(GetCollectHandler(0), 100);
        GetCollectHandler(0)->GetSharedData().clear();
    }

private:
    class OpenableDevice : public GDeviceIO {
    protected:
        int32_t OSOpen(const GPortRef&) override { return 0; }
    };
    class LiveHandler : public GKDXCollectHandler {
    public:
        using GKDXCollectHandler::GKDXCollectHandler;
        ~LiveHandler() override { SetLiveFlag(false); }
        bool StartLiveReadouts() override {
            SetLiveFlag(true);
            return true;
        }
        void StopLiveReadouts() override { SetLiveFlag(false); }
    };
};
