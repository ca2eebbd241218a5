#pragma once
// The scroll bar drawn on the page (not a GTK widget): it scrolls, zooms and prints with its page
// object, which hands it its presses, drags and releases in the object's own coordinates. It draws a
// trough with an arrow at each end and a thumb whose length shows the page's share of the range.
// A press on an arrow steps by one, on the trough by a page, once at once and again after 400 ms and
// then every 100 ms while the button is held; the thumb follows the pointer. Every value the bar sets
// itself is reported to the owner (XScrollBarChanged with the bar's id).
//
// The value runs from the minimum to maximum - page + 1 (the first unit of the last page), and the
// thumb's place is the value's share of that span, so the thumb stays under the pointer and its far
// end reaches the last value exactly, whatever the range (values are mapped in double precision).
//
// GUI thread only; the repeat timer is a timeout of the main loop.

#include "page/draw/GXNativeScrollBar.h"

#include <sigc++/connection.h>

#include <cstdint>

class LXScrollBar : public GXNativeScrollBar {
public:
    // The parts of the bar.
    enum : int32_t {
        kPartLeftArrow = 0,
        kPartRightArrow = 1,
        kPartUpArrow = 2,
        kPartDownArrow = 3,
        kPartThumb = 4,
        kPartPageLeft = 5,
        kPartPageRight = 6,
        kPartPageUp = 7,
        kPartPageDown = 8,
        kPartNone = 9,
    };

    LXScrollBar() = default;
    // Stops a running repeat timer.
    ~LXScrollBar() override;

    void Draw(GXDrawingContext& context) override;
    // Only while enabled: an arrow or the trough steps at once and starts the repeat timer; the
    // thumb is grabbed where it was hit.
    void OnMouseDown(const GXMouseEvent& event) override;
    // While the thumb is held: the value under the pointer, reported when it changed.
    void OnThumbDrag(const GXMouseEvent& event) override;
    // Ends the repeat and redraws the owner.
    void OnMouseUp() override;
    // One step of the pressed part, also the repeat timer's tick (the first ticks after the press
    // only count down); always true, so the timer goes on until the release.
    bool RepeatStep();

    // The largest value the bar sets itself: maximum - page + 1, not below the minimum.
    uint32_t GetLastValue() const;
    // Where the parts lie with the bounds as they are now (page units).
    GRect GetFirstArrowRect() const;
    GRect GetSecondArrowRect() const;
    GRect GetThumbRect() const;
    int32_t GetPressedPart() const { return fPressedPart; }
    bool IsRepeating() const { return fRepeatTimer.connected(); }

private:
    // The span between the two arrows.
    GRect TroughRect() const;
    double ThumbLength() const;
    // How far the thumb can move inside the trough.
    double Travel() const;
    void SetValueAndNotify(uint32_t value);
    void RedrawOwner();

    // One device pixel in page units, as of the last drawing.
    double fPixel = 1.0 / 72.0;
    int32_t fPressedPart = kPartNone;
    bool fTracking = false;
    int32_t fCountdown = 0;
    double fGrabOffset = 0.0;
    sigc::connection fRepeatTimer;
};

// Makes LXScrollBar the native scroll bar of every GXScrollBar.
void InstallScrollBars();
