// The device tools' windows under Xvfb, opened as the program opens them: the remote set-up of a
// stand-in motion detector and of an older interface from the experiment menu, and the digital-out
// line from a channel's menu. A detector that refuses its set-up shows the error box before the
// window, which then has OK off; Cancel and the close box answer false; turning the line off greys
// its eleven condition controls.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/devices/LXDigitalOutDlg.h"
#include "Linux/gtk/dialogs/devices/LXTessaroRemoteSetupDlg.h"
#include "Linux/gtk/dialogs/devices/LXVantrelRemoteSetupDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXPyloxSource.h"
#include "collect/motion/GKDXVantrelSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GSourceServer.h"
#include "devices/GPortRef.h"
#include "devices/standin/ZedIO.h"
#include "dialogs/devices/GDigitalOutDlg.h"
#include "dialogs/sensors/GChannelSensorMenu.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/togglebutton.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

constexpr uint32_t kMotionDetectorProductID = 4;
const char* const kDetector = "md-a";

// Reads an entry or a label alike. A control that is missing or of another kind gives "?", because
// a failed dynamic_cast yields null, so a comparison fails instead of the test crashing.
std::string Text(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    if (auto* entry = dynamic_cast<Gtk::Entry*>(widget))
        return entry->get_text();
    if (auto* label = dynamic_cast<Gtk::Label*>(widget))
        return label->get_text();
    return "?";
}

// The main loop runs first so that the window is drawn before the picture is taken.
void Shoot(const std::string& name) {
    RunMainLoopFor(150);
    SaveScreenShot(name);
}

// The window's fixed area (the first child of its box).
Gtk::Fixed* FixedArea(LXDialog& dialog) {
    for (Gtk::Widget* child : dialog.get_vbox()->get_children())
        if (auto* fixed = dynamic_cast<Gtk::Fixed*>(child))
            return fixed;
    return nullptr;
}

// An older interface whose checks before the window pass and whose set-up only counts.
class CountingTessaroSource : public GKDXTessaroSource {
public:
    using GKDXTessaroSource::GKDXTessaroSource;
    // Passes the check made before the window opens, so the menu command gets as far as the window
    // without a device behind this source.
    bool IsRemoteSetupOK() const override { return true; }
    bool DoRemoteSetup() override {
        // The count is the only trace a set-up leaves, and the test compares it after each way of
        // closing the window.
        ++setUps;
        return true;
    }
    // Does nothing, so leaving the window by Cancel sends no command and changes no count.
    void CancelRemoteSetup() override {}
    int32_t setUps = 0;
};

class DeviceToolTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        ZedIOStandIn_Reset();
        OpenPageWindow();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        RegisterDialogWindows();
        // The shell shows every window but the wait for the device to be unplugged, which the
        // stand-in device never is: that one is declined, and the answers of the set-ups are kept.
        previous = SetDialogResponder([this](const std::string& name, std::any record) {
            if (name == "LXWaitForDisconnectDlg")
                return false;
            // Shows the window and returns after it closes. The entry kept is the name and the
            // answer, such as "OSVantrelRemoteSetupDialog true".
            const bool answer = RunShellDialog(name, record);
            answers.push_back(name + (answer ? " true" : " false"));
            return answer;
        });
        // Pressing Help then opens no page, while the topic asked for can still be read with
        // OSLastHelpTopic.
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    void TearDown() override {
        SetHelpPageOpener(previousOpener);
        // The responder set in SetUp captures this fixture, so it must be replaced before the
        // fixture is destroyed.
        SetDialogResponder(previous);
        // Messages still waiting are delivered while the page window and its app are there to
        // receive them.
        DeliverAllPendingMessages();
        ClosePageWindow();
        ZedIOStandIn_Reset();
    }
    // The experiment menu's first remote set-up entry, as the user picks it.
    void PickRemoteSetup() {
        // The entry is looked up only after the menu is updated, so that it reflects the sources
        // added by the test.
        menus->UpdateMenu("EXPR");
        Glib::RefPtr<Gtk::Action> action = menus->GetAction("RMst0");
        // A failed assertion leaves only this helper, not the test. The callers therefore check
        // that an answer was recorded.
        ASSERT_TRUE(action) << "no remote set-up entry";
        action->activate();
    }
    // Adds a detector that is open and connected, ready for the remote set-up entry. Returns null
    // if the brain does not take the source; the brain receives ownership, so the pointer is only
    // for looking on.
    GKDXVantrelSource* AddDetector() {
        ZedIOStandIn_AddMeasuringDevice(kDetector, GPortRef::kMakerVendorID, kMotionDetectorProductID,
                                        [](int64_t, int64_t) { return 5000; });
        auto* source =
            static_cast<GKDXVantrelSource*>(brain->AddSource(std::make_unique<GKDXVantrelSource>(brain)));
        if (source == nullptr)
            return nullptr;
        const GPortRef port(GPortRef::kPortUSB, Wide(kDetector), Wide(kDetector), GPortRef::kMakerVendorID,
                            kMotionDetectorProductID);
        // The source is told its port and name before the device is opened, and the collect
        // handler is made once it is open.
        source->SetPortRef(port);
        source->SetPortName(Wide(kDetector));
        source->OpenDevice(port);
        source->KDXCreateCollectHandler();
        EXPECT_TRUE(source->IsDeviceOpen());
        // Connects the detector's own built-in sensor to channel 1.
        EXPECT_TRUE(
            brain->ConnectSensorToChannel(source->GetID(), 1, source->GetBuiltInSensorIDName(), 0, false));
        return source;
    }
    static std::wstring Wide(const char* text) { return UTF8ToWideString(text); }

    GKDXBrain* brain = nullptr;
    // One entry for each window shown, in order. The declined wait window is not entered.
    std::vector<std::string> answers;
    DialogResponder previous;
    HelpPageOpener previousOpener;
};

using V = GVantrelRemoteSetupDlg;

