#pragma once
// An animated display on a page (type 'O'). So far it holds the elements every page object has; it
// shows no column yet, so it counts as empty.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUIAnimatedMeter : public GUIObject {
public:
    explicit GUIAnimatedMeter(GStdObject* parent);

    // Its own block holding the elements every page object writes.
    void WriteToXKDXStream(std::wostream& out) override;
    bool IsEmpty() const override { return true; }
};
