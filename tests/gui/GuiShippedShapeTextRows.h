#pragma once
// The build-all test's rows of the options windows of shapes, pages, page information, text
// annotations and texts.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> ShapeAndTextOptionRows();

} // namespace guidialog
