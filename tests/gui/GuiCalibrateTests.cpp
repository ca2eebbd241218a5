// The sensor calibration window under Xvfb, opened through the brain's calibrate command on stand-in
// sources whose live readings the tests feed: the first page and how often it is filled, help by page,
// OK, Cancel, closing and page switches during a live calibration, a two-point live calibration, six
// sensors scrolled, the equation page's Apply, the storage choice, and a look at every page.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiShellFixture.h"

#include "LiveReadoutSource.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"
#include "collect/brain/GCollectHost.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GHelpTopics.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "dialogs/sensors/SBurnSmartSensorRecord.h"

#include <glib-object.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using Live = GCalibrateLivePanel;
using Eqn = GCalibrateEquationPanel;
using Info = GCalibrateSensorInfoPanel;

// Lets GTK draw what the logic rewrote, then saves the screen.
void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

// A stand-in source whose channel holds a smart sensor's memory record; what is written to it is kept.
class MemorySource : public LiveReadoutSource {
public:
    using LiveReadoutSource::LiveReadoutSource;
    // Hands back the whole record whichever channel is asked for, so all channels of this source
    // share one memory. The 0 is the success value that a test checks after ReadDDSMemory.
    int32_t KDXReadSensorDDSMemoryBlock(int32_t, DDSRecord& bytes, int32_t) override {
        bytes = memory;
        return 0;
    }
    // Keeps each write twice: in the list, so a test can prove that nothing was written, and as
    // the new memory, so a later read returns what was last written.
    int32_t KDXWriteSensorDDSMemoryBlock(int32_t, const DDSRecord& bytes, GProgressMonitor*,
                                         int32_t) override {
        written.push_back(bytes);
        memory = bytes;
        return 0;
    }
    // Byte 1 of the record serves as the sensor's automatic ID. A zero there answers false, though
    // autoID is still set, to 0; the pointer has to be valid in both cases.
    bool QueryChannelForID(int32_t, int32_t* autoID) override {
        *autoID = memory[1];
        return memory[1] != 0;
    }
    // Starts as all zeros, so the channel reports no ID until a test loads a record.
    DDSRecord memory{};
    std::vector<DDSRecord> written;
};

// A memory record from a fixture of hexadecimal bytes ('#' starts a comment line).
DDSRecord ReadMemoryFixture(const std::string& name) {
    std::istringstream text(ReadTestFile(FixturePath("sensors/dds/" + name)));
    DDSRecord record{};
    size_t count = 0;
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // A second stream per line keeps a token that is not hexadecimal from stopping the whole
        // file: it ends only its own line, and the byte count below then shows the gap.
        std::istringstream bytes(line);
        unsigned value = 0;
        // Reads into an unsigned because extracting into a uint8_t would take a single character
        // instead of a number. The line "0A ff" gives 10 and 255. The size test keeps surplus
        // bytes from being stored past the record's end.
        while (bytes >> std::hex >> value && count < record.size())
            record[count++] = static_cast<uint8_t>(value);
    }
    EXPECT_EQ(count, record.size()) << name;
    return record;
}

// Counts the keep-awake requests.
class KeepAwakeHost : public GCollectHost {
public:
    // The two counters are compared with each other and not with fixed numbers, because they go on
    // adding up over all the dialogs of a test. Equal means no request is open; prevented one
    // ahead of allowed means one is.
    void PreventSleep() override { ++prevented; }
    void AllowSleep() override { ++allowed; }
    int prevented = 0;
    int allowed = 0;
};

