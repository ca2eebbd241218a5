// The memory of the long commands on 3,000,000 rows of 3 columns (72 MB of values), as the menus give
// them: a CSV file imported, then each command given until the undo levels are full and three times
// more. Beside the data's own size each row reports, in MB of resident memory (VmRSS, VmHWM):
//   peak_MB      the most resident at any moment of the repeats above what was resident as the row
//                began (the command's own peak, with what its earlier repeats left);
//   first_MB     what the first repeat left resident;
//   full_MB      what was left once the undo levels were full;
//   end_MB       what was left after three more (flat: end_MB stays near full_MB);
//   undo_MB      what the undo and redo records' cell copies hold at the end;
//   beyond_MB    end_MB less what the document's columns and the undo records gained: what the
//                command keeps that neither the document nor undo accounts for.
// Each row starts from a new document with the file imported, a table and a graph of it, and an
// empty undo history, with malloc's free pages given back first (trim_ms: how long that took).
#include "BenchAppFolder.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "app/GPreferences.h"
#include "core/GFileChooser.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GProcessMemory.h"
#include "core/GTextUtils.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/OSClipboard.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SDataSetDlgOptions.h"
#include "data/STextImportRequest.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/graph/GUIGraph2D.h"
#include "page/table/GUITable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kRows = 3000000;
constexpr double kMB = 1024.0 * 1024.0;

// The system clipboard as the GTK shell keeps a copy's text: as UTF-8.
class UTF8Clipboard : public OSTextClipboard {
public:
    bool SetText(const std::wstring& text) override {
        fText = WideToUTF8String(text);
        fHas = true;
        return true;
    }
    bool SetTextUTF8(std::string&& text) override {
        fText = std::move(text);
        fHas = true;
        return true;
    }
    bool GetText(std::wstring& text) override {
        if (fHas)
            text = UTF8ToWideString(fText);
        return fHas;
    }
    bool IsTextAvailable() override { return fHas; }
    size_t Bytes() const { return fText.size(); }
    void ClearText() override {
        std::string().swap(fText);
        fHas = false;
    }
    bool SetRichText(const std::wstring&) override { return false; }
    bool GetRichText(std::wstring&) override { return false; }
    bool IsRichTextAvailable() override { return false; }

private:
    std::string fText;
    bool fHas = false;
};

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// The message of a data-set sub-menu family, from the program's family table.
int32_t FamilyMessage(const wchar_t* subMenuCode) {
    for (size_t i = 0; i < GetMenuFamilyCount(); ++i)
        if (std::wstring(GetMenuFamily(i).subMenuCode) == subMenuCode)
            return GetMenuFamily(i).number;
    return 0;
}

