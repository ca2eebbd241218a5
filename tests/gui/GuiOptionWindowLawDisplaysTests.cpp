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
    {"IDD_ANIMATEDMETER_OPTIONS", "IDC_ANIMATEDMETER_FOOTPRINTINTERVAL", "enabled with footprints on"},
    {"IDD_ANIMATEDMETER_OPTIONS", "IDC_ANIMATEDMETER_VMAX", "enabled with equal spacing off"},
    {"IDD_CONSTANT_OPTS", "IDC_PARAMETER_CONTROL_INCREMENT_ED", "the constant shown (pi) cannot be edited"},
    {"IDD_CONSTANT_OPTS", "IDC_PARAMETER_CONTROL_VALUE_ED", "the constant shown (pi) cannot be edited"},
    {"IDD_DIGITALMETER_OPTIONS", "IDC_METER_ALARM_ABOVE", "enabled with the alarm on"},
    {"IDD_DIGITALMETER_OPTIONS", "IDC_METER_ALARM_BELOW", "enabled with the alarm on"},
    {"IDD_DIGITALMETER_OPTIONS", "IDC_METER_ALARM_SOUND", "enabled with the alarm on"},
    {"IDD_DIGITALMETER_OPTIONS", "IDC_METER_ALARM_VALUE", "enabled with the alarm on"},
    {"IDD_TEXTANNOTATION_OPTIONS", "IDC_TEXTANNOTATION_RIGHT_YAXIS", "enabled on a graph with a right axis"},
    {"IDD_PAGE_OPTIONS", "IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO", "enabled with graph paper on"},
    {"IDD_PAGE_OPTIONS", "IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING", "enabled with graph paper on"},
};

class OptionWindowLawDisplays : public OptionWindowLawRows {};

TEST_P(OptionWindowLawDisplays, EveryControlOfTheWindowAppliesStaysAndIsUndone) {
    RunFamily("Displays", kControlsNotDriven);
}

INSTANTIATE_TEST_SUITE_P(Windows, OptionWindowLawDisplays, testing::ValuesIn(FamilyRows("Displays")),
                         RowName);

} // namespace
