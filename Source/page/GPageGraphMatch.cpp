// The graph-match command: a target data set for the latest run's plotted columns, made for the
// graphs of the page and plotted on them beside the columns they stand for.
#include "page/GPageGraphMatch.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSServices.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationPreprocess.h"
#include "data/GGraphMatch.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/graph/GUIGraph2D.h"
#include "page/options/GOptionEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace {

// Builds a data set of target columns that mirror the latest run and plots them on the page's
// graphs. Run drives it: the helpers pick a base X column, the graphs drawn against it and the
// columns those graphs plot, and the results pass between them as ID lists that are looked up
// again at each use. The long-calculation question comes before the undo step, and the undo step
// before the first change. The old targets are then emptied, the base and measured columns are
// generated, and calculated columns follow from their equations. Listeners hear of the new columns
// once, at the end.
GDataWorld* World() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

GColumn* ColumnOf(uint32_t id) {
    return dynamic_cast<GColumn*>(GetObjectByID(id));
}

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An ID of 0 matches nothing. Callers pass 0 when there is no data world, so their searches then
// come back empty.
bool InDataSet(const GColumn* column, uint32_t dataSetID) {
    return column != nullptr && column->GetParent() != nullptr && dataSetID != 0 &&
           column->GetParent()->GetID() == dataSetID;
}

// The number of points of a target: the collection's samples (one more without a sample at zero),
// no more than the time steps across the X range. A step that is no positive number leaves the
// samples.
uint32_t GraphMatchPointCount(const SGraphMatchSampling& sampling, double xMin, double xMax) {
    // Widened to 64 bits so that adding the extra point cannot wrap around; the next line clamps
    // the sum back to 32 bits.
    const uint64_t samples = uint64_t{sampling.m_numSamples} + (sampling.m_bSampleAtZero ? 0 : 1);
    const uint32_t ns = static_cast<uint32_t>(std::min<uint64_t>(samples, UINT32_MAX));
    const double dt = sampling.m_deltaT;
    // The added step counts both ends of the range: 0 to 5 with a step of 1 gives 6 points. NAN
    // marks a step that is zero, negative or not a number.
    const double nx = dt > 0.0 ? (std::fabs(xMax - xMin) + dt) / dt : NAN;
    // Written as a negated comparison so that NAN also returns the sample count. What passes is
    // below ns, so the cast further down stays in range. With 11 samples, a range of 0 to 10 keeps
    // 11 and a range of 0 to 5 gives 6.
    if (!(nx < static_cast<double>(ns)))
        return ns;
    return static_cast<uint32_t>(nx);
}

} // namespace

GPageGraphMatch::GPageGraphMatch(GPage& page) : fPage(page) {}

GColumn* GPageGraphMatch::FindGraphMatchBaseColumn(const std::vector<uint32_t>& graphIDs) const {
    GDataWorld* world = World();
    const uint32_t latest = world != nullptr ? world->GetLatestDataSetID() : 0;
    GColumn* remembered = nullptr;
    for (uint32_t graphID : graphIDs) {
        const auto* graph = dynamic_cast<const GUIGraph2D*>(fPage.FindChildByID(graphID));
        if (graph == nullptr || graph->GetType() != kTypePageGraphCartesian)
            continue;
        for (uint32_t id : graph->GetXColumnIDs()) {
            GColumn* column = ColumnOf(id);
            if (!InDataSet(column, latest))
                continue;
            // A time column ends the search at once, even when an earlier graph offered another X
            // column. Without one, the last X column seen is the answer, so the order of the graph
            // IDs matters.
            if (column->m_matchTag == kMatchTagTime)
                return column;
            remembered = column;
        }
    }
    return remembered;
}

