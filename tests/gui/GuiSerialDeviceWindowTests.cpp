// The sensor-setup windows of the serial-line devices in the running shell: the GPS receiver, the
// balance and the power meter. Each is made hidden by the window host when the main window makes
// the source's logic, shows its controls when shown, follows live data while shown, is made
// insensitive for a collection and opens its family's help page.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiSensorListRecords.h"

#include "Linux/gtk/LXInterfaceWindow.h"
#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "Linux/gtk/dialogs/devices/LXKDXGPSGarminInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXOhausScoutProInterfaceWindowDlg.h"
#include "Linux/gtk/dialogs/devices/LXKDXWattsUpInterfaceWindowDlg.h"
#include "app/GKDXInterface.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "app/GMainWindow.h"
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"
#include "dialogs/devices/GKDXGPSGarminInterface.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"
#include "dialogs/devices/GKDXWattsUpInterface.h"

#include "GuiInterfaceWindowSensors.h"
#include "TestSupport.h"

#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/messagedialog.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

// Xlib's names (None, True, Bool ...) stay out of the headers above.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

using namespace guidialog;

namespace {

constexpr int32_t kChannelButton = 1425;
constexpr int32_t kIdentify = 2156;
constexpr int32_t kName = 2337;
constexpr int32_t kReading = 2454;
constexpr int32_t kInfo = 2163;

// A receiver protocol that may have details and counts their showing.
class DetailsCore : public GKDXGPSCore {
public:
    DetailsCore(GKDXSource* source, bool details) : GKDXGPSCore(source), fDetails(details) {}
    bool HasDetails() const override { return fDetails; }
    void DisplayDetailsDlg() override { ++shown; }
    int32_t shown = 0;

private:
    bool fDetails;
};

class SerialDeviceWindowGuiTest : public AppWindowTest {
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
        brain->Message(kMsgKDXEnableLiveReadouts, nullptr);
    }
    void TearDown() override {
        brain->SetCollecting(false);
        AppWindowTest::TearDown();
        SetKDXInterfaceWindowHost(fPreviousHost);
        SetKDXInterfaceCreator(nullptr);
        SetHelpPageOpener(fPreviousOpener);
    }
    template <class TSource> TSource* Add(int32_t portType) {
        auto* source = static_cast<TSource*>(brain->AddSource(std::make_unique<TSource>(brain)));
        source->SetPortType(portType);
        return source;
    }
    // The source announced to the main window: its window logic.
    GKDXInterface* Announce(GKDXSource& source) {
        uint32_t id = source.GetID();
        app->GetMainWindow()->Message(kMsgMainSourceCreated, &id);
        DeliverAllPendingMessages();
        return app->GetMainWindow()->GetKDXInterface(id);
    }
    // The first column of the sensor the brain put on the channel, its latest value the given one.
    GColumn* Connect(GKDXSource& source, int32_t channel, const std::wstring& idName, double value) {
        brain->FindOrCreateLatestDataSet();
        EXPECT_TRUE(brain->ConnectSensorToChannel(source.GetID(), channel, idName, 0, false)) << channel;
        const GKDXSensor* sensor = brain->GetSensorForChannelIndex(source.GetID(), channel);
        if (sensor == nullptr || sensor->GetColumnIDs().empty())
            return nullptr;
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(sensor->GetColumnIDs()[0]));
        if (column != nullptr)
            column->m_cachedValue = value;
        return column;
    }
    // A source of the serial family added offline, with the sensors it keeps for its device's return
    // (the meter's come with the meter: the quantity it always reports).
    GKDXSource* AddOfflineSerialSource(int32_t kind) {
        const uint32_t sourceID = brain->AddOfflineInterface(kind);
        GKDXSource* source = sourceID != 0 ? brain->GetSourceByID(sourceID) : nullptr;
        if (source != nullptr && kind == kTypeSourceKDXWattsUp)
            Connect(*source, 1, GKDXWattsUpSource::GetSensorIDNameFromChannelIndex(1), 1.5);
        return source;
    }
    void Send(GKDXInterface* logic, int32_t message) {
        logic->Message(message, nullptr);
        RunMainLoopFor(20);
    }
    static std::string Text(LXDialog& window, int32_t id) {
        Gtk::Label* label = ControlAs<Gtk::Label>(window, id);
        return label != nullptr ? std::string(label->get_text()) : "(no label)";
    }
    static std::string Readout(GColumn& column) {
        return WideToUTF8String(column.GetReadoutValueText() + L" " + column.GetUnits());
    }
    void Collect(GKDXInterface* logic, bool collecting) {
        brain->SetCollecting(collecting);
        Send(logic, collecting ? kMsgSetupCollectionStarts : kMsgSetupCollectionStops);
    }
    // Whether the label's text fits the place it was given, so that nothing of it is cut off.
    static bool Fits(Gtk::Label& label) {
        int width = 0, height = 0;
        label.get_layout()->get_pixel_size(width, height);
        return width <= label.get_allocation().get_width() && height <= label.get_allocation().get_height();
    }
    uint32_t HelpTopicOf(LXDialog& window) {
        OSDisplayHTMLHelpPage(kHelpTopicHideButton);
        Click(window, LXDialog::kHelpButtonID);
        return OSLastHelpTopic();
    }

    LXInterfaceWindowHost host;
    GKDXBrain* brain = nullptr;

