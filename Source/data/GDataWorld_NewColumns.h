#pragma once
// What the commands that add columns to data sets share: each new column is shown as its data set is
// and gathered for the application; the application then hears of the new objects, and the data
// browser is rebuilt with them added to the selection.

#include "data/GDataSet.h"

#include <cstdint>
#include <functional>
#include <vector>

class GColumn;
class GStdObject;

class SNewColumns {
public:
    // A column just added to the data set.
    void Add(GColumn* column, const GDataSet* set);

    std::vector<uint32_t> m_newIDs;
    SDataBrowserSelection m_selection; // the application's, then the new columns
};

// Runs a command that adds columns: `command` adds them through the collector and answers whether it
// went through (false: cancelled). Running out of memory is reported and ends the command; the data
// browser is rebuilt and the selection set either way.
void RunNewColumnsCommand(GStdObject* world, const std::function<bool(SNewColumns&)>& command);
