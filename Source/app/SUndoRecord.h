#pragma once
// One step of the undo and redo stacks: its name as the Undo and Redo items show it, and the
// snapshot that restores the document to the state before the step: the document's markup, and,
// when the step includes data, a copy of every column's cells in the data world's column order.

#include "core/GRect.h"
#include "data/GCellStore.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SUndoRecord {
    std::wstring name;
    std::wstring snapshot;
    std::vector<GCellStore> cellCopies;
    uint32_t pageIndex = 0;
    bool dataIncluded = false;
    bool modified = false;
    GRect pageBounds;
    // The data sources' IDs in their order when the record was taken: those that stay through the
    // restore (the devices') and those read back take these places again.
    std::vector<uint32_t> sourceOrder;
    // Without data the data objects stay through the restore: their listener lists as they stood.
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> dataListeners;
};
