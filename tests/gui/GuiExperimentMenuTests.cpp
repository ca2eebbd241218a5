// The Experiment menu's generated entries in the real shell under Xvfb, with scripted stand-in
// devices: connect entries for unopened devices, disconnect, set-up window and remote set-up entries
// for open sources, calibrate and change-units entries per sensor; their states while a firmware
// update runs, reuse of their actions across refreshes, and choices made after the hardware changed.

#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiShellFixture.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/collection/LXCollectWarningDlg.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "collect/calibration/SChangeUnitsRequest.h"
#include "collect/framework/GKDXSource.h"
#include "collect/motion/GKDXVantrelSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/usblink/GKDXZandleSource.h"
#include "core/GAppContext.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/GUSBDevices.h"

#include <gtkmm/menubar.h>

namespace {

constexpr uint32_t kZandleProductID = 3;
constexpr uint32_t kMotionDetectorProductID = 4;

// Gives a repeating ramp of readings: samples 0 to 49 yield 1000 to 1049, and sample 50 starts
// again at 1000. The first argument is ignored, so devices sharing this function deliver the same
// curve.
int32_t Counts(int64_t, int64_t sample) {
    return static_cast<int32_t>(1000 + sample % 50);
}

// Every message the menu manager sends, with the payloads of the Experiment menu's messages.
struct SExperimentSent {
    // A field that the recorded message does not carry keeps its default. The channel starts at -1
    // so that channel 0 can be told from no channel at all.
    uint32_t id = 0;
    int32_t message = 0;
    uint32_t sourceID = 0;        // 284, and the source of 331
    int32_t channel = -1;         // 331
    GKDXSensor* sensor = nullptr; // 327
    std::wstring currentUnits;    // 327
    std::wstring newUnits;        // 327
};

// Takes the place of the menu manager's dispatcher and only records. Nothing is passed on, so a
// chosen calibrate, units or remote set-up entry leaves the brain untouched and the tests judge
// the message alone.
class ExperimentDispatcher : public GMenuDispatcher {
public:
    // Keeps a reference to the caller's list, which must therefore outlive the last message sent
    // through this dispatcher.
    explicit ExperimentDispatcher(std::vector<SExperimentSent>& sent) : fSent(sent) {}
    int32_t SendToObject(uint32_t id, int32_t messageID, void* data) override {
        SExperimentSent record;
        record.id = id;
        record.message = messageID;
        // The payload arrives untyped and only the message ID tells its type, so each cast stands
        // behind its own ID test. A message with another ID is still recorded, with its payload
        // ignored.
        if (messageID == GKDXBrain::kMsgKDXUserRemoteSetup && data != nullptr)
            record.sourceID = *static_cast<uint32_t*>(data);
        if (messageID == kMsgKDXCalibrateSensor && data != nullptr) {
            record.sourceID = static_cast<SourceChannel*>(data)->first;
            record.channel = static_cast<SourceChannel*>(data)->second;
        }
        if (messageID == kMsgKDXChangeUnits && data != nullptr) {
            const auto* request = static_cast<SChangeUnitsRequest*>(data);
            // The sensor is kept as a plain pointer, to be compared by address. The unit names are
            // copied, so the record does not depend on the request after the call.
            record.sensor = request->sensor;
            record.currentUnits = request->currentUnits;
            record.newUnits = request->newUnits;
        }
        fSent.push_back(record);
        return 0;
    }

private:
    std::vector<SExperimentSent>& fSent;
};

// A generated entry as the menu shows it.
struct SEntry {
    std::string name;
    std::string label; // as a person reads it
    bool sensitive = false;
    bool active = false; // toggles only
    bool subMenu = false;
};

// Tests change the scripted hardware, call Refresh, read the menu back through Entries, activate
// an entry by its action name, and then look at the brain or at experimentSent.
class ExperimentMenuTest : public ShellTest {
protected:
    void SetUp() override {
        // Devices left by an earlier test would turn up in this one's menu, so both device
        // libraries are emptied before the shell starts.
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
        // The machine's own serial ports stay out of the lists.
        previousPorts = SetPortNamesResponder([] { return std::vector<std::wstring>(); });
        ShellTest::SetUp();
        // Possible only after the base set-up, which provides the menu manager. Disconnecting
        // still works with this recorder in place, because that entry does not depend on a
        // forwarded message.
        menus->SetDispatcher(std::make_unique<ExperimentDispatcher>(experimentSent));
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
    }
    // Undoes SetUp in reverse: the shell goes down while the scripted devices and the empty port
    // list still hold, and only then are they reset and the earlier responder put back.
    void TearDown() override {
        ShellTest::TearDown();
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
        SetPortNamesResponder(previousPorts);
    }
    PortNamesResponder previousPorts;
    // The tests call this after each change of devices, sources or units they want to see in the
    // menu. Leaving the call out is how a test gets entries that are out of date.
    void Refresh() { menus->UpdateMenu("EXPR"); }

