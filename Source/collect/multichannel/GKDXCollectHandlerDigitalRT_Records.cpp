// The older interface's real-time digital handler on the worker: the retrieval steps, real-time
// records and query answers into rows, and the events of the digital-events mode.
#include "collect/multichannel/GKDXCollectHandlerDigitalRT.h"

#include "collect/framework/GKDXRunningTime.h"
#include "collect/multichannel/GKDXInputStream.h"
#include "collect/multichannel/GKDXMultiChannelQuery.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Turns the bytes waiting in the input stream into rows of the run. RetrieveStep sends due
// queries, pulls in bytes and lets DoProcessDataInStream sort the records, under the shared-data
// lock, into real-time records and query answers. Real-time records advance fRunningTime and
// become rows. Answers go to ProcessQueryResponse, which gives each event its own row or, in the
// digital-events mode, stores it until DoDigitalEventKeep joins it with the other channels' last
// points. fFirstRecordSeen holds the queries back until a real-time record has arrived. At a stop,
// ProcessStreamRecords keeps stepping for the answers still awaited, up to a fixed number of
// rounds.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kDigitalEventsMode = 3;
// The time of a row in the digital-events mode, whose rows are kept by event.
constexpr double kNoEventTime = -9999.9999;
// The two users treat a failed lock differently: ProcessEventRows gives its rows up,
// CollectNRTQueryData tries again until it succeeds.
constexpr int32_t kQueryLockRetries = 10;
// Rounds the stop waits for outstanding query answers before it gives up on them.
constexpr int32_t kStopAnswerRounds = 2000;

} // namespace

void GKDXCollectHandlerDigitalRT::ProcessRows(const std::vector<double>& rows) {
    if (!rows.empty())
        DoProcessMultiplePoints(rows, true, false);
}

int32_t GKDXCollectHandlerDigitalRT::RetrieveStep() {
    SendPendingQueries();
    GKDXInputStream* stream = GetInputStream();
    int32_t result = 0;
    if (stream != nullptr) {
        stream->AppendAvailableBytes();
        if (stream->GetNumRecordsAvailable() > 0)
            result = DoProcessDataInStream();
    }
    if (IsTimedStopDue() && !fContinuous)
        SetCollectionDone(true);
    return result;
}

int32_t GKDXCollectHandlerDigitalRT::ProcessStreamRecords() {
    int32_t result = RetrieveStep();
    if (!fStopping)
        return result;
    // The stop commands go out before the wait, and fQueriesHeldToStop is cleared only after it,
    // so SendPendingQueries sends none of the held queries during these rounds.
    if (auto* tessaro = dynamic_cast<GKDXTessaroSource*>(GetSource())) {
        tessaro->SendBareCommand();
        tessaro->SendStopCommand();
    }
    // The answers still on their way; an interface that gives none does not hold the stop forever.
    for (int32_t round = 0;
         result == 0 && fDigitalQueries->IsWaitingForResponse() && round < kStopAnswerRounds &&
         (GetSource() == nullptr || !GetSource()->IsTroubleReported());
         ++round) {
        GKDXInputStream* stream = GetInputStream();
        // Looked at before the step, because the step itself may empty the stream. The extra pause
        // is taken only when nothing was waiting before or after, since a step that handled
        // records has already slept in DoProcessDataInStream.
        const bool recordsWaiting = stream != nullptr && stream->GetNumRecordsAvailable() > 0;
        result = RetrieveStep();
        if (!recordsWaiting && (stream == nullptr || stream->GetNumRecordsAvailable() == 0))
            OSSleepMilliseconds(1);
    }
    fQueriesHeldToStop = false;
    SetCollectionDone(true);
    return result;
}

void GKDXCollectHandlerDigitalRT::ProcessStatusRecord(const std::vector<double>& record) {
    Trace(L"DigitalRT: a status record of " + std::to_wstring(record.size()) +
              L" values in the data is dropped",
          __FILE__, __func__, __LINE__);
}

