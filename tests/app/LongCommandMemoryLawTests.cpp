// The law of memory of the long commands: every command the command table marks as growing with the
// rows, given as its menu item gives it until the undo levels are full and three times more, leaves
// the resident memory flat once the levels are full, beside what the document's columns and the undo
// and redo records' cell copies hold; and while it runs it holds no more than a stated multiple of
// the data it reads above what was resident before it. The process's own figures (VmRSS, VmHWM) are
// read; the test runs as a CTest entry of its own with the sanitizer's quarantine off, so that freed
// memory leaves the process as it would without the sanitizers.
#include "LongCommandLaw.h"

#include "core/GProcessMemory.h"

#include <gtest/gtest.h>

namespace {

constexpr double kMB = 1024.0 * 1024.0;

// The most a command holds above what was resident before it, in multiples of the data it reads
// (the document's cells, which its undo step copies), where it is more than the default: each builds text,
// copies or a document of its own from them.
double PeakMultiple(const std::wstring& code) {
    static const std::map<std::wstring, double> multiples = {
        // The document written as text, then read back whole.
        {L"FOpN", 40},
        {L"Rcnt", 40},
        {L"FSav", 40},
        {L"FSas", 40},
        // The export's text of every row.
        {L"ExTx", 40},
        {L"ExCS", 40},
        // The page's graph as markup with its columns' cells, on the clipboard.
        {L"ECpy", 40},
        {L"ECut", 40}};
    const auto found = multiples.find(code);
    return found != multiples.end() ? found->second : 12;
}

class LongCommandMemoryLawRow : public LongCommandLaw, public testing::WithParamInterface<std::wstring> {
public:
    LongCommandMemoryLawRow() { fRows = 300000; }

    // What the document's columns hold: what a step with data copies.
    double ColumnBytes() {
        double bytes = 0;
        for (uint32_t id : app.world->GetColumnIDs())
            if (const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(id)))
                bytes += 9.0 * static_cast<double>(column->GetCells().size());
        return bytes;
    }
    // What the document's columns and the undo and redo records' cell copies hold.
    double Accounted() {
        double bytes = ColumnBytes();
        for (const auto* stack : {&app.application.GetUndoStack(), &app.application.GetRedoStack()})
            for (const SUndoRecord& record : *stack)
                for (const GCellStore& cells : record.cellCopies)
                    bytes += 9.0 * static_cast<double>(cells.size());
        return bytes;
    }
};

TEST_P(LongCommandMemoryLawRow, StaysFlatOnceTheUndoLevelsAreFullAndPeaksWithinItsMultiple) {
    const std::wstring code = GetParam();
    const std::string name = WideToUTF8String(code);
    const auto found = Drivers().find(code);
    ASSERT_NE(found, Drivers().end()) << name << " grows with the rows and has no driver in the law";
    const SLongDriver& row = found->second;
    if (row.prepare)
        row.prepare(*this);
    app.application.ClearUndoAndRedo();
    DeliverAllPendingMessages();
    const double data = 2.0 * 9.0 * fRows;
    const size_t levels = app.application.GetUndoLevels();
    ASSERT_GT(levels, 0u);
    const bool peakTold = GProcessMemory::ResetPeak();
    // What is resident beyond what the document and undo account for, after each repeat.
    std::vector<double> beyond;
    size_t full = 0;
    // The worst peak against the data read then.
    double worstPeak = 0;
    double worstRead = 1;
    std::ostringstream figures;
    for (size_t i = 0; i < levels + 3; ++i) {
        const double before = static_cast<double>(GProcessMemory::GetResidentBytes());
        const double read = ColumnBytes();
        GProcessMemory::ResetPeak();
        {
            CancellingHost host(0);
            StScriptMessageBoxes boxes;
            const uint64_t steps = app.application.GetStepsRecorded();
            const auto started = std::chrono::steady_clock::now();
            row.give(*this);
            DeliverAllPendingMessages();
            // As the shell ends a command it gives outside the application's messages.
            app.application.EndCommand(steps, std::chrono::steady_clock::now() - started);
        }
        const double now = static_cast<double>(GProcessMemory::GetResidentBytes());
        const double peak = static_cast<double>(GProcessMemory::GetPeakResidentBytes()) - before;
        if (peak / read > worstPeak / worstRead) {
            worstPeak = peak;
            worstRead = read;
        }
        beyond.push_back(now - Accounted());
        if (full == 0 && app.application.GetUndoCount() >= levels)
            full = i + 1;
        figures << " " << static_cast<int64_t>(beyond.back() / kMB) << "/"
                << static_cast<int64_t>(peak / kMB);
    }
    const std::string told =
        name + " resident MB beyond the document and undo / peak MB, by repeat:" + figures.str() + " (data " +
        std::to_string(static_cast<int64_t>(data / kMB)) + " MB)";
    // Once full (or from the second repeat for a command that records no step, the first having
    // warmed what it uses), three repeats more keep what is resident beyond the document and undo
    // within three quarters of the data read: a step's record kept past the levels is a whole one.
    const size_t from = full != 0 ? full - 1 : 1;
    for (size_t i = from + 1; i < beyond.size(); ++i)
        EXPECT_LT(beyond[i] - beyond[from], 0.75 * data) << told << ": repeat " << i + 1 << " grew";
    if (peakTold)
        EXPECT_LT(worstPeak, PeakMultiple(code) * worstRead) << told;
    std::printf("%s\n", told.c_str());
}

INSTANTIATE_TEST_SUITE_P(Commands, LongCommandMemoryLawRow, testing::ValuesIn(MarkedCodes()),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return WideToUTF8String(info.param);
                         });

} // namespace
