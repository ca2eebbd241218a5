#pragma once
// A scoped text pen on a drawing context in one font: measures strings and draws them into
// rectangles with the font's horizontal and vertical justification (1 centres, 2 aligns right or
// bottom), clipped to the rectangle. While a sheet is printed the font's size and each styled run's
// are the context's sizes on paper for them.
//
// GUI thread only, within one drawing step.

#include "core/GFontSpec.h"
#include "core/GRealPoint.h"
#include "core/GRect.h"
#include "core/GStyledText.h"
#include "page/draw/GXDrawingTarget.h"

#include <string>

class GXDrawingContext;

class GXStTextPen {
public:
    GXStTextPen(GXDrawingContext& context, const GFontSpec& font);
    ~GXStTextPen();
    GXStTextPen(const GXStTextPen&) = delete;
    GXStTextPen& operator=(const GXStTextPen&) = delete;

    // Width (x) and height (y) in page units; 0, 0 without a drawing target.
    GRealPoint OSGetStringExtent(const std::wstring& text) const;
    void OSDrawStringInRect(const std::wstring& text, const GRect& rect);
    // From the point, turned counter-clockwise by the font's rotation, clipped to the clip rectangle.
    void OSDrawRotatedString(const std::wstring& text, const GRealPoint& point, const GRect& clip);
    // Styled text laid out at the rectangle's width: its width and height in page units (0, 0 without
    // a drawing target), and its drawing clipped to the clip rectangle.
    GRealPoint OSGetStyledTextExtent(const GStyledText& text, const GRect& rect) const;
    void OSDrawStyledText(const GStyledText& text, const GRect& rect, const GRect& clip);

    // ---- One run of text in the pen's font from a point (its top-left corner), unturned.
    // The font's ascent, descent and leading in page units; zeros without a drawing target.
    SXFontMetrics OSGetFontMetrics() const;
    // The width and height the run takes (as OSGetStringExtent of the unturned font).
    GRealPoint OSGetDrawSingleFontRunAtPointExtent(const std::wstring& text) const;
    // Clipped to the clip scope open on the context, if any.
    void OSDrawSingleFontRunAtPoint(const std::wstring& text, const GRealPoint& point);

private:
    GXDrawingContext& fContext;
    GFontSpec fFont;
};
