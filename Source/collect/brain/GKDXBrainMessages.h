#pragma once
// The data-collection brain's message numbers, the periods of its timers and the other constants that
// its callers and the sources share with it.

#include <cstdint>
#include <utility>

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
    kMsgKDXConnectionWatchTick = 627,     // from the connection watch timer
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
constexpr int32_t kConnectionWatchPeriodMS = 1000;
enum : int32_t {
    kMsgKDXPrunePhotogateConstants = 232, // no data: passed on to the document (ID 5)
    kMsgKDXFirstData = 170,               // to the application: a triggered run's first data came
    kMsgKDXCollectionExtended = 360,      // to the application: SCollectionExtension*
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
// A source's channel as kMsgKDXCalibrateSensor to kMsgKDXCalibrateSensorMode3 and kMsgKDXSensorsZeroed carry
// it: (source ID, channel index).
using SourceChannel = std::pair<uint32_t, int32_t>;

// ---- Connecting sensors.
enum : int32_t {
    kMsgKDXSensorRangeChanged = 283, // broadcast by a sensor column: SKDXSensorRangeChange*
    kMsgKDXShowZeroOnToolbar = 605,  // to the document (ID 5): the zero button is shown automatically
    kMsgKDXReadingDocument = 366,    // no data: the document starts reading a file
    kMsgKDXDocumentRead = 367,       // no data: it has read it (or given up)
};
// Auto-IDs below this never stand for a range-switch position.
constexpr int32_t kFirstRangeSwitchAutoID = 20;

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
constexpr int32_t kOpenAutoIDFilePeriodMS = 5000;
