// The data-collection brain's part in the collection settings: extending a run and the older
// interface's enhanced timing.
#include "collect/GKDXBrain.h"

#include "collect/GKDXSource.h"
#include "collect/GKDXTessaroSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTimeUtils.h"
#include "core/OSThreads.h"

// Answers questions about the current run from its collection record, and passes timing changes
// and stops on to the sources. The extended length is one and a half times the maximum duration,
// worked out in seconds and only then converted to the run's time unit, so 180 s becomes 270 s
// before conversion.
double GKDXBrain::GetExtendedCollectionLength() const {
    return ConvertSecondsToTimeUnits(1.5 * fCollectionRecord->m_maxDuration, fCollectionRecord->m_timeUnit);
}

void GKDXBrain::SetEnhancedTimingForAllTessaros(bool on) {
    for (uint32_t id : GetKDXSourceIDs(kTypeSourceKDXTessaro))
        if (auto* source = dynamic_cast<GKDXTessaroSource*>(GetSourceByID(id)))
            source->SetEnhancedTiming(on);
}

// ---- A running collection as the workers see it.

bool GKDXBrain::CollectsTime() const {
    const GCollectionRecord& record = *fCollectionRecord;
    switch (record.m_collectionMode) {
    case GCollectionRecord::kModeTime:
    case GCollectionRecord::kModeGasChromatograph:
        return true;
    case GCollectionRecord::kModeSelectedEvents:
        return record.m_bSelectedEventUseTime;
    case GCollectionRecord::kModeDigitalEvents:
        // Digital events lack time only when a KDC sensor is present without a KPG; with both, or
        // with no KDC, the answer is true.
        return GetSensorPtrVector(std::wstring(L"KDC")).empty() ||
               !GetSensorPtrVector(std::wstring(L"KPG")).empty();
    default:
        return false;
    }
}

double GKDXBrain::GetPretriggerTime() const {
    const GCollectionRecord& record = *fCollectionRecord;
    if (!record.m_bTriggerEnabled)
        return 0.0;
    // A count of 50 with a step of 0.02 gives 1.0.
    return record.m_triggerRecord.m_preTriggerData * record.m_deltaT;
}

void GKDXBrain::NoteFirstData() {
    // Workers call this for every batch; only the first after a triggered start counts.
    bool pending = true;
    // The exchange succeeds for a single caller per arming, even when several workers arrive
    // together.
    if (!m_bFirstDataPending.compare_exchange_strong(pending, false))
        return;
    // Stored before posting, so the message's handler finds the tick already set.
    m_firstDataTick = OSGetTickCountMS();
    PostAsyncMessageNoData(kTypeAppBrain, kMsgKDXFirstData, __FILE__, __func__, __LINE__);
}

std::vector<uint32_t> GKDXBrain::GetCollectingSourceIDs() const {
    return m_collectingSourceIDs;
}

void GKDXBrain::StopSourceActivity(uint32_t sourceID) {
    for (uint32_t id : GetKDXSourceIDs(0)) {
        // An ID of 0 stops every source, as LoseSource does before destroying one.
        if (sourceID != 0 && id != sourceID)
            continue;
        if (GKDXSource* source = GetSourceByID(id)) {
            source->KDXStopLiveReadouts();
            source->KDXStopCollection();
        }
    }
}
