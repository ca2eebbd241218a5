// The installed main window and the fitting of a stored rectangle to the screen. Kept apart from the
// application controller's window operations, so that the shell's services can reach the window
// without them.
#include "Linux/LXWindowServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
// Borrowed, not owned: nothing here deletes the object, so whoever installs one has to install
// nullptr, or another, before it is destroyed.
LXWindowServices* gServices = nullptr;
} // namespace

LXWindowServices* GetWindowServices() {
    return gServices;
}

void SetWindowServices(LXWindowServices* services) {
    gServices = services;
}

GIntRect FitRectToScreen(const GIntRect& rect, const GIntRect& screen) {
    // Widened to 64 bits before subtracting, as the distance between two 32-bit edges can overflow
    // 32 bits.
    const int64_t screenWidth = std::max<int64_t>(0, int64_t(screen.right) - screen.left);
    const int64_t screenHeight = std::max<int64_t>(0, int64_t(screen.bottom) - screen.top);
    // The minimum is applied first and the screen's size last, so on a screen narrower than 640
    // the screen wins. llabs accepts a rectangle stored with its edges swapped.
    const int64_t width = std::min<int64_t>(
        std::max<int64_t>(std::llabs(int64_t(rect.right) - rect.left), kMinimumWindowWidth), screenWidth);
    const int64_t height = std::min<int64_t>(
        std::max<int64_t>(std::llabs(int64_t(rect.bottom) - rect.top), kMinimumWindowHeight), screenHeight);
    // On a screen 0 to 1920, a rectangle from 1800 to 2200 is widened to 640 and its left edge
    // pulled back to 1280.
    const int64_t left =
        std::clamp<int64_t>(std::min(rect.left, rect.right), screen.left, screen.right - width);
    const int64_t top =
        std::clamp<int64_t>(std::min(rect.top, rect.bottom), screen.top, screen.bottom - height);
    return GIntRect(int32_t(left), int32_t(top), int32_t(left + width), int32_t(top + height));
}

GIntRect FirstStartRect(const GIntRect& screen) {
    // Negative on a screen narrower than 800; FitRectToScreen then cuts the width and moves the
    // edge back.
    const int32_t left = screen.left + (screen.right - screen.left - kFirstStartWindowWidth) / 2;
    const int32_t top = screen.top + (screen.bottom - screen.top - kFirstStartWindowHeight) / 2;
    return FitRectToScreen(GIntRect(left, top, left + kFirstStartWindowWidth, top + kFirstStartWindowHeight),
                           screen);
}

GIntRect PlaceWindowRect(const GIntRect& wanted, int32_t width, int32_t height, const GIntRect& screen,
                         const GIntRect& mainWindow) {
    // Rectangles from documents may hold any numbers: the arithmetic is done in 64 bits.
    const auto hasArea = [](const GIntRect& r) { return r.right > r.left && r.bottom > r.top; };
    int64_t w = std::max<int32_t>(width, 1), h = std::max<int32_t>(height, 1);
    if (hasArea(screen)) {
        w = std::min<int64_t>(w, int64_t(screen.right) - screen.left);
        h = std::min<int64_t>(h, int64_t(screen.bottom) - screen.top);
    }
    // The high edge is excluded: a corner at screen.right counts as off the screen.
    const auto inside = [](int64_t v, int64_t low, int64_t high) { return v >= low && v < high; };
    int64_t left = 0, top = 0;
    if (hasArea(wanted) && hasArea(screen) && inside(wanted.left, screen.left, screen.right) &&
        inside(wanted.top, screen.top, screen.bottom)) {
        left = wanted.left;
        top = wanted.top;
    } else {
        const GIntRect& over = hasArea(mainWindow) ? mainWindow : screen;
        // Half of the edges' sum less the width: over 100 to 900, a width of 300 starts at 350,
        // with 250 free on both sides.
        left = (int64_t(over.left) + over.right - w) / 2;
        top = (int64_t(over.top) + over.bottom - h) / 2;
    }
    if (hasArea(screen)) {
        left = std::max<int64_t>(std::min<int64_t>(left, int64_t(screen.right) - w), screen.left);
        top = std::max<int64_t>(std::min<int64_t>(top, int64_t(screen.bottom) - h), screen.top);
    }
    // Without a usable screen nothing has bounded the edges, so they are limited before narrowing.
    const auto clamp32 = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return GIntRect(clamp32(left), clamp32(top), clamp32(left + w), clamp32(top + h));
}
