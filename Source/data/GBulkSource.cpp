/*
 * Keeps the input and output lists of a source that computes whole columns, and turns messages
 * into calls of the subclass's FilterData. New inputs pass through AddDataObjectInputs, which has
 * the subclass make the output columns, announces them and queues the computation. Columns, data
 * sets and the owner graph are held by ID and looked up again at each use, so an object deleted
 * meanwhile is passed over. A source read from a document carries a mark that the first
 * BeginStoringOutputs takes, so that its first values can leave the graph's range alone.
 */
#include "data/GBulkSource.h"

#include "core/GFileIO.h"
#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GBinGraphSettings.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <algorithm>
#include <ostream>

namespace {

enum : int32_t {
    kMsgDataSetVisibilityChanged = 102, // data: uint32_t* the data set's ID
    kMsgOwnerAutoscale = 240,           // to the owning graph; data: int32_t* the autoscale kind
};

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Null when the ID has no object or one of another type. The type is compared before the cast.
GDataSet* LiveDataSet(uint32_t id) {
    GStdObject* object = GetObjectByID(id);
    if (!object || object->GetType() != kTypeDataSet)
        return nullptr;
    return dynamic_cast<GDataSet*>(object);
}

// Replaces in place, so the order of the IDs in the list stays the same.
void ReplaceID(std::vector<uint32_t>& ids, uint32_t oldID, uint32_t newID) {
    std::replace(ids.begin(), ids.end(), oldID, newID);
}

} // namespace

// The base handler is called by name, the same one StLowerBroadcastLevel uses, so the level raised
// here is the one that scope lowers and raises again.
GBulkSource::GBulkSource(int32_t type, GStdObject* parent) : GDataFilterSource(type, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GBulkSource::WriteToXKDXStream(std::wostream& out) {
    GStdObject::WriteToXKDXStream(out);
    WriteStartTag(out, kTagBulkSourceInIDs, false);
    out << IDVectorToString(m_inputIDs, true, false);
    WriteEndTag(out, kTagBulkSourceInIDs, false);
    WriteStartTag(out, kTagBulkSourceOutIDs, false);
    out << IDVectorToString(m_outputIDs, true, false);
    WriteEndTag(out, kTagBulkSourceOutIDs, false);
    WriteStartTag(out, kTagBulkSourceOutDataSetID, false);
    out << UnsignedLongToString(m_outputDataSetID);
    WriteEndTag(out, kTagBulkSourceOutDataSetID, false);
}

bool GBulkSource::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel quiet(this);
    switch (tag) {
    case kTagBulkSourceInIDs:
        m_inputIDs = ParseIDList(reader.GetTagContent(tag));
        return true;
    case kTagBulkSourceOutIDs:
        m_outputIDs = ParseIDList(reader.GetTagContent(tag));
        // Only this element sets the mark. It stays set until the first computation that stores
        // outputs.
        fReadFromDocument = true;
        return true;
    case kTagBulkSourceOutDataSetID: {
        // Zero and negative numbers both become 0, which means no output data set.
        int32_t id = StringToInt(reader.GetTagContent(tag));
        m_outputDataSetID = id > 0 ? static_cast<uint32_t>(id) : 0;
        return true;
    }
    default:
        return GDataFilterSource::ProcessTag(reader, tag);
    }
}

