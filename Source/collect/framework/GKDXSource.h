#pragma once
// The base of every measuring-device source (object types 32 to 46 but 40). A source holds where its
// device sits, its one collect handler, its analog-out settings and serial number, the firmware and
// sensor-poll state, and a locked copy of the auto-ID values last read from its channels. Its virtual
// operations are what the brain, the sensor-setup windows and the sensors ask of a device; each family
// overrides what its hardware does, and the defaults here are what a source does that does not.
//
// Sources are the source server's children. The GUI thread owns them; the collect handler's worker
// reaches a source only through the raw I/O, ProcessDeferredCommand, QueryForLiveData, the auto-ID
// copy (under its own lock) and the sample-period questions.
//
// Its sources are split by concern: GKDXSource.cpp (construction, defaults, helpers),
// GKDXSource_File.cpp (element and messages), GKDXSource_IO.cpp (raw I/O, trouble, description),
// GKDXSource_AutoID.cpp (auto-ID copy, polling, remote-data answer), GKDXSource_Samples.cpp (sample
// counts), GKDXSource_Live.cpp (live readouts), GKDXSource_Collect.cpp (start, stop and the 30 ms
// transfer into columns), GKDXSource_EWE.cpp (event modes).

#include "collect/brain/SRemoteColumnInfo.h"
#include "collect/framework/GDeviceIOSource.h"
#include "collect/framework/KDXSourceMessages.h"
#include "collect/framework/SDeferredCommand.h"
#include "collect/framework/SHeatPulseEntry.h"
#include "collect/framework/SSharedColumnData.h"
#include "collect/sensors/GKDXCommon.h"
#include "collect/sensors/SAutoIDValue.h"
#include "collect/settings/SAnalogOutSettings.h"
#include "data/SLiveValueInfo.h"
#include "devices/GPortRef.h"

#include "core/OSThreads.h"

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class GCollectionRecord;
class GColumn;
class GDataSet;
class GKDXBrain;
class GKDXCollectHandler;
class GFirmwareUpdater;
class GKDXSensor;
class GKRXThread;
class GProgressMonitor;
struct SSensorRecord;
struct STemporaryRemoteData;

constexpr int32_t kSourcePollPeriodMS = 2000;

// A firmware version text as a number: a whole decimal text of a finite number of at least 0 (at most
// 32 characters); -1 for any other.
double ParseFirmwareVersion(const std::wstring& text);

class GKDXSource : public GDeviceIOSource {
public:
    GKDXSource(int32_t interfaceKind, GStdObject* parent);
    ~GKDXSource() override;

    int32_t GetInterfaceKind() const { return GetType(); }

    // ---- Document element and messages.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;

    // ---- Data source answers.
    bool IsCollectionSource() const override { return true; }
    bool IsDeviceSource() const override { return true; }
    bool GenerateData(void* data) override;
    // Stops the collection and the live readouts; true. The data source's stop (491) does the same.
    bool StopDataGeneration();
    bool Stop() override { return StopDataGeneration(); }

    // ---- Device.
    bool InitDevice(const GPortRef& port) override;
    // Opens on the port; unless the port is offline, asks once for remote data when the device opened.
    void OpenDevice(const GPortRef& port) override;
    const GPortRef& GetPortRef() const { return m_portRef; }
    void SetPortRef(const GPortRef& port) { m_portRef = port; }
    // -1 while the source is offline.
    int32_t GetPortType() const { return m_portRef.GetPortType(); }
    void SetPortType(int32_t type) { m_portRef.SetPortType(type); }
    bool IsDeviceOpen() const;
    // The object ID of the source's sensor-setup window; 0 without one.
    uint32_t GetSetupWindowID() const { return m_setupWindowID; }
    void SetSetupWindowID(uint32_t id) { m_setupWindowID = id; }
    virtual void OnSourceCreated();
    // 0 when the device answers; -1 when no device answers (the default).
    virtual int32_t KDXTestConnection();
    // One look, for a window's timer, at whether the device still answers: 0 while it does (or its
    // answer is not yet due), -1 once it does not. The default runs the connection test.
    virtual int32_t KDXPollConnection();
    virtual void PrepareDeviceForUse();
    virtual void KDXCreateCollectHandler();
    virtual void ConnectIdentifiedSensors();
    // Stops the source's activity, closes and deletes the transport; the source becomes offline.
    virtual void Disconnect();
    virtual void CopySettingsFromSource(uint32_t sourceID);
    virtual void ConfigureSerialDevice(GDeviceIO* device);
    virtual void ResetInterface();
    virtual bool IsDeviceReady() const;
    // Before a collection the source chooses its power mode, after one it stays powered; only the
    // older multi-channel interface acts on them.
    virtual void SavePowerMode();
    virtual void PowerAlwaysOn();
    // Whether the device holds an identifier, which the sleep handling writes (SetSleepTime, the
    // decimal text of the source's ID) so that the device is recognised after the wake-up.
    virtual bool SupportsSleep() const;
    virtual void SetSleepTime(const std::wstring& text);
    virtual bool IsBatteryStatusOK();
    virtual void Identify();
    // Whether Identify makes the device show itself (a light, a beep); the column dialog offers its
    // identify button only then.
    virtual bool CanIdentify() const { return true; }
    virtual void BrainNotification(int32_t first, int32_t second);

