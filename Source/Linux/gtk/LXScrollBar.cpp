// The page-drawn scroll bar: its parts, drawing, presses with auto-repeat and the dragged thumb.
#include "Linux/gtk/LXScrollBar.h"

#include "core/GXColor.h"
#include "page/GUIObject.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXMouseEvent.h"
#include "page/draw/GXStPen.h"

#include <glibmm/main.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Ticks of 100 ms between the step at the press and the first repeated one.
constexpr int32_t kRepeatDelayTicks = 4;
// With four countdown ticks the first repeat comes about 400 ms after the press, and later ones
// every 100 ms.
constexpr unsigned kRepeatIntervalMS = 100;

// The edges count as inside, so a point on an edge shared by two parts goes to the one tested
// first.
bool Contains(const GRect& rect, const GRealPoint& point) {
    return !rect.IsEmpty() && point.x >= rect.left && point.x <= rect.right && point.y >= rect.top &&
           point.y <= rect.bottom;
}

// The bounds with left <= right and top <= bottom.
GRect Ordered(const GRect& r) {
    return GRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom));
}

// The corners lie at thirds of the button: in a 30 by 30 button at (0, 0) the left arrow has its
// tip at (10, 15) and its base at (20, 10) and (20, 20).
void DrawArrow(GXDrawingContext& context, const GRect& rect, int32_t kind, bool pressed) {
    XDrawBeveledRect(context, rect, true, GetStandardColor(43), pressed);
    const double w = rect.GetWidth(), h = rect.GetHeight();
    const double cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const double l = rect.left, t = rect.top;
    std::vector<GRealPoint> points;
    switch (kind) {
    case LXScrollBar::kPartLeftArrow:
        points = {{l + w / 3, cy}, {l + 2 * w / 3, t + h / 3}, {l + 2 * w / 3, t + 2 * h / 3}};
        break;
    case LXScrollBar::kPartRightArrow:
        points = {{l + 2 * w / 3, cy}, {l + w / 3, t + 2 * h / 3}, {l + w / 3, t + h / 3}};
        break;
    case LXScrollBar::kPartUpArrow:
        points = {{cx, t + h / 3}, {l + 2 * w / 3, t + 2 * h / 3}, {l + w / 3, t + 2 * h / 3}};
        break;
    default:
        points = {{cx, t + 2 * h / 3}, {l + 2 * w / 3, t + h / 3}, {l + w / 3, t + h / 3}};
        break;
    }
    const GXColor black = GetStandardColor(46);
    GXStPen pen(context, black, 0.0, 1, black, false);
    pen.OSPolygon(points);
}

} // namespace

// The timer calls a method of this object, so its connection must end with the object.
LXScrollBar::~LXScrollBar() {
    fRepeatTimer.disconnect();
}

// The greatest value the bar takes, where the last page ends at the maximum: maximum 99 and page
// size 10 give 90. The sum is signed and 64 bits wide because a page larger than the maximum takes
// it below zero, after which it is raised to the minimum.
uint32_t LXScrollBar::GetLastValue() const {
    const int64_t last = static_cast<int64_t>(m_maximum) - m_pageSize + 1;
    return static_cast<uint32_t>(std::max<int64_t>(last, m_minimum));
}

// A square as long as the bar is thick, cut short when the bar itself is shorter than that.
GRect LXScrollBar::GetFirstArrowRect() const {
    GRect r = Ordered(m_bounds);
    r.Inset(fPixel);
    if (m_horizontal)
        r.right = std::min(r.right, r.left + r.GetHeight());
    else
        r.bottom = std::min(r.bottom, r.top + r.GetWidth());
    return r;
}

GRect LXScrollBar::GetSecondArrowRect() const {
    GRect r = Ordered(m_bounds);
    r.Inset(fPixel);
    if (m_horizontal)
        r.left = std::max(r.left, r.right - r.GetHeight());
    else
        r.top = std::max(r.top, r.bottom - r.GetWidth());
    return r;
}