int32_t GBulkSource::Message(int32_t messageID, void* data) {
    // While held, these messages are dropped and not kept for later. Nothing is lost by that, as
    // resuming recomputes everything. Other messages, such as ID replacement and visibility, still
    // get through.
    if (fComputingHeld && messageID != kMsgBulkResumeComputing &&
        (messageID == kMsgFilterRecompute54 || messageID == kMsgFilterRecompute141 ||
         messageID == kMsgFilterInputReplaced || messageID == kMsgColumnDataChanged ||
         messageID == kMsgColumnRangeChanged || messageID == kMsgSourceGenerateData))
        return 0;
    switch (messageID) {
    case kMsgBulkHoldComputing:
        fComputingHeld = true;
        return 0;
    case kMsgBulkResumeComputing:
        // A resume without a hold before it computes nothing.
        if (fComputingHeld) {
            fComputingHeld = false;
            FilterData(nullptr);
        }
        return 0;
    case kMsgFilterRecompute54:
    case kMsgFilterRecompute141:
        FilterData(nullptr);
        return 0;
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    // The data must have been passed as a GStdObject pointer, since it comes back from void* as
    // one. Null data also recomputes everything.
    case kMsgFilterInputReplaced:
    case kMsgColumnDataChanged:
        // The sender: the changed column for 94, a data set for 92; anything but a column means all.
        FilterData(dynamic_cast<GColumn*>(static_cast<GStdObject*>(data)));
        return 0;
    // This message carries a column's ID, not the object. An ID whose column is gone gives null
    // and so recomputes everything, whereas a message without data is ignored.
    case kMsgColumnRangeChanged:
        if (data)
            FilterData(dynamic_cast<GColumn*>(GetObjectByID(*static_cast<const uint32_t*>(data))));
        return 0;
    case kMsgDataSetVisibilityChanged:
        if (data)
            FollowInputVisibility(*static_cast<const uint32_t*>(data));
        return 0;
    case kMsgBulkOutputDataSetID:
        if (data)
            *static_cast<uint32_t*>(data) = m_outputDataSetID;
        return 0;
    // The base class handles the pair first, then the source's own lists are brought up to date.
    // With the pair 12 and 57, an input read as 12 becomes 57.
    case kMsgReplaceListenerID:
        GDataFilterSource::Message(messageID, data);
        if (data) {
            const auto* pair = static_cast<const ObjectIDPair*>(data);
            RemapObjectID(pair->first, pair->second);
        }
        return 0;
    default:
        return GDataFilterSource::Message(messageID, data);
    }
}

void GBulkSource::DebugTrace() {
    GDataFilterSource::DebugTrace();
    Trace(L"");
}

void GBulkSource::RemapObjectID(uint32_t oldID, uint32_t newID) {
    // 0 marks a missing output data set. Without this test, a pair of 0 and 30 would give a source
    // without one the data set 30.
    if (oldID == 0)
        return;
    if (m_outputDataSetID == oldID)
        m_outputDataSetID = newID;
    ReplaceID(m_inputIDs, oldID, newID);
    ReplaceID(m_outputIDs, oldID, newID);
}

void GBulkSource::AddDataObjectInputs(const std::vector<uint32_t>& candidates) {
    GDataSet* dataSet = LiveDataSet(m_outputDataSetID);
    if (!dataSet)
        dataSet = CreateOutputDataSet();
    if (!dataSet)
        return;
    // The subclass fills separate lists, so the source's own lists stay as they were while
    // NewInputs runs.
    std::vector<uint32_t> accepted;
    std::vector<uint32_t> created;
    NewInputs(candidates, dataSet, accepted, created);
    m_outputIDs.insert(m_outputIDs.end(), created.begin(), created.end());
    m_inputIDs.insert(m_inputIDs.end(), accepted.begin(), accepted.end());
    // Stored before the early return, so a data set just made is used again by the next call even
    // when no output came of this one.
    m_outputDataSetID = dataSet->GetID();
    if (created.empty())
        return;
    SendAppMessage(kMsgAppNewDataObjects, &created);
    PostAsyncMessageNoData(GetID(), kMsgSourceGenerateData, __FILE__, __func__, __LINE__);
}

void GBulkSource::DeleteOutputColumns(uint32_t firstID, uint32_t secondID) {
    SendMessageToID(firstID, kMsgDeleteSelf, nullptr);
    SendMessageToID(secondID, kMsgDeleteSelf, nullptr);
    if (GDataSet* dataSet = LiveDataSet(m_outputDataSetID)) {
        // The two columns may still be listed, so they are left out of account: with outputs 8 and
        // 9, a data set holding 8 and 9, or nothing, is deleted, but one that also holds 12 stays.
        std::vector<uint32_t> held = dataSet->GetColumnIDs(true);
        bool onlyThese = std::all_of(held.begin(), held.end(),
                                     [=](uint32_t id) { return id == firstID || id == secondID; });
        if (onlyThese)
            dataSet->Message(kMsgDeleteSelf, nullptr);
    }
    const uint32_t ownerID = GetOwnerGraphID();
    const auto* owner = dynamic_cast<const GBinGraphSettings*>(GetObjectByID(ownerID));
    if (owner == nullptr)
        return;
    // The graph's deletion is queued: deleting it here would take this source with it (the page
    // deletes a graph's source along with the graph) while the source is still at work.
    PostAsyncMessageNoData(ownerID,
                           owner->ShowsColumnBesides(firstID, secondID) ? kMsgRedraw : kMsgDeleteSelf,
                           __FILE__, __func__, __LINE__);
}

