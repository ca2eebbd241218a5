// A tool tip shown over a tool-bar button under Xvfb, and the dialog the button opens: the real
// pointer rests on the button until GTK shows its tip, clicks it, and the tip is read back while the
// dialog is open and once it has closed.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiToolTipSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "core/GMessenger.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>
#include <gtkmm/action.h>
#include <gtkmm/dialog.h>
#include <gtkmm/label.h>
#include <gtkmm/toolitem.h>

#include <string>

#include "GuiMenuPointer.h" // last: the X11 headers' names

namespace {

using guitip::ShownToolTip;

class ToolTipDialogGuiTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        ASSERT_NE(page, nullptr);
        window->move(0, 0);
        window->resize(1000, 700);
        window->show();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        GDataSet* run = app->GetDataWorld()->CreateDataSet(L"Run 1");
        GColumn* time = AddColumn(run, L"Time", 0.0);
        GColumn* position = AddColumn(run, L"Position", 1.0);
        GColumn* velocity = AddColumn(run, L"Velocity", 2.0);
        graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.3, 0.3, 6.3, 4.3));
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(position->GetID(), 0);
        graph->AddYColumn(velocity->GetID(), 0);
        graph->SetSelected(true);
        page->InvalidateAll();
        RunMainLoopFor(500);
    }
    void TearDown() override {
        SetDialogResponder(previous);
        ClosePageWindow();
        DeleteAllPendingMessages();
    }
    GColumn* AddColumn(GDataSet* set, const std::wstring& name, double slope) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        for (int i = 0; i < 10; ++i)
            column->AppendValue(slope * i);
        set->InsertObject(column);
        return column;
    }
    // The tool-bar button of the command.
    Gtk::ToolItem* ToolButton(const char* command) {
        Glib::RefPtr<Gtk::Action> action = menus->GetAction(command);
        if (!action)
            return nullptr;
        for (Gtk::Widget* proxy : action->get_proxies())
            if (auto* item = dynamic_cast<Gtk::ToolItem*>(proxy))
                return item;
        return nullptr;
    }
    GUIGraphCartesian* graph = nullptr;
    DialogResponder previous;
};

} // namespace

// Each button's tip shows while the pointer rests on it; once its dialog is open the tip is gone and
// stays gone while the pointer still rests on the button, also after the dialog closed. The dialogs
// open beside the tool bar, not under the pointer.
TEST_F(ToolTipDialogGuiTest, AButtonsToolTipGoesWhenItsDialogOpens) {
    const struct {
        const char* command;
        const char* what;
    } cases[] = {
        {"CvFt", "the curve fit"},
        {"Intg", "the integral's choice of columns"},
        {"Stat", "the statistics' choice of columns"},
        {"LnFt", "the linear fit's choice of columns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Gtk::ToolItem* button = ToolButton(c.command);
        ASSERT_NE(button, nullptr);
        Glib::RefPtr<Gtk::Action> action = menus->GetAction(c.command);
        ASSERT_TRUE(action->is_sensitive());
        // From beside the tool bar onto the button, resting there until GTK shows the tip.
        gdk_display_warp_pointer(gdk_display_get_default(), gdk_screen_get_default(), 990, 690);
        RunMainLoopFor(700);
        MoveOnto(*button);
        RunMainLoopFor(1500);
        ASSERT_EQ(ShownToolTip(), std::string(action->property_tooltip().get_value())) << "the tip shows";
        bool shown = false;
        std::string tipWhileOpen = "(not read)";
        sigc::connection played = guidialog::WhenShown<Gtk::Dialog>([&](Gtk::Dialog& dialog) {
            shown = true;
            // The hand that clicked moves a pixel on the button, and rests long enough for GTK to
            // bring the tip back.
            Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
            XTestFakeRelativeMotionEvent(display, 1, 0, CurrentTime);
            XSync(display, False);
            RunMainLoopFor(1500);
            tipWhileOpen = ShownToolTip();
            SaveScreenShot(std::string("tooltip-dialog-") + c.command);
            dialog.response(Gtk::RESPONSE_CANCEL);
        });
        ClickOn(*button);
        // Up to 20 s for the dialog (a loaded machine); a dialog that opened after the wait would hold
        // the program with no one to answer it.
        for (int i = 0; i < 400 && !shown; ++i) {
            RunMainLoopFor(50);
            DeliverAllPendingMessages();
        }
        played.disconnect();
        EXPECT_TRUE(shown) << "the dialog opened";
        EXPECT_EQ(tipWhileOpen, "") << "the tip over the open dialog";
        RunMainLoopFor(300);
        EXPECT_EQ(ShownToolTip(), "") << "the tip once the dialog closed";
    }
}
