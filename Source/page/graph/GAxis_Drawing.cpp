// The axis: layout in its band, ticks, labels and dials.
#include "page/graph/GAxis.h"

#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXPageElement.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GAxisTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
// Lays an axis out in its band and draws it, as a straight scale or as a dial. SetAxisRect has to
// run before XDraw: it stores the band and the clip rectangles that the drawing reads, and empties
// the label edit areas, which the drawing then fills again. Ticks come from GetTickPositions,
// which merges major and minor ones. Straight labels are thinned by a stride and then by overlap
// tests made on screen measurements. Drawing also leaves behind m_LabelHeight and the two edit
// areas, from which the in-place editing of a limit takes its position.
const char* const kSourceFile = "GAxis.cpp";
// No axis draws more tick positions than this (majors and minors together).
constexpr size_t kMaxTickPositions = 100000;

// Whether a label would cover the one drawn before it along the axis (an end label moved inside the
// clip may come close to its neighbour): such a label is left out. Their ticks are all drawn.
bool CrowdsTheLastLabel(const GRect& label, const GRect* last, bool vertical) {
    if (last == nullptr)
        return false;
    // Both edges are compared, so the test works whether labels advance up or down the page.
    // Rectangles that merely touch do not count as covering each other.
    if (vertical)
        return label.top < last->bottom && label.bottom > last->top;
    // Numbers side by side keep a space's width apart.
    const double gap = (label.bottom - label.top) / 4.0;
    // A label 12 high gives a gap of 3: after a label ending at 50, one starting at 52 is left out
    // and one starting at 53 is kept.
    return label.left < last->right + gap && label.right + gap > last->left;
}

// The rectangle a label's text is drawn in: the one it was laid out in on the screen's measure, as
// wide as the text needs on the target, from the edge or the middle the text is justified to.
GRect DrawnRect(const GRect& label, double width, int32_t justification) {
    GRect drawn = label;
    const double more = width - label.GetWidth();
    // Text that needs no more room than on the screen keeps its rectangle; the negated test sends
    // a NaN width the same way.
    if (!(more > 0.0))
        return drawn;
    // A label from 10 to 30 whose text needs 26 becomes 10 to 36 here, 4 to 30 for justification 2
    // and 7 to 33 otherwise, so the edge or middle that belongs to the tick does not move.
    if (justification == 0) {
        drawn.right += more;
    } else if (justification == 2) {
        drawn.left -= more;
    } else {
        drawn.left -= more / 2.0;
        drawn.right += more / 2.0;
    }
    return drawn;
}
} // namespace

// Works without a context for a straight axis. A hemisphere axis needs one to measure its labels;
// without it the dial rectangle keeps its earlier value.
void GAxis::SetAxisRect(const GRect& rect, GXDrawingContext* context) {
    m_AxisRect = rect;
    // Reads m_AxisRect, so the band must be stored first. For a dial the areas it sets are emptied
    // again just below, as a dial is not dragged.
    LayOutDragAreas();
    if (m_IsHemisphere && context) {
        SetAreaRect(kAreaAxisStretchMin, GRect());
        SetAreaRect(kAreaAxisScrollMiddle, GRect());
        SetAreaRect(kAreaAxisStretchMax, GRect());
        const std::vector<std::wstring> labels = GetTickLabels();
        if (labels.empty()) {
            m_DialRect = GRect();
        } else {
            GXStTextPen pen(*context, GetOwnerTextStyle(context));
            // The dial leaves room for its first label and a tick on the left and for its last
            // label and a tick on the right, matching how XDrawDial shifts labels along the arc.
            const GRealPoint first = pen.OSGetStringExtent(labels.front());
            const GRealPoint last = pen.OSGetStringExtent(labels.back());
            const double length = m_TickLength;
            m_DialRect.left = rect.left + first.x + length;
            m_DialRect.top = rect.top + first.y + length;
            // In a band too narrow for both labels the right edge stops at the left one, so the
            // dial gets zero width rather than a negative one. The bottom is guarded in the same
            // way.
            m_DialRect.right = std::max(m_DialRect.left, rect.right - last.x - length);
            m_DialRect.bottom = std::max(m_DialRect.top, rect.bottom - 0.1);
        }
    }
    // The edit areas belong to labels drawn in the old band. They stay empty, and so cannot be
    // hit, until the labels are drawn again.
    SetAreaRect(kAreaAxisEditMin, GRect());
    SetAreaRect(kAreaAxisEditMax, GRect());
    m_LabelClipRect = rect;
    m_TickClipRect = rect;
}

