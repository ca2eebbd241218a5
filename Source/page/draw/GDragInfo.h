#pragma once
// The record of an internal drag (a table column dragged onto another page object), owned by the
// element the drag started on for as long as it lasts.

#include <cstdint>
#include <string>
#include <vector>

struct GDragInfo {
    // What is dragged ("column" for one table column, "multi_column" for several).
    std::wstring m_kind;
    // The page object the drag started on.
    uint32_t m_sourceID = 0;
    // The object IDs offered (drag kind 2: columns or data sets).
    std::vector<uint32_t> m_ids;
    // The page object under the pointer accepts the drop there.
    int32_t m_accepted = 0;
    // The id of the page object the drag is over: -1 at the start, 0 over no object.
    int32_t m_targetID = -1;
};
