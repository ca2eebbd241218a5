#pragma once
// A rectangle on a page (type 'R') filling its bounds, with an edge and an interior; it is transparent
// to the page when its interior is.
//
// GUI thread only.

#include "page/GUIObject.h"
#include "page/SGUIOvalAndRectDlgOptions.h"

class GUIRect : public GUIObject {
public:
    explicit GUIRect(GStdObject* parent);

    // Its own block: the page-object elements, EdgeThickness, EdgeColor, ContentColor and
    // ContentTransparent.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    bool GetTransparent() const override { return m_ContentTransparent; }
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.33, 0.33); }
    std::wstring GetRMBMenuName() const override;
    void XDrawSelf(GXDrawingContext& context) override;

    static SGUIOvalAndRectDlgOptions GetDefaultSGUIRectDlgOptions();
    SGUIOvalAndRectDlgOptions GetSGUIRectDlgOptions() const;
    void SetSGUIRectDlgOptions(const SGUIOvalAndRectDlgOptions& options);

    int32_t m_EdgeThickness = 3;
    GXColor m_EdgeColor;
    GXColor m_ContentColor;
    bool m_ContentTransparent = true;
};
