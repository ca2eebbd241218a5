#pragma once
// A text box on a page (type 'P'): styled text that shrinks to fit its box and is edited in place.
//
// GUI thread only.

#include "page/text/GUIText.h"

class GUITextEdit : public GUIText {
public:
    explicit GUITextEdit(GStdObject* parent);

    // Its own block: the page-object elements, then the text elements.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
};