// Cancel is played first, while the detector has no set-up yet, so the same detector can show that
// Cancel sends nothing and that OK then does.
TEST_F(DeviceToolTest, TheDetectorIsSetUpOnlyAfterOKAndCancelLeavesItAsItWas) {
    GKDXVantrelSource* source = AddDetector();
    ASSERT_NE(source, nullptr);
    // A reference, so the values below go straight into the brain's own record, which the window
    // describes.
    GCollectionRecord& record = brain->GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeTime;
    record.m_timeUnit = 1;
    // An interval of 0.05 gives 1 / 0.05 = 20 samples per second. A length of 5 holds 5 / 0.05 =
    // 100 intervals, and with the point at the start that makes 101.
    record.m_deltaT = 0.05;
    record.m_maxDuration = 5.0;
    record.m_numSamples = 101;
    struct Case {
        int32_t button;
        const char* answer;
        bool setUp; // after the window closed
    };
    for (const Case& c : {Case{LXDialog::kCancelButtonID, "OSVantrelRemoteSetupDialog false", false},
                          Case{LXDialog::kOKButtonID, "OSVantrelRemoteSetupDialog true", true}}) {
        SCOPED_TRACE(c.button);
        answers.clear();
        StScriptMessageBoxes boxes;
        // This flag and the next start at the wrong value, so the test fails if the window never
        // opens to set them.
        bool okOn = false;
        bool setUpWhileShown = true;
        std::string instructions;
        std::string settings;
        std::string caption;
        WhenShown<LXVantrelRemoteSetupDlg>([&](LXVantrelRemoteSetupDlg& dialog) {
            okOn = Sensitive(dialog, LXDialog::kOKButtonID);
            setUpWhileShown = ZedIOStandIn_GetRemoteCollection(kDetector, nullptr, nullptr);
            instructions = Text(dialog, V::kIDInstructions);
            settings = Text(dialog, V::kIDSettings);
            // The caption is found by its position, second among the children of the fixed area.
            // If there are fewer children or it is no label, the caption stays empty and the
            // comparison below fails.
            const std::vector<Gtk::Widget*> placed = FixedArea(dialog)->get_children();
            if (auto* label = placed.size() > 1 ? dynamic_cast<Gtk::Label*>(placed[1]) : nullptr)
                caption = label->get_text();
            // Help is pressed before the closing button, so each case also shows that it neither
            // closes the window nor spoils the answer.
            Click(dialog, LXDialog::kHelpButtonID);
            EXPECT_TRUE(dialog.get_visible()) << "Help leaves the window open";
            if (c.button == LXDialog::kOKButtonID)
                Shoot("vantrel_remote_setup");
            Click(dialog, c.button);
        });
        PickRemoteSetup();
        // Exactly one window may have been answered, and the assertion also guards the index on
        // the next line.
        ASSERT_EQ(answers.size(), 1u) << "no remote set-up window";
        EXPECT_EQ(answers[0], c.answer);
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_TRUE(okOn);
        EXPECT_FALSE(setUpWhileShown) << "opening the window sends nothing";
        EXPECT_EQ(OSLastHelpTopic(), V::kHelpTopic);
        EXPECT_EQ(instructions, GetNarrowStringByKey(L"IDSX_VANTREL_REMOTE_SETUP_INSTRUCTIONS1"));
        // These are the record's values from above in the words of the window: 20 per second, 5
        // seconds, 101 points.
        EXPECT_EQ(settings, "Rate: 20 samples per second\nLength: 5 seconds\nTotal data points: 101");
        EXPECT_EQ(caption, "The motion detector will collect with these settings:");
        double period = 0.0;
        uint32_t count = 0;
        // Also tells whether a remote collection was stored at all. After Cancel there is none, so
        // the period and count are compared only in the OK case.
        ASSERT_EQ(ZedIOStandIn_GetRemoteCollection(kDetector, &period, &count), c.setUp);
        if (c.setUp) {
            EXPECT_NEAR(period, 0.05, 1e-9);
            EXPECT_EQ(count, 101u);
        }
    }
}

// With a detector that refuses the command, the window opens as usual with OK on. The error
// appears only once OK has sent the set-up.
TEST_F(DeviceToolTest, ARefusedSetUpIsReportedAfterOKAndCancelOrTheCloseBoxSayNothing) {
    GKDXVantrelSource* source = AddDetector();
    ASSERT_NE(source, nullptr);
    // Stays in force for all three ways of closing, so the missing error after Cancel and the
    // close box means that nothing was sent.
    ZedIOStandIn_SetCommandFails(kDetector, GKDXVantrelSource::kCmdSetRemoteCollection, true);
    enum EClose { kOK, kCancel, kCloseBox };
    for (const EClose close : {kOK, kCancel, kCloseBox}) {
        SCOPED_TRACE(close);
        answers.clear();
        StScriptMessageBoxes boxes;
        // Starts at 1 so that the check for 0 fails if the window is never shown.
        size_t boxesWhileShown = 1;
        bool okOn = false;
        WhenShown<LXVantrelRemoteSetupDlg>([&](LXVantrelRemoteSetupDlg& dialog) {
            boxesWhileShown = boxes.Requests().size();
            okOn = Sensitive(dialog, LXDialog::kOKButtonID);
            if (close == kCloseBox)
                dialog.response(Gtk::RESPONSE_DELETE_EVENT);
            else
                Click(dialog, close == kOK ? LXDialog::kOKButtonID : LXDialog::kCancelButtonID);
        });
        PickRemoteSetup();
        // The recorded answer is the window's own. It is true after OK even though the detector
        // then refuses the set-up.
        EXPECT_EQ(answers, std::vector<std::string>{close == kOK ? "OSVantrelRemoteSetupDialog true"
                                                                 : "OSVantrelRemoteSetupDialog false"});
        EXPECT_EQ(boxesWhileShown, 0u);
        EXPECT_TRUE(okOn);
        if (close == kOK) {
            // One refusal gives one message; the assertion also guards the index below.
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_REMOTE_SETUP_ERROR"));
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
        }
    }
    // After all three rounds the detector must still hold no remote collection.
    EXPECT_FALSE(ZedIOStandIn_GetRemoteCollection(kDetector, nullptr, nullptr));
}

