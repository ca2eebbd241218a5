// The data-collection brain's Keep in the event modes: the optional averaging, the row kept in the
// latest run (typed entries, event number or time, and every input sensor's value) and the sources
// going on after it.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/SEventEntryValues.h"

#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const kSourceFile = "GKDXBrain_Keep";
constexpr int32_t kMsgMainWindowUpdateControls = 186;
// A name this long or longer is shown by its short name in the entry dialog, when that is shorter.
constexpr size_t kLongEntryName = 19;
constexpr int32_t kAveragingLockRetries = 5;

// One entry of the dialog and the column it goes into.
struct SEntryColumn {
    SColumnHeader header;
    GColumn* column = nullptr;
};

bool IsDatedTimeColumn(const GColumn& column) {
    return column.IsTimeOfDay() && column.m_startTime > 0;
}

// The row a column's range record starts at: two rows before its cells before the change.
int32_t RangeStart(size_t cellsBefore) {
    return cellsBefore >= 2 ? static_cast<int32_t>(cellsBefore - 2) : 0;
}

} // namespace

// The Keep command (282): with the mode's averaging flag set, the readings are averaged for
// IDSX_DATA_COLLECT_AVERAGE_DATA_SECONDS seconds (a progress window counts them) before the row is
// kept; otherwise KeepValue at once.
void GKDXBrain::KeepOrAverage() {
    if (!fCollectionRecord->IsAveragingEventData()) {
        KeepValue();
        return;
    }
    if (!m_bCollecting || m_bAveraging)
        return;
    for (GKDXSource* source : CollectingSources()) {
        source->SetEWEDataStarted(false);
        // Readings of an earlier averaging never join this one.
        if (GKDXCollectHandler* handler = source->GetCollectHandler(0)) {
            StLockSharedData lock(handler, kAveragingLockRetries);
            if (lock.Locked())
                for (SSharedColumnData& column : handler->GetSharedData())
                    column.m_averagingValues.clear();
        }
    }
    SendMessageToID(kMainWindowObjectID, kMsgMainWindowUpdateControls, nullptr);
    m_bAveraging = true;
    const double seconds = GetStringNumberByKey(L"IDSX_DATA_COLLECT_AVERAGE_DATA_SECONDS", 10.0);
    // A setting below one second (or not a number) averages for one.
    m_averagingSecondsLeft = std::isfinite(seconds) && seconds >= 1.0
                                 ? static_cast<int32_t>(std::min(std::trunc(seconds), 3600.0))
                                 : 1;
    fAveragingSeconds = m_averagingSecondsLeft;
    m_averagingProgress = MakeFileIOProgress();
    if (m_averagingProgress != nullptr) {
        m_averagingProgress->SetName(GetStringByKey(L"IDSX_AVERAGE_DATA_PROGRESS"));
        m_averagingProgress->ShowMonitor();
        m_averagingProgress->SetMaxValue(static_cast<uint32_t>(m_averagingSecondsLeft));
        m_averagingProgress->OSUpdateMaxValue();
        m_averagingProgress->SetValue(0);
        m_averagingProgress->OSUpdateMonitor();
    }
    OSStartTimer(&m_averagingTimer);
}

// One second of the averaging (298); the last one keeps the row.
void GKDXBrain::AveragingTick() {
    if (!m_bAveraging) {
        // A tick left in the queue after the averaging ended.
        m_averagingTimer.Stop();
        return;
    }
    const int32_t before = m_averagingSecondsLeft--;
    if (before != 1) {
        if (m_averagingProgress != nullptr) {
            m_averagingProgress->SetValue(static_cast<uint32_t>(fAveragingSeconds - m_averagingSecondsLeft));
            m_averagingProgress->OSUpdateMonitor();
        }
        return;
    }
    StopAveragingTimer();
    KeepValue();
    m_bAveraging = false;
}

// 347: a collection runs in mode 1 or 2 and every taking-part source has its event value ready.
bool GKDXBrain::IsKeepAvailable() {
    const int32_t mode = fCollectionRecord->m_collectionMode;
    if (!m_bCollecting ||
        (mode != GCollectionRecord::kModeEventsWithEntry && mode != GCollectionRecord::kModeSelectedEvents))
        return false;
    const std::vector<GKDXSource*> sources = CollectingSources();
    return !sources.empty() && std::all_of(sources.begin(), sources.end(), [](const GKDXSource* source) {
        return source->IsEWEDataStarted();
    });
}

