#pragma once
// The data-collection brain (object type and ID 4): the sources of the connected devices, their
// sensors, the collection settings, collections and live readouts. The application controller owns
// it and names it its parent; it is not in the controller's child list.
//
// The brain's sensors are its children, in the order they were inserted; every lookup hands them out
// in one sorted order (by source, then by the source's own order). It keeps the state of a running
// collection, the message timers of the collection display, live readouts and battery checks, the
// removed interfaces and sensors, the firmware-update progress records and the document's map-export
// settings, and it reads and writes its KDXBrain element of the document.
//
// GUI thread only, except the firmware progress setters, which update workers call; each record has
// its own lock, which they only try to take for a bounded time.

#include "collect/brain/GAutoIDDocumentTable.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "collect/brain/GKDXBrainState.h"
#include "collect/brain/SCollectionExtension.h"
#include "collect/brain/SColumnRangeAnswer.h"
#include "collect/brain/SFirmwareProgress.h"
#include "collect/brain/SKDXSensorRangeChange.h"
#include "collect/brain/SSuitabilityGraph.h"
#include "collect/brain/STemporaryRemoteData.h"
#include "collect/gps/GGoogleMaps.h"
#include "collect/sensors/SRemovedSensor.h"
#include "collect/sensors/SSensorConflict.h"
#include "collect/sensors/SSensorConnectRequest.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/settings/SColumnHeader.h"

#include "core/GStdObject.h"
#include "core/OSThreads.h"

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GColumn;
class GDataSet;
class GFileIOProgress;
class GKDXSensor;
class GKDXSource;
class GPortRef;
struct SAutoIDValue;
struct SChangeUnitsRequest;

class GKDXBrain : public GStdObject, public GKDXBrainState {
public:
    explicit GKDXBrain(GStdObject* parent);
    ~GKDXBrain() override;

    void Initialize();

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;

    // ---- Collection settings. The current ones are replaced only by CreateDefaultCollectionRecord;
    // the saved ones are a full copy taken before sleep, which 623 copies back.
    void CreateDefaultCollectionRecord();
    GCollectionRecord& GetCollectionRecord() { return *fCollectionRecord; }
    const GCollectionRecord& GetCollectionRecord() const { return *fCollectionRecord; }
    // The current settings; with assertMissing a missing record is reported.
    GCollectionRecord* GetCollectionRecord(bool assertMissing);
    GTriggerRecord* GetTriggerPtr() { return &fCollectionRecord->m_triggerRecord; }
    // The current collection's length in seconds and its time unit (0 ms, 1 s, 2 min, 3 h); false
    // until a length is set.
    bool GetCollectionLength(double& seconds, int32_t& timeUnit) const {
        seconds = fCollectionRecord->m_maxDuration;
        timeUnit = fCollectionRecord->m_timeUnit;
        return fHasCollectionSettings;
    }
    void SetCollectionLength(double seconds, int32_t timeUnit) {
        fCollectionRecord->m_maxDuration = seconds;
        fCollectionRecord->m_timeUnit = timeUnit;
        fHasCollectionSettings = true;
    }
    bool IsFastSamplingNeeded() const;
    bool AreLiveSourcesFirmwareCurrent() const;
    void SetEnhancedTimingForAllTessaros(bool on);

    // The analog-output settings an older document's collection settings hold.
    int32_t m_analogOutWaveForm = 0;
    double m_analogOutFrequency = 1.0;
    double m_analogOutAmplitude = 2.0;
    bool m_analogOutCreateConstant = false;

    void StopAllActivity();

    uint32_t CheckGraphSuitability(const std::vector<SSuitabilityGraph>& graphs, uint32_t xColumnID,
                                   const GKDXSensor* sensor, uint32_t newColumnID, bool* onRightAxis) const;

    // ---- Running a collection.
    int32_t StartCollection(bool check);
    bool PrepareToStartCollection();
    void DoCollectionUIUpdate();
    void StopCollection();
    std::vector<GKDXSource*> GetCollectionSourcePtrs(std::wstring* error = nullptr);
    void StopAllLiveReadouts();
    void TurnOffLiveReadouts();
    bool ConfirmChromixStop();
    bool ConfirmQuitWhileCollecting();
    std::wstring GetWaitingForDataText() const;
    // The record of the collect-warning dialog ("LXCollectWarningDlg", through AnswerDialog): the
    // choice (kCollectWarning…, kCollectWarningCancel before the dialog runs) and whether Append is
    // offered.
    enum : int32_t {
        kCollectWarningStore = 0,
        kCollectWarningContinue = 1,
        kCollectWarningAppend = 2,
        kCollectWarningCancel = 3,
    };
    struct SCollectWarning {
        int32_t m_choice = kCollectWarningCancel;
        bool m_bAllowAppend = true;
    };

