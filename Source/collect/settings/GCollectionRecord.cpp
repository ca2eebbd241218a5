// The collection settings: defaults, the sample count, the headers, comparison and the free functions
// of the mode popups and the extend command.
#include "collect/settings/GCollectionRecord.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"

#include <cmath>

namespace {

// Keeps the sample count in step with the run's length, its time between samples and the sample at
// zero: the setters store their value and then recount. The fields are public, so code that writes
// one of these directly, or changes m_bTriggerEnabled, has to call CalculateNumSamples for the
// count to follow. The free functions build mode names and labels from the resources. The extend
// label and OldEnhancedTimingFlag also ask the brain, and both have an answer when there is none.
constexpr char kSourceFile[] = "GCollectionRecord";

bool SameHeader(const SColumnHeader& a, const SColumnHeader& b) {
    return a.m_name == b.m_name && a.m_shortName == b.m_shortName && a.m_units == b.m_units;
}

} // namespace

// Header 0 alone gets texts, which suits the default of one events-with-entry column; headers 1
// and 2 keep the default values of SColumnHeader.
GCollectionRecord::GCollectionRecord() {
    fEWEColumnHeaders[0] = {GetStringByKey(L"IDSX_EWE1_NAME"), GetStringByKey(L"IDSX_EWE1_SHORT"),
                            GetStringByKey(L"IDSX_EWE1_UNITS")};
    m_selectedEventHeader = {GetStringByKey(L"IDSX_ROW_INDEX"), GetStringByKey(L"IDSX_SHORT_ROW"),
                             GetStringByKey(L"IDSX_ROW_UNITS")};
}

void GCollectionRecord::SetMaxDuration(double seconds) {
    m_maxDuration = seconds;
    CalculateNumSamples();
}

void GCollectionRecord::SetDeltaT(double seconds) {
    m_deltaT = seconds;
    CalculateNumSamples();
}

void GCollectionRecord::SetSampleAtZero(bool on) {
    m_bSampleAtZero = on;
    CalculateNumSamples();
}

void GCollectionRecord::CalculateNumSamples() {
    // The comparison is negated so that a NaN time between samples ends here too, along with zero
    // and negative ones.
    if (!(m_deltaT > 0.0)) {
        m_numSamples = 0;
        return;
    }
    const double quotient = m_maxDuration / m_deltaT;
    // With a positive divisor, NaN comes from a NaN length or from infinity divided by infinity.
    if (std::isnan(quotient)) {
        m_numSamples = 0;
        return;
    }
    // Rounded so that ratios such as 1 / 0.1 count whole.
    const double ratio = std::isinf(quotient) ? quotient : RoundToSignificantFigures(quotient, 12);
    // An infinite quotient skips the rounding and is caught here. The cap also keeps the cast
    // below within the range of uint32_t; converting a double beyond it would be undefined.
    if (std::fabs(ratio) >= kMostSamples) {
        m_numSamples = kMostSamples;
        return;
    }
    // The cast drops any fraction: 10 s at 1 s with the sample at zero gives 10 + 1 = 11, and 1 s
    // at 0.3 s gives 3 + 1 = 4. A trigger and the sample at zero together still add only one. A
    // negative length counts by its size.
    m_numSamples = static_cast<uint32_t>(std::fabs(ratio)) + ((m_bTriggerEnabled || m_bSampleAtZero) ? 1 : 0);
}

SColumnHeader GCollectionRecord::GetEWEColumnHeader(uint32_t index) const {
    if (!Assert(index < kEWEHeaderCount, kSourceFile, "GetEWEColumnHeader", __LINE__, L"No such header"))
        return {};
    return fEWEColumnHeaders[index];
}

void GCollectionRecord::SetEWEColumnHeader(uint32_t index, const SColumnHeader& header) {
    if (Assert(index < kEWEHeaderCount, kSourceFile, "SetEWEColumnHeader", __LINE__, L"No such header"))
        fEWEColumnHeaders[index] = header;
}

bool GCollectionRecord::IsAveragingEventData() const {
    // The two event modes have separate flags, so one left on for the other mode has no effect.
    switch (m_collectionMode) {
    case kModeEventsWithEntry:
        return m_bEWEAverageData;
    case kModeSelectedEvents:
        return m_bSEAverageData;
    default:
        return false;
    }
}

