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

#include "collect/GAutoIDDocumentTable.h"
#include "collect/GCollectionRecord.h"
#include "collect/GGoogleMaps.h"
#include "collect/SColumnHeader.h"
#include "collect/SFirmwareProgress.h"
#include "collect/SRemovedSensor.h"
#include "collect/SSensorConflict.h"
#include "collect/SSensorConnectRequest.h"
#include "collect/STemporaryRemoteData.h"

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

// Messages the brain handles.
enum : int32_t {
    kMsgKDXClearLatestRun = 93,       // no data: answers -1 when the latest run holds no data
    kMsgKDXResetWithConnection = 148, // no data: a new start, then the first connection pass
    kMsgKDXStartCollection = 269,     // no data: answers StartCollection's result
    kMsgKDXStopCollection = 270,      // no data
    kMsgKDXIsCollecting = 273,        // data: bool* that receives whether a collection runs
    // Questions the menus ask; data: bool* that receives the answer.
    kMsgKDXAnySourceOnPort = 322,         // some source is connected to a port
    kMsgKDXCanKeep = 347,                 // an event-mode collection runs and every source is ready
    kMsgKDXHasHeatPulser = 349,           // a heat-pulser sensor is on a connected source
    kMsgKDXHasSpectrometer = 351,         // a spectrometer is present and nothing is collected
    kMsgKDXCanZero = 353,                 // some connected source has a sensor that can be zeroed
    kMsgKDXOpenAutoIDFile = 305,          // from the open-auto-ID-file timer
    kMsgKDXStopOpenAutoIDFileTimer = 306, // no data
    kMsgKDXUSBUnplugged = 317,            // kUSBUnplugMessage
    kMsgKDXReadBlock = 320,               // data: GFileIO* positioned after the KDXBrain start tag
    kMsgKDXChangeUnits = 327,             // data: SChangeUnitsRequest*
    kMsgKDXWriteBlock = 551,              // data: std::wostream*
    kMsgKDXRefreshSensors = 135,          // no data: a document was written
    kMsgKDXKeepSensorColumns = 571,       // no data: before an undo snapshot replaces the data sets
    kMsgKDXRestoreSensorColumns = 572,    // no data: after it has put them back
    kMsgKDXLiveReadoutTick = 294,         // from the live-readout timer
    kMsgKDXCollectionDisplayTick = 295,   // from the collection display timer
    kMsgKDXBatteryTick = 296,             // from the battery timer
    kMsgKDXAveragingTick = 298,           // from the averaging timer
    kMsgKDXStartupDone = 303,             // from the start-up timer
    kMsgKDXStartStartupTimer = 304,       // no data
    kMsgKDXResetWithoutConnection = 310,  // no data
    kMsgKDXFirmwarePoll = 313,            // from the firmware poll timer
    kMsgKDXRestoreSavedSettings = 623,    // no data: after a wake-up
    kMsgKDXStoreLatestRun = 281,          // no data
    kMsgKDXGetLatestRun = 299,            // data: GDataSet** that receives the latest run
    kMsgKDXLatestRunHasData = 345,        // data: bool* that receives the answer
    // ---- Running collections.
    kMsgKDXToggleCollection = 271,       // no data: Stop (when confirmed) or Collect
    kMsgKDXKeyboardTrigger = 272,        // no data: answers KeyboardTrigger's result
    kMsgKDXTurnOffLiveReadouts = 276,    // no data
    kMsgKDXToggleLiveReadouts = 277,     // no data
    kMsgKDXAreLiveReadoutsEnabled = 278, // data: bool*
    kMsgKDXStopLiveReadouts = 301,       // no data: when they run
    kMsgKDXIsEventsMode = 348,           // data: bool*: events with entry or selected events
    kMsgKDXConstantRenamed = 230,        // data: std::pair<std::wstring, std::wstring>* (old, new)
    kMsgKDXUnitConversionApplied = 328,  // data: SUnitConversionRequest*
    kMsgKDXMathConstantsChanged = 613,   // no data
    kMsgKDXExtendCollection = 321,       // no data
    kMsgKDXIsFedByCollection = 357,      // data: uint32_t* that becomes 0 when the object is fed
};
constexpr int32_t kLiveReadoutPeriodMS = 500;
constexpr int32_t kCollectionDisplayPeriodMS = 30;
constexpr int32_t kAveragingPeriodMS = 1000;
constexpr int32_t kStartupPeriodMS = 5000;
constexpr int32_t kFirmwarePollPeriodMS = 300;
enum : int32_t {
    kMsgKDXPrunePhotogateConstants = 232, // no data: passed on to the document (ID 5)
    kMsgKDXFirstData = 170,               // to the application: a triggered run's first data came
    kMsgKDXCollectionExtended = 360,      // to the application: SCollectionExtension*
};

// The notice of an extended run (360): the latest run's time column (0 without a latest run), the
// old and the new length in the collection's time unit.
struct SCollectionExtension {
    uint32_t m_timeColumnID = 0;
    double m_oldDuration = 0.0;
    double m_newDuration = 0.0;
};

// ---- Connection, live readouts, sensor setup, temperature units and the drop counter.
enum : int32_t {
    kMsgKDXEnableLiveReadouts = 275,       // no data
    kMsgKDXAreLiveReadoutsRunning = 279,   // data: bool* that receives the answer
    kMsgKDXIsFirmwareUpdateRunning = 274,  // data: bool* that receives the answer
    kMsgKDXResumeLiveReadouts = 300,       // no data
    kMsgKDXSensorSetupChanged = 323,       // no data: SensorSetupHasChanged(true)
    kMsgKDXCalibrateSensor = 331,          // data: SourceChannel*
    kMsgKDXCalibrateSensorFirstForm = 332, // data: SourceChannel*
    kMsgKDXCalibrateSensorMode3 = 333,     // data: SourceChannel*
    kMsgKDXSensorStorageChanged = 335,     // data: GKDXSensor*
    kMsgKDXZeroSensors = 363,              // no data
    kMsgKDXSwitchTemperatureUnits = 408,   // no data
    // Sent by the brain.
    kMsgKDXSourceConnected = 544,       // to the application, synchronously; data: uint32_t* the source ID
    kMsgKDXSourceDisconnected = 545,    // to the application, synchronously; data: uint32_t* the source ID
    kMsgKDXSourcesChanged = 262,        // posted to the application
    kMsgKDXAutomaticSetup = 302,        // posted to the brain; menu command "EADS"
    kMsgKDXUpdateFirmware = 314,        // data: uint32_t* the source whose window asked for it
    kMsgKDXDocumentClearing = 266,      // no data: every source is destroyed
    kMsgKDXSensorsZeroed = 611,         // to the current page; data: std::vector<SourceChannel>*
    kMsgKDXSensorUnitsWillChange = 329, // to the application, before a unit switch
    kMsgKDXRefreshWindows = 337,        // to the application
    kMsgKDXCalibrationStored = 573,     // to the application
    kMsgKDXUnitsChangedRedraw = 209,    // to the application
};
// A source's channel as messages 331 to 333 and 611 carry it: (source ID, channel index).
using SourceChannel = std::pair<uint32_t, int32_t>;