    // ---- Trigger settings.
    void SetTriggerSensor(uint32_t sourceID, int32_t channelIndex);
    std::pair<uint32_t, int32_t> GetTriggerSourceAndChannel() const;
    void ValidateTriggerSourceAndChannel();
    int32_t KeyboardTrigger();
    // A run set to start on a key press is collecting and still waits for the key: the page then
    // offers Return, Tab and space to the brain (272) before anything else.
    bool IsWaitingForKeyboardTrigger() const;
    void NoteTriggerMoment();
    void MathConstantsChanged();

    // ---- Extending a time-based run.
    double GetExtendedCollectionDuration() const;
    void ExtendCollection();

    // ---- Objects fed by the running collection.
    bool IsFedByCurrentCollection(uint32_t objectID) const;

    // ---- Live readouts and the connection of sources (GKDXBrain_Live.cpp).
    int32_t DetermineSourceTypeFromPortRef(const GPortRef& port) const;
    int32_t ConnectKDXSource(uint32_t sourceID);
    std::wstring GetAutoOpenPortNames() const;
    // What the preferences keep for the next start (GKDXBrain_Devices.cpp).
    std::wstring GetRememberedAutoOpenPortNames() const;

    // ---- Keeping values in the event modes (GKDXBrain_Keep.cpp).
    void KeepOrAverage();
    void AveragingTick();
    void KeepValue();
    bool AskContinueAfterKeep();
    bool IsKeepAvailable();

    // ---- Graphs and meters for sensor columns (GKDXBrain_Displays.cpp). The pages are reached
    // through the collection host; without an application nothing changes.
    void AutoAddMeters(uint32_t columnID, int32_t kind, std::vector<uint32_t>* pageIDs);
    void VerifyYLinks();
    void SetTimeAxisForGraphs();
    void SetupGraphsForDropCounter(std::vector<uint32_t>* pageIDs);
    void SetupGPSGraph();
    bool MergeGraphs(std::vector<uint32_t>* changedIDs);

    // ---- Live readouts and the connection of sources, continued.
    int32_t DisconnectKDXSource(uint32_t sourceID);
    bool IsPortNameInUse(const std::wstring& name) const;
    GKDXSource* FindSourceByPortRef(const GPortRef& port) const;
    std::vector<GPortRef> GetSourcePortRefs() const;
    std::vector<std::wstring> GetSourceDescriptions(int32_t kind) const;
    std::vector<uint32_t> GetOfflineSourceIDs(int32_t kind) const;
    std::vector<uint32_t> GetRemoteSetupSourceIDs(int32_t kind) const;
    bool IsFastSamplingNeededForAnySource() const;
    void StartAllLiveReadouts();
    void EnableLiveReadouts();
    bool AreLiveReadoutsRunning() const;
    bool AutoIDAllSources(std::vector<std::vector<SAutoIDValue>>* lists, bool storeCopy,
                          bool forgetIdentification);
    void SetAppPrefs();
    void HandleSensorSourceIDChanges();
    void NoteRenumberedSourceID(uint32_t oldID, uint32_t newID) {
        m_renumberedSourceIDs.emplace_back(oldID, newID);
    }
    void DiscardTimeOnlyLatestDataSet();
    static std::wstring FormatFirmwareVersionText(double version);
    static void ForgetLiveReadoutsSwitch();

    // ---- Sensor setup changes, zeroing and calibration (GKDXBrain_SensorSetup.cpp).
    void SensorSetupHasChanged(bool emptyAutoIDCopies);
    void UserCalibrateSensor(uint32_t sourceID, int32_t channel, bool firstForm, int32_t mode);
    void UserZeroSensors();
    int32_t UserZeroSensorOnChannel(uint32_t sourceID, int32_t channel);
    void ZeroSensorsBySource(const std::vector<GKDXSensor*>& sensors);
    void DeleteSensorInChannel(uint32_t sourceID, int32_t channel);
    std::vector<GKDXSensor*> GetCalibratableSensors() const;
    std::vector<std::wstring> GetSensorDisplayNames(const std::vector<GKDXSensor*>& sensors) const;

