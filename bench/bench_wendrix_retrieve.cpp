// The wireless sensor's run retrieval dialog: one refresh (a row's delete check clicked, the mark set
// and the memory status, the ten rows, OK and the All/None labels written again) over a sensor memory
// of 10 runs and of 1,000. The rows shown are ten either way; only the sums over the marks and sizes
// grow with the runs, so the refresh over 1,000 runs should cost less than twice the one over 10.
#include "BenchSupport.h"
#include "collect/wireless/SWendrixRetrieveDlgRecord.h"
#include "core/OSDialogControls.h"
#include "dialogs/devices/GWendrixRetrieveRemoteDataDlg.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using Dlg = GWendrixRetrieveRemoteDataDlg;

SWendrixRetrieveDlgRecord Runs(int64_t count) {
    SWendrixRetrieveDlgRecord record;
    for (int64_t run = 0; run < count; ++run) {
        record.m_numPoints.push_back(100 + static_cast<uint32_t>(run));
        record.m_hasForce.push_back(true);
        record.m_hasAccelerationX.push_back(run % 2 == 0);
        record.m_hasAccelerationY.push_back(run % 3 == 0);
        record.m_hasAccelerationZ.push_back(false);
        record.m_hasAltitude.push_back(run % 5 == 0);
        record.m_memorySize.push_back(400);
    }
    record.m_sourceName = L"Wireless Sensor";
    return record;
}

void BM_RetrieveRefresh(benchmark::State& state) {
    bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
    SPlatformDialog* store = OSNewDialogStore();
    for (int32_t id = 1535; id <= 1631; ++id) {
        const bool check = (id >= 1575 && id <= 1584) || (id >= 1608 && id <= 1617);
        OSAddControl(store, id,
                     check        ? EControlKind::kTriState
                     : id == 1630 ? EControlKind::kScrollBar
                                  : EControlKind::kText);
    }
    OSAddControl(store, Dlg::kIDOK, EControlKind::kButton);
    SWendrixRetrieveDlgRecord record = Runs(state.range(0));
    Dlg dlg;
    dlg.Initialize(store, &record);
    SControlState* check = OSControlState(store, Dlg::kIDFirstDelete);
    for (auto _ : state) {
        check->checked = !check->checked;
        dlg.OnRunDeleteCheck(0);
        benchmark::DoNotOptimize(record.m_deleteMarks[0]);
    }
    OSDeleteDialogStore(store);
}
BENCHMARK(BM_RetrieveRefresh)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