private:
    GKDXInterfaceWindowHost* fPreviousHost = nullptr;
    HelpPageOpener fPreviousOpener;
};

} // namespace

TEST_F(SerialDeviceWindowGuiTest, TheGPSWindowShowsTheLatestPositionWithUnitsAndDetails) {
    auto* source = Add<GKDXGPSGarminSource>(0);
    source->SetSerialNumber(L"3312345678");
    GColumn* latitude = Connect(*source, 1, GKDXGPSSource::GetSensorIDNameFromChannelIndex(1), 45.5);
    GColumn* longitude = Connect(*source, 2, GKDXGPSSource::GetSensorIDNameFromChannelIndex(2), -122.625);
    GColumn* altitude = Connect(*source, 3, GKDXGPSSource::GetSensorIDNameFromChannelIndex(3), 30.0);
    ASSERT_TRUE(latitude != nullptr && longitude != nullptr && altitude != nullptr);
    source->InstallBaseCore();
    GKDXInterface* logic = Announce(*source);
    auto* window = dynamic_cast<LXKDXGPSGarminInterfaceWindowDlg*>(host.WindowOf(*logic));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->is_visible()) << "made hidden";
    EXPECT_EQ(window->get_title(), "GPS Receiver");

    Send(logic, kMsgSetupToggle);
    ASSERT_TRUE(window->is_visible());
    EXPECT_EQ(Text(*window, 2086), "Receiver: 3312345678");
    const std::array<std::pair<int32_t, GColumn*>, 3> lines{
        {{2093, latitude}, {2094, longitude}, {2092, altitude}}};
    for (const auto& [id, column] : lines) {
        EXPECT_EQ(Text(*window, id), Readout(*column)) << id;
        EXPECT_TRUE(Fits(*ControlAs<Gtk::Label>(*window, id))) << id;
        EXPECT_FALSE(column->GetUnits().empty()) << id;
    }
    EXPECT_NE(Text(*window, 2093).find("45.5"), std::string::npos) << Text(*window, 2093);
    EXPECT_NE(Text(*window, 2094).find("122.625"), std::string::npos) << Text(*window, 2094);
    EXPECT_NE(Text(*window, 2092).find("30"), std::string::npos) << Text(*window, 2092);
    SaveScreenShot("gps_setup_window");

    // Shown, the lines follow the live data; hidden, they wait for the next showing.
    // The sources announce new live values to the main window, which passes them to its windows.
    latitude->m_cachedValue = 45.75;
    app->GetMainWindow()->Message(kMsgSetupLiveDataChanged, nullptr);
    RunMainLoopFor(20);
    EXPECT_NE(Text(*window, 2093).find("45.75"), std::string::npos) << Text(*window, 2093);
    Send(logic, kMsgSetupToggle);
    EXPECT_FALSE(window->is_visible());
    altitude->m_cachedValue = 31.5;
    Send(logic, kMsgSetupLiveDataChanged);
    EXPECT_EQ(Text(*window, 2092).find("31.5"), std::string::npos) << "a hidden window is not refreshed";
    Send(logic, kMsgSetupToggle);
    EXPECT_NE(Text(*window, 2092).find("31.5"), std::string::npos) << Text(*window, 2092);
    // Without live readouts the lines are empty.
    brain->Message(kMsgKDXTurnOffLiveReadouts, nullptr);
    Send(logic, kMsgSetupLiveDataChanged);
    EXPECT_EQ(Text(*window, 2093), "");
    brain->Message(kMsgKDXEnableLiveReadouts, nullptr);

    // Details only for a protocol that has them, and not while collecting.
    EXPECT_FALSE(Sensitive(*window, LXKDXGPSGarminInterfaceWindowDlg::kIDDetails))
        << "the inert protocol has none";
    auto core = std::make_unique<DetailsCore>(source, true);
    DetailsCore* details = core.get();
    source->SetGPSCore(std::move(core));
    Send(logic, kMsgSetupSensorsChanged);
    ASSERT_TRUE(Sensitive(*window, LXKDXGPSGarminInterfaceWindowDlg::kIDDetails));
    Click(*window, LXKDXGPSGarminInterfaceWindowDlg::kIDDetails);
    EXPECT_EQ(details->shown, 1);
    Collect(logic, true);
    EXPECT_FALSE(Sensitive(*window, LXKDXGPSGarminInterfaceWindowDlg::kIDDetails));
    Collect(logic, false);
    EXPECT_TRUE(Sensitive(*window, LXKDXGPSGarminInterfaceWindowDlg::kIDDetails));

    EXPECT_EQ(HelpTopicOf(*window), 96u);
    uint32_t id = source->GetID();
    app->GetMainWindow()->Message(kMsgMainSourceDestroyed, &id);
    EXPECT_EQ(app->GetMainWindow()->GetKDXInterface(id), nullptr);
}