    // ---- Collect handler.
    // Appends the handler; a source has one (a second is reported).
    void KDXAddCollectHandler(std::unique_ptr<GKDXCollectHandler> handler);
    void DeleteCollectHandlers();
    GKDXCollectHandler* GetCollectHandler(size_t index) const;
    bool IsCollecting() const;
    // Handler 0 holds at least one value; under its shared-data lock (25 ms) while it works.
    bool HasPendingData() const;

    // ---- Collection (GKDXSource_Collect.cpp, GKDXSource_EWE.cpp).
    // -1 without an idle handler, else the handler's preparation; the sensors' state for the run is
    // stored either way.
    virtual int32_t KDXPrepareForCollection();
    virtual void KDXStartCollection();
    virtual void KDXStopCollection();
    // One 30 ms transfer of collected rows into the latest run's columns; 0.
    virtual int32_t KDXProcessCollectedData();
    // One transfer in the event modes; 0.
    int32_t KDXProcessEWEData();
    bool IsEventModeWithSensorType10() const;
    // The thinning of a continuous run: every other data row leaves all input columns.
    void ThinContinuousColumns(const std::vector<GColumn*>& changed, const std::vector<GColumn*>& inputs);
    void KDXSynchronizedStart();
    void KDXSynchronizedStartCleanup();
    // Stop, prepare, synchronized start and start of this source alone.
    void RestartCollection();
    void StorePreparedSensorState();
    bool IsCollectionStopped() const { return m_collectionStopped; }
    void SetCollectionStopped(bool stopped) { m_collectionStopped = stopped; }
    bool GetEWEFlag() const { return m_eweFlag; }
    void SetEWEFlag(bool on) { m_eweFlag = on; }
    bool IsEWEDataStarted() const { return m_eweDataStarted; }
    void SetEWEDataStarted(bool on) { m_eweDataStarted = on; }
    virtual void SetChannelsToCollect(const std::vector<int32_t>& channels);
    virtual void ProcessDeferredCommand(const SDeferredCommand& command);
    virtual void SendStopCommand();
    // The family's stop step after its stop command (the data source's Stop is another operation).
    virtual void StopDevice();

    // ---- Live readouts (GKDXSource_Live.cpp).
    // Starts them unless the source collects (then true); 0 without a handler.
    virtual int32_t KDXStartLiveReadouts();
    virtual void KDXStopLiveReadouts();
    virtual void OnLiveReadoutsStopped();
    void StartLiveReadoutsAndRemember();
    bool AreLiveReadoutsOn() const;
    // Takes the live readings into the latest run's columns; *changed becomes true when the worker saw
    // another sensor on a channel. 0.
    int32_t KDXProcessLiveReadoutData(bool* changed);
    void GetLiveReadoutStrings(std::vector<std::wstring>* names, std::vector<std::wstring>* shortNames) const;
    const std::vector<SLiveValueInfo>& GetChannelValues() const { return m_channelValues; }
    bool GetLiveReadoutsBroadcast() const { return m_liveReadoutsBroadcast; }
    void SetLiveReadoutsBroadcast(bool on) { m_liveReadoutsBroadcast = on; }
    bool AreLiveReadoutsWanted() const { return m_liveReadoutsWanted; }
    virtual bool QueryForLiveData(int32_t channel, double* value);
    virtual int32_t GetExcludedLiveChannel() const;

