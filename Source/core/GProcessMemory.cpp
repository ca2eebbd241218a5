// The process's resident memory read from /proc/self, and malloc's free pages given back.
#include "core/GProcessMemory.h"

#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DP_ADDRESS_SANITIZER 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define DP_ADDRESS_SANITIZER 1
#endif
#if defined(DP_ADDRESS_SANITIZER)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// The field of /proc/self/status in bytes (the file gives kB); 0 when it is not there.
size_t StatusField(const char* name) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr)
        return 0;
    char line[256];
    size_t bytes = 0;
    const size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, file) != nullptr) {
        // The colon makes the name match whole, so a longer field that merely begins with it is
        // passed over.
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            unsigned long long kB = 0;
            // "VmRSS:   2048 kB" gives 2048, thus 2097152 bytes; %llu skips the blanks.
            if (std::sscanf(line + length + 1, "%llu", &kB) == 1)
                bytes = static_cast<size_t>(kB) * 1024;
            // Leaves the loop instead of returning, so the file is still closed below.
            break;
        }
    }
    std::fclose(file);
    return bytes;
}

} // namespace

size_t GProcessMemory::GetResidentBytes() {
    return StatusField("VmRSS");
}

size_t GProcessMemory::GetPeakResidentBytes() {
    return StatusField("VmHWM");
}

bool GProcessMemory::ResetPeak() {
    std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (file == nullptr)
        return false;
    const bool written = std::fputs("5", file) >= 0;
    // The write is buffered, so a refusal by the system may show only on closing. fclose stands
    // first so that it runs even when fputs failed.
    return std::fclose(file) == 0 && written;
}

size_t GProcessMemory::GetAllocatedBytes() {
#if defined(DP_ADDRESS_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately are counted in hblkhd and not in uordblks.
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

void GProcessMemory::ReleaseFreedMemory() {
#if defined(__GLIBC__)
    // The 0 asks for no spare room to be kept at the top of the heap.
    malloc_trim(0);
#endif
}
