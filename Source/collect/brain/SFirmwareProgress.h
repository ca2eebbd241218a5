#pragma once
// The progress of one source's firmware update as the update window shows it: state (0 running,
// 1 finished, 2 failed), whether it changed since the window last showed it, the source, the bar's
// end and current value, the line under the title and the title. A plain value; the brain keeps one
// per source under a lock and hands out copies.

#include <cstdint>
#include <string>

class GKDXSource;

struct SFirmwareProgress {
    int32_t m_state = 0;
    bool m_changed = true;
    GKDXSource* m_source = nullptr;
    uint32_t m_maximum = 100;
    int32_t m_value = 0;
    std::wstring m_message;
    std::wstring m_title;
};
