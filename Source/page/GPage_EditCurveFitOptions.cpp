// Options edits of curve-fit boxes.
#include "page/GPage.h"

bool GPage::EditHelperDataCurveFitOptions(const std::vector<GUIObject*>& /*objects*/, bool /*linearFit*/) {
    return false;
}
