// The floating replay window under Xvfb, made by the replay logic through the shell's maker: the
// Replay command shows it, Cancel and the close box only hide it (the same window shows again as it
// was, and a replay goes on), the slider's steps, pages and end, the logic's writes that call no
// handler, and Help.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/LXReplayWindowView.h"
#include "Linux/gtk/dialogs/columns/LXReplayWindowDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuDispatcher.h"
#include "app/GReplayWindow.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;

// What the user sees of the window.
struct SLook {
    std::string dataSet, speed, goStop, pauseResume;
    bool repeat = false;
    int slider = -1;
    bool operator==(const SLook& o) const {
        return dataSet == o.dataSet && speed == o.speed && goStop == o.goStop &&
               pauseResume == o.pauseResume && repeat == o.repeat && slider == o.slider;
    }
};

class ReplayWindowTest : public guidialog::AppWindowTest {
protected:
    void SetUp() override {
        // The logic makes its window when the application is built.
        InstallReplayWindow();
        AppWindowTest::SetUp();
        previousOpener = SetHelpPageOpener([this](const std::wstring& page) { helpPages.push_back(page); });
        logic = GetReplayWindow(app.get());
        ASSERT_NE(logic, nullptr);
        view = dynamic_cast<LXReplayWindowDlg*>(GetReplayWindowView(*logic));
        ASSERT_NE(view, nullptr);
        for (const wchar_t* name : {L"Run 1", L"Run 2"}) {
            GDataSet* set = app->GetDataWorld()->CreateDataSet(name);
            GColumn* time = set->AddNewColumn(L"Time", L"t", L"s", false, true);
            time->m_matchTag = L"Time";
            GColumn* value = set->AddNewColumn(L"Position", L"x", L"m", false, true);
            for (int i = 0; i < 200; ++i) {
                time->AppendValue(i * 0.1);
                value->AppendValue(i);
            }
        }
        DeliverAllPendingMessages();
    }
    void TearDown() override {
        if (logic != nullptr)
            logic->StopReplay(true);
        SetHelpPageOpener(previousOpener);
        AppWindowTest::TearDown();
        SetReplayWindowViewMaker({});
    }
    void ShowByCommand() {
        GMenuDispatcher().Dispatch(L"RpDs");
        DeliverAllPendingMessages();
        RunMainLoopFor(50);
    }
    SLook Look() {
        SLook look;
        look.dataSet = ControlAs<Gtk::ComboBoxText>(*view, kReplayDataSetPopup)->get_active_text();
        look.speed = ControlAs<Gtk::Entry>(*view, kReplaySpeedEdit)->get_text();
        look.goStop = ControlAs<Gtk::Button>(*view, kReplayGoStopButton)->get_label();
        look.pauseResume = ControlAs<Gtk::Button>(*view, kReplayPauseButton)->get_label();
        look.repeat = ControlAs<Gtk::CheckButton>(*view, kReplayRepeatCheck)->get_active();
        look.slider = static_cast<int>(view->GetSlider().get_value());
        return look;
    }
    // The slider moved as the user moves it.
    void Slide(GtkScrollType kind, double value = 0) {
        gboolean handled = FALSE;
        g_signal_emit_by_name(view->GetSlider().gobj(), "change-value", kind, value, &handled);
    }

    GReplayWindow* logic = nullptr;
    LXReplayWindowDlg* view = nullptr;
    std::vector<std::wstring> helpPages;
    HelpPageOpener previousOpener;
};

TEST_F(ReplayWindowTest, TheReplayCommandShowsTheWindowWithItsDataSetsAndHelpOpensItsPageOnce) {
    EXPECT_FALSE(view->get_visible());
    ShowByCommand();
    EXPECT_TRUE(view->get_visible());
    EXPECT_TRUE(logic->OSIsWindowVisible());
    EXPECT_FALSE(Look().dataSet.empty());
    EXPECT_EQ(Look().goStop, WideToUTF8String(GetStringByKey(L"IDSX_START")));
    EXPECT_FALSE(ControlAs<Gtk::Button>(*view, kReplayPauseButton)->is_sensitive());
    SaveScreenShot("replay-window");
    Click(*view, LXDialog::kHelpButtonID);
    EXPECT_EQ(helpPages.size(), 1u);
    EXPECT_EQ(OSLastHelpTopic(), 66u);
    EXPECT_TRUE(view->get_visible());
}

