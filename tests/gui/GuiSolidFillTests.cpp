// The solid fill against a pen that fills and outlines in one colour, on cairo: the same pixels,
// smooth edges blending within a small tolerance; shapes it cannot grow drawn exactly as the pen.
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStSolidFill.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 120;

// A cairo image with cairo's default (smooth) edges, white to start; the page maps onto it with
// separate x and y factors.
class SmoothImage {
public:
    SmoothImage(double xFactor, double yFactor) {
        fSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
        fCairo = cairo_create(fSurface);
        cairo_set_source_rgb(fCairo, 1.0, 1.0, 1.0);
        cairo_paint(fCairo);
        fContext.SetTarget(std::make_shared<LXCairoDrawingTarget>(fCairo));
        fContext.SetTransformation(GRect(0.0, 0.0, kSize / xFactor, kSize / yFactor),
                                   GRect(0.0, 0.0, kSize, kSize));
    }
    ~SmoothImage() {
        fContext.SetTarget(nullptr);
        cairo_destroy(fCairo);
        cairo_surface_destroy(fSurface);
    }
    SmoothImage(const SmoothImage&) = delete;
    SmoothImage& operator=(const SmoothImage&) = delete;
    GXDrawingContext& Context() { return fContext; }
    // Blue channel of the pixel, 0 to 255 (the shapes are drawn in red, so it falls with coverage).
    int Blue(int x, int y) const {
        cairo_surface_flush(fSurface);
        const unsigned char* row =
            cairo_image_surface_get_data(fSurface) + y * cairo_image_surface_get_stride(fSurface);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFF;
    }
    void WritePNG(const std::string& path) const { cairo_surface_write_to_png(fSurface, path.c_str()); }

private:
    cairo_surface_t* fSurface = nullptr;
    cairo_t* fCairo = nullptr;
    GXDrawingContext fContext;
};

const GXColor kRed(65535, 0, 0);

struct SShapes {
    std::vector<std::vector<GRealPoint>> polygons; // device pixels
    std::vector<GRect> ovals;                      // device pixels
};

// The shapes in page units through the given pen or solid fill.
template <class Pen> void Draw(GXDrawingContext& context, Pen& pen, const SShapes& shapes) {
    for (const auto& polygon : shapes.polygons) {
        std::vector<GRealPoint> page;
        for (const GRealPoint& p : polygon)
            page.push_back(context.ToPage(p));
        pen.OSPolygon(page);
    }
    for (const GRect& oval : shapes.ovals) {
        const GRealPoint a = context.ToPage(GRealPoint(oval.left, oval.top));
        const GRealPoint b = context.ToPage(GRealPoint(oval.right, oval.bottom));
        pen.OSOval(GRect(a.x, a.y, b.x, b.y));
    }
}

struct SComparison {
    int largest = 0; // largest difference of one pixel
    double inkA = 0; // summed coverage of each picture, in pixels
    double inkB = 0;
};

SComparison Compare(const SShapes& shapes, const GXColor& color, double xFactor, double yFactor,
                    const std::string& name) {
    SmoothImage penImage(xFactor, yFactor);
    SmoothImage fillImage(xFactor, yFactor);
    {
        GXStPen pen(penImage.Context(), color, 0.0, 1, color, false);
        Draw(penImage.Context(), pen, shapes);
    }
    {
        GXStSolidFill fill(fillImage.Context(), color);
        Draw(fillImage.Context(), fill, shapes);
    }
    if (const char* folder = std::getenv("DP_METER_PNG")) {
        penImage.WritePNG(std::string(folder) + "/solid-" + name + "-pen.png");
        fillImage.WritePNG(std::string(folder) + "/solid-" + name + "-fill.png");
    }
    SComparison result;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int a = penImage.Blue(x, y), b = fillImage.Blue(x, y);
            result.largest = std::max(result.largest, std::abs(a - b));
            result.inkA += (255 - a) / 255.0;
            result.inkB += (255 - b) / 255.0;
        }
    return result;
}

