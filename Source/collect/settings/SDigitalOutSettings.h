#pragma once
// The record the digital-out dialog edits for one output line of an interface: whether the line is
// driven, the line (the channel index of the interface channel whose menu was used), the column whose
// values switch it, above or below a threshold typed or taken from a document constant, and the output
// pattern to send (an index into the digital control unit's pattern list). Edited as a copy and handed
// back whole.

#include <cstdint>
#include <string>

struct SDigitalOutSettings {
    bool m_on = false;
    int32_t m_line = -1;
    uint32_t m_columnID = 0;
    bool m_above = true;
    bool m_useConstant = false;
    std::wstring m_constantName;
    double m_threshold = 10.0;
    int32_t m_pattern = 0;
};

// Runs the digital-out dialog on the record; true when the user confirmed (the record then holds the
// choices). Platform side (Source/Linux).
bool OSDigitalOutDialog(SDigitalOutSettings& settings);