// Graphs are matched by the text of name and units, not by column ID. The limits are overwritten
// at each match and left untouched when nothing matches, so the caller must initialise them.
std::vector<uint32_t> GPageGraphMatch::FilterGraphsWithBaseColumn(const std::vector<uint32_t>& graphIDs,
                                                                  GColumn& base, double& xMin,
                                                                  double& xMax) const {
    std::vector<uint32_t> result;
    const std::wstring name = base.GetNameWithUnits();
    for (uint32_t graphID : graphIDs) {
        const auto* graph = dynamic_cast<const GUIGraph2D*>(fPage.FindChildByID(graphID));
        if (graph == nullptr || graph->GetType() != kTypePageGraphCartesian ||
            graph->GetBaseColumnName() != name)
            continue;
        result.push_back(graphID);
        std::tie(xMin, xMax) = graph->GetXAxisLimits();
    }
    return result;
}

std::vector<uint32_t> GPageGraphMatch::FindTraceIDsFromGraphs(const std::vector<uint32_t>& graphIDs) const {
    GDataWorld* world = World();
    const uint32_t latest = world != nullptr ? world->GetLatestDataSetID() : 0;
    std::vector<uint32_t> traces;
    for (uint32_t graphID : graphIDs) {
        const auto* graph = dynamic_cast<const GUIGraph2D*>(fPage.FindChildByID(graphID));
        if (graph == nullptr)
            continue;
        for (uint32_t id : graph->GetYDataColumnIDs(false)) {
            GColumn* column = ColumnOf(id);
            if (!InDataSet(column, latest))
                continue;
            // A column plotted on several graphs is listed once; a second entry would give it a
            // second target in Run.
            if (!Contains(traces, id))
                traces.push_back(id);
            if (!IsFromCalcColumnSource(column))
                continue;
            const auto* source = dynamic_cast<const GCalcColumnSource*>(column->GetDataSource());
            if (source == nullptr)
                continue;
            // The inputs of a calculated column join the list even where no graph plots them, so
            // that Run makes targets for them too. An X column of this graph is left out, as it is
            // not a trace here.
            for (uint32_t input : GetEquationColumnIDs(source->GetEquationString(), latest))
                if (!graph->IsXColumn(input) && !Contains(traces, input))
                    traces.push_back(input);
        }
    }
    return traces;
}

// Tries the ordered pairs of different columns, so a graph of velocity against position qualifies
// when both are listed, although its X column is not the base. Graphs already in usable stay there
// and are not added twice.
void GPageGraphMatch::FindUsableGraphMatchGraphsFromColumns(const std::vector<uint32_t>& columnIDs,
                                                            const std::vector<uint32_t>& graphIDs,
                                                            std::vector<uint32_t>& usable) const {
    for (size_t x = 0; x < columnIDs.size(); ++x)
        for (size_t y = 0; y < columnIDs.size(); ++y) {
            if (x == y)
                continue;
            for (uint32_t graphID : graphIDs) {
                const auto* graph = dynamic_cast<const GUIGraph2D*>(fPage.FindChildByID(graphID));
                if (graph != nullptr && graph->IsXColumn(columnIDs[x]) &&
                    graph->IsColumnPlotted(columnIDs[y]) && !Contains(usable, graphID))
                    usable.push_back(graphID);
            }
        }
}

