// The data-collection brain: construction and teardown, its message handler, graph suitability and
// sleep.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/framework/GKDXSource.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataWorld.h"
#include "devices/GPortRef.h"

#include <ostream>

namespace {

constexpr char kSourceFile[] = "GKDXBrain.cpp";
constexpr int32_t kMsgAppAutoSaveRecovery = 370;

} // namespace

// Builds the defaults: the display and averaging timers set up, the battery and connection watch
// timers started, no sensors, default collection settings.
GKDXBrain::GKDXBrain(GStdObject* parent) : GStdObject(kTypeKDXBrain, parent) {
    m_liveReadoutTimer.Init(kLiveReadoutPeriodMS, this, kMsgKDXLiveReadoutTick, nullptr);
    m_collectionDisplayTimer.Init(kCollectionDisplayPeriodMS, this, kMsgKDXCollectionDisplayTick, nullptr);
    const double batteryMinutes = GetStringNumberByKey(L"IDSX_BATTERY_STATUS_TIMER_MIN", 15.0);
    m_batteryTimer.Init(static_cast<int32_t>(batteryMinutes * 60.0 * 1000.0), this, kMsgKDXBatteryTick,
                        nullptr);
    OSStartTimer(&m_batteryTimer);
    fConnectionWatchTimer.Init(kConnectionWatchPeriodMS, this, kMsgKDXConnectionWatchTick, nullptr);
    OSStartTimer(&fConnectionWatchTimer);
    m_averagingTimer.Init(kAveragingPeriodMS, this, kMsgKDXAveragingTick, nullptr);
    DeleteAllSensors();
    CreateDefaultCollectionRecord();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

// Stops every activity and timer, deletes the sensors, empties the sensor catalogue and deletes
// the collection settings.
GKDXBrain::~GKDXBrain() {
    m_batteryTimer.Stop();
    fConnectionWatchTimer.Stop();
    m_averagingTimer.Stop();
    StopAllActivity();
    DeleteAllSensors();
    ClearSensorMap();
    fCollectionRecord.reset();
    m_firmwarePollTimer.reset();
    m_startupTimer.reset();
    m_openAutoIDFileTimer.reset();
    m_averagingProgress.reset();
    for (auto& entry : m_progressRecords)
        OSDisposeMutex(entry->lock);
}

// Loads the sensor catalogue and reads the auto-ID document table, then queues the autosave
// recovery offer (370) to the application.
void GKDXBrain::Initialize() {
    InitMap();
    ReadAutoIDDocumentTable();
    PostAsyncMessageNoData(kTypeAppBrain, kMsgAppAutoSaveRecovery, kSourceFile, "Initialize", __LINE__);
}

void GKDXBrain::ResetSensorsAndSettings() {
    m_autoSetupCount = 0;
    DeleteAllSensors();
    CreateDefaultCollectionRecord();
}

int32_t GKDXBrain::Message(int32_t messageID, void* data) {
    switch (messageID) {
    // ---- Collection control.
    case kMsgKDXStartCollection:
        return StartCollection(true);
    case kMsgKDXStopCollection:
        StopCollection();
        return 0;
    case kMsgKDXToggleCollection:
    case kMsgKDXTurnOffLiveReadouts:
    case kMsgKDXToggleLiveReadouts:
    case kMsgKDXAreLiveReadoutsEnabled:
    case kMsgKDXStopLiveReadouts:
    case kMsgKDXIsEventsMode:
    case kMsgKDXExtendCollection:
    case kMsgKDXIsFedByCollection:
        return HandleCollectionMessage(messageID, data);
    case kMsgKDXConstantRenamed:
    case kMsgKDXKeyboardTrigger:
    case kMsgKDXUnitConversionApplied:
    case kMsgKDXMathConstantsChanged:
        return HandleTriggerMessage(messageID, data);
    case kMsgKDXStoreLatestRun:
        StoreLatestRun(false);
        return 0;
    case kMsgKDXClearLatestRun:
        if (!LatestRunHasData(false))
            return -1;
        GetDataHost().RecordUndo(GetStringByKey(L"IDSX_CLEARLATESTRUN"), true, true);
        ClearLatestRunColumns(true);
        return 0;
    case kMsgKDXKeep:
        KeepOrAverage();
        return 0;
    case kMsgKDXAveragingTick:
        AveragingTick();
        return 0;
    case kMsgKDXCollectionDisplayTick:
        DoCollectionUIUpdate();
        return 0;
    case kMsgKDXSetUpCollection:
        return UserSetUpCollection();
    case kMsgKDXResetWithoutConnection:
        m_bSetupChangedWithData = false;
        m_bLatestRunHoldsEarlierData = false;
        ResetSensorsAndSettings();
        return 0;
    case kMsgKDXRestoreSavedSettings:
        *fCollectionRecord = m_savedCollectionRecord;
        return 0;
    case kMsgKDXGetLatestRun:
        if (!Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No slot for the latest run"))
            return 0;
        *static_cast<GDataSet**>(data) = GetLatestDataSetPtr();
        return 0;
    // ---- Questions answered through a flag.
    case kMsgKDXIsCollecting:
    case kMsgKDXLatestRunHasData:
    case kMsgKDXCanKeep:
    case kMsgKDXAreLiveReadoutsRunning:
    case kMsgKDXIsFirmwareUpdateRunning:
    case kMsgKDXAnySourceOnPort:
    case kMsgKDXHasHeatPulser:
    case kMsgKDXCanHeat:
    case kMsgKDXHasSpectrometer:
    case kMsgKDXHasSpectrometerSensor:
    case kMsgKDXCanZero:
        return HandleMenuQuestion(messageID, data);
    // ---- Live readouts.
    case kMsgKDXEnableLiveReadouts:
        EnableLiveReadouts();
        return 0;
    case kMsgKDXResumeLiveReadouts:
        if (m_bLiveReadoutsEnabled && !AreLiveReadoutsRunning())
            StartAllLiveReadouts();
        return 0;
    case kMsgKDXLiveReadoutTick:
        DoLiveReadoutUIUpdate();
        return 0;
    // ---- Devices, sources and documents.
    case kMsgKDXDocumentHasBeenRead:
    case kMsgKDXResetWithConnection:
    case kMsgKDXStartStartupTimer:
    case kMsgKDXStartupDone:
    case kMsgKDXOpenAutoIDFile:
    case kMsgKDXStopOpenAutoIDFileTimer:
    case kMsgKDXDocumentClearing:
    case kMsgKDXAutomaticSetup:
    case kMsgKDXPrunePhotogateConstants:
    case kMsgKDXGetPortName:
    case kMsgKDXHeat:
    case kMsgKDXSpectrometerTable:
    case kMsgKDXStartSourcePollTimer:
    case kMsgKDXChooseDefaultPageText:
    case kMsgKDXIdleOn:
    case kMsgKDXIdleOff:
    case kMsgKDXSecondIdleOn:
    case kMsgKDXSecondIdleOff:
        return HandleDocumentMessage(messageID, data);
    case kMsgSourceTrouble:
        // Every source stops first: the one that stopped answering may be part of a run.
        if (data == nullptr) {
            StopSourceActivity(0);
            Trace(L"Trouble reported without a source", kSourceFile, "Message", __LINE__);
            return 0;
        }
        HandleSourceStoppedAnswering(*static_cast<const uint32_t*>(data));
        return 0;
    case kMsgKDXUSBPlugged:
        HandleUSBPlugged(static_cast<const GPortRef*>(static_cast<GFileRef*>(data)));
        return 0;
    case kMsgKDXUSBUnplugged:
    case kMsgKDXWirelessSignalLost:
        HandleUSBUnplugged(messageID, static_cast<const GPortRef*>(static_cast<GFileRef*>(data)));
        return 0;
    case kMsgKDXPlugWaitOver:
        HandlePlugWaitOver(data);
        return 0;
    case kMsgKDXInitialConnectionDone:
        m_bHotPlugHandling = true;
        return 0;
    case kMsgKDXBatteryTick:
        CheckBatteryStatus();
        return 0;
    case kMsgKDXConnectionWatchTick:
        WatchIdleConnections();
        return 0;
    case kMsgKDXFirmwarePoll:
        UpdateFirmwareProgress();
        return 0;
    case kMsgKDXUpdateFirmware:
        if (!Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No source for the firmware update"))
            return 0;
        UpdateFirmware(*static_cast<const uint32_t*>(data), false);
        return 0;
    // Runs stored on devices.
    case kMsgKDXUserRemoteSetup:
    case kMsgKDXUseTemporaryRemoteData:
    case kMsgKDXUseRemoteDataInOpenedDocument:
    case kMsgKDXOpenRemoteDocument:
        return HandleRemoteDataMessage(messageID, data);
    // ---- Sensors and calibration.
    case kMsgKDXRefreshSensors:
    case kMsgKDXSensorSetupChanged:
    case kMsgKDXGetBaseColumnRange:
    case kMsgKDXChangeUnits:
    case kMsgKDXSwitchTemperatureUnits:
    case kMsgKDXCalibrateSensor:
    case kMsgKDXCalibrateSensorFirstForm:
    case kMsgKDXCalibrateSensorMode3:
    case kMsgKDXSensorStorageChanged:
    case kMsgKDXZeroSensors:
    case kMsgKDXReadingDocument:
    case kMsgKDXDocumentRead:
    case kMsgObjectDeleted:
    case kMsgKDXKeepSensorColumns:
    case kMsgKDXRestoreSensorColumns:
        return HandleSensorMessage(messageID, data);
    // ---- The object model and the document stream.
    case kMsgKDXReadBlock:
        if (data == nullptr)
            return 0;
        fCollectionRecord->BeginDocumentRead();
        ReadFromFile(*static_cast<GFileIO*>(data));
        return 0;
    case kMsgKDXWriteBlock:
        if (data == nullptr)
            return 0;
        // The document about to be written keeps each sensor's calibration as its own entry, so that
        // a zeroed or user calibration opens again with the document it was saved in.
        StoreCalibrationEntriesAfterSave();
        WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgReplaceListenerID: {
        // The base remapping, then the children (the sensors), then the map-export columns.
        GStdObject::Message(messageID, data);
        const int32_t answer = MessageToAllChildren(messageID, data);
        if (!Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"An ID replacement without its IDs"))
            return answer;
        const auto* pair = static_cast<const ObjectIDPair*>(data);
        m_googleMaps.RemapColumnIDs(pair->first, pair->second);
        return answer;
    }
    case GKDXOmbrixSource::kMsgAppOXTerminal:
        return GKDXOmbrixSource::AnswerTerminalCommand();
    default: {
        const int32_t answer = MessageToAllChildren(messageID, data);
        return answer != 0 ? answer : GStdObject::Message(messageID, data);
    }
    }
}

void GKDXBrain::SaveSensorColumnLists() {
    m_savedSensorColumns.clear();
    for (GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsInput})) {
        std::vector<SKeptColumnMatch> kept;
        for (const SColumnMatch& match : sensor->GetColumnMatches()) {
            const GColumn* column = GetColumnFromID(match.m_columnID);
            kept.push_back({match.m_columnID, match.m_matchTag,
                            column == nullptr || column->m_matchTag == match.m_matchTag});
        }
        m_savedSensorColumns.push_back(std::move(kept));
    }
}

