// The autosave as a person's long session meets it: kept going whatever the queue and the
// collections do, and written off the GUI thread when the data world is large.
#include "AutoSaveTestSupport.h"
#include "LongWorkTestSupport.h"

#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace autosave_test;

namespace {

class AutoSaveKept : public AutoSaveWorld {
protected:
    // Ticks a minute apart from the clock's start on, each with the queue delivered after it, until
    // the autosave's document is there; answers the ticks it took (0: not within the ticks given).
    int TicksUntilAutosaved(int ticks) {
        for (int tick = 1; tick <= ticks; ++tick) {
            OSSetClockForTesting(1700000000 + 60 * fTick++);
            fApp.CheckForTimeToAutoSave();
            DeliverAllPendingMessages();
            fApp.FinishAutoSaveWriting();
            if (fs::exists(AutoSavePath(fApp)))
                return tick;
        }
        return 0;
    }
    int fTick = 1;
};

// The companion SaveColumnsAsBinaryData writes at once, as the reference of what the pair holds.
std::string CompanionNow(GApplicationBrain& app) {
    char* buffer = nullptr;
    size_t length = 0;
    std::FILE* memory = ::open_memstream(&buffer, &length);
    if (memory == nullptr)
        return {};
    app.GetDataWorld()->SaveColumnsAsBinaryData(memory);
    std::fclose(memory);
    std::string bytes(buffer != nullptr ? buffer : "", length);
    std::free(buffer);
    return bytes;
}

} // namespace

// Reading the document back from an undo step empties the message queue: an autosave queued just
// before went with it, and the session of edits after it never autosaved again. Whatever empties the
// queue between the tick and the save, the next tick queues the autosave anew; and a collection's
// end, which stops the collection's schedule, leaves the autosave of the session outside
// collections running.
TEST_F(AutoSaveKept, AnAutosaveDroppedFromTheQueueOrACollectionsEndStopsNoLaterOne) {
    BuildDataSet(fApp, L"Run", 30, 1);
    fApp.StartAutoSaveOutsideCollections();
    struct SCase {
        const char* what;
        std::function<void()> between; // what comes between the tick that queues and the delivery
    };
    const std::vector<SCase> cases = {
        {"an undo",
         [this] {
             fApp.RecordComboUndo(GetStringByKey(L"IDSX_NEWPAGE"), true, false);
             fApp.GetDocument()->SetModified(true);
             fApp.DoAppUndo();
         }},
        {"the queue emptied", [] { ClearPendingMessages(); }},
        {"a collection started and ended",
         [this] {
             fApp.StartAutoSaveTimer();
             fApp.StopAutoSaveTimerAndSave();
             ClearPendingMessages();
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveAutoSaveFiles();
        fApp.GetDocument()->SetModified(true);
        // Up to the tick that queues the autosave.
        for (int tick = 0; tick < 10 && fApp.GetLastAutoSaveTime() != 1; ++tick) {
            OSSetClockForTesting(1700000000 + 60 * fTick++);
            fApp.CheckForTimeToAutoSave();
        }
        ASSERT_EQ(fApp.GetLastAutoSaveTime(), 1);
        c.between();
        DeliverAllPendingMessages();
        fApp.GetDocument()->SetModified(true);
        EXPECT_EQ(fApp.GetAutoSaveTimer().GetState(), GKRXTimer::kRunning);
        EXPECT_GT(TicksUntilAutosaved(7), 0) << "no autosave after " << c.what;
    }
}

// At three million rows in three columns (144 MB of companion) the autosave copies the cells and
// writes the document on the GUI thread, and leaves the companion and the commit to a worker: the
// main loop runs on, the cells changed meanwhile are not in the pair, and the worker's end is taken
// by a tick of its own. The pair is what the autosave written at once holds.
TEST_F(AutoSaveKept, ALargeDataWorldIsWrittenOffTheGUIThread) {
    constexpr uint32_t kRows = 3000000;
    GDataSet* set = fApp.GetDataWorld()->CreateDataSet(L"Run");
    for (const wchar_t* name : {L"t", L"Position", L"Velocity"}) {
        GColumn* column = set->AddNewColumn(name, name, L"", false, true);
        GCellStore cells;
        cells.reserve(kRows);
        for (uint32_t row = 0; row < kRows; ++row)
            cells.emplace_back(0.001 * row + name[0], kCellValid, kCellNumber);
        column->m_cells = std::move(cells);
    }
    fApp.GetDocument()->SetModified(true);
    const std::string reference = CompanionNow(fApp);
    ASSERT_GT(reference.size(), 140000000u);
    GColumn* position = GetColumnFromID(set->GetColumnIDs(true)[1]);

    {
        StMainLoopClock clock;
        fApp.DoAutoSaveToFile();
        // The person goes on at once: a cell typed while the pair is written.
        position->m_cells.SetValue(7, 12345);
        DeliverAllPendingMessages();
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS);
    }
    EXPECT_TRUE(fApp.IsAutoSaveWriting());
    // The worker's end comes as a tick, which takes its outcome.
    for (int wait = 0; wait < 600 && fApp.IsAutoSaveWriting(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        DeliverAllPendingMessages();
    }
    EXPECT_FALSE(fApp.IsAutoSaveWriting());
    const std::string path = AutoSavePath(fApp);
    EXPECT_TRUE(ReadTestFile(path + ".bin") == reference) << "the pair holds the cells of its moment";
    const std::string name = fs::path(path).filename().string();
    EXPECT_EQ(PairFiles(fApp), (std::set<std::string>{name, name + ".bin", name + ".info"}));
    EXPECT_TRUE(fApp.GetDocument()->IsModified());
}

// A copy killed after it wrote its document under the staged name and before the worker took it
// leaves a staged file and no new pair: the next start finds nothing to offer and removes it.
TEST_F(AutoSaveKept, AStagedDocumentLeftByAKillIsRemovedAndNotOffered) {
    const std::string gone = PairOf("elsewhere-4242-1");
    WriteTestFile(gone + ".staged", "<Document></Document>");
    WriteTestFile(gone + ".lock", "");
    StScriptMessageBoxes boxes;
    fApp.HandleAutoSaveFileOnInit();
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_FALSE(fs::exists(gone + ".staged"));
}
