// The wait-for-disconnect window, the remote-data question and the retrieval choice under Xvfb: opened
// by the brain (a device's remote set-up, a device found holding stored data) and through their
// launchers. The poll's 300 ms ticks are played by hand.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/devices/LXRemoteDataDetectedDlg.h"
#include "Linux/gtk/dialogs/devices/LXRemoteRetrieveDlg.h"
#include "Linux/gtk/dialogs/devices/LXWaitForDisconnectDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SRemoteDataDetectedRecord.h"
#include "collect/brain/SRemoteRetrieveRecord.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "core/OSThreads.h"

#include <gtest/gtest.h>
#include <gtkmm/fixed.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using W = GWaitForDisconnectDlg;
using D = GRemoteDataDetectedDlg;
using R = GRemoteRetrieveDlg;

// A device of the older multi-channel kind holding stored data: it answers its connection test from
// a list in turn (the last answer repeats) and records what the brain asks of it.
class StoringDevice : public GKDXSource {
public:
    explicit StoringDevice(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {
        SetPortType(0);
        SetPortName(L"usb:3");
        SetRemoteDataAnswer(true, true);
    }
    int32_t KDXTestConnection() override {
        const size_t at = std::min(tests, answers.size() - 1);
        ++tests;
        return answers[at];
    }
    bool KeepsRemoteDataAfterRetrieval() const override { return false; }
    bool OmitFromRemoteDataNotice() const override { return false; }
    bool IsRemoteSetupOK() const override { return true; }
    bool RunRemoteSetupDialog() override { return true; }
    bool DoRemoteSetup() override { return true; }
    bool AskToDisconnectAfterRemoteSetup() const override { return true; }
    void CancelRemoteSetup() override { calls.push_back("undo-setup"); }
    void ProtectRemoteData() override { calls.push_back("protect"); }
    void ClearRemoteData() override { calls.push_back("clear"); }
    void Disconnect() override {
        calls.push_back("disconnect");
        SetPortType(-1);
    }

    std::vector<int32_t> answers{0};
    size_t tests = 0;
    std::vector<std::string> calls;
};

// One tick of the poll, as the main loop sends it every 300 ms.
void Tick(LXWaitForDisconnectDlg& dialog) {
    const GKRXTimer& timer = dialog.GetLogicObject().GetTimer();
    timer.GetTarget()->Message(timer.GetMessage(), nullptr);
}

// The ways out that are no button: the window manager's close box and Escape.
void CloseBox(Gtk::Window& window) {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
    gtk_main_do_event(event);
    gdk_event_free(event);
}
void Escape(Gtk::Window& window) {
    g_signal_emit_by_name(window.gobj(), "close");
}

std::string Text(LXDialog& dialog, int32_t id) {
    auto* label = ControlAs<Gtk::Label>(dialog, id);
    return label != nullptr ? std::string(label->get_text()) : "?";
}

bool On(LXDialog& dialog, int32_t id) {
    return ControlAs<Gtk::ToggleButton>(dialog, id)->get_active();
}

int FixedHeight(LXDialog& dialog) {
    auto* fixed = dynamic_cast<Gtk::Fixed*>(*dialog.get_vbox()->get_children().begin());
    int width = 0;
    int height = 0;
    if (fixed != nullptr)
        fixed->get_size_request(width, height);
    return height;
}

void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

class RemoteDataWindowTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        device = static_cast<StoringDevice*>(brain->AddSource(std::make_unique<StoringDevice>(brain)));
        deviceID = device->GetID();
    }
    void TearDown() override {
        SetDialogResponder(previous);
        ClosePageWindow();
    }
    // The device as the brain still holds it, or null.
    StoringDevice* Device() const { return static_cast<StoringDevice*>(brain->GetSourceByID(deviceID)); }

    DialogResponder previous;
    GKDXBrain* brain = nullptr;
    StoringDevice* device = nullptr;
    uint32_t deviceID = 0;
};

