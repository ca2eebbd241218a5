#pragma once
// One run retrieved from a device, kept by the brain until it is placed in a document: the values
// of each column with the columns' descriptions, or a document file the device handed over instead.

#include "collect/brain/SRemoteColumnInfo.h"

#include "core/GFileRef.h"

#include <cstdint>
#include <string>
#include <vector>

struct STemporaryRemoteData {
    // One list per column, in column order.
    std::vector<std::vector<double>> m_values;
    // One record per column; at least as many as value lists.
    std::vector<SRemoteColumnInfo> m_columns;
    // The run's description, which goes into the data set's comments.
    std::wstring m_name;
    // The run's absolute start time (seconds since the epoch); 0 when the run has none.
    int64_t m_startTime = 0;
    // A document file the device handed over instead of columns; an empty path otherwise.
    GFileRef m_documentFile;
};
