// The older multi-channel interface's sensor-setup windows, full and small-screen: their controls and
// channel buttons, the catalogues the logic hands in, the refresh on a scripted interface, the
// controls that EnableControls switches, the small form's fonts, the interface's picture, the text
// beside the output's caption while no waveform shows and the close box.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiSensorListRecords.h"

#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "Linux/gtk/LXKDXTessaroInterfaceWindowDlg.h"
#include "Linux/gtk/LXKDXTessaroInterfaceWindowSmallDlg.h"
#include "Linux/gtk/LXWidgetSensorList.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "app/GKDXInterface.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"
#include "dialogs/devices/GKDXTessaroInterface.h"

#include "GuiInterfaceWindowSensors.h"
#include "GuiMissingPicture.h"
#include "TestSupport.h"

#include <gtkmm/container.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

using namespace guidialog;

namespace {

using Window = LXKDXTessaroInterfaceWindow;

// The two forms, built for a logic.
struct SForm {
    // Goes into the failure trace and, in the refresh test, into the screenshot's file name:
    // tessaro_window_full, tessaro_window_small.
    const char* name;
    // Each call builds a new window that the caller owns, apart from the one the host gives for
    // the logic.
    std::function<std::unique_ptr<Window>(GKDXTessaroInterface&)> make;
    bool small;
    // Serves twice: as the name of the layout's text file and as the middle part of every key
    // looked for in it.
    const char* layout;
};
// The tests that walk this table run the full form first, so whatever that pass leaves in the
// shared source or brain is what the small form starts from.
const SForm kForms[] = {
    {"full", [](GKDXTessaroInterface& l) { return std::make_unique<LXKDXTessaroInterfaceWindowDlg>(l); },
     false, "IDD_SENSOR_SETUP_TESSARO"},
    {"small",
     [](GKDXTessaroInterface& l) { return std::make_unique<LXKDXTessaroInterfaceWindowSmallDlg>(l); }, true,
     "IDD_SENSOR_SETUP_TESSARO_SMALLSCREEN"},
};

// The ids both forms enter; the full form adds its picture, 2173.
std::set<int32_t> SharedIDs() {
    // Ten single controls; the loop adds five for each n from 1 to 6, which makes 40.
    std::set<int32_t> ids = {2163, 2782, 2156, 2195, 2630, 2196, 2643, 2174, 2175, 2153};
    // For n = 1 these are 2633, 1425, 2337, 2454 and 1325. The 1424 row holds the channel buttons,
    // 2336 the sensor names and 2453 the readings. The 1324 row counts waveforms of the analog
    // output, not channels.
    for (int32_t n = 1; n <= 6; ++n)
        ids.insert({2632 + n, 1424 + n, 2336 + n, 2453 + n, 1324 + n});
    return ids;
}

// The controls EnableControls switches: the channel buttons, Update Firmware, Identify, both lists
// and the enhanced-timing box.
std::set<int32_t> SwitchedIDs() {
    // The EnableControls test reads this as an exact list: an id left out here is expected to stay
    // sensitive when the controls are disabled.
    return {1425, 1426, 1427, 1428, 1429, 1430, 2782, 2156, 2195, 2196, 2174};
}

// A widget that was never made a drop destination has no target list, so null means that it takes
// nothing. The lookup needs a place for the target's info number, which is not used here.
bool TakesDrops(Gtk::Widget& widget, const char* target) {
    GtkTargetList* targets = gtk_drag_dest_get_target_list(widget.gobj());
    guint info = 0;
    return targets != nullptr && gtk_target_list_find(targets, gdk_atom_intern(target, FALSE), &info);
}

// The sensor ID names a sensor list shows.
std::set<std::string> ListedSensors(LXDialog& window, int32_t id) {
    // A missing list gives an empty set, so the checks for a certain name fail with a message
    // instead of crashing on a null pointer.
    std::set<std::string> names;
    auto* list = ControlAs<LXWidgetSensorList>(window, id);
    if (list == nullptr)
        return names;
    for (const Gtk::TreeRow& row : list->GetStore()->children())
        names.insert(Glib::ustring(row[list->GetColumns().m_sensorIDName]));
    return names;
}

// The host's maker of the family's windows, as the shell installs it.
std::unique_ptr<LXInterfaceWindow> MakeTessaroWindow(GKDXInterface& logic, bool small) {
    // Another family's logic gets no window. The host hands over the base type, and the forms'
    // constructors need the derived one.
    auto* tessaro = dynamic_cast<GKDXTessaroInterface*>(&logic);
    if (tessaro == nullptr)
        return nullptr;
    if (small)
        return std::make_unique<LXKDXTessaroInterfaceWindowSmallDlg>(*tessaro);
    return std::make_unique<LXKDXTessaroInterfaceWindowDlg>(*tessaro);
}

// Puts the test's own window host, window maker and help opener in place of the global ones and
// restores them afterwards. A test begins with Connect, which sets source; PutSensor and the
// tests' direct changes to the interface rely on that pointer.
class TessaroWindowGuiTest : public AppWindowTest {
protected:
    void SetUp() override {
        // Comes first because the steps below use what the base fixture sets up, such as app.
        AppWindowTest::SetUp();
        ASSERT_TRUE(guiinterface::LoadCatalogue());
        InstallIcons();
        InstallSensorSetupWindows();
        // The setters return what was installed before. It is kept because these settings are
        // global and outlast the test.
        fPreviousMaker =
            LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, MakeTessaroWindow);
        fPreviousHost = SetKDXInterfaceWindowHost(&host);
        // With an opener that does nothing, a click on Help shows no page; the tests read the
        // requested topic from OSLastHelpTopic instead.
        fPreviousOpener = SetHelpPageOpener([](const std::wstring&) {});
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
    }
    void TearDown() override {
        // A test may stop at a failed assertion while a collection is marked as running, so the
        // mark is cleared before the application is taken down.
        brain->SetCollecting(false);
        AppWindowTest::TearDown();
        // The host stays installed until the base class has finished its teardown. As a member of
        // the fixture it still exists at that point.
        SetKDXInterfaceWindowHost(fPreviousHost);
        SetKDXInterfaceCreator(nullptr);
        SetHelpPageOpener(fPreviousOpener);
        LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, fPreviousMaker);
    }
    // An older interface online, announced to the main window: its logic.
    GKDXTessaroInterface* Connect() {
        // The brain takes ownership on AddSource, so the plain pointer is saved before the move.
        // Port and version are set before the main window hears of the source, and the pending
        // messages are delivered before its logic is asked for. The result is null if the main
        // window holds no logic of this type for the ID; callers assert on it.
        auto made = std::make_unique<GKDXTessaroSource>(brain);
        source = made.get();
        brain->AddSource(std::move(made));
        source->SetPortType(0);
        source->SetVersion(2.5, L"2.50");
        uint32_t id = source->GetID();
        app->GetMainWindow()->Message(kMsgMainSourceCreated, &id);
        DeliverAllPendingMessages();
        return dynamic_cast<GKDXTessaroInterface*>(app->GetMainWindow()->GetKDXInterface(id));
    }
    // The sensor of the ID name on the channel, its column's latest value the given one.
    GColumn* PutSensor(const wchar_t* idName, int32_t channel, double value) {
        // Needs a Connect before it, since the sensor is placed on the current source's ID.
        GKDXSensor* sensor = guiinterface::AddCatalogueSensor(*brain, idName, source->GetID(), channel);
        GColumn* column =
            brain->FindOrCreateLatestDataSet()->AddNewColumn(L"Reading", L"r", L"", false, true);
        column->SetValues({value}, 0, 0xFFFF);
        // The sensor is tied to its column by ID, and only after the value is in, so the column
        // already has a latest value when the sensor starts to use it.
        guiinterface::FeedColumn(*sensor, column->GetID());
        return column;
    }
    // A missing label reads as "(no label)" and not as an empty text, because the refresh test
    // expects "" on channels without a sensor and must not accept an absent label for that.
    static std::string Text(LXDialog& window, int32_t id) {
        Gtk::Label* label = ControlAs<Gtk::Label>(window, id);
        return label != nullptr ? std::string(label->get_text()) : "(no label)";
    }
    // is_sensitive also takes the parents into account, so a control inside a disabled container
    // counts as insensitive. So does an ID without a control.
    static bool Sensitive(LXDialog& window, int32_t id) {
        Gtk::Widget* widget = window.GetControl(id);
        return widget != nullptr && widget->is_sensitive();
    }
    // Reads the widget's own flag, not whether it is on screen, so it gives a useful answer for a
    // window that has been built but not shown.
    static bool Visible(LXDialog& window, int32_t id) {
        Gtk::Widget* widget = window.GetControl(id);
        return widget != nullptr && widget->get_visible();
    }
    // Whether a shown label of the window reads the text of the output switched off.
    static bool ShowsOutputOff(Gtk::Widget& widget) {
        // Walks the widget tree depth first and stops at the first match. A label that holds the
        // text but is itself hidden does not count, and the search goes on past it.
        if (auto* label = dynamic_cast<Gtk::Label*>(&widget))
            if (label->get_visible() &&
                label->get_text() == WideToUTF8String(GetStringByKey(L"IDSX_ANALOG_WAVE1")))
                return true;
        if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
            for (Gtk::Widget* child : container->get_children())
                if (ShowsOutputOff(*child))
                    return true;
        return false;
    }

    // WindowOf gives the same window for a logic each time, which the close box test depends on.
    // Windows built through kForms do not come from here.
    LXInterfaceWindowHost host;
    GKDXBrain* brain = nullptr;
    // Owned by the brain and replaced by each Connect. After RemoveSource it must not be used
    // until the next Connect.
    GKDXTessaroSource* source = nullptr;

