#pragma once
// A point in real-valued page coordinates (y grows downwards).

class GRealPoint {
public:
    GRealPoint() = default;
    GRealPoint(double xValue, double yValue) : x(xValue), y(yValue) {}

    double x = 0.0;
    double y = 0.0;
};

// Both coordinates equal; a NaN coordinate compares unequal.
inline bool ArePointsEqual(const GRealPoint& a, const GRealPoint& b) {
    return a.x == b.x && a.y == b.y;
}
inline bool ArePointsDifferent(const GRealPoint& a, const GRealPoint& b) {
    return !ArePointsEqual(a, b);
}
