// The commands on data sets and columns that reach the data world as messages, with the two it
// carries out itself: New Data Set and deleting the selected data sets and columns.
#include "data/GDataWorld.h"

#include "core/GKRXStream.h"
#include "core/GLongWork.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataFilterSource.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GSourceServer.h"
#include "data/OSClipboard.h"

#include <algorithm>

namespace {

enum : int32_t {
    kAppMsgColumnDeleting = 67, // data: uint32_t* the column's ID, before it goes
    kAppMsgDataChanged = 563,
    kBaseOnlyMsg1 = 564,
    kBaseOnlyMsg2 = 566,
};

bool Contains(const std::vector<std::wstring>& names, const std::wstring& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

int32_t GDataWorld::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDWDeleteAndRebuild:
        DeleteDataObjects(static_cast<std::vector<uint32_t>*>(data), true);
        SendMessageToID(kTypeDataBrowser, kMsgAppRebuildDataBrowser, nullptr);
        return 0;
    case kMsgDWDeleteDataObjects:
        DeleteDataObjects(static_cast<std::vector<uint32_t>*>(data));
        return 0;
    case kMsgDWNewDataSet: {
        GDataSet* set = NewDataSet();
        Assert(set != nullptr, "GDataWorld", "Message", __LINE__);
        if (data != nullptr)
            *static_cast<GDataSet**>(data) = set;
        return 0;
    }
    case kMsgDWNewDataSetUnchecked:
        NewDataSet();
        return 0;
    case kMsgDWNewManualColumn:
        NewManualColumn(static_cast<std::vector<uint32_t>*>(data));
        return 0;
    case kMsgDWNewCalculatedColumn:
        NewCalculatedColumn();
        return 0;
    case kMsgDWEditColumn:
        EditColumn(static_cast<uint32_t*>(data));
        return 0;
    case kMsgDWEditColumns:
        EditColumns(static_cast<std::vector<uint32_t>*>(data));
        return 0;
    case kMsgDWCopyDataObjects:
        return CopyDataObjects(static_cast<std::vector<uint32_t>*>(data));
    case kMsgDWPasteDataObjects: {
        std::wstring markup;
        if (!OSDataObjectsMarkupFromClipboard(markup))
            return -1;
        return DataObjectsFromTextMarkup(markup, GetStringByKey(L"IDSX_EDITPASTE"));
    }
    case kMsgDWTextExport:
    case kMsgDWGISExport:
    case kMsgDWCSVExport: {
        auto* stream = static_cast<GKRXStream*>(data);
        if (!Assert(stream != nullptr, "GDataWorld", "Message", __LINE__))
            return 0;
        if (messageID == kMsgDWGISExport) {
            GISExportDataSets(*stream);
            return 0;
        }
        // The rows are written in slices between which the window redraws; Cancel answers -1.
        try {
            const GLongWork::Slices slices(GetStringByKey(L"IDSX_LONG_WORK_EXPORTING"), 0);
            if (messageID == kMsgDWTextExport)
                TextExportDataSets(*stream);
            else
                CSVExportDataSets(*stream);
        } catch (const GLongWork::Cancelled&) {
            return -1;
        }
        return 0;
    }
    case kMsgDWSortDataSet:
        SortDataSet(static_cast<std::vector<uint32_t>*>(data));
        return 0;
    case kMsgDWEditDataSet:
        EditDataSet(static_cast<std::vector<uint32_t>*>(data));
        return 0;
    case kMsgDWClearAllData:
        HandleClearAllData();
        return 0;
    case kMsgDWHideDataSet:
    case kMsgDWShowDataSet:
        if (data != nullptr)
            ShowOrHideDataSet(*static_cast<std::wstring*>(data), messageID == kMsgDWShowDataSet, true);
        return 0;
    case kBaseOnlyMsg1:
    case kBaseOnlyMsg2:
        return GStdObject::Message(messageID, data);
    default: {
        const int32_t answer = GStdObject::Message(messageID, data);
        return answer != 0 ? answer : MessageToAllChildren(messageID, data, false);
    }
    }
}

