// The 2-D graph's message handler, and the reactions it holds itself: waiting for live data, error
// amounts, units changes of plotted columns, stored runs and the interpolate switch.
#include "page/graph/GUIGraph2D.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SUnitConversionRequest.h"
#include "page/GKDXBrainQueries.h"
#include "page/analysis/GUIHelperPointsTangent.h"

#include <algorithm>
#include <cmath>

namespace {

bool InIDs(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Values this close count as the same limit.
bool SameLimit(double a, double b) {
    return std::fabs(a - b) < 1.1e-99;
}

} // namespace

int32_t GUIGraph2D::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgGraphStrike:
    case kMsgGraphRestore:
        StrikeThroughSelection(messageID == kMsgGraphStrike);
        return 0;
    case kMsgGraphDependentCleanUp:
        return IsPreviewGraph() ? 0 : GUIGraph::Message(messageID, data);
    case kMsgChanged: {
        // A column the graph plots ends a batch of changes with it, the column itself as its data. The
        // same number also reaches every page object with no object of the graph's as its data (the
        // collection's notice of the columns its sensors took, a list of IDs): no change of the
        // graph's data, and nothing of it is read.
        bool plotted = false;
        for (const STraceIDPair& pair : GetTraceIDPairs())
            for (uint32_t id : {pair.m_BaseColumnID, pair.m_TraceID})
                plotted = plotted || (id != 0 && data != nullptr && GetObjectByID(id) == data);
        if (plotted)
            return GUIGraph::Message(messageID, data);
        Invalidate();
        InvalidateLegendHelper();
        return 0;
    }
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgGraphNewDataObjects:
        OnNewDataObjectAdded(static_cast<std::vector<uint32_t>*>(data));
        Invalidate();
        return 0;
    case kMsgGraphInvalidateColumn:
        if (data != nullptr)
            InvalidateCachedTracesOfColumn(*static_cast<uint32_t*>(data));
        return 0;
    case kMsgGraphErrorBarsChanged:
        if (data != nullptr)
            ShowErrorBarsForColumn(static_cast<GStdObject*>(data)->GetID());
        return 0;
    case kMsgGraphPlottedColumnChanged:
        if (data != nullptr)
            ColumnErrorAmountsChanged(static_cast<GStdObject*>(data)->GetID());
        return 0;
    case kMsgGraphBaseColumnCleared:
        // Without traces, no X column comes back from a trace's data set.
        ClearAxisColumnLists();
        SetXColumn(0, true);
        Invalidate();
        return 0;
    case kMsgGraphSensorColumnsReset:
        WaitForLiveColumns();
        return 0;
    case kMsgGraphTableSelection:
        SetSelectionFromTable(static_cast<STableSelection*>(data));
        return 0;
    case kMsgGraphRefreshPeaks:
    case 149:
    case 150:
        RefreshGCPeakBoxes();
        return 0;
    case kMsgGraphHoldScaling:
    case kMsgGraphRestoreScaling: {
        const auto* ids = static_cast<std::vector<uint32_t>*>(data);
        if (ids == nullptr)
            return 0;
        const std::vector<uint32_t> mine = GetTraceColumnIDs();
        bool meets = false;
        for (uint32_t id : *ids)
            meets = meets || InIDs(mine, id);
        if (!meets)
            return 0;
        if (messageID == kMsgGraphHoldScaling) {
            mSavedYAutoscaleMode = mYAutoscaleMode;
            mYAutoscaleMode = 2;
            mSavedXAutoscaleMode = mXAutoscaleMode;
            if (mXAutoscaleMode != 4)
                mXAutoscaleMode = 2;
        } else {
            mYAutoscaleMode = mSavedYAutoscaleMode;
            mXAutoscaleMode = mSavedXAutoscaleMode;
        }
        return 0;
    }
    case kMsgGraphExamineOn:
    case kMsgGraphExamineOff:
    case kMsgGraphTangentOn:
    case kMsgGraphTangentOff:
    case kMsgGraphIntegral:
    case kMsgGraphInterpCalc:
    case kMsgGraphStatistics:
    case kMsgGraphLinearFit:
        if (messageID == kMsgGraphExamineOff)
            mInterpolate = false;
        DoAnalysisCommand(messageID);
        return 0;
    case kMsgGraphPeakIntegration:
        return DoGCPeakIntegration();
    case kMsgGraphCurveFit:
    case kMsgGraphModel:
        return DoCurveFit(messageID == kMsgGraphCurveFit);
    case kMsgGraphInterpolateOn:
    case kMsgGraphInterpolateOff:
        SetInterpolateFromMessage(messageID == kMsgGraphInterpolateOn);
        return 0;
    case kMsgGraphZoomIn:
        ZoomIn(true, true, true);
        return 0;
    case kMsgGraphZoomOut:
        ZoomOut();
        return 0;
    case kMsgGraphCopySelection:
        CopySelectionFromLinkedGraph(static_cast<GUIGraph2D*>(data));
        return 0;
    case kMsgGraphExamineMoved: {
        const auto* info = static_cast<SExamineInfo*>(data);
        if (info == nullptr || info->m_SenderID == GetID())
            return 0;
        auto* sender = dynamic_cast<GUIGraph2D*>(GetObjectByID(info->m_SenderID));
        if (sender != nullptr && InIDs(GetXLinkIDs(), info->m_SenderID) &&
            sender->GetBaseColumnName() == GetBaseColumnName()) {
            SetExaminePosition(GRealPoint(info->m_x, info->y));
            OSInvalidate();
        }
        return 0;
    }
    case kMsgGraphBoundsSet:
        Invalidate();
        return 0;
    case kMsgGraphDrawAhead:
        DrawAhead();
        return 0;
    case kMsgGraphExaminePosition:
        if (mShowPoints || mShowTangent)
            SetExaminePosition(data != nullptr ? *static_cast<GRealPoint*>(data) : mExaminePoint);
        // Without a position it comes at the end of a run: the run fills the graph, where a grow-only
        // axis would keep the sensor's whole range around a few readings.
        Autoscale(data != nullptr ? 5 : kAutoscaleRunEnd, nullptr);
        return 0;
    case kMsgGraphRangeChange:
        HandleRangeChange(static_cast<SGraphRangeChange*>(data));
        return 0;
    case kMsgGraphLogChange:
        HandleLogChange(static_cast<SGraphAxisChange*>(data));
        return 0;
    case kMsgGraphAutoscaleChange:
        HandleAutoscaleChange(static_cast<SGraphAxisChange*>(data));
        return 0;
    case kMsgGraphUnitsChange:
        HandleUnitsChange(static_cast<SUnitConversionRequest*>(data));
        return 0;
    case kMsgGraphPrepareUnitsChange:
        mRescaleOnUnitsChange = true;
        return 0;
    case kMsgGraphStoredRun:
        AddStoredRunColumns(static_cast<std::vector<ObjectIDPair>*>(data));
        return 0;
    case kMsgReplaceListenerID:
        if (data == nullptr)
            return 0;
        GUIGraph::Message(messageID, data);
        ReplaceObjectID(static_cast<ObjectIDPair*>(data));
        return 0;
    case kMsgGraphDocumentRead: {
        const std::vector<GUIObject*> subordinates = GetSubordinateObjects();
        const std::vector<STraceIDPair> traces = mTracePairs;
        // The traces are the ones read: the graph listens to their objects again and tells its
        // listeners. A graph listening to it (one linked to it, or one it was linked to before and
        // still tells) has nothing of its own changed: the clean-up this asks of it keeps the limits
        // its document gives.
        std::vector<uint32_t> linked;
        for (uint32_t id : GetListenerIDs())
            if (auto* graph = dynamic_cast<GUIGraph*>(GetObjectByID(id));
                graph != nullptr && !graph->IsCleanUpPending())
                linked.push_back(id);
        mTracePairs.clear();
        SetTraces(traces, true);
        // A graph without traces hears of its X column's deletion from the column alone; pasted back
        // after a cut under its old ID, no column of the markup lists it.
        ListenToColumn(mXColumnID, true);
        // The axes label what they show from the columns read (a time-of-day column with clock
        // times): they take them now, as the limits read may call for no autoscale that would.
        UpdateAxisColumnLists();
        for (uint32_t id : linked)
            if (auto* graph = dynamic_cast<GUIGraph*>(GetObjectByID(id)))
                graph->KeepRangeThroughCleanUp();
        // The subordinates read with the page already stand behind the graph; they are listened to
        // again (moving one that is already the last subordinate would unlink it from the page).
        for (GUIObject* object : subordinates)
            AddListener(object->GetID());
        return 0;
    }
    case kMsgGraphAutoscaleAll:
        Autoscale(0, nullptr);
        return 0;
    case kMsgGraphCollectUsedData:
        return CollectUsedDataObjects(static_cast<SDataIDRequest*>(data));
    case kMsgDataObjectRenamed:
        // A column or its data set renamed: the readout box names them anew, as it does when read.
        for (GUIObject* box : GetSubordinateObjects(kTypePageHelperPointsTangent))
            box->Message(kMsgExamineRebuild, nullptr);
        Invalidate();
        return GUIGraph::Message(messageID, data);
    case 103:
        // A column's visibility changed (data: its ID).
        if (data != nullptr) {
            // The boxes read the column's ID as it came.
            const uint32_t id = *static_cast<uint32_t*>(data);
            DependentObjectChanged(messageID, data);
            ColumnDataChanged(id);
            InvalidateLegendHelper();
        }
        return 0;
    default:
        return GUIGraph::Message(messageID, data);
    }
}