    // The generated entries under the sub-menu's placeholder (or under a sub-menu of CUni).
    std::vector<SEntry> Entries(const std::string& code, const std::string& below = "") {
        // Reads the widgets GTK built rather than the manager's own lists. A missing placeholder
        // or sub-menu adds a failure before the empty result, so a test that expects an empty list
        // cannot pass because of a wrong code.
        std::vector<SEntry> entries;
        const auto place = menus->placeholderPaths.find(code);
        if (place == menus->placeholderPaths.end()) {
            ADD_FAILURE() << code << " has no placeholder";
            return entries;
        }
        // The placeholder sits inside the sub-menu, so its parent path names the item that opens
        // it. With a placeholder at /A/B/P, an empty below gives /A/B, while "X0" gives /A/B/P/X0,
        // the sub-menu of one generated entry.
        std::string path =
            below.empty() ? place->second.substr(0, place->second.rfind('/')) : place->second + "/" + below;
        auto* item = dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget(path));
        if (item == nullptr || item->get_submenu() == nullptr) {
            ADD_FAILURE() << path << " is no sub-menu";
            return entries;
        }
        for (Gtk::Widget* child : item->get_submenu()->get_children()) {
            GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(child->gobj()));
            auto* menuItem = dynamic_cast<Gtk::MenuItem*>(child);
            // Children without an action, such as separators, and hidden ones are not entries a
            // person could choose, so they are left out of the counts and names.
            if (action == nullptr || menuItem == nullptr || !child->get_visible())
                continue;
            SEntry entry;
            entry.name = gtk_action_get_name(action);
            // The label widget's text comes without mnemonic marks, unlike the action's label
            // property. That lets a test see whether an underscore in a device name survived.
            if (auto* label = dynamic_cast<Gtk::Label*>(menuItem->get_child()))
                entry.label = label->get_text();
            entry.sensitive = gtk_action_get_sensitive(action);
            // The type test comes first because the toggle call is valid only for toggle actions;
            // a plain entry reports false.
            entry.active =
                GTK_IS_TOGGLE_ACTION(action) && gtk_toggle_action_get_active(GTK_TOGGLE_ACTION(action));
            entry.subMenu = menuItem->get_submenu() != nullptr;
            entries.push_back(entry);
        }
        return entries;
    }
    // Whether the entry that opens the sub-menu of the code is sensitive.
    bool OpenerSensitive(const std::string& code) {
        // Looks up the parent of the placeholder as Entries does, but reads the state of the
        // opening item itself. A greyed opener and greyed entries below it are separate facts, and
        // the tests check both.
        const auto place = menus->placeholderPaths.find(code);
        if (place == menus->placeholderPaths.end()) {
            ADD_FAILURE() << code << " has no placeholder";
            return false;
        }
        Gtk::Widget* item =
            menus->GetUIManager()->get_widget(place->second.substr(0, place->second.rfind('/')));
        GtkAction* action =
            item != nullptr ? gtk_activatable_get_related_action(GTK_ACTIVATABLE(item->gobj())) : nullptr;
        return action != nullptr && gtk_action_get_sensitive(action);
    }
    // Keeps the menu's order, so comparing the result with a list checks the positions as well as
    // the names.
    static std::vector<std::string> Names(const std::vector<SEntry>& entries) {
        std::vector<std::string> names;
        for (const SEntry& entry : entries)
            names.push_back(entry.name);
        return names;
    }
    // An open link on a new stand-in device, connected as its connect entry does, with a temperature
    // sensor (unit conversions) on channel 1.
    GKDXSource* AddOpenLink(const std::string& name) {
        // The device has to exist before a source is added for it, because the source is opened by
        // this same name.
        ZedIOStandIn_AddMeasuringDevice(name, GPortRef::kMakerVendorID, kZandleProductID, Counts);
        constexpr int32_t kLinkConnection = 3;
        GKDXSource* source = brain->GetSourceByID(brain->AddOnlineSource(Wide(name), kLinkConnection));
        // The order of the tests matters: the null check guards the calls after it, and the sensor
        // is connected before the sensors are counted. Exactly one sensor must be found, which
        // also makes the front() below valid.
        if (source == nullptr || !source->IsDeviceOpen() ||
            !brain->ConnectSensorToChannel(source->GetID(), 1, L"TMP", 0, false) ||
            brain->GetSensorPtrVector(std::wstring(), source->GetID()).size() != 1u) {
            ADD_FAILURE() << "the link " << name << " did not open with its sensor";
            return nullptr;
        }
        // Each call overwrites this field, so after two links it points to the second link's
        // sensor.
        sensor = brain->GetSensorPtrVector(std::wstring(), source->GetID()).front();
        return source;
    }
    // A motion detector on a USB port, not opened: it offers remote set-up.
    GKDXSource* AddMotionDetector(const std::wstring& portName) {
        // The brain takes ownership of the new source, and the pointer returned to the test is
        // only borrowed.
        auto* source = brain->AddSource(std::make_unique<GKDXVantrelSource>(brain));
        if (source == nullptr) {
            ADD_FAILURE() << "no motion detector source";
            return nullptr;
        }
        source->SetPortRef(GPortRef(GPortRef::kPortUSB, portName, portName, GPortRef::kMakerVendorID,
                                    kMotionDetectorProductID));
        source->SetPortName(portName);
        return source;
    }

    // Borrowed from the application and fetched anew in SetUp for each test.
    GKDXBrain* brain = nullptr;
    // Null until AddOpenLink succeeds. It belongs to the brain's hardware, so it must not be used
    // once the source has been removed.
    GKDXSensor* sensor = nullptr;
    // Grows through the whole test and is not cleared between choices, so the second message sent
    // is found at index 1.
    std::vector<SExperimentSent> experimentSent;
};

} // namespace