    // ---- Drop-counter calibration (GKDXBrain_DropCounter.cpp). While drops are counted the source
    // collects in digital-events mode and the brain counts as collecting.
    void StartDropCounterCalibration(uint32_t sourceID, int32_t channel);
    int32_t GetDropCounterNumDrops();
    void StopDropCounterCalibration();
    void DoDropCounterCalibration(uint32_t sourceID, int32_t channel);

    // ---- A running collection as the collect handlers' workers see it (its flags and times are
    // the brain's state, GKDXBrainState).
    bool CollectsTime() const;
    double GetPreTriggerTime() const;
    std::vector<uint32_t> GetCollectingSourceIDs() const;
    void StopSourceActivity(uint32_t sourceID);

    bool IsAnyFirmwareUpdateRunning() const;

    // ---- The latest run, the data set collections fill.
    GDataSet* FindOrCreateLatestDataSet();
    bool LatestRunHasData(bool force) const;
    bool AskToStoreLatestRun() const;
    void ClearLatestRunColumns(bool notify);
    void StoreCalibrationEntriesAfterSave();
    std::wstring GetNextRunName() const;
    uint32_t StoreLatestRun(bool force);

    // ---- Columns for a sensor.
    void AddColumnsForSensor(GKDXSensor* sensor, bool setUpDisplays, bool keepExisting,
                             bool updatePrimaryColumns);

private:
    // ---- The displays of a sensor's new columns (GKDXBrain_Placement.cpp).
    // A column to be plotted, with its strip-chart flag and the Y range graphs give it.
    struct SPlottedColumn {
        uint32_t m_columnID = 0;
        bool m_bStripChart = false;
        double m_yMin = 0.0;
        double m_yMax = 0.0;
    };
    // What AddColumnsForSensor hands its display set-up.
    struct SSensorDisplayWork {
        std::vector<SPlottedColumn> m_plotted;
        std::vector<uint32_t> m_digitalMeterColumns;
        std::vector<uint32_t> m_gaugeColumns;
        bool m_bHeatPulser = false;
    };
    void ApplyColumnLimitsToGraphs(uint32_t columnID, double yMin, double yMax, const std::wstring* units);
    void SetUpSensorDisplays(GKDXSensor* sensor, bool setUpDisplays, SSensorDisplayWork& work);
    void PlaceSensorColumnsOnGraphs(GKDXSensor* sensor, std::vector<SPlottedColumn>& plotted,
                                    std::vector<uint32_t>& touched);
    void RemovePlottedColumnsFromMixedAxes(const std::vector<SPlottedColumn>& plotted);

public:
    void SetNumPlacesForTime();
    void HandlePrimaryColumns(bool deleteEmptyAutoCreated, bool keepNames);
    SColumnHeader GetEWEColumnHeader(uint32_t index) const;
    void AdjustColumnNames(const std::wstring& name, const std::wstring& shortName);
    static constexpr uint32_t kNoSensorIndex = 4096;
    uint32_t GetSensorIndex(uint32_t columnID) const;
    std::wstring BuildCalcColumnEquation(const std::wstring& equation, const std::wstring& columnName,
                                         const std::wstring& constantUnits,
                                         const std::wstring& timeColumnName,
                                         const std::vector<std::wstring>& otherColumnNames, uint32_t sourceID,
                                         int32_t channel);
    void ReorderColumnsInTables();
    uint32_t GetFirstColumnIDForChannel(uint32_t sourceID, int32_t channel) const;
    void GetDefaultColumnRange(uint32_t columnID, double* minimum, double* maximum) const;
    std::vector<GColumn*> GetInputColumnPtrs(uint32_t sourceID, bool remoteOnly) const;
    std::vector<double> GetSensorMidRangeValues(int32_t selection, uint32_t sourceID) const;
    std::vector<std::wstring> GetSensorNames(int32_t selection, uint32_t sourceID) const;