// What the arrows leave between them. In a bar too short for both, the length comes out negative,
// and Travel passes that on to GetThumbRect, which then gives no thumb.
GRect LXScrollBar::TroughRect() const {
    const GRect first = GetFirstArrowRect(), second = GetSecondArrowRect();
    if (m_horizontal)
        return GRect(first.right, first.top, second.left, first.bottom);
    return GRect(first.left, first.bottom, first.right, second.top);
}

// The thumb takes the share of the trough that a page takes of the range, but at least 6 device
// pixels, and at most the trough less a pixel at each end. A trough of 200, values 0 to 99 and
// page size 10 give 10 * 200 / 100 = 20. Working in doubles keeps the range from wrapping at the
// full unsigned span.
double LXScrollBar::ThumbLength() const {
    const GRect trough = TroughRect();
    const double length = m_horizontal ? trough.right - trough.left : trough.bottom - trough.top;
    const double range = static_cast<double>(m_maximum) - m_minimum + 1.0;
    return std::min(std::max(6 * fPixel, m_pageSize * length / range), std::max(length - 2 * fPixel, 0.0));
}

// How far the thumb can move: a trough of 200, a thumb of 20 and a pixel of 1 leave 178.
double LXScrollBar::Travel() const {
    const GRect trough = TroughRect();
    const double length = m_horizontal ? trough.right - trough.left : trough.bottom - trough.top;
    return length - 2 * fPixel - ThumbLength();
}

GRect LXScrollBar::GetThumbRect() const {
    const GRect trough = TroughRect();
    const double travel = Travel();
    // Written as a negated comparison so that a NaN travel is turned away too.
    if (!m_enabled || m_maximum <= m_minimum || !(travel >= 0.0))
        return GRect();
    const uint32_t last = GetLastValue();
    const uint32_t value = std::clamp(m_value, m_minimum, last);
    // With values 0 to 90, value 45 gives 0.5, half of the travel. When one page covers the whole
    // range, last equals the minimum and the division by zero is avoided.
    const double share = last > m_minimum ? static_cast<double>(value - m_minimum) / (last - m_minimum) : 0.0;
    const double at = fPixel + travel * share;
    GRect thumb = trough;
    if (m_horizontal) {
        thumb.left = trough.left + at;
        thumb.right = thumb.left + ThumbLength();
    } else {
        thumb.top = trough.top + at;
        thumb.bottom = thumb.top + ThumbLength();
    }
    return thumb;
}

void LXScrollBar::Draw(GXDrawingContext& context) {
    if (!m_visible || m_bounds.IsEmpty())
        return;
    // The part rectangles below are built from this length, so it is set before them. Later
    // presses and drags use the value of the last drawing.
    fPixel = OSDeviceLengthToWorld(context, 1.0);
    {
        GXStPen pen(context, GetStandardColor(44), 0.0, 1, GetStandardColor(42), false);
        pen.OSRectangle(m_bounds);
    }
    const int32_t firstKind = m_horizontal ? kPartLeftArrow : kPartUpArrow;
    DrawArrow(context, GetFirstArrowRect(), firstKind, fTracking && fPressedPart == firstKind);
    // This relies on the second arrow's part constant following directly after the first's, in
    // both directions.
    DrawArrow(context, GetSecondArrowRect(), firstKind + 1, fTracking && fPressedPart == firstKind + 1);
    const GRect thumb = GetThumbRect();
    if (!thumb.IsEmpty())
        XDrawBeveledRect(context, thumb, true, GetStandardColor(43), false);
}

