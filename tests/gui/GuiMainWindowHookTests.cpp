// The main window logic's platform hooks under Xvfb: it is given the shell's window when it is made,
// full screen switches through it from the menu and back, it hides the window, and the messages that
// redraw the current page queue its whole view.
#include "GuiShellFixture.h"

#include "app/GMainWindow.h"
#include "page/GPageRedrawQueue.h"

namespace {

// Runs the main loop until the condition holds, for two seconds at most.
template <class Condition> bool RunUntil(Condition condition) {
    for (int waited = 0; waited < 2000 && !condition(); waited += 20)
        RunMainLoopFor(20);
    return condition();
}

} // namespace

TEST_F(ShellTest, TheMainWindowLogicIsGivenTheShellsWindowAndSwitchesFullScreenThroughIt) {
    GMainWindow& main = *app->GetMainWindow();
    EXPECT_EQ(main.GetPlatformWindow(), static_cast<LXWindowServices*>(window.get()));
    // Xvfb runs no window manager, which is what carries out full screen for a shown window; for a
    // window not yet shown GDK sets the state itself, so the request is seen to arrive.
    gtk_widget_realize(GTK_WIDGET(window->gobj()));
    RunMainLoopFor(50);
    EXPECT_FALSE(main.OSIsMinimized());
    EXPECT_FALSE(main.OSIsMaximized());
    ASSERT_FALSE(window->IsFullScreen());

    // The View menu's entry, as the user chooses it: full screen, then back.
    Action("FulS")->activate();
    EXPECT_TRUE(RunUntil([&] { return window->IsFullScreen(); }));
    Action("FulS")->activate();
    EXPECT_TRUE(RunUntil([&] { return !window->IsFullScreen(); }));
    main.OSToggleFullScreen();
    EXPECT_TRUE(RunUntil([&] { return window->IsFullScreen(); }));

    // The entry's check mark is the window's state, not the last choice: a window manager may
    // decline. Setting the mark gives no command.
    auto marked = [&] { return Glib::RefPtr<Gtk::ToggleAction>::cast_dynamic(Action("FulS"))->get_active(); };
    menus->UpdateAllMenus();
    EXPECT_TRUE(marked());
    window->m_fullScreen = false;
    menus->UpdateAllMenus();
    EXPECT_FALSE(marked());
    RunMainLoopFor(50);
    EXPECT_FALSE(window->IsFullScreen());

    // The window's own flags are the logic's answers.
    window->m_maximized = true;
    window->m_minimized = true;
    EXPECT_TRUE(main.OSIsMaximized());
    EXPECT_TRUE(main.OSIsMinimized());
}

TEST_F(ShellTest, TheMainWindowLogicHidesTheShellsWindow) {
    window->show();
    ASSERT_TRUE(RunUntil([&] { return window->get_visible(); }));
    app->GetMainWindow()->OSHide();
    RunMainLoopFor(20);
    EXPECT_FALSE(window->get_visible());
}

TEST_F(ShellTest, RedrawMessagesOfTheMainWindowQueueTheWholeCurrentPage) {
    window->resize(700, 500);
    window->show();
    ASSERT_TRUE(RunUntil([&] { return window->get_realized(); }));
    RunMainLoopFor(200);
    GMainWindow& main = *app->GetMainWindow();
    GPage* page = GetCurrentPageObject(app.get());
    ASSERT_NE(page, nullptr);
    GPageRedrawQueue::ResetForTesting();
    page->InvalidateAll();
    const std::vector<SDeviceRect> whole = GPageRedrawQueue::GetPending();
    ASSERT_FALSE(whole.empty());
    for (int32_t message : {573, 577, 309}) {
        SCOPED_TRACE(message);
        GPageRedrawQueue::ResetForTesting();
        EXPECT_EQ(main.Message(message, nullptr), 0);
        const std::vector<SDeviceRect>& queued = GPageRedrawQueue::GetPending();
        ASSERT_EQ(queued.size(), whole.size());
        for (size_t i = 0; i < whole.size(); ++i)
            EXPECT_TRUE(queued[i].x == whole[i].x && queued[i].y == whole[i].y &&
                        queued[i].width == whole[i].width && queued[i].height == whole[i].height);
    }
    GPageRedrawQueue::ResetForTesting();
}