    // ---- Removed interfaces and sensors.
    void RememberRemovedSensor(const SRemovedSensor& removed);
    void ForgetRemovedSensorsOfSource(uint32_t sourceID);
    void RememberRemovedInterface(const std::wstring& location);
    void ForgetRemovedInterface(const std::wstring& location);
    bool IsRemovedInterfaceLocation(const std::wstring& location) const;

    // ---- Firmware-update progress, one record per source being updated. The setters run on update
    // workers: each tries the record's lock for a bounded time (state and title 500 ms, maximum
    // 200 ms, value and message 50 ms) and does nothing without a record or the lock.
    void AddProgressRecord(GKDXSource* source);
    int32_t FindProgressIndex(const GKDXSource* source) const;
    void SetProgressState(const GKDXSource* source, int32_t state);
    void SetProgressMaximum(const GKDXSource* source, uint32_t maximum);
    void SetProgressValue(const GKDXSource* source, int32_t value);
    void SetProgressMessage(const GKDXSource* source, const std::wstring& message);
    void SetProgressText(const GKDXSource* source, const std::wstring& title);
    SFirmwareProgress GetProgressRecord(const GKDXSource* source) const;
    SOSMutex* GetProgressLock(const GKDXSource* source) const;

    // ---- Timers. The embedded ones are stopped, never deleted, until the brain goes; the start-up,
    // firmware poll and auto-ID document timers are made when started and deleted when stopped.
    void StartDisplayTimer(bool liveReadouts);
    void StopDisplayTimers();
    void StopAveragingTimer();
    void StartStartupTimer();
    void StopStartupTimer();
    void StartOpenAutoIDFileTimer();
    void StopOpenAutoIDFileTimer();

    // ---- Sources: the source server's device sources, in its child order.
    GKDXSource* AddSource(std::unique_ptr<GKDXSource> source);
    bool RemoveSource(uint32_t sourceID);
    GKDXSource* GetSourceByID(uint32_t sourceID, bool reportMissing = false) const;
    std::vector<uint32_t> GetKDXSourceIDs(int32_t kind) const;
    uint32_t GetSourceIDByIndex(size_t index) const;
    std::vector<uint32_t> GetLiveSourceIDs(int32_t kind) const;
    bool HasLiveSource() const;
    bool IsDoCollectOK() const;

    // ---- Sensors: the brain's children. Every list comes in the order of SortSensorPtrs; a source
    // ID of 0 means every source.
    enum : int32_t {
        kSensorsAll = 0,
        kSensorsInput = 1,
        kSensorsAnalogInput = 2,
        kSensorsAnalogInputOrMotion = 3,
        kSensorsAnalogInputMotionOrCounting = 4,
        kSensorsDigitalInput = 5,
        kSensorsDigitalInputNoMotion = 6,
        kSensorsDigitalInputNoMotionNoCounting = 7,
        kSensorsRemoteSupported = 8,
        kSensorsWithLiveReadoutColumn = 9,
        kSensorsCanTrigger = 10,
        kSensorsCanZero = 11,
        kSensorsWithConversions = 12,
    };
    void InsertSensor(GKDXSensor* sensor);
    GKDXSensor* AddSensor(std::unique_ptr<GKDXSensor> sensor);
    void DeleteAllSensors();
    // The sensors whose sensor ID name is the text; every sensor for an empty text.
    std::vector<GKDXSensor*> GetSensorPtrVector(const std::wstring& sensorIDName,
                                                uint32_t sourceID = 0) const;
    // The sensors a selection code picks (kSensors…).
    std::vector<GKDXSensor*> GetSensorPtrVector(int32_t selection) const;
    std::vector<GKDXSensor*> GetSensorPtrVector(int32_t selection, uint32_t sourceID) const;
    std::vector<GKDXSensor*> GetSensorPtrVectorOfType(int32_t sensorType, uint32_t sourceID = 0) const;
    std::vector<GKDXSensor*> GetSensorFamilyPtrVector(const std::wstring& family,
                                                      uint32_t sourceID = 0) const;
    void SortSensorPtrs(std::vector<GKDXSensor*>* sensors) const;
    // Whether a sensor names a source that is not there: a read document's sensors whose interface it
    // did not keep, which an offline older interface holds.
    bool HasSensorsWithoutTheirInterface() const;
    // Whether opening the document makes an offline older interface for its sensors: there is no
    // interface at all, or sensors without theirs and no offline older interface to hold them.
    bool NeedsOfflineOlderInterface() const;
    GKDXSensor* GetSensorForChannelIndex(uint32_t sourceID, int32_t channelIndex) const;
    GKDXSensor* GetSensorForColumnID(uint32_t columnID) const;
    GKDXSensor* GetSensorForFirstColumn(uint32_t columnID) const;
    bool HasLiveReadoutColumn(uint32_t sourceID, int32_t channelIndex) const;
    std::vector<GKDXSensor*> GetTemperatureSensorPtrVector(uint32_t sourceID = 0) const;
    bool GetSensorRange(uint32_t columnID, double* min, double* max) const;
    bool GetSensorConversionLimits(uint32_t columnID, const std::wstring& fromUnits,
                                   const std::wstring& toUnits, double* min, double* max) const;
    // The display names (as the menus show them) of the sensors of a selection.
    std::vector<std::wstring> GetSensorNames(int32_t selection) const;

