#pragma once
// The source of the wireless dynamics sensor (object type kTypeSourceKDXWendrix), a framed-packet
// device reached over Bluetooth. It supplies what the framed-packet base leaves to a family: the
// device's millisecond tick and period limits, the conversion of raw counts, the size of its memory;
// it opens its device with the sync command before any other, stops and empties the device, builds
// the channel mask of its sensors and checks the battery. Channel 7 is measured through channel 1's
// readings unless the device measures channel 7 on its own.
//
// This platform has no Bluetooth transport: the source's device never opens, and port searches find
// nothing.
//
// GKDXWendrixSource_Remote.cpp holds the runs logged in the sensor's memory (their retrieval and
// deletion), the texts of its remote set-up and the probe of a port when its connection is retried.
//
// GUI thread, as its base; its collect handler's worker uses the command and buffer operations.

#include "collect/framework/GKDXBlobSource.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class GCollectionRecord;
struct SWendrixRetrieveDlgRecord;

class GKDXWendrixSource : public GKDXBlobSource {
public:
    // Command codes of the device beside those its base knows.
    enum : uint8_t { kCmdStatus = 16 };
    static constexpr int32_t kStopTimeoutMS = 2500;
    static constexpr int32_t kStatusTimeoutMS = 2000;
    static constexpr int32_t kSyncTimeoutMS = 2000;
    static constexpr int32_t kStatusBytes = 39;
    // One tick of the device's clock and its period limits, in seconds.
    static constexpr double kTick = 0.001;
    static constexpr double kShortestPeriod = 0.001;
    static constexpr double kLongestPeriod = 3600.0;
    static constexpr int32_t kMaxMemoryAddress = 32767;
    static constexpr int32_t kChannelCount = 8;
    // Raw counts in the sensors' input units: raw x gain + offset.
    static constexpr double kGain = 0.001;
    static constexpr double kOffset = 0.0;
    static constexpr double kChannel7Gain = 0.001;
    static constexpr double kChannel7Offset = 0.0;

    explicit GKDXWendrixSource(GStdObject* parent);
    ~GKDXWendrixSource() override;

    // ---- Device.
    // Makes the source's transport when it has none (none works on this platform), then the
    // framed-packet set-up.
    // The family's element around the common source elements.
    void WriteToXKDXStream(std::wostream& out) override;
    bool InitDevice(const GPortRef& port) override;
    // Opens the device; once open, the sync command goes out before any other.
    void OpenDevice(const GPortRef& port) override;
    // The sync command and its answer; 0 when the device answered.
    int32_t SendSync();
    // Added without hardware: the sensor's force channel (channel 1).
    void AddDefaultSensors() override;
    int32_t GetFirstChannel() const override { return 0; }
    int32_t GetLastChannel() const override { return kChannelCount - 1; }

    // ---- What the framed-packet base leaves to the family.
    double GetMeasurementTick() const override { return kTick; }
    double GetMinimumMeasurementPeriod(int32_t channel) const override;
    double GetMaximumMeasurementPeriod(int32_t channel) const override;
    double ConvertToVoltage(int32_t raw, int32_t channel, int32_t probeType) override;
    int32_t GetMaxNonVolatileMemAddr(int32_t channel) override;
    // Remembers the channels to measure; 0.
    int32_t SetSensorMask(uint32_t mask) override;
    uint32_t GetSensorMask() const { return fSensorMask; }
    // Channel 7 reads channel 1's values unless the device measures channel 7 on its own.
    std::vector<int32_t> ReadAllMeasurements(int32_t channel, int32_t maximum) override;

