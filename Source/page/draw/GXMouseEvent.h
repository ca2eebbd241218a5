#pragma once
// The mouse event record the platform builds and the page routes to the element under the pointer.

#include "core/GRealPoint.h"

#include <cstdint>
#include <string>

class GXPageElement;

struct GXMouseEvent {
    enum Kind : int32_t { kDown = 0, kMove = 1, kUp = 2 };
    // Modifier flags; the second is the Control key, the fourth is never set on Linux.
    enum Modifier : int32_t { kShift = 0, kControl = 1, kAlt = 2, kFourth = 3 };

    int32_t kind = kDown;
    bool modifiers[7] = {};
    GRealPoint point; // page units
    int32_t clickCount = 1;
    int32_t button = 1; // 1 left, 3 right
    int32_t cursorType = 0;
    int32_t mouseMode = -2;
    GXPageElement* responder = nullptr;
    std::wstring areaName;
};
