// The build-all test's rows of the sensor-setup windows, each built on a window logic of its family
// that has no source.
#include "GuiShippedInterfaceWindowRows.h"

#include "GuiDialogSupport.h"

#include "Linux/gtk/dialogs/devices/LXKDXGPSGarminInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXOhausScoutProInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXTervolaInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXVantrelInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXWattsUpInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXWendrixInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXZandleInterfaceWindowDlg.h"
#include "dialogs/devices/GKDXGPSGarminInterface.h"
#include "dialogs/devices/GKDXOhausScoutProInterface.h"
#include "dialogs/devices/GKDXTervolaInterface.h"
#include "dialogs/devices/GKDXVantrelInterface.h"
#include "dialogs/devices/GKDXWattsUpInterface.h"
#include "dialogs/devices/GKDXWendrixInterface.h"
#include "dialogs/devices/GKDXZandleInterface.h"

#include <functional>

namespace guidialog {

namespace {

// Makes the build function for one pairing of window logic and window. The lambda captures
// nothing, so each call constructs a new logic and a new window. TLogic must accept a null pointer
// and 0, and TWindow must be constructible from a TLogic; a pairing that breaks this fails to
// compile. The logic is declared first and so outlives the window.
template <class TLogic, class TWindow> std::function<std::map<int32_t, std::string>()> Build() {
    return [] {
        TLogic logic(nullptr, 0);
        TWindow window(logic);
        return ControlKinds(window);
    };
}

// Seven controls are common to the setup windows that use this table; sensorList adds 2195 as an
// eighth. Each call returns a separate map, so a caller can alter its copy, as the balance's row
// does.
std::map<int32_t, std::string> SingleChannelControls(bool sensorList) {
    std::map<int32_t, std::string> controls = {{2633, "frame"}, {1425, "button"}, {2156, "button"},
                                               {2337, "label"}, {2454, "label"},  {2163, "label"},
                                               {2153, "button"}};
    if (sensorList)
        controls[2195] = "other";
    return controls;
}

} // namespace

// Prepares the tables that differ from the single-channel one, then answers seven rows that pair
// each table with its build.
std::vector<SShippedDialog> InterfaceWindowRows() {
    std::map<int32_t, std::string> wireless = {{2586, "label"},  {2587, "label"},  {2578, "label"},
                                               {2585, "button"}, {2156, "button"}, {2153, "button"}};
    // The five checks are listed by id because they do not form one run: 2574 to 2577 and then
    // 2584, with the label 2578 following the first four.
    for (int32_t id : {2584, 2574, 2577, 2575, 2576})
        wireless[id] = "check";
    // These five are the run 2579 to 2583. Together with the checks and the six controls above
    // they make 16.
    for (int32_t id : {2583, 2579, 2582, 2580, 2581})
        wireless[id] = "button";
    // The balance's window is expected to have the common controls without 2156, which leaves six.
    std::map<int32_t, std::string> balance = SingleChannelControls(false);
    balance.erase(2156);
    const std::map<int32_t, std::string> gps = {{2086, "label"}, {2093, "label"},  {2094, "label"},
                                                {2092, "label"}, {2087, "button"}, {2153, "button"}};
    std::map<int32_t, std::string> meter = {{2841, "combo"},  {2842, "label"}, {2843, "entry"},
                                            {2845, "button"}, {2846, "entry"}, {2153, "button"}};
    // The upper bound is included, so this adds the five checks 2835 to 2839 and brings the table
    // to 11 controls.
    for (int32_t id = 2835; id <= 2839; ++id)
        meter[id] = "check";
    // Calling Build here only creates the function objects; no logic or window exists until a
    // row's build is run. The tables are copied into the rows, so the local maps may go when the
    // function returns.
    return {
        {"balance's sensor setup", Build<GKDXOhausScoutProInterface, LXKDXOhausScoutProInterfaceWindowDlg>(),
         balance},
        {"GPS receiver's sensor setup", Build<GKDXGPSGarminInterface, LXKDXGPSGarminInterfaceWindowDlg>(),
         gps},
        {"power meter's sensor setup", Build<GKDXWattsUpInterface, LXKDXWattsUpInterfaceWindowDlg>(), meter},
        {"USB link's sensor setup", Build<GKDXZandleInterface, LXKDXZandleInterfaceWindowDlg>(),
         SingleChannelControls(true)},
        {"motion detector's sensor setup", Build<GKDXVantrelInterface, LXKDXVantrelInterfaceWindowDlg>(),
         SingleChannelControls(false)},
        {"temperature probe's sensor setup", Build<GKDXTervolaInterface, LXKDXTervolaInterfaceWindowDlg>(),
         SingleChannelControls(false)},
        {"wireless sensor's sensor setup", Build<GKDXWendrixInterface, LXKDXWendrixInterfaceWindowDlg>(),
         wireless},
    };
}

} // namespace guidialog
