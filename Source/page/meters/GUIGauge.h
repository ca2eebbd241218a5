#pragma once
// A gauge on a page (type 'N'): the latest value of one column as a needle over a dial of 100 degrees,
// the column's name above it. The dial is a GAxis in dial mode, so the gauge has a lower and an upper
// limit and a linear or logarithmic scale; it shares them with Y-linked graphs (limit and log changes
// travel both ways as broadcasts 254 and 255), takes them from the graph that plots its column, widens
// them to new values with autoscale on and converts them when the column's units change.
// Sources: GUIGauge.cpp (model, tags, options, ranges), GUIGauge_Drawing.cpp (layout, drawing, mouse).
//
// GUI thread only.

#include "page/graph/GAxis.h"
#include "page/meters/GUIMeter.h"
#include "page/meters/SGUIGaugeDlgOptions.h"

class GUIGraph2D;

class GUIGauge : public GUIMeter {
public:
    explicit GUIGauge(GStdObject* parent);
    ~GUIGauge() override;

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    GRealPoint GetDefaultSize() const override { return GRealPoint(3.7, 2.183); }
    bool HasValueScale() const override { return true; }
    void SetScaleMin(double value, bool broadcast) override { SetAxisMin(value, broadcast); }
    void SetScaleMax(double value, bool broadcast) override { SetAxisMax(value, broadcast); }
    void SetScaleLog(bool on) override { SetAxisLog(on); }
    const GAxis* GetScaleAxis() const override { return &fAxis; }
    bool ShowsColumn(uint32_t id) const override { return id != 0 && id == m_ColumnID; }

    void SetValue(double value) override;
    void ClearDisplay() override {}
    void ResetRange() override;

    // ---- Range.
    void SetAxisMin(double value, bool broadcast);
    void SetAxisMax(double value, bool broadcast);
    void SetAxisLog(bool on);
    void AutoscaleToValue();
    void UpdateAxisColumns() override;
    GUIGraph2D* FindGraphOfOurColumn() const;
    const GAxis& GetAxis() const { return fAxis; }
    bool GetAutoscale() const { return fAutoscale; }
    bool GetHideColumnName() const { return fHideColumnName; }

    SGUIGaugeDlgOptions GetSGUIGaugeDlgOptions() const;
    static SGUIGaugeDlgOptions GetDefaultSGUIGaugeDlgOptions();
    void SetSGUIGaugeDlgOptions(const SGUIGaugeDlgOptions& options);

    // ---- Layout, drawing and mouse (GUIGauge_Drawing.cpp).
    GRealPoint GetMinimumSize() const override { return GRealPoint(1.6, 0.8); }
    bool IsUndersized() const override;
    bool IsOversized() const override;
    bool UsesDrawingScale() const override { return true; }
    double GetDrawingScale() const override;
    std::wstring GetRMBMenuName() const override;
    void ResizeElementAreas(GXDrawingContext& context) override;
    void XDrawSelf(GXDrawingContext& context) override;
    void XDrawAfterCachedBitmap(GXDrawingContext& context) override;
    void XMouseDown(const GXMouseEvent& event) override;
    int32_t XMouseMoveWhileDown(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start,
                                bool firstMove) override;
    void XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) override;
    void XHandleKeyCommand(int32_t command) override;
    bool ActivateLocalEdit(const std::wstring& text) override;
    void DeactivateLocalEdit(bool accept) override;
    // The needle's polygon (tip second) for the current value; empty when no needle is drawn.
    std::vector<GRealPoint> GetNeedlePolygon() const;
    // The cached picture holds the hub while a needle is shown: a value appearing or going away
    // makes it stale.
    bool IsCachedBitmapStale() const override;

private:
    void ApplyAxisLimits(double lower, double upper);
    void DrawNameLine(GXDrawingContext& context);
    void DrawDialFace(GXDrawingContext& context);
    // The needle's angle on the dial; NaN when no needle is drawn.
    double GetNeedleAngle() const;
    // The needle's hub, centred at the dial's pivot; drawn after the needle it covers the same
    // pixels either way, as both are one opaque colour.
    void DrawHub(GXDrawingContext& context);

    GAxis fAxis;
    int32_t fMouseOnAxis = 0;
    bool fHideColumnName = true;
    bool fAutoscale = false;
    int32_t fNameFontSize = 9;
    // Whether the cached picture was drawn with the hub.
    bool fHubInPicture = false;
};