    // ---- Temperature units (GKDXBrain_Temperature.cpp).
    int32_t GetCurrentTemperatureSetting() const;
    int32_t GetTemperatureSwitchTarget() const;
    void ChangeThermometerUnits();

    // ---- Connecting sensors to channels (GKDXBrain_Connect.cpp) and taking them off
    // (GKDXBrain_Remove.cpp).
    bool ConnectSensorToChannel(uint32_t sourceID, int32_t channel, const std::wstring& sensorIDName,
                                int32_t autoID, bool keepColumns);
    bool ConnectSensorFromRequest(const SSensorConnectRequest& request, bool keepColumns);
    bool UserRemoveSensor(uint32_t sourceID, int32_t channel);
    void RemoveSensorsOfSource(uint32_t sourceID);
    void RemoveSensorFromChannel(uint32_t sourceID, int32_t channel, bool evenWhileOpening, bool keepColumns);
    void SetCollectionDefaultsFromSensors();
    void UpdateForSingleSensor(uint32_t sourceID);

private:
    bool IsSensorAcceptedOnChannel(GKDXSource& source, int32_t channel, const std::wstring& sensorIDName);
    bool AskAboutRangeConflict(GKDXSource& source, GKDXSensor& old, int32_t channel, int32_t* autoID);
    void TidyLatestRunAfterRemoval();

public:
    // ---- Making and destroying sources (GKDXBrain_Sources.cpp, GKDXBrain_AutoSetup.cpp).
    uint32_t CreateKDXSource(int32_t type, const GPortRef& port);
    uint32_t CreateOfflineSource(int32_t type);
    uint32_t AddOfflineInterface(int32_t type);
    // Gives the device sources a document brought their device object, collect handler, name and
    // setup window (GKDXBrain_Sources.cpp).
    void TakeSourcesOfDocument();
    void DestroyKDXSource(uint32_t sourceID, bool report);
    void DestroyAllSources();
    void DestroyMarkedSources();
    void RemoveInterfaces(const std::vector<uint32_t>& sourceIDs);
    void RemoveInterface(uint32_t sourceID);

    // ---- Connecting devices (GKDXBrain_Devices.cpp).
    uint32_t AddOnlineSource(const std::wstring& portName, int32_t connectionKind);
    void AddOnlineSourceOrCheckForRemoteData(int32_t menuIndex, int32_t sourceType);
    // An offline source of the type holds sensors (a document's, waiting for its device).
    bool HasOfflineSourceWithSensors(int32_t type) const;
    void ConnectOrCreateUSBDevices(bool atStartup);
    void InitAndConnect();
    void ConnectDocumentSerialSources();
    void ReconcileOldSensors();
    static std::vector<std::pair<std::wstring, std::wstring>>
    ParseAutoOpenPortNames(const std::wstring& text);
    static constexpr size_t kMaxAutoOpenPairs = 64;
    static constexpr size_t kMaxAutoOpenFieldLength = 1024;
    static bool IsFirstStartDone();
    static void ForgetFirstStart();
    // The families whose devices reach the computer through a serial line here (source types).
    static std::vector<int32_t> GetSerialFamilies();

