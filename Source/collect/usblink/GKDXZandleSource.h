#pragma once
// The source of the single-sensor USB link (object type kTypeSourceKDXZandle) and its transport over
// the single-sensor device library; also the base of the other families on that library (the
// direct-USB temperature probe and the USB motion detector). The link measures one sensor on channel 1 at a
// measurement period it is told; it answers byte commands and hands out raw measurements, oldest first, which
// the library gives in the sensor's input units. Its collect handler is GKDXCollectHandlerZandleBase.
//
// The source lives on the GUI thread; its handler's worker reads the measurements through it while
// holding the device I/O lock. Commands take that lock for a bounded time and fail without it.

#include "collect/framework/GKDXSource.h"
#include "devices/GDeviceIO.h"
#include "devices/standin/ZedIO.h"

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class GCollectionRecord;

// The transport: OSOpen opens the device the port's location names.
class GZedIODevice : public GDeviceIO {
public:
    GZedIODevice() = default;
    ~GZedIODevice() override;
    // The open device's handle; 0 while closed.
    ZedIODeviceHandle GetHandle() const { return fDevice; }

protected:
    int32_t OSOpen(const GPortRef& port) override;
    void OSClose() override;
    int32_t OSClearIO() override;

private:
    std::atomic<ZedIODeviceHandle> fDevice{0};
};

class GKDXZandleSource : public GKDXSource {
public:
    // The device's commands.
    enum : uint8_t {
        kCmdStartMeasurements = 24,
        kCmdStopMeasurements = 25,
        kCmdSetMeasurementPeriod = 27,
        kCmdGetSensorID = 28,
    };
    // How long a command waits for its answer, in ms.
    static constexpr int32_t kCommandTimeoutMS = 1000;

    explicit GKDXZandleSource(GStdObject* parent);
    ~GKDXZandleSource() override;

    // The free devices of the family of the USB product id (those no source on a port uses), by
    // device name, each with the connection kind; with asMenuText each is named by the connect text
    // instead.
    static void GetUnusedPortsOfProduct(uint32_t productID, int32_t kind, const std::wstring& connectText,
                                        bool asMenuText, std::vector<std::wstring>* names,
                                        std::vector<int32_t>* kinds);
    // The free single-sensor links (kind 3).
    static void GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                               std::vector<int32_t>* kinds);

    // The family's own element (the link's, the temperature probe's or the motion detector's) around
    // the common source elements.
    void WriteToXKDXStream(std::wostream& out) override;

    bool InitDevice(const GPortRef& port) override;
    // Stops the source, deletes its old handler and gives it a new one.
    void KDXCreateCollectHandler() override;
    // 0 when the open device reports its firmware version (kept with its text) and its serial
    // number; -1 otherwise. A version that is not a finite number of at least 0 counts as none.
    int32_t KDXTestConnection() override;
    // The serial number the open device reports; else the one it reported at its connection test
    // (empty before).
    std::wstring GetDeviceID() const override;
    // Channel 1: a built-in sensor with its catalogue base ID, else the sensor the device reports by
    // its auto-ID (an empty name for none or one the catalogue does not know). Nothing when the device
    // does not answer.
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override;
    // Added without hardware, a link without a built-in sensor has a temperature probe on channel 1.
    void AddDefaultSensors() override;
    // The device's shortest period (kZedIOStandInShortestPeriod), whatever the run.
    double GetShortestSamplePeriod(double duration, bool sampleAtZero, bool triggered) const override;
    // The settings' delta t in whole period ticks, at least the shortest period.
    double GetRealSamplePeriod(const GCollectionRecord& record) const override;
    // The tick of the measurement period, in seconds.
    static double GetMeasurementPeriodUnit() { return kZedIOPeriodTick; }

    // ---- Device (GUI thread, or the worker that holds the device I/O lock).
    // The open device's handle; 0 without one.
    ZedIODeviceHandle GetDeviceHandle() const;
    // 0 when the device answered the command; -1 when it did not, is not open or its lock is busy.
    int32_t SendCmdAndGetResponse(uint8_t command, const uint8_t* parameters, int32_t length,
                                  uint8_t* response, int32_t* responseLength, int32_t timeoutMS);
    // Sends without waiting; GetCmdResponse then waits for the answer. 0 or -1 as above.
    int32_t SendCmd(uint8_t command, const uint8_t* parameters, int32_t length);
    int32_t GetCmdResponse(uint8_t command, int32_t timeoutMS);
    // Sets the device's measurement period (s); 0 when the device took it.
    int32_t SetMeasurementPeriod(double seconds);
    // Appends up to count (-1: all waiting) raw measurements, oldest first; 0, or -1 when the read
    // failed or the device is not open.
    int32_t ReadRawMeasurements(int32_t count, std::vector<int32_t>* counts);
    // Stops the measurements and empties the device's input and output; true when both succeeded.
    bool StopAndClear();

protected:
    // The families on the same device library (the temperature probe, the motion detector).
    GKDXZandleSource(int32_t interfaceKind, GStdObject* parent);

private:
    // The transport's lock for a command; false when it is not had in time.
    bool LockForCommand();
};

// Refreshes the device library's list of the vendor and product id and answers the names (at most
// 64; a name that is no UTF-8 decodes leniently, one too long for the library's buffer is left out).
std::vector<std::wstring> GetZedIODeviceNames(uint32_t vendorID, uint32_t productID);
