#pragma once
// An arrowhead on a page (type ']'), subordinate to the text annotation that points at its
// grandparent (the annotated object). It keeps an anchor on the grandparent, a data point of a graph
// (X and the left or right Y axis) or fractions of any other object's bounds, and is re-placed on it
// whenever the grandparent moves, resizes, rescales or changes; dragged by the user, it takes its new
// centre as the anchor. It draws a filled head pointing away from its annotation (pointer type 1).
//
// GUI thread only.

#include "page/GUIObject.h"
#include "page/text/SGUIArrowheadOptions.h"

#include <cstdint>

// Messages an arrowhead handles besides those of every page object.
enum : int32_t {
    kMsgArrowUnitsChanged = 330, // data: the SUnitConversionRequest* of the column's units change
    kMsgArrowPageScaled = 616,   // no data: the page was rescaled; the arrowhead re-places itself
};

class GUIArrowhead : public GUIObject {
public:
    explicit GUIArrowhead(GStdObject* parent);
    ~GUIArrowhead() override;

    // Its own block: the page-object elements, ArrowAnchorPoint, ArrowMoveWithParent (always 0),
    // ArrowRightYAxis and ArrowPointerType.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    bool MovesWithOwner() const override { return false; }
    bool IsLayoutObject() const override { return false; }
    bool IsResizable() const override { return false; }
    // A centre moving out of the grandparent's bounds is refused while the current one lies inside.
    void SetXBounds(const GRect& bounds) override;
    void XBoundsChangedByMouse(const GRect& oldBounds, const GRect& newBounds) override;
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.33, 0.33); }
    std::wstring GetRMBMenuName() const override;
    bool IsCachedBitmapStale() const override { return true; }
    void XDrawSelf(GXDrawingContext& context) override;

    // The owner's owner as a page object; with mustExist a missing one is reported.
    GUIObject* GetGrandParent(bool mustExist) const;
    SGUIArrowheadOptions GetSGUIArrowheadOptions() const;
    void SetSGUIArrowheadOptions(const SGUIArrowheadOptions& options);
    static SGUIArrowheadOptions GetDefaultSGUIArrowheadOptions();
    // The anchor from a page point of the grandparent; false (anchor unchanged) when refused.
    bool SetAnchorFromPagePoint(const GRealPoint& point);
    // Centres the arrowhead on its anchor.
    void Replace();
    // Moves the head so that its centre is at the page point; a point within rounding of the
    // centre leaves it where it is.
    void CentreOn(const GRealPoint& target);

    double m_AnchorX = 0.0;
    double m_AnchorY = 0.0;
    bool m_RightYAxis = false;
    int32_t m_PointerType = 0;
};
