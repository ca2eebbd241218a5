// A device plugged into the running program: the main window's USB poll finds a scripted single-sensor
// link, the brain makes its source and the automatic set-up gives its sensor a column, a graph and a
// table on the page; unplugged, the source stays offline with its sensor and the column keeps its
// readings. Plugged while the Experiment menu is open, the link leaves the menu as it was until it
// closes.
#include "GuiPageWindow.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"
#include "devices/standin/ZedIO.h"

#include <gtest/gtest.h>
#include <gtkmm/menubar.h>
#include <gtkmm/menuitem.h>

// Last: the X11 headers it brings define names the program's headers use.
#include "GuiMenuPointer.h"

namespace {

constexpr uint32_t kLinkProductID = 3;

class HotPlugGuiTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
        OpenPageWindow();
        ASSERT_NE(page, nullptr);
        fQuinIO = QuinIO_Init();
        window->GetUSBPoller().SetQuinIOHandle(fQuinIO);
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        // The program's start: a new document, whose set-up connects the devices present; plugs are
        // acted on from then.
        app->Message(GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
        DeliverAllPendingMessages();
        window->resize(1000, 700);
        window->show();
        RunMainLoopFor(300);
    }
    void TearDown() override {
        ClosePageWindow();
        QuinIO_Uninit(fQuinIO);
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
    }
    // One hot-plug settle, then the queue (the source's creation posts the set-up).
    void HotPlug() {
        window->m_usbChanged = true;
        window->PollForUSBDevices();
        for (int pass = 0; pass < 4; ++pass)
            DeliverAllPendingMessages();
        RunMainLoopFor(300);
    }
    size_t CountOnPage(int32_t type) const { return page->GetChildListOfType(type).size(); }
    GKDXSource* SourceOfType(int32_t type) const {
        const std::vector<uint32_t> ids = brain->GetKDXSourceIDs(type);
        return ids.empty() ? nullptr : brain->GetSourceByID(ids.front());
    }
    GKDXSource* LinkSource() const { return SourceOfType(kTypeSourceKDXZandle); }
    // The column of the one sensor the plugged device of that source type brought; null (with a
    // failure) when there is none.
    GColumn* PluggedSensorColumn(int32_t type) const {
        GKDXSource* source = SourceOfType(type);
        if (source == nullptr) {
            ADD_FAILURE() << "no source of type " << type;
            return nullptr;
        }
        const std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(std::wstring(), source->GetID());
        if (sensors.size() != 1u || sensors[0]->GetColumnIDs().empty()) {
            ADD_FAILURE() << "the plugged device did not bring one sensor with its column";
            return nullptr;
        }
        return dynamic_cast<GColumn*>(GetObjectByID(sensors[0]->GetColumnIDs().front()));
    }
    // Sets the run's sample time and length as the collection dialog would leave them.
    void SetRun(double deltaT, double seconds) {
        GCollectionRecord& settings = brain->GetCollectionRecord();
        settings.SetDeltaT(deltaT);
        settings.SetMaxDuration(seconds);
    }

    GKDXBrain* brain = nullptr;
    QuinIOHandle fQuinIO = 0;
};

} // namespace

TEST_F(HotPlugGuiTest, APluggedLinkGetsAColumnGraphAndTableAndItsColumnOutlivesTheUnplug) {
    ASSERT_TRUE(brain->IsHotPlugHandlingOn());
    const size_t graphsBefore = CountOnPage(kTypePageGraphCartesian);

    ZedIOStandIn_AddMeasuringDevice("Zandle 01", GPortRef::kMakerVendorID, kLinkProductID,
                                    [](int64_t, int64_t sample) { return int32_t(20 + sample % 5); });
    ZedIOStandIn_SetSensorAutoID("Zandle 01", 10);
    HotPlug();

    GKDXSource* source = LinkSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetPortName(), L"1");
    const std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(std::wstring(), source->GetID());
    ASSERT_EQ(sensors.size(), 1u);
    const std::vector<uint32_t> columns = sensors[0]->GetColumnIDs();
    ASSERT_FALSE(columns.empty());
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(columns.front()));
    ASSERT_NE(column, nullptr);
    EXPECT_GE(CountOnPage(kTypePageGraphCartesian), std::max<size_t>(graphsBefore, 1));
    EXPECT_EQ(CountOnPage(kTypePageTable), 1u);
    SaveScreenShot("hotplug_plugged");

    // Readings as a run leaves them; unplugged, the column keeps them.
    column->SetValues({21.0, 22.0, 23.0}, 0, 0xFFFF);
    ZedIOStandIn_SetDevices(GPortRef::kMakerVendorID, kLinkProductID, {});
    HotPlug();
    ASSERT_NE(LinkSource(), nullptr);
    EXPECT_EQ(LinkSource()->GetPortType(), GPortRef::kPortOffline);
    EXPECT_EQ(brain->GetSensorPtrVector(std::wstring(), LinkSource()->GetID()), sensors);
    ASSERT_EQ(GetObjectByID(columns.front()), column) << "a column with readings stays";
    EXPECT_EQ(column->GetNumRows(), 3u);
    page->InvalidateAll();
    RunMainLoopFor(200);
    SaveScreenShot("hotplug_unplugged");
}

