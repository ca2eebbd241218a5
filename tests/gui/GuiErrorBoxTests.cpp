// The shell's message boxes by kind: what the system refused shows the error icon, a plain message
// the information icon; a question's buttons show the texts it gives them.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXShellResponders.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/messagedialog.h>

#include <map>
#include <string>
#include <vector>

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

// An OK/Cancel question with texts of its own shows those on its two buttons, not OK and Cancel, and
// each answers as the button it stands for.
TEST_F(ErrorBoxTest, AQuestionWithButtonTextsOfItsOwnShowsThemAndAnswersOKOrCancel) {
    for (const int pressed : {int(Gtk::RESPONSE_CANCEL), int(Gtk::RESPONSE_OK)}) {
        SCOPED_TRACE(pressed);
        std::vector<std::string> shown; // from left to right
        sigc::connection pending = WhenShown<Gtk::MessageDialog>([&](Gtk::MessageDialog& box) {
            std::map<int, std::string> byPlace;
            for (Gtk::Widget* child : box.get_action_area()->get_children())
                if (auto* button = dynamic_cast<Gtk::Button*>(child))
                    byPlace[button->get_allocation().get_x()] = button->get_label();
            for (const auto& [x, label] : byPlace)
                shown.push_back(label);
            box.response(pressed);
        });
        MessageBoxResponder previous = SetMessageBoxResponder(RunMessageBox);
        const bool ok = OKCancel(L"Changed on Disk", L"Save over it?", L"_Don't Save", L"_Save Over It");
        SetMessageBoxResponder(std::move(previous));
        pending.disconnect();
        EXPECT_EQ(shown, (std::vector<std::string>{"_Don't Save", "_Save Over It"}));
        EXPECT_EQ(ok, pressed == Gtk::RESPONSE_OK);
    }
}

} // namespace