// Returns n when only every n-th label has room, 1 when all fit. The narrowest spacing is set
// against the widest label, so one stride suits the whole axis even where ticks are unevenly
// spaced.
size_t GAxis::GetLabelStride(GXStTextPen& pen, const std::vector<std::wstring>& labels) const {
    // The spacing of neighbouring major ticks within the limits, and the room the widest label needs.
    double spacing = std::numeric_limits<double>::infinity();
    double room = 0.0;
    // NaN marks that no tick has been seen yet, so the first one in range adds no spacing.
    double previous = std::numeric_limits<double>::quiet_NaN();
    for (size_t i = 0; i < m_Ticks.size(); ++i) {
        if (!std::isfinite(m_Ticks[i]) || !IsBetween(m_Min, m_Ticks[i], m_Max))
            continue;
        const double at = ValueToCoordinate(m_Ticks[i]);
        if (!std::isfinite(at))
            continue;
        if (std::isfinite(previous))
            spacing = std::min(spacing, std::abs(at - previous));
        previous = at;
        if (i < labels.size() && !labels[i].empty()) {
            const GRealPoint extent = pen.OSGetStringExtent(labels[i]);
            // The quarter of the height added to the width is the gap that CrowdsTheLastLabel
            // demands; the two must agree, or labels passed by the stride would be dropped by the
            // overlap test.
            room = std::max(room, m_IsVertical ? extent.y : extent.x + extent.y / 4.0);
        }
    }
    // With fewer than two ticks in range the spacing is still infinite, and ticks at one
    // coordinate make it 0; neither gives a usable quotient.
    if (!(spacing > 0.0) || !std::isfinite(spacing) || room <= spacing)
        return 1;
    // Room 45 over spacing 20 gives 2.25, so a stride of 3. The cap is applied while the value is
    // still a double, since a tiny spacing could give a quotient too large to convert.
    return static_cast<size_t>(std::min(std::ceil(room / spacing), static_cast<double>(kMaxAxisTicks)));
}

bool GAxis::IsLabelInStride(size_t index, size_t stride) const {
    if (stride <= 1 || index >= m_Ticks.size())
        return true;
    // On a linear scale the labels drawn fall on the multiples of the stride's steps, so that 0 keeps
    // its label; elsewhere they are counted from the first tick.
    if (!m_IsLog && m_Ticks.size() > 1) {
        // Ticks -20, -10, 0, 10, 20 have step 10 and become -2 to 2, so a stride of 2 labels -20,
        // 0 and 20. A step of 0 yields NaN and falls through to counting by index.
        const double step = std::abs(m_Ticks[1] - m_Ticks[0]);
        const double steps = step > 0.0 ? std::round(m_Ticks[index] / step) : std::nan("");
        // The bound keeps the conversion to a 64-bit integer in range and the step number exact.
        // Negative multiples also leave remainder 0, so both sides of zero are treated alike.
        if (std::isfinite(steps) && std::abs(steps) < 1e15)
            return static_cast<int64_t>(steps) % static_cast<int64_t>(stride) == 0;
    }
    return index % stride == 0;
}

// A dial draws its ticks and labels in one pass; a straight axis draws all ticks first and then
// the labels for its direction.
void GAxis::XDraw(GXDrawingContext& context) {
    if (m_IsHemisphere) {
        XDrawDial(context);
        return;
    }
    XDrawTicks(context);
    if (m_IsVertical)
        XDrawVerticalLabels(context);
    else
        XDrawHorizontalLabels(context);
}

