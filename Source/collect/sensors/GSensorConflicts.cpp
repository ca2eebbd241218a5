// The sensor conflict list: the comparison of the brain's document sensors with the live sources'
// identification, and the pairing of offline document sources with live sources.
#include "collect/sensors/GSensorConflicts.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <string>

namespace {

// Builds the list that pairs the sensors a document expects with those the live sources identify.
// IdentifySensorConflicts runs matching passes from strict to loose, adds the live sensors nobody
// claimed, has IdentifyMatchingSources place leftover sensors of offline sources by score, and
// last records the document sensors without a place. The growing list is the shared state: each
// step asks it which channels are taken, so earlier steps win and their order decides the result.
// Identification lists belong to live sources by position and must follow the order of
// GetLiveSourceIDs(0). FixSourcesWithChangableSensors rewrites the primary lists, so it has to run
// before the comparison.
constexpr char kSourceFile[] = "GSensorConflicts.cpp";

// Points of a pairing of an offline source with a live source of its type.
constexpr int32_t kOnlyLiveSourcePoints = 3;
constexpr int32_t kSameDeviceNamePoints = 10;
constexpr int32_t kSameChannelMatchPoints = 23;
constexpr int32_t kOtherChannelMatchPoints = 14;
// Charged for each offline sensor whose channel number is occupied on the live source, even by
// that sensor's own match. A same-channel match therefore nets 23 - 11 = 12 points.
constexpr int32_t kChannelTakenPoints = -11;

bool IsDocumentSideTaken(const SSensorConflictList& list, uint32_t sourceID, int32_t channel) {
    return FindSensorConflict(list, ESensorConflictSide::kDocument, sourceID, channel) != -1;
}

bool IsLiveSideTaken(const SSensorConflictList& list, uint32_t sourceID, int32_t channel) {
    return FindSensorConflict(list, ESensorConflictSide::kLive, sourceID, channel) != -1;
}

// The record a document sensor without a live side gets.
SSensorConflict DocumentOnlyRecord(const GKDXSensor& sensor) {
    // The live side keeps its default values here. IdentifyMatchingSources fills it in afterwards,
    // while the last step of IdentifySensorConflicts leaves it as it is.
    SSensorConflict record;
    record.m_documentSourceID = sensor.GetSourceID();
    record.m_documentChannel = sensor.GetChannelIndex();
    record.m_kind = SSensorConflict::kNeedsDecision;
    record.m_documentSensorName = sensor.GetSensorIDName();
    return record;
}

// The pointer is returned even when the assertion fails, so callers still test it for null. They
// pass their own name so that the report points to them and not to this helper.
GKDXBrain* Brain(const char* function) {
    GKDXBrain* brain = FindKDXBrain();
    Assert(brain != nullptr, kSourceFile, function, __LINE__, L"No brain");
    return brain;
}

// The source of a listed ID, which must exist.
GKDXSource* ListedSource(const GKDXBrain& brain, uint32_t sourceID, const char* function) {
    GKDXSource* source = brain.GetSourceByID(sourceID);
    Assert(source != nullptr, kSourceFile, function, __LINE__, L"A listed source does not exist");
    return source;
}

// The first value of the list that may put the document sensor on the live source (at strictness
// k); the record it fills is appended.
bool MatchOnLiveSource(const std::vector<SAutoIDValue>& values, const GKDXSensor& sensor, bool anyChannel,
                       const GKDXSource& live, int32_t strictness, SSensorConflictList* conflicts) {
    for (const SAutoIDValue& value : values) {
        // A sensor on a port can only match its own channel number, while one of an offline source
        // may move to another channel.
        if (!anyChannel && value.m_channel != sensor.GetChannelIndex())
            continue;
        if (value.m_sensorIDName.empty() || !IsSensorSupportedBySource(value.m_sensorIDName, live.GetType()))
            continue;
        // A live channel is claimed once. When a document holds two equal sensors and the source
        // identifies two, the first takes the first channel and the second skips on to the next
        // one.
        if (IsLiveSideTaken(*conflicts, live.GetID(), value.m_channel))
            continue;
        SSensorConflict record;
        // Strictness 0 sets neither flag and so demands equal names, 1 allows the same sub-family
        // and 2 the same family.
        if (!MatchChannelSensor(&value, &sensor, strictness == 1, strictness == 2, &record))
            continue;
        // MatchChannelSensor has put the document sensor's own source here. It must be replaced
        // before the record is appended, or later checks would see the channel as taken on the
        // wrong source.
        record.m_liveSourceID = live.GetID();
        record.m_kind = SSensorConflict::kSettled;
        conflicts->push_back(std::move(record));
        return true;
    }
    return false;
}

// Whether the live source at that position passes the candidate rule for the document source.
bool PassesRule(int32_t rule, const GKDXSource& live, const GKDXSource& document) {
    switch (rule) {
    case 0:
        return live.GetID() == document.GetID();
    case 1:
        return live.GetType() == document.GetType() && live.GetID() != document.GetID();
    // Rules 2 and 3 admit every live source, including those rules 0 and 1 have already tried.
    // They differ only in the lists the caller reads, primary for 2 and secondary for 3.
    default:
        return true;
    }
}

} // namespace