    // ---- Sample parameters (GKDXSource_Samples.cpp).
    uint32_t GetNumSamplesToCollect() const;
    int32_t GetEventsOversample() const;
    double GetEventsWithEntryDelta() const;
    // GetShortestSamplePeriod, but never below the settings' delta t.
    double GetEffectiveSamplePeriod(const GCollectionRecord& record, double deltaT, bool a, bool b) const;
    // The shortest sample period (s) the device allows for a run of that length (s), sampling at time
    // zero and triggered or not; every family answers (the default: 0, no limit of its own).
    virtual double GetShortestSamplePeriod(double duration, bool sampleAtZero, bool triggered) const;
    // The sample period (s) the device will use for the settings (the default: their delta t).
    virtual double GetRealSamplePeriod(const GCollectionRecord& record) const;
    // Milliseconds from a common start to this device's first sample (the default: 0).
    virtual uint32_t GetSynchronizationDelay() const;
    virtual bool IsHighSpeedDeltaT(double deltaT) const;
    virtual int32_t GetMaximumSamplesInDevice() const;
    virtual int32_t GetEventsOversampleCount(double value) const;

    // ---- Raw I/O (GKDXSource_IO.cpp); on the GUI thread and the worker.
    virtual int32_t KDXRawBytesToInterface(const uint8_t* bytes, int32_t* count);
    virtual int32_t KDXRawBytesFromInterface(uint8_t* buffer, int32_t* count, int32_t capacity,
                                             int32_t timeoutMS);
    virtual int32_t KDXRawBytesToDelimeterFromInterface(uint8_t* buffer, uint8_t delimiter, int32_t* count,
                                                        int32_t capacity, int32_t timeoutMS);
    // Bytes waiting from the device (0 when closed); -1 when the device is gone, which is reported as
    // trouble communicating.
    virtual int32_t KDXBytesAvailableFromInterface();
    virtual int32_t KDXCommandToInterface(const std::string& command, int32_t delayMS);
    virtual int32_t GetCommandTimeout() const;
    // Why a source's device was lost: it stopped answering on a line that is still there, or its line
    // went (the device or its cable unplugged).
    enum class ELossCause { kStoppedAnswering, kUnplugged };
    // Reports trouble: unless a firmware update runs, marks the source with its cause (unplugged
    // once the transport found its device gone) and posts 267 to the brain on the first report;
    // a later one may still find the line gone.
    void HandleTroubleCommunicating();
    bool IsTroubleReported() const { return m_troubleReported; }
    // The cause of the trouble reported: unplugged when a report found the line gone or the open
    // line, looked at once more now, has gone since (a silence noticed before the line went), else
    // stopped answering. GUI thread, once the source's activity has stopped.
    ELossCause GetTroubleCause();
    // IDSX_SOURCE_DESCRIPTION with the type's name and the port name; for a file name without ":",
    // "\" and "/".
    virtual std::wstring GetSourceDescription(bool forFileName) const;
    void SetPortName(const std::wstring& name) { m_portName = name; }
    const std::wstring& GetPortName() const { return m_portName; }
    virtual bool IsPortNamed() const;
    bool IsPortTypeZero() const { return GetPortType() == 0; }
    virtual std::wstring GetDeviceID() const;
    const std::wstring& GetSerialNumber() const { return m_serialNumber; }
    void SetSerialNumber(const std::wstring& serial) { m_serialNumber = serial; }

    // ---- The full identification of the channels, which the sensor-conflict comparison takes
    // beside the auto-ID values: every channel, with the digital channels carrying the sensors set
    // up on them. A family that tells no more than its auto-ID values reports nothing (empty).
    virtual void FullIdentifyAllChannels(std::vector<SAutoIDValue>* values) {
        if (values != nullptr)
            values->clear();
    }

