#pragma once
// The build-all test's rows of the data-side windows: the manual column's frame and three pages, the
// table options, the sort window and the replay window.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> DataWindowRows();

} // namespace guidialog
