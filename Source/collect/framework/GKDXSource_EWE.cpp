// The measuring-device source: the event modes' update, which shows the readings since the last tick
// (or the mean of an averaging span) and sends the pending entry.
#include "collect/framework/GKDXSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessageIDs.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <cmath>

namespace {

// Turns the readings buffered by the collect handler since the last tick into one value per
// column, shows them, then offers the latest run's current values as an entry. Readings are taken
// out of the shared buffers under a lock, but columns are updated and messages sent only after it
// is released. The entry is built from the columns' cached values, so the display step has to come
// first. A tick that yields no readings ends before any of this.
const char* const kSourceFile = "GKDXSource_EWE";
constexpr int32_t kEWELockMS = 50;
constexpr int32_t kSensorTypeCounting = 10;

} // namespace

int32_t GKDXSource::KDXProcessEWEData() {
    GKDXCollectHandler* handler = GetCollectHandler(0);
    GKDXBrain* brain = FindKDXBrain();
    if (handler == nullptr || brain == nullptr || !m_eweFlag || !HasPendingData())
        return 0;
    GDataSet* dataSet = GetLatestDataSetPtr();
    if (!Assert(dataSet != nullptr, kSourceFile, "KDXProcessEWEData", __LINE__, L"No latest run"))
        return 0;
    const bool averaging = brain->IsAveraging();
    std::vector<SLiveValueInfo> readings;
    {
        // The lock covers only the copying and clearing. If it is not obtained, the list stays
        // empty and the function returns, leaving the buffered values for a later tick.
        StLockSharedData lock(handler, kEWELockMS);
        if (lock.Locked())
            for (SSharedColumnData& buffer : handler->GetSharedData()) {
                // A column without new readings is left out here and keeps its cached value, which
                // the entry below still uses.
                if (buffer.m_values.empty())
                    continue;
                double mean = 0.0;
                if (averaging) {
                    // While averaging, readings accumulate across ticks and the mean covers them
                    // all: 2 and 4 in one tick show 3, then 9 in the next shows 5.
                    buffer.m_averagingValues.insert(buffer.m_averagingValues.end(), buffer.m_values.begin(),
                                                    buffer.m_values.end());
                    mean = MeanOfValidValues(buffer.m_averagingValues);
                } else {
                    mean = MeanOfValidValues(buffer.m_values);
                    // Emptied outside averaging so that the next span does not start with old
                    // readings.
                    buffer.m_averagingValues.clear();
                }
                readings.push_back({mean, 0.0, 0, buffer.m_channel, buffer.m_columnID});
                buffer.m_values.clear();
            }
    }
    if (readings.empty())
        return 0;

    const GCollectionRecord& record = brain->GetCollectionRecord();
    uint32_t rowIndexColumnID = 0;
    if (record.m_collectionMode == GCollectionRecord::kModeSelectedEvents &&
        !record.m_bSelectedEventUseTime) {
        rowIndexColumnID = dataSet->GetIndexColumnID();
        // Zero is only a placeholder for the display; the row number is worked out when the entry
        // is built.
        if (rowIndexColumnID != 0)
            readings.push_back({0.0, 0.0, 0, 0, rowIndexColumnID});
    }
    for (SLiveValueInfo& reading : readings) {
        GColumn* column = dataSet->GetColumn(reading.m_columnID);
        if (!Assert(column != nullptr, kSourceFile, "KDXProcessEWEData", __LINE__, L"A shown column is gone"))
            continue;
        // A span without a finite reading shows NaN.
        if (std::isfinite(reading.m_value)) {
            column->SetCachedValue(reading.m_value);
        } else {
            // This path sets the field directly, so it must also mark the column modified itself.
            column->m_cachedValue = reading.m_value;
            column->m_bModified = true;
        }
        column->Broadcast(kMsgLiveValueChanged, &reading);
    }
    SendMessageToID(kApplicationObjectID, kMsgSourceLiveValues, nullptr);

    if (GDataSet* latest = brain->FindOrCreateLatestDataSet()) {
        std::vector<SEWEEntry> entries;
        for (uint32_t id : latest->GetColumnIDs(true)) {
            GColumn* column = latest->GetColumn(id);
            if (column == nullptr)
                continue;
            // The index column gets the number of the row to come: with 4 rows stored, the entry
            // carries 5.
            const double value = id == rowIndexColumnID ? static_cast<double>(column->GetNumRows()) + 1.0
                                                        : column->m_cachedValue;
            entries.push_back({value, id});
        }
        // A lone value is not sent as an entry.
        if (entries.size() > 1)
            SendAppMessage(kMsgSourceEWEEntry, &entries);
    }

    // The display refresh goes out once, at the first tick with readings after the averaging timer
    // has stopped running; the flag blocks repeats.
    if (!m_eweDataStarted && brain->GetAveragingTimer().GetState() != GKRXTimer::kRunning) {
        m_eweDataStarted = true;
        SendMessageToID(kMainWindowObjectID, kMsgRefreshDisplay, nullptr);
    }
    return 0;
}

bool GKDXSource::IsEventModeWithSensorType10() const {
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr && IsEventsCollectionMode(brain->GetCollectionRecord()) &&
           !brain->GetSensorPtrVectorOfType(kSensorTypeCounting, GetID()).empty();
}
