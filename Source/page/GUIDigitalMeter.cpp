// A digital meter on a page (type 'L'). So far it holds the elements every page object has; it shows
// no column yet, so it counts as empty.
#include "page/GUIDigitalMeter.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GUIDigitalMeter::GUIDigitalMeter(GStdObject* parent) : GUIObject(kTypePageDigitalMeter, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIDigitalMeter::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageMeter, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageMeter, true);
}
