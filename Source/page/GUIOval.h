#pragma once
// An oval on a page (type 'S'), the ellipse filling its bounds. So far it carries the elements every page
// object has and draws its outline; it always counts as transparent, since its corners show what lies below.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUIOval : public GUIObject {
public:
    explicit GUIOval(GStdObject* parent);

    // Its own block holding the elements every page object writes.
    void WriteToXKDXStream(std::wostream& out) override;
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.33, 0.33); }
    bool IsTransparent() const override { return true; }
    void XDrawSelf(GXDrawingContext& context) override;
};
