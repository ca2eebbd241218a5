#pragma once
// The process's own resident memory as the system counts it (/proc/self/status): what it holds now
// and the most it held since it started or since the high-water mark was last reset; and the memory
// that malloc keeps once freed, handed back to the system.

#include <cstddef>

class GProcessMemory {
public:
    // Resident bytes now (VmRSS); 0 where the system does not tell.
    static size_t GetResidentBytes();
    // The most resident bytes since the start or the last ResetPeak (VmHWM); 0 where not told.
    static size_t GetPeakResidentBytes();
    // Starts the high-water mark again from what is resident now; false where the system does not
    // allow it (the mark then goes on from the start).
    static bool ResetPeak();
    // The bytes the program's live allocations hold (malloc's count, the sanitizer's under it):
    // what the program keeps, whatever malloc keeps beside it.
    static size_t GetAllocatedBytes();
    // Gives the system back the pages malloc holds free, in every arena: after work that freed large
    // blocks, whose pages malloc would otherwise keep (blocks freed in the middle of its heaps, and in
    // the heaps of the workers' threads). Costs a pass over malloc's free lists.
    static void ReleaseFreedMemory();
};
