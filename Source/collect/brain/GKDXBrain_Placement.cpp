// The data-collection brain's displays for a sensor's new columns: the data table, the graphs the
// plotted columns go on and their Y ranges, the meters, and the pages' clean-up after them. Pages
// are reached through the collection host only.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Placement.cpp";
constexpr int32_t kInsertCartesianGraph = 197;
constexpr int32_t kInsertDataTable = 397;
// A time-based run of more samples than this gets new graphs without point protectors.
constexpr uint32_t kMostSamplesWithPointProtectors = 50;
// A log Y axis spans three decades below its top.
constexpr double kLogAxisDecades = 1000.0;

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The column's units; false when the column is gone.
bool UnitsOf(uint32_t columnID, std::wstring* units) {
    GColumn* column = GetColumnFromID(columnID);
    if (column == nullptr)
        return false;
    *units = column->GetUnits();
    return true;
}

// Some column of the list (a gone one passed over) has units other than the text.
bool AnyHasOtherUnits(const std::vector<uint32_t>& ids, const std::wstring& units) {
    std::wstring other;
    return std::any_of(ids.begin(), ids.end(),
                       [&](uint32_t id) { return UnitsOf(id, &other) && other != units; });
}

bool FindGraph(uint32_t pageID, uint32_t graphID, SCollectGraph* graph) {
    for (const SCollectGraph& candidate : GetCollectHost().GetCartesianGraphs(pageID))
        if (candidate.graphID == graphID) {
            *graph = candidate;
            return true;
        }
    return false;
}

// The left Y axis from the top: on a log axis the bottom is three decades below it.
void SetYLimits(uint32_t graphID, bool logAxis, double bottom, double top) {
    SCollectAxis axis;
    axis.setLimits = true;
    axis.broadcast = true;
    axis.max = top;
    axis.min = logAxis ? top / kLogAxisDecades : bottom;
    GetCollectHost().SetGraphAxis(graphID, 1, axis);
}

std::vector<SSuitabilityGraph> Suitability(const std::vector<SCollectGraph>& graphs) {
    std::vector<SSuitabilityGraph> described;
    for (const SCollectGraph& graph : graphs)
        described.push_back({graph.graphID, graph.xColumnID, graph.rightYAxisShown, graph.leftYColumnIDs,
                             graph.yDataColumnIDs, graph.rightYColumnIDs});
    return described;
}

} // namespace

// Every Cartesian graph that already plots the column takes the column's Y range: alone, the
// range itself; with other traces, widened to it. With units (the primary column's), only
// graphs whose first Y data column has other units change.
void GKDXBrain::ApplyColumnLimitsToGraphs(uint32_t columnID, double yMin, double yMax,
                                          const std::wstring* units) {
    for (const SCollectGraph& graph : GetCollectHost().GetCartesianGraphs(0)) {
        if (!Contains(graph.yColumnIDs, columnID))
            continue;
        if (units != nullptr) {
            std::wstring first;
            if (graph.yDataColumnIDs.empty() || !UnitsOf(graph.yDataColumnIDs.front(), &first) ||
                first == *units)
                continue;
        }
        if (graph.traceCount < 2)
            SetYLimits(graph.graphID, graph.logYAxis, yMin, yMax);
        else
            SetYLimits(graph.graphID, graph.logYAxis, std::min(graph.yMin, yMin), std::max(graph.yMax, yMax));
    }
}

