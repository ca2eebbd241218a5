#pragma once
// The build-all test's rows of the multi-channel interfaces' sensor-setup windows.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> MultiChannelWindowRows();

} // namespace guidialog
