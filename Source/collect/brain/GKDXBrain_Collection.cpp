// The data-collection brain's part in the collection settings: extending a time-based run and a
// running collection as the workers and the sources see it.
#include "collect/brain/GKDXBrain.h"

#include "collect/framework/GKDXSource.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kSourceFile = "GKDXBrain_Collection";

} // namespace

// One and a half times the length, lowered to what fast-rate sources can hold, in the time unit
// to 3 significant figures.
double GKDXBrain::GetExtendedCollectionDuration() const {
    // The proposal is worked out on a copy: the settings themselves never change here.
    GCollectionRecord longer = *fCollectionRecord;
    const double duration = 1.5 * longer.m_maxDuration;
    longer.SetMaxDuration(duration);
    const double samples = static_cast<double>(longer.m_numSamples);
    double limit = duration;
    for (uint32_t id : GetKDXSourceIDs(0)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source == nullptr || !source->IsHighSpeedDeltaT(longer.m_deltaT))
            continue;
        const int32_t most = source->GetMaximumSamplesInDevice();
        if (most == -1 || most < 0 || static_cast<double>(most) >= samples || samples <= 0.0)
            continue;
        limit = std::min(limit, static_cast<double>(most) * duration / samples);
    }
    const std::wstring text = FormatNumber(ConvertSecondsToTimeUnits(limit, longer.m_timeUnit), 3, 2, true);
    return StringToDoubleWithPoint(text, L'.');
}

// 321: the settings take the proposed length, the run end moves with it, 360 to the application.
void GKDXBrain::ExtendCollection() {
    GCollectionRecord& record = *fCollectionRecord;
    const double oldSeconds = record.m_maxDuration;
    const int32_t unit = record.m_timeUnit;
    const double proposed = GetExtendedCollectionDuration();
    if (!std::isfinite(proposed) || proposed <= 0.0) {
        Trace(L"No length to extend the collection to", kSourceFile, "ExtendCollection", __LINE__);
        return;
    }
    record.SetMaxDuration(ConvertTimeToSeconds(proposed, unit));
    m_runEndTime = m_runEndTime + ConvertSecondsToTimeUnits(record.m_maxDuration - oldSeconds, unit);
    SCollectionExtension notice;
    if (const GDataSet* latest = GetLatestDataSetPtr())
        notice.m_timeColumnID = latest->GetTimeColumnID();
    notice.m_oldDuration = ConvertSecondsToTimeUnits(oldSeconds, unit);
    notice.m_newDuration = proposed;
    SendMessageToID(kTypeAppBrain, kMsgKDXCollectionExtended, &notice);
}

// ---- A running collection as the workers see it.

// Whether the current mode records a time column.
bool GKDXBrain::CollectsTime() const {
    const GCollectionRecord& record = *fCollectionRecord;
    switch (record.m_collectionMode) {
    case GCollectionRecord::kModeTime:
    case GCollectionRecord::kModeGasChromatograph:
        return true;
    case GCollectionRecord::kModeSelectedEvents:
        return record.m_bSelectedEventUseTime;
    case GCollectionRecord::kModeDigitalEvents:
        return GetSensorPtrVector(std::wstring(kSensorIDDropCounter)).empty() ||
               !GetSensorPtrVector(std::wstring(kSensorIDPhotogate)).empty();
    default:
        return false;
    }
}

// The sources of the current run, the trigger source first.
std::vector<uint32_t> GKDXBrain::GetCollectingSourceIDs() const {
    return m_collectingSourceIDs;
}

// Stops the live readouts and the collection of the source (0: every source).
void GKDXBrain::StopSourceActivity(uint32_t sourceID) {
    for (uint32_t id : GetKDXSourceIDs(0)) {
        if (sourceID != 0 && id != sourceID)
            continue;
        if (GKDXSource* source = GetSourceByID(id)) {
            source->KDXStopLiveReadouts();
            source->KDXStopCollection();
        }
    }
    if (sourceID == 0) {
        StopAllLiveReadouts();
        StopCollection();
        StopDropCounterCalibration();
    } else if (m_bCalibratingDropCounter && sourceID == m_dropCounterSourceID) {
        StopDropCounterCalibration();
    }
}

// ---- Objects fed by the running collection.

// While collecting: every ID without a latest run; a latest-run column not typed by the user;
// a calculated column computed, directly or not, from such a column.
bool GKDXBrain::IsFedByCurrentCollection(uint32_t objectID) const {
    if (!m_bCollecting)
        return false;
    GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr)
        return true;
    if (const GColumn* column = latest->GetColumn(objectID))
        return !column->m_bUserCreated;
    std::vector<uint32_t> fed;
    for (uint32_t id : latest->GetColumnIDs(true))
        if (const GColumn* column = latest->GetColumn(id); column != nullptr && !column->m_bUserCreated)
            fed.push_back(id);
    const auto* world = dynamic_cast<const GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world != nullptr)
        fed = world->AddDependentColumnIDs(fed);
    return std::find(fed.begin(), fed.end(), objectID) != fed.end();
}