    // ---- Auto-ID values and sensor polling (GKDXSource_AutoID.cpp).
    // The copy is changed and read under its own lock, tried for about a second.
    void SetAutoIDValuesCopy(const std::vector<SAutoIDValue>& values);
    std::vector<SAutoIDValue> GetAutoIDValuesCopy() const;
    virtual void AutoIDAllChannels(std::vector<SAutoIDValue>* values);
    // On the GUI thread as a worker of its handler starts: copies what the worker's auto-ID needs of
    // the brain, which the worker may not read.
    virtual void NoteRetrievalStarting() {}
    virtual void AutoIDOneChannel(SAutoIDValue* value);
    std::wstring GetSensorIDNameForChannel(int32_t channel);
    virtual bool IsSensorPollingAllowed() const;
    virtual bool QueryChannelForID(int32_t channel, int32_t* autoID);
    void StartPollTimer();
    bool IsPollTimerRunning() const { return m_pollTimerRunning; }
    bool HasRemoteData();
    virtual void CheckRemoteDataAvailable();
    void SetRemoteDataAnswer(bool available, bool checked) {
        m_remoteDataAvailable = available;
        m_remoteDataChecked = checked;
    }

    // ---- Sensors and channels.
    virtual int32_t KDXGetChannelType(int32_t channel) const;
    virtual void KDXZeroSensor(int32_t channel);
    // KDXZeroSensor for each channel in order; their number.
    virtual int32_t KDXZeroSensors(const std::vector<int32_t>& channels);
    virtual void CalibrationChanged(GKDXSensor* sensor);
    virtual int32_t KDXReadSensorDDSMemoryBlock(int32_t channel, DDSRecord& bytes, int32_t extra);
    virtual int32_t KDXWriteSensorDDSMemoryBlock(int32_t channel, const DDSRecord& bytes,
                                                 GProgressMonitor* progress, int32_t extra);
    virtual void SetupAllSensors();
    virtual void SetupChannel(int32_t channel, bool force);
    virtual void SetupSensor(GKDXSensor* sensor);
    // The channel shares the analog output (then a sensor other than a plus/minus 10 V one clashes
    // with an output that is on); none does here.
    virtual bool IsAnalogOutChannel(int32_t channel) const;
    virtual bool IsAnalogChannel(int32_t channel) const;
    virtual bool IsDigitalChannel(int32_t channel) const;
    virtual int32_t GetFirstChannel() const;
    virtual int32_t GetLastChannel() const;
    virtual std::wstring GetChannelFullName(int32_t channel) const;
    virtual std::wstring GetChannelShortName(int32_t channel) const;
    virtual std::wstring GetBuiltInSensorIDName() const;
    bool IsMultiChannelInterface() const;
    virtual bool IsBuiltInSensorChannel(int32_t channel) const;
    virtual void SensorRemovedFromChannel(int32_t channel);
    virtual bool CalibratesAsWhole() const;
    virtual bool OffersCalibration() const;
    virtual int32_t GetDigitalIndexFromChannelIndex(int32_t channel) const;
    virtual void SetMotionDetectorUndersample(int32_t channel, int32_t factor);
    virtual int32_t GetSensorOrder(const GKDXSensor* sensor) const;
    virtual void ValidateSettings();
    virtual void PrepareSensorRecord(SSensorRecord* record);
    virtual bool AcceptsChangeableSensors() const;
    virtual bool IsGPSSource() const;
    virtual void RefreshSensorPresence();
    virtual void ColumnsAddedForSensor(GKDXSensor* sensor, const std::vector<uint32_t>& columnIDs);
    // ---- Connecting a sensor to a channel.
    // True refuses the sensor on the channel: the source found it conflicts with the sensors it has
    // and has already asked the user; false here.
    virtual bool IsConflictingSensors(int32_t channel, const std::wstring& sensorIDName);
    // The channel's name in messages (the full name); empty for a source of one channel.
    virtual std::wstring GetChannelName(int32_t channel) const;
    // A graph was given one of the sensor's columns; no family does anything with it.
    virtual void SetupGraphForSensor(GKDXSensor* /*sensor*/, uint32_t /*graphID*/) {}

    // ---- Analog and digital out.
    const SAnalogOutSettings& GetAnalogOutSettings() const { return m_analogOut; }
    void SetAnalogOutSettings(const SAnalogOutSettings& settings) { m_analogOut = settings; }
    virtual bool SupportsAnalogOut() const;
    virtual int32_t GetAnalogOutChannel() const;
    virtual void SendAnalogOut();
    virtual void StopAnalogOut();
    virtual void StopAllDigitalOut();
    void DigitalOutOff(int32_t digitalChannel);
    void DigitalOut(int32_t digitalChannel, int32_t pattern);

