// The one runner of the GUI thread's waits: the worker thread, the event pump and the progress window.
#include "core/GLongWork.h"
#include "core/GStHoldDelivery.h"

#include "core/GMessenger.h"
#include "core/GProgressMonitor.h"
#include "core/GUtils.h"
#include "core/OSDialogs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The thread that starts the program (the statics are made on it) runs its event loop.
const std::thread::id gGUIThread = std::this_thread::get_id();

// The runs under way, innermost last; GUI thread only.
std::vector<GLongWork::Progress*> gRunning;
GLongWork::PumpObserver gObserver;
// The progress of the work this thread runs.
thread_local GLongWork::Progress* tCurrent = nullptr;

// Makes the progress the calling thread's for its lifetime.
class StCurrent {
public:
    // Keeps the pointer it replaces, so work started inside other work on the same thread gives
    // the outer progress back when it ends.
    explicit StCurrent(GLongWork::Progress* progress) : fPrevious(tCurrent) { tCurrent = progress; }
    ~StCurrent() { tCurrent = fPrevious; }
    StCurrent(const StCurrent&) = delete;
    StCurrent& operator=(const StCurrent&) = delete;

private:
    GLongWork::Progress* fPrevious;
};

// What the worker hands to the waiting thread: done and outcome are written and read under lock,
// and ended wakes the waiter before its pump interval is over.
struct SRunState {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    GLongWork::Outcome outcome = GLongWork::Outcome::kCompleted;
};

// Turns every way the work can end into an Outcome. Nothing may escape from here on a worker
// thread, since an exception leaving a std::thread's function terminates the program.
GLongWork::Outcome RunHere(const std::function<void(GLongWork::Progress&)>& work,
                           GLongWork::Progress& progress) {
    const StCurrent current(&progress);
    try {
        work(progress);
    } catch (const GLongWork::Cancelled&) {
        return GLongWork::Outcome::kCancelled;
    } catch (const std::exception& e) {
        GTRACE(L"Long work failed: " +
               std::wstring(e.what(), e.what() + std::char_traits<char>::length(e.what())));
        return GLongWork::Outcome::kFailed;
    } catch (...) {
        GTRACE(L"Long work failed");
        return GLongWork::Outcome::kFailed;
    }
    // Work may also answer a cancellation by returning early without throwing; the flag tells that
    // apart from a completed run.
    return progress.IsCancelled() ? GLongWork::Outcome::kCancelled : GLongWork::Outcome::kCompleted;
}

// How many StWhole guards are alive on this thread.
thread_local int tWhole = 0;

// The innermost cancellation scope on this thread.
thread_local GLongWork::StCancellationScope* gScope = nullptr;

// The number the next cancellation scope takes, and the command cancelled whole (quitting), whose
// stages still to come stop before they start.
thread_local uint64_t tNextScope = 1;
// Scope numbers start at 1, so 0 matches no command.
thread_local uint64_t tCancelledCommand = 0;

// The slice runners of this thread, innermost last.
thread_local std::vector<GLongWork::Slices*> tSlices;

using Clock = std::chrono::steady_clock;

// A wait of the GUI thread for its lifetime: the queued messages and the user's commands held, the
// wait among those running (IsRunning, CancelAll) and the open dialogs held by the hook; and the
// pass between two looks at the wait's end: the progress window past kQuietMS, the bar, the events
// handled, Cancel.
class SWaiting {
public:
    // The members are initialised in the order of their declaration, so fOwnWindow must stay
    // declared before fHeld for its question to be asked first.
    SWaiting(const GLongWork::SWaitOptions& options, GLongWork::Progress& progress)
        : fOptions(options), fProgress(progress),
          // Asked before the commands are held: holding them counts as a window shown.
          fOwnWindow(options.ownWindowUnderAnother || !GProgressMonitor::IsAnyMonitorShown()),
          fHoldDelivery(std::make_unique<StHoldDelivery>()),
          fHeld(std::make_unique<GProgressMonitor::StCommandsHeld>()) {
        gRunning.push_back(&fProgress);
    }
    // The window goes first, while the commands are still held. The members then go in reverse
    // order: the commands are released before the message delivery.
    ~SWaiting() {
        fMonitor.reset();
        gRunning.erase(std::find(gRunning.begin(), gRunning.end(), &fProgress));
    }
    SWaiting(const SWaiting&) = delete;
    SWaiting& operator=(const SWaiting&) = delete;

