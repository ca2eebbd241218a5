// The law over every control of the options windows of the meters, the constant, the table, the text, the
// shapes, the text annotation and the page, under Xvfb (GuiOptionWindowControlLaw.h), with the controls of
// these windows the law does not drive.
#include "GuiOptionWindowControlLaw.h"

#include <gtest/gtest.h>

#include <vector>

using namespace optionwindows;

namespace {

// The controls of the family's windows the law does not drive, each with its reason.
const std::vector<SControlNotDriven> kControlsNotDriven = {
    {"IDD_ANIMATEDMETER_OPTIONS",
     "IDC_ANIMATEDMETER_FOOTPRINTINTERVAL",
     "enabled with footprints on",
     {"IDC_ANIMATEDMETER_FOOTPRINTS=on"}},
    {"IDD_ANIMATEDMETER_OPTIONS",
     "IDC_ANIMATEDMETER_VMAX",
     "enabled with equal spacing off",
     {"IDC_ANIMATEDMETER_ASYMMETRIC_SPACE=on"}},
    {"IDD_DIGITALMETER_OPTIONS",
     "IDC_METER_ALARM_ABOVE",
     "enabled with the alarm on",
     {"IDC_METER_ENABLE_ALARMS=on"}},
    {"IDD_DIGITALMETER_OPTIONS",
     "IDC_METER_ALARM_BELOW",
     "enabled with the alarm on",
     {"IDC_METER_ENABLE_ALARMS=on"}},
    {"IDD_DIGITALMETER_OPTIONS",
     "IDC_METER_ALARM_SOUND",
     "enabled with the alarm on",
     {"IDC_METER_ENABLE_ALARMS=on"}},
    {"IDD_DIGITALMETER_OPTIONS",
     "IDC_METER_ALARM_VALUE",
     "enabled with the alarm on",
     {"IDC_METER_ENABLE_ALARMS=on"}},
    {"IDD_TEXTANNOTATION_OPTIONS", "IDC_TEXTANNOTATION_RIGHT_YAXIS", "enabled on a graph with a right axis"},
    {"IDD_PAGE_OPTIONS",
     "IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO",
     "enabled with graph paper on",
     {"IDC_PAGE_OPTIONS_GRAPH_PAPER=on"}},
    {"IDD_PAGE_OPTIONS",
     "IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING",
     "enabled with graph paper on",
     {"IDC_PAGE_OPTIONS_GRAPH_PAPER=on"}},
};

class OptionWindowLawDisplays : public OptionWindowLawRows {};

TEST_P(OptionWindowLawDisplays, EveryControlOfTheWindowAppliesStaysAndIsUndone) {
    RunFamily("Displays", kControlsNotDriven);
}

INSTANTIATE_TEST_SUITE_P(Windows, OptionWindowLawDisplays, testing::ValuesIn(FamilyRows("Displays")),
                         RowName);

} // namespace
