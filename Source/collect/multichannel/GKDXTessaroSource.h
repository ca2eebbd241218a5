#pragma once
// A source of the older multi-channel interface family (object type 32). It holds its enhanced-timing
// flag, which the collection settings write and older documents switch on, switches the interface's
// power around a collection, and offers the commands and readings its collect handlers use: the bare
// and stop commands, channel set-up, motion-detector undersampling, the deferred sampling command,
// channel readings for live values and the last status record.
//
// GUI thread, except what the collect handler's worker calls: the commands, the channel readings,
// ProcessDeferredCommand and GetLastStatusValue (the status record is under its own lock).
//
// Its sources: GKDXTessaroSource.cpp (construction, ports), GKDXTessaroSource_Commands.cpp (the
// commands), GKDXTessaroSource_Readings.cpp (sample periods, readings, status record),
// GKDXTessaroSource_Document.cpp (element and settings), GKDXTessaroSource_Connection.cpp
// (transport, connection, interface reset, firmware), GKDXTessaroSource_Channels.cpp (channel model,
// auto-ID, limits and the handler choice), GKDXTessaroSource_RemoteTexts.cpp (texts of the remote
// set-up), GKDXTessaroSource_Power.cpp (power, identify, digital outputs, device number),
// GKDXTessaroSource_Status.cpp (the status request), GKDXTessaroSource_SensorMemory.cpp (writing a
// sensor's memory), GKDXTessaroSource_DataLists.cpp (data lists and the archive list),
// GKDXTessaroSource_RemoteSetup.cpp (stand-alone set-up), GKDXTessaroSource_RemoteData.cpp (the
// logged run), GKDXTessaroSource_RemoteSetupDialog.cpp (the remote set-up dialog and its texts).

#include "collect/framework/GKDXSource.h"

#include "core/OSThreads.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

// The analog input that also carries the analog output.
constexpr int32_t kAnalogOutSharedChannel = 4;
// The deferred command that sends a new real-time sampling command (3, delta t, -1, 0).
constexpr int32_t kDeferredTessaroSampling = 3;
// Values of the interface's status record.
constexpr size_t kTessaroStatusValues = 17;
// The collect handler a run of the interface needs.
enum : int32_t {
    kTessaroHandlerSlowRT = 0,
    kTessaroHandlerRT = 1,
    kTessaroHandlerNRT = 2,
    kTessaroHandlerDigitalRT = 3,
};
// Message 19: the interface's error value from its status, in an information box.
constexpr int32_t kMsgTessaroShowStatusError = 19;
// Bounds on what the interface reports of its data lists.
constexpr int32_t kMaxTessaroDataLists = 1000;
constexpr int32_t kMaxTessaroDataListValues = 100000;
// The header values that mark the archive list.
constexpr double kTessaroArchiveHeaderA = 1.23456;
constexpr double kTessaroArchiveHeaderB = 9.87654;

class GKDXTessaroSource : public GKDXSource {
public:
    explicit GKDXTessaroSource(GStdObject* parent);
    ~GKDXTessaroSource() override;

    // ---- Document element and messages (GKDXTessaroSource_Document.cpp).
    // The KDXTessaroSource element: the source's common part, then the enhanced-timing flag.
    void WriteToXKDXStream(std::wostream& out) override;
    // The enhanced-timing flag (set only by the content "1"); every other tag is the common part's.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    // Message 19: the status is asked for again and its error value shown in an information box.
    int32_t Message(int32_t messageID, void* data) override;

    // ---- Transport and connection (GKDXTessaroSource_Connection.cpp).
    // Keeps the port; makes the transport of its type (serial 0, USB 2) when the port names a device.
    // Always true: a port without a transport leaves the source without one.
    bool InitDevice(const GPortRef& port) override;
    // The power-saving command first (traced when it fails), then the transport goes.
    void DeleteDevice() override;
    // After a good connection test: the bare command, then power always on.
    void PrepareDeviceForUse() override;
    // A serial line reads what has come and talks at 38400 baud; other transports are left alone.
    void ConfigureSerialDevice(GDeviceIO* device) override;
    // Asks for the status: 0 with value 0 as the device version, -1 when no good record came.
    int32_t KDXTestConnection() override;
    // 5 ms without a device or on USB, else 500 ms: the pause after a data-list or memory command.
    int32_t GetDataListPause() const;
    // "s{0}\r" with a 100 ms pause.
    void ResetInterface() override;
    // Reset, every sensor set up again, power always on, the analog output again, then the status.
    void RestoreInterfaceSetup();
    bool SupportsFirmwareUpdate() const override { return true; }
    double GetRequiredFirmwareVersion() const override;
    std::wstring GetFirmwareFilePattern() const override;
    // The newest matching firmware file, searched once per process (until one is found).
    std::wstring GetFirmwareFilePath() const override;
    double GetFirmwareFileVersion() const override;
    // ---- Firmware download: a new GFirmwareUpdaterTessaro for this source.
    std::unique_ptr<GFirmwareUpdater> CreateFirmwareUpdater() override;

