// Importing a comma-separated file of four numeric columns and a million rows, against a bare strtod
// loop over the same file read into memory. The import reads the file itself (UTF-8 decoding), cuts
// its rows and fills the columns of a new data set. Then the import as the menu command makes it in
// the application (undoable) with a page of a graph and a table, up to the page drawn whole on a
// 1,280 x 900 image, what the drawn data set adds to the program's resident memory, and the longest
// time the import's progress window, then the page, shows no change.
#include "BenchSupport.h"

#include "BenchCairo.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileIO.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/STextImportRequest.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/graph/GUIGraph2D.h"
#include "page/table/GUITable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Reading;

constexpr int kColumns = 4;
constexpr int64_t kRows = 1000000;

struct Context {
    Context() : app(kTypeAppBrain, nullptr), world(&app), server(&app) {
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        path = "/tmp/bench_textimport_" + std::to_string(getpid()) + ".csv";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("A,B,C,D\n", file);
        char line[160];
        for (int64_t i = 0; i < kRows; ++i) {
            std::snprintf(line, sizeof line, "%.12g,%.12g,%.12g,%.12g\n", Reading(0, i), Reading(1, i),
                          Reading(2, i), Reading(3, i));
            std::fputs(line, file);
        }
        std::fclose(file);
        // The same readings behind a time column, as a collection exports them: a graph of them against
        // time is a line.
        timedPath = "/tmp/bench_textimport_timed_" + std::to_string(getpid()) + ".csv";
        file = std::fopen(timedPath.c_str(), "wb");
        std::fputs("Time,B,C,D\n", file);
        for (int64_t i = 0; i < kRows; ++i) {
            std::snprintf(line, sizeof line, "%.12g,%.12g,%.12g,%.12g\n", 0.001 * static_cast<double>(i),
                          Reading(1, i), Reading(2, i), Reading(3, i));
            std::fputs(line, file);
        }
        std::fclose(file);
    }
    ~Context() {
        std::remove(path.c_str());
        std::remove(timedPath.c_str());
    }
    GStdObject app;
    GDataWorld world;
    GSourceServer server;
    std::string path;
    std::string timedPath;
};

Context& SharedContext() {
    static Context* context = new Context;
    return *context;
}

void StrtodLoop(benchmark::State& state, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    std::vector<double> values(static_cast<size_t>(kColumns * kRows));
    for (auto _ : state) {
        const char* p = text.c_str() + text.find('\n') + 1;
        const char* end = text.c_str() + text.size();
        size_t n = 0;
        while (p < end && n < values.size()) {
            char* next = nullptr;
            values[n++] = std::strtod(p, &next);
            p = next + 1; // the comma or the line feed
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}

void BM_StrtodLoop(benchmark::State& state) {
    StrtodLoop(state, SharedContext().path);
}
BENCHMARK(BM_StrtodLoop)->Unit(benchmark::kMillisecond);

void BM_StrtodLoopTimed(benchmark::State& state) {
    StrtodLoop(state, SharedContext().timedPath);
}
BENCHMARK(BM_StrtodLoopTimed)->Unit(benchmark::kMillisecond);

void ImportCSV(benchmark::State& state, const std::string& path) {
    Context& context = SharedContext();
    for (auto _ : state) {
        STextImportRequest request;
        request.path = std::wstring(path.begin(), path.end());
        benchmark::DoNotOptimize(context.server.Message(kMsgImportCSVFile, &request));
        state.PauseTiming();
        context.world.DeleteAllDataSets();
        ClearPendingMessages();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}

void BM_ImportCSV(benchmark::State& state) {
    ImportCSV(state, SharedContext().path);
}
BENCHMARK(BM_ImportCSV)->Unit(benchmark::kMillisecond);

void BM_ImportCSVTimed(benchmark::State& state) {
    ImportCSV(state, SharedContext().timedPath);
}
BENCHMARK(BM_ImportCSVTimed)->Unit(benchmark::kMillisecond);

// ---- The menu command in the application, up to the page drawn.

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 900;

// The bytes the program holds from the allocator. The benchmarks keep freed blocks (see
// kKeepFreedMemory), so the resident size would count the import's freed text too; the program, with
// the allocator's defaults, gives such blocks back, and what it holds is what stays resident.
double HeldBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
}

struct SApplicationWindow : bench::SCairoCanvas {
    SApplicationWindow() : SCairoCanvas(kWindowWidth, kWindowHeight, 72.0) {
        app = new GApplicationBrain;
        DeliverAllPendingMessages();
        page = app->GetDocument()->GetCurrentPage();
        page->SetPageBounds(GRect(0.0, 0.0, kWindowWidth / 72.0, kWindowHeight / 72.0));
        graph = dynamic_cast<GUIGraph2D*>(CreateObjectOfType(kTypePageGraphCartesian, page));
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.25, 0.25, 11.0, 12.25));
        table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(11.25, 0.25, 17.5, 12.25));
        DeliverAllPendingMessages();
        Draw();
    }
    void Draw() {
        Clear();
        page->DrawPage(context);
        cairo_surface_flush(surface);
    }
    // The imported data set's columns on the graph (the second to the fourth against the first) and
    // in the table, where the page did not put them itself.
    void ShowImportedColumns() {
        GDataSet* set = nullptr;
        for (GStdObject* child : app->GetDataWorld()->GetChildList())
            if (auto* candidate = dynamic_cast<GDataSet*>(child))
                set = candidate;
        if (set == nullptr)
            return;
        std::vector<uint32_t> ids;
        for (GStdObject* child : set->GetChildList())
            if (dynamic_cast<GColumn*>(child) != nullptr)
                ids.push_back(child->GetID());
        if (ids.size() < 2)
            return;
        if (graph->GetPlottedColumns(false).empty()) {
            graph->SetXColumn(ids[0], true);
            for (size_t k = 1; k < ids.size(); ++k)
                graph->AddYColumn(ids[k], 0);
            graph->Autoscale(6);
        }
        if (table->GetColumnIDVector().empty())
            table->SetColumnList(ids, true);
        shownRows = table->GetMaxRowCount();
    }
    uint32_t shownRows = 0;
    size_t shownTraces = 0;
    GApplicationBrain* app = nullptr;
    GPage* page = nullptr;
    GUIGraph2D* graph = nullptr;
    GUITable* table = nullptr;
};

