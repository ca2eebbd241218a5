#pragma once
// The source of the handheld interface family (object type kTypeSourceKDXOmbrix for the handheld unit,
// kTypeSourceKDXOmbrixMini for its small USB sibling) over the multi-channel device library (its
// transport is a GOmbrixDevice). It opens its device, learns the device's firmware version and serial
// number, lists the family's free devices, and gives its collect handlers the device's measurement
// calls: stopping and clearing, counts and reads of a channel's measurements, the measurement tick
// (which the handheld motion calibration also scales raw echo times by), conversion to volts, the
// run's period, the enabled channels and commands with their replies.
//
// The measurement and command calls run on the GUI thread and on the collect worker (which holds the
// device I/O lock); a library call that finds the device not answering reports communication trouble.
// The rest is GUI thread only.

#include "collect/framework/GKDXSource.h"
#include "devices/GOmbrixDevice.h"
#include "devices/standin/QuinIO.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class GKDXOmbrixBaseSource : public GKDXSource {
public:
    GKDXOmbrixBaseSource(int32_t interfaceKind, GStdObject* parent);
    ~GKDXOmbrixBaseSource() override = default;

    // The KDXOmbrixSource or KDXOmbrixMiniSource element around the source's common part.
    void WriteToXKDXStream(std::wostream& out) override;

    bool InitDevice(const GPortRef& port) override;
    // 0 when the open device reports its firmware version (kept with its text) and its serial
    // number; -1 otherwise. A version that is not a finite number of at least 0 counts as none.
    int32_t KDXTestConnection() override;
    // The serial number the open device reports, else the one kept from its connection test.
    std::wstring GetDeviceID() const override;
    // Added without hardware: a temperature probe on channel 1.
    void AddDefaultSensors() override;

    // The device's measurement tick of the channel in seconds; NaN while the source has no device or
    // the device answers no usable tick.
    virtual double GetMeasurementTick(int32_t channelIndex) const;

    // Makes the handler that fits the collection: the digital-events handler in digital-events mode,
    // the real-time handler otherwise.
    void KDXCreateCollectHandler() override;
    // The run's handler stops the device and empties its buffers.
    void SendStopCommand() override;

    // ---- Measurements.
    // Unless the source is marked stopped, sends the stop command and waits up to 2500 ms for its
    // reply; then clears the device's replies and measurements. True on success.
    bool StopAndClearMeasurements();
    // The measurements waiting on the channel; below 0 after a failed call.
    int32_t GetNumMeasurementsAvailable(int32_t channel);
    // Reads up to count measurements of the channel: values (32-bit), times in ticks (64-bit; may be
    // null); *read the number read. 0 on success.
    int32_t ReadMeasurements(int32_t channel, int32_t* values, int64_t* times, int32_t count, int32_t* read);
    // The raw value in volts for the channel and the sensor type; NaN when the device does not answer.
    double ConvertToVolts(int32_t raw, int32_t channel, int32_t sensorType);
    // Sets up the source's rotary sensors (type 11) before a run.
    void SetupSensorsBeforeCollection();
    // Sends the period for the run, in whole device ticks (at least one), on every channel: within
    // the limits when both are above 0 and in order. The count and the flag do not change the period
    // on this family. 0 on success, the library's error otherwise.
    int32_t SetMeasurementPeriodForRun(double seconds, int32_t count, double lowLimit, double highLimit,
                                       bool flag);
    // The enable command with the 4-byte mask of the input sensors' channels; 2000 ms. True on success.
    bool EnableInputChannels();
    // A command without waiting for its reply; 0, or -1 after a failed call.
    int32_t SendCmd(uint8_t command, const uint8_t* params, int32_t paramBytes);
    // The next reply (*bytes: in the capacity, out the length) within the time-out; 0, or -1.
    int32_t GetNextResponse(uint8_t* buffer, int32_t* bytes, int32_t timeoutMS);

    // Channels 1 to 4 and the built-in 7 and 8 are analog; 5 and 6 are the digital ones.
    bool IsAnalogChannel(int32_t channel) const override;

    // ---- The built-in channels: the handheld's temperature sensor (7) and microphone (8).
    enum : int32_t { kBuiltInTemperatureChannel = 7, kBuiltInMicrophoneChannel = 8 };
    // Whether the device has the built-in channel: the handheld its temperature sensor, and its
    // microphone when usable; the mini sibling neither.
    bool HasBuiltInChannel(int32_t channel) const;
    // Whether the device's built-in microphone is usable; never on the mini sibling.
    virtual bool IsBuiltInMicrophoneUsable() const { return false; }
    // Switches a built-in channel the device has on or off; others are left alone.
    void SetBuiltInChannelOn(int32_t channel, bool on);
    bool IsBuiltInChannelOn(int32_t channel) const;
    // The sensor-map ID name of the built-in channel's sensor; empty for a channel the device lacks.
    std::wstring GetBuiltInChannelSensorIDName(int32_t channel) const;
    // The analog sockets the device has: four on the handheld, three on the mini sibling.
    virtual int32_t GetAnalogSocketCount() const { return 3; }
    // Whether the device offers a function generator; no device of the family does here.
    virtual bool HasFunctionGenerator() const { return false; }

    // ---- The latest live values, by channel (any thread).
    void SetLiveValue(int32_t channel, double value);
    // False when the channel has none.
    bool GetLiveValue(int32_t channel, double* value) const;
    void ClearLiveValues();
    size_t CountLiveValues() const;

    // The commands of the family.
    static constexpr uint8_t kCmdStartMeasurements = kQuinIOCmdStartMeasurements;
    static constexpr uint8_t kCmdStopMeasurements = kQuinIOCmdStopMeasurements;
    static constexpr uint8_t kCmdEnableChannels = kQuinIOCmdEnableChannels;
    static constexpr int32_t kStopTimeoutMS = 2500;
    static constexpr int32_t kEnableTimeoutMS = 2000;
    static constexpr int32_t kPeriodTimeoutMS = 1000;
    // The channel mask of the sensors (bits 0 to 31 by channel index; others are left out).
    static uint32_t ChannelMask(const std::vector<GKDXSensor*>& sensors);

    // The connected handhelds (mini false, kind 13) or mini interfaces (true, kind 14) that no source
    // on a port uses, by device name; kinds may be null.
    static void GetUnusedPortsOfType(bool mini, bool asMenuText, std::vector<std::wstring>* names,
                                     std::vector<int32_t>* kinds);
    // Whether the device library lists a mini interface at the location, used by a source or not.
    static bool IsMiniInterfaceAt(const std::wstring& location);
    // The free handhelds, then the open handheld sources with data kept on the device (their
    // descriptions and IDs).
    static void GetRemoteRetrievalNames(bool asMenuText, std::vector<std::wstring>* names,
                                        std::vector<int32_t>* kinds, std::vector<std::wstring>* remoteNames,
                                        std::vector<uint32_t>* remoteIDs);

protected:
    QuinIODeviceHandle GetDeviceHandle() const;
    GOmbrixDevice* GetOmbrixDevice() const;
    // The calls on one service of the device (the device's handle or its audio service's).
    bool StopAndClearOn(QuinIODeviceHandle service);
    int32_t CountOn(QuinIODeviceHandle service, int32_t channel);
    int32_t ReadOn(QuinIODeviceHandle service, int32_t channel, int32_t* values, int64_t* times,
                   int32_t count, int32_t* read);
    int32_t SetPeriodOn(QuinIODeviceHandle service, double seconds);
    bool EnableChannelsOn(QuinIODeviceHandle service, uint32_t mask);
    int32_t SendCmdOn(QuinIODeviceHandle service, uint8_t command, const uint8_t* params, int32_t paramBytes);
    int32_t GetNextResponseOn(QuinIODeviceHandle service, uint8_t* buffer, int32_t* bytes, int32_t timeoutMS);
    // Reports trouble when the library found the device not answering; answers the result.
    int32_t Checked(int32_t result, const char* function);

private:
    mutable std::mutex fLiveLock;
    std::map<int32_t, double> fLiveValues;
    bool fTemperatureOn = false;
    bool fMicrophoneOn = false;
};
