#pragma once
// The single-sensor device library as the program calls it. This stand-in finds no devices on a real
// machine; tests script it: the devices each vendor and product id lists, and failing enumerations.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SLibusbInfo;

// The library's version; 0 on success, -1 for a missing output.
int32_t ZedIO_GetDLLVersion(uint16_t* majorVersion, uint16_t* minorVersion);

// Starts and ends the library; 0 on success.
int32_t ZedIO_Init();
int32_t ZedIO_Uninit();
// The program's libusb block the library works on (not owned; null forgets it).
void ZedIO_Set_pSLibusbInfo(SLibusbInfo* info);

// Refreshes the list of available devices of the vendor and product id; the number found, or -1 when
// the enumeration failed (the list is then empty).
int32_t ZedIO_UpdateListOfAvailableDevices(uint32_t vendorID, uint32_t productID);
// Copies the name of the device at the index of the last refreshed list into the buffer of that many
// bytes (UTF-8, terminated); 0 on success, -1 for a bad index, a missing buffer or a name that does
// not fit.
int32_t ZedIO_GetNthAvailableDeviceName(int32_t index, char* buffer, int32_t bufferSize);

// ---- Measurements of a single-sensor device. Every call answers 0, or -1 for an unknown or closed
// device handle, a device that is gone, a missing output or a bad argument.
typedef intptr_t ZedIODeviceHandle;
// The device's command codes.
enum : uint8_t {
    kZedIOCmdStartMeasurements = 24,
    kZedIOCmdStopMeasurements = 25,
    // Parameter: the period as a 4-byte count of kZedIOPeriodTick, least significant byte first.
    kZedIOCmdSetMeasurementPeriod = 27,
    // Answer: the command code, then the auto-ID number of the sensor plugged in (0: none).
    kZedIOCmdGetSensorID = 28,
    // Answer (6 bytes): the status flags (kZedIOStatusMeasuring), 0, the measurements of the run not
    // yet read (least significant byte first, at most 65535), 0, 0.
    kZedIOCmdGetMeasurementStatus = 48,
    // Parameters (8 bytes): the period as a 4-byte count of kZedIOPeriodTick, then the number of
    // measurements to take, 4 bytes, both least significant byte first. The device keeps them for a
    // run it takes on its own once unplugged. Refused while it measures or for a period it cannot take.
    kZedIOCmdSetRemoteCollection = 50,
};
// Status flag: the device measures.
constexpr uint8_t kZedIOStatusMeasuring = 0x01;
// The tick of the measurement period, in seconds.
constexpr double kZedIOPeriodTick = 1e-6;
// Opens the device of that name (found by a refresh or not) and gives its handle.
int32_t ZedIO_OpenDevice(const char* name, ZedIODeviceHandle* device);
int32_t ZedIO_CloseDevice(ZedIODeviceHandle device);
// Sends a command without waiting for its answer.
int32_t ZedIO_SendCmd(ZedIODeviceHandle device, uint8_t command, const uint8_t* parameters, int32_t length);
// Waits up to timeoutMS for the answer to the last command of that code sent: 0 with up to
// *responseLength answer bytes copied (*responseLength becomes their number), -1 when none came.
int32_t ZedIO_GetCmdResponse(ZedIODeviceHandle device, uint8_t command, uint8_t* response,
                             int32_t* responseLength, int32_t timeoutMS);
// The two above in one.
int32_t ZedIO_SendCmdAndGetResponse(ZedIODeviceHandle device, uint8_t command, const uint8_t* parameters,
                                    int32_t length, uint8_t* response, int32_t* responseLength,
                                    int32_t timeoutMS);
