// Drawing the data table: background, data-set names, column names and units, row numbers, cell
// values with selection, strike-through and examine marks, grid lines and the scroll bars. Only
// columns that start inside an area and rows whose bottom lies inside the cells area are drawn.
#include "page/table/GUITable.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "page/GPageHost.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace table_areas;

GXColor ColorOf(const GColumn& column) {
    return column.m_color;
}

// The text's rectangle cut to the strip's area; a zero rectangle when they do not meet.
GRect ClipFor(const GRect& rect, const GRect& area) {
    return rect.IntersectWith(area);
}

// Shown when no form of a number fits its cell.
const wchar_t* const kNumberDoesNotFit[] = {L"###", L"#"};

} // namespace

// A number's text that fits its cell. A right-justified text cut at its left would read as another
// number (its sign and leading digits gone), so a number too wide for the column's own form is shown
// with fewer places, then in scientific notation with fewer digits, and when nothing fits as a mark.
std::wstring FitNumberText(double value, const SColumnDisplayFormat& format,
                           const std::function<bool(const std::wstring&)>& fits) {
    std::wstring text;
    FormatColumnValueText(value, &text, format);
    if (fits(text))
        return text;
    const bool plainNumber =
        format.m_dataType == kColumnNumber && format.m_geoRole == kGeoNone && std::isfinite(value);
    if (plainNumber) {
        const int32_t style = format.m_numberStyle == 3 ? 1 : format.m_numberStyle;
        const int32_t lowest = style == 2 ? 1 : 0;
        if (style == 1 || style == 2 || style == 4) {
            for (int32_t places = std::min<int32_t>(format.m_places, 17) - 1; places >= lowest; --places) {
                text = FormatNumber(value, places, style);
                if (fits(text))
                    return text;
            }
        }
        for (int32_t places = 6; places >= 0; --places) {
            text = FormatNumber(value, places, 4);
            if (fits(text))
                return text;
        }
    }
    for (const wchar_t* mark : kNumberDoesNotFit) {
        if (fits(mark))
            return mark;
    }
    return std::wstring();
}

bool GUITable::ShowsScreenGrey(const GXDrawingContext& context) const {
    return context.IsOnScreen() || m_displayBlackAndWhite;
}

GFontSpec GUITable::TextStyleFor(const GXDrawingContext& context) const {
    // On paper the pens size the texts as the page was sized onto the sheet.
    return GetTextStyleForContext(&context);
}

std::vector<GColumn*> GUITable::ShownColumnsFromFirst() const {
    std::vector<GColumn*> columns;
    const std::vector<uint32_t> ids = GetVisibleColumnIDs();
    for (size_t i = m_firstColumnIndex; i < ids.size(); ++i)
        columns.push_back(ColumnOf(ids[i]));
    return columns;
}

void GUITable::XDrawSelf(GXDrawingContext& context) {
    const GRect background = GetBackgroundRect();
    GXStClip clip(context, background);
    const bool onScreen = context.IsOnScreen();
    m_verticalScrollBar.OSSetHidden(!onScreen);
    m_horizontalScrollBar.OSSetHidden(!onScreen);
    // Paper gets a white table, but one drawn black and white keeps the screen's grey headers: a grey
    // prints on any printer, and the page printed looks like the page shown.
    XDrawBeveledRect(context, background, true, GetStandardColor(ShowsScreenGrey(context) ? 42 : 41), false);
    XDrawDataSetNames(context);
    XDrawColumnNamesAndUnits(context);
    XDrawRowNumbers(context);
    XDrawCellValues(context);
    XDrawGridLines(context);
    m_verticalScrollBar.OSDraw(context);
    m_horizontalScrollBar.OSDraw(context);
}

void GUITable::XDrawDataSetNames(GXDrawingContext& context) {
    const GRect area = GetArea(kAreaDataSetNames).rect;
    GFontSpec font = TextStyleFor(context);
    font.m_justification = 1;
    font.m_verticalJustification = 1;
    const GXColor black = GetStandardColor(46);
    {
        GXStPen pen(context, black, 0.0, 1, black, true);
        pen.OSMoveTo(area.left, area.top);
        pen.OSLineTo(area.left, area.bottom);
        pen.OSLineTo(area.right, area.bottom);
    }
    const std::vector<GColumn*> columns = ShownColumnsFromFirst();
    double x = area.left, runStart = area.left;
    bool inRun = false;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!inRun) {
            if (x >= area.right)
                break;
            runStart = x;
            inRun = true;
        }
        x += GetColumnWidth(columns[i]->GetID());
        const bool runEnds =
            i + 1 == columns.size() || columns[i + 1]->GetParent() != columns[i]->GetParent();
        if (!runEnds)
            continue;
        inRun = false;
        const GRect rect(runStart, area.top, x, area.bottom);
        {
            GXStClip textClip(context, ClipFor(rect, area));
            GXStTextPen text(context, font);
            text.OSDrawStringInRect(columns[i]->GetDataSetName(), rect);
        }
        if (x <= area.right) {
            GXStPen pen(context, black, 0.0, 1, black, true);
            pen.OSMoveTo(x, area.top);
            pen.OSLineTo(x, area.bottom);
        }
    }
}

