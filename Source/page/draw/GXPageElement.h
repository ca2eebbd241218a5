#pragma once
// The geometry and interaction half of every page object: its bounds on the page, its named hot
// areas, moving and resizing with the mouse, the re-placement of a subordinate next to its owner,
// the conversion between page and element coordinates, and the two-layer drawing (a cached
// off-screen picture redrawn only when stale, and an overlay drawn at every paint). GUIObject joins
// it to the object model; every GXPageElement is a GUIObject.
//
// Lengths are page units (inches). GUI thread only.

#include "core/GRealPoint.h"
#include "core/GRect.h"
#include "page/draw/GXDrawingContextClient.h"
#include "page/draw/GXElementArea.h"
#include "page/draw/GXMouseResponder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct GDragInfo;
class GPage;
struct SPlatformMenu;
class GUIObject;
class GXDrawingContext;
class GXOffscreenImage;

// A choice in a pop-up menu an element showed: what the menu was about (an axis, say) and the
// index of the entry chosen, counted from 0.
struct SPopupSelection {
    int32_t subject = 0;
    int32_t index = -1;
};

class GXPageElement : public GXMouseResponder, public GXDrawingContextClient {
public:
    GXPageElement();
    ~GXPageElement() override;
    GXPageElement(const GXPageElement&) = delete;
    GXPageElement& operator=(const GXPageElement&) = delete;

    // ---- Mouse.
    // Fills in the area, cursor and mouse mode and hands the event to the element's page.
    void XHandleMouseEvent(const GXMouseEvent& event) override;
    virtual void SetMouseDown(bool down) { fMouseDown = down; }
    bool IsMouseDown() const { return fMouseDown; }
    virtual void XMouseDown(const GXMouseEvent& /*event*/) {}
    virtual int32_t XMouseMoveWhileDown(const GXMouseEvent& /*event*/, const GRealPoint& /*point*/,
                                        const GRealPoint& /*start*/, bool /*firstMove*/) {
        return 9;
    }
    virtual void XMouseUp(const GXMouseEvent& /*event*/, const GRealPoint& /*point*/,
                          const GRealPoint& /*start*/) {}
    virtual int32_t XGetCursorType(const GXMouseEvent& /*event*/) { return 0; }
    virtual void XMouseHover() {}
    virtual std::wstring GetToolTipForArea(const GXMouseEvent& event);

    // ---- Bounds.
    GRect GetXBounds() const override { return m_bounds; }
    // Non-finite edges are reported and leave the bounds as they were. A size change (in device
    // units on the current page) or a transparent element makes the cached picture stale.
    void SetXBounds(const GRect& bounds) override;
    virtual void XBoundsChangedByMouse(const GRect& /*oldBounds*/, const GRect& /*newBounds*/) {}
    // Normalised; with enforce, grown about its centre to at least GetMinimumSize.
    virtual void SetXBoundsAtLeastMinimum(const GRect& bounds, bool enforce);
    // Width (x) and height (y).
    virtual GRealPoint GetMinimumSize() const { return GRealPoint(0.1, 0.1); }
    virtual bool IsUndersized() const;
    virtual bool IsOversized() const;
    virtual bool UsesDrawingScale() const { return false; }
    virtual double GetDrawingScale() const { return 1.0; }
    virtual GRect GetDrawingBounds() const { return GetXBounds(); }
    // Shifts the element into its page (right and bottom edges win for an element larger than it).
    void ConstrainToPage();
    // One step of a mouse drag of the selection: mode -1 moves, 0 to 7 resize by a handle.
    void XMoveOrResizeInMouseEvent(int32_t mouseMode, double dx, double dy, bool keepAspect);
    // A subordinate takes its place next to its owner.
    virtual void SetXBoundsForSubordinate(GXDrawingContext& context);
    // Width (x) and height (y) the element wants; the bounds' by default.
    virtual GRealPoint XComputeNewExtents(GXDrawingContext& context);
    virtual GRealPoint GetExtentsPadding() const { return GRealPoint(); }
    const GRealPoint& GetSubordinateOffset() const { return fSubordinateOffset; }
    void SetSubordinateOffset(const GRealPoint& offset) { fSubordinateOffset = offset; }
    // The size the last placement next to the owner gave the element (its extents with their padding).
    const GRealPoint& GetSubordinateSize() const { return fSubordinateSize; }
    const GRealPoint& GetHoverPoint() const { return fHoverPoint; }
    void SetHoverPoint(const GRealPoint& point) { fHoverPoint = point; }

