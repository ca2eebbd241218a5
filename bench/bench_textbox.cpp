// Text box costs: drawing a stale box whose long styled text must shrink to fit, against measuring
// that text once; and writing and reading a long text in many runs, against the same text as one
// escaped value element. Both sides write into one string stream and read back from it, so that only
// the writing and the reading are timed, not copies of the document between them.
#include "BenchSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "page/GPage.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStTextPen.h"
#include "page/text/GUITextEdit.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <sstream>

namespace {

constexpr int kSide = 1000;

// Words and line breaks in runs of alternating sizes and styles, all of them at least size.
GStyledText LongText(size_t length, size_t runs, int32_t size) {
    GStyledText text;
    const std::wstring words = L"The quick brown fox jumps over the lazy dog & <friends>. ";
    while (text.m_text.size() < length)
        text.m_text += text.m_text.size() % 2000 < words.size() ? L"\n" : words;
    text.m_text.resize(length);
    for (size_t r = 0; r < runs; ++r) {
        GFontSpec font;
        font.m_name = L"DejaVu Sans";
        font.m_size = size + static_cast<int32_t>(r % 3) * 6;
        font.m_styles[GFontSpec::kStyleBold] = r % 2 != 0;
        text.m_runs.emplace_back(static_cast<uint32_t>(r * length / runs),
                                 static_cast<uint32_t>((r + 1) * length / runs), font);
    }
    return text;
}

struct SWorld {
    SWorld() {
        static const bool kStrings = [] {
            bench::ReadEnglishStringFiles(
                {"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
            return true;
        }();
        (void)kStrings;
        page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
        cr = cairo_create(surface);
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        context.SetTransformation(GRect(0.0, 0.0, 10.0, 10.0), GRect(0.0, 0.0, kSide, kSide));
    }
    ~SWorld() {
        context.SetTarget(nullptr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    GStdObject app{kTypeAppBrain, nullptr};
    GStdObject document{kTypeDocument, &app};
    GPage* page = nullptr;
    cairo_surface_t* surface;
    cairo_t* cr;
    GXDrawingContext context;
};

// 100,000 characters in 1,000 runs of 48 points and more, in a box where they fit only much smaller.
GUITextEdit* StaleBox(SWorld& world) {
    auto* box = new GUITextEdit(world.page);
    world.page->InsertObject(box);
    box->SetXBounds(GRect(0.0, 0.0, 9.0, 9.0));
    box->SetStyledText(LongText(100000, 1000, 48));
    box->ResizeElementAreas(world.context);
    return box;
}

void BM_MeasureLongTextOnce(benchmark::State& state) {
    SWorld world;
    GUITextEdit* box = StaleBox(world);
    for (auto _ : state) {
        const GXStTextPen pen(world.context, box->GetTextStyle());
        benchmark::DoNotOptimize(pen.OSGetStyledTextExtent(box->GetStyledText(), box->GetTextDisplayRect()));
    }
}
BENCHMARK(BM_MeasureLongTextOnce)->Unit(benchmark::kMillisecond);

void BM_DrawStaleTextBox(benchmark::State& state) {
    SWorld world;
    GUITextEdit* box = StaleBox(world);
    for (auto _ : state)
        box->XDrawSelf(world.context);
}
BENCHMARK(BM_DrawStaleTextBox)->Unit(benchmark::kMillisecond);

// A page holding one text box of 1,000,000 characters in 10,000 runs, written and read back.
void BM_WriteReadTextInRuns(benchmark::State& state) {
    SWorld world;
    auto* box = new GUITextEdit(world.page);
    world.page->InsertObject(box);
    box->SetStyledText(LongText(1000000, 10000, 12));
    for (auto _ : state) {
        std::wstringstream document;
        box->WriteToXKDXStream(document);
        GFileIO reader(document);
        ClearObjectIDRemapping();
        GUITextEdit read(world.page);
        if (reader.GetNextTag() == kTagPageText)
            read.ReadFromFile(reader);
        benchmark::DoNotOptimize(read.GetStyledText().m_runs.size());
    }
}
BENCHMARK(BM_WriteReadTextInRuns)->Unit(benchmark::kMillisecond);

// The same text as one escaped value element.
void BM_WriteReadTextAsOneValue(benchmark::State& state) {
    const std::wstring text = LongText(1000000, 1, 12).m_text;
    for (auto _ : state) {
        std::wstringstream document;
        WriteValueElement(document, kTagTextText, TextToDocumentText(text));
        GFileIO reader(document);
        const int32_t tag = reader.GetNextTag();
        benchmark::DoNotOptimize(DocumentTextToText(reader.GetTagContent(tag), nullptr));
    }
}
BENCHMARK(BM_WriteReadTextAsOneValue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
