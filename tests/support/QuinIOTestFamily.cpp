// The stand-in measuring-device family: transport, source and collect handler.
#include "QuinIOTestFamily.h"

#include "CatalogueSensor.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <limits>
#include <memory>

// ---- Transport.

QuinIOTestDevice::~QuinIOTestDevice() {
    // A base destructor no longer dispatches to this class's OSClose, so the close happens here,
    // while the handles still exist.
    Close();
}

// Opens all or nothing: 0 with both handles set, or -1 with both left at 0.
int32_t QuinIOTestDevice::OSOpen(const GPortRef& port) {
    fLibrary = QuinIO_Init();
    if (fLibrary == 0)
        return -1;
    // The handle goes into a local first and reaches the atomic member only after a successful
    // open, so a reader of GetHandle sees 0 or a handle that was opened.
    QuinIODeviceHandle device = 0;
    if (QuinIO_OpenDevice(fLibrary, WideToUTF8String(port.GetLocation()).c_str(), &device) != 0 ||
        device == 0) {
        // The library was initialised above, so a failed open has to give it back; zeroing the
        // handle keeps OSClose from doing so again.
        QuinIO_Uninit(fLibrary);
        fLibrary = 0;
        return -1;
    }
    fDevice = device;
    return 0;
}

// Undoes OSOpen in reverse: the device before the library it was opened from. Each half tests its
// own handle, so a repeated call does nothing.
void QuinIOTestDevice::OSClose() {
    if (fDevice != 0) {
        QuinIO_Measurements_Stop(fDevice);
        QuinIO_CloseDevice(fDevice);
        fDevice = 0;
    }
    if (fLibrary != 0) {
        QuinIO_Uninit(fLibrary);
        fLibrary = 0;
    }
}

// ---- Source.

QuinIOTestSource::QuinIOTestSource(GStdObject* parent) : QuinIOTestSource(kTypeSourceKDXOmbrix, parent) {}

QuinIOTestSource::QuinIOTestSource(int32_t interfaceKind, GStdObject* parent)
    : GKDXSource(interfaceKind, parent) {}

bool QuinIOTestSource::InitDevice(const GPortRef& /*port*/) {
    m_deviceIO = std::make_unique<QuinIOTestDevice>();
    return true;
}

void QuinIOTestSource::KDXCreateCollectHandler() {
    // Slot 0 holds the one handler; the test makes a repeated call harmless.
    if (GetCollectHandler(0) == nullptr)
        KDXAddCollectHandler(std::make_unique<QuinIOTestHandler>(this));
}

int32_t QuinIOTestSource::KDXTestConnection() {
    return IsDeviceOpen() ? 0 : -1;
}

// A positive device period wins over the settings: with 0.002 set and a delta t of 0.01 the answer
// is 0.002, with 0 set it is 0.01.
double QuinIOTestSource::GetRealSamplePeriod(const GCollectionRecord& record) const {
    return fDevicePeriod > 0.0 ? fDevicePeriod : record.m_deltaT;
}

double QuinIOTestSource::GetShortestSamplePeriod(double, bool, bool) const {
    return 0.0;
}

QuinIODeviceHandle QuinIOTestSource::GetDeviceHandle() const {
    // The cast gives null for a missing transport and for one of another type, so callers need to
    // test only for 0.
    auto* device = dynamic_cast<QuinIOTestDevice*>(GetDeviceIO());
    return device != nullptr && device->IsOpen() ? device->GetHandle() : 0;
}

// Channels count from 1, so channel 3 is row[2]. *value is written only on success; with no row
// waiting it keeps its old content.
bool QuinIOTestSource::QueryForLiveData(int32_t channel, double* value) {
    const QuinIODeviceHandle device = GetDeviceHandle();
    int32_t channels = 0;
    if (device == 0 || value == nullptr || QuinIO_Measurements_GetChannelCount(device, &channels) != 0 ||
        channel < 1 || channel > channels)
        return false;
    double time = 0.0;
    // A read delivers a value for every device channel, so the buffer needs the full width even
    // though one value is wanted.
    std::vector<double> row(static_cast<size_t>(channels));
    int32_t read = 0;
    if (QuinIO_Measurements_Read(device, 1, &time, row.data(), &read) != 0 || read != 1)
        return false;
    *value = row[static_cast<size_t>(channel - 1)];
    return true;
}

// ---- Handler.

QuinIOTestHandler::QuinIOTestHandler(QuinIOTestSource* source)
    : GKDXCollectHandler(source), fFamilySource(source) {}

QuinIOTestHandler::~QuinIOTestHandler() {
    // The worker runs this class's DoRetrieveData on its buffers, so it must have ended before the
    // members are destroyed.
    StopRetrievalThread();
}