bool GCollectionRecord::Equals(const GCollectionRecord& other) const {
    // All three headers are compared whatever m_numEWEColumns says, so a text left in a column
    // that is not in use still makes two settings differ.
    for (uint32_t i = 0; i < kEWEHeaderCount; ++i)
        if (!SameHeader(fEWEColumnHeaders[i], other.fEWEColumnHeaders[i]))
            return false;
    // The trigger conditions are compared even when triggering is off on both sides.
    const GTriggerRecord& a = m_triggerRecord;
    const GTriggerRecord& b = other.m_triggerRecord;
    return m_collectionMode == other.m_collectionMode && m_timeUnit == other.m_timeUnit &&
           m_numSamples == other.m_numSamples && m_deltaT == other.m_deltaT &&
           m_bSampleAtZero == other.m_bSampleAtZero && m_bRepeat == other.m_bRepeat &&
           m_maxDuration == other.m_maxDuration && m_bOversampling == other.m_bOversampling &&
           m_numEWEColumns == other.m_numEWEColumns && m_bEndDigitalAfterNum == other.m_bEndDigitalAfterNum &&
           m_numDigitalEvents == other.m_numDigitalEvents && m_bTriggerEnabled == other.m_bTriggerEnabled &&
           m_bKDXFastStart == other.m_bKDXFastStart &&
           m_bSelectedEventUseTime == other.m_bSelectedEventUseTime &&
           SameHeader(m_selectedEventHeader, other.m_selectedEventHeader) &&
           a.m_triggerType == b.m_triggerType && a.m_triggerValue == b.m_triggerValue &&
           a.m_preTriggerData == b.m_preTriggerData && a.m_triggerSourceID == b.m_triggerSourceID &&
           a.m_triggerChannel == b.m_triggerChannel;
}

bool IsEventsCollectionMode(const GCollectionRecord& record) {
    return record.m_collectionMode == GCollectionRecord::kModeEventsWithEntry ||
           record.m_collectionMode == GCollectionRecord::kModeSelectedEvents;
}

std::wstring GetCollectionModeName(int32_t mode) {
    // A mode's number is its position in this table, so the order has to follow the kMode
    // constants. The gas chromatograph mode, 5, lies past the end and gets an empty name.
    static const wchar_t* const kKeys[] = {
        L"IDSX_DATA_COLLECT_MODE_TIME_BASED", L"IDSX_DATA_COLLECT_MODE_EVENTS_WITH_ENTRY",
        L"IDSX_DATA_COLLECT_MODE_SELECTED_EVENT", L"IDSX_DATA_COLLECT_MODE_DIGITAL_EVENT",
        L"IDSX_DATA_COLLECT_MODE_FULL_SPECTRUM"};
    if (mode < 0 || mode >= static_cast<int32_t>(std::size(kKeys)))
        return {};
    return GetStringByKey(kKeys[mode]);
}

std::vector<std::wstring> GetCollectionModeNames() {
    std::vector<std::wstring> names;
    // Relies on the constants running without a gap from kModeTime to kModeFullSpectrum, which
    // makes a name's position in the result equal to its mode number.
    for (int32_t mode = GCollectionRecord::kModeTime; mode <= GCollectionRecord::kModeFullSpectrum; ++mode)
        names.push_back(GetCollectionModeName(mode));
    return names;
}

double GetAverageDataSeconds() {
    return GetStringNumberByKey(L"IDSX_DATA_COLLECT_AVERAGE_DATA_SECONDS", 10.0);
}

std::wstring GetExtendCollectionMenuText(const GCollectionRecord& record) {
    std::wstring suffix;
    const GKDXBrain* brain = FindKDXBrain();
    // In another mode or without a brain the suffix stays empty, and the replacement below then
    // just removes the placeholder from the label.
    if (record.m_collectionMode == GCollectionRecord::kModeTime && brain != nullptr &&
        (!brain->IsCollecting() || !brain->IsFastSamplingNeeded()))
        suffix = GetStringByKey(L"IDSX_LPAREN") + FormatNumber(brain->GetExtendedCollectionDuration(), 0, 3) +
                 GetStringByKey(L"IDSX_SPACE") + GetTimeUnitsString(record.m_timeUnit, true, false) +
                 GetStringByKey(L"IDSX_RPAREN");
    return ReplaceAllInString(GetStringByKey(L"IDSX_EXTEND_COLLECTION"),
                              GetStringByKey(L"IDSX_EXTEND_COLLECTION_SUB"), suffix);
}

bool OldEnhancedTimingFlag() {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return false;
    for (uint32_t id : brain->GetKDXSourceIDs(kTypeSourceKDXTessaro)) {
        // The cast gives null for a missing source as well as for one of another class; either is
        // passed over and the remaining sources are still looked at.
        const auto* source = dynamic_cast<const GKDXTessaroSource*>(brain->GetSourceByID(id));
        if (!Assert(source != nullptr, kSourceFile, "OldEnhancedTimingFlag", __LINE__,
                    L"An older-interface source of another class"))
            continue;
        // A source without sensors is not written with the document, and opening it leaves none:
        // its timing is no part of what the document holds. The offline one that holds sensors
        // without their interface is made again when the document opens, and times them.
        const bool holdsSensors =
            !brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, id).empty() ||
            (source->GetPortType() == GPortRef::kPortOffline && brain->HasSensorsWithoutTheirInterface());
        if (source->GetEnhancedTiming() && holdsSensors)
            return true;
    }
    // Sensors that no interface holds (their offline one removed) get a new offline one when the
    // document opens, timed as a new source is.
    return brain->NeedsOfflineOlderInterface() && GKDXTessaroSource::kNewEnhancedTiming;
}
