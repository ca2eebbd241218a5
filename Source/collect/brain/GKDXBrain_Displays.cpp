// The data-collection brain's displays for sensor columns: meters for new columns, thermometers
// linked to their graphs, the time axis of time graphs, the drop-counter and GPS graphs and the
// merging of auto-created graphs. Pages are reached through the collection host only.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"

#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <limits>

namespace {

const char* const kSourceFile = "GKDXBrain_Displays";
constexpr int32_t kInsertCartesianGraph = 197;
constexpr int32_t kInsertDigitalMeter = 404;
constexpr int32_t kInsertThermometer = 405;
constexpr int32_t kInsertGauge = 409;
constexpr size_t kMaxThermometers = 2;
constexpr double kGPSAutoscaleHint = 0.0001;

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AddUnique(std::vector<uint32_t>& ids, uint32_t id) {
    if (!Contains(ids, id))
        ids.push_back(id);
}

std::wstring UnitsOf(uint32_t columnID) {
    GColumn* column = GetColumnFromID(columnID);
    return column != nullptr ? column->GetUnits() : std::wstring();
}

// The graph as the host sees it now; false when it is gone.
bool FindGraph(uint32_t pageID, uint32_t graphID, SCollectGraph* graph) {
    for (const SCollectGraph& candidate : GetCollectHost().GetCartesianGraphs(pageID))
        if (candidate.graphID == graphID) {
            *graph = candidate;
            return true;
        }
    return false;
}

// The first column of the sensor, 0 without one.
uint32_t FirstColumn(const GKDXSensor& sensor) {
    const std::vector<uint32_t> ids = sensor.GetColumnIDs();
    return ids.empty() ? 0 : ids.front();
}

// Offers the from graph's Y data columns to the to graph: when every one of them shares its units
// with one of the to graph's columns, the to graph takes them over with the from graph's links, and
// the from graph is left empty.
void MergeGraphsIfUnitsMatch(const std::vector<uint32_t>& fromColumns, const std::vector<uint32_t>& toColumns,
                             uint32_t fromGraph, uint32_t toGraph, std::vector<uint32_t>* changedIDs) {
    if (fromColumns.empty())
        return;
    for (uint32_t from : fromColumns) {
        const std::wstring units = UnitsOf(from);
        if (std::none_of(toColumns.begin(), toColumns.end(),
                         [&](uint32_t to) { return UnitsOf(to) == units; }))
            return;
    }
    GCollectHost& host = GetCollectHost();
    std::vector<uint32_t> merged = toColumns;
    for (uint32_t id : fromColumns)
        AddUnique(merged, id);
    host.SetGraphYColumns(toGraph, merged);
    for (bool yLinks : {false, true}) {
        std::vector<uint32_t> toLinks = host.GetObjectLinks(toGraph, yLinks);
        for (uint32_t linked : host.GetObjectLinks(fromGraph, yLinks)) {
            if (linked == toGraph)
                continue;
            AddUnique(toLinks, linked);
            std::vector<uint32_t> theirs = host.GetObjectLinks(linked, yLinks);
            AddUnique(theirs, toGraph);
            host.SetObjectLinks(linked, yLinks, theirs);
            if (changedIDs != nullptr)
                AddUnique(*changedIDs, linked);
        }
        host.SetObjectLinks(toGraph, yLinks, toLinks);
    }
    host.SetGraphYColumns(fromGraph, {});
}

} // namespace

// Gives the column a meter of the kind (kMeter…) unless one shows it already: the last meter of
// the kind without a column takes it, else a new one on the current page (whose ID is appended to
// pageIDs). Thermometers stop at two in the document.
void GKDXBrain::AutoAddMeters(uint32_t columnID, int32_t kind, std::vector<uint32_t>* pageIDs) {
    int32_t command = 0;
    size_t limit = std::numeric_limits<size_t>::max();
    switch (kind) {
    case kMeterDigital:
        command = kInsertDigitalMeter;
        break;
    case kMeterGauge:
        command = kInsertGauge;
        break;
    case kMeterThermometer:
        command = kInsertThermometer;
        limit = kMaxThermometers;
        break;
    default:
        Assert(false, kSourceFile, "AutoAddMeters", __LINE__, L"Not a meter kind");
        return;
    }
    GCollectHost& host = GetCollectHost();
    // The kind letters are the meters' object types.
    const std::vector<SCollectMeter> meters = host.GetMeters(kind);
    if (meters.size() >= limit)
        return;
    if (std::any_of(meters.begin(), meters.end(),
                    [columnID](const SCollectMeter& meter) { return meter.columnID == columnID; }))
        return;
    for (auto meter = meters.rbegin(); meter != meters.rend(); ++meter)
        if (meter->columnID == 0) {
            host.SetMeterColumn(meter->meterID, columnID);
            return;
        }
    const uint32_t pageID = host.GetCurrentPageID();
    if (!Assert(pageID != 0, kSourceFile, "AutoAddMeters", __LINE__, L"No current page"))
        return;
    const uint32_t meterID = host.CreatePageObject(command);
    if (!Assert(meterID != 0, kSourceFile, "AutoAddMeters", __LINE__, L"No meter was made"))
        return;
    host.SetMeterColumn(meterID, columnID);
    if (pageIDs != nullptr)
        AddUnique(*pageIDs, pageID);
}

