// Experiment > Add Without Hardware in the real shell under Xvfb: its entries are sensitive for every
// kind this program has a source class for, greyed for the others, the power meter's entry is not
// shown at all, and choosing an entry adds the offline source and shows its sensor-setup window.
// The setup windows stand on the screen where their logic puts them: each new one further than the
// last, each placed within the screen's work area, and all of them in rows over the main window by
// Experiment > Show All Sensor Setups, a step apart with every title in sight where the rows do not
// fit.
#include "GuiPageWindow.h"
#include "GuiSensorListRecords.h"
#include "GuiShellFixture.h"

#include "Linux/gtk/LXInterfaceWindow.h"
#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "app/GKDXInterface.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "app/GMainWindow.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"

#include <gtkmm/menuitem.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class AddWithoutHardwareTest : public ShellTest {
protected:
    void SetUp() override {
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
        InstallIcons();
        InstallSensorSetupWindows();
        fPreviousHost = SetKDXInterfaceWindowHost(&host);
        ShellTest::SetUp();
        // The program's own dispatcher: the entries act.
        menus->SetDispatcher(std::make_unique<GMenuDispatcher>());
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        window->show();
        RunMainLoopFor(100);
    }
    void TearDown() override {
        ShellTest::TearDown();
        if (fMakersInstalled) {
            LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, fTessaroMaker);
            LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXOmbrix, fOmbrixMaker);
        }
        SetKDXInterfaceWindowHost(fPreviousHost);
        SetKDXInterfaceCreator(nullptr);
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
    }
    // The Add Without Hardware sub-menu's shown entries by code, each with its menu item.
    std::map<std::string, Gtk::MenuItem*> Entries() {
        std::map<std::string, Gtk::MenuItem*> entries;
        auto* offline =
            dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget(menus->menuPaths["OffL"]));
        if (offline == nullptr || offline->get_submenu() == nullptr) {
            ADD_FAILURE() << "no Add Without Hardware sub-menu";
            return entries;
        }
        for (Gtk::Widget* child : offline->get_submenu()->get_children()) {
            GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(child->gobj()));
            auto* item = dynamic_cast<Gtk::MenuItem*>(child);
            if (action != nullptr && item != nullptr && child->get_visible())
                entries[gtk_action_get_name(action)] = item;
        }
        return entries;
    }
    // Chooses the entry: the new source's setup window, null when its family has none here.
    LXInterfaceWindow* Add(const std::string& code) {
        menus->UpdateMenu("EXPR");
        Gtk::MenuItem* item = Entries()[code];
        if (item == nullptr || !item->is_sensitive()) {
            ADD_FAILURE() << code << " cannot be chosen";
            return nullptr;
        }
        const std::vector<uint32_t> before = brain->GetKDXSourceIDs(0);
        item->activate();
        DeliverAllPendingMessages();
        RunMainLoopFor(200);
        for (uint32_t id : brain->GetKDXSourceIDs(0))
            if (std::find(before.begin(), before.end(), id) == before.end())
                return WindowOfSource(id);
        ADD_FAILURE() << code << " added no source";
        return nullptr;
    }
    LXInterfaceWindow* WindowOfSource(uint32_t sourceID) const {
        GKDXInterface* logic = app->GetMainWindow()->GetKDXInterface(sourceID);
        return logic != nullptr ? host.WindowOf(*logic) : nullptr;
    }

    // The multi-channel families' windows too, as the program makes them.
    void InstallMultiChannelMakers() {
        fTessaroMaker = LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, nullptr);
        fOmbrixMaker = LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXOmbrix, nullptr);
        InstallMultiChannelWindowMakers();
        fMakersInstalled = true;
    }

    LXInterfaceWindowHost host;
    GKDXBrain* brain = nullptr;

private:
    bool fMakersInstalled = false;
    LXInterfaceWindowHost::MultiChannelWindowMaker fTessaroMaker = nullptr;
    LXInterfaceWindowHost::MultiChannelWindowMaker fOmbrixMaker = nullptr;
    GKDXInterfaceWindowHost* fPreviousHost = nullptr;
};

// The window's frame as GTK has it: its top left and its size (no window manager frames it here).
GIntRect FrameOnScreen(LXInterfaceWindow& window) {
    int x = 0, y = 0, width = 0, height = 0;
    window.get_position(x, y);
    window.get_size(width, height);
    return GIntRect(x, y, x + width, y + height);
}

