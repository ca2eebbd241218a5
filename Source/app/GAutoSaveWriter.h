#pragma once
// The autosave's writing off the GUI thread: the document is written first, on the GUI thread,
// under a staged name beside the pair (it holds no cells and is small); the cells copied from the
// columns, the companion made of them and the pair's commit go to a worker, so that a large data
// world's autosave does not hold the main loop. The worker touches only the pair, the copy and the
// files; whoever owns the writer finishes it before it uses the pair again.

#include "app/GAutoSavePair.h"
#include "data/GDataWorld.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class GAutoSaveWriter {
public:
    GAutoSaveWriter() = default;
    // Waits for a worker still running.
    ~GAutoSaveWriter();
    GAutoSaveWriter(const GAutoSaveWriter&) = delete;
    GAutoSaveWriter& operator=(const GAutoSaveWriter&) = delete;

    // Commits the record, the companion of the columns and the staged document into the pair, on a
    // worker; the staged document goes in any case. done, when given, is called on the worker once
    // the commit ended. Only one writing at a time: a writing still running is finished first.
    void Start(GAutoSavePair* pair, const SAutoSaveRecord& record, const std::string& stagedDocument,
               GDataWorld::BinaryColumns columns, std::function<void()> done = nullptr);
    // Whether a writing was started and has not been finished.
    bool IsStarted() const { return fThread.joinable(); }
    // Whether the started writing's worker has ended.
    bool IsDone() const { return fDone; }
    // Waits for the started writing; true when its pair was committed. *error (when given) is why the
    // record or companion could not be written (an errno value, 0 when unknown). False with nothing
    // started.
    bool Finish(int* error = nullptr);

    // The same writing on the calling thread.
    static bool WriteNow(GAutoSavePair& pair, const SAutoSaveRecord& record,
                         const std::string& stagedDocument, const GDataWorld::BinaryColumns& columns,
                         int* error);

private:
    std::thread fThread;
    std::atomic<bool> fDone{false};
    bool fWritten = false;
    int fError = 0;
};
