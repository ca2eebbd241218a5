// Copying and pasting a page of 200 objects (graphs of a data set, styled text boxes, rectangles)
// through the clipboard markup, pasted as from another document so that the data comes along,
// against writing the same document as text and opening it again.
#include "BenchAppFolder.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GTextUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/shapes/GUIRect.h"
#include "page/text/GUITextEdit.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kObjects = 200;
constexpr int kRows = 2000;

struct Context {
    Context() {
        folder = bench::MakeAppFolder();
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return -9; });
        app = new GApplicationBrain();
        bench::ReadSaveSettings(folder);
        GPage* page = GetCurrentPageObject(app);
        page->SetPageBounds(GRect(0.0, 0.0, 40.0, 30.0));
        std::vector<uint32_t> defaults;
        for (const GUIObject* object : page->GetUIObjectList())
            defaults.push_back(object->GetID());
        page->DeleteGUIObjects(defaults);
        GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Run 1");
        const std::vector<GColumn*> columns = bench::AddSensorColumns(set, 3, kRows);
        GStyledText text;
        text.SetText(L"Position against time, first run", GFontSpec());
        GFontSpec bold;
        bold.m_styles[GFontSpec::kStyleBold] = true;
        text.m_runs = {GStyleRun(0, 8, bold), GStyleRun(8, 33, GFontSpec())};
        for (int i = 0; i < kObjects; ++i) {
            const double x = (i % 20) * 2.0, y = (i / 20) * 3.0;
            const GRect bounds(x, y, x + 1.8, y + 2.5);
            GUIObject* object = nullptr;
            if (i % 4 == 0) {
                auto* graph = new GUIGraphCartesian(page);
                page->InsertObject(graph);
                graph->SetXBounds(bounds);
                graph->SetXColumn(columns[0]->GetID(), true);
                graph->AddYColumn(columns[1 + i % 2]->GetID(), 0);
                object = graph;
            } else if (i % 4 == 1) {
                auto* box = new GUITextEdit(page);
                page->InsertObject(box);
                box->SetXBounds(bounds);
                box->SetStyledText(text);
                object = box;
            } else {
                object = new GUIRect(page);
                page->InsertObject(object);
                object->SetXBounds(bounds);
            }
            objects.push_back(object);
        }
        ClearPendingMessages();
        path = UTF8ToWideString(folder + "/page.ckdx");
        GFileRef target(path);
        app->GetDocument()->DoSaveCurrentFile(kSavePurposeNormal, false, &target, L"", true, false);
    }
    std::string folder;
    std::wstring path;
    GApplicationBrain* app = nullptr;
    std::vector<GUIObject*> objects;
};

Context& SharedContext() {
    static Context* context = new Context;
    return *context;
}

std::unordered_set<uint32_t> ChildIDs(const GStdObject* object) {
    std::unordered_set<uint32_t> ids;
    for (const GStdObject* child : object->GetChildList())
        ids.insert(child->GetID());
    return ids;
}

// Runs first: opening the document in the other benchmark replaces the page.
void BM_CopyPasteThroughClipboardMarkup(benchmark::State& state) {
    Context& context = SharedContext();
    GPage* page = GetCurrentPageObject(context.app);
    GDataWorld* world = context.app->GetDataWorld();
    const std::unordered_set<uint32_t> data = ChildIDs(world);
    const std::unordered_set<uint32_t> shown = ChildIDs(page);
    for (auto _ : state) {
        page->CopyObjectsToClipboard(context.objects);
        // As from another document, so that the paste reads the data as an open would.
        std::wstring markup = GetPageObjectsMarkupOnClipboard();
        const std::wstring fileID = L"<FileIDString>";
        const size_t at = markup.find(fileID);
        markup.insert(at + fileID.size(), L"another ");
        page->AcceptClipData(kClipKindPageObjects, markup);
        ClearPendingMessages();

        state.PauseTiming();
        std::vector<uint32_t> pasted;
        for (const GStdObject* child : page->GetChildList())
            if (shown.count(child->GetID()) == 0)
                pasted.push_back(child->GetID());
        page->DeleteGUIObjects(pasted);
        std::vector<uint32_t> added;
        for (const GStdObject* child : world->GetChildList())
            if (data.count(child->GetID()) == 0)
                added.push_back(child->GetID());
        for (uint32_t id : added)
            DeleteDescendantByID(world, id);
        ClearPendingMessages();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CopyPasteThroughClipboardMarkup)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_WriteAndOpenAsDocument(benchmark::State& state) {
    Context& context = SharedContext();
    for (auto _ : state) {
        std::wostringstream text;
        context.app->GetDocument()->WriteToXKDXStream(text);
        benchmark::DoNotOptimize(text.str().size());
        GFileRef file(context.path);
        std::wstring name;
        context.app->GetDocument()->OpenFile(&file, false, name, false);
        ClearPendingMessages();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WriteAndOpenAsDocument)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
