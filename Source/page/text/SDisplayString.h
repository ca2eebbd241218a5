#pragma once
// One label of a row of labels: its text, colour and measured size (page units).

#include "core/GXColor.h"

#include <string>

struct SDisplayString {
    std::wstring text;
    GXColor color;
    double width = 0.0;
    double height = 0.0;
};
