// The drawing helpers: frames, handles, markers, arrow buttons and fitted texts.
#include "page/draw/GXDrawing.h"

#include "core/GKRXData.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Draws frames, handles, markers and arrow buttons with pens that live for one scope, and fits
// text into limited space. Polyline strokes the edges of frames and handles, and the arrow button
// is a bevelled frame with a triangle on top. The text functions measure before they decide: one
// scales a font to a rectangle, one swaps long strings for short ones using widths the caller
// measured, and one steps through ever shorter label levels.
constexpr int32_t kLightGray = 42;
constexpr int32_t kWhite = 41;
constexpr int32_t kBlack = 46;
constexpr int32_t kDarkGray = 44;
constexpr int32_t kGraphite = 45;

void Polyline(GXDrawingContext& context, const GXColor& color, std::initializer_list<GRealPoint> points) {
    GXStPen pen(context, color, 0.0, 1, color, true);
    bool first = true;
    for (const GRealPoint& p : points) {
        // The first point only positions the pen; each later one adds a segment, so three points
        // make two strokes.
        if (first)
            pen.OSMoveTo(p.x, p.y);
        else
            pen.OSLineTo(p.x, p.y);
        first = false;
    }
}

} // namespace

void XDrawBeveledRect(GXDrawingContext& context, const GRect& rect, bool fill, const GXColor& fillColor,
                      bool pressed) {
    // One device pixel in page units; the insets below are multiples of it, so the bevel keeps its
    // pixel width at any scale.
    const double p = OSDeviceLengthToWorld(context, 1.0);
    // Pressing trades the top-left colours for the bottom-right ones, crossing outer and inner:
    // the outer top-left line takes the dark gray of the inner bottom-right line, and the inner
    // one takes its black. The frame then looks sunken.
    const GXColor outerLight = GetStandardColor(pressed ? kDarkGray : kLightGray);
    const GXColor innerLight = GetStandardColor(pressed ? kBlack : kWhite);
    const GXColor outerDark = GetStandardColor(pressed ? kWhite : kBlack);
    const GXColor innerDark = GetStandardColor(pressed ? kLightGray : kDarkGray);
    if (fill) {
        // The fill comes first so that the edges lie over it, and the block ends this pen before
        // Polyline creates its own.
        GXStPen pen(context, fillColor, 0.0, 1, fillColor, false);
        pen.OSRectangle(rect);
    }
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // The light line stops one pixel short of the right edge and the outer dark line starts one
    // pixel in from the left, so neither paints over the other's corner.
    Polyline(context, outerLight, {{l, b}, {l, t}, {r - p, t}});
    Polyline(context, innerLight, {{l + p, b - p}, {l + p, t + p}, {r - 2 * p, t + p}});
    Polyline(context, outerDark, {{l + p, b}, {r, b}, {r, t}});
    Polyline(context, innerDark, {{l + 2 * p, b - p}, {r - p, b - p}, {r - p, t + p}});
}

void XDrawHandle(GXDrawingContext& context, const GRect& rect) {
    {
        GXStPen pen(context, GetStandardColor(kGraphite), 0.0, 1, GetSelectionColor(), false);
        pen.OSRectangle(rect);
    }
    // This inset is fixed in page units, unlike the device pixel used for the bevel, so it grows
    // with the scale.
    const double i = 0.013888;
    Polyline(
        context, GetTranslucentSelectionColor(),
        {{rect.left + i, rect.bottom - i}, {rect.left + i, rect.top + i}, {rect.right - i, rect.top + i}});
}

