#pragma once
// What the wireless dynamics sensor's memory holds, as the run retrieval dialog shows and marks it:
// per logged run its point count, the five channels it recorded and its memory use; the memory's
// capacity; the source's name and whether the dialog retrieves runs or only manages the memory; and
// the marks the dialog leaves for the source, one delete mark and one retrieve mark per run.
//
// The lists come from the device's reply: IsRunListSound checks them before anything is shown.

#include <cstdint>
#include <string>
#include <vector>

struct SWendrixRetrieveDlgRecord {
    // The device's memory size in bytes.
    static constexpr uint32_t kDeviceCapacity = 491520;

    std::vector<uint32_t> m_numPoints;
    std::vector<bool> m_hasForce;
    std::vector<bool> m_hasAccelerationX;
    std::vector<bool> m_hasAccelerationY;
    std::vector<bool> m_hasAccelerationZ;
    std::vector<bool> m_hasAltitude;
    // Bytes per run.
    std::vector<uint32_t> m_memorySize;
    uint32_t m_memoryCapacity = kDeviceCapacity;
    std::wstring m_sourceName;
    // True: runs are retrieved; false: the memory is only managed (runs deleted).
    bool m_retrieveMode = true;
    std::vector<bool> m_deleteMarks;
    std::vector<bool> m_retrieveMarks;

    size_t GetRunCount() const { return m_numPoints.size(); }
    // How many of the five channels the run recorded; 0 for a run that does not exist.
    int32_t GetChannelCount(size_t run) const;
    // The bytes the runs use, all of them or only those not marked for deletion (64 bits).
    uint64_t GetUsedBytes(bool unmarkedOnly) const;
    // True when every per-run list is as long as the run list, the capacity is not 0 and the runs'
    // sizes together fit in it; otherwise false with the reason.
    bool IsRunListSound(std::wstring* reason) const;
};
