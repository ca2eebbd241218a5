// Opening the digital meter's options window and the animated display's arrow window (built on a
// record offering 5,000 column names, 100 data sets of 50 columns, their logic filling the choosers,
// then destroyed) against appending the same 5,000 texts to one bare text combo box, and to two for
// the arrow window's two choosers. The windows should cost little more than their choosers' texts.
// Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchShellMenus.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/displays/LXAnimatedVectorDlg.h"
#include "Linux/gtk/dialogs/displays/LXDigitalMeterOptionsDlg.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <benchmark/benchmark.h>
#include <gtkmm/comboboxtext.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<LXMainWindow> gWindow;

// The main window a modal dialog belongs to, the texts, and the source tree's layout files.
void OpenShell() {
    if (gWindow)
        return;
    bench::ReadShellTextsAndMenus();
    OSSetTopLevelFolder(UTF8ToWideString(std::string(DP_SOURCE_DIR) + "/Source/"));
    gWindow = std::make_unique<LXMainWindow>();
}

// The qualified column names of 100 data sets of 50 columns.
std::vector<std::wstring> ColumnNames() {
    std::vector<std::wstring> names;
    for (int set = 1; set <= 100; ++set)
        for (int column = 1; column <= 50; ++column)
            names.push_back(L"Run " + std::to_wstring(set) + L" | Column " + std::to_wstring(column));
    return names;
}

void BM_AppendToBareCombo(benchmark::State& state) {
    OpenShell();
    std::vector<Glib::ustring> texts;
    for (const std::wstring& name : ColumnNames())
        texts.push_back(WideToUTF8String(name));
    for (auto _ : state) {
        for (int64_t combo = 0; combo < state.range(0); ++combo) {
            Gtk::ComboBoxText bare;
            for (const Glib::ustring& text : texts)
                bare.append_text(text);
            benchmark::DoNotOptimize(bare.get_model());
        }
    }
    state.counters["combos"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AppendToBareCombo)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_OpenDigitalMeterWindow(benchmark::State& state) {
    OpenShell();
    SGUIDigitalMeterDlgOptions record;
    record.m_ColumnNames = ColumnNames();
    record.m_ColumnName = record.m_ColumnNames[2500];
    for (auto _ : state) {
        LXDigitalMeterOptionsDlg dialog(record);
        benchmark::DoNotOptimize(dialog.GetControlWidget(GDigitalMeterOptionsDlg::kColumnPopup));
    }
}
BENCHMARK(BM_OpenDigitalMeterWindow)->Unit(benchmark::kMillisecond);

void BM_OpenArrowWindow(benchmark::State& state) {
    OpenShell();
    SGUIAnimatedMeterDlgOptions record;
    record.m_columnMenuNames = ColumnNames();
    SAnimatedVectorRequest request{&record, 1};
    for (auto _ : state) {
        LXAnimatedVectorDlg dialog(request);
        benchmark::DoNotOptimize(dialog.GetControlWidget(GAnimatedVectorDlg::kXComponentPopup));
    }
}
BENCHMARK(BM_OpenArrowWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWindow.reset(); });
}