TEST_F(ReplayWindowTest, CancelTheCloseBoxAndEscapeOnlyHideTheWindowAndAReplayGoesOn) {
    const struct {
        const char* name;
        std::function<void(LXReplayWindowDlg&)> hide;
    } cases[] = {{"Cancel", [](LXReplayWindowDlg& d) { Click(d, LXDialog::kCancelButtonID); }},
                 {"close box",
                  [](LXReplayWindowDlg& d) {
                      GdkEvent* event = gdk_event_new(GDK_DELETE);
                      event->any.window = GDK_WINDOW(g_object_ref(d.get_window()->gobj()));
                      gtk_main_do_event(event);
                      gdk_event_free(event);
                  }},
                 {"Escape", [](LXReplayWindowDlg& d) {
                      GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
                      event->key.window = GDK_WINDOW(g_object_ref(d.get_window()->gobj()));
                      event->key.keyval = GDK_Escape;
                      event->key.hardware_keycode = 9;
                      gtk_main_do_event(event);
                      gdk_event_free(event);
                  }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowByCommand();
        // The second data set, a faster speed, repeat on, and a replay running.
        ControlAs<Gtk::ComboBoxText>(*view, kReplayDataSetPopup)->set_active(1);
        ControlAs<Gtk::Entry>(*view, kReplaySpeedEdit)->set_text("2");
        Click(*view, kReplayRepeatCheck);
        Click(*view, kReplayGoStopButton);
        ASSERT_TRUE(logic->IsReplaying());
        const SLook before = Look();
        LXReplayWindowDlg* const window = view;
        int responses = 0;
        sigc::connection counted = view->signal_response().connect([&](int) { ++responses; });
        c.hide(*view);
        RunMainLoopFor(100);
        counted.disconnect();
        // Cancel and Escape end no run (the close box's delete event comes with GTK's own response,
        // which nothing answers).
        if (std::string(c.name) != "close box")
            EXPECT_EQ(responses, 0);
        EXPECT_FALSE(view->get_visible());
        EXPECT_FALSE(logic->OSIsWindowVisible());
        EXPECT_TRUE(logic->IsReplaying()) << "a replay runs on while the window is hidden";
        logic->ShowWindow();
        EXPECT_EQ(GetReplayWindowView(*logic), window);
        EXPECT_TRUE(view->get_visible());
        EXPECT_TRUE(Look() == before);
        EXPECT_EQ(Look().goStop, WideToUTF8String(GetStringByKey(L"IDSX_STOP")));
        EXPECT_DOUBLE_EQ(logic->GetReplaySpeed(), 2);
        EXPECT_TRUE(logic->GetRepeat());
        logic->StopReplay(true);
        Click(*view, kReplayRepeatCheck);
    }
}

// Showing and hiding the window is no change to the document: it stays unmodified, and the current
// page's mark follows the window. A speed or repeat the user changes is one.
TEST_F(ReplayWindowTest, OpeningAndClosingTheWindowLeavesTheDocumentUnmodified) {
    GDocument* document = app->GetDocument();
    ASSERT_NE(document, nullptr);
    GPage* page = GetCurrentPageObject(app.get());
    ASSERT_NE(page, nullptr);
    const struct {
        const char* name;
        std::function<void(LXReplayWindowDlg&)> close;
    } closes[] = {{"Cancel", [](LXReplayWindowDlg& d) { Click(d, LXDialog::kCancelButtonID); }},
                  {"close box",
                   [](LXReplayWindowDlg& d) {
                       GdkEvent* event = gdk_event_new(GDK_DELETE);
                       event->any.window = GDK_WINDOW(g_object_ref(d.get_window()->gobj()));
                       gtk_main_do_event(event);
                       gdk_event_free(event);
                   }},
                  {"the Replay command again", [this](LXReplayWindowDlg&) { ShowByCommand(); }}};
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        document->SetModified(false);
        ShowByCommand();
        ASSERT_TRUE(view->get_visible());
        EXPECT_TRUE(page->GetReplayWindowShown());
        EXPECT_FALSE(document->IsModified()) << "showing the window";
        c.close(*view);
        RunMainLoopFor(50);
        EXPECT_FALSE(view->get_visible());
        EXPECT_FALSE(page->GetReplayWindowShown());
        EXPECT_FALSE(document->IsModified()) << "hiding the window";
    }

    const struct {
        const char* name;
        std::function<void()> act;
        bool modified;
    } changes[] = {
        {"the speed typed as it is",
         [this] { ControlAs<Gtk::Entry>(*view, kReplaySpeedEdit)->set_text("1"); }, false},
        {"another speed typed", [this] { ControlAs<Gtk::Entry>(*view, kReplaySpeedEdit)->set_text("2"); },
         true},
        {"the slider moved", [this] { Slide(GTK_SCROLL_JUMP, 100); }, true},
        {"the slider moved to where it is", [this] { Slide(GTK_SCROLL_JUMP, 100); }, false},
        {"repeat clicked", [this] { Click(*view, kReplayRepeatCheck); }, true},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        ShowByCommand();
        document->SetModified(false);
        c.act();
        Click(*view, LXDialog::kCancelButtonID);
        EXPECT_EQ(document->IsModified(), c.modified);
    }
}

