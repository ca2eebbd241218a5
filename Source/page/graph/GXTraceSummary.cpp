// A long trace summed up in blocks of consecutive points.
#include "page/graph/GXTraceSummary.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    std::stable_sort(marks, marks + n, [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t kept = 0;
    for (size_t k = 0; k < n; ++k)
        if (k == 0 || marks[k].first != marks[k - 1].first)
            points[kept++] = *marks[k].second;
    return kept;
}

void GXTraceSummary::Clear() {
    std::vector<SBlock>().swap(m_blocks);
    m_points = 0;
    m_endRow = 0;
    m_ordered = true;
    m_fallingX = m_risingY = m_fallingY = true;
    m_lastX = 0.0;
    m_lastY = 0.0;
    ++m_generation;
    m_awaitingAfter[0] = m_awaitingAfter[1] = false;
}

void GXTraceSummary::Replace(GXTraceSummary&& other) {
    const uint64_t generation = m_generation + 1;
    *this = std::move(other);
    m_generation = generation;
}

void GXTraceSummary::Append(const std::vector<GRealPoint>& points, const std::vector<int32_t>& rows,
                            size_t count) {
    count = std::min({count, points.size(), rows.size()});
    // A trace read whole takes the room it needs; appended rows grow it as a vector grows.
    if (m_blocks.empty())
        m_blocks.reserve(count / kBlockPoints + 1);
    for (size_t k = 0; k < count; ++k) {
        const GRealPoint& p = points[k];
        ++m_points;
        if (rows[k] >= 0)
            m_endRow = std::max(m_endRow, static_cast<uint32_t>(rows[k]) + 1);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || rows[k] < 0)
            continue;
        const uint32_t row = static_cast<uint32_t>(rows[k]);
        if (!m_blocks.empty()) {
            m_ordered = m_ordered && !(p.x < m_lastX);
            m_fallingX = m_fallingX && !(p.x > m_lastX);
            m_risingY = m_risingY && !(p.y < m_lastY);
            m_fallingY = m_fallingY && !(p.y > m_lastY);
        }
        m_lastX = p.x;
        m_lastY = p.y;
        if (m_blocks.empty() || m_blocks.back().count == kBlockPoints) {
            SBlock block;
            block.firstRow = row;
            block.xMin = block.xMax = p.x;
            block.first = p;
            std::fill(std::begin(block.lowest), std::end(block.lowest), p);
            std::fill(std::begin(block.highest), std::end(block.highest), p);
            m_blocks.push_back(block);
            // The first point is the lowest and the highest so far.
            m_awaitingAfter[0] = m_awaitingAfter[1] = true;
        } else {
            SBlock& block = m_blocks.back();
            block.xMin = std::min(block.xMin, p.x);
            block.xMax = std::max(block.xMax, p.x);
            if (m_awaitingAfter[0])
                block.lowest[2] = p;
            if (m_awaitingAfter[1])
                block.highest[2] = p;
            m_awaitingAfter[0] = m_awaitingAfter[1] = false;
            if (p.y < block.lowest[1].y) {
                block.lowest[0] = block.last;
                block.lowest[1] = block.lowest[2] = p;
                block.lowestIndex = block.count;
                m_awaitingAfter[0] = true;
            } else if (p.y > block.highest[1].y) {
                block.highest[0] = block.last;
                block.highest[1] = block.highest[2] = p;
                block.highestIndex = block.count;
                m_awaitingAfter[1] = true;
            }
        }
        SBlock& block = m_blocks.back();
        block.last = p;
        block.endRow = row + 1;
        ++block.count;
    }
}

std::pair<size_t, size_t> GXTraceSummary::FindBlocksInSight(const std::function<double(double)>& columnOf,
                                                            double firstSeen, double lastSeen) const {
    const std::pair<size_t, size_t> all(0, m_blocks.size());
    if (!m_ordered || m_blocks.size() < 3 || !std::isfinite(firstSeen) || !std::isfinite(lastSeen))
        return all;
    const double start = columnOf(m_blocks.front().xMin);
    const double finish = columnOf(m_blocks.back().xMax);
    if (!std::isfinite(start) || !std::isfinite(finish))
        return all;
    // In x order the blocks' columns run one way along the list.
    const bool rising = start <= finish;
    const auto low = [&](const SBlock& b) { return std::min(columnOf(b.xMin), columnOf(b.xMax)); };
    const auto high = [&](const SBlock& b) { return std::max(columnOf(b.xMin), columnOf(b.xMax)); };
    const auto before = [&](const SBlock& b) { return rising ? high(b) < firstSeen : low(b) > lastSeen; };
    const auto notPast = [&](const SBlock& b) {
        return rising ? !(low(b) > lastSeen) : !(high(b) < firstSeen);
    };
    const auto from = std::partition_point(m_blocks.begin(), m_blocks.end(), before);
    const auto to = std::partition_point(from, m_blocks.end(), notPast);
    const size_t first = static_cast<size_t>(from - m_blocks.begin());
    const size_t last = static_cast<size_t>(to - m_blocks.begin());
    return {first > 0 ? first - 1 : 0, std::min(m_blocks.size(), last + 1)};
}
