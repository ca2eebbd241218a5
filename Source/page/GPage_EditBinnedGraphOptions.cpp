// Options edits of histogram and FFT graphs and of legends.
#include "page/GPage.h"

bool GPage::EditGraphHistogramOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditGraphFFTOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditHelperLegendOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}
