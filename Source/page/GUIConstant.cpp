// A math-constant control on a page (type '^'). So far it holds the elements every page object has.
#include "page/GUIConstant.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GUIConstant::GUIConstant(GStdObject* parent) : GUIObject(kTypePageConstant, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIConstant::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageConstant, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageConstant, true);
}