struct Context {
    Context() {
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        const std::string strings = std::string(DP_SOURCE_DIR) + "/Source/Support/en-US/";
        for (const char* file : {"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"})
            ReadStringsFromFile(Wide(strings + file));
        SetTextClipboard(&clipboard);
        folder = std::filesystem::temp_directory_path() /
                 ("bench-memory-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(folder);
        // Time at 3 kHz, a noisy 3 Hz sine and a decay, as a sensor file gives them.
        csv = (folder / "run.csv").string();
        std::FILE* file = std::fopen(csv.c_str(), "w");
        std::fprintf(file, "t,y,z\n");
        uint64_t noise = 88172645463325252ull;
        for (uint32_t i = 0; i < kRows; ++i) {
            noise ^= noise << 13;
            noise ^= noise >> 7;
            noise ^= noise << 17;
            const double t = i / 3000.0;
            const double n = static_cast<double>(noise % 2001) / 10000.0 - 0.1;
            std::fprintf(file, "%.6f,%.6f,%.6f\n", t, std::sin(18.8496 * t) + n, std::exp(-t / 300.0) + n);
        }
        std::fclose(file);
        app = new GApplicationBrain;
        DeliverAllPendingMessages();
        app->GetPreferences()->m_nUndoLevels = 4;
        GProcessMemory::ReleaseFreedMemory();
        startResident = static_cast<double>(GProcessMemory::GetResidentBytes());
        startAllocated = static_cast<double>(GProcessMemory::GetAllocatedBytes());
    }

    GDataWorld& World() { return *app->GetDataWorld(); }
    GDataSet* Set() { return World().GetDataSetByID(setID); }
    GPage* Page() { return app->GetDocument()->GetCurrentPage(); }
    std::vector<GColumn*> Columns() {
        std::vector<GColumn*> columns;
        if (GDataSet* set = Set())
            for (uint32_t id : set->GetColumnIDs(true))
                if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)))
                    columns.push_back(column);
        return columns;
    }

    // Imports the CSV file as the Import menu item does, then keeps a table of its columns on the page
    // (the copy takes the whole table) and a graph of y against t (the analysis commands' input).
    void Import() {
        STextImportRequest request;
        request.path = Wide(csv);
        request.recordUndo = true;
        SendAppMessage(GApplicationBrain::kMsgAppImportCSV, &request);
        DeliverAllPendingMessages();
        setID = 0;
        for (uint32_t id : World().GetVisibleDataSetIDs())
            setID = id;
    }
    // A new document with the file imported, as each row starts.
    void Fresh() {
        app->GetDocument()->SetModified(false);
        GMenuDispatcher().Dispatch(L"FNew");
        DeliverAllPendingMessages();
        Import();
        AddTableAndGraph();
    }
    void AddTableAndGraph() {
        const std::vector<GColumn*> columns = Columns();
        GPage* page = Page();
        auto* table = dynamic_cast<GUITable*>(CreateObjectOfType(kTypePageTable, page));
        page->InsertObject(table);
        table->SetXBounds(GRect(0.5, 4.6, 4.5, 7.5));
        std::vector<uint32_t> ids;
        for (GColumn* column : columns)
            ids.push_back(column->GetID());
        table->SetColumnList(ids, true);
        tableID = table->GetID();
        auto* graph = dynamic_cast<GUIGraph2D*>(CreateObjectOfType(kTypePageGraphCartesian, page));
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 6.5, 4.5));
        graph->ClearAxisColumnLists();
        graph->SetXColumn(columns[0]->GetID(), true);
        graph->AddYColumn(columns[1]->GetID(), 0);
        graphID = graph->GetID();
        DeliverAllPendingMessages();
    }
    void Select(uint32_t id) {
        Page()->SelectAll(false);
        Page()->SelectObjectIDs({id});
    }
    // The table selected and focused with every cell selected, as Edit > Select All leaves it.
    void SelectAllTableCells() {
        auto* table = dynamic_cast<GUITable*>(GetObjectByID(tableID));
        Select(tableID);
        table->SetFocused(true);
        table->SelectAllCells(true);
    }

    // The bytes the document's columns and the undo and redo records' cell copies hold.
    double ColumnBytes() {
        double bytes = 0;
        for (uint32_t id : World().GetColumnIDs())
            if (const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(id)))
                bytes += 9.0 * static_cast<double>(column->GetCells().size());
        return bytes;
    }
    double UndoBytes() {
        double bytes = 0;
        for (const auto* stack : {&app->GetUndoStack(), &app->GetRedoStack()})
            for (const SUndoRecord& record : *stack)
                for (const GCellStore& cells : record.cellCopies)
                    bytes += 9.0 * static_cast<double>(cells.size());
        return bytes;
    }

    UTF8Clipboard clipboard;
    std::filesystem::path folder;
    std::string csv;
    GApplicationBrain* app = nullptr;
    uint32_t setID = 0;
    uint32_t tableID = 0;
    uint32_t graphID = 0;
    // The empty program as it started: resident and allocated bytes.
    double startResident = 0;
    double startAllocated = 0;
};

Context* gContext = nullptr;

Context& Shared() {
    if (gContext == nullptr)
        gContext = new Context;
    return *gContext;
}

// The bytes of the data set's values.
double SetBytes() {
    double bytes = 0;
    for (GColumn* column : Shared().Columns())
        bytes += 8.0 * static_cast<double>(column->GetCells().size());
    return bytes;
}

