// The law over every control of the options windows of the analysis boxes and the document's constants, under
// Xvfb (GuiOptionWindowControlLaw.h), with the controls of these windows the law does not drive.
#include "GuiOptionWindowControlLaw.h"

#include <gtest/gtest.h>

#include <vector>

using namespace optionwindows;

namespace {

// The controls of the family's windows the law does not drive, each with its reason.
const std::vector<SControlNotDriven> kControlsNotDriven = {
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_EDITABLE0_BN", "pi is never editable"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_INCREMENT0_ED",
     "the first row is pi, which cannot be edited"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_NAME0_ED",
     "the first row is pi, which cannot be edited"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_UNITS0_ED",
     "the first row is pi, which cannot be edited"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_VALUE0_ED",
     "the first row is pi, which cannot be edited"},
    {"IDD_HELPER_INTERPCALC_OPTIONS", "IDC_INTERPCALC_CURVE_FIT", "the graph holds one fit to choose"},
    {"IDD_HELPER_CURVEFIT_OPTIONS", "IDC_CURVEFIT_UNCERTAINTY",
     "the uncertainty is offered for linear fits only: disabled for the boxes' own options"},
    {"IDD_HELPER_EXAMINE_OPTIONS", "IDC_EXAMINE_OPTIONS_FONT",
     "hidden: this platform names no fonts for the list"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_PARAMETER2_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_INCREMENT2_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_PARAMETER3_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_INCREMENT3_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_PARAMETER4_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_INCREMENT4_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_PARAMETER5_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_INCREMENT5_ED",
     "hidden: a line has two coefficients"},
};

// Adds nothing to the base fixture, but gives this family a GoogleTest suite of its own. An
// instantiation feeds its rows to every TEST_P of its suite, so if two families shared
// OptionWindowLawRows directly, each test body would also run on the other family's rows.
class OptionWindowLawAnalysisBoxes : public OptionWindowLawRows {};

// The body runs once for each row the instantiation below supplies, and GoogleTest builds a new
// fixture object each time, so members set for one window do not carry over to the next.
TEST_P(OptionWindowLawAnalysisBoxes, EveryControlOfTheWindowAppliesStaysAndIsUndone) {
    // The whole exclusion list goes in for every row. Its entries span several dialogs, so the
    // first string of an entry is what ties a control to its window.
    RunFamily("AnalysisBoxes", kControlsNotDriven);
}

// The family name here must match the one given to RunFamily, since no shared constant links the
// two literals. RowName supplies the last part of each test's name, which must be unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(Windows, OptionWindowLawAnalysisBoxes,
                         testing::ValuesIn(FamilyRows("AnalysisBoxes")), RowName);

} // namespace
