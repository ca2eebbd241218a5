// Options edits of data tables.
#include "page/GPage.h"

bool GPage::EditTableOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}
