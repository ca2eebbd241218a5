/*
 * Connects the data-collection devices, their sensors and the collection settings to the rest of
 * the program, mostly through numbered messages. Message is the entry point: it answers state
 * questions through caller-supplied pointers, streams the brain's document element in and out, and
 * forwards unknown IDs to the base class. Sources and sensors are held in owning vectors, and the
 * lookups hand out borrowed pointers or IDs in insertion order. Initialize must run after
 * construction to load the sensor map that the destructor clears. Sensor column lists are kept
 * before an undo restore and given back afterwards, matched by position.
 */
#include "collect/GKDXBrain.h"

#include "collect/GKDXSensor.h"
#include "collect/GKDXSensorMap.h"
#include "collect/GKDXSource.h"
#include "collect/SChangeUnitsRequest.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSource.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"

#include <ostream>

namespace {

constexpr char kSourceFile[] = "GKDXBrain.cpp";
constexpr int32_t kMsgAppAutoSaveRecovery = 370;

} // namespace

GKDXBrain::GKDXBrain(GStdObject* parent) : GStdObject(kTypeKDXBrain, parent) {
    // The qualified call goes straight to the base handler; the brain's own switch has no case for
    // this ID.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GKDXBrain::~GKDXBrain() {
    // The timer was given a raw pointer to this brain as its receiver, so it has to be stopped
    // before the brain is gone.
    StopOpenAutoIDFileTimer();
    ClearSensorMap();
}

void GKDXBrain::Initialize() {
    InitMap();
    // Posted rather than sent, and only after the sensor map is loaded, so that whatever the
    // recovery triggers can rely on the map.
    PostAsyncMessageNoData(kTypeAppBrain, kMsgAppAutoSaveRecovery, kSourceFile, "Initialize", __LINE__);
}

void GKDXBrain::WriteToXKDXStream(std::wostream& out) {
    // With writing off not even an empty element is produced, so the start and end tags stay
    // paired.
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagKDXBrain, true);
    fCollectionRecord.WriteToXKDXStream(out);
    GStdObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagKDXBrain, true);
}

// Elements are offered to the settings record first, then matched against the older container tag,
// and only then left to the base class.
bool GKDXBrain::ProcessTag(GFileIO& reader, int32_t tag) {
    // The collection settings take their elements first; the block's end stays the brain's.
    if (tag != kTagClose && fCollectionRecord.ProcessTag(reader, tag))
        return true;
    if (tag == kTagKDXCollection) { // an older document's container of the settings
        fCollectionRecord.ReadFromFile(reader);
        return true;
    }
    return GStdObject::ProcessTag(reader, tag);
}

