// Long work in the curve-fit window under Xvfb: opened again on its remembered equation the window
// shows at once with nothing fitted; Try Fit fits on a worker while a clock on the main loop's pump
// sees no gap past 200 ms, shows its progress, stops on Cancel with the window as before, and
// otherwise gives the fit that the same points give fitted at once on this thread.
#include "GuiCurveFitWorld.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "LongWorkTestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXProgressWindowHost.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXStopWorkQuestion.h"
#include "Linux/gtk/dialogs/LXProgressDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "collect/settings/SDigitalOutSettings.h"
#include "core/GFileRef.h"
#include "core/GLongWork.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "page/GTemporaryObjects.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/meters/SGUIConstantDlgOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using D = GCurveFitDlg;
GUIHelperDataCurveFit* TrialBox() {
    for (GStdObject* child : GetApplicationBrain()->GetTemporaryObjects()->GetChildList())
        if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(child))
            return box;
    return nullptr;
}

class LongWorkWindowTest : public testing::Test {
protected:
    void SetUp() override {
        shell.Start();
        // The program's own progress windows.
        previousHost = SetProgressWindowHost(&progressWindows);
    }
    void TearDown() override {
        GLongWork::SetPumpObserverForTesting(nullptr);
        SetProgressWindowHost(previousHost);
        shell.Stop();
    }

    GuiCurveFitShell shell;
    std::unique_ptr<GuiCurveFitWorld>& world = shell.world;
    LXProgressWindowHost progressWindows;
    GProgressWindowHost* previousHost = nullptr;
};

TEST_F(LongWorkWindowTest, TheCurveFitWindowShowsAtOnceAndItsFitsRunOffTheMainLoop) {
    // A decay of many noisy points: its fit takes longer than the progress window's quiet time.
    std::vector<double> t;
    for (int i = 0; i < 200000; ++i)
        t.push_back(i * 2.5e-5);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.05);
    world->PlotTrace(t, [&](double v) { return 3.0 * std::exp(-0.8 * v) + 0.5 + noise(random); });
    // The window was last closed on Natural Exponent: it opens on it again.
    GCurveFitDlg::RememberedChoice() = 11;
    bool shown = false;
    WhenShown<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
        shown = true;
        GUIHelperDataCurveFit* box = TrialBox();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->GetModel(), nullptr);
        EXPECT_EQ(box->GetCoefficientValueTexts().size(), 3u);
        EXPECT_FALSE(box->mFitValid) << "nothing is fitted before the user asks";
        EXPECT_FALSE(Sensitive(dialog, LXDialog::kOKButtonID));
        const std::vector<std::wstring> start = box->GetCoefficientValueTexts();

        // Cancelled once the progress shows: the window and its box as before.
        bool progressShown = false;
        GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress& progress) {
            progressShown = true;
            // Over the modal curve-fit window the progress window takes the input, or its Cancel
            // could never be pressed.
            LXProgressDlg* shown = nullptr;
            for (Gtk::Window* toplevel : Gtk::Window::list_toplevels())
                if (auto* found = dynamic_cast<LXProgressDlg*>(toplevel); found && found->get_visible())
                    shown = found;
            EXPECT_NE(shown, nullptr);
            if (shown != nullptr)
                EXPECT_EQ(gtk_grab_get_current(), GTK_WIDGET(shown->gobj()));
            progress.Cancel();
        });
        {
            StMainLoopClock clock;
            Click(dialog, D::kTryFit);
            EXPECT_LT(clock.LongestGapMS(), 200);
        }
        EXPECT_TRUE(progressShown);
        EXPECT_FALSE(box->mFitValid);
        EXPECT_FALSE(Sensitive(dialog, LXDialog::kOKButtonID));
        EXPECT_EQ(box->GetCoefficientValueTexts(), start);
        // Cancel pressed again, after the end: nothing.
        GLongWork::CancelAll();

        // Not cancelled: the fit, as this thread gives it at once from the same start.
        GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) { progressShown = true; });
        progressShown = false;
        std::srand(11);
        {
            StMainLoopClock clock;
            Click(dialog, D::kTryFit);
            EXPECT_LT(clock.LongestGapMS(), 200);
        }
        EXPECT_TRUE(progressShown);
        ASSERT_TRUE(box->mFitValid);
        EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
        const std::vector<std::wstring> offThread = box->GetCoefficientValueTexts();
        const double rmse = box->mRMSE;

        // The same equation chosen again starts from the same coefficients.
        box->SetFitFunction(11, 2.0, false);
        EXPECT_EQ(box->GetCoefficientValueTexts(), start);
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        std::vector<double> xs, ys;
        box->GetCurveFitData(world->graph, minX, maxX, xs, minY, maxY, ys);
        std::srand(11);
        EXPECT_TRUE(box->FitPoints(xs, ys, minX, maxX, minY, maxY));
        EXPECT_EQ(box->GetCoefficientValueTexts(), offThread);
        EXPECT_EQ(box->mRMSE, rmse);
        EXPECT_NEAR(std::stod(offThread[0]), 3.0, 0.05);
        // The observer holds this frame's flag: it goes before the frame does.
        GLongWork::SetPumpObserverForTesting(nullptr);
        Click(dialog, LXDialog::kCancelButtonID);
    });
    world->graph->DoCurveFit(true);
    DeliverAllPendingMessages();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(GLongWork::IsRunning());
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
}