// ---- Connecting sensors.
enum : int32_t {
    kMsgKDXSensorRangeChanged = 283, // broadcast by a sensor column: SKDXSensorRangeChange*
    kMsgKDXShowZeroOnToolbar = 605,  // to the document (ID 5): the zero button is shown automatically
    kMsgKDXReadingDocument = 366,    // no data: the document starts reading a file
    kMsgKDXDocumentRead = 367,       // no data: it has read it (or given up)
};
// A sensor column's range moved with the sensor's range switch; graphs that plot the column rescale.
// The layout is the one the Cartesian graphs read.
struct SKDXSensorRangeChange {
    double m_oldMin = 0.0;
    double m_oldMax = 0.0;
    double m_newMin = 0.0;
    double m_newMax = 0.0;
    int32_t m_columnID = 0;
};
// Auto-IDs below this never stand for a range-switch position.
constexpr int32_t kFirstRangeSwitchAutoID = 20;

// What CheckGraphSuitability needs of a Cartesian graph; the caller, who sees the pages, fills it.
struct SSuitabilityGraph {
    uint32_t graphID = 0;
    uint32_t xColumnID = 0;
    bool rightYAxisShown = false;
    std::vector<uint32_t> leftYColumnIDs;  // the left axis' columns
    std::vector<uint32_t> yDataColumnIDs;  // every plotted data column
    std::vector<uint32_t> rightYColumnIDs; // the right axis' columns
};

// ---- Keep and the displays of sensor columns.
enum : int32_t {
    kMsgKDXKeep = 282, // no data: the Keep command of the event modes
};
constexpr int32_t kMeterDigital = 'L';     // digital meter (insert command 404)
constexpr int32_t kMeterGauge = 'N';       // gauge (insert command 409)
constexpr int32_t kMeterThermometer = 'M'; // thermometer (insert command 405), at most 2 per document

constexpr int32_t kUSBUnplugMessage = kMsgKDXUSBUnplugged;
// ---- Devices and sources.
enum : int32_t {
    kMsgKDXUSBPlugged = 316,            // data: GPortRef*, owned by the queue
    kMsgKDXInitialConnectionDone = 315, // no data
    kMsgKDXChooseDefaultPageText = 516, // no data
    kMsgKDXSourceCreated = 543,         // to the application, synchronously; data: uint32_t* the ID
    kMsgKDXWirelessSignalLost = 319,    // data: GPortRef*, owned by the queue
    kMsgKDXPlugWaitOver = 318,          // from a plugged device's wait timer; data: the wait's record
};

// ---- The rest of the brain's message table.
enum : int32_t {
    kMsgKDXDocumentHasBeenRead = 147,   // no data: the document's open has read a file
    kMsgKDXGetPortName = 324,           // data: std::wstring* that receives the brain's port name (none)
    kMsgKDXSetUpCollection = 326,       // no data: the collection set-up dialog
    kMsgKDXGetBaseColumnRange = 325,    // data: SColumnRangeAnswer*
    kMsgKDXCanHeat = 350,               // data: bool*, as 349
    kMsgKDXHasSpectrometerSensor = 352, // data: bool*: some sensor is a spectrometer
    kMsgKDXHeat = 361,                  // no data: every source starts its heat pulses
    kMsgKDXSpectrometerTable = 362,     // no data: nothing to do
    kMsgKDXStartSourcePollTimer = 607,  // data: uint32_t* the source ID
    kMsgKDXIdleOn = 290,                // no data; 290 to 293 are accepted and change nothing
    kMsgKDXIdleOff = 291,
    kMsgKDXSecondIdleOn = 292,
    kMsgKDXSecondIdleOff = 293,
    // Sent by the brain.
    kMsgKDXDefaultPageText = 515,   // to the application: data: std::wstring* for the default texts
    kMsgKDXActivateOnlyTable = 451, // posted to the application: the page's only table becomes active
};
// The answer of 325: the latest run's independent column's valid range and its ID.
struct SColumnRangeAnswer {
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    int32_t m_columnID = 0;
};
constexpr int32_t kOpenAutoIDFilePeriodMS = 5000;

class GKDXBrain : public GStdObject {
public:
    // Builds the defaults: the display and averaging timers set up, the battery timer started, no
    // sensors, default collection settings.
    explicit GKDXBrain(GStdObject* parent);
    // Stops every activity and timer, deletes the sensors, empties the sensor catalogue and deletes
    // the collection settings.
    ~GKDXBrain() override;

    // Loads the sensor catalogue and reads the auto-ID document table, then queues the autosave
    // recovery offer (370) to the application.
    void Initialize();

    // The KDXBrain element: the collection settings, every sensor in sorted order, the map-export
    // fields and the map-export element; none of the object base's elements (the brain's ID is fixed).
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;

    bool IsCollecting() const { return m_bCollecting; }
    // A collection starts or ends (message 270 ends one).
    void SetCollecting(bool collecting) { m_bCollecting = collecting; }

    // ---- Collection settings. The current ones are replaced only by CreateDefaultCollectionRecord;
    // the saved ones are a full copy taken before sleep, which 623 copies back.
    void CreateDefaultCollectionRecord();
    GCollectionRecord& GetCollectionRecord() { return *fCollectionRecord; }
    const GCollectionRecord& GetCollectionRecord() const { return *fCollectionRecord; }
    // The current settings; with assertMissing a missing record is reported.
    GCollectionRecord* GetCollectionRecord(bool assertMissing);
    GCollectionRecord& GetSavedCollectionRecord() { return m_savedCollectionRecord; }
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
    bool AreDefaultsFollowingSensors() const { return m_bDefaultsFollowSensors; }
    // Set when the one input sensor of the program was just connected: the defaults follow it.
    void SetDefaultsFollowingSensors(bool on) { m_bDefaultsFollowSensors = on; }
    // Some live source with at least one sensor calls the settings' time between samples a fast rate.
    bool IsFastSamplingNeeded() const;
    // No live source updates its firmware, and every live source's firmware is at least the version
    // it requires (a version never reported, -1, or NaN is below any).
    bool AreLiveSourcesFirmwareCurrent() const;
    // Sets the enhanced-timing flag of every older-interface source.
    void SetEnhancedTimingForAllTessaros(bool on);

    // The analog-output settings an older document's collection settings hold.
    int32_t m_analogOutWaveForm = 0;
    double m_analogOutFrequency = 1.0;
    double m_analogOutAmplitude = 2.0;
    bool m_analogOutCreateConstant = false;

    // Stops the collection and every source's activity, and the start-up and auto-ID timers.
    void StopAllActivity();

    // The first of the graphs, in order, that suits newColumnID for the base column xColumnID: its
    // left-axis columns (every plotted column while the right Y axis is off) share newColumnID's
    // units, and, when there are any, its X column has xColumnID's name with units. A graph whose
    // columns differ in units suits when its right Y axis is shown with columns of those units only
    // (or none); *onRightAxis is then set. With no suiting graph: the last one without left-axis
    // columns, else 0. With the sensor of the new column (null when the column is not a sensor's), a
    // graph showing a column of a sensor of another family is passed over, and a full-spectrum
    // spectrometer connected alone outside full-spectrum mode only joins a right axis.
    uint32_t CheckGraphSuitability(const std::vector<SSuitabilityGraph>& graphs, uint32_t xColumnID,
                                   const GKDXSensor* sensor, uint32_t newColumnID, bool* onRightAxis) const;

