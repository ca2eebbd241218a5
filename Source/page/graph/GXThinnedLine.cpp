// A thinned line's outline stroked: from its pixels where it is tangled, else along its columns.
#include "page/graph/GXThinnedLine.h"

#include "page/draw/GXDrawingContext.h"
#include "page/graph/GXColumnExtremesOutline.h"
#include "page/graph/GXTangledLine.h"

#include <limits>

double GXThinnedLine::Margin(double width, double h) {
    // Well past what a join of the line (mitred up to a limit of four) reaches beyond its vertex.
    return 6.0 * width + 2.0 * h;
}

void GXThinnedLine::Stroke(const GXDrawingContext& context, GXStPen& pen,
                           const std::vector<GRealPoint>& outline, double left, double right, double width,
                           double h, bool byRows) {
    const GRect& update = context.GetUpdateRect();
    const double reach = Margin(width, h);
    const double inf = std::numeric_limits<double>::infinity();
    const double from = update.IsEmpty() ? -inf : update.left - reach;
    const double to = update.IsEmpty() ? inf : update.right + reach;
    // A line that still crosses the columns over and over is drawn from the pixels it covers.
    if (!byRows &&
        GXTangledLine::StrokeIfTangled(context, pen, outline, left, right, reach, width, h, from, to))
        return;
    GXColumnExtremesOutline::ForContext(context, byRows).StrokeAcross(pen, outline, left, right, from, to);
}
