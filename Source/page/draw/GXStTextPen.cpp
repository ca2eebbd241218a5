// The scoped text pen.
#include "page/draw/GXStTextPen.h"

#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"

GXStTextPen::GXStTextPen(GXDrawingContext& context, const GFontSpec& font) : fContext(context), fFont(font) {
    fFont.m_size = context.TextSizeOnTarget(font.m_size);
    fContext.Save();
}

GXStTextPen::~GXStTextPen() {
    fContext.Restore();
}

GRealPoint GXStTextPen::OSGetStringExtent(const std::wstring& text) const {
    if (!fContext.GetTarget())
        return GRealPoint();
    return fContext.GetTarget()->MeasureString(fContext, fFont, text);
}

void GXStTextPen::OSDrawStringInRect(const std::wstring& text, const GRect& rect) {
    if (fContext.GetTarget())
        fContext.GetTarget()->DrawStringInRect(fContext, fFont, text, rect);
}

void GXStTextPen::OSDrawRotatedString(const std::wstring& text, const GRealPoint& point, const GRect& clip) {
    if (fContext.GetTarget())
        fContext.GetTarget()->DrawRotatedString(fContext, fFont, text, point, clip);
}

namespace {

// The text with each run at its size on the context's target.
GStyledText OnTarget(const GXDrawingContext& context, const GStyledText& text) {
    GStyledText sized = text;
    for (GStyleRun& run : sized.m_runs)
        run.m_font.m_size = context.TextSizeOnTarget(run.m_font.m_size);
    return sized;
}

} // namespace

GRealPoint GXStTextPen::OSGetStyledTextExtent(const GStyledText& text, const GRect& rect) const {
    if (!fContext.GetTarget())
        return GRealPoint();
    return fContext.GetTarget()->MeasureStyledText(fContext, OnTarget(fContext, text), rect);
}

void GXStTextPen::OSDrawStyledText(const GStyledText& text, const GRect& rect, const GRect& clip) {
    if (fContext.GetTarget())
        fContext.GetTarget()->DrawStyledText(fContext, OnTarget(fContext, text), rect, clip);
}

SXFontMetrics GXStTextPen::OSGetFontMetrics() const {
    if (!fContext.GetTarget())
        return SXFontMetrics();
    return fContext.GetTarget()->MeasureFont(fContext, fFont);
}

GRealPoint GXStTextPen::OSGetDrawSingleFontRunAtPointExtent(const std::wstring& text) const {
    if (!fContext.GetTarget())
        return GRealPoint();
    GFontSpec unturned = fFont;
    unturned.m_rotation = 0.0;
    return fContext.GetTarget()->MeasureString(fContext, unturned, text);
}

void GXStTextPen::OSDrawSingleFontRunAtPoint(const std::wstring& text, const GRealPoint& point) {
    if (!fContext.GetTarget())
        return;
    GFontSpec unturned = fFont;
    unturned.m_rotation = 0.0;
    // Without a clip scope the run may reach anywhere on the mapped area.
    const GRect clip = fContext.GetClipRect().IsEmpty() ? fContext.GetLogicalRect() : fContext.GetClipRect();
    fContext.GetTarget()->DrawRotatedString(fContext, unturned, text, point, clip);
}