int32_t GKDXBrain::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgKDXIsCollecting:
        if (data == nullptr)
            return -1;
        *static_cast<bool*>(data) = m_bCollecting;
        return 0;
    case kMsgKDXAnySourceOnPort:
    case kMsgKDXCanKeep:
    case kMsgKDXHasHeatPulser:
    case kMsgKDXHasSpectrometer:
    case kMsgKDXCanZero: {
        if (data == nullptr)
            return -1;
        // The answers come from a table keyed by the message ID. A question without an entry is
        // answered false and still returns 0; -1 is kept for a null pointer.
        const auto found = fMenuAnswers.find(messageID);
        *static_cast<bool*>(data) = found != fMenuAnswers.end() && found->second;
        return 0;
    }
    case kMsgKDXOpenAutoIDFile:
        return 0;
    case kMsgKDXStopCollection:
        m_bCollecting = false;
        return 0;
    case kMsgKDXPrunePhotogateConstants:
        // The document owns the constants.
        SendMessageToID(kTypeDocument, kMsgKDXPrunePhotogateConstants, nullptr);
        return 0;
    case kMsgKDXKeepSensorColumns:
        // Cleared first, so a repeated keep replaces the earlier lists instead of appending to
        // them.
        fKeptSensorColumns.clear();
        for (const auto& sensor : fSensors)
            fKeptSensorColumns.push_back(sensor->GetColumnIDs());
        return 0;
    case kMsgKDXRestoreSensorColumns:
        // List i belongs to sensor i, so nothing is restored when the counts differ, for example
        // three kept lists and two sensors. The check compares counts only: the order of fSensors
        // must also stay unchanged between keep and restore.
        if (Assert(fKeptSensorColumns.size() == fSensors.size(), kSourceFile, "Message", __LINE__,
                   L"The sensors changed during an undo restore"))
            for (size_t i = 0; i < fSensors.size(); ++i)
                fSensors[i]->SetSensorColumnIDs(fKeptSensorColumns[i]);
        // The lists serve one restore and are dropped even when the counts differed.
        fKeptSensorColumns.clear();
        return 0;
    case kMsgKDXStopOpenAutoIDFileTimer:
        StopOpenAutoIDFileTimer();
        return 0;
    case kMsgKDXUSBUnplugged:
        Trace(L"GMsg::kUSBUnplugMessage received", kSourceFile, "Message", __LINE__);
        return 0;
    case kMsgKDXReadBlock:
        if (data == nullptr)
            return -1;
        // The settings record is told of the new document before its first element is read.
        fCollectionRecord.BeginDocumentRead();
        ReadFromFile(*static_cast<GFileIO*>(data));
        return 0;
    case kMsgKDXChangeUnits: {
        auto* request = static_cast<SChangeUnitsRequest*>(data);
        if (request == nullptr || request->sensor == nullptr)
            return -1;
        request->sensor->SwitchDisplayedUnits(request->newUnits);
        // Success is 1 here, unlike the 0 of the neighbouring cases; a missing request or sensor
        // gives -1.
        return 1;
    }
    case kMsgKDXWriteBlock:
        if (data == nullptr)
            return -1;
        WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    default:
        return GStdObject::Message(messageID, data);
    }
}

void GKDXBrain::StartOpenAutoIDFileTimer() {
    // A timer still running is replaced, so at most one exists and the period starts afresh.
    StopOpenAutoIDFileTimer();
    m_openAutoIDFileTimer = std::make_unique<GKRXTimer>();
    m_openAutoIDFileTimer->Init(kOpenAutoIDFilePeriodMS, this, kMsgKDXOpenAutoIDFile, nullptr);
    OSStartTimer(m_openAutoIDFileTimer.get());
}

// Does nothing without a timer, which lets the destructor and StartOpenAutoIDFileTimer call it
// unconditionally.
void GKDXBrain::StopOpenAutoIDFileTimer() {
    if (m_openAutoIDFileTimer)
        m_openAutoIDFileTimer->Stop();
    m_openAutoIDFileTimer.reset();
}

void GKDXBrain::StopAllActivity() {
    // Cleared before the early returns, so IsCollecting answers false even when no source is told
    // to stop.
    m_bCollecting = false;
    if (fFirmwareUpdateRunning)
        return; // a source updating its firmware is left alone
    auto* server = dynamic_cast<GSourceServer*>(GetObjectByID(kTypeSourceServer));
    if (server == nullptr)
        return;
    for (uint32_t id : server->GetDeviceSourceIDs(0))
        SendMessageToID(id, kMsgSourceStop, nullptr);
}