    // Channel 4 carries the analog output too.
    bool IsAnalogOutChannel(int32_t channel) const override;
    // An older-interface donor's enhanced timing carries over.
    void TakeSettingsFromSource(uint32_t sourceID) override;
    // The free serial ports (kind 0) and bulk-pipe USB interfaces (kind 2) no source on a port uses.
    static void GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                               std::vector<int32_t>* kinds);

    // Unless a collection runs: power always on ("s{102,-1}") while enhanced timing is set, the
    // analog output runs, or a sensor of the source needs a warm-up time or sits on a digital-output
    // channel; power saving ("s{102,0}") otherwise. Live readouts pause while it is sent.
    void SavePowerMode() override;
    // Power always on, when the source sits on a port and its device is open.
    void PowerAlwaysOn() override;

    bool GetEnhancedTiming() const { return m_bEnhancedTiming; }
    // A new source's enhanced timing, before it takes another's.
    static constexpr bool kNewEnhancedTiming = true;
    void SetEnhancedTiming(bool on) { m_bEnhancedTiming = on; }

    // ---- Commands (GKDXTessaroSource_Commands.cpp). Each answers KDXCommandToInterface's result.
    // The pause after a command: 5 ms without a device or on USB, else the serial pause.
    int32_t GetCommandPause() const;
    // "s\r" with the command pause.
    int32_t SendBareCommand();
    // "s{6,0}\r" with a 100 ms pause.
    void SendStopCommand() override;
    // The sensor's channel set-up command with the command pause (nothing for a command that is empty);
    // on a serial line the pause passes off the GUI thread.
    void SetupSensor(GKDXSensor* sensor) override;
    // Channel set-up (1, channel ID, 0) for a channel 1 to 6, unless it is the analog-output channel
    // and force is false.
    int32_t ClearChannel(int32_t channel, bool force);
    // For a motion detector on the channel: its undersampling flag (factor above 1) and the
    // undersampling command (106, channel ID, factor).
    void SetMotionDetectorUndersample(int32_t channel, int32_t factor) override;
    // Kind 3: the real-time sampling command for the record's delta t, with the record's pause.
    void ProcessDeferredCommand(const SDeferredCommand& command) override;

    // ---- Channel model, auto-ID and the handler choice (GKDXTessaroSource_Channels.cpp).
    // Channels 1-4 analog (type 0), 5 and 6 digital (type 1); another index is a fault and answers 0.
    int32_t KDXGetChannelType(int32_t channel) const override;
    // 0 for channel 5, 1 for channel 6; another index is a fault and answers 0.
    int32_t GetDigitalIndexFromChannelIndex(int32_t channel) const override;
    bool IsAnalogChannel(int32_t channel) const override;
    bool IsDigitalChannel(int32_t channel) const override;
    int32_t GetFirstChannel() const override { return 1; }
    int32_t GetLastChannel() const override { return 6; }
    // The channel's command ID; a digital sensor other than a motion detector sorts by its
    // digital-event ID.
    int32_t GetSensorOrder(const GKDXSensor* sensor) const override;
    bool SupportsAnalogOut() const override { return true; }
    // The analog-output command of the source's setting (after the bare command); the output counts as
    // running unless its waveform is 0 (off).
    void SendAnalogOut() override;
    // The output off (waveform 0, amplitude 1, frequency 2).
    void StopAnalogOut() override;
    bool IsAnalogOutOn() const { return fAnalogOutOn; }
    std::wstring GetChannelFullName(int32_t channel) const override;
    std::wstring GetChannelShortName(int32_t channel) const override;
    int32_t GetAnalogOutChannel() const override { return kAnalogOutSharedChannel; }
    // Below 0.004 s the interface stores the run rather than streaming it.
    bool IsHighSpeedDeltaT(double deltaT) const override;
    // The samples a channel the interface stores: 12,287.
    int32_t GetMaximumSamplesInDevice() const override;
    // The interface's start latency (ms): IDSX_SYNCHRONIZATION_TESSARO.
    uint32_t GetSynchronizationDelay() const override;
    // Readings averaged a sample: the period times 100, 1 to 1000.
    int32_t GetEventsOversampleCount(double samplePeriod) const override;
    // The channel's auto-ID number from the channel query; false without an open device, while a
    // run collects, or without a number in the reply.
    bool QueryChannelForID(int32_t channel, int32_t* autoID) override;
    // Six entries, channels 1 to 6, named from the catalogue; the list is emptied when the reply does
    // not hold exactly six numbers. Every sensor is set up again afterwards. Called on the GUI thread,
    // it holds the live readouts stopped and, on a serial line, waits for the reply off that thread,
    // which goes on handling its events; on a collect handler's worker it asks there.
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override;
    // Added without hardware: a temperature probe on the first analog channel.
    void AddDefaultSensors() override;
    // The same, first waking the interface (bare command, reset unless it holds a stored run, power on).
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values, bool prepare);
    // Zeroes the sensors on the channels at the mean of IDSX_AVERAGE_9_COMMANDS_ZERO readings (a
    // reading that fails counts as 0); a motion detector's mean passes only its unit conversion. On a
    // serial line the readings are taken off the GUI thread; the sensors are zeroed on it.
    int32_t KDXZeroSensors(const std::vector<int32_t>& channels) override;
    // A smart sensor's 128-byte memory through the channel commands: -1 for a channel without an
    // identified sensor with memory or a reply that is not 128 bytes (integers 0 to 255), the error
    // of a set-up command that fails, else 0. The interface is set up again afterwards. On a serial
    // line it runs off the GUI thread, which goes on handling its events.
    int32_t KDXReadSensorDDSMemoryBlock(int32_t channel, DDSRecord& bytes, int32_t extra) override;
    // ---- Texts of the remote set-up (GKDXTessaroSource_RemoteTexts.cpp).
    // The battery of the held status (very low without one).
    std::wstring GetBatteryStatusText() const;
    // The mean current of the remote-capable sensors, one decimal; empty without one.
    std::wstring GetSensorCurrentRequirementsText() const;
    // The longest warm-up time of the remote-capable sensors; empty when none needs one.
    std::wstring GetWarmupTimeText() const;
    // The framework's answer, and on firmware older than IDSX_MIN_TESSARO_OS_VERSION_FOR_SENSOR_POLLING
    // no sensor of the source among the names listed from IDSX_SENSOR_POLLING_BAD_SENSOR1 up to
    // IDSX_SENSOR_POLLING_LAST_BAD_SENSOR.
    bool IsSensorPollingAllowed() const override;
    // kTessaroHandler... for the brain's collection settings.
    int32_t ChooseCollectHandlerKind() const;

    // ---- Sample periods (GKDXTessaroSource_Readings.cpp).
    // The shortest period for a run of that length: 0.1 ms a sensor sampled together (0.02 ms for one),
    // 20 ms for motion detectors alone, and what the interface's memory of 12,287 samples a channel
    // allows for the analog and motion channels.
    double GetShortestSamplePeriod(double duration, bool sampleAtZero, bool triggered) const override;
    // The events' period in the event modes; else the settings' delta t, no shorter than the shortest,
    // as the interface rounds it (at least 10 ms for a rotary sensor on an interface too old for faster).
    double GetRealSamplePeriod(const GCollectionRecord& record) const override;

    // ---- Readings (GKDXTessaroSource_Readings.cpp).
    // The mean of the readings that arrive of count single readings of the channel into *value (NaN
    // without a device, a sensor or any reading); a motion detector's mean gets the air-temperature
    // correction.
    void ReadChannelInputValue(int32_t channel, double* value, int32_t count);
    // The mean of the live-readout (or calibration) number of readings; true when it is finite.
    bool QueryForLiveData(int32_t channel, double* value) override;
    // The value at position of the last status record; NaN without one or without its lock.
    double GetLastStatusValue(size_t position) const;
    // Replaces the status record (one of 17 values, or none), under its lock; false without the lock.
    bool SetLastStatusRecord(const std::vector<double>& values);
    void KDXCreateCollectHandler() override;

    // ---- Power, identify, digital outputs and device number (GKDXTessaroSource_Power.cpp).
    // Whether the last power command these operations sent kept the interface powered.
    bool IsPowerKeptOn() const { return fPowerKeptOn; }
    // The digital control unit's outputs ("Pylox" sensors) all go off. On a serial line the commands'
    // pauses pass off the GUI thread, as for the analog output and the device number.
    void StopAllDigitalOut() override;
    // The interface keeps the number of the text (6, 5, number) as its device number.
    void SetSleepTime(const std::wstring& text) override;
    // Unless the source collects: ten passes of colours and the three lamps blinking in turn, on a
    // serial line off the GUI thread.
    void Identify() override;

    // The 128-byte image in sixteen block commands on the channel, the progress moving 30, 34 ... 90
    // and then 99; the interface's set-up is restored in every case. The last command's result (0 when
    // all went through). On a serial line each step runs off the GUI thread, which shows the progress
    // between them.
    int32_t KDXWriteSensorDDSMemoryBlock(int32_t channel, const DDSRecord& bytes, GProgressMonitor* progress,
                                         int32_t extra) override;

    // ---- The status record (GKDXTessaroSource_Status.cpp).
    // Asks the interface for a new record; true when 17 good values are held afterwards.
    bool GetStatus();
    // Requests the status: true when value 2 (the battery) is 0, or when the request fails. On a
    // serial line the request runs off the GUI thread, which goes on handling its events.
    bool IsBatteryStatusOK() override;
    // Value 16 of the held record (requested first when none is held), up to 12 significant digits.
    std::wstring GetDeviceID() const override;
    // The held record's firmware (value 0) is older than 6.0627, both at six significant digits.
    bool HasOlderRemoteFirmware() const;

    // ---- Data lists and the archive list (GKDXTessaroSource_DataLists.cpp). Each answers 0, the
    // device's failing result, or -1 for a reply that is short, unreadable or out of bounds (then no
    // out-value changes).
    // The interface's number of data lists (0 to kMaxTessaroDataLists).
    int32_t GetNumberOfDataLists(int32_t* count);
    // The number of values of the list (0 to kMaxTessaroDataListValues).
    int32_t GetDataListSize(int32_t list, int32_t* size);
    // The size values of the list (values is replaced).
    int32_t GetDataListValues(int32_t list, int32_t size, std::vector<double>* values);
    // Whether the list's two header values mark it as the archive of the column descriptions.
    int32_t CheckForSpecialDataList(int32_t list, bool* isArchive);
    // The delete guard, then the deletion; the last write's result.
    int32_t DeleteDataList(int32_t list);
    // The create guard, then the creation of a list of size values with the header values a and b.
    int32_t CreateDataList(int32_t size, double a, double b);
    // The values in store commands of at most 40 values (positions 1, 41, 81 ...); -1 for none.
    int32_t SetDataListValues(int32_t list, const std::vector<double>& values);
    // Asks until the interface answers 0: -1 after 180 s or on an unreadable reply.
    int32_t WaitForDataListsReady();
    // Writes the records as the last data list, replacing an archive that is the last list.
    int32_t ArchiveRemoteColumnInformation(const std::vector<SRemoteColumnInfo>& records);
    // Appends the archived records; 0 also when the last list is no archive.
    int32_t GetArchivedRemoteColumnInformation(std::vector<SRemoteColumnInfo>* records);
    // The millisecond clock of the readiness wait (OSGetTickCountMS unless a test sets its own).
    void SetDataListClock(std::function<uint32_t()> clock) { fDataListClock = std::move(clock); }

    // ---- Remote set-up (GKDXTessaroSource_RemoteSetup.cpp).
    // Raises a time between samples below the shortest period and, for fast runs, shortens the
    // length to what the interface stores; then a new collect handler.
    void ValidateSettings() override;
    // Checks the sensors and settings for a stand-alone run, showing each refusal and notice.
    bool IsRemoteSetupOK() const override;
    // The rate, length, samples and total points of the run to be set up.
    std::wstring GetDescriptionForRemoteSettings() const;
    // Sends the archive, the sensors' set-up, the warm-up and the sampling command.
    bool DoRemoteSetup() override;
    // How long a set-up may take at most (the progress bar's length while it is sent).
    static constexpr int32_t kRemoteSetupExpectedMS = 3000;

    // ---- Remote data (GKDXTessaroSource_RemoteData.cpp).
    // Asks the held status whether a logged run waits (bits 0x20 and 0x04 of value 13).
    void CheckRemoteDataAvailable() override;
    // The channel indices (1-6) whose channel query reports logged data.
    std::vector<int32_t> GetRemoteDataChannels();
    // Appends the logged run (time column and one column per channel with data); message names what
    // went wrong.
    void DoRetrieveRemoteData(std::vector<STemporaryRemoteData>* runs, std::wstring* message) override;
    // Keeps the logged data marked as available; on a serial line the commands' pauses are waited out
    // off the GUI thread.
    void ProtectRemoteData() override;
    // Discards the logged data and the archive list, then asks the interface again.
    void ClearRemoteData() override;

    // ---- The remote set-up dialog (GKDXTessaroSource_RemoteSetupDialog.cpp).
    // Shows the dialog that summarizes the run about to be set up; true when the user confirmed it.
    bool RunRemoteSetupDialog() override;
    // The dialog's instructions: the opening paragraph, the one for the interface's firmware and the
    // one for a time-based or an event run, with a blank line between them.
    std::wstring GetRemoteSetupInstructions() const;
    // A line for each input sensor of the source, in the brain's order: the channel's full name, the
    // sensor's name and units, and a note on a sensor that cannot log remotely. Empty without one.
    std::wstring GetRemoteSensorListText() const;

    void NoteRetrievalStarting() override;

