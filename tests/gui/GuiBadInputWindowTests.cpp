// Windows fed the extremes their texts can hold: names of 500 characters (one run without a space
// among them), markup, entities, underscores and letters beyond Latin. Each window keeps its
// buttons inside itself and itself on the screen, and shows every text as typed, never as markup
// or mnemonic.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/LXWindowServices.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXSelectNamesDialog.h"
#include "Linux/gtk/dialogs/columns/LXManualColumnOptsDlg.h"
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"
#include "data/SSelectNamesDlgOptions.h"

#include <glibmm/main.h>
#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/messagedialog.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::WhenShown;

// 500 characters: markup, an entity, underscores, Greek, German and Japanese, then one long run.
std::wstring Extreme(const std::wstring& start) {
    std::wstring text = start + L" my_run <b>x</b> &amp; Größe Ωμέγα 測定 ";
    text.append(500 - text.size(), L'W');
    return text;
}

// Every widget below the container, depth first.
void CollectWidgets(Gtk::Widget& widget, std::vector<Gtk::Widget*>& found) {
    found.push_back(&widget);
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
        for (Gtk::Widget* child : container->get_children())
            CollectWidgets(*child, found);
}

// What the window shows: its shown buttons lie inside it, it lies on the screen, and every label
// that shows one of the texts shows it literally.
void ExpectLaidOutAsTyped(Gtk::Window& window, const std::vector<std::string>& texts) {
    RunMainLoopFor(100);
    const GIntRect screen = LXMainWindow::Get()->GetScreenRect();
    int x = 0, y = 0, width = 0, height = 0;
    window.get_position(x, y);
    window.get_size(width, height);
    EXPECT_GE(x, screen.left);
    EXPECT_GE(y, screen.top);
    EXPECT_LE(x + width, screen.right) << "the window runs off the screen";
    EXPECT_LE(y + height, screen.bottom) << "the window runs off the screen";
    std::vector<Gtk::Widget*> widgets;
    CollectWidgets(window, widgets);
    int buttons = 0;
    size_t shownTexts = 0;
    for (Gtk::Widget* widget : widgets) {
        if (!widget->is_drawable())
            continue;
        if (dynamic_cast<Gtk::Button*>(widget) != nullptr && widget->get_parent() != nullptr &&
            dynamic_cast<Gtk::Button*>(widget->get_parent()) == nullptr) {
            ++buttons;
            const Gtk::Allocation place = widget->get_allocation();
            EXPECT_GE(place.get_x(), 0);
            EXPECT_GE(place.get_y(), 0);
            EXPECT_LE(place.get_x() + place.get_width(), width) << "a button cut off at the right";
            EXPECT_LE(place.get_y() + place.get_height(), height) << "a button cut off at the bottom";
        }
        if (auto* label = dynamic_cast<Gtk::Label*>(widget)) {
            // A message's label leads each paragraph with a left-to-right mark, which shows nothing.
            std::string shown = label->get_text();
            for (size_t mark = shown.find("\u200E"); mark != std::string::npos; mark = shown.find("\u200E"))
                shown.erase(mark, std::string("\u200E").size());
            for (const std::string& text : texts)
                if (text.size() >= 12 ? shown.find(text.substr(0, 12)) != std::string::npos : shown == text) {
                    ++shownTexts;
                    EXPECT_EQ(shown, text) << "shown as typed";
                    EXPECT_FALSE(label->get_use_markup());
                }
        }
    }
    EXPECT_GT(buttons, 0);
    EXPECT_EQ(shownTexts, texts.size()) << "each text is shown once";
}

class BadInputWindowTest : public guidialog::AppWindowTest {};

TEST_F(BadInputWindowTest, DialogsFedExtremeTextsKeepTheirButtonsAndShowTheTextsAsTyped) {
    const std::wstring prompt = Extreme(L"Choose");
    const std::vector<std::wstring> names = {Extreme(L"First"), Extreme(L"Second"), L"_", L"&lt;"};
    const std::wstring message = Extreme(L"Message");
    const std::wstring setName = Extreme(L"Run");
    sigc::connection pending; // the case's wait for its window
    const struct {
        const char* what;
        std::function<void()> open; // runs the window, which the check ends
    } cases[] = {
        {"a message box",
         [&] {
             pending = WhenShown<Gtk::MessageDialog>([&](Gtk::MessageDialog& box) {
                 EXPECT_EQ(box.get_title(), WideToUTF8String(GetApplicationName()));
                 ExpectLaidOutAsTyped(box, {WideToUTF8String(message)});
                 box.response(Gtk::RESPONSE_OK);
             });
             // The shell's box, not the tests' stand-in that answers without a window.
             MessageBoxResponder previous = SetMessageBoxResponder(RunMessageBox);
             MessageBox(message);
             SetMessageBoxResponder(std::move(previous));
         }},
        {"the select-names dialog",
         [&] {
             pending = WhenShown<LXSelectNamesDialog>([&](LXSelectNamesDialog& dialog) {
                 std::vector<std::string> texts = {WideToUTF8String(prompt)};
                 for (const std::wstring& name : names)
                     texts.push_back(WideToUTF8String(name));
                 EXPECT_EQ(dialog.get_title(), WideToUTF8String(setName)) << "a title as typed";
                 ExpectLaidOutAsTyped(dialog, texts);
                 Click(dialog, LXDialog::kCancelButtonID);
             });
             SSelectNamesDlgOptions request;
             request.m_names = names;
             request.m_title = setName;
             request.m_instructions = prompt;
             request.m_bAllowEmptyChoice = true;
             OSSelectNamesDialog(request);
         }},
        {"a column's options",
         [&] {
             GDataSet* run = app->GetDataWorld()->CreateDataSet(setName);
             ASSERT_NE(run, nullptr);
             pending = WhenShown<LXManualColumnOptsDlg>([&](LXManualColumnOptsDlg& dialog) {
                 for (int32_t page = 0; page < dialog.GetNotebook().get_n_pages(); ++page) {
                     SCOPED_TRACE(page);
                     dialog.SetCurrentPage(page);
                     ExpectLaidOutAsTyped(dialog, {});
                 }
                 dialog.SetCurrentPage(0);
                 std::vector<Gtk::Widget*> widgets;
                 CollectWidgets(dialog, widgets);
                 bool nameShown = false;
                 for (Gtk::Widget* widget : widgets)
                     if (auto* entry = dynamic_cast<Gtk::Entry*>(widget))
                         nameShown = nameShown || entry->get_text() == WideToUTF8String(names[0]);
                 EXPECT_TRUE(nameShown);
                 Click(dialog, LXDialog::kCancelButtonID);
             });
             SColumnOptions record;
             record.m_name = names[0];
             record.m_units = names[1];
             record.m_dialogNumbers = {double(run->GetID())};
             OSManualColumnDialog(record);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        RunMainLoopFor(50);
        // A window that never showed leaves no wait behind for a later test's window.
        EXPECT_FALSE(pending.connected()) << "the window never showed";
        pending.disconnect();
    }
    // The main window's title shows a document's name as typed.
    window->SetTitle(WideToUTF8String(MainWindowTitle(L"my_run <b>x</b>.ckdx", true)));
    EXPECT_EQ(window->get_title(), "Datrion Pro - my_run <b>x</b>.ckdx*");
}

} // namespace