void GUIGraph2D::StartWaitingForData() {
    mStartPointCounts.clear();
    mWaitingForData = true;
    mRecordStartCounts = true;
    Invalidate();
}

void GUIGraph2D::WaitForLiveColumns() {
    for (uint32_t id : GetYDataColumnIDs(true)) {
        GColumn* column = GetGraphColumn(id);
        if (column == nullptr)
            continue;
        if (column->m_bSensorColumn || column->m_bSensorInputColumn ||
            GetDependentSensorColumn(column, true) != nullptr) {
            StartWaitingForData();
            return;
        }
    }
}

void GUIGraph2D::ColumnErrorAmountsChanged(uint32_t columnID) {
    for (const STraceIDPair& pair : GetTraceIDPairs()) {
        if (pair.m_BaseColumnID != columnID && pair.m_TraceID != columnID)
            continue;
        Autoscale(5, nullptr);
        Invalidate();
    }
}

void GUIGraph2D::SetInterpolateFromMessage(bool on) {
    // The readout box's lines follow the switch, built as a box read back builds them.
    auto rebuildReadout = [this] {
        if (GStdObject* box = GetObjectByID(GetFirstListenerOfType(kTypePageHelperPointsTangent)))
            box->Message(kMsgExamineRebuild, nullptr);
    };
    if (!on) {
        mInterpolate = false;
        rebuildReadout();
        Invalidate();
        return;
    }
    if (CanInterpolate())
        mInterpolate = true;
    if (mShowPoints || mShowTangent) {
        mShowPoints = true;
        rebuildReadout();
    } else {
        DoAnalysisCommand(kMsgGraphExamineOn);
    }
    Invalidate();
}