// Gives the command repeats times from an empty undo history and reports its memory. The data's
// size, when told before the first row imported the file (0), is the data set's once imported.
void Measure(benchmark::State& state, int repeats, double dataBytes,
             const std::function<void(Context&)>& command, bool fresh = true) {
    Context& c = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        if (fresh)
            c.Fresh();
        c.app->ClearUndoAndRedo();
        DeliverAllPendingMessages();
        // What the rows before freed is not counted to this one.
        const auto trimStart = std::chrono::steady_clock::now();
        GProcessMemory::ReleaseFreedMemory();
        state.counters["trim_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - trimStart).count();
        state.ResumeTiming();
        const double before = static_cast<double>(GProcessMemory::GetResidentBytes());
        const double columnsBefore = c.ColumnBytes();
        double peak = 0, first = 0, full = 0, end = 0;
        for (int i = 0; i < repeats; ++i) {
            GProcessMemory::ResetPeak();
            const double at = static_cast<double>(GProcessMemory::GetResidentBytes());
            command(c);
            DeliverAllPendingMessages();
            const double now = static_cast<double>(GProcessMemory::GetResidentBytes());
            peak = std::max(peak, static_cast<double>(GProcessMemory::GetPeakResidentBytes()) -
                                      std::min(at, before));
            if (i == 0)
                first = now - before;
            if (c.app->GetUndoCount() >= c.app->GetUndoLevels() && full == 0)
                full = now - before;
            end = now - before;
        }
        state.counters["data_MB"] = (dataBytes > 0 ? dataBytes : SetBytes()) / kMB;
        state.counters["peak_MB"] = peak / kMB;
        state.counters["first_MB"] = first / kMB;
        state.counters["full_MB"] = (full != 0 ? full : end) / kMB;
        state.counters["end_MB"] = end / kMB;
        state.counters["undo_MB"] = c.UndoBytes() / kMB;
        state.counters["beyond_MB"] = (end - (c.ColumnBytes() - columnsBefore) - c.UndoBytes()) / kMB;
    }
}

// Until the undo levels are full, and three times more.
int Repeats() {
    return static_cast<int>(Shared().app->GetUndoLevels()) + 3;
}

void BM_Import(benchmark::State& state) {
    Measure(
        state, 1, 3.0 * 8.0 * kRows,
        [](Context& c) {
            c.app->GetDocument()->SetModified(false);
            GMenuDispatcher().Dispatch(L"FNew");
            DeliverAllPendingMessages();
            c.Import();
            c.AddTableAndGraph();
        },
        false);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(Shared().csv)) / kMB;
}

void BM_Sort(benchmark::State& state) {
    bool ascending = true;
    Measure(state, Repeats(), SetBytes(), [&ascending](Context& c) {
        SetDialogResponder([&ascending](const std::string& name, std::any record) {
            if (name != "OSSortDataSetDialog")
                return false;
            auto* sort = std::any_cast<SSortDataSetRecord*>(record);
            sort->m_sortColumnName = L"y";
            sort->m_bAscending = ascending;
            return true;
        });
        ascending = !ascending;
        std::vector<uint32_t> ids{c.setID};
        SendAppMessage(FamilyMessage(L"StDS"), &ids);
        SetDialogResponder(nullptr);
    });
}

void BM_CopyTable(benchmark::State& state) {
    Measure(state, Repeats(), SetBytes(), [](Context& c) {
        c.Select(c.tableID);
        GMenuDispatcher().Dispatch(L"ECpy");
    });
}

// Edit > Select All in the table, then Copy: the table's own cells, as tab-separated text on the
// clipboard and kept for an exact paste back. After the rows, File > New: what stays resident
// (new_MB) and allocated (new_alloc_MB) beside the empty program as it started, the clipboard's
// text among it.
void BM_CopyTableCells(benchmark::State& state) {
    Measure(state, Repeats(), SetBytes(), [](Context& c) {
        c.SelectAllTableCells();
        GMenuDispatcher().Dispatch(L"ECpy");
    });
    Context& c = Shared();
    c.app->GetDocument()->SetModified(false);
    GMenuDispatcher().Dispatch(L"FNew");
    DeliverAllPendingMessages();
    GProcessMemory::ReleaseFreedMemory();
    state.counters["new_MB"] =
        (static_cast<double>(GProcessMemory::GetResidentBytes()) - c.startResident) / kMB;
    state.counters["new_alloc_MB"] =
        (static_cast<double>(GProcessMemory::GetAllocatedBytes()) - c.startAllocated) / kMB;
    state.counters["clip_MB"] = static_cast<double>(c.clipboard.Bytes()) / kMB;
}