bool SSensorConflict::operator==(const SSensorConflict& other) const {
    // The kind, the substitute name and the two displacement flags are not compared, so records
    // that differ only in these are equal.
    return m_documentSourceID == other.m_documentSourceID && m_documentChannel == other.m_documentChannel &&
           m_liveSourceID == other.m_liveSourceID && m_liveChannel == other.m_liveChannel &&
           m_sensorToUse == other.m_sensorToUse && m_documentSensorName == other.m_documentSensorName &&
           m_autoID == other.m_autoID;
}

int32_t FindSensorConflict(const SSensorConflictList& list, ESensorConflictSide side, uint32_t sourceID,
                           int32_t channel) {
    for (size_t i = 0; i < list.size(); ++i) {
        const SSensorConflict& record = list[i];
        // Channel numbers repeat from source to source, so only the source ID and channel together
        // identify a side.
        const bool hit = side == ESensorConflictSide::kDocument
                             ? record.m_documentSourceID == sourceID && record.m_documentChannel == channel
                             : record.m_liveSourceID == sourceID && record.m_liveChannel == channel;
        if (hit)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void FixSourcesWithChangableSensors(SAutoIDLists* primary) {
    if (!Assert(primary != nullptr, kSourceFile, "FixSourcesWithChangableSensors", __LINE__, L"No lists"))
        return;
    GKDXBrain* brain = Brain("FixSourcesWithChangableSensors");
    if (brain == nullptr)
        return;
    const std::vector<uint32_t> liveIDs = brain->GetLiveSourceIDs(0);
    const std::vector<uint32_t> allIDs = brain->GetKDXSourceIDs(0);
    for (const SDeviceFamily& family : DeviceFamilies()) {
        if (!family.carriesFixedSensors)
            continue;
        const int32_t type = family.type;
        std::vector<uint32_t> offline;
        std::vector<uint32_t> live;
        for (uint32_t id : allIDs) {
            const GKDXSource* source = ListedSource(*brain, id, "FixSourcesWithChangableSensors");
            if (source == nullptr || source->GetType() != type)
                continue;
            (source->GetPortType() == GPortRef::kPortOffline ? offline : live).push_back(id);
        }
        // Sources are paired by their order within the type, first offline with first live, which
        // needs equal counts. With two offline sources and one live source the family is left as
        // identified.
        if (live.empty() || live.size() != offline.size())
            continue;
        for (size_t q = 0; q < offline.size(); ++q) {
            // The primary lists follow the live-source order, not the order of allIDs, so the
            // index has to be looked up: the third ID in liveIDs owns list 2.
            const auto at = std::find(liveIDs.begin(), liveIDs.end(), live[q]);
            const size_t position = static_cast<size_t>(at - liveIDs.begin());
            if (at == liveIDs.end() || position >= primary->size()) {
                // The identification was taken before this source came; it has no list to replace.
                Trace(L"No auto-ID list for a live source", kSourceFile, "FixSourcesWithChangableSensors",
                      __LINE__);
                continue;
            }
            // This replaces the whole list of the live source. As the names come from the document
            // itself, the pass by name can then match these sensors.
            std::vector<SAutoIDValue> values;
            for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, offline[q])) {
                SAutoIDValue value;
                value.m_channel = sensor->GetChannelIndex();
                value.m_sensorIDName = sensor->GetSensorIDName();
                SSensorRecord record;
                if (FindSensorRecordByIDName(value.m_sensorIDName, &record))
                    value.m_autoID = record.m_BaseAutoID;
                else // a document may name a sensor this catalogue lacks; it stands in without a number
                    Trace(L"Sensor not in the catalogue: " + value.m_sensorIDName, kSourceFile,
                          "FixSourcesWithChangableSensors", __LINE__);
                values.push_back(std::move(value));
            }
            (*primary)[position] = std::move(values);
        }
    }
}

