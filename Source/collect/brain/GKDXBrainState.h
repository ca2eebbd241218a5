#pragma once
// The state of the data-collection brain, with its accessors: the flags and times of a running
// collection (written on the GUI thread before the collect handlers' workers start, except the
// trigger's, which the worker that finds the trigger writes: those are atomic), the collection
// settings, the live readouts, the automatic set-up, the removed interfaces and sensors, the
// firmware-update progress records, the runs retrieved from devices, the map-export settings and the
// brain's timers. GKDXBrain (GKDXBrain.h) holds the operations on it; nothing else derives from it.

#include "collect/brain/GAutoIDDocumentTable.h"
#include "collect/brain/SFirmwareProgress.h"
#include "collect/brain/STemporaryRemoteData.h"
#include "collect/gps/GGoogleMaps.h"
#include "collect/sensors/SRemovedSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/OSThreads.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GFileIOProgress;
class GPortRef;

class GKDXBrainState {
public:
    bool IsCollecting() const { return m_bCollecting; }
    // A collection starts or ends (kMsgKDXStopCollection ends one).
    void SetCollecting(bool collecting) { m_bCollecting = collecting; }
    GCollectionRecord& GetSavedCollectionRecord() { return m_savedCollectionRecord; }
    bool AreDefaultsFollowingSensors() const { return m_bDefaultsFollowSensors; }
    // Set when the one input sensor of the program was just connected: the defaults follow it.
    void SetDefaultsFollowingSensors(bool on) { m_bDefaultsFollowSensors = on; }
    uint32_t GetFirstDataTick() const { return m_firstDataTick; }
    // Remembers a graph the brain made for sensor columns.
    void AddAutomaticGraphID(uint32_t graphID) { m_automaticGraphIDs.push_back(graphID); }
    bool IsWaitingForTrigger() const { return m_bWaitingForTrigger; }
    bool IsTriggerMomentPending() const { return m_bFirstDataPending; }
    void SetWaitingForTrigger(bool waiting) { m_bWaitingForTrigger = waiting; }
    // The time (s from the run's start) at which the trigger fired.
    double GetTriggerTime() const { return m_triggerTime; }
    void SetTriggerTime(double seconds) { m_triggerTime = seconds; }
    // The source of the sensor marked as trigger sensor for this run; 0 for none or a keyboard
    // trigger. Fixed when the run starts.
    uint32_t GetTriggerSourceID() const { return m_triggerSourceID; }
    double GetKeyboardTriggerTime() const { return m_keyboardTriggerTime; }
    double GetRunEndTime() const { return m_runEndTime; }
    bool IsClearLatestRunOnNextData() const { return m_bClearLatestRunOnNextData; }
    bool DoesLatestRunHoldEarlierData() const { return m_bLatestRunHoldsEarlierData; }
    void SetLatestRunHoldsEarlierData(bool on) { m_bLatestRunHoldsEarlierData = on; }
    bool IsAveraging() const { return m_bAveraging; }
    bool AreLiveReadoutsEnabled() const { return m_bLiveReadoutsEnabled; }
    bool AreLiveReadoutsHeld() const { return m_bLiveReadoutsHeld; }
    int32_t GetAutoSetupCount() const { return m_autoSetupCount; }
    void SetAutoSetupCount(int32_t count) { m_autoSetupCount = count; }
    bool IsStartupDone() const { return m_bStartupDone; }
    bool IsAutomaticSensorSetupOn() const { return m_bAutomaticSensorSetup; }
    bool IsHotPlugHandlingOn() const { return m_bHotPlugHandling; }
    bool IsCheckRemoteDataAtSetup() const { return m_bCheckRemoteDataAtSetup; }
    bool IsReportingEachSensorChange() const { return m_bReportEachSensorChange; }
    bool IsSensorFollowUpSuppressed() const { return m_bSensorFollowUpSuppressed; }
    bool IsCalibratingDropCounter() const { return m_bCalibratingDropCounter; }
    int32_t GetSavedCollectionMode() const { return m_savedCollectionMode; }
    bool IsKeepingRemoteData() const { return m_bKeepRemoteData; }
    // True while the sensor conflict dialog is up; the dialog sets and clears it.
    bool IsConflictDialogShown() const { return m_bConflictDialogShown; }
    void SetConflictDialogShown(bool shown) { m_bConflictDialogShown = shown; }
    // Whether a newly connected source asks for the automatic sensor set-up; off with an empty
    // sensor catalogue.
    bool IsAutoSetupAfterConnect() const { return m_bAutoSetupAfterConnect; }
    void SetAutoSetupAfterConnect(bool on) { m_bAutoSetupAfterConnect = on; }
    const std::vector<uint32_t>& GetAutomaticGraphIDs() const { return m_automaticGraphIDs; }
    const std::vector<uint32_t>& GetEWEColumnIDs() const { return m_eweColumnIDs; }
    const std::vector<SRemovedSensor>& GetRemovedSensors() const { return m_removedSensors; }
    const GKRXTimer& GetLiveReadoutTimer() const { return m_liveReadoutTimer; }
    const GKRXTimer& GetCollectionDisplayTimer() const { return m_collectionDisplayTimer; }
    const GKRXTimer& GetAveragingTimer() const { return m_averagingTimer; }
    const GKRXTimer& GetBatteryTimer() const { return m_batteryTimer; }
    const GKRXTimer* GetStartupTimer() const { return m_startupTimer.get(); }
    const GKRXTimer* GetOpenAutoIDFileTimer() const { return m_openAutoIDFileTimer.get(); }
    // The map-export settings of the document.
    GGoogleMaps& GetGoogleMaps() { return m_googleMaps; }
    // A document is being read (366 until 367, and the set-up clears it): connections make sensors but
    // no columns, displays or collection-setting changes; removals leave the columns alone.
    void SetDocumentOpening(bool opening) { m_bDocumentOpening = opening; }
    bool IsDocumentOpening() const { return m_bDocumentOpening; }
    // A sensor was connected while the latest run held data; the next start reads and clears it.
    bool IsSetupChangedWithData() const { return m_bSetupChangedWithData; }
    void SetSetupChangedWithData(bool on) { m_bSetupChangedWithData = on; }
    // The initial connection is done: plug and unplug messages are acted on from now.
    void SetHotPlugHandling(bool on) { m_bHotPlugHandling = on; }
    // The waits of plugged devices, in the order they began; each timer's message and data are what
    // it delivers when its 1000 ms are over.
    size_t GetPlugWaitCount() const { return fPlugWaits.size(); }
    const GKRXTimer* GetPlugWaitTimer(size_t index) const {
        return index < fPlugWaits.size() ? &fPlugWaits[index]->timer : nullptr;
    }
    void SetCheckRemoteDataAtSetup(bool check) { m_bCheckRemoteDataAtSetup = check; }
    bool HasFirmwareUpdateWindow() const { return m_bFirmwareWindowMade; }
    const GKRXTimer* GetFirmwarePollTimer() const { return m_firmwarePollTimer.get(); }
    // The runs retrieved and not yet placed; the device families append to it.
    std::vector<STemporaryRemoteData>& GetTemporaryRemoteData() { return m_temporaryRemoteData; }
    const GAutoIDDocumentTable& GetAutoIDDocumentTable() const { return m_autoIDDocumentTable; }

protected:
    GKDXBrainState();
    ~GKDXBrainState();

