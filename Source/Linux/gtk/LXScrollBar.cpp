// The page-drawn scroll bar: a sunken track with a raised thumb whose length shows the page's share
// of the range and whose place shows the value.
#include "Linux/gtk/LXScrollBar.h"

#include "core/GXColor.h"
#include "page/GXDrawing.h"
#include "page/GXStPen.h"

#include <algorithm>

void LXScrollBar::Draw(GXDrawingContext& context) {
    if (!m_visible || m_bounds.IsEmpty())
        return;
    {
        const GXColor track = GetStandardColor(43);
        GXStPen pen(context, GetStandardColor(44), 0.0, 1, track, false);
        pen.OSRectangle(m_bounds);
    }
    if (!m_enabled || m_maximum <= m_minimum)
        return;
    const double span = static_cast<double>(m_maximum - m_minimum) + std::max<uint32_t>(m_pageSize, 1);
    const double length = m_horizontal ? m_bounds.GetWidth() : m_bounds.GetHeight();
    const double thumb = std::max(length * std::max<uint32_t>(m_pageSize, 1) / span, std::min(length, 0.1));
    const uint32_t value = std::clamp(m_value, m_minimum, m_maximum);
    const double at = (length - thumb) * static_cast<double>(value - m_minimum) /
                      static_cast<double>(m_maximum - m_minimum);
    GRect rect = m_bounds;
    if (m_horizontal) {
        rect.left = std::min(m_bounds.left, m_bounds.right) + at;
        rect.right = rect.left + thumb;
    } else {
        rect.top = std::min(m_bounds.top, m_bounds.bottom) + at;
        rect.bottom = rect.top + thumb;
    }
    XDrawBeveledRect(context, rect, true, GetStandardColor(42), false);
}

void InstallScrollBars() {
    SetScrollBarFactory([] { return std::make_unique<LXScrollBar>(); });
}
