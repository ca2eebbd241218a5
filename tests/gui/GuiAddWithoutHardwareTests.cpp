// Experiment > Add Without Hardware in the real shell under Xvfb: its entries are sensitive for every
// kind this program has a source class for, greyed for the others, the power meter's entry is not
// shown at all, and choosing an entry adds the offline source and shows its sensor-setup window.
#include "GuiPageWindow.h"
#include "GuiSensorListRecords.h"
#include "GuiShellFixture.h"

#include "Linux/gtk/LXInterfaceWindow.h"
#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "app/GKDXInterface.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "app/GMainWindow.h"
#include "collect/framework/GKDXSource.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"

#include <gtkmm/menuitem.h>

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
    LXInterfaceWindow* WindowOfSource(uint32_t sourceID) const {
        GKDXInterface* logic = app->GetMainWindow()->GetKDXInterface(sourceID);
        return logic != nullptr ? host.WindowOf(*logic) : nullptr;
    }

    LXInterfaceWindowHost host;
    GKDXBrain* brain = nullptr;

private:
    GKDXInterfaceWindowHost* fPreviousHost = nullptr;
};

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
