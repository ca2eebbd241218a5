// The 2-D graph's page-object operations beyond plotting: copying another graph's settings, the type
// name and screen-reader text, the description of a fitted model, the placement of arrowheads that
// point at data values, changed options and the diagnostic trace.
#include "page/graph/GUIGraph2D.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GFunctionModel.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/text/GUIArrowhead.h"

#include <cmath>

// Carries a graph's settings over to another graph, describes the graph in words, ties arrowheads
// to data values and brings the page up to date after an option changes. Copy runs the base
// class's copy before it tests the source's type, so a source that is no 2-D graph still passes on
// the base part and nothing more. The two arrowhead methods are inverses: one stores a page point
// as data values in the arrowhead, the other places the head again from those values. The texts
// are built from mTracePairs, whose trace may be a column or a fitted model.
void GUIGraph2D::Copy(GUIObject* source) {
    GUIGraph::Copy(source);
    auto* graph = dynamic_cast<GUIGraph2D*>(source);
    if (!Assert(graph != nullptr, "GUIGraph2D", "Copy", __LINE__))
        return;
    SetXColumn(graph->GetXColumnID(), true);
    SetTraces(graph->GetTraceIDPairs(), true);
    mShowTraceErrorBars = graph->mShowTraceErrorBars;
    mShowBaseErrorBars = graph->mShowBaseErrorBars;
    mShowPointProtectors = graph->mShowPointProtectors;
    mConnectLines = graph->mConnectLines;
    mBarGraph = graph->mBarGraph;
    mStackColumns = graph->mStackColumns;
    mMajorTickStyle = graph->mMajorTickStyle;
    mMajorTickColor = graph->mMajorTickColor;
    mMinorTickStyle = graph->mMinorTickStyle;
    mMinorTickColor = graph->mMinorTickColor;
    mXAxis.m_MinorTickCount = graph->mXAxis.m_MinorTickCount;
    mYAxis.m_MinorTickCount = graph->mYAxis.m_MinorTickCount;
    SetXAxisMin(graph->mXAxis.m_Min, false);
    SetXAxisMax(graph->mXAxis.m_Max, false);
    SetYAxisMin(graph->mYAxis.m_Min, true, false);
    SetYAxisMax(graph->mYAxis.m_Max, true, false);
    mXAxis.m_DefaultMin = graph->mXAxis.m_DefaultMin;
    mXAxis.m_DefaultMax = graph->mXAxis.m_DefaultMax;
    mYAxis.m_DefaultMin = graph->mYAxis.m_DefaultMin;
    mYAxis.m_DefaultMax = graph->mYAxis.m_DefaultMax;
    SetAutoscaleMode(graph->mXAutoscaleMode);
    mYAutoscaleMode = graph->mYAutoscaleMode;
    mRightYAutoscaleMode = graph->mRightYAutoscaleMode;
    mYLabel = graph->mYLabel;
    mYLabelColor = graph->mYLabelColor;
    mXLabel = graph->mXLabel;
    mXLabelColor = graph->mXLabelColor;
    // The right axis's limits, minor tick count and label are taken over only when the source
    // shows that axis; otherwise this graph keeps its own values for them.
    if (graph->mShowRightYAxis) {
        SetRightYAxisMin(graph->mRightYAxis.m_Min, true);
        SetRightYAxisMax(graph->mRightYAxis.m_Max, true);
        mRightYAxis.m_MinorTickCount = graph->mRightYAxis.m_MinorTickCount;
        mRightYLabel = graph->mRightYLabel;
    }
    mZoomStack = graph->mZoomStack;
    mShowCursorStatus = graph->mShowCursorStatus;
    mShowCursorDelta = graph->mShowCursorDelta;
    mXAxis.m_TicksRotatedAngle = graph->mXAxis.m_TicksRotatedAngle;
    // The switch is turned on only if the source names a column for its ticks and that column can
    // still be found. An ID left from a deleted column turns it off.
    SetShowAllValuesAsMajorTicks(graph->mXAxis.m_AllValuesColumnID != 0 &&
                                 GetObjectByID(graph->mXAxis.m_AllValuesColumnID) != nullptr);
    SetXLog(graph->mXAxis.m_IsLog);
    SetYLog(graph->mYAxis.m_IsLog);
    SetRightYLog(graph->mRightYAxis.m_IsLog);
}

