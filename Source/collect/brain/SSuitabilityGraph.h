#pragma once
// What CheckGraphSuitability needs of a Cartesian graph; the caller, who sees the pages, fills it.

#include <cstdint>
#include <vector>

struct SSuitabilityGraph {
    uint32_t graphID = 0;
    uint32_t xColumnID = 0;
    bool rightYAxisShown = false;
    std::vector<uint32_t> leftYColumnIDs;  // the left axis' columns
    std::vector<uint32_t> yDataColumnIDs;  // every plotted data column
    std::vector<uint32_t> rightYColumnIDs; // the right axis' columns
};
