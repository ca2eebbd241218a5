#pragma once
// The build-all test's rows of the FFT and histogram options windows and the manual-fit options.

#include "GuiShippedDialogs.h"

#include <vector>

namespace guidialog {

std::vector<SShippedDialog> FFTHistogramRows();

} // namespace guidialog