TEST_F(DeviceToolTest, AClosedDetectorIsNotSetUpAndEventRunsHaveNoDescription) {
    // Built without a brain and never opened, so both the check and the set-up itself must answer
    // false.
    GKDXVantrelSource source(nullptr);
    EXPECT_FALSE(source.IsRemoteSetupOK()) << "no device";
    EXPECT_FALSE(source.DoRemoteSetup());
    GCollectionRecord& record = brain->GetCollectionRecord();
    for (const int32_t mode :
         {GCollectionRecord::kModeEventsWithEntry, GCollectionRecord::kModeSelectedEvents}) {
        // Both event modes are tried in turn, and each must give the fixed text saying that there
        // is no description.
        record.m_collectionMode = mode;
        EXPECT_EQ(source.GetDescriptionForRemoteSettings(), GetStringByKey(L"IDSX_NO_REMOTE_DESCRIPTION"))
            << mode;
    }
}

using T = GTessaroRemoteSetupDlg;

TEST_F(DeviceToolTest, TheOlderInterfacesSummaryOpensFromTheMenuAndOnlyOKSetsItUp) {
    // The static_cast relies on AddSource handing back the very object passed in. The test needs
    // the derived type to read its count.
    auto* source =
        static_cast<CountingTessaroSource*>(brain->AddSource(std::make_unique<CountingTessaroSource>(brain)));
    ASSERT_NE(source, nullptr);
    source->SetPortRef(GPortRef(GPortRef::kPortUSB, L"tessaro-a", L"tessaro-a", GPortRef::kMakerVendorID, 1));
    source->SetPortName(L"tessaro-a");
    // One connected sensor gives the window's sensor list something to show.
    ASSERT_TRUE(brain->ConnectSensorToChannel(source->GetID(), 1, L"TMP", 0, false));
    struct Case {
        int32_t button; // 0: the close box
        int32_t setUps;
    };
    // A running total, because the source's count is never reset between the cases: 0 after
    // Cancel, 0 after the close box, 1 after OK.
    int32_t expected = 0;
    for (const Case& c : {Case{LXDialog::kCancelButtonID, 0}, Case{0, 0}, Case{LXDialog::kOKButtonID, 1}}) {
        SCOPED_TRACE(c.button);
        answers.clear();
        std::string mode;
        std::string sensors;
        WhenShown<LXTessaroRemoteSetupDlg>([&](LXTessaroRemoteSetupDlg& dialog) {
            mode = Text(dialog, T::kModeText);
            sensors = Text(dialog, T::kSensorsText);
            Click(dialog, LXDialog::kHelpButtonID);
            if (c.button == LXDialog::kOKButtonID)
                Shoot("tessaro_remote_setup");
            // Button 0 stands for the close box, which has no button to click and is played as
            // GTK's delete-event response.
            if (c.button == 0)
                dialog.response(Gtk::RESPONSE_DELETE_EVENT);
            else
                Click(dialog, c.button);
        });
        PickRemoteSetup();
        // Guards the index below. Only the first answer is compared, so later windows would not
        // fail this test.
        ASSERT_FALSE(answers.empty()) << "no remote set-up window";
        EXPECT_EQ(answers[0], c.button == LXDialog::kOKButtonID ? "LXTessaroRemoteSetupDlg true"
                                                                : "LXTessaroRemoteSetupDlg false");
        EXPECT_EQ(OSLastHelpTopic(), T::kHelpTopic);
        EXPECT_EQ(mode, GetNarrowStringByKey(L"IDSX_DATA_COLLECT_MODE_TIME_BASED"));
        // A colon is enough to show that the list is not empty; the sensor's wording is left open.
        EXPECT_NE(sensors.find(":"), std::string::npos) << "one line for the sensor: " << sensors;
        expected += c.setUps;
        EXPECT_EQ(source->setUps, expected);
    }
}

