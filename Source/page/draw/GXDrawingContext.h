#pragma once
// The object every drawing call receives: it maps a logical rectangle (page units) onto a device
// rectangle (pixels) with separate x and y factors, holds the platform's drawing target as a shared
// handle, and keeps a stack of saved states so that a drawing step can change the mapping and put it
// back. Save and Restore must pair within one drawing step.
//
// GUI thread only.

#include "core/GRealPoint.h"
#include "core/GRect.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GXDrawingTarget;

class GXDrawingContext {
public:
    GXDrawingContext() = default;
    virtual ~GXDrawingContext();
    GXDrawingContext(const GXDrawingContext&) = default;
    GXDrawingContext& operator=(const GXDrawingContext&) = default;

    // Both rectangles must have a positive width and height; the factors are the quotients of the
    // device and logical widths and heights.
    void SetTransformation(const GRect& logical, const GRect& device);
    void Save();
    // Takes back the last saved state; an empty stack is reported and changes nothing.
    void Restore();
    size_t GetSavedStateCount() const { return fStack.size(); }

    // Page point to device point and back.
    GRealPoint ToDevice(const GRealPoint& point) const;
    GRealPoint ToPage(const GRealPoint& devicePoint) const;
    GRect ToDevice(const GRect& rect) const;
    // A device length in page units along x.
    double DeviceLengthToWorld(double deviceLength) const;
    // Moves the page origin to the point: page (x, y) then draws where (x + dx, y + dy) drew.
    void OffsetOrigin(double dx, double dy);

    const GRect& GetLogicalRect() const { return fState.logical; }
    const GRect& GetDeviceRect() const { return fState.device; }
    double GetXFactor() const { return fState.xFactor; }
    double GetYFactor() const { return fState.yFactor; }
    const std::shared_ptr<GXDrawingTarget>& GetTarget() const { return fState.target; }
    void SetTarget(std::shared_ptr<GXDrawingTarget> target) { fState.target = std::move(target); }
    bool GetEraseBackground() const { return fState.eraseBackground != 0; }
    void SetEraseBackground(bool erase) { fState.eraseBackground = erase ? 1 : 0; }
    GRealPoint GetElementOrigin() const { return fState.elementOrigin; }
    void SetElementOrigin(const GRealPoint& origin) { fState.elementOrigin = origin; }
    int32_t GetOutputResolution() const { return fState.outputResolution; }
    void SetOutputResolution(int32_t dpi) { fState.outputResolution = dpi; }
    const GRect& GetUpdateRect() const { return fState.updateRect; }
    void SetUpdateRect(const GRect& rect) { fState.updateRect = rect; }
    // The clipping rectangle of the open clip scopes (page units); empty when none is open.
    const GRect& GetClipRect() const { return fState.clipRect; }
    void SetClipRect(const GRect& rect) { fState.clipRect = rect; }
    // False while a print job draws: scroll bars, selection and other screen-only marks stay out.
    bool IsOnScreen() const { return fState.onScreen; }
    void SetOnScreen(bool onScreen) { fState.onScreen = onScreen; }
    // While a print job draws: the ratio of the printer's text scale to the screen's, as the two
    // numbers the job keeps (numerator, denominator); both 0 outside printing.
    double GetPrintTextScaleNumerator() const { return fState.printTextScaleNumerator; }
    double GetPrintTextScaleDenominator() const { return fState.printTextScaleDenominator; }
    void SetPrintTextScale(double numerator, double denominator) {
        fState.printTextScaleNumerator = numerator;
        fState.printTextScaleDenominator = denominator;
    }
    // The printer's text scale over the screen's while a print job draws with one; 0 on screen and
    // whenever the two numbers make no scale.
    double PrintTextScale() const;
    // A font size (points) as text of that size is drawn: on paper it grows or shrinks as the page did
    // from the screen onto the sheet, so that text keeps its share of what it labels; on screen, and
    // outside printing, it is the size itself. At least 1.
    int32_t TextSizeOnTarget(int32_t size) const;
    // The same size unrounded, within the same limits.
    double ExactTextSizeOnTarget(int32_t size) const;
    // While a text pen is open: the exact size on the target over the whole size its font carries, so
    // that text scaled onto paper keeps its share of the page to the last fraction of a point.
    double GetTextSizeCorrection() const { return fState.textSizeCorrection; }
    void SetTextSizeCorrection(double correction) { fState.textSizeCorrection = correction; }
    // The same for each run of the styled text a pen hands to the target, in the runs' order.
    const std::vector<double>& GetRunSizeCorrections() const { return fState.runSizeCorrections; }
    void SetRunSizeCorrections(std::vector<double> corrections) {
        fState.runSizeCorrections = std::move(corrections);
    }

private:
    struct SState {
        GRect logical;
        GRect device;
        double xFactor = 1.0;
        double yFactor = 1.0;
        std::shared_ptr<GXDrawingTarget> target;
        int32_t eraseBackground = 1;
        int32_t reserved = 0;
        GRealPoint elementOrigin;
        int32_t outputResolution = 0;
        GRect updateRect;
        GRect clipRect;
        bool onScreen = true;
        double printTextScaleNumerator = 0.0;
        double printTextScaleDenominator = 0.0;
        double textSizeCorrection = 1.0;
        std::vector<double> runSizeCorrections;
    };

    std::vector<SState> fStack;
    SState fState;
};

// ---- Page (world) units and device units on a context's mapping. Device values are single
// precision, the mapped value rounded to the nearest float, and never aligned to whole pixels: a
// world point that maps to 10.5 stays 10.5. None of these adds a drawing offset. Lengths go along x.
struct SDevicePoint {
    float x = 0.0f;
    float y = 0.0f;
};
// The mapped top-left corner and the mapped right minus left and bottom minus top (negative for a
// reversed rectangle).
struct SDeviceFloatRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

SDevicePoint OSWorldToDevicePoint(const GXDrawingContext& context, const GRealPoint& point);
GRealPoint OSDeviceToWorldPoint(const GXDrawingContext& context, const SDevicePoint& point);
SDeviceFloatRect OSWorldToDeviceRect(const GXDrawingContext& context, const GRect& rect);
// The device rectangle as left, top, right and bottom.
GRect OSWorldToDeviceGRect(const GXDrawingContext& context, const GRect& rect);
GRect OSDeviceToWorldRect(const GXDrawingContext& context, double left, double top, double right,
                          double bottom);
GRect OSDeviceToWorldRect(const GXDrawingContext& context, const SDeviceFloatRect& rect);
// The absolute device length of a page length.
float OSWorldToDeviceLength(const GXDrawingContext& context, double length);
// The length of deviceLength device units in page units.
double OSDeviceLengthToWorld(const GXDrawingContext& context, double deviceLength);
// The context that measures as the screen does: the context itself on screen; on paper the page as the
// screen maps it, with the screen's text sizes. What is sized on it is as large on paper as on screen.
GXDrawingContext ScreenMeasureOf(const GXDrawingContext& context);
// Whether the two rectangles have the same device width and the same device height.
bool OSSameDeviceSize(const GXDrawingContext& context, const GRect& a, const GRect& b);
// The rectangle a table cell's text is drawn in: the cell's own on this platform.
inline GRect OSAdjustTextRect(const GRect& rect) {
    return rect;
}
// The height of a line of text of the font size (points) in page units: a table row.
double OSLineHeightForFontSize(int32_t size);
// Lengths scaled for the platform's screens (0.41 on Linux).
double OSScaleLength(double length);
