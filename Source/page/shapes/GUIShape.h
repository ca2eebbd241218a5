#pragma once
// What ovals and rectangles share: an edge (thickness in points, colour) and an interior (colour,
// transparency) kept as one options record, their messages, trace and document elements read.
// Each shape draws itself and writes its own block.
//
// GUI thread only.

#include "page/GUIObject.h"
#include "page/shapes/SGUIOvalAndRectDlgOptions.h"

class GUIShape : public GUIObject {
public:
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
    bool GetTransparent() const override { return m_ContentTransparent; }
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.33, 0.33); }

    int32_t m_EdgeThickness = 3;
    GXColor m_EdgeColor;
    GXColor m_ContentColor;
    bool m_ContentTransparent = true;

protected:
    // The defaults of a new shape: a 3-point edge in standard colour 46 over a transparent interior
    // of standard colour 41; the options start from them.
    GUIShape(int32_t typeCode, GStdObject* parent);
    static SGUIOvalAndRectDlgOptions GetDefaultShapeOptions(bool isRectangle);
    SGUIOvalAndRectDlgOptions GetShapeOptions(bool isRectangle) const;
    // Applies the entries whose flags are set; the thickness is held to 0..kLargestEdgeThickness.
    void SetShapeOptions(const SGUIOvalAndRectDlgOptions& options);
};