// After a remote set-up the brain waits for the device to go: answering twice, then not, ends the
// wait with OK at the third tick, and the brain disconnects the device.
TEST_F(RemoteDataWindowTest, ADeviceThatStopsAnsweringEndsTheWaitAtTheNextTick) {
    StRecordAssertions assertions;
    device->answers = {0, 0, -1};
    int period = 0;
    bool running = false;
    std::string message;
    std::vector<int> responses; // the response after each tick (0: still running)
    WhenShown<LXWaitForDisconnectDlg>([&](LXWaitForDisconnectDlg& dialog) {
        const GKRXTimer& timer = dialog.GetLogicObject().GetTimer();
        period = timer.GetPeriod();
        running = timer.GetState() == GKRXTimer::kRunning;
        message = Text(dialog, W::kMessage);
        Shoot("wait-for-disconnect");
        int response = 0;
        dialog.signal_response().connect([&response](int r) { response = r; }, false);
        // A real tick may have come first: play ticks until the device's third test.
        while (device->tests < 3) {
            Tick(dialog);
            responses.push_back(response);
        }
    });
    uint32_t id = deviceID;
    brain->Message(GKDXBrain::kMsgKDXUserRemoteSetup, &id);
    EXPECT_EQ(period, 300);
    EXPECT_TRUE(running);
    EXPECT_EQ(message, WideToUTF8String(GetStringByKey(L"IDSX_DEVICE_IS_STILL_ONLINE_REMOTE_SETUP")));
    ASSERT_FALSE(responses.empty());
    EXPECT_EQ(responses.back(), Gtk::RESPONSE_OK);
    for (size_t i = 0; i + 1 < responses.size(); ++i)
        EXPECT_EQ(responses[i], 0) << "tick " << i;
    ASSERT_NE(Device(), nullptr);
    EXPECT_EQ(Device()->calls, std::vector<std::string>{"disconnect"}) << "the brain lets the device go";
    EXPECT_TRUE(assertions.Failures().empty());
}

