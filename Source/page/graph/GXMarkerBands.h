#pragma once
// The automatic marker spacing of a trace: the plot's width cut into equal bands, and the first point
// falling into a band gets its marker.
//
// GUI thread only.

#include <cstdint>
#include <vector>

class GXMarkerBands {
public:
    GXMarkerBands(double left, double right, int32_t count);

    // True for the first point falling into a band.
    bool Take(double x);
    // The band of x, -1 when x is outside the bands.
    int64_t Band(double x) const;
    // True when a band not taken yet meets [low, high].
    bool AnyFree(double low, double high) const;
    bool IsTaken(int64_t band) const { return band >= 0 && fUsed[static_cast<size_t>(band)]; }
    bool AllTaken() const { return fFree == 0; }

private:
    double From(int64_t k) const { return fLeft + static_cast<double>(k) * fWidth; }

    double fLeft;
    double fRight;
    double fWidth;
    std::vector<bool> fUsed;
    size_t fFree;
};
