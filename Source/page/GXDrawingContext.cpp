// The drawing context: mapping, saved states and the conversions of points and lengths.
#include "page/GXDrawingContext.h"

#include "core/GUtils.h"

// Maps page coordinates to a device rectangle with an origin and a factor for each axis. The
// mapping lives in one state together with the clip and update rectangles, so Save and Restore
// treat them as a unit. Rectangle and length conversions are built on the point conversions.
GXDrawingContext::~GXDrawingContext() = default;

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

void GXDrawingContext::Save() {
    fStack.push_back(fState);
}

void GXDrawingContext::Restore() {
    // A Restore without a matching Save leaves the current state as it is.
    if (!GASSERT(!fStack.empty(), L""))
        return;
    // The state must be moved out before the pop, which destroys the stack's last entry.
    fState = std::move(fStack.back());
    fStack.pop_back();
}

GRealPoint GXDrawingContext::ToDevice(const GRealPoint& point) const {
    // With logical 0 to 10 mapped to device 100 to 600 the factor is 50, so x = 2 gives 2 * 50 +
    // 100 = 200.
    return GRealPoint((point.x - fState.logical.left) * fState.xFactor + fState.device.left,
                      (point.y - fState.logical.top) * fState.yFactor + fState.device.top);
}

GRealPoint GXDrawingContext::ToPage(const GRealPoint& devicePoint) const {
    // The exact inverse of ToDevice, which therefore needs factors other than 0.
    return GRealPoint((devicePoint.x - fState.device.left) / fState.xFactor + fState.logical.left,
                      (devicePoint.y - fState.device.top) / fState.yFactor + fState.logical.top);
}

GRect GXDrawingContext::ToDevice(const GRect& rect) const {
    const GRealPoint topLeft = ToDevice(GRealPoint(rect.left, rect.top));
    const GRealPoint bottomRight = ToDevice(GRealPoint(rect.right, rect.bottom));
    return GRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

double GXDrawingContext::DeviceLengthToWorld(double deviceLength) const {
    // Subtracting the converted zero point cancels both origins, leaving the length divided by the
    // horizontal factor: 100 device units at factor 50 are 2 page units.
    return ToPage(GRealPoint(deviceLength, 0.0)).x - ToPage(GRealPoint(0.0, 0.0)).x;
}

void GXDrawingContext::OffsetOrigin(double dx, double dy) {
    // Moving the logical rectangle back moves later drawing forward. In a mapping with factor 50,
    // dx = 1 puts the same point 50 device units further right.
    fState.logical.Offset(-dx, -dy);
    // The clip and update rectangles are in logical coordinates, so they shift too and go on
    // covering the same device area.
    if (!fState.clipRect.IsEmpty())
        fState.clipRect.Offset(-dx, -dy);
    if (!fState.updateRect.IsEmpty())
        fState.updateRect.Offset(-dx, -dy);
}

double OSDeviceLengthToWorld(const GXDrawingContext& context, double deviceLength) {
    return context.DeviceLengthToWorld(deviceLength);
}

double OSScaleLength(double length) {
    return length * 0.41;
}