// Quit while Try Fit runs (a fit of the remembered equation, as the person pressed Try Fit), answered
// Yes or left until the fit ends: either way the curve-fit window, which the fit leaves open, closes as
// its Cancel closes it, its trial with it, and then the quit goes on as a quit does, asking about the
// changed document with no trial there, so that no trial is ever saved with it.
TEST_F(LongWorkWindowTest, AQuitDuringTryFitClosesItsWindowAndTrialThenAsksAboutTheDocument) {
    struct SRow {
        const char* name;
        int32_t equation;
        double (*curve)(double);
        bool yes; // Yes to stopping the work; else the fit ends while the question is open
    };
    const SRow rows[] = {
        {"natural exponent, Yes", 11, [](double v) { return 3.0 * std::exp(-0.8 * v) + 0.5; }, true},
        {"natural exponent, fit ends first", 11, [](double v) { return 3.0 * std::exp(-0.8 * v) + 0.5; },
         false},
        {"sine, Yes", D::kSineEquation, [](double v) { return 2.0 * std::sin(3.0 * v) + 0.5; }, true},
        {"sine, fit ends first", D::kSineEquation, [](double v) { return 2.0 * std::sin(3.0 * v) + 0.5; },
         false},
    };
    std::vector<double> t;
    for (int i = 0; i < 200000; ++i)
        t.push_back(i * 2.5e-5);
    // The progress window's updates run the main loop, as the program's do: the key reaches it.
    const EventPump previousPump = SetEventPump(PumpPendingEvents);
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        world.reset();
        world = std::make_unique<GuiCurveFitWorld>();
        world->PlotTrace(t, row.curve);
        GCurveFitDlg::RememberedChoice() = row.equation;
        GetApplicationBrain()->GetDocument()->SetModified(true);
        // Cancel to the quit's questions about the document, which keeps the program running; each
        // notes whether a trial was still there when it was asked.
        std::vector<std::pair<std::wstring, bool>> asked;
        const MessageBoxResponder previousBoxes =
            SetMessageBoxResponder([&](const SMessageBoxRequest& request) {
                asked.emplace_back(request.message, TrialBox() != nullptr);
                return int(Gtk::RESPONSE_CANCEL);
            });
        std::vector<int> responses;
        bool questioned = false;
        bool closedByTest = false;
        sigc::connection leftOpen;
        WhenShown<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
            dialog.signal_response().connect([&](int response) { responses.push_back(response); });
            // Quit pressed once the progress shows, as a key arrives in the main loop its window runs.
            bool pressed = false;
            GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
                if (LXStopWorkQuestion* question = LXStopWorkQuestion::Shown()) {
                    questioned = true;
                    if (row.yes)
                        question->response(Gtk::RESPONSE_YES);
                } else if (!pressed) {
                    pressed = true;
                    Glib::signal_timeout().connect_once([] { EXPECT_TRUE(AskToStopLongWorkAndQuit()); }, 0);
                }
            });
            // The window's own loop goes on once the fit ended, as it does for the person.
            Click(dialog, D::kTryFit);
            GLongWork::SetPumpObserverForTesting(nullptr);
            leftOpen = Glib::signal_timeout().connect(
                [&] {
                    closedByTest = true;
                    if (auto* shown = FindShownDialog<LXCurveFitDlg>())
                        Click(*shown, LXDialog::kCancelButtonID);
                    return false;
                },
                5000);
        });
        {
            // The command the curve-fit window belongs to, as the menu item gives it.
            const GLongWork::StCancellationScope command;
            world->graph->DoCurveFit(true);
        }
        leftOpen.disconnect();
        DeliverAllPendingMessages();
        RunMainLoopFor(300);
        SetMessageBoxResponder(previousBoxes);
        GetApplicationBrain()->GetDocument()->SetModified(false);
        EXPECT_TRUE(questioned);
        EXPECT_FALSE(closedByTest) << "closed by the quit";
        EXPECT_EQ(responses, std::vector<int>{Gtk::RESPONSE_CANCEL});
        EXPECT_EQ(TrialBox(), nullptr);
        EXPECT_EQ(LXStopWorkQuestion::Shown(), nullptr);
        EXPECT_EQ(asked.size(), 1u) << "the quit goes on to the changed document";
        for (const auto& [message, trialThere] : asked)
            EXPECT_FALSE(trialThere) << WideToUTF8String(message);
    }
    SetEventPump(previousPump);
}

