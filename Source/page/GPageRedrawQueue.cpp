// The program-wide redraw queue of the pages and its flush.
#include "page/GPageRedrawQueue.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSThreads.h"
#include "page/GPage.h"
#include "page/GPageViewHost.h"

#include <cmath>
#include <limits>

namespace {

// Least time between two forced updates made by Flush; the comparison is strict, so exactly 1000
// ms is still too early.
constexpr uint32_t kForcedUpdatePeriodMS = 1000;

// Entries do not name their page: a flush hands them all to the view of the page it is given.
std::vector<SDeviceRect> gPending;
GPageRedrawQueue::TickClock gClock = nullptr;
bool gTimeoutRead = false;
uint32_t gDrawTimeout = 10;
uint32_t gLastForcedUpdate = 0;

// Truncated toward zero; false for a value that is not finite or lies outside 32 bits.
bool ToPixel(double value, int32_t& pixel) {
    // The limits are one beyond the 32-bit range because the cast drops the fraction: 2147483647.5
    // still gives 2147483647. A cast from outside would be undefined behaviour.
    if (!std::isfinite(value) || value <= double(std::numeric_limits<int32_t>::min()) - 1.0 ||
        value >= double(std::numeric_limits<int32_t>::max()) + 1.0)
        return false;
    pixel = static_cast<int32_t>(value);
    return true;
}

} // namespace

void GPageRedrawQueue::Queue(const GPage& page, const GRect& logical) {
    GPageViewHost* views = GetPageViewHost();
    if (views == nullptr)
        return;
    // Only the size of the view is used, not its position, so the pixels count from the view's own
    // corner. A page 8 units wide in a view of 800 pixels turns left 2 and right 4 into 800*2/8-1
    // = 199 and 800*4/8+2 = 402, a width of 203.
    const GRect device = views->GetPageViewRect(page);
    const GRect frame = page.GetPageBounds();
    const double wd = std::fabs(device.right - device.left), hd = std::fabs(device.bottom - device.top);
    const double wl = std::fabs(frame.right - frame.left), hl = std::fabs(frame.bottom - frame.top);
    // Written as negated comparisons so that a NaN size is turned away together with zero; the
    // divisions below need this.
    if (!(wd > 0.0) || !(hd > 0.0) || !(wl > 0.0) || !(hl > 0.0))
        return;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!ToPixel(wd * (logical.left - frame.left) / wl - 1.0, x0) ||
        !ToPixel(hd * (logical.top - frame.top) / hl - 1.0, y0) ||
        !ToPixel(wd * (logical.right - frame.left) / wl + 2.0, x1) ||
        !ToPixel(hd * (logical.bottom - frame.top) / hl + 2.0, y1))
        return;
    // The differences are formed in 64 bits: two edges far apart would overflow a 32-bit size.
    const int64_t width = int64_t(x1) - x0, height = int64_t(y1) - y0;
    if (width > std::numeric_limits<int32_t>::max() || height > std::numeric_limits<int32_t>::max() ||
        width < std::numeric_limits<int32_t>::min() || height < std::numeric_limits<int32_t>::min())
        return;
    gPending.push_back(SDeviceRect{x0, y0, int32_t(width), int32_t(height)});
}

void GPageRedrawQueue::Flush(GPage& page) {
    GPageViewHost* views = GetPageViewHost();
    if (views == nullptr || gPending.empty() || !page.OSDrawTimeoutElapsed())
        return;
    // On refusal the list and the forced-update time stay as they are, and a later flush tries
    // again.
    if (!views->InvalidatePageViewRects(page, gPending))
        return;
    const uint32_t now = Now();
    // Unsigned subtraction survives the wrap of the counter: from 4294967290 to 1000 gives 1006.
    if (now - gLastForcedUpdate > kForcedUpdatePeriodMS) {
        views->ProcessAllUpdates();
        gLastForcedUpdate = now;
    }
    gPending.clear();
}

bool GPageRedrawQueue::FlushNow(GPage& page) {
    GPageViewHost* views = GetPageViewHost();
    if (views == nullptr || gPending.empty() || !views->InvalidatePageViewRects(page, gPending))
        return false;
    // Emptied before the synchronous redraw, so a rectangle queued during that redraw waits for
    // the next flush.
    gPending.clear();
    views->ProcessAllUpdates();
    return true;
}

uint32_t GPageRedrawQueue::GetDrawTimeout() {
    if (!gTimeoutRead) {
        gTimeoutRead = true;
        // NaN fails the range test as well and gives 10; a fraction is cut, 12.7 to 12.
        const double read = GetStringNumberByKey(L"IDSX_LINUX_DRAW_TIMEOUT", 10.0);
        // A negative or absurd value from the resource file would stop or never start the flushes.
        gDrawTimeout = read >= 0.0 && read < 60000.0 ? static_cast<uint32_t>(read) : 10;
    }
    return gDrawTimeout;
}

bool GPageRedrawQueue::DrawTimeoutElapsed(uint32_t lastDrawTime) {
    const uint32_t timeout = GetDrawTimeout();
    return Now() - lastDrawTime >= timeout;
}

uint32_t GPageRedrawQueue::Now() {
    return gClock != nullptr ? gClock() : OSGetTickCountMS();
}

GPageRedrawQueue::TickClock GPageRedrawQueue::SetClockForTesting(TickClock clock) {
    const TickClock previous = gClock;
    gClock = clock;
    return previous;
}

const std::vector<SDeviceRect>& GPageRedrawQueue::GetPending() {
    return gPending;
}

void GPageRedrawQueue::ResetForTesting() {
    gPending.clear();
    // The next GetDrawTimeout reads the resource again. An installed test clock stays in place.
    gTimeoutRead = false;
    gLastForcedUpdate = 0;
}
