#pragma once
// A desktop font of no size: a theme's gtkrc style or the desktop's font name may give the widgets a
// font of size 0 ("Sans 0"), at which GTK draws every label, the menu bar's titles among them, as
// nothing. Such a font is given GTK's own default size in its family, for every widget.
//
// GUI thread only.
#include <string>

class LXDesktopFontSize {
public:
    // GTK's own default size of the desktop's font, in points.
    static constexpr int kDefaultPoints = 10;
    // Gives the widgets the font's family at the default size when the font they are given has no size;
    // true when it did.
    static bool GiveASize();
    // The font a label in a window is given, as its style has it ("Sans 0").
    static std::string GivenFont();
};