bool MatchChannelSensor(const SAutoIDValue* value, const GKDXSensor* sensor, bool subFamily, bool family,
                        SSensorConflict* record) {
    if (!Assert(value != nullptr && sensor != nullptr && record != nullptr, kSourceFile, "MatchChannelSensor",
                __LINE__, L"No value, sensor or record"))
        return false;
    bool useDetectedName = true;
    if (value->m_sensorIDName != sensor->GetSensorIDName()) {
        // The flags matter only when the names differ. With neither set, a different name ends the
        // comparison.
        if (!subFamily && !family)
            return false;
        // A name the catalogue lacks leaves its record empty, and an empty (sub-)family never matches.
        SSensorRecord documentRecord;
        SSensorRecord detectedRecord;
        FindSensorRecordByIDName(sensor->GetSensorIDName(), &documentRecord);
        FindSensorRecordByIDName(value->m_sensorIDName, &detectedRecord);
        // When both flags are set, the sub-family alone decides and the family is not consulted.
        const std::wstring& documentGroup =
            subFamily ? documentRecord.m_SensorSubFamily : documentRecord.m_SensorFamily;
        const std::wstring& detectedGroup =
            subFamily ? detectedRecord.m_SensorSubFamily : detectedRecord.m_SensorFamily;
        if (documentGroup.empty() || documentGroup != detectedGroup)
            return false;
        // Members that share an auto-ID are one sensor to the interface: the document's name stays.
        useDetectedName = documentRecord.m_BaseAutoID != detectedRecord.m_BaseAutoID;
    }
    record->m_documentSourceID = sensor->GetSourceID();
    record->m_liveSourceID = sensor->GetSourceID();
    record->m_documentChannel = sensor->GetChannelIndex();
    record->m_liveChannel = value->m_channel;
    record->m_documentSensorName = sensor->GetSensorIDName();
    // Take a document sensor A and a detected B of the same group. If both have base auto-ID 12,
    // the record says A; if they have 12 and 14, it says B. The auto-ID stored below is the
    // detected one in either case.
    record->m_sensorToUse = useDetectedName ? value->m_sensorIDName : sensor->GetSensorIDName();
    record->m_autoID = value->m_autoID;
    return true;
}

