// The law of memory of the long commands: every command the command table marks as growing with the
// rows, given as its menu item gives it until the undo levels are full and three times more, leaves
// the resident memory flat once the levels are full, beside what the document's columns and the undo
// and redo records' cell copies hold; and while it runs it holds no more than a stated multiple of
// the data it reads above what was resident before it. The process's own figures (VmRSS, VmHWM) are
// read; the test runs as a CTest entry of its own with the sanitizer's quarantine off, so that freed
// memory leaves the process as it would without the sanitizers.
#include "LongCommandLaw.h"

#include "core/GProcessMemory.h"
#include "page/GPageClipboard.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

namespace {

constexpr double kMB = 1024.0 * 1024.0;
// The rows of Copy, and of Copy then Paste, given over the table's cells.
constexpr const wchar_t* kCopyCells = L"ECpyTableCells";
constexpr const wchar_t* kPasteCells = L"EPstTableCells";
// Paste, over the table's cells, of another program's text of them.
constexpr const wchar_t* kPasteText = L"EPstText";
// Data > New Data Set: a copy of the first data set's structure, without its rows.
constexpr const wchar_t* kNewDataSet = L"DSet";

// Under the address sanitizer freed memory waits in its quarantine before it leaves the process:
// the law's figures mean something only with the quarantine off, as its CTest entry runs it.
bool QuarantineHoldsFreedMemory() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    const char* options = std::getenv("ASAN_OPTIONS");
    return options == nullptr || std::string(options).find("quarantine_size_mb=0") == std::string::npos;
#endif
#endif
    return false;
}

// The most a command holds above what was resident before it, in multiples of the data it reads
// (the document's cells, which its undo step copies), where it is not the default: most build text,
// copies or a document of its own from them.
double PeakMultiple(const std::wstring& code) {
    static const std::map<std::wstring, double> multiples = {
        // The document read whole and its objects built.
        {L"FOpN", 8},
        {L"Rcnt", 8},
        // The document or the export written a slice at a time.
        {L"FSav", 4},
        {L"FSas", 4},
        {L"ExTx", 4},
        {L"ExCS", 4},
        // The page's graph as markup with its columns' rows, and their text, on the clipboard.
        {L"ECpy", 8},
        {L"ECut", 8},
        // The table's cells as UTF-8 text built in pieces, and kept beside it for a paste back.
        {kCopyCells, 5},
        // The same, then the clipboard's text read back as UTF-8 to know it for the copy's, and the
        // paste's step with its copy of the columns.
        {kPasteCells, 6},
        // Against the text: the text as another program put it on the clipboard, read back as UTF-8
        // and into cells, and the paste's step with its copy of the columns.
        {kPasteText, 4},
        // The undo step's copy of the columns, and the new set's structure alone.
        {kNewDataSet, 1.5}};
    const auto found = multiples.find(code);
    return found != multiples.end() ? found->second : 12;
}

// What a command keeps beyond the document and undo, in multiples of the data it reads: a copy keeps
// the objects' markup with their columns' rows as text on the clipboard, and a copy of a table's
// cells their text and the cells kept for a paste back; the others little.
double KeptMultiple(const std::wstring& code) {
    if (code == kPasteText)
        return 2; // the other program's text stays on the clipboard
    return code == L"ECpy" || code == L"ECut" || code == kCopyCells || code == kPasteCells ? 4 : 1;
}

// A table of the law's columns on the page, focused with every cell selected, as Edit > Select All
// leaves it.
void SelectAllTableCells(LongCommandLaw& law) {
    GPage* page = law.doc.GetCurrentPage();
    auto* table = dynamic_cast<GUITable*>(CreateObjectOfType(kTypePageTable, page));
    ASSERT_NE(table, nullptr);
    page->InsertObject(table);
    table->SetXBounds(GRect(0.5, 4.6, 4.5, 7.5));
    table->SetColumnList({law.fTime, law.fPosition}, true);
    table->ResizeElementAreas(page->GetDrawingContext());
    page->SelectObjectIDs({table->GetID()});
    table->SetFocused(true);
    table->SelectAllCells(true);
    DeliverAllPendingMessages();
}

// The text of the table's cells that another program put on the clipboard.
std::string& OtherProgramsText() {
    static std::string text;
    return text;
}