void GAxis::ScaleFontForHemisphere(GFontSpec* style) const {
    if (!Assert(style != nullptr, kSourceFile, "ScaleFontForHemisphere", __LINE__, L""))
        return;
    if (!m_IsHemisphere || !m_Owner)
        return;
    // The result is truncated to a whole size: 12 becomes 7 for an undersized owner and 16 for an
    // oversized one.
    if (m_Owner->IsUndersized())
        style->m_size = static_cast<int32_t>(style->m_size * 0.6);
    if (m_Owner->IsOversized())
        style->m_size = static_cast<int32_t>(style->m_size * 1.4);
}

// Returns the major and minor ticks within the limits, in tick order. sequenceLength receives the
// count before that filtering, and each position keeps its index in the full sequence, so a caller
// can tell how far along the axis it lies.
std::vector<GAxis::STickPosition> GAxis::GetTickPositions(size_t* sequenceLength) const {
    std::vector<STickPosition> positions;
    const size_t n = m_Ticks.size();
    if (sequenceLength)
        *sequenceLength = 0;
    // Has to come before the arithmetic below, where n - 1 would wrap around for an unsigned zero.
    if (n == 0)
        return positions;
    // Minor ticks are left out where there would be too many to see.
    size_t minor = m_MinorTickCount;
    if (n > 1 && (n - 1) * (minor + 1) + 1 > kMaxTickPositions)
        minor = 0;
    // Three major ticks with 4 minor ones per interval give 3 + 2 * 4 = 11 positions; index 7 is
    // then the second minor tick after major tick 1.
    const size_t length = n + (n - 1) * minor;
    if (sequenceLength)
        *sequenceLength = length;
    for (size_t i = 0; i < length; ++i) {
        const size_t j = i / (minor + 1);
        const size_t k = i % (minor + 1);
        // Each interval takes its minor step from its own two ticks, so the decades of a log axis get
        // theirs in either direction.
        double value = m_Ticks[j];
        // Between 10 and 100 with 8 minor ticks the step is 90 / 9 = 10, which gives 20, 30 and so
        // on up to 90, the usual marks of a decade.
        if (k != 0 && j + 1 < n)
            value += static_cast<double>(k) * (m_Ticks[j + 1] - m_Ticks[j]) / static_cast<double>(minor + 1);
        if (std::isfinite(value) && IsBetween(m_Min, value, m_Max))
            positions.push_back({value, k == 0, i, j});
    }
    return positions;
}

void GAxis::XDrawTicks(GXDrawingContext& context) {
    if (m_Ticks.empty())
        return;
    GXStClip clip(context, m_TickClipRect);
    GXStPen pen(context, GXColor(), 0.0, 1, GXColor(), true);
    const GRect& band = m_AxisRect;
    for (const STickPosition& position : GetTickPositions(nullptr)) {
        // Minor ticks are half as long. Ticks start at the band's edge next to the plot and run
        // into the band, so the far side mirrors both the start and the direction.
        const double length = position.major ? m_TickLength : m_TickLength / 2.0;
        const double c = ValueToCoordinate(position.value);
        if (!std::isfinite(c))
            continue;
        if (m_IsVertical) {
            const double x = m_IsFarSide ? band.left : band.right;
            pen.OSMoveTo(x, c);
            pen.OSLineTo(m_IsFarSide ? x + length : x - length, c);
        } else {
            const double y = m_IsFarSide ? band.bottom : band.top;
            pen.OSMoveTo(c, y);
            pen.OSLineTo(c, m_IsFarSide ? y - length : y + length);
        }
    }
}

double GAxis::GetWidestTickLabel(GXDrawingContext& context) const {
    const GXStTextPen pen(context, GetOwnerTextStyle(&context));
    double widest = 0.0;
    for (const std::wstring& label : GetTickLabelsInRange())
        widest = std::max(widest, pen.OSGetStringExtent(label).x);
    return widest;
}