    // ---- Firmware (the updater itself comes with the families) and the automatic set-up.
    // Whether this program updates the device's firmware (only the older multi-channel interface).
    virtual bool SupportsFirmwareUpdate() const;
    virtual double GetRequiredFirmwareVersion() const;
    // The firmware file-name pattern, for the message when no file is found.
    virtual std::wstring GetFirmwareFilePattern() const;
    virtual std::wstring GetFirmwareFilePath() const;
    // The version of the newest firmware file beside the program; 0 when there is none.
    virtual double GetFirmwareFileVersion() const;
    // ---- The family's firmware updater, made for one update on the firmware-update thread; owned by
    // the caller. The base has none.
    virtual std::unique_ptr<GFirmwareUpdater> CreateFirmwareUpdater();
    // The name (without folder) of the newest firmware file beside the program whose name matches the
    // pattern, which holds one "*" where the version number stands; empty when none has a version.
    static std::wstring FindNewestFirmwareFile(const std::wstring& pattern);
    // The version number, to six significant digits, of the file GetFirmwareFilePath answers, read
    // with the pattern; 0 without a file.
    double GetNewestFirmwareVersion(const std::wstring& pattern) const;
    // Sets the updating flag and runs the family's updater on a worker thread, which owns the device
    // lock from its start to its end, posts 312 to the source as it ends (and 267 with the source's
    // ID to the brain when the update failed) and lets the message queue deliver again.
    virtual void StartFirmwareUpdate();
    // The source rebuilds its record of the channels that hold sensors (nothing in the base).
    virtual void UpdateChannelsInUse();
    // Set by the automatic set-up when the source held no sensor as the set-up began.
    bool HadNoSensorsBeforeSetup() const { return m_hadNoSensorsBeforeSetup; }
    void SetHadNoSensorsBeforeSetup(bool none) { m_hadNoSensorsBeforeSetup = none; }
    virtual bool IsFirmwareVersionOK() const;
    virtual bool IsNewerFirmwareAvailable() const;
    bool IsFirmwareUpdating() const { return m_firmwareUpdating; }
    // The sleep handling ends the update's part on the GUI thread, then waits a little for the
    // worker, which the updater object stands for until 312 deletes it.
    void SetFirmwareUpdating(bool updating) { m_firmwareUpdating = updating; }
    // Some source of the process is updating its firmware; safe on any thread (a worker that runs
    // into trouble asks it without reading the brain's sources, which the GUI thread may be deleting).
    static bool IsAnySourceUpdatingFirmware();
    bool HasFirmwareUpdater() const { return m_firmwareThread != nullptr; }
    // Safe on any thread: a connection test on a worker takes the version while windows redraw.
    double GetVersionNumber() const;
    void SetVersion(double number, const std::wstring& text);
    // The version a device reported: kept to six significant digits, its text in the general form.
    void SetVersion(double number);
    std::wstring GetVersionText() const;
    // What a device reported of itself (UTF-8 texts, terminated): a usable version (ParseFirmwareVersion)
    // and the serial number are kept and the answer is 0; a version that is no usable number leaves
    // the source as one that has not answered (-1), traced.
    int32_t TakeReportedDeviceInfo(const char* version, const char* serial);

    // ---- Remote collection and retrieval.
    virtual bool SupportsRemoteCollection() const;
    virtual bool SupportsRemoteRetrieval() const;
    virtual bool IsRemoteSetupOK() const;
    virtual bool RunRemoteSetupDialog();
    virtual bool DoRemoteSetup();
    // Appends the device's stored runs to the list; message receives what the user is to be told
    // (the "IDSX_CANCEL" text when the user cancelled on the way).
    virtual void DoRetrieveRemoteData(std::vector<STemporaryRemoteData>* runs, std::wstring* message);
    virtual void ProtectRemoteData();
    virtual void ClearRemoteData();
    virtual bool KeepsRemoteDataAfterRetrieval() const;
    virtual bool OmitFromRemoteDataNotice() const;
    virtual bool ClearsRemoteDataAfterRetrieval() const;
    virtual bool IsReceiverReady() const;
    virtual bool AskToDisconnectAfterRemoteSetup() const;
    virtual bool RemoteColumnsCarryCalibration() const;
    // One record per column a run on the device will produce, from the latest data set: its base
    // column, the main column of each remote-capable sensor of the source in channel order, then the
    // calculated, FFT and histogram columns that read only columns listed before them (or derived ones).
    std::vector<SRemoteColumnInfo> GetRemoteColumnInformation() const;
    virtual void CancelRemoteSetup();
    virtual bool HasRemoteDataFiles() const;
    virtual bool AutoIDAfterRemoteRetrieval() const;

