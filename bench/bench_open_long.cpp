// Opening a document of one data set with four columns of 1,000,000 rows, plain and gzip-compressed:
// the cost of reading long columns through the whole open command, which watches for a cancel and
// bounds the rows by the machine's memory while it reads.
#include "BenchAppFolder.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GTextUtils.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 1000000;

// The application in a top-level folder of its own, its document saved plain and compressed.
struct Context {
    Context() {
        folder = bench::MakeAppFolder();
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return -9; });

        app = new GApplicationBrain();
        bench::ReadSaveSettings(folder);
        const uint32_t compression = GetStringIndexByKey(L"IDSX_FILE_USE_COMPRESSION");
        bench::AddSensorColumns(app->GetDataWorld()->CreateDataSet(L"Run 1"), kColumns, kRows);
        for (bool compressed : {false, true}) {
            SetStringByIndex(compression, compressed ? L"1" : L"0");
            GFileRef target(PathOf(compressed));
            app->GetDocument()->DoSaveCurrentFile(kSavePurposeNormal, false, &target, L"", true, false);
        }
    }

    std::wstring PathOf(bool compressed) const {
        return UTF8ToWideString(folder + (compressed ? "/long-gzip.ckdx" : "/long-plain.ckdx"));
    }

    std::string folder;
    GApplicationBrain* app = nullptr;
};

Context& SharedContext() {
    static Context* context = new Context;
    return *context;
}

void BM_OpenLongColumns(benchmark::State& state) {
    Context& context = SharedContext();
    const bool compressed = state.range(0) != 0;
    for (auto _ : state) {
        GFileRef file(context.PathOf(compressed));
        std::wstring name;
        context.app->GetDocument()->OpenFile(&file, false, name, false);
        ClearPendingMessages();
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}

} // namespace

BENCHMARK(BM_OpenLongColumns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

BENCHMARK_MAIN();
