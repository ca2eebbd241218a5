// Printing into a PDF file through GTK's print operation: a page holding a 1,000,000-point graph, and a
// 100,000-row data table over all its sheets; each against the same drawing code onto a bare cairo PDF
// surface of the same sheet size, without the print operation.
#include "BenchAppFolder.h"
#include "BenchShellMenus.h"
#include "BenchSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXPrintOperation.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/table/GUITable.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int64_t kGraphRows = 1000000;
constexpr int64_t kTableRows = 100000;

// The one set of objects that all four benchmarks share: a page with a visible graph and a hidden
// table, and the sheet measures the bare PDF drawing needs. The constructor does the slow work of
// filling the columns, so none of it falls inside a timed loop.
struct SPrintWorld {
    SPrintWorld() {
        folder = bench::MakeAppFolder();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        app->GetPreferences()->m_bShowFooter = false;
        GDocument* document = app->GetDocument();
        page = document->GetCurrentPage();
        // The graph's page alone in the document.
        for (GUIObject* object : page->GetUIObjectList())
            object->SetVisible(false);
        GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Printed");
        GColumn* x = AddColumn(set, L"Time", kGraphRows, 0.01);
        GColumn* y = AddColumn(set, L"Reading", kGraphRows, -1.0);
        // The graph is inserted after the loop that hides the page's objects. Inserted before it,
        // the graph would be hidden along with them.
        graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 7.5, 5.5));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);

        // The table's columns get a data set of their own, apart from the graph's columns, which
        // are ten times as long.
        GDataSet* rows = app->GetDataWorld()->CreateDataSet(L"Rows");
        GColumn* a = AddColumn(rows, L"A", kTableRows, 0.5);
        GColumn* b = AddColumn(rows, L"B", kTableRows, -1.0);
        table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(0.5, 0.5, 4.5, 5.5));
        table->SetColumnList({a->GetID(), b->GetID()}, true);
        table->SetVisible(false); // printed by its own job only

        // A new page setup carries GTK's default paper and margins. The page width and height are
        // the printable area, that is, the paper less its margins; both pairs are kept because the
        // PDF surface takes the paper's size while the drawing code takes the printable one.
        GtkPageSetup* setup = gtk_page_setup_new();
        sheetWidth = gtk_page_setup_get_page_width(setup, GTK_UNIT_POINTS);
        sheetHeight = gtk_page_setup_get_page_height(setup, GTK_UNIT_POINTS);
        paperWidth = gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS);
        paperHeight = gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS);
        marginLeft = gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
        marginTop = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
        // The measures were copied out as plain numbers, so the setup can be released here.
        g_object_unref(setup);
    }
    // A positive step gives evenly spaced values: with step 0.5, row 3 holds 1.5. Any other step,
    // such as the -1.0 used above, is only a signal to take the values from bench::Reading. The
    // set receives the column after its values are in place.
    static GColumn* AddColumn(GDataSet* set, const std::wstring& name, int64_t rows, double step) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        std::vector<double> values;
        values.reserve(rows);
        for (int64_t i = 0; i < rows; ++i)
            values.push_back(step > 0.0 ? i * step : bench::Reading(0, i));
        // The range is given by its first and last row index, hence rows - 1: 99,999 for a table
        // column.
        column->SetValues(values, 0, rows - 1);
        set->InsertObject(column);
        return column;
    }
    // A bare PDF surface of the paper's size, drawn from the printable area's corner as GTK does.
    cairo_t* OpenBarePdf(cairo_surface_t*& surface) const {
        // The caller gets two things to release, the context as the result and the surface through
        // the parameter. Both bare benchmarks use the same name, so each iteration writes bare.pdf
        // over again.
        surface = cairo_pdf_surface_create(Pdf("bare").c_str(), paperWidth, paperHeight);
        cairo_t* cr = cairo_create(surface);
        // Moves the origin by the margins, so that (0, 0) in the drawing code is the corner of the
        // printable area and not of the paper.
        cairo_translate(cr, marginLeft, marginTop);
        return cr;
    }
    std::string Pdf(const std::string& name) const { return folder + "/" + name + ".pdf"; }

    std::string folder;
    std::unique_ptr<LXMainWindow> window;
    // Built with the window's pointer and declared after it, so it is destroyed before the window.
    // The page, graph and table pointers below are not deleted by this struct.
    std::unique_ptr<GApplicationBrain> app;
    GPage* page = nullptr;
    GUIGraphCartesian* graph = nullptr;
    GUITable* table = nullptr;
    double sheetWidth = 0.0;
    double sheetHeight = 0.0;
    double paperWidth = 0.0;
    double paperHeight = 0.0;
    double marginLeft = 0.0;
    double marginTop = 0.0;
};

