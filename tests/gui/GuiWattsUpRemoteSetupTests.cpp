// The power meter's logging set-up window, opened as a person opens it: the experiment menu's remote
// set-up entry of a meter on a pseudo-terminal. What the window shows, the commands the meter gets
// while the user edits, the set-up it gets on OK (and nothing on Cancel or the close box), and a meter
// that does not answer: the window shows without waiting for it, then its message.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "WattsUpPtyPeer.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/devices/LXWURemoteSetupDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "devices/GPortRef.h"

#include "GuiInterfaceWindowSensors.h"

#include <glibmm/main.h>
#include <gtest/gtest.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace guidialog;

namespace {

using D = GWURemoteSetupDlg;

// A meter whose reply waits poll every millisecond, so that a wait that runs out is short.
class QuickWattsUpSource : public GKDXWattsUpSource {
public:
    using GKDXWattsUpSource::GKDXWattsUpSource;

protected:
    void PollPause(int32_t /*milliseconds*/) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// The command text as the peer records it: from "#" to ";", without the line end.
std::string Recorded(const std::string& command) {
    return command.substr(0, command.find(';') + 1);
}

std::string Selection(bool watts, bool volts, bool amps, bool voltAmps) {
    return Recorded(GKDXWattsUpSource::BuildChannelSelectionCommand(watts, volts, amps, voltAmps));
}

std::string Text(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    if (auto* entry = dynamic_cast<Gtk::Entry*>(widget))
        return entry->get_text();
    if (auto* label = dynamic_cast<Gtk::Label*>(widget))
        return label->get_text();
    if (auto* button = dynamic_cast<Gtk::Button*>(widget))
        return button->get_label();
    return "?";
}

class WattsUpRemoteSetupGuiTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        ASSERT_TRUE(guiinterface::LoadCatalogue());
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        RegisterDialogWindows();
        // The shell shows the set-up window; the wait for the meter to be unplugged is answered as
        // the user unplugging it. Every question is kept.
        previous = SetDialogResponder([this](const std::string& name, std::any record) {
            if (name == "LXWaitForDisconnectDlg") {
                answers.push_back(name);
                if (whileWaiting)
                    whileWaiting();
                return true;
            }
            const bool answer = RunShellDialog(name, record);
            answers.push_back(name + (answer ? " true" : " false"));
            return answer;
        });
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
        ASSERT_TRUE(peer.IsReady());
        peer.SetReply("#N,R,0;", "#n,-,1,4000;\r\n");
        peer.SetReply("#L,W,3,I,0,100;", "#s,-,3,0,100,0;\r\n");
        // The collection's period is where the interval starts.
        brain->GetCollectionRecord().m_deltaT = 5.0;
        meter =
            static_cast<GKDXWattsUpSource*>(brain->AddSource(std::make_unique<QuickWattsUpSource>(brain)));
        ASSERT_NE(meter, nullptr);
        const GPortRef port(GPortRef::kPortUSB, peer.GetSlavePathWide(), L"meter", GPortRef::kFTDIVendorID,
                            GPortRef::kFTDISerialProductID);
        ASSERT_TRUE(meter->InitDevice(port));
        meter->OpenDevice(port);
        ASSERT_TRUE(meter->IsDeviceOpen());
        meter->ConfigureSerialDevice(meter->GetDeviceIO());
        meterID = meter->GetID();
        // Only watts, whatever the shipped defaults.
        for (int32_t channel = 2; channel <= 4; ++channel)
            meter->DeactivateChannel(channel, false);
        meter->ActivateChannel(1, false);
    }
    void TearDown() override {
        SetHelpPageOpener(previousOpener);
        SetDialogResponder(previous);
        DeliverAllPendingMessages();
        ClosePageWindow();
    }
    // The experiment menu's remote set-up entry of the meter, as the user picks it.
    void PickRemoteSetup() {
        menus->UpdateMenu("EXPR");
        Glib::RefPtr<Gtk::Action> action = menus->GetAction("RMst0");
        ASSERT_TRUE(action) << "no remote set-up entry";
        action->activate();
    }
    std::vector<std::string> CommandsSince(size_t first) const {
        const std::vector<std::string> all = peer.GetCommands();
        return first < all.size() ? std::vector<std::string>(all.begin() + long(first), all.end())
                                  : std::vector<std::string>{};
    }
    // The user edits the window: volts on, an interval of 2.5 s, overwrite on a full memory.
    void Edit(LXWURemoteSetupDlg& dialog) {
        auto* volts = ControlAs<Gtk::CheckButton>(dialog, D::kIDFirstChannelBox + 1);
        ASSERT_NE(volts, nullptr);
        volts->set_active(true);
        ControlAs<Gtk::Entry>(dialog, D::kIDInterval)->set_text("2.5");
        ControlAs<Gtk::ComboBoxText>(dialog, D::kIDFullMemoryPopup)->set_active(1);
        RunMainLoopFor(20);
    }