// Returns the index of the tick within the limits that lies nearest to m_Max, the earlier one on a
// tie. The number of ticks, which is no valid index, means there is none; callers must test for
// it.
size_t GAxis::GetEndLabelIndex() const {
    size_t end = m_Ticks.size();
    if (m_AllValuesColumnID == 0)
        return end;
    for (size_t i = 0; i < m_Ticks.size(); ++i)
        if (std::isfinite(m_Ticks[i]) && IsBetween(m_Min, m_Ticks[i], m_Max) &&
            (end == m_Ticks.size() || std::abs(m_Ticks[i] - m_Max) < std::abs(m_Ticks[end] - m_Max)))
            end = i;
    return end;
}

void GAxis::XDrawVerticalLabels(GXDrawingContext& context) {
    GXStClip clip(context, m_LabelClipRect);
    const std::vector<std::wstring> labels = GetTickLabels();
    // The labels are laid out, and those that keep apart chosen, on the screen's measure of the page:
    // on paper the same ones print where the screen shows them.
    GXDrawingContext measure = ScreenMeasureOf(context);
    GFontSpec style = GetOwnerTextStyle(&measure);
    style.m_justification = m_IsFarSide ? 0 : 2;
    style.m_verticalJustification = 1;
    GXStTextPen pen(context, style);
    // Two pens share one style: the measurer decides positions and which labels appear, and the
    // drawing pen is asked only how wide the text really is on the target.
    GXStTextPen measurer(measure, style);
    const GRect& band = m_AxisRect;
    const double length = m_TickLength;
    const auto layOut = [&](double tick, const GRealPoint& extent) {
        const double y = ValueToCoordinate(tick);
        const double x = m_IsFarSide ? band.left + length : band.right - length;
        GRect label;
        label.left = m_IsFarSide ? x : x - extent.x;
        label.right = label.left + extent.x;
        label.top = y - extent.y / 2.0;
        label.bottom = y + extent.y / 2.0;
        // Moving the rectangle inside the clip keeps an end label whole where centring it on its
        // tick would cut it, at the cost of bringing it nearer to its neighbour.
        return MoveRectInside(label, m_LabelClipRect);
    };
    // The end value of an axis of all values is labelled: a label that would cover it is left out.
    const size_t end = GetEndLabelIndex();
    const bool keepEnd = end < m_Ticks.size() && end < labels.size() && !labels[end].empty();
    // Laid out before the loop because labels that come earlier must already give way to it.
    const GRect endLabel = keepEnd ? layOut(m_Ticks[end], measurer.OSGetStringExtent(labels[end])) : GRect();
    bool first = true;
    GRect lastDrawn;
    bool anyDrawn = false;
    const size_t stride = GetLabelStride(measurer, labels);
    for (size_t i = 0; i < m_Ticks.size(); ++i) {
        const double tick = m_Ticks[i];
        if (!std::isfinite(tick) || !IsBetween(m_Min, tick, m_Max))
            continue;
        const std::wstring text = i < labels.size() ? labels[i] : std::wstring();
        if (!std::isfinite(ValueToCoordinate(tick)))
            continue;
        const GRealPoint extent = measurer.OSGetStringExtent(text);
        // Kept for EditRect, which makes the field for typing a limit as high as the label
        // measured last.
        m_LabelHeight = extent.y;
        GRect label = layOut(tick, extent);
        // A band lower than a label (the plot of a very low graph) would show it cut: it is left out.
        const bool fits = label.GetHeight() <= m_LabelClipRect.GetHeight() + 1e-9;
        const bool atEnd = keepEnd && i == end;
        // The end label skips the stride test. Any other label must be in the stride and also stay
        // clear of the end label.
        const bool chosen =
            atEnd || (IsLabelInStride(i, stride) && !(keepEnd && CrowdsTheLastLabel(label, &endLabel, true)));
        if (text.empty() ||
            (fits && chosen && !CrowdsTheLastLabel(label, anyDrawn ? &lastDrawn : nullptr, true))) {
            pen.OSDrawStringInRect(text,
                                   DrawnRect(label, pen.OSGetStringExtent(text).x, style.m_justification));
            // Empty text covers nothing, so it must not push out the label after it.
            if (!text.empty()) {
                lastDrawn = label;
                anyDrawn = true;
            }
        }
        // A label without width would leave nothing to click on, so its area is made at least 1
        // wide.
        if (label.right - label.left < 1.0) {
            label.right = label.left + 1.0;
            label = MoveRectInside(label, m_LabelClipRect);
        }
        if (OwnerHasOwnWidget())
            continue;
        // Runs for each tick in range, whether its label was drawn or not. The first sets the
        // minimum's area, stretched to the bottom of the band; the maximum's area is overwritten
        // each time, so the last tick's remains.
        if (first)
            SetAreaRect(kAreaAxisEditMin, GRect(std::min(label.left, band.left), label.top, label.right,
                                                std::max(label.bottom, band.bottom)));
        first = false;
        SetAreaRect(kAreaAxisEditMax, GRect(std::min(label.left, band.left), std::min(label.top, band.top),
                                            label.right, label.bottom));
    }
}

