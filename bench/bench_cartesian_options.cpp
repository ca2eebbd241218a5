// The Cartesian graph options dialog opened on a document of 100 data sets of 50 columns each: the
// record from the graph and both pages filled (column names, column trees, limits) against the data
// world's own queries for the same lists. Opening should cost at most about twice the queries.
#include "BenchGraphWorld.h"
#include "BenchSupport.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/graph/GGraphCartesianAxesPanel.h"
#include "dialogs/graph/GGraphCartesianOptsDlg.h"
#include "dialogs/graph/GGraphCartesianOptsPanel.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Together the constants give 100 * 50 = 5,000 columns for the name lists and trees to go through,
// and at 20 rows a column 100,000 values.
constexpr int kDataSets = 100;
constexpr int kColumns = 50;
constexpr int64_t kRows = 20;

// The document and the control store that both benchmarks work on. The constructor does all the
// costly setup, so the timed loops contain none of it.
struct SCartesianWorld {
    SCartesianWorld() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        world = new GDataWorld(&app);
        app.InsertObject(world);
        const std::vector<bench::SSensorRun> runs = bench::AddSensorRuns(world, kDataSets, kColumns, kRows);
        // The vector of runs lives only as long as the constructor, and so does the reference into
        // it. What the benchmarks need later is kept in graph and xName.
        const std::vector<GColumn*>& first = runs[0].columns;
        graph = bench::AddGraphOfRun(document, first);
        // The name is taken with its units, and the query benchmark looks up data sets by this
        // exact string.
        xName = first[0]->GetNameWithUnits();

        // The controls of both pages as the window lays them out.
        dialog = OSNewDialogStore();
        using P = GGraphCartesianOptsPanel;
        using A = GGraphCartesianAxesPanel;
        // The element type is spelled out because the ids come from two classes, and a bare braced
        // list in a range-for needs elements of one type. The swatch loop below does without it,
        // as its ids all come from P.
        for (int32_t id : std::initializer_list<int32_t>{
                 P::kAddNewDataBox, P::kBarGraphBox, P::kConnectingLinesBox, P::kRainbowBox,
                 P::kInterpolateBox, P::kBaseErrorBarsBox, P::kCursorStatusBox, P::kLegendBox,
                 P::kPointProtectorsBox, P::kTraceErrorBarsBox, A::kXLogBox, A::kShowAllBox, A::kLeftLogBox,
                 A::kDoubleYBox, A::kRightLogBox})
            OSAddControl(dialog, id, EControlKind::kTriState);
        for (int32_t id : std::initializer_list<int32_t>{P::kTitleColorPopup, P::kMajorTickColorPopup,
                                                         P::kMinorTickColorPopup, P::kMajorTickStylePopup,
                                                         P::kMinorTickStylePopup, A::kXColumnPopup, A::kXMode,
                                                         A::kRotationPopup, A::kLeftMode, A::kRightMode})
            OSAddControl(dialog, id, EControlKind::kPopup);
        for (int32_t id : {P::kTitleColorSwatch, P::kMajorTickColorSwatch, P::kMinorTickColorSwatch})
            OSAddControl(dialog, id, EControlKind::kColorButton);
        for (int32_t id : std::initializer_list<int32_t>{
                 P::kTitleEdit, A::kXMinEdit, A::kXMaxEdit, A::kXMinCaption, A::kXMaxCaption,
                 A::kLeftLabelEdit, A::kLeftMinEdit, A::kLeftMaxEdit, A::kRightLabelEdit, A::kRightMinEdit,
                 A::kRightMaxEdit, A::kRightLabelCaption, A::kRightTreeCaption, A::kRightModeCaption,
                 A::kRightMinCaption, A::kRightMaxCaption})
            OSAddControl(dialog, id, EControlKind::kText);
        OSAddControl(dialog, A::kLeftTree, EControlKind::kColumnTree);
        OSAddControl(dialog, A::kRightTree, EControlKind::kColumnTree);
    }
    // Declared before document, whose constructor takes the address of app: members are built in
    // the order of declaration, whatever the initializer list says.
    GStdObject app;
    GStdObject document;
    GDataWorld* world = nullptr;
    GUIGraphCartesian* graph = nullptr;
    std::wstring xName;
    SPlatformDialog* dialog = nullptr;
};

SCartesianWorld& World() {
    // Built on the first call and then shared, however often the library reruns a benchmark
    // function to settle its iteration count. It is never deleted, so the raw pointers inside stay
    // usable until the process ends.
    static SCartesianWorld* world = new SCartesianWorld;
    return *world;
}

void BM_OpenCartesianOptionsBothPages(benchmark::State& state) {
    SCartesianWorld& w = World();
    for (auto _ : state) {
        // The record is made anew in each iteration and counts towards the time. It is declared
        // before the shell and the pages, which receive its address, so it is destroyed after
        // them.
        SGUIGraphCartesianMultiDlgOptions options = GetSGUIGraphCartesianMultiDlgOptions(w.graph);
        GGraphCartesianOptsDlg shell;
        GGraphCartesianOptsPanel graphPage;
        GGraphCartesianAxesPanel axesPage;
        // The shell and both pages share one record and one control store. The store outlives the
        // iteration, so creating controls is not measured, only working on existing ones.
        shell.Initialize(w.dialog, &options);
        graphPage.Initialize(w.dialog, &options);
        axesPage.Initialize(w.dialog, &options);
        graphPage.SetControls();
        axesPage.SetControls();
        benchmark::DoNotOptimize(options.m_XAxis.m_ColumnNames.data());
    }
}
BENCHMARK(BM_OpenCartesianOptionsBothPages)->Unit(benchmark::kMicrosecond);

// The lists the pages show, straight from the data world.
void BM_DataWorldQueriesForTheLists(benchmark::State& state) {
    SCartesianWorld& w = World();
    for (auto _ : state) {
        std::vector<std::wstring> names = w.world->GetUniqueColumnNames(true, true, false);
        // If several data sets have a column with the x name, only the sets holding that name are
        // listed; otherwise all child ids of the world are. The name check is timed along with
        // whichever list follows.
        std::vector<uint32_t> sets = w.world->IsNameInMultipleDataSets(w.xName)
                                         ? w.world->GetDataSetsWithNamedChild(w.xName)
                                         : w.world->GetChildIDVector();
        benchmark::DoNotOptimize(names.data());
        benchmark::DoNotOptimize(sets.data());
    }
}
BENCHMARK(BM_DataWorldQueriesForTheLists)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
