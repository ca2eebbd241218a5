// The measuring-device source: the sample counts and periods its handler and family program into the
// device for the current collection settings.
#include "collect/framework/GKDXSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out how many samples a run takes, how far it oversamples and which period event modes use.
// All three methods read the brain's current collection record afresh on each call and have a
// fallback for when there is no brain, so a change of settings shows in the next call. The sensors
// attached to this source steer the event cases.
const char* const kSourceFile = "GKDXSource_Samples";
constexpr int32_t kSensorTypeMotion = 6;
constexpr int32_t kSensorTypeCounting = 10;
constexpr uint32_t kCountFigures = 12;

bool HasSensorOfType(const GKDXBrain* brain, int32_t type, uint32_t sourceID) {
    return brain != nullptr && !brain->GetSensorPtrVectorOfType(type, sourceID).empty();
}

} // namespace

uint32_t GKDXSource::GetNumSamplesToCollect() const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return 0;
    const GCollectionRecord& record = brain->GetCollectionRecord();
    // A requested period shorter than the device can manage is raised to its shortest one, which
    // lowers the count.
    const double period = std::max(record.m_deltaT, GetShortestSamplePeriod(0.0, false, false));
    // Written as a negation so that a NaN period is refused along with zero and negative ones.
    if (!(period > 0.0) || !std::isfinite(record.m_maxDuration)) {
        Trace(L"No usable sample period for the run", kSourceFile, "GetNumSamplesToCollect", __LINE__);
        return 0;
    }
    // Rounding comes before truncation because 0.3 / 0.1 gives 2.9999999999999996, which would be
    // cut to 2 instead of 3. The cap of 4.0e9 keeps both the cast and the extra sample within 32
    // bits.
    const double quotient = RoundToSignificantFigures(record.m_maxDuration / period, kCountFigures);
    const uint32_t samples =
        quotient > 0.0 ? static_cast<uint32_t>(std::trunc(std::min(quotient, 4.0e9))) : 0;
    // One extra sample for the reading at the start, added once even if both flags are set: 3
    // intervals give 4 samples.
    return record.m_bSampleAtZero || record.m_bTriggerEnabled ? samples + 1 : samples;
}

int32_t GKDXSource::GetEventsOversample() const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return 1;
    const GCollectionRecord& record = brain->GetCollectionRecord();
    if (IsEventsCollectionMode(record)) {
        // Motion is asked first, so it wins when a source has both kinds of sensor.
        if (HasSensorOfType(brain, kSensorTypeMotion, GetID()))
            return static_cast<int32_t>(GetStringNumberByKey(L"IDSX_EVENTS_OVERSAMPLE_MD", 2.0));
        if (HasSensorOfType(brain, kSensorTypeCounting, GetID()))
            return 1;
        return static_cast<int32_t>(GetStringNumberByKey(L"IDSX_EVENTS_OVERSAMPLE", 101.0));
    }
    return record.m_bOversampling ? GetEventsOversampleCount(GetRealSamplePeriod(record)) : 1;
}

double GKDXSource::GetEventsWithEntryDelta() const {
    const double fallback = GetStringNumberByKey(L"IDSX_EVENTS_SAMPLE_PERIOD", 0.1);
    const GKDXBrain* brain = FindKDXBrain();
    // False also without a brain, so brain is not null below this test.
    if (!HasSensorOfType(brain, kSensorTypeCounting, GetID()))
        return fallback;
    // The counting interval is kept in its own unit.
    const GCollectionRecord& record = brain->GetCollectionRecord();
    const double seconds =
        ConvertTimeToSeconds(record.m_radiationInterval, record.m_radiationIntervalTimeUnit);
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        Trace(L"The counting interval is not positive; the events' period is used", kSourceFile,
              "GetEventsWithEntryDelta", __LINE__);
        return fallback;
    }
    return seconds;
}