// One stage of a command's work: long enough to show its progress window.
GLongWork::Outcome RunStage(const wchar_t* name) {
    return GLongWork::Run(name, [](GLongWork::Progress& progress) {
        progress.SetTotal(40);
        for (int i = 0; i < 40 && !progress.IsCancelled(); ++i) {
            g_usleep(15000);
            progress.Advance();
        }
    });
}

// The windows in which the math constants are edited stay open while the calculated columns that use
// them are computed again: a Quit pressed meanwhile, whose question goes unanswered because the work
// ended, closes the window as its Cancel closes it and goes on to the changed document.
TEST_F(LongWorkWindowTest, AQuitDuringWorkInAWindowThatStaysOpenClosesItThenAsksAboutTheDocument) {
    struct SRow {
        const char* dialog;
        std::function<std::any()> record;
    };
    SGUIConstantDlgOptions constant;
    SDigitalOutSettings digitalOut;
    const SRow rows[] = {
        {"OSConstantOptionsDialog", [&] { return std::any(&constant); }},
        {"OSDigitalOutDialog", [&] { return std::any(&digitalOut); }},
    };
    const EventPump previousPump = SetEventPump(PumpPendingEvents);
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.dialog);
        int quitQuestions = 0;
        const MessageBoxResponder previousBoxes = SetMessageBoxResponder([&](const SMessageBoxRequest&) {
            ++quitQuestions;
            return int(Gtk::RESPONSE_CANCEL);
        });
        GetApplicationBrain()->GetDocument()->SetModified(true);
        std::vector<int> responses;
        bool questioned = false;
        bool closedByTest = false;
        sigc::connection leftOpen;
        WhenShown<LXDialog>([&](LXDialog& dialog) {
            dialog.signal_response().connect([&](int response) { responses.push_back(response); });
            bool pressed = false;
            GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
                if (LXStopWorkQuestion::Shown() != nullptr)
                    questioned = true;
                else if (!pressed) {
                    pressed = true;
                    Glib::signal_timeout().connect_once([] { EXPECT_TRUE(AskToStopLongWorkAndQuit()); }, 0);
                }
            });
            // The computation the window's edit gives, from the window's own loop.
            EXPECT_EQ(RunStage(L"Computing"), GLongWork::Outcome::kCompleted);
            GLongWork::SetPumpObserverForTesting(nullptr);
            leftOpen = Glib::signal_timeout().connect(
                [&] {
                    closedByTest = true;
                    if (auto* shown = FindShownDialog<LXDialog>())
                        shown->response(Gtk::RESPONSE_CANCEL);
                    return false;
                },
                5000);
        });
        std::any record = row.record();
        bool confirmed = true;
        {
            const GLongWork::StCancellationScope command;
            confirmed = RunDialogWindow(row.dialog, record);
        }
        leftOpen.disconnect();
        RunMainLoopFor(300);
        SetMessageBoxResponder(previousBoxes);
        GetApplicationBrain()->GetDocument()->SetModified(false);
        EXPECT_TRUE(questioned);
        EXPECT_FALSE(closedByTest) << "closed by the quit";
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(responses, std::vector<int>{Gtk::RESPONSE_CANCEL});
        EXPECT_EQ(quitQuestions, 1) << "the quit goes on to the changed document";
    }
    SetEventPump(previousPump);
}

