// Undo of a step with its data on a document of one data set of 4 columns of 1,000,000 rows (time
// and three sensors), whose page shows the first sensor against time on a graph with a linear-fit box and a
// statistics box: the snapshot put back, the cells restored and the boxes computed again from them.
#include "BenchSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/graph/GUIGraph2D.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kColumns = 4;
constexpr int64_t kRows = 1000000;

struct Context {
    Context() {
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        app = new GApplicationBrain;
        DeliverAllPendingMessages();
        app->GetPreferences()->m_nUndoLevels = 1;
        // A time column and three sensors, as a collection leaves them.
        GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Run 1");
        auto* time = new GColumn(set);
        time->SetName(L"Time", false);
        for (int64_t i = 0; i < kRows; ++i)
            time->AppendValue(0.001 * static_cast<double>(i));
        set->AddColumn(time, false);
        std::vector<GColumn*> columns = bench::AddSensorColumns(set, kColumns - 1, kRows);
        columns.insert(columns.begin(), time);
        GPage* page = app->GetDocument()->GetCurrentPage();
        auto* graph = dynamic_cast<GUIGraph2D*>(CreateObjectOfType(kTypePageGraphCartesian, page));
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 6.5, 4.5));
        graph->SetXColumn(columns[0]->GetID(), true);
        graph->AddYColumn(columns[1]->GetID(), 0);
        graph->Message(kMsgGraphLinearFit, nullptr);
        graph->Message(kMsgGraphStatistics, nullptr);
        DeliverAllPendingMessages();
        // Every benchmark starts with memory the program has touched before.
        app->RecordComboUndo(L"Warm-up", true, false);
        app->DoAppUndo();
        app->ClearUndoAndRedo();
        DeliverAllPendingMessages();
    }
    GApplicationBrain* app = nullptr;
};

Context& Shared() {
    static Context* context = new Context;
    return *context;
}

void BM_UndoStepWithDataAndBoxes(benchmark::State& state) {
    GApplicationBrain& app = *Shared().app;
    for (auto _ : state) {
        state.PauseTiming();
        app.RecordComboUndo(L"Step", true, false);
        state.ResumeTiming();
        app.DoAppUndo();
        // The refreshes the undo queued, the boxes' own among them.
        DeliverAllPendingMessages();
        state.PauseTiming();
        app.ClearUndoAndRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoStepWithDataAndBoxes)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

BENCHMARK_MAIN();