// ---- The digital-out line.

using D = GDigitalOutDlg;

// Adds two columns to the latest data set on top of the device fixture, so the digital-out window
// has data it can compare with a threshold.
class DigitalOutTest : public DeviceToolTest {
protected:
    void SetUp() override {
        // The base SetUp must run first, since it provides the brain used on the next line.
        DeviceToolTest::SetUp();
        GDataSet* latest = brain->FindOrCreateLatestDataSet();
        ASSERT_NE(latest, nullptr);
        light = latest->AddNewColumn(L"Light", L"L", L"lx", false, true);
        sound = latest->AddNewColumn(L"Sound", L"S", L"dB", false, true);
        ASSERT_NE(light, nullptr);
        ASSERT_NE(sound, nullptr);
    }
    // Returns the first digital-out source of the source server, or null while there is none. The
    // tests take null to mean that no line is being driven.
    GKDXPyloxSource* Line() {
        for (GStdObject* child : GetSourceServer()->GetChildVectorOfType(kTypeSourceKDXPylox))
            return dynamic_cast<GKDXPyloxSource*>(child);
        return nullptr;
    }
    GColumn* light = nullptr;
    GColumn* sound = nullptr;
};

// Everything that describes the condition. The enable box is not among them, because it must stay
// usable to turn the line on again.
constexpr int32_t kConditionControls[] = {
    D::kColumnPopup,   D::kThreshold,   D::kUnits,    D::kLinesCaption, D::kLinePopup,    D::kConstantPopup,
    D::kColumnCaption, D::kGreaterThan, D::kLessThan, D::kManualRadio,  D::kConstantRadio};

// Builds the window directly, without running it, and clicks its controls to see which of them are
// greyed.
TEST_F(DigitalOutTest, TheEnableBoxGreysTheConditionAndTheThresholdKindPicksItsField) {
    SDigitalOutSettings settings;
    // Starts switched on, so the first click on the enable box below turns the line off.
    settings.m_on = true;
    settings.m_threshold = 3.0;
    LXDigitalOutDlg dialog(settings);
    EXPECT_EQ(SizeRequest(*FixedArea(dialog)), (std::pair<int, int>{480, 260}))
        << "\"_H\" 300 less the button row";
    for (int32_t popup : {D::kColumnPopup, D::kLinePopup, D::kConstantPopup})
        EXPECT_EQ(SizeRequest(*dialog.GetControlWidget(popup)).second, LXDialog::ComboHeight()) << popup;
    EXPECT_EQ(Text(dialog, D::kThreshold), "3");
    // With a typed number as the threshold, the entry is on and the list of constants off.
    // Choosing the constant radio button later swaps the two.
    EXPECT_TRUE(Sensitive(dialog, D::kThreshold));
    EXPECT_FALSE(Sensitive(dialog, D::kConstantPopup));

    Click(dialog, D::kEnable);
    for (int32_t id : kConditionControls)
        EXPECT_FALSE(Sensitive(dialog, id)) << id;
    for (int32_t id : {LXDialog::kHelpButtonID, LXDialog::kCancelButtonID, LXDialog::kOKButtonID})
        EXPECT_TRUE(Sensitive(dialog, id)) << id;

    // Switches the line on again first, because the constant radio button is greyed while it is
    // off.
    Click(dialog, D::kEnable);
    Click(dialog, D::kConstantRadio);
    EXPECT_FALSE(Sensitive(dialog, D::kThreshold));
    EXPECT_TRUE(Sensitive(dialog, D::kConstantPopup));
    // A radio button clicked when on stays on, its partner off.
    Click(dialog, D::kLessThan);
    Click(dialog, D::kLessThan);
    EXPECT_TRUE(ControlAs<Gtk::ToggleButton>(dialog, D::kLessThan)->get_active());
    EXPECT_FALSE(ControlAs<Gtk::ToggleButton>(dialog, D::kGreaterThan)->get_active());
}