TEST_F(ExperimentMenuTest, UnopenedLinksGetConnectEntriesAndTheChosenOneOpensItsOwnDevice) {
    for (const char* name : {"Zandle 01", "Zandle 02"})
        ZedIOStandIn_AddMeasuringDevice(name, GPortRef::kMakerVendorID, kZandleProductID, Counts);
    Refresh();
    const std::vector<SEntry> connect = Entries("EZan");
    // An entry's action name is the list's code followed by its position, counted from 0. The
    // names say nothing about the device, so they are handed out afresh when the list changes.
    ASSERT_EQ(Names(connect), (std::vector<std::string>{"EZan0", "EZan1"}));
    for (const SEntry& entry : connect) {
        EXPECT_EQ(entry.label, GetNarrowStringByKey(L"IDSX_CONNECT_ZANDLE")) << entry.name;
        EXPECT_TRUE(entry.sensitive) << entry.name;
    }
    EXPECT_TRUE(Entries("DisC").empty());

    // The second entry is chosen on purpose: a handler that ignored the position would open Zandle
    // 01, and the two port checks below would both fail.
    Action("EZan1")->activate();
    ASSERT_EQ(brain->GetKDXSourceIDs(kTypeSourceKDXZandle).size(), 1u);
    EXPECT_TRUE(brain->IsPortNameInUse(L"Zandle 02"));
    EXPECT_FALSE(brain->IsPortNameInUse(L"Zandle 01"));

    // The opened device moves from the connect list to the open sources' lists.
    Refresh();
    // With Zandle 02 open, the remaining Zandle 01 moves up or stays at position 0. The same
    // action name can thus stand for another device after a refresh.
    EXPECT_EQ(Names(Entries("EZan")), std::vector<std::string>{"EZan0"});
    EXPECT_EQ(Names(Entries("DisC")), std::vector<std::string>{"DisC0"});
    EXPECT_EQ(Names(Entries("KDXs")), std::vector<std::string>{"KDXs0"});

    // Its disconnect entry removes it, and its device is offered again.
    Action("DisC0")->activate();
    EXPECT_TRUE(brain->GetKDXSourceIDs(0).empty());
    Refresh();
    EXPECT_EQ(Names(Entries("EZan")), (std::vector<std::string>{"EZan0", "EZan1"}));
    EXPECT_TRUE(Entries("DisC").empty());
}