private:
    // What SetUp found installed, for TearDown to put back.
    GKDXInterfaceWindowHost* fPreviousHost = nullptr;
    HelpPageOpener fPreviousOpener;
    LXInterfaceWindowHost::MultiChannelWindowMaker fPreviousMaker = nullptr;
};

} // namespace

TEST_F(TessaroWindowGuiTest, BothFormsEnterTheirControlsAndChannelButtonsAndTakeDropsByChannelKind) {
    GKDXTessaroInterface* logic = Connect();
    ASSERT_NE(logic, nullptr);
    for (const SForm& form : kForms) {
        SCOPED_TRACE(form.name);
        // Every key the window reads is in its layout file, which holds no other: 3 of the window, 5
        // for each of the 25 controls with a text, 4 for the 8 sized ones, 2 for the 6 pictures and Help.
        const std::string file =
            ReadTestFile(SourceDir() + "/Source/Linux/Support/Languages/en-US/" + form.layout + ".txt");
        // The leading newline ties a match to the start of a line, so the same words inside a
        // value are not counted as a key.
        const std::string prefix = std::string("\nLINUXSX_") + form.layout + "_";
        size_t keys = 0;
        // The full layout's prefix is also the beginning of the small layout's keys. For the full
        // form, a match followed by the 12 characters SMALLSCREEN_ therefore belongs to the other
        // form and is skipped.
        for (size_t at = file.find(prefix); at != std::string::npos; at = file.find(prefix, at + 1))
            if (form.small || file.compare(at + prefix.size(), 12, "SMALLSCREEN_") != 0)
                ++keys;
        // 3 + 5 * 25 + 4 * 8 + 2 * 7 = 174, the same for both forms. A control added to a layout
        // changes this sum.
        EXPECT_EQ(keys, 174u);
        // Starts before the window is built, so that it catches the traces of the keys the
        // constructor looks up.
        TraceCapture traces;
        std::unique_ptr<Window> window = form.make(*logic);
        EXPECT_EQ(traces.Text().find(L"Bad Key"), std::wstring::npos) << WideToUTF8String(traces.Text());
        std::set<int32_t> expected = SharedIDs();
        if (!form.small)
            expected.insert(LXKDXTessaroInterfaceWindowDlg::kIDInterfacePicture);
        std::set<int32_t> ids;
        // Comparing whole sets shows a control that is missing as well as one that should not be
        // there.
        for (const auto& [id, widget] : window->m_controls)
            ids.insert(id);
        EXPECT_EQ(ids, expected);
        EXPECT_EQ(ids.size(), form.small ? 40u : 41u);
        EXPECT_EQ(window->get_title(), "Tessaro");
        EXPECT_FALSE(window->is_visible());

        // Indexed by channel number, so slot 0 stays null and six channels need seven entries. The
        // size is asserted because the loop reads up to index 6.
        const std::vector<LXWidgetSensorSiteButton*>& buttons = window->GetSiteButtons();
        ASSERT_EQ(buttons.size(), 7u);
        EXPECT_EQ(buttons[0], nullptr);
        for (int32_t n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            LXWidgetSensorSiteButton* button = buttons[n];
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(window->GetControl(1424 + n), button);
            EXPECT_EQ(button->GetChannel(), n);
            EXPECT_EQ(button->GetSourceID(), source->GetID());
            EXPECT_EQ(button->GetOwnerWindow(), window.get());
            // Channels 1 to 4 take analog sensors only, 5 and 6 digital ones only; each button is
            // tested for both targets so that one accepting both would fail.
            EXPECT_EQ(TakesDrops(*button, LXWidgetSensorSiteButton::kAnalogTarget), n <= 4);
            EXPECT_EQ(TakesDrops(*button, LXWidgetSensorSiteButton::kDigitalTarget), n > 4);
        }
        // The captions keep their layout texts; the refresh leaves every waveform picture hidden
        // while the output is off, and shows the others.
        EXPECT_EQ(Text(*window, 2630), "Analog sensors");
        EXPECT_EQ(Text(*window, 2643), "Digital sensors");
        // The window has not been shown and UpdateControls has not been called here, so these
        // flags are the ones construction left.
        for (int32_t k = 1; k <= 6; ++k)
            EXPECT_FALSE(Visible(*window, 1324 + k)) << k;
        EXPECT_TRUE(Visible(*window, 2163));
        EXPECT_TRUE(Visible(*window, LXDialog::kHelpButtonID));
    }
}