// The pause question after a Keep with a digital-count sensor; true to go on collecting.
bool GKDXBrain::AskContinueAfterKeep() {
    const int answer = CustomMessageBox(
        GetStringByKey(L"IDSX_COLLECTION_PAUSED"), GetStringByKey(L"IDSX_PAUSE_AFTER_COLLECT"),
        {GetStringByKey(L"IDSX_CONTINUE"), GetStringByKey(L"IDSX_STOP_COLLECTION")});
    return answer != 1;
}

// Records one row in the latest run while a collection runs: in events-with-entry mode the typed
// entries (asked in the entry dialog; Cancel keeps nothing), in selected-events mode the next
// event number or the latest time, and every input sensor's current value, all on one row (a new
// last row when no entry or event column gives one). Then the sources go on collecting (a
// digital-count source is restarted, after the pause question).
void GKDXBrain::KeepValue() {
    if (!m_bCollecting)
        return;
    Trace(L"Entering KeepValue", kSourceFile, "KeepValue", __LINE__);
    const GCollectionRecord& record = *fCollectionRecord;
    const int32_t mode = record.m_collectionMode;
    // The sources of this run: one plugged in since it started is not restarted into it.
    const std::vector<GKDXSource*> sources = CollectingSources();
    bool hold = mode == GCollectionRecord::kModeEventsWithEntry;
    for (GKDXSource* source : sources)
        if (GKDXCollectHandler* handler = source->GetCollectHandler(0);
            handler != nullptr && handler->HasCountingSensors())
            hold = true;
    // The sources neither process nor show what arrives while the row is written.
    for (GKDXSource* source : sources) {
        if (hold)
            source->SetCollectionStopped(true);
        else
            source->SetEWEFlag(false);
    }

    GDataSet* run = GetLatestDataSetPtr();
    int64_t row = -1;
    std::vector<SColumnRange> ranges;
    bool cancelled = false;
    if (run == nullptr)
        Trace(L"No latest run to keep a row in", kSourceFile, "KeepValue", __LINE__);

    if (run != nullptr && mode == GCollectionRecord::kModeEventsWithEntry && record.m_numEWEColumns > 0) {
        // The entry columns: by their match tag, else by their header's name; one found by neither
        // is left out.
        std::vector<SEntryColumn> entries;
        const uint32_t count = std::min<uint32_t>(record.m_numEWEColumns, GCollectionRecord::kEWEHeaderCount);
        for (uint32_t i = 0; i < count; ++i) {
            SEntryColumn entry;
            entry.header = record.GetEWEColumnHeader(i);
            entry.column = run->GetColumn(run->GetColumnIDFromMatchTag(L"EWE" + std::to_wstring(i + 1)));
            if (entry.column == nullptr)
                entry.column = dynamic_cast<GColumn*>(run->GetGDataByName(entry.header.m_name));
            if (entry.column == nullptr) {
                Trace(L"No column for the entry " + entry.header.m_name + L"; it is left out", kSourceFile,
                      "KeepValue", __LINE__);
                continue;
            }
            entries.push_back(entry);
        }
        if (!entries.empty()) {
            SEventEntryValues dialog;
            dialog.count = static_cast<int32_t>(entries.size());
            for (size_t i = 0; i < entries.size(); ++i) {
                const SColumnHeader& header = entries[i].header;
                const GColumn& column = *entries[i].column;
                const bool useShort = header.m_name.size() >= kLongEntryName && !header.m_shortName.empty() &&
                                      header.m_shortName.size() < header.m_name.size();
                dialog.label[i] = useShort ? header.m_shortName : header.m_name;
                dialog.units[i] = header.m_units;
                if (IsDatedTimeColumn(column)) {
                    const int64_t elapsed = static_cast<int64_t>(OSGetCurrentTime()) - column.m_startTime;
                    dialog.value[i] = ConvertToTimeOfDayFormat(
                        static_cast<int32_t>(std::clamp<int64_t>(elapsed, 0, INT32_MAX)),
                        column.m_timeOfDayFormat, column.m_startTime, true);
                } else {
                    dialog.value[i] = GetStringByKey(L"IDSX_BLANK");
                }
                dialog.numericOnly[i] = !column.IsTimeOfDay() && !column.IsTextColumn();
            }
            if (!OSEventsWithEntryDialog(dialog)) {
                cancelled = true;
            } else {
                row = static_cast<int64_t>(entries.front().column->GetNumRows());
                for (size_t i = 0; i < entries.size(); ++i) {
                    GColumn& column = *entries[i].column;
                    const size_t before = column.GetNumRows();
                    std::wstring text = dialog.value[i];
                    if (IsDatedTimeColumn(column) && !text.empty()) {
                        const double value = column.ParseTimeOfDayValue(std::nan(""), text);
                        text = FormatNumber(value, 3, 1, true);
                    }
                    double number = 0.0;
                    if (StringToDoubleWithDecimalPoint(text, &number) && column.GetDataType() != kColumnText)
                        column.InsertValue(static_cast<uint32_t>(row), number);
                    else
                        column.KeepText(static_cast<uint32_t>(row), text);
                    ranges.push_back({column.GetID(), RangeStart(before),
                                      static_cast<int32_t>(column.GetNumRows()) - 1, false});
                }
            }
        }
    }

    if (!cancelled && run != nullptr) {
        GetCollectHost().SetDocumentModified();
        if (mode == GCollectionRecord::kModeSelectedEvents) {
            const uint32_t id = record.m_bSelectedEventUseTime ? run->GetColumnIDFromMatchTag(L"Time")
                                                               : run->GetIndexColumnID();
            if (GColumn* column = run->GetColumn(id)) {
                const size_t before = column->GetNumRows();
                if (record.m_bSelectedEventUseTime)
                    column->AppendValue(column->m_cachedValue);
                else
                    column->AppendValue(static_cast<double>(before) + 1.0);
                row = static_cast<int64_t>(column->GetNumRows()) - 1;
                ranges.push_back({id, RangeStart(before), static_cast<int32_t>(row), true});
            } else {
                Trace(L"No event column in the latest run", kSourceFile, "KeepValue", __LINE__);
            }
        }

        // The sensors' columns; without a row from the entries or the event column they take a new
        // last row of the run.
        std::vector<GColumn*> sensorColumns;
        for (GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsInput})) {
            const std::vector<uint32_t> ids = sensor->GetColumnIDs();
            GColumn* column = ids.empty() ? nullptr : run->GetColumn(ids.front());
            if (column == nullptr) {
                Trace(L"An input sensor has no column in the latest run", kSourceFile, "KeepValue", __LINE__);
                continue;
            }
            sensorColumns.push_back(column);
        }
        if (row < 0) {
            size_t last = 0;
            for (const GColumn* column : sensorColumns)
                last = std::max(last, column->GetNumRows());
            row = static_cast<int64_t>(last);
        }
        for (GColumn* column : sensorColumns) {
            const size_t before = column->GetNumRows();
            column->InsertValue(static_cast<uint32_t>(row), column->m_cachedValue);
            ranges.push_back({column->GetID(), RangeStart(before), static_cast<int32_t>(row), true});
        }

        if (!ranges.empty()) {
            int32_t largest = 1;
            for (SColumnRange& range : ranges)
                if (GColumn* column = run->GetColumn(range.m_columnID)) {
                    largest = std::max(largest, static_cast<int32_t>(column->GetNumRows()));
                    column->Broadcast(kMsgColumnRangeChanged, &range);
                }
            SScrollToRow scroll{run->GetID(), largest};
            SendAppMessage(kMsgSourceScrollToRow, &scroll);
        }
    }

    // The sources go on. A digital-count source starts again; before that the user may stop.
    bool restart = false;
    for (GKDXSource* source : sources)
        if (source->IsEventModeWithSensorType10())
            restart = true;
    if (restart && !AskContinueAfterKeep()) {
        StopCollection();
        for (GKDXSource* source : sources) {
            source->SetCollectionStopped(false);
            source->SetEWEFlag(true);
        }
        Trace(L"Leaving KeepValue: the collection was stopped", kSourceFile, "KeepValue", __LINE__);
        return;
    }
    for (GKDXSource* source : sources) {
        if (restart) {
            source->RestartCollection();
        } else if (GKDXCollectHandler* handler = source->GetCollectHandler(0)) {
            handler->ClearSharedData();
        }
        if (hold)
            source->SetCollectionStopped(false);
        else
            source->SetEWEFlag(true);
    }
    Trace(L"Leaving KeepValue", kSourceFile, "KeepValue", __LINE__);
}
