#pragma once
// A thermometer on a page (type 'M'): the latest value of one temperature column as a liquid column in
// a glass tube, a scale in the column's units to the left and an optional second scale in Celsius or
// Fahrenheit to the right. It shares its range with Y-linked graphs (broadcasts 254 and 255 both
// ways), can line its scale up with a linked graph's data area and converts its limits when the
// column's units change. Sources: GUIThermometer.cpp (model, tags, options, ranges),
// GUIThermometer_Drawing.cpp (layout, drawing, mouse).
//
// GUI thread only.

#include "page/graph/GAxis.h"
#include "page/meters/GUIMeter.h"
#include "page/meters/SGUIThermometerDlgOptions.h"

#include <vector>

class GUIGraph2D;

class GUIThermometer : public GUIMeter {
public:
    // Temperature units codes.
    enum : int32_t { kUnitsNone = 0, kCelsius = 1, kFahrenheit = 2, kKelvin = 3 };

    explicit GUIThermometer(GStdObject* parent);
    ~GUIThermometer() override;

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    GRealPoint GetDefaultSize() const override { return GRealPoint(1.2, 6.0); }
    bool HasValueScale() const override { return true; }
    void SetScaleMin(double value, bool broadcast) override { SetAxisMin(value, broadcast); }
    void SetScaleMax(double value, bool broadcast) override { SetAxisMax(value, broadcast); }
    void SetScaleLog(bool on) override { SetAxisLog(on); }
    const GAxis* GetScaleAxis() const override { return &fAxis; }
    void OptionsChanged() override;
    bool ShowsColumn(uint32_t id) const override { return id != 0 && id == m_ColumnID; }

    void SetValue(double value) override;
    void ClearDisplay() override {}
    bool AcceptsColumn(uint32_t columnID) override;
    void ResetRange() override;
    void AlignWithGraph() override;
    void SetXBounds(const GRect& bounds) override;

    // ---- Units and range.
    static double ConvertTemperature(int32_t from, int32_t to, double x);
    int32_t GetColumnTemperatureUnits() const;
    static std::wstring GetTemperatureUnitsText(int32_t units);
    void SetAxisMin(double value, bool broadcast);
    void SetAxisMax(double value, bool broadcast);
    void SetSecondAxisMin(double value);
    void SetSecondAxisMax(double value);
    void SetAxisLog(bool on);
    void SetSecondAxisUnits(int32_t units);
    int32_t GetSecondAxisUnits() const { return fSecondAxisUnits; }
    void UpdateAxisColumns() override;
    GUIGraph2D* GetLinkedGraph();
    const GAxis& GetAxis() const { return fAxis; }
    const GAxis& GetSecondAxis() const { return fSecondAxis; }
    bool GetHideColumnName() const { return fHideColumnName; }

    SGUIThermometerDlgOptions GetSGUIThermometerDlgOptions() const;
    static SGUIThermometerDlgOptions GetDefaultSGUIThermometerDlgOptions();
    void SetSGUIThermometerDlgOptions(const SGUIThermometerDlgOptions& options);

    // ---- Layout, drawing and mouse (GUIThermometer_Drawing.cpp).
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.5, 1.0); }
    std::wstring GetRMBMenuName() const override;
    void XHandleKeyCommand(int32_t command) override;
    void ResizeElementAreas(GXDrawingContext& context) override;
    void XDrawSelf(GXDrawingContext& context) override;
    void XDrawAfterCachedBitmap(GXDrawingContext& context) override;
    void XMouseDown(const GXMouseEvent& event) override;
    int32_t XMouseMoveWhileDown(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start,
                                bool firstMove) override;
    void XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) override;
    bool ActivateLocalEdit(const std::wstring& text) override;
    void DeactivateLocalEdit(bool accept) override;
    // The liquid column's rectangle for the current value (element coordinates); empty without one.
    GRect GetLiquidRect() const;

private:
    void ReleaseGraphSpace();
    void InitThermometerElementAreas();
    void DrawColumnName(GXDrawingContext& context);
    void DrawGlass(GXDrawingContext& context);
    void DrawUnitLabels(GXDrawingContext& context);
    void ApplyAxisLimits(int32_t axis, double lower, double upper);
    GAxis* ActiveAxis();

    std::vector<GRealPoint> fBulb;
    std::vector<GRealPoint> fOutline;
    int32_t fSecondAxisUnits = kUnitsNone;
    bool fHideColumnName = false;
    bool fSecondAxisUnitsPending = false;
    // Set by the options setter for the OptionsChanged that follows it: whether options were applied,
    // and whether they gave the thermometer another column.
    bool fOptionsApplied = false;
    bool fOptionsChangedColumn = false;
    GAxis fAxis;
    GAxis fSecondAxis;
    int32_t fActiveAxis = 0;
};
