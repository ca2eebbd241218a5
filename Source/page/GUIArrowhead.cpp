// An arrowhead on a page (type ']'), subordinate to the object it points from. So far it carries the elements
// every page object has.
#include "page/GUIArrowhead.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GUIArrowhead::GUIArrowhead(GStdObject* parent) : GUIObject(kTypePageArrowHead, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIArrowhead::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageArrowhead, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageArrowhead, true);
}
