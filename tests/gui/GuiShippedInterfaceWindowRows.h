#pragma once
// The build-all test's rows of the sensor-setup windows of the single-channel devices and of the
// wireless dynamics sensor.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> InterfaceWindowRows();

} // namespace guidialog