// The secondary lists may be null; otherwise they are altered, losing the values that the primary
// lists also hold. The primary lists are only read. The conflict list is emptied before the brain
// is looked up, so without a brain the caller gets an empty list.
void IdentifySensorConflicts(SAutoIDLists* primary, SAutoIDLists* secondary, SSensorConflictList* conflicts) {
    if (!Assert(primary != nullptr && conflicts != nullptr, kSourceFile, "IdentifySensorConflicts", __LINE__,
                L"No lists"))
        return;
    conflicts->clear();
    GKDXBrain* brain = Brain("IdentifySensorConflicts");
    if (brain == nullptr)
        return;
    SAutoIDLists noSecondary;
    if (secondary == nullptr)
        secondary = &noSecondary;

    // The lists come from the devices one after the other; a source that came or went between them
    // leaves lists of unequal count, compared as far as both go.
    if (primary->size() != secondary->size())
        Trace(L"Primary and secondary auto-ID lists differ in count", kSourceFile, "IdentifySensorConflicts",
              __LINE__);
    const size_t common = std::min(primary->size(), secondary->size());
    for (size_t i = 0; i < common; ++i) {
        const std::vector<SAutoIDValue>& first = (*primary)[i];
        std::vector<SAutoIDValue>& second = (*secondary)[i];
        // What remains is only what the second identification adds: with A and B in the primary
        // list and B and C in the secondary, C stays. Rule 3 thus does not try again what rules 0
        // to 2 have already seen.
        second.erase(std::remove_if(second.begin(), second.end(),
                                    [&first](const SAutoIDValue& value) {
                                        return std::find(first.begin(), first.end(), value) != first.end();
                                    }),
                     second.end());
    }

    const std::vector<uint32_t> liveIDs = brain->GetLiveSourceIDs(0);
    const std::vector<uint32_t> allIDs = brain->GetKDXSourceIDs(0);
    if (liveIDs.size() > primary->size())
        Trace(L"Live sources without an auto-ID list", kSourceFile, "IdentifySensorConflicts", __LINE__);

    // The matching passes: by name, then sub-family, then family; within each, the sensor's own
    // source, another of its type, any source, then the secondary lists.
    for (int32_t strictness = 0; strictness <= 2; ++strictness) {
        // Strictness is the outer loop, so an equal name on a foreign source, or even in a
        // secondary list, wins over a mere sub-family match on the sensor's own source.
        for (int32_t rule = 0; rule <= 3; ++rule) {
            const SAutoIDLists& lists = rule < 3 ? *primary : *secondary;
            for (uint32_t documentID : allIDs) {
                const GKDXSource* document = ListedSource(*brain, documentID, "IdentifySensorConflicts");
                if (document == nullptr || liveIDs.empty())
                    continue;
                const bool anyChannel = document->GetPortType() == GPortRef::kPortOffline;
                for (const GKDXSensor* sensor :
                     brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, documentID)) {
                    // A sensor settled in an earlier pass is left out of the looser ones, so it
                    // gets no second record.
                    if (IsDocumentSideTaken(*conflicts, sensor->GetSourceID(), sensor->GetChannelIndex()))
                        continue;
                    for (size_t p = 0; p < liveIDs.size(); ++p) {
                        const GKDXSource* live = ListedSource(*brain, liveIDs[p], "IdentifySensorConflicts");
                        if (live == nullptr || !PassesRule(rule, *live, *document))
                            continue;
                        // The position p indexes both the live IDs and the lists. A live source
                        // beyond the end of the lists has nothing to compare and is passed over.
                        if (p < lists.size() &&
                            MatchOnLiveSource(lists[p], *sensor, anyChannel, *live, strictness, conflicts))
                            break;
                        // A sensor on a port is looked for on the first live source of the rule only.
                        if (!anyChannel)
                            break;
                    }
                }
            }
        }
    }

    // Identified sensors that no document sensor claims.
    for (size_t m = 0; m < liveIDs.size() && m < primary->size(); ++m)
        for (const SAutoIDValue& value : (*primary)[m]) {
            // Only the primary lists are read here, so a sensor seen solely in a secondary list
            // gets no unclaimed record.
            if (value.m_sensorIDName.empty() || IsLiveSideTaken(*conflicts, liveIDs[m], value.m_channel))
                continue;
            SSensorConflict record;
            record.m_liveSourceID = liveIDs[m];
            record.m_liveChannel = value.m_channel;
            record.m_kind = SSensorConflict::kUnclaimed;
            record.m_sensorToUse = value.m_sensorIDName;
            record.m_autoID = value.m_autoID;
            conflicts->push_back(std::move(record));
        }

    // This has to follow the unclaimed records, which occupy their channels and so keep document
    // sensors from being placed on them. It has to precede the loop below, which would otherwise
    // list the sensors placed here as having no place.
    IdentifyMatchingSources(conflicts);

    // Document sensors without a place.
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll)) {
        if (IsDocumentSideTaken(*conflicts, sensor->GetSourceID(), sensor->GetChannelIndex()))
            continue;
        SSensorConflict record = DocumentOnlyRecord(*sensor);
        // The occupant is held as an index because appending a record may move the others in
        // memory. Appending at the end does not change the index.
        const int32_t occupant = FindSensorConflict(*conflicts, ESensorConflictSide::kLive,
                                                    sensor->GetSourceID(), sensor->GetChannelIndex());
        if (occupant == -1) {
            record.m_substituteName = GetSubstituteSensorIDName(sensor->GetSensorIDName());
            conflicts->push_back(std::move(record));
        } else {
            // Both sides of the clash are marked: this record says its channel is taken, and the
            // occupant says it pushes a document sensor out. No substitute is looked up in this
            // case.
            record.m_ownChannelTaken = true;
            conflicts->push_back(std::move(record));
            (*conflicts)[static_cast<size_t>(occupant)].m_displacesDocumentSensor = true;
        }
    }
}