    // ---- Devices plugged in, unplugged or no longer answering (GKDXBrain_HotPlug.cpp).
    void HandleUSBPlugged(const GPortRef* port);
    void HandleUSBUnplugged(int32_t messageID, const GPortRef* port);
    void HandleSourceStoppedAnswering(uint32_t sourceID);
    // The connection watch's tick (627): outside a run, and while no wait on a device holds the
    // lines, each connected source looks whether its device still answers; one that does not is
    // lost as a source that stopped answering is.
    void WatchIdleConnections();
    // Platform: the wireless sensor's lost-signal dialog for its source.
    void OSWendrixLostSignalDialog(GKDXSource* source);

private:
    void NameNewSource(GKDXSource* source);
    void TakeSettingsFromOfflineSource(GKDXSource* source, const std::vector<uint32_t>& before);
    void TakeLoneSourceCollectionMode();
    void OrderSourceServerChildren();
    int32_t ConnectAndKeepDeviceID(uint32_t sourceID);
    void StartPlugWait(const GPortRef& port, bool retry, int32_t triesLeft);
    void HandlePlugWaitOver(void* record);
    void CreatePluggedSource(int32_t type, const GPortRef& port);
    bool RetryPluggedDevice(const GPortRef& port);
    void PostDefaultPageText(const char* function);
    void LoseSource(uint32_t sourceID, bool stoppedAnswering);
    // The latest run's last rows that no sensor measured (a lost device's unanswered sample) go, and
    // those a device still connected was due to measure but had not when the loss ended the run.
    void TrimUnmeasuredLastRows(uint32_t lostSourceID);
    void KeepLostSourceOffline(uint32_t sourceID);

public:
    // ---- Automatic set-up of the live interfaces (GKDXBrain_AutoSetup.cpp).
    int32_t AutoSetupAllLiveInterfaces();
    void DoLiveReadoutUIUpdate();
    bool IsRemovedSensor(uint32_t sourceID, int32_t channel, int32_t autoID);
    void RememberRemovedInterfaceOf(uint32_t sourceID);
    void ApplySensorConflicts(SSensorConflictList& conflicts, bool removalAllowed);

    // ---- Sensor conflicts (GKDXBrain_Reconcile.cpp).
    bool GetFullIdentificationOfAllSources(std::vector<std::vector<SAutoIDValue>>* lists);
    bool ReconcileSensorConflicts(std::vector<std::vector<SAutoIDValue>>* primary,
                                  SSensorConflictList* conflicts);
    void ResolveAllConflicts(SSensorConflictList* conflicts);
    // The document sensors of an offline interface whose kind has no live source (its device is not
    // there) stay where they are: nothing could be chosen for them.
    void KeepSensorsOfAbsentDevices(SSensorConflictList* conflicts) const;

    // ---- Firmware updates and battery checks (GKDXBrain_Firmware.cpp).
    bool UpdateFirmware(uint32_t sourceID, bool requiredOnly);
    void CheckBatteryStatus();
    void UpdateFirmwareProgress();
    // Platform (Source/Linux): the firmware-update window, made once; a row for a source; a
    // record shown; waiting until the user closes it.
    void OSCreateFirmwareUpdateWindow();
    void OSAddDeviceForUpdating(GKDXSource* source);
    void OSShowFirmwareProgress(const SFirmwareProgress& record);
    void OSWaitForFirmwareUpdateWindow();

    // ---- Runs stored on devices (GKDXBrain_RemoteData.cpp: the question, the retrieval, remote
    // setup; GKDXBrain_RemotePlace.cpp: the runs placed as data sets).
    enum : int32_t {
        kMsgKDXUserRemoteSetup = 284,               // data: uint32_t* the source ID
        kMsgKDXUseTemporaryRemoteData = 286,        // no data: the runs go into the open document
        kMsgKDXUseRemoteDataInOpenedDocument = 287, // no data: into a document the user opens
        kMsgKDXOpenRemoteDocument = 288,   // data: GFileRef* (owned by the queue) the device's document
        kMsgKDXUtilityWindowsUpdate = 338, // to the application after a remote setup
    };
    // The record of the wait-for-disconnect dialog ("LXWaitForDisconnectDlg"): the user unplugs the
    // source's device; OK when it was unplugged.
    struct SWaitForDisconnect {
        uint32_t m_sourceID = 0;
        std::wstring m_text;
    };
    static bool IsRemoteVersionValid(double version);

private:
    void DropInterfacesWithoutSensors();

public:
    // ---- Runs stored on devices (GKDXBrain_RemoteData.cpp).
    bool CheckAndRetrieveRemoteData(uint32_t sourceID, bool* disableSensors);
    void UseTemporaryRemoteData();
    void UseTemporaryRemoteDataInOpenedDocument();
    void OpenRemoteDocAndDiscardTemporaryRemoteData(const GFileRef* file);
    void UserRemoteSetup(uint32_t sourceID);

