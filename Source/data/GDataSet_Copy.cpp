// Empty copies of other data sets' data objects, dropped data, and the data set's messages.
#include "data/GDataSet.h"

#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GFunctionModel.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

using CopyPairs = std::vector<std::pair<uint32_t, uint32_t>>; // (source ID, copy ID)

bool IsDerivedColumn(const GColumn* column) {
    return IsFromCalcColumnSource(column) || IsFromFFTSource(column) || IsFromHistogramSource(column);
}

// The copies of the eligible objects of the list, in order: data objects of other parents that are
// not derived columns.
CopyPairs CopySimilarDataObjects(GDataSet& target, const std::vector<uint32_t>& ids) {
    // Each copy stays paired with the ID it came from, since skipped objects shift positions. With
    // IDs 10, 11 and 12, where 11 is a calculated column, the result pairs 10 and 12 with their
    // copies.
    CopyPairs pairs;
    for (uint32_t id : ids) {
        // The cast gives null both for an ID without an object and for an object of another kind,
        // so stale IDs in the list are passed over. An object that already belongs to the target
        // is left out too.
        auto* source = dynamic_cast<GKRXData*>(GetObjectByID(id));
        if (source == nullptr || source->GetParent() == &target)
            continue;
        auto* sourceColumn = dynamic_cast<GColumn*>(source);
        if (sourceColumn != nullptr && IsDerivedColumn(sourceColumn))
            continue;
        // The undo step of a copy comes with the application controller's undo stack.
        GKRXData* copy = nullptr;
        if (sourceColumn != nullptr)
            copy = target.CreateColumn(source->m_name);
        else if (dynamic_cast<GFunctionModel*>(source) != nullptr)
            copy = target.AddNewFunctionModel(source->m_name);
        else
            continue;
        if (!Assert(copy != nullptr, "GDataSet", "AddNewSimilarDataObjects", __LINE__, L""))
            continue;
        // The name given at creation is held across Copy and set again afterwards, so the copy
        // keeps its own name whatever Copy does to it.
        const std::wstring uniqueName = copy->m_name;
        copy->Copy(source);
        copy->SetName(uniqueName, true);
        // Clearing has to follow Copy, or rows brought over from the source would stay in a copy
        // that is meant to be empty.
        copy->ClearData();
        pairs.emplace_back(id, copy->GetID());
    }
    return pairs;
}

} // namespace

// The list is input and output. Once something was copied it holds the IDs of the copies instead
// of the sources; when nothing was eligible it keeps the source IDs and the answer is still 0.
// Only a null list or a missing application object gives -1, so 0 alone does not prove that a copy
// was made.
int32_t GDataSet::AddNewSimilarDataObjects(std::vector<uint32_t>* ids, bool /*recordUndo*/) {
    if (ids == nullptr || GetObjectByID(kTypeAppBrain) == nullptr)
        return -1;
    const CopyPairs pairs = CopySimilarDataObjects(*this, *ids);
    if (!pairs.empty()) {
        ids->clear();
        for (const auto& pair : pairs)
            ids->push_back(pair.second);
    }
    return 0;
}

// True only when each child of the source got a copy. A source with four children, one of them an
// FFT column, yields three copies and false, and the three copies stay in this set. With copyCells
// off, the copies stay empty.
bool GDataSet::CopyColumnsFromDataSet(GDataSet* source, bool copyCells) {
    if (!Assert(source != nullptr, "GDataSet", "CopyColumnsFromDataSet", __LINE__, L""))
        return false;
    const std::vector<uint32_t> sourceIDs = source->GetChildIDVector();
    if (GetObjectByID(kTypeAppBrain) == nullptr)
        return false;
    const CopyPairs pairs = CopySimilarDataObjects(*this, sourceIDs);
    // Derived columns are never copied: a shorter result is an answer, not a broken invariant.
    const bool all = pairs.size() == sourceIDs.size();
    if (!all)
        GTRACE(L"Not every data object of the data set was copied");
    if (copyCells) {
        // Each copy takes the rows of its own source, whatever was left out before it.
        for (const auto& pair : pairs) {
            GColumn* from = source->GetColumn(pair.first);
            GColumn* to = GetColumn(pair.second);
            if (from == nullptr || to == nullptr)
                continue; // a function model
            // The cells are assigned directly, so whatever the column had cached about its old,
            // empty cells must be reset. The two sort fields follow the reset, so that it cannot
            // undo them.
            to->m_cells = from->m_cells;
            to->ResetCachedInfo();
            to->m_bCheckSorted = from->m_bCheckSorted;
            to->fSortDescents = from->fSortDescents;
        }
    }
    return all;
}

