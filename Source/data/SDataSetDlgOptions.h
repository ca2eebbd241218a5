#pragma once
// The records the data world hands to the data-set dialogs, and the platform's dialog calls that run
// them. A dialog edits the caller's record and answers true only when the user confirmed with OK.
//
// GUI thread only.

#include "data/GDataSet.h"

#include <string>
#include <vector>

// The sort dialog's record: the data set's column names to choose from and the chosen key column.
struct SSortDataSetRecord {
    bool m_bAscending = true;                // in: the order offered first; out: the order chosen
    std::vector<std::wstring> m_columnNames; // the columns offered, in the data set's order
    std::wstring m_sortColumnName;           // out: the chosen key column; unchanged when none chosen
    std::wstring m_dataSetName;              // shown in the title
};

// The data-set options dialog (name, comments, hidden; creation time and source shown only).
bool OSDataSetOptionsDialog(SDataSetOptions& record);
// The sort dialog.
bool OSSortDataSetDialog(SSortDataSetRecord* record);
