// Clear All Data: in one undo step the data sets the user may delete go, the others lose their
// rows, and the latest run takes over the trace colours of the stored run it replaces.
#include "data/GDataWorld.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"

#include <algorithm>

namespace {

enum : int32_t {
    kColumnMsgOptionsChanged = 84, // broadcast by a column; data: the GColumn*
};

bool Contains(const std::vector<std::wstring>& names, const std::wstring& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

void GDataWorld::HandleClearAllData() {
    if (!Assert(GetDataHost().RecordUndo(GetStringByKey(L"IDSX_CLEARALLDATA"), true, false), "GDataWorld",
                "HandleClearAllData", __LINE__))
        return;

    std::vector<std::wstring> deletable = GetDeletableDataSetNames(false);
    const std::vector<uint32_t> childIDs = GetChildIDVector();
    // The colours of the stored run nearest the end of the list, in column order.
    std::vector<GXColor> savedColors;
    for (auto it = childIDs.rbegin(); it != childIDs.rend(); ++it) {
        auto* set = dynamic_cast<GDataSet*>(FindChildByID(*it));
        if (!Assert(set != nullptr, "GDataWorld", "HandleClearAllData", __LINE__))
            continue;
        const std::vector<uint32_t> columnIDs = set->GetColumnIDs(true);
        if (!Contains(deletable, set->m_setName)) {
            set->ClearAllColumns();
            for (uint32_t columnID : columnIDs) {
                GColumn* column = set->GetColumn(columnID);
                if (!Assert(column != nullptr, "GDataWorld", "HandleClearAllData", __LINE__))
                    continue;
                column->Broadcast(kMsgColumnDataChanged, column);
                column->m_lastDataCollectedMode = 0;
            }
            continue;
        }
        if (set->m_bStoredRun && savedColors.empty())
            for (uint32_t columnID : columnIDs)
                if (GColumn* column = set->GetColumn(columnID))
                    savedColors.push_back(column->m_color);
        DeleteDescendantByID(this, set->GetID());
        // With one data set gone, a lone remaining one may no longer be deletable.
        deletable = GetDeletableDataSetNames(false);
    }

    uint32_t latestID = GetLatestDataSetID();
    if (latestID != 0) {
        if (GDataSet* latest = GetDataSetByID(latestID)) {
            const std::vector<uint32_t> columnIDs = latest->GetColumnIDs(true);
            for (size_t k = 0; k < columnIDs.size() && k < savedColors.size(); ++k) {
                GColumn* column = latest->GetColumn(columnIDs[k]);
                if (!Assert(column != nullptr, "GDataWorld", "HandleClearAllData", __LINE__))
                    continue;
                column->m_color = savedColors[k];
                column->Broadcast(kColumnMsgOptionsChanged, column);
            }
        }
        SendAppMessage(kMsgDataSetDeleted, &latestID);
    }

    // Pages whose graphs all plot nothing get default columns on their last graph.
    GetDataHost().FillEmptyGraphs();

    // Pages delete the empty objects they made themselves and list their IDs; those pages arrange
    // what is left.
    std::vector<uint32_t> pageIDs;
    SendAppMessage(kMsgPageDeleteEmptyAutoCreated, &pageIDs);
    for (uint32_t pageID : RemoveDuplicateIDs(pageIDs))
        SendMessageToID(pageID, kMsgPageRequestAutoArrange, nullptr);

    SendMessageToID(kTypeDataBrowser, kMsgAppRebuildDataBrowser, nullptr);
}
