#pragma once
// The order of the source server's children. Each source the brain makes sorts them by family; the
// start and a read document put the sources they hold back in their own order.

#include <cstdint>
#include <utility>
#include <vector>

// The source server's children by ID, in their order.
std::vector<uint32_t> SourceServerOrder();

// The sources of the IDs stand in the source server in the IDs' order, each in a place one of them
// held: the others keep theirs. An ID that names no child is passed over.
void PutSourcesInOrder(const std::vector<uint32_t>& ids);

// The source server had the order before some of its sources went. Each pair names a source and
// the one that took over its sensors: when the first has gone, the second stands in its place. The
// other sources keep their order.
void PutSourcesInPlacesOf(const std::vector<uint32_t>& before,
                          const std::vector<std::pair<uint32_t, uint32_t>>& takenOver);