TEST_F(TessaroWindowGuiTest, TheLogicsWindowTakesItsFormFromTheMainWindowAndListsTheSensorsApart) {
    // The full form needs a main window of its layout's size.
    LXDialog::LoadResources(L"IDD_SENSOR_SETUP_TESSARO");
    // The limits are read from the layout and not written as numbers, so the test follows a change
    // of the form's size. The assertions below stop a missing number from turning into a window of
    // size zero.
    const int32_t width = LXDialog::LayoutNumber(L"LINUXSX_IDD_SENSOR_SETUP_TESSARO_W");
    const int32_t height = LXDialog::LayoutNumber(L"LINUXSX_IDD_SENSOR_SETUP_TESSARO_H");
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    // The exact layout size still gets the full form; one pixel less in either direction is enough
    // for the small one.
    const struct {
        int32_t width, height;
        bool small;
    } sizes[] = {{width, height, false}, {width - 1, height, true}, {width, height - 1, true}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " by " + std::to_string(size.height));
        // This is the fixture's main window, which other tests hide behind a local of the same
        // name. It gets its size, and the main loop a moment to apply it, before the interface's
        // window is asked for.
        window->Resize(size.width, size.height);
        RunMainLoopFor(20);
        // A new interface for each size, because a logic keeps the window it was first given.
        GKDXTessaroInterface* logic = Connect();
        ASSERT_NE(logic, nullptr);
        PutSensor(L"TMP", 1, 21.5);
        PutSensor(L"MD", 5, 1.25);
        auto* shown = dynamic_cast<Window*>(host.WindowOf(*logic));
        ASSERT_NE(shown, nullptr) << "type 32 makes an older interface's window";
        EXPECT_EQ(dynamic_cast<LXKDXTessaroInterfaceWindowSmallDlg*>(shown) != nullptr, size.small);
        const std::set<std::string> analog = ListedSensors(*shown, 2195);
        const std::set<std::string> digital = ListedSensors(*shown, 2196);
        // Only TMP and MD are on a channel here. FRC and KPG show that the lists also offer
        // sensors that are not connected.
        EXPECT_TRUE(analog.count("TMP") == 1 && analog.count("FRC") == 1);
        EXPECT_TRUE(digital.count("MD") == 1 && digital.count("KPG") == 1);
        for (const std::string& name : analog)
            EXPECT_EQ(digital.count(name), 0u) << name;
        EXPECT_TRUE(ControlAs<LXWidgetSensorList>(*shown, 2195)->IsAnalog());
        EXPECT_FALSE(ControlAs<LXWidgetSensorList>(*shown, 2196)->IsAnalog());
        // The handheld's built-in sensors are no catalogue entries of this interface.
        EXPECT_EQ(analog.count("QWITMP"), 0u);

        // Shown with the analog output running a triangle.
        SAnalogOutSettings settings = source->GetAnalogOutSettings();
        // Waveform 4 belongs to picture 1324 + 4 = 1328, which is checked below.
        settings.m_waveform = 4;
        source->SetAnalogOutSettings(settings);
        logic->Message(kMsgSetupToggle, nullptr);
        RunMainLoopFor(50);
        EXPECT_TRUE(shown->is_visible());
        EXPECT_TRUE(Visible(*shown, 1328));
        // The two sizes of full height give one picture for each form. The third would write the
        // small form's picture again.
        if (size.height == height)
            SaveScreenShot(std::string("tessaro_plugged_") + (size.small ? "small" : "full"));
        // The ID is copied first because it is needed after the logic is gone. Sensors go first,
        // then the main window drops the logic, and the source leaves the brain last. From the
        // message on, logic must not be used.
        uint32_t id = source->GetID();
        brain->DeleteAllSensors();
        app->GetMainWindow()->Message(kMsgMainSourceDestroyed, &id);
        EXPECT_EQ(app->GetMainWindow()->GetKDXInterface(id), nullptr) << "unplugging deletes the logic";
        brain->RemoveSource(id);
    }
}