// The table, the graphs, the meters and the pages' clean-up for the sensor's new columns.
void GKDXBrain::SetUpSensorDisplays(GKDXSensor* sensor, bool setUpDisplays, SSensorDisplayWork& work) {
    GCollectHost& host = GetCollectHost();
    if (!setUpDisplays) {
        // Empty graphs and digital meters show the first plotted column.
        if (work.m_plotted.empty())
            return;
        const uint32_t first = work.m_plotted.front().m_columnID;
        for (const SCollectGraph& graph : host.GetCartesianGraphs(0))
            if (graph.showsNoColumn)
                host.AddGraphYColumn(graph.graphID, first);
        for (const SCollectMeter& meter : host.GetMeters(kMeterDigital))
            if (meter.columnID == 0)
                host.SetMeterColumn(meter.meterID, first);
        return;
    }

    const bool automatic = host.IsAutomaticSetupEnabled();
    std::vector<uint32_t> touched;
    if (automatic && !host.HasPageObjectOfType(kTypePageTable)) {
        // Without a document there is no page to put it on.
        const uint32_t pageID = host.GetCurrentPageID();
        if (pageID != 0 && Assert(host.CreatePageObjectOnPage(pageID, kInsertDataTable) != 0, kSourceFile,
                                  "SetUpSensorDisplays", __LINE__, L"No data table was made"))
            touched.push_back(pageID);
    }
    if (automatic) {
        PlaceSensorColumnsOnGraphs(sensor, work.m_plotted, touched);

        if (work.m_bHeatPulser) {
            const GDataSet* latest = GetLatestDataSetPtr();
            const std::vector<uint32_t> latestColumns =
                latest != nullptr ? latest->GetColumnIDs(true) : std::vector<uint32_t>();
            for (const SCollectGraph& graph : host.GetCartesianGraphs(0))
                if (std::any_of(graph.yColumnIDs.begin(), graph.yColumnIDs.end(),
                                [&](uint32_t id) { return Contains(latestColumns, id); }))
                    host.SetGraphPointProtectors(graph.graphID, true);
        }
        SetupGraphsForDropCounter(&touched);
        SendMessageToID(kTypeAppBrain, kMsgPageDeleteEmptyAutoCreated, &touched);
        SendMessageToID(kTypeAppBrain, kMsgPageDeleteAutoCreatedText, &touched);
        // Without a document there are no meters and no page for new ones.
        if (host.GetCurrentPageID() != 0) {
            for (uint32_t columnID : work.m_digitalMeterColumns)
                AutoAddMeters(columnID, kMeterDigital, &touched);
            for (uint32_t columnID : work.m_gaugeColumns)
                AutoAddMeters(columnID, kMeterGauge, &touched);
        }
        VerifyYLinks();
        RemovePlottedColumnsFromMixedAxes(work.m_plotted);
        ReorderColumnsInTables();
    }

    std::vector<uint32_t> pages;
    for (uint32_t id : touched)
        if (id != 0 && !Contains(pages, id))
            pages.push_back(id);
    for (uint32_t pageID : pages) {
        host.RequestAutoArrange(pageID);
        host.SelectAllOnPage(pageID, false);
    }
}

