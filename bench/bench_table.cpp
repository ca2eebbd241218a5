// The data table over a data set of four columns of a million rows: one screen of the table drawn on
// cairo and Pango at row 0 and at row 999,000, against the same cells' texts drawn with bare Pango
// calls; the copy text of the whole table against the text export of the same data; and the menu
// tests of a whole-table selection against one bare pass over the cells' statuses. Then the jumps as
// the program's window shows them: the whole page of the table and a graph of a million points
// drawn on a 1,280 x 900 image after the key, with the selected cell in the graph's X column.
#include "BenchSupport.h"

#include "BenchCairo.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageMessages.h"
#include "page/draw/GXDrawingContext.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/table/GUITable.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 4;
constexpr int64_t kRows = 1000000;
constexpr int kWidth = 600;
constexpr int kHeight = 800;

struct Context {
    Context() : app(kTypeAppBrain, nullptr), world(new GDataWorld(&app)) {
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        app.InsertObject(world);
        columns = bench::AddSensorColumns(world->CreateDataSet(L"Run 1"), kColumns, kRows, 0, 3);
        document = new GStdObject(kTypeDocument, &app);
        app.InsertObject(document);
        page = new GPage(document);
        document->InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 8.0, 11.0));
        table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(0.0, 0.0, kWidth / 72.0, kHeight / 72.0));
        std::vector<uint32_t> ids;
        for (GColumn* column : columns)
            ids.push_back(column->GetID());
        table->SetColumnList(ids, true);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cr = cairo_create(surface);
        drawing.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        drawing.SetTransformation(GRect(0.0, 0.0, kWidth / 72.0, kHeight / 72.0),
                                  GRect(0.0, 0.0, kWidth, kHeight));
        table->ResizeElementAreas(drawing);
    }
    GStdObject app;
    GDataWorld* world;
    std::vector<GColumn*> columns;
    GStdObject* document = nullptr;
    GPage* page = nullptr;
    GUITable* table = nullptr;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    GXDrawingContext drawing;
};

Context& Shared() {
    static Context* context = new Context;
    return *context;
}

void DrawScreenAt(benchmark::State& state, uint32_t row) {
    Context& c = Shared();
    c.table->SetStartIndex(row);
    c.table->ResizeElementAreas(c.drawing);
    for (auto _ : state)
        c.table->XDrawSelf(c.drawing);
    state.counters["rows"] = c.table->GetVisibleRowCount();
}

void BM_TableScreenAtRow0(benchmark::State& state) {
    DrawScreenAt(state, 0);
}
BENCHMARK(BM_TableScreenAtRow0)->Unit(benchmark::kMicrosecond);

void BM_TableScreenAtRow999000(benchmark::State& state) {
    DrawScreenAt(state, 999000);
}
BENCHMARK(BM_TableScreenAtRow999000)->Unit(benchmark::kMicrosecond);

// A key press as the page passes it on, then the table drawn again, as the screen shows it. With a
// selected cell the cell moves with the rows.
void KeyAndDraw(benchmark::State& state, bool selected, int32_t setUp, int32_t key) {
    Context& c = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        c.table->ClearSelection();
        c.table->SetStartIndex(0);
        if (selected)
            c.table->SelectCell(c.columns[1]->GetID(), 0);
        c.table->DoKeyCommand(setUp);
        c.table->ResizeElementAreas(c.drawing);
        c.table->XDrawSelf(c.drawing);
        state.ResumeTiming();
        c.table->DoKeyCommand(key);
        c.table->ResizeElementAreas(c.drawing);
        c.table->XDrawSelf(c.drawing);
    }
    c.table->EndLocalEdit(false);
    c.table->ClearSelection();
    state.counters["start"] = c.table->GetStartIndex();
}

// Ctrl+End from the top against Ctrl+Home from the bottom, with nothing selected and with a cell.
void BM_TableJumpToLastRow(benchmark::State& state) {
    KeyAndDraw(state, state.range(0) != 0, kKeyControlHome, kKeyControlEnd);
}
BENCHMARK(BM_TableJumpToLastRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TableJumpToFirstRow(benchmark::State& state) {
    KeyAndDraw(state, state.range(0) != 0, kKeyControlEnd, kKeyControlHome);
}
BENCHMARK(BM_TableJumpToFirstRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A page of scrolling (Page Down) at the first rows against the same at the last rows.
void BM_TablePageDownAtRow0(benchmark::State& state) {
    KeyAndDraw(state, state.range(0) != 0, kKeyControlHome, kKeyPageDown);
}
BENCHMARK(BM_TablePageDownAtRow0)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TablePageUpAtLastRow(benchmark::State& state) {
    KeyAndDraw(state, state.range(0) != 0, kKeyControlEnd, kKeyPageUp);
}
BENCHMARK(BM_TablePageUpAtLastRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- The page as the window shows it.

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 900;

// A page of its own in the document: the table of the same columns on the left, a graph of the
// second column against the first on the right, drawn once (the graph's pass over the rows done).
struct SPageWindow : bench::SCairoCanvas {
    explicit SPageWindow(Context& c) : SCairoCanvas(kWindowWidth, kWindowHeight, 72.0) {
        page = new GPage(c.document);
        c.document->InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, kWindowWidth / 72.0, kWindowHeight / 72.0));
        table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(0.25, 0.25, kWidth / 72.0, 12.25));
        std::vector<uint32_t> ids;
        for (GColumn* column : c.columns)
            ids.push_back(column->GetID());
        table->SetColumnList(ids, true);
        graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(kWidth / 72.0 + 0.25, 0.25, kWindowWidth / 72.0 - 0.25, 12.25));
        graph->SetXColumn(c.columns[0]->GetID(), true);
        graph->AddYColumn(c.columns[1]->GetID(), 0);
        graph->Autoscale(0);
        Draw();
    }
    void Draw() {
        Clear();
        page->DrawPage(context);
        cairo_surface_flush(surface);
    }
    GPage* page = nullptr;
    GUITable* table = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

