// The 2-D graph: construction, its hot areas and its small answers.
#include "page/graph/GUIGraph2D.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"

#include <algorithm>
#include <cmath>

namespace {

// Sets up a 2-D graph and answers small questions about it. The constructor gives the three axes
// their starting limits and turns the area table into registered element areas, which the hit test
// and the plot rectangle later look up by the same names. The limit queries read the axes afresh
// on each call, so they follow later changes to the ranges.
struct SAreaSpec {
    const wchar_t* name;
    // A smaller number ranks higher under the pointer: a title at 2 wins over a drop strip at 3,
    // and the mouse position at 5 comes after both.
    int32_t priority;
    int32_t cursor;
    int32_t mouseMode;
    const wchar_t* toolTipKey;
    bool acceptsIDs;
};

// The drop strips beside the axes reach over the axis titles and the axes' limit labels. Under the
// pointer they rank below both, so the titles and labels keep their cursors, tool tips and clicks; a
// drag finds the strips through the drop hit test, which looks only at areas that take the drag.
constexpr int32_t kDropStripPriority = 3;

const SAreaSpec kAreas[] = {
    {L"GXE_Graph2DTitle", 2, 16, -1, nullptr, false},
    {L"GXE_Graph2DDataArea", 2, 53, 9, nullptr, false},
    {L"GXE_Graph2DYAxisTitle", 2, 37, 9, L"IDSX_GRAPH_TOOLTIP_Y_LABEL", false},
    {L"GXE_Graph2DDoubleYAxisTitle", 2, 37, 9, L"IDSX_GRAPH_TOOLTIP_Y_LABEL", false},
    {L"GXE_Graph2DXAxisTitle", 2, 36, 9, L"IDSX_GRAPH_TOOLTIP_X_LABEL", false},
    {L"GXE_Graph2DMousePosition", 5, 16, -1, nullptr, false},
    {L"GXE_Graph2DYAxisDropTarget", kDropStripPriority, 0, 9, nullptr, true},
    {L"GXE_Graph2DRightYAxisDropTarget", kDropStripPriority, 0, 9, nullptr, true},
    {L"GXE_Graph2DXAxisDropTarget", kDropStripPriority, 0, 9, nullptr, true},
};

} // namespace

int32_t GUIGraph2D::AxisTitleAtPoint(const GRealPoint& point) {
    const wchar_t* const titles[] = {L"GXE_Graph2DXAxisTitle", L"GXE_Graph2DYAxisTitle",
                                     L"GXE_Graph2DDoubleYAxisTitle"};
    // The loop index is the result, so the order of the names must stay X, left Y, right Y. Where
    // title rectangles overlap, the earlier one wins.
    for (int32_t axis = 0; axis < 3; ++axis) {
        const GXElementArea& area = GetArea(titles[axis]);
        // An area without width or height can't be hit, even by a point on its edge.
        if (area.mouseMode != kMouseModeElement || area.rect.GetWidth() <= 0.0 ||
            area.rect.GetHeight() <= 0.0)
            continue;
        if (area.rect.ContainsPoint(point))
            return axis;
    }
    return -1;
}

GUIGraph2D::GUIGraph2D(int32_t typeCode, GStdObject* owner) : GUIGraph(typeCode, owner) {
    // Current and default limits start alike, 0 to 100.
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
        area.priority = spec.priority;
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
    // Ticks come last because they depend on the limits set above.
    for (GAxis* axis : {&mXAxis, &mYAxis, &mRightYAxis})
        axis->ComputeTicks();
}

GUIGraph2D::~GUIGraph2D() {
    // Runs here while this class's members still exist; the base destructors run after them.
    EndLocalEdit(true);
}

bool GUIGraph2D::IsEmpty() const {
    // One nonzero ID is enough: a pair with base column 0 and trace 5 makes the graph non-empty,
    // and hidden traces count too.
    for (const STraceIDPair& pair : mTracePairs)
        if (pair.m_BaseColumnID != 0 || pair.m_TraceID != 0)
            return false;
    return true;
}

GRect GUIGraph2D::GetDataLimits() const {
    return GRect(mXAxis.m_Min, mYAxis.m_Min, mXAxis.m_Max, mYAxis.m_Max);
}

GRect GUIGraph2D::GetRightDataLimits() const {
    // Shares the X limits with the left axis and doesn't check whether the right axis is shown.
    return GRect(mXAxis.m_Min, mRightYAxis.m_Min, mXAxis.m_Max, mRightYAxis.m_Max);
}

GRect GUIGraph2D::GetDataAreaRect() const {
    auto* self = const_cast<GUIGraph2D*>(this);
    // Without a registered plot area the result is a default rectangle.
    return self->HasArea(L"GXE_Graph2DDataArea") ? self->GetArea(L"GXE_Graph2DDataArea").rect : GRect();
}

bool GUIGraph2D::AreAxisValuesEqual(double a, double b) const {
    return IsNearlyEqual(a, b);
}

void GUIGraph2D::SetXBounds(const GRect& bounds) {
    GUIObject::SetXBounds(bounds);
    // Sent after the base class has taken the bounds, and on every call, even when they are
    // unchanged.
    Broadcast(kMsgGraphBoundsSet, this);
}