    // ---- Running a collection.
    // Starts a run of the current settings. With check, PrepareToStartCollection runs first and
    // may refuse (the collection is then stopped and the answer is -1); without it only the run is
    // armed and its sources started, no question asked. Then every taking-part source starts its
    // handlers and the 30 ms display timer runs; 0.
    int32_t StartCollection(bool check);
    // The checks before a run, in order, each refusal shown to the user: no latest run, the latest
    // run hidden, the sources' own messages, no source, the trigger source offline, two digital
    // real-time sources, the collect warning, the gas chromatograph (never ready here). Then the run
    // is armed (ArmCollection) and its sources prepared and started together; false when something
    // refused or a preparation failed.
    bool PrepareToStartCollection();
    // The 30 ms step (295): each collecting source whose handler has not finished moves its rows into
    // the columns (a handler found finished gets one last transfer); when every handler has finished
    // the run stops, or with repeat (not continuous) the next run starts, the latest run to be
    // cleared before its first data. Nothing while the user interface may not be updated.
    void DoCollectionUIUpdate();
    // Ends a running collection (each collecting source stops and hands over its last rows, the
    // application and the pages are told, the live readouts resume); in every case each source stops
    // its heat pulses.
    void StopCollection();
    // The sources that take part in a run, the trigger sensor's source first: the trigger source
    // alone when it samples the time between samples at a fast rate, else every live source with an
    // input sensor whose device is open. A source whose handler refuses the settings is left out and
    // its message appended to *error (when given), a line break before it when *error held text.
    // Triggering without a trigger source is traced and switched off.
    std::vector<GKDXSource*> GetCollectionSourcePtrs(std::wstring* error = nullptr);
    // Stops both display timers and every source's live readouts; 186 to the application.
    void StopAllLiveReadouts();
    // Stops the live readouts when they run and disables them; 280 and 186 to the main window.
    void TurnOffLiveReadouts();
    // True but in gas-chromatograph mode, where the user confirms the stop.
    bool ConfirmChromixStop();
    // True when no collection runs, else the user's answer to quitting anyway.
    bool ConfirmQuitWhileCollecting();
    // What graphs show while a run waits: for its trigger (a keyboard trigger in fast start), else
    // for data.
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
    // Every sensor that can trigger gets the trigger flag exactly when it sits on that source and
    // channel.
    void SetTriggerSensor(uint32_t sourceID, int32_t channelIndex);
    // The first flagged sensor that can trigger, in sorted order: {source ID, channel}; {0, -1}.
    std::pair<uint32_t, int32_t> GetTriggerSourceAndChannel() const;
    // Makes the trigger record agree with the sensors before a start: an untriggered run gets a
    // finite trigger value; a triggered one takes its source and channel from the first flagged
    // input sensor, or is switched off (value 10) without one.
    void ValidateTriggerSourceAndChannel();
    // The keyboard trigger of a fast-start run (272): 0 when no such run waits; else 1, the trigger
    // taken once the pretrigger time has passed since the first data.
    int32_t KeyboardTrigger();
    // The first data of a triggered run (a worker calls it): the tick is kept and 170 posted, once.
    void NoteTriggerMoment();
    // 613: the trigger value follows its document constant, under every source's first handler's
    // shared-data lock (1000 ms each); a lock missed posts 613 again.
    void MathConstantsChanged();
    uint32_t GetFirstDataTick() const { return m_firstDataTick; }

    // ---- Extending a time-based run.
    // One and a half times the length, lowered to what fast-rate sources can hold, in the time unit
    // to 3 significant figures.
    double GetExtendedCollectionDuration() const;
    // 321: the settings take the proposed length, the run end moves with it, 360 to the application.
    void ExtendCollection();

    // ---- Objects fed by the running collection.
    // While collecting: every ID without a latest run; a latest-run column not typed by the user;
    // a calculated column computed, directly or not, from such a column.
    bool IsFedByCurrentCollection(uint32_t objectID) const;

    // ---- Live readouts and the connection of sources (GKDXBrain_Live.cpp).
    // The source kind a port reference names (0: no known device). Only USB references name one; a
    // serial reference is reported.
    int32_t DetermineSourceTypeFromPortRef(const GPortRef& port) const;
    // Opens the source's device when it is not open and tests the connection: 0 connected; -1 not,
    // the device then closed. Posts 262 to the application either way; on success sends 544 and
    // stores the auto-open port names in the preferences.
    int32_t ConnectKDXSource(uint32_t sourceID);
    // For every source on a port that opens by itself (serial ports, the wireless dynamics sensor):
    // its kind's name, ";", its location and ";".
    std::wstring GetAutoOpenPortNames() const;

    // ---- Keeping values in the event modes (GKDXBrain_Keep.cpp).
    // The Keep command (282): with the mode's averaging flag set, the readings are averaged for
    // IDSX_DATA_COLLECT_AVERAGE_DATA_SECONDS seconds (a progress window counts them) before the row is
    // kept; otherwise KeepValue at once.
    void KeepOrAverage();
    // One second of the averaging (298); the last one keeps the row.
    void AveragingTick();
    // Records one row in the latest run while a collection runs: in events-with-entry mode the typed
    // entries (asked in the entry dialog; Cancel keeps nothing), in selected-events mode the next
    // event number or the latest time, and every input sensor's current value, all on one row (a new
    // last row when no entry or event column gives one). Then the sources go on collecting (a
    // digital-count source is restarted, after the pause question).
    void KeepValue();
    // The pause question after a Keep with a digital-count sensor; true to go on collecting.
    bool AskContinueAfterKeep();
    // 347: a collection runs in mode 1 or 2 and every taking-part source has its event value ready.
    bool IsKeepAvailable();

    // ---- Graphs and meters for sensor columns (GKDXBrain_Displays.cpp). The pages are reached
    // through the collection host; without an application nothing changes.
    // Gives the column a meter of the kind (kMeter…) unless one shows it already: the last meter of
    // the kind without a column takes it, else a new one on the current page (whose ID is appended to
    // pageIDs). Thermometers stop at two in the document.
    void AutoAddMeters(uint32_t columnID, int32_t kind, std::vector<uint32_t>* pageIDs);
    // Every thermometer is Y-linked to a Cartesian graph that plots its column (one on its own page
    // first), or to none.
    void VerifyYLinks();
    // With automatic set-up, the current page's graphs over the latest run's time column span the
    // collection length (a tenth of it in strip-chart mode); a log axis starts at a thousandth of it.
    void SetTimeAxisForGraphs();
    // Digital-events mode with a drop counter: graphs over its count column (an empty graph, the
    // first auto-created one, else a new one) get the count as X and another sensor's column as Y.
    void SetupGraphsForDropCounter(std::vector<uint32_t>* pageIDs);
    // With exactly one GPS source: one graph shows latitude over longitude within their
    // calibrations' ranges.
    void SetupGPSGraph();
    // Auto-created graphs of a page whose columns share units are merged (at least one of each pair
    // being one of the brain's automatic graphs); true when a pair was tried. changedIDs receives the
    // objects whose links changed.
    bool MergeGraphs(std::vector<uint32_t>* changedIDs);
    // Remembers a graph the brain made for sensor columns.
    void AddAutomaticGraphID(uint32_t graphID) { m_automaticGraphIDs.push_back(graphID); }

