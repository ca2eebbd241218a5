#pragma once
// One entry of a menu read from the menu file: a plain item, a sub-menu with its entries, or a
// separator (empty texts, id 0, only the separator flag).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDynamicMenuItem {
    std::wstring name;   // text of the "MenuName" key; empty without one
    std::wstring idText; // the command code
    std::wstring hotKey; // the last present of the general, Mac and Linux hot keys
    int32_t id = 0;      // numeric form of the code
    bool dynamic = false;
    bool popup = false;
    bool hidden = false;
    bool separator = false;
    bool toggle = false;
    std::vector<std::unique_ptr<SDynamicMenuItem>> children; // a sub-menu's entries in file order
};

using SDynamicMenuList = std::vector<std::unique_ptr<SDynamicMenuItem>>;
