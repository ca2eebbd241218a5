// The rows of the build-all dialog test for the sensor-parameter, curve-fit step and conflict windows.
#include "GuiShippedSensorParameterRows.h"

#include "GuiDialogSupport.h"
#include "GuiSensorConflictWorld.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/analysis/LXSetDeltaDlg.h"
#include "Linux/gtk/dialogs/collection/LXSetDistanceLengthDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSensorConflictDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSensorConflictSmallDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSetOffsetDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSetRadiationIntervalDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSetTemperatureDlg.h"
#include "app/GApplicationBrain.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "dialogs/analysis/SSetDeltaRecord.h"
#include "dialogs/collection/SPhotogateDistanceRecord.h"
#include "dialogs/sensors/SValueWithUnitRecord.h"

namespace guidialog {

namespace {

// A window over one number and its unit.
template <class TDialog> std::map<int32_t, std::string> ValueWithUnitKinds() {
    SValueWithUnitRecord record{1, 1};
    TDialog dialog(record);
    return ControlKinds(dialog);
}

template <class TForm> std::map<int32_t, std::string> ConflictFormKinds() {
    // The logic tells the application's data world that the sensor set-up changed when it ends.
    DeleteAllPendingMessages();
    std::map<int32_t, std::string> kinds;
    {
        GApplicationBrain app(LXMainWindow::Get());
        DeliverAllPendingMessages();
        guiconflict::SensorConflictWorld::WithConflictLogic(*app.GetKDXBrainObject(),
                                                            [&](GSensorConflictDialog& logic) {
                                                                TForm form(logic);
                                                                kinds = ControlKinds(form);
                                                            });
    }
    DeleteAllPendingMessages();
    return kinds;
}

const std::map<int32_t, std::string> kConflictControls = {
    {2202, "list"},   {2201, "combo"}, {2204, "combo"},  {2198, "button"}, {2722, "label"},
    {2203, "button"}, {2199, "label"}, {2569, "button"}, {2153, "button"},
};

} // namespace

std::vector<SShippedDialog> SensorParameterRows() {
    std::vector<SShippedDialog> dialogs;
    dialogs.push_back(
        {"set offset",
         ValueWithUnitKinds<LXSetOffsetDlg>,
         {{2604, "entry"}, {2605, "label"}, {2153, "button"}, {10001, "button"}, {10000, "button"}}});
    dialogs.push_back(
        {"set temperature",
         ValueWithUnitKinds<LXSetTemperatureDlg>,
         {{2606, "entry"}, {2607, "combo"}, {2153, "button"}, {10001, "button"}, {10000, "button"}}});
    dialogs.push_back(
        {"counting interval",
         ValueWithUnitKinds<LXSetRadiationIntervalDlg>,
         {{2450, "entry"}, {2451, "combo"}, {2153, "button"}, {10001, "button"}, {10000, "button"}}});
    dialogs.push_back(
        {"set delta",
         [] {
             SSetDeltaRecord record{L"A", 0.1};
             LXSetDeltaDlg dialog(record);
             return ControlKinds(dialog);
         },
         {{2595, "label"}, {2596, "entry"}, {2597, "label"}, {10001, "button"}, {10000, "button"}}});
    dialogs.push_back({"set distance",
                       [] {
                           SPhotogateDistanceRecord record;
                           record.m_calibrationKind = GetStringByKey(L"IDSX_PHOTOGATE_CALIB_PULSE_ID");
                           record.m_choices = {GetStringByKey(L"IDSX_KPG_MENU_DISTANCE_BETWEEN_GATES")};
                           record.m_distance = 0.5;
                           record.m_units = GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS");
                           LXSetDistanceLengthDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       {{2598, "label"},
                        {2599, "combo"},
                        {2601, "entry"},
                        {2602, "entry"},
                        {2603, "combo"},
                        {2037, "button"},
                        {2600, "label"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    std::map<int32_t, std::string> full = kConflictControls;
    full[2200] = "label";
    dialogs.push_back({"sensor conflicts", ConflictFormKinds<LXSensorConflictDlg>, full});
    dialogs.push_back(
        {"sensor conflicts, small screens", ConflictFormKinds<LXSensorConflictSmallDlg>, kConflictControls});
    return dialogs;
}

} // namespace guidialog
