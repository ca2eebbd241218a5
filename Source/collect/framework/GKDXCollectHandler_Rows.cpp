// The collect handler's rows: batches from the device through the pending ring, the trigger search,
// thinning and time stamps into the shared data.
#include "collect/framework/GKDXCollectHandler.h"

#include "collect/brain/GKDXBrain.h"

#include "core/GTimeUtils.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kWorkerSharedDataRetries = 10;
constexpr int32_t kFlushSharedDataRetries = 1000;

} // namespace

int32_t GKDXCollectHandler::DoProcessMultiplePoints(const std::vector<double>& values, bool hasTime,
                                                    bool timeIsDelta) {
    const uint32_t rowSize = (hasTime ? 1 : 0) + fChannels;
    if (rowSize == 0) {
        Trace(L"A batch for a handler without channels is ignored", __FILE__, __func__, __LINE__);
        return 0;
    }
    const std::vector<double>* batch = &values;
    std::vector<double> whole;
    if (values.size() % rowSize != 0) {
        Trace(L"A batch that is not a whole number of rows loses its partial last row", __FILE__, __func__,
              __LINE__);
        whole.assign(values.begin(), values.end() - static_cast<std::ptrdiff_t>(values.size() % rowSize));
        batch = &whole;
    }
    if (batch->empty())
        return 0;
    fLastRowSize = rowSize;
    fLastHasTime = hasTime;
    fLastTimeIsDelta = timeIsDelta;

    if (!AddPendingData(*batch, rowSize))
        return 0;
    if (GKDXBrain* brain = fBrain)
        brain->NoteTriggerMoment();
    DeliverPendingRows(batch);
    return 0;
}

void GKDXCollectHandler::BeginTimeKeeping() {
    if (!fFirstBatch)
        return;
    fLastTime = fStartTime - fRealDeltaT;
    if (!fRun.m_sampleAtZero && fRun.m_mode == 0)
        fLastTime = fStartTime;
    fTimeBase = fLastTime;
    fRowsSinceBase = 0;
    fFirstBatch = false;
}

void GKDXCollectHandler::RetryPendingRows() {
    if (fLastRowSize != 0 && CountPendingData() != 0)
        DeliverPendingRows(nullptr);
}

void GKDXCollectHandler::EndWorkerRun() {
    // The worker may wait here: its rows are taken by the tick that sees it done.
    if (fLastRowSize != 0 && CountPendingData() != 0) {
        StLockSharedData lock(this, kFlushSharedDataRetries);
        if (lock.Locked())
            DeliverPendingRows(nullptr);
        else
            Trace(L"The ending worker could not hand over its last rows; the stop takes them", __FILE__,
                  __func__, __LINE__);
    }
    fWorkerEnded = true;
}

void GKDXCollectHandler::DeliverPendingRows(const std::vector<double>* batch) {
    const uint32_t rowSize = fLastRowSize;
    const bool hasTime = fLastHasTime;
    StLockSharedData lock(this, kWorkerSharedDataRetries);
    if (!lock.Locked())
        return; // the rows stay pending: the next batch, or the next cycle's retry, takes them

    ThinSharedData();
    const size_t firstRecord = fCollectsTime ? 1 : 0;
    if (batch != nullptr) {
        const size_t lastRow = batch->size() - rowSize;
        for (uint32_t i = 0; i < fChannels && firstRecord + i < fSharedData.size(); ++i)
            fSharedData[firstRecord + i].m_latestValue = (*batch)[lastRow + (hasTime ? 1 : 0) + i];
    }

    GKDXBrain* brain = fBrain;
    if (brain != nullptr && brain->IsWaitingForTrigger()) {
        const double rows = fRealDeltaT > 0.0 ? std::trunc(fRun.m_pretriggerTime / fRealDeltaT) : 0.0;
        const double pretriggerValues = rowSize * std::max(rows, 0.0);
        if (CountPendingData() < pretriggerValues)
            return;
        if (IsTriggerSource())
            SearchTrigger(rowSize, batch != nullptr ? static_cast<uint32_t>(batch->size()) : 0u, hasTime);
        if (brain->IsWaitingForTrigger())
            return; // the rows stay as pretrigger history
    }

    BeginTimeKeeping();
    uint32_t start = 0;
    if (!fTriggerHandled && !ComputeTriggerStart(rowSize, &start))
        return;
    TakePendingRows(start, rowSize, hasTime, fLastTimeIsDelta);
}

