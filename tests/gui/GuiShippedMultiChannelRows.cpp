// The build-all test's rows of the multi-channel interfaces' sensor-setup windows, each built on a
// window logic of its family that has no source.
#include "GuiShippedMultiChannelRows.h"

#include "GuiDialogSupport.h"

#include "Linux/gtk/LXKDXOmbrixInterfaceWindowDlg.h"
#include "Linux/gtk/LXKDXOmbrixInterfaceWindowSmallDlg.h"
#include "Linux/gtk/LXKDXTessaroInterfaceWindowDlg.h"
#include "Linux/gtk/LXKDXTessaroInterfaceWindowSmallDlg.h"
#include "dialogs/devices/GKDXOmbrixInterface.h"
#include "dialogs/devices/GKDXTessaroInterface.h"

#include <functional>

namespace guidialog {

namespace {

template <class TLogic, class TWindow> std::function<std::map<int32_t, std::string>()> Build() {
    return [] {
        TLogic logic(nullptr, 0);
        TWindow window(logic);
        return ControlKinds(window);
    };
}

// The older interface's controls; the full form adds its picture.
std::map<int32_t, std::string> TessaroControls(bool picture) {
    std::map<int32_t, std::string> controls = {
        {2163, "label"}, {2782, "button"}, {2156, "button"}, {2195, "other"}, {2630, "label"},
        {2196, "other"}, {2643, "label"},  {2174, "check"},  {2175, "label"}, {2153, "button"}};
    for (int32_t n = 1; n <= 6; ++n) {
        controls[2632 + n] = "frame";
        controls[1424 + n] = "button";
        controls[2336 + n] = "label";
        controls[2453 + n] = "label";
        controls[1324 + n] = "image";
    }
    if (picture)
        controls[2173] = "image";
    return controls;
}

// The handheld's controls; the full form adds its picture and the microphone pair, the small one the
// device library's version line.
std::map<int32_t, std::string> OmbrixControls(bool full) {
    std::map<int32_t, std::string> controls = {{2163, "label"}, {2782, "button"}, {2156, "button"},
                                               {2195, "other"}, {2630, "label"},  {2196, "other"},
                                               {2643, "label"}, {2591, "check"},  {2589, "button"},
                                               {2639, "frame"}, {2640, "frame"},  {2153, "button"}};
    for (int32_t n = 1; n <= 6; ++n) {
        controls[2632 + n] = "frame";
        controls[1424 + n] = "button";
        controls[2336 + n] = "label";
        controls[2453 + n] = "label";
    }
    if (full) {
        controls[2184] = "image";
        controls[2590] = "check";
        controls[2588] = "button";
    } else {
        controls[2164] = "label";
    }
    return controls;
}

} // namespace

std::vector<SShippedDialog> MultiChannelWindowRows() {
    return {
        {"older interface's sensor setup", Build<GKDXTessaroInterface, LXKDXTessaroInterfaceWindowDlg>(),
         TessaroControls(true)},
        {"older interface's small sensor setup",
         Build<GKDXTessaroInterface, LXKDXTessaroInterfaceWindowSmallDlg>(), TessaroControls(false)},
        {"handheld's sensor setup", Build<GKDXOmbrixInterface, LXKDXOmbrixInterfaceWindowDlg>(),
         OmbrixControls(true)},
        {"handheld's small sensor setup", Build<GKDXOmbrixInterface, LXKDXOmbrixInterfaceWindowSmallDlg>(),
         OmbrixControls(false)},
    };
}

} // namespace guidialog
