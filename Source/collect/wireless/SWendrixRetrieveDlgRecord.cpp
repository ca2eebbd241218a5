// The checks and sums over the wireless sensor's list of logged runs.
#include "collect/wireless/SWendrixRetrieveDlgRecord.h"

namespace {
// A run past the end of the list reads as unflagged, so lists shorter than the run list can be
// queried without an out-of-range access.
bool Has(const std::vector<bool>& flags, size_t run) {
    return run < flags.size() && flags[run];
}
} // namespace

int32_t SWendrixRetrieveDlgRecord::GetChannelCount(size_t run) const {
    return static_cast<int32_t>(Has(m_hasForce, run)) + static_cast<int32_t>(Has(m_hasAccelerationX, run)) +
           static_cast<int32_t>(Has(m_hasAccelerationY, run)) +
           static_cast<int32_t>(Has(m_hasAccelerationZ, run)) + static_cast<int32_t>(Has(m_hasAltitude, run));
}

// The sum is 64 bits wide because the sizes come from the device: two runs of 3,000,000,000 bytes
// give 6,000,000,000, which would wrap in 32 bits and could pass the capacity check.
uint64_t SWendrixRetrieveDlgRecord::GetUsedBytes(bool unmarkedOnly) const {
    uint64_t used = 0;
    for (size_t run = 0; run < m_memorySize.size(); ++run)
        if (!unmarkedOnly || !Has(m_deleteMarks, run))
            used += m_memorySize[run];
    return used;
}

bool SWendrixRetrieveDlgRecord::IsRunListSound(std::wstring* reason) const {
    const size_t runs = GetRunCount();
    const wchar_t* fault = nullptr;
    // Only the first fault found is reported. An empty list with a nonzero capacity is sound, and
    // a total equal to the capacity still fits.
    if (m_hasForce.size() != runs || m_hasAccelerationX.size() != runs || m_hasAccelerationY.size() != runs ||
        m_hasAccelerationZ.size() != runs || m_hasAltitude.size() != runs || m_memorySize.size() != runs)
        fault = L"The run list's per-run lists differ in length";
    else if (m_memoryCapacity == 0)
        fault = L"The sensor reports no memory";
    else if (GetUsedBytes(false) > m_memoryCapacity)
        fault = L"The runs use more memory than the sensor has";
    // The caller's reason is left untouched when the list is sound, and may be null.
    if (fault != nullptr && reason != nullptr)
        *reason = fault;
    return fault == nullptr;
}