// Kept in a global and not in a function's static, so that the callback given in main can destroy
// it at a chosen moment instead of leaving it to static destruction.
std::unique_ptr<SPrintWorld> gWorld;

// Builds the world on first use. Each benchmark calls this before its loop, so whichever runs
// first pays for the building outside its measured time.
SPrintWorld& World() {
    if (!gWorld)
        gWorld = std::make_unique<SPrintWorld>();
    return *gWorld;
}

void BM_PrintGraphPageThroughGtk(benchmark::State& state) {
    SPrintWorld& world = World();
    // The export file is a static setting of the print operation, not of the window, so it is
    // given once before the loop and not timed.
    LXPrintOperation::SetExportFile(world.Pdf("graph"));
    for (auto _ : state)
        world.window->PrintPages();
    LXPrintOperation::SetExportFile(std::string());
}
BENCHMARK(BM_PrintGraphPageThroughGtk)->Unit(benchmark::kMillisecond);

void BM_DrawGraphPageOnBarePdf(benchmark::State& state) {
    SPrintWorld& world = World();
    for (auto _ : state) {
        cairo_surface_t* surface = nullptr;
        cairo_t* cr = world.OpenBarePdf(surface);
        // A cairo PDF surface measures in points, 72 to the inch, which agrees with the sheet size
        // taken in GTK_UNIT_POINTS.
        LXPrintOperation::PrintGUIObjects(SPrintSheet{cr, world.sheetWidth, world.sheetHeight, 72.0},
                                          world.page->GetDrawingContext(), std::wstring(),
                                          world.page->GetUIObjectList(), world.page->GetPageBounds());
        cairo_show_page(cr);
        // The context holds its own reference to the surface. It goes first, so that destroying
        // the surface drops the last reference and finishes the file within the timed iteration.
        cairo_destroy(cr);
        cairo_surface_destroy(surface); // writes the file
    }
}
BENCHMARK(BM_DrawGraphPageOnBarePdf)->Unit(benchmark::kMillisecond);

void BM_PrintTableThroughGtk(benchmark::State& state) {
    SPrintWorld& world = World();
    LXPrintOperation::SetExportFile(world.Pdf("table"));
    for (auto _ : state)
        world.window->PrintTable(world.table);
    LXPrintOperation::SetExportFile(std::string());
}
BENCHMARK(BM_PrintTableThroughGtk)->Unit(benchmark::kMillisecond);

void BM_DrawTableOnBarePdf(benchmark::State& state) {
    SPrintWorld& world = World();
    int32_t sheets = 0;
    for (auto _ : state) {
        cairo_surface_t* surface = nullptr;
        cairo_t* cr = world.OpenBarePdf(surface);
        // This is the page's own context, taken by reference and not a copy, so the settings below
        // outlast the iteration.
        GXDrawingContext& context = world.page->GetDrawingContext();
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        context.SetOutputResolution(72);
        context.SetOnScreen(false);
        const GRect sheet(0.0, 0.0, world.sheetWidth, world.sheetHeight);
        // Source and destination are the same rectangle, so one unit of the sheet stays one point
        // on the PDF.
        context.SetTransformation(sheet, sheet);
        // Counting the sheets comes after the context is set up, because it is passed that
        // context, and it is part of the measured time.
        sheets = world.table->XPrGetNumberOfPages(context, sheet);
        // Sheets are numbered from 1, so the last one is n == sheets. Each needs its own
        // cairo_show_page, or the next would be drawn over it.
        for (int32_t n = 1; n <= sheets; ++n) {
            world.table->XPrDrawPage(n, context, sheet);
            cairo_show_page(cr);
        }
        // The target was built on cr, so the page's context lets go of it before cr is destroyed.
        context.SetTarget(nullptr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    state.counters["sheets"] = sheets;
}
BENCHMARK(BM_DrawTableOnBarePdf)->Unit(benchmark::kMillisecond);

} // namespace

// Has its own main in place of BENCHMARK_MAIN so that it can hand over the callback that destroys
// the shared world.
int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWorld.reset(); });
}
