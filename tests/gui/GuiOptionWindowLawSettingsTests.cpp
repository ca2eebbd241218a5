// The law over every control of the options windows of the document's file settings, the print options, the
// preferences and the collection set-up, under Xvfb (GuiOptionWindowControlLaw.h), with the controls of these
// windows the law does not drive.
#include "GuiOptionWindowControlLaw.h"

#include <gtest/gtest.h>

#include <vector>

using namespace optionwindows;

namespace {

// Each of the five mode pages places its own mode combo, so five entries share this reason.
// Choosing another mode would replace the page under test. InCollectionMode drives the combo
// instead while it sets up a row: with mode 0 shown and mode 3 wanted, it sets control 2349 + 0 to
// index 3 and presses OK, and it returns null if the mode did not take.
const char kModeChoice[] =
    "chooses the collection mode: the window opens on that mode's pages, the mode's own row";
// The controls of the family's windows the law does not drive, each with its reason.
const std::vector<SControlNotDriven> kControlsNotDriven = {
    {"IDD_FILE_SETTINGS", "IDC_FILE_SETTINGS_GRAPH_MATCH_CONSTANT", "enabled with graph match shown"},
    {"IDD_FILE_SETTINGS", "IDC_FILE_SETTINGS_GRAPH_MATCH_LINEAR", "enabled with graph match shown"},
    {"IDD_FILE_SETTINGS", "IDC_FILE_SETTINGS_GRAPH_MATCH_QUADRATIC", "enabled with graph match shown"},
    {"IDD_FILE_SETTINGS", "IDC_GRAPH_MATCH_NUM_SECTIONS", "enabled with graph match shown"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_NAME", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_COMMENT", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_DATE", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_FILE_NAME", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_PAGE_NUMBER", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_PAGE_TITLE", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_PRINTOPTIONS_PRINT_RAINBOW_CB", "shown for a document with a rainbow graph"},
    {"IDD_USER_PREFERENCES", "IDC_PREFS_STARTUP_FILENEW", "enabled with a start-up file on"},
    {"IDD_USER_PREFERENCES", "IDC_PREFS_STARTUP_READONLY", "enabled with a start-up file on"},
    {"IDD_COLLECTION_PAGE0", "IDC_PAGE0_COLLECTION_MODE_COMBO", kModeChoice},
    {"IDD_COLLECTION_PAGE1", "IDC_PAGE1_COLLECTION_MODE_COMBO", kModeChoice},
    {"IDD_COLLECTION_PAGE2", "IDC_PAGE2_COLLECTION_MODE_COMBO", kModeChoice},
    {"IDD_COLLECTION_PAGE3", "IDC_PAGE3_COLLECTION_MODE_COMBO", kModeChoice},
    {"IDD_COLLECTION_PAGE4", "IDC_PAGE4_COLLECTION_MODE_COMBO", kModeChoice},
    {"IDD_COLLECTION_PAGE0", "IDC_DATACOLLECT_TIME_SLIDER_GROUPBOX",
     "a group frame around the sampling rate"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_STARTWHEN_ST", "a group frame around the sensor condition"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_KEYBOARD_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_SENSOR_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_SENSOR_COMBO", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_INCREASING_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_DECREASING_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_MANUAL_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_VALUE_ET", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_CONSTANT_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_CONSTANT_COMBO", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET", "enabled with triggering on"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_NUMCOLS_COMBO",
     "raised alone it adds a column with no name: the window asks for one"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL2_NAME_ET", "enabled with two columns or more"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL2_SHORTNAME_ET", "enabled with two columns or more"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL2_UNITS_ET", "enabled with two columns or more"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL3_NAME_ET", "enabled with three columns"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL3_SHORTNAME_ET", "enabled with three columns"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL3_UNITS_ET", "enabled with three columns"},
    {"IDD_COLLECTION_PAGE2", "IDC_DATACOLLECT_SELECT_TIMEUNITS_COMBO", "enabled with the time recorded"},
    {"IDD_COLLECTION_PAGE3", "IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET",
     "enabled with the collection ending after a number of events"},
};

// A fixture class apart from the graphs' one, so that only the rows of the settings family are
// instantiated for the test below.
class OptionWindowLawSettings : public OptionWindowLawRows {};

// The windows listed above record no undo step, so their set-ups all supply keep, which takes the
// state first and returns the function that puts it back. File and collection settings go back
// through the window's own command, with the dialog answered by the saved record. Preferences are
// written back to their file and then loaded again, since restoring the file alone would leave the
// running program with the changed values.
TEST_P(OptionWindowLawSettings, EveryControlOfTheWindowAppliesStaysAndIsUndone) {
    // LayoutControls leaves out only names that begin with IDC_STATIC. The two group frames,
    // IDC_DATACOLLECT_TIME_SLIDER_GROUPBOX and IDC_DATACOLLECT_TRIG_STARTWHEN_ST, pass that filter
    // although there is nothing in them to set, which is why they need entries. No entry in this
    // list names settings that would enable its control; the reason stands alone.
    RunFamily("Settings", kControlsNotDriven);
}

// The collection window has one row for each mode, and the time mode's row also covers
// IDD_TRIGGERING, because its set-up adds two sensors that can trigger. RowName has to give every
// row a different name made of letters, digits and underscores, or googletest rejects the
// instantiation.
INSTANTIATE_TEST_SUITE_P(Windows, OptionWindowLawSettings, testing::ValuesIn(FamilyRows("Settings")),
                         RowName);

} // namespace