TEST_F(ExperimentMenuTest, HandheldsAndMiniInterfacesGetEntriesOfTheirOwnNames) {
    // The library handle has to be set before Refresh, since the handheld and mini lists are read
    // through it.
    const QuinIOHandle library = QuinIO_Init();
    SetQuinIOLibraryHandle(library);
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {"Handheld 1"});
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeMini, {"Mini 1", "Mini 2"});
    Refresh();
    // Connect, then remote data: each family's entries, by device name, under names no other list uses.
    struct SList {
        const char* code;
        std::vector<std::string> names;
        std::vector<std::string> labels;
    };
    // The remote lists show that an entry's name need not start with the code of its placeholder:
    // the entries under ROX_ are called RTes0 and so on, those under ROX0 are called RMin0 and so
    // on.
    const SList lists[] = {
        {"EOXU", {"EOXU0"}, {"Handheld 1"}},
        {"EOXM", {"EOXM0", "EOXM1"}, {"Mini 1", "Mini 2"}},
        {"ROX_", {"RTes0"}, {"Handheld 1"}},
        {"ROX0", {"RMin0", "RMin1"}, {"Mini 1", "Mini 2"}},
    };
    for (const SList& list : lists) {
        const std::vector<SEntry> entries = Entries(list.code);
        EXPECT_EQ(Names(entries), list.names) << list.code;
        std::vector<std::string> labels;
        for (const SEntry& entry : entries)
            labels.push_back(entry.label);
        EXPECT_EQ(labels, list.labels) << list.code;
    }
    // RTes is also the code of a placeholder of its own. It must stay empty although the
    // handheld's entry under ROX_ bears the name RTes0.
    EXPECT_TRUE(Entries("RTes").empty());
    // The shared handle is cleared before the library is closed, so the shell is not left holding
    // a closed handle during tear-down.
    SetQuinIOLibraryHandle(0);
    QuinIO_Uninit(library);
}

TEST_F(ExperimentMenuTest, WithoutOpenSourcesTheSourceListsAreEmptyAndTheirCommandsGreyed) {
    Refresh();
    for (const char* code : {"DisC", "KDXs", "RMst", "Calb", "CUni"})
        EXPECT_TRUE(Entries(code).empty()) << code;
    // These four are fixed commands, not generated entries, so they stay in the menu and change
    // only their sensitivity.
    for (const char* code : {"EDiA", "ESIA", "EHIA", "EADS"})
        EXPECT_FALSE(Action(code)->is_sensitive()) << code;

    // With a source they follow it.
    ASSERT_NE(AddOpenLink("Zandle 01"), nullptr);
    Refresh();
    for (const char* code : {"EDiA", "ESIA", "EHIA", "EADS"})
        EXPECT_TRUE(Action(code)->is_sensitive()) << code;
}

TEST_F(ExperimentMenuTest, RemoteSetUpListsOnlyTheCapableInterfaceAndSendsItsID) {
    ASSERT_NE(AddOpenLink("Zandle 01"), nullptr);
    // A port name with an underscore and a broken character (a lone surrogate).
    GKDXSource* detector = AddMotionDetector(std::wstring(L"Lab_A ") + wchar_t(0xD800));
    ASSERT_NE(detector, nullptr);
    // The detector is added between two links, so it is second among the open sources but first in
    // the remote list. If the handler took position 0 for a position among all sources, it would
    // send the first link's ID and the last check would fail.
    ASSERT_NE(AddOpenLink("Zandle 02"), nullptr);
    Refresh();

    ASSERT_EQ(Names(Entries("DisC")), (std::vector<std::string>{"DisC0", "DisC1", "DisC2"}));
    const std::vector<SEntry> remote = Entries("RMst");
    ASSERT_EQ(Names(remote), std::vector<std::string>{"RMst0"});
    // Shown as typed: the underscore is no mnemonic mark.
    EXPECT_EQ(remote[0].label, WideToUTF8String(detector->GetSourceDescription(false)));
    EXPECT_NE(remote[0].label.find("Lab_A \xEF\xBF\xBD"), std::string::npos) << "shown as U+FFFD";

    Action("RMst0")->activate();
    ASSERT_EQ(experimentSent.size(), 1u);
    EXPECT_EQ(experimentSent[0].id, uint32_t(kTypeAppBrain));
    EXPECT_EQ(experimentSent[0].message, GKDXBrain::kMsgKDXUserRemoteSetup);
    EXPECT_EQ(experimentSent[0].sourceID, detector->GetID());
}