// Works in two passes, the later one taking precedence: first the axes of graphs showing a column
// of the same name and units, then those plotting this very column. Within a pass the last match
// wins. When neither finds anything, low and high keep the values the caller put in, so defaults
// must be set before the call.
void GPageGraphMatch::FindTraceMinAndMaxValuesAndAppend(double& low, double& high, GColumn& source,
                                                        GColumn& target,
                                                        const std::vector<uint32_t>& graphIDs) {
    const std::wstring name = source.GetNameWithUnits();
    const std::vector<uint32_t> pageGraphs = fPage.GetGraphIDs();
    for (uint32_t graphID : pageGraphs) {
        const auto* graph = dynamic_cast<const GUIGraph2D*>(fPage.FindChildByID(graphID));
        if (graph == nullptr)
            continue;
        const SGraphLimits limits = graph->GetAxisLimits();
        for (uint32_t id : graph->GetYDataColumnIDs(false)) {
            GColumn* column = ColumnOf(id);
            if (column == nullptr || column->GetNameWithUnits() != name)
                continue;
            if (graph->IsRightYAxisColumn(id)) {
                low = limits.m_RightYMin;
                high = limits.m_RightYMax;
            } else {
                low = limits.m_YMin;
                high = limits.m_YMax;
            }
        }
        GColumn* x = ColumnOf(graph->GetXColumnID());
        if (x != nullptr && x->GetNameWithUnits() == name) {
            low = limits.m_XMin;
            high = limits.m_XMax;
        }
    }
    for (uint32_t graphID : pageGraphs) {
        auto* graph = dynamic_cast<GUIGraph2D*>(fPage.FindChildByID(graphID));
        if (graph == nullptr || !graph->IsColumnPlotted(source.GetID()))
            continue;
        const bool right = graph->IsRightYAxisColumn(source.GetID());
        // The list restricts where the target is plotted, not where the range is read: a page
        // graph outside it still supplies its limits below.
        if (Contains(graphIDs, graphID)) {
            if (right)
                graph->AddRightYAxisColumn(target.GetID());
            else
                graph->AddYColumn(target.GetID(), 0);
        }
        // The limits are read after the target has been added, so they are those of the graph as
        // it now stands.
        const SGraphLimits limits = graph->GetAxisLimits();
        low = right ? limits.m_RightYMin : limits.m_YMin;
        high = right ? limits.m_RightYMax : limits.m_YMax;
    }
}

