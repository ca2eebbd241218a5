// A long trace summed up in blocks of consecutive points.
#include "page/graph/GXTraceSummary.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Condenses a stream of points into blocks of at most kBlockPoints, each with its end points,
// extremes and their neighbours, and picks from them what a draw needs. Append fills the last
// block and keeps order flags over the whole trace; FindBlocksInSight relies on those flags to
// bisect the blocks, and GetKept turns one block back into a few points. The block must hold at
// least one point, as count - 1 would wrap at zero.
size_t GXTraceSummary::SBlock::GetKept(GRealPoint points[8]) const {
    std::pair<uint32_t, const GRealPoint*> marks[8];
    size_t n = 0;
    const auto mark = [&](uint32_t index, const GRealPoint& point) { marks[n++] = {index, &point}; };
    mark(0, first);
    const uint32_t indexes[2] = {lowestIndex, highestIndex};
    const GRealPoint* extremes[2] = {lowest, highest};
    for (int e = 0; e < 2; ++e) {
        const uint32_t at = indexes[e];
        if (at > 0)
            mark(at - 1, extremes[e][0]);
        mark(at, extremes[e][1]);
        if (at + 1 < count)
            mark(at + 1, extremes[e][2]);
    }
    mark(count - 1, last);
    // Marks with equal indexes stand for the same point, so sorting brings duplicates together and
    // the loop keeps one of each. In a block of 128 with the lowest at 0 and the highest at 127,
    // the marks 0, 0, 1, 126, 127, 127 give four points.
    std::stable_sort(marks, marks + n, [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t kept = 0;
    for (size_t k = 0; k < n; ++k)
        if (k == 0 || marks[k].first != marks[k - 1].first)
            points[kept++] = *marks[k].second;
    return kept;
}

void GXTraceSummary::Clear() {
    // The swap gives the memory back, where clear() would keep the capacity.
    std::vector<SBlock>().swap(fBlocks);
    fPoints = 0;
    fEndRow = 0;
    fOrdered = true;
    fFallingX = fRisingY = fFallingY = true;
    fLastX = 0.0;
    fLastY = 0.0;
    ++fGeneration;
    fAwaitingAfter[0] = fAwaitingAfter[1] = false;
}

void GXTraceSummary::Replace(GXTraceSummary&& other) {
    // Read before the move, which overwrites fGeneration with the other's: 5 here and 9 there ends
    // as 6.
    const uint64_t generation = fGeneration + 1;
    *this = std::move(other);
    fGeneration = generation;
}

void GXTraceSummary::Append(const std::vector<GRealPoint>& points, const std::vector<int32_t>& rows,
                            size_t count) {
    count = std::min({count, points.size(), rows.size()});
    // A trace read whole takes the room it needs; appended rows grow it as a vector grows.
    if (fBlocks.empty())
        fBlocks.reserve(count / kBlockPoints + 1);
    for (size_t k = 0; k < count; ++k) {
        const GRealPoint& p = points[k];
        ++fPoints;
        // Counted before the finite test, so a row left out of the blocks still moves the end: row
        // 41 makes it 42.
        if (rows[k] >= 0)
            fEndRow = std::max(fEndRow, static_cast<uint32_t>(rows[k]) + 1);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || rows[k] < 0)
            continue;
        const uint32_t row = static_cast<uint32_t>(rows[k]);
        if (!fBlocks.empty()) {
            // Compared with the last point kept, across block borders too. One step back clears a
            // flag until Clear or Replace, and ties clear none.
            fOrdered = fOrdered && !(p.x < fLastX);
            fFallingX = fFallingX && !(p.x > fLastX);
            fRisingY = fRisingY && !(p.y < fLastY);
            fFallingY = fFallingY && !(p.y > fLastY);
        }
        fLastX = p.x;
        fLastY = p.y;
        if (fBlocks.empty() || fBlocks.back().count == kBlockPoints) {
            SBlock block;
            block.firstRow = row;
            block.xMin = block.xMax = p.x;
            block.first = p;
            std::fill(std::begin(block.lowest), std::end(block.lowest), p);
            std::fill(std::begin(block.highest), std::end(block.highest), p);
            fBlocks.push_back(block);
            // The first point is the lowest and the highest so far.
            fAwaitingAfter[0] = fAwaitingAfter[1] = true;
        } else {
            SBlock& block = fBlocks.back();
            block.xMin = std::min(block.xMin, p.x);
            block.xMax = std::max(block.xMax, p.x);
            // Filled before the extremes are tested, since a point can follow the old extreme and
            // be the new one. With y of 5, 3, 4 the 3 becomes highest[2] and then lowest[1], and
            // the 4 becomes lowest[2].
            if (fAwaitingAfter[0])
                block.lowest[2] = p;
            if (fAwaitingAfter[1])
                block.highest[2] = p;
            fAwaitingAfter[0] = fAwaitingAfter[1] = false;
            // Strict, so the first of equal extremes stays. Here block.last is still the point
            // before p and block.count still p's index, which is why both are updated only after
            // this.
            if (p.y < block.lowest[1].y) {
                block.lowest[0] = block.last;
                block.lowest[1] = block.lowest[2] = p;
                block.lowestIndex = block.count;
                fAwaitingAfter[0] = true;
            } else if (p.y > block.highest[1].y) {
                block.highest[0] = block.last;
                block.highest[1] = block.highest[2] = p;
                block.highestIndex = block.count;
                fAwaitingAfter[1] = true;
            }
        }
        SBlock& block = fBlocks.back();
        block.last = p;
        block.endRow = row + 1;
        ++block.count;
    }
}

std::pair<size_t, size_t> GXTraceSummary::FindBlocksInSight(const std::function<double(double)>& columnOf,
                                                            double firstSeen, double lastSeen) const {
    const std::pair<size_t, size_t> all(0, fBlocks.size());
    if (!fOrdered || fBlocks.size() < 3 || !std::isfinite(firstSeen) || !std::isfinite(lastSeen))
        return all;
    const double start = columnOf(fBlocks.front().xMin);
    const double finish = columnOf(fBlocks.back().xMax);
    if (!std::isfinite(start) || !std::isfinite(finish))
        return all;
    // In x order the blocks' columns run one way along the list.
    const bool rising = start <= finish;
    const auto low = [&](const SBlock& b) { return std::min(columnOf(b.xMin), columnOf(b.xMax)); };
    const auto high = [&](const SBlock& b) { return std::max(columnOf(b.xMin), columnOf(b.xMax)); };
    // Both tests must hold for a leading run of blocks and fail for the rest, as partition_point
    // requires; when columns fall along the list, the two edges of the band swap roles.
    const auto before = [&](const SBlock& b) { return rising ? high(b) < firstSeen : low(b) > lastSeen; };
    const auto notPast = [&](const SBlock& b) {
        return rising ? !(low(b) > lastSeen) : !(high(b) < firstSeen);
    };
    const auto from = std::partition_point(fBlocks.begin(), fBlocks.end(), before);
    const auto to = std::partition_point(from, fBlocks.end(), notPast);
    const size_t first = static_cast<size_t>(from - fBlocks.begin());
    const size_t last = static_cast<size_t>(to - fBlocks.begin());
    // Widened by one block each way within the list: of 10 blocks with 4 and 5 in sight, from is 4
    // and to is 6, giving {3, 7}. When the band lies in a gap before block 4, {3, 5} holds the two
    // blocks whose joining line crosses it.
    return {first > 0 ? first - 1 : 0, std::min(fBlocks.size(), last + 1)};
}
