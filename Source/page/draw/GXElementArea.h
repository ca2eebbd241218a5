#pragma once
// A named hot area of a page element: its rectangle in element coordinates (0, 0 is the element's
// top-left corner) and what the mouse and drag and drop do there.

#include "core/GRect.h"

#include <cstdint>
#include <string>
#include <vector>

// Mouse modes of areas: -2 nothing, -1 move, 0 to 7 a resize handle, 8 close box, 9 the element
// handles the mouse itself.
constexpr int32_t kMouseModeNone = -2;
constexpr int32_t kMouseModeMove = -1;
constexpr int32_t kMouseModeCloseBox = 8;
constexpr int32_t kMouseModeElement = 9;

struct GXElementArea {
    GRect rect;
    int32_t priority = 2;   // hit tests prefer the lowest number
    int32_t cursorType = 0; // 53: ask the element
    int32_t mouseMode = kMouseModeNone;
    bool doubleClicks = true;
    std::vector<int32_t> acceptedDragKinds;
    int32_t dropKind = 0;
    std::wstring toolTip;
    int32_t extra = 0;
};

// The names of the standard areas.
extern const wchar_t* const kAreaResizeTopLeft;
extern const wchar_t* const kAreaResizeTopRight;
extern const wchar_t* const kAreaResizeTop;
extern const wchar_t* const kAreaResizeBottomLeft;
extern const wchar_t* const kAreaResizeBottomRight;
extern const wchar_t* const kAreaResizeBottom;
extern const wchar_t* const kAreaResizeLeft;
extern const wchar_t* const kAreaResizeRight;
extern const wchar_t* const kAreaMove;
extern const wchar_t* const kAreaBackground;