GDataSet* GDataWorld::NewDataSet() {
    SDataBrowserSelection selection;
    SendAppMessage(kMsgAppGetSelection, &selection);

    const std::wstring undoName = GetStringByKey(L"IDSX_NEWDATASET");
    const std::vector<uint32_t> ordinary = GetVisibleDataSetIDs();
    const bool useDefault = GetDataHost().UseNewDataSetTemplate();
    if (!useDefault && !ordinary.empty()) {
        // A copy of the first ordinary data set's structure, under a new numbered name: its columns
        // are written as columns without rows, so that the copy costs nothing of the data it holds.
        const std::vector<uint32_t> source{ordinary.front()};
        GStdObject* first = FindChildByID(ordinary.front());
        bool noRows = true;
        if (first != nullptr)
            first->Message(kMsgStoreNoRows, &noRows);
        const std::wstring markup = DataObjectsToTextMarkup(source);
        noRows = false;
        if (first != nullptr)
            first->Message(kMsgStoreNoRows, &noRows);
        DataObjectsFromTextMarkup(markup, undoName);
    } else {
        GetDataHost().RecordUndo(undoName, true, false);
        NewDefaultDataSet();
    }

    GDataSet* set = GetChildCount() == 0 ? nullptr : dynamic_cast<GDataSet*>(GetChildList().back());
    if (set != nullptr) {
        set->m_bLatest = false;
        set->m_bAutoCreated = false;
        set->SetVisible(true);
        const int32_t setNumber = static_cast<int32_t>(GetChildCount()) - 1;
        int32_t columnNumber = 0;
        for (uint32_t id : set->GetColumnIDs(true)) {
            GColumn* column = set->GetColumn(id);
            if (column == nullptr)
                continue;
            column->DeleteRows(0, kNoRow);
            column->m_color = GetColumnColorForIndex(setNumber, columnNumber++);
            column->m_pointStyle = GetLeastUsedPointStyle();
            column->m_bUserEditable = true;
            column->m_bUserCreated = true;
            if (!IsFromCalcColumnSource(column) && !IsFromFFTSource(column) && !IsFromHistogramSource(column))
                column->m_bProtected = false;
            column->SetVisible(true);
        }
        selection.m_dataSetIDs.push_back(set->GetID());
        std::vector<uint32_t> newIDs{set->GetID()};
        SendAppMessage(kMsgAppNewDataObjects, &newIDs);
    }
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    SendAppMessage(kMsgAppSetSelection, &selection);
    return set;
}

