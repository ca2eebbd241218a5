// The 2-D graph: construction, its hot areas, and the message handler that routes messages to the
// graph's operations.
#include "page/GUIGraph2D.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GXDrawingContext.h"
#include "page/GXStPen.h"
#include "page/GXStTextPen.h"

#include <algorithm>
#include <cmath>

namespace {

// One row for each hot area the constructor registers. A null toolTipKey leaves the area without a
// tool tip, and acceptsIDs adds the one drag kind that a drop target takes.
struct SAreaSpec {
    const wchar_t* name;
    int32_t cursor;
    int32_t mouseMode;
    const wchar_t* toolTipKey;
    bool acceptsIDs;
};

// The names are the keys under which the areas are found later: GetDataAreaRect asks for
// GXE_Graph2DDataArea by the same text, so a name changed here must change there too.
const SAreaSpec kAreas[] = {
    {L"GXE_Graph2DTitle", 16, -1, nullptr, false},
    {L"GXE_Graph2DDataArea", 53, 9, nullptr, false},
    {L"GXE_Graph2DYAxisTitle", 37, 9, L"IDSX_GRAPH_TOOLTIP_Y_LABEL", false},
    {L"GXE_Graph2DDoubleYAxisTitle", 37, 9, L"IDSX_GRAPH_TOOLTIP_Y_LABEL", false},
    {L"GXE_Graph2DXAxisTitle", 36, 9, L"IDSX_GRAPH_TOOLTIP_X_LABEL", false},
    {L"GXE_Graph2DMousePosition", 16, -1, nullptr, false},
    {L"GXE_Graph2DYAxisDropTarget", 0, 9, nullptr, true},
    {L"GXE_Graph2DRightYAxisDropTarget", 0, 9, nullptr, true},
    {L"GXE_Graph2DXAxisDropTarget", 0, 9, nullptr, true},
};

} // namespace

GDataWorld* GetGraphDataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// ID 0 stands for no column. An ID that names nothing, or an object of another kind, gives null as
// well, so callers test the result.
GColumn* GetGraphColumn(uint32_t id) {
    return id == 0 ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(id));
}

// The axes get their limits and owner first, then the areas are registered, and the ticks are
// computed last because they depend on the limits. A new graph spans 0 to 100 on all three axes.
GUIGraph2D::GUIGraph2D(int32_t typeCode, GStdObject* owner) : GUIGraph(typeCode, owner) {
    for (GAxis* axis : {&mXAxis, &mYAxis, &mRightYAxis}) {
        axis->m_Min = axis->m_DefaultMin = 0.0;
        axis->m_Max = axis->m_DefaultMax = 100.0;
        axis->m_Owner = this;
    }
    mXAxis.m_IsVertical = false;
    mRightYAxis.m_IsFarSide = true;
    mShowCursorStatus = true;
    mShowCursorDelta = true;
    for (const SAreaSpec& spec : kAreas) {
        GXElementArea area;
        // Wrapping the literal in a std::wstring makes this a comparison of text; two bare wchar_t
        // pointers would be compared by address.
        area.priority = spec.name == std::wstring(L"GXE_Graph2DMousePosition") ? 5 : 2;
        area.cursorType = spec.cursor;
        area.mouseMode = spec.mouseMode;
        if (spec.toolTipKey != nullptr)
            area.toolTip = GetStringByKey(spec.toolTipKey);
        if (spec.acceptsIDs)
            area.acceptedDragKinds.push_back(2);
        SetArea(spec.name, area);
    }
    mXAxis.InitializeAxisElementAreas(this, L"X");
    mYAxis.InitializeAxisElementAreas(this, L"Y");
    mRightYAxis.InitializeAxisElementAreas(this, L"DoubleY");
    for (GAxis* axis : {&mXAxis, &mYAxis, &mRightYAxis})
        axis->ComputeTicks();
}

GUIGraph2D::~GUIGraph2D() {
    EndLocalEdit(true);
}

// A pair counts as soon as either of its IDs is set, so a pair with base column 0 and trace 7
// makes the graph non-empty. A graph without pairs is empty.
bool GUIGraph2D::IsEmpty() const {
    for (const STraceIDPair& pair : mTracePairs)
        if (pair.m_BaseColumnID != 0 || pair.m_TraceID != 0)
            return false;
    return true;
}

// The values are in data units, not page coordinates, passed as X minimum, Y minimum, X maximum, Y
// maximum. A new graph gives 0, 0, 100, 100.
GRect GUIGraph2D::GetDataLimits() const {
    return GRect(mXAxis.m_Min, mYAxis.m_Min, mXAxis.m_Max, mYAxis.m_Max);
}

// Both Y axes share the one X axis, so this differs from GetDataLimits in the Y values alone.
GRect GUIGraph2D::GetRightDataLimits() const {
    return GRect(mXAxis.m_Min, mRightYAxis.m_Min, mXAxis.m_Max, mRightYAxis.m_Max);
}

