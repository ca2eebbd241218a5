#pragma once
// A rectangle on a page (type 'R') filling its bounds, with an edge and an interior; it is transparent
// to the page when its interior is.
//
// GUI thread only.

#include "page/shapes/GUIShape.h"

class GUIRect : public GUIShape {
public:
    explicit GUIRect(GStdObject* parent);

    // Its own block: the page-object elements, EdgeThickness, EdgeColor, ContentColor and
    // ContentTransparent.
    void WriteToXKDXStream(std::wostream& out) override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    std::wstring GetRMBMenuName() const override;
    void XDrawSelf(GXDrawingContext& context) override;

    static SGUIOvalAndRectDlgOptions GetDefaultSGUIRectDlgOptions();
    SGUIOvalAndRectDlgOptions GetSGUIRectDlgOptions() const;
    void SetSGUIRectDlgOptions(const SGUIOvalAndRectDlgOptions& options);
};
