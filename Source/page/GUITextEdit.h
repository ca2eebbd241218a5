#pragma once
// A text box on a page (type 'P'). So far it holds the elements every page object has and no text of
// its own, so it counts as empty.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUITextEdit : public GUIObject {
public:
    explicit GUITextEdit(GStdObject* parent);

    // Its own block holding the elements every page object writes.
    void WriteToXKDXStream(std::wostream& out) override;
    bool IsEmpty() const override { return true; }
};