// The rows put into every tree model while alive, to count how often a pop-up list was filled.
class StRecordRowsInserted {
public:
    StRecordRowsInserted() {
        // Holding a reference loads the interface type, which registers its signals. Without it
        // the lookup on the next line could return 0 when no tree model has been used yet.
        fInterface = g_type_default_interface_ref(GTK_TYPE_TREE_MODEL);
        fSignal = g_signal_lookup("row-inserted", GTK_TYPE_TREE_MODEL);
        // An emission hook sees the signal from every instance, so models created later are
        // counted without connecting to them. It is given the address of fModels, so this object
        // has to stay where it is until the destructor removes the hook.
        fHook = g_signal_add_emission_hook(fSignal, 0, &Hook, &fModels, nullptr);
    }
    ~StRecordRowsInserted() {
        // The hook goes first: it writes into fModels, which dies with this object, and its signal
        // belongs to the interface released next.
        g_signal_remove_emission_hook(fSignal, fHook);
        g_type_default_interface_unref(fInterface);
    }
    // A copy would remove the same hook a second time, while the hook went on filling the first
    // object's vector.
    StRecordRowsInserted(const StRecordRowsInserted&) = delete;
    StRecordRowsInserted& operator=(const StRecordRowsInserted&) = delete;
    // How often the combo box's list was filled: the rows put in over the rows it holds.
    int Fills(Gtk::Widget* widget) const {
        // Anything that is not a combo box, or has no rows, counts as 0 fills; this also keeps the
        // division below from dividing by zero.
        auto* combo = dynamic_cast<Gtk::ComboBox*>(widget);
        if (combo == nullptr || !combo->get_model() || combo->get_model()->children().empty())
            return 0;
        // The recorded pointers are only compared, not followed, so it does not matter if some of
        // those models are gone by now.
        const void* model = combo->get_model()->gobj();
        int rows = 0;
        for (const void* each : fModels)
            rows += each == model ? 1 : 0;
        // Works when each fill puts in the same number of rows into the same model. A list of 4
        // rows with 8 recorded insertions was filled 2 times; a partial refill is rounded down, so
        // 7 insertions would give 1.
        return rows / int(combo->get_model()->children().size());
    }

private:
    static gboolean Hook(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
        // The first value of an emission is the instance that sent it, here the tree model; the
        // path and the iterator that follow are not needed.
        if (count > 0)
            static_cast<std::vector<const void*>*>(data)->push_back(g_value_get_object(&values[0]));
        // TRUE keeps the hook installed. FALSE would remove it after the first row, and the
        // destructor would then remove a hook that no longer exists.
        return TRUE;
    }
    gpointer fInterface = nullptr;
    guint fSignal = 0;
    gulong fHook = 0;
    std::vector<const void*> fModels;
};

// Runs the calibrate command against sources the test controls. A test connects sensors with
// Sensor, then passes Calibrate a play that acts on the shown window and has to end it. Results
// are usually captured by reference in the play and checked after Calibrate returns.
class CalibrateWindowTest : public ShellTest {
protected:
    void SetUp() override {
        // The base set-up comes first because app is used below. The responder and the host that
        // were in place are kept, so that TearDown can put them back.
        ShellTest::SetUp();
        RegisterDialogWindows();
        previousResponder = SetDialogResponder(RunShellDialog);
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        previousHost = SetCollectHost(&host);
        brain->FindOrCreateLatestDataSet();
        source = AddSource();
    }
    void TearDown() override {
        // Undoes SetUp backwards: the sensors go while the counting host is still installed, then
        // the earlier host returns, since the counting one is a member of this fixture and dies
        // with it.
        brain->DeleteAllSensors();
        SetCollectHost(previousHost);
        SetDialogResponder(previousResponder);
        ShellTest::TearDown();
    }
    LiveReadoutSource* AddSource() {
        // Ownership moves to the brain, so the returned pointer is only borrowed. The cast is
        // sound because the object was created as this very type in the same expression.
        return static_cast<LiveReadoutSource*>(brain->AddSource(std::make_unique<LiveReadoutSource>(brain)));
    }
    // A catalogue sensor on the channel, as connecting it does.
    GKDXSensor* Sensor(LiveReadoutSource* on, int32_t channel, const wchar_t* idName = L"Voltage10V") {
        // Connecting only tells whether it worked, so the sensor is then looked up by its channel
        // among those of the source. The check is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value; a failed lookup returns null.
        EXPECT_TRUE(brain->ConnectSensorToChannel(on->GetID(), channel, idName, 0, false));
        for (GKDXSensor* sensor : brain->GetSensorPtrVector(std::wstring(), on->GetID()))
            if (sensor->GetChannelIndex() == channel)
                return sensor;
        ADD_FAILURE() << "no sensor on channel " << channel;
        return nullptr;
    }
    // Runs the brain's calibrate command on the channel; the play gets the shown window.
    void Calibrate(LiveReadoutSource* on, int32_t channel, std::function<void(LXCalibrateDlg&)> play,
                   int32_t message = kMsgKDXCalibrateSensor) {
        // The play has to be registered before the command is sent, because the dialog runs inside
        // Message. The callers read what the play recorded right after this returns.
        WhenShown<LXCalibrateDlg>(std::move(play));
        SourceChannel place{on->GetID(), channel};
        brain->Message(message, &place);
    }
    // The live timer's tick, as the main loop would give it.
    static void Tick(LXCalibrateDlg& dialog) {
        // Firing by hand makes a reading deterministic: one Feed and one Tick give one readout,
        // with no waiting for real time. The cast is needed because the logic is reached here only
        // through const access.
        const_cast<GKRXTimer&>(dialog.GetLogic().LivePanel().GetTimer()).Fire();
    }
    static void Type(LXCalibrateDlg& dialog, int32_t id, const char* text) {
        Gtk::Entry* entry = ControlAs<Gtk::Entry>(dialog, id);
        // A failure here leaves only this helper, not the calling test, so the steps after the
        // call still run.
        ASSERT_NE(entry, nullptr) << id;
        // Setting the text emits the entry's change signal, so the window reacts before this
        // returns and the caller can check the buttons at once.
        entry->set_text(text);
    }
    static std::string Text(LXCalibrateDlg& dialog, int32_t id) {
        std::wstring text;
        dialog.GetControlText(id, text);
        return WideToUTF8String(text);
    }
    static bool Sensitive(LXCalibrateDlg& dialog, int32_t id) {
        // Takes the containers into account too: a control inside a greyed group counts as greyed.
        return dialog.GetControlWidget(id)->is_sensitive();
    }
    static bool Shown(LXCalibrateDlg& dialog, int32_t id) {
        // Reads the widget's own flag and not that of its parents, so a row hidden by the logic
        // can be told from one that merely sits on a page not in front.
        return dialog.GetControlWidget(id)->get_visible();
    }
    // Nothing of a live calibration is left running.
    void ExpectStopped(LXCalibrateDlg& dialog, const char* when) {
        SCOPED_TRACE(when);
        const Live& live = dialog.GetLogic().LivePanel();
        EXPECT_FALSE(live.IsCalibrating());
        // Asks only that the timer is not running; whichever other state it rests in is accepted.
        EXPECT_NE(live.GetTimer().GetState(), GKRXTimer::kRunning);
        // Looks at the fixture's first source, so this helper and StartLive fit only dialogs
        // opened on that one.
        EXPECT_FALSE(source->IsLive());
        EXPECT_EQ(host.allowed, host.prevented);
    }
    void StartLive(LXCalibrateDlg& dialog) {
        Click(dialog, Live::kCalibrateNow);
        EXPECT_TRUE(dialog.GetLogic().LivePanel().IsCalibrating());
        EXPECT_EQ(dialog.GetLogic().LivePanel().GetTimer().GetState(), GKRXTimer::kRunning);
        EXPECT_TRUE(source->IsLive());
        // Exactly one keep-awake request may be open while the calibration runs, however many
        // earlier runs of the same test were already balanced.
        EXPECT_EQ(host.prevented, host.allowed + 1);
    }

