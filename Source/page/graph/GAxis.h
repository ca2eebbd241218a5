#pragma once
// One numeric scale: its limits, linear or logarithmic mode, orientation, ticks and tick labels, the
// mapping between values and positions along it, its drawing (a straight scale along a plot edge or a
// dial over an arc), and the dragging and typing of its limits. It is a plain member of the page
// objects that show scales (graphs, gauges, thermometers): the owner sets the fields, hands the axis
// its band rectangle and its area map, forwards drawing, mouse and in-place editing to it and applies
// the limits the axis computes. The axis broadcasts nothing and keeps no document tags.
//
// Positions are page units (inches) in the owner's element frame. Sources: GAxis.cpp (model, ticks,
// mapping, labels), GAxis_Edit.cpp (hot areas, dragging, typed limits), GAxis_Drawing.cpp (layout and
// drawing). GUI thread only.

#include "core/GFontSpec.h"
#include "core/GRealPoint.h"
#include "core/GRect.h"
#include "page/draw/GXEdit.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GXDrawingContext;
class GXStTextPen;
class GXPageElement;

// The names of the axis' hot areas (each followed by the axis' suffix).
extern const wchar_t* const kAreaAxisStretchMin;
extern const wchar_t* const kAreaAxisScrollMiddle;
extern const wchar_t* const kAreaAxisStretchMax;
extern const wchar_t* const kAreaAxisEditMax;
extern const wchar_t* const kAreaAxisEditMin;

class GAxis {
public:
    // Mouse modes (m_MouseMode, m_EditMode).
    enum : int32_t {
        kModeNone = 0,
        kModeStretchKeepMin = 1,
        kModeScroll = 2,
        kModeStretchKeepMax = 3,
        kModeEditMin = 4,
        kModeEditMax = 5
    };

    GAxis();
    // Closes an editor still open.
    virtual ~GAxis();
    GAxis(const GAxis&) = delete;
    GAxis& operator=(const GAxis&) = delete;

    // ---- Ticks, mapping and labels.
    // Recomputes the ticks, minor-tick count, labels and caption from the limits, log mode and columns.
    void ComputeTicks();
    // The coordinate of a value along the axis (y of a vertical axis, x of a horizontal one); values far
    // outside the limits are held to ten ranges beyond them. Equal limits answer the value (its
    // logarithm on a log axis).
    double ValueToCoordinate(double value) const;
    // NaN for a zero-length axis.
    double CoordinateToValue(double coordinate) const;
    // A scale of another axis's values in other units (a second scale beside it): each value stands
    // where the other axis puts its conversion, on a log scale as on a linear one. The conversions go
    // both ways and must increase; the other axis outlives this one. No axis: the axis's own mapping.
    void PlaceValuesBy(const GAxis* other, std::function<double(double)> toOther,
                       std::function<double(double)> fromOther);
    // Radians counter-clockwise from the positive x direction; NaN for equal limits or a non-finite value.
    double ValueToDialAngle(double value) const;
    GRealPoint ValueToDialPoint(double value) const;
    // One label per tick.
    std::vector<std::wstring> GetTickLabels() const;
    // The labels of the ticks within the limits.
    std::vector<std::wstring> GetTickLabelsInRange() const;
    // The width of the widest label within the limits, in the font the axis draws them with.
    double GetWidestTickLabel(GXDrawingContext& context) const;

