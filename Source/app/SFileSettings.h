#pragma once
// The document settings that the file-settings command edits, as one record (kMsgDocFileSettingsChanged
// carries the settings as they were before the command).

#include <cstdint>

struct SFileSettings {
    int32_t m_useRadians = 1;
    int32_t m_derivativePoints = 7;
    int32_t m_smoothingPoints = 7;
    uint8_t m_showZero = 0;
    uint8_t m_sensorConflict = 1;
    uint8_t m_showGraphMatch = 0;
    uint8_t m_graphMatchUseConstant = 1;
    uint8_t m_graphMatchUseLinear = 1;
    uint8_t m_graphMatchUseQuadratic = 1;
    uint32_t m_graphMatchSections = 0;

    bool operator==(const SFileSettings& other) const {
        return m_useRadians == other.m_useRadians && m_derivativePoints == other.m_derivativePoints &&
               m_smoothingPoints == other.m_smoothingPoints && m_showZero == other.m_showZero &&
               m_sensorConflict == other.m_sensorConflict && m_showGraphMatch == other.m_showGraphMatch &&
               m_graphMatchUseConstant == other.m_graphMatchUseConstant &&
               m_graphMatchUseLinear == other.m_graphMatchUseLinear &&
               m_graphMatchUseQuadratic == other.m_graphMatchUseQuadratic &&
               m_graphMatchSections == other.m_graphMatchSections;
    }
    bool operator!=(const SFileSettings& other) const { return !(*this == other); }
};

// Runs the file-settings dialog on the record; true when the user confirmed.
bool OSFileSettingsDialog(SFileSettings& settings);