TEST_F(TessaroWindowGuiTest, TheRefreshFollowsTheChannelsTheOutputsWaveformAndTheInterfacesState) {
    GKDXTessaroInterface* logic = Connect();
    ASSERT_NE(logic, nullptr);
    brain->Message(kMsgKDXEnableLiveReadouts, nullptr);
    PutSensor(L"TMP", 1, 21.5);
    PutSensor(L"FRC", 2, -0.75);
    PutSensor(L"MD", 5, 1.25);
    for (const SForm& form : kForms) {
        SCOPED_TRACE(form.name);
        std::unique_ptr<Window> window = form.make(*logic);
        window->Show();
        RunMainLoopFor(50);
        SaveScreenShot(std::string("tessaro_window_") + form.name);
        // Read and not assumed, since it differs between the passes: the full form's pass ends
        // with waveform -1, and the small form starts from that.
        const int32_t first = source->GetAnalogOutSettings().m_waveform;
        EXPECT_EQ(ShowsOutputOff(*window), first < 1 || first > 6) << "as first shown";
        // Channel 1 has its name in 2336 + 1 and its reading in 2453 + 1. Channel 3, at 2339 and
        // 2456, has no sensor and must show empty texts.
        EXPECT_EQ(Text(*window, 2337), "Temperature Probe");
        EXPECT_EQ(Text(*window, 2454), "21.5 °C");
        EXPECT_EQ(Text(*window, 2339), "");
        EXPECT_EQ(Text(*window, 2456), "");

        // The analog output's waveform shows its one picture; off or out of range, none.
        const struct {
            int32_t waveform;
            int32_t shown; // 0: none
        } waves[] = {{3, 1327}, {1, 1325}, {6, 1330}, {0, 0}, {7, 0}, {-1, 0}};
        for (const auto& w : waves) {
            SCOPED_TRACE(w.waveform);
            // The settings are fetched, changed in one field and handed back whole, so the
            // output's other settings stay as they were.
            SAnalogOutSettings settings = source->GetAnalogOutSettings();
            settings.m_waveform = w.waveform;
            source->SetAnalogOutSettings(settings);
            window->UpdateControls();
            // The picture's ID is 1324 plus the waveform, so 3 shows 1327 alone. With 0 as the
            // expected ID no k matches, and all six must be hidden.
            for (int32_t k = 1; k <= 6; ++k)
                EXPECT_EQ(Visible(*window, 1324 + k), 1324 + k == w.shown) << k;
            // Without a picture the caption stands beside the output's off text, never beside nothing.
            EXPECT_EQ(ShowsOutputOff(*window), w.shown == 0);
        }

        // The enhanced-timing box shows the source's flag; clicked, the source takes its state.
        source->SetEnhancedTiming(true);
        window->UpdateControls();
        auto* timing = ControlAs<LXWidgetTriStateCheck>(*window, 2174);
        ASSERT_NE(timing, nullptr);
        EXPECT_TRUE(timing->get_active());
        // A toggle button signals a change while set_active runs, so the source can be read on the
        // next line without a turn of the main loop. The check above matters here: setting a state
        // the box already has would signal nothing.
        timing->set_active(false);
        EXPECT_FALSE(source->GetEnhancedTiming());

        // A collection or a firmware update takes the channels, Identify and the box; only a
        // collection takes the lists too.
        const struct { bool collecting, updating; } states[] = {{true, false}, {false, true}, {false, false}};
        // The last state, with neither running, shows that the controls come back, and leaves
        // brain and source free for the next form.
        for (const auto& s : states) {
            SCOPED_TRACE(s.collecting);
            brain->SetCollecting(s.collecting);
            source->SetFirmwareUpdating(s.updating);
            window->UpdateControls();
            const bool free = !s.collecting && !s.updating;
            // 1425 and 1430 stand for the row of channel buttons by its first and last member.
            for (int32_t id : {1425, 1430, 2156, 2174})
                EXPECT_EQ(Sensitive(*window, id), free) << id;
            EXPECT_EQ(Sensitive(*window, 2195), !s.collecting);
            EXPECT_EQ(Sensitive(*window, 2196), !s.collecting);
        }
        window->hide();
    }
}

