#pragma once
// The build-all test's rows of the firmware-update, GPS retrieval and web map windows.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> GPSFirmwareRows();

} // namespace guidialog
