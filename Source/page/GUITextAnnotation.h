#pragma once
// A text annotation on a page (type 'Q'), subordinate to the object it comments on, with its arrowheads as
// its own subordinates. So far it carries the elements every page object has and makes its arrowheads.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUITextAnnotation : public GUIObject {
public:
    explicit GUITextAnnotation(GStdObject* parent);

    // Its own block holding the elements every page object writes.
    void WriteToXKDXStream(std::wostream& out) override;
    // A new arrowhead subordinate to this annotation; kind 0 is the first one.
    GUIObject* CreateNewArrowhead(int32_t kind);
};
