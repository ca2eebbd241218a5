// Off-screen element images and bitmaps from files on cairo.
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "Linux/gtk/LXImageLoader.h"
#include "page/GXBitmap.h"
#include "page/GXDrawingTarget.h"
#include "page/GXStPen.h"
#include "page/GXStTextPen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// What an element draws relative to its own top-left corner.
void DrawElement(GXDrawingContext& context) {
    GXStPen pen(context, GXColor(0, 0, 0), 0.0, 1, GXColor(0, 40000, 0), false);
    pen.OSOval(GRect(2.0, 2.0, 30.0, 20.0));
    pen.OSMoveTo(0.5, 25.5);
    pen.OSLineTo(35.5, 28.5);
    GFontSpec font;
    font.m_name = L"DejaVu Sans";
    font.m_size = 9;
    GXStTextPen text(context, font);
    text.OSDrawStringInRect(L"Vx", GRect(10.0, 5.0, 38.0, 28.0));
}

TEST(OffscreenImageTest, ElementPaintedFromItsImageEqualsItDrawnDirectly) {
    const GRect bounds(12.0, 8.0, 52.0, 38.0);
    OffscreenDrawing direct(70, 50);
    direct.Context().Save();
    direct.Context().OffsetOrigin(bounds.left, bounds.top);
    DrawElement(direct.Context());
    direct.Context().Restore();

    OffscreenDrawing cached(70, 50);
    GXDrawingContext& context = cached.Context();
    auto image = context.GetTarget()->DrawToOffscreenImage(context, bounds, DrawElement);
    ASSERT_NE(image, nullptr);
    context.GetTarget()->DrawOffscreenImage(context, *image, bounds);
    EXPECT_TRUE(SameImage(cached, direct, "offscreen-element"));
}

TEST(OffscreenImageTest, UnusableBoundsGiveNoImage) {
    OffscreenDrawing image(20, 20);
    GXDrawingContext& context = image.Context();
    TraceCapture trace;
    int calls = 0;
    for (const GRect& bounds : {GRect(0, 0, 0, 10), GRect(5, 5, 2, 2), GRect(0, 0, 1e9, 10)})
        EXPECT_EQ(
            context.GetTarget()->DrawToOffscreenImage(context, bounds, [&](GXDrawingContext&) { ++calls; }),
            nullptr);
    EXPECT_EQ(calls, 0);
}

class BitmapTest : public testing::Test {
protected:
    void SetUp() override { InstallImageLoader(); }
    void TearDown() override { SetImageLoader(nullptr); }
};

TEST_F(BitmapTest, WiderBitmapShowsOnlyWhatFitsItsRectangle) {
    // 32 by 16: red in the left 20 columns, blue in the rest.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 20, 16);
    cairo_fill(cr);
    cairo_destroy(cr);
    const std::string path = MakeTestFolder("bitmaps") + "/wide.png";
    ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);

    GXBitmap bitmap(Wide(path));
    ASSERT_TRUE(bitmap.IsLoaded());
    EXPECT_EQ(bitmap.GetWidth(), 32);
    EXPECT_EQ(bitmap.GetHeight(), 16);
    OffscreenDrawing image(60, 60, 2.0);
    bitmap.OSDrawIntoRect(image.Context(), GRect(5.0, 5.0, 15.0, 15.0)); // 20 by 20 device units
    EXPECT_EQ(image.CountInRow(12, 0, 60, kRed), 20);
    EXPECT_EQ(image.CountInRow(12, 0, 60, kBlue), 0);
    EXPECT_EQ(image.CountInColumn(15, 0, 60, kRed), 16);
    EXPECT_EQ(image.Pixel(15, 27), kWhite);
    EXPECT_NEAR(bitmap.GetWorldSize(image.Context()).x, 16.0, 1e-9);
}

TEST_F(BitmapTest, BmpLoadsInMemory) {
    // A 2 by 2 24-bit BMP, bottom row first: blue, red / red, blue.
    const unsigned char bmp[] = {
        'B', 'M', 70,  0,   0,    0,    0, 0, 0,    0,    54, 0, 0, 0,                    // file header
        40,  0,   0,   0,   2,    0,    0, 0, 2,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0, // info header
        16,  0,   0,   0,   0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, //
        255, 0,   0,   0,   0,    255,  0, 0,  // bottom row, padded
        0,   0,   255, 255, 0,    0,    0, 0}; // top row, padded
    const std::string folder = MakeTestFolder("bmp");
    const std::string path = WriteTestFile(folder + "/arrow.bmp", std::string(bmp, bmp + sizeof bmp));
    GXBitmap bitmap(Wide(path));
    ASSERT_TRUE(bitmap.IsLoaded());
    EXPECT_EQ(bitmap.GetWidth(), 2);
    OffscreenDrawing image(4, 4);
    bitmap.OSDrawIntoRect(image.Context(), GRect(1.0, 1.0, 3.0, 3.0));
    EXPECT_EQ(image.Pixel(1, 1), kRed);
    EXPECT_EQ(image.Pixel(2, 1), kBlue);
    EXPECT_EQ(image.Pixel(1, 2), kBlue);
    EXPECT_EQ(image.Pixel(2, 2), kRed);
    EXPECT_FALSE(std::ifstream(folder + "/arrow.png").good()) << "nothing is written beside the source";
}

TEST_F(BitmapTest, MissingImageGivesAnEmptyBitmapAndATrace) {
    TraceCapture trace;
    GXBitmap bitmap(L"/nonexistent/arrow.bmp");
    EXPECT_FALSE(bitmap.IsLoaded());
    EXPECT_EQ(bitmap.GetWidth(), 0);
    EXPECT_NE(trace.Text().find(L"arrow.bmp"), std::wstring::npos);
    OffscreenDrawing image(4, 4);
    bitmap.OSDrawIntoRect(image.Context(), GRect(0.0, 0.0, 4.0, 4.0));
    EXPECT_EQ(image.Pixel(1, 1), kWhite);
}

} // namespace
