// The columns a new graph may take by itself, and the word when there is none.
#include "page/graph/GraphDefaultColumns.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"

bool IsShownColumn(const GColumn* column) {
    return column != nullptr && column->IsVisible();
}

bool IsShownColumnOfNumbers(const GColumn* column) {
    return IsShownColumn(column) && column->GetDataType() == kColumnNumber && !column->IsTextColumn();
}

void TellNoColumnToPlot() {
    MessageBox(GetStringByKey(L"IDSX_NO_COLUMN_TO_PLOT"));
}
