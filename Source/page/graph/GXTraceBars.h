#pragma once
// The bars of a 2-D graph's bar trace, in page units: gathered from its page points, raised on a stack,
// and those to hand to a target that merges thin outlines chosen (GXThinBarOutlines::Prune). They
// need nothing of the graph but what they are given, on any thread.

#include "core/GRealPoint.h"
#include "core/GRect.h"

#include <cstddef>
#include <map>
#include <vector>

class GXTraceBars {
public:
    // The normalised bars of the page points (from x less halfTotal plus offset, single wide, down to
    // the base line) that overlap the plot area.
    static void Gather(const GRealPoint* points, size_t count, double halfTotal, double offset, double single,
                       double baseLine, const GRect& plot, std::vector<GRect>& bars);
    // The bar at the point, raised by what the stack map already holds at its x.
    static GRect Stacked(const GRealPoint& point, double width, double baseLine,
                         std::map<double, double>& stack);
    // The bars to hand on, outlined with the pen's width (h a device pixel in page units): a few per
    // pixel column where the target merges them, all of them otherwise.
    static void ChooseHanded(const std::vector<GRect>& bars, double width, double h,
                             std::vector<GRect>& kept);
};
