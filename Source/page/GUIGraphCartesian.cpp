// The Cartesian graph: its document block and its grid defaults.
#include "page/GUIGraphCartesian.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

// Sets a new graph's grid defaults and wraps the 2-D graph's document elements in a block of its
// own.
GUIGraphCartesian::GUIGraphCartesian(GStdObject* owner) : GUIGraph2D(kTypePageGraphCartesian, owner) {
    mMajorTickStyle = 1;
    mMajorTickColor = GetStandardColor(46);
    mMinorTickStyle = 0;
    mMinorTickColor = GetStandardColor(43);
    // The qualified call goes straight to GStdObject's handler, past any override in the classes
    // between.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIGraphCartesian::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageGraphCartesian, true);
    GUIGraph2D::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageGraphCartesian, true);
}
