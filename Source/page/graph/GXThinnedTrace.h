#pragma once
// A dense line of a 2-D graph thinned to what the device can show, kept between draws so that a live
// collection feeds it only the points that arrived since the last draw: of each run of points within
// one narrow column of the plot it keeps the first and the last, and the lowest and the highest with
// the points on either side of them (so that the line turns at the extremes as the whole line does),
// in their order. It also keeps the points that get a marker (the first of each band of the plot's
// width, or every so many points) and what decides the next ones. Its trace cache (GXTraceCache)
// owns it; a change of the plot, the column width or the markers starts it afresh.
//
// GUI thread only.

#include "core/GRealPoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The automatic marker spacing: the plot's width cut into equal bands, the first point in a band
// gets its marker.
class SMarkerBands {
public:
    SMarkerBands() = default;
    SMarkerBands(double left, double right, int32_t count);

    // True for the first point falling into a band.
    bool Take(double x);

private:
    double From(int64_t k) const { return fLeft + static_cast<double>(k) * fWidth; }

    double fLeft = 0.0;
    double fRight = 0.0;
    double fWidth = 0.0;
    std::vector<bool> fUsed;
};

// What the markers of a thinned line are chosen by: none (symbol 0), the automatic bands, or every
// interval-th point.
struct SThinnedTraceKey {
    double unit = 0.0; // the width of a column, in page units
    double left = 0.0; // the plot's left and right edges
    double right = 0.0;
    int32_t symbol = 0;
    bool automatic = false;
    int32_t interval = 0;
    int32_t bands = 0;

    bool operator==(const SThinnedTraceKey& other) const;
};

class GXThinnedTrace {
public:
    GXThinnedTrace() = default;

    // Starts afresh for the key; nothing is kept.
    void Reset(const SThinnedTraceKey& key);
    const SThinnedTraceKey& GetKey() const { return fKey; }
    // The points fed since the last reset.
    size_t GetFedCount() const { return fFed; }
    // The next point of the line in order, with its marker when it gets one.
    void Add(const GRealPoint& q);
    // The line's vertices so far, the open run's included, in order (the first one starts the line).
    void AppendVertices(std::vector<GRealPoint>* vertices) const;
    // The vertices of the runs closed so far, in order; the open run's follow them.
    const std::vector<GRealPoint>& GetClosedVertices() const { return fVertices; }
    // The open run's kept points in their order, each once.
    void AppendOpenRun(std::vector<GRealPoint>* vertices) const;
    // Whether every point fed was finite and none lay left of the one before: the vertices are in
    // the order of their x then, and the line has no breaks.
    bool IsOrderedByX() const { return fOrdered; }
    // The points that got a marker, in order.
    const std::vector<GRealPoint>& GetMarkers() const { return fMarkers; }

private:
    struct SKept {
        GRealPoint point;
        uint64_t sequence = 0;
    };
    // Places in fKept: the first, before the lowest, the lowest, after it, the same for the highest,
    // the last.
    enum { kFirst = 0, kLow = 2, kHigh = 5, kLast = 7, kKept = 8 };

    void AddToLine(const GRealPoint& q);
    void CloseRun();

    SThinnedTraceKey fKey;
    size_t fFed = 0;
    bool fOrdered = true;
    double fLastX = 0.0;
    std::vector<GRealPoint> fVertices; // of the closed runs
    bool fOpen = false;
    double fColumn = 0.0;
    uint64_t fSequence = 0;
    SKept fKept[kKept] = {};
    SKept fPrevious = {};
    bool fAwaitingAfter[2] = {false, false};
    SMarkerBands fBands;
    int32_t fCountdown = 0;
    std::vector<GRealPoint> fMarkers;
};
