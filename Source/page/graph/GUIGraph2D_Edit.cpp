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

void GUIGraph2D::Copy(GUIObject* source) {
    GUIGraph::Copy(source);
    auto* graph = dynamic_cast<GUIGraph2D*>(source);
    if (!Assert(graph != nullptr, "GUIGraph2D", "Copy", __LINE__))
        return;
    SetXColumn(graph->GetXColumnID(), true);
    SetTraces(graph->GetTraceIDPairs(), true);
    m_showTraceErrorBars = graph->m_showTraceErrorBars;
    m_showBaseErrorBars = graph->m_showBaseErrorBars;
    m_showPointProtectors = graph->m_showPointProtectors;
    m_connectLines = graph->m_connectLines;
    m_barGraph = graph->m_barGraph;
    m_stackColumns = graph->m_stackColumns;
    m_majorTickStyle = graph->m_majorTickStyle;
    m_majorTickColor = graph->m_majorTickColor;
    m_minorTickStyle = graph->m_minorTickStyle;
    m_minorTickColor = graph->m_minorTickColor;
    m_XAxis.m_MinorTickCount = graph->m_XAxis.m_MinorTickCount;
    m_YAxis.m_MinorTickCount = graph->m_YAxis.m_MinorTickCount;
    SetXAxisMin(graph->m_XAxis.m_Min, false);
    SetXAxisMax(graph->m_XAxis.m_Max, false);
    SetYAxisMin(graph->m_YAxis.m_Min, true, false);
    SetYAxisMax(graph->m_YAxis.m_Max, true, false);
    m_XAxis.m_DefaultMin = graph->m_XAxis.m_DefaultMin;
    m_XAxis.m_DefaultMax = graph->m_XAxis.m_DefaultMax;
    m_YAxis.m_DefaultMin = graph->m_YAxis.m_DefaultMin;
    m_YAxis.m_DefaultMax = graph->m_YAxis.m_DefaultMax;
    SetAutoscaleMode(graph->m_XAutoscaleMode);
    m_YAutoscaleMode = graph->m_YAutoscaleMode;
    m_rightYAutoscaleMode = graph->m_rightYAutoscaleMode;
    m_YLabel = graph->m_YLabel;
    m_YLabelColor = graph->m_YLabelColor;
    m_XLabel = graph->m_XLabel;
    m_XLabelColor = graph->m_XLabelColor;
    if (graph->m_showRightYAxis) {
        SetRightYAxisMin(graph->m_rightYAxis.m_Min, true);
        SetRightYAxisMax(graph->m_rightYAxis.m_Max, true);
        m_rightYAxis.m_MinorTickCount = graph->m_rightYAxis.m_MinorTickCount;
        m_rightYLabel = graph->m_rightYLabel;
    }
    m_zoomStack = graph->m_zoomStack;
    m_showCursorStatus = graph->m_showCursorStatus;
    m_showCursorDelta = graph->m_showCursorDelta;
    m_XAxis.m_TicksRotatedAngle = graph->m_XAxis.m_TicksRotatedAngle;
    SetShowAllValuesAsMajorTicks(graph->m_XAxis.m_AllValuesColumnID != 0 &&
                                 GetObjectByID(graph->m_XAxis.m_AllValuesColumnID) != nullptr);
    SetXLog(graph->m_XAxis.m_IsLog);
    SetYLog(graph->m_YAxis.m_IsLog);
    SetRightYLog(graph->m_rightYAxis.m_IsLog);
}

std::wstring GUIGraph2D::GetTypeName() const {
    if (m_XAutoscaleMode == 4)
        return GetStringByKey(L"IDSX_TYPE_NAME_PAGEGRAPHCARTESIAN_STRIPCHART");
    return GetStdTypeName(GetType());
}

std::wstring GUIGraph2D::GetJAWSText() const {
    std::wstring text = GetTypeName() + L"|";
    for (double value : {m_XAxis.m_Min, m_XAxis.m_Max, m_YAxis.m_Min, m_YAxis.m_Max})
        text += FormatNumber(value, 3, 0) + L"|";
    for (const STraceIDPair& pair : m_tracePairs) {
        if (GColumn* base = GetGraphColumn(pair.m_BaseColumnID))
            text += base->m_shortName + base->GetUnitsInParentheses() + L"|";
        if (GColumn* trace = GetGraphColumn(pair.m_TraceID))
            text += trace->m_shortName + trace->GetUnitsInParentheses() + L"|";
        else if (GetObjectTypeFromID(pair.m_TraceID) == kTypeFunctionModel)
            text += GetFitDescription(pair.m_TraceID);
    }
    return text;
}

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
    const GRealPoint data = PagePointToDataPoint(PageToLocalPoint(pagePoint), arrowhead->m_RightYAxis);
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
    const GAxis& y = arrowhead->m_RightYAxis ? m_rightYAxis : m_YAxis;
    if (m_XAxis.m_AxisRect.IsEmpty() || y.m_AxisRect.IsEmpty())
        return;
    const GRealPoint local =
        DataPointToPagePoint(GRealPoint(arrowhead->m_AnchorX, arrowhead->m_AnchorY), arrowhead->m_RightYAxis);
    const GRealPoint target = LocalToPagePoint(local);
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
        page->DeleteTaggedChildren();
        page->InvalidateAll();
    }
}

void GUIGraph2D::DebugTrace() {
    GUIGraph::DebugTrace();
    std::wstring text;
    if (!m_tracePairs.empty()) {
        text += L"    Trace/BaseID pairs:\r    ";
        for (const STraceIDPair& pair : m_tracePairs)
            text += L" (" + std::to_wstring(pair.m_TraceID) + L", " + std::to_wstring(pair.m_BaseColumnID) +
                    L")   ";
        text += L"\r";
    }
    text += L"    Examine: " + std::to_wstring(m_showPoints ? 1 : 0) + L" Tangent: " +
            std::to_wstring(m_showTangent ? 1 : 0) + L" Legend: " + std::to_wstring(m_showLegend ? 1 : 0) +
            L"\r";
    Trace(text);
}

std::vector<std::wstring> GUIGraph2D::GetXAxisDisplayStrings() {
    if (!m_XLabel.empty())
        return {m_XLabel};
    GColumn* base = GetGraphColumn(m_XColumnID);
    return base != nullptr ? std::vector<std::wstring>{base->GetNameWithUnits()}
                           : std::vector<std::wstring>();
}

std::vector<std::wstring> GUIGraph2D::GetYAxisDisplayStrings() {
    if (!m_YLabel.empty())
        return {m_YLabel};
    std::vector<std::wstring> strings;
    for (uint32_t id : GetLeftYAxisDataColumnIDs(true))
        if (GColumn* column = GetGraphColumn(id))
            strings.push_back(column->GetNameWithUnits());
    return strings;
}

std::vector<std::wstring> GUIGraph2D::GetRightYAxisDisplayStrings() {
    if (!m_rightYLabel.empty())
        return {m_rightYLabel};
    std::vector<std::wstring> strings;
    for (uint32_t id : GetRightYAxisDataColumnIDs(true))
        if (GColumn* column = GetGraphColumn(id))
            strings.push_back(column->GetNameWithUnits());
    return strings;
}