void GUIGraph2D::HandleUnitsChange(const SUnitConversionRequest* change) {
    if (!Assert(change != nullptr, "GUIGraph2D", "Message", __LINE__)) {
        Invalidate();
        return;
    }
    if (!mRescaleOnUnitsChange) {
        Invalidate();
        return;
    }
    const uint32_t columnID = change->m_columnID;
    const bool right = mShowRightYAxis && IsRightYAxisColumn(columnID);
    const bool left = !right && (IsColumnPlotted(columnID) || IsColumnInYLinks(columnID));
    if (!right && !left) {
        Invalidate();
        return;
    }
    mRescaleOnUnitsChange = false;

    const bool keep = KeepsLimitsForUnitChange(*change, right);
    GAxis& axis = right ? mRightYAxis : mYAxis;
    const auto converted = [&](double value, double same, double other, double sameNew, double otherNew,
                               bool* apply) {
        *apply = true;
        if (SameLimit(value, same))
            return sameNew;
        if (SameLimit(value, other))
            return otherNew;
        // A range of one value, or an equation failing here, gives no limit to convert to.
        const double result = ConvertValueForUnitChange(*change, value);
        *apply = !keep && std::isfinite(result);
        return result;
    };
    bool applyMin = false;
    bool applyMax = false;
    const double min = converted(axis.m_Min, change->m_fromMin, change->m_fromMax, change->m_toMin,
                                 change->m_toMax, &applyMin);
    const double max = converted(axis.m_Max, change->m_fromMax, change->m_fromMin, change->m_toMax,
                                 change->m_toMin, &applyMax);
    if (right) {
        if (applyMin)
            SetRightYAxisMin(min, false);
        if (applyMax)
            SetRightYAxisMax(max, false);
    } else {
        if (applyMin)
            SetYAxisMin(min, false, false);
        if (applyMax)
            SetYAxisMax(max, false, false);
        mYAxis.m_DefaultMin = change->m_toMin;
        mYAxis.m_DefaultMax = change->m_toMax;
    }
    std::vector<uint32_t> boxes;
    GetDeepSubordinateObjectIDs(boxes);
    SUnitConversionRequest forwarded = *change;
    SendMessageToIDs(&boxes, kMsgGraphSubordinateUnitsChange, &forwarded, true);
    Invalidate();
}

