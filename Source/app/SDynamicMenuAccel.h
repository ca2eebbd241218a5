#pragma once
// A keyboard accelerator read from the menu file.

#include <cstdint>
#include <string>

struct SDynamicMenuAccel {
    std::wstring key;
    int32_t id = 0; // the command's numeric code; inside a menu item, the item's
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    bool virtualKey = false;
    bool noInvert = true;
};