// Every thermometer is Y-linked to a Cartesian graph that plots its column (one on its own page
// first), or to none.
void GKDXBrain::VerifyYLinks() {
    GCollectHost& host = GetCollectHost();
    const std::vector<SCollectGraph> graphs = host.GetCartesianGraphs(0);
    const auto plots = [](const SCollectGraph& graph, uint32_t columnID) {
        return columnID != 0 && Contains(graph.yColumnIDs, columnID);
    };
    for (const SCollectMeter& thermometer : host.GetMeters(kMeterThermometer)) {
        const std::vector<uint32_t> links = host.GetObjectLinks(thermometer.meterID, true);
        const bool linked = std::any_of(graphs.begin(), graphs.end(), [&](const SCollectGraph& graph) {
            return Contains(links, graph.graphID) && plots(graph, thermometer.columnID);
        });
        if (linked)
            continue;
        for (uint32_t other : links) {
            std::vector<uint32_t> theirs = host.GetObjectLinks(other, true);
            theirs.erase(std::remove(theirs.begin(), theirs.end(), thermometer.meterID), theirs.end());
            host.SetObjectLinks(other, true, theirs);
        }
        host.SetObjectLinks(thermometer.meterID, true, {});
        const SCollectGraph* chosen = nullptr;
        for (const SCollectGraph& graph : graphs) {
            if (!plots(graph, thermometer.columnID))
                continue;
            if (graph.pageID == thermometer.pageID) {
                chosen = &graph;
                break;
            }
            if (chosen == nullptr)
                chosen = &graph;
        }
        if (chosen == nullptr)
            continue;
        host.SetObjectLinks(thermometer.meterID, true, {chosen->graphID});
        std::vector<uint32_t> theirs = host.GetObjectLinks(chosen->graphID, true);
        AddUnique(theirs, thermometer.meterID);
        host.SetObjectLinks(chosen->graphID, true, theirs);
        host.RequestAutoArrange(thermometer.pageID);
    }
}

// With automatic set-up, the current page's graphs over the latest run's time column span the
// collection length (a tenth of it in strip-chart mode); a log axis starts at a thousandth of it.
void GKDXBrain::SetTimeAxisForGraphs() {
    GCollectHost& host = GetCollectHost();
    if (!host.IsAutomaticSetupEnabled())
        return;
    const GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr || !latest->IsVisible())
        return;
    const uint32_t timeID = latest->GetTimeColumnID();
    const uint32_t pageID = host.GetCurrentPageID();
    if (timeID == 0 || pageID == 0)
        return;
    const GCollectionRecord& record = *fCollectionRecord;
    for (const SCollectGraph& graph : host.GetCartesianGraphs(pageID)) {
        if (graph.xColumnID != timeID)
            continue;
        double max = ConvertSecondsToTimeUnits(record.m_maxDuration, record.m_timeUnit);
        if (graph.xAutoscaleMode == 4)
            max /= 10.0;
        SCollectAxis axis;
        axis.setLimits = true;
        axis.max = max;
        axis.min = graph.logXAxis ? max * 0.001 : 0.0;
        host.SetGraphAxis(graph.graphID, 0, axis);
    }
}

// Digital-events mode with a drop counter: graphs over its count column (an empty graph, the
// first auto-created one, else a new one) get the count as X and another sensor's column as Y.
void GKDXBrain::SetupGraphsForDropCounter(std::vector<uint32_t>* pageIDs) {
    if (!Assert(pageIDs != nullptr, kSourceFile, "SetupGraphsForDropCounter", __LINE__, L"No page list"))
        return;
    if (fCollectionRecord->m_collectionMode != GCollectionRecord::kModeDigitalEvents)
        return;
    const std::vector<GKDXSensor*> counters = GetSensorPtrVector(std::wstring(kSensorIDDropCounter));
    const uint32_t countColumn = counters.empty() ? 0 : FirstColumn(*counters.front());
    if (countColumn == 0)
        return;
    GCollectHost& host = GetCollectHost();
    const std::vector<SCollectGraph> all = host.GetCartesianGraphs(0);
    std::vector<uint32_t> graphs;
    for (const SCollectGraph& graph : all)
        if (graph.xColumnID == countColumn)
            graphs.push_back(graph.graphID);
    if (graphs.empty())
        for (const SCollectGraph& graph : all)
            if (graph.yColumnIDs.empty())
                graphs.push_back(graph.graphID);
    if (graphs.empty())
        for (const SCollectGraph& graph : all)
            if (graph.autoCreated) {
                host.ClearGraphColumns(graph.graphID);
                graphs.push_back(graph.graphID);
                break;
            }
    if (graphs.empty()) {
        const uint32_t pageID = host.GetCurrentPageID();
        const uint32_t graphID = pageID != 0 ? host.CreatePageObject(kInsertCartesianGraph) : 0;
        if (graphID != 0) {
            graphs.push_back(graphID);
            AddUnique(*pageIDs, pageID);
        }
    }
    if (!Assert(!graphs.empty(), kSourceFile, "SetupGraphsForDropCounter", __LINE__,
                L"No graph for the drops"))
        return;
    uint32_t yColumn = 0;
    for (GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsInput})) {
        const uint32_t first = FirstColumn(*sensor);
        if (first != 0 && first != countColumn) {
            yColumn = first;
            break;
        }
    }
    for (uint32_t graphID : graphs) {
        host.SetGraphXColumn(graphID, countColumn);
        SCollectGraph graph;
        if (yColumn != 0 && FindGraph(0, graphID, &graph) && graph.yColumnIDs.empty())
            host.SetGraphYColumns(graphID, {yColumn});
    }
}

