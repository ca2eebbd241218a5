// The data-collection brain's part in the collection settings: extending a run and the older
// interface's enhanced timing.
#include "collect/GKDXBrain.h"

#include "collect/GKDXTessaroSource.h"
#include "core/GObjectTypes.h"
#include "core/GTimeUtils.h"

double GKDXBrain::GetExtendedCollectionLength() const {
    return ConvertSecondsToTimeUnits(1.5 * fCollectionRecord->m_maxDuration, fCollectionRecord->m_timeUnit);
}

void GKDXBrain::SetEnhancedTimingForAllTessaros(bool on) {
    for (uint32_t id : GetKDXSourceIDs(kTypeSourceKDXTessaro))
        if (auto* source = dynamic_cast<GKDXTessaroSource*>(GetSourceByID(id)))
            source->SetEnhancedTiming(on);
}
