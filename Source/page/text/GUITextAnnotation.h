#pragma once
// A text annotation on a page (type 'Q'): a small text box that hangs on another page object (its
// owner, as a rule a graph), sizes itself to its text, draws an optional edge and points at spots of
// its owner with arrowheads, its subordinates, drawing the pointer line from each to itself.
//
// GUI thread only.

#include "page/shapes/SGUIOvalAndRectDlgOptions.h"
#include "page/text/GUIText.h"
#include "page/text/SGUIArrowheadOptions.h"

#include <cstdint>

class GUIArrowhead;

struct SGUITextAnnotationDlgOptions {
    SGUITextDlgOptions m_text;
    bool m_bSetThickness = true;
    int32_t m_thickness = 1; // points; 0 the thinnest line
    bool m_bSetEdgeColor = true;
    GXColor m_edgeColor;
    bool m_bSetShowEdge = true;
    bool m_bShowEdge = true;
    bool m_bSetArrowheadCount = true;
    int32_t m_arrowheadCount = 0;
    SGUIArrowheadOptions m_arrowheads;
};

// The most arrowheads an annotation takes.
constexpr int32_t kMostArrowheads = 99;

class GUITextAnnotation : public GUIText {
public:
    explicit GUITextAnnotation(GStdObject* parent);

    static SGUITextAnnotationDlgOptions GetDefaultSGUITextAnnotationDlgOptions();
    SGUITextAnnotationDlgOptions GetSGUITextAnnotationDlgOptions() const;
    void SetSGUITextAnnotationDlgOptions(const SGUITextAnnotationDlgOptions& options);

    // ---- Arrowheads (GUITextAnnotation_Arrowheads.cpp).
    // A new arrowhead at spot n; its ID, 0 when none could be made.
    uint32_t CreateNewArrowhead(int32_t spot);
    void AddArrowheadObjectWithOffset(GUIArrowhead* arrowhead, int32_t spot);
    // Centres the arrowhead on spot n: during a time-based collection on a graph the current values
    // of the X column and the first other sensor column with a finite one; otherwise 0.5 right of the
    // bottom-right corner, 0.25 further right and down per spot. The spot is pulled inside the owner.
    void SetNextSpotForArrowhead(GUIArrowhead* arrowhead, int32_t spot);
    // New arrowheads at the next spots, or the last ones deleted, until there are count.
    void SetArrowheadCount(int32_t count);
    // Deletes the subordinate at the index (clamped to the last one); 1.
    int32_t DeleteArrowhead(int32_t index);
    // Deletes the arrowheads that point at the owner graph's right Y axis, keeping the others in order.
    void RightYAxisRemoved();
    // The middle of the edge of the bounds where a line towards the page point starts.
    GRealPoint GetPointerAttachPoint(const GRealPoint& point) const;
    void XDrawSubordinateData(GXDrawingContext& context) override;

    // ---- Page object.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    bool IsEnabledForMessage(int32_t messageID) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    bool CopiesTextToClipboard(int32_t count) const override { return count == 1; }
    bool CopiesPictureToClipboard(int32_t count) const override { return count != 1; }
    std::wstring GetRMBMenuName() const override;
    GRealPoint GetDefaultSize() const override { return GRealPoint(1.33, 0.33); }
    bool IsResizable() const override { return false; }
    bool ActivateLocalEdit(const std::wstring& text) override;
    void DeactivateLocalEdit(bool accept) override;
    void ResizeElementAreas(GXDrawingContext& context) override;
    void XDrawSelf(GXDrawingContext& context) override;

    bool m_ShowEdge = true;
    int32_t m_EdgeThickness = 1;
    GXColor m_EdgeColor;
};