std::wstring GUIGraph2D::GetTypeName() const {
    // The strip chart is no type of its own: it is this class in x autoscale mode 4, so the name
    // follows the mode and not GetType.
    if (mXAutoscaleMode == 4)
        return GetStringByKey(L"IDSX_TYPE_NAME_PAGEGRAPHCARTESIAN_STRIPCHART");
    return GetStdTypeName(GetType());
}

std::wstring GUIGraph2D::GetJAWSText() const {
    std::wstring text = GetTypeName() + L"|";
    // The limits follow the type name in a fixed order, x minimum, x maximum, y minimum, y
    // maximum, with a bar after each. They carry no words of their own, so a listener knows them
    // by their place.
    for (double value : {mXAxis.m_Min, mXAxis.m_Max, mYAxis.m_Min, mYAxis.m_Max})
        text += FormatNumber(value, 3, 0) + L"|";
    for (const STraceIDPair& pair : mTracePairs) {
        if (GColumn* base = GetGraphColumn(pair.m_BaseColumnID))
            text += base->m_shortName + base->GetUnitsInParentheses() + L"|";
        if (GColumn* trace = GetGraphColumn(pair.m_TraceID))
            text += trace->m_shortName + trace->GetUnitsInParentheses() + L"|";
        else if (GetObjectTypeFromID(pair.m_TraceID) == kTypeFunctionModel)
            text += GetFitDescription(pair.m_TraceID);
    }
    return text;
}

// Fills the model's name and then its column's full name into a text from the resources, whose two
// places to fill are themselves looked up there. An ID that is no model gives an empty text.
std::wstring GUIGraph2D::GetFitDescription(uint32_t modelID) const {
    auto* model = dynamic_cast<GFunctionModel*>(GetObjectByID(modelID));
    GColumn* column = GetGraphColumn(GetCurveFitTraceColumnID(modelID));
    if (!GASSERT(model != nullptr, L""))
        return std::wstring();
    std::wstring text = GetStringByKey(L"IDSX_FUNCTION_MODEL_DESCRIPTION");
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_FUNCTION_MODEL_DESCRIPTION_MODEL_SUB"),
                              model->GetName());
    if (GASSERT(column != nullptr, L""))
        text = ReplaceAllInString(text, GetStringByKey(L"IDSX_FUNCTION_MODEL_DESCRIPTION_COLUMN_SUB"),
                                  column->GetFullName());
    return text;
}

bool GUIGraph2D::XSetArrowheadAnchorFromLogicalPoint(GUIArrowhead* arrowhead, const GRealPoint& pagePoint) {
    if (!GASSERT(arrowhead != nullptr, L""))
        return false;
    // The page point is moved into the graph's own coordinates first, because the axis conversion
    // works in those. The arrowhead's own flag picks the left or right y axis.
    const GRealPoint data = PagePointToDataPoint(PageToLocalPoint(pagePoint), arrowhead->m_RightYAxis);
    // A point with no finite data value leaves the old anchor untouched, and false tells the
    // caller so.
    if (!std::isfinite(data.x) || !std::isfinite(data.y))
        return false;
    arrowhead->m_AnchorX = data.x;
    arrowhead->m_AnchorY = data.y;
    return true;
}

