#pragma once
// What the live test worlds of the data tests share: a listener that records the broadcasts it is
// sent (RecordingListener.h), columns added with numbers as their rows, and texts for resource keys
// the string files lack (KeyTextSupport.h).

#include "KeyTextSupport.h"
#include "RecordingListener.h"
#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <cstdint>
#include <string>
#include <vector>

// A column added to the data set without colour choice, with the given numbers as its rows.
inline GColumn* AddNumberColumn(GDataSet* set, const std::wstring& name, const std::vector<double>& values) {
    auto* column = new GColumn(set);
    column->SetName(name, false);
    for (double value : values)
        column->AppendValue(value);
    set->AddColumn(column, false);
    return column;
}
