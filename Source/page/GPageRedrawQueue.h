#pragma once
// The program-wide queue of page areas waiting to be redrawn. Page code asks for a rectangle in page
// units; it is converted at once to pixels of the page's view and kept in one list shared by all
// pages. The shown page's flush timer (every 100 ms) hands the whole list to the view only once the
// view has rested for the draw time-out since it last finished drawing, so that many requests between
// two flushes cost one redraw. A full synchronous update of the display is forced at most once a
// second.
//
// GUI thread only.

#include "core/GRect.h"

#include <cstdint>
#include <vector>

class GPage;

// A rectangle in pixels of a page's view: its top-left corner and its size.
struct SDeviceRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class GPageRedrawQueue {
public:
    // Appends the page's logical rectangle, in pixels of its view (one pixel more on the left and
    // top, two on the right and bottom); nothing without a view or for a rectangle that does not map
    // to finite pixels.
    static void Queue(const GPage& page, const GRect& logical);
    // Hands the queue to the page's view and empties it, when the view has rested for the draw
    // time-out; otherwise, or when the view cannot take it, the queue is kept.
    static void Flush(GPage& page);
    // Hands the queue to the page's view without waiting for the time-out and has the display
    // redraw it at once; false when the view cannot take it.
    static bool FlushNow(GPage& page);
    // Whether the draw time-out has passed since the given time (unsigned milliseconds).
    static bool DrawTimeoutElapsed(uint32_t lastDrawTime);
    // The draw time-out in milliseconds: the resource IDSX_LINUX_DRAW_TIMEOUT (10 by default), read
    // once.
    static uint32_t GetDrawTimeout();

    // The clock of the queue (OSGetTickCountMS unless a test sets its own).
    static uint32_t Now();
    using TickClock = uint32_t (*)();
    // Installs a clock (null: the real one) and answers the previous one.
    static TickClock SetClockForTesting(TickClock clock);

    static const std::vector<SDeviceRect>& GetPending();
    // Empties the queue and forgets the time of the last forced update and the time-out read (tests).
    static void ResetForTesting();
};
