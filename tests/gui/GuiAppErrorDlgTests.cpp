// The application-error report's window through its launcher: the report text, the report-page
// button (a stand-in browser counts its starts), the ways a run ends, and a report asked for on a
// worker thread, shown on the GUI thread or, when that thread does not take it up, written to
// standard error.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "StandInBrowser.h"
#include "TestSupport.h"

#include "Linux/gtk/LXAppErrorWindow.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXAppErrorDlg.h"
#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::WhenShown;

using browserstandin::StandInBrowser;

// Fixture for launcher calls: SetUp starts GTK, makes the main window and then puts RunShellDialog
// in place as the responder, so OSAppErrorDialog opens the real window. TearDown puts the earlier
// responder back while the window still exists, because members are destroyed after TearDown.
class AppErrorDlgTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        previous = SetDialogResponder(RunShellDialog);
    }
    void TearDown() override { SetDialogResponder(previous); }

    std::unique_ptr<LXMainWindow> window;
    // The responder SetDialogResponder handed back in SetUp, kept so that later tests find it in
    // place again.
    DialogResponder previous;
};

// Answers a marker text when control 1388 is no label, so a missing label shows as a failed
// comparison and not as a null dereference.
std::string InfoText(LXAppErrorDlg& dialog) {
    auto* label = ControlAs<Gtk::Label>(dialog, 1388);
    return label != nullptr ? std::string(label->get_text()) : std::string("(no label)");
}

} // namespace

TEST_F(AppErrorDlgTest, ItShowsTheReportTextAsGivenAndEndsAsTheUserEndsIt) {
    const std::string program = WideToUTF8String(GetApplicationName());
    struct Case {
        const char* name;
        SAppErrorDialogTexts texts;
        // Plays the user while the window is open and has to end it, since the launcher gives its
        // answer after the window has ended.
        std::function<void(LXAppErrorDlg&)> end;
        // What OSAppErrorDialog must return: true for OK and for the default button, false when
        // the window is closed.
        bool answer;
        std::string shown;
        std::string title;
        bool reportButton;
    };
    const Case cases[] = {
        {"OK",
         {L"Datrion Pro has found an internal error.", L"Test: size < max\nFile: GColumn_Values.cpp",
          L"/tmp/AssertReport.html"},
         [](LXAppErrorDlg& d) {
             // The main loop runs first so that the window is drawn before the picture is taken.
             RunMainLoopFor(100);
             SaveScreenShot("app-error");
             Click(d, 10000);
         },
         true,
         "Datrion Pro has found an internal error.\nTest: size < max\nFile: GColumn_Values.cpp",
         "Application Error",
         true},
        // A sentence without details is a plain message box with the program's name, no empty
        // line below the sentence.
        {"Enter presses OK",
         {L"Bad_file \xFFFD.ckdx", L"", L"/tmp/r.html"},
         [](LXAppErrorDlg& d) { d.activate_default(); },
         true,
         "Bad_file \xEF\xBF\xBD.ckdx",
         program,
         true},
        {"closing the window",
         {L"Headline", L"Details", L"/tmp/r.html"},
         [](LXAppErrorDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); },
         false,
         "Headline\nDetails",
         "Application Error",
         true},
        // No report page was written: none is offered.
        {"no report, details",
         {L"Headline", L"Details", L""},
         [](LXAppErrorDlg& d) { Click(d, 10000); },
         true,
         "Headline\nDetails",
         "Application Error",
         false},
        {"no report, a sentence",
         {L"Headline", L"", L""},
         [](LXAppErrorDlg& d) { Click(d, 10000); },
         true,
         "Headline",
         program,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown, title;
        // Starts at the value the check refuses, so a case whose window did not show fails.
        bool helpOrCancel = true;
        bool reportButton = false;
        // Set up before the launcher runs, because the launcher holds this thread until the window
        // ends. The callback copies what it sees into locals, which are compared after the window
        // has gone.
        WhenShown<LXAppErrorDlg>([&](LXAppErrorDlg& dialog) {
            shown = InfoText(dialog);
            title = dialog.get_title();
            // True if either control exists; the check below wants both absent.
            helpOrCancel =
                dialog.GetControlWidget(2153) != nullptr || dialog.GetControlWidget(10001) != nullptr;
            // The button depends on the third text, the report's path: the last two cases leave it
            // empty and expect no button.
            reportButton = dialog.GetControlWidget(GAppErrorDlg::kSendReportButton) != nullptr;
            c.end(dialog);
        });
        EXPECT_EQ(OSAppErrorDialog(c.texts), c.answer);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(title, c.title);
        EXPECT_FALSE(helpOrCancel);
        EXPECT_EQ(reportButton, c.reportButton);
    }
}

