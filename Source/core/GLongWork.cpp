// The long-work runner: the worker thread, the GUI thread's event pump and the progress window.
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
GLongWork::HoldHook gHoldHook;
// The progress of the work this thread runs.
thread_local GLongWork::Progress* tCurrent = nullptr;

// Makes the progress the calling thread's for its lifetime.
class StCurrent {
public:
    explicit StCurrent(GLongWork::Progress* progress) : fPrevious(tCurrent) { tCurrent = progress; }
    ~StCurrent() { tCurrent = fPrevious; }
    StCurrent(const StCurrent&) = delete;
    StCurrent& operator=(const StCurrent&) = delete;

private:
    GLongWork::Progress* fPrevious;
};

struct SRunState {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    GLongWork::Outcome outcome = GLongWork::Outcome::kCompleted;
};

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
    return progress.IsCancelled() ? GLongWork::Outcome::kCancelled : GLongWork::Outcome::kCompleted;
}

// How many StWhole guards are alive on this thread.
thread_local int tWhole = 0;

// The innermost command under way on this thread.
thread_local GLongWork::StCommand* gCommand = nullptr;

// The slice runners of this thread, innermost last.
thread_local std::vector<GLongWork::Slices*> tSlices;

} // namespace

struct GLongWork::Slices::SState {
    Progress progress;
    bool onGUI = std::this_thread::get_id() == gGUIThread;
    std::wstring name;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastPump = start;
    std::unique_ptr<StHoldDelivery> holdDelivery;
    std::unique_ptr<GProgressMonitor::StCommandsHeld> held;
    std::unique_ptr<GProgressMonitor> monitor;
};

GLongWork::Slices::Slices(const std::wstring& name, uint64_t total) : fState(std::make_unique<SState>()) {
    fState->name = name;
    fState->progress.SetTotal(total);
    tSlices.push_back(this);
    if (!fState->onGUI)
        return;
    fState->holdDelivery = std::make_unique<StHoldDelivery>();
    fState->held = std::make_unique<GProgressMonitor::StCommandsHeld>();
    gRunning.push_back(&fState->progress);
    if (gHoldHook && gRunning.size() == 1)
        gHoldHook(true);
}

GLongWork::Slices::~Slices() {
    tSlices.erase(std::find(tSlices.begin(), tSlices.end(), this));
    if (!fState->onGUI)
        return;
    fState->monitor.reset();
    gRunning.erase(std::find(gRunning.begin(), gRunning.end(), &fState->progress));
    if (gHoldHook && gRunning.empty())
        gHoldHook(false);
}

void GLongWork::Slices::SetTotal(uint64_t total) {
    fState->progress.SetTotal(total);
}

void GLongWork::Slices::Step(uint64_t done) {
    SState& state = *fState;
    if (!state.onGUI) {
        CheckCancelledHere();
        return;
    }
    if (IsCommandCancelled())
        throw Cancelled{};
    state.progress.SetDone(done);
    const auto now = std::chrono::steady_clock::now();
    if (now - state.lastPump < std::chrono::milliseconds(kPumpMS))
        return;
    state.lastPump = now;
    if (state.monitor == nullptr && now - state.start >= std::chrono::milliseconds(kQuietMS)) {
        state.monitor = std::make_unique<GProgressMonitor>();
        state.monitor->SetName(state.name);
        state.monitor->SetCancellable(true);
        state.monitor->SetValue(0);
        state.monitor->ShowMonitor();
    }
    if (state.monitor != nullptr) {
        const uint64_t total = state.progress.GetTotal();
        const uint64_t part = std::min(state.progress.GetDone(), total);
        state.monitor->SetValue(total > 0 ? static_cast<uint32_t>(part * 100 / total) : 0);
        state.monitor->OSUpdateMonitor();
        if (state.monitor->IsCancelRequested())
            state.progress.Cancel();
        if (gObserver)
            gObserver(state.progress);
    } else {
        OSProcessPendingEvents();
    }
    if (state.progress.IsCancelled())
        NoteCancelled();
    state.progress.CheckCancelled();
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
    Progress progress;
    if (!work)
        return Outcome::kFailed;
    if (std::this_thread::get_id() != gGUIThread)
        return RunHere(work, progress);
    if (IsCommandCancelled() && tWhole == 0)
        return Outcome::kCancelled;

    const StHoldDelivery holdDelivery;
    const GProgressMonitor::StCommandsHeld held;
    gRunning.push_back(&progress);
    if (gHoldHook && gRunning.size() == 1)
        gHoldHook(true);
    auto state = std::make_shared<SRunState>();
    std::thread worker([state, &work, &progress] {
        const Outcome outcome = RunHere(work, progress);
        std::lock_guard<std::mutex> lock(state->lock);
        state->outcome = outcome;
        state->done = true;
        state->ended.notify_all();
    });
    auto ended = [&state](int32_t milliseconds) {
        std::unique_lock<std::mutex> lock(state->lock);
        return state->ended.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                     [&] { return state->done; });
    };
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<GProgressMonitor> monitor;
    while (!ended(kPumpMS)) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        if (monitor == nullptr && waited >= kQuietMS) {
            monitor = std::make_unique<GProgressMonitor>();
            monitor->SetName(name);
            monitor->SetCancellable(tWhole == 0);
            monitor->SetValue(0);
            monitor->ShowMonitor();
        }
        if (monitor == nullptr) {
            OSProcessPendingEvents();
            continue;
        }
        const uint64_t total = progress.GetTotal();
        const uint64_t done = std::min(progress.GetDone(), total);
        monitor->SetValue(total > 0 ? static_cast<uint32_t>(done * 100 / total) : 0);
        // The update handles the events waiting, Cancel among them.
        monitor->OSUpdateMonitor();
        if (monitor->IsCancelRequested() && tWhole == 0)
            progress.Cancel();
        if (gObserver)
            gObserver(progress);
    }
    worker.join();
    gRunning.erase(std::find(gRunning.begin(), gRunning.end(), &progress));
    if (gHoldHook && gRunning.empty())
        gHoldHook(false);
    if (progress.IsCancelled() || state->outcome == Outcome::kCancelled) {
        NoteCancelled();
        return Outcome::kCancelled;
    }
    return state->outcome;
}

GLongWork::StWhole::StWhole() {
    ++tWhole;
}

GLongWork::StWhole::~StWhole() {
    --tWhole;
}

GLongWork::StCommand::StCommand(bool ownWork) : fOuter(gCommand), fOwnWork(ownWork) {
    gCommand = this;
}

GLongWork::StCommand::~StCommand() {
    gCommand = fOuter;
}

void GLongWork::NoteCancelled() {
    for (StCommand* command = gCommand; command != nullptr; command = command->fOuter) {
        command->fCancelled = true;
        if (command->fOwnWork)
            break;
    }
}

bool GLongWork::IsCommandCancelled() {
    return gCommand != nullptr && gCommand->fCancelled;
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

void GLongWork::CancelAll() {
    for (Progress* progress : gRunning)
        progress->Cancel();
}

GLongWork::HoldHook GLongWork::SetHoldHook(HoldHook hook) {
    HoldHook previous = std::move(gHoldHook);
    gHoldHook = std::move(hook);
    return previous;
}

GLongWork::PumpObserver GLongWork::SetPumpObserverForTesting(PumpObserver observer) {
    PumpObserver previous = std::move(gObserver);
    gObserver = std::move(observer);
    return previous;
}