int32_t GKDXCollectHandlerDigitalRT::DoProcessDataInStream() {
    GKDXInputStream* stream = GetInputStream();
    if (!Assert(stream != nullptr, __FILE__, __func__, __LINE__, L"the digital handler has no stream"))
        return -1;
    std::vector<double> rows;
    // One try only: when the lock is taken elsewhere the records stay in the stream and a later
    // step finds them there.
    if (LockSharedData(1)) {
        if (fFirstRecordSeen && fQueryMode) {
            // Takes the shared-data lock again while it is held here, so this path counts on a
            // lock that one thread can take twice.
            CollectNRTQueryData();
            if (fMode == kDigitalEventsMode && !fDigitalEventTimes.empty())
                DoDigitalEventKeep();
        } else {
            std::vector<std::vector<double>> records;
            stream->ProcessAllRecords(&records);
            for (std::vector<double>& record : records) {
                const int32_t n = static_cast<int32_t>(record.size());
                // Outside binary mode the length alone tells the kinds apart, and the order of the
                // tests settles ties: a record as long as fRecordSize is a real-time one while the
                // run goes on. Once fStopping is set it falls through and can be taken as an
                // answer. In binary mode every length goes to ProcessLiveData, which drops those
                // that do not fit.
                if (!fStopping && (IsBinaryMode() || n == fRecordSize))
                    ProcessLiveData(record, &rows);
                else if (static_cast<size_t>(n) == kStatusRecordSize)
                    ProcessStatusRecord(record);
                else if (n != fDigitalQueries->GetAnswerSize())
                    Trace(L"DigitalRT::DoProcessDataInStream: Odd size " + std::to_wstring(n), __FILE__,
                          __func__, __LINE__);
                else
                    ProcessQueryResponse(record);
                if (fMode == kDigitalEventsMode && !fDigitalEventTimes.empty())
                    DoDigitalEventKeep();
            }
        }
        UnlockSharedData();
        // The real-time rows go over in one batch after the lock is released. Rows made from
        // answers in the same pass were already handed over inside the loop, so they come first.
        ProcessRows(rows);
    }
    OSShortSleep();
    OSSleepMilliseconds(1);
    return 0;
}

void GKDXCollectHandlerDigitalRT::AppendPhotogatePlaceholders(std::vector<double>& record) {
    record.insert(record.end(), static_cast<size_t>(std::max(fPhotogateCount, 0)), kNaN);
}

// Rebuilds the record in place as a row with the time in front. The interface puts the time step
// last: {1.5, 2.5, 0.1} at a running time of 0.5 becomes {0.5, 1.5, 2.5}. The caller's record is
// changed, and the row is appended to rows only outside the digital-events mode.
void GKDXCollectHandlerDigitalRT::ProcessLiveData(std::vector<double>& record, std::vector<double>* rows) {
    const int32_t size = fRecordSize;
    // Records come from the interface: one of another size (a binary record on a changed set-up)
    // cannot be placed.
    if (size < 1 || static_cast<int32_t>(record.size()) != size) {
        Trace(L"DigitalRT: a real-time record of " + std::to_wstring(record.size()) + L" values, not " +
                  std::to_wstring(size) + L", is dropped",
              __FILE__, __func__, __LINE__);
        return;
    }
    // A discarded record still sets fFirstRecordSeen, which lets the queries start, but its time
    // step is not added to the running time.
    if ((fDiscardFirstRecord && !fFirstRecordSeen) || fStopping) {
        fFirstRecordSeen = true;
        return;
    }
    fFirstRecordSeen = true;
    const double delta = record[static_cast<size_t>(size - 1)];
    if (!std::isfinite(delta)) {
        Trace(L"DigitalRT: a real-time record without a usable time step is dropped", __FILE__, __func__,
              __LINE__);
        return;
    }
    // Time stands still until the trigger comes, so the steps of earlier records do not count.
    if (!IsWaitingForTrigger())
        fRunningTime->AddDelta(delta);
    // Without analog or motion values the step is simply dropped and slot 0 is overwritten by the
    // time below; a record that held nothing but the step gets a dummy slot for it.
    if (fNoAnalogOrMotion) {
        record.pop_back();
        if (record.empty())
            record.push_back(0.0);
    } else {
        // Runs from the end backwards so that no value is overwritten before it has moved; the
        // time step in the last slot is the one that is lost.
        for (size_t i = record.size() - 1; i > 0; --i)
            record[i] = record[i - 1];
    }
    record[0] = fMode == kDigitalEventsMode ? kNoEventTime : fRunningTime->GetRunningTime();
    size_t i = 1;
    if (fTimeColumnChannels) {
        // Here the first channel in order reads slot 0, the time itself, instead of the first
        // value after it.
        i = 0;
        if (fMode != kDigitalEventsMode)
            AppendPhotogatePlaceholders(record);
    }
    bool handedOver = false;
    for (int32_t j = 0; j < kChannelCount; ++j) {
        GKDXTessaroChannelCollector& collector =
            fCollectors[static_cast<size_t>(fChannelOrder[static_cast<size_t>(j)])];
        // Skipped channels do not advance i, because the record has no slot for them. The order of
        // fChannelOrder must therefore match the order of the values in the record.
        if (collector.GetSensorType() == 0 || !IsRecordValueChannel(collector.GetChannelID()))
            continue;
        if (i >= record.size())
            break;
        double value = record[i];
        collector.SavePoint(&value);
        // SavePoint gets the value by pointer and may change it, so the row carries what the
        // collector left there.
        record[i] = value;
        ++i;
        handedOver = true;
    }
    if (handedOver && fMode != kDigitalEventsMode && rows != nullptr)
        rows->insert(rows->end(), record.begin(), record.end());
}

