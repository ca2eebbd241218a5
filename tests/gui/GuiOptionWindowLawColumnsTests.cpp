// The law over every control of the options windows of the columns and data sets, under Xvfb
// (GuiOptionWindowControlLaw.h), with the controls of these windows the law does not drive.
#include "GuiOptionWindowControlLaw.h"

#include <gtest/gtest.h>

#include <vector>

using namespace optionwindows;

namespace {

// The controls of the family's windows the law does not drive, each with its reason.
const std::vector<SControlNotDriven> kControlsNotDriven = {
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_LABELS_AND_UNITS", "a group frame around the name and units"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_GENERATE_COLUMN",
     "generates values into the column once, after asking: a command, not an option that stays"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_GENERATE_TYPE", "enabled with generating values on"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_CONTROL1_EDIT", "enabled with generating values on"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_CONTROL2_EDIT", "enabled with generating values on"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_CONTROL3_EDIT", "enabled with generating values on"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_CONTROL1_COMBO", "shown for a kind of values generated"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_SHOW_LIVEREADOUTS", "shown for a sensor's column"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_TIME_OF_DAY_FORMAT", "shown for a time-of-day column"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_UNITS_COMBO", "shown for a sensor's column with other units"},
    {"IDD_DATA_SETS", "IDC_DATASETS_ADD_TO_NEW", "shown for a new column"},
    {"IDD_DATA_SETS", "IDC_DATASETS_ADD_TO_NEW_BOX", "a group frame, shown for a new column"},
    {"IDD_DATA_SETS", "IDC_DATASETS_NEW_DATASET_NAME", "shown for a new column"},
    {"IDD_COLUMN_OPTIONS_PAGE",
     "IDC_COLUMN_OPTIONS_ERROR_BAR_CONSTANT_EDIT",
     "enabled with error bars on",
     {"IDC_COLUMN_OPTIONS_ERROR_BAR_CALCULATIONS_CB=on"}},
    {"IDD_COLUMN_OPTIONS_PAGE",
     "IDC_COLUMN_OPTIONS_ERROR_BAR_CONSTANT_RADIO",
     "enabled with error bars on",
     {"IDC_COLUMN_OPTIONS_ERROR_BAR_CALCULATIONS_CB=on"}},
    {"IDD_COLUMN_OPTIONS_PAGE",
     "IDC_COLUMN_OPTIONS_ERROR_BAR_FIXED_VALUE_RADIO",
     "enabled with error bars on",
     {"IDC_COLUMN_OPTIONS_ERROR_BAR_CALCULATIONS_CB=on"}},
    {"IDD_COLUMN_OPTIONS_PAGE",
     "IDC_COLUMN_OPTIONS_ERROR_BAR_PERCENTAGE_RADIO",
     "enabled with error bars on",
     {"IDC_COLUMN_OPTIONS_ERROR_BAR_CALCULATIONS_CB=on"}},
    {"IDD_COLUMN_OPTIONS_PAGE",
     "IDC_COLUMN_OPTIONS_ERROR_BAR_USE_COLUMN_COMBO",
     "enabled with error bars from a column",
     {"IDC_COLUMN_OPTIONS_ERROR_BAR_CALCULATIONS_CB=on", "IDC_COLUMN_OPTIONS_ERROR_BAR_USE_COLUMN_RADIO=on"}},
    {"IDD_COLUMN_OPTIONS_PAGE",
     "IDC_COLUMN_OPTIONS_ERROR_BAR_USE_COLUMN_RADIO",
     "enabled with error bars on",
     {"IDC_COLUMN_OPTIONS_ERROR_BAR_CALCULATIONS_CB=on"}},
    {"IDD_COLUMN_OPTIONS_PAGE",
     "IDC_COLUMN_OPTIONS_PP_USE_COLUMN_COMBO",
     "enabled with point protectors from a column",
     {"IDC_COLUMN_OPTIONS_PP_USECOLUMN_RADIO=on"}},
    {"IDD_CALCULATED_COLUMN", "IDC_CALC_COLUMN_ADDTOALL_SIMILAR_DATASETS", "enabled for a new column only"},
    {"IDD_CALCULATED_COLUMN", "IDC_CALC_COLUMN_DESTINATION_DATASET_NAME", "enabled for a new column only"},
};

// The suite name must be unique across the whole test program. The unnamed namespace keeps the C++
// class local to this file, but GoogleTest registers suites by their name as text, and it rejects
// two different fixture classes under one name.
class OptionWindowLawColumns : public OptionWindowLawRows {};

// One row is one test, so a failure is reported against its own row and the remaining rows still
// run.
TEST_P(OptionWindowLawColumns, EveryControlOfTheWindowAppliesStaysAndIsUndone) {
    // The list is read when the test runs, after the namespace-scope vector has been built. Some
    // entries end with settings written as control=on, and one control can need several: the combo
    // for error bars from a column lists both the calculations check box and the use-column radio,
    // while the constant's edit lists the check box alone. A new entry for a control that depends
    // on another should name each such setting in the same form.
    RunFamily("Columns", kControlsNotDriven);
}

// GoogleTest evaluates FamilyRows while it registers the tests, before any fixture exists, so the
// rows cannot depend on state that a fixture sets up. ValuesIn makes one test per row, named
// Windows/OptionWindowLawColumns, then the test's name, then the text from RowName. Changing the
// prefix or the class name therefore changes what a test filter has to match.
INSTANTIATE_TEST_SUITE_P(Windows, OptionWindowLawColumns, testing::ValuesIn(FamilyRows("Columns")), RowName);

} // namespace
