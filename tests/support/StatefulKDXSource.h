#pragma once
// A device source whose activity a test sets: its device open or closed, its collect handler
// collecting or reading live, without a device or a worker behind them.

#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <cstdint>
#include <memory>

class StatefulKDXSource : public GKDXSource {
public:
    explicit StatefulKDXSource(int32_t kind, GStdObject* parent = nullptr) : GKDXSource(kind, parent) {
        m_deviceIO = std::make_unique<OpenableDevice>();
        KDXAddCollectHandler(std::make_unique<FlagHandler>(this));
    }

    void SetActivityState(bool deviceOpen, bool collecting, bool liveReadouts) {
        if (deviceOpen && !m_deviceIO->IsOpen())
            m_deviceIO->Open(GPortRef());
        else if (!deviceOpen)
            m_deviceIO->Close();
        auto* handler = static_cast<FlagHandler*>(GetCollectHandler(0));
        handler->SetFlags(collecting, liveReadouts);
    }

private:
    class OpenableDevice : public GDeviceIO {
    protected:
        int32_t OSOpen(const GPortRef&) override { return 0; }
    };
    class FlagHandler : public GKDXCollectHandler {
    public:
        using GKDXCollectHandler::GKDXCollectHandler;
        ~FlagHandler() override { SetFlags(false, false); }
        void SetFlags(bool collecting, bool live) {
            SetCollectingFlag(collecting);
            SetLiveFlag(live);
        }
    };
};