bool GUIGraph2D::KeepsLimitsForUnitChange(const SUnitConversionRequest& change, bool right) const {
    std::vector<uint32_t> columns = mRightYColumnIDs;
    if (!right) {
        columns.clear();
        for (uint32_t id : GetYColumnIDs(false))
            if (!(mShowRightYAxis && IsRightYAxisColumn(id)))
                columns.push_back(id);
    }
    GKDXBrainQueries& brain = GetKDXBrainQueries();
    for (uint32_t id : columns) {
        GColumn* column = GetGraphColumn(id);
        if (column == nullptr || id == change.m_columnID ||
            column->GetUnits() == change.m_conversion.m_fromUnits)
            continue;
        double min = 0.0;
        double max = 0.0;
        // Both axes are compared with the left Y axis's limits.
        if (brain.GetSensorConversionLimits(id, change.m_conversion.m_fromUnits,
                                            change.m_conversion.m_toUnits, &min, &max) &&
            (!SameLimit(max, mYAxis.m_Max) || !SameLimit(min, mYAxis.m_Min)))
            return true;
    }
    return false;
}

void GUIGraph2D::AddStoredRunColumns(const std::vector<ObjectIDPair>* pairs) {
    if (!Assert(pairs != nullptr, "GUIGraph2D", "Message", __LINE__))
        return;
    GColumn* base = GetGraphColumn(GetXColumnID());
    if (base == nullptr || base->IsTimeOfDay())
        return;
    for (const ObjectIDPair& pair : *pairs) {
        if (!IsColumnPlotted(pair.first) || GetGraphColumn(pair.second) == nullptr)
            continue;
        AddYColumn(pair.second, 0);
        if (IsRightYAxisColumn(pair.first))
            AddRightYAxisColumn(pair.second);
        mHasSelection = false;
    }
    Invalidate();
}