void GKDXCollectHandlerDigitalRT::ProcessQueryResponse(const std::vector<double>& answer) {
    if (!fDigitalQueries->IsWaitingForResponse() || !fDigitalQueries->ResponseReceived(answer))
        return;
    int32_t channel = -1;
    // An answer may be accepted without completing a channel's data; nothing is handed on until
    // the query names a channel that is ready.
    if (!fDigitalQueries->IsDataReady(&channel))
        return;
    GKDXTessaroChannelCollector* collector =
        channel >= 0 && channel < kChannelCount ? &fCollectors[static_cast<size_t>(channel)] : nullptr;
    if (collector == nullptr)
        return;
    // Only paired sensor types deliver a time with each value. For the others times stays empty
    // and the rows below take the current running time.
    const bool paired = GetTessaroOperationFlagD(collector->GetSensorType());
    std::vector<double> values;
    std::vector<double> times;
    if (!fDigitalQueries->GetData(&values, paired ? &times : nullptr))
        return;
    const int32_t kept = collector->SavePoints(IsLiveActive(), &values, paired ? &times : nullptr);
    if (fRunningTime->IsLimitReached())
        SetCollectionDone(true);
    // These events wait in the two member lists for DoDigitalEventKeep, so they are neither
    // counted as samples nor made into rows here.
    if (fMode == kDigitalEventsMode && channel == fDigitalEventChannel) {
        AppendDigitalEvents(values, times);
        return;
    }
    // SavePoints reports how many points it kept; a negative count is taken as none, and the count
    // never exceeds the values at hand.
    const size_t events = std::min(static_cast<size_t>(std::max(kept, 0)), values.size());
    fRunningTime->AddSamples(static_cast<int32_t>(events));
    std::vector<double> rows;
    rows.reserve(events * (fInputChannels.size() + 1));
    for (size_t e = 0; e < events; ++e) {
        rows.push_back(e < times.size() ? times[e] : fRunningTime->GetRunningTime());
        // Each row has a column for every input channel, blank except in the answering one: with
        // input channels {1, 5}, an event 2.0 of channel 5 at 0.3 gives {0.3, NaN, 2.0}.
        for (int32_t inputChannel : fInputChannels)
            rows.push_back(inputChannel == channel ? values[e] : kNaN);
    }
    ProcessEventRows(rows);
}