// With exactly one GPS source: one graph shows latitude over longitude within their
// calibrations' ranges.
void GKDXBrain::SetupGPSGraph() {
    size_t gpsSources = 0;
    for (uint32_t id : GetKDXSourceIDs(0))
        if (const GKDXSource* source = GetSourceByID(id); source != nullptr && source->IsGPSSource())
            ++gpsSources;
    GCollectHost& host = GetCollectHost();
    const std::vector<SCollectGraph> graphs = host.GetCartesianGraphs(0);
    if (gpsSources != 1 || graphs.empty())
        return;
    uint32_t target = graphs.front().graphID;
    for (size_t i = 1; i < graphs.size(); ++i)
        for (uint32_t id : graphs[i].visibleYDataColumnIDs) {
            const GColumn* column = GetColumnFromID(id);
            if (column != nullptr &&
                (column->m_geoRole == kGeoLatitude || column->m_geoRole == kGeoLongitude)) {
                target = graphs[i].graphID;
                break;
            }
        }
    // A graph that shows latitude over longitude already (a document's, opened or set up again when
    // its receiver is connected again) keeps its columns and the range it has.
    const std::vector<GKDXSensor*> longitude = GetSensorPtrVector(std::wstring(kSensorIDGPSLongitude));
    const std::vector<GKDXSensor*> latitude = GetSensorPtrVector(std::wstring(kSensorIDGPSLatitude));
    if (!longitude.empty() && !latitude.empty())
        for (const SCollectGraph& graph : graphs)
            if (graph.graphID == target && graph.xColumnID != 0 &&
                graph.xColumnID == FirstColumn(*longitude.front()) &&
                graph.yColumnIDs == std::vector<uint32_t>{FirstColumn(*latitude.front())})
                return;
    host.SetGraphYColumns(target, {});
    const auto axisFor = [](const GKDXSensor& sensor) {
        SCollectAxis axis;
        axis.setAutoscale = true;
        axis.autoscaleMode = 0;
        axis.autoscaleOnFirstData = true;
        axis.autoscaleHint = kGPSAutoscaleHint;
        SCalibrationRecord calibration;
        if (sensor.GetCurrentCalibrationRecord(&calibration)) {
            axis.setLimits = true;
            axis.min = calibration.m_YMin;
            axis.max = calibration.m_YMax;
        }
        return axis;
    };
    if (!longitude.empty()) {
        host.SetGraphXColumn(target, FirstColumn(*longitude.front()));
        host.SetGraphAxis(target, 0, axisFor(*longitude.front()));
    }
    if (!latitude.empty()) {
        if (const uint32_t column = FirstColumn(*latitude.front()); column != 0)
            host.SetGraphYColumns(target, {column});
        host.SetGraphAxis(target, 1, axisFor(*latitude.front()));
    }
}

// Auto-created graphs of a page whose columns share units are merged (at least one of each pair
// being one of the brain's automatic graphs); true when a pair was tried. changedIDs receives the
// objects whose links changed.
bool GKDXBrain::MergeGraphs(std::vector<uint32_t>* changedIDs) {
    GCollectHost& host = GetCollectHost();
    bool tried = false;
    for (uint32_t pageID : host.GetPageIDs()) {
        const std::vector<SCollectGraph> graphs = host.GetCartesianGraphs(pageID);
        for (size_t gi = graphs.size(); gi-- > 0;) {
            if (!graphs[gi].autoCreated)
                continue;
            for (size_t hi = gi; hi-- > 0;) {
                if (!graphs[hi].autoCreated)
                    continue;
                const uint32_t g = graphs[gi].graphID;
                const uint32_t h = graphs[hi].graphID;
                if (!Contains(m_automaticGraphIDs, g) && !Contains(m_automaticGraphIDs, h))
                    continue;
                SCollectGraph later;
                SCollectGraph earlier;
                if (!FindGraph(pageID, g, &later) || !FindGraph(pageID, h, &earlier))
                    continue;
                if (later.yDataColumnIDs.size() < earlier.yDataColumnIDs.size())
                    MergeGraphsIfUnitsMatch(later.yDataColumnIDs, earlier.yDataColumnIDs, g, h, changedIDs);
                else
                    MergeGraphsIfUnitsMatch(earlier.yDataColumnIDs, later.yDataColumnIDs, h, g, changedIDs);
                tried = true;
            }
        }
    }
    return tried;
}
