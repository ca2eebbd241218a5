// The measuring-device source: the start and stop of its collection, the 30 ms transfer of collected
// rows into the latest run's columns, the thinning of continuous runs and the synchronized start.
#include "collect/framework/GKDXSource.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "data/GCellStore.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const kSourceFile = "GKDXSource_Collect";
constexpr int32_t kCollectLockMS = 5;
constexpr int32_t kThinRequestLockMS = 100;
constexpr double kTimeTolerance = 1e-7;
constexpr size_t kWorkingReserve = 10000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const wchar_t* const kTimeTag = L"Time";

// A column's tag is the time's: the lengths are compared first, so that most tags are not read.
bool IsTimeTag(const std::wstring& tag) {
    static const std::wstring time = kTimeTag;
    return tag == time;
}

bool IsOtherSourcesInput(const GColumn& column, uint32_t sourceID) {
    // The source is asked first: the tags of the source's own columns need not be read.
    const std::wstring& tag = column.m_matchTag;
    return column.m_bSensorInputColumn && column.m_dataSourceID != sourceID && tag != kTimeTag &&
           tag.find(L"EWE") == std::wstring::npos && tag != L"RowIndex" && tag != L"Wavelength";
}

bool HasValidNumberAt(const std::vector<GColumn*>& columns, const GColumn* except, uint32_t row) {
    return std::any_of(columns.begin(), columns.end(), [&](const GColumn* column) {
        return column != except && row < column->GetNumRows() && column->IsValidNumber(row);
    });
}

// An input column of another source that shares the time column: its rows stay in step with it.
struct SOtherColumn {
    GColumn* column;
    size_t rows;
    SColumnRange range;
    bool touched;
};

} // namespace

void GKDXSource::KDXAddCollectHandler(std::unique_ptr<GKDXCollectHandler> handler) {
    if (!m_collectHandlers.empty()) {
        Assert(false, kSourceFile, "KDXAddCollectHandler", __LINE__, L"A source has one collect handler");
        return;
    }
    m_collectHandlers.push_back(std::move(handler));
}

void GKDXSource::KDXStartCollection() {
    InitializeHeatColumnsForCollection();
    m_collectionStopped = false;
    for (auto& handler : m_collectHandlers)
        if (Assert(handler != nullptr, kSourceFile, "KDXStartCollection", __LINE__, L"A missing handler"))
            handler->StartCollection();
}

void GKDXSource::KDXStopCollection() {
    PostProcessHeatColumnsAfterCollection();
    GKDXCollectHandler* handler = GetCollectHandler(0);
    if (handler != nullptr) {
        if (handler->IsCollecting())
            TakeRemainingRows();
        else if (!handler->IsLive())
            handler->StopCollection(); // switches heat pulses off and carries out queued commands
    }
    m_collectionStopped = false;
    const GKDXBrain* brain = FindKDXBrain();
    if (handler != nullptr && brain != nullptr && IsEventsCollectionMode(brain->GetCollectionRecord()))
        SendAppMessage(kMsgSourceEWERunStopped, nullptr);
}

void GKDXSource::TakeRemainingRows() {
    // The handler's stop joins its worker and moves the rows its ring still holds into the shared
    // data; one last transfer then takes every row read before the stop into the columns, unless a
    // keep is throwing readings away.
    GKDXCollectHandler* handler = GetCollectHandler(0);
    handler->StopCollection();
    if (!m_collectionStopped && HasPendingData())
        KDXProcessCollectedData();
}