void GUIGraph2D::XSetArrowheadPositionFromAnchor(GUIArrowhead* arrowhead) {
    if (!GASSERT(arrowhead != nullptr, L""))
        return;
    // A graph read back (a snapshot, a file) has no axes laid out until it is first drawn: every
    // anchor would map to its corner, where a head whose anchor lies off the axes' ranges would then
    // stay. Until the axes have their places the head keeps the place it was read with.
    const GAxis& y = arrowhead->m_RightYAxis ? mRightYAxis : mYAxis;
    if (mXAxis.m_AxisRect.IsEmpty() || y.m_AxisRect.IsEmpty())
        return;
    const GRealPoint local =
        DataPointToPagePoint(GRealPoint(arrowhead->m_AnchorX, arrowhead->m_AnchorY), arrowhead->m_RightYAxis);
    // The axis conversion gives coordinates within the graph, so this second step is needed to
    // reach the page's, in which the head is centred.
    const GRealPoint target = LocalToPagePoint(local);
    // An anchor without a finite place on the axes leaves the head where it is.
    if (!std::isfinite(target.x) || !std::isfinite(target.y))
        return;
    arrowhead->CentreOn(target);
}

void GUIGraph2D::OptionsChanged() {
    Invalidate();
    CreateOrDestroyPointsTangent();
    UpdateLegendHelper();
    // The boxes sit on the graph's own page, which need not be the one shown.
    TagStaleHelpers();
    if (GPage* page = GetPage()) {
        // Deletion has to follow CreateOrDestroyPointsTangent and TagStaleHelpers, since those
        // only tag the boxes that are no longer wanted.
        page->DeleteTaggedChildren();
        page->InvalidateAll();
    }
}

void GUIGraph2D::DebugTrace() {
    GUIGraph::DebugTrace();
    std::wstring text;
    if (!mTracePairs.empty()) {
        text += L"    Trace/BaseID pairs:\r    ";
        // The trace's ID is printed first, although the pair itself holds the base first: base 12
        // with trace 15 reads (15, 12).
        for (const STraceIDPair& pair : mTracePairs)
            text += L" (" + std::to_wstring(pair.m_TraceID) + L", " + std::to_wstring(pair.m_BaseColumnID) +
                    L")   ";
        text += L"\r";
    }
    text += L"    Examine: " + std::to_wstring(mShowPoints ? 1 : 0) + L" Tangent: " +
            std::to_wstring(mShowTangent ? 1 : 0) + L" Legend: " + std::to_wstring(mShowLegend ? 1 : 0) +
            L"\r";
    Trace(text);
}

std::vector<std::wstring> GUIGraph2D::GetXAxisDisplayStrings() {
    // A label set on the graph replaces the column's name. With neither a label nor a column the
    // list is empty, so callers must not count on a first entry.
    if (!mXLabel.empty())
        return {mXLabel};
    GColumn* base = GetGraphColumn(mXColumnID);
    return base != nullptr ? std::vector<std::wstring>{base->GetNameWithUnits()}
                           : std::vector<std::wstring>();
}

std::vector<std::wstring> GUIGraph2D::GetYAxisDisplayStrings() {
    if (!mYLabel.empty())
        return {mYLabel};
    std::vector<std::wstring> strings;
    // One string is given per left-axis column, in the order of the IDs. An ID that leads to no
    // column is passed over, so the list can be shorter than the IDs.
    for (uint32_t id : GetLeftYAxisDataColumnIDs(true))
        if (GColumn* column = GetGraphColumn(id))
            strings.push_back(column->GetNameWithUnits());
    return strings;
}

std::vector<std::wstring> GUIGraph2D::GetRightYAxisDisplayStrings() {
    if (!mRightYLabel.empty())
        return {mRightYLabel};
    std::vector<std::wstring> strings;
    // Works as GetYAxisDisplayStrings does, over the columns of the right axis.
    for (uint32_t id : GetRightYAxisDataColumnIDs(true))
        if (GColumn* column = GetGraphColumn(id))
            strings.push_back(column->GetNameWithUnits());
    return strings;
}
