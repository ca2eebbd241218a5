#pragma once
// The order of the source server's children. Each source the brain makes sorts them by family; the
// start and a read document put the sources they hold back in their own order.

#include <cstdint>
#include <vector>

// The source server's children by ID, in their order.
std::vector<uint32_t> SourceServerOrder();

// The sources of the IDs stand in the source server in the IDs' order, each in a place one of them
// held: the others keep theirs. An ID that names no child is passed over.
void PutSourcesInOrder(const std::vector<uint32_t>& ids);