TEST_F(ReplayWindowTest, TheSliderStepsByOnePagesByEightAndStopsAt173) {
    ShowByCommand();
    Gtk::Adjustment* range = view->GetSlider().get_adjustment();
    // A step moves by the page increment, a page by the page size.
    EXPECT_EQ(range->get_page_increment(), 1);
    EXPECT_EQ(range->get_page_size(), 8);
    const struct {
        GtkScrollType kind;
        double value;
        int expected;
    } moves[] = {{GTK_SCROLL_JUMP, 0, 0},         {GTK_SCROLL_STEP_FORWARD, 0, 1},
                 {GTK_SCROLL_PAGE_FORWARD, 0, 9}, {GTK_SCROLL_STEP_BACKWARD, 0, 8},
                 {GTK_SCROLL_END, 0, 173},        {GTK_SCROLL_JUMP, 180, 173},
                 {GTK_SCROLL_JUMP, 90, 90}};
    for (const auto& m : moves) {
        SCOPED_TRACE(std::to_string(m.kind) + " " + std::to_string(m.value));
        Slide(m.kind, m.value);
        EXPECT_EQ(static_cast<int>(view->GetSlider().get_value()), m.expected);
        // Each move sets the speed and its text.
        EXPECT_DOUBLE_EQ(logic->GetReplaySpeed(), GetReplaySpeedAt(m.expected));
        EXPECT_EQ(Look().speed, WideToUTF8String(FormatNumber(GetReplaySpeedAt(m.expected), 5, 1)));
    }
}

TEST_F(ReplayWindowTest, TheLogicsWritesCallNoHandlerButTheUsersDo) {
    ShowByCommand();
    const double speed = logic->GetReplaySpeed();
    const uint32_t dataSet = logic->GetDataSetID();
    OSSetControlText(logic->GetPlatformDialog(), kReplaySpeedEdit, L"4");
    OSSetPopupIndex(logic->GetPlatformDialog(), kReplayDataSetPopup, 1);
    OSSetCheckState(logic->GetPlatformDialog(), kReplayRepeatCheck, true);
    EXPECT_DOUBLE_EQ(logic->GetReplaySpeed(), speed);
    EXPECT_EQ(logic->GetDataSetID(), dataSet);
    EXPECT_FALSE(logic->GetRepeat());
    // Typing a speed moves the slider; choosing a data set by hand makes it the one to replay.
    ControlAs<Gtk::Entry>(*view, kReplaySpeedEdit)->set_text("5");
    EXPECT_DOUBLE_EQ(logic->GetReplaySpeed(), 5);
    EXPECT_EQ(static_cast<int>(view->GetSlider().get_value()), GetReplaySpeedIndex(5));
    ControlAs<Gtk::ComboBoxText>(*view, kReplayDataSetPopup)->set_active(0);
    ControlAs<Gtk::ComboBoxText>(*view, kReplayDataSetPopup)->set_active(1);
    EXPECT_NE(logic->GetDataSetID(), dataSet);
}

} // namespace
