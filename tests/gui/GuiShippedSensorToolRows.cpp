// The build-all test's rows of the sensor tools: the smart-sensor write, the drop-counter calibration,
// the analog output, the wireless dynamics sensor's windows and the sensor calibration window.
#include "GuiShippedSensorToolRows.h"

#include "GuiDialogSupport.h"
#include "Linux/gtk/dialogs/devices/LXAnalogOutDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixLostSignalDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixRemoteSetupDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixRetrieveRemoteDataDlg.h"
#include "Linux/gtk/dialogs/sensors/LXBurnSmartSensorDlg.h"
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"
#include "Linux/gtk/dialogs/sensors/LXCalibrateDropCounterDlg.h"
#include "TestSupport.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "collect/wireless/SWendrixRetrieveDlgRecord.h"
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

std::vector<SShippedDialog> SensorToolRows() {
    std::vector<SShippedDialog> dialogs;
    // The sensor tools: the smart-sensor write, the drop-counter calibration (its group frame is
    // not entered) and the analog output.
    dialogs.push_back({"store calibration in sensor",
                       [] {
                           SBurnSmartSensorRecord record;
                           record.m_pageCount = 2;
                           record.m_pageNames = {L"Factory", L"Lab"};
                           LXBurnSmartSensorDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       {{2539, "label"},
                        {1524, "combo"},
                        {2668, "label"},
                        {2667, "label"},
                        {1525, "combo"},
                        {2452, "radio"},
                        {2453, "radio"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    std::map<int32_t, std::string> dropCounter = {{1456, "label"},  {1454, "entry"},   {1457, "label"},
                                                  {1455, "entry"},  {1461, "button"},  {1460, "label"},
                                                  {1459, "label"},  {1458, "radio"},   {1453, "radio"},
                                                  {2153, "button"}, {10001, "button"}, {10000, "button"}};
    for (int32_t step = 0; step < 5; ++step)
        dropCounter[1448 + step] = "label";
    dialogs.push_back({"drop-counter calibration",
                       [] {
                           SDropCounterCalibration record;
                           record.m_dropsPerUnitVolume = 20.0;
                           LXCalibrateDropCounterDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       dropCounter});
    dialogs.push_back({"analog output",
                       [] {
                           SAnalogOutSettings record;
                           LXAnalogOutDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       {{1336, "combo"},
                        {1334, "entry"},
                        {1335, "label"},
                        {1331, "entry"},
                        {1332, "label"},
                        {1333, "check"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});

    // The wireless dynamics sensor's run retrieval, remote set-up and lost connection.
    std::map<int32_t, std::string> retrieve = {{1585, "button"}, {1618, "button"},  {1630, "scrollbar"},
                                               {2153, "button"}, {10000, "button"}, {10001, "button"}};
    for (int32_t id = 1535; id <= 1631; ++id)
        if (retrieve.count(id) == 0)
            retrieve[id] = (id >= 1575 && id <= 1584) || (id >= 1608 && id <= 1617) ? "check" : "label";
    dialogs.push_back({"wireless sensor run retrieval",
                       [] {
                           SWendrixRetrieveDlgRecord record;
                           LXWendrixRetrieveRemoteDataDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       retrieve});
    dialogs.push_back({"wireless sensor remote set-up",
                       [] {
                           GKDXWendrixSource source(nullptr);
                           LXWendrixRemoteSetupDlg dialog(source);
                           return ControlKinds(dialog);
                       },
                       {{1632, "label"},
                        {1633, "check"},
                        {1634, "button"},
                        {1635, "label"},
                        {1636, "label"},
                        {1637, "label"},
                        {1638, "label"},
                        {2153, "button"},
                        {10000, "button"},
                        {10001, "button"}}});
    dialogs.push_back({"wireless sensor lost connection",
                       [] {
                           GKDXWendrixSource source(nullptr);
                           LXWendrixLostSignalDlg dialog(source);
                           return ControlKinds(dialog);
                       },
                       {{1639, "button"}, {1640, "button"}, {1641, "button"}}});
    // The sensor calibration window: one row per notebook page (the controls placed on that page)
    // and one for the frame's buttons, all in the dialog's one control table.
    const auto calibratePage = [](int32_t page) {
        return [page] {
            SCalibrateDlgRecord record;
            record.m_firstPage = kCalibratePageInfo;
            LXCalibrateDlg dialog(L"Calibrate", record);
            Gtk::Widget* area = page < 0 ? nullptr : dialog.GetNotebook().get_nth_page(page);
            std::map<int32_t, std::string> kinds;
            for (const auto& [id, kind] : ControlKinds(dialog)) {
                Gtk::Widget* widget = dialog.GetControlWidget(id);
                const bool onPage = area != nullptr && widget->is_ancestor(*area);
                const bool onAnyPage = widget->is_ancestor(dialog.GetNotebook());
                if (onPage || (page < 0 && !onAnyPage))
                    kinds[id] = kind;
            }
            return kinds;
        };
    };
    dialogs.push_back(
        {"calibration frame", calibratePage(-1), {{2153, "button"}, {10001, "button"}, {10000, "button"}}});
    dialogs.push_back({"calibration sensor information",
                       calibratePage(kCalibratePageInfo),
                       {{1466, "label"},
                        {1462, "label"},
                        {1465, "combo"},
                        {1487, "button"},
                        {2573, "label"},
                        {2572, "button"}}});
    std::map<int32_t, std::string> live = {{2551, "button"}, {2567, "label"}, {2568, "entry"},
                                           {2197, "button"}, {2554, "check"}, {1475, "scrollbar"},
                                           {1480, "label"},  {1467, "combo"}};
    for (int32_t r = 0; r < 4; ++r) {
        live[1476 + r] = "check";
        live[1471 + r] = "label";
    }
    for (int32_t k = 0; k < 3; ++k) {
        live[2558 + k] = "frame";
        live[2555 + k] = "label";
        live[1484 + k] = "entry";
        live[1481 + k] = "label";
        live[1468 + k] = "button";
    }
    dialogs.push_back({"calibration live", calibratePage(kCalibratePageLive), live});
    std::map<int32_t, std::string> equation = {{1464, "label"}, {1463, "combo"}, {2540, "label"},
                                               {2566, "label"}, {1490, "entry"}, {1934, "button"},
                                               {1492, "label"}, {1491, "button"}};
    for (int32_t n = 0; n < 5; ++n) {
        equation[2561 + n] = "label";
        equation[2543 + n] = "entry";
    }
    dialogs.push_back({"calibration equation", calibratePage(kCalibratePageEquation), equation});
    dialogs.push_back({"calibration storage",
                       calibratePage(kCalibratePageStorage),
                       {{1489, "label"},
                        {1488, "combo"},
                        {2541, "button"},
                        {2552, "button"},
                        {2594, "label"},
                        {2593, "combo"},
                        {2553, "frame"},
                        {2542, "label"},
                        {2550, "radio"},
                        {2548, "radio"},
                        {2549, "radio"}}});
    return dialogs;
}

} // namespace guidialog
