#pragma once
// The multi-channel device library as the program calls it. This stand-in finds no devices on a real
// machine; tests script it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SLibusbInfo;

typedef intptr_t QuinIOHandle;
typedef intptr_t QuinIOSnapshotHandle;
typedef intptr_t QuinIODeviceHandle;

// Device types and transports of the enumeration calls.
enum : int32_t {
    kQuinIODeviceTypeHandheld = 5,
    kQuinIODeviceTypeMini = 12,
    kQuinIOTransportUSB = 1,
};

// Starts the library; returns a non-zero handle, or 0 when the library does not start.
QuinIOHandle QuinIO_Init();
// Gives a handle back; 0 on success, -1 for a handle the library did not give out.
int32_t QuinIO_Uninit(QuinIOHandle handle);

// Sets the library's debug trace threshold (1 lowest ... 100 high); 0 on success, -1 for an
// unknown handle.
int32_t QuinIO_Diags_SetDebugTraceThreshold(QuinIOHandle handle, int32_t threshold);

// The library's version; 0 on success, -1 for an unknown handle or a missing output.
int32_t QuinIO_GetDLLVersion(QuinIOHandle handle, uint16_t* majorVersion, uint16_t* minorVersion);

// The program's libusb block the library works on (not owned); 0, or -1 for an unknown handle.
int32_t QuinIO_Set_pSLibusbInfo(QuinIOHandle handle, SLibusbInfo* info);

// Looks for devices of the type on the transport; the number found, or -1 when the search failed or
// the handle is unknown.
int32_t QuinIO_SearchForDevices(QuinIOHandle handle, int32_t deviceType, int32_t transport);
// Opens a snapshot of the devices of the type that the last search found; 0 with the snapshot and its
// number of entries, -1 for an unknown handle or a missing output.
int32_t QuinIO_OpenDeviceListSnapshot(QuinIOHandle handle, int32_t deviceType, QuinIOSnapshotHandle* snapshot,
                                      int32_t* count);
// Copies the name of the entry into the buffer of that many bytes (UTF-8, terminated); 0 on success,
// -1 for an unknown snapshot, a bad index, a missing buffer or a name that does not fit.
int32_t QuinIO_DeviceListSnapshot_GetNthEntry(QuinIOSnapshotHandle snapshot, int32_t index, char* buffer,
                                              int32_t bufferSize);
// 0, or -1 for an unknown snapshot.
int32_t QuinIO_CloseDeviceListSnapshot(QuinIOSnapshotHandle snapshot);

// ---- Measurements of a multi-channel device. Every call answers 0, or -1 for an unknown or closed
// device handle, a device that is gone, a missing output or a bad argument.
// Opens the device of that name (found by a search or not) and gives its handle.
int32_t QuinIO_OpenDevice(QuinIOHandle handle, const char* name, QuinIODeviceHandle* device);
int32_t QuinIO_CloseDevice(QuinIODeviceHandle device);
// The time between rows in seconds: above 0 and finite; refused while measurements run.
int32_t QuinIO_Measurements_SetPeriod(QuinIODeviceHandle device, double seconds);
// The device clock's tick in seconds.
int32_t QuinIO_Measurements_GetTick(QuinIODeviceHandle device, double* seconds);
// Starts a new stream of rows at row 0 and device time 0; a running stream starts again.
int32_t QuinIO_Measurements_Start(QuinIODeviceHandle device);
// Stops the stream; rows that came due before stay readable.
int32_t QuinIO_Measurements_Stop(QuinIODeviceHandle device);
// The rows waiting to be read.
int32_t QuinIO_Measurements_GetCount(QuinIODeviceHandle device, int32_t* rows);
// Takes up to maxRows waiting rows: times[r] is row r's device time in seconds, values[r * channels + c]
// its value on channel c; *rowsRead the number taken.
int32_t QuinIO_Measurements_Read(QuinIODeviceHandle device, int32_t maxRows, double* times, double* values,
                                 int32_t* rowsRead);
int32_t QuinIO_Measurements_GetChannelCount(QuinIODeviceHandle device, int32_t* channels);
// The device's firmware version and serial number as it reports them (UTF-8, terminated) in buffers
// of that many bytes; -1 also when it reports none or a text does not fit.
int32_t QuinIO_Device_GetInfo(QuinIODeviceHandle device, char* version, int32_t versionSize, char* serial,
                              int32_t serialSize);

