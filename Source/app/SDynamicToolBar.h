#pragma once
// A named tool bar read from the menu file.

#include "app/SDynamicToolBarItem.h"

#include <string>
#include <vector>

struct SDynamicToolBar {
    std::wstring name; // the "ToolBarName" value as written
    std::vector<SDynamicToolBarItem> items;
};
