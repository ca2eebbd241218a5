// The rows of the build-all dialog test for the display objects' option windows.
#include "GuiShippedDialogs.h"

#include "GuiCollectionPageRows.h"
#include "GuiCurveFitWorld.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiShippedCalcColumnRows.h"
#include "GuiShippedDialogs.h"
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
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/fixed.h>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace guidialog {

// Answers six rows: digital meter, gauge, parameter control, and the animated display's point,
// arrow and general options. Each row joins a name, a lambda that builds the dialog on a new
// record, and the control table expected of it. The names are string literals, so the pointers
// kept in the rows stay valid after the vector is returned or copied.
std::vector<SShippedDialog> MeterOptionRows() {
    std::vector<SShippedDialog> dialogs;
    // The table has 17 controls: 14 of the window's own and the buttons 2153, 10001 and 10000. Its
    // ids between 2312 and 2327 are not a full run: 2320, 2324 and 2326 are not in it, so a loop
    // over the range would expect too much.
    dialogs.push_back({"digital meter options",
                       [] {
                           // The record is left as its default construction makes it, so the table
                           // describes the window as opened on default options. It is declared
                           // before the dialog and therefore outlives it.
                           SGUIDigitalMeterDlgOptions record;
                           LXDigitalMeterOptionsDlg dialog(record);
                           // The kinds are read while the dialog is still in scope; the dialog and
                           // then the record are destroyed once the map to return has been made.
                           return ControlKinds(dialog);
                       },
                       {{2323, "combo"},
                        {2327, "check"},
                        {2325, "button"},
                        {2760, "label"},
                        {2322, "button"},
                        {2321, "combo"},
                        {2319, "check"},
                        {2318, "check"},
                        {2314, "check"},
                        {2315, "label"},
                        {2317, "entry"},
                        {2316, "label"},
                        {2312, "radio"},
                        {2313, "radio"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    // Nine controls are expected: the run 2017 to 2022 and the same three buttons as the digital
    // meter's window.
    dialogs.push_back({"gauge options",
                       [] {
                           // A record of the gauge's own type, made anew on each call, so nothing
                           // an earlier build did to its options can show up here.
                           SGUIGaugeDlgOptions record;
                           LXGaugeOptionsDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       {{2018, "combo"},
                        {2019, "check"},
                        {2017, "check"},
                        {2022, "entry"},
                        {2021, "entry"},
                        {2020, "check"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    // Fifteen controls are expected, twelve of them besides the three closing buttons. The label
    // 2760 is also in the digital meter's table and the arrow's: an id need only be unique within
    // one window, because each row keeps its own map.
    dialogs.push_back({"parameter control options",
                       [] {
                           // Default options are enough for the whole table, as no parameter is
                           // set up before the dialog is constructed.
                           SGUIConstantDlgOptions record;
                           LXConstantOptsDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       {{2387, "combo"},
                        {2388, "button"},
                        {2394, "entry"},
                        {2393, "combo"},
                        {2391, "entry"},
                        {2390, "button"},
                        {2759, "label"},
                        {2386, "button"},
                        {2385, "combo"},
                        {2760, "label"},
                        {2383, "button"},
                        {2382, "combo"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    // Nine controls are expected. Unlike the meter, gauge and parameter windows, this one has
    // 10001 and 10000 but no 2153, so the three buttons cannot be added to all six tables alike.
    dialogs.push_back({"animated display point",
                       [] {
                           // The point, arrow and general options windows are all built on this
                           // one record type, but each build has an instance of its own.
                           SGUIAnimatedMeterDlgOptions record;
                           LXAnimatedPointDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       {{1365, "combo"},
                        {1355, "label"},
                        {1354, "entry"},
                        {1366, "combo"},
                        {1357, "label"},
                        {1356, "entry"},
                        {1349, "check"},
                        {10001, "button"},
                        {10000, "button"}}});
    // Fourteen controls are expected, again with 10001 and 10000 but without 2153.
    dialogs.push_back({"animated display arrow",
                       [] {
                           SGUIAnimatedMeterDlgOptions record;
                           // The request carries the record's address, not a copy, together with
                           // the number 2. The declarations must therefore stay in the order
                           // record, request, dialog, so that the record is still there for as
                           // long as the request and the dialog are.
                           SAnimatedVectorRequest request{&record, 2};
                           LXAnimatedVectorDlg dialog(request);
                           // All three locals are still alive at this point; they are destroyed in
                           // reverse, the dialog first and the record last.
                           return ControlKinds(dialog);
                       },
                       {{1342, "combo"},
                        {1351, "label"},
                        {1350, "entry"},
                        {1343, "combo"},
                        {1353, "label"},
                        {1352, "entry"},
                        {1340, "entry"},
                        {1341, "entry"},
                        {2760, "label"},
                        {1345, "button"},
                        {1344, "combo"},
                        {1360, "check"},
                        {10001, "button"},
                        {10000, "button"}}});
    // The largest table of these rows, with 26 controls: 23 of its own and the buttons 2153, 10001
    // and 10000. Its own ids, the point's seven and the arrow's eleven in the same range fill 1337
    // to 1377 exactly once each, 41 in all. A new control of the animated display's windows
    // therefore needs an id outside that range, or one whose use in another window is acceptable.
    dialogs.push_back(
        {"animated display options",
         [] {
             // This dialog takes the options record directly, where the arrow's takes a request
             // that points to one.
             SGUIAnimatedMeterDlgOptions record;
             LXAnimatedMeterOptionsDlg dialog(record);
             return ControlKinds(dialog);
         },
         {{1364, "label"},  {1363, "entry"},  {1362, "label"},  {1361, "entry"},  {1377, "label"},
          {1376, "entry"},  {1375, "label"},  {1374, "entry"},  {1367, "button"}, {1359, "check"},
          {1358, "entry"},  {1373, "check"},  {1368, "check"},  {1348, "button"}, {1347, "combo"},
          {1337, "button"}, {1338, "button"}, {1339, "button"}, {1370, "check"},  {1369, "check"},
          {1371, "check"},  {1372, "radio"},  {1346, "radio"},  {2153, "button"}, {10001, "button"},
          {10000, "button"}}});
    // The rows keep the order in which they were added. Their lambdas capture nothing, so they can
    // be run in another order, or more than once, without depending on this function's locals.
    return dialogs;
}

} // namespace guidialog
