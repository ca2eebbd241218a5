// The data-collection brain's answers to the page objects and their installation.
#include "app/GApplicationBrainQueries.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GTimeUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <cmath>

namespace {

// Answers the page objects' questions by looking up the brain, its sensors or the data columns at
// the moment of each call, so no answer is stored here. Install puts one static object in place
// and remembers what it displaced; Remove puts that back, so the two calls belong in pairs. The
// methods that need the brain ask for it afresh and turn a missing one into false, an empty text
// or the base class's answer, which spares callers a check of their own.
GApplicationBrainQueries gQueries;
GKDXBrainQueries* gReplaced = nullptr;

} // namespace

// The returned pointer is the one Remove puts back, so a second Install before a Remove would
// overwrite it and lose the earlier queries.
void GApplicationBrainQueries::Install() {
    gReplaced = SetKDXBrainQueries(&gQueries);
}

void GApplicationBrainQueries::Remove() {
    SetKDXBrainQueries(gReplaced);
    gReplaced = nullptr;
}

bool GApplicationBrainQueries::IsCollecting() {
    const GKDXBrain* brain = GetKDXBrain(false);
    return brain != nullptr && brain->IsCollecting();
}

bool GApplicationBrainQueries::IsTimeBasedCollection() {
    const GKDXBrain* brain = GetKDXBrain(false);
    // This is the mode set in the collection record, whether or not a collection is running.
    return brain != nullptr && brain->GetCollectionRecord().m_collectionMode == GCollectionRecord::kModeTime;
}

bool GApplicationBrainQueries::GetColumnCurrentValue(uint32_t columnID, double* value) {
    const GColumn* column = GetColumnFromID(columnID);
    // NaN and infinity count as no value, and the caller's variable is then left untouched; a
    // cached 0 is finite and is handed out as a reading.
    if (column == nullptr || !std::isfinite(column->m_cachedValue))
        return false;
    *value = column->m_cachedValue;
    return true;
}

bool GApplicationBrainQueries::GetSensorConversionLimits(uint32_t columnID, const std::wstring& fromUnits,
                                                         const std::wstring& toUnits, double* min,
                                                         double* max) {
    const GKDXBrain* brain = GetKDXBrain(false);
    return brain != nullptr && brain->GetSensorConversionLimits(columnID, fromUnits, toUnits, min, max);
}

std::wstring GApplicationBrainQueries::GetColumnSensorName(uint32_t columnID) {
    const GKDXBrain* brain = GetKDXBrain(false);
    const GKDXSensor* sensor = brain != nullptr ? brain->GetSensorForColumnID(columnID) : nullptr;
    return sensor != nullptr ? sensor->GetDisplayName(true, true) : std::wstring();
}

bool GApplicationBrainQueries::IsTemperatureSensorColumn(uint32_t columnID) {
    const GKDXBrain* brain = GetKDXBrain(false);
    const GKDXSensor* sensor = brain != nullptr ? brain->GetSensorForFirstColumn(columnID) : nullptr;
    if (sensor == nullptr)
        return false;
    // A sensor can only have come from a brain, so the brain needs no second null test here.
    // Membership is decided by pointer identity, not by name or units.
    const std::vector<GKDXSensor*> temperatures = brain->GetTemperatureSensorPtrVector();
    return std::find(temperatures.begin(), temperatures.end(), sensor) != temperatures.end();
}

bool GApplicationBrainQueries::GetSensorRange(uint32_t columnID, double* min, double* max) {
    const GKDXBrain* brain = GetKDXBrain(false);
    return brain != nullptr && brain->GetSensorRange(columnID, min, max);
}

// ---- The running collection.

std::wstring GApplicationBrainQueries::GetWaitingText() {
    const GKDXBrain* brain = GetKDXBrain(false);
    // The qualified call runs the base class's own version; an unqualified one would come back to
    // this override.
    return brain != nullptr ? brain->GetWaitingForDataText() : GKDXBrainQueries::GetWaitingText();
}

double GApplicationBrainQueries::GetCollectionLengthInTimeUnits() {
    const GKDXBrain* brain = GetKDXBrain(false);
    if (brain == nullptr)
        return GKDXBrainQueries::GetCollectionLengthInTimeUnits();
    const GCollectionRecord& record = brain->GetCollectionRecord();
    // The record's duration is in seconds: 120 with minutes as the unit becomes 2.
    return ConvertSecondsToTimeUnits(record.m_maxDuration, record.m_timeUnit);
}

bool GApplicationBrainQueries::GetLatestRunRange(SLatestRunRange* range) {
    GDataSet* latest = GetLatestDataSetPtr();
    GColumn* base = latest != nullptr ? latest->GetColumn(latest->GetBaseColumnID()) : nullptr;
    // Both pointers are tested before anything is written, so a false answer leaves the range as
    // it was.
    if (range == nullptr || base == nullptr)
        return false;
    base->GetValidMinMax(range->m_min, range->m_max, false);
    range->m_columnID = base->GetID();
    return true;
}

bool GApplicationBrainQueries::IsColumnBeingCollected(uint32_t columnID) {
    const GKDXBrain* brain = GetKDXBrain(false);
    return brain != nullptr && brain->IsFedByCurrentCollection(columnID);
}
// ---- Sensors zeroed (kMsgKDXSensorsZeroed).

bool GApplicationBrainQueries::GetColumnSensorChannel(uint32_t columnID, uint32_t* sourceID,
                                                      int32_t* channel) {
    const GKDXBrain* brain = GetKDXBrain(false);
    // Column ID 0 stands for no column and is never looked up.
    const GKDXSensor* sensor =
        brain != nullptr && columnID != 0 ? brain->GetSensorForFirstColumn(columnID) : nullptr;
    // Both outputs are checked before either is written, so the caller gets the source and the
    // channel together or neither.
    if (sensor == nullptr || sourceID == nullptr || channel == nullptr)
        return false;
    *sourceID = sensor->GetSourceID();
    *channel = sensor->GetChannelIndex();
    return true;
}