    // ---- Hot areas, dragging and typed limits (GAxis_Edit.cpp).
    // Creates the five areas in the element's area map, their names ending with the suffix.
    void InitializeAxisElementAreas(GXPageElement* areaMap, const std::wstring& suffix);
    // Whether the point hit one of the areas; sets m_MouseMode (0 when none).
    bool XMouseDown(const GRealPoint& point);
    // One drag step: writes only the limits it changes and answers whether it wrote one.
    bool XMouseMoveWhileDown(const GRealPoint& point, double* lower, double* upper);
    // The point lies in the label area of the limit that mode 4 or 5 names.
    bool IsPointInEditArea(const GRealPoint& point) const;
    // Opens the editor over the label of the limit m_MouseMode names; an empty text shows that limit.
    bool ActivateLocalEdit(const std::wstring& text);
    // Where the editor lies, in page units: over the label of the limit being edited, one label high.
    GRect EditRect() const;
    // Closes the editor; true when the typed limit was written to its output (the other is untouched).
    bool DeactivateLocalEdit(bool accept, double* lower, double* upper);
    bool IsEditing() const { return m_Edit.IsOpen(); }
    // The full name of an area of this axis.
    std::wstring GetAreaName(const wchar_t* baseName) const;
    // That area's rectangle; the empty rectangle without an area map.
    GRect GetAreaRect(const wchar_t* baseName) const;

    // ---- Layout and drawing (GAxis_Drawing.cpp).
    // Stores the band and lays out the drag areas, the dial and the clip rectangles; empties the label
    // areas until the next drawing.
    void SetAxisRect(const GRect& rect, GXDrawingContext* context);
    void XDraw(GXDrawingContext& context);
    // Adapts the size of a dial's labels to the owner's size.
    void ScaleFontForHemisphere(GFontSpec* style) const;
    void XDrawTicks(GXDrawingContext& context);
    void XDrawVerticalLabels(GXDrawingContext& context);
    void XDrawHorizontalLabels(GXDrawingContext& context);
    void XDrawDial(GXDrawingContext& context);
    // Every how many major ticks a straight axis labels one, so that its labels keep apart: 1 when
    // they all fit. The labels drawn are then those of the multiples of that many steps.
    size_t GetLabelStride(GXStTextPen& pen, const std::vector<std::wstring>& labels) const;
    bool IsLabelInStride(size_t index, size_t stride) const;
    // On an axis of all the values of a column, the tick within the limits nearest the upper limit,
    // whose label is always drawn; the number of ticks on other axes and when none lies within.
    size_t GetEndLabelIndex() const;

    // ---- Fields; owners read and write them directly.
    GXPageElement* m_Owner = nullptr;
    double m_Min;
    double m_DefaultMin = 0.0;
    double m_Max;
    double m_DefaultMax = 100.0;
    bool m_IsLog = false;
    bool m_IsVertical = true;
    bool m_IsHemisphere = false;
    double m_DialSweep = 1.7453292519943295; // 100 degrees
    bool m_IsFarSide = false;
    double m_TickLength = 0.1;
    GRect m_AxisRect;
    GRect m_LabelClipRect;
    GRect m_TickClipRect;
    double m_TicksRotatedAngle = 0.0; // degrees
    uint32_t m_AllValuesColumnID = 0;
    std::vector<double> m_Ticks;
    uint32_t m_MinorTickCount = 3;
    std::vector<uint32_t> m_ColumnIDs;
    GXPageElement* m_AreaMap = nullptr;
    std::wstring m_AreaSuffix;
    int32_t m_MouseMode = kModeNone;
    int32_t m_EditMode = kModeNone;
    double m_LastMouseCoord = 0.0;
    double m_GrabValue = 0.0;
    double m_LabelHeight = 0.0;
    GXEdit m_Edit;
    std::wstring m_EditStartText;
    GRect m_DialRect;
    std::vector<std::wstring> m_TickLabels;
    std::wstring m_TickCaption;

private:
    // The owner's text style for the context, enlarged while large text is on.
    GFontSpec GetOwnerTextStyle(const GXDrawingContext* context) const;
    bool OwnerHasOwnWidget() const;
    void LayOutDragAreas();
    void SetAreaRect(const wchar_t* baseName, const GRect& rect);
    // The values of the drawn tick positions (majors and minors within the limits), with whether each is
    // a major tick and its index in the whole sequence.
    struct STickPosition {
        double value;
        bool major;
        size_t index;
        size_t majorIndex;
    };
    std::vector<STickPosition> GetTickPositions(size_t* sequenceLength) const;

    const GAxis* fPlacedBy = nullptr;
    std::function<double(double)> fToPlacer;
    std::function<double(double)> fFromPlacer;
};