    // A meter on a line of its own gets the remote set-up confirmed, and is unplugged while the
    // program waits for that; no message, and its source stays offline.
    void UnplugDuringTheWait(bool deliveredWhileWaiting) {
        auto* own =
            static_cast<GKDXWattsUpSource*>(brain->AddSource(std::make_unique<QuickWattsUpSource>(brain)));
        ASSERT_NE(own, nullptr);
        brain->DestroyKDXSource(meterID, false);
        WattsUpPtyPeer line;
        ASSERT_TRUE(line.IsReady());
        line.SetReply(Selection(true, false, false, false), "#c,-,0;\r\n");
        line.SetReply("#N,R,0;", "#n,-,1,4000;\r\n");
        line.SetReply("#L,W,3,I,0,100;", "#s,-,3,0,100,0;\r\n");
        line.SetReply("#L,W,3,I,0,5;", "#s,-,3,0,5,0;\r\n");
        const GPortRef port(GPortRef::kPortUSB, line.GetSlavePathWide(), L"meter", GPortRef::kFTDIVendorID,
                            GPortRef::kFTDISerialProductID);
        ASSERT_TRUE(own->InitDevice(port));
        own->OpenDevice(port);
        ASSERT_TRUE(own->IsDeviceOpen());
        own->ConfigureSerialDevice(own->GetDeviceIO());
        meter = own;
        meterID = own->GetID();
        StScriptMessageBoxes boxes;
        answers.clear();
        whileWaiting = [&] {
            line.CloseMaster();
            TraceCapture traces;
            EXPECT_NE(own->KDXTestConnection(), 0);
            if (deliveredWhileWaiting)
                DeliverAllPendingMessages();
        };
        WhenShown<LXWURemoteSetupDlg>(
            [](LXWURemoteSetupDlg& dialog) { Click(dialog, LXDialog::kOKButtonID); });
        PickRemoteSetup();
        DeliverAllPendingMessages();
        whileWaiting = nullptr;
        EXPECT_EQ(answers,
                  (std::vector<std::string>{"OSWattsUpRemoteSetupDialog true", "LXWaitForDisconnectDlg"}));
        for (const SMessageBoxRequest& box : boxes.Requests())
            ADD_FAILURE() << WideToUTF8String(box.message);
        ASSERT_EQ(brain->GetSourceByID(meterID), own);
        EXPECT_EQ(own->GetPortType(), GPortRef::kPortOffline);
    }

    GKDXBrain* brain = nullptr;
    GKDXWattsUpSource* meter = nullptr;
    uint32_t meterID = 0;
    WattsUpPtyPeer peer;
    std::vector<std::string> answers;
    // What happens while the program waits for the meter to be unplugged.
    std::function<void()> whileWaiting;
    DialogResponder previous;
    HelpPageOpener previousOpener;
};

} // namespace