// Builds the window directly and does not run it through the launcher, so it stays open from click
// to click.
TEST_F(AppErrorDlgTest, TheReportButtonStartsTheBrowserOnEveryClickUnlessEventsAreSuppressed) {
    StandInBrowser browser{"gui-app-error-browser"};
    // The path contains a space, which must reach the browser unchanged and within a single
    // address.
    SAppErrorDialogTexts texts{L"Headline", L"", L"/tmp/Assert Report.html"};
    LXAppErrorDlg dialog(texts);
    dialog.show();
    Click(dialog, 1423);
    Click(dialog, 1423);
    EXPECT_EQ(browser.Addresses(2),
              (std::vector<std::string>{"/tmp/Assert Report.html", "/tmp/Assert Report.html"}));
    // The report button is no way to end the window: after two clicks it is still open.
    EXPECT_TRUE(dialog.get_visible());
    // A depth above zero makes the window ignore the click. It goes back to 0 right after, so the
    // suppression covers this one click.
    dialog.m_suppressionDepth = 1;
    Click(dialog, 1423);
    dialog.m_suppressionDepth = 0;
    // A browser started by mistake needs time to leave its trace. Without the wait the count could
    // still be 2 and the check would pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(browser.Addresses(3).size(), 2u);
    // The button stands left of OK in the action area.
    auto* report = ControlAs<Gtk::Button>(dialog, 1423);
    auto* ok = ControlAs<Gtk::Button>(dialog, 10000);
    ASSERT_NE(report, nullptr);
    ASSERT_NE(ok, nullptr);
    // GTK assigns positions during layout, so the loop has to run before the two x values mean
    // anything.
    RunMainLoopFor(50);
    EXPECT_LT(report->get_allocation().get_x(), ok->get_allocation().get_x());
    EXPECT_TRUE(ok->has_default());
}

TEST_F(AppErrorDlgTest, AReportFromAWorkerThreadIsShownOnTheGUIThread) {
    const std::thread::id gui = std::this_thread::get_id();
    std::thread::id shownOn;
    // Notes the thread the callback runs on, which is compared with the test's own thread, the one
    // that started GTK.
    WhenShown<LXAppErrorDlg>([&](LXAppErrorDlg& dialog) {
        shownOn = std::this_thread::get_id();
        Click(dialog, 10000);
    });
    // Atomic because this thread polls it while the worker sets it. The plain answer needs no such
    // care, as it is read after join.
    std::atomic<bool> done{false};
    bool answer = false;
    SAppErrorDialogTexts texts{L"Worker failed", L"", L"/tmp/r.html"};
    std::thread worker([&] {
        answer = OSAppErrorDialog(texts);
        done = true;
    });
    // The worker's request can be taken up only while this thread runs its main loop, so it does
    // so in slices of 10 ms, at most 1000 of them, until the worker is done.
    for (int waited = 0; !done && waited < 10000; waited += 10)
        RunMainLoopFor(10);
    worker.join();
    EXPECT_TRUE(answer);
    EXPECT_EQ(shownOn, gui);
}

TEST_F(AppErrorDlgTest, AWorkerWhoseReportTheGUIThreadDoesNotTakeUpWritesItsPathToStandardError) {
    SAppErrorDialogTexts texts{L"Worker failed", L"", L"/tmp/Worker Report.html"};
    // Starts true so that the false checked below must have come from the worker.
    bool answer = true;
    // Capturing begins before the worker exists and ends after join, so nothing the worker writes
    // is missed.
    testing::internal::CaptureStderr();
    // The GUI thread waits for the worker and runs no main loop meanwhile.
    std::thread worker([&] { answer = RunAppErrorWindow(texts, std::chrono::milliseconds(200)); });
    // Blocks the GUI thread past the 200 ms the worker allows, which forces the way out through
    // standard error.
    worker.join();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(answer);
    EXPECT_NE(written.find("/tmp/Worker Report.html"), std::string::npos) << written;
    // The abandoned hand-off shows nothing once the loop runs again.
    RunMainLoopFor(100);
    EXPECT_EQ(guidialog::FindShownDialog<LXAppErrorDlg>(), nullptr);
}
