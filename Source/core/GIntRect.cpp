/*
 * Does the edge arithmetic of a pixel rectangle: testing, joining, scaling, fitting and resizing
 * by a handle, plus its text form. Edges may be stored reversed, so the tests and the union put
 * copies in order first, while FitInto orders the rectangle itself. ScaleAbout turns its factor
 * into changes of size and leaves the moving of edges to ResizeByHandle. Edges moved beyond the
 * 32-bit range stop at its limit.
 */
#include "core/GIntRect.h"

#include "core/GTextUtils_Resources.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

namespace {
// A real coordinate truncated toward zero and kept within the 32-bit range.
int32_t TruncateToInt32(double value) {
    // NaN would fail both range checks below and reach the cast, which is undefined for values an
    // int32_t cannot hold.
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (t <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<int32_t>(t);
}
// An edge moved by a delta, kept within the 32-bit range.
int32_t SaturatingAdd(int32_t edge, int32_t delta) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(edge) + delta, INT32_MIN, INT32_MAX));
}
} // namespace

void GIntRect::Normalize() {
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

// The right and bottom edges count as inside: a rectangle from 0 to 10 contains x = 10.
bool GIntRect::ContainsPoint(int32_t x, int32_t y) const {
    GIntRect r(*this);
    r.Normalize();
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

// A rectangle of no size still counts by its position: (0, 0, 0, 0) joined with (10, 10, 20, 20)
// gives (0, 0, 20, 20).
GIntRect GIntRect::UnionWith(const GIntRect& other) const {
    GIntRect a(*this);
    GIntRect b(other);
    a.Normalize();
    b.Normalize();
    return GIntRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom));
}

void GIntRect::ScaleAboutCenter(double xFactor, double yFactor) {
    // The sums are taken in 64 bits so that edges near the 32-bit limits do not overflow.
    const int64_t cx = (static_cast<int64_t>(left) + right) / 2;
    const int64_t cy = (static_cast<int64_t>(top) + bottom) / 2;
    // Half the size is a whole number before scaling: edges 10 and 30 with factor 1.5 have centre
    // 20 and half width 10 * 1.5 = 15, giving 5 and 35.
    const double hw = static_cast<double>(GetWidth() / 2) * xFactor;
    const double hh = static_cast<double>(GetHeight() / 2) * yFactor;
    left = TruncateToInt32(static_cast<double>(cx) - hw);
    right = TruncateToInt32(static_cast<double>(cx) + hw);
    top = TruncateToInt32(static_cast<double>(cy) - hh);
    bottom = TruncateToInt32(static_cast<double>(cy) + hh);
}

void GIntRect::ScaleAbout(double factor, int handle) {
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // The change is the truncated new size less the old one: width 20 with factor 1.5 gives 30 -
    // 20 = 10. The difference of two 32-bit values can need 64 bits, hence the clamp before the
    // call.
    const int64_t dx = static_cast<int64_t>(TruncateToInt32(factor * width)) - width;
    const int64_t dy = static_cast<int64_t>(TruncateToInt32(factor * height)) - height;
    ResizeByHandle(static_cast<int32_t>(std::clamp<int64_t>(dx, INT32_MIN, INT32_MAX)),
                   static_cast<int32_t>(std::clamp<int64_t>(dy, INT32_MIN, INT32_MAX)), handle);
}

void GIntRect::FitInto(const GIntRect& target) {
    GIntRect into = target;
    into.Normalize();
    Normalize();
    const int64_t width = GetWidth(), height = GetHeight();
    const int64_t targetWidth = into.GetWidth(), targetHeight = into.GetHeight();
    // Leaves the rectangle where it was, though with its edges in order. A zero height may go on:
    // it makes the comparison below negative, so only the width divides.
    if (width == 0 || targetWidth == 0 || targetHeight == 0)
        return;
    // The shapes are compared, and the scaled sides worked out, in whole numbers: a quotient in
    // doubles can fall a hair short of a whole side and truncate to one pixel less.
    const int64_t wider = targetWidth * height - width * targetHeight; // > 0: the target is wider
    // One side takes the target's full length and the other follows the proportions: 200 x 100
    // into 100 x 100 gives 100 x 50, placed at the target's top left corner.
    int64_t newWidth = targetWidth, newHeight = targetHeight;
    if (wider > 0)
        newWidth = width * targetHeight / height;
    else if (wider < 0)
        newHeight = height * targetWidth / width;
    const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); };
    left = into.left;
    top = into.top;
    right = clamp(static_cast<int64_t>(left) + newWidth);
    bottom = clamp(static_cast<int64_t>(top) + newHeight);
}

// Handle 1 spreads the change over opposite edges, 2 to 5 move one edge, and 0 and 6 to 8 move the
// two edges of a corner. Other numbers change nothing. Edges may cross, as they are not put in
// order afterwards.
void GIntRect::ResizeByHandle(int32_t dx, int32_t dy, int handle) {
    switch (handle) {
    case 0:
        right = SaturatingAdd(right, dx);
        bottom = SaturatingAdd(bottom, dy);
        break;
    case 1: {
        // Halving first also makes the negation below unable to overflow, even for INT32_MIN.
        const int32_t hx = dx / 2;
        const int32_t hy = dy / 2;
        top = SaturatingAdd(top, -hy);
        left = SaturatingAdd(left, -hx);
        right = SaturatingAdd(right, hx);
        bottom = SaturatingAdd(bottom, hy);
        break;
    }
    case 2:
        bottom = SaturatingAdd(bottom, dy);
        break;
    case 3:
        right = SaturatingAdd(right, dx);
        break;
    case 4:
        top = SaturatingAdd(top, dy);
        break;
    case 5:
        left = SaturatingAdd(left, dx);
        break;
    case 6:
        left = SaturatingAdd(left, dx);
        bottom = SaturatingAdd(bottom, dy);
        break;
    case 7:
        top = SaturatingAdd(top, dy);
        right = SaturatingAdd(right, dx);
        break;
    case 8:
        top = SaturatingAdd(top, dy);
        left = SaturatingAdd(left, dx);
        break;
    default:
        break;
    }
}

// Shared edges are allowed, so a rectangle lies inside itself.
bool IsRectInsideRect(const GIntRect& inner, const GIntRect& outer) {
    GIntRect i(inner);
    GIntRect o(outer);
    i.Normalize();
    o.Normalize();
    return i.top >= o.top && i.bottom <= o.bottom && i.left >= o.left && i.right <= o.right;
}

bool RectsIntersect(const GIntRect& a, const GIntRect& b) {
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    // Touching is enough to intersect: spans 0 to 10 and 10 to 20 meet at 10.
    GIntRect p(a);
    GIntRect q(b);
    p.Normalize();
    q.Normalize();
    return p.top <= q.bottom && p.bottom >= q.top && p.left <= q.right && p.right >= q.left;
}

std::wostream& WriteIntRect(std::wostream& stream, const GIntRect& rect) {
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    // Numbers go through to_wstring so that the stream's locale cannot group their digits.
    stream << std::to_wstring(rect.left) << space << std::to_wstring(rect.top) << space
           << std::to_wstring(rect.right) << space << std::to_wstring(rect.bottom);
    return stream;
}

std::wistream& ReadIntRect(std::wistream& stream, GIntRect& rect) {
    // Read into locals first, so a text with fewer than four numbers leaves the rectangle
    // unchanged and the stream in its failed state.
    int32_t l = 0, t = 0, r = 0, b = 0;
    if (stream >> l >> t >> r >> b)
        rect.SetRect(l, t, r, b);
    return stream;
}
