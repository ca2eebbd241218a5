// Off-screen drawing on a cairo image surface for the GUI tests.
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

// Owns a cairo image surface and the context drawing on it, hidden here so that the header needs
// no cairo types. Tests draw through the GXDrawingContext, whose target wraps that cairo context,
// then probe the resulting pixels. Probes and comparisons read the surface memory through RawPixel
// and judge colours with Near; SameImage builds on them and saves both pictures when too many
// pixels differ.
struct OffscreenDrawing::SImpl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

OffscreenDrawing::OffscreenDrawing(int width, int height, double scale)
    : fImpl(std::make_unique<SImpl>()), fWidth(width), fHeight(height) {
    fImpl->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    fImpl->cr = cairo_create(fImpl->surface);
    cairo_set_source_rgb(fImpl->cr, 1.0, 1.0, 1.0);
    cairo_paint(fImpl->cr);
    // Without smoothing, edges hold no blended shades, so exact colour counts work at tolerance 0.
    // Text needs its own setting through the font options below.
    cairo_set_antialias(fImpl->cr, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(fImpl->cr, options);
    cairo_font_options_destroy(options);
    fContext.SetTarget(std::make_shared<LXCairoDrawingTarget>(fImpl->cr));
    // Maps page units to device pixels: a 200 pixel width at scale 2 shows page units 0 to 100,
    // two pixels to each.
    fContext.SetTransformation(GRect(0.0, 0.0, width / scale, height / scale),
                               GRect(0.0, 0.0, width, height));
}

OffscreenDrawing::~OffscreenDrawing() {
    // The member fContext outlives this body, so it lets go of the target before the cairo context
    // under that target is destroyed.
    fContext.SetTarget(nullptr);
    cairo_destroy(fImpl->cr);
    cairo_surface_destroy(fImpl->surface);
}

namespace {
uint32_t RawPixel(cairo_surface_t* surface, int x, int y) {
    // Cairo may still hold pending drawing; flushing finishes it before the memory is read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are stepped by the stride cairo reports, which may exceed width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

// Compares all four bytes, alpha included, each on its own: with tolerance 2, a difference of 2 in
// every channel passes, but 3 in a single one fails.
bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = (a >> shift) & 0xFF;
        const int cb = (b >> shift) & 0xFF;
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}
} // namespace

uint32_t OffscreenDrawing::Pixel(int x, int y) const {
    // The top byte is 0 for a pixel inside the image but FF here, so counting a 0xRRGGBB colour
    // past the edge finds no match, even for white, unless the tolerance is 255 or more.
    if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
        return 0xFFFFFFFFu;
    return RawPixel(fImpl->surface, x, y) & 0xFFFFFFu;
}

int OffscreenDrawing::Alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
        return 0;
    return RawPixel(fImpl->surface, x, y) >> 24;
}

int OffscreenDrawing::CountInRow(int y, int from, int to, uint32_t rgb, int tolerance) const {
    int count = 0;
    for (int x = from; x < to; ++x)
        count += Near(Pixel(x, y), rgb, tolerance) ? 1 : 0;
    return count;
}

int OffscreenDrawing::CountInColumn(int x, int from, int to, uint32_t rgb, int tolerance) const {
    int count = 0;
    for (int y = from; y < to; ++y)
        count += Near(Pixel(x, y), rgb, tolerance) ? 1 : 0;
    return count;
}

int OffscreenDrawing::CountDifferences(const OffscreenDrawing& other, int tolerance) const {
    if (fWidth != other.fWidth || fHeight != other.fHeight)
        return fWidth * fHeight;
    int count = 0;
    for (int y = 0; y < fHeight; ++y)
        for (int x = 0; x < fWidth; ++x)
            count +=
                Near(RawPixel(fImpl->surface, x, y), RawPixel(other.fImpl->surface, x, y), tolerance) ? 0 : 1;
    return count;
}

bool OffscreenDrawing::WritePNG(const std::string& path) const {
    cairo_surface_flush(fImpl->surface);
    return cairo_surface_write_to_png(fImpl->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::string FailedImageFolder() {
    const char* folder = std::getenv("DP_FAILED_IMAGES");
    return folder && *folder ? folder : "/tmp/dp-failed-images";
}

testing::AssertionResult SameImage(const OffscreenDrawing& actual, const OffscreenDrawing& expected,
                                   const std::string& name, int tolerance, int maxDifferent) {
    const int different = actual.CountDifferences(expected, tolerance);
    if (different <= maxDifferent)
        return testing::AssertionSuccess();
    std::error_code error;
    // The error_code overload reports failure without throwing, so the test still gets its
    // assertion message if the folder can't be made.
    std::filesystem::create_directories(FailedImageFolder(), error);
    const std::string base = FailedImageFolder() + "/" + name;
    actual.WritePNG(base + "-actual.png");
    expected.WritePNG(base + "-expected.png");
    return testing::AssertionFailure()
           << different << " pixels differ; pictures kept as " << base << "-actual.png and -expected.png";
}
