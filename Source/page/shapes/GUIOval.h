#pragma once
// An oval on a page (type 'S'), the ellipse filling its bounds, with an edge and an interior. It always
// counts as transparent to the page, since its corners show what lies below.
//
// GUI thread only.

#include "page/shapes/GUIShape.h"

class GUIOval : public GUIShape {
public:
    explicit GUIOval(GStdObject* parent);

    // Its own block: the page-object elements, EdgeThickness, EdgeColor, ContentColor and
    // ContentTransparent.
    void WriteToXKDXStream(std::wostream& out) override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    std::wstring GetRMBMenuName() const override;
    void XDrawSelf(GXDrawingContext& context) override;
    bool IsTransparent() const override { return true; }

    static SGUIOvalAndRectDlgOptions GetDefaultSGUIOvalDlgOptions();
    SGUIOvalAndRectDlgOptions GetSGUIOvalDlgOptions() const;
    void SetSGUIOvalDlgOptions(const SGUIOvalAndRectDlgOptions& options);
};
