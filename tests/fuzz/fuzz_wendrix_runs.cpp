// A wireless dynamics sensor's list of logged runs, as its device might report it, through the run
// retrieval dialog's logic on an in-memory control store: the record is built from the bytes (lists
// of any length, any capacity and sizes), opened, and played with checks, All/None presses and
// scrolls. No crash, no sanitizer report, no failed internal check; a list that does not add up shows
// no run and leaves no mark; OK is enabled exactly while some run is marked; the first visible run
// stays within the runs.
//
// Layout of the input: a flag byte (bit 0 retrieve mode, bits 1-3 which list is cut short or made
// longer, bit 4 longer), the capacity (4 bytes), the run count (one byte), per run its point count
// (4 bytes), its channel bits (one byte) and its size (4 bytes); the rest are the user's actions.
#include "FuzzSupport.h"

#include "collect/wireless/SWendrixRetrieveDlgRecord.h"
#include "core/OSDialogControls.h"
#include "dialogs/devices/GWendrixRetrieveRemoteDataDlg.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Dlg = GWendrixRetrieveRemoteDataDlg;

void Check(bool condition, const char* what, long long a = 0, long long b = 0) {
    if (!condition)
        FuzzFail(what, a, b);
}

SPlatformDialog* MakeStore() {
    SPlatformDialog* store = OSNewDialogStore();
    for (int32_t id = 1535; id <= 1631; ++id) {
        const bool check = (id >= 1575 && id <= 1584) || (id >= 1608 && id <= 1617);
        OSAddControl(store, id,
                     check        ? EControlKind::kTriState
                     : id == 1630 ? EControlKind::kScrollBar
                                  : EControlKind::kText);
    }
    OSAddControl(store, Dlg::kIDOK, EControlKind::kButton);
    return store;
}

SWendrixRetrieveDlgRecord ReadRecord(FuzzInput& input) {
    SWendrixRetrieveDlgRecord record;
    const uint8_t flags = input.Byte();
    record.m_retrieveMode = (flags & 1) != 0;
    record.m_memoryCapacity = static_cast<uint32_t>(input.Int());
    const int runs = input.Byte();
    for (int run = 0; run < runs; ++run) {
        record.m_numPoints.push_back(static_cast<uint32_t>(input.Int()));
        const uint8_t channels = input.Byte();
        record.m_hasForce.push_back((channels & 1) != 0);
        record.m_hasAccelerationX.push_back((channels & 2) != 0);
        record.m_hasAccelerationY.push_back((channels & 4) != 0);
        record.m_hasAccelerationZ.push_back((channels & 8) != 0);
        record.m_hasAltitude.push_back((channels & 16) != 0);
        record.m_memorySize.push_back(static_cast<uint32_t>(input.Int()));
    }
    // A reply whose lists disagree.
    std::vector<bool>* flagLists[] = {&record.m_hasForce, &record.m_hasAccelerationX,
                                      &record.m_hasAccelerationY, &record.m_hasAccelerationZ,
                                      &record.m_hasAltitude};
    const int spoiled = (flags >> 1) & 7;
    const bool longer = (flags & 16) != 0;
    if (spoiled < 5) {
        if (longer)
            flagLists[spoiled]->push_back(true);
        else if (!flagLists[spoiled]->empty())
            flagLists[spoiled]->pop_back();
    } else if (spoiled == 5) {
        if (longer)
            record.m_memorySize.push_back(7);
        else if (!record.m_memorySize.empty())
            record.m_memorySize.pop_back();
    }
    record.m_sourceName = L"Wireless Sensor";
    return record;
}

void CheckState(SPlatformDialog* store, const Dlg& dlg, const SWendrixRetrieveDlgRecord& record, bool sound) {
    const size_t runs = dlg.GetRunCount();
    Check(runs == (sound ? record.GetRunCount() : 0), "runs shown of an unsound list",
          static_cast<long long>(runs));
    Check(record.m_deleteMarks.size() == runs && record.m_retrieveMarks.size() == runs,
          "marks not one per run", static_cast<long long>(record.m_deleteMarks.size()),
          static_cast<long long>(runs));
    const bool any = std::count(record.m_deleteMarks.begin(), record.m_deleteMarks.end(), true) +
                         std::count(record.m_retrieveMarks.begin(), record.m_retrieveMarks.end(), true) >
                     0;
    Check(OSControlState(store, Dlg::kIDOK)->enabled == any, "OK not enabled exactly while a run is marked");
    const int32_t first = dlg.GetFirstVisibleRun();
    Check(first >= 0 && (first == 0 || static_cast<size_t>(first) + Dlg::kRows <= runs), "first visible run",
          first, static_cast<long long>(runs));
    for (int32_t row = 0; row < Dlg::kRows; ++row) {
        const bool exists = static_cast<size_t>(first + row) < runs;
        Check(OSControlState(store, Dlg::kIDFirstRun + row)->shown == exists, "row shown without its run",
              row);
        if (exists)
            Check(!OSControlState(store, Dlg::kIDFirstNumPoints + row)->text.empty(), "a run without points",
                  row);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static const bool loaded =
        (FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"}), true);
    (void)loaded;
    FuzzAbortOnFailedAssertions();
    if (size > 8192)
        return 0;
    FuzzInput input(data, size);
    SWendrixRetrieveDlgRecord record = ReadRecord(input);
    uint64_t used = 0;
    for (uint32_t bytes : record.m_memorySize)
        used += bytes;
    const bool sound = record.m_hasForce.size() == record.GetRunCount() &&
                       record.m_hasAccelerationX.size() == record.GetRunCount() &&
                       record.m_hasAccelerationY.size() == record.GetRunCount() &&
                       record.m_hasAccelerationZ.size() == record.GetRunCount() &&
                       record.m_hasAltitude.size() == record.GetRunCount() &&
                       record.m_memorySize.size() == record.GetRunCount() && record.m_memoryCapacity != 0 &&
                       used <= record.m_memoryCapacity;
    Check(record.IsRunListSound(nullptr) == sound, "the run list's check");

    SPlatformDialog* store = MakeStore();
    {
        Dlg dlg;
        dlg.Initialize(store, &record);
        Check(std::count(record.m_deleteMarks.begin(), record.m_deleteMarks.end(), true) == 0 &&
                  std::count(record.m_retrieveMarks.begin(), record.m_retrieveMarks.end(), true) == 0,
              "a run starts marked");
        CheckState(store, dlg, record, sound);
        for (int step = 0; step < 64 && !input.Empty(); ++step) {
            const uint8_t action = input.Byte();
            const int32_t row = (action >> 3) % 12; // rows past the ten included
            switch (action & 7) {
            case 0:
            case 1: {
                const int32_t id = ((action & 7) == 0 ? Dlg::kIDFirstDelete : Dlg::kIDFirstRetrieve) +
                                   std::min<int32_t>(row, Dlg::kRows - 1);
                SControlState* check = OSControlState(store, id);
                check->checked = !check->checked;
                if ((action & 7) == 0)
                    dlg.OnRunDeleteCheck(row);
                else
                    dlg.OnRunCheck(row);
                break;
            }
            case 2:
                dlg.OnDeleteAll();
                break;
            case 3:
                dlg.OnRetrieveAll();
                break;
            default:
                OSSetScrollPosition(store, Dlg::kIDScrollBar, input.Int() % 512);
                dlg.OnRunScroll();
                break;
            }
            CheckState(store, dlg, record, sound);
        }
        Check(dlg.OnOK(), "OK refused");
    }
    OSDeleteDialogStore(store);
    return 0;
}
