#pragma once
// The scripted file tree of a stand-in handheld (QuinIO_Files.cpp), kept with its device in the
// library's state. Under gMutex.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quinio_standin {

struct SFileNode {
    uint8_t flags = 0;
    std::string contents;
};

struct SFileTree {
    // By device path without a final "/" ("/" and the drives' roots "NAME:/" keep theirs).
    std::map<std::string, SFileNode> nodes;
    std::vector<std::string> drives;
    std::map<std::string, std::string> rawListings;
    std::set<std::string> failingListings;
    bool allListingsFail = false;
    bool fileCallsFail = false;
    int32_t listings = 0;
};

} // namespace quinio_standin