int32_t GKDXCollectHandler::DoProcessMatrix(const std::vector<std::vector<double>>& columns, bool hasTime,
                                            bool timeIsDelta) {
    if (columns.empty())
        return 0;
    size_t length = columns.front().size();
    for (const std::vector<double>& column : columns) {
        if (column.size() != length) {
            Trace(L"Channel lists of different lengths: only the common rows are taken", __FILE__, __func__,
                  __LINE__);
            length = std::min(length, column.size());
        }
    }
    std::vector<double> rows;
    rows.reserve(length * columns.size());
    for (size_t i = 0; i < length; ++i)
        for (const std::vector<double>& column : columns)
            rows.push_back(column[i]);
    return DoProcessMultiplePoints(rows, hasTime, timeIsDelta);
}

int32_t GKDXCollectHandler::DoProcessPoint(double value) {
    return DoProcessMultiplePoints({value}, false, true);
}

void GKDXCollectHandler::FlushPendingRows() {
    if (CountPendingData() == 0 || fLastRowSize == 0) {
        ClearPendingData();
        return;
    }
    StLockSharedData lock(this, kFlushSharedDataRetries);
    if (!lock.Locked()) {
        Trace(L"ERROR -- could not lock data list for the last rows; they stay pending", __FILE__, __func__,
              __LINE__);
        return;
    }
    ThinSharedData();
    BeginTimeKeeping();
    uint32_t start = 0;
    if (!fTriggerHandled && !ComputeTriggerStart(fLastRowSize, &start)) {
        // History from before a trigger that never came: not part of the run.
        ClearPendingData();
        return;
    }
    TakePendingRows(start, fLastRowSize, fLastHasTime, fLastTimeIsDelta);
}

bool GKDXCollectHandler::IsHoldingPretriggerOnly() const {
    return fRun.m_triggerOn && !fTriggerHandled && !GetKnownTriggerTime(nullptr);
}

bool GKDXCollectHandler::GetKnownTriggerTime(double* seconds) const {
    const GKDXBrain* brain = fBrain;
    if (brain == nullptr || brain->IsWaitingForTrigger())
        return false;
    const double time = brain->GetTriggerTime();
    if (!std::isfinite(time) || time < 0.0)
        return false;
    if (seconds != nullptr)
        *seconds = time;
    return true;
}

bool GKDXCollectHandler::ComputeTriggerStart(uint32_t rowSize, uint32_t* start) {
    *start = 0;
    if (!fRun.m_triggerOn) {
        fTriggerHandled = true;
        return true;
    }
    double triggerTime = 0.0;
    if (!GetKnownTriggerTime(&triggerTime) || !(fRealDeltaT > 0.0))
        return false;
    const double pretrigger = fRun.m_pretriggerTime;
    const double firstRow = std::trunc((triggerTime - pretrigger) / fRealDeltaT + 0.5);
    // The first row of the run to keep, as a position in the ring.
    const double relative = firstRow - static_cast<double>(fRowsDropped);
    const uint32_t pendingRows = CountPendingData() / rowSize;
    if (relative > pendingRows) {
        // This source has not yet read up to the trigger's row: what it holds is before it.
        fRowsDropped += pendingRows;
        ClearPendingData();
        return false;
    }
    // Rows the ring no longer holds (dropped as history) shift the first kept row's time.
    const double missing = relative < 0.0 ? -relative : 0.0;
    *start = static_cast<uint32_t>(std::max(relative, 0.0)) * rowSize;
    fLastTime = fStartTime - pretrigger - fRealDeltaT + missing * fRealDeltaT;
    fTimeBase = fLastTime;
    fRowsSinceBase = 0;
    fTriggerHandled = true;
    return true;
}

