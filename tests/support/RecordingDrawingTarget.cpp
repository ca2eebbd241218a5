// The recording drawing target of the page tests.
#include "RecordingDrawingTarget.h"

#include <cstdio>
#include <sstream>

namespace {

// Holds no pixels, just the number by which the operation list refers to the image; what is drawn
// into it is recorded in the target under that number.
class RecordedImage : public GXOffscreenImage {
public:
    explicit RecordedImage(int32_t id) : fID(id) {}
    int32_t ID() const { return fID; }

private:
    int32_t fID;
};

std::string Number(double value) {
    char buffer[32];
    // Adding 0.0 turns a negative zero into a plain one, so the text never reads "-0". Six
    // significant digits hide rounding noise: 0.30000000000000004 prints as 0.3.
    std::snprintf(buffer, sizeof buffer, "%.6g", value + 0.0);
    return buffer;
}

// A colour with a standard index prints as that index alone; otherwise as four hex digits per
// component and a decimal alpha, so full red begins "#ffff00000000/".
std::string Color(const GXColor& color) {
    if (color.standardIndex >= 0)
        return std::to_string(color.standardIndex);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "#%04x%04x%04x/%u", color.red, color.green, color.blue, color.alpha);
    return buffer;
}

std::string RectText(const GRect& r) {
    return Number(r.left) + " " + Number(r.top) + " " + Number(r.right) + " " + Number(r.bottom);
}

} // namespace

// Converts to device units while recording, since the context's transformation may differ by the
// time a test looks. The pen is stored as passed, and a call without shapes still leaves an
// operation.
void RecordingDrawingTarget::DrawPenShapes(const GXDrawingContext& context, const SXPenSpec& pen,
                                           const std::vector<SXPenShape>& shapes) {
    SRecordedDrawing op;
    op.kind = SRecordedDrawing::kPen;
    op.image = fCurrentImage;
    op.pen = pen;
    for (const SXPenShape& shape : shapes) {
        // Works on a copy, as the caller's shapes are const and stay in page units. Both the
        // rectangle and the points are converted, whichever of them the shape's kind uses.
        SXPenShape device = shape;
        device.rect = context.ToDevice(shape.rect);
        for (GRealPoint& p : device.points)
            p = context.ToDevice(p);
        op.shapes.push_back(device);
    }
    fOps.push_back(op);
}

// The clip is only noted in the list: operations recorded after it keep their full rectangles, and
// a test sees the clipping from their position between clip and unclip.
void RecordingDrawingTarget::PushClip(const GXDrawingContext& context, const GRect& rect) {
    SRecordedDrawing op;
    op.kind = SRecordedDrawing::kClip;
    op.image = fCurrentImage;
    op.rect = context.ToDevice(rect);
    fOps.push_back(op);
}

void RecordingDrawingTarget::PopClip(const GXDrawingContext& /*context*/) {
    SRecordedDrawing op;
    op.kind = SRecordedDrawing::kUnclip;
    op.image = fCurrentImage;
    fOps.push_back(op);
}

