// Options edits of digital meters, thermometers and gauges.
#include "page/GPage.h"

bool GPage::EditDigitalMeterOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditThermometerOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}

bool GPage::EditGaugeOptions(const std::vector<GUIObject*>& /*objects*/) {
    return false;
}
