// The sensor-setup windows of the single-channel devices and of the wireless dynamics sensor in the
// running shell: made hidden by the window host when the main window makes a source's logic, filled
// before they are first shown, refreshed while shown (a hidden one when it is shown again), made
// insensitive for a collection, opening their help pages, and gone with their source.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiSensorListRecords.h"

#include "Linux/gtk/LXInterfaceWindow.h"
#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "Linux/gtk/LXWidgetSensorList.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "app/GKDXInterface.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"
#include "dialogs/devices/GKDXWendrixInterface.h"

#include "GuiInterfaceWindowSensors.h"
#include "TestSupport.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace guidialog;

namespace {

constexpr int32_t kChannelButton = 1425;
constexpr int32_t kIdentify = 2156;
constexpr int32_t kInfo = 2163;
constexpr int32_t kName = 2337;
constexpr int32_t kReading = 2454;
constexpr int32_t kSensorList = 2195;

class InterfaceWindowGuiTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        ASSERT_TRUE(guiinterface::LoadCatalogue());
        InstallIcons();
        InstallSensorSetupWindows();
        fPreviousHost = SetKDXInterfaceWindowHost(&host);
        fPreviousOpener = SetHelpPageOpener([](const std::wstring&) {});
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
    }
    void TearDown() override {
        brain->SetCollecting(false);
        // The logics go with the application, and their windows with them.
        AppWindowTest::TearDown();
        SetKDXInterfaceWindowHost(fPreviousHost);
        SetKDXInterfaceCreator(nullptr);
        SetHelpPageOpener(fPreviousOpener);
    }
    // A source, online unless told, announced to the main window: its window logic.
    GKDXInterface* Connect(std::unique_ptr<GKDXSource> made, int32_t portType = 0) {
        GKDXSource* source = brain->AddSource(std::move(made));
        source->SetPortType(portType);
        source->SetVersion(2.5, L"2.50");
        uint32_t id = source->GetID();
        app->GetMainWindow()->Message(kMsgMainSourceCreated, &id);
        DeliverAllPendingMessages();
        return app->GetMainWindow()->GetKDXInterface(id);
    }
    // The sensor of the ID name on channel 1 of the source, its column's latest value the given one.
    GColumn* PutSensor(uint32_t sourceID, const wchar_t* idName, double value) {
        GKDXSensor* sensor = guiinterface::AddCatalogueSensor(*brain, idName, sourceID, 1);
        GColumn* column =
            brain->FindOrCreateLatestDataSet()->AddNewColumn(L"Reading", L"r", L"", false, true);
        column->SetValues({value}, 0, 0xFFFF);
        guiinterface::FeedColumn(*sensor, column->GetID());
        return column;
    }
    LXInterfaceWindow* WindowOf(const GKDXInterface* logic) const {
        return logic != nullptr ? host.WindowOf(*logic) : nullptr;
    }
    static std::string Text(LXDialog& window, int32_t id) {
        Gtk::Label* label = ControlAs<Gtk::Label>(window, id);
        return label != nullptr ? std::string(label->get_text()) : "(no label)";
    }
    // Whether the channel button shows a picture (of its sensor, or of an empty channel).
    static bool ShowsPicture(LXDialog& window) {
        auto* button = ControlAs<LXWidgetSensorSiteButton>(window, kChannelButton);
        return button != nullptr && button->GetPicture().get_storage_type() == Gtk::IMAGE_PIXBUF;
    }
    static bool Sensitive(LXDialog& window, int32_t id) {
        Gtk::Widget* widget = window.GetControl(id);
        return widget != nullptr && widget->is_sensitive();
    }
    void Send(GKDXInterface* logic, int32_t message) {
        logic->Message(message, nullptr);
        RunMainLoopFor(20);
    }

    LXInterfaceWindowHost host;
    GKDXBrain* brain = nullptr;

private:
    GKDXInterfaceWindowHost* fPreviousHost = nullptr;
    HelpPageOpener fPreviousOpener;
};

struct SSingleChannelCase {
    int32_t family;
    const wchar_t* sensor;
    std::string name;    // of the sensor on channel 1
    std::string reading; // of the value 21.5
    std::string info;    // the about text of version 2.50
    uint32_t helpTopic;
    std::string title;
    bool sensorList; // the window lists the analog sensors the device takes
};

const SSingleChannelCase kSingleChannelCases[] = {
    {kTypeSourceKDXZandle, L"TMP", "Temperature Probe", "21.5 °C", "Version 2.50, serial number ", 91,
     "USB Sensor Link", true},
    {kTypeSourceKDXVantrel, L"USB_MD", "USB Motion Detector", "21.5 m", "Version 2.50", 93, "Motion Detector",
     false},
    {kTypeSourceKDXTervola, L"USB_TMP", "USB Temperature Probe", "21.5 °C", "Version 2.50, serial number ",
     92, "Temperature Probe", false},
};

} // namespace