TEST_F(TessaroWindowGuiTest, TheCloseBoxHidesTheWindowThroughItsLogicAndShowingBringsItBack) {
    const struct {
        int32_t width, height;
        const char* form;
    } sizes[] = {{1280, 1000, "full"}, {400, 300, "small"}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.form);
        window->Resize(size.width, size.height);
        RunMainLoopFor(20);
        // The interface of the first size stays connected during the second. The new one has a
        // logic of its own, so the host makes a window for it at the new size.
        GKDXTessaroInterface* logic = Connect();
        ASSERT_NE(logic, nullptr);
        auto* shown = dynamic_cast<Window*>(host.WindowOf(*logic));
        ASSERT_NE(shown, nullptr);
        logic->ShowWindow();
        RunMainLoopFor(50);
        ASSERT_TRUE(logic->OSIsWindowVisible());
        // The window manager's close box, then Escape: both end in the window's delete event.
        for (const char* how : {"close box", "Escape"}) {
            SCOPED_TRACE(how);
            if (how[0] == 'c') {
                // GTK finds the widget an event is for through the event's window, which exists
                // only once the widget is realized; the window must therefore be on screen before
                // this. If nothing handled the delete event, GTK would destroy the window, and
                // showing it again would fail.
                GdkEventAny event{};
                event.type = GDK_DELETE;
                event.window = shown->get_window()->gobj();
                gtk_main_do_event(reinterpret_cast<GdkEvent*>(&event));
            } else {
                // GtkDialog binds Escape to its "close" signal, whose default handler sends the
                // dialog a delete event. Emitting the signal follows that path without needing the
                // keyboard focus.
                g_signal_emit_by_name(G_OBJECT(shown->gobj()), "close");
            }
            RunMainLoopFor(50);
            EXPECT_FALSE(shown->get_visible());
            EXPECT_FALSE(logic->OSIsWindowVisible());
            // The same window comes back, whole, when it is shown again.
            logic->ShowWindow();
            RunMainLoopFor(50);
            // Comparing pointers tells a window that was hidden from one that was destroyed and
            // built anew.
            EXPECT_EQ(host.WindowOf(*logic), shown);
            EXPECT_TRUE(shown->get_visible());
            EXPECT_TRUE(logic->OSIsWindowVisible());
            EXPECT_NE(shown->GetControl(1425), nullptr);
        }
        logic->HideWindow();
    }
}