SPageWindow& Window() {
    static SPageWindow* window = new SPageWindow(Shared());
    return *window;
}

// The cell of the X column selected at the set-up key's row, then the key and the whole page drawn.
void PageKeyAndDraw(benchmark::State& state, int32_t setUp, int32_t key) {
    Context& c = Shared();
    SPageWindow& w = Window();
    for (auto _ : state) {
        state.PauseTiming();
        w.table->EndLocalEdit(false);
        w.table->ClearSelection();
        w.table->SetStartIndex(0);
        w.table->SelectCell(c.columns[0]->GetID(), 0);
        w.table->DoKeyCommand(setUp);
        w.Draw();
        state.ResumeTiming();
        w.table->DoKeyCommand(key);
        w.Draw();
    }
    w.table->EndLocalEdit(false);
    w.table->ClearSelection();
    state.counters["start"] = w.table->GetStartIndex();
}

void BM_PageJumpToLastRow(benchmark::State& state) {
    PageKeyAndDraw(state, kKeyControlHome, kKeyControlEnd);
}
BENCHMARK(BM_PageJumpToLastRow)->Unit(benchmark::kMicrosecond);

void BM_PageJumpToFirstRow(benchmark::State& state) {
    PageKeyAndDraw(state, kKeyControlEnd, kKeyControlHome);
}
BENCHMARK(BM_PageJumpToFirstRow)->Unit(benchmark::kMicrosecond);

void BM_PagePageDownAtRow0(benchmark::State& state) {
    PageKeyAndDraw(state, kKeyControlHome, kKeyPageDown);
}
BENCHMARK(BM_PagePageDownAtRow0)->Unit(benchmark::kMicrosecond);

void BM_PagePageUpAtLastRow(benchmark::State& state) {
    PageKeyAndDraw(state, kKeyControlEnd, kKeyPageUp);
}
BENCHMARK(BM_PagePageUpAtLastRow)->Unit(benchmark::kMicrosecond);

// The texts of the same cells, each laid out and shown with bare Pango calls at its place.
void BM_SameCellsBarePango(benchmark::State& state) {
    Context& c = Shared();
    c.table->SetStartIndex(999000);
    c.table->ResizeElementAreas(c.drawing);
    const int rows = c.table->GetVisibleRowCount();
    const double h = c.table->GetRowHeight() * 72.0;
    PangoFontDescription* font = pango_font_description_from_string("Sans 12");
    for (auto _ : state) {
        PangoLayout* layout = pango_cairo_create_layout(c.cr);
        pango_layout_set_font_description(layout, font);
        for (int r = 0; r < rows; ++r) {
            for (int col = 0; col < kColumns; ++col) {
                const std::string text =
                    WideToUTF8String(c.columns[col]->GetCellDisplayText(static_cast<uint32_t>(999000 + r)));
                pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
                cairo_move_to(c.cr, 40.0 + col * 57.6, 43.2 + r * h);
                pango_cairo_show_layout(c.cr, layout);
            }
        }
        g_object_unref(layout);
    }
    pango_font_description_free(font);
}
BENCHMARK(BM_SameCellsBarePango)->Unit(benchmark::kMicrosecond);

void BM_CopyWholeTable(benchmark::State& state) {
    Context& c = Shared();
    c.table->ClearSelection();
    for (auto _ : state) {
        const std::wstring text = c.table->GetSelectedTabText();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_CopyWholeTable)->Unit(benchmark::kMillisecond);

void BM_TextExportOfTheTable(benchmark::State& state) {
    Context& c = Shared();
    bench::WideBuffer buffer;
    std::wostream out(&buffer);
    for (auto _ : state) {
        buffer.text.clear();
        c.world->TextExportDataSets(out);
        benchmark::DoNotOptimize(buffer.text.data());
    }
}
BENCHMARK(BM_TextExportOfTheTable)->Unit(benchmark::kMillisecond);

void BM_MenuTestsOnWholeTable(benchmark::State& state) {
    Context& c = Shared();
    c.table->SelectAllCells(true);
    c.table->SetFocused(true);
    for (auto _ : state) {
        bool any = false;
        for (int32_t id :
             {kMsgTableClear, kMsgTableDelete, kMsgTableSelectAll, kMsgTableStrike, kMsgTableRestore})
            any = c.table->IsEnabledForMessage(id) || any;
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_MenuTestsOnWholeTable)->Unit(benchmark::kMillisecond);

void BM_OnePassOverCellStatuses(benchmark::State& state) {
    Context& c = Shared();
    for (auto _ : state) {
        int64_t struck = 0;
        for (GColumn* column : c.columns)
            for (uint32_t row = 0; row < column->GetNumRows(); ++row)
                struck += column->GetCellStatus(row) == 3;
        benchmark::DoNotOptimize(struck);
    }
}
BENCHMARK(BM_OnePassOverCellStatuses)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
