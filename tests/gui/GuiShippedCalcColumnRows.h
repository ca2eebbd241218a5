#pragma once
// The build-all test's rows of the calculated-column window: its frame's buttons and its two pages.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> CalcColumnRows();

} // namespace guidialog