TEST_F(SerialDeviceWindowGuiTest, TheBalanceWindowShowsItsSensorAndReadingWithoutIdentify) {
    // The sensor goes on while the source is offline: on a port the balance would be asked to switch
    // to the calibration's units, and this one has no device to answer.
    auto* source = Add<GKDXOhausScoutProSource>(-1);
    GColumn* mass = Connect(*source, 1, L"OHAUS", 12.34);
    ASSERT_NE(mass, nullptr);
    source->SetPortType(0);
    source->SetVersion(1.02, L"1.02");
    GKDXInterface* logic = Announce(*source);
    auto* window = dynamic_cast<LXKDXOhausScoutProInterfaceWindowDlg*>(host.WindowOf(*logic));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->is_visible());
    EXPECT_EQ(window->get_title(), "Balance");
    EXPECT_EQ(window->GetControl(kIdentify), nullptr) << "the balance cannot identify itself";

    Send(logic, kMsgSetupToggle);
    ASSERT_TRUE(window->is_visible());
    const GKDXSensor* sensor = brain->GetSensorForChannelIndex(source->GetID(), 1);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(Text(*window, kName), WideToUTF8String(sensor->GetNameWithRange()));
    EXPECT_EQ(Text(*window, kReading), "12.34 " + WideToUTF8String(sensor->GetUnits()));
    EXPECT_EQ(Text(*window, kInfo), WideToUTF8String(logic->GetVersionInfo()));
    auto* button = ControlAs<LXWidgetSensorSiteButton>(*window, kChannelButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetPicture().get_storage_type(), Gtk::IMAGE_PIXBUF);
    SaveScreenShot("balance_setup_window");

    mass->m_cachedValue = 250.5;
    Send(logic, kMsgSetupLiveDataChanged);
    EXPECT_EQ(Text(*window, kReading).substr(0, 7), "250.50 ");
    Collect(logic, true);
    EXPECT_FALSE(Sensitive(*window, kChannelButton));
    Collect(logic, false);
    EXPECT_TRUE(Sensitive(*window, kChannelButton));
    EXPECT_EQ(HelpTopicOf(*window), 94u);
}

