/*
 * Turns change messages into recomputation for sources that derive columns from other columns, and
 * walks the links between such sources. Message sorts the incoming IDs: input changes end in
 * FilterData, ID queries fill the caller's vector, and deletions go to the derived class. The two
 * walkers go from an input ID to its column, and through the column's m_dataSourceID to the source
 * that computes it. Links are IDs looked up afresh at each step, so an object that is gone ends a
 * branch.
 */
#include "data/GDataFilterSource.h"

#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"

#include <algorithm>

namespace {

// A linear search, which keeps the callers' lists in insertion order.
bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The live column with the ID; null when the ID names no column.
GKRXData* LiveColumn(uint32_t id) {
    // The type check comes before the cast, so an ID naming some other kind of object also gives
    // null.
    GStdObject* object = GetObjectByID(id);
    if (!object || object->GetType() != kTypeDataColumn)
        return nullptr;
    return dynamic_cast<GKRXData*>(object);
}

// The live filter source that computes the column; null when none.
GDataFilterSource* SourceOfColumn(const GKRXData* column) {
    return dynamic_cast<GDataFilterSource*>(GetObjectByID(column->m_dataSourceID));
}

} // namespace

GDataFilterSource::GDataFilterSource(int32_t type, GStdObject* parent) : GDataSource(type, parent) {}

void GDataFilterSource::InputRangeChanged(void*) {
    FilterData(nullptr);
}

void GDataFilterSource::PrepareFilter() {}

int32_t GDataFilterSource::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgFilterRecompute54:
    case kMsgFilterInputReplaced:
    case kMsgColumnDataChanged:
    case kMsgFilterRecompute141:
    case kMsgSourceGenerateData:
    case kMsgFilterRecompute504:
        FilterData(nullptr);
        return 0;
    case kMsgColumnRangeChanged:
        if (data)
            InputRangeChanged(data);
        return 0;
    case kMsgFilterInputIDs:
        if (!data)
            return -1;
        *static_cast<std::vector<uint32_t>*>(data) = GetInputIDs();
        return 0;
    case kMsgFilterOutputIDs:
        if (!data)
            return -1;
        *static_cast<std::vector<uint32_t>*>(data) = GetOutputIDs();
        return 0;
    case kMsgObjectDeleted:
        if (data)
            DependentObjectDeleted(*static_cast<const uint32_t*>(data));
        return 0;
    default:
        return GDataSource::Message(messageID, data);
    }
}

void GDataFilterSource::DebugTrace() {
    GStdObject::DebugTrace();
    std::vector<uint32_t> inputs = GetInputIDs();
    std::vector<uint32_t> outputs = GetOutputIDs();
    Trace(L"    InputIDs: " + IDVectorToString(inputs, true, false) + L"    OutputIDs: " +
          IDVectorToString(outputs, true, false));
}

void GDataFilterSource::GetInputColumnIDs(std::vector<uint32_t>& ids, bool follow) {
    for (uint32_t id : GetInputIDs()) {
        GKRXData* column = LiveColumn(id);
        if (!column)
            continue;
        if (!Contains(ids, id))
            ids.push_back(id);
        if (!follow)
            continue;
        // Passing false ends the walk after one level, so a loop of sources cannot recurse here.
        // The source is followed even when its column's ID was already in the list.
        if (GDataFilterSource* source = SourceOfColumn(column))
            source->GetInputColumnIDs(ids, false);
    }
}

// The path is taken by value, so two branches that meet at the same source do not count as a loop.
// Example: the seed is {7}, source 20 reads column 5, and source 21 computes 5 from 7. The first
// call extends the path to {7, 20}, and the second finds 7 on it and returns false.
bool IsFreeOfCircularInputs(GDataFilterSource* source, std::vector<uint32_t> path) {
    if (!source)
        return true;
    const std::vector<uint32_t> inputs = source->GetInputIDs();
    for (uint32_t id : inputs) {
        if (Contains(path, id))
            return false;
    }
    // A source met again on its own chain closes a loop that does not pass the seed; walking on
    // would never end.
    if (Contains(path, source->GetID()))
        return false;
    path.push_back(source->GetID());
    bool result = true;
    for (uint32_t id : inputs) {
        GKRXData* column = LiveColumn(id);
        if (!column)
            continue;
        if (GDataFilterSource* next = SourceOfColumn(column)) {
            if (!IsFreeOfCircularInputs(next, path))
                result = false;
        }
    }
    return result;
}