    // ---- Live readouts and the connection of sources, continued.
    // Disconnects the source's device (the source, its sensors and columns stay, offline), sends 545
    // and posts 262 to the application; an ID that names no source is logged. 0.
    int32_t DisconnectKDXSource(uint32_t sourceID);
    // Some source on a port has the (non-empty) device name.
    bool IsPortNameInUse(const std::wstring& name) const;
    // The first source on a port of the reference's type and location, or null.
    GKDXSource* FindSourceByPortRef(const GPortRef& port) const;
    std::vector<GPortRef> GetSourcePortRefs() const;
    // The descriptions of the sources of a kind (0: all), in order.
    std::vector<std::wstring> GetSourceDescriptions(int32_t kind) const;
    // The sources of a kind (0: all) that are offline.
    std::vector<uint32_t> GetOfflineSourceIDs(int32_t kind) const;
    // The sources of a kind (0: all) on a port that can be set up for remote collection.
    std::vector<uint32_t> GetRemoteSetupSourceIDs(int32_t kind) const;
    // Some source with sensors calls the settings' time between samples a fast rate.
    bool IsFastSamplingNeededForAnySource() const;
    // Starts the live readouts of every live source unless a run goes on, remote data is kept, the
    // readouts are off, held or switched off by IDSX_ENABLE_LIVEREADOUTS ("ON" lets them run), or a
    // live source is not ready (updating its firmware, or its firmware older than it needs or not yet
    // known); then the live-readout timer runs.
    void StartAllLiveReadouts();
    // Turns the live readouts on (275) and starts them unless a run goes on.
    void EnableLiveReadouts();
    // Some source on a port shows live readouts and does not collect.
    bool AreLiveReadoutsRunning() const;
    // Empties the list, then appends every live source's identification of its channels, keeping a
    // copy in the source when asked; the older interface and the handheld forget their numbers when
    // asked. True.
    bool AutoIDAllSources(std::vector<std::vector<SAutoIDValue>>* lists, bool storeCopy,
                          bool forgetIdentification);
    // Tells every live source that the preferences changed.
    void SetAppPrefs();
    // Every sensor takes the source IDs renumbered while a document was read; the pairs are then
    // forgotten.
    void HandleSensorSourceIDChanges();
    void NoteRenumberedSourceID(uint32_t oldID, uint32_t newID) {
        m_renumberedSourceIDs.emplace_back(oldID, newID);
    }
    // Removes the latest run when its only column is the time column.
    void DiscardTimeOnlyLatestDataSet();
    // The older interface's version text: 100 times the version with its first two characters
    // removed (6.0626 gives "6.26"); empty for a number that is not finite or too short a text.
    static std::wstring FormatFirmwareVersionText(double version);
    // IDSX_ENABLE_LIVEREADOUTS is read once; this makes the next start read it again.
    static void ForgetLiveReadoutsSwitch();

    // ---- Sensor setup changes, zeroing and calibration (GKDXBrain_SensorSetup.cpp).
    // The follow-up of every change of the sensors: each source not updating its firmware sends its
    // sensor setup to the device (after forgetting its auto-ID copy when asked), the document gets
    // its creator, triggering needs a trigger sensor (unless a keyboard start), undo is emptied and
    // the windows refresh.
    void SensorSetupHasChanged(bool emptyAutoIDCopies);
    // Runs the calibration dialog for the sensor on the channel and applies what it changed. Mode 0
    // for the first form; mode 1 on an offline source becomes 2.
    void UserCalibrateSensor(uint32_t sourceID, int32_t channel, bool firstForm, int32_t mode);
    // Zeroes the zeroable sensors of the online sources the user chooses (363); the choice is kept
    // in their zero-default flags.
    void UserZeroSensors();
    // Zeroes the sensor on the channel (none for sourceID 0); 0.
    int32_t UserZeroSensorOnChannel(uint32_t sourceID, int32_t channel);
    // Each source of the sensors, in order of first appearance, zeroes its listed channels at once.
    void ZeroSensorsBySource(const std::vector<GKDXSensor*>& sensors);
    // Destroys the first sensor on the channel and tells its source.
    void DeleteSensorInChannel(uint32_t sourceID, int32_t channel);
    // The sensors of the Calibrate menu, and their names there.
    std::vector<GKDXSensor*> GetCalibratableSensors() const;
    std::vector<std::wstring> GetSensorDisplayNames(const std::vector<GKDXSensor*>& sensors) const;

    // ---- Drop-counter calibration (GKDXBrain_DropCounter.cpp). While drops are counted the source
    // collects in digital-events mode and the brain counts as collecting.
    void StartDropCounterCalibration(uint32_t sourceID, int32_t channel);
    // The drops counted since the last call; 0 when the handler's data stays locked for 10 ms (the
    // drops then come with the next call).
    int32_t GetDropCounterNumDrops();
    // Ends a drop-counter calibration and restores the collection mode (nothing when none runs).
    void StopDropCounterCalibration();
    // Runs the drop-counter dialog for the sensor on the channel and calibrates it with the drops
    // per unit volume confirmed; the count ends either way.
    void DoDropCounterCalibration(uint32_t sourceID, int32_t channel);

    // ---- State of a collection and of the automatic set-up.
    bool IsWaitingForTrigger() const { return m_bWaitingForTrigger; }
    bool IsTriggerMomentPending() const { return m_bFirstDataPending; }

    // ---- A running collection as the collect handlers' workers see it. The flags and times below
    // are written on the GUI thread before the workers start, except the trigger's, which the worker
    // that finds the trigger writes: all of them are atomic.
    // Whether the current mode records a time column.
    bool CollectsTime() const;
    // Pretrigger points times delta t, in seconds; 0 when triggering is off.
    double GetPreTriggerTime() const;
    void SetWaitingForTrigger(bool waiting) { m_bWaitingForTrigger = waiting; }
    // The time (s from the run's start) at which the trigger fired.
    double GetTriggerTime() const { return m_triggerTime; }
    void SetTriggerTime(double seconds) { m_triggerTime = seconds; }
    // The source of the sensor marked as trigger sensor for this run; 0 for none or a keyboard
    // trigger. Fixed when the run starts.
    uint32_t GetTriggerSourceID() const { return m_triggerSourceID; }
    // The sources of the current run, the trigger source first.
    std::vector<uint32_t> GetCollectingSourceIDs() const;
    // Stops the live readouts and the collection of the source (0: every source).
    void StopSourceActivity(uint32_t sourceID);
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

    // Some source is in the middle of a firmware update.
    bool IsAnyFirmwareUpdateRunning() const;

    // ---- The latest run, the data set collections fill.
    // The latest run, made (named by IDSX_LATEST, the brain listening) when there is none.
    GDataSet* FindOrCreateLatestDataSet();
    // The latest run holds data and no collection runs (unless forced).
    bool LatestRunHasData(bool force) const;
    // Whether the user is offered to keep the latest run before a new collection: a run of earlier
    // data, a time-based run at least as long as the threshold, or a run without time column.
    bool AskToStoreLatestRun() const;
    // Empties the latest run's collected columns (those the user typed keep their cells).
    void ClearLatestRunColumns(bool notify);
    // Every sensor keeps its current calibration as its document's calibration entry (after a save,
    // and before the brain's element is written).
    void StoreCalibrationEntriesAfterSave();
    // The run template with one more than the highest 32-bit number the data sets' names carry.
    std::wstring GetNextRunName() const;
    // Copies the latest run's columns that hold cells, and the empty calculated columns computed
    // from them, into a new stored run and empties the latest run; the stored run's ID, 0 when
    // nothing was stored.
    uint32_t StoreLatestRun(bool force);

