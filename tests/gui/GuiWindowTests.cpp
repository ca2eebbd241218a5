// The main window under Xvfb: cursors, placement from the preferences, and the questions the
// controller asks before it updates displays; where tool windows and dialogs open.
#include "GuiAppWindowFixture.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/LXWindowServices.h"
#include "Linux/gtk/LXCursors.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/dialogs/columns/LXReplayWindowDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuDispatcher.h"
#include "app/GReplayWindow.h"
#include "core/GFileRef.h"
#include "core/GObjectTypes.h"
#include "core/GPreferencesFile.h"
#include "core/GStdObject.h"
#include "page/GPage.h"
#include "page/GPageViewHost.h"

#include <gtest/gtest.h>
#include <gtkmm/main.h>

#include <chrono>
#include <climits>
#include <thread>

namespace {

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
    }
    std::unique_ptr<LXMainWindow> window;
};

TEST_F(MainWindowTest, CursorsAreBuiltOnceAndUnknownTypesKeepTheCursor) {
    GApplicationBrain app;
    app.OSSetCursorType(51);
    EXPECT_EQ(window->GetCursorType(), 51u);
    EXPECT_EQ(LXCursors::GetCursorCount(), 50);
    for (uint32_t type : {26u, 27u, 52u, 1000u}) {
        TraceCapture trace;
        app.OSSetCursorType(type);
        EXPECT_EQ(window->GetCursorType(), 51u) << type;
        EXPECT_NE(trace.Text().find(L"cursor"), std::wstring::npos) << type;
    }
    for (uint32_t type = 0; type < LXCursors::kTypeCount; ++type)
        EXPECT_EQ(LXCursors::Get(type) == nullptr, type == 26 || type == 27) << type;
    EXPECT_EQ(LXCursors::GetBuildCount(), 1);
}

TEST(CursorPictureTest, BlanksAreTransparentFullStopsBlackTheRestWhite) {
    std::vector<std::string> rows(32, std::string(32, ' '));
    rows[1] = std::string(32, '.');
    rows[2] = "X.  " + std::string(28, ' ');
    unsigned char data[128];
    unsigned char mask[128];
    LXCursors::PictureBits(rows, data, mask);
    for (int byte = 0; byte < 4; ++byte) {
        EXPECT_EQ(mask[byte], 0) << "blank row";
        EXPECT_EQ(mask[4 + byte], 0xFF) << "full stops are drawn";
        EXPECT_EQ(data[4 + byte], 0) << "in black";
    }
    EXPECT_EQ(mask[8], 0x03);
    EXPECT_EQ(data[8], 0x01) << "leftmost pixel in the lowest bit, white";
    // Every picture cursor has a picture of 32 rows of 32 with something visible.
    for (uint32_t type = 0; type < LXCursors::kTypeCount; ++type) {
        const std::vector<std::string> picture = LXCursors::Picture(type);
        if (picture.empty())
            continue;
        ASSERT_EQ(picture.size(), 32u) << type;
        LXCursors::PictureBits(picture, data, mask);
        int visible = 0;
        for (unsigned char m : mask)
            visible += m != 0;
        EXPECT_GT(visible, 3) << type;
    }
}

TEST_F(MainWindowTest, StoredPlacementIsRestoredOrMaximized) {
    GApplicationBrain app; // restores the preferences' (empty) rectangle: maximized
    const int32_t atStart = window->GetMaximizeCount();
    EXPECT_GE(atStart, 1);
    app.OSSetMainWindowPosition(GIntRect(50, 100, 850, 700), true);
    EXPECT_EQ(window->GetMaximizeCount(), atStart + 1) << "the flag wins over a valid rectangle";
    app.OSSetMainWindowPosition(GIntRect(0, 0, 0, 0), false);
    EXPECT_EQ(window->GetMaximizeCount(), atStart + 2);
    app.OSSetMainWindowPosition(GIntRect(50, 100, 850, 700), false);
    EXPECT_EQ(window->GetMaximizeCount(), atStart + 2);
    int width = 0;
    int height = 0;
    window->get_size(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    int x = 0;
    int y = 0;
    window->get_position(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 100);

    window->m_rect = GRect(10.9, 20.2, 810.9, 620.7);
    GIntRect rect;
    bool maximized = true;
    EXPECT_TRUE(app.OSGetMainWindowPosition(rect, maximized));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.right, 810);
    EXPECT_EQ(rect.bottom, 620);
    EXPECT_FALSE(maximized);
}