void IdentifyMatchingSources(SSensorConflictList* conflicts) {
    if (!Assert(conflicts != nullptr, kSourceFile, "IdentifyMatchingSources", __LINE__, L"No list"))
        return;
    GKDXBrain* brain = Brain("IdentifyMatchingSources");
    if (brain == nullptr)
        return;

    // All pairs are scored before any is chosen, so the records appended during the pairing do not
    // shift the scores.
    std::vector<SSourceMatchScore> scores;
    for (uint32_t offlineID : brain->GetOfflineSourceIDs(0)) {
        const GKDXSource* offline = ListedSource(*brain, offlineID, "IdentifyMatchingSources");
        if (offline == nullptr)
            continue;
        const std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, offlineID);
        const std::vector<uint32_t> liveIDs = brain->GetLiveSourceIDs(offline->GetType());
        for (uint32_t liveID : liveIDs) {
            const GKDXSource* live = ListedSource(*brain, liveID, "IdentifyMatchingSources");
            if (live == nullptr)
                continue;
            int32_t score = 0;
            if (liveIDs.size() == 1)
                score += kOnlyLiveSourcePoints;
            // Two unnamed ports say nothing about being the same device.
            const std::wstring& name = live->GetPortRef().GetDisplayName();
            if (!name.empty() && name == offline->GetPortRef().GetDisplayName())
                score += kSameDeviceNamePoints;
            // Only settled matches between exactly these two sources earn points. Unclaimed
            // records count solely through the occupied channels below.
            for (const SSensorConflict& record : *conflicts)
                if (record.m_kind == SSensorConflict::kSettled && record.m_documentSourceID == offlineID &&
                    record.m_liveSourceID == liveID)
                    score += record.m_documentChannel == record.m_liveChannel ? kSameChannelMatchPoints
                                                                              : kOtherChannelMatchPoints;
            // Suppose an offline source has sensors on channels 1 and 2, the first settled on live
            // channel 1 and live channel 2 held by an unclaimed sensor. The score is 23 - 11 - 11
            // = 1, or 4 if this is the only live source of the type. With no match and both
            // channels held it would be 3 - 22 = -19, and no pair is made.
            for (const GKDXSensor* sensor : sensors)
                if (IsLiveSideTaken(*conflicts, liveID, sensor->GetChannelIndex()))
                    score += kChannelTakenPoints;
            AddMatchScoreForSource(&scores, offlineID, liveID, score);
        }
    }

    uint32_t offlineID = 0;
    uint32_t liveID = 0;
    // Each round takes the best remaining pair and then removes its entries, so the list shrinks
    // and the loop ends once no positive score is left.
    while (GetBestMatchingSourcePair(&scores, &offlineID, &liveID)) {
        if (!Assert(offlineID != 0 && liveID != 0, kSourceFile, "IdentifyMatchingSources", __LINE__,
                    L"A pair without a source"))
            return;
        for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, offlineID)) {
            // A sensor whose channel is occupied on the partner is not moved to another channel.
            // It stays unplaced here, and IdentifySensorConflicts records it in its last loop.
            if (IsDocumentSideTaken(*conflicts, sensor->GetSourceID(), sensor->GetChannelIndex()) ||
                IsLiveSideTaken(*conflicts, liveID, sensor->GetChannelIndex()))
                continue;
            SSensorConflict record = DocumentOnlyRecord(*sensor);
            // The kind stays kNeedsDecision although a live channel is now filled in, because the
            // place follows from the source pairing and not from an identified sensor.
            record.m_liveSourceID = liveID;
            record.m_liveChannel = sensor->GetChannelIndex();
            record.m_substituteName = GetSubstituteSensorIDName(sensor->GetSensorIDName());
            conflicts->push_back(std::move(record));
        }
        // Dropping both IDs keeps a source from entering two pairs. With scores 1-5: 22, 1-6: 12,
        // 2-5: 14 and 2-6: 3, the first round pairs 1 with 5, and only 2-6 remains for the second,
        // although 2-5 scored higher.
        RemoveMatchesWithSourceID(&scores, offlineID);
        RemoveMatchesWithSourceID(&scores, liveID);
    }
}

