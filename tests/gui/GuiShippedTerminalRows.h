#pragma once
// The build-all test's row of the handheld unit's terminal.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> TerminalRows();

} // namespace guidialog