// Whether two windows' rectangles share a pixel.
bool Overlap(Gtk::Window& a, Gtk::Window& b) {
    int ax = 0, ay = 0, aw = 0, ah = 0, bx = 0, by = 0, bw = 0, bh = 0;
    a.get_position(ax, ay);
    a.get_size(aw, ah);
    b.get_position(bx, by);
    b.get_size(bw, bh);
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// Quit while work runs asks beside the progress window, never over its Cancel, and the work goes on
// while the question is open: its window keeps updating and it ends with its result. The work's end
// takes the question with it, and the quit goes on as a quit does (Cancel to its save question keeps
// the program running).
TEST_F(LongWorkWindowTest, AQuitDuringWorkAsksBesideTheProgressWindowWhileTheWorkGoesOn) {
    int quitQuestions = 0;
    const MessageBoxResponder previousBoxes = SetMessageBoxResponder([&](const SMessageBoxRequest&) {
        ++quitQuestions;
        return int(Gtk::RESPONSE_CANCEL);
    });
    GetApplicationBrain()->GetDocument()->SetModified(true);
    bool asked = false;
    bool overlaps = false;
    int updatesWhileAsking = 0;
    GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
        if (!asked) {
            asked = true;
            EXPECT_TRUE(AskToStopLongWorkAndQuit());
            return;
        }
        LXStopWorkQuestion* question = LXStopWorkQuestion::Shown();
        LXProgressDlg* progress = LXProgressWindowHost::ShownWindow();
        if (question != nullptr && progress != nullptr && question->get_visible()) {
            ++updatesWhileAsking;
            overlaps = overlaps || Overlap(*question, *progress);
        }
    });
    const GLongWork::Outcome outcome = GLongWork::Run(L"Work", [](GLongWork::Progress& progress) {
        progress.SetTotal(60);
        for (int i = 0; i < 60 && !progress.IsCancelled(); ++i) {
            g_usleep(15000);
            progress.Advance();
        }
    });
    GLongWork::SetPumpObserverForTesting(nullptr);
    EXPECT_EQ(outcome, GLongWork::Outcome::kCompleted);
    EXPECT_GT(updatesWhileAsking, 5) << "the work goes on while the question is open";
    EXPECT_TRUE(asked);
    EXPECT_FALSE(overlaps) << "the question stands beside the progress window";
    EXPECT_NE(LXStopWorkQuestion::Shown(), nullptr);
    EXPECT_EQ(quitQuestions, 0);
    RunMainLoopFor(300);
    EXPECT_EQ(LXStopWorkQuestion::Shown(), nullptr) << "gone with the work";
    EXPECT_EQ(quitQuestions, 1) << "the quit asked for goes on once the work ended";
    SetMessageBoxResponder(previousBoxes);
    GetApplicationBrain()->GetDocument()->SetModified(false);
}