    // ---- Columns for a sensor.
    // The sensor's own and derived columns in the latest run from its calibration: taken over (by ID,
    // name or match; an earlier own column left as it is with keepExisting) or made, named, numbered
    // and protected; its earlier columns not taken over go. Then, unless the application configures
    // sensors by hand: with setUpDisplays and the document's automatic set-up, a data table when the
    // document has none, each plotted column on a suitable or new graph, the meters its catalogue
    // entries ask for; with setUpDisplays off, empty graphs and digital meters show the first plotted
    // column.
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
    // Every Cartesian graph that already plots the column takes the column's Y range: alone, the
    // range itself; with other traces, widened to it. With units (the primary column's), only
    // graphs whose first Y data column has other units change.
    void ApplyColumnLimitsToGraphs(uint32_t columnID, double yMin, double yMax, const std::wstring* units);
    // The table, the graphs, the meters and the pages' clean-up for the sensor's new columns.
    void SetUpSensorDisplays(GKDXSensor* sensor, bool setUpDisplays, SSensorDisplayWork& work);
    // Each plotted column leaves the graphs that plot it and joins a suitable graph (or a new one)
    // on those graphs' pages, else on the current page; pages with new graphs go into touched.
    void PlaceSensorColumnsOnGraphs(GKDXSensor* sensor, std::vector<SPlottedColumn>& plotted,
                                    std::vector<uint32_t>& touched);
    // A plotted column sharing an axis with a column of other units leaves that graph.
    void RemovePlottedColumnsFromMixedAxes(const std::vector<SPlottedColumn>& plotted);

public:
    // The time column's places from the time between samples or its unit, raised to forced places.
    void SetNumPlacesForTime();
    // The latest run's time, row-index, entry or wavelength columns per mode: reused, made, deleted
    // (keepNames: reused ones keep name and units); then the pages' automatic clean-up.
    void HandlePrimaryColumns(bool deleteEmptyAutoCreated, bool keepNames);
    // Entry column 0 to 2: the column's own header, else the settings'.
    SColumnHeader GetEWEColumnHeader(uint32_t index) const;
    // Numbers same-named columns by sensor order ("name 1", "name 2"); one alone stays.
    void AdjustColumnNames(const std::wstring& name, const std::wstring& shortName);
    static constexpr uint32_t kNoSensorIndex = 4096;
    // The column's (or its inputs') sensor's place in the sorted sensors; kNoSensorIndex without.
    uint32_t GetSensorIndex(uint32_t columnID) const;
    // Fills an equation template with quoted column names and, on a digital channel, a new
    // photogate distance constant.
    std::wstring BuildCalcColumnEquation(const std::wstring& equation, const std::wstring& columnName,
                                         const std::wstring& constantUnits,
                                         const std::wstring& timeColumnName,
                                         const std::vector<std::wstring>& otherColumnNames, uint32_t sourceID,
                                         int32_t channel);
    // The brain's columns, then the sensors', then the user's; the tables follow (604).
    void ReorderColumnsInTables();
    uint32_t GetFirstColumnIDForChannel(uint32_t sourceID, int32_t channel) const;
    // A gauge's or thermometer's default scale for the column.
    void GetDefaultColumnRange(uint32_t columnID, double* minimum, double* maximum) const;
    // The time column, then each input sensor's first column (remoteOnly: remote-capable ones).
    std::vector<GColumn*> GetInputColumnPtrs(uint32_t sourceID, bool remoteOnly) const;
    std::vector<double> GetSensorMidRangeValues(int32_t selection, uint32_t sourceID) const;
    std::vector<std::wstring> GetSensorNames(int32_t selection, uint32_t sourceID) const;

    // ---- Removed interfaces and sensors.
    // Replaces a record of the same source and channel with another identifier (an equal one stays
    // as it is) and appends the new one.
    void RememberRemovedSensor(const SRemovedSensor& removed);
    void ForgetRemovedSensorsOfSource(uint32_t sourceID);
    const std::vector<SRemovedSensor>& GetRemovedSensors() const { return m_removedSensors; }
    void RememberRemovedInterface(const std::wstring& location);
    void ForgetRemovedInterface(const std::wstring& location);
    // Exact comparison.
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
    // Stores the title and empties the message.
    void SetProgressText(const GKDXSource* source, const std::wstring& title);
    // A copy taken under a 500 ms try; a fresh record (no source) without a record or the lock.
    SFirmwareProgress GetProgressRecord(const GKDXSource* source) const;
    // The record's lock, which the update window holds while it reads the record (null: no record).
    SOSMutex* GetProgressLock(const GKDXSource* source) const;

    // ---- Timers. The embedded ones are stopped, never deleted, until the brain goes; the start-up,
    // firmware poll and auto-ID document timers are made when started and deleted when stopped.
    // Stops both display timers, then starts the live-readout timer (true) or the collection display
    // timer (false).
    void StartDisplayTimer(bool liveReadouts);
    void StopDisplayTimers();
    // Also deletes the averaging progress window.
    void StopAveragingTimer();
    void StartStartupTimer();
    void StopStartupTimer();
    // A 5000 ms timer that sends 305 to the brain; StopOpenAutoIDFileTimer stops and deletes it.
    // Starting it while one exists is reported (the callers stop it first); it then starts afresh.
    void StartOpenAutoIDFileTimer();
    void StopOpenAutoIDFileTimer();
    const GKRXTimer& GetLiveReadoutTimer() const { return m_liveReadoutTimer; }
    const GKRXTimer& GetCollectionDisplayTimer() const { return m_collectionDisplayTimer; }
    const GKRXTimer& GetAveragingTimer() const { return m_averagingTimer; }
    const GKRXTimer& GetBatteryTimer() const { return m_batteryTimer; }
    const GKRXTimer* GetStartupTimer() const { return m_startupTimer.get(); }
    const GKRXTimer* GetOpenAutoIDFileTimer() const { return m_openAutoIDFileTimer.get(); }

    // The map-export settings of the document.
    GGoogleMaps& GetGoogleMaps() { return m_googleMaps; }

