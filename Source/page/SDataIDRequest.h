#pragma once
// The record of message 471: with ownData set, each object appends the IDs of the data it owns.

#include <cstdint>
#include <vector>

struct SDataIDRequest {
    bool ownData = true;
    std::vector<uint32_t> ids;
};