// The rows of the law: the marked commands as their drivers give them, and Copy, and Copy then Paste
// (which replaces the whole columns with what they held), of the table's cells: the same menu items,
// given over a table whose cells are all selected; and New Data Set, whose copy of the first data
// set's structure leaves the rows out.
const std::map<std::wstring, SLongDriver>& MemoryDrivers() {
    static const std::map<std::wstring, SLongDriver> drivers = [] {
        std::map<std::wstring, SLongDriver> rows = Drivers();
        rows[kCopyCells] = {SelectAllTableCells, [](LongCommandLaw&) { GMenuDispatcher().Dispatch(L"ECpy"); },
                            nullptr, nullptr, false};
        rows[kPasteCells] = {SelectAllTableCells,
                             [](LongCommandLaw&) {
                                 GMenuDispatcher().Dispatch(L"ECpy");
                                 GMenuDispatcher().Dispatch(L"EPst");
                             },
                             nullptr, nullptr, false};
        rows[kPasteText] = {[](LongCommandLaw& law) {
                                SelectAllTableCells(law);
                                OtherProgramsText() =
                                    WideToUTF8String(dynamic_cast<GUITable*>(
                                                         law.doc.GetCurrentPage()->GetFirstSelectedObject())
                                                         ->GetSelectedTabText());
                            },
                            [](LongCommandLaw& law) {
                                OSTextUTF8ToClipboard(std::string(OtherProgramsText()), true);
                                GMenuDispatcher().Dispatch(L"EPst");
                            },
                            nullptr, nullptr, false};
        rows[kNewDataSet] = {nullptr, [](LongCommandLaw&) { GMenuDispatcher().Dispatch(kNewDataSet); },
                             nullptr, nullptr, false};
        return rows;
    }();
    return drivers;
}

std::vector<std::wstring> MemoryLawCodes() {
    std::vector<std::wstring> codes = MarkedCodes();
    codes.push_back(kCopyCells);
    codes.push_back(kPasteCells);
    codes.push_back(kPasteText);
    codes.push_back(kNewDataSet);
    return codes;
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
    const auto found = MemoryDrivers().find(code);
    ASSERT_NE(found, MemoryDrivers().end()) << name << " grows with the rows and has no driver in the law";
    if (QuarantineHoldsFreedMemory())
        GTEST_SKIP() << "the sanitizer's quarantine holds freed memory (ASAN_OPTIONS quarantine_size_mb=0)";
    const SLongDriver& row = found->second;
    if (row.prepare)
        row.prepare(*this);
    app.application.ClearUndoAndRedo();
    // What an earlier test copied is no part of this one.
    OSClearClipboard();
    ClearPageClipboard();
    DeliverAllPendingMessages();
    const double data = 2.0 * 9.0 * fRows;
    const size_t levels = app.application.GetUndoLevels();
    ASSERT_GT(levels, 0u);
    const bool peakTold = GProcessMemory::ResetPeak();
    // What the program's allocations hold beyond the document and undo, before and after the first.
    const double keptBefore = static_cast<double>(GProcessMemory::GetAllocatedBytes()) - Accounted();
    double keptFirst = 0;
    // What is resident beyond what the document and undo account for, after each repeat.
    std::vector<double> beyond;
    size_t full = 0;
    // The worst peak against the data read then.
    double worstPeak = 0;
    double worstRead = 1;
    std::ostringstream figures;
    for (size_t i = 0; i < levels + 3; ++i) {
        const double before = static_cast<double>(GProcessMemory::GetResidentBytes());
        // A paste of text reads the text; the other commands the document's cells.
        const double read =
            code == kPasteText ? static_cast<double>(OtherProgramsText().size()) : ColumnBytes();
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
        if (i == 0)
            keptFirst = static_cast<double>(GProcessMemory::GetAllocatedBytes()) - Accounted() - keptBefore;
        if (full == 0 && app.application.GetUndoCount() >= levels)
            full = i + 1;
        figures << " " << static_cast<int64_t>(beyond.back() / kMB) << "/"
                << static_cast<int64_t>(peak / kMB);
    }
    const std::string told =
        name + " resident MB beyond the document and undo / peak MB, by repeat:" + figures.str() + " (data " +
        std::to_string(static_cast<int64_t>(data / kMB)) + " MB, kept by the first " +
        std::to_string(static_cast<int64_t>(keptFirst / kMB)) + " MB; worst peak " +
        std::to_string(worstPeak / worstRead) + " times the " +
        std::to_string(static_cast<int64_t>(worstRead / kMB)) + " MB read)";
    // What the first keeps beyond the document and undo (a copy's clipboard, a new object's own
    // state) stays within its multiple of the data read.
    EXPECT_LT(keptFirst, KeptMultiple(code) * data) << told;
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

// A new document gives back what the closed one held: its columns, its undo steps and what its
// commands kept for more of the same work (a spectrum's transform plan, larger than the data it
// transformed), the clipboard aside. Counted by what the program's allocations hold, so that the
// sanitizer's quarantine does not matter.
TEST_F(LongCommandMemoryLawRow, ANewDocumentGivesBackWhatTheClosedOneHeld) {
    OSClearClipboard();
    ClearPageClipboard();
    DeliverAllPendingMessages();
    const double columns = ColumnBytes();
    const double before = static_cast<double>(GProcessMemory::GetAllocatedBytes());
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        const SLongDriver& spectrum = Drivers().at(L"FFTG");
        if (spectrum.prepare)
            spectrum.prepare(*this);
        spectrum.give(*this);
        DeliverAllPendingMessages();
    }
    ASSERT_FALSE(ObjectsOfType(kTypePageGraphFFT).empty());
    doc.SetModified(false);
    SendAppMessage(GApplicationBrain::kMsgAppFileNew, nullptr);
    DeliverAllPendingMessages();
    ASSERT_TRUE(ObjectsOfType(kTypePageGraphFFT).empty());
    const double after = static_cast<double>(GProcessMemory::GetAllocatedBytes());
    // At least the columns' own bytes come back, beside the spectrum's columns and whatever else the
    // closed document held.
    EXPECT_LT(after, before - columns)
        << "held after a new document " << static_cast<int64_t>((after - before) / kMB) << " MB beside "
        << static_cast<int64_t>(columns / kMB) << " MB of the closed one's columns";
}

