#pragma once
// The sensor catalogue as the multi-channel windows' tests compare it, in a file of its own: the
// sensor records' headers and GLib's both name a GTreeNode, so they cannot meet the GTK headers.

#include <cstdint>
#include <string>
#include <vector>

namespace multichannel {

// The ID names (UTF-8) of the analog or the digital (outputs included) sensors the source type
// supports, in the catalogue's order.
std::vector<std::string> CatalogueIDNames(int32_t sourceType, bool digital);

} // namespace multichannel
