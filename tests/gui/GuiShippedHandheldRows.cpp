// The build-all test's rows of the handheld's windows.
#include "GuiShippedHandheldRows.h"

#include "GuiDialogSupport.h"
#include "GuiHandheldSupport.h"

#include "Linux/gtk/dialogs/devices/LXOXTerminalDlg.h"
#include "Linux/gtk/dialogs/devices/LXOmbrixFileTransportDlg.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "dialogs/devices/SOmbrixTransportRecord.h"

namespace guidialog {

// Answers the file transfer row and the terminal row. Each build sets up its own source first,
// constructs the window on it, checks what the control table cannot show, and then answers the
// table.
std::vector<SShippedDialog> HandheldRows() {
    std::vector<SShippedDialog> rows;
    rows.push_back({"handheld file transfer",
                    [] {
                        // The record only points at this handheld's source, so the handheld is
                        // declared first and is destroyed last, after both the dialog and the
                        // record.
                        StStandInHandheld handheld;
                        SOmbrixTransportRecord record;
                        record.m_source = &handheld.Source();
                        record.m_currentFolder = StStandInHandheld::Unit() + L"data/";
                        LXOmbrixFileTransportDlg dialog(record);
                        // Checks that the dialog did not end during its own construction, a state
                        // the table of control kinds does not carry.
                        EXPECT_FALSE(dialog.EndedWhileBuilding());
                        return ControlKinds(dialog);
                    },
                    {{2244, "list"},
                     {2245, "entry"},
                     {2246, "combo"},
                     {2247, "button"},
                     {2248, "button"},
                     {2153, "button"},
                     {10000, "button"},
                     {10001, "button"}}});
    // The terminal: every button inside the layout, Send Command the default.
    rows.push_back({"handheld terminal",
                    [] {
                        GKDXOmbrixSource source(nullptr);
                        LXOXTerminalDlg dialog(source);
                        // The cast yields null both when 2214 is absent and when it is not a
                        // button, so the expectation below tests for null before asking
                        // has_default. A failure is recorded without stopping the build, and the
                        // table is still answered.
                        auto* send = dynamic_cast<Gtk::Button*>(dialog.GetControlWidget(2214));
                        EXPECT_TRUE(send != nullptr && send->has_default());
                        EXPECT_FALSE(dialog.get_has_separator());
                        return ControlKinds(dialog);
                    },
                    {{2205, "button"},
                     {2206, "button"},
                     {2207, "textview"},
                     {2208, "textview"},
                     {2209, "entry"},
                     {2210, "button"},
                     {2211, "button"},
                     {2212, "button"},
                     {2213, "entry"},
                     {2214, "button"},
                     {2215, "label"}}});
    return rows;
}

} // namespace guidialog
