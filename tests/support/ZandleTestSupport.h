#pragma once
// Single-sensor links on the scripted stand-in library for collection tests, the fuzz target and
// benchmarks: a link source added to the brain and opened on its stand-in device, with a catalogue
// temperature sensor and its column on channel 1, and a clock the test moves by hand.

#include "CatalogueSensor.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/usblink/GKDXZandleSource.h"
#include "devices/GPortRef.h"
#include "devices/standin/ZedIO.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The maker's vendor id and the link's product id.
constexpr uint32_t kZandleProductID = 3;

// A raw count that tells the run and sample apart: run * 1,000,000 + sample (runs below 2,000).
inline int32_t ZandleTag(int64_t run, int64_t sample) {
    return static_cast<int32_t>(run * 1000000 + sample);
}

// A link on a new stand-in device of that name whose samples are ZandleTag(run, sample); null when it
// did not open. The sensor is appended to *sensors.
inline GKDXZandleSource* AddZandleTestSource(GKDXBrain& brain, const std::string& name,
                                             std::vector<GKDXSensor*>* sensors) {
    ZedIOStandIn_AddMeasuringDevice(name, GPortRef::kMakerVendorID, kZandleProductID, ZandleTag);
    auto* source =
        static_cast<GKDXZandleSource*>(brain.AddSource(std::make_unique<GKDXZandleSource>(&brain)));
    if (source == nullptr)
        return nullptr;
    const std::wstring location(name.begin(), name.end());
    const GPortRef port(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID, kZandleProductID);
    source->SetPortRef(port);
    source->OpenDevice(port);
    if (!source->IsDeviceOpen())
        return nullptr;
    source->KDXCreateCollectHandler();
    GKDXSensor* sensor = brain.AddSensor(CatalogueSensor(L"TMP", source->GetID(), 1));
    brain.AddColumnsForSensor(sensor, false, false, false);
    if (sensors != nullptr)
        sensors->push_back(sensor);
    return source;
}

// The stand-in's clock while it lives: seconds the test moves on (from any thread).
class ZandleTestClock {
public:
    ZandleTestClock() {
        ZedIOStandIn_SetClock([this] { return fNanoseconds.load() * 1e-9; });
    }
    ~ZandleTestClock() { ZedIOStandIn_SetClock(nullptr); }
    ZandleTestClock(const ZandleTestClock&) = delete;
    ZandleTestClock& operator=(const ZandleTestClock&) = delete;
    void Advance(double seconds) { fNanoseconds += static_cast<int64_t>(seconds * 1e9 + 0.5); }

private:
    std::atomic<int64_t> fNanoseconds{1000000000};
};