TEST_F(ExperimentMenuTest, TheSetUpEntryShowsThenHidesTheInterfacesWindow) {
    GKDXSource* link = AddOpenLink("Zandle 01");
    ASSERT_NE(link, nullptr);
    GMainWindow* mainWindow = app->GetMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    uint32_t id = link->GetID();
    // The set-up window is created when the main window handles this message, so the test sends it
    // by hand before asking for the window.
    mainWindow->Message(kMsgMainSourceCreated, &id);
    GKDXInterface* setupWindow = mainWindow->GetKDXInterface(id);
    ASSERT_NE(setupWindow, nullptr);
    // Hiding the window first gives a known start: the first choice must show it and the second
    // must hide it.
    setupWindow->HideWindow();
    Refresh();

    Action("KDXs0")->activate();
    EXPECT_TRUE(setupWindow->OSIsWindowVisible());
    // No refresh lies between the two choices, so the direction has to follow from the window's
    // present state and not from the time the menu was built.
    Action("KDXs0")->activate();
    EXPECT_FALSE(setupWindow->OSIsWindowVisible());
}

TEST_F(ExperimentMenuTest, TheUnitsSubMenuChecksTheCurrentUnitsAndAChoiceSendsTheStoredName) {
    ASSERT_NE(AddOpenLink("Zandle 01"), nullptr);
    const std::vector<std::wstring> conversions = sensor->GetConversionNames();
    ASSERT_GE(conversions.size(), 2u);
    // Moving to the second unit puts the check mark away from position 0, so a menu that always
    // marked its first entry would fail. It also makes the later choice of entry 0 a real change.
    sensor->SwitchDisplayedUnits(conversions[1]);
    ASSERT_EQ(sensor->GetUnits(), conversions[1]);
    Refresh();

    const std::vector<SEntry> sensors = Entries("CUni");
    ASSERT_EQ(Names(sensors), std::vector<std::string>{"CUni0"});
    EXPECT_TRUE(sensors[0].subMenu);
    const std::vector<SEntry> units = Entries("CUni", "CUni0");
    ASSERT_EQ(units.size(), conversions.size());
    // The labels come from the displayed names, while the message further down must carry the
    // names from GetConversionNames. Sending the label text instead would go wrong wherever the
    // two differ.
    const std::vector<std::wstring> shown = sensor->GetDisplayedConversionNames();
    for (size_t j = 0; j < units.size(); ++j) {
        // The name holds both positions: CUni0_1 is the second unit of the first sensor.
        EXPECT_EQ(units[j].name, "CUni0_" + std::to_string(j));
        EXPECT_EQ(units[j].label, WideToUTF8String(shown[j]));
        EXPECT_EQ(units[j].active, j == 1) << j;
    }

    // Empties the queue first, so the window refresh found below can only have been queued by this
    // choice.
    DeleteAllPendingMessages();
    Action("CUni0_0")->activate();
    ASSERT_EQ(experimentSent.size(), 1u);
    EXPECT_EQ(experimentSent[0].id, uint32_t(kTypeKDXBrain));
    EXPECT_EQ(experimentSent[0].message, kMsgKDXChangeUnits);
    EXPECT_EQ(experimentSent[0].sensor, sensor);
    EXPECT_EQ(experimentSent[0].currentUnits, conversions[1]);
    EXPECT_EQ(experimentSent[0].newUnits, conversions[0]);
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXRefreshWindows));

    // The calibrate entry names the sensor's source and channel.
    ASSERT_EQ(Names(Entries("Calb")), std::vector<std::string>{"Calb0"});
    Action("Calb0")->activate();
    ASSERT_EQ(experimentSent.size(), 2u);
    EXPECT_EQ(experimentSent[1].id, uint32_t(kTypeKDXBrain));
    EXPECT_EQ(experimentSent[1].message, kMsgKDXCalibrateSensor);
    EXPECT_EQ(experimentSent[1].sourceID, sensor->GetSourceID());
    EXPECT_EQ(experimentSent[1].channel, sensor->GetChannelIndex());
}

