// Launching dialogs under Xvfb: the answer of a modal run, a refusing OK handler, the running-dialog
// question and timers during the run, the colour chooser, the save question, the dialogs this
// platform does not offer.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXLaunch.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GHelpTopics.h"
#include "core/GProgressMonitor.h"
#include "core/GStdObject.h"
#include "core/GXPlatformDlg.h"
#include "core/OSDialogs.h"
#include "core/OSThreads.h"

#include <gtest/gtest.h>
#include <gtkmm/main.h>

#include <deque>
#include <functional>

namespace {

// What happened during one run.
struct SRunLog {
    std::deque<int> responses; // given one after another while the dialog runs
    // The verdict OnOK returns; false keeps the dialog running after an OK.
    bool acceptOK = true;
    int okCalls = 0;
    int steps = 0;
    bool inDialogDuringRun = false;
};

// The dialog's logic under the test's control: it counts each OK and answers with the scripted
// verdict. The log is held by reference and read after the run, so it has to outlive the dialog.
class TestLogic : public GXPlatformDlg {
public:
    explicit TestLogic(SRunLog& log) : fLog(log) {}
    bool OnOK() override {
        ++fLog.okCalls;
        return fLog.acceptOK;
    }

private:
    SRunLog& fLog;
};

// A dialog that plays the user: every 5 ms it gives the next scripted response.
class ScriptedDialog : public LXDialog {
public:
    explicit ScriptedDialog(SRunLog& log) : fLog(log), fLogic(log) {
        SetLogic(&fLogic);
        add_button("OK", Gtk::RESPONSE_OK);
        add_button("Cancel", Gtk::RESPONSE_CANCEL);
        fTimer = Glib::signal_timeout().connect(
            [this] {
                // Sampled on every tick before anything else, since the response below may end the
                // run and with it the state being recorded.
                fLog.inDialogDuringRun = OSIsInADialog();
                // An exhausted script stops the timer; a dialog still running at this point gets
                // no further answer from here.
                if (fLog.responses.empty())
                    return false;
                const int response = fLog.responses.front();
                // Taken off before it is given, so each entry is used once. For OK then Cancel
                // with OK refused, the first tick makes okCalls 1 and the next one cancels,
                // leaving steps at 2.
                fLog.responses.pop_front();
                ++fLog.steps;
                this->response(response);
                return true;
            },
            5);
    }
    // The callback captures this and stays connected after the last response, so without the
    // disconnect a later tick would reach into a destroyed dialog.
    ~ScriptedDialog() override { fTimer.disconnect(); }

private:
    SRunLog& fLog;
    TestLogic fLogic;
    sigc::connection fTimer;
};

class LauncherTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
    }
    std::unique_ptr<LXMainWindow> window;
};

TEST_F(LauncherTest, TrueOnlyAfterAnAcceptedOK) {
    const struct {
        const char* what;
        std::deque<int> responses;
        bool accept;
        bool result;
        int okCalls;
        int steps;
    } cases[] = {
        {"OK accepted", {Gtk::RESPONSE_OK}, true, true, 1, 1},
        {"Cancel", {Gtk::RESPONSE_CANCEL}, true, false, 0, 1},
        {"window closed", {Gtk::RESPONSE_DELETE_EVENT}, true, false, 0, 1},
        {"OK refused keeps the dialog, then Cancel",
         {Gtk::RESPONSE_OK, Gtk::RESPONSE_CANCEL},
         false,
         false,
         1,
         2},
    };
    for (const auto& c : cases) {
        SRunLog log;
        // A copy, because the dialog empties the deque as it runs and the table is const.
        log.responses = c.responses;
        log.acceptOK = c.accept;
        EXPECT_EQ(LaunchDialog<ScriptedDialog>(log), c.result) << c.what;
        EXPECT_EQ(log.okCalls, c.okCalls) << c.what;
        EXPECT_EQ(log.steps, c.steps) << c.what;
        EXPECT_TRUE(log.inDialogDuringRun) << c.what;
        EXPECT_FALSE(OSIsInADialog()) << c.what;
    }
}

