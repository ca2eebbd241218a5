// The drawing context: mapping, saved states and the conversions of points and lengths.
#include "page/draw/GXDrawingContext.h"

#include "core/GUtils.h"

#include <algorithm>
#include <cmath>

// Maps points, rectangles and lengths between page units and device units, and works out text
// sizes for printing. The mapping is two rectangles and two factors in one state record, which
// Save copies onto a stack and Restore brings back. ToDevice and ToPage hold the arithmetic in
// double precision, and the free functions below call them, most of them passing device values
// through single precision. PrintTextScale decides whether text is scaled at all; its 0 means
// "leave sizes alone" to the callers here.
GXDrawingContext::~GXDrawingContext() = default;

// Returns 0 as a mark for "no scale", not as a factor, so callers must test for it before they
// multiply or divide. The finite test also catches a quotient that overflows and numbers that are
// NaN, which the comparisons with 0 let through.
double GXDrawingContext::PrintTextScale() const {
    const double numerator = fState.printTextScaleNumerator;
    const double denominator = fState.printTextScaleDenominator;
    if (fState.onScreen || numerator <= 0.0 || denominator <= 0.0 || !std::isfinite(numerator / denominator))
        return 0.0;
    return numerator / denominator;
}

// Rounds halves away from zero: size 9 at scale 1.5 is 13.5 and becomes 14. Without a scale the
// size comes back as given, outside the limits of 1 and 1000 too.
int32_t GXDrawingContext::TextSizeOnTarget(int32_t size) const {
    return PrintTextScale() == 0.0 ? size : static_cast<int32_t>(std::round(ExactTextSizeOnTarget(size)));
}

double GXDrawingContext::ExactTextSizeOnTarget(int32_t size) const {
    const double scale = PrintTextScale();
    return scale == 0.0 ? size : std::clamp(size * scale, 1.0, 1000.0);
}

// Replaces only the rectangles and factors; target, clip and text settings stay. A logical width
// of 200 on a device width of 300 gives an x factor of 1.5.
void GXDrawingContext::SetTransformation(const GRect& logical, const GRect& device) {
    const bool sized = logical.right - logical.left > 0.0 && logical.bottom - logical.top > 0.0 &&
                       device.right - device.left > 0.0 && device.bottom - device.top > 0.0;
    GASSERT(sized, L"");
    fState.logical = logical;
    fState.device = device;
    // A zero-size logical rectangle keeps the factors it had rather than dividing by zero.
    if (logical.GetWidth() > 0.0)
        fState.xFactor = device.GetWidth() / logical.GetWidth();
    if (logical.GetHeight() > 0.0)
        fState.yFactor = device.GetHeight() / logical.GetHeight();
}

// Copies the whole state, so a Restore also takes back the target, clip, update rectangle and text
// corrections set since, not just the mapping.
void GXDrawingContext::Save() {
    fStack.push_back(fState);
}

void GXDrawingContext::Restore() {
    if (!GASSERT(!fStack.empty(), L""))
        return;
    fState = std::move(fStack.back());
    fStack.pop_back();
}

// Takes off the logical origin, scales, then adds the device origin. With logical left 100, factor
// 1.5 and device left 20, x = 140 becomes 40 * 1.5 + 20 = 80.
GRealPoint GXDrawingContext::ToDevice(const GRealPoint& point) const {
    return GRealPoint((point.x - fState.logical.left) * fState.xFactor + fState.device.left,
                      (point.y - fState.logical.top) * fState.yFactor + fState.device.top);
}

// The steps of ToDevice undone in reverse order: (80 - 20) / 1.5 + 100 = 140. It divides by the
// factors, so neither may be 0.
GRealPoint GXDrawingContext::ToPage(const GRealPoint& devicePoint) const {
    return GRealPoint((devicePoint.x - fState.device.left) / fState.xFactor + fState.logical.left,
                      (devicePoint.y - fState.device.top) / fState.yFactor + fState.logical.top);
}

