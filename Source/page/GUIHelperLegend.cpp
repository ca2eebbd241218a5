// The legend box: its lines, its size and its first place at the graph's top right.
#include "page/GUIHelperLegend.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "page/GUIGraph2D.h"
#include "page/GXDrawingContext.h"
#include "page/GXStClip.h"
#include "page/GXStTextPen.h"

#include <algorithm>

// Lists the graph's visible columns that have rows, sizes the box to those lines and draws them.
// Measuring rebuilds the lines first, and drawing uses the lines left from then. The first placing
// waits for a layout: SetInitialBounds only sets a flag, and ResizeElementAreas acts on it once.
GUIHelperLegend::GUIHelperLegend(GStdObject* parent) : GUIHelper(kTypePageHelperLegend, parent) {}

void GUIHelperLegend::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageHelperLegend, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageHelperLegend, true);
}

std::wstring GUIHelperLegend::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_HELPER_LEGEND");
}

void GUIHelperLegend::SetInitialBounds() {
    // The right edge is what gets fixed, so the place depends on a width that is known only after
    // layout.
    mPlaceTopRight = true;
}

void GUIHelperLegend::RebuildContent(const double* /*x*/) {
    mContentLines.clear();
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    if (graph == nullptr)
        return;
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    for (uint32_t id : graph->GetYDataColumnIDs(false)) {
        GColumn* column = GetGraphColumn(id);
        if (column != nullptr && column->IsVisible() && column->GetNumRows() > 0)
            mContentLines.push_back(space + column->GetFullNameForDisplay());
    }
}

GRealPoint GUIHelperLegend::XComputeNewExtents(GXDrawingContext& context) {
    RebuildContent(nullptr);
    GRealPoint size;
    GXStTextPen pen(context, GetTextStyle());
    for (const std::wstring& line : GetContentLines()) {
        const GRealPoint extent = pen.OSGetStringExtent(line);
        // The widest line sets the width and the heights add up: lines of 1.0 by 0.2 and 1.5 by
        // 0.2 give 1.5 by 0.4 before the margins.
        size.x = std::max(size.x, extent.x);
        size.y += extent.y;
    }
    size.x += OSScaleLength(kHelperTextLeftMargin) + 0.25;
    return size;
}

void GUIHelperLegend::ResizeElementAreas(GXDrawingContext& context) {
    // The base layout comes first, because the placing below reads the box's width and height.
    GUIHelper::ResizeElementAreas(context);
    if (!mPlaceTopRight)
        return;
    GUIObject* owner = GetOwner();
    // The flag stays set without an owner, so a later layout can still place the box.
    if (owner == nullptr)
        return;
    const GRect graph = owner->GetXBounds();
    const GRect b = GetXBounds();
    auto* graph2D = dynamic_cast<GUIGraph2D*>(owner);
    const double top = graph.top + (graph2D != nullptr && !graph2D->mTitle.empty() ? 0.4 : 0.25);
    const double right = graph.right - 0.25;
    // Cleared before the move, so a layout set off by it would not place the box again, and later
    // layouts leave the box where it is.
    mPlaceTopRight = false;
    // For a titled graph with left 2, top 1 and right 8, a box of 1.5 by 0.5 gets right = 7.75 and
    // top = 1.4, so its left is 6.25 and its offset from the graph's corner is (4.25, 0.4).
    SetXBounds(GRect(right - b.GetWidth(), top, right, top + b.GetHeight()));
    SetSubordinateOffset(GRealPoint(right - b.GetWidth() - graph.left, top - graph.top));
}

void GUIHelperLegend::XDrawContent(GXDrawingContext& context) {
    const GRect background = GetBackgroundRect();
    GXStClip clip(context, background);
    double y = background.top + OSScaleLength(kHelperTitleStripHeight) + OSScaleLength(kHelperTextTopMargin);
    const double x = background.left + OSScaleLength(kHelperTextLeftMargin);
    GXStTextPen pen(context, GetTextStyle());
    for (const std::wstring& line : GetContentLines()) {
        const GRealPoint extent = pen.OSGetStringExtent(line);
        // The max keeps the rectangle from turning inside out when the background is narrower than
        // the left margin.
        pen.OSDrawStringInRect(line, GRect(x, y, std::max(background.right, x), y + extent.y));
        y += extent.y;
    }
}