int32_t GKDXSource::KDXProcessCollectedData() {
    GKDXCollectHandler* handler = GetCollectHandler(0);
    if (handler == nullptr)
        return 0;
    if (m_collectionStopped) {
        StLockSharedData lock(handler, kCollectLockMS);
        if (lock.Locked())
            handler->ClearSharedData();
        return 0;
    }
    GKDXBrain* brain = FindKDXBrain();
    GDataSet* dataSet = GetLatestDataSetPtr();
    if (brain == nullptr || dataSet == nullptr) {
        Assert(false, kSourceFile, "KDXProcessCollectedData", __LINE__, L"No latest run");
        return 0;
    }
    const GCollectionRecord& record = brain->GetCollectionRecord();
    if (IsEventsCollectionMode(record))
        return KDXProcessEWEData();

    // Taken out of the member for this update, so that an update started from within it finds none.
    std::vector<SSharedColumnData> pending = std::move(fSpareRows);
    fSpareRows.clear();
    {
        StLockSharedData lock(handler, kCollectLockMS);
        if (!lock.Locked() || handler->GetSharedData().empty()) {
            fSpareRows = std::move(pending);
            return 0;
        }
        // The values move out under the lock; the records stay, with the empty lists of the last
        // update.
        std::vector<SSharedColumnData>& shared = handler->GetSharedData();
        pending.resize(shared.size());
        for (size_t i = 0; i < shared.size(); ++i) {
            pending[i].m_latestValue = shared[i].m_latestValue;
            pending[i].m_latestRaw = shared[i].m_latestRaw;
            pending[i].m_columnID = shared[i].m_columnID;
            pending[i].m_channel = shared[i].m_channel;
            pending[i].m_values.swap(shared[i].m_values);
        }
    }
    // Emptied, with their room kept, for the next update.
    auto keepSpare = [this, &pending] {
        for (SSharedColumnData& buffer : pending)
            buffer.m_values.clear();
        fSpareRows = std::move(pending);
    };

    if (pending.front().m_values.empty()) {
        // Waiting for the trigger, or no new sample: the columns show the latest readings.
        if (record.m_bTriggerEnabled) {
            for (const SSharedColumnData& buffer : pending) {
                GColumn* column = dataSet->GetColumn(buffer.m_columnID);
                if (column == nullptr) {
                    Trace(L"A collected column is gone", kSourceFile, "KDXProcessCollectedData", __LINE__);
                    continue;
                }
                if (std::isfinite(buffer.m_latestValue)) {
                    column->SetCachedValue(buffer.m_latestValue);
                } else {
                    column->m_cachedValue = kNaN;
                    column->m_bModified = true;
                }
                SLiveValueInfo info{buffer.m_latestValue, 0.0, 0, buffer.m_channel, buffer.m_columnID};
                column->Broadcast(kMsgLiveValueChanged, &info);
            }
            SendMessageToID(kMainWindowObjectID, kMsgRefreshDisplay, nullptr);
        }
        keepSpare();
        return 0;
    }
    StoreCollectedRows(brain, dataSet, handler, pending);
    keepSpare();
    return 0;
}

