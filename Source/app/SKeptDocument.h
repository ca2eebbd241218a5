#pragma once
// The document as it stood before an open emptied it for another file: its markup without the
// columns' rows, the rows moved aside column by column, and what the markup does not hold (its file,
// name and state, the page shown, the undo history), so that an open that fails gives it back.

#include "app/SUndoRecord.h"
#include "core/GFileRef.h"
#include "core/GRect.h"
#include "data/GCellStore.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct SKeptDocument {
    std::wstring markup;
    std::vector<GCellStore> cells; // in the order of the columns below the data world
    GFileRef fileRef;
    std::wstring displayName;
    std::wstring buildDateTime;
    bool buildDateTimeSaved = false;
    bool modified = false;
    bool stationery = false;
    bool newDocument = false;
    bool automaticSetupAsNew = false;
    bool openedFromUserFile = false;
    // The blank document the program starts with before its first document is made (no file, no
    // data, nothing on its pages, unchanged): an open that fails gives the start's new document.
    bool blankStart = false;
    uint32_t pageIndex = 0;
    std::vector<GRect> pageBounds; // per page
    // The sensors the undo steps name by their IDs (a step sets each one's unit conversion).
    std::vector<uint32_t> sensorIDs;
    std::deque<SUndoRecord> undo;
    std::deque<SUndoRecord> redo;
};
