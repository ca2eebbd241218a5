#pragma once
// The comparison of the sensors a document expects with what the live sources identify: the
// sensor conflict list, and the pairing of offline document sources with live sources.

#include "collect/sensors/SAutoIDValue.h"
#include "collect/sensors/SSensorConflict.h"

#include <cstdint>
#include <vector>

class GKDXSensor;

using SAutoIDLists = std::vector<std::vector<SAutoIDValue>>;

// For the families that cannot identify their sensors but always carry the same ones (their rows of
// the family table say so), the sensors of the offline document sources stand in for the live
// sources' identification.
void FixSourcesWithChangableSensors(SAutoIDLists* primary);

// Whether the identified value matches the document sensor, by name, else (subFamily) by sensor
// sub-family, else (family) by family; on a match the record is filled (its live source is the
// caller's to set).
bool MatchChannelSensor(const SAutoIDValue* value, const GKDXSensor* sensor, bool subFamily, bool family,
                        SSensorConflict* record);

// Empties the list and fills it from the primary and secondary identification lists (one list per
// live source, in live-source order) and the brain's sensors.
void IdentifySensorConflicts(SAutoIDLists* primary, SAutoIDLists* secondary, SSensorConflictList* conflicts);

// Offline document sources paired with live sources of their type, best score first; the remaining
// sensors of each paired offline source get records on the same channel of its partner.
struct SSourceMatchScore {
    uint32_t m_offlineSourceID = 0;
    uint32_t m_liveSourceID = 0;
    int32_t m_score = 0;
};
void IdentifyMatchingSources(SSensorConflictList* conflicts);
void AddMatchScoreForSource(std::vector<SSourceMatchScore>* scores, uint32_t offlineID, uint32_t liveID,
                            int32_t points);
bool GetBestMatchingSourcePair(const std::vector<SSourceMatchScore>* scores, uint32_t* offlineID,
                               uint32_t* liveID);
void RemoveMatchesWithSourceID(std::vector<SSourceMatchScore>* scores, uint32_t sourceID);