// Returns the first graph in list order that can take the new column, else the last graph without
// left-axis columns, else 0. The flag is only ever set to true here, so the caller must clear it
// beforehand.
uint32_t GKDXBrain::CheckGraphSuitability(const std::vector<SSuitabilityGraph>& graphs, uint32_t xColumnID,
                                          const GKDXSensor* /*sensor*/, uint32_t newColumnID,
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
    uint32_t empty = 0;
    for (const SSuitabilityGraph& graph : graphs) {
        // With the right axis hidden every plotted column counts; with it shown, only the left
        // axis' columns do.
        const std::vector<uint32_t>& ycols =
            graph.rightYAxisShown ? graph.leftYColumnIDs : graph.yDataColumnIDs;
        // X columns are compared by name with units, not by ID, so two different columns with the
        // same name and units match. A graph with no columns to compare, or a missing base column,
        // skips this test.
        if (!ycols.empty() && base != nullptr) {
            GColumn* graphX = GetColumnFromID(graph.xColumnID);
            if (graphX == nullptr || graphX->GetNameWithUnits() != baseName)
                continue;
        }
        bool suitable = true;
        if (ycols.empty()) {
            suitable = false;
            // Only remembered as a fallback: if graph 7 is empty and a later graph 9 suits, 9 is
            // returned; without graph 9 the answer is 7.
            empty = graph.graphID;
        }
        for (uint32_t id : ycols) {
            GColumn* column = GetColumnFromID(id);
            // An ID that no longer resolves to a column is ignored and does not rule the graph
            // out.
            if (column != nullptr && column->GetUnits() != units) {
                suitable = false;
                break;
            }
        }
        if (suitable)
            return graph.graphID;
        // The right-axis test.
        if (!graph.rightYAxisShown)
            continue;
        // Example: a new column in kPa fails against a left axis in °C but passes if the right
        // axis holds only kPa columns. A shown right axis without columns passes too.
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

void GKDXBrain::HandleSleepDemand() {}

void GKDXBrain::HandleWakeup() {}

// The vector owns the source, and the returned pointer survives later additions because only the
// owning pointers move. The source must not be null, since the lookups dereference every entry.
GKDXSource* GKDXBrain::AddSource(std::unique_ptr<GKDXSource> source) {
    fSources.push_back(std::move(source));
    return fSources.back().get();
}

bool GKDXBrain::RemoveSource(uint32_t sourceID) {
    for (auto it = fSources.begin(); it != fSources.end(); ++it)
        if ((*it)->GetID() == sourceID) {
            // Erasing destroys the source, so pointers obtained for it earlier dangle; the
            // iterator is invalid too, hence the immediate return.
            fSources.erase(it);
            return true;
        }
    return false;
}

GKDXSource* GKDXBrain::GetSourceByID(uint32_t sourceID) const {
    for (const auto& source : fSources)
        if (source->GetID() == sourceID)
            return source.get();
    return nullptr;
}

std::vector<uint32_t> GKDXBrain::GetKDXSourceIDs(int32_t kind) const {
    std::vector<uint32_t> ids;
    for (const auto& source : fSources)
        if (kind == 0 || source->GetInterfaceKind() == kind)
            ids.push_back(source->GetID());
    return ids;
}

// Appending fixes the sensor's place in fSensors, which the keeping and restoring of column lists
// depends on.
GKDXSensor* GKDXBrain::AddSensor(std::unique_ptr<GKDXSensor> sensor) {
    fSensors.push_back(std::move(sensor));
    return fSensors.back().get();
}

std::vector<GKDXSensor*> GKDXBrain::GetSensorPtrVector(const std::wstring& sensorIDName) const {
    std::vector<GKDXSensor*> sensors;
    for (const auto& sensor : fSensors)
        if (sensorIDName.empty() || sensor->GetSensorIDName() == sensorIDName)
            sensors.push_back(sensor.get());
    return sensors;
}

std::vector<GKDXSensor*> GKDXBrain::GetSensorPtrVector(int32_t kind) const {
    std::vector<GKDXSensor*> sensors;
    if (kind != kSensorsWithConversions)
        return sensors;
    for (const auto& sensor : fSensors)
        if (!sensor->GetConversionNames().empty())
            sensors.push_back(sensor.get());
    return sensors;
}

// Names keep the order of GetSensorPtrVector(kind), so an index into one list fits the other.
std::vector<std::wstring> GKDXBrain::GetSensorNames(int32_t kind) const {
    std::vector<std::wstring> names;
    for (GKDXSensor* sensor : GetSensorPtrVector(kind))
        names.push_back(sensor->GetDisplayName(true, false));
    return names;
}

// Repeated switching alternates: setting 2 gives 3, and 3 gives 2. Setting 4 also gives 2 and is
// never a target itself, while 0 stays 0.
int32_t GKDXBrain::GetTemperatureSwitchUnits() const {
    switch (m_temperatureSetting) {
    case 1:
    case 3:
    case 4:
        return 2;
    case 2:
        return 3;
    default:
        return m_temperatureSetting;
    }
}