void GBulkSource::RescaleOwnerGraph() {
    const uint32_t ownerID = GetOwnerGraphID();
    if (ownerID == 0)
        return;
    // The handler gets the address of this local variable, so the message must be sent at once and
    // never posted.
    int32_t kind = 5;
    SendMessageToID(ownerID, kMsgOwnerAutoscale, &kind);
    SendMessageToID(ownerID, kMsgRedraw, nullptr);
}

// True only when the mark was set and no pair with both columns present has rows: pairs with 0 and
// 10 rows give false. A pair missing a column is not counted. The mark is used up whatever the
// result, so a later computation gets false unless the lists are read again.
bool GBulkSource::BeginStoringOutputs(const std::vector<std::pair<uint32_t, uint32_t>>& outputs) {
    bool first = fReadFromDocument;
    fReadFromDocument = false;
    for (const auto& [one, other] : outputs) {
        const auto* a = dynamic_cast<const GColumn*>(GetObjectByID(one));
        const auto* b = dynamic_cast<const GColumn*>(GetObjectByID(other));
        if (a && b)
            first = first && a->GetNumRows() == 0 && b->GetNumRows() == 0;
    }
    fFillingAsRead = first;
    return first;
}

void GBulkSource::RedrawOwnerGraph() {
    if (const uint32_t ownerID = GetOwnerGraphID())
        SendMessageToID(ownerID, kMsgRedraw, nullptr);
}

void GBulkSource::ListenToInputs() {
    for (uint32_t id : m_inputIDs)
        if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)))
            column->AddListener(GetID());
}

// The input IDs are needed to stop listening, so they are cleared only afterwards. The data world
// gets the address of a local copy of the data set's ID, and the member is reset after the
// deletion.
void GBulkSource::RemoveAllInputsAndOutputs() {
    for (uint32_t id : m_inputIDs) {
        if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)))
            column->RemoveListener(GetID());
    }
    m_inputIDs.clear();
    for (uint32_t id : m_outputIDs)
        RemoveListener(id);
    uint32_t dataSetID = m_outputDataSetID;
    SendMessageToID(kTypeDataWorld, kMsgDeleteDescendant, &dataSetID);
    m_outputIDs.clear();
    m_outputDataSetID = 0;
}

// The first listener that is a histogram or spectrum graph is taken, so the order of the listeners
// decides if there are several.
uint32_t GBulkSource::GetOwnerGraphID() const {
    for (uint32_t id : GetListenerIDs()) {
        int32_t type = GetObjectTypeFromID(id);
        if (type == kTypePageGraphHistogram || type == kTypePageGraphFFT)
            return id;
    }
    return 0;
}

void GBulkSource::FollowInputVisibility(uint32_t dataSetID) {
    GDataSet* dataSet = LiveDataSet(dataSetID);
    if (!dataSet)
        return;
    const bool visible = dataSet->IsVisible();
    for (uint32_t id : dataSet->GetColumnIDs(true)) {
        if (!Contains(m_inputIDs, id))
            continue;
        // Asked for one input at a time, so outputs of inputs in other data sets are not touched.
        // An output without a parent is skipped, because the parent is shown or hidden along with
        // it.
        for (uint32_t outputID : GetOutputIDsForInputs({id})) {
            auto* output = dynamic_cast<GKRXData*>(GetObjectByID(outputID));
            if (!output || !output->GetParent())
                continue;
            output->SetVisible(visible);
            output->GetParent()->SetVisible(visible);
        }
    }
}