    // ---- Heat pulser (GKDXSource_Heat.cpp): the heater of a heat-pulser sensor ("HP") is switched
    // on for one pulse width, then off; the sensor's column holds 1 while it is on and 0 while it is
    // off, and during a collection counts the pulses given in each sample.
    // The Heat command (361): a pulse on every heat-pulser channel, queued behind one that runs.
    void StartHeatPulse();
    // Heater on (kind 1 command) and the pulse marked in the heat column.
    void DoHeatPulse(int32_t channel);
    // Heater off (kind 2 command); the heat column's value becomes 0.
    void DoHeatOff(int32_t channel);
    // Ends every pulse (heaters off, timers gone) and empties the list.
    void ClearHeatPulses();
    // A collection starts: an empty first row of each heat column becomes NaN, so the column spans
    // the run from its first row.
    void InitializeHeatColumnsForCollection();
    // A collection ends: the heat column's row at the base column's last row becomes NaN unless a
    // pulse marked it.
    void PostProcessHeatColumnsAfterCollection();
    // The pulse width of the heat-pulser sensor in ms: its calibration's first coefficient in
    // seconds, truncated; 1000 ms without a coefficient or for one that is not a positive number
    // of ms that fits 32 bits.
    static int32_t HeatPulseWidthMS(const std::vector<double>& coefficients);
    const std::list<SHeatPulseEntry>& GetHeatPulses() const { return m_heatPulses; }
    virtual void SetHeatPulser(int32_t channel, int32_t state);
    // Whether the heater on the channel is on: set as a family switches a channel's heater on and
    // off; the collect handler's stop switches every heater still on off.
    bool IsHeatPulseOn(int32_t channel) const;
    void SetHeatPulseOn(int32_t channel, bool on);

    // ---- Flags the brain keeps on a source.
    bool IsReconnectOnWake() const { return m_reconnectOnWake; }
    void SetReconnectOnWake(bool on) { m_reconnectOnWake = on; }
    bool IsRemoteDataNoticed() const { return m_remoteDataNoticed; }
    void SetRemoteDataNoticed(bool on) { m_remoteDataNoticed = on; }
    bool IsBatteryWarningShown() const { return m_batteryWarningShown; }
    void SetBatteryWarningShown(bool on) { m_batteryWarningShown = on; }
    bool IsMarkedForDestroy() const { return m_markedForDestroy; }
    void SetMarkedForDestroy(bool on) { m_markedForDestroy = on; }
    // A handheld window works on the source (WorkOnChosenHandheld): it is not destroyed for its mark
    // until the window is done with it.
    bool IsHeldByWindow() const { return m_heldByWindow; }
    void SetHeldByWindow(bool on) { m_heldByWindow = on; }

    // ---- Making, naming and finding sources again (the brain's source creation, device connection
    // and wake-up).
    // The family has no sensor of its own on channel 1 (the multi-channel interfaces).
    virtual bool HasNoBuiltInSensor() const;
    // Connects the family's default sensors to a new offline source (none here: a family with a
    // built-in sensor has it from the brain), so that a source added without hardware has a sensor
    // and is kept with the document.
    virtual void AddDefaultSensors();
    // Takes over what an offline source of the same interface left (sourceID 0: none; nothing).
    virtual void TakeSettingsFromSource(uint32_t sourceID);
    // The device ID text the source keeps from its last connection (GetDeviceID then), which the
    // wake-up compares with the devices found.
    const std::wstring& GetDeviceIDText() const { return m_deviceIDText; }
    void SetDeviceIDText(const std::wstring& text) { m_deviceIDText = text; }
    // Set on the sources disconnected for sleep; the wake-up reads and clears it.
    bool IsSleepMarked() const { return m_sleepMark; }
    void SetSleepMark(bool on) { m_sleepMark = on; }

protected:
    // The default sensor of a family's AddDefaultSensors: connected on the channel unless a sensor
    // stands there already.
    void ConnectDefaultSensor(int32_t channel, const std::wstring& sensorIDName);