std::string Text(const GIntRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

bool Overlap(const GIntRect& a, const GIntRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TEST_F(AddWithoutHardwareTest, TheEntriesAreSensitiveAndThePowerMetersIsNotShown) {
    menus->UpdateMenu("EXPR");
    const std::map<std::string, Gtk::MenuItem*> entries = Entries();
    std::vector<std::string> codes;
    for (const auto& [code, item] : entries)
        codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<std::string>{"AdGP", "AdKo", "AdOM", "AdOX", "AdOh", "AdOo", "AdSy", "AdTe",
                                               "AdTv", "AdVa", "AdZa"}));
    EXPECT_EQ(menus->GetUIManager()->get_widget(menus->menuPaths["OffL"] + "/AdWU"), nullptr);
    for (const auto& [code, item] : entries)
        EXPECT_EQ(Action(code.c_str())->is_sensitive(), code != "AdOo" && code != "AdKo") << code;
    EXPECT_TRUE(Action("OffL")->is_sensitive());

    brain->SetCollecting(true);
    menus->UpdateMenu("EXPR");
    for (const auto& [code, item] : entries)
        EXPECT_FALSE(Action(code.c_str())->is_sensitive()) << code;
    brain->SetCollecting(false);
}

TEST_F(AddWithoutHardwareTest, ChoosingAnEntryShowsTheNewSourcesSetupWindow) {
    // The families whose setup windows this shell has.
    const std::pair<const char*, int32_t> kinds[] = {{"AdZa", kTypeSourceKDXZandle},
                                                     {"AdVa", kTypeSourceKDXVantrel},
                                                     {"AdTv", kTypeSourceKDXTervola},
                                                     {"AdSy", kTypeSourceKDXWendrix}};
    for (const auto& [code, type] : kinds) {
        SCOPED_TRACE(code);
        app->GetDocument()->SetModified(false);
        menus->UpdateMenu("EXPR");
        Gtk::MenuItem* item = Entries()[code];
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->is_sensitive());
        item->activate();
        DeliverAllPendingMessages();
        RunMainLoopFor(200);
        const std::vector<uint32_t> ids = brain->GetKDXSourceIDs(type);
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(brain->GetSourceByID(ids[0])->GetPortType(), GPortRef::kPortOffline);
        EXPECT_TRUE(app->GetDocument()->IsModified());
        LXInterfaceWindow* setup = WindowOfSource(ids[0]);
        ASSERT_NE(setup, nullptr);
        EXPECT_TRUE(setup->is_visible());
    }
    SaveScreenShot("add_without_hardware_windows");
}

// Every family this shell has a setup window for, as Add Without Hardware makes them: the window
// shows where its logic put it, goes where the logic sends it, stays put when its place is read and
// given back, and a place past the screen's edge leaves it whole on the screen.
TEST_F(AddWithoutHardwareTest, EverySetupWindowStandsWhereItsLogicPutsIt) {
    InstallMultiChannelMakers();
    window->move(0, 0);
    window->resize(1000, 700);
    RunMainLoopFor(100);
    GdkScreen* screen = gdk_screen_get_default();
    const GIntRect onScreen(0, 0, gdk_screen_get_width(screen), gdk_screen_get_height(screen));
    menus->UpdateMenu("EXPR");
    int windows = 0;
    for (const auto& [code, item] : Entries()) {
        if (!item->is_sensitive())
            continue;
        SCOPED_TRACE(code);
        LXInterfaceWindow* setup = Add(code);
        if (setup == nullptr)
            continue;
        ++windows;
        ASSERT_TRUE(setup->is_visible());
        GKDXInterface& logic = setup->GetInterface();
        EXPECT_EQ(Text(FrameOnScreen(*setup)), Text(logic.GetWindowPosition())) << "as made, cascaded";

        const GIntRect made = FrameOnScreen(*setup);
        const int32_t width = made.right - made.left, height = made.bottom - made.top;
        logic.SetWindowPosition(GIntRect(30, 40, 30 + width, 40 + height));
        RunMainLoopFor(50);
        EXPECT_EQ(Text(FrameOnScreen(*setup)), Text(GIntRect(30, 40, 30 + width, 40 + height)));
        logic.SetWindowPosition(logic.GetWindowPosition());
        RunMainLoopFor(50);
        EXPECT_EQ(Text(FrameOnScreen(*setup)), Text(GIntRect(30, 40, 30 + width, 40 + height)))
            << "read and given back";

        logic.SetWindowPosition(GIntRect(5000, 4000, 5000 + width, 4000 + height));
        RunMainLoopFor(50);
        const GIntRect far = FrameOnScreen(*setup);
        EXPECT_GE(far.left, onScreen.left);
        EXPECT_GE(far.top, onScreen.top);
        EXPECT_LE(far.right, onScreen.right) << Text(far);
        EXPECT_LE(far.bottom, onScreen.bottom) << Text(far);
        EXPECT_EQ(Text(far), Text(logic.GetWindowPosition()));
        // Each family on its own.
        brain->DestroyKDXSource(logic.GetSourceID(), false);
        DeliverAllPendingMessages();
        RunMainLoopFor(50);
    }
    // The single-channel families, the wireless sensor, the GPS receiver, the balances and both
    // multi-channel families.
    EXPECT_GE(windows, 8);
}