bool GDataSet::AcceptDragData(int32_t kind, const std::vector<uint32_t>* ids,
                              const GIntPoint& /*dropPoint*/) {
    // The selection is fetched before objects are added and the browser is rebuilt, because it is
    // sent back as the last step to restore what was selected.
    SDataBrowserSelection selection;
    SendAppMessage(kMsgAppGetSelection, &selection);
    if (kind != 2 || ids == nullptr)
        return false;
    std::vector<uint32_t> list;
    for (uint32_t id : *ids) {
        switch (GetObjectTypeFromID(id)) {
        case kTypeDataSet: {
            std::vector<uint32_t> children = GetObjectByID(id)->GetChildIDVector();
            list.insert(list.end(), children.begin(), children.end());
            break;
        }
        case kTypeFunctionModel:
        case kTypeDataColumn:
            list.push_back(id);
            break;
        default:
            break;
        }
    }
    // Objects that GetGData already finds here are taken out. If that empties the list, as when a
    // column is dropped on its own set, nothing is sent but the selection query and the drop is
    // refused.
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](uint32_t id) { return GetGData(id) != nullptr; }),
        list.end());
    bool taken = false;
    if (!list.empty()) {
        taken = AddNewSimilarDataObjects(&list, true) != -1;
        SendAppMessage(kMsgAppNewDataObjects, &list);
    }
    if (!taken)
        return false;
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    SendAppMessage(kMsgAppSetSelection, &selection);
    return true;
}

int32_t GDataSet::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        MessageToAllChildren(messageID, data, false);
        return 0;
    case kMsgGetDataSetName:
    case kMsgGetDataSetName2:
        if (Assert(data != nullptr, "GDataSet", "Message", __LINE__, L""))
            *static_cast<std::wstring*>(data) = m_setName;
        return 0;
    case kMsgAddSimilarDataObjects:
        if (Assert(data != nullptr, "GDataSet", "Message", __LINE__, L""))
            AddNewSimilarDataObjects(static_cast<std::vector<uint32_t>*>(data), true);
        return 0;
    case kMsgGetDataSetComments:
        if (Assert(data != nullptr, "GDataSet", "Message", __LINE__, L""))
            *static_cast<std::wstring*>(data) = m_comments;
        return 0;
    case kMsgFindObjectIDByName:
        if (Assert(data != nullptr, "GDataSet", "Message", __LINE__, L"")) {
            auto* record = static_cast<SObjectIDForName*>(data);
            // The set's own name wins over a child's equal name. Without a match m_id is left
            // untouched, so the caller's starting value is what signals that nothing was found.
            if (record->m_name == m_setName)
                record->m_id = GetID();
            else if (GKRXData* child = GetGDataByName(record->m_name))
                record->m_id = child->GetID();
        }
        return 0;
    case kMsgSetDataSetName:
        if (data == nullptr)
            return -1;
        SetName(std::wstring(*static_cast<std::wstring*>(data)));
        return 0;
    case kMsgWriteElement:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    // These two go to the base class alone; the default branch would also pass them on to the
    // children.
    case 564:
    case 566:
        return GStdObject::Message(messageID, data);
    default: {
        const int32_t answer = GStdObject::Message(messageID, data);
        // The children get the message only when the base class answered 0; any other answer ends
        // the search here.
        return answer != 0 ? answer : MessageToAllChildren(messageID, data, false);
    }
    }
}
