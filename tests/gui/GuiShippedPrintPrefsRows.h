#pragma once
// The build-all test's rows of the print options and preferences windows.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> PrintAndPrefsRows();

} // namespace guidialog