// The progress window as a person watches it: the longest time between two of its redraws, the
// last one (it closes) once the page is drawn.
struct SStillTimes {
    std::chrono::steady_clock::time_point last{};
    double longestMS = 0.0;
    void Note() {
        const auto now = std::chrono::steady_clock::now();
        if (last != std::chrono::steady_clock::time_point{})
            longestMS = std::max(longestMS, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
};

class TimedProgress : public GFileIOProgress {
public:
    explicit TimedProgress(SStillTimes& times) : fTimes(times) {}
    void SetName(const std::wstring&) override {}
    void SetMessage(const std::wstring&) override {}
    void SetMaxValue(uint32_t) override {}
    void SetValue(uint32_t) override {}
    void ShowMonitor() override {}
    void OSUpdateMaxValue() override {}
    void OSUpdateMonitor() override { fTimes.Note(); }

private:
    SStillTimes& fTimes;
};

SApplicationWindow& Window() {
    static SApplicationWindow* window = new SApplicationWindow;
    return *window;
}

// The command, the messages it leaves, the page drawn; the data set goes (the undo kept) between
// iterations. Counters: the memory the data set adds once imported and once drawn, in MB, and the
// latter against its doubles; the longest time without a change on the screen (the window's redraws,
// then the page drawn), in ms.
// Argument 1: the file with a time column (a line on the graph), 0: the readings alone (the first
// against the others: closed curves crossing themselves, which no thinning takes).
void BM_ImportCSVToGraphAndTable(benchmark::State& state) {
    Context& context = SharedContext();
    const std::string& path = state.range(0) != 0 ? context.timedPath : context.path;
    SApplicationWindow& w = Window();
    const double empty = HeldBytes();
    double added = 0.0;
    double imported = 0.0;
    SStillTimes still;
    const FileIOProgressMaker previous = SetFileIOProgressMaker(
        [&still] { return std::unique_ptr<GFileIOProgress>(new TimedProgress(still)); });
    for (auto _ : state) {
        still.last = std::chrono::steady_clock::now(); // the command starts
        {
            // As the menu's own request, it goes with the text it read once the command returns.
            STextImportRequest request;
            request.path = std::wstring(path.begin(), path.end());
            request.recordUndo = true;
            w.app->GetSourceServer()->Message(kMsgImportCSVFile, &request);
        }
        DeliverAllPendingMessages();
        w.ShowImportedColumns();
        state.PauseTiming();
        imported = HeldBytes() - empty;
        state.ResumeTiming();
        w.Draw();
        still.Note(); // the page drawn, the window gone
        state.PauseTiming();
        w.shownRows = w.table->GetMaxRowCount();
        w.shownTraces = w.graph->GetPlottedColumns(false).size();
        if (const char* png = std::getenv("DP_BENCH_PNG"))
            cairo_surface_write_to_png(w.surface, png);
        added = HeldBytes() - empty;
        w.app->ClearUndoAndRedo();
        w.app->GetDataWorld()->DeleteAllDataSets();
        DeliverAllPendingMessages();
        state.ResumeTiming();
    }
    SetFileIOProgressMaker(previous);
    state.counters["longest_still_ms"] = still.longestMS;
    state.counters["rows"] = static_cast<double>(w.shownRows);
    state.counters["traces"] = static_cast<double>(w.shownTraces);
    const double doubles = static_cast<double>(kColumns * kRows) * sizeof(double);
    state.counters["imported_MB"] = imported / 1e6;
    state.counters["drawn_MB"] = added / 1e6;
    state.counters["drawn_per_double_byte"] = added / doubles;
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_ImportCSVToGraphAndTable)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
