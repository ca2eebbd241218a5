#pragma once
// The build-all test's rows of the wait-for-disconnect window and the two windows about data stored
// on devices.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> RemoteDataRows();

} // namespace guidialog
