// The scoped text pen.
#include "page/draw/GXStTextPen.h"

#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"

#include <utility>
#include <vector>

// The pen works on its own copy of the font, with the size replaced by the one for the target.
// What that size loses against the exact one goes to the context as a ratio: an exact 10.5 drawn
// at 10 gives 1.05.
GXStTextPen::GXStTextPen(GXDrawingContext& context, const GFontSpec& font) : fContext(context), fFont(font) {
    fFont.m_size = context.TextSizeOnTarget(font.m_size);
    fContext.Save();
    // A size of 0 would be a zero divisor, so no correction is set for it.
    if (fFont.m_size > 0)
        fContext.SetTextSizeCorrection(context.ExactTextSizeOnTarget(font.m_size) / fFont.m_size);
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

// The text with each run at its size on the context's target; the context, while alive, holds each
// run's exact size over its whole one.
class StOnTarget {
public:
    StOnTarget(GXDrawingContext& context, const GStyledText& text) : fContext(context), fSized(text) {
        std::vector<double> corrections;
        // The corrections are matched to the runs by position, so a run of size 0 still adds an
        // entry, a neutral 1.0. The original size is read before it is overwritten, as both
        // context calls need it.
        for (GStyleRun& run : fSized.m_runs) {
            const int32_t size = run.m_font.m_size;
            run.m_font.m_size = context.TextSizeOnTarget(size);
            corrections.push_back(
                run.m_font.m_size > 0 ? context.ExactTextSizeOnTarget(size) / run.m_font.m_size : 1.0);
        }
        // The save has to come before the corrections are set, so that the destructor's restore
        // takes them off again.
        fContext.Save();
        fContext.SetRunSizeCorrections(std::move(corrections));
    }
    ~StOnTarget() { fContext.Restore(); }
    StOnTarget(const StOnTarget&) = delete;
    StOnTarget& operator=(const StOnTarget&) = delete;
    const GStyledText& Text() const { return fSized; }

private:
    GXDrawingContext& fContext;
    GStyledText fSized;
};

} // namespace

GRealPoint GXStTextPen::OSGetStyledTextExtent(const GStyledText& text, const GRect& rect) const {
    if (!fContext.GetTarget())
        return GRealPoint();
    // The sized copy has to live through the call: its destructor removes the corrections the
    // target measures with. OSDrawStyledText sizes the runs the same way, so measured and drawn
    // text agree.
    const StOnTarget sized(fContext, text);
    return fContext.GetTarget()->MeasureStyledText(fContext, sized.Text(), rect);
}

void GXStTextPen::OSDrawStyledText(const GStyledText& text, const GRect& rect, const GRect& clip) {
    if (fContext.GetTarget()) {
        const StOnTarget sized(fContext, text);
        fContext.GetTarget()->DrawStyledText(fContext, sized.Text(), rect, clip);
    }
}

SXFontMetrics GXStTextPen::OSGetFontMetrics() const {
    if (!fContext.GetTarget())
        return SXFontMetrics();
    return fContext.GetTarget()->MeasureFont(fContext, fFont);
}

GRealPoint GXStTextPen::OSGetDrawSingleFontRunAtPointExtent(const std::wstring& text) const {
    if (!fContext.GetTarget())
        return GRealPoint();
    // The rotation is cleared on a copy, since fFont keeps its own for OSDrawRotatedString.
    GFontSpec unturned = fFont;
    unturned.m_rotation = 0.0;
    return fContext.GetTarget()->MeasureString(fContext, unturned, text);
}

void GXStTextPen::OSDrawSingleFontRunAtPoint(const std::wstring& text, const GRealPoint& point) {
    if (!fContext.GetTarget())
        return;
    // The rotated drawing is used with a rotation of 0 because it starts from a point and takes
    // its clip separately.
    GFontSpec unturned = fFont;
    unturned.m_rotation = 0.0;
    // Without a clip scope the run may reach anywhere on the mapped area.
    const GRect clip = fContext.GetClipRect().IsEmpty() ? fContext.GetLogicalRect() : fContext.GetClipRect();
    fContext.GetTarget()->DrawRotatedString(fContext, unturned, text, point, clip);
}