    uint32_t fLastUnsupportedSourceID = 0;
    int32_t fLastUnsupportedChannel = -1;
    bool m_bDocumentOpening = false;
    bool m_bSetupChangedWithData = false;
    // A plugged device waiting: for the older interface's settling (no tries made yet) or between the
    // tries of a device that did not report its version.
    struct SPlugWait {
        GPortRef* port = nullptr; // owned
        int32_t triesLeft = 0;
        bool retry = false;
        GKRXTimer timer;
        ~SPlugWait();
    };
    std::vector<std::unique_ptr<SPlugWait>> fPlugWaits;
    // The sources whose loss the user was told of (once each), and those that had reported trouble
    // when their run ended (the loss then handled is one during the run).
    std::vector<uint32_t> fLostSourceNotices;
    std::vector<uint32_t> fSourcesLostInRun;
    // A stop waits for the last row's readings: a stop asked meanwhile is the one under way.
    bool fAwaitingLastRow = false;
    // The source whose device the user is asked to unplug (after its remote set-up), 0 for none,
    // and the sources the remote set-up disconnected after the unplug (a loss reported after that,
    // while they stay offline, is the unplug itself).
    uint32_t fAwaitedUnplugSourceID = 0;
    std::vector<uint32_t> fUnpluggedOnRequest;
    // Automatic set-up, firmware and destruction.
    bool m_bFirmwareWindowMade = false;
    // The force-update setting: -1 until IDSX_FORCE_DEBUG_UPGRADE is read, then 0 or 1.
    int32_t fForceFirmwareUpdate = -1;
    struct SProgressEntry {
        SOSMutex* lock = nullptr;
        SFirmwareProgress record;
    };
    // Collection.
    bool m_bCollecting = false;
    std::atomic<bool> m_bWaitingForTrigger{false};
    std::atomic<bool> m_bFirstDataPending{false};
    std::atomic<uint32_t> m_firstDataTick{0};
    std::atomic<double> m_triggerTime{0.0};
    std::atomic<uint32_t> m_triggerSourceID{0};
    std::vector<uint32_t> m_collectingSourceIDs;
    // The collecting sources whose handler finished and whose last rows were taken.
    std::vector<uint32_t> fFinishedSourceIDs;
    std::atomic<double> m_keyboardTriggerTime{0.0};
    // Read by the sources while the GUI thread may extend the run.
    std::atomic<double> m_runEndTime{0.0};
    bool m_bClearLatestRunOnNextData = false;
    bool m_bLatestRunHoldsEarlierData = false;
    std::unique_ptr<GCollectionRecord> fCollectionRecord;
    GCollectionRecord m_savedCollectionRecord;
    bool fHasCollectionSettings = false;
    // Averaging.
    bool m_bAveraging = false;
    int32_t m_averagingSecondsLeft = 0;
    int32_t fAveragingSeconds = 0; // the seconds the current averaging lasts
    std::unique_ptr<GFileIOProgress> m_averagingProgress;
    // Live readouts.
    bool m_bLiveReadoutsEnabled = true;
    bool m_bLiveReadoutsHeld = false;
    // Drop counter.
    int32_t m_savedCollectionMode = -1;
    int32_t m_dropCounterChannel = -1;
    uint32_t m_dropCounterSourceID = 0;
    bool m_bCalibratingDropCounter = false;
    // Interfaces.
    std::vector<std::wstring> m_removedInterfaceLocations;
    std::vector<SRemovedSensor> m_removedSensors;
    bool m_bHotPlugHandling = false;
    bool m_bConflictDialogShown = false;
    std::vector<std::pair<uint32_t, uint32_t>> m_renumberedSourceIDs;
    // Automatic set-up.
    int32_t m_autoSetupCount = 0;
    bool m_bAutoSetupAfterConnect = true;
    bool m_bCheckRemoteDataAtSetup = true;
    bool m_bReportEachSensorChange = true;
    bool m_bSensorFollowUpSuppressed = false;
    bool m_bAutomaticSensorSetup = true;
    // A set-up was asked while a run went (a device connected during it): the run's end does it.
    bool m_bAutoSetupAfterRun = false;
    bool m_bStartupDone = true;
    bool m_bDefaultsFollowSensors = true;
    // The collection settings were read from the document: a set-up that only finds the document's
    // own sensors again keeps them.
    bool m_bCollectionSettingsFromDocument = false;
    // Columns: each input sensor's column matches, kept while an undo restore replaces the data sets.
    // A match whose column then carried another tag (a file opened halfway) keeps its own.
    struct SKeptColumnMatch {
        uint32_t columnID = 0;
        std::wstring matchTag;
        bool agreesWithColumn = true;
    };
    std::vector<std::vector<SKeptColumnMatch>> m_savedSensorColumns;
    std::vector<uint32_t> m_automaticGraphIDs;
    std::vector<uint32_t> m_eweColumnIDs = std::vector<uint32_t>(3, 0);
    // Sleep.
    bool m_bCollectingAtSleep = false;
    bool m_bLiveReadoutsAtSleep = false;
    // Auto-ID documents.
    GAutoIDDocumentTable m_autoIDDocumentTable;
    // Firmware.
    std::vector<std::unique_ptr<SProgressEntry>> m_progressRecords;
    // Remote data.
    bool m_bKeepRemoteData = false;
    std::vector<STemporaryRemoteData> m_temporaryRemoteData;
    // Map export.
    GGoogleMaps m_googleMaps;
    // Timers.
    GKRXTimer m_averagingTimer;
    GKRXTimer m_liveReadoutTimer;
    GKRXTimer m_collectionDisplayTimer;
    GKRXTimer m_batteryTimer;
    // Runs for the brain's life: each tick every connected source outside a run looks whether its
    // device still answers.
    GKRXTimer fConnectionWatchTimer;
    std::unique_ptr<GKRXTimer> m_firmwarePollTimer;
    std::unique_ptr<GKRXTimer> m_startupTimer;
    std::unique_ptr<GKRXTimer> m_openAutoIDFileTimer;
};