// Another program's text of the data set (the CSV file's lines with tabs between their fields, as a
// spreadsheet copies them) on the clipboard, pasted over the table with every cell selected: the text
// read into cells and written over the columns. text_MB: the text's size.
void BM_PasteText(benchmark::State& state) {
    Context& c = Shared();
    {
        std::string text;
        std::FILE* file = std::fopen(c.csv.c_str(), "r");
        char line[256];
        bool header = true;
        while (file != nullptr && std::fgets(line, sizeof line, file) != nullptr) {
            if (std::exchange(header, false))
                continue;
            std::string fields(line);
            std::replace(fields.begin(), fields.end(), ',', '\t');
            text += fields;
        }
        if (file != nullptr)
            std::fclose(file);
        state.counters["text_MB"] = static_cast<double>(text.size()) / kMB;
        c.clipboard.SetTextUTF8(std::move(text));
    }
    Measure(state, Repeats(), SetBytes(), [](Context& c) {
        c.SelectAllTableCells();
        GMenuDispatcher().Dispatch(L"EPst");
    });
    c.clipboard.ClearText();
}

void BM_CalculatedColumn(benchmark::State& state) {
    Measure(state, Repeats(), 8.0 * kRows, [](Context& c) {
        bench::AnswerCalculatedColumn(L"2*\"y\"", c.setID);
        GMenuDispatcher().Dispatch(L"CCol");
        SetDialogResponder(nullptr);
    });
}

// An Insert item with the graph selected: the page makes the object of its insert command.
void Insert(Context& c, const wchar_t* code) {
    c.Select(c.graphID);
    const uint64_t steps = c.app->GetStepsRecorded();
    const auto started = std::chrono::steady_clock::now();
    c.Page()->OnInsertCommand(FindMenuCommand(code)->number, nullptr);
    // As the shell ends the command.
    c.app->EndCommand(steps, std::chrono::steady_clock::now() - started);
}

void BM_FFTGraph(benchmark::State& state) {
    Measure(state, Repeats(), 2.0 * 8.0 * kRows, [](Context& c) { Insert(c, L"FFTG"); });
}

void BM_HistogramGraph(benchmark::State& state) {
    Measure(state, Repeats(), 8.0 * kRows, [](Context& c) { Insert(c, L"HstG"); });
}

void BM_LinearFit(benchmark::State& state) {
    Measure(state, Repeats(), 2.0 * 8.0 * kRows, [](Context& c) {
        c.Select(c.graphID);
        GMenuDispatcher().Dispatch(L"LnFt");
    });
}

void BM_ExportCSV(benchmark::State& state) {
    Measure(state, Repeats(), SetBytes(), [](Context& c) {
        const std::wstring path = Wide((c.folder / "export.csv").string());
        const FileChooserResponder previous = SetFileChooserResponder([path](const SFileChooserRequest&) {
            SFileChooserAnswer answer;
            answer.path = path;
            answer.response = -5;
            return answer;
        });
        GMenuDispatcher().Dispatch(L"ExCS");
        SetFileChooserResponder(previous);
    });
}

void BM_SaveAndOpen(benchmark::State& state) {
    Measure(state, Repeats(), SetBytes(), [](Context& c) {
        const std::wstring path = Wide((c.folder / "run.ckdx").string());
        const FileChooserResponder previous = SetFileChooserResponder([path](const SFileChooserRequest&) {
            SFileChooserAnswer answer;
            answer.path = path;
            answer.response = -5;
            return answer;
        });
        if (!std::filesystem::exists(c.folder / "run.ckdx"))
            GMenuDispatcher().Dispatch(L"FSas");
        c.app->GetDocument()->SetModified(false);
        GMenuDispatcher().Dispatch(L"FOpN");
        SetFileChooserResponder(previous);
        DeliverAllPendingMessages();
        c.setID = 0;
        for (uint32_t id : c.World().GetVisibleDataSetIDs())
            c.setID = id;
    });
}

} // namespace

BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CopyTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CopyTableCells)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PasteText)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CalculatedColumn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FFTGraph)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HistogramGraph)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LinearFit)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportCSV)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveAndOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

// The temporary folder with its files goes once the rows ran; the application stays to the end.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    if (gContext != nullptr)
        std::filesystem::remove_all(gContext->folder, ignored);
    return 0;
}
