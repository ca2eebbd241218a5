#pragma once
// A rectangle in whole pixels: window frames, the client area, rectangle-valued preferences. Same
// conventions as GRect: stored top, left, bottom, right; given as left, top, right, bottom; y grows
// downwards; the operations that compare or combine rectangles work on normalised copies.

#include "core/GIntPoint.h"

#include <cstdint>
#include <iosfwd>

class GIntRect {
public:
    GIntRect() = default;
    GIntRect(int32_t l, int32_t t, int32_t r, int32_t b) : top(t), left(l), bottom(b), right(r) {}

    void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) {
        top = t;
        left = l;
        bottom = b;
        right = r;
    }
    void Clear() { SetRect(0, 0, 0, 0); }

    // Absolute extents; an extent beyond the 32-bit range answers the largest 32-bit value.
    int32_t GetWidth() const { return Extent(left, right); }
    int32_t GetHeight() const { return Extent(top, bottom); }
    bool IsEmpty() const { return top == bottom || left == right; }
    bool IsEqual(const GIntRect& other) const {
        return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
    }
    bool IsNotEqual(const GIntRect& other) const { return !IsEqual(other); }

    void Offset(int32_t dx, int32_t dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void Normalize();
    // Edges included, on a normalised copy.
    bool ContainsPoint(int32_t x, int32_t y) const;
    // The smallest rectangle holding normalised copies of both.
    GIntRect UnionWith(const GIntRect& other) const;
    // Scales the half extents about the centre; every result edge is truncated toward zero.
    void ScaleAboutCenter(double xFactor, double yFactor);
    // Moves the edges of a handle (numbers as for GRect) by the signed deltas: 0 right and bottom,
    // 1 every edge by half the deltas outwards, 2 bottom, 3 right, 4 top, 5 left, 6 left and bottom,
    // 7 top and right, 8 top and left; any other number changes nothing. Edges stay within the 32-bit
    // range.
    void ResizeByHandle(int32_t dx, int32_t dy, int handle);
    // Grows the width to the integer part of factor times the width, and the height likewise, by
    // moving the edges of the handle (ResizeByHandle); with handle 0 the top-left corner stays.
    void ScaleAbout(double factor, int handle);
    // Both normalised, the rectangle keeps its proportions and becomes as large as fits the target,
    // from the target's top-left corner: the target's height when the target is relatively wider,
    // its width when it is relatively narrower, the target itself when they have the same shape.
    // Nothing changes while the rectangle or the target has no width or the target no height.
    void FitInto(const GIntRect& target);

    GIntPoint GetTopLeft() const { return GIntPoint(left, top); }
    GIntPoint GetBottomRight() const { return GIntPoint(right, bottom); }

    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

private:
    static int32_t Extent(int32_t from, int32_t to) {
        const int64_t d = static_cast<int64_t>(to) - from;
        const int64_t a = d < 0 ? -d : d;
        return a > INT32_MAX ? INT32_MAX : static_cast<int32_t>(a);
    }
};

// Edges included, on normalised copies.
bool IsRectInsideRect(const GIntRect& inner, const GIntRect& outer);
// False when either is empty; otherwise whether normalised copies overlap or touch.
bool RectsIntersect(const GIntRect& a, const GIntRect& b);

// Text form: left, top, right and bottom in decimal, separated by the resource space text.
std::wostream& WriteIntRect(std::wostream& stream, const GIntRect& rect);
// Reads four white-space separated integers (left, top, right, bottom). On a bad read the stream's
// failure state is set and the rectangle keeps its old edges.
std::wistream& ReadIntRect(std::wistream& stream, GIntRect& rect);
