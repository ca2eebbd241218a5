// Options edits of the examine, statistics, integral and interpolation boxes.
#include "page/GPage.h"

bool GPage::EditHelperExamineOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditHelperDataStatisticsOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditHelperDataIntegralOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditHelperDataInterpCalcOptions(const std::vector<GUIObject*>& /*objects*/, bool /*recordUndo*/) {
    return false;
}
