// The shell's message boxes by kind: what the system refused shows the error icon, a plain message
// the information icon.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXShellResponders.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>
#include <gtkmm/messagedialog.h>

namespace {
using guidialog::WhenShown;

class ErrorBoxTest : public guidialog::AppWindowTest {};

TEST_F(ErrorBoxTest, ARefusalShowsTheErrorIconAndAMessageTheInformationIcon) {
    const struct {
        const char* what;
        void (*show)(const std::wstring&);
        Gtk::MessageType type;
    } cases[] = {
        {"error box", ErrorBox, Gtk::MESSAGE_ERROR},
        {"message box", MessageBox, Gtk::MESSAGE_INFO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool shown = false;
        sigc::connection pending = WhenShown<Gtk::MessageDialog>([&](Gtk::MessageDialog& box) {
            shown = true;
            EXPECT_EQ(box.property_message_type().get_value(), c.type);
            box.response(Gtk::RESPONSE_OK);
        });
        // The shell's box, not the tests' stand-in that answers without a window.
        MessageBoxResponder previous = SetMessageBoxResponder(RunMessageBox);
        c.show(L"The disk is full.");
        SetMessageBoxResponder(std::move(previous));
        pending.disconnect();
        EXPECT_TRUE(shown);
    }
}

} // namespace
