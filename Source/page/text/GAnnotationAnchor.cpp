// The anchor point of a text annotation's leader lines.
#include "page/text/GAnnotationAnchor.h"

#include "page/text/GUITextAnnotation.h"

// Tries the four sides in turn for a target lying straight beside, above or below the box, then
// compares squared distances to the midpoints, which rank as the distances do without a square
// root; the overload for an annotation passes its bounds to the same code.
GRealPoint GetAnnotationAnchorPoint(const GRect& bounds, const GRealPoint& target) {
    const double midX = (bounds.left + bounds.right) * 0.5;
    const double midY = (bounds.top + bounds.bottom) * 0.5;
    const GRealPoint left(bounds.left, midY);
    const GRealPoint top(midX, bounds.top);
    const GRealPoint right(bounds.right, midY);
    const GRealPoint bottom(midX, bounds.bottom);
    const double x = target.x;
    const double y = target.y;
    const bool besideRows = bounds.top <= y && y <= bounds.bottom;
    const bool besideColumns = bounds.left <= x && x <= bounds.right;
    if (x <= bounds.left && besideRows)
        return left;
    if (y <= bounds.top && besideColumns)
        return top;
    if (x >= bounds.right && besideRows)
        return right;
    if (y >= bounds.bottom && besideColumns)
        return bottom;

    // For a box from (0, 0) to (4, 2) and a target at (5, 3), the squares are 29, 18, 5 and 10, so
    // the right side wins.
    const GRealPoint sides[4] = {left, top, right, bottom};
    double distance[4];
    for (int i = 0; i < 4; ++i)
        distance[i] = (sides[i].x - x) * (sides[i].x - x) + (sides[i].y - y) * (sides[i].y - y);
    for (int i = 0; i < 3; ++i) {
        bool nearest = true;
        for (int j = 0; j < 4; ++j)
            nearest = nearest && (j == i || distance[i] <= distance[j]);
        if (nearest)
            return sides[i];
    }
    // A target with a NaN coordinate also ends here, as its comparisons are false.
    return bottom;
}

GRealPoint GetAnnotationAnchorPoint(const GUITextAnnotation& annotation, const GRealPoint& target) {
    return GetAnnotationAnchorPoint(annotation.GetXBounds(), target);
}