void GKDXBrain::RestoreSensorColumnLists() {
    const std::vector<GKDXSensor*> sensors = GetSensorPtrVector(int32_t{kSensorsInput});
    if (!Assert(m_savedSensorColumns.size() == sensors.size(), kSourceFile, "Message", __LINE__,
                L"The sensors changed during an undo restore"))
        return;
    // A match that agreed with its column takes the tag the restore gave the column; one that did not
    // stays as the sensor held it, as the document before the restore had it.
    for (size_t i = 0; i < sensors.size(); ++i) {
        std::vector<SColumnMatch> matches;
        for (const SKeptColumnMatch& kept : m_savedSensorColumns[i]) {
            const GColumn* column = GetColumnFromID(kept.columnID);
            matches.push_back({kept.columnID, column != nullptr && kept.agreesWithColumn ? column->m_matchTag
                                                                                         : kept.matchTag});
        }
        sensors[i]->SetColumnMatches(matches);
    }
    // The columns were read back before their sensors had them again: a motion detector's first column
    // makes the live-readout choice it was read with the application's again.
    for (GKDXSensor* sensor : sensors) {
        const std::vector<uint32_t> ids = sensor->GetColumnIDs();
        if (GColumn* column = ids.empty() ? nullptr : GetColumnFromID(ids.front()))
            column->SetShowLiveReadout(column->m_bShowLiveReadout);
    }
}

