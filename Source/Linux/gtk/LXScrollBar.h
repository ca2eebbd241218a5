#pragma once
// The scroll bar drawn on the page (not a GTK widget): it scrolls, zooms and prints with its page
// object. It keeps the numbers and flags and draws a track with a thumb; the mouse is not handled yet.

#include "page/GXNativeScrollBar.h"

class LXScrollBar : public GXNativeScrollBar {
public:
    LXScrollBar() = default;
    ~LXScrollBar() override = default;
    void Draw(GXDrawingContext& context) override;
};

// Makes LXScrollBar the native scroll bar of every GXScrollBar.
void InstallScrollBars();
