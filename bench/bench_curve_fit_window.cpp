// The curve-fit window in manual mode on a 100,000-point trace: a coefficient typed into its entry
// (the trial model recalculated, its curve put on the preview graph and the preview widget exposed)
// against the floor of that work: the box evaluating the model over the points and the preview
// graph, its traces converted again, drawn on a cairo image of the widget's size. Typing should cost
// at most about twice the floor. Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchCairo.h"
#include "BenchDialogWindows.h"
#include "BenchShellMenus.h"
#include "BenchSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXWidgetGraph.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/analysis/GCurveFitDlg.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphCartesian.h"

#include <benchmark/benchmark.h>
#include <gdk/gdk.h>
#include <gtkmm/entry.h>
#include <gtkmm/main.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int64_t kRows = 100000;

void Settle() {
    while (Gtk::Main::events_pending())
        Gtk::Main::iteration(false);
}

struct SFitWindow {
    SFitWindow() {
        bench::MakeDialogAppFolder();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        GPage* page = app->GetDocument()->GetCurrentPage();
        GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Run 1");
        std::vector<double> ts(kRows);
        std::vector<double> ys(kRows);
        for (int64_t i = 0; i < kRows; ++i) {
            ts[size_t(i)] = static_cast<double>(i) * 0.001;
            ys[size_t(i)] = 2.0 * ts[size_t(i)] + 1.0 + 0.01 * std::sin(static_cast<double>(i));
        }
        auto* x = new GColumn(set);
        x->SetName(L"Time", false);
        x->SetValues(ts, 0, kRows - 1);
        set->AddColumn(x, false);
        auto* y = new GColumn(set);
        y->SetName(L"Position", false);
        y->SetValues(ys, 0, kRows - 1);
        set->AddColumn(y, false);
        graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 8.5, 6.5));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        graph->Autoscale(6);

        record.m_graphID = static_cast<int32_t>(graph->GetID());
        record.m_yColumnID = static_cast<int32_t>(y->GetID());
        GCurveFitDlg::RememberedChoice() = 1; // the line: two coefficients
        // Model mode: the coefficients are typed, every change drawn at once.
        dialog = std::make_unique<LXCurveFitDlg>(record, false);
        dialog->show();
        Settle();
        entry = dynamic_cast<Gtk::Entry*>(dialog->GetControlWidget(GCurveFitDlg::kCoefficient0));
        widget = dynamic_cast<LXWidgetGraph*>(dialog->GetControlWidget(GCurveFitDlg::kGraph));
        if (entry == nullptr || widget == nullptr || widget->GetGraph() == nullptr ||
            record.m_box == nullptr) {
            std::fprintf(stderr, "the curve-fit window was not made\n");
            std::exit(1);
        }
        const Gtk::Requisition size = widget->size_request();
        canvas = std::make_unique<bench::SCairoCanvas>(size.width, size.height, 72.0);
        entry->grab_focus();
        // Typing must reach the trial model, or the figure measures only the expose.
        entry->set_text("2.5");
        Settle();
        const std::vector<std::wstring> typed = record.m_box->GetCoefficientValueTexts();
        if (typed.empty() || typed[0].rfind(L"2.5", 0) != 0) {
            std::fprintf(stderr, "the typed coefficient did not reach the model\n");
            std::exit(1);
        }
    }

    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    GUIGraph2D* graph = nullptr;
    SCurveFitDlgRecord record;
    std::unique_ptr<LXCurveFitDlg> dialog;
    Gtk::Entry* entry = nullptr;
    LXWidgetGraph* widget = nullptr;
    std::unique_ptr<bench::SCairoCanvas> canvas;
};

std::unique_ptr<SFitWindow> gWindow;

SFitWindow& Window() {
    if (!gWindow)
        gWindow = std::make_unique<SFitWindow>();
    return *gWindow;
}

// The preview widget's expose, drawn and delivered to the display.
void Expose(SFitWindow& w) {
    gdk_window_process_updates(w.widget->get_window()->gobj(), FALSE);
    gdk_display_sync(gdk_display_get_default());
}

void BM_TypedCoefficientRedrawsCurveAndPreview(benchmark::State& state) {
    SFitWindow& w = Window();
    int64_t n = 0;
    for (auto _ : state) {
        // Alternate slopes, so that every text is a change.
        w.entry->set_text(++n % 2 ? "2.1" : "1.9");
        Expose(w);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TypedCoefficientRedrawsCurveAndPreview)->Unit(benchmark::kMillisecond);

void BM_ModelOverPointsAndPreviewOffscreen(benchmark::State& state) {
    SFitWindow& w = Window();
    GUIGraph2D* preview = w.widget->GetGraph();
    for (auto _ : state) {
        w.record.m_box->UpdateCalculation();
        preview->ResetTraceCache();
        w.canvas->Clear();
        preview->ResizeElementAreas(w.canvas->context);
        preview->XDraw(w.canvas->context);
        cairo_surface_flush(w.canvas->surface);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ModelOverPointsAndPreviewOffscreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWindow.reset(); });
}