TEST_F(ExperimentMenuTest, WhileCollectingTheEntriesAreGreyedAndADisconnectChosenAnywayWaits) {
    // This device stays unopened so that the connect list has an entry to check. With an empty
    // list the loop below would test nothing.
    ZedIOStandIn_AddMeasuringDevice("Zandle 02", GPortRef::kMakerVendorID, kZandleProductID, Counts);
    GKDXSource* link = AddOpenLink("Zandle 01");
    ASSERT_NE(link, nullptr);
    // Builds the entries while they may still be chosen, so the refresh after the start has to
    // grey entries that already exist.
    Refresh();
    ASSERT_EQ(brain->Message(kMsgKDXStartCollection, nullptr), 0);
    ASSERT_TRUE(brain->IsCollecting());
    Refresh();
    for (const char* code : {"EZan", "DisC", "KDXs", "Calb"})
        for (const SEntry& entry : Entries(code))
            EXPECT_FALSE(entry.sensitive) << entry.name;
    // The sensor's own entry stays sensitive, so its units can still be looked at, although each
    // unit below it is greyed.
    ASSERT_EQ(Entries("CUni").size(), 1u);
    EXPECT_TRUE(Entries("CUni")[0].sensitive);
    for (const SEntry& entry : Entries("CUni", "CUni0"))
        EXPECT_FALSE(entry.sensitive) << entry.name;
    // Every unit choice refused, Change Units itself is greyed from the refresh that started it on.
    EXPECT_FALSE(OpenerSensitive("CUni"));

    // A run that started after the menu was built: the disconnect is traced and the source stays.
    StRecordAssertions assertions;
    TraceCapture trace;
    // GTK does not run the handler of a greyed action, so the handler is called directly with list
    // position 0. This reaches its own check for a running collection.
    menus->DisconnectSensorHandler(0);
    EXPECT_EQ(brain->GetKDXSourceIDs(0), std::vector<uint32_t>{link->GetID()});
    EXPECT_NE(trace.Text().find(L"while collecting"), std::wstring::npos);
    EXPECT_TRUE(assertions.Failures().empty());
    brain->Message(kMsgKDXStopCollection, nullptr);
    EXPECT_FALSE(brain->IsCollecting());
    Refresh();
    EXPECT_TRUE(OpenerSensitive("CUni"));
}

TEST_F(ExperimentMenuTest, DuringAFirmwareUpdateEveryEntryIsGreyedButTheUnitsSubMenus) {
    ZedIOStandIn_AddMeasuringDevice("Zandle 02", GPortRef::kMakerVendorID, kZandleProductID, Counts);
    GKDXSource* link = AddOpenLink("Zandle 01");
    ASSERT_NE(link, nullptr);
    ASSERT_NE(AddMotionDetector(L"Port 3"), nullptr);
    // The hardware above is picked to fill each of these lists: the unopened link for EZan, the
    // motion detector for RMst, and the open link with its sensor for the rest.
    const std::vector<const char*> lists = {"EZan", "DisC", "KDXs", "RMst", "Calb"};

    // The second pass uses the same source with the flag cleared, which shows that the greying is
    // taken back and not only applied.
    for (const bool updating : {true, false}) {
        SCOPED_TRACE(updating ? "updating" : "after the update");
        link->SetFirmwareUpdating(updating);
        // Overwriting the label makes the check at the end of the pass meaningful: the right text
        // can only be there if this refresh wrote it, even during an update.
        if (Glib::RefPtr<Gtk::Action> extend = Action("ExCo"))
            extend->property_label() = "stale";
        Refresh();
        for (const char* code : lists) {
            const std::vector<SEntry> entries = Entries(code);
            EXPECT_FALSE(entries.empty()) << code;
            for (const SEntry& entry : entries)
                EXPECT_EQ(entry.sensitive, !updating) << entry.name;
        }
        const std::vector<SEntry> sensors = Entries("CUni");
        ASSERT_EQ(sensors.size(), 1u);
        EXPECT_TRUE(sensors[0].sensitive);
        for (const SEntry& entry : Entries("CUni", "CUni0"))
            EXPECT_EQ(entry.sensitive, !updating) << entry.name;
        EXPECT_EQ(Action("ExCo")->property_label().get_value(),
                  WideToUTF8String(GetExtendCollectionMenuText(brain->GetCollectionRecord())));
    }
}