void GDataWorld::DeleteDataObjects(const std::vector<uint32_t>* ids, bool byName) {
    if (ids == nullptr || ids->empty())
        return;

    // The permissive list offers a lone deletable data set too; it is used unless the selection would
    // take every deletable data set while no latest run exists, so that the last one stays.
    std::vector<std::wstring> names = GetDeletableDataSetNames(true);
    const std::vector<std::wstring> strict = GetDeletableDataSetNames(false);
    if (names.size() != strict.size()) {
        size_t selected = 0;
        for (uint32_t id : *ids)
            if (GDataSet* set = dynamic_cast<GDataSet*>(FindChildByID(id)))
                selected += Contains(names, set->m_setName) ? 1 : 0;
        if (selected == names.size())
            names = strict;
    }

    std::vector<uint32_t> doomed;
    for (uint32_t id : *ids) {
        if (auto* set = dynamic_cast<GDataSet*>(FindChildByID(id))) {
            if (Contains(names, set->m_setName))
                doomed.push_back(id);
            else
                MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_CANT_DELETE_DATASET"),
                                              GetStringByKey(L"IDSX_CANT_DELETE_DATASET_SUB"),
                                              set->m_setName));
            continue;
        }
        GColumn* column = GetColumnFromID(id);
        if (column == nullptr)
            continue;
        auto* parent = dynamic_cast<GDataSet*>(column->GetParent());
        if (!column->m_bAllowUserDelete)
            MessageBox(GetStringByKey(L"IDSX_CANT_DELETE_SENSOR_COLUMN"));
        else if (parent != nullptr && (parent->IsDeletable() || parent->m_bLatest))
            doomed.push_back(id);
        else
            MessageBox(GetStringByKey(L"IDSX_NO_DELETE_HISTOGRAM_FFT_COLUMN"));
    }
    if (doomed.empty())
        return;

    // Say what else goes before anything does. Chosen by name, the first column of each name is the
    // one chosen; its namesakes in other data sets go beyond the choice.
    std::vector<uint32_t> doomedColumns;
    std::vector<uint32_t> also;
    std::vector<std::wstring> namesSeen;
    for (uint32_t id : doomed) {
        if (auto* set = dynamic_cast<GDataSet*>(FindChildByID(id))) {
            for (uint32_t child : set->GetColumnIDs(true))
                doomedColumns.push_back(child);
            continue;
        }
        doomedColumns.push_back(id);
        const std::wstring& name = GetColumnFromID(id)->m_name;
        if (!Contains(namesSeen, name))
            namesSeen.push_back(name);
        else if (byName)
            also.push_back(id);
    }
    for (uint32_t id : GetColumnsComputedFrom(doomedColumns))
        also.push_back(id);
    if (!ConfirmChangingAlso(L"IDSX_DELETE_ALSO_DELETES", also))
        return;

    // A replay ends first, as before an import: its data sets have every row again, and no column
    // it replays goes from under it.
    GetDataHost().StopReplay();
    GetDataHost().RecordUndo(GetStringByKey(L"IDSX_EDITDELETE"), true, false);
    for (uint32_t id : doomed) {
        if (auto* set = dynamic_cast<GDataSet*>(FindChildByID(id))) {
            DeleteDataSet(set->m_setName, false);
            continue;
        }
        GColumn* column = GetColumnFromID(id);
        auto* parent = column != nullptr ? dynamic_cast<GDataSet*>(column->GetParent()) : nullptr;
        if (parent == nullptr)
            continue; // went with a data set deleted before it
        uint32_t columnID = id;
        SendAppMessage(kAppMsgColumnDeleting, &columnID);
        DeleteDataObjectInDataSet(parent->m_setName, column->m_name);
    }
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    SendAppMessage(kAppMsgDataChanged, nullptr);
    // What goes with the columns on the messages they posted (a spectrum's data set with its input)
    // is gone once those are delivered: the browser lists the data sets again after them.
    PostAsyncMessageNoData(kTypeDataBrowser, kMsgAppRebuildDataBrowser, "GDataWorld_Messages.cpp",
                           "DeleteDataObjects", __LINE__);
}

std::vector<uint32_t> GDataWorld::GetColumnsComputedFrom(const std::vector<uint32_t>& columnIDs) const {
    std::vector<uint32_t> going = columnIDs;
    std::vector<uint32_t> computed;
    GSourceServer* server = GetSourceServer();
    if (server == nullptr)
        return computed;
    // A computed column that goes takes the columns computed from it: repeat until none is added.
    for (bool added = true; added;) {
        added = false;
        for (GStdObject* child : server->GetChildList()) {
            auto* source = dynamic_cast<GDataFilterSource*>(child);
            if (source == nullptr)
                continue;
            bool fed = false;
            for (uint32_t input : source->GetInputIDs())
                fed = fed || std::find(going.begin(), going.end(), input) != going.end();
            if (!fed)
                continue;
            for (uint32_t output : source->GetOutputIDs()) {
                if (GetColumnFromID(output) == nullptr ||
                    std::find(going.begin(), going.end(), output) != going.end())
                    continue;
                going.push_back(output);
                computed.push_back(output);
                added = true;
            }
        }
    }
    return computed;
}

bool GDataWorld::ConfirmChangingAlso(const wchar_t* questionKey, const std::vector<uint32_t>& columnIDs) {
    std::wstring names;
    for (uint32_t id : columnIDs) {
        const GColumn* column = GetColumnFromID(id);
        if (column == nullptr)
            continue;
        names += names.empty() ? L"" : L", ";
        names += L"\"" + column->GetFullName() + L"\"";
    }
    if (names.empty())
        return true;
    return YesNo(ReplaceAllInString(GetStringByKey(questionKey), L"{COLUMNS}", names));
}