// A target that counts the messages of its timer.
class TimerTarget : public GStdObject {
public:
    TimerTarget() : GStdObject(1000, nullptr) {}
    int32_t Message(int32_t, void*) override {
        ++fired;
        return 1;
    }
    int fired = 0;
};

TEST_F(LauncherTest, TimersFireDuringTheRun) {
    TimerTarget target;
    GKRXTimer timer;
    timer.Init(2, &target, 55, nullptr);
    OSStartTimer(&timer);
    SRunLog log;
    log.responses = {Gtk::RESPONSE_CANCEL};
    log.acceptOK = true;
    // The first scripted step comes after 5 ms; the timer has fired by then.
    LaunchDialog<ScriptedDialog>(log);
    // The timer points at a target on this stack frame, so it is stopped before either goes out of
    // scope.
    timer.Stop();
    EXPECT_GT(target.fired, 0);
}

TEST_F(LauncherTest, ColourChooserGivesAnOpaqueCustomColour) {
    InstallShellResponders();
    GXColor color(0x1234, 0x5678, 0x9abc);
    // Alpha and standard index start at values other than the 0xFFFF and 0 expected after OK, so
    // that a change, or the lack of one, can be seen.
    color.alpha = 0x1000;
    color.standardIndex = 5;
    // The chooser is GTK's own dialog: end it from the main loop.
    auto answer = [](int response) {
        return Glib::signal_timeout().connect(
            [response] {
                for (Gtk::Window* window : Gtk::Window::list_toplevels())
                    if (auto* dialog = dynamic_cast<Gtk::Dialog*>(window); dialog && dialog->get_visible())
                        dialog->response(response);
                // Keeps ticking until disconnected, because the chooser may not be visible yet at
                // the first tick.
                return true;
            },
            10);
    };
    // Connected before the call below, which does not return until the dialog is answered.
    sigc::connection cancel = answer(Gtk::RESPONSE_CANCEL);
    EXPECT_FALSE(OSChooseColor(color));
    // Left connected, this timer would cancel the second chooser too.
    cancel.disconnect();
    EXPECT_EQ(color.alpha, 0x1000);
    sigc::connection ok = answer(Gtk::RESPONSE_OK);
    EXPECT_TRUE(OSChooseColor(color));
    ok.disconnect();
    EXPECT_EQ(color.red, 0x1234);
    EXPECT_EQ(color.green, 0x5678);
    EXPECT_EQ(color.blue, 0x9abc);
    EXPECT_EQ(color.alpha, 0xFFFF);
    EXPECT_EQ(color.standardIndex, 0);
    // The responders installed above are global, so they are cleared for the tests that follow.
    SetColorChooser(nullptr);
    SetEventPump(nullptr);
    // Later tests start no browser and make no progress windows of the shell's.
    SetHelpPageOpener(nullptr);
    SetProgressWindowHost(nullptr);
}

TEST(SaveQuestionTest, ClosingTheQuestionIsCancel) {
    const struct {
        int response;
        int answer;
    } cases[] = {{-8, 0}, {-9, 1}, {-6, 2}, {-4, 2}};
    for (const auto& c : cases) {
        // A fresh script for each case, holding the one response its question takes. Both -6 and
        // -4 have to come out as 2, while -8 and -9 keep answers of their own.
        StScriptMessageBoxes boxes({c.response});
        EXPECT_EQ(OSAskSaveChanges(L"Run 1"), c.answer) << c.response;
    }
}

TEST(NotOfferedDialogTest, EachRefusesWithATrace) {
    const std::function<bool()> launchers[] = {OSGCPeakIntegrationDialog,
                                               OSHelperPhotoDistanceOptionsDialog,
                                               OSSelectWavelengthsDialog,
                                               OSSpectrometerCalibrationDialog,
                                               OSTIImport,
                                               OSVAScaleDialog,
                                               OSVideoCaptureOptionsDialog};
    for (const auto& launch : launchers) {
        // A new capture for each launcher, so that the trace of one refusal cannot stand in for
        // the next one's.
        TraceCapture trace;
        EXPECT_FALSE(launch());
        EXPECT_NE(trace.Text().find(L"not offered"), std::wstring::npos);
    }
}

} // namespace
