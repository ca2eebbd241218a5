// The seeded walk through the main window, on every fixture document, on one that holds every kind of
// page object, data set and column option, on an empty document and on one of a million rows. The
// seed and the number of steps come from DP_WALK_SEED and DP_WALK_STEPS (60 steps of seed 29 when
// unset); each seed that found a fault walks again as a row.
#include "GuiWalkWindows.h"
#include "GuiWalker.h"

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/dialogs/LXProgressDlg.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define DP_WALK_DEATH_CALLBACK 1
#endif
#endif

namespace {

struct SWalkRow {
    uint32_t seed;
    uint32_t steps;
    // The step after which the walk's laws met the fault (one since mended walked with its mend taken
    // out); 0 where that is not known. The row walks that far: the steps before it are the whole
    // walk's.
    uint32_t foundAt;
    const char* found; // what the seed found when it was first walked
};

// The steps the row walks.
uint32_t Walked(const SWalkRow& row) {
    return row.foundAt != 0 ? std::min(row.foundAt, row.steps) : row.steps;
}

void PrintTo(const SWalkRow& row, std::ostream* out) {
    *out << "seed " << row.seed << ", " << Walked(row) << " of " << row.steps << " steps (" << row.found
         << ")";
}

// clang-format off
// Seeds whose walks found a fault, each with one line of what it first found. While a row walks into
// a fault not yet mended it runs by hand only (--gtest_also_run_disabled_tests); once it walks clean
// it moves to kClean. The history of each fault lies with the commits that mended it.
const std::vector<SWalkRow> kOpen = {
};

// Seeds that found a fault since mended and walk clean now. Some 0.3 s a step and 0.04 s of the
// processor under the sanitizers, beside some 20 s for a walk that reaches the million-row document;
// walked one after another in one program, 11 met the enhanced timing lost through save and open
// (since mended) and 14 a zoom's X minimum moved by Redo.
const SWalkRow kClean[] = {
    {1, 300, 0, "sources out of their order after Undo"},
    {2, 300, 0, "a data column's listeners lost by Undo"},
    {4, 300, 0, "a sensor's unit conversion chosen by Undo"},
    {5, 300, 0, "failed check 'OK comes after a valid fit' when the curve-fit window is answered OK"},
    {5, 1500, 0, "Redo of a drag of an annotation's arrowhead on a graph moved it in the last digit"},
    {6, 300, 0, "thick lines of imported columns lost by Redo"},
    {7, 300, 0, "Undo of a new fit box leaves its model in the hidden data set"},
    {9, 300, 0, "a hidden annotation shown after save and open"},
    {11, 300, 0, "a new box sized by the view after Redo only"},
    {14, 300, 0, "a box sized by the view after Redo"},
    {17, 300, 0, "enhanced timing lost through save and open"},
    {19, 300, 0, "a box's bounds moved by Redo"},
    {20, 300, 0, "enhanced timing lost through save and open"},
    {26, 300, 0, "Redo of a new FFT graph moves its X range"},
    {26, 200, 0, "Undo of a step taken while a replay runs leaves the replay's rows"},
    {26, 2000, 0, "Undo of a prediction sketched on a graph that scales itself left the graph scaled by hand"},
    {27, 300, 0, "a box's bounds moved by Redo"},
    {28, 300, 0, "Redo of a zoom on a graph of sensor columns moves its minimums"},
    {29, 200, 0, "Undo of a linear fit left its model among the data"},
    {29, 300, 0, "a tangent box's lines built again by Redo"},
    {29, 1500, 0, "Redo of a drag of an annotation's arrowhead on a graph moved it in the last digit"},
    {29, 2000, 0, "Undo of a prediction sketched on a graph that scales itself left the graph scaled by hand"},
    {30, 300, 0, "thick lines of imported columns lost by Redo"},
    {33, 300, 0, "a box sized by the view after Undo"},
    {35, 300, 0, "Redo of a curve fit answered OK in its window loses the fit box's error"},
    {37, 300, 0, "a box sized by the view after Redo"},
    {40, 300, 0, "a tangent box sized afresh by Redo of hiding a data set"},
    {47, 300, 0, "a readout box's lines left as they were when interpolation was turned off"},
    {52, 300, 0, "a fit box's bounds moved in the last digit by Redo of a drag past its graph's edge"},
    {68, 300, 0, "a sensor column of a source added offline moved among the run's columns by save and open"},
    {112, 2000, 0, "Undo of a drawn prediction left both axes held"},
    {111, 2000, 0, "a graph-match target's decimal places raised by the values read"},
    {109, 2000, 0, "Redo of a zoom on a strip chart followed the latest data"},
    {114, 2000, 0, "a model's short name made unique by Redo"},
    {95, 300, 0, "saved, opened and saved again, a zoom on an FFT graph took the range of its spectrum"},
    {108, 2000, 0, "the page's bounds after Undo, once tool-bar case"},
    {126, 2000, 0, "the undo law met the rows of a replay that ended within a step begun while it ran"},
    {116, 2000, 0, "Redo of imported data left a deleted column's meter listening"},
    {119, 2000, 0, "a text annotation's bounds in the last digit after Redo of Delete Data"},
    {130, 2000, 0, "the enhanced timing written 0 after an offline interface was disconnected"},
    {134, 2000, 0, "save and open changed a tangent box's width"},
    {5, 2000, 0, "a graph-match data set's column, saved with 2 decimals, saved again with 9 after an open"},
    {125, 2000, 0, "save and open changed a tangent box's width after a handheld added offline"},
    {137, 2000, 0, "Undo of a press on a tangent box's close box gave the page objects in another order"},
    {6001, 2000, 0, "Redo of gauge options with Autoscale ticked rescaled the gauge at once"},
    {6005, 2000, 0, "save, open and Redo of a zoom on calculated columns gave their first range"},
    {6015, 1432, 0, "save and open changed a tangent box's width in a document the walk had imported as text"},
    {6019, 1852, 0, "Undo of a drag on a tangent box gave the page objects in another order"},
    {6020, 2000, 0, "save and open gave a GPS altitude sensor's chosen calibration back as the catalogue's"},
    {124, 2000, 0, "a sensor's match of a column its damaged file lacked lost its tag by Undo of a paste"},
    {135, 2000, 0, "save and open gave a graph on a page not shown its data's Y range"},
    {6022, 2000, 0, "Undo of a zoom out gave a model box another width"},
    {128, 2000, 0, "a statistics box's bounds in the last digit after Redo of Auto Arrange"},
    {131, 2000, 0, "the enhanced timing written 0 after an offline interface was disconnected"},
    {132, 2000, 0, "Redo of a tangent box at its graph's right edge moved its bounds in the last digit"},
    {136, 2000, 0, "save and open shrank the analysis boxes of the page not shown to empty frames"},
    {19, 2000, 0, "Redo of a zoom on a strip chart gives the chart the range its scaling finds, not the zoom"},
    {129, 2000, 0, "Redo of linking X axes gave a tangent box the values at its graph's start"},
    {6033, 2000, 0, "Redo of deleting a Time column left a graph without traces naming no X column"},
    {133, 2000, 0, "Redo of a tangent on graphs linked in X widened their readout boxes"},
    {6031, 2000, 0, "save and open gave a strip chart zoomed out the range its scaling finds"},
    {6027, 2000, 0, "pasted runs of another document kept as latest runs"},
    {107, 2000, 0, "a dragged arrowhead's bounds in the last digit after Redo"},
    {6050, 2000, 0, "save and open moved a zoomed-out graph's limits in a GPS document"},
    {101, 2000, 0, "an annotation's bounds in the last digit after Redo of Auto Arrange"},
    {6053, 2000, 0, "save and open rounded a graph's X maximum 100.00000000000001 to 100"},
    {6076, 2000, 0, "Redo of an interpolation box with its X typed gave X nan and a line fewer"},
    {6080, 2000, 0, "save and open shrank a statistics box to its empty frame"},
    {6043, 2000, 0, "Try again on a silent interface asked its status without the device's lock"},
    {6106, 2000, 0, "save and open dropped the trace of a linear model its fit box shows"},
    {6086, 2000, 0, "Redo of a column dragged onto an empty graph moved an annotation's arrowhead"},
    {6085, 2000, 0, "Undo of error bars after Replay Latest Run gave back columns a row longer"},
    {6113, 2000, 0, "Undo of a curve fit after Replay Latest Run gave back columns a row longer"},
    {6116, 2000, 0, "Undo of imported data after Replay Latest Run gave back columns longer"},
    {6149, 2000, 0, "Redo of a second model of one equation gave it the first model's name"},
    {6123, 2000, 0, "Redo of Delete Columns renamed a second GPS receiver's 'Latitude 2'"},
    {6138, 2000, 0, "Undo of graph options from a double click reordered the page objects"},
    {6184, 2000, 0, "Undo of Save as Stationery left the file's stationery mark"},
    {6212, 2000, 0, "Redo of Legend moved a tangent box flush with the graph's top down a step"},
    {6218, 2000, 0, "failed check 'No such column' at GReplaySource.cpp"},
    {6228, 2000, 0, "save, open and save moved a graph's Y minimum from 32 to 0"},
    {6246, 2000, 0, "Redo of Link lost the X links of a graph without a base column"},
    {6253, 2000, 0, "Redo of a cut of a graph lost the X links other graphs had to it"},
    {6257, 2000, 0, "a fit box's right edge moved from save to save"},
    {6300, 2000, 0, "a million-row graph's drawing progress window stayed open through every answer"},
    {6320, 2000, 0, "Redo of Graph Match gave its calculated target 9 places where the match gave 3"},
    {6328, 2000, 0, "Redo of Column Options gave back 'Latitude' where '1e9' was typed"},
    {6332, 2000, 0, "Redo of Column Options gave back 'Latitude' where '12"},
    {6334, 2000, 0, "Redo of Column Options gave back the units of Longitude where 'abc' was typed"},
    {6381, 2000, 0, "Redo of struck-out rows of an FFT graph's outputs gave them back unstruck"},
    {6392, 2000, 0, "save and open gave a smart sensor's chosen calibration the catalogue's"},
    {6396, 2000, 0, "Undo of 'Show live readouts' left a motion detector's column showing its readout"},
    {6409, 2000, 0, "Undo of 'Show live readouts' left a motion detector's column showing its readout"},
    {6410, 2000, 0, "save, open and save moved a legend on a page not shown after a new page"},
    {6419, 2000, 0, "save, open and save lost a graph's zoom"},
    {6289, 2000, 0, "save and open narrowed an integral box on a page not shown after a rename"},
    {6462, 2000, 0, "Undo of a new oval after an interface added offline left a graph one trace of three"},
    {6469, 2000, 0, "save and open of tangent_box_page_info.ckdx narrowed its tangent box"},
    {6471, 2000, 0, "save and open of tangent_box_page_info.ckdx narrowed its tangent box"},
    {6501, 2000, 0, "Undo of a new FFT graph rewrote a sensor's column match from its column's tag"},
    {6543, 2000, 0, "save, open and save while the latest run replayed grew a linear fit's box"},
    {6347, 2000, 154, "failed check 'No sensor of that ID' at GDocument:443, Undo after offline_interfaces.ckdx opened as no document"},
    {6570, 2000, 305, "failed check 'No sensor of that ID' at GDocument:443, Undo after an open of a damaged file"},
    // Its walk of 2000 steps met the same at step 1419.
    {6534, 400, 330, "failed check 'No sensor of that ID' at GDocument:443, Undo after opens of damaged files"},
};
// clang-format on

// What a row costs, in steps: a walk that goes to its end walks the million-row document last,
// whose read and steps cost about as much as kMillionRowSteps steps of the others.
constexpr uint32_t kMillionRowSteps = 500;
// The steps of the rows the test command walks (some 5 minutes of the processor in all).
constexpr uint32_t kStepsRun = 6200;

uint32_t Cost(const SWalkRow& row) {
    return Walked(row) + (Walked(row) == row.steps ? kMillionRowSteps : 0);
}

// The clean rows the test command walks (run), cheapest first within kStepsRun, or the others, in
// their order in kClean.
std::vector<SWalkRow> RowsRun(bool run) {
    std::vector<const SWalkRow*> byCost;
    for (const SWalkRow& row : kClean)
        byCost.push_back(&row);
    std::stable_sort(byCost.begin(), byCost.end(),
                     [](const SWalkRow* a, const SWalkRow* b) { return Cost(*a) < Cost(*b); });
    std::set<const SWalkRow*> chosen;
    uint32_t spent = 0;
    for (const SWalkRow* row : byCost) {
        if (spent + Cost(*row) > kStepsRun)
            break;
        spent += Cost(*row);
        chosen.insert(row);
    }
    std::vector<SWalkRow> rows;
    for (const SWalkRow& row : kClean)
        if ((chosen.count(&row) != 0) == run)
            rows.push_back(row);
    return rows;
}

GuiWalker* gRunning = nullptr;

// A sanitizer's report ends the program: the steps that led to it are printed first.
void PrintStepsOnDeath() {
    if (gRunning != nullptr)
        std::fprintf(stderr, "The walk's steps before the report:\n%s", gRunning->StepsText().c_str());
}

uint32_t FromEnvironment(const char* name, uint32_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return end != nullptr && *end == '\0' ? uint32_t(value) : fallback;
}

// The fixture documents, found in their folder, then the documents the walk builds.
std::vector<std::string> Documents(GuiWalker& walker, const std::string& folder) {
    std::vector<std::string> documents;
    // Copies in the walk's folder: File > Save writes where a document came from.
    const std::filesystem::path fixtures = SourceDir() + "/tests/fixtures";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixtures))
        if (entry.is_regular_file() && entry.path().extension() == ".ckdx") {
            const std::filesystem::path copy =
                std::filesystem::path(folder) / "fixtures" / entry.path().lexically_relative(fixtures);
            std::filesystem::create_directories(copy.parent_path());
            std::filesystem::copy_file(entry.path(), copy, std::filesystem::copy_options::overwrite_existing);
            documents.push_back(copy.string());
        }
    std::sort(documents.begin(), documents.end());
    // By hand, DP_WALK_ONLY walks only the documents whose paths hold it.
    if (const char* only = std::getenv("DP_WALK_ONLY"); only != nullptr && *only != '\0') {
        documents.erase(
            std::remove_if(documents.begin(), documents.end(),
                           [only](const std::string& path) { return path.find(only) == std::string::npos; }),
            documents.end());
        if (documents.empty())
            documents.push_back("");
        return documents;
    }
    const std::string everyKind = folder + "/every-kind.ckdx";
    walker.WriteEveryKindDocument(everyKind);
    documents.push_back(everyKind);
    documents.push_back(""); // a new, empty document
    const std::string large = folder + "/million-rows.ckdx";
    walker.WriteMillionRowDocumentWhenReached(large);
    documents.push_back(large);
    return documents;
}

