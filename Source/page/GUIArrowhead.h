#pragma once
// An arrowhead on a page (type ']'), subordinate to the object it points from. So far it carries the elements
// every page object has.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUIArrowhead : public GUIObject {
public:
    explicit GUIArrowhead(GStdObject* parent);

    // Its own block holding the elements every page object writes.
    void WriteToXKDXStream(std::wostream& out) override;
};
