// The sensor conflict list and the pairing of offline sources with live sources.
#include "collect/GSensorConflicts.h"

// Compares conflict records and finds one by source and channel. Equality covers both ends of a
// conflict, the sensor to use, the document's sensor name and the auto ID, so two records for the
// same channels still differ if the choice does. IdentifySensorConflicts leaves its list empty,
// and a search of that list gives -1.
bool SSensorConflict::operator==(const SSensorConflict& other) const {
    return m_documentSourceID == other.m_documentSourceID && m_documentChannel == other.m_documentChannel &&
           m_liveSourceID == other.m_liveSourceID && m_liveChannel == other.m_liveChannel &&
           m_sensorToUse == other.m_sensorToUse && m_documentSensorName == other.m_documentSensorName &&
           m_autoID == other.m_autoID;
}

int32_t FindSensorConflict(const SSensorConflictList& list, ESensorConflictSide side, uint32_t sourceID,
                           int32_t channel) {
    for (size_t i = 0; i < list.size(); ++i) {
        const SSensorConflict& record = list[i];
        // Source and channel must both match on the side asked for; the other side is ignored. The
        // first hit wins, so with several records for one channel the list's order decides.
        const bool hit = side == ESensorConflictSide::kDocument
                             ? record.m_documentSourceID == sourceID && record.m_documentChannel == channel
                             : record.m_liveSourceID == sourceID && record.m_liveChannel == channel;
        if (hit)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void FixSourcesWithChangableSensors(SAutoIDLists* /*primary*/) {}

bool MatchChannelSensor(const SAutoIDValue* /*value*/, const GKDXSensor* /*sensor*/, bool /*subFamily*/,
                        bool /*family*/, SSensorConflict* /*record*/) {
    // The record is left untouched, so a caller must not read a match from it.
    return false;
}

void IdentifySensorConflicts(SAutoIDLists* /*primary*/, SAutoIDLists* /*secondary*/,
                             SSensorConflictList* conflicts) {
    // Results of an earlier call are dropped; a null list is allowed.
    if (conflicts != nullptr)
        conflicts->clear();
}

void IdentifyMatchingSources(SSensorConflictList* /*conflicts*/) {}

void AddMatchScoreForSource(std::vector<SSourceMatchScore>* /*scores*/, uint32_t /*offlineID*/,
                            uint32_t /*liveID*/, int32_t /*points*/) {}

bool GetBestMatchingSourcePair(const std::vector<SSourceMatchScore>* /*scores*/, uint32_t* offlineID,
                               uint32_t* liveID) {
    *offlineID = 0;
    *liveID = 0;
    // Both IDs are 0 whenever this returns false. They are written without a check, so the two
    // pointers must be valid.
    return false;
}

void RemoveMatchesWithSourceID(std::vector<SSourceMatchScore>* /*scores*/, uint32_t /*sourceID*/) {}