TEST_F(TessaroWindowGuiTest, HelpWaitsWhileTheWindowChangesItsControlsTheTimingBoxDoesNot) {
    GKDXTessaroInterface* logic = Connect();
    ASSERT_NE(logic, nullptr);
    for (const SForm& form : kForms) {
        SCOPED_TRACE(form.name);
        std::unique_ptr<Window> window = form.make(*logic);
        auto* timing = ControlAs<LXWidgetTriStateCheck>(*window, 2174);
        ASSERT_NE(timing, nullptr);
        for (int32_t depth : {1, 0}) {
            SCOPED_TRACE(depth);
            // Set by hand to stand for a window in the middle of changing its own controls. Depth
            // 1 comes first and 0 last, so the window is back to normal when it is destroyed.
            window->m_suppressionDepth = depth;
            OSDisplayHTMLHelpPage(kHelpTopicHideButton);
            Click(*window, LXDialog::kHelpButtonID);
            // Another topic was requested just before the click. At depth 1 it must still be the
            // last one, which shows that the click did nothing; at depth 0 the window's own topic,
            // 90, replaces it.
            EXPECT_EQ(OSLastHelpTopic(), depth == 0 ? 90u : kHelpTopicHideButton);
            // The box passes its state on in either case.
            source->SetEnhancedTiming(timing->get_active());
            // Source and box agree before this, so they can only agree afterwards if the box has
            // passed the new state on.
            timing->set_active(!timing->get_active());
            EXPECT_EQ(source->GetEnhancedTiming(), timing->get_active());
        }
    }
}

