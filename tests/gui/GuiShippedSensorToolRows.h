#pragma once
// The build-all test's rows of the sensor tools and the sensor calibration window.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> SensorToolRows();

} // namespace guidialog
