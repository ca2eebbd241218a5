// Pages of many page objects: writing and reading a page of 5,000 rectangles against the tag writer
// and a bare reader loop on the same elements, and deleting every object of a page whose objects own
// subordinates against one whose objects own none.
#include "BenchSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "page/GPage.h"
#include "page/shapes/GUIRect.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRectangles = 5000;

// The application object lets page objects take their bounds; the document holds the page.
struct SWorld {
    SWorld() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        (void)bench::kKeepFreedMemory;
        static const bool read = [] {
            bench::ReadEnglishStringFiles(
                {"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
            return true;
        }();
        (void)read;
        page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 100.0, 100.0));
    }
    GStdObject app;
    GStdObject document;
    GPage* page = nullptr;
};

GUIRect* AddRect(GPage* page, int i) {
    auto* rect = new GUIRect(page);
    page->InsertObject(rect);
    const double x = (i % 97) * 0.7 + 1.0 / 3, y = (i % 89) * 0.9 + 0.1;
    rect->SetXBounds(GRect(x, y, x + 1.25, y + 0.75));
    return rect;
}

// Both sides write into a buffer that keeps its memory from one pass to the next, as a file stream
// does: the figures show the writing, not the growth of a string to the size of the page.
const std::wstring& WritePage(GPage* page, bench::WideBuffer& buffer) {
    buffer.text.clear();
    std::wostream out(&buffer);
    page->WriteToXKDXStream(out);
    return buffer.text;
}

std::wstring WritePage(GPage* page) {
    bench::WideBuffer buffer;
    return WritePage(page, buffer);
}

void BM_PageWriteAndRead(benchmark::State& state) {
    SWorld world;
    for (int i = 0; i < kRectangles; ++i)
        AddRect(world.page, i);
    const std::wstring text = WritePage(world.page);
    world.page->DeleteAllChildren();
    bench::WideBuffer buffer;
    for (auto _ : state) {
        auto* page = new GPage(&world.document);
        world.document.InsertObject(page);
        std::wistringstream in(text);
        GFileIO reader(in);
        ClearObjectIDRemapping();
        reader.GetNextTag();
        page->ReadFromFile(reader);
        ApplyObjectIDRemapping();
        benchmark::DoNotOptimize(WritePage(page, buffer).size());
        state.PauseTiming();
        DeleteDescendantByID(&world.document, page->GetID());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageWriteAndRead)->Unit(benchmark::kMillisecond);

// The same elements through the tag writer, and read back by a bare loop over the tags.
void BM_TagWriterAndBareReader(benchmark::State& state) {
    SWorld world;
    for (int i = 0; i < kRectangles; ++i)
        AddRect(world.page, i);
    const std::wstring text = WritePage(world.page);
    // The element contents as the page wrote them, element by element.
    std::vector<std::pair<int, std::wstring>> elements;
    {
        std::wistringstream in(text);
        GFileIO reader(in);
        for (int tag = reader.GetNextTag(); tag != kTagEndOfFile; tag = reader.GetNextTag())
            if (tag >= 0 && tag != kTagPage && tag != kTagPageRectangle && tag != kTagFont)
                elements.emplace_back(tag, reader.GetTagContent(tag));
    }
    bench::WideBuffer buffer;
    for (auto _ : state) {
        buffer.text.clear();
        std::wostream out(&buffer);
        for (const auto& [tag, content] : elements)
            WriteValueElement(out, tag, content);
        std::wistringstream in(buffer.text);
        GFileIO reader(in);
        size_t read = 0;
        for (int tag = reader.GetNextTag(); tag != kTagEndOfFile; tag = reader.GetNextTag())
            if (tag >= 0)
                read += reader.GetTagContent(tag).size();
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_TagWriterAndBareReader)->Unit(benchmark::kMillisecond);

// Deleting every object: 1,000 owners with 4 subordinates each, against 5,000 ownerless objects.
void DeleteAll(benchmark::State& state, int subordinatesPerOwner) {
    SWorld world;
    const int owners = kRectangles / (subordinatesPerOwner + 1);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < owners; ++i) {
            GUIRect* owner = AddRect(world.page, i);
            for (int s = 0; s < subordinatesPerOwner; ++s)
                owner->AddSubordinateObject(new GUIRect(world.page));
        }
        world.page->SelectAll(true);
        state.ResumeTiming();
        world.page->DeleteSelectedUnlockedObjects();
        benchmark::DoNotOptimize(world.page->GetChildCount());
    }
}

void BM_DeleteOwnersWithSubordinates(benchmark::State& state) {
    DeleteAll(state, 4);
}
BENCHMARK(BM_DeleteOwnersWithSubordinates)->Unit(benchmark::kMillisecond);

void BM_DeleteOwnerlessObjects(benchmark::State& state) {
    DeleteAll(state, 0);
}
BENCHMARK(BM_DeleteOwnerlessObjects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