GRect GUIGraph2D::GetDataAreaRect() const {
    // The cast lets a const method use the area look-ups; nothing is changed through it. HasArea
    // is asked first, and a graph without the area answers a default rectangle.
    auto* self = const_cast<GUIGraph2D*>(this);
    return self->HasArea(L"GXE_Graph2DDataArea") ? self->GetArea(L"GXE_Graph2DDataArea").rect : GRect();
}

bool GUIGraph2D::AreAxisValuesEqual(double a, double b) const {
    return IsNearlyEqual(a, b);
}

void GUIGraph2D::SetXBounds(const GRect& bounds) {
    GUIObject::SetXBounds(bounds);
    // Sent after the base class has taken the bounds, so a listener that asks the graph for its
    // place gets the new one.
    Broadcast(kMsgGraphBoundsSet, this);
}

// The message ID alone decides what data points to, and the casts are not checked at run time, so
// a sender must pass exactly the type its message expects. Messages without a case here go to
// GUIGraph.
int32_t GUIGraph2D::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgGraphStrike:
    case kMsgGraphRestore:
        StrikeThroughSelection(messageID == kMsgGraphStrike);
        return 0;
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgGraphNewDataObjects:
        OnNewDataObjectAdded(static_cast<std::vector<uint32_t>*>(data));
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
        Autoscale(5, nullptr);
        return 0;
    case kMsgGraphBaseColumnCleared:
        SetXColumn(0, true);
        ClearAxisColumnLists();
        return 0;
    case kMsgGraphSensorColumnsReset:
        ResetTraceCache();
        return 0;
    case kMsgGraphTableSelection:
        SetSelectionFromTable(static_cast<STableSelection*>(data));
        return 0;
    case kMsgGraphRefreshPeaks:
    case 149:
    case 150:
        Invalidate();
        return 0;
    // Hold freezes the autoscaling of a graph that plots at least one of the given columns, and
    // restore brings the former modes back. With X mode 1 and Y mode 0, hold saves both and sets
    // both to 2; an X mode of 4 stays 4. There is one saved pair of modes, so a hold must be
    // followed by its restore before the next hold.
    case kMsgGraphHoldScaling:
    case kMsgGraphRestoreScaling: {
        const auto* ids = static_cast<std::vector<uint32_t>*>(data);
        if (ids == nullptr)
            return 0;
        // Hold and restore run the same test against the columns plotted at that moment, so a
        // restore needs an ID that the graph plots then.
        const std::vector<uint32_t> mine = GetTraceColumnIDs();
        bool meets = false;
        for (uint32_t id : *ids)
            meets = meets || std::find(mine.begin(), mine.end(), id) != mine.end();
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
        // Switching examine off also ends interpolation, and the flag is cleared before
        // DoAnalysisCommand updates the points and tangent displays.
        if (messageID == kMsgGraphExamineOff)
            mInterpolate = false;
        DoAnalysisCommand(messageID);
        return 0;
    case kMsgGraphPeakIntegration:
        return DoGCPeakIntegration();
    case kMsgGraphCurveFit:
    case kMsgGraphModel:
        return DoCurveFit(messageID == kMsgGraphCurveFit);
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
        GUIGraph::Message(messageID, data);
        const auto* info = static_cast<SExamineInfo*>(data);
        // The graph that sent the message already stands at the new position, so its own message
        // goes no further.
        if (info == nullptr || info->m_SenderID == GetID())
            return 0;
        const std::vector<uint32_t> links = GetXLinkIDs();
        auto* sender = dynamic_cast<GUIGraph2D*>(GetObjectByID(info->m_SenderID));
        // The position is followed when the sender is among this graph's X links and both have the
        // same base column name; otherwise the same X value could mean different quantities in the
        // two graphs.
        if (sender != nullptr && std::find(links.begin(), links.end(), info->m_SenderID) != links.end() &&
            sender->GetBaseColumnName() == GetBaseColumnName())
            SetExaminePosition(GRealPoint(info->x, info->y));
        return 0;
    }
    case kMsgGraphExaminePosition:
        // Null data applies the graph's present examine point again.
        SetExaminePosition(data != nullptr ? *static_cast<GRealPoint*>(data) : mExaminePoint);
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
    case kMsgReplaceListenerID:
        GUIGraph::Message(messageID, data);
        ReplaceObjectID(static_cast<ObjectIDPair*>(data));
        return 0;
    case kMsgGraphDocumentRead: {
        const std::vector<GUIObject*> subordinates = GetSubordinateObjects();
        // This has to be a copy: the next line empties mTracePairs, and SetTraces then builds the
        // list again from the saved pairs.
        const std::vector<STraceIDPair> traces = mTracePairs;
        mTracePairs.clear();
        SetTraces(traces, true);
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
        return CollectUsedDataObjects(static_cast<SCollectUsedDataRequest*>(data));
    case 103:
        // A column's visibility changed (data: its ID).
        if (data != nullptr) {
            // The boxes read the column's ID as it came.
            const uint32_t id = *static_cast<uint32_t*>(data);
            // The ID was copied out beforehand, so the steps after this call no longer depend on
            // what data points to.
            DependentObjectChanged(messageID, data);
            ColumnDataChanged(id);
            InvalidateLegendHelper();
        }
        return 0;
    default:
        return GUIGraph::Message(messageID, data);
    }
}
