#pragma once
// The memory one read from outside may fill (the rows of a document's columns, the text of an
// imported file), so that a file far larger than its size says (a compressed file unpacks to a
// thousand times its size) is refused before the machine runs out of memory. The read charges what
// it is about to keep before it keeps it; once the charges pass the limit it stops, and the file is
// refused.
//
// The limit is half the memory the machine has available when the read charges first
// (OSGetAvailableMemoryBytes): room for a column's storage while it moves to a larger one, and for
// the rest of the program. Tests set a small one.
//
// One budget belongs to one read on one thread.

#include <cstdint>

class GMemoryBudget {
public:
    // Adds bytes to the charges; false when the charges then pass the limit: the read is to stop.
    bool Charge(uint64_t bytes);
    bool IsExceeded() const { return m_exceeded; }
    uint64_t GetCharged() const { return m_charged; }

    // The limit of a read starting now.
    static uint64_t GetReadLimit();
    // Makes every read's limit bytes (0: the machine's again) and answers the previous setting.
    static uint64_t SetReadLimitForTesting(uint64_t bytes);

private:
    uint64_t m_limit = 0; // taken at the first charge
    uint64_t m_charged = 0;
    bool m_exceeded = false;
};
