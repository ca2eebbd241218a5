// The memory budget of a read.
#include "core/GMemoryBudget.h"

#include "core/OSServices.h"

#include <atomic>

namespace {

std::atomic<uint64_t> gLimitForTesting{0};

} // namespace

bool GMemoryBudget::Charge(uint64_t bytes) {
    if (m_limit == 0)
        m_limit = GetReadLimit();
    m_charged += bytes;
    if (m_charged > m_limit)
        m_exceeded = true;
    return !m_exceeded;
}

uint64_t GMemoryBudget::GetReadLimit() {
    if (const uint64_t limit = gLimitForTesting.load())
        return limit;
    const uint64_t available = OSGetAvailableMemoryBytes() / 2;
    // A machine that says nothing of its memory still reads ordinary documents.
    return available > 0 ? available : uint64_t{1} << 30;
}

uint64_t GMemoryBudget::SetReadLimitForTesting(uint64_t bytes) {
    return gLimitForTesting.exchange(bytes);
}
