#pragma once
// A device family over the stand-in multi-channel measuring device, for end-to-end collection tests,
// benchmarks and fuzzing: a transport that opens the device named by the port's location, a source
// that makes that transport and its handler, and a handler whose worker reads every waiting row of
// the device into the engine.

#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "devices/GDeviceIO.h"
#include "devices/standin/QuinIO.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class GCollectionRecord;
class GKDXBrain;
class GKDXSensor;

// The transport: OSOpen opens the measuring device the port's location names.
class QuinIOTestDevice : public GDeviceIO {
public:
    QuinIOTestDevice() = default;
    ~QuinIOTestDevice() override;
    // The open device's handle; 0 while closed.
    QuinIODeviceHandle GetHandle() const { return fDevice; }

protected:
    int32_t OSOpen(const GPortRef& port) override;
    void OSClose() override;

private:
    QuinIOHandle fLibrary = 0;
    std::atomic<QuinIODeviceHandle> fDevice{0};
};

// The source of one stand-in device (interface kind kTypeSourceKDXOmbrix unless given).
class QuinIOTestSource : public GKDXSource {
public:
    explicit QuinIOTestSource(GStdObject* parent = nullptr);
    QuinIOTestSource(int32_t interfaceKind, GStdObject* parent);

    bool InitDevice(const GPortRef& port) override;
    void KDXCreateCollectHandler() override;
    int32_t KDXTestConnection() override;
    double GetRealSamplePeriod(const GCollectionRecord& record) const override;
    double GetShortestSamplePeriod(double duration, bool sampleAtZero, bool triggered) const override;
    bool QueryForLiveData(int32_t channel, double* value) override;

    // The open device's handle; 0 without one.
    QuinIODeviceHandle GetDeviceHandle() const;
    // A device that samples at its own period (s) whatever the settings ask; 0: the settings' delta t.
    void SetDevicePeriod(double seconds) { fDevicePeriod = seconds; }

private:
    double fDevicePeriod = 0.0;
};

// A family source on the stand-in device of that name, added to the brain, opened on its USB port,
// with its handler and a catalogue temperature sensor and its column on channels 1 to channels
// (appended to *sensors).
QuinIOTestSource* AddQuinIOTestSource(GKDXBrain& brain, const std::string& name, int32_t channels,
                                      std::vector<GKDXSensor*>* sensors);
// A time-based run of rows samples delta t apart with a sample at zero and no trigger.
void SetTimeBasedRows(GCollectionRecord& record, int64_t rows, double deltaT);

// The handler: the worker reads the device in batches of rows [time, ch1 .. chN].
class QuinIOTestHandler : public GKDXCollectHandler {
public:
    enum : int32_t { kBatchRows = 5000, kBatchesPerCycle = 16 };

    explicit QuinIOTestHandler(QuinIOTestSource* source);
    ~QuinIOTestHandler() override;

    int32_t PrepareForStart() override;
    void StartCollection() override;
    void StopCollection() override;
    int32_t DoRetrieveData() override;

    // Rows the worker handed to the engine since the last prepare.
    int64_t GetRowsHandedOver() const { return fRowsHandedOver; }
    // Once the worker has handed that many rows of a run over, it ends with -1 and reports no trouble,
    // as a device whose stream ends by itself (negative: never).
    void SetEndAfterRows(int64_t rows) { fEndAfterRows = rows; }

private:
    QuinIOTestSource* fFamilySource;
    std::vector<double> fTimes;
    std::vector<double> fReadings;
    std::vector<double> fRows;
    std::atomic<int64_t> fRowsHandedOver{0};
    std::atomic<int64_t> fEndAfterRows{-1};
};
