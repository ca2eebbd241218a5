#pragma once
// The build-all test's rows of the handheld's windows, each built on a stand-in handheld.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> HandheldRows();

} // namespace guidialog
