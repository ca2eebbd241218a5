#pragma once
// A drawing target for tests: it records every operation that reaches it (pens with their colours,
// widths and shapes in device units, clips, texts and off-screen images) instead of painting, and
// measures text as 0.5 * size / 72 page units per character and 1.2 * size / 72 per line. Styled text
// breaks at line feeds (a CR LF pair or a lone CR counts as one break) and wraps at the rectangle's
// width character by character; a line is as high as its largest run.

#include "core/GFontSpec.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"

#include <memory>
#include <string>
#include <vector>

struct SRecordedDrawing {
    enum Kind { kPen, kClip, kUnclip, kText, kImageNew, kImageDraw };
    Kind kind = kPen;
    int32_t image = 0; // the off-screen image drawn into, 0 for the screen
    SXPenSpec pen;
    std::vector<SXPenShape> shapes; // device units
    GRect rect;                     // device units
    std::wstring text;
    int32_t imageID = 0;           // of kImageNew and kImageDraw
    std::vector<int32_t> runSizes; // of a styled text, in run order
    std::vector<GFontSpec> fonts;  // of a text: its font, or each run's in run order
};

class RecordingDrawingTarget : public GXDrawingTarget {
public:
    void DrawPenShapes(const GXDrawingContext& context, const SXPenSpec& pen,
                       const std::vector<SXPenShape>& shapes) override;
    void PushClip(const GXDrawingContext& context, const GRect& rect) override;
    void PopClip(const GXDrawingContext& context) override;
    GRealPoint MeasureString(const GXDrawingContext& context, const GFontSpec& font,
                             const std::wstring& text) override;
    void DrawStringInRect(const GXDrawingContext& context, const GFontSpec& font, const std::wstring& text,
                          const GRect& rect) override;
    GRealPoint MeasureStyledText(const GXDrawingContext& context, const GStyledText& text,
                                 const GRect& rect) override;
    // Recorded as one text operation holding the whole text, at the rectangle.
    void DrawStyledText(const GXDrawingContext& context, const GStyledText& text, const GRect& rect,
                        const GRect& clip) override;
    std::shared_ptr<GXOffscreenImage>
    DrawToOffscreenImage(const GXDrawingContext& context, const GRect& bounds,
                         const std::function<void(GXDrawingContext&)>& draw) override;
    void DrawOffscreenImage(const GXDrawingContext& context, const GXOffscreenImage& image,
                            const GRect& bounds) override;

    const std::vector<SRecordedDrawing>& Operations() const { return fOps; }
    void Clear() { fOps.clear(); }
    // The pens only.
    std::vector<SRecordedDrawing> Pens() const;
    // One line per operation, colours as standard numbers where they have one.
    std::string Text() const;

private:
    std::vector<SRecordedDrawing> fOps;
    int32_t fNextImage = 1;
    int32_t fCurrentImage = 0;
};

// A context drawing on a new recording target, mapping the page rectangle (0, 0, width, height) onto
// device pixels at the given resolution.
GXDrawingContext MakeRecordingContext(std::shared_ptr<RecordingDrawingTarget>& target, double width,
                                      double height, double pixelsPerUnit = 72.0);