// Depends on the font size and the text alone, not on the context. At size 72, "ab\ncde" has a
// longest line of 3 and 2 lines, giving 1.5 by 2.4; an empty text is still one line high.
GRealPoint RecordingDrawingTarget::MeasureString(const GXDrawingContext& /*context*/, const GFontSpec& font,
                                                 const std::wstring& text) {
    size_t lines = 1, longest = 0, current = 0;
    for (wchar_t c : text) {
        if (c == L'\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Updated at every character rather than at the line feed, so a last line without one
        // counts too.
        longest = std::max(longest, ++current);
    }
    return GRealPoint(0.5 * font.m_size / 72.0 * static_cast<double>(longest),
                      1.2 * font.m_size / 72.0 * static_cast<double>(lines));
}

void RecordingDrawingTarget::DrawStringInRect(const GXDrawingContext& context, const GFontSpec& font,
                                              const std::wstring& text, const GRect& rect) {
    SRecordedDrawing op;
    op.kind = SRecordedDrawing::kText;
    op.image = fCurrentImage;
    op.rect = context.ToDevice(rect);
    op.text = text;
    op.fonts.push_back(font);
    fOps.push_back(op);
}

// Walks the characters once, adding up the current line and folding it into the total at each
// break or wrap. A rectangle without width means no wrapping.
GRealPoint RecordingDrawingTarget::MeasureStyledText(const GXDrawingContext& /*context*/,
                                                     const GStyledText& text, const GRect& rect) {
    const double room = rect.GetWidth();
    double width = 0.0, height = 0.0, lineWidth = 0.0, lineSize = 0.0;
    size_t run = 0;
    // Closes the current line: the widest line so far is kept, the height grows by the line's
    // largest size, and both line values restart at zero.
    const auto endLine = [&] {
        width = std::max(width, lineWidth);
        height += 1.2 * lineSize / 72.0;
        lineWidth = 0.0;
        lineSize = 0.0;
    };
    const std::wstring& chars = text.m_text;
    for (size_t i = 0; i < chars.size(); ++i) {
        // A run's end is exclusive: with ends 3 and 5, character 3 already belongs to the second
        // run. The last run also covers any characters beyond its end.
        while (run + 1 < text.m_runs.size() && text.m_runs[run].m_end <= i)
            ++run;
        const double size = text.m_runs.empty() ? 12.0 : text.m_runs[run].m_font.m_size;
        if (chars[i] == L'\r' || chars[i] == L'\n') {
            // The break character lends its own size, so that a blank line has a height.
            lineSize = std::max(lineSize, size);
            // Steps over the line feed of a CR LF pair, which would otherwise count as a second
            // break.
            if (chars[i] == L'\r' && i + 1 < chars.size() && chars[i + 1] == L'\n')
                ++i;
            endLine();
            continue;
        }
        const double advance = 0.5 * size / 72.0;
        // Wraps before the character that would not fit. At size 72 and a width of 1.2, two
        // characters of 0.5 share a line and the third starts the next. The test for a non-empty
        // line lets a character wider than the room stand alone instead of adding blank lines.
        if (room > 0.0 && lineWidth > 0.0 && lineWidth + advance > room)
            endLine();
        lineWidth += advance;
        lineSize = std::max(lineSize, size);
    }
    // Closes a last line that no break ended. A text ending in a break gets no further line here,
    // unlike in MeasureString, and an empty text measures 0 by 0.
    if (lineWidth > 0.0 || lineSize > 0.0 || chars.empty())
        endLine();
    return GRealPoint(width, height);
}

void RecordingDrawingTarget::DrawStyledText(const GXDrawingContext& context, const GStyledText& text,
                                            const GRect& rect, const GRect& /*clip*/) {
    SRecordedDrawing op;
    op.kind = SRecordedDrawing::kText;
    op.image = fCurrentImage;
    op.rect = context.ToDevice(rect);
    op.text = text.m_text;
    for (const GStyleRun& run : text.m_runs) {
        op.runSizes.push_back(run.m_font.m_size);
        op.fonts.push_back(run.m_font);
    }
    fOps.push_back(op);
}

// Records the new image in the surrounding drawing, then runs the callback at once, so the image's
// content follows its kImageNew entry in the list and carries its ID.
std::shared_ptr<GXOffscreenImage>
RecordingDrawingTarget::DrawToOffscreenImage(const GXDrawingContext& context, const GRect& bounds,
                                             const std::function<void(GXDrawingContext&)>& draw) {
    auto image = std::make_shared<RecordedImage>(fNextImage++);
    SRecordedDrawing op;
    op.kind = SRecordedDrawing::kImageNew;
    op.image = fCurrentImage;
    op.imageID = image->ID();
    op.rect = context.ToDevice(bounds);
    fOps.push_back(op);
    // The callback gets a copy, leaving the caller's transformation untouched. Its origin is the
    // image's corner: bounds from 2 to 5 across at 72 pixels per unit become 0 to 3, mapped onto 0
    // to 216.
    GXDrawingContext imageContext = context;
    const GRect local(0.0, 0.0, bounds.GetWidth(), bounds.GetHeight());
    const GRect device(0.0, 0.0, op.rect.GetWidth(), op.rect.GetHeight());
    // An empty rectangle has no usable scale, so the copy then keeps the caller's mapping.
    if (local.GetWidth() > 0.0 && local.GetHeight() > 0.0 && device.GetWidth() > 0.0 &&
        device.GetHeight() > 0.0)
        imageContext.SetTransformation(local, device);
    // Remembering the outer image, not assuming the screen, makes nesting work: after an image
    // drawn inside image 1, recording goes on in image 1.
    const int32_t outer = fCurrentImage;
    fCurrentImage = image->ID();
    draw(imageContext);
    fCurrentImage = outer;
    return image;
}

void RecordingDrawingTarget::DrawOffscreenImage(const GXDrawingContext& context,
                                                const GXOffscreenImage& image, const GRect& bounds) {
    SRecordedDrawing op;
    op.kind = SRecordedDrawing::kImageDraw;
    op.image = fCurrentImage;
    // The cast is unchecked: the image must be one that a recording target's DrawToOffscreenImage
    // made.
    op.imageID = static_cast<const RecordedImage&>(image).ID();
    op.rect = context.ToDevice(bounds);
    fOps.push_back(op);
}

std::vector<SRecordedDrawing> RecordingDrawingTarget::Pens() const {
    std::vector<SRecordedDrawing> pens;
    for (const SRecordedDrawing& op : fOps)
        if (op.kind == SRecordedDrawing::kPen)
            pens.push_back(op);
    return pens;
}

std::string RecordingDrawingTarget::Text() const {
    std::ostringstream out;
    for (const SRecordedDrawing& op : fOps) {
        if (op.image != 0)
            out << "[image " << op.image << "] ";
        switch (op.kind) {
        case SRecordedDrawing::kPen:
            out << "pen line " << Color(op.pen.lineColor) << " width " << Number(op.pen.lineWidth) << " fill "
                << (op.pen.noFill ? std::string("none") : Color(op.pen.fillColor)) << "\n";
            for (const SXPenShape& shape : op.shapes) {
                // Indexed by the shape's kind, so the names must stay in the order of the
                // SXPenShape kinds, and a new kind needs its name here.
                static const char* const kNames[] = {"polyline", "rect", "oval", "polygon", "pixel", "arc"};
                out << "  " << kNames[shape.kind];
                if (shape.kind == SXPenShape::kRectangle || shape.kind == SXPenShape::kOval ||
                    shape.kind == SXPenShape::kArc)
                    out << " " << RectText(shape.rect);
                if (shape.kind == SXPenShape::kArc)
                    out << " from " << Number(shape.startAngle) << " over " << Number(shape.sweepAngle);
                for (const GRealPoint& p : shape.points)
                    out << " " << Number(p.x) << "," << Number(p.y);
                out << "\n";
            }
            break;
        case SRecordedDrawing::kClip:
            out << "clip " << RectText(op.rect) << "\n";
            break;
        case SRecordedDrawing::kUnclip:
            out << "unclip\n";
            break;
        case SRecordedDrawing::kText:
            // Characters are narrowed one by one, so only ASCII text reads back as it was drawn.
            out << "text " << RectText(op.rect) << " " << std::string(op.text.begin(), op.text.end()) << "\n";
            break;
        case SRecordedDrawing::kImageNew:
            out << "image " << op.imageID << " new " << RectText(op.rect) << "\n";
            break;
        case SRecordedDrawing::kImageDraw:
            out << "image " << op.imageID << " draw " << RectText(op.rect) << "\n";
            break;
        }
    }
    return out.str();
}

GXDrawingContext MakeRecordingContext(std::shared_ptr<RecordingDrawingTarget>& target, double width,
                                      double height, double pixelsPerUnit) {
    target = std::make_shared<RecordingDrawingTarget>();
    GXDrawingContext context;
    context.SetTransformation(GRect(0.0, 0.0, width, height),
                              GRect(0.0, 0.0, width * pixelsPerUnit, height * pixelsPerUnit));
    context.SetTarget(target);
    // The resolution drops a fraction that the mapping above keeps: 72.5 gives 72 here.
    context.SetOutputResolution(static_cast<int32_t>(pixelsPerUnit));
    return context;
}