// The Collect command as the shell sends it, on the window's timers: the plugged link's run fills its
// column and the graph draws it; Collect again stops it and the settings dialog's command answers.
TEST_F(HotPlugGuiTest, CollectAndStopOnAPluggedLinkFillItsColumnOnThePage) {
    ZedIOStandIn_AddMeasuringDevice(
        "Zandle 01", GPortRef::kMakerVendorID, kLinkProductID,
        [](int64_t, int64_t sample) { return int32_t(1000 + 40 * (sample % 25)); });
    ZedIOStandIn_SetSensorAutoID("Zandle 01", 10);
    HotPlug();
    GColumn* column = PluggedSensorColumn(kTypeSourceKDXZandle);
    ASSERT_NE(column, nullptr);
    SetRun(0.05, 10.0);

    EXPECT_EQ(app->Message(kMsgKDXToggleCollection, nullptr), 0);
    bool collecting = false;
    brain->Message(kMsgKDXIsCollecting, &collecting);
    ASSERT_TRUE(collecting);
    RunMainLoopFor(1500);
    EXPECT_EQ(app->Message(kMsgKDXToggleCollection, nullptr), 0);
    for (int pass = 0; pass < 4; ++pass)
        DeliverAllPendingMessages();
    RunMainLoopFor(300);
    brain->Message(kMsgKDXIsCollecting, &collecting);
    EXPECT_FALSE(collecting);
    EXPECT_GE(column->GetNumRows(), 10u);
    SaveScreenShot("hotplug_collected");
    // Without the dialog's window the set-up is cancelled and nothing changes.
    EXPECT_EQ(app->Message(kMsgKDXSetUpCollection, nullptr), 0);
}

// A plugged USB motion detector collects on its own clock at a fast rate: the distances it measured
// reach the column, and the page's graph draws them once the run ends.
TEST_F(HotPlugGuiTest, APluggedMotionDetectorCollectsItsDistancesOntoThePage) {
    constexpr uint32_t kMotionDetectorProductID = 4;
    // A cart swinging between about 0.5 m and 1.5 m once a second (echo counts in microseconds, below
    // the detector's fixed adjustment).
    ZedIOStandIn_AddMeasuringDevice("Vantrel 01", GPortRef::kMakerVendorID, kMotionDetectorProductID,
                                    [](int64_t, int64_t sample) {
                                        const int64_t phase = sample % 50;
                                        const double swing = (phase < 25 ? phase : 50 - phase) / 25.0;
                                        return int32_t(-24085 + 5831 * swing);
                                    });
    HotPlug();
    GColumn* column = PluggedSensorColumn(kTypeSourceKDXVantrel);
    ASSERT_NE(column, nullptr);
    SetRun(0.02, 2.0);

    EXPECT_EQ(app->Message(kMsgKDXToggleCollection, nullptr), 0);
    bool collecting = true;
    for (int wait = 0; wait < 40 && collecting; ++wait) {
        RunMainLoopFor(200);
        brain->Message(kMsgKDXIsCollecting, &collecting);
    }
    for (int pass = 0; pass < 4; ++pass)
        DeliverAllPendingMessages();
    RunMainLoopFor(300);
    EXPECT_FALSE(collecting) << "the timed run did not end";
    EXPECT_GE(column->GetNumRows(), 50u);
    SaveScreenShot("hotplug_motion_detector");
}

// A person has the Experiment menu open when a link is plugged in: the refreshes that follow the plug
// leave the open menu's entries as they were, none of them made anew under the pointer, and its
// Disconnect list, which no one has open, offers the new source when it opens.
TEST_F(HotPlugGuiTest, APlugLeavesTheOpenExperimentMenuAsItWasAndItsDisconnectListOffersTheSource) {
    window->move(0, 0);
    window->show_all();
    RunMainLoopFor(300);
    auto* bar = dynamic_cast<Gtk::MenuBar*>(menus->GetUIManager()->get_widget("/MenuBar"));
    auto* experiment =
        dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget(menus->menuPaths["EXPR"]));
    ASSERT_TRUE(bar != nullptr && experiment != nullptr && experiment->get_submenu() != nullptr);
    auto isOpen = [&] {
        return gtk_widget_get_mapped(GTK_WIDGET(experiment->get_submenu()->gobj())) &&
               GTK_MENU_SHELL(bar->gobj())->active;
    };
    // The new source's Disconnect entry, when the menu shows one.
    const std::string disconnect = menus->placeholderPaths["DisC"] + "/DisC0";
    ClickOn(*experiment);
    RunMainLoopFor(300);
    ASSERT_TRUE(isOpen());
    ASSERT_EQ(menus->GetUIManager()->get_widget(disconnect), nullptr);
    WatchOwnMenuEntries(GTK_WIDGET(experiment->get_submenu()->gobj()));
    const int destroyed = DestroyedMenuEntries();

    ZedIOStandIn_AddMeasuringDevice("Zandle 01", GPortRef::kMakerVendorID, kLinkProductID,
                                    [](int64_t, int64_t sample) { return int32_t(20 + sample % 5); });
    ZedIOStandIn_SetSensorAutoID("Zandle 01", 10);
    HotPlug();
    ASSERT_NE(LinkSource(), nullptr);
    // Two passes of the window's menu refresh at least.
    RunMainLoopFor(1200);
    SaveScreenShot("hotplug_menu_open");
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(DestroyedMenuEntries(), destroyed)
        << "entries of the open menu were made anew under the pointer";
    Gtk::Widget* entry = menus->GetUIManager()->get_widget(disconnect);
    ASSERT_NE(entry, nullptr) << "the Disconnect list does not offer the new source";
    EXPECT_TRUE(entry->get_visible());
    auto* list = dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget(
        menus->placeholderPaths["DisC"].substr(0, menus->placeholderPaths["DisC"].rfind('/'))));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->is_sensitive()) << "the Disconnect list is greyed";
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar->gobj()));
    RunMainLoopFor(200);
}
