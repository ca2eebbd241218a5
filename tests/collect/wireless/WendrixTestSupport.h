#pragma once
// A wireless dynamics sensor on the scripted framed-packet device for the handler's tests: a transport
// that carries the source's writes to the device and the device's deliveries to the source's reader,
// a source that is given that transport, one clock for the device and the handler that the test
// moves, and a brain with a time column and a source with sensors on chosen channels.

#include "CatalogueSensor.h"
#include "collect/motion/MotionDetectorTestSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/wireless/GKDXCollectHandlerWendrix.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/standin/GStandInBlobDevice.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// The transport of a source on the scripted device: writes go to the device, the device's reader
// thread hands its bytes to the read callback.
class StandInBlobTransport : public GDeviceIO {
public:
    explicit StandInBlobTransport(std::shared_ptr<GStandInBlobDevice> device) : fDevice(std::move(device)) {}
    ~StandInBlobTransport() override {
        Close();
        fDevice->Close();
    }

protected:
    int32_t OSOpen(const GPortRef&) override {
        return fDevice->Open([this](const uint8_t* bytes, int32_t count) {
            ReadCallback callback = nullptr;
            void* user = nullptr;
            GetReadCallback(callback, user);
            if (callback)
                callback(bytes, count, user);
        })
                   ? 0
                   : -1;
    }
    void OSClose() override { fDevice->Close(); }
    int32_t OSWrite(const uint8_t* bytes, int32_t count) override {
        return fDevice->Write(bytes, count) ? 0 : -1;
    }
    int32_t OSClearIO() override { return 0; }

private:
    std::shared_ptr<GStandInBlobDevice> fDevice;
};

// The wireless sensor's source with its transport on the scripted device.
class StandInWendrixSource : public GKDXWendrixSource {
public:
    StandInWendrixSource(GStdObject* parent, std::shared_ptr<GStandInBlobDevice> device)
        : GKDXWendrixSource(parent), fDevice(std::move(device)) {}
    bool InitDevice(const GPortRef& port) override {
        if (!m_deviceIO)
            m_deviceIO = std::make_unique<StandInBlobTransport>(fDevice);
        return GKDXWendrixSource::InitDevice(port);
    }

private:
    std::shared_ptr<GStandInBlobDevice> fDevice;
};

// The device's clock and the handler's millisecond clock in one, moved by the test (any thread).
class WendrixTestClock {
public:
    void Advance(double seconds) { fMicroseconds += static_cast<int64_t>(seconds * 1e6 + 0.5); }
    double Seconds() const { return fMicroseconds.load() * 1e-6; }
    uint32_t Milliseconds() const { return static_cast<uint32_t>(fMicroseconds.load() / 1000); }

private:
    std::atomic<int64_t> fMicroseconds{5000000};
};

inline GKDXCollectHandlerWendrix* WendrixHandler(GKDXSource* source) {
    return source != nullptr ? dynamic_cast<GKDXCollectHandlerWendrix*>(source->GetCollectHandler(0))
                             : nullptr;
}

// Puts the source's handler on the clock; false when it has no wireless-sensor handler.
inline bool UseWendrixTestClock(GKDXSource* source, const WendrixTestClock& clock) {
    GKDXCollectHandlerWendrix* handler = WendrixHandler(source);
    if (handler == nullptr)
        return false;
    handler->SetTickSource([&clock] { return clock.Milliseconds(); });
    return true;
}

// Waits (up to 10 s) until the condition holds.
inline bool WaitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A source on the device (its clock the test clock), opened and given its handler on the clock, with
// a sensor of that ID name on each channel and their columns; null when it did not open.
inline StandInWendrixSource*
AddWendrixTestSource(GKDXBrain& brain, std::shared_ptr<GStandInBlobDevice> device,
                     const WendrixTestClock& clock, const std::vector<int32_t>& channels,
                     std::vector<GKDXSensor*>* sensors = nullptr, const std::wstring& sensorName = L"FRC") {
    device->SetClock([&clock] { return clock.Seconds(); });
    auto* source = static_cast<StandInWendrixSource*>(
        brain.AddSource(std::make_unique<StandInWendrixSource>(&brain, std::move(device))));
    if (source == nullptr)
        return nullptr;
    const GPortRef port(GPortRef::kPortBluetooth, L"wds-a", L"wds-a", 0, 0);
    source->SetPortRef(port);
    source->OpenDevice(port);
    if (!source->IsDeviceOpen() || !source->IsSynchronized())
        return nullptr;
    source->KDXCreateCollectHandler();
    for (const int32_t channel : channels) {
        GKDXSensor* added = brain.AddSensor(CatalogueSensor(sensorName, source->GetID(), channel));
        brain.AddColumnsForSensor(added, false, false, false);
        if (sensors != nullptr)
            sensors->push_back(added);
    }
    return UseWendrixTestClock(source, clock) ? source : nullptr;
}