void GAxis::XDrawHorizontalLabels(GXDrawingContext& context) {
    GXStClip clip(context, m_LabelClipRect);
    const std::vector<std::wstring> labels = GetTickLabels();
    // Laid out and chosen on the screen's measure, as the vertical labels are.
    GXDrawingContext measure = ScreenMeasureOf(context);
    GFontSpec style = GetOwnerTextStyle(&measure);
    style.m_justification = 1;
    style.m_verticalJustification = 1;
    GFontSpec rotated = style;
    rotated.m_rotation = m_TicksRotatedAngle;
    GXStTextPen pen(context, style);
    GXStTextPen measurer(measure, style);
    const GRect& band = m_AxisRect;
    const double length = m_TickLength;
    const bool turned = !(m_TicksRotatedAngle == 0.0);
    const double y = m_IsFarSide ? band.bottom - length : band.top + length;
    const auto layOut = [&](double x, const GRealPoint& extent) {
        return MoveRectInside(GRect(x - extent.x / 2.0, y, x + extent.x / 2.0, y + extent.y),
                              m_LabelClipRect);
    };
    const size_t end = GetEndLabelIndex();
    const bool keepEnd = end < m_Ticks.size() && end < labels.size() && !labels[end].empty();
    const GRect endLabel =
        keepEnd ? layOut(ValueToCoordinate(m_Ticks[end]), measurer.OSGetStringExtent(labels[end])) : GRect();
    bool first = true;
    GRect lastDrawn;
    bool anyDrawn = false;
    const size_t stride = GetLabelStride(measurer, labels);
    for (size_t i = 0; i < m_Ticks.size(); ++i) {
        const double tick = m_Ticks[i];
        if (!std::isfinite(tick) || !IsBetween(m_Min, tick, m_Max))
            continue;
        const std::wstring text = i < labels.size() ? labels[i] : std::wstring();
        const double x = ValueToCoordinate(tick);
        if (!std::isfinite(x))
            continue;
        const GRealPoint extent = measurer.OSGetStringExtent(text);
        m_LabelHeight = extent.y;
        const GRect label = layOut(x, extent);
        const bool atEnd = keepEnd && i == end;
        const bool chosen = atEnd || (IsLabelInStride(i, stride) &&
                                      !(keepEnd && CrowdsTheLastLabel(label, &endLabel, false)));
        if (turned) {
            const double a = m_TicksRotatedAngle * M_PI / 180.0;
            // Steps back from the tick along the text direction by the text's width, so the end of
            // the text lies at the tick. Text 40 wide at 45 degrees starts about 28.3 to the left
            // and 28.3 lower.
            GRealPoint anchor(x - extent.x * std::cos(a), y + extent.x * std::sin(a));
            // Upright text has its height across the axis, so half of it centres the text on the
            // tick.
            if (m_TicksRotatedAngle == 90.0)
                anchor.x -= extent.y / 2.0;
            GXStTextPen turnedPen(context, rotated);
            // Turned labels are drawn for all ticks in range; the stride and the overlap tests
            // apply to level text only.
            turnedPen.OSDrawRotatedString(text, anchor, m_LabelClipRect);
        } else if (text.empty() ||
                   (chosen && !CrowdsTheLastLabel(label, anyDrawn ? &lastDrawn : nullptr, false))) {
            pen.OSDrawStringInRect(text,
                                   DrawnRect(label, pen.OSGetStringExtent(text).x, style.m_justification));
            if (!text.empty()) {
                lastDrawn = label;
                anyDrawn = true;
            }
        }
        if (OwnerHasOwnWidget())
            continue;
        // As for vertical labels, the first tick in range gives the minimum's area and the last
        // one the maximum's, here stretched to the left and right ends of the band.
        if (first)
            SetAreaRect(kAreaAxisEditMin,
                        GRect(std::min(label.left, band.left), label.top, label.right, label.bottom));
        first = false;
        SetAreaRect(kAreaAxisEditMax,
                    GRect(label.left, label.top, std::max(label.right, band.right), label.bottom));
    }
}

