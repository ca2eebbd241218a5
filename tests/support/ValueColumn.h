#pragma once
// A new column of the data set holding the values in order; NaN makes an empty cell.

#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <cmath>
#include <string>
#include <vector>

inline GColumn* AddValueColumn(GDataSet* set, const std::wstring& name, const std::vector<double>& values) {
    GColumn* column = set->AddNewColumn(name, name, L"", false, true);
    for (double value : values) {
        if (std::isnan(value))
            column->AppendEmptyNumber();
        else
            column->AppendValue(value);
    }
    return column;
}
