#pragma once
// The scroll bar drawn on the page (not a GTK widget): it scrolls, zooms and prints with its page
// object. This form keeps the numbers and flags; its drawing and mouse handling come with the table.

#include "page/GXNativeScrollBar.h"

class LXScrollBar : public GXNativeScrollBar {
public:
    LXScrollBar() = default;
    ~LXScrollBar() override = default;
};

// Makes LXScrollBar the native scroll bar of every GXScrollBar.
void InstallScrollBars();