bool GKDXCollectHandler::SearchTrigger(uint32_t rowSize, uint32_t batchValues, bool hasTime) {
    GKDXBrain* brain = fBrain;
    const uint32_t c = (hasTime ? 1 : 0) + static_cast<uint32_t>(std::max(fTriggerIndex, 0));
    if (brain == nullptr || c >= rowSize)
        return false;
    const uint32_t n = CountPendingData();
    const double rows = fRealDeltaT > 0.0 ? std::trunc(fRun.m_pretriggerTime / fRealDeltaT) : 0.0;
    const uint32_t pretriggerValues = rowSize * static_cast<uint32_t>(std::max(rows, 0.0));
    uint32_t e = std::max(n - std::min(n, batchValues), pretriggerValues);
    if (e == 0)
        e = rowSize;
    for (; e < n; e += rowSize) {
        uint32_t row = e - rowSize;
        double previous = GetPendingValue(row + c);
        while (!std::isfinite(previous) && row >= rowSize) {
            row -= rowSize;
            previous = GetPendingValue(row + c);
        }
        const double current = GetPendingValue(e + c);
        if (IsTriggerCrossing(fRun.m_triggerDirection, previous, current, fRun.m_triggerThreshold)) {
            brain->SetTriggerTime((static_cast<double>(fRowsDropped) + e / rowSize) * fRealDeltaT);
            brain->SetWaitingForTrigger(false);
            return true;
        }
    }
    return false;
}

void GKDXCollectHandler::ThinSharedData() {
    if (!fThinRequested)
        return;
    // The lists continue the rows the columns were thinned over: position p of a list is kept when
    // its parity is the kept one. Every record holds one value per taken row, so the rows are counted
    // once. When the newest taken row (position n - 1; before the first, -1, which is odd) is kept,
    // the next row at the old stride (position n) goes too, and the next row kept is one old stride
    // later; when it is dropped, position n is kept as the countdown stands. Either way the rows kept
    // stay evenly spaced, twice the old stride apart.
    const size_t taken = fSharedData.empty() ? 0 : fSharedData.front().m_values.size();
    const bool newestKept = taken == 0 ? fKeepOdd : ((taken - 1) % 2 == 1) == fKeepOdd;
    if (newestKept)
        fCountdown += fStride;
    for (SSharedColumnData& record : fSharedData) {
        std::vector<double>& list = record.m_values;
        const size_t n = list.size();
        size_t kept = 0;
        for (size_t i = fKeepOdd ? 1 : 0; i < n; i += 2)
            list[kept++] = list[i];
        list.resize(kept);
    }
    fStride *= 2;
    fThinRequested = false;
}

void GKDXCollectHandler::TakePendingRows(uint32_t start, uint32_t rowSize, bool hasTime, bool timeIsDelta) {
    std::vector<double> rows;
    GetPointsFromPendingData(&rows, start, UINT32_MAX);
    fRowsDropped += (start + rows.size()) / rowSize;
    ClearPendingData();
    const size_t firstRecord = fCollectsTime ? 1 : 0;
    bool badTimeTraced = false;
    for (size_t r = 0; r + rowSize <= rows.size(); r += rowSize) {
        if (fCollectsTime) {
            const double time = hasTime ? rows[r] : 0.0;
            if (hasTime && !timeIsDelta && std::isfinite(time) && time >= fLastTime) {
                fLastTime = time;
                fTimeBase = time;
                fRowsSinceBase = 0;
            } else if (hasTime && timeIsDelta && std::isfinite(time) && time >= 0.0) {
                fLastTime += time;
                fTimeBase = fLastTime;
                fRowsSinceBase = 0;
            } else {
                if (hasTime && !badTimeTraced) {
                    Trace(L"A device time that is not a number or goes back is replaced by delta t", __FILE__,
                          __func__, __LINE__);
                    badTimeTraced = true;
                }
                // Stamped from the row count, so long runs do not gather rounding errors.
                ++fRowsSinceBase;
                fLastTime = fTimeBase + static_cast<double>(fRowsSinceBase) * fRealDeltaT;
            }
        }
        if (--fCountdown > 0)
            continue;
        fCountdown = fStride;
        if (fCollectsTime && !fSharedData.empty())
            fSharedData[0].m_values.push_back(ConvertSecondsToTimeUnits(fLastTime, fTimeUnit.load()));
        for (uint32_t i = 0; i < fChannels && firstRecord + i < fSharedData.size(); ++i)
            fSharedData[firstRecord + i].m_values.push_back(rows[r + (hasTime ? 1 : 0) + i]);
    }
}