// ---- Per-channel calls of a handheld-family device. A device has two services: the device handle
// itself and its audio service (QuinIO_Device_OpenAudioService), each with its own channels,
// measurement period, commands and replies; the calls below take either handle. Unless said
// otherwise a call answers 0, kQuinIOErrorNoAnswer for an unknown or closed handle, a device that is
// gone or does not answer, and kQuinIOErrorBadArgument for a missing output or a bad argument.
enum : int32_t {
    kQuinIOErrorNoAnswer = -1,
    kQuinIOErrorBadArgument = -2,
    // The device answered the command with a refusal.
    kQuinIOErrorRefused = -3,
    // A period the device cannot measure at, or a change of the period while it measures.
    kQuinIOErrorBadPeriod = -4,
};
// The device's commands the program sends.
enum : uint8_t {
    kQuinIOCmdStartMeasurements = 24,
    kQuinIOCmdStopMeasurements = 25,
    kQuinIOCmdEnableChannels = 44,
    kQuinIOCmdBatteryStatus = 80,
};
// The audio service of the device (the handheld unit has one, the mini interface none); closed with
// QuinIO_CloseDevice, and with the device.
int32_t QuinIO_Device_OpenAudioService(QuinIODeviceHandle device, QuinIODeviceHandle* audio);
// The measurements waiting on the channel, or an error (below 0).
int32_t QuinIO_Device_GetNumMeasurementsAvailable(QuinIODeviceHandle device, int32_t channel);
// Takes up to maxCount waiting measurements of the channel, oldest first: values[i] the 32-bit value,
// times[i] (times may be null) its device time in ticks; *count the number taken.
int32_t QuinIO_Device_ReadMeasurements(QuinIODeviceHandle device, int32_t channel, int32_t* values,
                                       int64_t* times, int32_t maxCount, int32_t* count);
// The channel's raw value in volts for a sensor of that type.
int32_t QuinIO_Device_ConvertToVoltage(QuinIODeviceHandle device, int32_t channel, int32_t raw,
                                       int32_t sensorType, double* volts);
// The time between measurements in seconds, on every channel for channel -1; kQuinIOErrorBadPeriod
// while the device measures or below its shortest period.
int32_t QuinIO_Device_SetMeasurementPeriod(QuinIODeviceHandle device, int32_t channel, double seconds,
                                           int32_t timeoutMS);
// Seconds per tick of the channel's device times.
int32_t QuinIO_Device_GetMeasurementTick(QuinIODeviceHandle device, int32_t channel, double* seconds);
// Sends the command with its parameter bytes (params may be null for none); its reply waits for
// QuinIO_Device_GetNextResponse.
int32_t QuinIO_Device_SendCmd(QuinIODeviceHandle device, uint8_t command, const uint8_t* params,
                              int32_t paramBytes);
// The oldest waiting reply: its bytes into buffer (*bytes: in the capacity, out the length; longer
// replies are cut), waiting up to timeoutMS; kQuinIOErrorRefused when the device refused the
// command (the reply is taken), kQuinIOErrorNoAnswer when no reply comes.
int32_t QuinIO_Device_GetNextResponse(QuinIODeviceHandle device, uint8_t* buffer, int32_t* bytes,
                                      int32_t timeoutMS);
// Discards the replies waiting.
int32_t QuinIO_Device_ClearIO(QuinIODeviceHandle device);
// Discards the measurements waiting on every channel.
int32_t QuinIO_Device_ClearMeasurements(QuinIODeviceHandle device);

// ---- Test side.
// The version the library reports from now on (1.3 until then and after a reset).
void QuinIOStandIn_SetDLLVersion(uint16_t majorVersion, uint16_t minorVersion);
// The threshold last set (100 until then).
int32_t QuinIOStandIn_GetDebugTraceThreshold();
// The devices of the type that searches find from now on.
void QuinIOStandIn_SetDevices(int32_t deviceType, const std::vector<std::string>& names);
// What the device reports of itself (bytes as given); an empty version: nothing. A new measuring
// device reports "1.0" and its name.
void QuinIOStandIn_SetDeviceInfo(const std::string& name, const std::string& version,
                                 const std::string& serial);
// When set, every search fails.
void QuinIOStandIn_SetSearchFails(bool fails);
// A measuring device of that name with 1 to kQuinIOStandInMaxChannels channels, whose channel values
// the generator gives (called without the library's lock, on the reading thread); a device of the name
// is replaced. Its rows come due by the clock, without a row limit or failures, every period (0.1 s
// until set) with device time row * period.
enum : int32_t { kQuinIOStandInMaxChannels = 64 };
using QuinIOStandInGenerator = std::function<double(int64_t row, int32_t channel)>;
void QuinIOStandIn_AddMeasuringDevice(const std::string& name, int32_t channels,
                                      QuinIOStandInGenerator generator);