void GUITable::XDrawColumnNamesAndUnits(GXDrawingContext& context) {
    const GRect area = GetArea(kAreaColumnNames).rect;
    const GXColor black = GetStandardColor(46);
    const bool onScreen = context.IsOnScreen();
    const double d = OSDeviceLengthToWorld(context, 1.0);
    {
        GXStPen pen(context, black, 0.0, 1, black, true);
        pen.OSMoveTo(area.left, area.top);
        pen.OSLineTo(area.left, area.bottom);
        pen.OSLineTo(area.right, area.bottom);
    }
    const double middle = (area.top + area.bottom) / 2;
    double x = area.left;
    for (GColumn* column : ShownColumnsFromFirst()) {
        if (x >= area.right)
            break;
        const double width = GetColumnWidth(column->GetID());
        const GRect rect(x, area.top, x + width, area.bottom);
        GFontSpec font = TextStyleFor(context);
        font.m_justification = 1;
        font.m_verticalJustification = 1;
        // A table drawn black and white names its columns in black too, on screen and in print.
        font.m_color = m_displayBlackAndWhite ? black : ColorOf(*column);
        const bool pressed = column->GetID() == fPendingColumn;
        const bool picked =
            std::find(fDragColumns.begin(), fDragColumns.end(), column->GetID()) != fDragColumns.end();
        if (pressed || picked) {
            GRect mark = rect;
            mark.Inset(d);
            const GXColor color = pressed ? GetTranslucentSelectionColor() : GetSelectionColor();
            GXStPen pen(context, color, 0.0, 1, color, !onScreen);
            pen.OSRectangle(mark);
        }
        {
            GXStTextPen text(context, font);
            std::wstring name = column->GetName();
            if (text.OSGetStringExtent(name).x >= width && !column->m_shortName.empty())
                name = column->m_shortName;
            const GRect nameRect(x, area.top, x + width, middle);
            const GRect unitsRect(x, middle, x + width, area.bottom);
            {
                GXStClip textClip(context, ClipFor(nameRect, area));
                text.OSDrawStringInRect(name, nameRect);
            }
            GXStClip textClip(context, ClipFor(unitsRect, area));
            text.OSDrawStringInRect(column->GetUnitsInParentheses(), unitsRect);
        }
        GXStPen pen(context, black, 0.0, 1, black, true);
        pen.OSMoveTo(x + width, area.top);
        pen.OSLineTo(x + width, area.bottom);
        x += width;
    }
}

void GUITable::XDrawRowNumbers(GXDrawingContext& context) {
    const GRect area = GetArea(kAreaRowNumbers).rect;
    GXStClip clip(context, area);
    const GXColor black = GetStandardColor(46);
    const double d = OSDeviceLengthToWorld(context, 1.0);
    const double h = m_rowHeight;
    {
        GXStPen pen(context, black, 0.0, 1, black, true);
        pen.OSMoveTo(area.left, area.top);
        pen.OSLineTo(area.right, area.top);
        pen.OSLineTo(area.right, area.bottom);
    }
    if (h <= 0.0)
        return;
    GFontSpec font = TextStyleFor(context);
    font.m_justification = 1;
    font.m_verticalJustification = 1;
    font.m_color = black;
    {
        GXStTextPen text(context, font);
        uint64_t number = static_cast<uint64_t>(m_startIndex) + 1;
        for (double y = area.top; y + h <= area.bottom; y += h, ++number) {
            const GRect rect(area.left, y, area.right, y + h);
            GXStClip textClip(context, ClipFor(rect, area));
            text.OSDrawStringInRect(std::to_wstring(number), rect);
        }
    }
    if (!context.IsOnScreen())
        return;
    {
        GXStPen pen(context, GetStandardColor(44), 0.0, 1, black, true);
        for (double y = area.top; y <= area.bottom; y += h) {
            pen.OSMoveTo(area.right - d, y);
            pen.OSLineTo(area.right - d, y + h);
            pen.OSLineTo(area.left + 2 * d, y + h);
        }
    }
    GXStPen pen(context, GetStandardColor(41), 0.0, 1, black, true);
    for (double y = area.top + d; y <= area.bottom; y += h) {
        pen.OSMoveTo(area.left + 2 * d, y);
        pen.OSLineTo(area.right - d, y);
    }
}

