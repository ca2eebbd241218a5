// The build-all test's rows of the wait-for-disconnect window, the remote-data question and the
// retrieval choice.
#include "GuiShippedRemoteDataRows.h"

#include "GuiDialogSupport.h"
#include "Linux/gtk/dialogs/devices/LXRemoteDataDetectedDlg.h"
#include "Linux/gtk/dialogs/devices/LXRemoteRetrieveDlg.h"
#include "Linux/gtk/dialogs/devices/LXWaitForDisconnectDlg.h"
#include "collect/brain/SRemoteDataDetectedRecord.h"
#include "collect/brain/SRemoteRetrieveRecord.h"
#include "collect/framework/GKDXSource.h"
#include "core/GObjectTypes.h"

#include <map>
#include <string>
#include <vector>

namespace guidialog {

std::vector<SShippedDialog> RemoteDataRows() {
    std::vector<SShippedDialog> dialogs;
    dialogs.push_back({"wait for disconnect",
                       [] {
                           GKDXSource source(kTypeSourceKDXTessaro, nullptr);
                           LXWaitForDisconnectDlg dialog(source, L"Unplug the device.");
                           return ControlKinds(dialog);
                       },
                       {{2833, "label"}, {10001, "button"}}});
    dialogs.push_back(
        {"remote data detected",
         [] {
             SRemoteDataDetectedRecord record;
             record.m_bCancelShown = true;
             record.m_message = L"Data was found on the motion detector.";
             LXRemoteDataDetectedDlg dialog(record);
             return ControlKinds(dialog);
         },
         {{2462, "label"}, {2153, "button"}, {2464, "button"}, {2463, "button"}, {10001, "button"}}});
    dialogs.push_back({"retrieve remote data",
                       [] {
                           SRemoteRetrieveRecord record;
                           record.m_makeAvailableText = L"Keep the data on the motion detector";
                           LXRemoteRetrieveDlg dialog(record);
                           return ControlKinds(dialog);
                       },
                       {{2476, "check"},
                        {2474, "check"},
                        {2153, "button"},
                        {10001, "button"},
                        {10000, "button"},
                        {2473, "radio"},
                        {2479, "radio"},
                        {2477, "radio"}}});
    return dialogs;
}

} // namespace guidialog
