#pragma once
// The record of message 442: the IDs of the graphs with the column as X column are appended.

#include <cstdint>
#include <vector>

struct SColumnGraphsRequest {
    uint32_t columnID = 0;
    std::vector<uint32_t> ids;
};
