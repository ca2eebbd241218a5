#pragma once
// The integral box (type 'U'): the trapezoid area under its trace over its range, down to y = 0, with
// the trace interpolated at the range ends, and the outline of that area for the graph to shade.
//
// GUI thread only.

#include "core/GRealPoint.h"
#include "page/GUIHelperData.h"
#include "page/SHelperDataBoxOptions.h"

#include <cstdint>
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
    // The two lines: title and area; nothing changes while the graph or a column is missing.
    void UpdateCalculation() override;
    // Centred on the mean of the outline's vertices.
    void CenterAndConstrainBounds() override;

    // The valid trace points of the range in the data's X order, with points interpolated onto the
    // range ends; every valid row when the box uses the entire range.
    std::vector<GRealPoint> GetRangePoints() const;
    // Computes the area and rebuilds the outline.
    virtual double GetArea();
    // GetArea in the box's precision.
    std::wstring GetAreaText();
    const std::vector<GRealPoint>& GetShadedOutline() const { return mShadedOutline; }

    void SetSGUIHelperDataIntegralDlgOptions(const SGUIHelperDataIntegralDlgOptions& record);
    SGUIHelperDataIntegralDlgOptions GetSGUIHelperDataIntegralDlgOptions() const;

    std::vector<GRealPoint> mShadedOutline;
};