void GKDXSource::StoreCollectedRows(GKDXBrain* brain, GDataSet* dataSet, GKDXCollectHandler* handler,
                                    const std::vector<SSharedColumnData>& pending) {
    const GCollectionRecord& record = brain->GetCollectionRecord();

    size_t rowCount = pending.front().m_values.size();
    for (const SSharedColumnData& buffer : pending)
        rowCount = std::min(rowCount, buffer.m_values.size());
    for (const SSharedColumnData& buffer : pending)
        if (buffer.m_values.size() != rowCount)
            Trace(L"Collected lists of unequal length; the whole rows are kept", kSourceFile,
                  "StoreCollectedRows", __LINE__);
    GetCollectHost().SetDocumentModified();

    bool appended = true;
    if (brain->IsClearLatestRunOnNextData()) {
        brain->ClearLatestRunColumns(true);
        appended = false;
    }

    bool hasTimeColumn = false;
    std::vector<SOtherColumn> others;
    // The run's columns, in order, walked once: the others and the collected ones are found here.
    std::vector<GColumn*> runColumns;
    runColumns.reserve(dataSet->GetChildList().size());
    for (GStdObject* child : dataSet->GetChildList()) {
        auto* column = dynamic_cast<GColumn*>(child);
        if (column == nullptr)
            continue;
        runColumns.push_back(column);
        if (IsTimeTag(column->m_matchTag))
            hasTimeColumn = true;
        else if (IsOtherSourcesInput(*column, GetID()))
            others.push_back({column, column->GetNumRows(), {column->GetID(), -1, 0, appended}, false});
    }

    // Rows closer than a tenth of the time between samples are one row, even in large time units.
    double tolerance = kTimeTolerance;
    const double deltaT = ConvertSecondsToTimeUnits(record.m_deltaT, record.m_timeUnit);
    if (deltaT > 0.0 && std::isfinite(deltaT))
        tolerance = std::min(tolerance, deltaT / 10.0);
    const int32_t mode = record.m_collectionMode;
    const bool continuousRealTime = record.m_bContinuous && mode == GCollectionRecord::kModeTime;
    const bool checkEnd = mode != 3 && mode != 4 && !continuousRealTime;
    const double endTime = brain->GetRunEndTime();

    std::vector<GColumn*> changed;
    std::vector<SColumnRange> ranges;
    std::vector<int32_t> rangeOfBuffer(pending.size(), -1);
    changed.reserve(std::min(kWorkingReserve, pending.size()));
    ranges.reserve(std::min(kWorkingReserve, pending.size()));
    bool ending = false;
    bool endNow = false;
    // The columns are looked up once an update, not for every value: among the run's columns, else
    // further down the data set.
    std::vector<GColumn*> bufferColumns(pending.size(), nullptr);
    for (size_t b = 0; b < pending.size(); ++b) {
        const uint32_t id = pending[b].m_columnID;
        const auto found = std::find_if(runColumns.begin(), runColumns.end(),
                                        [id](const GColumn* column) { return column->GetID() == id; });
        if ((bufferColumns[b] = found != runColumns.end() ? *found : dataSet->GetColumn(id)) == nullptr &&
            rowCount > 0)
            Trace(L"A collected column is gone", kSourceFile, "StoreCollectedRows", __LINE__);
    }
    const bool firstIsTime =
        !bufferColumns.empty() && bufferColumns[0] != nullptr && IsTimeTag(bufferColumns[0]->m_matchTag);
    for (size_t m = 0; m < rowCount && !endNow; ++m) {
        uint32_t timeRow = 0;
        bool timeRowIsNew = false;
        for (size_t b = 0; b < pending.size(); ++b) {
            GColumn* column = bufferColumns[b];
            if (column == nullptr)
                continue;
            double value = pending[b].m_values[m];
            if (mode == 3 && record.m_bEndDigitalAfterNum) {
                const uint32_t rows = static_cast<uint32_t>(column->GetNumRows());
                const uint32_t last = record.m_numDigitalEvents - 1;
                if (rows > last) {
                    endNow = true;
                    break;
                }
                if (rows >= last)
                    ending = true;
            }
            uint32_t row = 0;
            if (!hasTimeColumn) {
                column->AppendValue(value);
                row = static_cast<uint32_t>(column->GetNumRows() - 1);
            } else if (b == 0) {
                if (!firstIsTime || !std::isfinite(value)) {
                    Trace(L"A row without a usable time is left out", kSourceFile, "StoreCollectedRows",
                          __LINE__);
                    break;
                }
                if (checkEnd) {
                    if (value > endTime + tolerance) {
                        endNow = true;
                        break;
                    }
                    if (std::fabs(value - endTime) < tolerance) {
                        value = endTime;
                        ending = true;
                    }
                }
                const size_t rowsBefore = column->GetNumRows();
                row = FindTimeRow(*column, value, tolerance, &timeRowIsNew);
                if (timeRowIsNew) {
                    // A new last row (the common case) takes the collection's append path.
                    if (row == rowsBefore)
                        column->AppendValue(value);
                    else
                        column->InsertValue(row, value);
                    if (rowsBefore > 0 && row + 1 != column->GetNumRows())
                        for (SOtherColumn& other : others) {
                            if (other.rows <= row)
                                continue;
                            other.column->InsertValue(row, kNaN);
                            ++other.rows;
                            other.touched = true;
                            if (other.range.m_firstRow == -1)
                                other.range.m_firstRow =
                                    std::max<int32_t>(0, static_cast<int32_t>(other.rows) - 2);
                            other.range.m_lastRow = static_cast<int32_t>(row);
                        }
                }
                timeRow = row;
            } else {
                // A new time row takes a new row here too; a time already there takes its values.
                row = timeRow;
                if (timeRowIsNew && row < column->GetNumRows())
                    column->InsertValue(row, value);
                else if (row == column->GetNumRows() && std::isfinite(value))
                    column->AppendValue(value);
                else
                    column->SetValue(row, value);
            }
            column->SetCachedValue(value);
            if (rangeOfBuffer[b] < 0) {
                rangeOfBuffer[b] = static_cast<int32_t>(ranges.size());
                ranges.push_back({column->GetID(), static_cast<int32_t>(row), 0, appended});
                changed.push_back(column);
            }
            ranges[static_cast<size_t>(rangeOfBuffer[b])].m_lastRow = static_cast<int32_t>(row);
        }
        if (ending)
            endNow = true;
    }
    if (endNow) {
        handler->SetCollectionDone(true);
        PostAsyncMessageNoData(kApplicationObjectID, kMsgRefreshDisplay, kSourceFile, "StoreCollectedRows",
                               __LINE__);
    }

    std::vector<GColumn*> inputs;
    bool thinned = false;
    static const size_t threshold =
        static_cast<size_t>(GetStringNumberByKey(L"IDSX_CONTINUOUS_NUM_POINT_THRESHOLD", 10000.0));
    if (record.m_bContinuous)
        for (GColumn* column : changed) {
            if (column->m_matchTag == kTimeTag || column->GetNumRows() <= threshold)
                continue;
            for (uint32_t id : dataSet->GetColumnIDs(true))
                if (GColumn* input = dataSet->GetColumn(id); input != nullptr && input->m_bSensorInputColumn)
                    inputs.push_back(input);
            ThinContinuousColumns(changed, inputs);
            thinned = true;
            break;
        }

    for (size_t i = 0; i < changed.size(); ++i)
        changed[i]->Broadcast(kMsgColumnRangeChanged, &ranges[i]);
    for (SOtherColumn& other : others)
        if (other.touched)
            other.column->Broadcast(kMsgColumnRangeChanged, &other.range);
    if (thinned)
        for (GColumn* input : inputs) {
            uint32_t id = input->GetID();
            input->Broadcast(kMsgSourceRowsThinned, &id);
        }

    static const double fastestScrolling = GetStringNumberByKey(L"IDSX_FASTEST_TABLE_SCROLLING_PERIOD", 0.1);
    if (!changed.empty() && (record.m_deltaT >= fastestScrolling || mode != GCollectionRecord::kModeTime))
        if (GColumn* longest = dataSet->GetLongestColumn(true)) {
            SScrollToRow scroll{dataSet->GetID(), static_cast<int32_t>(longest->GetNumRows())};
            SendAppMessage(kMsgSourceScrollToRow, &scroll);
        }
}