TEST_F(InterfaceWindowGuiTest, ASingleChannelWindowIsFilledBeforeItIsShownAndRefreshedOnlyWhileShown) {
    for (const SSingleChannelCase& c : kSingleChannelCases) {
        SCOPED_TRACE(c.family);
        // Live readouts off at first: the reading stays empty though the sensor has a value.
        brain->Message(kMsgKDXTurnOffLiveReadouts, nullptr);
        auto made = std::make_unique<GKDXSource>(c.family, brain);
        const uint32_t sourceID = made->GetID();
        GColumn* column = PutSensor(sourceID, c.sensor, 21.5);
        GKDXInterface* logic = Connect(std::move(made));
        LXInterfaceWindow* window = WindowOf(logic);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->is_visible());
        EXPECT_EQ(window->get_title(), c.title);
        EXPECT_EQ(Text(*window, kName), c.name);
        EXPECT_EQ(Text(*window, kReading), "");
        EXPECT_EQ(Text(*window, kInfo), c.info);
        EXPECT_TRUE(ShowsPicture(*window));
        auto* list = dynamic_cast<LXWidgetSensorList*>(window->GetControl(kSensorList));
        ASSERT_EQ(list != nullptr, c.sensorList);
        if (list != nullptr)
            EXPECT_GT(list->GetStore()->children().size(), 0u) << "the catalogue came with the window";

        // New readings do not reach a hidden window; showing it refreshes it.
        brain->Message(kMsgKDXEnableLiveReadouts, nullptr);
        Send(logic, kMsgSetupLiveDataChanged);
        EXPECT_EQ(Text(*window, kReading), "");
        Send(logic, kMsgSetupToggle);
        EXPECT_TRUE(window->is_visible());
        EXPECT_EQ(Text(*window, kReading), c.reading);
        SaveScreenShot("interface_window_" + std::to_string(c.family));
        // Shown, it follows them.
        column->SetValues({3.25}, 0, 0xFFFF);
        Send(logic, kMsgSetupLiveDataChanged);
        EXPECT_EQ(Text(*window, kReading).substr(0, 5), "3.25 ");

        // A collection takes the channel and Identify away; its end gives them back.
        brain->SetCollecting(true);
        Send(logic, kMsgSetupCollectionStarts);
        EXPECT_FALSE(Sensitive(*window, kChannelButton));
        EXPECT_FALSE(Sensitive(*window, kIdentify));
        EXPECT_FALSE(c.sensorList && Sensitive(*window, kSensorList));
        brain->SetCollecting(false);
        Send(logic, kMsgSetupCollectionStops);
        EXPECT_TRUE(Sensitive(*window, kChannelButton));
        EXPECT_TRUE(Sensitive(*window, kIdentify));
        EXPECT_EQ(Sensitive(*window, kSensorList), c.sensorList);

        // Help opens the family's page.
        OSDisplayHTMLHelpPage(kHelpTopicHideButton);
        Click(*window, LXDialog::kHelpButtonID);
        EXPECT_EQ(OSLastHelpTopic(), c.helpTopic);

        // Hidden, then unplugged: the window goes with the source's logic.
        Send(logic, kMsgSetupToggle);
        EXPECT_FALSE(window->is_visible());
        uint32_t id = sourceID;
        app->GetMainWindow()->Message(kMsgMainSourceDestroyed, &id);
        EXPECT_EQ(app->GetMainWindow()->GetKDXInterface(sourceID), nullptr);
    }
}

TEST_F(InterfaceWindowGuiTest, AnOfflineDeviceKeepsIdentifyOffAndAnEmptyChannelShowsNoSensor) {
    for (const SSingleChannelCase& c : kSingleChannelCases) {
        SCOPED_TRACE(c.family);
        GKDXInterface* logic = Connect(std::make_unique<GKDXSource>(c.family, brain), -1);
        LXInterfaceWindow* window = WindowOf(logic);
        ASSERT_NE(window, nullptr);
        Send(logic, kMsgSetupToggle);
        Send(logic, kMsgSetupCollectionStops);
        EXPECT_EQ(Text(*window, kName), "");
        EXPECT_EQ(Text(*window, kReading), "");
        EXPECT_TRUE(ShowsPicture(*window)) << "the empty channel's picture";
        EXPECT_TRUE(Sensitive(*window, kChannelButton));
        EXPECT_FALSE(Sensitive(*window, kIdentify));
    }
}

