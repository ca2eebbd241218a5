#pragma once
// Lowers an object's broadcast level for the life of the scope. The base handler is called directly,
// so an object that answers the level messages itself (or offers them to others) is lowered all the
// same.

#include "core/GMessageIDs.h"
#include "core/GStdObject.h"

class StLowerBroadcastLevel {
public:
    explicit StLowerBroadcastLevel(GStdObject* object) : fObject(object) {
        fObject->GStdObject::Message(kMsgLowerBroadcastLevel, nullptr);
    }
    ~StLowerBroadcastLevel() { fObject->GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr); }
    StLowerBroadcastLevel(const StLowerBroadcastLevel&) = delete;
    StLowerBroadcastLevel& operator=(const StLowerBroadcastLevel&) = delete;

private:
    GStdObject* fObject;
};
