// A rectangle on a page (type 'R'). So far it carries the elements every page object has and draws its
// outline.
#include "page/GUIRect.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "page/GXStPen.h"

GUIRect::GUIRect(GStdObject* parent) : GUIObject(kTypePageRectangle, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIRect::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageRectangle, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageRectangle, true);
}

void GUIRect::XDrawSelf(GXDrawingContext& context) {
    const GXColor black = GetStandardColor(46);
    GXStPen pen(context, black, 3.0 / 72.0, 1, GetStandardColor(41), true);
    pen.OSRectangle(GetBackgroundRect());
}