// Goes through the channel's menu twice on the same source. Cancel comes first, while no line
// exists, so a line created by Cancel would be noticed.
TEST_F(DigitalOutTest, TheChannelMenusDigitalOutDrivesTheLineOnlyAfterOK) {
    // An older interface with a sensor and the digital control unit on its digital channel 6.
    constexpr int32_t kOutputChannel = 6;
    auto* source = brain->AddSource(std::make_unique<GKDXTessaroSource>(brain));
    ASSERT_NE(source, nullptr);
    source->SetPortRef(GPortRef(GPortRef::kPortUSB, L"tessaro-a", L"tessaro-a", GPortRef::kMakerVendorID, 1));
    ASSERT_TRUE(brain->ConnectSensorToChannel(source->GetID(), 1, L"TMP", 0, false));
    ASSERT_TRUE(brain->ConnectSensorToChannel(source->GetID(), kOutputChannel, L"Pylox", 0, false));
    for (const int32_t button : {LXDialog::kCancelButtonID, LXDialog::kOKButtonID}) {
        SCOPED_TRACE(button);
        std::vector<std::wstring> texts;
        std::vector<bool> enabled;
        std::vector<bool> checked;
        // Fills three lists that run in parallel, so the position of a text also finds whether
        // that entry is enabled.
        GChannelSensorMenu::GetCalibrationMenuForChannel(source->GetID(), kOutputChannel, &texts, &enabled,
                                                         &checked);
        const auto entry =
            std::find(texts.begin(), texts.end(), GetStringByKey(L"IDSX_SENSOR_MENU_DIGITAL_OUT"));
        ASSERT_NE(entry, texts.end()) << "the channel menu offers the digital output";
        ASSERT_TRUE(enabled[static_cast<size_t>(entry - texts.begin())]);
        WhenShown<LXDigitalOutDlg>([&](LXDigitalOutDlg& dialog) {
            // A click toggles the box, so it is clicked only when off; otherwise this would switch
            // the line off.
            if (!ControlAs<Gtk::ToggleButton>(dialog, D::kEnable)->get_active())
                Click(dialog, D::kEnable);
            // Choosing "less than" is what GetOnAbove must later report as false.
            Click(dialog, D::kLessThan);
            ControlAs<Gtk::Entry>(dialog, D::kThreshold)->set_text("2.5");
            if (button == LXDialog::kOKButtonID)
                Shoot("digital_out");
            Click(dialog, button);
        });
        // The action is picked by its position in the texts just fetched, so the same list has to
        // be passed back.
        GChannelSensorMenu::DoActionFromCalibrationMenu(source->GetID(), kOutputChannel, texts,
                                                        static_cast<int32_t>(entry - texts.begin()));
        if (button == LXDialog::kCancelButtonID)
            EXPECT_EQ(Line(), nullptr) << "Cancel drives nothing";
    }
    GKDXPyloxSource* line = Line();
    ASSERT_NE(line, nullptr) << "OK drives the line";
    EXPECT_TRUE(line->GetEnabled());
    EXPECT_FALSE(line->GetOnAbove());
    // 2.5 has an exact binary form, so the typed text can be compared without a tolerance.
    EXPECT_EQ(line->GetValue(), 2.5);
    EXPECT_EQ(line->GetDigitalChannelIndex(), kOutputChannel);
    EXPECT_EQ(line->GetTargetSourceID(), source->GetID());
    // The answers are not cleared between the two rounds, so this checks their order and also that
    // no other window was answered.
    EXPECT_EQ(answers, (std::vector<std::string>{"OSDigitalOutDialog false", "OSDigitalOutDialog true"}));
}

} // namespace
