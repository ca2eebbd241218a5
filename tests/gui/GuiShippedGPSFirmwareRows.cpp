// The build-all test's rows of the firmware-update window, the GPS receiver's retrieval window and
// the web map export window.
#include "GuiShippedGPSFirmwareRows.h"

#include "GuiDialogSupport.h"
#include "GuiMapWorld.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/devices/LXFirmwareUpdateDlg.h"
#include "Linux/gtk/dialogs/devices/LXGPSGarminRetrieveRemoteDataDlg.h"
#include "Linux/gtk/dialogs/devices/LXLaunchGoogleMapsDlg.h"
#include "collect/gps/SGPSRetrievalChoice.h"
#include "collect/gps/SGoogleMapsSettings.h"

#include <map>
#include <string>
#include <vector>

namespace guidialog {

// Answers three rows, in the order firmware update, GPS retrieval, web map export. The tables are
// filled here, with loops for the runs of like controls, while the dialogs and the data they are
// built on come into being only when a row's build is called.
std::vector<SShippedDialog> GPSFirmwareRows() {
    std::vector<SShippedDialog> dialogs;
    std::map<int32_t, std::string> firmware = {{2011, "scrollbar"}, {10000, "button"}};
    // Adds labels 2012 to 2015, progress bars 2007 to 2010 and labels 2002 to 2005. With the two
    // controls above, the table has 14 entries.
    for (int32_t k = 0; k < 4; ++k) {
        firmware[2012 + k] = "label";
        firmware[2007 + k] = "other"; // the progress bar
        firmware[2002 + k] = "label";
    }
    dialogs.push_back({"firmware update",
                       [] {
                           LXFirmwareUpdateDlg dialog;
                           return ControlKinds(dialog);
                       },
                       firmware});

    std::map<int32_t, std::string> gps = {
        {2118, "button"},  {2095, "button"},  {2119, "label"}, {2117, "scrollbar"}, {2153, "button"},
        {10001, "button"}, {10000, "button"}, {2121, "radio"}, {2120, "radio"},     {2116, "radio"}};
    // Adds checks 2096 to 2105 and radios 2106 to 2115, ending just below the radio 2116 listed
    // above; the table then has 30 entries.
    for (int32_t row = 0; row < 10; ++row) {
        gps[2096 + row] = "check";
        gps[2106 + row] = "radio";
    }
    dialogs.push_back({"GPS receiver retrieval",
                       [] {
                           // The dialog gets a pointer to the choice, so the names are filled in
                           // before it is constructed and the choice outlives it. Two waypoints
                           // and one track are offered, yet the table expects all ten checks and
                           // ten row radios.
                           SGPSRetrievalChoice choice;
                           choice.m_waypointNames = {L"Camp", L"Summit"};
                           choice.m_trackNames = {L"Morning walk"};
                           LXGPSGarminRetrieveRemoteDataDlg dialog(&choice);
                           return ControlKinds(dialog);
                       },
                       gps});

    std::map<int32_t, std::string> map = {
        {2071, "combo"},   {2072, "combo"},     {2057, "check"},    {2059, "button"}, {2058, "combo"},
        {2061, "label"},   {2060, "combo"},     {2069, "check"},    {2067, "label"},  {2066, "entry"},
        {2065, "label"},   {2064, "entry"},     {2055, "image"},    {2073, "check"},  {2054, "label"},
        {2075, "combo"},   {2074, "label"},     {2076, "combo"},    {2077, "check"},  {2050, "frame"},
        {2070, "label"},   {2085, "scrollbar"}, {2049, "textview"}, {2153, "button"}, {10001, "button"},
        {10000, "button"}, {2068, "radio"},     {2062, "radio"},    {2056, "radio"},  {2063, "radio"},
        {2086, "entry"},   {2087, "label"},     {2088, "label"}};
    // Adds radios 2078 to 2084, just below the scrollbar 2085, for 40 controls in all.
    for (int32_t row = 0; row < 7; ++row)
        map[2078 + row] = "radio";
    dialogs.push_back({"web map export",
                       [] {
                           // The order matters: the application object must exist before AddMapRun
                           // works on it, and the settings that call answers must exist before the
                           // dialog. Destruction runs the other way, so the dialog goes first and
                           // the application last.
                           GApplicationBrain app(LXMainWindow::Get());
                           SGoogleMapsSettings settings = AddMapRun(app, 3);
                           LXLaunchGoogleMapsDlg dialog(settings);
                           return ControlKinds(dialog);
                       },
                       map});
    return dialogs;
}

} // namespace guidialog
