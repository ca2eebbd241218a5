#pragma once
// The integral box (type 'U'): the trapezoid area under its trace over its range, down to y = 0, with
// the trace interpolated at the range ends, taken along rising X whatever the rows' order, and the
// outline of that area for the graph to shade.
//
// GUI thread only.

#include "core/GRealPoint.h"
#include "data/GDataWorld.h"
#include "page/analysis/GUIHelperData.h"
#include "page/analysis/SHelperDataBoxOptions.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SGUIHelperDataIntegralDlgOptions : SHelperDataBoxOptions {};

// The trapezoid sum along the points in their order (a step towards smaller X counts negatively;
// equal X adds nothing). When outline is given it receives (first X, 0), the points, (last X, 0), or
// nothing for fewer than two points.
double TrapezoidArea(const std::vector<GRealPoint>& points, std::vector<GRealPoint>* outline);

class GUIHelperDataIntegral : public GUIHelperData {
public:
    explicit GUIHelperDataIntegral(GStdObject* parent);
    // For the kinds built on the integral box.
    GUIHelperDataIntegral(int32_t typeCode, int32_t elementTag, GStdObject* parent);
    ~GUIHelperDataIntegral() override;

    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    std::wstring GetRMBMenuName() const override;
    // The two lines: title and area, and a third when the rows are not in order of X and were taken
    // sorted by it; nothing changes while the graph or a column is missing.
    void UpdateCalculation() override;
    // Centred on the mean of the outline's vertices.
    void CenterAndConstrainBounds() override;

    // The valid trace points of the range in order of rising X (the rows sorted by X when they are not
    // in that order), with points interpolated onto the range ends; every valid row when the box uses
    // the entire range.
    std::vector<GRealPoint> GetRangePoints() const;
    // The same points handed to visit one by one, none kept.
    void ForEachRangePoint(const std::function<void(const GRealPoint&)>& visit) const;
    // What ForEachRangePoint reads, taken now: the range's ends, and a reader of its points that reads
    // nothing of the box or its graph again (for a worker, while the range may move meanwhile on the
    // GUI thread); no reader while the graph, a column or the data are missing.
    struct SRangeReader {
        double lo = 0.0;
        double hi = 0.0;
        bool entire = false;
        std::function<void(const std::function<void(const GRealPoint&)>&)> read;
    };
    SRangeReader GetRangeReader() const;
    // The area under the range points down to the closing line.
    virtual double GetArea();
    // GetArea in the box's precision.
    std::wstring GetAreaText();
    // The line y = slope x + intercept along which the shaded area closes: y = 0.
    virtual void GetClosingLine(double* slope, double* intercept) const;
    // The outline of the shaded area, built on each call: (first X, closing y), the range points,
    // (last X, closing y); nothing for fewer than two points.
    std::vector<GRealPoint> GetShadedOutline() const;
    // The mean of the outline's vertices, read without building it; (0, 0) without an outline.
    GRealPoint GetShadedOutlineMean() const;

    void SetSGUIHelperDataIntegralDlgOptions(const SGUIHelperDataIntegralDlgOptions& record);
    SGUIHelperDataIntegralDlgOptions GetSGUIHelperDataIntegralDlgOptions() const;

private:
    // What the range points are read from; false while the graph, a column or the data are missing.
    struct SRange {
        GDataWorld* world = nullptr;
        uint32_t xID = 0;
        double lo = 0.0;
        double hi = 0.0;
        STraceGraph traceGraph;
    };
    bool GetRange(SRange* range) const;
    // Whether the last area of this box's own had to take the rows in order of x (set on the worker
    // that computes it).
    std::atomic<bool> fAreaReordered{false};
};