TEST_F(ExperimentMenuTest, RefreshesReuseTheActionsOfTheEntriesAndKeepUnchangedOnes) {
    ZedIOStandIn_AddMeasuringDevice("Zandle 02", GPortRef::kMakerVendorID, kZandleProductID, Counts);
    GKDXSource* link = AddOpenLink("Zandle 01");
    ASSERT_NE(link, nullptr);
    Refresh();
    // The baseline for the loop below. If a rebuild added new actions instead of reusing those
    // with the same names, a hundred refreshes would make the group grow.
    const size_t actions = menus->actionGroup->get_actions().size();
    const std::vector<SEntry> units = Entries("CUni", "CUni0");
    // Every other refresh finds the entries changed (a firmware update starts or ends) and rebuilds.
    for (int i = 0; i < 100; ++i) {
        // The flag is set for even i and cleared for odd i. The last pass, i = 99, clears it, so
        // the counts are compared with no update running, as at the start.
        link->SetFirmwareUpdating(i % 2 == 0);
        Refresh();
    }
    EXPECT_EQ(menus->actionGroup->get_actions().size(), actions);
    EXPECT_EQ(Names(Entries("EZan")), std::vector<std::string>{"EZan0"});
    EXPECT_EQ(Names(Entries("CUni", "CUni0")), Names(units));

    // While nothing changes, the sensor's units sub-menu (which the user may have open) stays the same
    // widget; a change of units rebuilds it with the new check mark.
    const auto place = menus->placeholderPaths.find("CUni");
    ASSERT_NE(place, menus->placeholderPaths.end());
    gpointer subMenu = menus->GetUIManager()->get_widget(place->second + "/CUni0")->gobj();
    // GObject sets a weak pointer to null when its object is destroyed. This tells a kept widget
    // from a rebuilt one without holding a reference, which would itself keep the old widget
    // alive; comparing addresses could be fooled by reused memory.
    g_object_add_weak_pointer(G_OBJECT(subMenu), &subMenu);
    for (int i = 0; i < 3; ++i)
        Refresh();
    EXPECT_NE(subMenu, nullptr);
    const std::vector<std::wstring> conversions = sensor->GetConversionNames();
    ASSERT_GE(conversions.size(), 2u);
    sensor->SwitchDisplayedUnits(conversions[1]);
    Refresh();
    EXPECT_EQ(subMenu, nullptr);
    const std::vector<SEntry> switched = Entries("CUni", "CUni0");
    ASSERT_GE(switched.size(), 2u);
    EXPECT_FALSE(switched[0].active);
    EXPECT_TRUE(switched[1].active);
}

TEST_F(ExperimentMenuTest, AChoiceMadeAfterTheHardwareChangedIsTracedAndDoesNothing) {
    GKDXSource* link = AddOpenLink("Zandle 01");
    ASSERT_NE(link, nullptr);
    GKDXSource* detector = AddMotionDetector(L"Port 3");
    ASSERT_NE(detector, nullptr);
    Refresh();
    // The link is source 0 and the detector source 1, so DisC1, KDXs1 and RMst0 mean the detector,
    // while Calb0 and CUni0_0 mean the link's sensor.
    const std::vector<std::string> chosen = {"DisC1", "KDXs1", "RMst0", "Calb0", "CUni0_0"};
    for (const std::string& name : chosen)
        ASSERT_TRUE(Action(name.c_str())) << name;

    // Both interfaces go before the entries are chosen.
    for (uint32_t id : {link->GetID(), detector->GetID()})
        brain->RemoveInterface(id);
    ASSERT_TRUE(brain->GetKDXSourceIDs(0).empty());
    ASSERT_TRUE(brain->GetSensorPtrVector(GKDXBrain::kSensorsWithConversions).empty());

    StRecordAssertions assertions;
    for (const std::string& name : chosen) {
        // A new capture for each choice keeps the trace of one entry from satisfying the check of
        // the next.
        TraceCapture trace;
        Action(name.c_str())->activate();
        EXPECT_NE(trace.Text().find(L"no longer in its list"), std::wstring::npos) << name;
    }
    EXPECT_TRUE(experimentSent.empty());
    EXPECT_TRUE(assertions.Failures().empty());
    // A units choice that went through would queue this refresh, so its absence shows that the
    // handler stopped before that step.
    EXPECT_FALSE(IsMessageIdQueued(kMsgKDXRefreshWindows));
}

