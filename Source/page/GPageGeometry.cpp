// A page's geometry: mapping rectangles, the union of objects' bounds, the rectangles pages start
// from.
#include "page/GPageGeometry.h"

#include "page/GUIObject.h"

#include <algorithm>

namespace {

// Rectangle arithmetic for laying out pages: scaling a rectangle from one frame into another, and
// uniting the bounds of page objects. The functions work on their arguments, apart from the one
// piece of shared state, the rectangle for new pages, which starts at about 8.89 by 6.11 inches
// and which a set replaces for later reads. Null objects are skipped in both unions, and an empty
// list gives zeros.
constexpr double kPixelsPerInch = 72.0;
GRect gNewPageBounds(0.0, 0.0, 640.0 / kPixelsPerInch, 440.0 / kPixelsPerInch);

GRect Normalized(GRect rect) {
    rect.Normalize();
    return rect;
}

} // namespace

GRect GetNewPageBounds() {
    return gNewPageBounds;
}

void SetNewPageBounds(const GRect& bounds) {
    gNewPageBounds = bounds;
}

GIntRect GetReferenceScreenRect() {
    return GIntRect(0, 0, 640, 480);
}

GRect GetVisibleObjectsBounds(const std::vector<GUIObject*>& objects) {
    GRect bounds(0.0, 0.0, 0.0, 0.0);
    bool first = true;
    for (const GUIObject* object : objects) {
        if (object == nullptr || !object->CountsForBounds() || !object->IsVisible())
            continue;
        // The first accepted object replaces the zero rectangle instead of joining it; otherwise
        // an object spanning 3 to 5 would give a union from 0 to 5.
        bounds = first ? object->GetXBounds() : bounds.UnionWith(object->GetXBounds());
        first = false;
    }
    return bounds;
}

GRect GPageGeometry::GetObjectsUnionRect(const std::vector<GUIObject*>& objects) {
    GRect bounds(0.0, 0.0, 0.0, 0.0);
    bool first = true;
    for (const GUIObject* object : objects) {
        if (object == nullptr)
            continue;
        bounds = first ? object->GetXBounds() : bounds.UnionWith(object->GetXBounds());
        first = false;
    }
    return bounds;
}

GRect GPageGeometry::MapRect(const GRect& rectIn, const GRect& fromIn, const GRect& toIn,
                             bool keepProportions, const GRect& margins) {
    const GRect rect = Normalized(rectIn), from = Normalized(fromIn), to = Normalized(toIn);
    double sx = from.GetWidth() != 0.0 ? to.GetWidth() / from.GetWidth() : 1.0;
    double sy = from.GetHeight() != 0.0 ? to.GetHeight() / from.GetHeight() : 1.0;
    if (keepProportions)
        sx = sy = std::min(sx, sy);
    double l = rect.left - from.left, t = rect.top - from.top;
    double r = rect.right - from.left, b = rect.bottom - from.top;
    // Margins come off before scaling and go back on at full size. With factor 0.5, both frames
    // starting at 0 and margins of 1, edges 2 and 8 become 3 and 7, scale to 1.5 and 3.5, and end
    // at 0.5 and 4.5.
    if (keepProportions) {
        l += margins.left;
        t += margins.top;
        r -= margins.right;
        b -= margins.bottom;
    }
    GRect result(to.left + sx * l, to.top + sy * t, to.left + sx * r, to.top + sy * b);
    if (keepProportions) {
        result.left -= margins.left;
        result.top -= margins.top;
        result.right += margins.right;
        result.bottom += margins.bottom;
    }
    // An axis that maps onto itself keeps the rectangle's edges to the last digit: laying a page out
    // again in the same view leaves what was not moved as it was.
    if (sx == 1.0 && to.left == from.left) {
        result.left = rect.left;
        result.right = rect.right;
    }
    if (sy == 1.0 && to.top == from.top) {
        result.top = rect.top;
        result.bottom = rect.bottom;
    }
    return result;
}
