/*
 * Supplies the default behaviour of data sources and turns the source messages into calls of
 * virtual methods, so that a sender needs only the object, not its class. A derived source
 * overrides the steps it supports, and other messages fall through to the base object. Apart from
 * that, a free function flattens a selection into the data objects it stands for.
 */
#include "data/GDataSource.h"

#include "core/GObjectTypes.h"
#include "core/OSServices.h"

#include <algorithm>

GDataSource::GDataSource(int32_t type, GStdObject* parent)
    : GStdObject(type, parent), m_creationTime(static_cast<int32_t>(OSGetCurrentTime())) {}

bool GDataSource::OSInitialize() {
    return false;
}

bool GDataSource::IsCollectionSource() const {
    return false;
}

bool GDataSource::IsDeviceSource() const {
    return false;
}

bool GDataSource::GenerateData(void*) {
    return false;
}

bool GDataSource::Stop() {
    return true;
}

// Succeeds by default, like Stop and PrepareUserRequest, so a source without settings does not
// report a failure.
bool GDataSource::Configure(void*) {
    return true;
}

bool GDataSource::PrepareUserRequest(void*) {
    return true;
}

// A failed preparation stops the request before any data is produced. GenerateData receives null,
// so an override of PrepareUserRequest must store whatever generation needs from the data.
bool GDataSource::UserGenerateData(void* data) {
    return PrepareUserRequest(data) && GenerateData(nullptr);
}

bool GDataSource::ImportFromFile(void*) {
    return false;
}

int32_t GDataSource::Message(int32_t messageID, void* data) {
    auto answer = [](bool ok) { return ok ? 0 : -1; };
    switch (messageID) {
    case kMsgSourceGenerateData:
        return answer(GenerateData(data));
    case kMsgSourceUserGenerateData:
        return answer(UserGenerateData(data));
    case kMsgSourceStop:
        Stop();
        return 0;
    case kMsgSourceConfigure:
        return answer(Configure(data));
    case kMsgSourcePrepareUserRequest:
        return answer(PrepareUserRequest(data));
    default:
        return GStdObject::Message(messageID, data);
    }
}

std::vector<uint32_t> ExpandDataSetIDs(const std::vector<uint32_t>* ids) {
    std::vector<uint32_t> result;
    if (!ids)
        return result;
    // The first occurrence fixes the position. If column 5 is selected ahead of its own set with
    // children 4 and 5, the result is 5, 4.
    auto add = [&result](uint32_t id) {
        if (std::find(result.begin(), result.end(), id) == result.end())
            result.push_back(id);
    };
    for (uint32_t id : *ids) {
        GStdObject* object = GetObjectByID(id);
        if (!object)
            continue;
        switch (object->GetType()) {
        case kTypeDataSet:
            for (GStdObject* child : object->GetChildList()) {
                if (child->GetType() == kTypeFunctionModel || child->GetType() == kTypeDataColumn)
                    add(child->GetID());
            }
            break;
        case kTypeFunctionModel:
        case kTypeDataColumn:
            add(id);
            break;
        default:
            break;
        }
    }
    return result;
}
