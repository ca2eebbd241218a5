#pragma once
// The process-wide conversions between page units (inches) and pixels: a client (screen)
// conversion and a printer conversion, each a scale in pixels per inch with an integer pixel origin,
// the default print geometry, and the default text styles.
//
// GUI thread only; the settings are process-wide and unguarded.

#include "core/GFontSpec.h"
#include "core/GIntRect.h"
#include "core/GRealPoint.h"
#include "core/GRect.h"

#include <cstdint>
#include <vector>

struct SDisplayString;

// Resets the window and page defaults and the client conversion (72 pixels per inch, origin 0).
void InitDrawingConversions();
// Resets the print geometry; the printer scale becomes the printer resolution (300).
void InitPrinterConversion();
void UpdateClientConversion();

double GetMonitorPixelSize();
double GetPrinterPixelSize();

GIntRect RealRectToPixelRect(const GRect& rect);
GIntRect RealRectToPrinterPixelRect(const GRect& rect);
GRect PixelRectToRealRect(const GIntRect& rect);
GRect PrinterPixelRectToRealRect(const GIntRect& rect);
GIntPoint RealPointToPixel(double x, double y, bool printer = false);
int32_t RealLengthToPixels(double length, bool printer = false);
int32_t RealCoordinateToPixel(double value, bool isX, bool printer = false);
GRealPoint PixelPointToReal(int32_t x, int32_t y);
double PixelLengthToReal(int32_t pixels, bool printer = false);
double PixelCoordinateToReal(int32_t pixel, bool isX);
int32_t PointSizeToPixels(double points, bool printer);
// Side 0 left, 1 top, 2 right, 3 bottom; 0 for any other.
int32_t GetPrintMarginPixels(int32_t side);
// Left, top, right, bottom in inches.
GRect GetPrintMargins();
int32_t GetDefaultLogicalResolution();
int32_t GetHeightDiv40(const GIntRect& pixelRect);
// The main window's scale: 1.0, as nothing scales the main window on this platform.
double GetMainWindowScale();

// The default page-window rectangle (pixels) and its page-unit form.
GIntRect GetDefaultPageWindowRect();
GRect GetDefaultPageBounds();
// The printable rectangle in page units.
GRect GetPrintablePageRect();

// A new default text style; alternative picks family 1 (the data table's).
GFontSpec MakeDefaultTextStyle(bool alternative);
GFontSpec MakeSmallDefaultTextStyle(bool alternative);

// The sum of the widths (x) and the largest height (y) of a row of labels.
GRealPoint GetDisplayStringsExtent(const std::vector<SDisplayString>& strings);