TEST_F(WattsUpRemoteSetupGuiTest, OKSendsTheEditedSetUpAndTheMeterIsThenUnplugged) {
    peer.SetReply(Selection(true, true, false, false), "#c,-,0;\r\n");
    peer.SetReply("#L,W,3,I,0,3;", "#s,-,3,0,3,0;\r\n");
    StScriptMessageBoxes boxes;
    std::vector<std::string> opening;
    std::vector<std::string> editing;
    std::vector<std::string> boxTexts;
    std::vector<bool> boxShown;
    std::string interval;
    std::string okTitle;
    std::string duration;
    std::string settings;
    size_t beforeOK = 0;
    WhenShown<LXWURemoteSetupDlg>([&](LXWURemoteSetupDlg& dialog) {
        opening = peer.GetCommands();
        for (int32_t box = 0; box < D::kChannelBoxes; ++box) {
            boxTexts.push_back(Text(dialog, D::kIDFirstChannelBox + box));
            boxShown.push_back(Shown(dialog, D::kIDFirstChannelBox + box));
        }
        interval = Text(dialog, D::kIDInterval);
        okTitle = Text(dialog, LXDialog::kOKButtonID);
        Edit(dialog);
        editing = CommandsSince(opening.size());
        duration = Text(dialog, D::kIDDurationSummary);
        settings = Text(dialog, D::kIDSettingsSummary);
        Click(dialog, LXDialog::kHelpButtonID);
        EXPECT_TRUE(dialog.get_visible()) << "Help leaves the window open";
        RunMainLoopFor(150);
        SaveScreenShot("wattsup_remote_setup");
        beforeOK = peer.GetCommands().size();
        Click(dialog, LXDialog::kOKButtonID);
    });
    PickRemoteSetup();
    ASSERT_FALSE(answers.empty()) << "no logging set-up window";
    EXPECT_EQ(answers,
              (std::vector<std::string>{"OSWattsUpRemoteSetupDialog true", "LXWaitForDisconnectDlg"}));
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(OSLastHelpTopic(), D::kHelpTopic);

    // Opening asks the capacity and tells the meter the dialog's first interval.
    EXPECT_EQ(opening, (std::vector<std::string>{"#N,R,0;", "#L,W,3,I,0,100;"}));
    EXPECT_EQ(interval, "5") << "the collection's period";
    EXPECT_EQ(okTitle, GetNarrowStringByKey(L"IDSX_WU_RS_OKAY_BUTTON_TITLE"));
    ASSERT_EQ(boxTexts.size(), 5u);
    for (size_t box = 0; box < 4; ++box) {
        EXPECT_TRUE(boxShown[box]) << box;
        EXPECT_FALSE(boxTexts[box].empty()) << "a catalogue name for box " << box;
    }
    EXPECT_FALSE(boxShown[4]) << "the fifth box has no channel";
    // The channel change went to the meter at once, which told its capacity again.
    EXPECT_EQ(editing, (std::vector<std::string>{Selection(true, true, false, false), "#N,R,0;"}));
    EXPECT_NE(duration.find("4000"), std::string::npos) << duration;
    EXPECT_NE(duration.find("2.78"), std::string::npos) << "4000 records of 2.5 s: " << duration;
    EXPECT_NE(duration, GetNarrowStringByKey(L"IDSX_WU_RS_DURATION_SUMMARY_STOP"));
    EXPECT_NE(settings.find(": 2."), std::string::npos) << "two quantities: " << settings;

    // OK: the selection, the memory-full handling and the interval in whole seconds, rounded up.
    EXPECT_EQ(CommandsSince(beforeOK),
              (std::vector<std::string>{Selection(true, true, false, false), "#O,W,1,1;", "#L,W,3,I,0,3;"}));
    // Unplugged, the meter's source stays offline.
    ASSERT_EQ(brain->GetSourceByID(meterID), meter);
    EXPECT_FALSE(meter->IsDeviceOpen());
    EXPECT_EQ(meter->GetPortType(), GPortRef::kPortOffline);
}