uint32_t GKDXSource::FindTimeRow(const GColumn& column, double time, double tolerance, bool* isNew) {
    const uint32_t rows = static_cast<uint32_t>(column.GetNumRows());
    *isNew = true;
    uint32_t row = 0;
    // The last rows are looked at one by one (a new row mostly goes at the end or near it); a time
    // further back, as when one of the sources sharing the column is late, is found by halving,
    // since the times rise down the column.
    constexpr uint32_t kRowsLookedAtInTurn = 8;
    // The last row at or before r (and after floor) holding a number, or floor when there is none.
    auto validAtOrBefore = [&](int64_t r, int64_t floor, double* w) {
        while (r > floor && !column.GetValue(static_cast<uint32_t>(r), *w, true))
            --r;
        return r;
    };
    if (rows > 0) {
        uint32_t r = rows - 1;
        uint32_t looked = 0;
        while (true) {
            double w = 0.0;
            if (column.GetValue(r, w, true)) {
                if (std::fabs(w - time) <= tolerance) {
                    *isNew = false;
                    return r;
                }
                if (w < time) {
                    row = r + 1;
                    break;
                }
            }
            if (r == 0) {
                row = 0;
                break;
            }
            --r;
            if (++looked < kRowsLookedAtInTurn)
                continue;
            // Rows at and after r + 1 hold later times; the answer is the last row at or before r
            // whose time is not past time + tolerance.
            int64_t lo = -1;
            int64_t hi = static_cast<int64_t>(r) + 1;
            while (hi - lo > 1) {
                const int64_t mid = lo + (hi - lo) / 2;
                double v = 0.0;
                const int64_t at = validAtOrBefore(mid, lo, &v);
                if (at == lo)
                    lo = mid; // no number in (lo, mid]: nothing there is the answer
                else if (v <= time + tolerance)
                    lo = at;
                else
                    hi = at;
            }
            double v = 0.0;
            const int64_t at = validAtOrBefore(lo, -1, &v);
            if (at >= 0 && std::fabs(v - time) <= tolerance) {
                *isNew = false;
                return static_cast<uint32_t>(at);
            }
            row = static_cast<uint32_t>(at + 1);
            break;
        }
    }
    while (row < rows && !column.IsValidNumber(row))
        ++row;
    return row;
}