void GUITable::XDrawCellValues(GXDrawingContext& context) {
    const GRect area = GetArea(kAreaCells).rect;
    GXStClip clip(context, area);
    const bool onScreen = context.IsOnScreen();
    const GXColor black = GetStandardColor(46);
    const double d = OSDeviceLengthToWorld(context, 1.0);
    GXDrawingContext screen = ScreenMeasureOf(context);
    const double pixel = OSDeviceLengthToWorld(screen, 1.0);
    const double h = m_rowHeight;
    if (ShowsScreenGrey(context)) {
        GXStPen pen(context, black, 0.0, 1, GetStandardColor(41), false);
        pen.OSRectangle(area);
    }
    if (h <= 0.0)
        return;
    const GXColor selection = GetSelectionColor();
    double x = area.left;
    for (GColumn* column : ShownColumnsFromFirst()) {
        if (x >= area.right)
            break;
        const uint32_t id = column->GetID();
        const double width = GetColumnWidth(id);
        GFontSpec font = TextStyleFor(context);
        font.m_justification = 2;
        font.m_verticalJustification = 1;
        font.m_color = m_displayBlackAndWhite ? black : ColorOf(*column);
        // The text ends 4 device units before the right edge; keep 2 clear at the left. A column cut
        // by the area's right edge puts its texts in the part that shows: a number ending under the
        // edge would lose its last digits and read as another.
        const double textRight = std::min(x + width, area.right);
        const double room = textRight - x - 6.0 * pixel;
        GXStTextPen measure(screen, TextStyleFor(screen));
        // A target may measure a text with room around it (that of an empty text); the room here is
        // the cell's own, so the text's bare width is what must fit.
        const double around = measure.OSGetStringExtent(std::wstring()).x;
        const auto fits = [&measure, room, around](const std::wstring& candidate) {
            return measure.OSGetStringExtent(candidate).x - around <= room;
        };
        const SColumnDisplayFormat format = column->GetDisplayFormat();
        const size_t count = column->GetNumRows();
        uint64_t row = m_startIndex;
        for (double y = area.top; y + h <= area.bottom && row < count; y += h, ++row) {
            const uint32_t r = static_cast<uint32_t>(row);
            const GRect cell(x, y, x + width, y + h);
            const GRect cellClip = ClipFor(cell, area);
            if (onScreen && IsCellSelected(r, id)) {
                GRect mark = cellClip;
                mark.Inset(d);
                GXStPen pen(context, selection, 0.0, 1, selection, false);
                pen.OSRectangle(mark);
            }
            // A number cell without a number (a row grown below the data) shows nothing.
            double value = 0.0;
            if (column->IsTextCell(r) || !column->GetValue(r, value, false) || !std::isnan(value)) {
                GXStClip textClip(context, cellClip);
                // A text in a column of numbers stands apart from them, as a spreadsheet shows it: at
                // the cell's left, in italics.
                const bool textAmongNumbers = column->m_dataType != kColumnText && column->IsTextCell(r);
                GFontSpec cellFont = font;
                if (textAmongNumbers) {
                    cellFont.m_justification = 0;
                    cellFont.m_styles[GFontSpec::kStyleItalic] = true;
                }
                GXStTextPen text(context, cellFont);
                std::wstring shown = column->GetCellDisplayText(r);
                if (!column->IsTextCell(r) && column->m_dataType != kColumnText &&
                    column->GetValue(r, value, false) && !fits(shown))
                    shown = FitNumberText(value, format, fits);
                const double textLeft = textAmongNumbers ? x + 2.0 * pixel : x;
                text.OSDrawStringInRect(shown, OSAdjustTextRect(GRect(textLeft, y, textRight, y + h)));
            }
            if (column->GetCellStatus(r) == 3) {
                GXStPen pen(context, black, 0.0, 1, black, true);
                pen.OSMoveTo(cell.left, (cell.top + cell.bottom) / 2);
                pen.OSLineTo(cell.right, (cell.top + cell.bottom) / 2);
            }
            if (onScreen && IsCellHighlighted(static_cast<int32_t>(r), id)) {
                GRect mark = cell;
                mark.Inset(d);
                GXStPen pen(context, black, 0.0, 1, black, true);
                pen.OSRectangle(mark);
            }
        }
        x += width;
    }
}

void GUITable::XDrawGridLines(GXDrawingContext& context) {
    const GRect area = GetArea(kAreaCells).rect;
    GXStClip clip(context, area);
    const double d = OSDeviceLengthToWorld(context, 1.0);
    GPageHost* host = GetPageHost();
    const bool black = !context.IsOnScreen() && (host == nullptr || host->PrintsGridLinesBlack());
    const GXColor color = GetStandardColor(black ? 46 : 43);
    GXStPen pen(context, color, 0.0, 1, color, true);
    double x = area.left;
    for (GColumn* column : ShownColumnsFromFirst()) {
        if (x >= area.right)
            break;
        x += GetColumnWidth(column->GetID());
        pen.OSMoveTo(x, area.top + d);
        pen.OSLineTo(x, area.bottom);
    }
    if (m_rowHeight <= 0.0)
        return;
    for (double y = area.top - d; y <= area.bottom;) {
        y += m_rowHeight;
        pen.OSMoveTo(area.left + d, y);
        pen.OSLineTo(x, y);
    }
}