// A new document lets go of the cells its table copied for a paste back, as of its columns: what the
// copy added beyond its text comes back with them (the clipboard's text, which stays for other
// programs, is emptied first so that only the kept cells count), and the copy's text pasted into the
// new document is read as text: a struck-out cell, which the text cannot say, comes as an empty one.
TEST_F(LongCommandMemoryLawRow, ANewDocumentLetsGoOfTheCellsItsTableCopied) {
    OSClearClipboard();
    ClearPageClipboard();
    dynamic_cast<GColumn*>(GetObjectByID(fPosition))->StrikeThroughOrRestoreRows(1, 1, true, false);
    SelectAllTableCells(*this);
    const double columns = ColumnBytes();
    const double beforeCopy = static_cast<double>(GProcessMemory::GetAllocatedBytes());
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        ASSERT_TRUE(GMenuDispatcher().Dispatch(L"ECpy"));
        DeliverAllPendingMessages();
    }
    std::wstring text;
    ASSERT_TRUE(OSTextDataFromClipboard(text));
    OSClearClipboard();
    const double kept = static_cast<double>(GProcessMemory::GetAllocatedBytes()) - beforeCopy -
                        static_cast<double>(text.capacity() * sizeof(wchar_t));
    doc.SetModified(false);
    SendAppMessage(GApplicationBrain::kMsgAppFileNew, nullptr);
    DeliverAllPendingMessages();
    const double after = static_cast<double>(GProcessMemory::GetAllocatedBytes()) -
                         static_cast<double>(text.capacity() * sizeof(wchar_t));
    EXPECT_LT(after, beforeCopy - 0.5 * columns)
        << "held after a new document " << static_cast<int64_t>((after - beforeCopy) / kMB)
        << " MB beside what was held before the copy, which kept " << static_cast<int64_t>(kept / kMB)
        << " MB beside its text; the closed one's columns held " << static_cast<int64_t>(columns / kMB)
        << " MB";

    GPage* page = doc.GetCurrentPage();
    auto* table = dynamic_cast<GUITable*>(CreateObjectOfType(kTypePageTable, page));
    ASSERT_NE(table, nullptr);
    page->InsertObject(table);
    table->SetFocused(true);
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(table->PasteClipData(text, true));
    const std::vector<uint32_t> pasted = table->GetVisibleColumnIDs();
    ASSERT_EQ(pasted.size(), 2u);
    const auto* position = dynamic_cast<const GColumn*>(GetObjectByID(pasted[1]));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->GetNumRows(), fRows);
    EXPECT_NE(position->GetCellStatus(1), 3) << "the struck-out cell came from the closed document's copy";
}

INSTANTIATE_TEST_SUITE_P(Commands, LongCommandMemoryLawRow, testing::ValuesIn(MemoryLawCodes()),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return WideToUTF8String(info.param);
                         });

} // namespace
