// Data-set management: the default and the empty data set, removing an unused default data set,
// showing and hiding, deleting by name, the options and sort dialogs, and deleting a data object by
// name. Each user-level operation records its undo step first and announces its effect.
#include "data/GDataWorld.h"

#include "core/GLongWork.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GCellStore.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/SDataSetDlgOptions.h"

namespace {

// Application messages of the data-set commands.
enum : int32_t {
    kAppMsgDataSetSorted = 34,
    kAppMsgColumnDeleting = 67,  // data: uint32_t* the column's ID, before it goes
    kAppMsgDataSetChanged = 102, // data: uint32_t* the data set's ID
    kAppMsgDataSetEdited = 120,
    kAppMsgViewsChanged = 261,
    kAppMsgDataChanged = 563,
    kAppMsgRedrawPage = 573,
};

void RecordUndo(const wchar_t* key) {
    GetDataHost().RecordUndo(GetStringByKey(key), true, false);
}

// One of the two default columns: its name, short name, default units, marker style and colour.
void MakeDefaultColumn(GDataSet* set, const wchar_t* nameKey, const wchar_t* shortNameKey, int32_t style,
                       int32_t columnNumber) {
    GColumn* column = set->CreateColumn(GetStringByKey(nameKey));
    if (column == nullptr)
        return;
    const std::wstring shortName = GetStringByKey(shortNameKey);
    if (column->m_shortName != shortName) {
        column->m_shortName = shortName;
        column->m_bModified = true;
    }
    column->SetUnits(GetStringByKey(L"IDSX_DEFAULT_UNITS"));
    column->m_pointStyle = style;
    column->m_color = GetColumnColorForIndex(0, columnNumber);
}

} // namespace

uint32_t GDataWorld::NewDefaultDataSet() {
    GDataSet* set = CreateDataSet(MakeUniqueDataSetName(std::wstring()));
    if (!Assert(set != nullptr, "GDataWorld", "NewDefaultDataSet", __LINE__))
        return 0;
    MakeDefaultColumn(set, L"IDSX_X", L"IDSX_SHORT_X", 9, 0);
    MakeDefaultColumn(set, L"IDSX_Y", L"IDSX_SHORT_Y", 8, 1);
    set->m_bAutoCreated = true;
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    return set->GetID();
}

uint32_t GDataWorld::NewEmptyDataSet() {
    GDataSet* set = CreateDataSet(MakeUniqueDataSetName(std::wstring()));
    if (!Assert(set != nullptr, "GDataWorld", "NewEmptyDataSet", __LINE__))
        return 0;
    return set->GetID();
}

bool GDataWorld::RemoveEmptyAutoCreatedDataSet() {
    for (GStdObject* child : GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr || !set->m_bAutoCreated || !set->IsDeletable() || !set->IsEmpty())
            continue;
        RemoveChildByID(set->GetID());
        delete set;
        return true;
    }
    return false;
}

void GDataWorld::ShowOrHideDataSet(const std::wstring& name, bool show, bool recordUndo) {
    GDataSet* set = GetDataSet(name);
    if (set == nullptr)
        return;
    if (recordUndo)
        RecordUndo(show ? L"IDSX_SHOW_DATASET" : L"IDSX_HIDE_DATASET");
    set->SetVisible(show);
    set->MessageToAllChildren(kMsgSetVisible, &show, true);
    NotifyDataSetChanged(set->GetID());
}

void GDataWorld::NotifyDataSetChanged(uint32_t dataSetID) {
    SendAppMessage(kAppMsgDataSetChanged, &dataSetID);
    SendAppMessage(kAppMsgViewsChanged, nullptr);
    SendAppMessage(kAppMsgRedrawPage, nullptr);
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
}

void GDataWorld::DeleteDataSet(const std::wstring& name, bool recordUndo) {
    if (recordUndo)
        RecordUndo(L"IDSX_DELETE_DATASETS");
    for (GStdObject* child : GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr || set->m_setName != name || !set->IsDeletable())
            continue;
        for (uint32_t columnID : set->GetChildIDsOfType(kTypeDataColumn))
            SendAppMessage(kAppMsgColumnDeleting, &columnID);
        uint32_t setID = set->GetID();
        RemoveChildByID(setID);
        delete set;
        SendAppMessage(kMsgDataSetDeleted, &setID);
        return;
    }
}