// The first of the graphs, in order, that suits newColumnID for the base column xColumnID: its
// left-axis columns (every plotted column while the right Y axis is off) share newColumnID's
// units, and, when there are any, its X column has xColumnID's name with units. A graph whose
// columns differ in units suits when its right Y axis is shown with columns of those units only
// (or none); *onRightAxis is then set. With no suiting graph: the last one without left-axis
// columns, else 0. With the sensor of the new column (null when the column is not a sensor's), a
// graph showing a column of a sensor of another family is passed over, and a full-spectrum
// spectrometer connected alone outside full-spectrum mode only joins a right axis.
uint32_t GKDXBrain::CheckGraphSuitability(const std::vector<SSuitabilityGraph>& graphs, uint32_t xColumnID,
                                          const GKDXSensor* sensor, uint32_t newColumnID,
                                          bool* onRightAxis) const {
    if (!Assert(onRightAxis != nullptr, kSourceFile, "CheckGraphSuitability", __LINE__,
                L"No right-axis flag"))
        return 0;
    GColumn* newColumn = GetColumnFromID(newColumnID);
    if (newColumn == nullptr)
        return 0;
    const std::wstring units = newColumn->GetUnits();
    GColumn* base = GetColumnFromID(xColumnID);
    const std::wstring baseName = base != nullptr ? base->GetNameWithUnits() : std::wstring();
    const std::vector<GKDXSensor*> all =
        sensor != nullptr ? GetSensorPtrVector(std::wstring()) : std::vector<GKDXSensor*>();
    // A full-spectrum spectrometer alone, outside full-spectrum mode, never shares a left axis.
    const bool loneSpectrometer = all.size() == 1 &&
                                  all.front()->GetSensorIDName() == kSensorIDSpectrometerFullSpectrum &&
                                  fCollectionRecord->m_collectionMode != GCollectionRecord::kModeFullSpectrum;
    uint32_t empty = 0;
    for (const SSuitabilityGraph& graph : graphs) {
        const std::vector<uint32_t>& ycols =
            graph.rightYAxisShown ? graph.leftYColumnIDs : graph.yDataColumnIDs;
        if (!ycols.empty() && base != nullptr) {
            GColumn* graphX = GetColumnFromID(graph.xColumnID);
            if (graphX == nullptr || graphX->GetNameWithUnits() != baseName)
                continue;
        }
        bool suitable = true;
        bool rightAxisTest = false;
        if (ycols.empty()) {
            suitable = false;
            rightAxisTest = true;
            empty = graph.graphID;
        }
        for (uint32_t id : ycols) {
            GColumn* column = GetColumnFromID(id);
            if (column == nullptr)
                continue;
            if (column->GetUnits() != units) {
                suitable = false;
                rightAxisTest = true;
                break;
            }
            if (sensor == nullptr)
                continue;
            // A column of another sensor family keeps the graph to itself, even in the same units.
            bool otherFamily = false;
            for (const GKDXSensor* shown : all) {
                const std::vector<uint32_t> fed = shown->GetColumnIDs();
                if (!fed.empty() && fed.front() == id &&
                    shown->GetSensorRecord().m_SensorFamily != sensor->GetSensorRecord().m_SensorFamily)
                    otherFamily = true;
            }
            if (otherFamily) {
                suitable = false;
                continue;
            }
            if (suitable && loneSpectrometer) {
                suitable = false;
                rightAxisTest = true;
                break;
            }
        }
        if (suitable)
            return graph.graphID;
        if (!rightAxisTest || !graph.rightYAxisShown)
            continue;
        bool sameUnits = true;
        for (uint32_t id : graph.rightYColumnIDs) {
            GColumn* column = GetColumnFromID(id);
            if (column != nullptr && column->GetUnits() != units)
                sameUnits = false;
        }
        if (sameUnits) {
            *onRightAxis = true;
            return graph.graphID;
        }
    }
    return empty;
}

// Every sensor keeps its current calibration as its document's calibration entry (after a save,
// and before the brain's element is written).
void GKDXBrain::StoreCalibrationEntriesAfterSave() {
    for (GKDXSensor* sensor : GetSensorPtrVector(std::wstring()))
        sensor->StoreCurrentCalibrationEntry();
}

GKDXBrain* FindKDXBrain() {
    return dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
}