void Walk(uint32_t seed, uint32_t steps, uint32_t last = 0) {
    std::cout << "walk: DP_WALK_SEED=" << seed << " DP_WALK_STEPS=" << steps;
    if (last != 0)
        std::cout << " DP_WALK_LAST=" << last;
    std::cout << std::endl;
#ifdef DP_WALK_DEATH_CALLBACK
    __sanitizer_set_death_callback(&PrintStepsOnDeath);
#endif
    // By hand, DP_WALK_KEEP names a folder that keeps what the walk wrote (its findings' markups).
    const char* keep = std::getenv("DP_WALK_KEEP");
    const std::string folder =
        keep != nullptr && *keep != '\0' ? keep : MakeTestFolder("walk-" + std::to_string(seed));
    std::filesystem::create_directories(folder);
    GuiWalker walker(seed, steps, folder);
    const std::vector<std::string> documents = Documents(walker, folder);
    gRunning = &walker;
    const std::string finding = walker.Walk(documents, last);
    gRunning = nullptr;
    EXPECT_EQ(finding, "") << "DP_WALK_SEED=" << seed << " DP_WALK_STEPS=" << steps
                           << " DP_WALK_LAST=" << last << "; the steps that led to it:\n"
                           << walker.StepsText();
}

} // namespace