void GDataWorld::EditDataSet(const std::vector<uint32_t>* ids) {
    if (ids == nullptr || ids->empty())
        return;
    auto* set = dynamic_cast<GDataSet*>(GetObjectByID(ids->front()));
    if (set == nullptr)
        return;
    SDataSetOptions options = set->GetDataSetOptions();
    if (!OSDataSetOptionsDialog(options))
        return;
    if (!Assert(GetDataHost().RecordUndo(GetStringByKey(L"IDSX_EDITCURRENTDATASET"), true, false),
                "GDataWorld", "EditDataSet", __LINE__))
        return;
    set->SetDataSetOptions(options);
    for (GStdObject* child : set->GetChildList())
        child->Broadcast(kMsgObjectRead, set);
    NotifyDataSetChanged(set->GetID());
    SendAppMessage(kAppMsgDataSetEdited, nullptr);
    SendAppMessage(kAppMsgDataChanged, nullptr);
    GetDataHost().DiscardUndoIfUnchanged();
}

void GDataWorld::SortDataSet(const std::vector<uint32_t>* ids) {
    if (ids == nullptr || ids->empty())
        return;
    GDataSet* set = GetDataSetByID(ids->front());
    if (set == nullptr)
        return;
    const std::vector<uint32_t> columnIDs = set->GetColumnIDs(false);
    if (columnIDs.empty()) {
        MessageBox(GetStringByKey(L"IDSX_ALL_CALC_COLUMNS"));
        return;
    }
    SSortDataSetRecord record;
    record.m_dataSetName = set->m_setName;
    for (uint32_t id : columnIDs) {
        GColumn* column = set->GetColumn(id);
        if (Assert(column != nullptr, "GDataWorld", "SortDataSet", __LINE__))
            record.m_columnNames.push_back(column->m_name);
    }
    if (!OSSortDataSetDialog(&record))
        return;
    // The dialog may be confirmed without a column chosen: nothing to sort by, nothing changes.
    GColumn* key = set->GetColumnByName(record.m_sortColumnName);
    if (key == nullptr) {
        GTRACE(L"No sort column: " + record.m_sortColumnName);
        return;
    }
    // The order is found, and the rows of every column put in it, on a worker over copies that it
    // makes of the rows (nothing changes them while the work runs); the columns take them, with
    // their undo step, only once all are whole.
    std::vector<std::pair<uint32_t, const GCellStore*>> sources;
    for (uint32_t id : columnIDs)
        if (const GColumn* column = set->GetColumn(id))
            sources.emplace_back(id, &column->GetCells());
    const GCellStore* keyCells = &key->GetCells();
    const uint32_t setID = ids->front();
    const bool ascending = record.m_bAscending;
    std::vector<std::pair<uint32_t, GCellStore>> sorted;
    const GLongWork::Outcome outcome =
        GLongWork::Run(GetStringByKey(L"IDSX_LONG_WORK_SORTING"), [&](GLongWork::Progress& progress) {
            // The sort's comparisons come first, then one more share for each column moved.
            const uint64_t share = keyCells->size() + 1;
            const std::vector<uint32_t> order =
                GDataSet::SortOrder(*keyCells, ascending, [&](uint64_t done, uint64_t total) {
                    progress.CheckCancelled();
                    progress.SetTotal(total + share * sources.size());
                    progress.SetDone(done);
                });
            for (const auto& source : sources) {
                progress.CheckCancelled();
                GCellStore cells = *source.second;
                GColumn::ReorderCells(cells, order);
                sorted.emplace_back(source.first, std::move(cells));
                progress.Advance(share);
            }
        });
    if (outcome == GLongWork::Outcome::kFailed)
        MessageBox(GetStringByKey(L"IDSX_LONG_WORK_FAILED"));
    if (outcome != GLongWork::Outcome::kCompleted)
        return;
    // A set gone meanwhile is not sorted.
    set = GetDataSetByID(setID);
    if (set == nullptr)
        return;
    RecordUndo(L"IDSX_SORTDATASET");
    set->TakeReorderedRows(std::move(sorted));
    SendAppMessage(kAppMsgDataSetSorted, nullptr);
    // Rows already in order: no step to undo.
    GetDataHost().DiscardUndoIfUnchanged();
}

void GDataWorld::DeleteDataObjectInDataSet(const std::wstring& dataSetName, const std::wstring& objectName) {
    if (GDataSet* set = GetDataSet(dataSetName))
        set->DeleteDataObject(objectName);
}

void GDataWorld::DeleteDataObjectByQualifiedName(const std::wstring& name) {
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    const size_t at = separator.empty() ? std::wstring::npos : name.find(separator);
    if (at == std::wstring::npos)
        return;
    DeleteDataObjectInDataSet(name.substr(0, at), name.substr(at + separator.size()));
}
