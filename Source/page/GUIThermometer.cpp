// A thermometer on a page (type 'M'). So far it holds the elements every page object has; it shows
// no column yet, so it counts as empty.
#include "page/GUIThermometer.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GUIThermometer::GUIThermometer(GStdObject* parent) : GUIObject(kTypePageThermometer, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIThermometer::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageThermometer, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageThermometer, true);
}