void XDrawPointSymbol(GXDrawingContext& context, const GRealPoint& center, int32_t kind, const GXColor& color,
                      double size) {
    // Filled kinds 1 to 7 share their shape with outlined kinds 8 to 14, seven higher; the plus
    // sign breaks the pattern with 15 outlined and 16 filled.
    const bool filled = (kind >= 1 && kind <= 7) || kind == 16;
    const bool outlined = kind >= 8 && kind <= 15;
    // The default case below relies on this return: without it an unknown kind would be drawn as a
    // plus sign.
    if (!filled && !outlined)
        return;
    const double x = center.x, y = center.y, h = size / 2, q = size / 4;
    const double p = OSDeviceLengthToWorld(context, 1.0);
    GRect square(x - h, y - h, x + h, y + h);
    GXStPen pen(context, color, 0.0, 1, color, !filled);
    switch (kind) {
    case 1:
    case 8:
        pen.OSOval(square);
        break;
    case 2:
    case 9:
        pen.OSRectangle(square);
        break;
    case 3:
    case 10:
        // The triangle pointing up is moved two device pixels up, while the one pointing down in
        // kinds 7 and 14 is moved one pixel down.
        square.Offset(0.0, -2 * p);
        pen.OSPolygon({{square.left, square.bottom},
                       {square.left + square.GetWidth() / 2, square.top},
                       {square.right, square.bottom}});
        break;
    case 4:
    case 11:
        pen.OSPolygon({{x - h, y}, {x, y - h}, {x + h, y}, {x, y + h}});
        break;
    case 5:
    case 12:
        // An upright bar half as wide as it is high, with one extra pixel at the right and bottom:
        // size 0.08 gives 0.04 by 0.08 plus that pixel. Kinds 6 and 13 are the same bar lying
        // down.
        pen.OSRectangle(GRect(x - q, y - h, x + q + p, y + h + p));
        break;
    case 6:
    case 13:
        pen.OSRectangle(GRect(x - h, y - q, x + h + p, y + q + p));
        break;
    case 7:
    case 14:
        square.Offset(0.0, p);
        pen.OSPolygon({{square.left, square.top},
                       {square.left + square.GetWidth() / 2, square.bottom},
                       {square.right, square.top}});
        break;
    default: // 15 and 16: the plus sign
        // The twelve corners run clockwise from the upper corner of the left arm, and their order
        // forms the outline. Arms reach h + p from the centre and are q - p thick to each side:
        // size 0.08 with a pixel of 0.01 gives 0.05 and 0.01.
        pen.OSPolygon({{x - h - p, y - q + p},
                       {x - q + p, y - q + p},
                       {x - q + p, y - h - p},
                       {x + q - p, y - h - p},
                       {x + q - p, y - q + p},
                       {x + h + p, y - q + p},
                       {x + h + p, y + q - p},
                       {x + q - p, y + q - p},
                       {x + q - p, y + h + p},
                       {x - q + p, y + h + p},
                       {x - q + p, y + q - p},
                       {x - h - p, y + q - p}});
        break;
    }
}

void XDrawArrowButton(GXDrawingContext& context, const GRect& rect, bool up, bool pressed) {
    XDrawBeveledRect(context, rect, true, GetStandardColor(kLightGray), pressed);
    const double w = rect.GetWidth(), h = rect.GetHeight();
    // The arrow moves one device pixel right and down while pressed, following the sunken frame.
    const double d = pressed ? OSDeviceLengthToWorld(context, 1.0) : 0.0;
    const double l = rect.left, t = rect.top;
    // Tip and base lie on the thirds of the height: in a button 30 high, an up arrow has its tip
    // at 10 and its base at 20, a down arrow the reverse.
    const double tip = up ? t + h / 3 : t + 2 * h / 3;
    const double base = up ? t + 2 * h / 3 : t + h / 3;
    const GXColor black = GetStandardColor(kBlack);
    GXStPen pen(context, black, 0.0, 1, black, false);
    pen.OSPolygon(
        {{(l + rect.right) / 2 + d, tip + d}, {l + w / 3 + d, base + d}, {l + 2 * w / 3 + d, base + d}});
}

