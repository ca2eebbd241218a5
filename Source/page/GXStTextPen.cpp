// The scoped text pen.
#include "page/GXStTextPen.h"

#include "page/GXDrawingContext.h"
#include "page/GXDrawingTarget.h"

GXStTextPen::GXStTextPen(GXDrawingContext& context, const GFontSpec& font) : fContext(context), fFont(font) {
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
