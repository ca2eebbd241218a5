#pragma once
// The build-all test's rows of the device tools: the remote set-ups and the digital-out line.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> DeviceToolRows();

} // namespace guidialog