TEST(GuiWalk, StepsOfTheSeedKeepEveryLaw) {
    Walk(FromEnvironment("DP_WALK_SEED", 29), FromEnvironment("DP_WALK_STEPS", 60),
         FromEnvironment("DP_WALK_LAST", 0));
}

// A row cut short walks the steps its whole walk takes up to there: the documents' shares come from
// the whole walk's steps, not from the steps walked (24 steps over two new documents are 12 on each:
// shared from the 10 walked, the second would open after step 5).
TEST(GuiWalk, AWalkCutShortTakesTheWholeWalksFirstSteps) {
    const auto steps = [](uint32_t last) {
        const std::string folder = MakeTestFolder("walk-cut-" + std::to_string(last));
        GuiWalker walker(29, 24, folder);
        EXPECT_EQ(walker.Walk({"", ""}, last), "");
        // The steps' notes name the walk's own folder.
        std::string text = walker.StepsText();
        for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
            text.replace(at, folder.size(), "<folder>");
        return text;
    };
    const std::string whole = steps(0), cut = steps(10);
    const size_t eleventh = whole.find("\n11. ");
    ASSERT_NE(eleventh, std::string::npos) << whole;
    EXPECT_EQ(cut, whole.substr(0, eleventh + 1));
}

class GuiWalkFound : public testing::TestWithParam<SWalkRow> {};