TEST_F(SerialDeviceWindowGuiTest, ThePowerMetersBoxesNeverAllGoOffAndItsSettingsAreChecked) {
    // Offline: the boxes may be used at once, and the settings read finds no meter.
    auto* meter = Add<GKDXWattsUpSource>(-1);
    ASSERT_TRUE(meter->IsChannelActive(1));
    ASSERT_FALSE(meter->IsChannelActive(2));
    GKDXInterface* logic = Announce(*meter);
    auto* window = dynamic_cast<LXKDXWattsUpInterfaceWindowDlg*>(host.WindowOf(*logic));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->is_visible());
    // The meter's logic titles its window with the source's name.
    EXPECT_EQ(window->get_title(),
              WideToUTF8String(ReplaceAllInString(GetStringByKey(L"IDSX_SENSOR_SETUP"),
                                                  GetStringByKey(L"IDSX_SENSOR_SETUP_SUB"),
                                                  meter->GetSourceDescription(false))));
    // The defaults of a meter that does not answer, Apply off.
    EXPECT_EQ(ControlAs<Gtk::Entry>(*window, 2843)->get_text(),
              WideToUTF8String(FormatNumber(GKDXWattsUpInterface::kDefaultRate / 1000.0, 7, 1)));
    EXPECT_EQ(ControlAs<Gtk::Entry>(*window, 2846)->get_text(), "1000");
    EXPECT_EQ(ControlAs<Gtk::ComboBoxText>(*window, 2841)->get_active_text(), "US dollars");
    EXPECT_FALSE(Sensitive(*window, 2845));

    Send(logic, kMsgSetupToggle);
    ASSERT_TRUE(window->is_visible());
    EXPECT_EQ(Text(*window, 2842), WideToUTF8String(meter->GetInfoText()));
    const auto& names = static_cast<GKDXWattsUpInterface*>(logic)->GetChannelNames();
    ASSERT_EQ(names.size(), 4u);
    for (int32_t box = 0; box < 4; ++box) {
        auto* check = ControlAs<Gtk::CheckButton>(*window, 2835 + box);
        ASSERT_NE(check, nullptr);
        EXPECT_TRUE(check->get_visible()) << box;
        EXPECT_TRUE(check->is_sensitive()) << box;
        EXPECT_EQ(std::string(check->get_label()), WideToUTF8String(names[size_t(box)])) << box;
        EXPECT_EQ(check->get_active(), box == 0) << box;
        auto* label = dynamic_cast<Gtk::Label*>(check->get_child());
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(Fits(*label)) << "the name is cut off: " << label->get_text();
    }
    EXPECT_FALSE(Shown(*window, 2839)) << "the fifth box has no channel";
    // A connected meter's description, five lines, has room too.
    window->SetControlText(2842, GetStringByKey(L"IDSX_WU_DESC"));
    RunMainLoopFor(20);
    EXPECT_TRUE(Fits(*ControlAs<Gtk::Label>(*window, 2842)));
    window->SetControlText(2842, meter->GetInfoText());
    SaveScreenShot("power_meter_setup_window");

    auto* watts = ControlAs<Gtk::CheckButton>(*window, 2835);
    {
        // The last channel on stays on, with the warning.
        StScriptMessageBoxes boxes;
        Click(*window, 2835);
        RunMainLoopFor(20);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_WU_ONE_CHANNEL_WARNING"));
        EXPECT_TRUE(watts->get_active());
        EXPECT_TRUE(meter->IsChannelActive(1));
    }
    {
        // With volts on, watts may go off.
        StScriptMessageBoxes boxes;
        Click(*window, 2836);
        EXPECT_TRUE(meter->IsChannelActive(2));
        Click(*window, 2835);
        RunMainLoopFor(20);
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_FALSE(meter->IsChannelActive(1));
        EXPECT_FALSE(watts->get_active());
        EXPECT_TRUE(ControlAs<Gtk::CheckButton>(*window, 2836)->get_active());
    }

    // Apply only for settings the meter takes.
    struct SCase {
        const char* rate;
        const char* second;
        bool valid;
    };
    const SCase cases[] = {{"65.5", "5000", true}, {"65.501", "10", false}, {"-1", "10", false},
                           {"rate", "10", false},  {"0.25", "5001", false}, {"0.25", "-2", false},
                           {"0.001", "0", true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " " + c.second);
        ControlAs<Gtk::Entry>(*window, 2843)->set_text(c.rate);
        ControlAs<Gtk::Entry>(*window, 2846)->set_text(c.second);
        EXPECT_EQ(Sensitive(*window, 2845), c.valid);
    }
    ControlAs<Gtk::ComboBoxText>(*window, 2841)->set_active(1);
    EXPECT_TRUE(Sensitive(*window, 2845)) << "the currency counts as an edit too";

    // A collection takes the boxes and the settings away; its end gives the boxes back.
    Collect(logic, true);
    for (int32_t box = 0; box < 4; ++box)
        EXPECT_FALSE(Sensitive(*window, 2835 + box)) << box;
    EXPECT_FALSE(Sensitive(*window, 2843));
    EXPECT_FALSE(Sensitive(*window, 2845));
    Collect(logic, false);
    for (int32_t box = 0; box < 4; ++box)
        EXPECT_TRUE(Sensitive(*window, 2835 + box)) << box;
    EXPECT_TRUE(Sensitive(*window, 2843));

    EXPECT_EQ(HelpTopicOf(*window), 150u);
}