    // ---- Sources: the source server's device sources, in its child order.
    // Adds the source to the source server; without a server (reported) or when its ID is taken
    // the source is deleted and the answer is null.
    GKDXSource* AddSource(std::unique_ptr<GKDXSource> source);
    // Deletes the source of the ID from the source server; false when the server has no such source.
    bool RemoveSource(uint32_t sourceID);
    // The source object of the ID (through the object registry); null when the ID names no source,
    // reported when reportMissing is set.
    GKDXSource* GetSourceByID(uint32_t sourceID, bool reportMissing = false) const;
    // The IDs of the sources of an interface kind, in order; every source for kind 0.
    std::vector<uint32_t> GetKDXSourceIDs(int32_t kind) const;
    // The index-th of every source's ID; an index beyond them is reported and gives 0.
    uint32_t GetSourceIDByIndex(size_t index) const;
    // Of GetKDXSourceIDs(kind), the sources on a port whose device is open.
    std::vector<uint32_t> GetLiveSourceIDs(int32_t kind) const;
    bool HasLiveSource() const;
    // Some live source has an input sensor and the replay window is not replaying.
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
    // Appends the sensor to the children (null is reported).
    void InsertSensor(GKDXSensor* sensor);
    GKDXSensor* AddSensor(std::unique_ptr<GKDXSensor> sensor);
    void DeleteAllSensors();
    // The sensors whose sensor ID name is the text; every sensor for an empty text.
    std::vector<GKDXSensor*> GetSensorPtrVector(const std::wstring& sensorIDName,
                                                uint32_t sourceID = 0) const;
    // The sensors a selection code picks (kSensors…).
    std::vector<GKDXSensor*> GetSensorPtrVector(int32_t selection) const;
    std::vector<GKDXSensor*> GetSensorPtrVector(int32_t selection, uint32_t sourceID) const;
    // The sensors of a sensor type number.
    std::vector<GKDXSensor*> GetSensorPtrVectorOfType(int32_t sensorType, uint32_t sourceID = 0) const;
    // The sensors of a catalogue family; every sensor for an empty name.
    std::vector<GKDXSensor*> GetSensorFamilyPtrVector(const std::wstring& family,
                                                      uint32_t sourceID = 0) const;
    // Orders by source ID, then by the source's order of its sensors (the channel index); a sensor
    // whose source does not exist does not move by its own comparison.
    void SortSensorPtrs(std::vector<GKDXSensor*>* sensors) const;
    // The first sensor, in child order, on that channel of that source, or null.
    GKDXSensor* GetSensorForChannelIndex(uint32_t sourceID, int32_t channelIndex) const;
    // In sorted order, the last sensor that feeds the column, or null.
    GKDXSensor* GetSensorForColumnID(uint32_t columnID) const;
    // In sorted order, the first sensor whose first column is the column (a sensor without columns
    // has column 0), or null.
    GKDXSensor* GetSensorForFirstColumn(uint32_t columnID) const;
    // The channel's sensor shows live readouts in a column of the latest run that depends on its
    // first column.
    bool HasLiveReadoutColumn(uint32_t sourceID, int32_t channelIndex) const;
    // The sensors of the temperature, thermocouple and internal-temperature families, in sorted order.
    std::vector<GKDXSensor*> GetTemperatureSensorPtrVector(uint32_t sourceID = 0) const;
    // The display range of the sensor whose first column the column is; false without one.
    bool GetSensorRange(uint32_t columnID, double* min, double* max) const;
    // The limits the calibration of the sensor feeding the column gives in the new units of a unit
    // conversion; false when no sensor feeds it or its calibrations know no such units.
    bool GetSensorConversionLimits(uint32_t columnID, const std::wstring& fromUnits,
                                   const std::wstring& toUnits, double* min, double* max) const;
    // The display names (as the menus show them) of the sensors of a selection.
    std::vector<std::wstring> GetSensorNames(int32_t selection) const;

    // ---- Temperature units (GKDXBrain_Temperature.cpp).
    // The temperature units of the data world's columns: 0 none, 1 mixed, 2 Celsius, 3 Fahrenheit,
    // 4 Kelvin.
    int32_t GetCurrentTemperatureSetting() const;
    // Where the switch command goes: 2 (Celsius) from settings 1, 3 and 4, 3 (Fahrenheit) from 2,
    // 0 without temperature columns.
    int32_t GetTemperatureSwitchTarget() const;
    // Switches every temperature sensor and every convertible temperature column to the target units.
    void ChangeThermometerUnits();

    // ---- Connecting sensors to channels (GKDXBrain_Connect.cpp) and taking them off
    // (GKDXBrain_Remove.cpp).
    // Puts the sensor of the catalogue name on the channel: a new sensor with its calibration and
    // columns, or the one already there refreshed. False when refused (while collecting, an empty
    // name, a sensor the source does not support, a conflicting sensor).
    bool ConnectSensorToChannel(uint32_t sourceID, int32_t channel, const std::wstring& sensorIDName,
                                int32_t autoID, bool keepColumns);
    bool ConnectSensorFromRequest(const SSensorConnectRequest& request, bool keepColumns);
    // The user's removal of the channel's sensor; true when there was one.
    bool UserRemoveSensor(uint32_t sourceID, int32_t channel);
    // Every sensor of the source (of every source for 0).
    void RemoveSensorsOfSource(uint32_t sourceID);
    // Takes the sensor off the channel: its columns with data stay, marked for a matching sensor;
    // empty ones go unless keepColumns.
    void RemoveSensorFromChannel(uint32_t sourceID, int32_t channel, bool evenWhileOpening, bool keepColumns);
    // The collection mode, length and time between samples from the connected sensors' defaults.
    void SetCollectionDefaultsFromSensors();
    // The one input sensor was dropped on a channel of the source.
    void UpdateForSingleSensor(uint32_t sourceID);
    // A document is being read (366 until 367, and the set-up clears it): connections make sensors but
    // no columns, displays or collection-setting changes; removals leave the columns alone.
    void SetDocumentOpening(bool opening) { m_bDocumentOpening = opening; }
    bool IsDocumentOpening() const { return m_bDocumentOpening; }
    // A sensor was connected while the latest run held data; the next start reads and clears it.
    bool IsSetupChangedWithData() const { return m_bSetupChangedWithData; }
    void SetSetupChangedWithData(bool on) { m_bSetupChangedWithData = on; }

private:
    // The support test of a connection: false refuses the sensor (after the warning for an
    // unsupported one, shown once per source and channel until the sensor is unplugged).
    bool IsSensorAcceptedOnChannel(GKDXSource& source, int32_t channel, const std::wstring& sensorIDName);
    // The range-switch question for a sensor of the same name reporting another position: true to
    // replace the sensor with the one of *autoID (the identification it reports then), false to keep it.
    bool AskAboutRangeConflict(GKDXSource& source, GKDXSensor& old, int32_t channel, int32_t* autoID);
    // The latest run after its last sensor columns went: independent columns, the spectrum mode and,
    // when nothing is left, the default data set with its graph.
    void TidyLatestRunAfterRemoval();

    uint32_t fLastUnsupportedSourceID = 0;
    int32_t fLastUnsupportedChannel = -1;
    bool m_bDocumentOpening = false;
    bool m_bSetupChangedWithData = false;

public:
    // ---- Making and destroying sources (GKDXBrain_Sources.cpp, GKDXBrain_AutoSetup.cpp).
    // Makes, registers and (online) connects a source of the type for the port; its ID, 0 when
    // none was made.
    uint32_t CreateKDXSource(int32_t type, const GPortRef& port);
    uint32_t CreateOfflineSource(int32_t type);
    uint32_t AddOfflineInterface(int32_t type);
    // The one place a source leaves (GKDXBrain_Destroy.cpp): it is disconnected, triggering goes off
    // when its sensor was the trigger sensor, its sensors are taken off (with report the sensor
    // set-up change is announced), it is deleted from the source server, 542 goes to the
    // application and 300 is posted to the brain.
    void DestroyKDXSource(uint32_t sourceID, bool report);
    // Every source, the change announced once.
    void DestroyAllSources();
    // Every live source connected only for a handheld file operation (with report).
    void DestroyMarkedSources();
    // The user's removal of interfaces: nothing while collecting; each port is remembered as
    // removed (not reconnected automatically), the source destroyed, then the preferences written.
    void RemoveInterfaces(const std::vector<uint32_t>& sourceIDs);
    void RemoveInterface(uint32_t sourceID);

