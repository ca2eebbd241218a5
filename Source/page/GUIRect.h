#pragma once
// A rectangle on a page (type 'R'). So far it carries the elements every page object has and draws its
// outline.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUIRect : public GUIObject {
public:
    explicit GUIRect(GStdObject* parent);

    // Its own block holding the elements every page object writes.
    void WriteToXKDXStream(std::wostream& out) override;
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.33, 0.33); }
    void XDrawSelf(GXDrawingContext& context) override;
};
