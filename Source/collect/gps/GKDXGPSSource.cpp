// The GPS source base: the channel table, live values, capability answers, signal quality and the
// connect menu's ports and retrievable receivers.
#include "collect/gps/GKDXGPSSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace {

const char* const kSourceFile = "GKDXGPSSource";
// Serves both as the value for an absent setting and as the replacement for one outside the
// accepted range.
constexpr double kDefaultSynchronizationMS = 500.0;
// A delay beyond a minute is no alignment of a start: the setting falls back.
constexpr double kMaxSynchronizationMS = 60000.0;

// Indexed by channel minus kFirstGPSChannel, so channel 3 reads entry 2, the altitude. The order
// must match the cases in QueryForLiveData, or a sensor would show another quantity's values.
const wchar_t* const kChannelSensorIDNames[] = {kSensorIDGPSLatitude, kSensorIDGPSLongitude,
                                                kSensorIDGPSAltitude, kSensorIDGPSSpeed,
                                                kSensorIDGPSDirection};

// The four signal cut-offs in metres, read once per run; a setting that is no finite number falls
// back to its default.
const double (&SignalCutoffs())[4] {
    // Largest first, because SignalLevelForError walks them from worst to best and stops at the
    // first one the error exceeds.
    static double cutoffs[4] = {200.0, 100.0, 35.0, 10.0};
    static std::once_flag once;
    // If two threads ask first at the same moment, one reads the settings and the other waits for
    // it. A setting changed later has no effect until the next run of the program.
    std::call_once(once, [] {
        const wchar_t* const keys[4] = {L"IDSX_GPS_SIG_1_CUTOFF", L"IDSX_GPS_SIG_2_CUTOFF",
                                        L"IDSX_GPS_SIG_3_CUTOFF", L"IDSX_GPS_SIG_4_CUTOFF"};
        for (size_t i = 0; i < 4; ++i) {
            // The array still holds the default here, so it doubles as the fallback passed to the
            // lookup.
            const double value = GetStringNumberByKey(keys[i], cutoffs[i]);
            if (std::isfinite(value))
                cutoffs[i] = value;
        }
    });
    return cutoffs;
}

} // namespace

GKDXGPSSource::GKDXGPSSource(int32_t interfaceKind, GStdObject* parent) : GKDXSource(interfaceKind, parent) {}

GKDXGPSSource::~GKDXGPSSource() = default;

// The answer does not depend on the channel; a number outside 1 to 5 gets the same type.
int32_t GKDXGPSSource::KDXGetChannelType(int32_t /*channel*/) const {
    return kGPSChannelType;
}

void GKDXGPSSource::AutoIDAllChannels(std::vector<SAutoIDValue>* values) {
    if (!Assert(values != nullptr, kSourceFile, "AutoIDAllChannels", __LINE__, L""))
        return;
    // Clearing first means that a list used before ends with exactly the five entries.
    values->clear();
    for (int32_t channel = kFirstGPSChannel; channel <= kLastGPSChannel; ++channel) {
        SAutoIDValue value;
        value.m_channel = channel;
        value.m_sensorIDName = GetSensorIDNameFromChannelIndex(channel);
        value.m_autoID = 0;
        values->push_back(value);
    }
}

double GKDXGPSSource::GetShortestSamplePeriod(double /*duration*/, bool /*sampleAtZero*/,
                                              bool /*triggered*/) const {
    return 1.0;
}

double GKDXGPSSource::GetRealSamplePeriod(const GCollectionRecord& record) const {
    return std::max(record.m_deltaT,
                    GetShortestSamplePeriod(record.m_maxDuration, record.m_bSampleAtZero, false));
}

uint32_t GKDXGPSSource::GetSynchronizationDelay() const {
    const double delay = GetStringNumberByKey(L"IDSX_SYNCHRONIZATION_GPS", kDefaultSynchronizationMS);
    // The range is checked before the cast, since converting a negative, NaN or oversized double
    // to an unsigned integer is undefined. A delay of 60000 is accepted, 60001 falls back to 500,
    // and 750.9 is cut to 750.
    if (!std::isfinite(delay) || delay < 0.0 || delay > kMaxSynchronizationMS)
        return static_cast<uint32_t>(kDefaultSynchronizationMS);
    return static_cast<uint32_t>(delay);
}