TEST_F(TessaroWindowGuiTest, EnableControlsSwitchesExactlyTheChannelsButtonsListsAndTimingBox) {
    GKDXTessaroInterface* logic = Connect();
    ASSERT_NE(logic, nullptr);
    for (const SForm& form : kForms) {
        SCOPED_TRACE(form.name);
        std::unique_ptr<Window> window = form.make(*logic);
        const std::set<int32_t> switched = SwitchedIDs();
        for (bool enable : {false, true}) {
            window->EnableControls(enable);
            // Goes through every control the window has, so one that is switched without being in
            // the list fails as well.
            for (const auto& [id, widget] : window->m_controls)
                EXPECT_EQ(widget->is_sensitive(), switched.count(id) == 1 ? enable : true) << id;
        }
        // Enabled by the window, Identify is sensitive whatever the last refresh decided.
        source->SetPortType(-1);
        // Without a port the refresh disables Identify. EnableControls(true) does not look at the
        // port and enables it again.
        window->UpdateControls();
        ASSERT_FALSE(Sensitive(*window, 2156));
        window->EnableControls(true);
        EXPECT_TRUE(Sensitive(*window, 2156));
        // The source is shared by both passes, and the small form's checks need Identify sensitive
        // to begin with.
        source->SetPortType(0);
    }
}

TEST_F(TessaroWindowGuiTest, TheSmallFormsFontFactorFallsBackToFourFifthsAndIsReadOncePerRun) {
    // The factor for what the resource holds: the fonts pinned for the tests are 10 points.
    const struct {
        const wchar_t* text;
        int32_t pangoUnits;
    } cases[] = {{L"", 8192},   {L"0.8", 8192}, {L"0.5", 5120}, {L"0", 8192},
                 {L"-1", 8192}, {L"abc", 8192}, {L"nan", 8192}, {L"inf", 8192}};
    for (const auto& c : cases) {
        // Pango counts 1024 units to a point, so 10 points are 10240 and a factor of 0.5 gives
        // 5120. Zero, negative and non-finite factors fall back to 0.8, which gives 8192.
        const double factor = LXKDXTessaroInterfaceWindowSmallDlg::FontScaleFrom(StringToDouble(c.text));
        EXPECT_EQ(static_cast<int32_t>(std::trunc(10240 * factor)), c.pangoUnits) << WideToUTF8String(c.text);
    }

    GKDXTessaroInterface* logic = Connect();
    ASSERT_NE(logic, nullptr);
    // Must be read before the resource is replaced below: the first reading is kept for the rest
    // of the run. If 0.25 got through, the size would be 2560.
    const double factor = LXKDXTessaroInterfaceWindowSmallDlg::GetFontScale();
    const int32_t scaled = static_cast<int32_t>(std::trunc(10240 * factor));
    // A later change of the resource does not reach windows built afterwards.
    StReplaceKeyText changed(L"IDSX_TESSARO_OMBRIX_SMALLSCREEN_FONT_SCALE", L"0.25");
    // Captures only while the window is built, which is when the scaling writes its notes.
    testing::internal::CaptureStderr();
    LXKDXTessaroInterfaceWindowSmallDlg window(*logic);
    const std::string notes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LXKDXTessaroInterfaceWindowSmallDlg::GetFontScale(), factor);

    // The 25 controls whose text the scaling reaches; the other 15 each leave a note.
    std::set<int32_t> reached = {2163, 2782, 2156, 2630, 2643, 2174, 2175};
    // Seven single controls and three for each n give 25. The 15 left over are six channel
    // buttons, six waveform pictures, the two lists and 2153.
    for (int32_t n = 1; n <= 6; ++n)
        reached.insert({2632 + n, 2336 + n, 2453 + n});
    for (const auto& [id, widget] : window.m_controls) {
        // Finds the label that carries a control's text. Frame has to be tested before Bin,
        // because a frame is a bin too and its child is its content, not its caption. Buttons and
        // check boxes hold their label as the child; a plain label is used as it is.
        Gtk::Widget* text = widget;
        if (auto* frame = dynamic_cast<Gtk::Frame*>(widget))
            text = frame->get_label_widget();
        else if (auto* bin = dynamic_cast<Gtk::Bin*>(widget))
            text = bin->get_child();
        auto* label = dynamic_cast<Gtk::Label*>(text);
        // The modifier style holds only what was set on this very widget. A font that comes from
        // the theme or a parent leaves the size at 0, which is what the controls out of the
        // scaling's reach must show.
        const int size = label != nullptr ? label->get_modifier_style()->get_font().get_size() : 0;
        EXPECT_EQ(size, reached.count(id) == 1 ? scaled : 0) << id;
    }
    size_t lines = 0;
    for (size_t at = notes.find("Scaling LXWidgetSensorList TBD\n"); at != std::string::npos;
         at = notes.find("Scaling LXWidgetSensorList TBD\n", at + 1))
        ++lines;
    EXPECT_EQ(lines, 15u) << notes;
    EXPECT_EQ(notes.find("Scaling Gtk::Entry"), std::string::npos);
}