    // Called on the GUI thread between two looks at the wait's end. It only sets the cancel flag;
    // ending the wait is left to the caller's loop.
    void Pass() {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - fStart).count();
        if (fMonitor == nullptr && fOwnWindow && waited >= GLongWork::kQuietMS) {
            fMonitor = std::make_unique<GProgressMonitor>();
            fMonitor->SetName(fOptions.name);
            if (!fOptions.message.empty())
                fMonitor->SetMessage(fOptions.message);
            fMonitor->SetCancellable(fOptions.cancellable && tWhole == 0);
            fMonitor->SetValue(0);
            fMonitor->ShowMonitor();
        }
        // Without a window the events are still handled, but there is no Cancel to look at and the
        // observer is not called.
        if (fMonitor == nullptr) {
            OSProcessPendingEvents();
            return;
        }
        uint32_t value = 0;
        if (fOptions.expectedMS > 0) {
            // With expectedMS 2000, a wait of 1500 ms shows 75; from 1980 ms on it stays at 99,
            // however long the wait lasts.
            value = static_cast<uint32_t>(std::min<int64_t>(waited * 100 / fOptions.expectedMS, 99));
        } else {
            // The worker may change both numbers meanwhile, so the total is read once: the clamp
            // and the division then use the same value. 30 done of 120 gives 25, and a count
            // beyond the total gives 100.
            const uint64_t total = fProgress.GetTotal();
            const uint64_t done = std::min(fProgress.GetDone(), total);
            value = total > 0 ? static_cast<uint32_t>(done * 100 / total) : 0;
        }
        fMonitor->SetValue(value);
        // The update handles the events waiting, Cancel among them.
        fMonitor->OSUpdateMonitor();
        // tWhole is asked again here, so that a request is ignored while an StWhole guard lives
        // even if the window was made with a Cancel.
        if (fMonitor->IsCancelRequested() && tWhole == 0)
            fProgress.Cancel();
        if (gObserver)
            gObserver(fProgress);
    }

private:
    const GLongWork::SWaitOptions fOptions;
    GLongWork::Progress& fProgress;
    const Clock::time_point fStart = Clock::now();
    const bool fOwnWindow;
    std::unique_ptr<StHoldDelivery> fHoldDelivery;
    std::unique_ptr<GProgressMonitor::StCommandsHeld> fHeld;
    std::unique_ptr<GProgressMonitor> fMonitor;
};

} // namespace

// waiting refers to progress and is declared after it, so it is destroyed first.
struct GLongWork::Slices::SState {
    Progress progress;
    bool onGUI = GLongWork::IsGUIThread();
    Clock::time_point lastPump = Clock::now();
    std::unique_ptr<SWaiting> waiting;
};

GLongWork::Slices::Slices(const std::wstring& name, uint64_t total) : fState(std::make_unique<SState>()) {
    fState->progress.SetTotal(total);
    tSlices.push_back(this);
    if (!fState->onGUI)
        return;
    SWaitOptions options;
    options.name = name;
    fState->waiting = std::make_unique<SWaiting>(options, fState->progress);
}

// Only the list entry is removed here; the wait itself, with its window and holds, ends as fState
// is destroyed after this body.
GLongWork::Slices::~Slices() {
    tSlices.erase(std::find(tSlices.begin(), tSlices.end(), this));
}

void GLongWork::Slices::SetTotal(uint64_t total) {
    fState->progress.SetTotal(total);
}

// Off the GUI thread done is ignored and only the surrounding run's progress is checked. On it, a
// cancelled command stops the slices at any call, while the window and its Cancel are looked at
// only once kPumpMS has passed.
void GLongWork::Slices::Step(uint64_t done) {
    SState& state = *fState;
    if (!state.onGUI) {
        CheckCancelledHere();
        return;
    }
    // Either way the slices stop, the one record of the runs that stopped short has it.
    const auto stop = [] {
        NoteStopped(Outcome::kCancelled);
        throw Cancelled{};
    };
    if (IsCommandCancelled())
        stop();
    state.progress.SetDone(done);
    const auto now = Clock::now();
    if (now - state.lastPump < std::chrono::milliseconds(kPumpMS))
        return;
    // Taken before the pass, so the time the pass needs counts toward the next interval: after a
    // pass of 20 ms the next Step pumps again at once.
    state.lastPump = now;
    state.waiting->Pass();
    if (state.progress.IsCancelled())
        stop();
}

