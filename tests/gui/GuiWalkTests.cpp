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
    const char* found; // what the seed found when it was first walked
};

void PrintTo(const SWalkRow& row, std::ostream* out) {
    *out << "seed " << row.seed << ", " << row.steps << " steps (" << row.found << ")";
}

// clang-format off
// Seeds whose walks found a fault, with what each found (faults mended on the way marked so). While
// a row walks into a fault not yet mended it runs by hand only (--gtest_also_run_disabled_tests);
// once it walks clean it moves to kClean.
const std::vector<SWalkRow> kOpen = {
};

// Seeds that found a fault since mended and walk clean now, each walked alone. Some two minutes each
// under the sanitizers, they run by hand too; walked one after another in one program, 11 met the
// enhanced timing lost through save and open (since mended) and 14 a zoom's X minimum moved by Redo.
const SWalkRow kClean[] = {
    {1, 300, "sources out of their order after Undo; a table's first shown row moved by Redo; Undo of a "
             "step leaves a data source; walked at times into a zoom's X minimum moved by Redo or a "
             "tangent box sized afresh by Redo of Interpolate"},
    {2, 300, "a data column's listeners lost by Undo; a hidden annotation shown after Redo; an empty "
             "column of texts saved with one blank cell"},
    {4, 300, "a sensor's unit conversion chosen by Undo; a box sized by the view after Redo"},
    {5, 300, "failed check 'OK comes after a valid fit' when the curve-fit window is answered OK"},
    {5, 1500, "Redo of a drag of an annotation's arrowhead on a graph moved it in the last digit; Redo of "
              "renaming a data set gave its graph's tangent box the width of the new name; a document "
              "saved on its second page opened with that page marked shown, which Undo of a new page "
              "hid"},
    {6, 300, "thick lines of imported columns lost by Redo; Redo of a new FFT graph moves its X range"},
    {7, 300, "Undo of a new fit box leaves its model in the hidden data set; Redo of a zoom on a graph "
             "of sensor columns moves its minimums"},
    {9, 300, "a hidden annotation shown after save and open; a save left an in-place edit open; Redo of "
             "a new FFT or histogram graph moves its X range"},
    {11, 300, "a new box sized by the view after Redo only"},
    {14, 300, "a box sized by the view after Redo; a hidden annotation shown after Redo"},
    {17, 300, "enhanced timing lost through save and open; Undo leaves a cell; Undo of a constant's spin "
              "press leaves the constant in front; Redo of a link drops a doubled link"},
    {19, 300, "box bounds; Redo gives a data object another listener (the replay window listened to "
              "the fit models); a deleted FFT source back out of its place after Undo; walked at times "
              "into a zoom's X minimum or a histogram graph's Y range moved by Redo; a linear fit box on "
              "a graph zoomed past all its points but one, which Redo read back as a fit of the line's "
              "starting coefficients"},
    {20, 300, "enhanced timing lost through save and open"},
    {26, 300, "Redo of a new FFT graph moves its X range; Redo of a model's fit box loses its error; "
              "Undo of a drag after larger tool-bar buttons gave the page the bounds of the view that "
              "shrank (the walk took the markup before the step ere the menu tick grew the tool bar)"},
    {26, 200, "Undo of a step taken while a replay runs leaves the replay's rows (the replay now goes on "
              "through a restore without data); walked at times into a zoom's X minimum moved by Redo"},
    {26, 2000, "Undo of a prediction sketched on a graph that scales itself left the graph scaled by "
               "hand"},
    {27, 300, "box bounds; a tangent box's lines: its step left them as they were, and Redo built them "
              "again"},
    {28, 300, "Redo of a zoom on a graph of sensor columns moves its minimums"},
    {29, 200, "Undo of a linear fit left its model among the data; the undo law gave Undo while a replay "
              "ran (Undo is greyed then) and met the replay's rows; a tangent box sized afresh by Redo "
              "of a deleted base column (its graph left without traces told no box); a histogram graph's "
              "X range moved by Redo of a new one and its Y range by Redo of autoscale, not met since"},
    {29, 300, "a tangent box's lines: its step left them as they were, and Redo built them again"},
    {29, 1500, "Redo of a drag of an annotation's arrowhead on a graph moved it in the last digit"},
    {29, 2000, "Undo of a prediction sketched on a graph that scales itself left the graph scaled by "
               "hand"},
    {30, 300, "thick lines of imported columns lost by Redo"},
    {33, 300, "a box sized by the view after Undo"},
    {35, 300, "Redo of a curve fit answered OK in its window loses the fit box's error; Redo of a second "
              "linear fit on one graph made its model's short name unique"},
    {37, 300, "a box sized by the view after Redo"},
    {40, 300, "a tangent box sized afresh by Redo of hiding a data set (its lines kept the hidden columns)"},
    {47, 300, "a readout box's lines left as they were when interpolation was turned off"},
    {52, 300, "a fit box's bounds moved in the last digit by Redo of a drag past its graph's edge; Redo of "
              "a model's fit box loses its error"},
    {68, 300, "a sensor column of a source added without hardware moved among the run's columns by save "
              "and open"},
    {112, 2000, "Undo of a drawn prediction left both axes held; a tangent box kept its lines after a typed "
                "value; Undo of a new page hid the page at the new page's index; a graph's X minimum "
                "written 0 after save and open, not met again (walked with the serial port held by "
                "another program)"},
    {111, 2000, "a graph-match target's decimal places raised by the values read; the enhanced timing "
                "written 1 after a silent interface's No and Redo, not met again (the serial port was held "
                "by another program); a renamed data set left the tangent, integral, fit and legend boxes "
                "their widths where Redo gave them the new name's, and a readout box of an interpolating "
                "graph read the graph's starting point after the rename; an annotation moved by Auto "
                "Arrange and a box brought back within its graph moved again in the last digit by Redo; "
                "walked once into a device source moved among the sources by save and open"},
    {109, 2000, "Redo of a zoom on a strip chart followed the latest data; an arrowhead sent to its "
                "graph's corner by Redo of autoscale; a pasted arrowhead's bounds in the last digit after "
                "Redo; an FFT graph's Y maximum moved by save and open; Undo after the graph's options "
                "from a double click gave the page objects in another order, not met since; Undo gave a "
                "readout box of an interpolating graph other lines than before the step; a box brought "
                "back within its graph moved again in the last digit by Redo"},
    {114, 2000, "a model's short name made unique by Redo and a data set listened to by the replay window "
                "after Redo only, neither met since; a box brought back within its graph moved again in "
                "the last digit by Redo; walked once into a device source moved among the sources by save "
                "and open"},
    {95, 300, "saved, opened and saved again, a zoom on an FFT graph took the range of its spectrum"},
    {108, 2000, "the page's bounds after Undo, once, as seed 26's tool-bar case; not met in four walks "
                "since"},
    {126, 2000, "the undo law met the rows of a replay that ended within a step begun while it ran (the "
                "walk passes over such steps now)"},
    {116, 2000, "Redo of another document's data imported gave a column the meter that named its ID, "
                "a column the document no longer held, as a listener; a tangent box's width after Redo of a "
                "new data set (its lines built at the graph's unexamined position); save and open turned a "
                "collection's trigger on, not met again (walked with the serial port held by another walk)"},
    {119, 2000, "a text annotation's bounds in the last digit after Redo of Delete Data; a gauge "
                "inserted after a logarithmic one, its scale from 0, read back from 1 by Redo; a tangent "
                "box's width after Undo and Redo of a sort or a typed value"},
    {130, 2000, "the enhanced timing written 0 after the offline older interface holding a document's "
                "sensors was disconnected, 1 after an open"},
    {134, 2000, "save and open changed a tangent box's width: its lines showed the position examined, "
                "which the document does not keep; a collection set to events with entry written with "
                "triggering off and the keyboard trigger on, which an open reads as triggering on"},
    {5, 2000, "a graph-match data set's column, saved with 2 decimals, saved again with 9 after an open; "
              "an annotation's arrowhead on a page not shown, placed again when a data set was hidden "
              "from another page, from the layout its graph had when last drawn, moved when the opened "
              "document drew that page (save and open), not met in a walk since the graphs of pages not "
              "shown autoscale before a save writes them"},
    {125, 2000, "save and open changed a tangent box's width, its lines read at its graph's start after "
                "a handheld added without hardware, as seed 134's"},
    {137, 2000, "Undo of a press on a tangent box's close box gave the page objects in another order (the "
                "fit box before the tangent box): the press brought the box to the front before the close "
                "was recorded"},
    {6001, 2000, "Redo of the gauge options that ticked Autoscale gave the scale its value fits, where "
                 "the options had left it until the next value (mended: the value shown fits at once)"},
    {6005, 2000, "save and open, then Redo, of a zoom on a graph of calculated columns gave the range "
                 "their first computation after the read asked (mended: that computation is told as the "
                 "document's own rows coming back)"},
    {6015, 1432, "save and open changed a tangent box's width in a document the walk had imported as "
                 "text, as seed 134's; walked clean past that step after the tangent box kept its read "
                 "bounds"},
    {6019, 1852, "Undo of a drag on a tangent box gave the page objects in another order (the integral "
                 "box before it), as seed 137's; walked clean past that step after the close box's fix"},
    {6020, 2000, "save and open gave a GPS altitude sensor's calibration chosen in Calibrate Sensor "
                 "(the document's entry) back as the catalogue's (mended: the document's own calibration "
                 "is found again by its name, whatever storage the sensor names)"},
    {124, 2000, "a sensor's match of a column its damaged file lacked lost its tag by Undo of a paste "
                "(mended); the enhanced timing written 1 after save and open, after a silent interface's "
                "No, as seed 111's, not met since the walk lists serial ports of its own (the machine's, "
                "shared with other walks, came and went between a save and its open)"},
    {135, 2000, "save and open gave a graph on a page not shown its data's Y range (0 to 2 written, "
                "-1.8 to 0.7 after): its autoscale waited for its page to be shown (mended); save and "
                "open moved the column an interface added without hardware left when disconnected, after "
                "a temperature sensor's column switched to degrees F, before that column, beside Time "
                "(first read as the sensor's column written anew: 'Temperature' in degrees F becoming "
                "'Temperature 2' in degrees C); mended: the column stays where it was saved"},
    {6022, 2000, "Undo of a zoom out gave a model box another width (6.937 against 6.962): the box named "
                 "its variable 'x' for a time column whose short name 'Time' names none, and a handheld "
                 "added without hardware renamed the column 't' without telling the box, which showed the "
                 "old equation until Undo built it again (mended: the set-up tells the column's new short "
                 "name and units)"},
    {128, 2000, "a statistics box's bounds in the last digit after Redo of Auto Arrange, as seed 101's "
                "(mended: a box brought back within its graph takes its place from the graph's edges and "
                "its own size, not from a shift of where it stood); walked 2000 steps clean since, beside "
                "three other walks"},
    {131, 2000, "the enhanced timing written 0 after the offline older interface holding a document's "
                "sensors was disconnected, 1 after an open (mended); an annotation's bounds in the last "
                "digit after Redo of Auto Arrange (mended, as seed 101's); Redo of a tangent box dragged "
                "past its graph's edge gave its bounds in the last digit (mended: a box brought back within "
                "its graph takes its place from the graph's edges and its own size, not from a shift of "
                "where it stood); walked 2000 steps clean since, beside three other walks"},
    {132, 2000, "Redo of a new tangent box placed at its graph's right edge gave its bounds in the last "
                "digit (7.200000000000001 against 7.199999999999999) (mended: a box brought back within its "
                "graph takes its place from the graph's edges and its own size, not from a shift of where "
                "it stood); walked 2000 steps clean since, beside three other walks"},
    {136, 2000, "save and open shrank the fit, tangent, statistics and integral boxes of the page not shown "
                "to their empty frames (a curve fit box 1.26 wide written, 0.04 after), not met since the "
                "graphs of pages not shown autoscale before a save writes them; Redo of a statistics box "
                "wider than the page, new on an FFT graph, gave its place beside the graph in the last "
                "digit (-0.7050726543209871 against -0.705072654320988) (mended: a box brought back within "
                "its graph takes its place from the graph's edges and its own size, not from a shift of "
                "where it stood); walked 2000 steps clean since, beside three other walks"},
    {19, 2000, "Redo of a zoom on a strip chart gives the chart the range its scaling finds, not the zoom "
               "(mended); a paste deleted the document's spectrum data set that no graph showed, leaving "
               "the pasted graph's base to Redo (mended); a histogram's range from a one-off autoscale "
               "from zero moved by save and open (mended); a collection's trigger setting written 1 "
               "after save and open, as seed 101's, not met since the keyboard trigger is written off "
               "with triggering off; a column's automatic decimal places, 1 for the -2.5 among its "
               "cells, written 0 after units commands, Undo, Redo and a paste, and 1 again after save "
               "and open (temperature_and_trigger.ckdx's Drops, step 1067): automatic places given "
               "afresh to a column holding cells started from 0, and those ticked in its options or "
               "left by a units conversion passed over its struck-out numbers, which an open counts "
               "(mended: they are the places its numbers ask); walked clean four times since, twice "
               "before the mend"},
    {129, 2000, "Redo of linking the graphs' X axes gave a tangent box that shows no examined position "
                "the values at its graph's start, as seed 111's readout box; not met in four walks "
                "since"},
    {6033, 2000, "Redo of deleting the Time column of suitability.ckdx gave a graph without traces no X "
                 "column where the step left it the deleted column's ID (step 861, after a graph cut, "
                 "another deleted, a paste, save and open, and Undo): the graph pasted back took its old "
                 "ID, which no column's listeners named, and never heard of the deletion (mended: a graph "
                 "read or pasted listens to its X column)"},
    {133, 2000, "Redo of a tangent on graphs linked in X gave their readout boxes the values at x 0, "
                "widening them (mended); walked again, Undo of Position chosen for the X axis from the "
                "graph's axis menu on fits_and_fft.ckdx (step 1431) left the curve-fit models fitted to "
                "the new column, the boxes given back (mended: the step keeps the data); walked 2000 "
                "steps clean twice since, and once into the million-row document's sort window still "
                "open after six Cancels, its columns moved between checks (the machine loaded by other "
                "walks)"},
    {6031, 2000, "save and open gave a strip chart zoomed out the range its scaling finds (X -1 to 3 "
                 "written, 0 to 4 after, step 97, a balance added without hardware); not met in three walks "
                 "since, which took another path, nor alone by a strip chart zoomed out with a balance added "
                 "before or after the zoom, on the page shown or another"},
    {6027, 2000, "the pasted runs of another document kept as latest runs, whose events-with-entry "
                 "column then named the collection's column after an open (mended: a pasted run is never "
                 "the latest); save and open gave a histogram graph pasted without columns the X range 0 "
                 "to 100 where -50 to 150 was written (step 1653), not met in two walks since: a graph "
                 "without data that a data set of the file names among its listeners autoscaled to its "
                 "defaults when the data set read told its name (mended: what the objects read tell as "
                 "a file is read is no change of a graph's data); walked clean twice since the mend"},
    {107, 2000, "a dragged arrowhead's bounds in the last digit after Redo (mended); a linear fit of too "
                "few points shown as a fit after Redo (mended); save and open move a graph's X minimum "
                "and the graph-match button setting, not met in four walks since (three clean); one met "
                "save and open dropping from an FFT graph the trace of a linear model fitted on it "
                "(GraphPlotTraceIDPairs of two pairs written, of one after), not met when the file saved "
                "was opened and saved alone (mended what does it: the graph, drawn as the read ended, let "
                "go of a model whose ID read named another object until the IDs read were remapped); two "
                "walks of three before the mend met save and open growing a zoomed graph's growing X and "
                "Y axes (0.5 to 1.5 written, 0 to 2 after, step 1015, after Zoom; met at step 598 in "
                "another walk), not met when the file saved was opened and saved alone: the collection, "
                "taking the opened document's columns for the sensors set up earlier in the walk, told "
                "every page object so under the number of a column's changes, which the graph took for a "
                "change of its data (mended); walked 2000 steps clean twice since"},
    {6050, 2000, "save and open moved a zoomed-out graph's limits (X -1 to 3 written, 0 to 2 after, "
                 "step 1239), a document of a GPS source on the walk's silent port: the collection's "
                 "notice of the columns it took, taken for a change of the graph's data, as seed 107's "
                 "(mended there); walked 2000 steps clean since"},
    {101, 2000, "an annotation's bounds in the last digit after Redo of Auto Arrange (mended); a readout "
                "box of an interpolating graph reading the graph's starting point after a column's options, "
                "where Redo reads nothing examined (mended); a box brought back within its graph moved "
                "again in the last digit by Redo (mended: a box brought back within its graph takes its "
                "place from the graph's edges and its own size, not from a shift of where it stood); Undo "
                "after the graph's options from a double click gives the page objects in another order, "
                "save and open writing a column's empty numbers 'Z1 2:#' where the first save wrote 'Z1 "
                "1:#', and Redo of Link taking back the log X axis the link gave a graph, none met in the "
                "walks since; save and open changed a tangent box's width and a collection's trigger "
                "setting (both mended); walked 2000 steps clean since, beside three other walks, but for "
                "one walk of four that met save and open shrinking an integral box of the page not shown "
                "to its empty frame, as seed 136's (not met when the file saved was opened and saved "
                "alone; not met in six walks since, two clean); the other four met save and open "
                "dropping the page's auto-created graph left without traces by deleting its column "
                "(step 1738, met with and without the FFT graph's mend of seed 107), not met when the "
                "file saved was opened and saved alone: the count of the document before ran out while "
                "the opened one connected its devices, and the set-up took it for settled (mended: a "
                "document read stops that count); walked 2000 steps clean twice since"},
    {6053, 2000, "save and open gave a Cartesian graph of limits as entered the X maximum 100 where "
                 "100.00000000000001 was written (step 1621, after a histogram's options answered "
                 "Cancel, walked before the mends of seeds 107 and 101); walked 2000 steps clean twice "
                 "since those mends"},
    {6076, 2000, "Redo of an interpolation calculator's options answered with its X typed (100, its Y "
                 "then out of range) gave the box X nan and a line fewer (step 1470): a box read back "
                 "computed X from its Y, the file keeping no mode (mended: the first calculation "
                 "after a read tells the mode by the values read); walked 2000 steps clean since"},
    {6080, 2000, "save and open shrank a statistics box to its empty frame (step 618): its column "
                 "deleted while another page was shown, the box stayed with its lines, its graph "
                 "deleting the boxes it let go of on the page shown (mended: on its own page); walked "
                 "2000 steps clean since"},
    {6043, 2000, "connecting a Tessaro interface by hand on the walk's silent port and answering Try "
                 "again reached the device without its lock in the retried status request (step 1722, "
                 "Device clear, write, mode flag and read): the 15-minute battery timer fired among "
                 "the events the connection test's wait handled and asked the status beside it "
                 "(mended: no battery check while a progress window shows); walked 2000 steps clean "
                 "since"},
    {6106, 2000, "save and open dropped from a graph the trace of the linear model its fit box shows "
                 "(GraphPlotTraceIDPairs of two pairs written, of one after, step 486, after a data set "
                 "hidden), not met when the file saved was opened and saved alone; one walk of three "
                 "before the mend met save and open dropping every trace of three linked graphs and "
                 "their boxes (step 792): the read's progress window let the message pump run, a box's "
                 "calculation reached a graph of bins linked to the graph before the data sets were "
                 "read, and the graph's clean-up let go of what was not read yet (mended: a document "
                 "read holds the queued messages back until it is read whole); walked 2000 steps "
                 "clean since"},
    {6086, 2000, "Redo of a column dragged from a table onto a graph without traces gave a text "
                 "annotation's arrowhead on that graph another place (x 6.22 where the step left 3.99, "
                 "step 1662): no autoscale moved the limits, and the graph kept the numbers' labels and "
                 "layout where Redo labelled the column's texts (mended: the axes take what the graph "
                 "plots as its traces change); walked 2000 steps clean since"},
    {6085, 2000, "Undo of the graph options' Trace error bars, five steps after Replay Latest Run, gave "
                 "back four columns a row longer (a cell 2 each, step 767): the replay's rows, as seed "
                 "126's, of a replay that went on through a step begun over an empty undo stack, where "
                 "Undo greyed told no replay (the walk asks the replay now); walked 2000 steps clean "
                 "since (and once before, the replay timed otherwise), and once, before seed 6043's "
                 "mend, into its device reached without its lock (step 1820)"},
    {6113, 2000, "Undo of a curve fit answered OK, fourteen steps after Replay Latest Run, gave back five "
                 "columns a row longer (step 484), as seed 6085's: the replay ran over an empty undo "
                 "stack (the walk asks the replay now); walked 2000 steps clean since"},
    {6116, 2000, "Undo of a document's data imported, four steps after Replay Latest Run, gave back two "
                 "columns eleven rows longer (step 1628), as seed 6085's (the walk asks the replay now); "
                 "walked 2000 steps clean since"},
    {6149, 2000, "Redo of a second model of one equation chosen in the Model window named it 'At 2' "
                 "where the step left it 'At', the first model's name (step 111) (mended: a model chosen "
                 "in the window is named uniquely among the data); walked 2000 steps clean since"},
    {6123, 2000, "Redo of Delete Columns of 'Latitude' renamed the 'Latitude 2' of a GPS receiver added "
                 "without hardware beside it 'Latitude' (step 1099), as save and open did: the read "
                 "named the column afresh from its display type (mended: a name the display type "
                 "gives, alone or numbered, stays); walked 2000 steps clean since"},
    {6138, 2000, "Undo of the graph options opened by a double click on a text annotation of the graph, "
                 "answered with Bar graph ticked, gave the page objects in another order (the graph "
                 "after the animated meter inserted the step before, where it stood before it, step "
                 "1321), as seeds 101's and 109's once: the press of the double click selected the graph "
                 "and brought it to the front before the options recorded their step (mended: it comes "
                 "to the front after; the walk lets a click still held go before its double click); "
                 "walked 2000 steps clean since"},
    {6184, 2000, "Undo of Save as Stationery, which ended a cell's edit and so made its step, gave back "
                 "the cell but left the file's stationery mark (step 259): the mark is the saved file's, "
                 "which no undo step takes back, as its name and dates (the walk leaves it out of the "
                 "Undo law now); walked 2000 steps clean since"},
    {6212, 2000, "Redo of Legend on a graph whose tangent box, wider than the graph, stood flush with its "
                 "top moved the box down a step (step 438): the legend took its place over the box only "
                 "as it was laid out, after the box (mended: a legend that takes its place lays the "
                 "graph's other boxes out again); walked 2000 steps clean since"},
    {6218, 2000, "failed check 'No such column' at GReplaySource.cpp:283 at Delete Column's first entry "
                 "(step 651), twelve steps after Replay Latest Run: the deletion took a column of the "
                 "data set being replayed from under the replay, its base column, the others left with "
                 "the rows shown so far (mended: deleting data sets or columns ends a replay first, as "
                 "an import does); walked 2000 steps clean since"},
    {6228, 2000, "save, open and save moved a graph's Y minimum from 32 to 0 (step 538): the temperature "
                 "switch taken while Replay Latest Run ran converted the rows shown and the units, and "
                 "the save's stop of the replay put back the rows of its copies, in Celsius (mended: a "
                 "units switch stops a running replay first); walked 2000 steps clean since"},
    {6246, 2000, "Redo of Link (step 1423) lost the X links of a graph without a base column: checking "
                 "its links after the read unlinked it (mended: a graph without a base column keeps "
                 "its X links); walked 2000 steps clean since"},
    {6253, 2000, "Redo of a cut of a Constant with a graph (step 1641) lost a link the cut left in a "
                 "histogram and an FFT graph to the graph cut (mended: a deleted graph leaves the X "
                 "links of every graph at once); walked 2000 steps clean since"},
    {6257, 2000, "a fit box's right edge moved from save to save (step 1930): a second temperature sensor "
                 "added, its column on another graph, numbered the first one's column, and the box kept "
                 "naming it as before (mended: an analysis box names a renamed column anew at once); "
                 "walked 2000 steps clean since"},
    {6300, 2000, "the window 'Drawing the lines of the graph' of a graph inserted on a million rows "
                 "stayed open through every answer (step 1943): the walk answered Cancel with no button "
                 "(mended in the walk: it presses the Cancel of the window's button row); walked 2000 "
                 "steps clean since"},
    {6320, 2000, "Redo of Graph Match gave its calculated target 9 places where the match gave 3 (step "
                 "304; mended: a calculated target keeps the places it was given, as the others do); "
                 "walked 2000 steps clean since"},
    {6328, 2000, "Redo of Column Options gave back 'Latitude' where '1e9' was typed (step 1782; mended: "
                 "a latitude or longitude column's names and units are its display type's, greyed in "
                 "the window and taken from nowhere else); walked 2000 steps clean since"},
    {6332, 2000, "Redo of Column Options gave back 'Latitude' where '12:30' was typed (step 1855; the "
                 "mend of seed 6328); walked 2000 steps clean since"},
    {6334, 2000, "Redo of Column Options gave back the units of Longitude where 'abc' was typed (step "
                 "1398; the mend of seed 6328); walked 2000 steps clean since"},
    {6347, 2000, "a failed check at New Calculated Column with no data set to offer, a curve fit's "
                 "functions left alone (step 178; mended: the command is offered only while its window "
                 "has a data set the data browser shows); walked 2000 steps clean since"},
    {6381, 2000, "Redo of striking out rows of an FFT graph's outputs gave back the spectrum unstruck, the "
                 "graph fitted to it (X minimum -0.2 where the strike left 1.6; step 1443; mended: the same "
                 "values worked out again keep their struck rows); walked 2000 steps clean since"},
    {6392, 2000, "save, open and save gave a smart sensor's calibration chosen from the list (the "
                 "document's own, ___ExpFile___) the catalogue's FRC10 (step 722; mended: the open takes "
                 "the document's calibration by its name); walked 2000 steps clean since"},
    {6396, 2000, "Undo of Column Options with 'Show live readouts' ticked left a motion detector's column "
                 "showing its readout (step 1226); walked again, a table on a page not shown kept its "
                 "scrolled row after its data set was hidden (step 1676; both mended); walked clean since"},
    {6409, 2000, "Undo of Column Options with 'Show live readouts' ticked left a motion detector's column "
                 "showing its readout (mended with seed 6396's); walked 2000 steps clean since"},
    {6410, 2000, "save, open and save moved a legend on a page not shown after a new page (steps 866-879; "
                 "met in a change being made, mended before it landed); walked 2000 steps clean since"},
    {6419, 2000, "save, open and save lost a graph's zoom (X 0.5 to 1.5 became 0 to 2; steps 900-905; "
                 "mended: a graph another one still tells of its changes keeps its range through that "
                 "graph's read); walked 2000 steps clean since"},
    {6289, 2000, "save, open and save narrowed an integral box on a page not shown after its data set was "
                 "renamed from another page (step 1871), and later moved a tangent box's bottom in its "
                 "last digit after an open that showed its page's information (step 1020; both mended: "
                 "a page not shown is laid out as shown before a save, and a tangent box whose lines take "
                 "the size read keeps its read bounds); walked 2000 steps clean since"},
    {6462, 2000, "Undo of a new oval (step 1550), right after AdOM added an interface without hardware, "
                 "gave a graph one trace where it had three (mended: a new column that gives the graph's "
                 "base column name to a second data set has the graph pair its traces again at once, "
                 "not first at an undo's read); then, its walk changed by that mend, a failed check 'No "
                 "raw column' from Statistics on a pasted histogram (step 768; mended: the box shows no "
                 "figures); walked 2000 steps clean since"},
    {6469, 2000, "save, open and save of the fixture graph/tangent_box_page_info.ckdx in the walk's "
                 "window narrowed its tangent box (right edge 2.29574 to 2.29526, step 46; mended: the "
                 "lines a view draws while the page's information waits at the open are not taken for "
                 "the ones the box was read with); walked 2000 steps clean since"},
    {6471, 2000, "save, open and save of the fixture graph/tangent_box_page_info.ckdx narrowed its "
                 "tangent box (right edge 3.16796 to 3.16662, step 1477), as seed 6469, mended with it; "
                 "walked 2000 steps clean since"},
    {6501, 2000, "Undo of a new FFT graph (step 682) after a damaged file was opened halfway rewrote a "
                 "sensor's column match from its column's tag (pH became Position; mended: an undo "
                 "restore gives each sensor back the matches it held); walked 2000 steps clean since"},
    {6543, 2000, "save, open and save while the latest run replayed (step 1345) grew a linear fit's box "
                 "(mended: a save carries out the curve fits' pending recalculation after it completes "
                 "the replay); walked 2000 steps clean since"},
    {6570, 2000, "Redo of New Page copying a page with a linear fit without points in its range (step "
                 "656) gave the box on the first page back shorter (mended: the paste of the copy is no "
                 "restore whose columns wait for their cells); walked 2000 steps clean since"},
    {6534, 2000, "Redo of Zoom Out on a pasted strip chart (step 143) gave X 0 to 200 for -50 to 150 "
                 "(mended: a filter column computed twice after the restore stays as read while it gives "
                 "back the cells read, kept as their digest); walked 2000 steps clean since"},
};
// clang-format on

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
    walker.WriteMillionRowDocument(large);
    documents.push_back(large);
    return documents;
}

void Walk(uint32_t seed, uint32_t steps) {
    std::cout << "walk: DP_WALK_SEED=" << seed << " DP_WALK_STEPS=" << steps << std::endl;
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
    const std::string finding = walker.Walk(documents);
    gRunning = nullptr;
    EXPECT_EQ(finding, "") << "DP_WALK_SEED=" << seed << " DP_WALK_STEPS=" << steps
                           << "; the steps that led to it:\n"
                           << walker.StepsText();
}

} // namespace

TEST(GuiWalk, StepsOfTheSeedKeepEveryLaw) {
    Walk(FromEnvironment("DP_WALK_SEED", 29), FromEnvironment("DP_WALK_STEPS", 60));
}

class GuiWalkFound : public testing::TestWithParam<SWalkRow> {};

TEST_P(GuiWalkFound, TheSeedWalksCleanNow) {
    Walk(GetParam().seed, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Open, GuiWalkFound, testing::ValuesIn(kOpen));
INSTANTIATE_TEST_SUITE_P(DISABLED_Clean, GuiWalkFound, testing::ValuesIn(kClean));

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