void GAxis::XDrawDial(GXDrawingContext& context) {
    if (m_Ticks.empty())
        return;
    GXStClip clip(context, m_LabelClipRect);
    GFontSpec style = GetOwnerTextStyle(&context);
    // An owner with its own drawing scale replaces the fixed hemisphere factors; the two are not
    // combined.
    if (m_Owner && m_Owner->UsesDrawingScale())
        style.m_size = static_cast<int32_t>(style.m_size * m_Owner->GetDrawingScale());
    else
        ScaleFontForHemisphere(&style);
    const std::vector<std::wstring> labels = GetTickLabels();
    size_t sequenceLength = 0;
    const std::vector<STickPosition> positions = GetTickPositions(&sequenceLength);
    GXStPen pen(context, GXColor(), 0.0, 1, GXColor(), true);
    GXStTextPen textPen(context, style);
    bool first = true;
    for (const STickPosition& position : positions) {
        const double length = position.major ? m_TickLength : m_TickLength / 2.0;
        const GRealPoint p0 = ValueToDialPoint(position.value);
        const double a = ValueToDialAngle(position.value);
        if (!std::isfinite(a))
            continue;
        // The sine is subtracted because page coordinates grow downward while the angle grows
        // upward.
        const GRealPoint p1(p0.x + std::cos(a) * length, p0.y - std::sin(a) * length);
        pen.OSMoveTo(p0.x, p0.y);
        pen.OSLineTo(p1.x, p1.y);
        if (!position.major)
            continue;
        const std::wstring text =
            position.majorIndex < labels.size() ? labels[position.majorIndex] : std::wstring();
        const GRealPoint extent = textPen.OSGetStringExtent(text);
        m_LabelHeight = extent.y;
        GRect label(p1.x - extent.x, p1.y - extent.y, p1.x, p1.y);
        // Slides the label from wholly left of its tick's end, at the first position, to wholly
        // right of it at the last. With 11 positions, index 5 and a width of 30 the shift is 15,
        // which centres it. A single position would divide by zero.
        if (sequenceLength > 1)
            label.Offset(static_cast<double>(position.index) * extent.x /
                             static_cast<double>(sequenceLength - 1),
                         0.0);
        label = MoveRectInside(label, m_AxisRect);
        textPen.OSDrawStringInRect(text, label);
        if (OwnerHasOwnWidget())
            continue;
        if (label.right - label.left < 1.0) {
            label.right = label.left + 1.0;
            label = MoveRectInside(label, m_LabelClipRect);
        }
        if (first)
            SetAreaRect(kAreaAxisEditMin, label);
        first = false;
        SetAreaRect(kAreaAxisEditMax, label);
    }
}
