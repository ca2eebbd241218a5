// The rows of the build-all dialog test: every shipped dialog on a record of its own, with its control
// table.
#include "GuiShippedDialogs.h"

#include "GuiShippedAxisRows.h"
#include "GuiShippedCalcColumnRows.h"
#include "GuiShippedDataWindowRows.h"
#include "GuiShippedDeviceToolRows.h"
#include "GuiShippedFFTHistogramRows.h"
#include "GuiShippedGPSFirmwareRows.h"
#include "GuiShippedHandheldRows.h"
#include "GuiShippedInterfaceWindowRows.h"
#include "GuiShippedMultiChannelRows.h"
#include "GuiShippedPrintPrefsRows.h"
#include "GuiShippedRemoteDataRows.h"
#include "GuiShippedSensorParameterRows.h"
#include "GuiShippedSensorToolRows.h"
#include "GuiShippedShapeTextRows.h"

#include "GuiCollectionPageRows.h"
#include "GuiCurveFitWorld.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "Linux/LXStartup.h"
#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXAboutDlg.h"
#include "Linux/gtk/dialogs/LXAboutKestromDlg.h"
#include "Linux/gtk/dialogs/LXAppErrorDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitSmallDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCustomCurveFitDlg.h"
#include "Linux/gtk/dialogs/analysis/LXEditMathConstantsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperCurveFitOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperExamineOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperIntegralOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperInterpCalcOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperLegendOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperLinearFitOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperStatisticsOptionsDlg.h"
#include "Linux/gtk/dialogs/collection/LXCollectWarningDlg.h"
#include "Linux/gtk/dialogs/collection/LXDataCollectionDlg.h"
#include "Linux/gtk/dialogs/collection/LXEventsWithEntryDlg.h"
#include "Linux/gtk/dialogs/columns/LXDataSetOptionsDlg.h"
#include "Linux/gtk/dialogs/devices/LXAnalogOutDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixLostSignalDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixRemoteSetupDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixRetrieveRemoteDataDlg.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedMeterOptionsDlg.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedPointDlg.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedVectorDlg.h"
#include "Linux/gtk/dialogs/displays/LXConstantOptsDlg.h"
#include "Linux/gtk/dialogs/displays/LXDigitalMeterOptionsDlg.h"
#include "Linux/gtk/dialogs/displays/LXGaugeOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXDoubleYOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphCartesianOptsDlg.h"
#include "Linux/gtk/dialogs/pages/LXAddNewPageDlg.h"
#include "Linux/gtk/dialogs/pages/LXAppearanceDlg.h"
#include "Linux/gtk/dialogs/pages/LXAppearanceSimpleText1ColorDlg.h"
#include "Linux/gtk/dialogs/pages/LXAppearanceSimpleTextDlg.h"
#include "Linux/gtk/dialogs/preferences/LXFileSettingsDlg.h"
#include "Linux/gtk/dialogs/sensors/LXBurnSmartSensorDlg.h"
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"
#include "Linux/gtk/dialogs/sensors/LXCalibrateDropCounterDlg.h"
#include "TestSupport.h"
#include "app/SAddPageRequest.h"
#include "app/SFileSettings.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "collect/wireless/SWendrixRetrieveDlgRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "dialogs/analysis/SCustomCurveFitRecord.h"
#include "page/STextAppearance.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/fixed.h>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

namespace fs = std::filesystem;

