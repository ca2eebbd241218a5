#pragma once
// The drawing target on a cairo context: pens, clips, plain text as single lines (in cairo's own font
// calls where they show the text whole, else laid out by Pango with the desktop's fonts for the
// characters the font lacks), styled text laid out by Pango, and off-screen images as ARGB32 image
// surfaces. Where an image is painted again on whole device pixels, one image pixel to one device
// pixel, its opaque box is copied rather than blended: the same pixels for less work.
//
// A pen's fills are painted one shape at a time in the fill colour; then every outline and line of
// the pen is stroked at once in the line colour, over the fills. A width of 0 is one device unit.
// Rectangles of 4 device units or less in width or height are outlined only. A polygon's outline is
// not closed. A pen holding nothing but outlined rectangles, more of them than the pixel columns they
// span, is filled instead as the few boxes per pixel column that cover each pixel as much as the
// outlines do (GXThinBarOutlines), when antialiasing is on and user units are device pixels. Only
// edge pixels may be shaded a little differently: cairo rounds edges to 1/256 of a pixel, and its
// outline of a rectangle that rounds to no width does not reach past the ends. A pixel is filled even by a
// no-fill pen; an arc is never filled. Nothing non-finite reaches cairo, nor an oval or arc of zero size:
// cairo's errors are sticky and would stop all later drawing on the context.
//
// GUI thread only.

#include "page/draw/GXDrawingTarget.h"

#include <cairo.h>
#include <functional>

#include <string>

class LXCairoDrawingTarget : public GXDrawingTarget {
public:
    // Draws on the context, which it references while it lives.
    explicit LXCairoDrawingTarget(cairo_t* cr);
    ~LXCairoDrawingTarget() override;
    LXCairoDrawingTarget(const LXCairoDrawingTarget&) = delete;
    LXCairoDrawingTarget& operator=(const LXCairoDrawingTarget&) = delete;

    cairo_t* GetCairo() const { return fCairo; }
    // Whether thin outlined rectangles are merged (on unless turned off, for comparing pictures).
    static void SetMergeThinOutlines(bool on);

    void DrawPenShapes(const GXDrawingContext& context, const SXPenSpec& pen,
                       const std::vector<SXPenShape>& shapes) override;
    bool MergesThinOutlines() const override;
    void PushClip(const GXDrawingContext& context, const GRect& rect) override;
    void PopClip(const GXDrawingContext& context) override;

    GRealPoint MeasureString(const GXDrawingContext& context, const GFontSpec& font,
                             const std::wstring& text) override;
    void DrawStringInRect(const GXDrawingContext& context, const GFontSpec& font, const std::wstring& text,
                          const GRect& rect) override;
    void DrawRotatedString(const GXDrawingContext& context, const GFontSpec& font, const std::wstring& text,
                           const GRealPoint& point, const GRect& clip) override;
    SXFontMetrics MeasureFont(const GXDrawingContext& context, const GFontSpec& font) override;
    GRealPoint MeasureStyledText(const GXDrawingContext& context, const GStyledText& text,
                                 const GRect& rect) override;
    void DrawStyledText(const GXDrawingContext& context, const GStyledText& text, const GRect& rect,
                        const GRect& clip) override;

    std::shared_ptr<GXOffscreenImage>
    DrawToOffscreenImage(const GXDrawingContext& context, const GRect& bounds,
                         const std::function<void(GXDrawingContext&)>& draw) override;
    bool RedrawOffscreenImageArea(const GXDrawingContext& context, GXOffscreenImage& image,
                                  const GRect& bounds, const GRect& area,
                                  const std::function<void(GXDrawingContext&)>& draw) override;
    void DrawOffscreenImage(const GXDrawingContext& context, const GXOffscreenImage& image,
                            const GRect& bounds) override;

private:
    // Selects the font's face, size (device units, to the fraction the open text pen gives) and colour
    // on the context.
    void SelectFont(const GXDrawingContext& context, const GFontSpec& font);
    // Where an element's bounds lie in its picture, in device units: their corner (x, y), less than a
    // pixel from the picture's, and their width and height.
    struct SImageSize {
        double w = 0.0;
        double h = 0.0;
        double x = 0.0;
        double y = 0.0;
    };
    // Draws what draw paints into the image surface of the bounds, or only into the area of its pixels
    // when one is given (cleared first; update is the area in units of the bounds).
    void DrawIntoImage(cairo_surface_t* surface, const GXDrawingContext& context, const GRect& bounds,
                       const SImageSize& size, const cairo_rectangle_int_t* area, const GRect& update,
                       const std::function<void(GXDrawingContext&)>& draw);

    cairo_t* fCairo;
};

// An image surface held as a platform image: off-screen element pictures and bitmaps.
class LXCairoImage : public GXOffscreenImage {
public:
    // Takes over the reference.
    explicit LXCairoImage(cairo_surface_t* surface) : fSurface(surface) {}
    ~LXCairoImage() override;
    LXCairoImage(const LXCairoImage&) = delete;
    LXCairoImage& operator=(const LXCairoImage&) = delete;
    cairo_surface_t* GetSurface() const { return fSurface; }
    // An element's picture covers the whole device pixels its bounds touch: the bounds' corner lies
    // at (x, y) in it, a fraction of a pixel from its own. A loaded image has none.
    void SetBoundsCorner(double x, double y) {
        fCornerX = x;
        fCornerY = y;
        fHasCorner = true;
    }
    bool HasBoundsCorner() const { return fHasCorner; }
    double GetBoundsCornerX() const { return fCornerX; }
    double GetBoundsCornerY() const { return fCornerY; }
    // A box of image pixels that are all opaque: the longest opaque run of the middle row, over the
    // rows opaque all along it (a picture framed by a clear margin gives its inside); empty when there
    // is none. Worked out at the first call after the picture was made or changed.
    const cairo_rectangle_int_t& GetOpaqueBox() const;
    // The area of the picture (its pixels) was drawn on again: the opaque box is worked out afresh
    // unless what lies in it is opaque still.
    void Changed(const cairo_rectangle_int_t& area);
    // Counts a paint of the picture; true from the second on. A picture painted once (made anew for
    // each new value) gains nothing from looking for its opaque box.
    bool CountPaint() const {
        fPaints = fPaints < 2 ? fPaints + 1 : 2;
        return fPaints == 2;
    }

private:
    cairo_surface_t* fSurface;
    bool fHasCorner = false;
    double fCornerX = 0.0;
    double fCornerY = 0.0;
    mutable bool fOpaqueBoxKnown = false;
    mutable int fPaints = 0;
    mutable cairo_rectangle_int_t fOpaqueBox{0, 0, 0, 0};
};

// Font sizes as cairo and Pango receive them: at least 1 and at most 1000 (points, device units).
double ClampFontSize(double size);