TEST(WindowPlacementTest, StoredRectangleIsFittedToTheScreen) {
    const GIntRect screen(0, 0, 1280, 1024);
    const struct {
        GIntRect stored;
        GIntRect fitted;
    } cases[] = {
        {{50, 100, 850, 700}, {50, 100, 850, 700}},
        {{3000, 100, 3800, 700}, {480, 100, 1280, 700}},
        {{-500, -300, 300, 300}, {0, 0, 800, 600}},
        {{0, 0, 5000, 4000}, {0, 0, 1280, 1024}},
        {{850, 700, 50, 100}, {50, 100, 850, 700}},
        // Below the usable minimum: grown from its corner, kept on the screen.
        {{100, 100, 110, 110}, {100, 100, 740, 580}},
        {{1270, 1020, 1275, 1022}, {640, 544, 1280, 1024}},
        {{10, 20, 10, 20}, {10, 20, 650, 500}},
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 1280, 1024}},
    };
    for (const auto& c : cases) {
        const GIntRect fitted = FitRectToScreen(c.stored, screen);
        EXPECT_EQ(fitted.left, c.fitted.left);
        EXPECT_EQ(fitted.top, c.fitted.top);
        EXPECT_EQ(fitted.right, c.fitted.right);
        EXPECT_EQ(fitted.bottom, c.fitted.bottom);
    }
    // On a screen smaller than the minimum the screen is the limit.
    const GIntRect small(0, 0, 320, 240);
    for (const GIntRect& stored :
         {GIntRect(5, 5, 6, 6), GIntRect(0, 0, 0, 0), GIntRect(-10, 400, 2000, 3000)}) {
        const GIntRect fitted = FitRectToScreen(stored, small);
        EXPECT_EQ(fitted.left, 0);
        EXPECT_EQ(fitted.top, 0);
        EXPECT_EQ(fitted.right, 320);
        EXPECT_EQ(fitted.bottom, 240);
    }
    // A first start's window shows a whole page in the middle of the screen, or fills a small one.
    const GIntRect first = FirstStartRect(screen);
    EXPECT_EQ(first.left, (1280 - kFirstStartWindowWidth) / 2);
    EXPECT_EQ(first.top, (1024 - kFirstStartWindowHeight) / 2);
    EXPECT_EQ(first.right - first.left, kFirstStartWindowWidth);
    EXPECT_EQ(first.bottom - first.top, kFirstStartWindowHeight);
    const GIntRect firstSmall = FirstStartRect(small);
    EXPECT_EQ(firstSmall.right - firstSmall.left, 320);
    EXPECT_EQ(firstSmall.bottom - firstSmall.top, 240);
}

