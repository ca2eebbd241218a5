// A text box on a page (type 'P'): its document block, messages and trace.
#include "page/text/GUITextEdit.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"

// Gives the text box its own document block and leaves the rest to GUIText and GUIObject. A
// kMsgTextWrite message brings the stream to WriteToXKDXStream, which, if writing is on, puts
// everything between one start and end kTagPageText tag. ProcessTag passes each tag it is given on
// to GUIText.
GUITextEdit::GUITextEdit(GStdObject* parent) : GUIText(kTypePageText, parent, 1) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUITextEdit::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageText, true);
    GUIObject::WriteToXKDXStream(out);
    WriteTextElements(out, m_makeAllTextVisible);
    WriteEndTag(out, kTagPageText, true);
}

bool GUITextEdit::ProcessTag(GFileIO& reader, int32_t tag) {
    return GUIText::ProcessTag(reader, tag);
}

int32_t GUITextEdit::Message(int32_t messageID, void* data) {
    // The message ends here with 0 even when no stream comes with it, so GUIText does not see it.
    if (messageID == kMsgTextWrite) {
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    }
    return GUIText::Message(messageID, data);
}

void GUITextEdit::DebugTrace() {
    GUIObject::DebugTrace();
    Trace(L"    TextEdit: \r");
}
