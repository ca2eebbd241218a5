#pragma once
// A rectangle in real-valued page coordinates. The edges are stored top, left, bottom, right, but
// every constructor and setter takes them as left, top, right, bottom. The y axis grows downwards:
// a normalised rectangle has left <= right and top <= bottom. A rectangle may be held unnormalised;
// the operations that compare or combine rectangles work on normalised copies.

#include "core/GRealPoint.h"

#include <cmath>

class GRect {
public:
    GRect() = default;
    GRect(double l, double t, double r, double b) : top(t), left(l), bottom(b), right(r) {}
    GRect(const GRealPoint& topLeft, const GRealPoint& bottomRight)
        : top(topLeft.y), left(topLeft.x), bottom(bottomRight.y), right(bottomRight.x) {}

    void SetRect(double l, double t, double r, double b) {
        top = t;
        left = l;
        bottom = b;
        right = r;
    }

    // All four edges equal; a NaN edge compares unequal.
    bool IsEqual(const GRect& other) const {
        return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
    }
    // Each edge within tolerance of the other's; a NaN edge is within nothing.
    bool IsWithin(const GRect& other, double tolerance) const {
        return std::fabs(top - other.top) <= tolerance && std::fabs(left - other.left) <= tolerance &&
               std::fabs(bottom - other.bottom) <= tolerance && std::fabs(right - other.right) <= tolerance;
    }
    double GetWidth() const { return std::fabs(right - left); }
    double GetHeight() const { return std::fabs(bottom - top); }
    bool IsEmpty() const { return top == bottom || left == right; }
    GRealPoint GetCenter() const { return GRealPoint((left + right) * 0.5, (top + bottom) * 0.5); }

    void Offset(double dx, double dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Scales the edges about the origin.
    void Scale(double xFactor, double yFactor) {
        left *= xFactor;
        right *= xFactor;
        top *= yFactor;
        bottom *= yFactor;
    }
    // Scales the extents about the centre; an unnormalised rectangle stays unnormalised.
    void ScaleAboutCenter(double xFactor, double yFactor);
    void Normalize();
    // Normalises, then moves every edge inwards by the amount.
    void Inset(double amount);
    // Normalises, then moves each edge inwards by the matching edge of the margins.
    void InsetByMargins(const GRect& margins);
    // Edges included, on a normalised copy.
    bool ContainsPoint(const GRealPoint& point) const;
    // The intersection of normalised copies; the all-zero rectangle when they do not overlap.
    GRect IntersectWith(const GRect& other) const;
    // The smallest rectangle holding normalised copies of both.
    GRect UnionWith(const GRect& other) const;

    // Resizes the rectangle for a drag of one of its handles by (dx, dy). Handles: 0 bottom-right,
    // 1 centre, 2 bottom, 3 right, 4 top, 5 left, 6 bottom-left, 7 top-right, 8 top-left; any other
    // number acts as 0. The edge or corner opposite the handle stays in place.
    void ResizeByHandle(double dx, double dy, int handle, double minWidth, double minHeight, bool keepAspect);

    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
};

// (first.left - second.left, first.top - second.top)
inline GRealPoint GetRectOffset(const GRect& first, const GRect& second) {
    return GRealPoint(first.left - second.left, first.top - second.top);
}
// Edges included, on normalised copies.
bool IsRectInsideRect(const GRect& inner, const GRect& outer);
// The intersection is not empty (rectangles that only touch do not intersect).
bool RectsIntersect(const GRect& a, const GRect& b);
// Shifts (never resizes) a copy of the rectangle into the bounds; one larger than the bounds ends flush
// with their right or bottom edge.
GRect MoveRectInside(const GRect& rect, const GRect& bounds);
// Limits the point to the rectangle's edges (the rectangle is taken as it is).
GRealPoint ClampPointToRect(const GRect& rect, const GRealPoint& point);
// The content's shape scaled as large as fits into the bounds inset by the margins, centred there.
// A content without width or height gives the all-zero rectangle.
GRect FitRectInRect(const GRect& bounds, const GRect& content, const GRect& margins);
