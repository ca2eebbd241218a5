// Options edits of text boxes, annotations, ovals and rectangles.
#include "page/GPage.h"

bool GPage::EditTextOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditTextAnnotationOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditOvalOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditRectOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}