// Cancel and the close box, while the device still answers, give false: the brain undoes the set-up
// and keeps the device.
TEST_F(RemoteDataWindowTest, CancelAndTheCloseBoxWaitNoLonger) {
    const struct {
        const char* what;
        std::function<void(LXWaitForDisconnectDlg&)> leave;
    } cases[] = {{"Cancel", [](LXWaitForDisconnectDlg& d) { Click(d, LXDialog::kCancelButtonID); }},
                 {"close box", [](LXWaitForDisconnectDlg& d) { CloseBox(d); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Device()->calls.clear();
        WhenShown<LXWaitForDisconnectDlg>([&](LXWaitForDisconnectDlg& dialog) {
            Tick(dialog);
            c.leave(dialog);
        });
        uint32_t id = deviceID;
        brain->Message(GKDXBrain::kMsgKDXUserRemoteSetup, &id);
        ASSERT_NE(Device(), nullptr);
        EXPECT_EQ(Device()->calls, std::vector<std::string>{"undo-setup"});
    }
}

// The placeholder is replaced by the device's description wherever it stands; the message area is
// 40 pixels lower than the window's height key; a device the brain dropped meanwhile counts as gone.
TEST_F(RemoteDataWindowTest, TheMessageNamesTheDeviceAndADroppedDeviceIsGone) {
    const std::wstring sub = GetStringByKey(L"IDSX_DEVICE_IS_STILL_ONLINE_SUB");
    LXWaitForDisconnectDlg dialog(*device, L"Unplug " + sub + L" now; " + sub + L" keeps its data.");
    const std::string description = WideToUTF8String(device->GetSourceDescription(false));
    EXPECT_EQ(Text(dialog, W::kMessage),
              "Unplug " + description + " now; " + description + " keeps its data.");
    EXPECT_EQ(FixedHeight(dialog), LXDialog::LayoutNumber(L"LINUXSX_IDD_WAIT_FOR_DISCONNECT_H") - 40);
    int response = 0;
    dialog.signal_response().connect([&response](int r) { response = r; }, false);
    Tick(dialog);
    EXPECT_EQ(response, 0);
    EXPECT_TRUE(brain->RemoveSource(deviceID));
    Tick(dialog); // would call the freed device
    EXPECT_EQ(response, Gtk::RESPONSE_OK);
}

// The question: Cancel only when the caller allows it (else 30 pixels more room), Enter on Yes; Yes,
// No and Cancel write 0, 1 and 2 and end the run; the close box and Escape leave 2.
TEST_F(RemoteDataWindowTest, TheQuestionsAnswersAndItsCancel) {
    const struct {
        const char* what;
        bool cancelAllowed;
        int32_t preset;
        std::function<void(LXRemoteDataDetectedDlg&)> answer;
        int32_t expected;
    } cases[] = {
        {"Yes", false, -1, [](LXRemoteDataDetectedDlg& d) { Click(d, D::kYesButton); }, 0},
        {"No", false, -1, [](LXRemoteDataDetectedDlg& d) { Click(d, D::kNoButton); }, 1},
        {"Cancel", true, -1, [](LXRemoteDataDetectedDlg& d) { Click(d, D::kCancelButton); }, 2},
        {"Enter", true, -1, [](LXRemoteDataDetectedDlg& d) { d.activate_default(); }, 0},
        {"close box", true, 2, [](LXRemoteDataDetectedDlg& d) { CloseBox(d); }, 2},
        {"Escape", false, 2, [](LXRemoteDataDetectedDlg& d) { Escape(d); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SRemoteDataDetectedRecord record;
        record.m_bCancelShown = c.cancelAllowed;
        record.m_message = L"Data collected away from the computer was found on the motion detector.";
        record.m_answer = c.preset;
        bool cancelShown = !c.cancelAllowed;
        int height = 0;
        std::string message;
        int response = 0;
        WhenShown<LXRemoteDataDetectedDlg>([&](LXRemoteDataDetectedDlg& dialog) {
            cancelShown = Shown(dialog, D::kCancelButton);
            height = FixedHeight(dialog);
            message = Text(dialog, D::kMessage);
            if (std::string(c.what) == "Yes" || std::string(c.what) == "Cancel")
                Shoot(std::string("remote-data-detected-") + c.what);
            dialog.signal_response().connect([&response](int r) { response = r; }, false);
            c.answer(dialog);
        });
        OSRemoteDataDetectedDialog(record);
        // The layout file is read by the window's first opening.
        const int plain = LXDialog::LayoutNumber(L"LINUXSX_IDD_REMOTE_DATA_DETECTED_H") - 40;
        EXPECT_EQ(cancelShown, c.cancelAllowed);
        EXPECT_EQ(height, c.cancelAllowed ? plain : plain + LXRemoteDataDetectedDlg::kNoCancelExtraHeight);
        EXPECT_EQ(message, WideToUTF8String(record.m_message));
        EXPECT_EQ(record.m_answer, c.expected);
        EXPECT_EQ(response == Gtk::RESPONSE_OK, c.preset == -1) << "the answers end the run with OK";
    }
}

// A click that comes while the program changes controls answers nothing and leaves the run going.
TEST_F(RemoteDataWindowTest, ASuppressedClickAnswersNothing) {
    SRemoteDataDetectedRecord record;
    record.m_bCancelShown = true;
    record.m_answer = 7;
    std::vector<int32_t> during;
    WhenShown<LXRemoteDataDetectedDlg>([&](LXRemoteDataDetectedDlg& dialog) {
        ++dialog.m_suppressionDepth;
        for (int32_t id : {D::kYesButton, D::kNoButton, D::kCancelButton}) {
            Click(dialog, id);
            during.push_back(record.m_answer);
        }
        EXPECT_TRUE(dialog.get_visible());
        --dialog.m_suppressionDepth;
        Click(dialog, D::kNoButton);
    });
    OSRemoteDataDetectedDialog(record);
    EXPECT_EQ(during, (std::vector<int32_t>{7, 7, 7}));
    EXPECT_EQ(record.m_answer, 1);
}

// The retrieval choice: each destination round-trips, a click moves it, one outside the three shows
// no button on and stays; the disable-sensors box is hidden and comes back checked; the keep box shows
// only with its text; Cancel touches nothing.
TEST_F(RemoteDataWindowTest, TheRetrievalChoiceRoundTrips) {
    const struct {
        const char* what;
        int32_t given;
        int32_t click; // 0: none
        bool ok;
        int32_t expected;
        int32_t onAtOpening; // 0: none
    } cases[] = {
        {"current document", 0, 0, true, 0, R::kCurrentDocument},
        {"open a document", 1, 0, true, 1, R::kOpenDocument},
        {"open and discard", 2, 0, true, 2, R::kOpenAndDiscard},
        {"clicked to open and discard", 0, R::kOpenAndDiscard, true, 2, R::kCurrentDocument},
        {"clicked back to the current document", 2, R::kCurrentDocument, true, 0, R::kOpenAndDiscard},
        {"outside the three", 5, 0, true, 5, 0},
        {"Cancel after a click", 1, R::kOpenAndDiscard, false, 1, R::kOpenDocument},
    };
    const int32_t radios[] = {R::kCurrentDocument, R::kOpenDocument, R::kOpenAndDiscard};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SRemoteRetrieveRecord record;
        record.m_destination = c.given;
        record.m_makeAvailableText = c.given == 1 ? L"" : L"Keep the data on the motion detector";
        record.m_bMakeAvailable = true;
        std::vector<int32_t> onAtOpening;
        std::vector<int32_t> onAfterClick;
        bool makeAvailableShown = false;
        bool disableShown = true;
        WhenShown<LXRemoteRetrieveDlg>([&](LXRemoteRetrieveDlg& dialog) {
            for (int32_t id : radios)
                if (On(dialog, id))
                    onAtOpening.push_back(id);
            makeAvailableShown = Shown(dialog, R::kMakeAvailable);
            disableShown = Shown(dialog, R::kDisableSensors);
            if (c.given == 0 && c.click == 0)
                Shoot("remote-retrieve");
            if (c.click != 0) {
                Click(dialog, c.click);
                for (int32_t id : radios)
                    if (On(dialog, id))
                        onAfterClick.push_back(id);
            }
            Click(dialog, c.ok ? LXDialog::kOKButtonID : LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(OSRemoteRetrieveDialog(record), c.ok);
        EXPECT_EQ(onAtOpening,
                  c.onAtOpening != 0 ? std::vector<int32_t>{c.onAtOpening} : std::vector<int32_t>{});
        if (c.click != 0)
            EXPECT_EQ(onAfterClick, std::vector<int32_t>{c.click});
        EXPECT_EQ(record.m_destination, c.expected);
        EXPECT_EQ(makeAvailableShown, !record.m_makeAvailableText.empty());
        EXPECT_FALSE(disableShown);
        EXPECT_TRUE(record.m_bMakeAvailable) << "the keep box's state comes back, shown or not";
        EXPECT_EQ(record.m_bDisableSensors, c.ok) << "stored checked on OK only";
    }
}

// A device found holding stored data: the brain asks (Cancel offered for this kind), Yes opens the
// retrieval choice, Cancel there keeps the data, which is protected while the brain waits for the
// device to be unplugged.
TEST_F(RemoteDataWindowTest, ADeviceWithStoredDataOpensTheQuestionThenTheChoiceThenTheWait) {
    StRecordAssertions assertions;
    device->answers = {-1};
    std::vector<std::string> shown;
    WhenShown<LXRemoteDataDetectedDlg>([&](LXRemoteDataDetectedDlg& dialog) {
        shown.push_back(Shown(dialog, D::kCancelButton) ? "question with Cancel" : "question");
        WhenShown<LXRemoteRetrieveDlg>([&](LXRemoteRetrieveDlg& retrieve) {
            shown.push_back("choice");
            WhenShown<LXWaitForDisconnectDlg>([&](LXWaitForDisconnectDlg& wait) {
                shown.push_back("wait: " + Text(wait, W::kMessage));
                Tick(wait);
            });
            Click(retrieve, LXDialog::kCancelButtonID);
        });
        Click(dialog, D::kYesButton);
    });
    brain->CheckAndRetrieveRemoteData(0, nullptr);
    const std::string protect =
        WideToUTF8String(GetStringByKey(L"IDSX_DEVICE_IS_STILL_ONLINE_PROTECT_REMOTE_DATA"));
    EXPECT_EQ(shown, (std::vector<std::string>{"question with Cancel", "choice", "wait: " + protect}));
    ASSERT_NE(Device(), nullptr);
    EXPECT_EQ(Device()->calls, std::vector<std::string>{"protect"});
    EXPECT_TRUE(assertions.Failures().empty());
}

} // namespace
