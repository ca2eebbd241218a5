// Long work sized by its rows: at once for a few, through the long-work runner for more.
#include "core/GLongWorkRows.h"

#include "core/GUtils.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

namespace {

// The runs through Run that were cancelled or failed, since the program started.
std::atomic<uint64_t> gStopped{0};
std::atomic<int32_t> gAtOnce{0};
std::atomic<int32_t> gSlowerMS{0};

GLongWork::Outcome RunAtOnce(const std::function<void(GLongWork::Progress&)>& work) {
    GLongWork::Progress progress;
    try {
        work(progress);
    } catch (const GLongWork::Cancelled&) {
        return GLongWork::Outcome::kCancelled;
    } catch (const std::exception& e) {
        GTRACE(L"Work over rows failed: " +
               std::wstring(e.what(), e.what() + std::char_traits<char>::length(e.what())));
        return GLongWork::Outcome::kFailed;
    }
    return progress.IsCancelled() ? GLongWork::Outcome::kCancelled : GLongWork::Outcome::kCompleted;
}

} // namespace

GLongWork::Outcome GLongWorkRows::Run(const std::wstring& name, uint64_t rows,
                                      const std::function<void(GLongWork::Progress&)>& work) {
    if (!work)
        return GLongWork::Outcome::kFailed;
    GLongWork::Outcome outcome = GLongWork::Outcome::kCompleted;
    if (rows < kAtOnceRows || gAtOnce > 0) {
        outcome = RunAtOnce(work);
    } else if (const int32_t slower = gSlowerMS; slower > 0) {
        outcome = GLongWork::Run(name, [&work, slower](GLongWork::Progress& progress) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(slower);
            while (std::chrono::steady_clock::now() < until) {
                progress.CheckCancelled();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            work(progress);
        });
    } else {
        outcome = GLongWork::Run(name, work);
    }
    if (outcome != GLongWork::Outcome::kCompleted)
        ++gStopped;
    return outcome;
}

void GLongWorkRows::NoteStopped() {
    ++gStopped;
}

GLongWorkRows::StWatch::StWatch() : fStart(gStopped) {}

bool GLongWorkRows::StWatch::Stopped() const {
    return gStopped != fStart;
}

GLongWorkRows::StAtOnceForTesting::StAtOnceForTesting() {
    ++gAtOnce;
}

GLongWorkRows::StAtOnceForTesting::~StAtOnceForTesting() {
    --gAtOnce;
}

GLongWorkRows::StSlowerForTesting::StSlowerForTesting(int32_t milliseconds) : fPrevious(gSlowerMS) {
    gSlowerMS = milliseconds;
}

GLongWorkRows::StSlowerForTesting::~StSlowerForTesting() {
    gSlowerMS = fPrevious;
}