// The collection set-up window's controls on the button row and on the notebook's pages.
std::map<int32_t, std::string> KindsOnPages(LXDataCollectionDlg& dialog, const std::vector<int>& pages) {
    // Starts empty, so a dialog with nothing on the button row or on the asked pages gives an
    // empty map. The caller compares against a short table instead of one for the whole notebook.
    std::map<int32_t, std::string> kinds;
    // ControlKinds reports the whole window, so the loop sorts its result by where each widget
    // sits in the widget tree. Ids and kinds are passed on unchanged.
    for (const auto& [id, kind] : ControlKinds(dialog)) {
        // The id comes from the control table of this same dialog, and the pointer is used at
        // once, so every reported id must have a widget behind it.
        Gtk::Widget* widget = dialog.GetControlWidget(id);
        // The button row counts whatever pages are asked for: with an empty page list the result
        // holds just the controls inside the action area.
        bool shown = widget->is_ancestor(*dialog.get_action_area());
        // Pages are counted from 0. GTK returns null for an index past the last page, and such an
        // index adds nothing instead of ending the test. Once shown is true it stays true, so a
        // control needs to lie in just one of the asked places.
        for (int page : pages)
            if (Gtk::Widget* area = dialog.GetNotebook().get_nth_page(page))
                shown = shown || widget->is_ancestor(*area);
        // A control that sits in neither place is dropped here, which is how the other pages of
        // the notebook stay out of the result.
        if (shown)
            kinds[id] = kind;
    }
    return kinds;
}

} // namespace

