#pragma once
// An oval on a page (type 'S'), the ellipse filling its bounds, with an edge and an interior. It always
// counts as transparent to the page, since its corners show what lies below.
//
// GUI thread only.

#include "page/GUIObject.h"
#include "page/SGUIOvalAndRectDlgOptions.h"

class GUIOval : public GUIObject {
public:
    explicit GUIOval(GStdObject* parent);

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
    bool IsTransparent() const override { return true; }

    static SGUIOvalAndRectDlgOptions GetDefaultSGUIOvalDlgOptions();
    SGUIOvalAndRectDlgOptions GetSGUIOvalDlgOptions() const;
    void SetSGUIOvalDlgOptions(const SGUIOvalAndRectDlgOptions& options);

    int32_t m_EdgeThickness = 3;
    GXColor m_EdgeColor;
    GXColor m_ContentColor;
    bool m_ContentTransparent = true;
};
