#pragma once
// The platform's scroll bar behind a GXScrollBar: its numbers and flags, kept here, and its drawing
// and mouse handling, which the platform's subclass gives. This class itself draws nothing and
// ignores the mouse (headless runs). The shell installs the factory of its own scroll bars.
//
// GUI thread only.

#include "core/GRect.h"

#include <cstdint>
#include <functional>
#include <memory>

class GUIObject;
class GXDrawingContext;
struct GXMouseEvent;

class GXNativeScrollBar {
public:
    GXNativeScrollBar() = default;
    virtual ~GXNativeScrollBar() = default;
    GXNativeScrollBar(const GXNativeScrollBar&) = delete;
    GXNativeScrollBar& operator=(const GXNativeScrollBar&) = delete;

    // Sets the value and raises the maximum to it when the value is larger.
    void SetValue(uint32_t value) {
        m_value = value;
        if (value > m_maximum)
            m_maximum = value;
    }

    virtual void Draw(GXDrawingContext& context) {}
    virtual void OnMouseDown(const GXMouseEvent& event) {}
    virtual void OnThumbDrag(const GXMouseEvent& event) {}
    virtual void OnMouseUp() {}

    GUIObject* m_owner = nullptr;
    uint32_t m_minimum = 0;
    uint32_t m_maximum = 0;
    uint32_t m_pageSize = 0;
    uint32_t m_value = 0;
    bool m_enabled = true;
    bool m_horizontal = false;
    int32_t m_id = 0;
    bool m_visible = true;
    GRect m_bounds;
};

using GXScrollBarFactory = std::function<std::unique_ptr<GXNativeScrollBar>()>;
// Installs the platform's scroll bars; without one, plain GXNativeScrollBar objects are made.
void SetScrollBarFactory(GXScrollBarFactory factory);
std::unique_ptr<GXNativeScrollBar> MakeNativeScrollBar();