    // ---- Connecting devices (GKDXBrain_Devices.cpp).
    uint32_t AddOnlineSource(const std::wstring& portName, int32_t connectionKind);
    void AddOnlineSourceOrCheckForRemoteData(int32_t menuIndex, int32_t sourceType);
    void ConnectOrCreateUSBDevices(bool atStartup);
    void InitAndConnect();
    void ReconcileOldSensors();
    // The auto-open preference as (type name, location) pairs: each field ends at its ";", a last
    // field without one ends the text. Outside input: at most kMaxAutoOpenPairs pairs of fields of at
    // most kMaxAutoOpenFieldLength characters are taken; the rest is traced and passed over.
    static std::vector<std::pair<std::wstring, std::wstring>>
    ParseAutoOpenPortNames(const std::wstring& text);
    static constexpr size_t kMaxAutoOpenPairs = 64;
    static constexpr size_t kMaxAutoOpenFieldLength = 1024;
    // Whether the first InitAndConnect of the process has finished.
    static bool IsFirstStartDone();
    // Tests start the process again.
    static void ForgetFirstStart();

    // ---- Devices plugged in, unplugged or no longer answering (GKDXBrain_HotPlug.cpp).
    // 316: a device was plugged in. An older interface is made after a 1000 ms wait; a device whose
    // new source reports no version while it is ready is made again after 1000 ms, up to ten times.
    // The waits are one-shot message timers (318), so the window goes on meanwhile.
    void HandleUSBPlugged(const GPortRef* port);
    // 317: a device was unplugged; 319: a wireless device lost its signal.
    void HandleUSBUnplugged(int32_t messageID, const GPortRef* port);
    // 267: a source stopped answering.
    void HandleSourceStoppedAnswering(uint32_t sourceID);
    // The initial connection is done: plug and unplug messages are acted on from now.
    void SetHotPlugHandling(bool on) { m_bHotPlugHandling = on; }
    // The waits of plugged devices, in the order they began; each timer's message and data are what
    // it delivers when its 1000 ms are over.
    size_t GetPlugWaitCount() const { return fPlugWaits.size(); }
    const GKRXTimer* GetPlugWaitTimer(size_t index) const {
        return index < fPlugWaits.size() ? &fPlugWaits[index]->timer : nullptr;
    }
    // Platform: the wireless sensor's lost-signal dialog for its source.
    void OSWendrixLostSignalDialog(GKDXSource* source);

private:
    // Making sources (GKDXBrain_Sources.cpp): the display name of a new source, the older
    // interface's carry-over from an offline source and the source server's order.
    void NameNewSource(GKDXSource* source);
    void TakeSettingsFromOfflineSource(GKDXSource* source, const std::vector<uint32_t>& before);
    void OrderSourceServerChildren();
    // Connects the source and keeps the device ID it then reports.
    int32_t ConnectAndKeepDeviceID(uint32_t sourceID);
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
    void StartPlugWait(const GPortRef& port, bool retry, int32_t triesLeft);
    // 318: the wait of the record is over.
    void HandlePlugWaitOver(void* record);
    // Creates the source for a plugged device and checks the version it reports.
    void CreatePluggedSource(int32_t type, const GPortRef& port);
    // One more try of a device that did not report its version; false when it is to be tried again.
    bool RetryPluggedDevice(const GPortRef& port);
    void PostDefaultPageText(const char* function);
    // The device of a source was lost: every activity stops, the source goes, and the user is told
    // once: that the data is kept when the source took part in a run, else (stoppedAnswering) that it
    // stopped answering.
    void LoseSource(uint32_t sourceID, bool stoppedAnswering);
    // The sources whose loss the user was told of (once each).
    std::vector<uint32_t> fLostSourceNotices;

public:
    // ---- Automatic set-up of the live interfaces (GKDXBrain_AutoSetup.cpp).
    // Brings the sensors in line with what the live interfaces identify and what the document
    // expects: required firmware first, then stored remote data, identification, the user's choice
    // where they disagree, connecting, moving and removing sensors, and dropping interfaces left
    // without any. 0 when the sensors were set up, -1 when no set-up took place.
    int32_t AutoSetupAllLiveInterfaces();
    // The 500 ms live-readout tick (294): the live readings go into the columns; a sensor change
    // found by polling starts the set-up (once the opened document has settled).
    void DoLiveReadoutUIUpdate();
    // The user removed this sensor (the auto-ID's decimal text) from the channel; a record of the
    // channel with another auto-ID is dropped (another sensor was plugged in).
    bool IsRemovedSensor(uint32_t sourceID, int32_t channel, int32_t autoID);
    // Puts the online source's port location on the removed-interface list and forgets the sensors
    // the user removed from it.
    void RememberRemovedInterfaceOf(uint32_t sourceID);
    void SetCheckRemoteDataAtSetup(bool check) { m_bCheckRemoteDataAtSetup = check; }
    // The set-up's application of a settled conflict list: new sensors are connected, moved ones
    // keep their sensor object and columns, gone ones are taken off (unless removal is not allowed),
    // unclaimed ones on interfaces without a built-in sensor are remembered as removed; then the
    // collection defaults, and interfaces left without sensors go. The records of the sensors that
    // are gone are moved to the front.
    void ApplySensorConflicts(SSensorConflictList& conflicts, bool removalAllowed);

    // ---- Sensor conflicts (GKDXBrain_Reconcile.cpp).
    // Every live source's full identification of its channels, in live-source order.
    bool GetFullIdentificationOfAllSources(std::vector<std::vector<SAutoIDValue>>* lists);
    // True: apply the (possibly changed) list; false: keep the document's set-up.
    bool ReconcileSensorConflicts(std::vector<std::vector<SAutoIDValue>>* primary,
                                  SSensorConflictList* conflicts);
    void ResolveAllConflicts(SSensorConflictList* conflicts);

