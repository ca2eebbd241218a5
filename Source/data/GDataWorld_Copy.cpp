// Copying data sets and columns: markup of their document elements for pasting inside the program,
// and the text export of the same selection for other programs.
#include "data/GDataWorld.h"

#include "core/GFileIO.h"
#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSServices.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataFilterSource.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/OSClipboard.h"

#include <algorithm>
#include <memory>
#include <new>
#include <sstream>

namespace {

// Puts a selection of data sets and columns on the clipboard in two forms. For the markup, the
// write flags of all data sets are switched off, those of the selection and the inputs it needs
// are switched on, each data set is asked to write itself, and the flags are switched on again.
// For the text, single columns are first gathered as copies in a temporary data set, which is
// removed after the export. CopyDataObjects runs the markup first and goes on to the text only
// when that succeeded.
const wchar_t* const kEndOfDataSetsText = L"End of DataSets and Columns";

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Message 37 to every data set; each passes it on to its children.
void SetWriteOnOfAllDataSets(GDataWorld* world, bool writeOn) {
    for (GStdObject* child : world->GetChildList())
        if (dynamic_cast<GDataSet*>(child) != nullptr)
            child->Message(kMsgSetWriteOn, &writeOn);
}

// The column's own ID, after the columns of its data set that its equation needs (through calculated
// columns among them) when a calculated-column source computes it.
std::vector<uint32_t> ColumnWithItsInputs(const GDataWorld* world, GColumn* column) {
    std::vector<uint32_t> ids;
    const bool derived =
        IsFromCalcColumnSource(column) || IsFromFFTSource(column) || IsFromHistogramSource(column);
    // The cast decides in the end: a derived column whose source is not a GCalcColumnSource yields
    // just its own ID. If the source reports 4 and 7 for column 9, the list is 4, 7, 9.
    if (derived && world->GetParentDataSet(column->GetID()) != nullptr)
        if (auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(column->m_dataSourceID)))
            source->GetRelativeDependentIDs(ids);
    ids.push_back(column->GetID());
    return ids;
}

// The document's identification text, escaped as the document writes it.
std::wstring DocumentFileID() {
    return CopyWithCharactersEscaped(GetDataHost().GetDocumentFileID(), true);
}

} // namespace

int32_t GDataWorld::DataObjectsToTextMarkup(const std::vector<uint32_t>& ids, std::wstring& markup) {
    // Every data set is asked to write further down, so these flags alone select what is copied.
    // They have to be cleared before the selection is marked.
    SetWriteOnOfAllDataSets(this, false);

    std::vector<uint32_t> collected;
    for (uint32_t id : ids) {
        auto* set = dynamic_cast<GDataSet*>(FindChildByID(id));
        if (set == nullptr)
            continue;
        bool on = true;
        // The message reaches the children too, so a selected data set is written whole.
        set->Message(kMsgSetWriteOn, &on);
        const std::vector<uint32_t> children = set->GetChildIDVector();
        collected.insert(collected.end(), children.begin(), children.end());
    }
    for (uint32_t id : ids) {
        // Data sets were dealt with in the first loop; this one handles columns selected on their
        // own.
        if (dynamic_cast<GDataSet*>(FindChildByID(id)) != nullptr)
            continue;
        auto* column = dynamic_cast<GColumn*>(FindDescendantByID(this, id));
        if (column == nullptr)
            continue;
        // Inputs are marked even when the user did not select them, since the pasted equation
        // would otherwise refer to columns that are not there.
        for (uint32_t needed : ColumnWithItsInputs(this, column)) {
            collected.push_back(needed);
            auto* neededColumn = dynamic_cast<GColumn*>(FindDescendantByID(this, needed));
            GDataSet* set = neededColumn != nullptr ? GetParentDataSet(needed) : nullptr;
            if (set == nullptr)
                continue;
            neededColumn->SetWriteOn(true);
            // Set directly and not by message, which would switch on the other columns of the data
            // set as well. The data set itself must be on, as its columns are written through it.
            set->SetWriteOn(true);
        }
    }

    // A source ID of 0 means the column has none. Several columns can share a source, and a column
    // can be collected twice, so duplicates are removed to write each source once.
    std::vector<uint32_t> sourceIDs;
    for (uint32_t id : collected)
        if (auto* column = dynamic_cast<GColumn*>(FindDescendantByID(this, id)))
            if (column->m_dataSourceID != 0)
                sourceIDs.push_back(column->m_dataSourceID);
    sourceIDs = RemoveDuplicateIDs(sourceIDs);

    std::wostringstream out;
    WriteStartTag(out, kTagFileIDString, false);
    out << DocumentFileID();
    WriteEndTag(out, kTagFileIDString, false);
    for (GStdObject* child : GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child))
            set->WriteToXKDXStream(out);
    // The stop element divides the data sets from the sources, which follow it.
    WriteStartTag(out, kTagStop, false);
    out << kEndOfDataSetsText;
    WriteEndTag(out, kTagStop, false);
    for (uint32_t id : sourceIDs)
        if (auto* source = dynamic_cast<GDataFilterSource*>(GetObjectByID(id)))
            source->WriteToXKDXStream(out);

    // Switches everything on, selected or not. Flags left off would cut data sets out of the next
    // write that heeds them.
    SetWriteOnOfAllDataSets(this, true);
    markup = out.str();
    return 0;
}