TEST_F(SerialDeviceWindowGuiTest, AnInterfaceAddedWithoutHardwareShowsItsFamilysWindow) {
    const struct {
        int32_t kind;
        std::function<bool(LXInterfaceWindow*)> isFamilys;
    } cases[] = {
        {kTypeSourceKDXGPSGarmin,
         [](LXInterfaceWindow* w) { return dynamic_cast<LXKDXGPSGarminInterfaceWindowDlg*>(w) != nullptr; }},
        {kTypeSourceKDXOhausScoutPro,
         [](LXInterfaceWindow* w) {
             return dynamic_cast<LXKDXOhausScoutProInterfaceWindowDlg*>(w) != nullptr;
         }},
        {kTypeSourceKDXWattsUp,
         [](LXInterfaceWindow* w) { return dynamic_cast<LXKDXWattsUpInterfaceWindowDlg*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        StRecordAssertions assertions;
        const uint32_t sourceID = brain->AddOfflineInterface(c.kind);
        ASSERT_NE(sourceID, 0u);
        DeliverAllPendingMessages();
        RunMainLoopFor(20);
        GKDXInterface* logic = app->GetMainWindow()->GetKDXInterface(sourceID);
        ASSERT_NE(logic, nullptr);
        LXInterfaceWindow* window = host.WindowOf(*logic);
        ASSERT_TRUE(c.isFamilys(window));
        EXPECT_TRUE(window->is_visible());
        EXPECT_EQ(assertions.Count(), 0u);
        brain->DestroyKDXSource(sourceID, true);
        DeliverAllPendingMessages();
        EXPECT_EQ(app->GetMainWindow()->GetKDXInterface(sourceID), nullptr);
    }
}

// A serial device lost with its setup window open leaves no window on show with its last reading, as
// the person's Disconnect leaves none: each family's source is lost once it stopped answering, and
// once taken away by Disconnect.
TEST_F(SerialDeviceWindowGuiTest, ALostOrDisconnectedDeviceLeavesNoSetupWindowOnShow) {
    const auto shown = [this](uint32_t sourceID) {
        GKDXInterface* logic = app->GetMainWindow()->GetKDXInterface(sourceID);
        return logic != nullptr && host.WindowOf(*logic) != nullptr && host.WindowOf(*logic)->is_visible();
    };
    // The older interface's window too, made by the shell's maker; the test's own goes back after.
    const auto previousMaker =
        LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, nullptr);
    InstallMultiChannelWindowMakers();
    for (int32_t kind : GKDXBrain::GetSerialFamilies()) {
        for (const bool lost : {true, false}) {
            SCOPED_TRACE(std::to_string(kind) + (lost ? " lost" : " disconnected"));
            StScriptMessageBoxes boxes;
            GKDXSource* source = AddOfflineSerialSource(kind);
            ASSERT_NE(source, nullptr);
            const uint32_t sourceID = source->GetID();
            // With its sensors the source stays, offline, for its device's return.
            ASSERT_FALSE(brain->GetSensorPtrVector(std::wstring(), sourceID).empty());
            source->SetPortType(GPortRef::kPortSerial);
            DeliverAllPendingMessages();
            RunMainLoopFor(20);
            ASSERT_TRUE(shown(sourceID));
            if (lost)
                source->HandleTroubleCommunicating();
            else
                brain->RemoveInterface(sourceID);
            DeliverAllPendingMessages();
            RunMainLoopFor(20);
            EXPECT_FALSE(shown(sourceID));
            if (brain->GetSourceByID(sourceID) != nullptr)
                brain->DestroyKDXSource(sourceID, true);
            DeliverAllPendingMessages();
        }
    }
    LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, previousMaker);
}