    // ---- Family operations.
    // The stop command (2500 ms), then every channel buffer emptied; true when both succeeded.
    bool StopMeasurements();
    // Bit n for each of the source's sensors on channel n; a sensor on channel 7 sets bits 1 and 2
    // instead. A channel past 7 is reported and left out.
    uint8_t ComputeChannelMaskFromActiveSensors() const;
    // False only when the status command (2000 ms) is answered with bit 0x4 or 0x8 of its first byte.
    bool IsBatteryStatusOK() override;
    // Stops the source, deletes its old handler and gives it a wireless-sensor handler.
    void KDXCreateCollectHandler() override;
    // In the event modes IDSX_WENDRIX_EVENTS_PERIOD (0.1 s when missing, not a number or infinite);
    // otherwise the nearest legal period of the effective sample period of the settings.
    double GetRealSamplePeriod(const GCollectionRecord& record) const override;
    // The length of one tick of the sample period, in seconds.
    static double GetMeasurementPeriodUnit() { return kTick; }

    // What the device reported of its channel 7: measured on its own (own gain and offset, own
    // readings) or through channel 1.
    bool IsChannel7Own() const { return fChannel7Own; }
    void SetChannel7Own(bool own) { fChannel7Own = own; }

    // ---- Ports. This platform has no Bluetooth discovery: no free ports are found.
    // The free wireless-sensor ports with their kinds, then the open sources of the family that hold
    // logged runs (descriptions and source IDs). Lists may be null.
    static void GetRemoteRetrievalNames(bool asMenuText, std::vector<std::wstring>* names,
                                        std::vector<int32_t>* kinds, std::vector<std::wstring>* remoteNames,
                                        std::vector<uint32_t>* remoteIDs);
    // Fills the list with the ports the user picked from a discovery; none here (false).
    static bool ScanForDevices(std::vector<GPortRef>* ports);
    // True with the port filled when a known Bluetooth port has that extra text (or location).
    static bool FindKnownPortByName(const std::wstring& name, GPortRef* port);
    static bool FindKnownPortByLocation(const std::wstring& location, GPortRef* port);

    // ---- Logged runs, remote set-up and reconnection (GKDXWendrixSource_Remote.cpp). The device
    // transactions are virtual: this platform has none, tests script them.
    enum : int32_t { kRetrieveModeRetrieve = 0, kRetrieveModeManageMemory = 1 };
    // Describes the runs logged in the sensor's memory (under the name given, else the source's
    // description), opens the retrieval dialog and, when it is confirmed, retrieves the runs marked
    // for retrieval, then deletes the runs marked for deletion, never one whose retrieval failed.
    // The runs retrieved (indexes) go to the list when there is one. True when the dialog was
    // confirmed; false too when the device gave no run list or an unsound one (traced).
    bool DoRetrieve(int32_t mode, std::vector<uint32_t>* retrieved, const std::wstring* name);
    // The device's list of logged runs into the record's run lists and capacity; true when read.
    virtual bool ReadLoggedRuns(SWendrixRetrieveDlgRecord* record);
    // One logged run read from the device, or deleted from its memory; true when it succeeded.
    virtual bool RetrieveLoggedRun(size_t run);
    virtual bool DeleteLoggedRun(size_t run);
    // The remote set-up dialog on this source; true when the user confirmed it.
    bool RunRemoteSetupDialog() override;
    // The texts of the remote set-up dialog.
    std::wstring GetDescriptionForRemoteSettings() const;
    std::wstring GetDescriptionForRemoteTrigger() const;
    std::wstring GetBatteryStatusText();
    std::wstring GetRemoteSensorNamesText() const;
    // The sensor's disable-stop setting (its stop button ignored while it logs) as the device holds
    // it; without a device the source's own flag.
    virtual bool ReadDisableStopSetting();
    bool GetDisableStop() const { return fDisableStop; }
    void SetDisableStop(bool disable) { fDisableStop = disable; }
    // Whether a sensor answers at the port: a device opened there answers the sync command (it is
    // closed again), or a Bluetooth search finds the port's location.
    virtual bool ProbeDeviceAt(const GPortRef& port);
    static bool FindPortBySearch(const GPortRef& port);

private:
    uint32_t fSensorMask = 0;
    bool fChannel7Own = false;
    bool fDisableStop = false;
};
