// The scoped text pen.
#include "page/draw/GXStTextPen.h"

#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"

#include <utility>
#include <vector>

GXStTextPen::GXStTextPen(GXDrawingContext& context, const GFontSpec& font)
    : m_context(context), m_font(font) {
    m_font.m_size = context.TextSizeOnTarget(font.m_size);
    m_context.Save();
    if (m_font.m_size > 0)
        m_context.SetTextSizeCorrection(context.ExactTextSizeOnTarget(font.m_size) / m_font.m_size);
}

GXStTextPen::~GXStTextPen() {
    m_context.Restore();
}

GRealPoint GXStTextPen::OSGetStringExtent(const std::wstring& text) const {
    if (!m_context.GetTarget())
        return GRealPoint();
    return m_context.GetTarget()->MeasureString(m_context, m_font, text);
}

void GXStTextPen::OSDrawStringInRect(const std::wstring& text, const GRect& rect) {
    if (m_context.GetTarget())
        m_context.GetTarget()->DrawStringInRect(m_context, m_font, text, rect);
}

void GXStTextPen::OSDrawRotatedString(const std::wstring& text, const GRealPoint& point, const GRect& clip) {
    if (m_context.GetTarget())
        m_context.GetTarget()->DrawRotatedString(m_context, m_font, text, point, clip);
}

namespace {

// The text with each run at its size on the context's target; the context, while alive, holds each
// run's exact size over its whole one.
class StOnTarget {
public:
    StOnTarget(GXDrawingContext& context, const GStyledText& text) : m_context(context), m_sized(text) {
        std::vector<double> corrections;
        for (GStyleRun& run : m_sized.m_runs) {
            const int32_t size = run.m_font.m_size;
            run.m_font.m_size = context.TextSizeOnTarget(size);
            corrections.push_back(
                run.m_font.m_size > 0 ? context.ExactTextSizeOnTarget(size) / run.m_font.m_size : 1.0);
        }
        m_context.Save();
        m_context.SetRunSizeCorrections(std::move(corrections));
    }
    ~StOnTarget() { m_context.Restore(); }
    StOnTarget(const StOnTarget&) = delete;
    StOnTarget& operator=(const StOnTarget&) = delete;
    const GStyledText& Text() const { return m_sized; }

private:
    GXDrawingContext& m_context;
    GStyledText m_sized;
};

} // namespace

GRealPoint GXStTextPen::OSGetStyledTextExtent(const GStyledText& text, const GRect& rect) const {
    if (!m_context.GetTarget())
        return GRealPoint();
    const StOnTarget sized(m_context, text);
    return m_context.GetTarget()->MeasureStyledText(m_context, sized.Text(), rect);
}

void GXStTextPen::OSDrawStyledText(const GStyledText& text, const GRect& rect, const GRect& clip) {
    if (m_context.GetTarget()) {
        const StOnTarget sized(m_context, text);
        m_context.GetTarget()->DrawStyledText(m_context, sized.Text(), rect, clip);
    }
}

SXFontMetrics GXStTextPen::OSGetFontMetrics() const {
    if (!m_context.GetTarget())
        return SXFontMetrics();
    return m_context.GetTarget()->MeasureFont(m_context, m_font);
}

GRealPoint GXStTextPen::OSGetDrawSingleFontRunAtPointExtent(const std::wstring& text) const {
    if (!m_context.GetTarget())
        return GRealPoint();
    GFontSpec unturned = m_font;
    unturned.m_rotation = 0.0;
    return m_context.GetTarget()->MeasureString(m_context, unturned, text);
}

void GXStTextPen::OSDrawSingleFontRunAtPoint(const std::wstring& text, const GRealPoint& point) {
    if (!m_context.GetTarget())
        return;
    GFontSpec unturned = m_font;
    unturned.m_rotation = 0.0;
    // Without a clip scope the run may reach anywhere on the mapped area.
    const GRect clip =
        m_context.GetClipRect().IsEmpty() ? m_context.GetLogicalRect() : m_context.GetClipRect();
    m_context.GetTarget()->DrawRotatedString(m_context, unturned, text, point, clip);
}
