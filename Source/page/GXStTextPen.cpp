// The scoped text pen.
#include "page/GXStTextPen.h"

#include "page/GXDrawingContext.h"
#include "page/GXDrawingTarget.h"

// The context's state is saved here and restored by the destructor, so pens on one context must
// end in the reverse order of their making.
GXStTextPen::GXStTextPen(GXDrawingContext& context, const GFontSpec& font) : fContext(context), fFont(font) {
    fContext.Save();
}

GXStTextPen::~GXStTextPen() {
    fContext.Restore();
}

// Without a target there is nothing to measure with, and the answer is a default-constructed
// point, which callers must accept as an extent.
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

// The pen's own font is not passed on, here or in OSDrawStyledText; only the text and rectangle
// reach the target.
GRealPoint GXStTextPen::OSGetStyledTextExtent(const GStyledText& text, const GRect& rect) const {
    if (!fContext.GetTarget())
        return GRealPoint();
    return fContext.GetTarget()->MeasureStyledText(fContext, text, rect);
}

void GXStTextPen::OSDrawStyledText(const GStyledText& text, const GRect& rect, const GRect& clip) {
    if (fContext.GetTarget())
        fContext.GetTarget()->DrawStyledText(fContext, text, rect, clip);
}