void GLongWork::StepSlicesHere(uint64_t done, uint64_t total) {
    if (tSlices.empty())
        return;
    tSlices.back()->SetTotal(total);
    tSlices.back()->Step(done);
}

void GLongWork::Progress::CheckCancelled() const {
    if (fCancelled)
        throw Cancelled{};
}

GLongWork::Outcome GLongWork::Run(const std::wstring& name, const std::function<void(Progress&)>& work) {
    SWaitOptions options;
    options.name = name;
    return Run(options, work);
}

// The GUI thread alternates between waiting for the worker and pumping events. Empty work answers
// kFailed without starting anything or marking a scope.
GLongWork::Outcome GLongWork::Run(const SWaitOptions& options, const std::function<void(Progress&)>& work) {
    Progress progress;
    if (!work)
        return Outcome::kFailed;
    if (!GLongWork::IsGUIThread())
        return RunHere(work, progress);
    // Work under an StWhole guard runs even in a cancelled command; otherwise putting the document
    // back after a cancellation would itself be refused.
    if (IsCommandCancelled() && tWhole == 0)
        return Outcome::kCancelled;

    auto state = std::make_shared<SRunState>();
    {
        SWaiting waiting(options, progress);
        // work and progress are captured by reference, which holds because the worker is joined
        // before this function returns.
        std::thread worker([state, &work, &progress] {
            const Outcome outcome = RunHere(work, progress);
            std::lock_guard<std::mutex> lock(state->lock);
            state->outcome = outcome;
            state->done = true;
            state->ended.notify_all();
        });
        for (;;) {
            {
                // The lock lasts only for this block. Held through Pass, it would keep the worker
                // from publishing its result while events are handled.
                std::unique_lock<std::mutex> lock(state->lock);
                // The predicate is checked before sleeping, so a worker that finished earlier is
                // noticed without its notification.
                if (state->ended.wait_for(lock, std::chrono::milliseconds(kPumpMS),
                                          [&] { return state->done; }))
                    break;
            }
            waiting.Pass();
        }
        // Joined while waiting still lives, so the commands stay held until the worker thread has
        // ended.
        worker.join();
    }
    // A cancellation wins over the worker's own answer: if Cancel was pressed just as the work
    // completed or failed, the caller still gets kCancelled.
    const Outcome outcome = progress.IsCancelled() ? Outcome::kCancelled : state->outcome;
    NoteStopped(outcome);
    return outcome;
}

// No SWaiting is made, so this progress is not in gRunning and CancelAll does not reach it; nor is
// an already cancelled command asked about first.
GLongWork::Outcome GLongWork::RunAtOnce(const std::function<void(Progress&)>& work) {
    Progress progress;
    if (!work)
        return Outcome::kFailed;
    const Outcome outcome = RunHere(work, progress);
    NoteStopped(outcome);
    return outcome;
}

// A cancellation does not break either loop by itself: ended has to notice it and answer true. The
// outcome is not passed to NoteStopped, so no scope is marked.
GLongWork::Outcome GLongWork::Wait(const SWaitOptions& options,
                                   const std::function<bool(Progress&, int32_t waitMS)>& ended) {
    Progress progress;
    if (!ended)
        return Outcome::kFailed;
    if (!GLongWork::IsGUIThread()) {
        while (!ended(progress, kPumpMS)) {
        }
        return Outcome::kCompleted;
    }
    {
        SWaiting waiting(options, progress);
        while (!ended(progress, kPumpMS))
            waiting.Pass();
    }
    return progress.IsCancelled() ? Outcome::kCancelled : Outcome::kCompleted;
}

// A count rather than a flag, so that guards can nest and Cancel returns only with the last one.
GLongWork::StWhole::StWhole() {
    ++tWhole;
}

GLongWork::StWhole::~StWhole() {
    --tWhole;
}

