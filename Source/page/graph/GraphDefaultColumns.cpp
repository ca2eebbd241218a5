// The columns a new graph may take by itself, and the word when there is none.
#include "page/graph/GraphDefaultColumns.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

bool IsShownColumn(const GColumn* column) {
    return column != nullptr && column->IsVisible();
}

bool IsShownColumnOfNumbers(const GColumn* column) {
    return IsShownColumn(column) && column->GetDataType() == kColumnNumber && !column->IsTextColumn();
}

bool AnyShownDataSetHoldsAColumn(const GDataWorld& world) {
    for (GStdObject* child : world.GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child);
            set != nullptr && set->m_bShowInDataBrowser && !set->GetColumnIDs(true).empty())
            return true;
    return false;
}

void TellNoColumnToPlot() {
    MessageBox(GetStringByKey(L"IDSX_NO_COLUMN_TO_PLOT"));
}