TEST_P(GuiWalkFound, TheSeedWalksCleanNow) {
    Walk(GetParam().seed, GetParam().steps, GetParam().foundAt);
}

std::string RowName(const testing::TestParamInfo<SWalkRow>& info) {
    return "Seed" + std::to_string(info.param.seed) + "Steps" + std::to_string(info.param.steps);
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Open, GuiWalkFound, testing::ValuesIn(kOpen), RowName);
// The test command walks the rows that cost least, within its share of the run's time; the others
// walk by hand (--gtest_also_run_disabled_tests --gtest_filter='*ByHand*').
INSTANTIATE_TEST_SUITE_P(Walked, GuiWalkFound, testing::ValuesIn(RowsRun(true)), RowName);
INSTANTIATE_TEST_SUITE_P(DISABLED_ByHand, GuiWalkFound, testing::ValuesIn(RowsRun(false)), RowName);

// The walk answers a window as a person does, with the button of its row: a progress window's Cancel
// stands there without an answer of its own, and pressing it is what stops the work.
TEST(GuiWalkWindowsTest, CancelsAProgressWindowWithItsCancelButton) {
    StartGtk();
    Gtk::Window main;
    main.show();
    LXProgressDlg progress;
    progress.set_transient_for(main);
    progress.set_modal(true);
    progress.ShowCancel(true);
    bool cancelled = false;
    progress.SetCancelAction([&cancelled] { cancelled = true; });
    progress.show();
    std::vector<std::string> notes;
    {
        // Dice of 0: no control changed, and Cancel.
        GuiWalkWindows windows(
            GTK_WIDGET(main.gobj()), [](uint32_t) { return 0u; },
            [&notes](const std::string& note) { notes.push_back(note); });
        for (int turn = 0; turn < 100 && !cancelled; ++turn)
            RunMainLoopFor(20);
    }
    EXPECT_TRUE(cancelled);
    ASSERT_FALSE(notes.empty());
    EXPECT_NE(notes.front().find("gtk-cancel"), std::string::npos) << notes.front();
}