    // ---- Sleep and wake (GKDXBrain_Sleep.cpp).
    void HandleSleepDemand();
    void HandleWakeup();
    void SavePowerMode();
    void PowerAlwaysOn();

    // ---- The collection set-up dialog (326): the dialog on a copy of the settings, then the copy
    // applied. 0 after OK; after Cancel 1 in gas-chromatograph mode, else 0.
    int32_t UserSetUpCollection();

    // ---- Outputs: the analog-out command of a source, the digital-out command of a channel, and
    // the analog-out settings carried over by the automatic set-up.
    void UserAnalogOut(uint32_t sourceID);
    void UserDigitalOut(uint32_t sourceID, int32_t channelIndex);
    void TransferAnalogOutSettings();

    // ---- The auto-ID document table: the document made for exactly the sensors connected opens
    // when the 5000 ms timer fires (305). The check runs once per start of the timer: the timer goes
    // first; the sorted auto-IDs of all sensors (negative on digital channels) are looked up and the
    // first matching record's document in the runtime support folder's "AutoIDValuesToFiles" goes to
    // the application (127).
    void OpenAutoIDDocument();
    void ReadAutoIDDocumentTable();

    // Platform: delivers every queued message now, for a dialog whose periodic work runs inside its
    // own modal loop and needs the answers the queue holds.
    void OSDeliverPendingMessages();

private:
    template <class Change> void ChangeProgress(const GKDXSource* source, int32_t timeoutMS, Change&& change);
    std::vector<GKDXSensor*> SensorChildren(const char* operation) const;
    template <class Picks>
    std::vector<GKDXSensor*> SelectSensors(const char* operation, uint32_t sourceID, Picks&& picks) const;
    bool Selects(int32_t selection, const GKDXSensor& sensor) const;
    void ResetSensorsAndSettings();
    void ReadDocumentChannel(GFileIO& reader);
    bool IsFastSamplingNeededAmong(const std::vector<uint32_t>& sourceIDs) const;
    void SaveSensorColumnLists();
    void RestoreSensorColumnLists();
    std::vector<GKDXSource*> CollectingSources() const;
    void SynchronizedStartSources(const std::vector<GKDXSource*>& sources);
    bool ArmCollection(bool append);
    int32_t HandleCollectionMessage(int32_t messageID, void* data);
    int32_t HandleMenuQuestion(int32_t messageID, void* data);
    int32_t HandleDocumentMessage(int32_t messageID, void* data);
    int32_t HandleSensorMessage(int32_t messageID, void* data);
    void ChooseDefaultPageText();
    void ChangeSensorUnits(const SChangeUnitsRequest* request);
    int32_t HandleTriggerMessage(int32_t messageID, void* data);
    void StartNextRepeatRun();
    void EndRunState();
    // A time-based run being stopped (GKDXBrain_RunEnd.cpp): the devices that hand over their readings
    // on time stop first; then the last row waits, within a bound and with the events handled, for
    // the reading of each device that hands its readings over late and is due in it by its own pace.
    // Answers the sources it stopped.
    std::vector<uint32_t> AwaitLastRowReadings();

    void PlaceRemoteColumns(const STemporaryRemoteData& entry, int32_t notedTime,
                            std::vector<std::pair<uint32_t, uint32_t>>* pairs,
                            std::vector<uint32_t>* madeIDs);
    void PlaceRemoteDocumentFile(const STemporaryRemoteData& entry,
                                 std::vector<std::pair<uint32_t, uint32_t>>* pairs);
    int32_t HandleRemoteDataMessage(int32_t messageID, void* data);
    static bool IsFileInTemporaryFolder(const std::wstring& path);
};

// The data set marked as the latest run (the one a collection fills), or null.
GDataSet* GetLatestDataSetPtr();

// The application's brain (object 4), or null before it is made and after it is gone.
GKDXBrain* FindKDXBrain();
