// Options edits of constants and animated displays.
#include "page/GPage.h"

bool GPage::EditConstantOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditAnimatedMeterOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}