TEST(GuiSolidFillTest, CoversThePixelsOfAFillAndItsOutline) {
    // A gauge needle (sharp tip and hub corner: bevelled), an arrow head (corners at its open base
    // sharper than a right angle) and an arrow shaft listed the other way round, and circles the size
    // of a footprint dot, a gauge's hub and larger. The shapes are given in device pixels, drawn
    // through equal and unequal x and y factors: the region is made on the device either way.
    const SShapes needle{{{{30.3, 80.6}, {95.2, 20.1}, {34.1, 84.9}, {25.0, 90.0}}}, {}};
    const SShapes arrow{{{{60.2, 70.7}, {90.1, 40.3}, {50.4, 60.9}},
                         {{20.4, 100.2}, {20.6, 94.1}, {55.3, 64.7}, {55.5, 70.8}}},
                        {}};
    const SShapes circles{
        {}, {GRect(70.3, 20.6, 74.3, 24.6), GRect(40.1, 40.1, 49.2, 49.2), GRect(10.3, 60.6, 60.3, 110.6)}};
    struct {
        const char* name;
        const SShapes& shapes;
        double xFactor, yFactor;
    } const cases[] = {
        {"needle", needle, 1.0, 1.0},    {"arrow", arrow, 1.0, 1.0},    {"circles", circles, 1.0, 1.0},
        {"needle-xy", needle, 2.0, 0.7}, {"arrow-xy", arrow, 0.8, 1.5}, {"circles-xy", circles, 3.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SComparison result = Compare(c.shapes, kRed, c.xFactor, c.yFactor, c.name);
        EXPECT_GT(result.inkA, 40.0);
        // Edges blend a little differently; the covered area is the same.
        EXPECT_LE(result.largest, 48);
        EXPECT_NEAR(result.inkB, result.inkA, 0.01 * result.inkA);
    }
}

TEST(GuiSolidFillTest, ShapesItCannotGrowAreDrawnAsThePenDrawsThem) {
    const SShapes notConvex{{{{20.5, 20.5}, {100.5, 20.5}, {60.5, 50.5}, {100.5, 100.5}, {20.5, 100.5}}}, {}};
    const SShapes closed{{{{20.5, 20.5}, {100.5, 30.5}, {60.5, 100.5}, {20.5, 20.5}}}, {}};
    const SShapes tooFew{{{{20.5, 20.5}, {100.5, 30.5}, {20.5, 20.5}}}, {GRect(40.0, 40.0, 40.0, 80.0)}};
    const SShapes ellipse{{}, {GRect(30.0, 60.0, 100.7, 66.1)}};
    const SShapes convex{{{{20.5, 20.5}, {100.5, 30.5}, {60.5, 100.5}}}, {GRect(10.3, 10.6, 60.2, 40.9)}};
    GXColor translucent = kRed;
    translucent.alpha = 32768;
    struct {
        const char* name;
        const SShapes& shapes;
        GXColor color;
    } const cases[] = {
        {"not-convex", notConvex, kRed},
        {"closed", closed, kRed},
        {"too-few", tooFew, kRed},
        {"ellipse", ellipse, kRed},
        {"translucent", convex, translucent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SComparison result = Compare(c.shapes, c.color, 1.0, 1.0, c.name);
        EXPECT_EQ(result.largest, 0);
    }
}

TEST(GuiSolidFillTest, WithoutSmoothEdgesThePixelsAreTheSame) {
    // The off-screen drawing of the other tests draws hard edges: there the solid fill and the pen
    // agree pixel for pixel (a pixel whose centre falls on an edge may go either way).
    for (double scale : {1.0, 37.0}) {
        SCOPED_TRACE(scale);
        OffscreenDrawing penImage(kSize, kSize, scale);
        OffscreenDrawing fillImage(kSize, kSize, scale);
        const SShapes shapes{{{{30.3, 80.6}, {95.2, 20.1}, {34.1, 84.9}, {25.0, 90.0}},
                              {{60.2, 70.7}, {90.1, 40.3}, {50.4, 60.9}}},
                             {GRect(70.3, 20.6, 74.3, 24.6), GRect(40.1, 40.1, 49.2, 49.2)}};
        {
            GXStPen pen(penImage.Context(), kRed, 0.0, 1, kRed, false);
            Draw(penImage.Context(), pen, shapes);
        }
        {
            GXStSolidFill fill(fillImage.Context(), kRed);
            Draw(fillImage.Context(), fill, shapes);
        }
        EXPECT_TRUE(SameImage(fillImage, penImage, "solid-fill-hard-edges", 0, 3));
    }
}

} // namespace