    std::wstring m_deviceIDText;
    bool m_sleepMark = false;
    bool m_eweFlag = true;
    std::vector<std::unique_ptr<GKDXCollectHandler>> m_collectHandlers;
    bool m_liveReadoutsBroadcast = true;
    std::vector<SLiveValueInfo> m_channelValues;
    bool m_eweDataStarted = false;
    std::vector<SAutoIDValue> m_autoIDValuesCopy;
    GPortRef m_portRef;
    SAnalogOutSettings m_analogOut;
    std::wstring m_serialNumber;
    bool m_collectionStopped = false;
    std::wstring m_portName;
    bool m_reconnectOnWake = false;
    bool m_pollTimerRunning = false;
    std::unique_ptr<GKRXTimer> m_pollTimer;
    SOSMutex* m_autoIDCopyLock = nullptr;
    bool m_remoteDataAvailable = false;
    bool m_remoteDataChecked = false;
    bool m_remoteDataNoticed = false;
    bool m_batteryWarningShown = false;
    bool m_liveReadoutsWanted = false;
    std::atomic<bool> m_troubleReported{false};
    std::atomic<bool> m_troubleUnplugged{false};
    mutable std::mutex m_versionLock;
    double m_versionNumber = -1.0;
    std::wstring m_versionText;
    // Read by transfers on the device threads.
    std::atomic<bool> m_firmwareUpdating{false};
    // The firmware worker holds the device lock (set and read on the worker only).
    std::atomic<bool> m_firmwareHoldsDevice{false};
    std::unique_ptr<GKRXThread> m_firmwareThread;
    bool m_markedForDestroy = false;
    bool m_heldByWindow = false;
    // The channels whose heater is on.
    std::vector<int32_t> m_heatPulseOnChannels;
    // The heaters' pulses, in order of creation (a list: each timer's data points into its entry).
    std::list<SHeatPulseEntry> m_heatPulses;

    // The firmware worker ended (kMsgSourceFirmwareUpdateDone): the thread is joined and deleted, the
    // updating flag cleared. Without a thread (a second 312) nothing changes.
    virtual void FinishFirmwareUpdate();
    // The family's firmware updater (CreateFirmwareUpdater), run on the worker thread; true when the
    // update succeeded (without an updater it fails).
    virtual bool RunFirmwareUpdater();
    // The firmware worker's one pass (user: the source).
    static int FirmwareThreadMain(void* user);
    // The firmware worker's start and end: it takes the device lock (1000 ms) and gives it back.
    static int FirmwareThreadLock(void* user);
    static int FirmwareThreadUnlock(void* user);
    bool m_hadNoSensorsBeforeSetup = false;
    // A heat pulse's timer ticked for the channel (kMsgSourceHeatPulseTick): the pulse ends; a queued one
    // starts at once, else the entry finishes and its timer goes.
    virtual void HeatPulseTimerTick(int32_t channel);

private:
    bool LockAutoIDCopy(const char* function) const;
    void TakeEWEColumnHeader(GColumn* column);
    void FollowDocumentConstants();
    // Takes what handler 0 still holds into the columns, then lets it clear (the stop's last pass).
    void TakeRemainingRows();
    // The rows of one update into the latest run's columns (GKDXSource_Collect.cpp); the brain, the
    // run and handler 0 as the update found them, none null.
    void StoreCollectedRows(GKDXBrain* brain, GDataSet* dataSet, GKDXCollectHandler* handler,
                            const std::vector<SSharedColumnData>& pending);
    // The row for a time: the row holding it within the tolerance (*isNew false), else where it goes.
    static uint32_t FindTimeRow(const GColumn& column, double time, double tolerance, bool* isNew);

    uint32_t m_setupWindowID = 0;
    std::wstring fAutoIDCopyLockName;
    // Read once on the GUI thread; the handler's worker asks for it.
    bool fSensorPollingAllowed = false;
    // The lists of the last update, emptied: the next update hands them back to the shared data,
    // so that neither thread allocates them anew every tick. GUI thread only.
    std::vector<SSharedColumnData> fSpareRows;
};

// Trouble reporting and descriptions for code that holds a source by its base.
void HandleTroubleCommunicating(GKDXSource* source);
std::wstring GetSourceDescription(const GKDXSource* source, bool forFileName);
