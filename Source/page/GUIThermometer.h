#pragma once
// A thermometer on a page (type 'M'). So far it holds the elements every page object has; it shows
// no column yet, so it counts as empty.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUIThermometer : public GUIObject {
public:
    explicit GUIThermometer(GStdObject* parent);

    // Its own block holding the elements every page object writes.
    void WriteToXKDXStream(std::wostream& out) override;
    bool IsEmpty() const override { return true; }
};