TEST_F(AddWithoutHardwareTest, ShowAllSensorSetupsPutsTheWindowsInRowsOverTheMainWindow) {
    window->move(0, 0);
    // Room for two rows of these four.
    window->resize(1270, 860);
    RunMainLoopFor(100);
    std::vector<LXInterfaceWindow*> setups;
    for (const char* code : {"AdZa", "AdVa", "AdTv", "AdSy"}) {
        setups.push_back(Add(code));
        ASSERT_NE(setups.back(), nullptr) << code;
    }
    // Hidden ones show too.
    setups[1]->GetInterface().HideWindow();
    RunMainLoopFor(50);
    SaveScreenShot("setup_windows_before_show_all");

    Action("ESIA")->activate();
    DeliverAllPendingMessages();
    RunMainLoopFor(200);
    SaveScreenShot("setup_windows_after_show_all");
    const GIntRect client = app->GetMainWindow()->OSGetClientFrame();
    GIntRect topLeft = FrameOnScreen(*setups[0]);
    for (size_t i = 0; i < setups.size(); ++i) {
        SCOPED_TRACE(i);
        LXInterfaceWindow& setup = *setups[i];
        EXPECT_TRUE(setup.is_visible());
        const GIntRect frame = FrameOnScreen(setup);
        EXPECT_EQ(Text(frame), Text(setup.GetInterface().GetWindowPosition()));
        // Within the main window's frame, none over another.
        EXPECT_GE(frame.left, client.left);
        EXPECT_GE(frame.top, client.top);
        EXPECT_LE(frame.right, client.right) << Text(frame) << " in " << Text(client);
        EXPECT_LE(frame.bottom, client.bottom) << Text(frame) << " in " << Text(client);
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(frame, FrameOnScreen(*setups[j])))
                << Text(frame) << " over window " << j << " at " << Text(FrameOnScreen(*setups[j]));
        if (frame.top < topLeft.top || (frame.top == topLeft.top && frame.left < topLeft.left))
            topLeft = frame;
    }
    EXPECT_EQ(topLeft.left, client.left) << Text(client);
    EXPECT_EQ(topLeft.top, client.top);
}

// Four large windows over a small main window: they cannot all stand in rows, yet none lies on
// another's place, none covers the title strip of one arranged before it, and all stand under the
// menu, tool and readout bars.
TEST_F(AddWithoutHardwareTest, ShowAllSensorSetupsKeepsEveryTitleInSightOverASmallWindow) {
    InstallMultiChannelMakers();
    std::vector<LXInterfaceWindow*> setups;
    for (const char* code : {"AdTe", "AdOh", "AdOX", "AdSy"}) {
        setups.push_back(Add(code));
        ASSERT_NE(setups.back(), nullptr) << code;
    }
    // In the order they are arranged: by their families' places.
    const auto place = [this](LXInterfaceWindow* setup) {
        const GKDXSource* source = brain->GetSourceByID(setup->GetInterface().GetSourceID());
        const SDeviceFamily* family =
            source != nullptr ? FindDeviceFamily(source->GetInterfaceKind()) : nullptr;
        return family != nullptr ? family->setupWindowPlace : 0;
    };
    std::stable_sort(setups.begin(), setups.end(),
                     [&](LXInterfaceWindow* a, LXInterfaceWindow* b) { return place(a) < place(b); });
    // The top of a window, where a window manager puts its title.
    constexpr int32_t kTitleStrip = 24;
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        window->move(0, 0);
        window->resize(width, height);
        RunMainLoopFor(150);
        Action("ESIA")->activate();
        DeliverAllPendingMessages();
        RunMainLoopFor(200);
        SaveScreenShot("setup_windows_shown_over_" + std::to_string(width) + "x" + std::to_string(height));
        // The bars' bottom on the screen.
        Gtk::Widget* bar = ToolBar();
        ASSERT_NE(bar, nullptr);
        int x = 0, y = 0, originX = 0, originY = 0;
        ASSERT_TRUE(bar->translate_coordinates(*window, 0, bar->get_allocation().get_height(), x, y));
        window->get_window()->get_origin(originX, originY);
        const GIntRect client = app->GetMainWindow()->OSGetClientFrame();
        EXPECT_GE(client.top, originY + y) << Text(client);
        EXPECT_LT(client.top, originY + height);
        for (size_t i = 0; i < setups.size(); ++i) {
            SCOPED_TRACE(i);
            const GIntRect frame = FrameOnScreen(*setups[i]);
            EXPECT_TRUE(setups[i]->is_visible());
            EXPECT_GE(frame.top, client.top) << Text(frame) << " in " << Text(client);
            EXPECT_GE(frame.left, client.left) << Text(frame) << " in " << Text(client);
            for (size_t j = 0; j < i; ++j) {
                const GIntRect earlier = FrameOnScreen(*setups[j]);
                EXPECT_FALSE(frame.left == earlier.left && frame.top == earlier.top)
                    << Text(frame) << " on window " << j << "'s place";
                const GIntRect title(earlier.left, earlier.top, earlier.right, earlier.top + kTitleStrip);
                EXPECT_FALSE(Overlap(frame, title))
                    << Text(frame) << " over window " << j << "'s title at " << Text(earlier);
            }
        }
    }
}
