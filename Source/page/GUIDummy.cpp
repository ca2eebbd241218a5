// A placeholder on a page in the place of a movie, a picture or a photogate-distance box.
#include "page/GUIDummy.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GUIDummy::GUIDummy(int32_t typeCode, GStdObject* parent) : GUIObject(typeCode, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIDummy::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    const int32_t tag = GetType() == kTypePageQTMovie     ? kTagPageMovie
                        : GetType() == kTypePageQTPicture ? kTagPagePicture
                                                          : kTagPageHelperPhotoDistance;
    WriteStartTag(out, tag, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, tag, true);
}