// Takes up to capacity of the raw measurements waiting, oldest first; *read their number.
int32_t ZedIO_ReadRawMeasurements(ZedIODeviceHandle device, int32_t* counts, int32_t capacity, int32_t* read);
// One measurement taken now, whether the device measures a run or not (for live readings); a device
// whose reads fail fails this too.
int32_t ZedIO_ReadLiveRawMeasurement(ZedIODeviceHandle device, int32_t* count);
// Drops the measurements and answers waiting.
int32_t ZedIO_ClearIO(ZedIODeviceHandle device);
// The device's firmware version and its serial number as the device reports them (UTF-8, terminated)
// in buffers of that many bytes; -1 also when the device reports none or a text does not fit.
int32_t ZedIO_GetDeviceInfo(ZedIODeviceHandle device, char* version, int32_t versionSize, char* serial,
                            int32_t serialSize);

// ---- Test side.
// The devices the library finds for the vendor and product id from now on.
void ZedIOStandIn_SetDevices(uint32_t vendorID, uint32_t productID, const std::vector<std::string>& names);
// When set, every refresh fails.
void ZedIOStandIn_SetEnumerationFails(bool fails);
// Forgets every scripted device, measuring device with its handles, failure and clock, and the libusb
// block.
void ZedIOStandIn_Reset();
// Whether the library is started, and the libusb block it was handed.
bool ZedIOStandIn_IsStarted();
SLibusbInfo* ZedIOStandIn_GetLibusbInfo();

// A measuring device of that name (listed for the vendor and product id); a device of the name is
// replaced. Each start command begins run r + 1 (the first run is 1) at sample 0; sample n of a run is
// due n periods after its start (the first at once) by the clock, and its raw count is the
// generator's (called without the library's lock, on the reading thread). The period is 0.1 s until
// a period command sets one; the shortest it takes is kZedIOStandInShortestPeriod. A live measurement
// is the generator's for run 0 and the number of live measurements taken before it.
constexpr double kZedIOStandInShortestPeriod = 0.001;
using ZedIOStandInGenerator = std::function<int32_t(int64_t run, int64_t sample)>;
void ZedIOStandIn_AddMeasuringDevice(const std::string& name, uint32_t vendorID, uint32_t productID,
                                     ZedIOStandInGenerator generator);
// The clock in seconds (any origin); empty: the steady clock.
void ZedIOStandIn_SetClock(std::function<double()> clock);
// Once n samples are read in all, reads fail; the device stays listed and its other calls answer.
void ZedIOStandIn_SetFailAfterSamples(const std::string& name, int64_t samples);
// Once n samples are read in all, every call on the device fails and refreshes no longer list it.
void ZedIOStandIn_SetVanishAfterSamples(const std::string& name, int64_t samples);
// The device unplugged now: every call on it fails and refreshes no longer list it.
void ZedIOStandIn_Unplug(const std::string& name);
// What the device reports of itself: its version and serial texts (bytes as given). An empty version:
// the device reports nothing. A new measuring device reports "1.0" and its name.
void ZedIOStandIn_SetDeviceInfo(const std::string& name, const std::string& version,
                                const std::string& serial);
// The auto-ID number the device reports for the sensor plugged into it (0, the default: none).
void ZedIOStandIn_SetSensorAutoID(const std::string& name, uint8_t autoID);
// While set, the device answers no command of that code.
void ZedIOStandIn_SetCommandFails(const std::string& name, uint8_t command, bool fails);
// The answer of the device to the measurement-status command from now on, as given (any length); an
// empty one: the device's own answer.
void ZedIOStandIn_SetStatusAnswer(const std::string& name, const std::vector<uint8_t>& answer);
// The device's own start/stop button: a device that measures stops as at its stop command.
void ZedIOStandIn_PressStartStopButton(const std::string& name);
// Samples read from the device since it was added, and the runs it started; 0 for an unknown name.
int64_t ZedIOStandIn_SamplesRead(const std::string& name);
int64_t ZedIOStandIn_RunsStarted(const std::string& name);
// The remote run the device was last set up for (period in seconds, measurements); false when it
// was set up for none or is unknown.
bool ZedIOStandIn_GetRemoteCollection(const std::string& name, double* period, uint32_t* count);
// Whether the device measures now.
bool ZedIOStandIn_IsMeasuring(const std::string& name);
