// The page-unit and pixel conversions, the print geometry and the default text styles.
#include "page/draw/GDrawing.h"

#include "core/GUtils.h"
#include "page/text/SDisplayString.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Converts between page units and pixels through two process-wide conversions, one for the screen
// and one for the printer. The way to pixels multiplies by the scale, adds a half and truncates;
// the way back subtracts the origin and divides. The printer scale starts at 72 and becomes 300
// only in InitPrinterConversion, so that call has to come before printer results are used. The
// print margins are derived from the paper and printable rectangles kept here.
struct SConversion {
    double scale = 72.0;
    int32_t originX = 0;
    int32_t originY = 0;
};

constexpr double kMonitorResolution = 72.0;
constexpr double kPrinterResolution = 300.0;

SConversion gClient;
SConversion gPrinter;
GIntRect gDefaultPageWindowRect(0, 0, 640, 440);
GIntRect gPrintableRect(0, 0, 720, 540);
GIntRect gPaperRect(-36, -36, 756, 576);
GRect gPrintablePageRect(0.0, 0.0, 10.0, 7.5);
GRect gPrintMargins(0.5, 0.5, 0.5, 0.5);

// The integer part of a value, kept within 32 bits (a non-number gives 0).
int32_t Truncate(double value) {
    // Casting a non-number or an out-of-range double to an integer is undefined, hence this test
    // and the clamp below. An infinity also gives 0, while a finite 1e12 gives 2147483647.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int32_t>(
        std::clamp(value, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

const SConversion& Conversion(bool printer) {
    return printer ? gPrinter : gClient;
}

GIntRect ToPixels(const GRect& rect, const SConversion& c) {
    // Each edge is rounded on its own instead of a corner plus a size, so rectangles that share an
    // edge in page units share its pixel too. At scale 72, 0.51 becomes 36.72, then 37.22 with the
    // half, and ends as 37.
    return GIntRect(
        c.originX + Truncate(c.scale * rect.left + 0.5), c.originY + Truncate(c.scale * rect.top + 0.5),
        c.originX + Truncate(c.scale * rect.right + 0.5), c.originY + Truncate(c.scale * rect.bottom + 0.5));
}

GRect ToReal(const GIntRect& rect, const SConversion& c) {
    // The origin comes off before the division, undoing ToPixels in reverse order; the double
    // scale keeps fractions, so pixel 36 at scale 72 is 0.5.
    return GRect((rect.left - c.originX) / c.scale, (rect.top - c.originY) / c.scale,
                 (rect.right - c.originX) / c.scale, (rect.bottom - c.originY) / c.scale);
}

} // namespace

void UpdateClientConversion() {
    gClient.scale = kMonitorResolution;
    gClient.originX = 0;
    gClient.originY = 0;
}

void InitDrawingConversions() {
    gDefaultPageWindowRect = GIntRect(0, 0, 640, 440);
    UpdateClientConversion();
}

void InitPrinterConversion() {
    gPrintableRect = GIntRect(0, 0, 720, 540);
    gPaperRect = GIntRect(-36, -36, 756, 576);
    gPrintMargins = GRect(0.5, 0.5, 0.5, 0.5);
    gPrinter.scale = kPrinterResolution;
    gPrinter.originX = 0;
    gPrinter.originY = 0;
    // Has to follow the scale and origin assignments, because ToReal reads them.
    gPrintablePageRect = ToReal(gPrintableRect, gPrinter);
}

double GetMonitorPixelSize() {
    return 1.0 / kMonitorResolution;
}

double GetPrinterPixelSize() {
    return 1.0 / kPrinterResolution;
}

GIntRect RealRectToPixelRect(const GRect& rect) {
    return ToPixels(rect, gClient);
}

GIntRect RealRectToPrinterPixelRect(const GRect& rect) {
    return ToPixels(rect, gPrinter);
}

GRect PixelRectToRealRect(const GIntRect& rect) {
    return ToReal(rect, gClient);
}

GRect PrinterPixelRectToRealRect(const GIntRect& rect) {
    return ToReal(rect, gPrinter);
}

GIntPoint RealPointToPixel(double x, double y, bool printer) {
    const SConversion& c = Conversion(printer);
    if (printer)
        return GIntPoint(Truncate(c.scale * x + 0.5) + c.originX, Truncate(c.scale * y + 0.5) + c.originY);
    return GIntPoint(Truncate(c.scale * x + c.originX + 0.5), Truncate(c.scale * y + c.originY + 0.5));
}

int32_t RealLengthToPixels(double length, bool printer) {
    // A length has no position, so the origin stays out of it; RealCoordinateToPixel is the one
    // that adds it.
    return Truncate(Conversion(printer).scale * length + 0.5);
}

int32_t RealCoordinateToPixel(double value, bool isX, bool printer) {
    const SConversion& c = Conversion(printer);
    return Truncate(c.scale * value + (isX ? c.originX : c.originY) + 0.5);
}

GRealPoint PixelPointToReal(int32_t x, int32_t y) {
    return GRealPoint((x - gClient.originX) / gClient.scale, (y - gClient.originY) / gClient.scale);
}

double PixelLengthToReal(int32_t pixels, bool printer) {
    return pixels / Conversion(printer).scale;
}

double PixelCoordinateToReal(int32_t pixel, bool isX) {
    // Reads the printer conversion, so it pairs with RealCoordinateToPixel when that is called
    // with printer set, not with its default.
    return (pixel - (isX ? gPrinter.originX : gPrinter.originY)) / gPrinter.scale;
}

int32_t PointSizeToPixels(double points, bool printer) {
    if (points == 0.0)
        return 0;
    // A point is 1/72 inch, which makes the quotient a length in page units: 12 points give 12
    // pixels on the screen and 50 at the printer's 300. The divisor serves as points per inch
    // here, so changing the monitor resolution would change text sizes as well.
    return RealLengthToPixels(points / kMonitorResolution, printer);
}

int32_t GetPrintMarginPixels(int32_t side) {
    switch (side) {
    case 0:
        // Each side subtracts in the order that gives a positive margin while the printable
        // rectangle lies inside the paper: 0 - (-36) is 36 here, and 756 - 720 is 36 on the right.
        return gPrintableRect.left - gPaperRect.left;
    case 1:
        return gPrintableRect.top - gPaperRect.top;
    case 2:
        return gPaperRect.right - gPrintableRect.right;
    case 3:
        return gPaperRect.bottom - gPrintableRect.bottom;
    default:
        return 0;
    }
}

GRect GetPrintMargins() {
    gPrintMargins = GRect(GetPrintMarginPixels(0) / gPrinter.scale, GetPrintMarginPixels(1) / gPrinter.scale,
                          GetPrintMarginPixels(2) / gPrinter.scale, GetPrintMarginPixels(3) / gPrinter.scale);
    return gPrintMargins;
}

int32_t GetDefaultLogicalResolution() {
    return 96;
}

double GetMainWindowScale() {
    return 1.0;
}

int32_t GetHeightDiv40(const GIntRect& pixelRect) {
    // Integer division drops the remainder: a height of 440 gives 11, and one below 40 gives 0.
    return (pixelRect.bottom - pixelRect.top) / 40;
}

GIntRect GetDefaultPageWindowRect() {
    return gDefaultPageWindowRect;
}

GRect GetDefaultPageBounds() {
    // With the 640 by 440 window and scale 72 this is about 8.89 by 6.11 page units.
    return PixelRectToRealRect(gDefaultPageWindowRect);
}

GRect GetPrintablePageRect() {
    return gPrintablePageRect;
}

GFontSpec MakeDefaultTextStyle(bool alternative) {
    GFontSpec font;
    InitDefaultTextStyle(font, alternative);
    return font;
}

GFontSpec MakeSmallDefaultTextStyle(bool alternative) {
    GFontSpec font = MakeDefaultTextStyle(alternative);
    font.m_size = 8;
    return font;
}

GRealPoint GetDisplayStringsExtent(const std::vector<SDisplayString>& strings) {
    GRealPoint extent;
    for (const SDisplayString& s : strings) {
        extent.x += s.width;
        extent.y = std::max(extent.y, s.height);
    }
    return extent;
}
