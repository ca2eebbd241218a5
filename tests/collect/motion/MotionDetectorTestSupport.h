#pragma once
// A USB motion detector on the scripted stand-in library for the handler's tests: its source opened on
// a stand-in device whose raw counts tell the run and sample apart, its built-in sensor and column,
// one clock for the device and the handler that the test moves by hand, and a brain that counts the
// stop requests it receives.

#include "CatalogueSensor.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/motion/GKDXCollectHandlerVantrel.h"
#include "collect/motion/GKDXVantrelSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"
#include "devices/standin/ZedIO.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

constexpr uint32_t kVantrelProductID = 4;

// Raw counts that the sensor's calibration takes to distances within its legal range (about 0.5 m to
// 5.7 m): -24000 + (1500 * run + sample) modulo 30000. They tell the samples of a run of up to 1500
// apart for the first runs; a longer run repeats every 30000 samples, so that a lost or doubled
// sample still shifts every later one.
inline int32_t VantrelTag(int64_t run, int64_t sample) {
    return static_cast<int32_t>(-24000 + (1500 * run + sample) % 30000);
}

// The stand-in's clock and the handler's millisecond clock in one, moved by the test (any thread).
class VantrelTestClock {
public:
    VantrelTestClock() {
        ZedIOStandIn_SetClock([this] { return fMicroseconds.load() * 1e-6; });
    }
    ~VantrelTestClock() { ZedIOStandIn_SetClock(nullptr); }
    VantrelTestClock(const VantrelTestClock&) = delete;
    VantrelTestClock& operator=(const VantrelTestClock&) = delete;
    void Advance(double seconds) { fMicroseconds += static_cast<int64_t>(seconds * 1e6 + 0.5); }
    uint32_t Milliseconds() const { return static_cast<uint32_t>(fMicroseconds.load() / 1000); }

private:
    std::atomic<int64_t> fMicroseconds{5000000};
};

// Counts the stop requests (270) delivered to the brain.
class StopCountingBrain : public GKDXBrain {
public:
    using GKDXBrain::GKDXBrain;
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgKDXStopCollection)
            ++fStopRequests;
        return GKDXBrain::Message(messageID, data);
    }
    int32_t fStopRequests = 0;
};

// Puts the source's handler on the clock (a change of the sensor set-up gives the source a new
// handler); false when it has no motion-detector handler.
inline bool UseVantrelTestClock(GKDXVantrelSource* source, const VantrelTestClock& clock) {
    auto* handler = dynamic_cast<GKDXCollectHandlerVantrel*>(source->GetCollectHandler(0));
    if (handler == nullptr)
        return false;
    handler->SetTickSource([&clock] { return clock.Milliseconds(); });
    return true;
}

// A detector on a new stand-in device of that name measuring the generator's counts, its handler on
// the clock; null when it did not open. *sensor becomes its built-in sensor, with its column.
inline GKDXVantrelSource* AddVantrelTestSource(GKDXBrain& brain, const std::string& name,
                                               const VantrelTestClock& clock, GKDXSensor** sensor,
                                               ZedIOStandInGenerator generator = VantrelTag) {
    ZedIOStandIn_AddMeasuringDevice(name, GPortRef::kMakerVendorID, kVantrelProductID, std::move(generator));
    auto* source =
        static_cast<GKDXVantrelSource*>(brain.AddSource(std::make_unique<GKDXVantrelSource>(&brain)));
    if (source == nullptr)
        return nullptr;
    const std::wstring location(name.begin(), name.end());
    const GPortRef port(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID, kVantrelProductID);
    source->SetPortRef(port);
    source->OpenDevice(port);
    if (!source->IsDeviceOpen())
        return nullptr;
    source->KDXCreateCollectHandler();
    GKDXSensor* added =
        brain.AddSensor(CatalogueSensor(source->GetBuiltInSensorIDName(), source->GetID(), 1));
    brain.AddColumnsForSensor(added, false, false, false);
    if (sensor != nullptr)
        *sensor = added;
    return UseVantrelTestClock(source, clock) ? source : nullptr;
}
