// An oval on a page (type 'S'), the ellipse filling its bounds. So far it carries the elements every page
// object has and draws its outline; it always counts as transparent, since its corners show what lies below.
#include "page/GUIOval.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "page/GXStPen.h"

GUIOval::GUIOval(GStdObject* parent) : GUIObject(kTypePageOval, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIOval::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageOval, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageOval, true);
}

void GUIOval::XDrawSelf(GXDrawingContext& context) {
    const GXColor black = GetStandardColor(46);
    GXStPen pen(context, black, 3.0 / 72.0, 1, GetStandardColor(41), true);
    pen.OSOval(GetBackgroundRect());
}