    // ---- Areas (element coordinates).
    void CreateStandardElementAreas();
    virtual void ResizeElementAreas(GXDrawingContext& context);
    virtual double GetHandleSize() const;
    // The area under the point: the lowest priority wins, then the name first in order;
    // "GXE_Background" when none contains it.
    std::wstring FindAreaAtPoint(const GRealPoint& elementPoint) const;
    // The same over the areas a drag has given a drop operation (drop kind not 0); empty when none.
    std::wstring FindDropAreaAtPoint(const GRealPoint& elementPoint) const;
    // Every drag kind some area accepts, each once, in the order of the areas' names.
    std::vector<int32_t> GetAcceptedDragKinds() const;
    // The area of the name; a missing name is added with the defaults.
    GXElementArea& GetArea(const std::wstring& name);
    bool HasArea(const std::wstring& name) const { return FindArea(name) != nullptr; }
    void SetArea(const std::wstring& name, const GXElementArea& area) { GetArea(name) = area; }
    GRect GetBackgroundRect() const;

    GRealPoint PageToLocalPoint(const GRealPoint& point) const;
    GRealPoint LocalToPagePoint(const GRealPoint& point) const;
    GRect PageRectToLocal(const GRect& rect) const;
    GRect LocalRectToPage(const GRect& rect) const;

    // ---- Drawing.
    // Redraws the cached picture when stale, paints it, then the overlay (subordinates' data, the
    // drop area, and the selection band and handles of a selected element). An element that keeps
    // no picture draws itself straight onto the context instead.
    void XDraw(GXDrawingContext& context) override;
    // Draws the element into a new picture of its device size, replacing the one it had.
    void OSBuildOffscreenBitmap(GXDrawingContext& context);
    // Paints the picture at the element's place; nothing without one.
    void OS_XDrawFromOffscreenBitmap(GXDrawingContext& context);
    // The element drawn straight onto the context at its place, clipped to its bounds.
    void OSDrawUncached(GXDrawingContext& context);
    // The overlay, in element coordinates.
    void OSDrawAfterCachedBitmap(GXDrawingContext& context);
    void OSReleaseOffscreenBitmap() { fCachedImage.reset(); }
    // Whether the element keeps a picture of itself (on by default).
    bool KeepsCachedBitmap() const { return fKeepsCachedBitmap; }
    void SetKeepsCachedBitmap(bool keeps);
    virtual void XDrawSelf(GXDrawingContext& /*context*/) {}
    virtual void XDrawAfterCachedBitmap(GXDrawingContext& context);
    virtual void XDrawSubordinateData(GXDrawingContext& /*context*/) {}
    virtual void XDrawCurrentArea(GXDrawingContext& context);
    void XDrawBounds(GXDrawingContext& context);
    virtual bool IsCachedBitmapStale() const { return fStale; }
    void SetCachedBitmapStale() { fStale = true; }
    // Only the area (element coordinates) of the picture is stale: the next draw draws the area again
    // into the picture and keeps the rest; the page redraws the area. Without a picture to keep, or
    // when the whole picture is stale already, the whole element is invalidated.
    void InvalidateCachedArea(const GRect& area);
    const GRect& GetStaleCachedArea() const { return fStaleArea; }
    const std::shared_ptr<GXOffscreenImage>& GetCachedImage() const { return fCachedImage; }
    virtual bool IsTransparent() const { return false; }
    virtual bool IsSelected() const { return false; }
    // The opaque part in element coordinates.
    virtual void XGetOpaqueClippingRectangles(std::vector<GRect>* rects, bool whole);
    virtual void SetCurrentArea(const std::wstring& name);
    virtual void ClearCurrentArea();
    const std::wstring& GetCurrentArea() const { return fCurrentArea; }
    // Queues a redraw of the element's place on its page.
    void OSInvalidate();
    // Asks the application for one redraw of the current page through the message queue.
    void XDelayedInvalidate();
    void SetTransparencyChanged() { fTransparencyChanged = true; }

    // ---- Keys and editing in place.
    // Whether the element takes the page's key commands while it is selected.
    virtual bool AcceptsKeyCommands() const { return false; }
    virtual void XHandleKeyCommand(int32_t /*command*/) {}
    virtual bool ActivateLocalEdit(const std::wstring& /*text*/) { return true; }
    virtual void DeactivateLocalEdit(bool /*accept*/) {}
    virtual bool WantsArrowKeys() const { return false; }
    virtual bool XHandleArrowKey(int32_t /*direction*/) { return false; }
    virtual std::wstring GetRMBMenuName() const { return std::wstring(); }
    // One of the element's scroll bars moved its value (the id it was made with).
    virtual void XScrollBarChanged(int32_t /*scrollBarID*/) {}
    // The mouse wheel turned over the element by the notches (negative: up or left).
    virtual void XScrollBy(int32_t /*notches*/, bool /*horizontal*/) {}
    // The platform's right-button menu named by GetRMBMenuName; null without one.
    virtual SPlatformMenu* OSGetRMBMenu();
    // An entry of a pop-up menu the element showed was chosen; nothing by default.
    virtual void HandlePopupSelection(const SPopupSelection& /*selection*/) {}
    // With the flag set, gives the current page's drawing window the keyboard focus.
    virtual void OSSetFocus(bool focus);

