#pragma once
// The gas-chromatograph peak box (type 'V'): an integral box over one peak of a chromatogram whose
// area lies above a straight baseline shared by the peaks of its group, drawn as a small locked label
// with the peak's number above the peak. The peak summary table lists its retention time and area.
//
// GUI thread only.

#include "page/analysis/GUIHelperDataIntegral.h"

#include <cstdint>
#include <string>

class GUIHelperDataGCPeakIntegral : public GUIHelperDataIntegral {
public:
    explicit GUIHelperDataGCPeakIntegral(GStdObject* parent);

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    std::wstring GetRMBMenuName() const override { return std::wstring(); }
    bool CanMinimize() const override { return false; }
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.25, 0.2); }
    GRealPoint XComputeNewExtents(GXDrawingContext& context) override;
    void XDrawContent(GXDrawingContext& context) override;
    void XBoundsChangedByMouse(const GRect& oldBounds, const GRect& newBounds) override;
    void SetXBoundsForSubordinate(GXDrawingContext& context) override;
    // The integral box's lines replaced by the peak number.
    void UpdateCalculation() override;
    // Centred above the peak, at the top of the graph's data area.
    void CenterAndConstrainBounds() override;
    // The peak point, while it lies inside the axis limits.
    bool GetEndPointForHelperLine(GRealPoint* point) const override;
    // The area between the trace and the group's baseline.
    double GetArea() override;
    // The group's baseline.
    void GetClosingLine(double* slope, double* intercept) const override;

    // The first highest point of the range above 0; (0, 0) when no point is above 0.
    GRealPoint GetPeakPoint() const;
    // The baseline y = slope x + intercept from the first point of the group's leftmost peak to the
    // last point of its rightmost; 0 and 0 when either has no points, NaN for equal X.
    double GetBaselineSlope() const;
    double GetBaselineIntercept() const;
    // The group's end boxes: the peak box the stored ID names, else this box.
    GUIHelperDataGCPeakIntegral* GetGroupLeftmost() const;
    GUIHelperDataGCPeakIntegral* GetGroupRightmost() const;

    uint16_t mPeakNumber = 0;
    std::wstring mCompoundName;
    int32_t mGroupLeftmostID = -1;
    int32_t mGroupRightmostID = -1;
    bool mUserPositioned = false;

private:
    GUIHelperDataGCPeakIntegral* GroupEnd(int32_t id) const;
    void Baseline(double* slope, double* intercept) const;
};