namespace guidialog {

// Collects the rows in a fixed order: those written out here first, mixed with the mode pages and
// the meter options, then the groups from the other row functions. Building the list opens none of
// the windows written out here, as their rows just store a function that makes the window when
// called. A new window needs a name, such a function and its table of control ids and kinds.
std::vector<SShippedDialog> ShippedDialogs() {
    // Returned by value, so each call gives a fresh list. Rows from the group functions are moved
    // in: the temporary vector lives until its loop ends and is not used again afterwards.
    std::vector<SShippedDialog> dialogs;
    // Each row is filled by position: the name, the function that builds the window and returns
    // the kinds it found, and the table of kinds expected by id.
    dialogs.push_back({"collection warning",
                       [] {
                           // The record is declared before the dialog, so it is destroyed after
                           // it. The other rows keep the same order, because a dialog may hold on
                           // to the record it was given.
                           GKDXBrain::SCollectWarning warning;
                           LXCollectWarningDlg dialog(warning);
                           return ControlKinds(dialog);
                       },
                       {{1500, "button"}, {1501, "button"}, {1502, "button"}, {10001, "button"}}});
    // The collection set-up window's mode pages, each alone.
    for (const collectionpages::SCollectionPageRow& row : collectionpages::CollectionPageRows())
        dialogs.push_back({row.name, row.build, row.controls});
    // The collection set-up window in time-based mode: its button row, the time-based page and the
    // triggering page.
    dialogs.push_back(
        {"collection set-up, time based",
         [] {
             // The mode is set before the window is constructed, since the window gets the record
             // in its constructor and is told nothing afterwards.
             GCollectionRecord record;
             record.m_collectionMode = GCollectionRecord::kModeTime;
             LXDataCollectionDlg dialog(record);
             // Indexes 0 and 1 pick the time-based page and the triggering page. A change in the
             // notebook's page order would make this filter pick other controls than the table
             // lists.
             return KindsOnPages(dialog, {0, 1});
         },
         {{2153, "button"}, {10001, "button"}, {10000, "button"}, {2349, "combo"}, {1817, "label"},
          {1816, "entry"},  {1818, "combo"},   {1820, "check"},   {1825, "check"}, {1830, "label"},
          {1815, "check"},  {1829, "frame"},   {1823, "entry"},   {1824, "label"}, {1826, "entry"},
          {1827, "label"},  {1819, "check"},   {1822, "label"},   {1821, "label"}, {1831, "textview"},
          {1499, "label"},  {1837, "check"},   {1846, "frame"},   {1844, "combo"}, {1839, "label"},
          {1832, "label"},  {1848, "entry"},   {1834, "combo"},   {1847, "label"}, {1833, "label"},
          {1843, "entry"},  {1842, "label"},   {2432, "label"},   {1849, "label"}, {1840, "radio"},
          {1845, "radio"},  {1838, "radio"},   {1836, "radio"},   {1841, "radio"}, {1835, "radio"}}});

    // The analysis boxes' options, the double Y axis and the text appearance windows.
    const auto built = [](auto record, auto* dialogType) {
        // The returned function owns a copy of the record, so it can run long after this list is
        // made. It is mutable because the captured copy would otherwise be const, and a dialog
        // that edits its record could not take it. Calling the same function twice uses the same
        // copy, with any change from the first call still in it.
        return [record]() mutable {
            using TDialog = std::remove_pointer_t<decltype(dialogType)>;
            // The pointer argument carries a type and no object:
            // static_cast<LXAppearanceDlg*>(nullptr) makes TDialog LXAppearanceDlg. decltype does
            // not evaluate the pointer, so it need not be captured and the null is not followed.
            TDialog dialog(record);
            return ControlKinds(dialog);
        };
    };
    // The three buttons that many of the windows share. A window that lacks one of them, such as
    // the examine box without 2153, has to spell out its table, since the helper below can add
    // entries but not take them away.
    const std::map<int32_t, std::string> actionRow = {{2153, "button"}, {10000, "button"}, {10001, "button"}};
    // The first table is taken by value, so the shared table passed in stays as it was and can
    // serve the next row.
    const auto with = [](std::map<int32_t, std::string> controls,
                         const std::map<int32_t, std::string>& more) {
        // A map insert skips ids that are already present: if an id stood in both tables, the kind
        // from the first would stay and the second would be dropped without notice. Extra entries
        // must therefore use new ids.
        controls.insert(more.begin(), more.end());
        return controls;
    };
    // Three shared buttons and seven controls of its own make ten entries in the expected table.
    dialogs.push_back(
        {"curve-fit box options",
         built(SGUIHelperDataCurveFitDlgOptions(), static_cast<LXHelperCurveFitOptionsDlg*>(nullptr)),
         with(actionRow, {{1697, "combo"},
                          {1690, "button"},
                          {1700, "check"},
                          {1698, "check"},
                          {1701, "check"},
                          {1694, "radio"},
                          {1699, "radio"}})});
    // Uses the same record type as the curve-fit box but another window class. The mix of kinds is
    // the same, one combo, one button, three checks and two radios, under a separate set of ids,
    // so the two tables cannot be merged.
    dialogs.push_back(
        {"linear-fit box options",
         built(SGUIHelperDataCurveFitDlgOptions(), static_cast<LXHelperLinearFitOptionsDlg*>(nullptr)),
         with(actionRow, {{2190, "combo"},
                          {2188, "button"},
                          {2192, "check"},
                          {2191, "check"},
                          {2194, "check"},
                          {2189, "radio"},
                          {2193, "radio"}})});
    // One check fewer than the fit boxes: two here, with one combo, one button and two radios,
    // which makes nine entries with the shared buttons.
    dialogs.push_back(
        {"integral box options",
         built(SGUIHelperDataIntegralDlgOptions(), static_cast<LXHelperIntegralOptionsDlg*>(nullptr)),
         with(actionRow, {{2159, "combo"},
                          {2157, "button"},
                          {2160, "check"},
                          {2162, "check"},
                          {2158, "radio"},
                          {2161, "radio"}})});
    // Has the same mix of kinds as the integral box, but under ids 2723 to 2728 and on a record
    // type of its own.
    dialogs.push_back(
        {"statistics box options",
         built(SGUIHelperDataStatisticsDlgOptions(), static_cast<LXHelperStatisticsOptionsDlg*>(nullptr)),
         with(actionRow, {{2725, "combo"},
                          {2723, "button"},
                          {2726, "check"},
                          {2728, "check"},
                          {2724, "radio"},
                          {2727, "radio"}})});
    // Ids 2165 to 2172 are all in use: four labels, two entries, one combo and one button. With
    // the shared buttons the table has eleven entries.
    dialogs.push_back(
        {"interpolation box options",
         built(SGUIHelperDataInterpCalcDlgOptions(), static_cast<LXHelperInterpCalcOptionsDlg*>(nullptr)),
         with(actionRow, {{2170, "combo"},
                          {2167, "label"},
                          {2172, "entry"},
                          {2169, "label"},
                          {2166, "label"},
                          {2171, "entry"},
                          {2168, "label"},
                          {2165, "button"}})});
    // The table is written out in full because this window has two of the shared buttons, 10000
    // and 10001, and not 2153.
    dialogs.push_back(
        {"examine box options",
         built(SGUIHelperPointsTangentDlgOptions(), static_cast<LXHelperExamineOptionsDlg*>(nullptr)),
         {{1946, "combo"}, {1947, "combo"}, {10000, "button"}, {10001, "button"}}});
    // Here too 2153 is absent, so the shared button table is not used.
    dialogs.push_back({"legend options",
                       built(SGUIHelperLegendDlgOptions(), static_cast<LXHelperLegendOptionsDlg*>(nullptr)),
                       {{2186, "button"}, {10000, "button"}, {10001, "button"}}});
    // Id 1890 is expected as "other", the kind name that the curve-fit windows also expect for
    // their id 1721.
    dialogs.push_back({"double Y axis options",
                       built(SGUIGraphCartesianMultiDlgOptions(), static_cast<LXDoubleYOptionsDlg*>(nullptr)),
                       with(actionRow, {{1889, "check"},
                                        {1891, "entry"},
                                        {1890, "other"},
                                        {2480, "check"},
                                        {1888, "combo"},
                                        {1892, "entry"},
                                        {1893, "entry"}})});
    // The smaller of the two appearance tables: six entries, with 10000 and 10001 but no 2153, so
    // it does not start from the shared button row.
    const std::map<int32_t, std::string> oneColor = {{1384, "button"}, {2759, "label"},   {1381, "button"},
                                                     {1379, "combo"},  {10000, "button"}, {10001, "button"}};
    // Adds a second label, button and combo to the one-colour table, which gives nine entries. A
    // change to the common six reaches all three appearance windows from the table above.
    const std::map<int32_t, std::string> twoColors =
        with(oneColor, {{2760, "label"}, {1382, "button"}, {1380, "combo"}});
    // This window and the simple text one are held to the same nine controls, although they are
    // different classes. Each gets its own copy of a default text appearance.
    dialogs.push_back(
        {"appearance", built(STextAppearance(), static_cast<LXAppearanceDlg*>(nullptr)), twoColors});
    dialogs.push_back({"simple text appearance",
                       built(STextAppearance(), static_cast<LXAppearanceSimpleTextDlg*>(nullptr)),
                       twoColors});
    // Expects the shorter table, so 2760, 1382 and 1380 must not be reported for this window if
    // the tables are to match.
    dialogs.push_back({"one-colour appearance",
                       built(STextAppearance(), static_cast<LXAppearanceSimpleText1ColorDlg*>(nullptr)),
                       oneColor});

    // The events-with-entry prompt and the math-constants editor.
    dialogs.push_back({"events with entry",
                       [] {
                           // The count is set before the window is constructed. The table below
                           // holds three entry fields, 1941 to 1943, next to seven labels, 1935 to
                           // 1940 and 1944.
                           SEventEntryValues values;
                           values.count = 3;
                           LXEventsWithEntryDlg dialog(values);
                           return ControlKinds(dialog);
                       },
                       {{1944, "label"},
                        {1935, "label"},
                        {1936, "label"},
                        {1937, "label"},
                        {1938, "label"},
                        {1939, "label"},
                        {1940, "label"},
                        {1941, "entry"},
                        {1942, "entry"},
                        {1943, "entry"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    // Starts with the five controls that exist once. The loop below adds eight for each of the
    // five rows, so the finished table has 5 + 5 * 8 = 45 entries.
    std::map<int32_t, std::string> constants = {
        {1895, "button"}, {1921, "scrollbar"}, {2153, "button"}, {10001, "button"}, {10000, "button"}};
    // The ids run by column, not by row: each column has a block of five consecutive ids, and r is
    // the offset into it. Row r = 2 has the check 1903, the combo 1918 and the button 1898, for
    // example.
    for (int32_t r = 0; r < 5; ++r) {
        // The four entry columns. For r = 4 they end at 1915, 1931, 1926 and 1910, so no block
        // runs into the next one.
        for (int32_t first : {1911, 1927, 1922, 1906})
            constants[first + r] = "entry";
        // The first row's button has an id apart from the others: r = 0 gives 2037, while r = 1 to
        // 4 give 2041 to 2044. Id 2040 is not produced. The arrow check in the build function
        // lists the same five ids and has to change together with this line.
        constants[r == 0 ? 2037 : 2040 + r] = "button";
        // Combos take 1916 to 1920, which ends just before the scrollbar's 1921.
        constants[1916 + r] = "combo";
        // Checks take 1901 to 1905, just before the entry block that starts at 1906.
        constants[1901 + r] = "check";
        // A second button for each row, 1896 to 1900, following the single button 1895.
        constants[1896 + r] = "button";
    }
    dialogs.push_back(
        {"math constants",
         [] {
             // The test run's icons folder gets the shipped arrow.
             const fs::path icons = WideToUTF8String(OSGetIconsFolder());
             // Passing an error code picks the filesystem calls that report a failure through it
             // instead of throwing. The value is not read here; the image check further down is
             // what tests the outcome.
             std::error_code error;
             // The folder has to exist before the copy, as copy_file does not create it. A folder
             // that is already there is not an error.
             fs::create_directories(icons, error);
             // Overwriting lets the row be built repeatedly in one run, and over a folder left by
             // an earlier run. The copy comes before the dialog is constructed so that the picture
             // is in place when the buttons are made.
             fs::copy_file(SourceDir() + "/Source/Linux/Support/icons/downarrow.png", icons / "downarrow.png",
                           fs::copy_options::overwrite_existing, error);
             // Declared ahead of the dialog, which takes it in its constructor, so the list is
             // still there when the dialog is destroyed.
             SMathConstantList list(6);
             LXEditMathConstantsDlg dialog(list);
             // Every insert-symbol button shows its arrow.
             for (int32_t id : {2037, 2041, 2042, 2043, 2044}) {
                 // The cast gives null both for a button without an image and for an image widget
                 // of another type. The test checks for null before it asks for the pixbuf, so
                 // either case is a failed expectation naming the id, and the loop goes on to the
                 // next button.
                 auto* image = dynamic_cast<Gtk::Image*>(ControlAs<Gtk::Button>(dialog, id)->get_image());
                 EXPECT_TRUE(image != nullptr && image->get_pixbuf()) << id;
             }
             // The kinds are read while the dialog still exists; the map returned is independent
             // of it.
             return ControlKinds(dialog);
         },
         constants});

    // The Cartesian graph options: the frame's buttons, the graph page's 20 controls and the axes
    // page's 27 (its two column trees shown as "tree").
    dialogs.push_back({"Cartesian graph options",
                       [] {
                           // This window takes the address of its options, so the object must
                           // outlive the dialog. As the earlier local it is destroyed last.
                           SGUIGraphCartesianMultiDlgOptions options;
                           LXGraphCartesianOptsDlg dialog(&options);
                           // Kept in a local map because the kinds are adjusted below before they
                           // are returned.
                           std::map<int32_t, std::string> kinds = ControlKinds(dialog);
                           // The reference lets the loop change the kinds in place, while the ids,
                           // being map keys, stay fixed. Widgets of the tree class get the name
                           // "tree", which is what the table expects for 1389 and 1391; the others
                           // keep the kind that ControlKinds gave them.
                           for (auto& [id, kind] : kinds)
                               if (dynamic_cast<LXWidgetTree*>(dialog.GetControlWidget(id)) != nullptr)
                                   kind = "tree";
                           return kinds;
                       },
                       {{10000, "button"},
                        {10001, "button"},
                        {2153, "button"},
                        // The graph page.
                        {2126, "entry"},
                        {2037, "button"},
                        {2140, "button"},
                        {2139, "combo"},
                        {2127, "check"},
                        {2135, "check"},
                        {2136, "check"},
                        {2122, "check"},
                        {2137, "check"},
                        {2124, "check"},
                        {2123, "check"},
                        {2138, "check"},
                        {2134, "check"},
                        {2125, "check"},
                        {2130, "combo"},
                        {2129, "button"},
                        {2128, "combo"},
                        {2133, "combo"},
                        {2132, "button"},
                        {2131, "combo"},
                        // The axes page.
                        {1415, "entry"},
                        {1389, "tree"},
                        {1412, "check"},
                        {1411, "combo"},
                        {1413, "entry"},
                        {1414, "entry"},
                        {1403, "combo"},
                        {1409, "combo"},
                        {1410, "check"},
                        {1404, "check"},
                        {1402, "combo"},
                        {1408, "label"},
                        {1406, "label"},
                        {1407, "entry"},
                        {1405, "entry"},
                        {1390, "check"},
                        {1400, "label"},
                        {1399, "entry"},
                        {1392, "label"},
                        {1391, "tree"},
                        {1401, "check"},
                        {1394, "label"},
                        {1393, "combo"},
                        {1395, "entry"},
                        {1397, "entry"},
                        {1398, "label"},
                        {1396, "label"}}});
    // The curve-fit windows (on a trace of the test application) and the user-equation window.
    std::map<int32_t, std::string> curveFit = {
        {1695, "button"},    {1696, "button"}, {1702, "radio"},   {1703, "button"}, {1704, "check"},
        {1717, "scrollbar"}, {1718, "label"},  {1719, "label"},   {1720, "frame"},  {1721, "other"},
        {1722, "radio"},     {1753, "check"},  {1755, "entry"},   {1756, "label"},  {1757, "label"},
        {1758, "check"},     {1759, "label"},  {1760, "check"},   {1761, "button"}, {1762, "button"},
        {1763, "button"},    {2153, "button"}, {10000, "button"}, {10001, "button"}};
    // Adds seven controls for each of six rows, with ids by column as in the math constants. Row i
    // = 5 has the radio 1710, the label 1716, the entry 1728, the label 1740 and the buttons 1734,
    // 1746 and 1752. With the 24 fixed controls above, the table has 24 + 6 * 7 = 66 entries.
    for (int32_t i = 0; i < 6; ++i) {
        curveFit[1705 + i] = "radio";
        curveFit[1711 + i] = "label";
        curveFit[1723 + i] = "entry";
        curveFit[1735 + i] = "label";
        for (int32_t first : {1729, 1741, 1747})
            curveFit[first + i] = "button";
    }
    // Wraps a window-building function so that it gets a record pointing at a real plotted trace.
    // The wrapper keeps a copy of that function and sets nothing up until the row is built.
    const auto onTrace = [](auto build) {
        return [build] {
            // The world is local to the call, so each curve-fit row gets its own. It is made first
            // and destroyed last, after the dialog inside build is gone.
            GuiCurveFitWorld world;
            // The line is plotted before the graph and column ids are read, so the record names
            // them as they stand after plotting.
            world.PlotLine();
            SCurveFitDlgRecord record;
            // The record stores 32-bit ids, hence the explicit casts here and for the column. The
            // ids must fit that range.
            record.m_graphID = static_cast<int32_t>(world.graph->GetID());
            record.m_yColumnID = static_cast<int32_t>(world.y->GetID());
            // The record is passed by reference to the row's own function, which creates the
            // dialog, reads the kinds and destroys the dialog before it returns.
            return build(record);
        };
    };
    dialogs.push_back({"curve fit", onTrace([](SCurveFitDlgRecord& record) {
                           LXCurveFitDlg dialog(record, true);
                           return ControlKinds(dialog);
                       }),
                       curveFit});
    // The small-screen table is a copy of the full one with three labels taken out, so it has 66 -
    // 3 = 63 entries. A control added to the full table is expected in the small window as well,
    // unless it is erased here too. Erasing an id that is not in the map does nothing.
    std::map<int32_t, std::string> small = curveFit;
    for (int32_t missing : {1718, 1719, 1757})
        small.erase(missing);
    // Built on a plotted trace in the same way as the full window, with the same second argument,
    // so the tables differ just by the window class.
    dialogs.push_back({"curve fit, small screen", onTrace([](SCurveFitDlgRecord& record) {
                           LXCurveFitSmallDlg dialog(record, true);
                           return ControlKinds(dialog);
                       }),
                       small});
    dialogs.push_back({"user equation",
                       [] {
                           // The three texts are assigned by position, so their order must follow
                           // the order of the record's fields.
                           SCustomCurveFitRecord record{L"f(t)=A*t", L"t", L"Proportional"};
                           LXCustomCurveFitDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       {{1691, "entry"},
                        {1692, "entry"},
                        {1693, "label"},
                        {2153, "button"},
                        {10000, "button"},
                        {10001, "button"}}});

    // The display objects' option windows, each on a record of its own kind.
    for (SShippedDialog& row : MeterOptionRows())
        dialogs.push_back(std::move(row));

    // The application-error report.
    dialogs.push_back({"application error",
                       [] {
                           // The path is just text given to the window; this row creates no file
                           // there. The texts are const and are declared before the dialog that
                           // takes them.
                           const SAppErrorDialogTexts texts{L"Headline", L"Details", L"/tmp/r.html"};
                           LXAppErrorDlg dialog(texts);
                           return ControlKinds(dialog);
                       },
                       {{1388, "label"}, {1423, "button"}, {10000, "button"}}});
    // The add-page dialog.
    dialogs.push_back(
        {"add page",
         [] {
             // A default request: the table describes the window as it opens before anything has
             // been chosen.
             SAddPageRequest request;
             LXAddNewPageDlg dialog(request);
             return ControlKinds(dialog);
         },
         {{1309, "radio"},  {1310, "radio"},  {1311, "radio"}, {1312, "combo"},    {1313, "button"},
          {1314, "radio"},  {1315, "check"},  {1316, "combo"}, {1317, "button"},   {1318, "check"},
          {1319, "combo"},  {1320, "label"},  {1321, "label"}, {1322, "textview"}, {1323, "radio"},
          {1324, "entry"},  {2037, "button"}, {2380, "label"}, {2153, "button"},   {10001, "button"},
          {10000, "button"}}});
    // The about boxes.
    dialogs.push_back({"about box",
                       [] {
                           // Takes no record. The label ids run from 1293 to 1303 with 1298 left
                           // out, and 10000 is the one shared button in the table.
                           LXAboutDlg dialog;
                           return ControlKinds(dialog);
                       },
                       {{1293, "label"},
                        {1294, "label"},
                        {1295, "label"},
                        {1296, "label"},
                        {1297, "label"},
                        {1299, "label"},
                        {1300, "label"},
                        {1301, "label"},
                        {1302, "label"},
                        {1303, "label"},
                        {1308, "button"},
                        {10000, "button"}}});
    dialogs.push_back({"about the maker",
                       [] {
                           // Also built without a record. Id 2629 is the one control expected as
                           // "image" among the tables written out in this function.
                           LXAboutKestromDlg dialog;
                           return ControlKinds(dialog);
                       },
                       {{2629, "image"},
                        {1304, "label"},
                        {1305, "label"},
                        {1306, "label"},
                        {1307, "button"},
                        {10000, "button"}}});
    // The file settings.
    dialogs.push_back({"file settings",
                       [] {
                           // Default settings are enough, as the table records which controls
                           // exist and not what they are set to.
                           SFileSettings settings;
                           LXFileSettingsDlg dialog(settings);
                           return ControlKinds(dialog);
                       },
                       {{1872, "radio"},
                        {2449, "radio"},
                        {1873, "combo"},
                        {2609, "combo"},
                        {1998, "check"},
                        {1999, "check"},
                        {1997, "check"},
                        {1993, "check"},
                        {1994, "check"},
                        {1995, "check"},
                        {2152, "combo"},
                        {1996, "label"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    // The data-set options, its collection time and source shown.
    dialogs.push_back({"data set options",
                       [] {
                           // The three texts are filled in before the window is constructed, so
                           // that it opens as it would for a data set with a known time and
                           // source. The table counts the labels 1854, 1855, 1859 and 1860.
                           SDataSetOptions options;
                           options.m_name = L"Run 1";
                           options.m_creationTime = L"3:15 PM";
                           options.m_sourceName = L"Motion Detector";
                           LXDataSetOptionsDlg dialog(options);
                           return ControlKinds(dialog);
                       },
                       {{1858, "entry"},
                        {1856, "textview"},
                        {1857, "check"},
                        {1855, "label"},
                        {1854, "label"},
                        {1860, "label"},
                        {1859, "label"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    // The sensor tools and the sensor calibration window.
    for (SShippedDialog& row : SensorToolRows())
        dialogs.push_back(std::move(row));
    // The calculated-column window.
    for (SShippedDialog& row : CalcColumnRows())
        dialogs.push_back(std::move(row));
    // The options windows of shapes, pages, page information, text annotations and texts.
    for (SShippedDialog& row : ShapeAndTextOptionRows())
        dialogs.push_back(std::move(row));
    // The data-side windows: manual columns, table options, sorting and replay.
    for (SShippedDialog& row : DataWindowRows())
        dialogs.push_back(std::move(row));
    // The print options and preferences windows.
    for (SShippedDialog& row : PrintAndPrefsRows())
        dialogs.push_back(std::move(row));
    // The thermometer and the X and Y axis options windows.
    for (SShippedDialog& row : AxisAndThermometerRows())
        dialogs.push_back(std::move(row));
    // The sensor-parameter, curve-fit step and sensor conflict windows.
    for (SShippedDialog& row : SensorParameterRows())
        dialogs.push_back(std::move(row));
    // The FFT and histogram options and the manual-fit options windows.
    for (SShippedDialog& row : FFTHistogramRows())
        dialogs.push_back(std::move(row));
    // The sensor-setup windows.
    for (SShippedDialog& row : InterfaceWindowRows())
        dialogs.push_back(std::move(row));
    // The wait-for-disconnect window and the windows about data stored on devices.
    for (SShippedDialog& row : RemoteDataRows())
        dialogs.push_back(std::move(row));
    // The device tools: the remote set-ups and the digital-out line.
    for (SShippedDialog& row : DeviceToolRows())
        dialogs.push_back(std::move(row));
    // The firmware-update, GPS retrieval and web map windows.
    for (SShippedDialog& row : GPSFirmwareRows())
        dialogs.push_back(std::move(row));
    // The handheld's windows.
    for (SShippedDialog& row : HandheldRows())
        dialogs.push_back(std::move(row));
    // The multi-channel interfaces' sensor-setup windows.
    for (SShippedDialog& row : MultiChannelWindowRows())
        dialogs.push_back(std::move(row));
    // The order of this list is the order in which BuildEachShippedDialog goes through the
    // windows.
    return dialogs;
}

// Runs the caller's check on each window while it is alive. The build functions give back a table
// of kinds and destroy their dialog on return, so the check reaches the window through the
// DialogInspector hook, which is set for the length of this function.
void BuildEachShippedDialog(const std::function<void(LXDialog&, const std::string&)>& check) {
    // Lives outside the loop because the hook refers to it by reference and reads the name at the
    // moment it is called.
    std::string row;
    // The hook captures the local row and the parameter check by reference, so it must not outlast
    // this call. This replaces any inspector set before; the earlier one is not put back.
    DialogInspector() = [&](LXDialog& dialog) { check(dialog, row); };
    // The temporary list lives until the loop ends, so the reference to each row stays valid while
    // its window is built.
    for (const SShippedDialog& shipped : ShippedDialogs()) {
        // Set before the build, since the check may run in the middle of it; otherwise it would be
        // given the name of the previous window, or an empty one for the first.
        row = shipped.name;
        // Takes the results of expectations raised while this row is built, so that they do not
        // count for the test that is looking at the windows. It is declared before the reporter
        // that writes to it, so it is destroyed later.
        testing::TestPartResultArray own;
        // Redirects results from this thread until the end of the loop body, then restores the
        // former reporter. This covers expectations made inside the check too, so a check should
        // record its findings in a variable of the caller's and let the caller test them
        // afterwards.
        const testing::ScopedFakeTestPartResultReporter quiet(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &own);
        // The returned table is dropped: here the build matters just for bringing the window to
        // life.
        shipped.build();
    }
    // Clears the hook before row goes out of scope, so that a dialog examined later does not call
    // a function holding dangling references.
    DialogInspector() = nullptr;
}

} // namespace guidialog