// The shown window's place and size as the X server has them (no window manager runs under Xvfb,
// so they are the window's own).
GIntRect ShownGeometry(Gtk::Window& window) {
    window.show();
    for (int i = 0;
         i < 400 && !(window.get_realized() && gdk_window_is_viewable(window.get_window()->gobj())); ++i) {
        while (Gtk::Main::events_pending())
            Gtk::Main::iteration(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    gdk_display_sync(gdk_display_get_default());
    while (Gtk::Main::events_pending())
        Gtk::Main::iteration(false);
    gint x = 0, y = 0, width = 0, height = 0, depth = 0;
    if (window.get_realized())
        gdk_window_get_geometry(window.get_window()->gobj(), &x, &y, &width, &height, &depth);
    return GIntRect(x, y, x + width, y + height);
}

// While alive, the preferences file holds the lines of its application section (none: there is no
// file); the file as it was comes back afterwards.
class StPreferencesFileText {
public:
    explicit StPreferencesFileText(const char* lines) : fPath(OSGetPrefsFilePath()) {
        fExisted = g_file_test(fPath.c_str(), G_FILE_TEST_EXISTS);
        if (fExisted)
            fOld = ReadTestFile(fPath);
        if (lines == nullptr) {
            std::remove(fPath.c_str());
            return;
        }
        std::unique_ptr<gchar, decltype(&g_free)> folder(g_path_get_dirname(fPath.c_str()), &g_free);
        g_mkdir_with_parents(folder.get(), 0700);
        WriteTestFile(fPath, std::string("[Application]\n") + lines);
    }
    ~StPreferencesFileText() {
        if (fExisted)
            WriteTestFile(fPath, fOld);
        else
            std::remove(fPath.c_str());
    }

private:
    std::string fPath;
    std::string fOld;
    bool fExisted = false;
};

TEST_F(MainWindowTest, TheWindowOpensWhereThePreferencesPutItWithinTheScreen) {
    const GIntRect screen = window->GetScreenRect();
    ASSERT_GE(screen.right, 1000);
    ASSERT_GE(screen.bottom, 760);
    const struct {
        const char* stored; // the preferences file's window lines; nullptr: no file (a first start)
        GIntRect shown;
    } cases[] = {
        {"MainWindowPosition=40 30 940 730\nMainWindowState=1\n", {40, 30, 940, 730}},
        {"MainWindowPosition=120 80 1020 760\nMainWindowState=1\n", {120, 80, 1020, 760}},
        // Stored as maximized: the window keeps its own place for when it is not (no window manager
        // maximizes it here).
        {"MainWindowPosition=40 30 940 730\nMainWindowState=2\n", {40, 30, 940, 730}},
        // Larger than the screen, off it, too small, upside down.
        {"MainWindowPosition=-300 -200 100000 90000\nMainWindowState=1\n", screen},
        {"MainWindowPosition=-5000 -5000 -4990 -4990\nMainWindowState=1\n",
         {0, 0, kMinimumWindowWidth, kMinimumWindowHeight}},
        {"MainWindowPosition=700 500 10 10\nMainWindowState=1\n", {10, 10, 700, 500}},
        // A first start, and a rectangle of no size: a whole page's room in the middle of the screen
        // (maximized too where a window manager does it).
        {nullptr, FirstStartRect(screen)},
        {"MainWindowPosition=0 0 0 0\nMainWindowState=1\n", FirstStartRect(screen)},
    };
    EXPECT_EQ(FirstStartRect(screen).right - FirstStartRect(screen).left, kFirstStartWindowWidth);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no preferences file");
        window.reset();
        window = std::make_unique<LXMainWindow>();
        StPreferencesFileText file(c.stored);
        GApplicationBrain app;
        const GIntRect shown = ShownGeometry(*window);
        EXPECT_EQ(shown.left, c.shown.left);
        EXPECT_EQ(shown.top, c.shown.top);
        EXPECT_EQ(shown.right, c.shown.right);
        EXPECT_EQ(shown.bottom, c.shown.bottom);
        // What a quit keeps for the next start is where the window is.
        GIntRect kept;
        bool maximized = true;
        ASSERT_TRUE(app.OSGetMainWindowPosition(kept, maximized));
        EXPECT_EQ(kept.left, shown.left);
        EXPECT_EQ(kept.top, shown.top);
        EXPECT_EQ(kept.right, shown.right);
        EXPECT_EQ(kept.bottom, shown.bottom);
    }
}

TEST_F(MainWindowTest, DisplaysWaitWhileTheButtonIsHeldAndForTheDrawTimeOut) {
    EXPECT_TRUE(OSCanUpdateUI());
    window->m_trackingMouse = true;
    EXPECT_FALSE(OSCanUpdateUI());
    window->m_trackingMouse = false;
    // The draw time-out (10 ms) runs from the end of the last drawing.
    window->NoteDrawFinished();
    EXPECT_FALSE(OSCanUpdateUI());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(OSCanUpdateUI());
    window->m_trackingMouse = true;
    EXPECT_FALSE(OSCanUpdateUI()) << "whatever the time since the last drawing";
    window->m_trackingMouse = false;
    EXPECT_FALSE(OSIsInADialog());
    window->m_modalDialogCount = 1;
    EXPECT_TRUE(OSIsInADialog());
    window->m_printing = true;
    EXPECT_TRUE(OS_XIsPrinting());
}

TEST_F(MainWindowTest, PageElementsSetTheCursorAndFocusThePageView) {
    GPageViewHost* views = GetPageViewHost();
    ASSERT_NE(views, nullptr) << "the main window's page views";
    views->SetCursorType(23);
    EXPECT_EQ(window->GetCursorType(), 23u);
    {
        TraceCapture trace;
        views->SetCursorType(5000);
        EXPECT_EQ(window->GetCursorType(), 23u);
        EXPECT_NE(trace.Text().find(L"Unknown cursor type 5000"), std::wstring::npos);
    }
    views->FocusPageView(); // no page view yet: nothing
    GStdObject document(kTypeDocument, nullptr);
    auto* page = new GPage(&document);
    document.InsertObject(page);
    window->show_all();
    views->ShowPageView(*page);
    views->FocusPageView();
    LXPage* view = window->GetPageViews().GetPageView(page);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->is_focus());
    document.DeleteAllChildren();
}

TEST(HeadlessWindowTest, WithoutAMainWindowNothingHappensAndDisplaysMayUpdate) {
    ASSERT_EQ(GetWindowServices(), nullptr);
    GApplicationBrain app;
    app.OSSetCursorType(3);
    app.OSSetMainWindowPosition(GIntRect(1, 2, 3, 4), false);
    app.OSQuitMainLoop();
    EXPECT_TRUE(OSCanUpdateUI());
    EXPECT_FALSE(OSIsInADialog());
    EXPECT_FALSE(OS_XIsPrinting());
}

} // namespace

