#pragma once
// A digital meter on a page (type 'L'). So far it holds the elements every page object has; it shows
// no column yet, so it counts as empty.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUIDigitalMeter : public GUIObject {
public:
    explicit GUIDigitalMeter(GStdObject* parent);

    // Its own block holding the elements every page object writes.
    void WriteToXKDXStream(std::wostream& out) override;
    bool IsEmpty() const override { return true; }
};