void LXScrollBar::OnMouseDown(const GXMouseEvent& event) {
    if (!m_enabled)
        return;
    fRepeatTimer.disconnect();
    fPressedPart = kPartNone;
    fTracking = true;
    RedrawOwner();
    const GRealPoint& p = event.point;
    const GRect thumb = GetThumbRect();
    if (Contains(GetFirstArrowRect(), p)) {
        fPressedPart = m_horizontal ? kPartLeftArrow : kPartUpArrow;
    } else if (Contains(GetSecondArrowRect(), p)) {
        fPressedPart = m_horizontal ? kPartRightArrow : kPartDownArrow;
    } else if (Contains(thumb, p)) {
        fPressedPart = kPartThumb;
        // The distance from the thumb's leading edge to the pointer; OnThumbDrag subtracts it, so
        // the thumb does not jump to the pointer when the drag begins.
        fGrabOffset = m_horizontal ? p.x - thumb.left : p.y - thumb.top;
        return;
    } else if (!thumb.IsEmpty()) {
        if (m_horizontal && p.x < thumb.left)
            fPressedPart = kPartPageLeft;
        else if (m_horizontal && p.x > thumb.right)
            fPressedPart = kPartPageRight;
        else if (!m_horizontal && p.y < thumb.top)
            fPressedPart = kPartPageUp;
        else if (!m_horizontal && p.y > thumb.bottom)
            fPressedPart = kPartPageDown;
    }
    if (fPressedPart == kPartNone)
        return;
    // A zero countdown lets this first step act at once. The delay is set only afterwards, so that
    // it holds back the timer's calls alone.
    fCountdown = 0;
    RepeatStep();
    fCountdown = kRepeatDelayTicks;
    fRepeatTimer =
        Glib::signal_timeout().connect(sigc::mem_fun(*this, &LXScrollBar::RepeatStep), kRepeatIntervalMS);
}

// Returns true in every case, so the timer ends only when it is disconnected: on release, at the
// next press or with the bar. Held at an end of the range, it goes on notifying the owner with the
// same value.
bool LXScrollBar::RepeatStep() {
    if (fCountdown != 0 && --fCountdown != 0)
        return true;
    const uint32_t last = GetLastValue();
    uint32_t value = m_value;
    switch (fPressedPart) {
    case kPartLeftArrow:
    case kPartUpArrow:
        value = value > m_minimum ? value - 1 : m_minimum;
        break;
    case kPartRightArrow:
    case kPartDownArrow:
        // Added in 64 bits, since the largest uint32_t plus 1 would wrap to 0.
        value = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(value) + 1, last));
        break;
    case kPartPageLeft:
    case kPartPageUp:
        // Comparing the sum before subtracting keeps the unsigned value from wrapping: with
        // minimum 0 and page size 10, value 25 gives 15 and value 7 gives 0.
        value = static_cast<uint64_t>(m_minimum) + m_pageSize < value ? value - m_pageSize : m_minimum;
        break;
    case kPartPageRight:
    case kPartPageDown:
        value = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(value) + m_pageSize, last));
        break;
    default:
        return true;
    }
    SetValueAndNotify(value);
    return true;
}

void LXScrollBar::OnThumbDrag(const GXMouseEvent& event) {
    if (!fTracking || fPressedPart != kPartThumb)
        return;
    const double travel = Travel();
    if (!(travel > 0.0))
        return; // the thumb fills the trough: nothing to move
    const GRect trough = TroughRect();
    const double start = (m_horizontal ? trough.left : trough.top) + fPixel;
    const double pointer = m_horizontal ? event.point.x : event.point.y;
    const double position = std::clamp(pointer - fGrabOffset - start, 0.0, travel);
    const uint32_t last = GetLastValue();
    const double span = static_cast<double>(last) - m_minimum;
    // Rounds to the nearest value: with travel 178 and span 90, position 100 is 50.56 steps and
    // gives 51.
    const double offset = std::floor(position * span / travel + 0.5);
    const uint32_t value = static_cast<uint32_t>(std::min<double>(m_minimum + offset, last));
    if (value != m_value)
        SetValueAndNotify(value);
}

// The pressed part is left as it was; clearing fTracking is enough to draw the arrows released and
// to make OnThumbDrag ignore further moves.
void LXScrollBar::OnMouseUp() {
    fTracking = false;
    fRepeatTimer.disconnect();
    RedrawOwner();
}

// The value is set before the owner is told, so the owner finds the new one when it reacts.
void LXScrollBar::SetValueAndNotify(uint32_t value) {
    SetValue(value);
    if (m_owner != nullptr)
        m_owner->XScrollBarChanged(m_id);
}

void LXScrollBar::RedrawOwner() {
    if (m_owner == nullptr)
        return;
    // Marked stale before the repaint is asked for, so that the old bitmap is not taken as
    // current.
    m_owner->SetCachedBitmapStale();
    m_owner->OSInvalidate();
}

void InstallScrollBars() {
    SetScrollBarFactory([] { return std::make_unique<LXScrollBar>(); });
}