    // ---- Firmware updates and battery checks (GKDXBrain_Firmware.cpp).
    // Offers the online interfaces (all, or the one of the ID) whose firmware is older than the
    // newest file beside the program (requiredOnly: than the version the program needs), or every one
    // when IDSX_FORCE_DEBUG_UPGRADE is "yes"; the chosen ones are updated, each on its own thread.
    // True when no update was started and none runs.
    bool UpdateFirmware(uint32_t sourceID, bool requiredOnly);
    // Asks once per online source whose battery is low whether to go on with it (No destroys it);
    // nothing while collecting or updating firmware.
    void CheckBatteryStatus();
    // The 300 ms firmware progress (313): changed records go to the window; once no update runs the
    // timer goes, the window is waited for, the records are emptied and sleep is allowed again.
    void UpdateFirmwareProgress();
    // Platform (Source/Linux): the firmware-update window, made once; a row for a source; a
    // record shown; waiting until the user closes it.
    void OSCreateFirmwareUpdateWindow();
    void OSAddDeviceForUpdating(GKDXSource* source);
    void OSShowFirmwareProgress(const SFirmwareProgress& record);
    void OSWaitForFirmwareUpdateWindow();
    bool HasFirmwareUpdateWindow() const { return m_bFirmwareWindowMade; }
    const GKRXTimer* GetFirmwarePollTimer() const { return m_firmwarePollTimer.get(); }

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
    // Stored data is of format version 1.1 only; any other version is traced with the reason.
    static bool IsRemoteVersionValid(double version);
    // Asks about the stored runs of the source (0: of every live source holding runs not asked about
    // yet), has them retrieved and posts their placing. disableSensors (may be null) receives whether
    // the user asked to disable the sensors. False when the data stays on the device (kept, or the
    // question cancelled) unless a document is to be opened for it.
private:
    // Automatic set-up, firmware and destruction.
    bool m_bFirmwareWindowMade = false;
    // The force-update setting: -1 until IDSX_FORCE_DEBUG_UPGRADE is read, then 0 or 1.
    int32_t fForceFirmwareUpdate = -1;
    // Interfaces left without sensors go (the end of ApplySensorConflicts).
    void DropInterfacesWithoutSensors();

public:
    // ---- Runs stored on devices (GKDXBrain_RemoteData.cpp).
    // False when the sensors' removal is not allowed (the data is kept on the device).
    bool CheckAndRetrieveRemoteData(uint32_t sourceID, bool* disableSensors);
    // 286: each retrieved run becomes a data set of the open document (one undo step); then the list
    // is emptied.
    void UseTemporaryRemoteData();
    // 287: the user opens a document first, then the runs go into it.
    void UseTemporaryRemoteDataInOpenedDocument();
    // 288: the device's document file is opened as a new, unnamed document and deleted; the runs are
    // discarded. Only a file in the program's temporary folder is opened.
    void OpenRemoteDocAndDiscardTemporaryRemoteData(const GFileRef* file);
    // 284: the source's device is set up for remote collection, then unplugged and disconnected.
    void UserRemoteSetup(uint32_t sourceID);
    // The runs retrieved and not yet placed; the device families append to it.
    std::vector<STemporaryRemoteData>& GetTemporaryRemoteData() { return m_temporaryRemoteData; }

    // Sleep and wake: all activity stops before sleep and the sources come back after it.
    // Before sleep: what ran is noted, every activity stops, the settings are saved whole for 623,
    // firmware updates are let end (at most ten short rounds of message delivery), the devices that
    // can hold an identifier take the source's ID, and the devices the sleep would lose are
    // disconnected and sleep-marked: a balance, spectrometer, GPS receiver of the maker or power
    // meter on any port, any other device on Bluetooth or on USB with the maker's vendor id.
    void HandleSleepDemand();
    void HandleWakeup();
    // Around a collection: every source chooses its power mode before the start and is kept powered
    // after the stop.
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
    // Replaces the table with the one in the runtime support folder; an absent file leaves it empty.
    void ReadAutoIDDocumentTable();
    const GAutoIDDocumentTable& GetAutoIDDocumentTable() const { return m_autoIDDocumentTable; }

    // Platform: delivers every queued message now, for a dialog whose periodic work runs inside its
    // own modal loop and needs the answers the queue holds.
    void OSDeliverPendingMessages();

private:
    struct SProgressEntry {
        SOSMutex* lock = nullptr;
        SFirmwareProgress record;
    };
    // Takes the source's record lock within the time and runs change on the record.
    template <class Change> void ChangeProgress(const GKDXSource* source, int32_t timeoutMS, Change&& change);
    // Every sensor child, in child order; a child of another kind is reported under the operation's
    // name.
    std::vector<GKDXSensor*> SensorChildren(const char* operation) const;
    // The sensor children on the source (every source for 0), sorted after picks keeps them.
    template <class Picks>
    std::vector<GKDXSensor*> SelectSensors(const char* operation, uint32_t sourceID, Picks&& picks) const;
    bool Selects(int32_t selection, const GKDXSensor& sensor) const;
    void ResetSensorsAndSettings();
    void ReadDocumentChannel(GFileIO& reader);
    // Some source of the list with sensors calls the settings' time between samples a fast rate.
    bool IsFastSamplingNeededAmong(const std::vector<uint32_t>& sourceIDs) const;
    void SaveSensorColumnLists();
    void RestoreSensorColumnLists();
    // Running a collection.
    std::vector<GKDXSource*> CollectingSources() const;
    void SynchronizedStartSources(const std::vector<GKDXSource*>& sources);
    // The run set up after the checks (or without them): the latest run emptied or appended to, the
    // trigger made to agree, the taking-part sources prepared with the run's offset and started
    // together; false when nothing can be collected or a preparation failed.
    bool ArmCollection(bool append);
    // The dispatcher's cases of a running collection, its triggers, extension and fed objects.
    int32_t HandleCollectionMessage(int32_t messageID, void* data);
    // The dispatcher's cases of the menu questions, documents and devices, and the sensors
    // (GKDXBrain_Messages.cpp).
    int32_t HandleMenuQuestion(int32_t messageID, void* data);
    int32_t HandleDocumentMessage(int32_t messageID, void* data);
    int32_t HandleSensorMessage(int32_t messageID, void* data);
    // 516: without sensors, the text that names the live interface families goes to the application
    // (515).
    void ChooseDefaultPageText();
    // 327: a units choice of a menu built earlier, for a sensor the brain may no longer hold.
    void ChangeSensorUnits(const SChangeUnitsRequest* request);
    int32_t HandleTriggerMessage(int32_t messageID, void* data);
    void StartNextRepeatRun();
    void EndRunState();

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
    bool m_bStartupDone = true;
    bool m_bDefaultsFollowSensors = true;
    // Columns: each input sensor's column IDs, kept while an undo restore replaces the data sets.
    std::vector<std::vector<uint32_t>> m_savedSensorColumns;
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
    // Placing the runs: the columns of one run, the file of a device's document.
    void PlaceRemoteColumns(const STemporaryRemoteData& entry, int32_t notedTime,
                            std::vector<std::pair<uint32_t, uint32_t>>* pairs,
                            std::vector<uint32_t>* madeIDs);
    void PlaceRemoteDocumentFile(const STemporaryRemoteData& entry,
                                 std::vector<std::pair<uint32_t, uint32_t>>* pairs);
    // The dispatcher's cases of the runs stored on devices.
    int32_t HandleRemoteDataMessage(int32_t messageID, void* data);
    // A device's document is opened or imported, and deleted, only as a regular file (no link) in
    // the program's temporary folder or below it.
    static bool IsFileInTemporaryFolder(const std::wstring& path);
    // Map export.
    GGoogleMaps m_googleMaps;
    // Timers.
    GKRXTimer m_averagingTimer;
    GKRXTimer m_liveReadoutTimer;
    GKRXTimer m_collectionDisplayTimer;
    GKRXTimer m_batteryTimer;
    std::unique_ptr<GKRXTimer> m_firmwarePollTimer;
    std::unique_ptr<GKRXTimer> m_startupTimer;
    std::unique_ptr<GKRXTimer> m_openAutoIDFileTimer;
};

// The data set marked as the latest run (the one a collection fills), or null.
GDataSet* GetLatestDataSetPtr();

// The application's brain (object 4), or null before it is made and after it is gone.
GKDXBrain* FindKDXBrain();
