/*
 * Holds a pair of 32-bit pixel coordinates, starting at (0, 0), with free functions that compare
 * two points exactly, coordinate by coordinate.
 */
#pragma once
// A point in whole pixels (y grows downwards).

#include <cstdint>

class GIntPoint {
public:
    GIntPoint() = default;
    GIntPoint(int32_t xValue, int32_t yValue) : x(xValue), y(yValue) {}

    int32_t x = 0;
    int32_t y = 0;
};

inline bool AreIntPointsEqual(const GIntPoint& a, const GIntPoint& b) {
    return a.x == b.x && a.y == b.y;
}
inline bool AreIntPointsDifferent(const GIntPoint& a, const GIntPoint& b) {
    return !AreIntPointsEqual(a, b);
}
