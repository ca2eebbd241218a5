// An animated display on a page (type 'O'). So far it holds the elements every page object has; it
// shows no column yet, so it counts as empty.
#include "page/GUIAnimatedMeter.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GUIAnimatedMeter::GUIAnimatedMeter(GStdObject* parent) : GUIObject(kTypePageAnimatedMeter, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIAnimatedMeter::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageAnimatedMeter, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageAnimatedMeter, true);
}