bool XDrawTwoStringsInRect(GXDrawingContext& context, const GRect& rect, const std::wstring& first,
                           const std::wstring& second, GFontSpec& font, int32_t layout) {
    const std::wstring combined = first + L" " + second;
    GRealPoint e1, e2, e3;
    {
        // The size that fills the rectangle is the screen's: on paper too the text keeps its share.
        GXDrawingContext screen = ScreenMeasureOf(context);
        // Measures at the font's incoming size, from which the factor below scales; the block ends
        // this pen before the font is changed.
        GXStTextPen pen(screen, font);
        e1 = pen.OSGetStringExtent(first);
        e2 = pen.OSGetStringExtent(second);
        e3 = pen.OSGetStringExtent(combined);
    }
    const double w = rect.GetWidth(), h = rect.GetHeight();
    // An empty string has no extent to divide by: it sets no limit on the size.
    auto ratio = [](double room, double extent) { return extent > 0.0 ? room / extent : HUGE_VAL; };
    // Any layout other than 1 and 2 therefore draws two lines.
    bool oneLine = layout == 1;
    if (layout == 2) {
        const double twoHeight = e1.y + e2.y;
        const double a2 = twoHeight > 0.0 ? std::max(e1.x, e2.x) / twoHeight : 0.0;
        const double a1 = e3.y > 0.0 ? e3.x / e3.y : 0.0;
        const double box = h > 0.0 ? w / h : 0.0;
        // The arrangement whose width-to-height ratio is nearer the rectangle's wins, and a tie
        // goes to one line. For a 300 by 100 rectangle (3), two strings of 100 by 20 stack to 2.5
        // and combine, at 210 by 20, to 10.5, so two lines are drawn.
        oneLine = !(std::fabs(a1 - box) > std::fabs(a2 - box));
    }
    // The tightest limit decides. In the same example each line has 50 of height, giving 50 / 20 =
    // 2.5 against 300 / 100 = 3, so size 10 becomes 25.
    double factor = oneLine
                        ? std::min(ratio(h, e3.y), ratio(w, e3.x))
                        : std::min({ratio(h / 2, e1.y), ratio(w, e1.x), ratio(h / 2, e2.y), ratio(w, e2.x)});
    // When nothing measured has an extent, every ratio is HUGE_VAL; a factor of 1 then keeps the
    // incoming size.
    if (!std::isfinite(factor))
        factor = 1.0;
    // Rounding down keeps the text from outgrowing the room, and the clamp bounds the cast. The
    // minimum of 1 holds even for a rectangle without area, where the text can stick out.
    const double size = std::clamp(std::floor(font.m_size * factor), 1.0, 10000.0);
    font.m_size = static_cast<int32_t>(size);
    font.m_justification = 1;
    font.m_verticalJustification = 1;
    // A new pen is needed because the size and justifications changed after measuring; this one
    // draws on the real context.
    GXStTextPen pen(context, font);
    if (oneLine) {
        pen.OSDrawStringInRect(combined, rect);
    } else {
        GRect top(rect.left, rect.top, rect.right, rect.top + h / 2);
        pen.OSDrawStringInRect(first, top);
        top.Offset(0.0, h / 2);
        pen.OSDrawStringInRect(second, top);
    }
    return oneLine;
}

std::vector<std::wstring> XFindIdealStringVector(const std::vector<std::wstring>& longStrings,
                                                 const std::vector<double>& longWidths,
                                                 const std::vector<std::wstring>& shortStrings,
                                                 const std::vector<double>& shortWidths,
                                                 double separatorWidth, double maxWidth, double* totalWidth) {
    const size_t n = longStrings.size();
    // All four lists are read with one index, so unequal lengths give an empty result instead of a
    // read past an end.
    if (!GASSERT(longWidths.size() == n && shortStrings.size() == n && shortWidths.size() == n, L""))
        return {};
    // Must precede the loop, where n - 1 is unsigned and would wrap for an empty row.
    if (n == 0)
        return {};
    std::vector<bool> isLong(n, true);
    // Each pass totals the row and, if it is too wide, shortens the leftmost item still long. Long
    // widths 50, 40, 30, short widths 20, 10, 10, separator 5 and limit 100 give 130, then 100, so
    // only the first is shortened. With every item short the loop ends even if the row is still
    // too wide; totalWidth tells the caller.
    for (;;) {
        double total = separatorWidth * static_cast<double>(n - 1);
        for (size_t i = 0; i < n; ++i)
            total += isLong[i] ? longWidths[i] : shortWidths[i];
        if (totalWidth != nullptr)
            *totalWidth = total;
        if (total <= maxWidth)
            break;
        const auto next = std::find(isLong.begin(), isLong.end(), true);
        if (next == isLong.end())
            break;
        *next = false;
    }
    std::vector<std::wstring> result;
    for (size_t i = 0; i < n; ++i)
        result.push_back(isLong[i] ? longStrings[i] : shortStrings[i]);
    return result;
}

bool IsPointInRect(const GRealPoint& point, const GRect& rect) {
    return rect.ContainsPoint(point);
}

