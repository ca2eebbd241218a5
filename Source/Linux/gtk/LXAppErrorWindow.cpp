// The application-error report's window from any thread: run in place on the GUI thread, handed to
// the GUI thread's main loop (with a bounded wait) from the others.
#include "Linux/gtk/LXAppErrorWindow.h"

#include "Linux/gtk/dialogs/LXAppErrorDlg.h"
#include "core/GTextUtils_Convert.h"

#include <glib.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::mutex gThreadLock;
std::thread::id gGuiThread;

bool IsGuiThread() {
    std::lock_guard<std::mutex> hold(gThreadLock);
    // Before the shell notes its thread, the caller is the only one that can show anything.
    return gGuiThread == std::thread::id() || gGuiThread == std::this_thread::get_id();
}

bool RunInPlace(const SAppErrorDialogTexts& texts) {
    LXAppErrorDlg dialog(texts);
    return dialog.run() == Gtk::RESPONSE_OK;
}

// One report handed from a worker thread to the GUI thread.
struct SHandOff {
    enum class EState { kWaiting, kShowing, kDone, kAbandoned };
    std::mutex lock;
    std::condition_variable changed;
    EState state = EState::kWaiting;
    const SAppErrorDialogTexts* texts = nullptr; // the waiting thread's; not read once abandoned
    bool confirmed = false;
};

gboolean ShowHandedReport(gpointer data) {
    SHandOff& job = **static_cast<std::shared_ptr<SHandOff>*>(data);
    {
        std::lock_guard<std::mutex> hold(job.lock);
        if (job.state != SHandOff::EState::kWaiting)
            return G_SOURCE_REMOVE;
        job.state = SHandOff::EState::kShowing;
    }
    const bool confirmed = RunInPlace(*job.texts);
    {
        std::lock_guard<std::mutex> hold(job.lock);
        job.confirmed = confirmed;
        job.state = SHandOff::EState::kDone;
    }
    job.changed.notify_all();
    return G_SOURCE_REMOVE;
}

void ReleaseHandOff(gpointer data) {
    delete static_cast<std::shared_ptr<SHandOff>*>(data);
}

} // namespace

void NoteAppErrorGuiThread() {
    std::lock_guard<std::mutex> hold(gThreadLock);
    gGuiThread = std::this_thread::get_id();
}

bool RunAppErrorWindow(const SAppErrorDialogTexts& texts, std::chrono::milliseconds handOffWait) {
    if (IsGuiThread())
        return RunInPlace(texts);

    auto job = std::make_shared<SHandOff>();
    job->texts = &texts;
    g_idle_add_full(G_PRIORITY_HIGH, ShowHandedReport, new std::shared_ptr<SHandOff>(job), ReleaseHandOff);
    std::unique_lock<std::mutex> hold(job->lock);
    if (!job->changed.wait_for(hold, handOffWait,
                               [&job] { return job->state != SHandOff::EState::kWaiting; })) {
        job->state = SHandOff::EState::kAbandoned;
        hold.unlock();
        const std::string path = WideToUTF8String(texts.reportPath);
        std::fprintf(stderr, "%s\nThe error report: %s\n", WideToUTF8String(texts.headline).c_str(),
                     path.c_str());
        std::fflush(stderr);
        return false;
    }
    job->changed.wait(hold, [&job] { return job->state == SHandOff::EState::kDone; });
    return job->confirmed;
}