TEST_F(ExperimentMenuTest, TheOpenedMenuShowsTheDevicesEntries) {
    for (const char* name : {"Zandle 03", "Zandle 04"})
        ZedIOStandIn_AddMeasuringDevice(name, GPortRef::kMakerVendorID, kZandleProductID, Counts);
    ASSERT_NE(AddOpenLink("Zandle 01"), nullptr);
    ASSERT_NE(AddOpenLink("Zandle 02"), nullptr);
    window->resize(900, 600);
    window->show_all();
    // Gives the window time to be mapped and laid out before menus are opened on it.
    RunMainLoopFor(300);
    Refresh();

    // Opens Experiment > Connect > the links' sub-menu, Experiment > Disconnect and the first sensor's
    // units, as the pointer would.
    auto* bar = dynamic_cast<Gtk::MenuBar*>(menus->GetUIManager()->get_widget("/MenuBar"));
    ASSERT_NE(bar, nullptr);
    // Selects the items from the menu bar downwards, one level at a time. A failed assertion
    // inside leaves only this function, and the test goes on with its next step.
    auto open = [&](const std::string& code, const std::string& below) {
        const std::string place = menus->placeholderPaths[code];
        std::vector<std::string> paths;
        if (!below.empty())
            paths.push_back(place + "/" + below);
        // Walks up from the placeholder and puts each parent in front. /MenuBar/A/B/P gives
        // /MenuBar/A and then /MenuBar/A/B; the walk ends at /MenuBar, whose only slash is at
        // position 0. The path of below, added earlier, thus ends up last.
        for (std::string path = place.substr(0, place.rfind('/')); path.rfind('/') > 0;
             path = path.substr(0, path.rfind('/')))
            paths.insert(paths.begin(), path);
        GtkWidget* shell = GTK_WIDGET(bar->gobj());
        for (const std::string& path : paths) {
            auto* item = dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget(path));
            ASSERT_TRUE(item != nullptr && item->get_submenu() != nullptr) << path;
            // Selecting an item opens its sub-menu, which becomes the shell for the next level.
            // The pause lets it appear before something inside it is selected.
            gtk_menu_shell_select_item(GTK_MENU_SHELL(shell), GTK_WIDGET(item->gobj()));
            RunMainLoopFor(400);
            shell = GTK_WIDGET(item->get_submenu()->gobj());
        }
    };
    open("EZan", "");
    EXPECT_EQ(Entries("EZan").size(), 2u);
    SaveScreenShot("experiment_menu_connect");
    // The open menus are closed before the next path is tried, so each picture shows one branch
    // only.
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar->gobj()));
    RunMainLoopFor(200);
    open("DisC", "");
    EXPECT_EQ(Entries("DisC").size(), 2u);
    SaveScreenShot("experiment_menu_disconnect");
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar->gobj()));
    RunMainLoopFor(200);
    open("CUni", "CUni0");
    EXPECT_EQ(Entries("CUni").size(), 2u);
    SaveScreenShot("experiment_menu_units");
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar->gobj()));
    RunMainLoopFor(100);
}

TEST_F(ExperimentMenuTest, CollectingOverALatestRunAsksInItsWindowAndStoreKeepsTheRun) {
    ASSERT_NE(AddOpenLink("Zandle 01"), nullptr);
    // Lets the shell's real dialog windows answer for this test; the earlier responder is put back
    // at the end.
    const DialogResponder previous = SetDialogResponder(RunShellDialog);
    RegisterDialogWindows();
    ASSERT_EQ(brain->Message(kMsgKDXStartCollection, nullptr), 0);
    // Waits for the first readings in steps of 20 ms, at most 50 times, so about a second before
    // the check below fails.
    for (int i = 0; i < 50 && !brain->LatestRunHasData(false); ++i)
        RunMainLoopFor(20);
    brain->Message(kMsgKDXStopCollection, nullptr);
    ASSERT_TRUE(brain->LatestRunHasData(false));
    // A run of a minute is worth asking about.
    GDataSet* latest = GetLatestDataSetPtr();
    ASSERT_NE(latest, nullptr);
    GColumn* time = latest->GetColumn(latest->GetTimeColumnID());
    ASSERT_NE(time, nullptr);
    // Only the last time value is changed, to 60 seconds, which makes the short run look a minute
    // long without waiting for it.
    time->SetValue(time->GetNumRows() - 1, 60.0);
    ASSERT_TRUE(brain->AskToStoreLatestRun());
    const size_t runs = app->GetDataWorld()->GetVisibleDataSetIDs().size();

    bool asked = false;
    // The answer has to be arranged before collection is started, because the start message
    // returns only after the question has been answered.
    guidialog::WhenShown<LXCollectWarningDlg>([&](LXCollectWarningDlg& dialog) {
        asked = true;
        SaveScreenShot("collect-over-latest-run");
        guidialog::Click(dialog, GCollectWarningDlg::kStoreButton);
    });
    EXPECT_EQ(brain->Message(kMsgKDXStartCollection, nullptr), 0);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(brain->IsCollecting());
    brain->Message(kMsgKDXStopCollection, nullptr);
    // The earlier run is kept as a run of its own beside the new latest run.
    EXPECT_EQ(app->GetDataWorld()->GetVisibleDataSetIDs().size(), runs + 1);
    SetDialogResponder(previous);
}