namespace {

// The object is borrowed from the registry for the length of one call; shared marks an entry that
// stands for dropped duplicates and is shown in black.
struct SLabelItem {
    GKRXData* object;
    bool shared;
};

bool AreDuplicates(GKRXData* a, GKRXData* b) {
    if (a->GetName() != b->GetName() || a->m_shortName != b->m_shortName)
        return false;
    auto* columnA = dynamic_cast<GColumn*>(a);
    auto* columnB = dynamic_cast<GColumn*>(b);
    // Units are compared only between two columns; otherwise equal names and short names are
    // enough.
    return columnA == nullptr || columnB == nullptr || columnA->GetUnits() == columnB->GetUnits();
}

std::wstring LevelText(GKRXData* object, int level) {
    auto* column = dynamic_cast<GColumn*>(object);
    if (object->GetType() == kTypeDataColumn)
        GASSERT(column != nullptr, L"");
    switch (level) {
    case 0:
        return column != nullptr ? column->GetNameWithUnits() : object->GetName();
    case 1:
        return column != nullptr ? column->GetMeterCaption() : object->GetName();
    case 2:
        return object->GetName();
    case 3:
        return object->m_shortName;
    default:
        // Levels 4 and 5 both show the first character; they differ only in LevelSeparator, which
        // gives level 5 no gap.
        return object->m_shortName.empty() ? std::wstring() : object->m_shortName.substr(0, 1);
    }
}

std::wstring LevelSeparator(int level) {
    switch (level) {
    case 0:
        return L"   ";
    case 2:
        return L"  ";
    case 5:
        return std::wstring();
    default:
        return GetStringByKey(L"IDSX_SPACE");
    }
}

double TotalWidth(const std::vector<SDisplayString>& strings) {
    double total = 0.0;
    for (const SDisplayString& s : strings)
        total += s.width;
    return total;
}

} // namespace

std::vector<SDisplayString> XGenerateMultiColumnDisplayStrings(GXDrawingContext& context,
                                                               const std::vector<uint32_t>& objectIDs,
                                                               double maxWidth, const GFontSpec& font) {
    // Of a group of duplicates only the last one stays, shown in black.
    std::vector<SLabelItem> items;
    std::vector<bool> shared(objectIDs.size(), false);
    for (size_t i = 0; i < objectIDs.size(); ++i) {
        auto* object = dynamic_cast<GKRXData*>(GetObjectByID(objectIDs[i]));
        // An ID that does not lead to a data object is skipped, so the result can have fewer
        // entries than objectIDs.
        if (object == nullptr)
            continue;
        bool dropped = false;
        for (size_t j = i + 1; j < objectIDs.size() && !dropped; ++j) {
            auto* later = dynamic_cast<GKRXData*>(GetObjectByID(objectIDs[j]));
            if (later != nullptr && AreDuplicates(object, later)) {
                // The mark travels to the later duplicate, which is kept unless a still later one
                // replaces it. For A, B, A the first A is dropped, index 2 is marked, and the row
                // becomes B, A with A in black.
                shared[j] = true;
                dropped = true;
            }
        }
        if (!dropped)
            items.push_back({object, shared[i]});
    }
    const size_t n = items.size();
    std::vector<SDisplayString> strings(n);
    GXStTextPen pen(context, font);
    for (int level = 0; level <= 5; ++level) {
        for (size_t i = 0; i < n; ++i) {
            SDisplayString& s = strings[i];
            // The separator belongs to the text of each label but the last, so the measured widths
            // already include the gaps and TotalWidth adds nothing.
            s.text = LevelText(items[i].object, level) + (i + 1 < n ? LevelSeparator(level) : std::wstring());
            s.color = items[i].shared ? GetStandardColor(46) : items[i].object->m_color;
            const GRealPoint extent = pen.OSGetStringExtent(s.text);
            s.width = extent.x;
            s.height = extent.y;
        }
        // Levels run from most to least detailed, so the first that fits is the answer; an empty
        // row fits at level 0 for any limit from zero up.
        if (maxWidth >= TotalWidth(strings))
            return strings;
    }
    const std::wstring ellipsis = GetStringByKey(L"IDSX_ELLIPSIS");
    const GRealPoint size = pen.OSGetStringExtent(ellipsis);
    // Starts from the level 5 labels and moves the ellipsis left, blanking the entry it leaves.
    // With three labels 8 wide, an ellipsis of 6 and a limit of 15, the totals are 22, then 14:
    // label, ellipsis, blank. The number of entries stays the same. Testing before the decrement
    // lets the unsigned index reach 0 without wrapping into the body.
    for (size_t l = n; l-- > 0;) {
        if (l + 1 < n) {
            strings[l + 1].text = GetStringByKey(L"IDSX_BLANK");
            strings[l + 1].width = 0.0;
            strings[l + 1].height = 0.0;
        }
        strings[l].text = ellipsis;
        strings[l].width = size.x;
        strings[l].height = size.y;
        if (maxWidth >= TotalWidth(strings))
            return strings;
    }
    return {};
}