// How rows come due: by the clock (row n once n periods have passed since the start, the first at once)
// or as fast as they are read (every read may take up to its maximum of new rows; with no row limit
// the count answers kQuinIOStandInFastRowsWaiting).
enum QuinIOStandInTiming : int32_t { kQuinIOStandInClock = 0, kQuinIOStandInAsFastAsRead = 1 };
enum : int32_t { kQuinIOStandInFastRowsWaiting = 1000 };
void QuinIOStandIn_SetTiming(const std::string& name, QuinIOStandInTiming timing);
// The clock of the clock timing in seconds (any origin); empty: the steady clock.
void QuinIOStandIn_SetClock(std::function<double()> clock);
// A stream makes no more than n rows (negative: no limit).
void QuinIOStandIn_SetRowLimit(const std::string& name, int64_t rows);
// Once n rows are read in all, every call on the device fails and searches no longer find it.
void QuinIOStandIn_SetVanishAfterRows(const std::string& name, int64_t rows);
// Once n rows are read in all, reads fail; the device stays listed and its other calls answer.
void QuinIOStandIn_SetFailAfterRows(const std::string& name, int64_t rows);
// Device times from the script (called without the lock) in place of row * period.
void QuinIOStandIn_SetTimeScript(const std::string& name, std::function<double(int64_t row)> script);
// Rows read from the device since it was added; 0 for an unknown name.
int64_t QuinIOStandIn_RowsRead(const std::string& name);
// Forgets the scripted devices, the measuring devices with their handles, the clock and failures.
void QuinIOStandIn_Reset();
// Snapshots opened and not closed.
int32_t QuinIOStandIn_GetOpenSnapshotCount();

// ---- Test side of the per-channel calls. service: 0 the device, 1 its audio service. Measurements
// come due on the stand-in's clock (QuinIOStandIn_SetClock) while the service measures: the channel's
// sample n once n periods have passed since the start command (the first at once), with the device
// time n * period in ticks; only channels enabled by the last enable command measure. A start begins
// the numbering at 0 again; a stop keeps what came due.
enum : int32_t { kQuinIOStandInMainService = 0, kQuinIOStandInAudioService = 1 };
// The shortest period the devices measure at (s) and their tick (s).
constexpr double kQuinIOStandInShortestPeriod = 1e-4;
constexpr double kQuinIOStandInTick = 1e-6;
// One microvolt per count: volts = raw * kQuinIOStandInVoltsPerCount.
constexpr double kQuinIOStandInVoltsPerCount = 1e-6;
using QuinIOStandInSampleGenerator = std::function<int32_t(int64_t sample)>;
// The channel measures the generator's values (called without the library's lock); an empty generator
// ends its measurements.
void QuinIOStandIn_SetChannelSamples(const std::string& name, int32_t service, int32_t channel,
                                     QuinIOStandInSampleGenerator generator);
// Events (state, device time in ticks) the channel has waiting from now on, after those it has.
struct SQuinIOStandInEvent {
    int32_t state;
    int64_t ticks;
};
void QuinIOStandIn_AddEvents(const std::string& name, int32_t service, int32_t channel,
                             const std::vector<SQuinIOStandInEvent>& events);
// Replies to the command carry these bytes (an empty reply until set), or the command is refused.
void QuinIOStandIn_SetCommandReply(const std::string& name, int32_t service, uint8_t command,
                                   const std::vector<uint8_t>& reply);
void QuinIOStandIn_SetCommandRefused(const std::string& name, int32_t service, uint8_t command, bool refused);
// Whether the device has an audio service (true for a new device).
void QuinIOStandIn_SetHasAudioService(const std::string& name, bool has);
// Once n measurements are read in all (both services, every channel), the device stops answering
// (silent: it stays listed) or is gone (vanishes: searches no longer find it). Negative: never.
void QuinIOStandIn_SetSilentAfterMeasurements(const std::string& name, int64_t measurements);
void QuinIOStandIn_SetVanishAfterMeasurements(const std::string& name, int64_t measurements);
// Measurements read from the device since it was added (every service and channel).
int64_t QuinIOStandIn_MeasurementsRead(const std::string& name);
// The commands the service was sent, in order, with their parameter bytes.
struct SQuinIOStandInCommand {
    uint8_t command;
    std::vector<uint8_t> params;
};
std::vector<SQuinIOStandInCommand> QuinIOStandIn_SentCommands(const std::string& name, int32_t service);
// The service's period (s) as last set.
double QuinIOStandIn_GetPeriod(const std::string& name, int32_t service);
// For outside input of any kind: from now on the scripts answer the device's count and read calls
// (called without the library's lock). The count script's answer is the count call's; the read
// script writes at most maxCount values (and times, when given) and answers the read's result with
// *count as it reports it. Empty scripts: the device's own answers.
using QuinIOStandInCountScript = std::function<int32_t(int32_t service, int32_t channel)>;
using QuinIOStandInReadScript = std::function<int32_t(int32_t service, int32_t channel, int32_t maxCount,
                                                      int32_t* values, int64_t* times, int32_t* count)>;
void QuinIOStandIn_SetReplyScripts(const std::string& name, QuinIOStandInCountScript count,
                                   QuinIOStandInReadScript read);
