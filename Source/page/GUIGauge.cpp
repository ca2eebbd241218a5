// A gauge on a page (type 'N'). So far it holds the elements every page object has; it shows no
// column yet, so it counts as empty.
#include "page/GUIGauge.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GUIGauge::GUIGauge(GStdObject* parent) : GUIObject(kTypePageGauge, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIGauge::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageGauge, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageGauge, true);
}
