#pragma once
// Long work sized by its rows, for the commands and calculations that read a column's rows (the
// analysis boxes, the spectra and histograms of their graphs): a few rows are worked at once on the
// calling thread, where a worker and its event pump would cost more than the work; more go through
// GLongWork::Run, with its progress window and Cancel once they take a while.
//
// A command whose calculations ran here and were cancelled takes back what it began (the boxes or
// the graph it made, its undo step): a watch made as the command starts tells whether one was.
//
// GUI thread only (called on another thread, the work runs there at once).

#include "core/GLongWork.h"

#include <cstdint>
#include <functional>
#include <string>

namespace GLongWorkRows {

// Fewer rows than this are worked at once.
constexpr uint64_t kAtOnceRows = 50000;

// Runs the work over rows rows; as GLongWork::Run answers.
GLongWork::Outcome Run(const std::wstring& name, uint64_t rows,
                       const std::function<void(GLongWork::Progress&)>& work);

// Whether some work run through the long-work runner (or noted) while the watch lived was
// cancelled, or failed, which is no cancellation: a watching cancellation scope, read as every
// scope is read.
class StWatch {
public:
    StWatch() = default;
    StWatch(const StWatch&) = delete;
    StWatch& operator=(const StWatch&) = delete;
    bool WasCancelled() const { return fScope.WasCancelled(); }
    bool HasFailed() const { return fScope.HasFailed(); }

private:
    GLongWork::StCancellationScope fScope{GLongWork::StCancellationScope::EReach::kWatch};
};

// For its lifetime every Run works at once on the calling thread: what tests compare the work on a
// worker with.
class StAtOnceForTesting {
public:
    StAtOnceForTesting();
    ~StAtOnceForTesting();
    StAtOnceForTesting(const StAtOnceForTesting&) = delete;
    StAtOnceForTesting& operator=(const StAtOnceForTesting&) = delete;
};

// For its lifetime the work of every Run that goes to a worker starts after waiting the time given
// (or until it is cancelled), as on a machine that much slower: what lets a test see the progress
// window and its Cancel of work that is quick here.
class StSlowerForTesting {
public:
    explicit StSlowerForTesting(int32_t milliseconds);
    ~StSlowerForTesting();
    StSlowerForTesting(const StSlowerForTesting&) = delete;
    StSlowerForTesting& operator=(const StSlowerForTesting&) = delete;

private:
    int32_t fPrevious;
};

} // namespace GLongWorkRows
