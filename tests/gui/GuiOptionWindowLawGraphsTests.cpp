// The law over every control of the options windows of the Cartesian, histogram and FFT graphs and the axes,
// under Xvfb (GuiOptionWindowControlLaw.h), with the controls of these windows the law does not drive.
#include "GuiOptionWindowControlLaw.h"

#include <gtest/gtest.h>

#include <vector>

using namespace optionwindows;

namespace {

// The controls of the family's windows the law does not drive, each with its reason.
const std::vector<SControlNotDriven> kControlsNotDriven = {
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS", "IDC_AXISOPTIONS_DOUBLEYAXIS_CB",
     "turned on alone it has no column for the right axis: the window asks to turn it off again"},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS",
     "IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO",
     "enabled with the right axis on",
     {"IDC_AXISOPTIONS_DOUBLEYAXIS_CB=on", "IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER=Time"}},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS",
     "IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED",
     "enabled with the right axis on",
     {"IDC_AXISOPTIONS_DOUBLEYAXIS_CB=on", "IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER=Time",
      "IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO=Manual"}},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS",
     "IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED",
     "enabled with the right axis on",
     {"IDC_AXISOPTIONS_DOUBLEYAXIS_CB=on", "IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER=Time",
      "IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO=Manual"}},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS",
     "IDC_AXISOPTIONS_DOUBLE_YLABEL_ED",
     "enabled with the right axis on",
     {"IDC_AXISOPTIONS_DOUBLEYAXIS_CB=on", "IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER=Time"}},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS",
     "IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB",
     "enabled with the right axis on",
     {"IDC_AXISOPTIONS_DOUBLEYAXIS_CB=on", "IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER=Time"}},
    {"IDD_GRAPH_FFT_OPTIONS",
     "IDC_FFT_FFT_MAX",
     "enabled with manual scaling of the amplitude",
     {"IDC_FFT_FFT_SCALING=Manual"}},
    {"IDD_GRAPH_FFT_OPTIONS",
     "IDC_FFT_FFT_MIN",
     "enabled with manual scaling of the amplitude",
     {"IDC_FFT_FFT_SCALING=Manual"}},
    {"IDD_GRAPH_FFT_OPTIONS",
     "IDC_FFT_FREQ_MAX",
     "enabled with manual scaling of the frequency",
     {"IDC_FFT_FREQ_SCALING=Manual"}},
    {"IDD_GRAPH_FFT_OPTIONS",
     "IDC_FFT_FREQ_MIN",
     "enabled with manual scaling of the frequency",
     {"IDC_FFT_FREQ_SCALING=Manual"}},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_OPTIONS_PEAK_FREQUENCY", "enabled with a column transformed"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_OPTIONS_SELECTED_REGION",
     "turned on alone it needs the region's start and end typed: the window asks for them"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_OPTIONS_SELECTED_REGION_END", "enabled with the selected region on"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_OPTIONS_SELECTED_REGION_START", "enabled with the selected region on"},
    {"IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS",
     "IDC_BINAXIS_MAX",
     "enabled with manual scaling of the bins",
     {"IDC_BINAXIS_AUTOSCALE=Manual"}},
    {"IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS",
     "IDC_BINAXIS_MIN",
     "enabled with manual scaling of the bins",
     {"IDC_BINAXIS_AUTOSCALE=Manual"}},
    {"IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS",
     "IDC_COUNTSAXIS_MAX",
     "enabled with manual scaling of the counts",
     {"IDC_COUNTSAXIS_AUTOSCALE=Manual"}},
    {"IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS",
     "IDC_COUNTSAXIS_MIN",
     "enabled with manual scaling of the counts",
     {"IDC_COUNTSAXIS_AUTOSCALE=Manual"}},
    {"IDD_DOUBLEYAXISOPTIONS", "IDC_DOUBLEYAXIS_CHECK",
     "turned on alone it has no column for the right axis: the window asks to turn it off again"},
    {"IDD_DOUBLEYAXISOPTIONS",
     "IDC_DOUBLEYAXIS_LABEL_ED",
     "enabled with the right axis on",
     {"IDC_DOUBLEYAXIS_CHECK=on", "IDC_DOUBLEYAXIS_DATA_BROWSER=Time"}},
    {"IDD_DOUBLEYAXISOPTIONS",
     "IDC_DOUBLEYAXIS_AUTOSCALE_COMBO",
     "enabled with the right axis on",
     {"IDC_DOUBLEYAXIS_CHECK=on", "IDC_DOUBLEYAXIS_DATA_BROWSER=Time"}},
    {"IDD_DOUBLEYAXISOPTIONS",
     "IDC_RIGHTYAXIS_LOG_CB",
     "enabled with the right axis on",
     {"IDC_DOUBLEYAXIS_CHECK=on", "IDC_DOUBLEYAXIS_DATA_BROWSER=Time"}},
    {"IDD_DOUBLEYAXISOPTIONS",
     "IDC_DOUBLEYAXIS_MAX_ED",
     "enabled with the right axis on",
     {"IDC_DOUBLEYAXIS_CHECK=on", "IDC_DOUBLEYAXIS_DATA_BROWSER=Time",
      "IDC_DOUBLEYAXIS_AUTOSCALE_COMBO=Manual"}},
    {"IDD_DOUBLEYAXISOPTIONS",
     "IDC_DOUBLEYAXIS_MIN_ED",
     "enabled with the right axis on",
     {"IDC_DOUBLEYAXIS_CHECK=on", "IDC_DOUBLEYAXIS_DATA_BROWSER=Time",
      "IDC_DOUBLEYAXIS_AUTOSCALE_COMBO=Manual"}},
};

// The empty subclass gives this family a suite of its own. googletest runs every TEST_P of a
// fixture class with every instantiation of that class, so if both families used
// OptionWindowLawRows directly, each family's test would also be given the other's rows. The suite
// name must stay unique in the test program, as the unnamed namespace does not hide it from
// googletest.
class OptionWindowLawGraphs : public OptionWindowLawRows {};

// The set-ups of the windows listed above leave both kept and keep null. Kept() therefore reads
// the document's whole written form, with the modification times emptied, and the way back is the
// program's undo. Undo may rebuild objects, so code added here should hold an ID rather than a
// pointer, as Graph() and OpenWindow do.
TEST_P(OptionWindowLawGraphs, EveryControlOfTheWindowAppliesStaysAndIsUndone) {
    // An entry names the layout that places the control, not the window's first layout: the
    // Cartesian window is built from two, and its right-axis controls stand under
    // IDD_GRAPH_CARTESIAN_AXIS_OPTIONS. The same settings are listed again under
    // IDD_DOUBLEYAXISOPTIONS, which is a window of its own. Where an entry has a fourth member, it
    // gives the settings that enable the control, each after those it depends on: for the right
    // axis maximum, the axis on, then the column Time, then the scaling Manual.
    RunFamily("Graphs", kControlsNotDriven);
}

// Each parameter is an index into WindowSetUps(). The family name must match the one given to
// RunFamily above. A window left out of every family makes no test here; OptionWindowTables finds
// it, because it expects each index to be counted exactly once over all families.
INSTANTIATE_TEST_SUITE_P(Windows, OptionWindowLawGraphs, testing::ValuesIn(FamilyRows("Graphs")), RowName);

} // namespace
