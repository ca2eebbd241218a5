// A handheld folder of 10,000 entries listed from the device, sorted and shown by the file-transfer
// window's logic (its list refilled), against sorting the same names with std::sort and filling a
// bare list store with them. The window should cost at most about three times the bare work. Needs
// a display (tools/bench.sh runs it under Xvfb).
#include "BenchDialogWindows.h"
#include "BenchShellMenus.h"
#include "BenchSupport.h"
#include "GuiHandheldSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/devices/LXOmbrixFileTransportDlg.h"
#include "dialogs/devices/SOmbrixTransportRecord.h"

#include <benchmark/benchmark.h>
#include <gtkmm/liststore.h>
#include <gtkmm/treemodelcolumn.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 10000;

struct SHandheldFolderWorld {
    SHandheldFolderWorld() {
        bench::MakeDialogAppFolder();
        window = std::make_unique<LXMainWindow>();
        // One folder in ten, in the device's own (shuffled) order.
        std::mt19937 random(7);
        for (int i = 0; i < kEntries; ++i)
            names.push_back((i % 10 == 0 ? "folder-" : "file-") + std::to_string(random() % 1000000) + "-" +
                            std::to_string(i));
        std::string listing;
        for (size_t i = 0; i < names.size(); ++i) {
            listing += static_cast<char>(i % 10 == 0 ? 0x74 : 0x32);
            listing += names[i];
            listing += '\0';
        }
        QuinIOStandIn_SetRawListing(StStandInHandheld::kDevice, "/big", listing);
        record.m_source = &handheld.Source();
        record.m_currentFolder = StStandInHandheld::Unit() + L"big/";
        dialog = std::make_unique<LXOmbrixFileTransportDlg>(record);
    }
    std::unique_ptr<LXMainWindow> window;
    StStandInHandheld handheld;
    SOmbrixTransportRecord record;
    std::vector<std::string> names;
    std::unique_ptr<LXOmbrixFileTransportDlg> dialog;
};

std::unique_ptr<SHandheldFolderWorld> gWorld;

SHandheldFolderWorld& World() {
    if (!gWorld)
        gWorld = std::make_unique<SHandheldFolderWorld>();
    return *gWorld;
}

void BM_ListSortAndShowAHandheldFolder(benchmark::State& state) {
    SHandheldFolderWorld& w = World();
    for (auto _ : state)
        benchmark::DoNotOptimize(w.dialog->GetLogic().FillFileList());
    if (w.dialog->GetLogic().GetEntries().size() != static_cast<size_t>(kEntries))
        state.SkipWithError("the folder was not listed whole");
}
BENCHMARK(BM_ListSortAndShowAHandheldFolder)->Unit(benchmark::kMillisecond);

// Of that, the device's listing read and its entries decoded.
void BM_ListTheHandheldFolderAlone(benchmark::State& state) {
    SHandheldFolderWorld& w = World();
    std::vector<SOmbrixFolderEntry> entries;
    for (auto _ : state)
        benchmark::DoNotOptimize(w.handheld.Source().OXListFolderContents(w.record.m_currentFolder, entries));
}
BENCHMARK(BM_ListTheHandheldFolderAlone)->Unit(benchmark::kMillisecond);

struct SNameColumn : public Gtk::TreeModelColumnRecord {
    SNameColumn() { add(name); }
    Gtk::TreeModelColumn<Glib::ustring> name;
};

// The same names sorted with std::sort and appended to a bare list store.
void BM_SortTheNamesAndFillABareListStore(benchmark::State& state) {
    SHandheldFolderWorld& w = World();
    SNameColumn columns;
    for (auto _ : state) {
        std::vector<std::string> sorted = w.names;
        std::sort(sorted.begin(), sorted.end());
        Glib::RefPtr<Gtk::ListStore> store = Gtk::ListStore::create(columns);
        for (const std::string& name : sorted)
            (*store->append())[columns.name] = name;
        benchmark::DoNotOptimize(store->children().size());
    }
}
BENCHMARK(BM_SortTheNamesAndFillABareListStore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] { gWorld.reset(); });
}
