#pragma once
// Work whose cost grows with the rows (a fit, a sort, an export) run on a worker thread while the
// GUI thread's main loop goes on: the window redraws and scrolls meanwhile, and its commands are held
// (the menus, the page and the closing of the main window refuse them, as while any progress window
// shows), so that nothing changes what the work reads.
//
// The work reads a copy of what it needs, or a view of objects that nothing changes while commands
// are held; it shows nothing and never makes, changes or deletes an object of the document. Its
// caller changes the document afterwards, on the GUI thread and in one step, once Run answers that
// the work completed. Once the work took longer than kQuietMS a progress window shows, with a Cancel;
// the work looks at its Progress often (at least every few tens of milliseconds) and stops when asked.
//
// Every wait of the GUI thread goes through the one runner here (Run, Wait, Slices): a device
// exchange on its worker and the run end's wait for its last readings as well as the long work. While
// one runs, IsRunning answers true, CancelAll stops it and the hold hook holds the open dialogs.
//
// Called on the GUI thread. Called on any other thread, Run does the work there straight away.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GLongWork {
public:
    // How often the waiting GUI thread handles its events; how long before the progress window shows.
    static constexpr int32_t kPumpMS = 15;
    static constexpr int32_t kQuietMS = 100;

    enum class Outcome {
        kCompleted,
        kCancelled, // the user pressed Cancel, or the program asked the work to stop
        kFailed,    // the work threw; its message is traced
    };

    // What the work and the waiting GUI thread share: how far the work came, and whether it should
    // stop.
    class Progress {
    public:
        // The work's length in its own units; 0 (the start) shows a bar that does not move.
        void SetTotal(uint64_t total) { fTotal = total; }
        void SetDone(uint64_t done) { fDone = done; }
        void Advance(uint64_t step = 1) { fDone += step; }
        uint64_t GetTotal() const { return fTotal; }
        uint64_t GetDone() const { return fDone; }
        bool IsCancelled() const { return fCancelled; }
        // Throws Cancelled when the work was asked to stop: for loops deep inside a library call
        // (a comparison of std::sort) that cannot return early.
        void CheckCancelled() const;
        void Cancel() { fCancelled = true; }

    private:
        std::atomic<uint64_t> fTotal{0};
        std::atomic<uint64_t> fDone{0};
        std::atomic<bool> fCancelled{false};
    };
    // What CheckCancelled throws; Run counts it as a cancellation.
    struct Cancelled {};

    // How a wait of the GUI thread shows itself.
    struct SWaitOptions {
        std::wstring name;    // what the progress window calls the work
        std::wstring message; // the line the window shows under it; empty for none
        // Whether the window offers a Cancel (never within an StWhole); CancelAll stops the wait
        // either way.
        bool cancellable = true;
        // The bar follows the time waited against this many milliseconds (it stops short of the
        // end); 0: it follows the work's Progress.
        int32_t expectedMS = 0;
        // False: while another progress window shows already (the wait is part of that one's work),
        // the wait shows none of its own.
        bool ownWindowUnderAnother = true;
    };

    // Runs work on a worker thread; name is what the progress window calls it. Returns once the work
    // ended: completed, stopped on a cancellation, or failed.
    static Outcome Run(const std::wstring& name, const std::function<void(Progress&)>& work);
    static Outcome Run(const SWaitOptions& options, const std::function<void(Progress&)>& work);
    // Runs work on the calling thread at once, as the worker runs it (a failure of any kind is
    // traced and answered), with the same record of its cancellation: for work too small for a
    // worker.
    static Outcome RunAtOnce(const std::function<void(Progress&)>& work);
    // Waits on the GUI thread for something that happens there (readings handed over by the
    // devices' workers): ended is asked every kPumpMS, and may itself wait up to the milliseconds it
    // is given; it answers true once the wait is over, and looks at the progress for a cancellation
    // (Cancel, CancelAll). The events are handled between its calls as for Run; kCancelled when the
    // wait was cancelled, else kCompleted. A wait is no work of the command: its cancellation takes
    // nothing of the command back. On another thread ended is only asked until it answers true.
    static Outcome Wait(const SWaitOptions& options,
                        const std::function<bool(Progress&, int32_t waitMS)>& ended);

    // Work that stays on the GUI thread (it writes through objects only that thread may use) and runs
    // in slices instead: for its lifetime the commands and queued messages are held as for Run, and
    // each Step lets the main loop run once kPumpMS passed since the last, shows the progress window
    // past kQuietMS and throws Cancelled once Cancel was pressed. The work calls Step often (every
    // few thousand rows); its caller catches Cancelled and leaves everything as it was. Made on any
    // other thread (inside a Run), Step only looks at that run's cancellation.
    class Slices {
    public:
        Slices(const std::wstring& name, uint64_t total);
        ~Slices();
        Slices(const Slices&) = delete;
        Slices& operator=(const Slices&) = delete;
        void SetTotal(uint64_t total);
        void Step(uint64_t done);

    private:
        struct SState;
        std::unique_ptr<SState> fState;
    };
    // Step of the innermost Slices of the calling thread; nothing when there is none, so that shared
    // code (the rows of an export) can offer its slices whoever calls it.
    // The total is the work's length in the caller's units (the rows of the part under way).
    static void StepSlicesHere(uint64_t done, uint64_t total);

    // The progress of the work that runs on the calling thread, null on a thread that runs none; and
    // a check for loops deep inside shared code (a fit's pass over its points) that throws Cancelled
    // when that work was asked to stop.
    static Progress* Current();
    static void CheckCancelledHere();

    // The scope of a command whose work may be cut into several runs (a column computed, then those
    // computed from it): for its lifetime, once one run was cancelled the runs that follow are
    // cancelled before they start, and the command, asking WasCancelled, puts the document back as
    // it was. Scopes nest: a cancellation inside one reaches those around it, but for one made as
    // work of its own (kOwnWork: a Try Fit in a window that a command opened, which the window's
    // Cancel and OK answer for).
    // A watch (kWatch) only looks on: every run cancelled while it lives marks it, work of its own
    // included, and every run that failed marks it as failed, which is no cancellation; it cancels
    // nothing that follows and is no command's scope (IsOutermost and IsCommandCancelled look past
    // it). GUI thread only.
    class StCancellationScope {
    public:
        enum class EReach { kReachesOuter, kOwnWork, kWatch };
        explicit StCancellationScope(EReach reach = EReach::kReachesOuter);
        ~StCancellationScope();
        StCancellationScope(const StCancellationScope&) = delete;
        StCancellationScope& operator=(const StCancellationScope&) = delete;
        bool WasCancelled() const { return fCancelled; }
        bool HasFailed() const { return fFailed; }
        bool IsOutermost() const;

    private:
        friend class GLongWork;
        // The scope around this one that is no watch, null for none.
        StCancellationScope* CommandOuter() const;
        StCancellationScope* fOuter;
        EReach fReach;
        bool fCancelled = false;
        bool fFailed = false;
        uint64_t fSerial;
    };

    // The command under way on the GUI thread: a number of the outermost cancellation scope alive
    // there, which lasts while every stage of the command's work (each run, and what the command does
    // between them) goes on; 0 when none is. IsCommandUnderWay answers whether the command so
    // numbered has not ended yet; CancelCommandUnderWay cancels the one under way, as a Cancel of one
    // of its runs would, so that the stages still to come are cancelled before they start.
    static uint64_t CommandUnderWay();
    static bool IsCommandUnderWay(uint64_t command);
    static void CancelCommandUnderWay();

    // Work that must run whole (the document put back from its undo step): for the lifetime of the
    // guard, the progress windows of the runs on this thread have no Cancel. GUI thread only.
    class StWhole {
    public:
        StWhole();
        ~StWhole();
        StWhole(const StWhole&) = delete;
        StWhole& operator=(const StWhole&) = delete;
    };

    // Whether the calling thread is the GUI thread: the one that starts the program (the statics are
    // made on it) and runs its event loop.
    static bool IsGUIThread();

    // Whether some work runs now.
    static bool IsRunning();
    // Asks every running work to stop (quitting the program); Run answers kCancelled then.
    static void CancelAll();

    // The shell's hold on its windows: called with true as work starts (the open dialogs grey their
    // controls and refuse their buttons) and with false once it ended; it is the progress monitors'
    // hold, which a monitor shown without a run (reading or writing a document) takes too. Returns
    // the previous one.
    using HoldHook = std::function<void(bool holding)>;
    static HoldHook SetHoldHook(HoldHook hook);

    // Called on the GUI thread, with the progress window shown and on every later pump, for tests
    // that press Cancel at a moment of their own or look at the window; null for none. Returns the
    // previous one.
    using PumpObserver = std::function<void(Progress&)>;
    static PumpObserver SetPumpObserverForTesting(PumpObserver observer);

    // Whether a run of the innermost cancellation scope that is no watch was cancelled, or the whole
    // command under way (CancelCommandUnderWay).
    static bool IsCommandCancelled();

    // The one record of the runs that stopped short, kept by the cancellation scopes of the GUI
    // thread: a run cancelled marks the scopes it reaches and the watches around it, a run that
    // failed marks the watches as failed. Run, RunAtOnce and the slices' Step record their own stops;
    // NoteStopped records one of work done otherwise.
    static void NoteStopped(Outcome outcome = Outcome::kCancelled);
};
