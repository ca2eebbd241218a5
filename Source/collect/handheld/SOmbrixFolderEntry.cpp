// Reading a handheld folder listing.
#include "collect/handheld/SOmbrixFolderEntry.h"

#include "core/GTextUtils_Convert.h"

#include <cstring>

std::vector<SOmbrixFolderEntry> ParseOmbrixListing(const uint8_t* bytes, size_t size) {
    std::vector<SOmbrixFolderEntry> entries;
    if (bytes == nullptr)
        return entries;
    size_t at = 0;
    while (at < size && entries.size() < kOmbrixMostEntries) {
        const uint8_t flags = bytes[at++];
        const void* zero = std::memchr(bytes + at, 0, size - at);
        const size_t end =
            zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes) : size;
        const size_t length = end - at;
        const std::string name(reinterpret_cast<const char*>(bytes + at), length);
        at = end + 1;
        if (length == 0 || length > kOmbrixMostNameBytes || name == "." || name == ".." ||
            (flags & (kOmbrixFlagFile | kOmbrixFlagFolder)) == 0)
            continue;
        entries.push_back(SOmbrixFolderEntry{UTF8ToWideString(name), flags});
    }
    return entries;
}