void GKDXCollectHandlerDigitalRT::ProcessEventRows(const std::vector<double>& rows) {
    const size_t rowSize = fInputChannels.size() + 1;
    if (rows.empty() || rows.size() % rowSize != 0)
        return;
    // Events are fetched after the records of their time (at the stop, long after): their rows go
    // back in time, which the row processing would restamp as the next sample. Those rows keep their
    // own times; the run's columns take them in time order.
    bool inOrder = true;
    double last = GetLastTime();
    // Equal times count as in order. One row that steps back sends the whole batch the other way:
    // after a last time of 2.0, rows at 2.1, 2.3 and 2.2 all go straight to the columns.
    for (size_t r = 0; r < rows.size() && inOrder; r += rowSize) {
        inOrder = rows[r] >= last;
        last = rows[r];
    }
    if (inOrder) {
        ProcessRows(rows);
        return;
    }
    StLockSharedData lock(this, kQueryLockRetries);
    if (!lock.Locked()) {
        Trace(L"DigitalRT: the events' rows could not be handed over", __FILE__, __func__, __LINE__);
        return;
    }
    std::vector<SSharedColumnData>& shared = GetSharedData();
    // The time buffer, when there is one, sits first and shifts the channel buffers by one; these
    // are taken to follow the order of fInputChannels.
    const size_t firstRecord = CollectsTime() ? 1 : 0;
    for (size_t r = 0; r < rows.size(); r += rowSize) {
        if (CollectsTime() && !shared.empty())
            shared[0].m_values.push_back(ConvertSecondsToTimeUnits(rows[r], GetTimeUnit()));
        for (size_t i = 0; i + 1 < rowSize && firstRecord + i < shared.size(); ++i)
            shared[firstRecord + i].m_values.push_back(rows[r + 1 + i]);
    }
}

void GKDXCollectHandlerDigitalRT::CollectNRTQueryData() {
    GKDXInputStream* stream = GetInputStream();
    if (stream == nullptr)
        return;
    stream->AppendAvailableBytes();
    std::vector<double> record;
    while (stream->GetNumRecordsAvailable() > 0) {
        const int32_t n = stream->ProcessNextRecord(&record);
        if (n != fDigitalQueries->GetAnswerSize())
            continue;
        // The record has already left the stream, so giving up here would lose its events; the
        // loop waits as long as it takes.
        while (!LockSharedData(kQueryLockRetries)) {
            Trace(L"Lock Failed in GKDXCollectHandlerDigitalRT::CollectDelayedData", __FILE__, __func__,
                  __LINE__);
            OSShortSleep();
            OSSleepMilliseconds(2);
        }
        ProcessQueryResponse(record);
        UnlockSharedData();
    }
}

void GKDXCollectHandlerDigitalRT::AppendDigitalEvents(const std::vector<double>& values,
                                                      const std::vector<double>& times) {
    // Keeps the two lists in step. Values that came without times add nothing.
    const size_t count = std::min(values.size(), times.size());
    fDigitalEventValues.insert(fDigitalEventValues.end(), values.begin(), values.begin() + count);
    fDigitalEventTimes.insert(fDigitalEventTimes.end(), times.begin(), times.begin() + count);
}

// Makes one row per stored event: its time, then a column for each channel with a sensor. The
// event channel shows the event's value and the others their last point, so the events of one
// batch all carry the same neighbouring values. Both lists are emptied afterwards, or the next
// call would hand the events over again.
void GKDXCollectHandlerDigitalRT::DoDigitalEventKeep() {
    const size_t count = std::min(fDigitalEventTimes.size(), fDigitalEventValues.size());
    for (size_t e = 0; e < count; ++e) {
        std::vector<double> row = {fDigitalEventTimes[e]};
        // Starts at 1: the first entry of fChannelOrder gets no column in these rows.
        for (int32_t j = 1; j < kChannelCount; ++j) {
            const int32_t channel = fChannelOrder[static_cast<size_t>(j)];
            const GKDXTessaroChannelCollector& collector = fCollectors[static_cast<size_t>(channel)];
            if (collector.GetSensorType() == 0)
                continue;
            row.push_back(channel == fDigitalEventChannel ? fDigitalEventValues[e]
                                                          : collector.GetLastPoint());
        }
        if (row.size() >= 2)
            ProcessRows(row);
        fRunningTime->AddSamples(1);
    }
    fDigitalEventTimes.clear();
    fDigitalEventValues.clear();
}