void AddMatchScoreForSource(std::vector<SSourceMatchScore>* scores, uint32_t offlineID, uint32_t liveID,
                            int32_t points) {
    if (!Assert(scores != nullptr, kSourceFile, "AddMatchScoreForSource", __LINE__, L"No list"))
        return;
    for (SSourceMatchScore& entry : *scores)
        if (entry.m_offlineSourceID == offlineID && entry.m_liveSourceID == liveID) {
            // Points for a known pair add up in its one entry: 10 and then 3 give 13. The removal
            // and the search for the best pair thus see a single total.
            entry.m_score += points;
            return;
        }
    scores->push_back({offlineID, liveID, points});
}

bool GetBestMatchingSourcePair(const std::vector<SSourceMatchScore>* scores, uint32_t* offlineID,
                               uint32_t* liveID) {
    if (!Assert(scores != nullptr && offlineID != nullptr && liveID != nullptr, kSourceFile,
                "GetBestMatchingSourcePair", __LINE__, L"No list or output"))
        return false;
    *offlineID = 0;
    *liveID = 0;
    // Zero and negative scores never qualify, and the strict comparison leaves a tie with the
    // entry added first. When nothing qualifies, both outputs stay 0.
    const SSourceMatchScore* best = nullptr;
    for (const SSourceMatchScore& entry : *scores)
        if (entry.m_score > 0 && (best == nullptr || entry.m_score > best->m_score))
            best = &entry;
    if (best == nullptr)
        return false;
    *offlineID = best->m_offlineSourceID;
    *liveID = best->m_liveSourceID;
    return true;
}

void RemoveMatchesWithSourceID(std::vector<SSourceMatchScore>* scores, uint32_t sourceID) {
    if (!Assert(scores != nullptr, kSourceFile, "RemoveMatchesWithSourceID", __LINE__, L"No list"))
        return;
    scores->erase(std::remove_if(scores->begin(), scores->end(),
                                 [sourceID](const SSourceMatchScore& entry) {
                                     // The ID is tested against both columns, so the same call
                                     // serves an offline and a live source. This relies on the two
                                     // kinds not sharing an ID.
                                     return entry.m_offlineSourceID == sourceID ||
                                            entry.m_liveSourceID == sourceID;
                                 }),
                  scores->end());
}