TEST_F(InterfaceWindowGuiTest, TheWirelessSensorsWindowShowsItsTextsUntilACollectionStartsOrStops) {
    auto made = std::make_unique<GKDXWendrixSource>(brain);
    GKDXWendrixSource* source = made.get();
    source->SetPortName(L"WDSS 0A1B");
    GKDXInterface* logic = Connect(std::move(made));
    guiinterface::AddCatalogueSensor(*brain, L"WNX-FS", source->GetID(), -1);
    LXInterfaceWindow* window = WindowOf(logic);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->get_title(), "Wireless Dynamics Sensor");

    const int32_t checks[] = {GKDXWendrixInterface::kIDForce, GKDXWendrixInterface::kIDAccelerationX,
                              GKDXWendrixInterface::kIDAccelerationY, GKDXWendrixInterface::kIDAccelerationZ,
                              GKDXWendrixInterface::kIDAltimeter};
    // Shown, not yet refreshed: the layout's texts, nothing checked, everything sensitive.
    Send(logic, kMsgSetupToggle);
    Send(logic, kMsgSetupLiveDataChanged);
    Send(logic, kMsgSetupSensorsChanged);
    EXPECT_TRUE(window->is_visible());
    EXPECT_EQ(Text(*window, GKDXWendrixInterface::kIDName), "Wireless Dynamics Sensor");
    for (int32_t id : checks) {
        EXPECT_FALSE(ControlAs<LXWidgetTriStateCheck>(*window, id)->get_active()) << id;
        EXPECT_TRUE(Sensitive(*window, id)) << id;
    }
    EXPECT_TRUE(Sensitive(*window, GKDXWendrixInterface::kIDConfigureAltimeter));

    // Enabling or disabling the window leaves its controls alone.
    logic->Disable();
    EXPECT_TRUE(Sensitive(*window, GKDXWendrixInterface::kIDMemory));

    Send(logic, kMsgSetupCollectionStops);
    EXPECT_EQ(Text(*window, GKDXWendrixInterface::kIDName), "WDSS 0A1B");
    EXPECT_TRUE(ControlAs<LXWidgetTriStateCheck>(*window, GKDXWendrixInterface::kIDForce)->get_active());
    EXPECT_TRUE(Sensitive(*window, GKDXWendrixInterface::kIDConfigureForce));
    EXPECT_FALSE(ControlAs<LXWidgetTriStateCheck>(*window, GKDXWendrixInterface::kIDAltimeter)->get_active());
    EXPECT_FALSE(Sensitive(*window, GKDXWendrixInterface::kIDConfigureAltimeter));
    EXPECT_TRUE(Sensitive(*window, GKDXWendrixInterface::kIDMemory));
    EXPECT_TRUE(Sensitive(*window, kIdentify));
    SaveScreenShot("interface_window_wireless");

    brain->SetCollecting(true);
    Send(logic, kMsgSetupCollectionStarts);
    for (int32_t id : checks)
        EXPECT_FALSE(Sensitive(*window, id)) << id;
    for (int32_t id : {int32_t(GKDXWendrixInterface::kIDConfigureForce),
                       int32_t(GKDXWendrixInterface::kIDMemory), kIdentify})
        EXPECT_FALSE(Sensitive(*window, id)) << id;

    OSDisplayHTMLHelpPage(kHelpTopicHideButton);
    Click(*window, LXDialog::kHelpButtonID);
    EXPECT_EQ(OSLastHelpTopic(), 142u);
}

TEST_F(InterfaceWindowGuiTest, ARefreshAfterItsSourceWentEmptiesTheChannelAndStopsWithATrace) {
    auto made = std::make_unique<GKDXSource>(kTypeSourceKDXVantrel, brain);
    const uint32_t sourceID = made->GetID();
    PutSensor(sourceID, L"USB_MD", 1.25);
    GKDXInterface* logic = Connect(std::move(made));
    LXInterfaceWindow* window = WindowOf(logic);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Text(*window, kInfo), "Version 2.50");
    // The device went before the main window deleted its window logic.
    brain->DeleteAllSensors();
    ASSERT_TRUE(brain->RemoveSource(sourceID));
    TraceCapture traces;
    Send(logic, kMsgSetupToggle);
    EXPECT_TRUE(window->is_visible());
    EXPECT_EQ(Text(*window, kName), "");
    EXPECT_EQ(Text(*window, kInfo), "Version 2.50") << "the rest of the refresh is left";
    EXPECT_NE(traces.Text().find(L"no source"), std::wstring::npos);
}
