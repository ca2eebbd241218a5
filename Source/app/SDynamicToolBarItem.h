#pragma once
// One button or separator of a tool bar read from the menu file.

#include <cstdint>
#include <string>
#include <vector>

struct SDynamicToolBarItem {
    std::wstring label;      // text of the "ToolBarLabel" key
    std::wstring tooltip;    // text of the "ToolTip" key
    std::wstring tooltipKey; // the "ToolTip" key itself
    int32_t id = 0;
    bool separator = false;
    std::vector<int32_t> firstIDs; // from the id index, which stays empty
    std::vector<int32_t> secondIDs;
    std::wstring iconFile;
    bool conditional = false; // shown only while its command says so
};
