// Long work sized by its rows: at once for a few, through the long-work runner for more.
#include "core/GLongWorkRows.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

// A count rather than a flag: with two StAtOnceForTesting alive, ending one leaves 1, so Run still
// works at once.
std::atomic<int32_t> gAtOnce{0};
std::atomic<int32_t> gSlowerMS{0};

} // namespace

GLongWork::Outcome GLongWorkRows::Run(const std::wstring& name, uint64_t rows,
                                      const std::function<void(GLongWork::Progress&)>& work) {
    if (!work)
        return GLongWork::Outcome::kFailed;
    // The limit itself goes to the runner: 49999 rows are worked at once, 50000 are not.
    if (rows < kAtOnceRows || gAtOnce > 0)
        return GLongWork::RunAtOnce(work);
    if (const int32_t slower = gSlowerMS; slower > 0) {
        return GLongWork::Run(name, [&work, slower](GLongWork::Progress& progress) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(slower);
            while (std::chrono::steady_clock::now() < until) {
                // Asked between sleeps of about 1 ms, so a cancel ends the wait without sitting
                // out the rest of the given time.
                progress.CheckCancelled();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            work(progress);
        });
    }
    return GLongWork::Run(name, work);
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
    // Puts back what the constructor found, so nested scopes must end in reverse order: 200 inside
    // 50 leaves 50 again.
    gSlowerMS = fPrevious;
}