// Scopes form a linked list through fOuter with gScope at its inner end, so they must end in the
// reverse order of their making.
GLongWork::StCancellationScope::StCancellationScope(EReach reach)
    : fOuter(gScope), fReach(reach), fSerial(tNextScope++) {
    gScope = this;
}

GLongWork::StCancellationScope::~StCancellationScope() {
    gScope = fOuter;
}

GLongWork::StCancellationScope* GLongWork::StCancellationScope::CommandOuter() const {
    StCancellationScope* scope = fOuter;
    while (scope != nullptr && scope->fReach == EReach::kWatch)
        scope = scope->fOuter;
    return scope;
}

// Work of its own answers true even inside another command, and a scope surrounded by nothing but
// watches counts as outermost too.
bool GLongWork::StCancellationScope::IsOutermost() const {
    return fReach == EReach::kOwnWork || CommandOuter() == nullptr;
}

void GLongWork::NoteStopped(Outcome outcome) {
    if (outcome == Outcome::kCompleted || !GLongWork::IsGUIThread())
        return;
    const bool cancelled = outcome == Outcome::kCancelled;
    // The commands' scopes up to the first of work of its own; the watches all the way out.
    bool reaches = cancelled;
    // Example, from the inside out: a plain scope, one of its own work, another plain scope, a
    // watch. A cancellation marks the first two, passes over the third and marks the watch; a
    // failure marks the watch alone, as failed.
    for (StCancellationScope* scope = gScope; scope != nullptr; scope = scope->fOuter) {
        if (scope->fReach == StCancellationScope::EReach::kWatch) {
            (cancelled ? scope->fCancelled : scope->fFailed) = true;
            continue;
        }
        if (!reaches)
            continue;
        scope->fCancelled = true;
        reaches = scope->fReach != StCancellationScope::EReach::kOwnWork;
    }
}

// Watches count here, unlike in IsOutermost: a watch around everything gives the command its
// number.
uint64_t GLongWork::CommandUnderWay() {
    if (!IsGUIThread() || gScope == nullptr)
        return 0;
    const StCancellationScope* outermost = gScope;
    while (outermost->fOuter != nullptr)
        outermost = outermost->fOuter;
    return outermost->fSerial;
}

bool GLongWork::IsCommandUnderWay(uint64_t command) {
    if (command == 0 || !IsGUIThread())
        return false;
    for (const StCancellationScope* scope = gScope; scope != nullptr; scope = scope->fOuter)
        if (scope->fSerial == command)
            return true;
    return false;
}

// Marks every scope alive, those beyond work of its own included. The number is kept as well
// because a scope opened later in the same command starts unmarked. The progress of a run on a
// worker is not touched; CancelAll does that.
void GLongWork::CancelCommandUnderWay() {
    if (!IsGUIThread())
        return;
    tCancelledCommand = CommandUnderWay();
    for (StCancellationScope* scope = gScope; scope != nullptr; scope = scope->fOuter)
        scope->fCancelled = true;
}

bool GLongWork::IsGUIThread() {
    return std::this_thread::get_id() == gGUIThread;
}

// The scope's own mark covers a cancelled run; the number covers a command cancelled whole before
// this scope was made. With only watches alive the answer is false.
bool GLongWork::IsCommandCancelled() {
    StCancellationScope* scope = gScope;
    while (scope != nullptr && scope->fReach == StCancellationScope::EReach::kWatch)
        scope = scope->fOuter;
    return scope != nullptr && (scope->fCancelled || IsCommandUnderWay(tCancelledCommand));
}

GLongWork::Progress* GLongWork::Current() {
    return tCurrent;
}

void GLongWork::CheckCancelledHere() {
    if (tCurrent != nullptr)
        tCurrent->CheckCancelled();
}

bool GLongWork::IsRunning() {
    return !gRunning.empty();
}

// Only sets the flags and returns; each wait leaves gRunning later, when its own loop has ended.
void GLongWork::CancelAll() {
    for (Progress* progress : gRunning)
        progress->Cancel();
}

GLongWork::HoldHook GLongWork::SetHoldHook(HoldHook hook) {
    return GProgressMonitor::SetHoldHook(std::move(hook));
}

GLongWork::PumpObserver GLongWork::SetPumpObserverForTesting(PumpObserver observer) {
    PumpObserver previous = std::move(gObserver);
    gObserver = std::move(observer);
    return previous;
}