TEST_F(TessaroWindowGuiTest, TheInterfacesPictureShowsTheWindowThroughItsBlack) {
    GKDXTessaroInterface* logic = Connect();
    ASSERT_NE(logic, nullptr);
    LXKDXTessaroInterfaceWindowDlg window(*logic);
    Gtk::Image& picture = window.GetInterfacePicture();
    ASSERT_EQ(picture.get_storage_type(), Gtk::IMAGE_PIXBUF);
    Glib::RefPtr<Gdk::Pixbuf> pixels = picture.get_pixbuf();
    ASSERT_TRUE(pixels->get_has_alpha());
    EXPECT_EQ(SizeRequest(picture), std::make_pair(pixels->get_width(), pixels->get_height()));
    const auto alphaAt = [&](int x, int y) {
        // Rows are rowstride bytes apart, which may be more than width times channels. Alpha is
        // the fourth byte of a pixel, so this offset is valid only with an alpha channel, asserted
        // above.
        return pixels->get_pixels()[y * pixels->get_rowstride() + x * pixels->get_n_channels() + 3];
    };
    EXPECT_EQ(alphaAt(0, 0), 0) << "the black corner";
    EXPECT_EQ(alphaAt(pixels->get_width() / 2, pixels->get_height() / 2), 255) << "the case";
    // The waveform pictures keep their black.
    auto* wave = ControlAs<Gtk::Image>(window, 1325);
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->get_pixbuf()->get_has_alpha());

    // On screen the window's background shows at the picture's corner, at (402, 26) of the area.
    window.Show();
    // The window has to be mapped and its pending drawing finished before a pixel is read back
    // from it.
    RunMainLoopFor(50);
    gdk_window_process_all_updates();
    Gtk::Widget* area = picture.get_parent();
    ASSERT_NE(area, nullptr);
    Glib::RefPtr<Gdk::Window> drawn = area->get_window();
    // A container without a window of its own draws into its parent's, so its origin there is
    // added to the picture's position.
    const Gtk::Allocation at = area->get_allocation();
    // Copies a single pixel into a new pixbuf, which the caller has to release.
    GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, drawn->gobj(), nullptr, at.get_x() + 402,
                                                   at.get_y() + 26, 0, 0, 1, 1);
    ASSERT_NE(shot, nullptr);
    const guchar* rgb = gdk_pixbuf_get_pixels(shot);
    const Gdk::Color background = window.get_style()->get_bg(Gtk::STATE_NORMAL);
    // Gdk::Color has 16 bits for each component and the pixbuf 8, so the high byte is compared:
    // 0xD6D6 becomes 0xD6.
    EXPECT_EQ(rgb[0], background.get_red() >> 8);
    EXPECT_EQ(rgb[1], background.get_green() >> 8);
    EXPECT_EQ(rgb[2], background.get_blue() >> 8);
    g_object_unref(shot);
    window.hide();
}

TEST_F(TessaroWindowGuiTest, AMissingOrDamagedPictureLeavesAnEmptyImageAndATrace) {
    GKDXTessaroInterface* logic = Connect();
    ASSERT_NE(logic, nullptr);
    guipicture::WithPictureMissingThenDamaged("res/Tessaro.bmp", [&] {
        TraceCapture traces;
        // Built inside the callback, because the picture is loaded during construction and the
        // file must be missing or damaged at that moment.
        LXKDXTessaroInterfaceWindowDlg window(*logic);
        EXPECT_EQ(window.GetInterfacePicture().get_storage_type(), Gtk::IMAGE_EMPTY);
        // -1 by -1 is GTK's value for no size request, so the empty image reserves no space of its
        // own.
        EXPECT_EQ(SizeRequest(window.GetInterfacePicture()), std::make_pair(-1, -1));
        EXPECT_NE(traces.Text().find(L"Missing bitmap for: "), std::wstring::npos);
        // The control is entered even without a picture, so a lookup by its ID still finds a
        // widget.
        EXPECT_EQ(window.GetControl(2173), &window.GetInterfacePicture());
    });
}
