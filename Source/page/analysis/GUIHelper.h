#pragma once
// The base of every analysis box on a graph (examine readout, curve fit, statistics, integral,
// legend, ...): a small framed text box that is a subordinate of its graph, so that it moves and is
// deleted with it. It gives the title strip with its close and minimize squares, the frame and
// background, the content lines with the waiting line while the data is not ready, and the messages
// every box answers. A box cannot be resized by the mouse: its size is its content plus margins.
//
// GUI thread only.

#include "core/GRealPoint.h"
#include "page/GUIObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The areas every box adds to its page element.
extern const wchar_t* const kAreaHelperClose;
extern const wchar_t* const kAreaHelperMinimize;

// The place nearest the bounds, on a grid through them, that lies inside the area and covers none of
// the taken rectangles; the bounds themselves when they already do, or when there is no such place.
GRect NearestFreePlace(const GRect& bounds, const GRect& area, const std::vector<GRect>& taken);

class GUIHelper : public GUIObject {
public:
    GUIHelper(int32_t typeCode, GStdObject* parent);
    ~GUIHelper() override;

    // ---- Object operations.
    int32_t Message(int32_t messageID, void* data) override;
    // The bounds read are kept as read while the box is laid out again to them but for a rounding.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    void DebugTrace() override;
    bool IsResizable() const override { return false; }
    bool IsAutoArranged() const override { return false; }
    // A redraw, then the bounds set again unchanged (the areas follow).
    void OptionsChanged() override;
    // Each line of GetContentLines followed by "|", after the object's type name.
    std::wstring GetJAWSText() const override;

    // ---- Operations every kind of box may give.
    virtual void SetTextColor(uint16_t red, uint16_t green, uint16_t blue);
    // False shows the waiting line instead of the content.
    virtual bool IsDataReady() const { return true; }
    virtual void RebuildContent(const double* /*x*/) {}
    // The empty rectangle; boxes that place themselves do it here.
    virtual void SetInitialBounds();
    virtual void XDrawContent(GXDrawingContext& /*context*/) {}
    virtual bool CanMinimize() const { return false; }
    virtual bool IsMinimized() const { return false; }
    virtual void SetMinimized(bool /*minimized*/) {}

    // ---- Page-element operations.
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.5, 0.1); }
    // The content size: the widest content line plus the text's left margin, and the lines' height;
    // nothing without lines. Kinds with their own content measure it themselves.
    GRealPoint XComputeNewExtents(GXDrawingContext& context) override;
    // What the box adds to its content size: the right margin, the title strip and the text margins.
    GRealPoint GetExtentsPadding() const override;
    // Placed beside its graph as every subordinate is, then shifted into the graph's bounds (flush with
    // its right or bottom edge when larger), the offset following: a graph that shrinks or moves, and a
    // document whose offset lies outside, never leave the box off its graph. Laid out to the bounds
    // it was read with but for a rounding (its lines measured again, added to its place), it keeps
    // them to the last digit, until it is laid out elsewhere or to another size.
    void SetXBoundsForSubordinate(GXDrawingContext& context) override;
    std::wstring GetRMBMenuName() const override;
    void ResizeElementAreas(GXDrawingContext& context) override;
    // A press in the minimize square toggles the minimized state.
    void XMouseDown(const GXMouseEvent& event) override;
    void XDrawSelf(GXDrawingContext& context) override;

    // A copy of the content lines when the data is ready, else the one waiting line.
    std::vector<std::wstring> GetContentLines() const;
    // The content size no larger than the page holds with the box's margins: a line wider, or more
    // lines, than the page takes are cut at the box's edge. Unchanged off a page.
    GRealPoint KeepContentWithinPage(GRealPoint size) const;

    std::vector<std::wstring> mContentLines;

private:
    void PlaceWithinOwner(GXDrawingContext& context);

    bool fKeepsReadBounds = false;
    GRect fReadBounds;
};

// The default text size of an analysis box: below 10 unchanged, else 0.8 of it, truncated.
int32_t GetHelperTextSize(int32_t size);

// The shared lengths of the boxes, before platform scaling.
constexpr double kHelperTitleStripHeight = 0.16;
constexpr double kHelperTextTopMargin = 0.04;
constexpr double kHelperTextBottomMargin = 0.04;
constexpr double kHelperTextLeftMargin = 0.076;
constexpr double kHelperRightMargin = 0.03;
