// A text box on a page (type 'P'). So far it holds the elements every page object has and no text of
// its own, so it counts as empty.
#include "page/GUITextEdit.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GUITextEdit::GUITextEdit(GStdObject* parent) : GUIObject(kTypePageText, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUITextEdit::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageText, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageText, true);
}
