#pragma once
// The options of math-constant controls as their options dialog edits them: which constant they show,
// the font, the text colour and the background. A known flag precedes each entry: false when the
// selected controls differ in it (nothing is applied then).

#include "core/GXColor.h"

#include <string>

struct SGUIConstantDlgOptions {
    bool constantKnown = false;
    std::wstring constantName;
    bool fontKnown = false;
    std::wstring fontFamily;
    bool boldKnown = false;
    bool bold = false;
    bool italicKnown = false;
    bool italic = false;
    bool textColorKnown = false;
    GXColor textColor;
    bool backColorKnown = false; // covers the colour and the transparent flag
    GXColor backColor;
    bool backTransparent = false;
};
