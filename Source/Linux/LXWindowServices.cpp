// The installed main window and the fitting of a stored rectangle to the screen. Kept apart from the
// application controller's window operations, so that the shell's services can reach the window
// without them.
#include "Linux/LXWindowServices.h"

#include <algorithm>
#include <cstdlib>

namespace {
LXWindowServices* gServices = nullptr;
} // namespace

LXWindowServices* GetWindowServices() {
    return gServices;
}

void SetWindowServices(LXWindowServices* services) {
    gServices = services;
}

GIntRect FitRectToScreen(const GIntRect& rect, const GIntRect& screen) {
    const int64_t screenWidth = std::max<int64_t>(0, int64_t(screen.right) - screen.left);
    const int64_t screenHeight = std::max<int64_t>(0, int64_t(screen.bottom) - screen.top);
    const int64_t width = std::min<int64_t>(
        std::max<int64_t>(std::llabs(int64_t(rect.right) - rect.left), kMinimumWindowWidth), screenWidth);
    const int64_t height = std::min<int64_t>(
        std::max<int64_t>(std::llabs(int64_t(rect.bottom) - rect.top), kMinimumWindowHeight), screenHeight);
    const int64_t left =
        std::clamp<int64_t>(std::min(rect.left, rect.right), screen.left, screen.right - width);
    const int64_t top =
        std::clamp<int64_t>(std::min(rect.top, rect.bottom), screen.top, screen.bottom - height);
    return GIntRect(int32_t(left), int32_t(top), int32_t(left + width), int32_t(top + height));
}

GIntRect FirstStartRect(const GIntRect& screen) {
    const int32_t left = screen.left + (screen.right - screen.left - kFirstStartWindowWidth) / 2;
    const int32_t top = screen.top + (screen.bottom - screen.top - kFirstStartWindowHeight) / 2;
    return FitRectToScreen(GIntRect(left, top, left + kFirstStartWindowWidth, top + kFirstStartWindowHeight),
                           screen);
}