    // ---- Internal drags (a table column dragged onto another page object).
    // Starts a drag of the kind from this element and sets its cursor.
    void BeginDrag(const std::wstring& kind);
    GDragInfo* GetDrag() const { return fDrag.get(); }
    // The main window's cursor for a drag of the kind: 23 for "column", else 29.
    void OSSetDragCursor(const std::wstring& kind);
    // Passes a drag that has left this element to the page object under the pointer: leave and enter
    // when the object changes, and the object's answer whether it accepts the drop on the next move.
    void OSDragOverPage(const GXMouseEvent& event, GDragInfo& drag);
    // Hands the drop to the object under the pointer when it accepted the drag, then ends the drag.
    void OSDropOnPage(const GXMouseEvent& event, GDragInfo& drag);
    // Whether the element takes a drop at the point (element coordinates).
    virtual bool XDragAllowedAtPoint(const GXMouseEvent& /*event*/) { return false; }
    virtual void XDragEntered(const GDragInfo& /*drag*/) {}
    // The drag has left the element: its highlighted area is cleared.
    virtual void XDragLeft() { ClearCurrentArea(); }
    virtual void XAcceptDrop(const GXMouseEvent& /*event*/) {}
    // Whether the drag may drop in the named area under the point (element coordinates); by default
    // the answer of XDragAllowedAtPoint.
    virtual bool XDragAllowedInArea(const GDragInfo& /*drag*/, const std::wstring& /*area*/,
                                    const GXMouseEvent& event) {
        return XDragAllowedAtPoint(event);
    }
    // Takes the drop in the named area; by default XAcceptDrop. True when the drop was taken.
    virtual bool XDropInArea(const GDragInfo& /*drag*/, const std::wstring& /*area*/,
                             const GXMouseEvent& event) {
        XAcceptDrop(event);
        return true;
    }
    // Resets the cursor, drops the drag record and redraws the element.
    virtual void XEndDrag();

    // ---- Platform hooks, called by the common code at the points named. The element's open in-place
    // editors (GXEdit::SetOwner) follow it through them; the others have nothing to do here.
    // After SetXBounds stored new bounds; the page is the one showing the element, or null.
    void OSBoundsChanged(GPage* page);
    // After the element laid out its areas again for a redraw.
    void OSElementAreasChanged();
    // First and last in a drawing pass that redraws a stale element.
    void OSBeforeRedraw() {}
    void OSAfterRedraw() {}
    // After the page object was shown or hidden.
    void OSVisibilityChanged(bool visible);
    // After the page object was selected or deselected.
    void OSSelectionChanged(bool /*selected*/) {}
    // While the element draws the highlight of its current named area (element coordinates).
    void OSNamedAreaDrawn(const GRect& /*rect*/) {}
    // In a graph's peak integration: after a peak box's links were reset, and after each box added.
    void OSPeakHelperRelinked() {}
    void OSHelperBoxAdded() {}

    // This element as the page object it is (null only while it is being built or destroyed).
    GUIObject* AsPageObject();
    const GUIObject* AsPageObject() const;

protected:
    GRect m_bounds;

private:
    GPage* OwnPage() const;
    // Draws the stale area again into the picture, or the whole picture anew when the target cannot.
    void RedrawStaleCachedArea(GXDrawingContext& context);
    // The area of the name, or null.
    const GXElementArea* FindArea(const std::wstring& name) const;

    // Every element has the ten standard areas: they stand in a fixed array, in the order of their
    // names, and any other area in a map made when the first one is added.
    static constexpr size_t kStandardAreaCount = 10;
    GXElementArea fStandardAreas[kStandardAreaCount];
    std::unique_ptr<std::map<std::wstring, GXElementArea>> fOtherAreas;
    bool fMouseDown = false;
    bool fStale = true;
    GRect fStaleArea; // of a picture not stale as a whole
    bool fKeepsCachedBitmap = true;
    std::shared_ptr<GXOffscreenImage> fCachedImage;
    GRealPoint fHoverPoint{-1.0, -1.0};
    GRealPoint fSubordinateOffset;
    GRealPoint fSubordinateSize;
    std::wstring fCurrentArea;
    bool fTransparencyChanged = false;
    std::unique_ptr<GDragInfo> fDrag;
};
