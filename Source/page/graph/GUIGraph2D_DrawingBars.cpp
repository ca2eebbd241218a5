// The bars of a 2-D graph's bar traces handed to the drawing target, chosen so that a set of more bars
// than pixel columns is pruned to the ones that show (GXTraceBars).
#include "page/graph/GUIGraph2D.h"

#include "page/draw/GXStPen.h"
#include "page/graph/GXTraceBars.h"

#include <utility>
#include <vector>

void GUIGraph2D::XHandOnBars(GXStPen& pen, const std::vector<GRect>& bars, double width, double h,
                             std::vector<GRect>* handed) {
    std::vector<GRect> kept;
    GXTraceBars::ChooseHanded(bars, width, h, kept);
    pen.ReserveShapes(kept.size());
    for (const GRect& bar : kept)
        pen.OSRectangle(bar);
    if (handed != nullptr)
        *handed = std::move(kept);
}
