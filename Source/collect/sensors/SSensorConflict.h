#pragma once
// One record of the sensor conflict list: where a document sensor goes, which sensor to put there,
// an identified sensor that no document sensor claims, or a document sensor left without a place.
// A record has a document side when its document channel is not -1 and a live side when its live
// channel is not -1.

#include <cstdint>
#include <string>
#include <vector>

struct SSensorConflict {
    enum : int32_t { kSettled = 0, kNeedsDecision = 1, kUnclaimed = 2 };

    uint32_t m_documentSourceID = 0;
    int32_t m_documentChannel = -1;
    uint32_t m_liveSourceID = 0;
    int32_t m_liveChannel = -1;
    int32_t m_kind = kSettled;
    std::wstring m_sensorToUse;
    std::wstring m_documentSensorName;
    int32_t m_autoID = 0;
    std::wstring m_substituteName;
    bool m_ownChannelTaken = false;
    bool m_dialogMark = false;
    bool m_displacesDocumentSensor = false;

    bool HasDocumentSide() const { return m_documentChannel != -1; }
    bool HasLiveSide() const { return m_liveChannel != -1; }
    // Sides, names and auto-ID; the kind, the substitute name and the flags are not compared.
    bool operator==(const SSensorConflict& other) const;
    bool operator!=(const SSensorConflict& other) const { return !(*this == other); }
};

using SSensorConflictList = std::vector<SSensorConflict>;

enum class ESensorConflictSide { kDocument, kLive };

// The first record whose side has exactly the source and channel; -1 when none.
int32_t FindSensorConflict(const SSensorConflictList& list, ESensorConflictSide side, uint32_t sourceID,
                           int32_t channel);
