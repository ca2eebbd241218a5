#pragma once
// The build-all test's rows of the thermometer options and the X and Y axis options windows.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> AxisAndThermometerRows();

} // namespace guidialog
