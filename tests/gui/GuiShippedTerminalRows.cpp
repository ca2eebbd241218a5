// The build-all test's row of the handheld unit's terminal: every button inside the layout, Send
// Command the default.
#include "GuiShippedTerminalRows.h"

#include "GuiDialogSupport.h"
#include "Linux/gtk/dialogs/LXOXTerminalDlg.h"
#include "collect/GKDXOmbrixSource.h"
#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <vector>

namespace guidialog {

std::vector<SShippedDialog> TerminalRows() {
    std::vector<SShippedDialog> dialogs;
    dialogs.push_back({"handheld terminal",
                       [] {
                           GKDXOmbrixSource source(nullptr);
                           LXOXTerminalDlg dialog(source);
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
    return dialogs;
}

} // namespace guidialog
