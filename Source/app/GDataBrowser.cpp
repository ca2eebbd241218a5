#include "app/GDataBrowser.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GDataBrowser::GDataBrowser(GStdObject* parent) : GStdObject(kTypeDataBrowser, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}