// Stops whatever still runs on the device before setting the period, then starts the worker. The
// device itself starts later, in StartCollection.
int32_t QuinIOTestHandler::PrepareForStart() {
    if (GKDXCollectHandler::PrepareForStart() != 0)
        return -1;
    const QuinIODeviceHandle device = fFamilySource->GetDeviceHandle();
    if (device == 0)
        return -1;
    QuinIO_Measurements_Stop(device);
    if (QuinIO_Measurements_SetPeriod(device, GetRealDeltaTOfRun()) != 0)
        return -1;
    // Must precede the thread start: the worker compares this count with the row limit, and a
    // count left from the last run could end the new one at once.
    fRowsHandedOver = 0;
    return StartRetrievalThread(false) ? 0 : -1;
}

void QuinIOTestHandler::StartCollection() {
    const QuinIODeviceHandle device = fFamilySource->GetDeviceHandle();
    if (device != 0)
        QuinIO_Measurements_Start(device);
    GKDXCollectHandler::StartCollection();
}

void QuinIOTestHandler::StopCollection() {
    const QuinIODeviceHandle device = fFamilySource->GetDeviceHandle();
    if (device != 0)
        QuinIO_Measurements_Stop(device);
    GKDXCollectHandler::StopCollection();
}

int32_t QuinIOTestHandler::DoRetrieveData() {
    // The limit is tested once per cycle, so a run can pass it: with a limit of 100 and 5000 rows
    // waiting, all 5000 are handed over and the next cycle returns -1.
    const int64_t endAfter = fEndAfterRows;
    if (endAfter >= 0 && fRowsHandedOver >= endAfter)
        return -1;
    const QuinIODeviceHandle device = fFamilySource->GetDeviceHandle();
    int32_t channels = 0;
    if (device == 0 || QuinIO_Measurements_GetChannelCount(device, &channels) != 0 || channels < 1) {
        fFamilySource->HandleTroubleCommunicating();
        return -1;
    }
    // Rows carry the source's input channels, the first of the device's channels; a channel the
    // device lacks reads NaN.
    const size_t width = static_cast<size_t>(channels);
    const size_t rowChannels = GetChannelCount();
    fTimes.resize(kBatchRows);
    fReadings.resize(kBatchRows * width);
    // A bounded number of batches a cycle, so that a device that never runs dry still lets the worker
    // see a stop.
    for (int32_t batch = 0; batch < kBatchesPerCycle; ++batch) {
        int32_t read = 0;
        if (QuinIO_Measurements_Read(device, kBatchRows, fTimes.data(), fReadings.data(), &read) != 0) {
            fFamilySource->HandleTroubleCommunicating();
            return -1;
        }
        if (read <= 0)
            return 0;
        fRows.clear();
        fRows.reserve(static_cast<size_t>(read) * (rowChannels + 1));
        // Interleaves time and readings. With a device width of 3 and 2 source channels, row 1
        // becomes fTimes[1], fReadings[3], fReadings[4]; the third device channel is dropped.
        for (size_t r = 0; r < static_cast<size_t>(read); ++r) {
            fRows.push_back(fTimes[r]);
            for (size_t c = 0; c < rowChannels; ++c)
                fRows.push_back(c < width ? fReadings[r * width + c]
                                          : std::numeric_limits<double>::quiet_NaN());
        }
        fRowsHandedOver += read;
        DoProcessMultiplePoints(fRows, true, false);
        // A short batch means the device has run dry, which saves a further read that would return
        // nothing.
        if (read < kBatchRows)
            return 0;
    }
    return 0;
}

QuinIOTestSource* AddQuinIOTestSource(GKDXBrain& brain, const std::string& name, int32_t channels,
                                      std::vector<GKDXSensor*>* sensors) {
    auto* source =
        static_cast<QuinIOTestSource*>(brain.AddSource(std::make_unique<QuinIOTestSource>(&brain)));
    if (source == nullptr)
        return nullptr;
    // Each char is widened by itself, not decoded, so the name has to be plain ASCII to reach
    // OSOpen unchanged.
    const std::wstring location(name.begin(), name.end());
    const GPortRef port(GPortRef::kPortUSB, location, location, 0, 0);
    source->SetPortRef(port);
    source->OpenDevice(port);
    source->KDXCreateCollectHandler();
    // The sensors refer to the source by its ID, so the source must already be in the brain.
    for (int32_t c = 1; c <= channels; ++c) {
        GKDXSensor* sensor = brain.AddSensor(CatalogueSensor(L"TMP", source->GetID(), c));
        brain.AddColumnsForSensor(sensor, false, false, false);
        if (sensors != nullptr)
            sensors->push_back(sensor);
    }
    return source;
}

void SetTimeBasedRows(GCollectionRecord& record, int64_t rows, double deltaT) {
    record.m_collectionMode = GCollectionRecord::kModeTime;
    record.m_timeUnit = 1;
    record.SetDeltaT(deltaT);
    record.m_bSampleAtZero = true;
    record.m_bTriggerEnabled = false;
    // With a sample at zero, n rows span n - 1 intervals: 101 rows at 0.1 s last 10 s. rows must
    // be at least 1 and fit 32 bits.
    record.m_maxDuration = static_cast<double>(rows - 1) * deltaT;
    record.m_numSamples = static_cast<uint32_t>(rows);
}
