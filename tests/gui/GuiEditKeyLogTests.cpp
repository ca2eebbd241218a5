// The one-line editor's key presses and the log: written into the log file while logging is on,
// never onto the program's standard output.
#include "GuiPageWorld.h"
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "Linux/gtk/LXEdit.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/main.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

void Pump() {
    for (int i = 0; i < 50 && Gtk::Main::events_pending(); ++i)
        Gtk::Main::iteration(false);
}

// A table of one column on a page, its first cell open in the one-line editor.
class EditKeyLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        world = std::make_unique<GuiPageWorld>();
        GDataSet* set = world->world->CreateDataSet(L"Run 1");
        auto* column = new GColumn(set);
        column->SetName(L"A", false);
        for (int i = 0; i < 3; ++i)
            column->AppendValue(i);
        set->InsertObject(column);
        auto* table = new GUITable(world->page);
        world->page->InsertObject(table);
        table->SetXBounds(GRect(0.5, 0.5, 4.5, 5.5));
        table->SetColumnList({column->GetID()}, true);
        table->SetFocused(true);
        table->ResizeElementAreas(drawing.Context());
        table->SelectCell(column->GetID(), 0);
        table->BeginLocalEdit(std::wstring());
        for (uintptr_t handle = 1; handle < 1000 && entry == nullptr; ++handle)
            entry = editors.GetEntry(handle);
        if (entry != nullptr && entry->get_toplevel() != nullptr)
            entry->get_toplevel()->show_all();
        Pump();
    }
    void TearDown() override {
        CloseLogFile();
        world.reset();
    }
    // A key press as the X server delivers it; answers what the program wrote to standard output.
    std::string PressCapturingOutput(guint keyValue) {
        GdkEventKey key{};
        key.type = GDK_KEY_PRESS;
        key.window = entry->get_window() ? entry->get_window()->gobj() : nullptr;
        key.send_event = TRUE;
        key.keyval = keyValue;
        key.hardware_keycode = 10;
        testing::internal::CaptureStdout();
        entry->event(reinterpret_cast<GdkEvent*>(&key));
        Pump();
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

    OffscreenDrawing drawing{600, 600, 72.0};
    LXEdit editors;
    std::unique_ptr<GuiPageWorld> world;
    Gtk::Entry* entry = nullptr;
};

TEST_F(EditKeyLogTest, KeyPressesGoIntoTheLogOnlyWhileLoggingIsOnAndNeverToTheOutput) {
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(IsTraceStreamOpen());
    EXPECT_EQ(PressCapturingOutput(GDK_1), "") << "logging off";

    const std::wstring log = OpenLogFile();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(PressCapturingOutput(GDK_2), "") << "logging on";
    CloseLogFile();
    const std::string logged = ReadTestFile(WideToUTF8String(log));
    std::remove(WideToUTF8String(log).c_str());
    EXPECT_NE(logged.find("keypress state 0 keyval 32 hardware_keycode 10 is_modifier 0"), std::string::npos)
        << logged;
    EXPECT_EQ(logged.find("keyval 31"), std::string::npos) << "the key typed while logging was off";
}

} // namespace