private:
    // Each of its sensors' set-up commands, from the brain (GUI thread only).
    std::vector<std::string> SensorSetups() const;
    // The set-ups as its handler's worker last started, for the worker's auto-ID, under their lock.
    mutable std::mutex fWorkerSetupsLock;
    std::vector<std::string> fWorkerSetups;
    // On a serial line and on the GUI thread the exchange runs off it through GOffThreadExchange,
    // which handles the events meanwhile; expectedMS is the progress bar's length. On any other
    // thread (a collect handler's worker, an exchange's own) it runs in place. The exchange's result.
    int32_t RunOffGUIThread(const std::function<int32_t()>& exchange, int32_t expectedMS);
    // The commands in their order, each with the command pause, through RunOffGUIThread.
    void SendCommandsOffGUIThread(const std::vector<std::string>& commands);
    // The identification query on the interface, after the wake-up when asked; the set-up commands
    // go afterwards (the query leaves the channels unconfigured). The reply's numbers.
    std::vector<double> QueryAllChannelsOnInterface(bool prepare, const std::vector<std::string>& setups);
    // The memory read itself, on whichever thread runs it: the channel query, the memory commands and
    // reply, the interface's set-up restored.
    int32_t ReadSensorMemoryOnInterface(int32_t channel, DDSRecord& bytes);
    // The commands that discard the logged data and the archive, the set-up restored, the interface
    // asked again.
    void ClearRemoteDataOnInterface();
    // The connection test and the set-up's commands; true when every one was written.
    bool SendRemoteSetup(const std::vector<GKDXSensor*>& sensors,
                         const std::vector<SRemoteColumnInfo>& columns, const GCollectionRecord& record);

    bool fPowerKeptOn = false;
    bool fAnalogOutOn = false;
    bool m_bEnhancedTiming = kNewEnhancedTiming;
    SOSMutex* fStatusLock = nullptr;
    std::vector<double> fStatusRecord;
    int32_t fSerialCommandPause = 0;
    // The readiness wait's clock; empty for OSGetTickCountMS.
    std::function<uint32_t()> fDataListClock;
};

// An older interface's channel number (0, 1 to 4, 11, 12) as a channel index 1 to 6: 0 becomes 1,
// numbers above 10 drop by 6, the others stay.
int32_t ConvertFromOld31ChannelNumToIndex(int32_t channelNumber);