// A serial device lost while its setup window shows its live reading: reopened from Sensor Setup,
// the window of its source, now offline, shows no reading, and the device's Identify is off. Each
// family's window shows the reading while the device is connected (the power meter's has its
// quantities' switches, no reading).
TEST_F(SerialDeviceWindowGuiTest, ALostDeviceReopenedShowsNoReadingAsIfLive) {
    const auto previousMaker =
        LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, nullptr);
    InstallMultiChannelWindowMakers();
    // The labels of the window that show the text.
    const auto showing = [](LXDialog& window, const std::string& text) {
        std::vector<int32_t> ids;
        for (const auto& [id, widget] : window.m_controls)
            if (auto* label = dynamic_cast<Gtk::Label*>(widget);
                label != nullptr && std::string(label->get_text()).find(text) != std::string::npos)
                ids.push_back(id);
        return ids;
    };
    for (int32_t kind : GKDXBrain::GetSerialFamilies()) {
        SCOPED_TRACE(kind);
        StScriptMessageBoxes boxes;
        GKDXSource* source = AddOfflineSerialSource(kind);
        ASSERT_NE(source, nullptr);
        const uint32_t sourceID = source->GetID();
        // Every sensor's column holds the device's last reading.
        std::string reading;
        for (const GKDXSensor* sensor : brain->GetSensorPtrVector(std::wstring(), sourceID))
            if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(sensor->GetColumnIDs().front()))) {
                column->m_cachedValue = 47.125;
                reading = WideToUTF8String(column->GetPhotogateStateText());
            }
        ASSERT_FALSE(reading.empty());
        source->SetPortType(GPortRef::kPortSerial);
        DeliverAllPendingMessages();
        GKDXInterface* logic = app->GetMainWindow()->GetKDXInterface(sourceID);
        ASSERT_NE(logic, nullptr);
        logic->ShowWindow();
        RunMainLoopFor(20);
        LXInterfaceWindow* window = host.WindowOf(*logic);
        ASSERT_TRUE(window != nullptr && window->is_visible());
        if (kind != kTypeSourceKDXWattsUp)
            EXPECT_FALSE(showing(*window, reading).empty()) << "the connected device's reading is not shown";

        source->HandleTroubleCommunicating();
        DeliverAllPendingMessages();
        RunMainLoopFor(20);
        ASSERT_EQ(brain->GetSourceByID(sourceID), source) << "the lost source is not kept";
        ASSERT_EQ(source->GetPortType(), GPortRef::kPortOffline);
        // Reopened as its Sensor Setup entry does.
        logic = app->GetMainWindow()->GetKDXInterface(sourceID);
        ASSERT_NE(logic, nullptr);
        logic->ShowWindow();
        RunMainLoopFor(20);
        window = host.WindowOf(*logic);
        ASSERT_TRUE(window != nullptr && window->is_visible());
        for (int32_t id : showing(*window, reading))
            ADD_FAILURE() << "control " << id
                          << " shows the lost device's last reading: " << Text(*window, id);
        if (window->GetControl(kIdentify) != nullptr)
            EXPECT_FALSE(Sensitive(*window, kIdentify));
        SaveScreenShot("lost_device_setup_window_" + std::to_string(kind));
        brain->DestroyKDXSource(sourceID, true);
        DeliverAllPendingMessages();
    }
    LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, previousMaker);
}

// A message on show stays over the program's windows: modal over the main window, and above a setup
// window that opens while it waits for its answer (a device connected meanwhile shows its own).
TEST_F(SerialDeviceWindowGuiTest, AMessageStaysAboveASetupWindowOpenedAfterIt) {
    auto* source = Add<GKDXOhausScoutProSource>(0);
    GKDXInterface* logic = Announce(*source);
    LXInterfaceWindow* setup = host.WindowOf(*logic);
    ASSERT_NE(setup, nullptr);
    ASSERT_FALSE(setup->is_visible());
    // Whether the first window lies above the second among the screen's top windows.
    const auto above = [](Gtk::Window& upper, Gtk::Window& lower) {
        Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
        XSync(display, False);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
            return false;
        const Window upperID = GDK_WINDOW_XID(upper.get_window()->gobj());
        const Window lowerID = GDK_WINDOW_XID(lower.get_window()->gobj());
        int upperAt = -1, lowerAt = -1;
        for (unsigned int i = 0; i < count; ++i) {
            if (children[i] == upperID)
                upperAt = static_cast<int>(i);
            if (children[i] == lowerID)
                lowerAt = static_cast<int>(i);
        }
        XFree(children);
        return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
    };
    bool checked = false;
    sigc::connection pending = WhenShown<Gtk::MessageDialog>([&](Gtk::MessageDialog& box) {
        checked = true;
        EXPECT_EQ(box.get_transient_for(), window.get());
        EXPECT_TRUE(box.get_modal());
        logic->ShowWindow();
        RunMainLoopFor(50);
        EXPECT_TRUE(setup->is_visible());
        EXPECT_TRUE(above(box, *setup)) << "the message is under the setup window shown after it";
        box.response(Gtk::RESPONSE_OK);
    });
    MessageBoxResponder previous = SetMessageBoxResponder(RunMessageBox);
    MessageBox(L"Balance Source stopped answering.");
    SetMessageBoxResponder(std::move(previous));
    pending.disconnect();
    EXPECT_TRUE(checked);
}