// The unplug the program asked for is no failure: the meter that stops answering while the window
// waits for it (its poll finds no answer; the loss is delivered then or after the window closed) is
// not reported as lost, and its source stays offline.
TEST_F(WattsUpRemoteSetupGuiTest, TheUnplugTheWaitAsksForIsNotReportedAsAFailure) {
    for (const bool deliveredWhileWaiting : {true, false}) {
        SCOPED_TRACE(deliveredWhileWaiting ? "loss delivered while waiting" : "loss delivered after");
        UnplugDuringTheWait(deliveredWhileWaiting);
    }
}

TEST_F(WattsUpRemoteSetupGuiTest, CancelAndTheCloseBoxSendNoSetUpAndKeepTheSource) {
    peer.SetReply(Selection(true, true, false, false), "#c,-,0;\r\n");
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        answers.clear();
        size_t beforeEnd = 0;
        WhenShown<LXWURemoteSetupDlg>([&](LXWURemoteSetupDlg& dialog) {
            Edit(dialog);
            beforeEnd = peer.GetCommands().size();
            if (closeBox)
                dialog.response(Gtk::RESPONSE_DELETE_EVENT);
            else
                Click(dialog, LXDialog::kCancelButtonID);
        });
        PickRemoteSetup();
        EXPECT_EQ(answers, std::vector<std::string>{"OSWattsUpRemoteSetupDialog false"});
        RunMainLoopFor(100);
        EXPECT_TRUE(CommandsSince(beforeEnd).empty());
        for (const std::string& command : peer.GetCommands()) {
            EXPECT_NE(command.rfind("#O,W", 0), 0u) << command;
            EXPECT_NE(command, "#L,W,3,I,0,3;");
        }
        ASSERT_EQ(brain->GetSourceByID(meterID), meter) << "the meter stays connected";
        EXPECT_TRUE(meter->IsChannelActive(1));
        EXPECT_FALSE(meter->IsChannelActive(2)) << "the dialog's channels are not the source's";
    }
}

// The window does not wait for the meter before it shows: it opens at once, stays live while the
// capacity read waits, and once the meter's reply time-out passed it shows the message and closes.
TEST_F(WattsUpRemoteSetupGuiTest, AMeterThatDoesNotAnswerShowsTheWindowThenItsMessage) {
    peer.SetReply("#N,R,0;", "");
    StScriptMessageBoxes boxes;
    // A window that outlives the time-out by far is closed, so that the run ends.
    bool shown = false;
    bool closedByTest = false;
    const auto opened = std::chrono::steady_clock::now();
    sigc::connection closer = Glib::signal_timeout().connect(
        [&] {
            LXWURemoteSetupDlg* dialog = FindShownDialog<LXWURemoteSetupDlg>();
            if (dialog == nullptr)
                return true;
            shown = true;
            if (std::chrono::steady_clock::now() - opened <
                std::chrono::milliseconds(GKDXWattsUpSource::kReplyTimeoutMS + 5000))
                return true;
            closedByTest = true;
            dialog->response(Gtk::RESPONSE_CANCEL);
            return false;
        },
        20);
    PickRemoteSetup();
    closer.disconnect();
    EXPECT_EQ(answers, std::vector<std::string>{"OSWattsUpRemoteSetupDialog false"});
    EXPECT_TRUE(shown) << "the window shows without waiting for the meter";
    EXPECT_FALSE(closedByTest) << "the window ended by itself";
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_WU_REMOTE_SETUP_FAIL"));
    for (const std::string& command : peer.GetCommands())
        EXPECT_NE(command.rfind("#O,W", 0), 0u) << command;
    EXPECT_EQ(brain->GetSourceByID(meterID), meter);
}