void GKDXSource::ThinContinuousColumns(const std::vector<GColumn*>& changed,
                                       const std::vector<GColumn*>& inputs) {
    auto isTime = [](const GColumn* column) { return column->m_matchTag == kTimeTag; };
    const auto timeAt = std::find_if(changed.begin(), changed.end(), isTime);
    if (timeAt == changed.end())
        return;
    GColumn* time = *timeAt;
    const uint32_t rows = static_cast<uint32_t>(time->GetNumRows());
    bool keep = true;
    for (uint32_t r = 0; r < rows; ++r) {
        if (!HasValidNumberAt(changed, time, r))
            continue;
        if (!keep)
            for (GColumn* column : changed)
                if (column != time)
                    column->SetValue(r, kNaN);
        keep = !keep;
    }
    if (GKDXCollectHandler* handler = GetCollectHandler(0)) {
        StLockSharedData lock(handler, kThinRequestLockMS);
        if (lock.Locked())
            handler->RequestThinning(!keep);
        else
            Trace(L"The worker's thinning could not be asked", kSourceFile, "ThinContinuousColumns",
                  __LINE__);
    }
    std::vector<GCellStore> kept(inputs.size());
    for (uint32_t r = 0; r < rows; ++r) {
        if (!HasValidNumberAt(inputs, time, r))
            continue;
        for (size_t i = 0; i < inputs.size(); ++i)
            if (r < inputs[i]->GetNumRows())
                kept[i].push_back(inputs[i]->GetCells()[r]);
    }
    for (size_t i = 0; i < inputs.size(); ++i)
        inputs[i]->ReplaceCells(std::move(kept[i]));
}

void GKDXSource::KDXSynchronizedStart() {
    for (auto& handler : m_collectHandlers)
        if (Assert(handler != nullptr, kSourceFile, "KDXSynchronizedStart", __LINE__, L"A missing handler"))
            handler->SynchronizedStart();
}

void GKDXSource::KDXSynchronizedStartCleanup() {
    for (auto& handler : m_collectHandlers)
        if (Assert(handler != nullptr, kSourceFile, "KDXSynchronizedStartCleanup", __LINE__,
                   L"A missing handler"))
            handler->SynchronizedStartCleanup();
}

void GKDXSource::RestartCollection() {
    KDXStopCollection();
    KDXPrepareForCollection();
    KDXSynchronizedStart();
    KDXSynchronizedStartCleanup();
    KDXStartCollection();
}