// The quit's question belongs to the command under way when Quit was pressed (in the first stage of
// its work, as a key arrives in the main loop the progress window runs), not to that stage: it stays
// while the main loop runs between the stages, as a command's redraws run it, and goes with the
// command's end, unanswered, when the quit goes on as a quit does. Answered Yes between the stages,
// the stages to come stop before they start. Either way the quit comes once the command ended.
TEST_F(LongWorkWindowTest, AQuitsQuestionStaysThroughTheCommandsStagesAndGoesWithTheCommand) {
    // The progress window's updates run the main loop, as the program's do.
    const EventPump previousPump = SetEventPump(PumpPendingEvents);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "answered Yes between the stages" : "left open");
        // The questions the quit asks of the document once the command ended; Cancel keeps the
        // program running.
        int quitQuestions = 0;
        bool commandEnded = false;
        const MessageBoxResponder previousBoxes = SetMessageBoxResponder([&](const SMessageBoxRequest&) {
            EXPECT_TRUE(commandEnded) << "the quit waits for the command's end";
            ++quitQuestions;
            return int(Gtk::RESPONSE_CANCEL);
        });
        GetApplicationBrain()->GetDocument()->SetModified(true);
        bool asked = false;
        GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
            if (!asked) {
                asked = true;
                Glib::signal_timeout().connect_once([] { EXPECT_TRUE(AskToStopLongWorkAndQuit()); }, 0);
            }
        });
        GLongWork::Outcome second = GLongWork::Outcome::kFailed;
        bool cancelled = false;
        {
            const GLongWork::StCancellationScope command;
            EXPECT_EQ(RunStage(L"First stage"), GLongWork::Outcome::kCompleted);
            GLongWork::SetPumpObserverForTesting(nullptr);
            RunMainLoopFor(300);
            LXStopWorkQuestion* question = LXStopWorkQuestion::Shown();
            ASSERT_NE(question, nullptr) << "the question stays between the command's stages";
            if (yes)
                question->response(Gtk::RESPONSE_YES);
            RunMainLoopFor(300);
            second = RunStage(L"Second stage");
            RunMainLoopFor(300);
            EXPECT_EQ(LXStopWorkQuestion::Shown() != nullptr, !yes) << "open until answered or the end";
            EXPECT_EQ(quitQuestions, 0);
            cancelled = command.WasCancelled();
            commandEnded = true;
        }
        EXPECT_EQ(second, yes ? GLongWork::Outcome::kCancelled : GLongWork::Outcome::kCompleted);
        EXPECT_EQ(cancelled, yes) << "a Yes stops the command whole";
        RunMainLoopFor(300);
        EXPECT_EQ(LXStopWorkQuestion::Shown(), nullptr) << "gone with the command";
        EXPECT_EQ(quitQuestions, 1) << "the quit comes once the command ended";
        SetMessageBoxResponder(previousBoxes);
        GetApplicationBrain()->GetDocument()->SetModified(false);
    }
    SetEventPump(previousPump);
}

// Quit while a save shows its progress (a window without a run of long work) asks the same question,
// where it did nothing a person could see.
TEST_F(LongWorkWindowTest, AQuitDuringASaveAsksToStopIt) {
    std::vector<double> t;
    for (int i = 0; i < 200000; ++i)
        t.push_back(i * 1e-3);
    world->PlotTrace(t, [](double v) { return std::sin(v); });
    bool asked = false;
    const GLongWork::HoldHook previousHook = GLongWork::SetHoldHook([&](bool holding) {
        if (holding && !asked) {
            asked = true;
            EXPECT_TRUE(AskToStopLongWorkAndQuit());
        }
    });
    const std::string path = std::string(g_get_tmp_dir()) + "/quit-during-save.ckdx";
    GFileRef file(UTF8ToWideString(path));
    GDocument* document = GetApplicationBrain()->GetDocument();
    document->DoSaveCurrentFile(kSavePurposeNormal, false, &file, L"", true, false);
    GLongWork::SetHoldHook(previousHook);
    std::remove(path.c_str());
    EXPECT_TRUE(asked);
    EXPECT_NE(LXStopWorkQuestion::Shown(), nullptr);
    // The save's end: the quit goes on, and Cancel to its save question keeps the program running.
    int quitQuestions = 0;
    const MessageBoxResponder previousBoxes = SetMessageBoxResponder([&](const SMessageBoxRequest&) {
        ++quitQuestions;
        return int(Gtk::RESPONSE_CANCEL);
    });
    document->SetModified(true);
    RunMainLoopFor(300);
    EXPECT_EQ(LXStopWorkQuestion::Shown(), nullptr);
    EXPECT_EQ(quitQuestions, 1);
    SetMessageBoxResponder(previousBoxes);
    document->SetModified(false);
}

} // namespace