namespace {

// A tool window and a dialog over the application's main window, shown at its first start's place.
class ToolWindowPlacementTest : public guidialog::AppWindowTest {
protected:
    void SetUp() override {
        InstallReplayWindow();
        AppWindowTest::SetUp();
        main = ShownGeometry(*window);
        screen = window->GetScreenRect();
    }
    void TearDown() override {
        AppWindowTest::TearDown();
        SetReplayWindowViewMaker({});
    }
    LXReplayWindowDlg* Replay() {
        GReplayWindow* logic = GetReplayWindow(app.get());
        return logic != nullptr ? dynamic_cast<LXReplayWindowDlg*>(GetReplayWindowView(*logic)) : nullptr;
    }
    // The window lies wholly on the screen.
    void ExpectOnScreen(const GIntRect& shown) {
        EXPECT_GE(shown.left, screen.left);
        EXPECT_GE(shown.top, screen.top);
        EXPECT_LE(shown.right, screen.right);
        EXPECT_LE(shown.bottom, screen.bottom);
    }
    // The window's middle is the main window's.
    void ExpectOverTheMainWindow(const GIntRect& shown) {
        EXPECT_NEAR((shown.left + shown.right) / 2, (main.left + main.right) / 2, 1);
        EXPECT_NEAR((shown.top + shown.bottom) / 2, (main.top + main.bottom) / 2, 1);
    }
    GIntRect main, screen;
};

TEST_F(ToolWindowPlacementTest, ADocumentsReplayWindowWithoutAPlaceOpensOverTheMainWindow) {
    ASSERT_EQ(screen.right, 1280);
    ASSERT_EQ(main.right - main.left, kFirstStartWindowWidth);
    // The document keeps "0 0 0 0 0" as the replay window's place.
    const std::string document = ReadTestFile(FixturePath("documents/calc_columns.ckdx"));
    ASSERT_NE(document.find("<ReplayWindowPosition>0 0 0 0 0 1</ReplayWindowPosition>"), std::string::npos);
    GFileRef file(Wide(FixturePath("documents/calc_columns.ckdx")));
    std::wstring name;
    ASSERT_TRUE(app->GetDocument()->OpenFile(&file, false, name, false));
    GMenuDispatcher().Dispatch(L"RpDs");
    DeliverAllPendingMessages();
    ASSERT_NE(Replay(), nullptr);
    const GIntRect shown = ShownGeometry(*Replay());
    SaveScreenShot("replay-window-over-the-main-window");
    ExpectOverTheMainWindow(shown);
    ExpectOnScreen(shown);
}

TEST_F(ToolWindowPlacementTest, AStoredPlaceOffTheScreenOrOfNoSizeOpensOverTheMainWindowAndAnyOtherWithin) {
    LXReplayWindowDlg* replay = Replay();
    ASSERT_NE(replay, nullptr);
    const struct {
        const char* what;
        GIntRect stored;
        bool overMain;   // else at this place, moved onto the screen:
        GIntRect placed; // (with overMain, only its size counts)
    } cases[] = {
        {"no size", {0, 0, 0, 0}, true, {}},
        {"off the top left", {-444, -210, 56, 50}, true, {0, 0, 500, 260}},
        {"far off the left", {-5000, 300, -4500, 560}, true, {0, 0, 500, 260}},
        {"on the screen", {100, 80, 600, 340}, false, {100, 80, 600, 340}},
        {"over the right bottom edge", {1100, 900, 1600, 1160}, false, {780, 764, 1280, 1024}},
        {"larger than the screen", {10, 10, 5010, 5010}, false, {0, 0, 1280, 1024}},
        // Off the screen and cut to its size: the screen's whole place, wherever the main window is.
        {"every number", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, false, {0, 0, 1280, 1024}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        replay->hide();
        replay->SetViewRect(c.stored);
        const GIntRect shown = ShownGeometry(*replay);
        ExpectOnScreen(shown);
        if (c.overMain) {
            ExpectOverTheMainWindow(shown);
        } else {
            EXPECT_EQ(shown.left, c.placed.left);
            EXPECT_EQ(shown.top, c.placed.top);
        }
        if (c.placed.right > c.placed.left) {
            EXPECT_EQ(shown.right - shown.left, c.placed.right - c.placed.left);
            EXPECT_EQ(shown.bottom - shown.top, c.placed.bottom - c.placed.top);
        }
    }
    replay->hide();
}

TEST_F(ToolWindowPlacementTest, ADialogOpensOverTheMainWindow) {
    for (bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "a tool window");
        LXDialog dialog(modal);
        dialog.set_default_size(300, 200);
        const GIntRect shown = ShownGeometry(dialog);
        ExpectOverTheMainWindow(shown);
        ExpectOnScreen(shown);
    }
}

} // namespace
