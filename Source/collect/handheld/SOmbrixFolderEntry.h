#pragma once
// One entry of a handheld folder as its listing reports it: the name and the device's 8-bit flag set,
// and the reading of a raw listing (what the device sends is outside input: its size, the number of
// entries and each name are bounded, and invalid UTF-8 reads as U+FFFD).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SOmbrixFolderEntry {
    std::wstring name;
    uint8_t flags = 0;
};

enum : uint8_t {
    kOmbrixFlagFile = 0x02,
    kOmbrixFlagFolder = 0x04,
    kOmbrixFlagReadable = 0x10,
    kOmbrixFlagWritable = 0x20,
    kOmbrixFlagBrowsable = 0x40,
    // What the made-up top level gives its entries.
    kOmbrixFlagsTopLevel = 0x74,
};

// The largest listing read (longer ones are refused), the most entries kept of one listing and the
// longest name in bytes (longer names are left out).
constexpr size_t kOmbrixMostListingBytes = 4u << 20;
constexpr size_t kOmbrixMostEntries = 100000;
constexpr size_t kOmbrixMostNameBytes = 1024;

// The entries of a raw listing (runs of one flag byte, the UTF-8 name, a 0 byte; a last run without
// its 0 byte ends at the end), in the device's order. Left out: ".", "..", empty names, names over
// the bound, and entries that are neither file nor folder. Stops at kOmbrixMostEntries.
std::vector<SOmbrixFolderEntry> ParseOmbrixListing(const uint8_t* bytes, size_t size);