// First checks that a sensor exists on the channel, then reads the quantity through the virtual
// getters. A pass must ask for channel 1 first: the other cases do not refresh, so they return
// whatever fix is already kept.
bool GKDXGPSSource::QueryForLiveData(int32_t channel, double* value) {
    if (!Assert(value != nullptr, kSourceFile, "QueryForLiveData", __LINE__, L""))
        return false;
    // The live readouts' worker never reads the brain, whose sources and sensors the GUI thread may be
    // deleting: the handler's sensors, listed on the GUI thread before the worker started, tell it
    // the channels that have one.
    const GKDXCollectHandler* handler = GetCollectHandler(0);
    if (handler != nullptr && handler->IsLive()) {
        const std::vector<GKDXSensor*>& sensors = handler->GetInputSensors();
        // Null entries in the list are passed over. When no sensor sits on the channel, the
        // caller's value is not touched.
        if (std::none_of(sensors.begin(), sensors.end(), [channel](const GKDXSensor* sensor) {
                return sensor != nullptr && sensor->GetChannelIndex() == channel;
            }))
            return false;
    } else {
        // Without a live handler the brain itself is asked, by this source's ID together with the
        // channel, so another source's sensor on the same channel number does not count.
        const GKDXBrain* brain = FindKDXBrain();
        if (brain == nullptr || brain->GetSensorForChannelIndex(GetID(), channel) == nullptr)
            return false;
    }
    switch (channel) {
    case 1:
        // One refresh per pass: the other channels read the fix it took.
        UpdateGPSLocation();
        *value = GetGPSLatitude();
        break;
    case 2:
        *value = GetGPSLongitude();
        break;
    case 3:
        *value = GetGPSAltitude();
        break;
    case 4:
        *value = GetGPSSpeed();
        break;
    case 5:
        *value = GetGPSHeading();
        break;
    // Reached only if a sensor was found on a channel outside 1 to 5.
    default:
        *value = std::numeric_limits<double>::quiet_NaN();
        break;
    }
    // True means that the channel has a sensor, not that the value is a number: a getter may have
    // given NaN, so callers must be ready for one.
    return true;
}

bool GKDXGPSSource::QueryChannelForID(int32_t channel, int32_t* autoID) {
    const bool known = channel >= kFirstGPSChannel && channel <= kLastGPSChannel;
    // The pointer may be null when the caller just wants to know whether the channel exists.
    // Channel 3 gives 105 + (3 - 1) = 107.
    if (autoID != nullptr)
        *autoID = known ? kFirstGPSAutoID + (channel - kFirstGPSChannel) : 0;
    return known;
}

// The base has no receiver to ask, so it reports no fix and the getters below answer NaN. A
// receiver source overrides this together with the getters it can serve.
bool GKDXGPSSource::UpdateGPSLocation() {
    return false;
}

// A source that does not override this has each refresh counted as a new report.
bool GKDXGPSSource::TookNewGPSReport() const {
    return true;
}

double GKDXGPSSource::GetGPSLatitude() const {
    return std::numeric_limits<double>::quiet_NaN();
}

double GKDXGPSSource::GetGPSLongitude() const {
    return std::numeric_limits<double>::quiet_NaN();
}

double GKDXGPSSource::GetGPSAltitude() const {
    return std::numeric_limits<double>::quiet_NaN();
}

double GKDXGPSSource::GetGPSSpeed() const {
    return std::numeric_limits<double>::quiet_NaN();
}

double GKDXGPSSource::GetGPSHeading() const {
    return std::numeric_limits<double>::quiet_NaN();
}

// Left at NaN, the error makes GetGPSSignalLevel answer the worst level.
double GKDXGPSSource::GetGPSHorizontalError() const {
    return std::numeric_limits<double>::quiet_NaN();
}

// The -1 is the marker that GetGPSStatusNumberText turns into the not-applicable text.
int32_t GKDXGPSSource::GetGPSStatusNumber() const {
    return -1;
}

std::wstring GKDXGPSSource::GetSensorIDNameFromChannelIndex(int32_t channel) {
    // The range has to be checked before the table is indexed, since channel 0 or 6 would read
    // outside its five entries.
    if (!Assert(channel >= kFirstGPSChannel && channel <= kLastGPSChannel, kSourceFile,
                "GetSensorIDNameFromChannelIndex", __LINE__, L""))
        return std::wstring();
    return kChannelSensorIDNames[channel - kFirstGPSChannel];
}

