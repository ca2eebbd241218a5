// Saving and opening a whole document of four data sets of 250,000 rows by four columns, plain and
// gzip-compressed, against writing and reading the same document text through the document stream
// alone (no object model): written as it stands, and written as documents are saved (a temporary
// file brought to the disk, then renamed over the target).
#include "BenchAppFolder.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GFileReplacer.h"
#include "core/GKRXStream.h"
#include "core/GMessenger.h"
#include "core/GTextUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kDataSets = 4;
constexpr int kColumns = 4;
constexpr int kRows = 250000;

// The application in a top-level folder of its own, its document filled with the data.
struct Context {
    Context() {
        folder = bench::MakeAppFolder();
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return -9; });

        app = new GApplicationBrain();
        bench::ReadSaveSettings(folder);
        compressionIndex = GetStringIndexByKey(L"IDSX_FILE_USE_COMPRESSION");

        auto* world = app->GetDataWorld();
        for (int s = 0; s < kDataSets; ++s)
            bench::AddSensorColumns(world->CreateDataSet(L"Run " + std::to_wstring(s + 1)), kColumns, kRows,
                                    s);
        std::wostringstream text;
        app->GetDocument()->WriteToXKDXStream(text);
        documentText = text.str();
    }

    std::wstring PathOf(bool compressed) const {
        return UTF8ToWideString(folder + (compressed ? "/doc-gzip.ckdx" : "/doc-plain.ckdx"));
    }

    void Save(bool compressed) {
        SetStringByIndex(compressionIndex, compressed ? L"1" : L"0");
        GFileRef target(PathOf(compressed));
        app->GetDocument()->DoSaveCurrentFile(kSavePurposeNormal, false, &target, L"", true, false);
    }

    std::string folder;
    GApplicationBrain* app = nullptr;
    uint32_t compressionIndex = 0;
    std::wstring documentText;
};

Context& SharedContext() {
    static Context* context = new Context;
    return *context;
}

void BM_SaveDocument(benchmark::State& state) {
    Context& context = SharedContext();
    const bool compressed = state.range(0) != 0;
    for (auto _ : state)
        context.Save(compressed);
    state.SetItemsProcessed(state.iterations() * kDataSets * kColumns * kRows);
}

// The document text written through the document stream alone: as it stands, or (safely) as
// documents are saved, to a temporary file brought to the disk and renamed over the target, which is
// the save's own cost without the object model.
void WriteDocumentText(benchmark::State& state, bool safely) {
    Context& context = SharedContext();
    const bool compressed = state.range(0) != 0;
    const std::wstring path = context.PathOf(compressed) + L".raw";
    for (auto _ : state) {
        GFileReplacer replacer(path);
        GKRXStream plain(compressed);
        if (safely ? !replacer.Open(compressed) : !plain.Open(path, std::ios::out))
            state.SkipWithError("the file does not open");
        GKRXStream& stream = safely ? *replacer.GetStream() : plain;
        stream.write(context.documentText.data(), static_cast<std::streamsize>(context.documentText.size()));
        if (safely) {
            benchmark::DoNotOptimize(replacer.Commit());
        } else {
            stream.Close();
            benchmark::DoNotOptimize(stream.fail());
        }
    }
    state.SetItemsProcessed(state.iterations() * kDataSets * kColumns * kRows);
}

void BM_WriteDocumentText(benchmark::State& state) {
    WriteDocumentText(state, false);
}

void BM_WriteDocumentTextSafely(benchmark::State& state) {
    WriteDocumentText(state, true);
}

void BM_OpenDocument(benchmark::State& state) {
    Context& context = SharedContext();
    const bool compressed = state.range(0) != 0;
    context.Save(compressed);
    for (auto _ : state) {
        GFileRef file(context.PathOf(compressed));
        std::wstring name;
        context.app->GetDocument()->OpenFile(&file, false, name, false);
        ClearPendingMessages();
    }
    state.SetItemsProcessed(state.iterations() * kDataSets * kColumns * kRows);
}

void BM_ReadDocumentText(benchmark::State& state) {
    Context& context = SharedContext();
    const bool compressed = state.range(0) != 0;
    context.Save(compressed);
    std::wstring text;
    text.reserve(context.documentText.size() + 1024);
    for (auto _ : state) {
        GKRXStream stream;
        stream.Open(context.PathOf(compressed), std::ios::in);
        text.clear();
        wchar_t buffer[65536];
        while (stream.read(buffer, 65536) || stream.gcount() > 0)
            text.append(buffer, static_cast<size_t>(stream.gcount()));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kDataSets * kColumns * kRows);
}

} // namespace

BENCHMARK(BM_SaveDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_WriteDocumentText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_WriteDocumentTextSafely)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_OpenDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ReadDocumentText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

BENCHMARK_MAIN();