    GKDXBrain* brain = nullptr;
    LiveReadoutSource* source = nullptr;
    KeepAwakeHost host;
    GCollectHost* previousHost = nullptr;
    DialogResponder previousResponder;
};

} // namespace

// ---- The frame.

TEST_F(CalibrateWindowTest, TheFirstPageIsShownAndFilledAsOftenAsItsSwitchAsks) {
    LiveReadoutSource* offline = AddSource();
    offline->GoOffline();
    Sensor(source, 1);
    Sensor(offline, 1);
    const struct {
        const char* what;
        LiveReadoutSource* on;
        int32_t message;
        int32_t page;
        int info;     // fills of the information page's list
        int equation; // fills of the equation page's list
    } cases[] = {
        // Page 0 is the notebook's page from the start: no switch, one fill.
        {"information", source, kMsgKDXCalibrateSensorFirstForm, kCalibratePageInfo, 1, 0},
        // Another page: the switch fills it, then the first fill again.
        {"equation (an offline source)", offline, kMsgKDXCalibrateSensor, kCalibratePageEquation, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Created before the window, so that rows put in while it is being built are counted as
        // well. For the equation case, a list of 3 entries would have 6 insertions, which Fills
        // reports as 2.
        auto rows = std::make_unique<StRecordRowsInserted>();
        // An impossible page number, so the comparison after the dialog fails if the play did not
        // run.
        int shown = -1;
        std::string title;
        Calibrate(
            c.on, 1,
            [&](LXCalibrateDlg& dialog) {
                shown = dialog.GetCurrentPage();
                title = dialog.get_title();
                EXPECT_EQ(rows->Fills(dialog.GetControlWidget(Info::kCalibrations)), c.info);
                EXPECT_EQ(rows->Fills(dialog.GetControlWidget(Eqn::kCalibrations)), c.equation);
                EXPECT_EQ(rows->Fills(dialog.GetControlWidget(Live::kCalibrations)), 0);
                // Removes the hook before Cancel, so nothing that happens while the window closes
                // is recorded.
                rows.reset();
                Click(dialog, LXDialog::kCancelButtonID);
            },
            c.message);
        EXPECT_EQ(shown, c.page);
        EXPECT_EQ(title, WideToUTF8String(GetStringByKey(L"IDSX_CALIBRATION_DIALOG_TITLE")));
    }
}

TEST_F(CalibrateWindowTest, HelpOpensTheTopicOfThePageShown) {
    Sensor(source, 1);
    // Replaces the opener with one that does nothing, so Help only records its topic; the earlier
    // opener is put back after the dialog.
    const HelpPageOpener before = SetHelpPageOpener([](const std::wstring&) {});
    std::vector<uint32_t> topics;
    Calibrate(source, 1, [&](LXCalibrateDlg& dialog) {
        // Goes through all the pages by index, so adding a page makes the list of topics longer
        // and the comparison below fails until its topic is entered. Help also has to leave the
        // window open, as the next round clicks in it again.
        for (int32_t page = 0; page < GCalibrateDlg::kPageCount; ++page) {
            dialog.SetCurrentPage(page);
            Click(dialog, LXDialog::kHelpButtonID);
            topics.push_back(OSLastHelpTopic());
        }
        Click(dialog, LXDialog::kCancelButtonID);
    });
    SetHelpPageOpener(before);
    EXPECT_EQ(topics, (std::vector<uint32_t>{80, 81, 83, 84}));
}

TEST_F(CalibrateWindowTest, OKDuringALiveCalibrationAsksAndNoEndsIt) {
    Sensor(source, 1);
    StScriptMessageBoxes boxes({-8, -9}); // Yes (go on calibrating), then No
    bool stillShown = false;
    bool stillRunning = false;
    Calibrate(source, 1, [&](LXCalibrateDlg& dialog) {
        EXPECT_EQ(dialog.GetCurrentPage(), kCalibratePageLive);
        StartLive(dialog);
        Click(dialog, LXDialog::kOKButtonID);
        // Gives the main loop time to carry out a close, so that a window still visible afterwards
        // really did refuse the OK.
        RunMainLoopFor(20);
        stillShown = dialog.get_visible();
        stillRunning = dialog.GetLogic().LivePanel().IsCalibrating() && source->IsLive();
        // Connected only after the first OK, when the calibration must still be running. The
        // handler examines the dialog as it responds, because the reference is not to be used once
        // the play's window has ended.
        dialog.signal_response().connect([&dialog, this](int) { ExpectStopped(dialog, "No"); });
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(stillShown);
    EXPECT_TRUE(stillRunning);
    // One question for each OK; the check also shows that ending the calibration with No asks
    // nothing more.
    ASSERT_EQ(boxes.Requests().size(), 2u);
    for (const SMessageBoxRequest& request : boxes.Requests())
        EXPECT_EQ(request.message, GetStringByKey(L"IDSX_LIVE_CAL_IN_PROGRESS_WARNING"));
    EXPECT_FALSE(source->IsLive());
    EXPECT_EQ(host.allowed, host.prevented);
}

TEST_F(CalibrateWindowTest, CancelClosingAndAPageSwitchEndALiveCalibrationWithoutAsking) {
    Sensor(source, 1);
    const struct {
        const char* what;
        std::function<void(LXCalibrateDlg&)> leave;
    } cases[] = {
        {"Cancel", [](LXCalibrateDlg& d) { Click(d, LXDialog::kCancelButtonID); }},
        {"closing the window", [](LXCalibrateDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); }},
        {"another page", [](LXCalibrateDlg& d) { d.SetCurrentPage(kCalibratePageEquation); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh recorder with no scripted answers for each case: leaving must not bring up a
        // message box, which is checked through the empty request list below.
        StScriptMessageBoxes boxes;
        bool switched = false;
        Calibrate(source, 1, [&](LXCalibrateDlg& dialog) {
            StartLive(dialog);
            dialog.signal_response().connect([&dialog, this](int) { ExpectStopped(dialog, "at the end"); });
            c.leave(dialog);
            // Cancel and closing leave the live page current, so only the page switch enters this
            // branch. That case has not ended the dialog yet and has to cancel it here.
            if (dialog.GetCurrentPage() == kCalibratePageEquation) {
                switched = true;
                ExpectStopped(dialog, "after the switch");
                // Back on the live page it starts idle.
                dialog.SetCurrentPage(kCalibratePageLive);
                EXPECT_EQ(Text(dialog, Live::kCalibrateNow),
                          WideToUTF8String(GetStringByKey(L"IDSX_CALIBRATE_NOW")));
                Click(dialog, LXDialog::kCancelButtonID);
            }
        });
        // Makes sure the branch above ran for the page switch and for no other case; otherwise its
        // checks could be skipped without notice.
        EXPECT_EQ(switched, std::string(c.what) == "another page");
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_FALSE(source->IsLive());
        EXPECT_EQ(host.allowed, host.prevented);
    }
}

// ---- The live page.

TEST_F(CalibrateWindowTest, TwoKeptReadingsCalibrateALinearSensorAfterOK) {
    GKDXSensor* sensor = Sensor(source, 1);
    const std::string volts = WideToUTF8String(GetStringByKey(L"IDSX_SENSORMAP_UNITS_VOLTS"));
    std::vector<std::string> readouts;
    Calibrate(source, 1, [&](LXCalibrateDlg& dialog) {
        // One sensor takes up one row, so the second row's check box and the scroll bar have to
        // stay hidden.
        EXPECT_TRUE(Shown(dialog, Live::kFirstGroup + 1));
        EXPECT_FALSE(Shown(dialog, Live::kFirstGroup + 2));
        EXPECT_FALSE(Shown(dialog, Live::kScroll));
        EXPECT_FALSE(Shown(dialog, Live::kFirstSensorCheck + 1));
        // The insert-symbol button follows the units field, closed while idle.
        EXPECT_FALSE(Sensitive(dialog, Live::kUnits));
        EXPECT_FALSE(Sensitive(dialog, Live::kInsertSymbol));
        StartLive(dialog);
        EXPECT_TRUE(Sensitive(dialog, Live::kUnits));
        EXPECT_TRUE(Sensitive(dialog, Live::kInsertSymbol));
        const struct {
            double raw;
            const char* known;
        } points[] = {{1.0, "0"}, {2.0, "10"}};
        // The index picks both the value field and its Keep button, so the first reading goes into
        // the first pair and the second into the next.
        for (int32_t k = 0; k < 2; ++k) {
            // The value has to be fed before the tick, since the tick is what brings it into the
            // readout.
            source->Feed(1, {points[k].raw});
            Tick(dialog);
            readouts.push_back(Text(dialog, Live::kFirstReadout));
            EXPECT_TRUE(Shown(dialog, Live::kFirstReadout));
            // Text that is no number keeps the button closed. The valid value typed next opens it
            // and also makes it the default button, so that Enter would keep the reading.
            Type(dialog, Live::kFirstValue + k, "ten");
            EXPECT_FALSE(Sensitive(dialog, Live::kFirstKeep + k));
            Type(dialog, Live::kFirstValue + k, points[k].known);
            EXPECT_TRUE(Sensitive(dialog, Live::kFirstKeep + k));
            EXPECT_TRUE(dialog.GetControlWidget(Live::kFirstKeep + k)->has_default());
            if (k == 0)
                Shoot("calibrate-live-running");
            Click(dialog, Live::kFirstKeep + k);
        }
        // The second kept reading completes the calibration by itself; no click on a stop button
        // is made.
        EXPECT_FALSE(dialog.GetLogic().LivePanel().IsCalibrating());
        ExpectStopped(dialog, "completed");
        EXPECT_FALSE(Shown(dialog, Live::kFirstReadout));
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_EQ(readouts, (std::vector<std::string>{"1.00 " + volts, "2.00 " + volts}));
    // Read after the dialog has ended with OK. The points (1, 0) and (2, 10) give the slope (10 -
    // 0) / (2 - 1) = 10 and the intercept 0 - 10 * 1 = -10, with the intercept stored first.
    const std::vector<double> now = sensor->GetCalibrationCoefficients();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_NEAR(now[0], -10.0, 1e-9);
    EXPECT_NEAR(now[1], 10.0, 1e-9);
}

// The live page's calibration list is as wide as its longest entry needs; the units caption, field and
// symbol button stay after it, inside the page. Both symbol buttons show their icon.
TEST_F(CalibrateWindowTest, TheLiveCalibrationListFitsItsLongestEntry) {
    Sensor(source, 1);
    Calibrate(source, 1, [&](LXCalibrateDlg& dialog) {
        // The casts give both ids one type, which the braced list needs because the constants come
        // from two different panels.
        for (int32_t id : {int32_t(Live::kInsertSymbol), int32_t(Eqn::kInsertSymbol)}) {
            auto* button = ControlAs<Gtk::Button>(dialog, id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_NE(button->get_image(), nullptr) << id;
        }
        const std::vector<std::wstring> entries = {L"Potential V Built-in calibration",
                                                   L"Temperature (degrees Celsius) Built-in calibration"};
        // The first round shows the short entry alone and the second adds the long one, so the
        // list has to grow with its contents while the window is open.
        for (size_t shown = 1; shown <= entries.size(); ++shown) {
            const std::vector<std::wstring> items(entries.begin(), entries.begin() + long(shown));
            dialog.SetPopupItems(Live::kCalibrations, items, std::wstring(), 0);
            // Allocations are set only when GTK lays the window out, so the loop has to run before
            // they are read.
            RunMainLoopFor(50);
            // A separate combo box with the same entries tells the width needed under the current
            // theme and font, which spares the test any fixed pixel count.
            Gtk::ComboBoxText alone;
            for (const std::wstring& item : items)
                alone.append_text(WideToUTF8String(item));
            alone.show_all();
            const int needed = alone.size_request().width;
            const Gtk::Allocation list = dialog.GetControlWidget(Live::kCalibrations)->get_allocation();
            EXPECT_GE(list.get_width(), needed) << shown;
            const Gtk::Allocation caption = dialog.GetControlWidget(2567)->get_allocation();
            const Gtk::Allocation units = dialog.GetControlWidget(Live::kUnits)->get_allocation();
            const Gtk::Allocation symbol = dialog.GetControlWidget(Live::kInsertSymbol)->get_allocation();
            // Each control has to start at or after the right edge of the one before it: a list at
            // 10 with a width of 200 puts the caption at 210 or further right.
            EXPECT_GE(caption.get_x(), list.get_x() + list.get_width()) << shown;
            EXPECT_GE(units.get_x(), caption.get_x() + caption.get_width()) << shown;
            EXPECT_GE(symbol.get_x(), units.get_x() + units.get_width()) << shown;
            const Gtk::Allocation page =
                dialog.GetControlWidget(Live::kCalibrations)->get_parent()->get_allocation();
            EXPECT_LE(symbol.get_x() + symbol.get_width(), page.get_x() + page.get_width()) << shown;
        }
        Shoot("calibrate-live-long-calibration");
        Click(dialog, LXDialog::kCancelButtonID);
    });
}

TEST_F(CalibrateWindowTest, SixSensorsScrollAndEveryRowKeepsItsSensorsTick) {
    for (int32_t channel = 1; channel <= 6; ++channel)
        Sensor(source, channel);
    Calibrate(source, 1, [&](LXCalibrateDlg& dialog) {
        auto* bar = ControlAs<Gtk::VScrollbar>(dialog, Live::kScroll);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->get_visible());
        std::vector<std::string> names;
        // Taken while the list is at the top, so names[2] and names[3] belong to the third and
        // fourth sensors and can be looked for after scrolling.
        for (int32_t r = 0; r < Live::kRows; ++r)
            names.push_back(Text(dialog, Live::kFirstSensorCheck + r));
        Click(dialog, Live::kFirstSensorCheck + 3); // the fourth sensor joins the dialog's own
        const auto checked = [&dialog](int32_t row) {
            return ControlAs<Gtk::CheckButton>(dialog, Live::kFirstSensorCheck + row)->get_active();
        };
        // At scroll value v, row r shows sensor r + v, counted from 0. Sensors 0 and 3 are ticked,
        // so at 2 only row 1 is (1 + 2 = 3), and at 0 rows 0 and 3 are. Six sensors in four rows
        // leave 6 - 4 = 2 as the largest value, which is where 9 ends up.
        const struct {
            double jump;
            double value;
            std::vector<bool> ticks;
            bool calibrateNow;
        } moves[] = {
            {2.0, 2.0, {false, true, false, false}, true},
            {9.0, 2.0, {false, true, false, false}, true}, // kept within 0..2
            {0.0, 0.0, {true, false, false, true}, true},
        };
        for (const auto& m : moves) {
            SCOPED_TRACE(m.jump);
            gboolean handled = FALSE;
            // This is the signal GTK sends when the user moves the bar; setting the value directly
            // would not send it. A handler that returns TRUE stops GTK's own handling, so handled
            // shows that the window took the move over.
            g_signal_emit_by_name(bar->gobj(), "change-value", GTK_SCROLL_JUMP, m.jump, &handled);
            EXPECT_TRUE(handled);
            EXPECT_EQ(bar->get_value(), m.value);
            std::vector<bool> ticks;
            for (int32_t r = 0; r < Live::kRows; ++r)
                ticks.push_back(checked(r));
            EXPECT_EQ(ticks, m.ticks);
            // The button depends on the ticked sensors and not on the scroll position: it stays
            // open while the first sensor is out of view.
            EXPECT_EQ(Sensitive(dialog, Live::kCalibrateNow), m.calibrateNow);
        }
        // Rows 0 and 1 of the scrolled list show the third and fourth sensors.
        gboolean handled = FALSE;
        g_signal_emit_by_name(bar->gobj(), "change-value", GTK_SCROLL_JUMP, 2.0, &handled);
        EXPECT_EQ(Text(dialog, Live::kFirstSensorCheck + 0), names[2]);
        EXPECT_EQ(Text(dialog, Live::kFirstSensorCheck + 1), names[3]);
        Shoot("calibrate-live-six-sensors");
        Click(dialog, LXDialog::kCancelButtonID);
    });
}

// ---- The equation page.

TEST_F(CalibrateWindowTest, ApplyIsOfferedOnlyWhileEveryShownCoefficientReadsFinite) {
    Sensor(source, 1);         // linear: two coefficients
    Sensor(source, 2, L"TMP"); // Steinhart-Hart in a temperature unit
    // The coefficient is an offset from the first edit field. In the last case 12 is a valid
    // number, yet Apply stays closed because V is no temperature unit for that sensor.
    const struct {
        const char* what;
        int32_t channel;
        int32_t coefficient;
        const char* text;
        const char* units; // null: as shown
        bool apply;
    } cases[] = {
        {"a number", 1, 1, "2.5", nullptr, true},
        {"letters", 1, 1, "abc", nullptr, false},
        {"empty", 1, 0, "", nullptr, false},
        {"not finite", 1, 0, "inf", nullptr, false},
        {"12 with the units V", 2, 0, "12", "V", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool unitsFocused = false;
        Calibrate(source, c.channel, [&](LXCalibrateDlg& dialog) {
            dialog.SetCurrentPage(kCalibratePageEquation);
            // Closed on arrival, before anything is typed, so an open button later on is due to
            // the edit.
            EXPECT_FALSE(Sensitive(dialog, Eqn::kApply));
            EXPECT_FALSE(Shown(dialog, Eqn::kFirstCoefficientEdit + 3));
            EXPECT_FALSE(Shown(dialog, Eqn::kFirstCoefficientLabel + 4));
            if (c.units != nullptr)
                Type(dialog, Eqn::kUnits, c.units);
            // Typed after the units, so the state of Apply is judged with both values in place.
            Type(dialog, Eqn::kFirstCoefficientEdit + c.coefficient, c.text);
            EXPECT_EQ(Sensitive(dialog, Eqn::kApply), c.apply);
            EXPECT_EQ(Sensitive(dialog, Eqn::kApplyExplanation), c.apply);
            // Captured while the window is still there. The focus is expected in the units field
            // only in the case that types units, the one where they are what keeps Apply closed.
            unitsFocused = dialog.GetControlWidget(Eqn::kUnits)->is_focus();
            if (c.apply) {
                Shoot("calibrate-equation");
                Click(dialog, Eqn::kApply);
                // Applying uses up the edit: the button closes again until something else is
                // changed.
                EXPECT_FALSE(Sensitive(dialog, Eqn::kApply));
            }
            Click(dialog, LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(unitsFocused, c.units != nullptr);
    }
}

// ---- The storage page.

TEST_F(CalibrateWindowTest, EveryStorageChoiceReachesTheSensorAfterOK) {
    GKDXSensor* sensor = Sensor(source, 1);
    const struct {
        int32_t id;
        int32_t storage;
    } choices[] = {{2550, 1}, {2548, 2}, {2549, 3}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.storage);
        // Starts from a storage other than the one to be chosen (3 when 1 is wanted, otherwise 1),
        // so a choice that did not reach the sensor cannot pass.
        sensor->SetCalibrationStorage(c.storage == 1 ? 3 : 1);
        std::vector<bool> on;
        Calibrate(
            source, 1,
            [&](LXCalibrateDlg& dialog) {
                EXPECT_EQ(dialog.GetCurrentPage(), kCalibratePageStorage);
                Click(dialog, c.id);
                // The ids are listed in the order of storages 1, 2 and 3, which is not their
                // numeric order, so that the flags line up with the expected vector. That vector
                // also demands that the other two buttons are off.
                for (int32_t id : {2550, 2548, 2549})
                    on.push_back(ControlAs<Gtk::RadioButton>(dialog, id)->get_active());
                if (c.storage == 2)
                    Shoot("calibrate-storage");
                Click(dialog, LXDialog::kOKButtonID);
            },
            kMsgKDXCalibrateSensorMode3);
        EXPECT_EQ(on, (std::vector<bool>{c.storage == 1, c.storage == 2, c.storage == 3}));
        EXPECT_EQ(sensor->GetCalibrationStorage(), c.storage);
    }
}

// ---- The information page.

TEST_F(CalibrateWindowTest, TheInformationPageShowsTheSensor) {
    GKDXSensor* sensor = Sensor(source, 1);
    Calibrate(
        source, 1,
        [&](LXCalibrateDlg& dialog) {
            EXPECT_EQ(Text(dialog, Info::kSensorName), WideToUTF8String(sensor->GetDisplayName(true, true)));
            EXPECT_FALSE(Text(dialog, Info::kInfoText).empty());
            EXPECT_FALSE(Sensitive(dialog, Info::kAdvanced)) << "no smart-sensor memory";
            Shoot("calibrate-information");
            Click(dialog, LXDialog::kCancelButtonID);
        },
        kMsgKDXCalibrateSensorFirstForm);
}

TEST_F(CalibrateWindowTest, WriteAsksForThePageAndChangesOnlyTheCopyWhileTheDialogIsOpen) {
    // Added directly and not through AddSource, because the test needs the type with the memory
    // and the list of writes. The brain owns it here too.
    auto* smart = static_cast<MemorySource*>(brain->AddSource(std::make_unique<MemorySource>(brain)));
    smart->memory = ReadMemoryFixture("ph-two-pages.hex");
    GKDXSensor* sensor = Sensor(smart, 1, L"PH");
    ASSERT_NE(sensor, nullptr);
    // The same byte that QueryChannelForID answers with, so the sensor and its channel agree on
    // the ID before the memory is read.
    sensor->SetReportedAutoID(smart->memory[1]);
    ASSERT_EQ(sensor->ReadDDSMemory(true), 0);
    // A copy by value, taken before any dialog opens, to which the sensor's record is compared
    // after each round.
    const DDSRecord before = sensor->GetHeldDDSRecord();
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "the page dialog confirmed" : "the page dialog cancelled");
        StScriptMessageBoxes boxes;
        std::vector<std::string> asked;
        // The nested page dialog answers from here; every other dialog opens its window.
        const DialogResponder shell = SetDialogResponder([&](const std::string& name, std::any record) {
            // The calibration window itself comes through this responder as well, so names other
            // than the page dialog's have to be passed on or it would not open.
            if (name != "OSBurnSmartSensorDialog")
                return RunShellDialog(name, record);
            asked.push_back(name);
            auto* burn = std::any_cast<SBurnSmartSensorRecord*>(record);
            // False is what a cancelled page dialog returns; the null test also keeps the lines
            // below from using an empty pointer.
            if (!answer || burn == nullptr)
                return false;
            // A new page, as the page dialog's OK takes it.
            burn->m_pageToWrite = burn->m_pageCount++;
            return true;
        });
        bool warned = false;
        Calibrate(
            smart, 1,
            [&](LXCalibrateDlg& dialog) {
                EXPECT_TRUE(Shown(dialog, GCalibrateStoragePanel::kWriteCalibration));
                EXPECT_TRUE(Sensitive(dialog, GCalibrateStoragePanel::kWriteCalibration));
                EXPECT_FALSE(Shown(dialog, GCalibrateStoragePanel::kDoneWarning));
                Click(dialog, GCalibrateStoragePanel::kWriteCalibration);
                warned = Shown(dialog, GCalibrateStoragePanel::kDoneWarning);
                if (answer)
                    Shoot("calibrate-storage-written");
                Click(dialog, LXDialog::kCancelButtonID);
            },
            kMsgKDXCalibrateSensorMode3);
        // The lambda refers to variables of this round, so the shell's responder has to be back
        // before they go out of scope.
        SetDialogResponder(shell);
        EXPECT_EQ(asked, std::vector<std::string>{"OSBurnSmartSensorDialog"});
        EXPECT_EQ(warned, answer);
        EXPECT_TRUE(smart->written.empty()) << "nothing reaches the sensor without OK";
        // Holds for both answers: even after a confirmed page dialog, Cancel leaves the sensor's
        // own record as it was.
        EXPECT_EQ(sensor->GetHeldDDSRecord(), before);
    }
}

TEST_F(CalibrateWindowTest, EnterInAnEntryPressesOK) {
    Sensor(source, 1);
    // The entries of both pages that are open to typing while no live calibration runs.
    for (int32_t id : {int32_t(Eqn::kFirstCoefficientEdit), int32_t(Eqn::kUnits)}) {
        SCOPED_TRACE(id);
        // 0 stands for "no response yet"; GTK's predefined responses are negative, so the two
        // cannot be confused.
        int response = 0;
        Calibrate(source, 1, [&](LXCalibrateDlg& dialog) {
            dialog.SetCurrentPage(kCalibratePageEquation);
            dialog.signal_response().connect([&response](int r) { response = r; });
            // Enter in the entry the user types in; the default button clicks when it comes up.
            ControlAs<Gtk::Entry>(dialog, id)->grab_focus();
            ControlAs<Gtk::Entry>(dialog, id)->activate();
            // An activated button stays pressed for a moment before its click is sent, so the loop
            // has to run longer than that for the response to arrive.
            RunMainLoopFor(400);
            // Keeps a failing test from waiting for ever: Cancel ends the dialog and stores its
            // own response, which the check below then reports as not being OK.
            if (response == 0) // not ended: leave
                Click(dialog, LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(response, Gtk::RESPONSE_OK);
    }
}