// Each plotted column leaves the graphs that plot it and joins a suitable graph (or a new one)
// on those graphs' pages, else on the current page; pages with new graphs go into touched.
void GKDXBrain::PlaceSensorColumnsOnGraphs(GKDXSensor* sensor, std::vector<SPlottedColumn>& plotted,
                                           std::vector<uint32_t>& touched) {
    GCollectHost& host = GetCollectHost();
    const GDataSet* latest = GetLatestDataSetPtr();
    const uint32_t baseID = latest != nullptr ? latest->GetBaseColumnID() : 0;
    const SSensorRecord& record = sensor->GetSensorRecord();
    GKDXSource* source = GetSourceByID(sensor->GetSourceID());
    const bool fewPoints = fCollectionRecord->m_collectionMode != GCollectionRecord::kModeTime ||
                           fCollectionRecord->m_numSamples <= kMostSamplesWithPointProtectors;
    // Both lists serve every plotted column: a column also goes on the pages found for earlier ones.
    std::vector<uint32_t> targetPages;
    std::vector<uint32_t> grouped;
    for (SPlottedColumn& column : plotted) {
        for (uint32_t pageID : host.GetPageIDs())
            for (const SCollectGraph& graph : host.GetCartesianGraphs(pageID)) {
                if (!Contains(graph.yColumnIDs, column.m_columnID))
                    continue;
                host.RemoveGraphYColumn(graph.graphID, column.m_columnID);
                if (graph.rightYAxisShown && Contains(graph.rightYColumnIDs, column.m_columnID))
                    host.RemoveGraphRightYAxisColumn(graph.graphID, column.m_columnID);
                targetPages.push_back(pageID);
            }
        if (targetPages.empty()) {
            // Without a document there are no pages to place columns on.
            const uint32_t current = host.GetCurrentPageID();
            if (current == 0)
                return;
            targetPages.push_back(current);
        }

        for (uint32_t pageID : targetPages) {
            if (!Assert(Contains(host.GetPageIDs(), pageID), kSourceFile, "PlaceSensorColumnsOnGraphs",
                        __LINE__, L"No such page"))
                continue;
            bool onRightAxis = false;
            uint32_t graphID = CheckGraphSuitability(Suitability(host.GetCartesianGraphs(pageID)), baseID,
                                                     sensor, column.m_columnID, &onRightAxis);
            SCollectGraph graph;
            if (graphID == 0) {
                graphID = host.CreatePageObjectOnPage(pageID, kInsertCartesianGraph);
                if (!Assert(graphID != 0 && FindGraph(pageID, graphID, &graph), kSourceFile,
                            "PlaceSensorColumnsOnGraphs", __LINE__,
                            L"The new graph is not a Cartesian graph"))
                    continue;
                host.ClearGraphColumns(graphID);
                host.SetGraphXColumn(graphID, baseID);
                AddAutomaticGraphID(graphID);
                if (!fewPoints)
                    host.SetGraphPointProtectors(graphID, false);
                touched.push_back(pageID);
                host.SetGraphTitle(graphID, std::wstring());
            }
            if (column.m_bStripChart)
                host.SetGraphAutoscaleMode(graphID, 4);
            if (FindGraph(pageID, graphID, &graph) && graph.traceCount == 0)
                host.SetGraphXColumn(graphID, baseID);
            host.AddGraphYColumn(graphID, column.m_columnID);
            if (onRightAxis)
                host.AddGraphRightYAxisColumn(graphID, column.m_columnID);
            if (!FindGraph(pageID, graphID, &graph))
                continue;
            if (graph.traceCount > 1) {
                column.m_yMin = std::min(column.m_yMin, graph.yMin);
                column.m_yMax = std::max(column.m_yMax, graph.yMax);
            }
            SetYLimits(graphID, graph.logYAxis, column.m_yMin, column.m_yMax);

            if (source != nullptr)
                source->SetupGraphForSensor(sensor, graphID);
            if (record.m_PointProtectorsOn) {
                host.SetGraphConnectLines(graphID, false);
                host.SetGraphPointProtectors(graphID, true);
            }
            if (record.m_GroupGraphs) {
                grouped.push_back(graphID);
                host.LinkGraphXAxes(pageID, grouped);
            }
            host.InvalidatePage(pageID);
        }
    }
}

// A plotted column sharing an axis with a column of other units leaves that graph.
void GKDXBrain::RemovePlottedColumnsFromMixedAxes(const std::vector<SPlottedColumn>& plotted) {
    GCollectHost& host = GetCollectHost();
    for (const SPlottedColumn& column : plotted) {
        std::wstring units;
        if (!UnitsOf(column.m_columnID, &units))
            continue;
        const uint32_t id = column.m_columnID;
        for (const SCollectGraph& graph : host.GetCartesianGraphs(0)) {
            if (graph.rightYAxisShown) {
                if (Contains(graph.leftYColumnIDs, id)) {
                    if (AnyHasOtherUnits(graph.leftYColumnIDs, units))
                        host.RemoveGraphYColumn(graph.graphID, id);
                } else if (Contains(graph.rightYColumnIDs, id) &&
                           AnyHasOtherUnits(graph.rightYColumnIDs, units)) {
                    host.RemoveGraphYColumn(graph.graphID, id);
                    host.RemoveGraphRightYAxisColumn(graph.graphID, id);
                }
            } else if (Contains(graph.yColumnIDs, id) && AnyHasOtherUnits(graph.yDataColumnIDs, units)) {
                host.RemoveGraphYColumn(graph.graphID, id);
            }
        }
    }
}
