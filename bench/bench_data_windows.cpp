// Opening the data-table options window on a document of 200 data sets of 50 columns each (the
// window built on a table's record, its column tree filled by its logic, destroyed), against filling
// a bare tree store with the same 10,200 rows; and refilling the replay window's data-set list of
// 1,000 data sets, against filling a bare text combo box with the same names. Each window should
// cost at most about three times its bare fill. Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchDialogWindows.h"
#include "BenchShellMenus.h"
#include "BenchSupport.h"

#include "Linux/LXReplayWindowView.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/columns/LXReplayWindowDlg.h"
#include "Linux/gtk/dialogs/displays/LXTableOptionsDlg.h"
#include "app/GReplayWindow.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/table/SGUITableDlgOptions.h"

#include <benchmark/benchmark.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/treestore.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTableDataSets = 200;
constexpr int kColumns = 50;
constexpr int kReplayDataSets = 1000;

// 200 data sets of 50 columns for the table window; the replay benchmarks add 800 more of one column
// each when they first run (after the table benchmarks), so that the replay list holds 1,000.
struct SDataWindowsWorld {
    SDataWindowsWorld() : app(kTypeAppBrain, nullptr) {
        bench::MakeDialogAppFolder();
        window = std::make_unique<LXMainWindow>();
        world = new GDataWorld(&app);
        app.InsertObject(world);
        for (int s = 0; s < kTableDataSets; ++s) {
            GDataSet* set = AddDataSet(kColumns);
            std::vector<std::string> columnNames;
            for (uint32_t id : set->GetColumnIDs(true))
                if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)))
                    columnNames.push_back(WideToUTF8String(column->GetName()));
            tableRows.push_back({WideToUTF8String(set->GetName()), columnNames});
            if (s == 0)
                record.m_columnIDs = {set->GetColumnIDs(true).at(0), set->GetColumnIDs(true).at(1)};
        }
        // Every layout file read once, as after the first opening in a run.
        LXTableOptionsDlg warmUp(record);
    }
    GDataSet* AddDataSet(int columns) {
        GDataSet* set = world->CreateDataSet(L"Run " + std::to_wstring(names.size() + 1));
        bench::AddSensorColumns(set, columns, 2, static_cast<int>(names.size()));
        names.push_back(WideToUTF8String(set->GetName()));
        return set;
    }
    GReplayWindow& Replay() {
        if (!replay) {
            while (names.size() < static_cast<size_t>(kReplayDataSets))
                AddDataSet(1);
            InstallReplayWindow();
            replay = std::make_unique<GReplayWindow>(&app);
            replay->ShowWindow();
        }
        return *replay;
    }
    GStdObject app;
    std::unique_ptr<LXMainWindow> window;
    GDataWorld* world = nullptr;
    SGUITableDlgOptions record;
    std::vector<std::pair<std::string, std::vector<std::string>>> tableRows;
    std::vector<std::string> names;
    std::unique_ptr<GReplayWindow> replay;
    Gtk::ComboBoxText bareCombo;
};

std::unique_ptr<SDataWindowsWorld> gWorld;

SDataWindowsWorld& World() {
    if (!gWorld)
        gWorld = std::make_unique<SDataWindowsWorld>();
    return *gWorld;
}

void BM_OpenTableOptionsWindow(benchmark::State& state) {
    SDataWindowsWorld& w = World();
    for (auto _ : state) {
        SGUITableDlgOptions record = w.record;
        LXTableOptionsDlg dialog(record);
        benchmark::DoNotOptimize(dialog.GetColumnTree().GetSelectedIDs().data());
    }
}
BENCHMARK(BM_OpenTableOptionsWindow)->Unit(benchmark::kMillisecond);

// The same 10,200 rows appended to a bare tree store.
void BM_FillABareTreeStore(benchmark::State& state) {
    SDataWindowsWorld& w = World();
    bench::STreeRowColumns columns;
    unsigned int id = 0;
    for (auto _ : state) {
        Glib::RefPtr<Gtk::TreeStore> store = Gtk::TreeStore::create(columns);
        for (const auto& [set, columnNames] : w.tableRows) {
            Gtk::TreeRow parent = *store->append();
            parent[columns.ticked] = false;
            parent[columns.title] = set;
            parent[columns.objectID] = ++id;
            for (const std::string& name : columnNames) {
                Gtk::TreeRow child = *store->append(parent.children());
                child[columns.ticked] = false;
                child[columns.title] = name;
                child[columns.objectID] = ++id;
            }
        }
        benchmark::DoNotOptimize(store->children().size());
    }
}
BENCHMARK(BM_FillABareTreeStore)->Unit(benchmark::kMillisecond);

void BM_RefillTheReplayDataSetList(benchmark::State& state) {
    SDataWindowsWorld& w = World();
    GReplayWindow& replay = w.Replay();
    for (auto _ : state)
        replay.RebuildDataSetMenu();
}
BENCHMARK(BM_RefillTheReplayDataSetList)->Unit(benchmark::kMillisecond);

// The same 1,000 names put into a bare text combo box, the first chosen.
void BM_FillABareComboBoxText(benchmark::State& state) {
    SDataWindowsWorld& w = World();
    w.Replay();
    for (auto _ : state) {
        w.bareCombo.clear_items();
        for (const std::string& name : w.names)
            w.bareCombo.append_text(name);
        w.bareCombo.set_active(0);
    }
}
BENCHMARK(BM_FillABareComboBoxText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] {
        gWorld.reset();
        SetReplayWindowViewMaker({});
    });
}
