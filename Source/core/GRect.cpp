/*
 * Does the arithmetic on rectangle edges: scaling, insetting, combining, resizing by a dragged
 * handle, and placing one rectangle or point within another. Tests and combinations normalise
 * copies and leave their operands alone, whereas the two inset methods normalise the rectangle
 * itself. RectsIntersect rests on IntersectWith and on its treatment of touching edges, and
 * FitRectInRect rests on InsetByMargins. MoveRectInside and ClampPointToRect use the edges as they
 * stand, so their callers must pass normalised rectangles to get a result inside the bounds.
 */
#include "core/GRect.h"

#include <algorithm>
#include <utility>

void GRect::ScaleAboutCenter(double xFactor, double yFactor) {
    // Centre and width are taken before either edge is overwritten. The width is signed, which
    // keeps swapped edges swapped. Edges 0 and 10 with factor 2 give centre 5 and become -5 and
    // 15.
    const double cx = (right + left) * 0.5;
    const double w = right - left;
    left = cx + xFactor * (w * -0.5);
    right = cx + xFactor * (w * 0.5);
    const double cy = (bottom + top) * 0.5;
    const double h = bottom - top;
    top = cy + yFactor * (h * -0.5);
    bottom = cy + yFactor * (h * 0.5);
}

void GRect::Normalize() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void GRect::Inset(double amount) {
    // Only with ordered edges does adding to left and top move them inwards. The result is not
    // normalised again: 0 to 10 inset by 6 ends as left 6, right 4.
    Normalize();
    left += amount;
    top += amount;
    right -= amount;
    bottom -= amount;
}

void GRect::InsetByMargins(const GRect& margins) {
    Normalize();
    left += margins.left;
    top += margins.top;
    right -= margins.right;
    bottom -= margins.bottom;
}

bool GRect::ContainsPoint(const GRealPoint& point) const {
    GRect r(*this);
    r.Normalize();
    return r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom;
}

GRect GRect::IntersectWith(const GRect& other) const {
    GRect a(*this);
    GRect b(other);
    a.Normalize();
    b.Normalize();
    GRect result(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom));
    // The comparison is strict, so rectangles that touch keep a result of zero width or height at
    // the shared edge, which RectsIntersect then counts as empty. For 0 to 10 and 20 to 30, left
    // 20 exceeds right 10 and the all-zero rectangle comes back.
    if (result.left > result.right || result.top > result.bottom)
        result = GRect();
    return result;
}

GRect GRect::UnionWith(const GRect& other) const {
    GRect a(*this);
    GRect b(other);
    a.Normalize();
    b.Normalize();
    return GRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

void GRect::ResizeByHandle(double dx, double dy, int handle, double minWidth, double minHeight,
                           bool keepAspect) {
    // This also keeps the later index into kShift within its nine entries.
    if (handle < 0 || handle > 8)
        handle = 0;
    const double w0 = GetWidth();
    const double h0 = GetHeight();

    // A dragged left or top edge grows the rectangle when it moves outwards.
    if (handle == 5 || handle == 6 || handle == 8)
        dx = -dx;
    if (handle == 4 || handle == 7 || handle == 8)
        dy = -dy;

    // With the aspect kept, the side handles derive the height change from dx; the others derive
    // the width change from dy and ignore the dx passed in. For 100 by 50, a right-handle dx of 20
    // gives dy 10, and a corner dy of 10 gives dx 20.
    const bool horizontalEdge = handle == 3 || handle == 5;
    if (keepAspect) {
        if (w0 != 0.0 || h0 != 0.0) {
            if (horizontalEdge) {
                if (w0 != 0.0)
                    dy = dx * h0 / w0;
            } else if (h0 != 0.0) {
                dx = dy * w0 / h0;
            }
        }
    } else if (horizontalEdge) {
        dy = 0.0;
    } else if (handle == 2 || handle == 4) {
        dx = 0.0;
    }

    // Whatever the handle, the size change first goes to the right and bottom edges; the shift
    // further down puts the anchored side back.
    GRect l(left, top, right + dx, bottom + dy);
    // The width is an absolute value, so an edge dragged past its opposite could still look wide
    // enough. With left 0, right 10 and dx -50, the right edge lands at -40 with width 40, and
    // only the second test catches it.
    if (minWidth > l.GetWidth() || l.left > l.right)
        l.right = l.left + minWidth;
    if (minHeight > l.GetHeight() || l.top > l.bottom)
        l.bottom = l.top + minHeight;

    if (handle == 1) {
        l.left -= dx * 0.5;
        l.top -= dy * 0.5;
        l.right += dx * 0.5;
        l.bottom += dy * 0.5;
    } else {
        // Measured after the minimum sizes were applied, so the anchored edge holds for a limited
        // drag too. Dragging the left edge of 0 to 100 by -10 gives right 110 and dw -10; the full
        // share shifts it to -10 to 100.
        const double dw = w0 - l.GetWidth();
        const double dh = h0 - l.GetHeight();
        static const struct {
            double x, y; // share of the width and height change the rectangle is shifted by
        } kShift[9] = {{0, 0}, {0, 0}, {0.5, 0}, {0, 0.5}, {0.5, 1}, {1, 0.5}, {1, 0}, {0, 1}, {1, 1}};
        l.Offset(dw * kShift[handle].x, dh * kShift[handle].y);
    }
    *this = l;
}

bool IsRectInsideRect(const GRect& inner, const GRect& outer) {
    GRect i(inner);
    GRect o(outer);
    i.Normalize();
    o.Normalize();
    return i.top >= o.top && i.bottom <= o.bottom && i.left >= o.left && i.right <= o.right;
}

bool RectsIntersect(const GRect& a, const GRect& b) {
    return !a.IntersectWith(b).IsEmpty();
}

GRect MoveRectInside(const GRect& rect, const GRect& bounds) {
    GRect r(rect);
    if (bounds.left > r.left)
        r.Offset(bounds.left - r.left, 0.0);
    // The right edge is checked after the left and therefore wins: 0 to 30 moved into 5 to 20 goes
    // to 5 to 35, then to -10 to 20.
    if (r.right > bounds.right)
        r.Offset(bounds.right - r.right, 0.0);
    if (bounds.top > r.top)
        r.Offset(0.0, bounds.top - r.top);
    if (r.bottom > bounds.bottom)
        r.Offset(0.0, bounds.bottom - r.bottom);
    return r;
}

GRealPoint ClampPointToRect(const GRect& rect, const GRealPoint& point) {
    GRealPoint p(point);
    p.x = std::min(std::max(p.x, rect.left), rect.right);
    p.y = std::min(std::max(p.y, rect.top), rect.bottom);
    return p;
}

GRect FitRectInRect(const GRect& bounds, const GRect& content, const GRect& margins) {
    GRect b(bounds);
    b.InsetByMargins(margins);
    const double bw = b.GetWidth();
    const double bh = b.GetHeight();
    const double kw = content.GetWidth();
    const double kh = content.GetHeight();
    // Both sizes serve as divisors below.
    if (kw == 0.0 || kh == 0.0)
        return GRect();
    // The width is fitted first, and the height takes over if the result is too tall. Content of
    // 10 by 10 in 100 by 50 starts with scale 10 and height 100, drops to scale 5, and is centred
    // 25 from the left.
    double s = bw / kw;
    double h = kh * s;
    if (h > bh) {
        s = bh / kh;
        h = s * kh;
    }
    const double w = s * kw;
    const double l = b.left + (bw - w) * 0.5;
    const double t = b.top + (bh - h) * 0.5;
    return GRect(l, t, l + w, t + h);
}
