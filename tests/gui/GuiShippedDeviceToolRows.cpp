// The build-all test's rows of the device tools: the motion detector's and the older interface's
// remote set-ups (built without a device: the detector's set-up is refused, its error box answered)
// and the digital-out line (without a brain, whose missing latest run is asserted).
#include "GuiShippedDeviceToolRows.h"

#include "GuiDialogSupport.h"
#include "Linux/gtk/dialogs/devices/LXDigitalOutDlg.h"
#include "Linux/gtk/dialogs/devices/LXTessaroRemoteSetupDlg.h"
#include "Linux/gtk/dialogs/devices/LXVantrelRemoteSetupDlg.h"
#include "TestSupport.h"
#include "collect/motion/GKDXVantrelSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/settings/SDigitalOutSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace guidialog;

namespace guidialog {

std::vector<SShippedDialog> DeviceToolRows() {
    std::vector<SShippedDialog> dialogs;
    dialogs.push_back(
        {"motion detector remote set-up",
         [] {
             StScriptMessageBoxes boxes;
             GKDXVantrelSource source(nullptr);
             LXVantrelRemoteSetupDlg dialog(source);
             EXPECT_TRUE(boxes.Requests().empty()) << "the window sends the detector nothing";
             return ControlKinds(dialog);
         },
         {{1769, "label"}, {1770, "label"}, {2153, "button"}, {10001, "button"}, {10000, "button"}}});
    std::map<int32_t, std::string> tessaro = {{2153, "button"}, {10001, "button"}, {10000, "button"}};
    for (int32_t id = 2177; id <= 2183; ++id)
        tessaro[id] = "label";
    dialogs.push_back({"older interface remote set-up",
                       [] {
                           GKDXTessaroSource source(nullptr);
                           LXTessaroRemoteSetupDlg dialog(source);
                           return ControlKinds(dialog);
                       },
                       tessaro});
    dialogs.push_back({"digital out",
                       [] {
                           // Without the program's brain there is no latest run for the column list.
                           StRecordAssertions assertions;
                           SDigitalOutSettings settings;
                           LXDigitalOutDlg dialog(settings);
                           return ControlKinds(dialog);
                       },
                       {{1874, "check"},
                        {1875, "combo"},
                        {1876, "radio"},
                        {1877, "radio"},
                        {1878, "radio"},
                        {1879, "combo"},
                        {1880, "label"},
                        {1881, "radio"},
                        {1882, "combo"},
                        {1883, "label"},
                        {1884, "entry"},
                        {1885, "label"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"}}});
    return dialogs;
}

} // namespace guidialog
