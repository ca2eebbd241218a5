#include "page/GTemporaryObjects.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GTemporaryObjects::GTemporaryObjects(GStdObject* parent) : GStdObject(kTypeTemporaryObjects, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}