void GPageGraphMatch::Run() {
    GPageHost* host = GetPageHost();
    // The selection is tried first. If it yields no base column, the search starts again over the
    // page's graphs, and graphs then holds that wider list for the rest of the command.
    std::vector<uint32_t> graphs = fPage.GetSelectedGraphIDs(true);
    GColumn* base = FindGraphMatchBaseColumn(graphs);
    if (base == nullptr) {
        graphs = fPage.GetGraphIDs();
        base = FindGraphMatchBaseColumn(graphs);
    }
    // Without a data world no column is the latest run's: the command ends here.
    GDataWorld* world = World();
    if (base == nullptr || !GASSERT(world != nullptr, L"OnGraphMatch: no data world"))
        return;
    double xMin = 0.0;
    double xMax = 0.0;
    std::vector<uint32_t> filtered = FilterGraphsWithBaseColumn(graphs, *base, xMin, xMax);
    if (filtered.empty())
        return;
    const SGraphMatchSampling sampling =
        host != nullptr ? host->GetGraphMatchSampling() : SGraphMatchSampling();
    uint32_t count = GraphMatchPointCount(sampling, xMin, xMax);

    const double longCount = GetStringNumberByKey(L"IDSX_GRAPH_MATCH_POINTS_FOR_LONG_CALCULATION", 5000);
    // Asked before the undo step is recorded and before anything is changed, so a refusal leaves
    // nothing to take back.
    if (count >= longCount && !YesNo(GetStringByKey(L"IDSX_GRAPH_MATCH_LONG_CALCULATION_WARNING")))
        return;
    // Must precede the emptying of the old target set below. The data is included because the
    // command changes the data world as well as the graphs.
    if (host != nullptr)
        host->RecordUndoStep(L"IDSX_GENERATE_GRAPH_MATCH", true);

    GDataSet* target = nullptr;
    // An existing target set is used again instead of piling up a new one at each run; if several
    // carry the flag, the last one is taken.
    for (GStdObject* child : world->GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child); set != nullptr && set->m_bGraphMatch)
            target = set;
    if (target != nullptr) {
        // Emptying the set can leave automatically created pages with nothing to show. The message
        // goes out with a list for page IDs, and the pages on it that can still be found are asked
        // to arrange themselves again.
        target->DeleteAllChildren();
        std::vector<uint32_t> pages;
        SendAppMessage(kMsgPageDeleteEmptyAutoCreated, &pages);
        for (uint32_t id : RemoveDuplicateIDs(pages))
            if (auto* page = dynamic_cast<GPage*>(GetObjectByID(id)))
                page->RequestAutoArrange();
        // Graphs may have gone during the cleanup, so IDs that no longer lead to a graph are
        // dropped. The filtered list, the X range and the count all rest on that list and are
        // worked out again.
        graphs.erase(std::remove_if(graphs.begin(), graphs.end(),
                                    [this](uint32_t id) {
                                        return dynamic_cast<GUIGraph2D*>(fPage.FindChildByID(id)) == nullptr;
                                    }),
                     graphs.end());
        filtered = FilterGraphsWithBaseColumn(graphs, *base, xMin, xMax);
        count = GraphMatchPointCount(sampling, xMin, xMax);
    }

    const std::vector<uint32_t> traces = FindTraceIDsFromGraphs(filtered);
    std::vector<uint32_t> columns = traces;
    // The base joins the columns for the pair search only. It stays out of traces, since its
    // target is made separately and would otherwise be made twice.
    columns.push_back(base->GetID());
    FindUsableGraphMatchGraphsFromColumns(columns, graphs, filtered);

    if (target == nullptr)
        target = world->CreateDataSet(GetStringByKey(L"IDSX_GRAPH_MATCH_DATASET"));
    if (!GASSERT(target != nullptr, L"OnGraphMatch: no data set"))
        return;
    target->m_bGraphMatch = true;

    SGraphMatchSettings settings;
    if (host != nullptr)
        host->GetGraphMatchKinds(settings);
    // The host decides the section kinds and the number of sections; those four values are carried
    // into a fresh settings object built from the resources.
    settings = SGraphMatchSettings::FromResources(settings.m_bUseConstant, settings.m_bUseLinear,
                                                  settings.m_bUseQuadratic, settings.m_numSections);
    const auto isPhotogate = [host](const GColumn& column) {
        return host != nullptr && host->IsPhotogateColumn(column.GetID());
    };
    // Makes an empty column in the target set that carries the model's name, short name and units,
    // so that comparisons by name and units treat the two alike. Rows the default column may have
    // are removed before values are generated. Returns null when no column could be made.
    const auto newColumnLike = [target](GColumn& model) -> GColumn* {
        GColumn* column = target->CreateDefaultColumn();
        if (column == nullptr)
            return nullptr;
        column->SetName(model.GetName(), true);
        column->ChangeText(column->m_shortName, model.m_shortName);
        column->SetUnits(model.GetUnits());
        column->DeleteRows(0, kNoRow);
        return column;
    };

    std::vector<uint32_t> created;
    GColumn* baseTarget = newColumnLike(*base);
    if (!GASSERT(baseTarget != nullptr, L"OnGraphMatch: no column"))
        return;
    created.push_back(baseTarget->GetID());
    double low = GetStringNumberByKey(L"IDSX_GRAPH_MATCH_DEFAULT_AXIS_MIN", 0.5);
    double high = GetStringNumberByKey(L"IDSX_GRAPH_MATCH_DEFAULT_AXIS_MAX", 2.5);
    FindTraceMinAndMaxValuesAndAppend(low, high, *base, *baseTarget, filtered);
    // The base target is generated over the X range of the filtered graphs, whereas the traces
    // below use the range of the axis that shows them.
    GenerateGraphMatchColumn(*base, *baseTarget, xMin, xMax, sampling.m_deltaT, count,
                             sampling.m_bSampleAtZero, isPhotogate(*base), settings);
    // A target shows the places it is given, not more as its values have them: automatic places
    // would grow from the values read when the document opens.
    const auto showPlaces = [](GColumn& column, int32_t places) {
        column.SetPrecision(places);
        column.m_bAutomaticDecimal = false;
    };
    showPlaces(*baseTarget,
               static_cast<int32_t>(GetStringNumberByKey(L"IDSX_GRAPH_MATCH_BASE_PRECISION", 2)));

    const auto tracePrecision =
        static_cast<int32_t>(GetStringNumberByKey(L"IDSX_GRAPH_MATCH_TRACE_PRECISION", 3));
    for (uint32_t id : traces) {
        GColumn* source = ColumnOf(id);
        // Calculated columns wait for the next loop, when the generated columns exist. FFT and
        // histogram columns get no target.
        if (source == nullptr || IsFromCalcColumnSource(source) || IsFromFFTSource(source) ||
            IsFromHistogramSource(source))
            continue;
        GColumn* column = newColumnLike(*source);
        if (!GASSERT(column != nullptr, L"OnGraphMatch: no column"))
            return;
        created.push_back(column->GetID());
        // The defaults are set anew for each trace; otherwise one that no graph shows would
        // inherit the range of the trace before it.
        low = GetStringNumberByKey(L"IDSX_GRAPH_MATCH_DEFAULT_AXIS_MIN", 0.5);
        high = GetStringNumberByKey(L"IDSX_GRAPH_MATCH_DEFAULT_AXIS_MAX", 2.5);
        FindTraceMinAndMaxValuesAndAppend(low, high, *source, *column, filtered);
        // An axis may run backwards: limits of 5 and -5 are passed on as -5 and 5.
        if (low > high)
            std::swap(low, high);
        GenerateGraphMatchColumn(*source, *column, low, high, sampling.m_deltaT, count,
                                 sampling.m_bSampleAtZero, isPhotogate(*source), settings);
        showPlaces(*column, tracePrecision);
        if (column->GetNumRows() == 0)
            continue; // no rows to announce
        SColumnRange range;
        range.m_columnID = column->GetID();
        range.m_firstRow = 0;
        // The last row is inclusive, so 11 rows are announced as 0 to 10. The check above keeps an
        // empty column from giving -1.
        range.m_lastRow = static_cast<int32_t>(column->GetNumRows()) - 1;
        range.m_flag = false;
        column->Broadcast(kMsgColumnRangeChanged, &range);
    }

    for (uint32_t id : traces) {
        GColumn* source = ColumnOf(id);
        if (source == nullptr || !IsFromCalcColumnSource(source))
            continue;
        const auto* calc = dynamic_cast<const GCalcColumnSource*>(source->GetDataSource());
        // The target receives the source's own equation text instead of generated values; without
        // a calculation source the text is empty.
        GColumn* column =
            target->NewColumnFromNames(source->GetName(), source->m_shortName, source->GetUnits(),
                                       calc != nullptr ? calc->GetEquationString() : std::wstring());
        if (!GASSERT(column != nullptr, L"OnGraphMatch: no column"))
            return;
        created.push_back(column->GetID());
        for (uint32_t graphID : filtered) {
            auto* graph = dynamic_cast<GUIGraph2D*>(fPage.FindChildByID(graphID));
            if (graph == nullptr)
                continue;
            // A column that is on neither Y axis of the graph, such as one listed as an input,
            // gets a target but no plot there. The left axis is asked first.
            if (graph->IsLeftYAxisColumn(id))
                graph->AddYColumn(column->GetID(), 0);
            else if (graph->IsRightYAxisColumn(id))
                graph->AddRightYAxisColumn(column->GetID());
        }
        showPlaces(*column, tracePrecision);
    }

    // Sent once, after the columns exist and are plotted, with the IDs of the base, measured and
    // calculated targets in the order they were made. The link check and the redraw follow it.
    SendAppMessage(kMsgAppNewDataObjects, &created);
    SendAppMessage(kMsgOptionValidateLinks, nullptr);
    fPage.InvalidateAll();
}