// Counts how many cut-offs the error stays within, starting from the worst. With the default 200,
// 100, 35 and 10, an error of 50 passes the first two and gives level 3, 10 gives 5, and 250 gives
// 1.
int32_t GKDXGPSSource::SignalLevelForError(double error, const double (&cutoffs)[4]) {
    // NaN needs the explicit test: comparing it with a cut-off is false, so it would otherwise get
    // past this line and come out as level 2.
    if (!std::isfinite(error) || error > cutoffs[0])
        return kWorstSignalLevel;
    int32_t level = kWorstSignalLevel + 1;
    // Stops at the first cut-off exceeded, so the cut-offs must run from largest to smallest for
    // the count to be the level.
    for (size_t i = 1; i < 4 && error <= cutoffs[i]; ++i)
        ++level;
    return level;
}

int32_t GKDXGPSSource::GetGPSSignalLevel() const {
    return SignalLevelForError(GetGPSHorizontalError(), SignalCutoffs());
}

std::wstring GKDXGPSSource::GetGPSHorizontalErrorText() const {
    return FormatNumber(GetGPSHorizontalError(), 1, 1) + L" m";
}

std::wstring GKDXGPSSource::GetGPSStatusNumberText() const {
    const int32_t number = GetGPSStatusNumber();
    if (number == -1)
        return GetStringByKey(L"IDSX_NOT_APPLICABLE_ABBREV");
    return std::to_wstring(static_cast<uint32_t>(number));
}

// Names A, B, A with kinds 1, 2, 3 come out as A, B with kinds 1, 2. The kept lists grow together,
// so a name and its kind share an index.
void GKDXGPSSource::GetConsolidatedUnusedPorts(std::vector<std::wstring>* names,
                                               std::vector<int32_t>* kinds) {
    std::vector<std::wstring> allNames;
    std::vector<int32_t> allKinds;
    GKDXGPSGarminSource::GetUnusedPorts(true, &allNames, &allKinds);
    std::vector<std::wstring> keptNames;
    std::vector<int32_t> keptKinds;
    for (size_t i = 0; i < allNames.size(); ++i) {
        if (std::find(keptNames.begin(), keptNames.end(), allNames[i]) != keptNames.end())
            continue;
        keptNames.push_back(allNames[i]);
        // A name without a matching kind gets 0, which keeps the two lists equally long.
        keptKinds.push_back(i < allKinds.size() ? allKinds[i] : 0);
    }
    // The caller's lists are replaced as a whole, not added to.
    if (names != nullptr)
        *names = keptNames;
    if (kinds != nullptr)
        *kinds = keptKinds;
}

void GKDXGPSSource::GetRemoteRetrievalNames(bool /*flag*/, std::vector<std::wstring>* portNames,
                                            std::vector<int32_t>* portKinds,
                                            std::vector<std::wstring>* retrievalNames,
                                            std::vector<uint32_t>* ids) {
    if (!Assert(retrievalNames != nullptr, kSourceFile, "GetRemoteRetrievalNames", __LINE__, L""))
        return;
    retrievalNames->clear();
    if (ids != nullptr)
        ids->clear();
    // The ports are listed before the brain is looked up, so they are delivered even if there is
    // no brain; the receiver lists then stay empty.
    GetConsolidatedUnusedPorts(portNames, portKinds);
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    for (uint32_t id : brain->GetKDXSourceIDs(kTypeSourceKDXGPSGarmin)) {
        GKDXSource* source = brain->GetSourceByID(id);
        // An ID without a source is reported and passed over, and the remaining receivers are
        // still listed.
        if (!Assert(source != nullptr, kSourceFile, "GetRemoteRetrievalNames", __LINE__, L""))
            continue;
        if (!source->HasRemoteData())
            continue;
        // Name and ID are added after both checks, so entry i of the names belongs to entry i of
        // the IDs and a menu choice can be traced back to its source.
        retrievalNames->push_back(source->GetSourceDescription(false));
        if (ids != nullptr)
            ids->push_back(id);
    }
}
