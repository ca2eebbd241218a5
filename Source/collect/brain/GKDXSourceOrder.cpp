// The order of the source server's children: taken, put back in a given order, and kept through a
// change of sources that took over others' sensors.
#include "collect/brain/GKDXSourceOrder.h"

#include "core/GStdObject.h"
#include "data/GSourceServer.h"

#include <algorithm>

// Reads and rearranges the source server's child list by ID. SourceServerOrder takes the snapshot,
// empty without a server; the two other functions work out a new order from it and hand that to
// ReorderChildList only when it differs. A caller of PutSourcesInPlacesOf must take its snapshot
// before the sources go.
std::vector<uint32_t> SourceServerOrder() {
    std::vector<uint32_t> ids;
    if (const GSourceServer* server = GetSourceServer())
        for (const GStdObject* child : server->GetChildList())
            ids.push_back(child->GetID());
    return ids;
}

void PutSourcesInOrder(const std::vector<uint32_t>& ids) {
    GSourceServer* server = GetSourceServer();
    if (server == nullptr)
        return;
    std::vector<uint32_t> order = SourceServerOrder();
    std::vector<uint32_t> wanted;
    std::vector<size_t> places;
    for (uint32_t id : ids) {
        const auto at = std::find(order.begin(), order.end(), id);
        // A repeated ID must be dropped: with children 1, 2, 3, 4 and IDs 4, 1, 4, child 1 would
        // be overwritten and lost.
        if (at == order.end() || std::find(wanted.begin(), wanted.end(), id) != wanted.end())
            continue;
        wanted.push_back(id);
        places.push_back(size_t(at - order.begin()));
    }
    // Sorting the places gives the first wanted ID the foremost one. Children 1, 2, 3, 4 with IDs
    // 4, 1 free the places 0 and 3 and become 4, 2, 3, 1.
    std::sort(places.begin(), places.end());
    for (size_t i = 0; i < wanted.size(); ++i)
        order[places[i]] = wanted[i];
    if (order != SourceServerOrder())
        server->ReorderChildList(order);
}

void PutSourcesInPlacesOf(const std::vector<uint32_t>& before,
                          const std::vector<std::pair<uint32_t, uint32_t>>& takenOver) {
    GSourceServer* server = GetSourceServer();
    if (server == nullptr)
        return;
    const std::vector<uint32_t> now = SourceServerOrder();
    const auto present = [&now](uint32_t id) { return std::find(now.begin(), now.end(), id) != now.end(); };
    // The source that took the gone one's place, or 0.
    const auto takerOf = [&](uint32_t gone) -> uint32_t {
        for (const auto& [source, taker] : takenOver)
            if (source == gone && !present(source) && present(taker))
                return taker;
        return 0;
    };
    // Takers are collected first so that one already in the old order leaves its own place. With
    // 1, 2, 3 before and 3 taken over by 1, the result is 2, 1.
    std::vector<uint32_t> moving;
    for (uint32_t id : before)
        if (const uint32_t taker = takerOf(id);
            taker != 0 && std::find(moving.begin(), moving.end(), taker) == moving.end())
            moving.push_back(taker);
    std::vector<uint32_t> order;
    for (uint32_t id : before) {
        const uint32_t taker = takerOf(id);
        if (taker != 0 && std::find(order.begin(), order.end(), taker) == order.end())
            order.push_back(taker);
        else if (present(id) && std::find(moving.begin(), moving.end(), id) == moving.end())
            order.push_back(id);
    }
    // Children that came since the snapshot go to the end.
    for (uint32_t id : now)
        if (std::find(order.begin(), order.end(), id) == order.end())
            order.push_back(id);
    // An ID repeated in before makes the order longer than the child list; it is then not applied.
    if (order != now && order.size() == now.size())
        server->ReorderChildList(order);
}