GRect GXDrawingContext::ToDevice(const GRect& rect) const {
    const GRealPoint topLeft = ToDevice(GRealPoint(rect.left, rect.top));
    const GRealPoint bottomRight = ToDevice(GRealPoint(rect.right, rect.bottom));
    return GRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

// The difference of two mapped points cancels both origins and leaves deviceLength / xFactor, sign
// kept: 30 at factor 1.5 is 20.
double GXDrawingContext::DeviceLengthToWorld(double deviceLength) const {
    return ToPage(GRealPoint(deviceLength, 0.0)).x - ToPage(GRealPoint(0.0, 0.0)).x;
}

// Shifting the logical rectangle by the negative offset adds dx and dy to what ToDevice scales;
// the factors stay. The clip and update rectangles are in page units and must shift too, to cover
// the same device area. An empty one means "none" and is left alone.
void GXDrawingContext::OffsetOrigin(double dx, double dy) {
    fState.logical.Offset(-dx, -dy);
    if (!fState.clipRect.IsEmpty())
        fState.clipRect.Offset(-dx, -dy);
    if (!fState.updateRect.IsEmpty())
        fState.updateRect.Offset(-dx, -dy);
}

SDevicePoint OSWorldToDevicePoint(const GXDrawingContext& context, const GRealPoint& point) {
    const GRealPoint device = context.ToDevice(point);
    return SDevicePoint{static_cast<float>(device.x), static_cast<float>(device.y)};
}

GRealPoint OSDeviceToWorldPoint(const GXDrawingContext& context, const SDevicePoint& point) {
    return context.ToPage(GRealPoint(point.x, point.y));
}

// The size is the difference of corners already rounded to float, so it agrees with what
// OSWorldToDevicePoint gives for the same corners.
SDeviceFloatRect OSWorldToDeviceRect(const GXDrawingContext& context, const GRect& rect) {
    const SDevicePoint topLeft = OSWorldToDevicePoint(context, GRealPoint(rect.left, rect.top));
    const SDevicePoint bottomRight = OSWorldToDevicePoint(context, GRealPoint(rect.right, rect.bottom));
    return SDeviceFloatRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

GRect OSWorldToDeviceGRect(const GXDrawingContext& context, const GRect& rect) {
    const SDevicePoint topLeft = OSWorldToDevicePoint(context, GRealPoint(rect.left, rect.top));
    const SDevicePoint bottomRight = OSWorldToDevicePoint(context, GRealPoint(rect.right, rect.bottom));
    return GRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

GRect OSDeviceToWorldRect(const GXDrawingContext& context, double left, double top, double right,
                          double bottom) {
    const GRealPoint topLeft = context.ToPage(GRealPoint(left, top));
    const GRealPoint bottomRight = context.ToPage(GRealPoint(right, bottom));
    return GRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

// Widens to double before adding, so that right and bottom are not rounded to float once more.
GRect OSDeviceToWorldRect(const GXDrawingContext& context, const SDeviceFloatRect& rect) {
    return OSDeviceToWorldRect(context, rect.x, rect.y, static_cast<double>(rect.x) + rect.w,
                               static_cast<double>(rect.y) + rect.h);
}

float OSWorldToDeviceLength(const GXDrawingContext& context, double length) {
    const float from = OSWorldToDevicePoint(context, GRealPoint(0.0, 0.0)).x;
    const float to = OSWorldToDevicePoint(context, GRealPoint(length, 0.0)).x;
    return std::fabs(to - from);
}

// On paper a pixel of the screen is as many device units of the sheet as the job's text scale says.
GXDrawingContext ScreenMeasureOf(const GXDrawingContext& context) {
    GXDrawingContext screen = context;
    const double scale = context.PrintTextScale();
    if (scale == 0.0)
        return screen;
    const GRect device = context.GetDeviceRect();
    screen.SetTransformation(context.GetLogicalRect(), GRect(device.left / scale, device.top / scale,
                                                             device.right / scale, device.bottom / scale));
    // With both numbers at 0 PrintTextScale gives 0, so text sizes come back unscaled. The copy
    // still answers IsOnScreen as the context it came from.
    screen.SetPrintTextScale(0.0, 0.0);
    return screen;
}

double OSDeviceLengthToWorld(const GXDrawingContext& context, double deviceLength) {
    return context.DeviceLengthToWorld(deviceLength);
}

// Compares the float sizes exactly, without a tolerance.
bool OSSameDeviceSize(const GXDrawingContext& context, const GRect& a, const GRect& b) {
    const SDeviceFloatRect da = OSWorldToDeviceRect(context, a);
    const SDeviceFloatRect db = OSWorldToDeviceRect(context, b);
    return da.w == db.w && da.h == db.h;
}

// Dividing by 72.0 keeps the fraction that an integer division would drop: size 12 gives 12 / 72 *
// 1.2 = 0.2.
double OSLineHeightForFontSize(int32_t size) {
    return size / 72.0 * 1.2;
}

double OSScaleLength(double length) {
    return length * 0.41;
}