std::wstring GDataWorld::DataObjectsToTextMarkup(const std::vector<uint32_t>& ids) {
    std::wstring markup;
    DataObjectsToTextMarkup(ids, markup);
    return markup;
}

int32_t GDataWorld::DataObjectsToTextExport(const std::vector<uint32_t>& ids) {
    std::vector<uint32_t> dataSetIDs;
    for (uint32_t id : ids)
        if (GetObjectTypeFromID(id) == kTypeDataSet)
            dataSetIDs.push_back(id);
    // Columns whose data set is selected too are left out, or they would be exported twice. With
    // data set 5, its column 6 and column 9 from elsewhere selected, the data sets are {5} and the
    // loose IDs {9}.
    std::vector<uint32_t> looseIDs;
    for (uint32_t id : ids) {
        GStdObject* object = GetObjectByID(id);
        if (object != nullptr && object->GetType() != kTypeDataSet &&
            !Contains(dataSetIDs, GetParentID(object)))
            looseIDs.push_back(id);
    }

    GStdObject* holder = GetObjectByID(kTypeTemporaryObjects);
    Assert(holder != nullptr, "GDataWorld", "DataObjectsToTextExport", __LINE__, L"");

    // The loose columns travel together in one temporary data set that broadcasts nothing. Without
    // the holder the set stays here for the call.
    std::unique_ptr<GDataSet> unheld;
    uint32_t temporaryID = 0;
    if (!looseIDs.empty()) {
        std::unique_ptr<GDataSet> set;
        try {
            // Room is made beforehand so that push_back below cannot throw once the holder owns
            // the set; the handler would then clear the ID needed to delete it.
            dataSetIDs.reserve(dataSetIDs.size() + 1);
            set = std::make_unique<GDataSet>(this);
            for (uint32_t id : looseIDs) {
                auto* original = dynamic_cast<GColumn*>(GetObjectByID(id));
                if (original == nullptr)
                    continue;
                // The copy belongs to this pointer until the set has taken it, so the skips above
                // the release delete whatever was made.
                std::unique_ptr<GStdObject> made(NewDataObjectOfType(kTypeDataColumn, set.get()));
                auto* copy = dynamic_cast<GColumn*>(made.get());
                if (copy == nullptr)
                    continue;
                copy->Copy(original);
                set->AddGData(copy);
                made.release();
            }
            set->GStdObject::Message(kMsgLowerBroadcastLevel, nullptr);
            // Read now, because the pointer is empty after release() or the move.
            const uint32_t id = set->GetID();
            if (holder != nullptr && holder->InsertObject(set.get()))
                set.release();
            else
                unheld = std::move(set);
            temporaryID = id;
            dataSetIDs.push_back(id);
        } catch (const std::bad_alloc&) {
            set.reset();
            temporaryID = 0;
            OSHandleBadAllocObject();
            MessageBox(GetStringByKey(L"IDSX_NOT_ENOUGH_MEMORY"));
        }
    }

    std::wostringstream text;
    TextExportDataSets(text, &dataSetIDs);
    const bool taken = OSTextDataToClipboard(text.str(), false);

    // Only a set that the holder took is deleted by ID. An unheld one is destroyed with its
    // unique_ptr at the return, after the text has been written.
    if (temporaryID != 0 && unheld == nullptr)
        DeleteDescendantByID(holder, temporaryID);
    return taken ? 0 : -1;
}

int32_t GDataWorld::CopyDataObjects(const std::vector<uint32_t>* ids) {
    // A missing list is an error, while an empty one counts as done and leaves the clipboard as it
    // was.
    if (ids == nullptr)
        return -1;
    if (ids->empty())
        return 0;
    if (!OSDataObjectsMarkupToClipboard(DataObjectsToTextMarkup(*ids)))
        return -1;
    return DataObjectsToTextExport(*ids);
}
