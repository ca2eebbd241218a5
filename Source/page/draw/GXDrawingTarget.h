#pragma once
// What the page layer draws on: the platform's drawing target behind a drawing context. The page,
// the page objects and the drawing helpers never talk to a target directly; the scoped pens, clips
// and text pens (GXStPen, GXStClip, GXStTextPen) and the off-screen image calls hand it their
// geometry in page units together with the context, whose mapping turns them into device units.
// The shell puts cairo behind it; tests record what arrives.
//
// GUI thread only.

#include "core/GFontSpec.h"
#include "core/GRealPoint.h"
#include "core/GRect.h"
#include "core/GStyledText.h"
#include "core/GXColor.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GXDrawingContext;

// One pen: its line colour, width in page units (0: one device pixel), the kind the helpers pass
// as 1, its fill colour and whether shapes stay unfilled.
struct SXPenSpec {
    GXColor lineColor;
    double lineWidth = 0.0;
    int32_t kind = 1;
    GXColor fillColor;
    bool noFill = true;
};

// One shape buffered by a pen, in page units.
struct SXPenShape {
    enum Kind { kPolyline, kRectangle, kOval, kPolygon, kPixel, kArc };
    Kind kind = kPolyline;
    std::vector<GRealPoint> points; // polyline and polygon; the pixel's point
    GRect rect;                     // rectangle, oval and the arc's ellipse
    // The arc's range in radians, counter-clockwise on the screen from the positive x axis.
    double startAngle = 0.0;
    double sweepAngle = 0.0;
};

// The vertical measures of a font in page units: above the baseline, below it, and the extra room
// between lines.
struct SXFontMetrics {
    double ascent = 0.0;
    double descent = 0.0;
    double leading = 0.0;
};

// An element's cached picture, owned by the platform.
class GXOffscreenImage {
public:
    virtual ~GXOffscreenImage() = default;
};

class GXDrawingTarget {
public:
    virtual ~GXDrawingTarget() = default;

    // The shapes of one pen, filled (unless the pen asks for outlines only) and then stroked.
    virtual void DrawPenShapes(const GXDrawingContext& context, const SXPenSpec& pen,
                               const std::vector<SXPenShape>& shapes) = 0;
    // Whether a pen of many more thin outlined rectangles than the pixel columns they span is drawn
    // as the union of the outlines, filled once (GXThinBarOutlines): then an outline inside the
    // union of the others adds nothing, and the caller may leave it out.
    virtual bool MergesThinOutlines() const { return false; }
    // Drawing is limited to the rectangle until the matching PopClip.
    virtual void PushClip(const GXDrawingContext& context, const GRect& rect) = 0;
    virtual void PopClip(const GXDrawingContext& context) = 0;
    // A text's width and height in page units in the font.
    virtual GRealPoint MeasureString(const GXDrawingContext& context, const GFontSpec& font,
                                     const std::wstring& text) = 0;
    // The text in the rectangle with the font's justification, clipped to the rectangle.
    virtual void DrawStringInRect(const GXDrawingContext& context, const GFontSpec& font,
                                  const std::wstring& text, const GRect& rect) = 0;
    // The text from the point (its top-left corner unturned), turned counter-clockwise by the font's
    // rotation about that point, clipped to the clip rectangle.
    virtual void DrawRotatedString(const GXDrawingContext& context, const GFontSpec& font,
                                   const std::wstring& text, const GRealPoint& point, const GRect& clip) {}
    // The font's ascent, descent and leading in page units; zeros where the target cannot tell.
    virtual SXFontMetrics MeasureFont(const GXDrawingContext& /*context*/, const GFontSpec& /*font*/) {
        return SXFontMetrics();
    }
    // The width and height in page units of the styled text laid out at the rectangle's width.
    virtual GRealPoint MeasureStyledText(const GXDrawingContext& context, const GStyledText& text,
                                         const GRect& rect) {
        return GRealPoint();
    }
    // The styled text laid out at the rectangle's width from its top-left corner, each line justified
    // as the run holding its first character, clipped to the clip rectangle.
    virtual void DrawStyledText(const GXDrawingContext& context, const GStyledText& text, const GRect& rect,
                                const GRect& clip) {}
    // A new image the device size of the bounds, with what draw paints into it (draw receives a
    // context mapping the bounds onto the image).
    virtual std::shared_ptr<GXOffscreenImage>
    DrawToOffscreenImage(const GXDrawingContext& context, const GRect& bounds,
                         const std::function<void(GXDrawingContext&)>& draw) = 0;
    // Draws again into an image made by DrawToOffscreenImage for the bounds what draw paints into the
    // area (in units of the bounds, from their top-left corner, widened to whole pixels), the rest of
    // the image kept as it was; draw's context has the area as its update rectangle. False when the target
    // cannot (not its image, or the bounds no longer map to the image's size); then nothing has been drawn.
    virtual bool RedrawOffscreenImageArea(const GXDrawingContext& /*context*/, GXOffscreenImage& /*image*/,
                                          const GRect& /*bounds*/, const GRect& /*area*/,
                                          const std::function<void(GXDrawingContext&)>& /*draw*/) {
        return false;
    }
    // Paints the image at the bounds.
    virtual void DrawOffscreenImage(const GXDrawingContext& context, const GXOffscreenImage& image,
                                    const GRect& bounds) = 0;
};
