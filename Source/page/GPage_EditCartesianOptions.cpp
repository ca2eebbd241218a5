// Options edits of Cartesian graphs and their axes.
#include "page/GPage.h"

bool GPage::EditGraphCartesianOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditGraphXAxisOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditGraphYAxisOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}
