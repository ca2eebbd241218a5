#pragma once
// The shaded areas of a 2-D graph's integral boxes, gathered in the device pixel columns they are
// drawn in, kept by box for the draws on the page's view: a long range is gathered on a worker ahead
// of its draw, and the draws meanwhile show the area last gathered at the same geometry.

#include "page/graph/GXPixelColumnArea.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct SXIntegralAreas {
    // What an area is gathered at: the graph's geometry, its axes and its columns' changes; and the
    // range of the box.
    struct SKey {
        std::vector<double> geometry;
        std::vector<double> range;
    };
    struct SKept {
        SKey key;
        std::shared_ptr<const GXPixelColumnArea> area; // null: its gathering was cancelled
    };
    std::map<uint32_t, SKept> kept; // by box
    bool asked = false;             // the graph's work ahead is on its way

    // The area kept for the box at the key; current tells whether it was gathered at the key's range
    // too (else it is that of the range before, or null).
    const SKept* Find(uint32_t box, const SKey& key, bool* current) const {
        const auto found = kept.find(box);
        *current = false;
        if (found == kept.end() || found->second.key.geometry != key.geometry)
            return nullptr;
        *current = found->second.key.range == key.range;
        return &found->second;
    }
};
