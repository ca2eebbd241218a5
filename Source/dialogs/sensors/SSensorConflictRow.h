#pragma once
// One row of the sensor conflict dialog: a copy of one conflict record with what the row's two
// pop-ups offer and what the user chose for it. A row is listed while it is missing (kind 1) and not
// connected.

#include "collect/sensors/SSensorConflict.h"

#include <cstdint>
#include <string>
#include <vector>

// Where a channel entry of the interface-and-channel pop-up points; a separator is (0, -1).
struct SSensorConflictChannel {
    uint32_t m_sourceID = 0;
    int32_t m_channel = -1;

    bool operator==(const SSensorConflictChannel& other) const {
        return m_sourceID == other.m_sourceID && m_channel == other.m_channel;
    }
    bool operator!=(const SSensorConflictChannel& other) const { return !(*this == other); }
};

struct SSensorConflictRow {
    SSensorConflict m_conflict;
    // The sensor pop-up: display names and, in the same order, their sensor ID names.
    std::vector<std::wstring> m_sensorMenuNames;
    std::vector<std::wstring> m_sensorIDNames;
    std::wstring m_chosenSensorText;
    // The interface-and-channel pop-up: texts and, one per text, the channel they name.
    std::vector<std::wstring> m_channelTexts;
    std::vector<SSensorConflictChannel> m_channelEntries;
    int32_t m_chosenChannelIndex = -1;
    bool m_hasExpectedSource = false;
    bool m_stale = false;
    bool m_connected = false;
    std::wstring m_connectedSensorIDName;
    uint32_t m_connectedSourceID = 0;
    int32_t m_connectedChannel = -1;

    bool IsListed() const { return m_conflict.m_kind == SSensorConflict::kNeedsDecision && !m_connected; }
};
