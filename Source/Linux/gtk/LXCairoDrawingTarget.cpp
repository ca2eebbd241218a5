// The cairo drawing target: pens, clips and off-screen images.
#include "Linux/gtk/LXCairoDrawingTarget.h"

#include "core/GUtils.h"
#include "page/draw/GXDrawingContext.h"
#include "page/graph/GXThinBarOutlines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// Off-screen images larger than this many device units a side are refused.
constexpr double kMaxImageSide = 16384.0;

void SetSourceColor(cairo_t* cr, const GXColor& color) {
    cairo_set_source_rgba(cr, color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0,
                          color.alpha / 65535.0);
}

bool IsFinite(const GRealPoint& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool IsFinite(const GRect& rect) {
    return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
           std::isfinite(rect.bottom);
}

// Device coordinates are single precision, without pixel alignment.
GRealPoint MapPoint(const GXDrawingContext& context, const GRealPoint& point) {
    const SDevicePoint device = OSWorldToDevicePoint(context, point);
    return GRealPoint(device.x, device.y);
}

// x, y, width and height on the device; width and height are negative for a reversed rectangle.
struct SDeviceRect {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

SDeviceRect MapRect(const GXDrawingContext& context, const GRect& rect) {
    const SDeviceFloatRect mapped = OSWorldToDeviceRect(context, rect);
    SDeviceRect device;
    device.x = mapped.x;
    device.y = mapped.y;
    device.w = mapped.w;
    device.h = mapped.h;
    return device;
}

bool IsDrawable(const SDeviceRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// The whole device pixels a picture of the device rectangle covers: from the pixel its left and top
// edges fall in to the pixel its right and bottom edges fall in, so that each picture pixel lies on
// a device pixel and an edge drawn just inside the rectangle stays in the picture. The slack takes
// up the error of single-precision device coordinates.
SDeviceRect PicturePixels(const SDeviceRect& r) {
    constexpr double kSlack = 1e-3;
    SDeviceRect pixels;
    pixels.x = std::floor(r.x + kSlack);
    pixels.y = std::floor(r.y + kSlack);
    pixels.w = std::max(1.0, std::ceil(r.x + r.w - kSlack) - pixels.x);
    pixels.h = std::max(1.0, std::ceil(r.y + r.h - kSlack) - pixels.y);
    return pixels;
}

// Adds the shape's outline to the path; false when it has nothing cairo may receive.
bool AddShapePath(cairo_t* cr, const GXDrawingContext& context, const SXPenShape& shape) {
    switch (shape.kind) {
    case SXPenShape::kRectangle: {
        const SDeviceRect r = MapRect(context, shape.rect);
        if (!IsFinite(shape.rect) || !IsDrawable(r))
            return false;
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        return true;
    }
    case SXPenShape::kOval: {
        const SDeviceRect r = MapRect(context, shape.rect);
        // A zero size would make the scaling singular.
        if (!IsFinite(shape.rect) || !IsDrawable(r) || r.w == 0.0 || r.h == 0.0)
            return false;
        cairo_save(cr);
        cairo_translate(cr, r.x + r.w / 2.0, r.y + r.h / 2.0);
        cairo_scale(cr, r.w / 2.0, r.h / 2.0);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
        cairo_restore(cr);
        return true;
    }
    case SXPenShape::kArc: {
        const SDeviceRect r = MapRect(context, shape.rect);
        const double from = -(shape.startAngle + shape.sweepAngle);
        const double to = -shape.startAngle;
        if (!IsFinite(shape.rect) || !IsDrawable(r) || r.w == 0.0 || r.h == 0.0 || !std::isfinite(from) ||
            !std::isfinite(to))
            return false;
        // No new sub-path: a current point is joined to the arc's start.
        cairo_save(cr);
        cairo_translate(cr, r.x + r.w / 2.0, r.y + r.h / 2.0);
        cairo_scale(cr, r.w / 2.0, r.h / 2.0);
        cairo_arc(cr, 0.0, 0.0, 1.0, from, to);
        cairo_restore(cr);
        return true;
    }
    case SXPenShape::kPixel: {
        if (shape.points.empty() || !IsFinite(shape.points.front()))
            return false;
        const GRealPoint device = MapPoint(context, shape.points.front());
        if (!IsFinite(device))
            return false;
        cairo_rectangle(cr, device.x, device.y, 1.0, 1.0);
        return true;
    }
    case SXPenShape::kPolygon:
    case SXPenShape::kPolyline: {
        // A non-finite point breaks the line; the next finite one starts a new piece.
        bool move = true;
        bool any = false;
        for (const GRealPoint& point : shape.points) {
            const GRealPoint device = MapPoint(context, point);
            if (!IsFinite(point) || !IsFinite(device)) {
                move = true;
                continue;
            }
            if (move)
                cairo_move_to(cr, device.x, device.y);
            else
                cairo_line_to(cr, device.x, device.y);
            move = false;
            any = true;
        }
        return any;
    }
    }
    return false;
}

// Whether a rectangle of the pen, at this place on the device, is filled.
bool IsFilledRect(const SXPenSpec& pen, const SDeviceRect& r) {
    return !pen.noFill && r.w > 4.0 && r.h > 4.0;
}

bool IsFilled(const GXDrawingContext& context, const SXPenSpec& pen, const SXPenShape& shape) {
    if (shape.kind == SXPenShape::kPixel)
        return true;
    if (pen.noFill)
        return false;
    if (shape.kind == SXPenShape::kRectangle)
        return IsFilledRect(pen, MapRect(context, shape.rect));
    return shape.kind == SXPenShape::kOval || shape.kind == SXPenShape::kPolygon;
}

// Whether user units are device pixels, give or take a whole-pixel shift.
bool IsWholePixelMatrix(cairo_t* cr) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    return matrix.xx == 1.0 && matrix.yy == 1.0 && matrix.xy == 0.0 && matrix.yx == 0.0 &&
           matrix.x0 == std::floor(matrix.x0) && matrix.y0 == std::floor(matrix.y0);
}

// The device box (within the rectangle) where painting the image over the rectangle may copy its
// pixels instead of blending them; false when there is none. An opaque pixel blended over another
// gives the pixel itself, through any clip. So the image's opaque box is copied when the target is an
// image or X surface (others may not copy natively), the operator is the usual one, the rectangle
// lies on whole device pixels, and user units are device pixels give or take a whole-pixel shift.
bool FindCopyBox(cairo_t* cr, const LXCairoImage& image, const SDeviceRect& r, cairo_rectangle_int_t& box) {
    cairo_surface_t* target = cairo_get_group_target(cr);
    const cairo_surface_type_t type = cairo_surface_get_type(target);
    if ((type != CAIRO_SURFACE_TYPE_IMAGE && type != CAIRO_SURFACE_TYPE_XLIB) ||
        cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return false;
    if (!(r.w > 0.0 && r.h > 0.0) || r.x != std::floor(r.x) || r.y != std::floor(r.y) ||
        r.w != std::floor(r.w) || r.h != std::floor(r.h))
        return false;
    if (!IsWholePixelMatrix(cr))
        return false;
    double scaleX = 0.0;
    double scaleY = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    if (scaleX != 1.0 || scaleY != 1.0 || offsetX != std::floor(offsetX) || offsetY != std::floor(offsetY))
        return false;
    const cairo_rectangle_int_t& opaque = image.GetOpaqueBox();
    const double left = std::max(r.x, r.x + opaque.x);
    const double top = std::max(r.y, r.y + opaque.y);
    const double right = std::min(r.x + r.w, r.x + opaque.x + opaque.width);
    const double bottom = std::min(r.y + r.h, r.y + opaque.y + opaque.height);
    if (!(left < right && top < bottom) || std::fabs(left) > 1e9 || std::fabs(top) > 1e9)
        return false;
    box = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
           static_cast<int>(bottom - top)};
    return true;
}

bool& MergeThinOutlines() {
    static bool on = true;
    return on;
}

// A pen of outlined rectangles only, more of them than the device pixel columns they span (the bars
// of a long column), is filled as the few boxes per pixel column that cover each pixel as much as
// the outlines would: stroking hundreds of thousands of outlines is slow. False when the pen is
// not such a pen or its rectangles cannot be merged; then nothing has been drawn.
bool FillThinOutlines(cairo_t* cr, const GXDrawingContext& context, const SXPenSpec& pen,
                      const std::vector<SXPenShape>& shapes, double width) {
    constexpr size_t kFewShapes = 64;
    if (!MergeThinOutlines() || shapes.size() < kFewShapes || cairo_get_antialias(cr) == CAIRO_ANTIALIAS_NONE)
        return false;
    if (!IsWholePixelMatrix(cr))
        return false;
    std::vector<GRect> bars;
    bars.reserve(shapes.size());
    double left = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    for (const SXPenShape& shape : shapes) {
        if (shape.kind != SXPenShape::kRectangle || !IsFinite(shape.rect))
            return false;
        const SDeviceRect r = MapRect(context, shape.rect);
        if (!IsDrawable(r) || IsFilledRect(pen, r))
            return false;
        GRect bar(r.x, r.y, r.x + r.w, r.y + r.h);
        bar.Normalize();
        left = std::min(left, bar.left);
        right = std::max(right, bar.right);
        bars.push_back(bar);
    }
    if (static_cast<double>(shapes.size()) <= std::ceil(right) - std::floor(left))
        return false;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    std::vector<GRect> boxes;
    if (!GXThinBarOutlines::Merge(bars, width, GRect(x1, y1, x2, y2), boxes))
        return false;
    SetSourceColor(cr, pen.lineColor);
    for (const GRect& box : boxes)
        cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_fill(cr);
    return true;
}

// The vertices of a line stroked at once; a longer line is stroked in pieces of this many.
constexpr size_t kStrokePiece = 64;

// Strokes a polyline with what the path holds before it, in pieces of kStrokePiece vertices, each
// starting where the one before ended; a non-finite point breaks the line, as in AddShapePath. A
// segment wholly on one side of the clip, farther from it than the line's joins and caps reach (a
// miter of limit 4 and the antialiased edge), adds no pixel and is left out; the pieces stay where
// they are, so that what is drawn inside the clip does not depend on the clip.
void StrokePolylineInPieces(cairo_t* cr, const GXDrawingContext& context, const SXPenShape& shape,
                            double width) {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const double reach = 3.0 * width + 2.0;
    x1 -= reach;
    y1 -= reach;
    x2 += reach;
    y2 += reach;
    const auto outside = [&](const GRealPoint& a, const GRealPoint& b) {
        return (a.x < x1 && b.x < x1) || (a.x > x2 && b.x > x2) || (a.y < y1 && b.y < y1) ||
               (a.y > y2 && b.y > y2);
    };
    bool move = true;
    bool pending = false; // the line goes on from previous, not yet on the path
    GRealPoint previous;
    size_t inPiece = 0;
    for (const GRealPoint& point : shape.points) {
        const GRealPoint device = MapPoint(context, point);
        if (!IsFinite(point) || !IsFinite(device)) {
            move = true;
            pending = false;
            continue;
        }
        if (move) {
            move = false;
            pending = true;
            previous = device;
            continue;
        }
        if (!outside(previous, device)) {
            if (pending)
                cairo_move_to(cr, previous.x, previous.y);
            pending = false;
            cairo_line_to(cr, device.x, device.y);
        } else {
            pending = true;
        }
        previous = device;
        if (++inPiece >= kStrokePiece) {
            // A piece wholly left out leaves nothing to stroke.
            if (cairo_has_current_point(cr))
                cairo_stroke(cr);
            pending = true;
            inPiece = 0;
        }
    }
}

} // namespace

void LXCairoDrawingTarget::SetMergeThinOutlines(bool on) {
    MergeThinOutlines() = on;
}

bool LXCairoDrawingTarget::MergesThinOutlines() const {
    return MergeThinOutlines() && cairo_get_antialias(fCairo) != CAIRO_ANTIALIAS_NONE &&
           IsWholePixelMatrix(fCairo);
}

double ClampFontSize(double size) {
    if (!(size >= 1.0))
        return 1.0;
    return size > 1000.0 ? 1000.0 : size;
}

LXCairoImage::~LXCairoImage() {
    cairo_surface_destroy(fSurface);
}

const cairo_rectangle_int_t& LXCairoImage::GetOpaqueBox() const {
    if (fOpaqueBoxKnown)
        return fOpaqueBox;
    fOpaqueBoxKnown = true;
    if (cairo_surface_get_type(fSurface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_status(fSurface) != CAIRO_STATUS_SUCCESS)
        return fOpaqueBox;
    const cairo_format_t format = cairo_image_surface_get_format(fSurface);
    const int width = cairo_image_surface_get_width(fSurface);
    const int height = cairo_image_surface_get_height(fSurface);
    if (format == CAIRO_FORMAT_RGB24) {
        fOpaqueBox = {0, 0, width, height};
        return fOpaqueBox;
    }
    cairo_surface_flush(fSurface);
    const unsigned char* data = cairo_image_surface_get_data(fSurface);
    if (format != CAIRO_FORMAT_ARGB32 || data == nullptr || width <= 0 || height <= 0)
        return fOpaqueBox;
    const int stride = cairo_image_surface_get_stride(fSurface);
    // Premultiplied pixels in native order, opaque where the top byte is 0xFF. The box is the longest
    // opaque run of the middle row, stretched up and down over the rows opaque all along it.
    const auto row = [&](int y) {
        return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    };
    const auto opaque = [](uint32_t pixel) { return (pixel >> 24) == 0xFFu; };
    const int middle = height / 2;
    int left = 0;
    int right = 0;
    for (int x = 0; x < width;) {
        if (!opaque(row(middle)[x])) {
            ++x;
            continue;
        }
        int end = x;
        while (end < width && opaque(row(middle)[end]))
            ++end;
        if (end - x > right - left) {
            left = x;
            right = end;
        }
        x = end;
    }
    if (left == right)
        return fOpaqueBox;
    const auto solid = [&](int y) {
        const uint32_t* pixels = row(y);
        for (int x = left; x < right; ++x)
            if (!opaque(pixels[x]))
                return false;
        return true;
    };
    int top = middle;
    while (top > 0 && solid(top - 1))
        --top;
    int bottom = middle + 1;
    while (bottom < height && solid(bottom))
        ++bottom;
    fOpaqueBox = {left, top, right - left, bottom - top};
    return fOpaqueBox;
}

void LXCairoImage::Changed(const cairo_rectangle_int_t& area) {
    if (!fOpaqueBoxKnown)
        return;
    const int left = std::max(area.x, fOpaqueBox.x);
    const int top = std::max(area.y, fOpaqueBox.y);
    const int right = std::min(area.x + area.width, fOpaqueBox.x + fOpaqueBox.width);
    const int bottom = std::min(area.y + area.height, fOpaqueBox.y + fOpaqueBox.height);
    if (right <= left || bottom <= top)
        return;
    // The box stays when what was drawn inside it is opaque still.
    if (cairo_image_surface_get_format(fSurface) == CAIRO_FORMAT_ARGB32) {
        cairo_surface_flush(fSurface);
        const unsigned char* data = cairo_image_surface_get_data(fSurface);
        const int stride = cairo_image_surface_get_stride(fSurface);
        bool opaque = data != nullptr;
        for (int y = top; opaque && y < bottom; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = left; opaque && x < right; ++x)
                opaque = (row[x] >> 24) == 0xFF;
        }
        if (opaque)
            return;
    } else if (cairo_image_surface_get_format(fSurface) == CAIRO_FORMAT_RGB24) {
        return;
    }
    fOpaqueBoxKnown = false;
}

LXCairoDrawingTarget::LXCairoDrawingTarget(cairo_t* cr) : fCairo(cairo_reference(cr)) {}

LXCairoDrawingTarget::~LXCairoDrawingTarget() {
    cairo_destroy(fCairo);
}

void LXCairoDrawingTarget::DrawPenShapes(const GXDrawingContext& context, const SXPenSpec& pen,
                                         const std::vector<SXPenShape>& shapes) {
    cairo_t* cr = fCairo;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_miter_limit(cr, 4.0);
    double width = 1.0;
    if (pen.lineWidth != 0.0) {
        const double device = std::fabs(MapPoint(context, GRealPoint(pen.lineWidth, 0.0)).x -
                                        MapPoint(context, GRealPoint(0.0, 0.0)).x);
        if (std::isfinite(device) && device > 0.0)
            width = device;
    }
    cairo_set_line_width(cr, width);
    if (FillThinOutlines(cr, context, pen, shapes, width)) {
        cairo_restore(cr);
        return;
    }

    // Fills first, one shape at a time.
    SetSourceColor(cr, pen.fillColor);
    for (const SXPenShape& shape : shapes) {
        if (!IsFilled(context, pen, shape))
            continue;
        if (AddShapePath(cr, context, shape))
            cairo_fill(cr);
        cairo_new_path(cr);
    }
    // Then every outline and line at once; a clear line colour draws none. A long line goes in
    // pieces, each from the end of the one before: cairo's scan conversion slows down with the square
    // of the edges that cross one row, which a dense zigzag of thousands of vertices makes.
    if (pen.lineColor.alpha != 0) {
        SetSourceColor(cr, pen.lineColor);
        for (const SXPenShape& shape : shapes) {
            if (shape.kind == SXPenShape::kPolyline && shape.points.size() > kStrokePiece) {
                StrokePolylineInPieces(cr, context, shape, width);
                continue;
            }
            AddShapePath(cr, context, shape);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void LXCairoDrawingTarget::PushClip(const GXDrawingContext& context, const GRect& rect) {
    cairo_save(fCairo);
    cairo_new_path(fCairo);
    const SDeviceRect r = MapRect(context, rect);
    if (IsFinite(rect) && IsDrawable(r))
        cairo_rectangle(fCairo, r.x, r.y, r.w, r.h);
    // An unusable rectangle clips everything away.
    cairo_clip(fCairo);
}

void LXCairoDrawingTarget::PopClip(const GXDrawingContext& context) {
    cairo_restore(fCairo);
}

std::shared_ptr<GXOffscreenImage>
LXCairoDrawingTarget::DrawToOffscreenImage(const GXDrawingContext& context, const GRect& bounds,
                                           const std::function<void(GXDrawingContext&)>& draw) {
    const SDeviceRect r = MapRect(context, bounds);
    if (!IsDrawable(r) || !(r.w >= 1.0 && r.h >= 1.0) || r.w > kMaxImageSide || r.h > kMaxImageSide) {
        GTRACE(L"An off-screen image of this size cannot be made.");
        return nullptr;
    }
    const SDeviceRect pixels = PicturePixels(r);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(pixels.w),
                                                          static_cast<int>(pixels.h));
    auto image = std::make_shared<LXCairoImage>(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    image->SetBoundsCorner(r.x - pixels.x, r.y - pixels.y);
    DrawIntoImage(surface, context, bounds, SImageSize{r.w, r.h, r.x - pixels.x, r.y - pixels.y}, nullptr,
                  GRect(), draw);
    return image;
}

void LXCairoDrawingTarget::DrawIntoImage(cairo_surface_t* surface, const GXDrawingContext& context,
                                         const GRect& bounds, const SImageSize& r,
                                         const cairo_rectangle_int_t* area, const GRect& update,
                                         const std::function<void(GXDrawingContext&)>& draw) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, cairo_get_antialias(fCairo));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_get_font_options(fCairo, options);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    if (area != nullptr) {
        // Only the area is drawn again, from a clear start as the whole picture was.
        cairo_rectangle(cr, area->x, area->y, area->width, area->height);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    // As drawn straight onto the page: nothing of the element outside its bounds.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    {
        GXDrawingContext imageContext = context;
        imageContext.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        imageContext.SetTransformation(GRect(0.0, 0.0, bounds.GetWidth(), bounds.GetHeight()),
                                       GRect(r.x, r.y, r.x + r.w, r.y + r.h));
        imageContext.SetClipRect(GRect());
        if (area != nullptr)
            imageContext.SetUpdateRect(update);
        cairo_save(cr);
        draw(imageContext);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

bool LXCairoDrawingTarget::RedrawOffscreenImageArea(const GXDrawingContext& context, GXOffscreenImage& image,
                                                    const GRect& bounds, const GRect& area,
                                                    const std::function<void(GXDrawingContext&)>& draw) {
    auto* cairoImage = dynamic_cast<LXCairoImage*>(&image);
    const SDeviceRect r = MapRect(context, bounds);
    if (cairoImage == nullptr || !IsDrawable(r) || !IsFinite(area) || !(bounds.GetWidth() > 0.0) ||
        !(bounds.GetHeight() > 0.0))
        return false;
    cairo_surface_t* surface = cairoImage->GetSurface();
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // A picture made where the bounds lay otherwise on the pixels, or at another size, is made anew.
    const SDeviceRect place = PicturePixels(r);
    const double x = r.x - place.x, y = r.y - place.y;
    if (!cairoImage->HasBoundsCorner() || width != static_cast<int>(place.w) ||
        height != static_cast<int>(place.h) || std::fabs(cairoImage->GetBoundsCornerX() - x) > 1e-3 ||
        std::fabs(cairoImage->GetBoundsCornerY() - y) > 1e-3)
        return false;
    // The area in the image's pixels, widened to whole ones and kept inside the image.
    const double sx = r.w / bounds.GetWidth();
    const double sy = r.h / bounds.GetHeight();
    const int left = static_cast<int>(std::clamp(std::floor(x + area.left * sx), 0.0, double(width)));
    const int right = static_cast<int>(std::clamp(std::ceil(x + area.right * sx), 0.0, double(width)));
    const int top = static_cast<int>(std::clamp(std::floor(y + area.top * sy), 0.0, double(height)));
    const int bottom = static_cast<int>(std::clamp(std::ceil(y + area.bottom * sy), 0.0, double(height)));
    if (right <= left || bottom <= top)
        return true;
    const cairo_rectangle_int_t pixels{left, top, right - left, bottom - top};
    const GRect update((left - x) / sx, (top - y) / sy, (right - x) / sx, (bottom - y) / sy);
    DrawIntoImage(surface, context, bounds, SImageSize{r.w, r.h, x, y}, &pixels, update, draw);
    cairoImage->Changed(pixels);
    return true;
}

void LXCairoDrawingTarget::DrawOffscreenImage(const GXDrawingContext& context, const GXOffscreenImage& image,
                                              const GRect& bounds) {
    const auto* cairoImage = dynamic_cast<const LXCairoImage*>(&image);
    const SDeviceRect r = MapRect(context, bounds);
    if (!cairoImage || !IsFinite(bounds) || !IsDrawable(r))
        return;
    // An element's picture covers whole pixels around its bounds; a loaded image shows within them.
    SDeviceRect place = r;
    if (cairoImage->HasBoundsCorner()) {
        place.x = r.x - cairoImage->GetBoundsCornerX();
        place.y = r.y - cairoImage->GetBoundsCornerY();
        place.w = cairo_image_surface_get_width(cairoImage->GetSurface());
        place.h = cairo_image_surface_get_height(cairoImage->GetSurface());
    }
    cairo_save(fCairo);
    cairo_new_path(fCairo);
    cairo_set_source_surface(fCairo, cairoImage->GetSurface(), place.x, place.y);
    cairo_rectangle(fCairo, place.x, place.y, place.w, place.h);
    cairo_rectangle_int_t box;
    if (cairoImage->CountPaint() && FindCopyBox(fCairo, *cairoImage, place, box)) {
        // Blended around the box, copied inside it.
        cairo_rectangle(fCairo, box.x, box.y, box.width, box.height);
        cairo_set_fill_rule(fCairo, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(fCairo);
        cairo_set_operator(fCairo, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(fCairo, box.x, box.y, box.width, box.height);
    }
    cairo_fill(fCairo);
    cairo_restore(fCairo);
}
