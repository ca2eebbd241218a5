#pragma once
// The build-all test's rows of the sensor-parameter windows, the curve-fit step window and the two
// sensor conflict forms.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> SensorParameterRows();

} // namespace guidialog
