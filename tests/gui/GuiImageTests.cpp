// Off-screen element images (painted as cairo blends them, however much of them is opaque) and
// bitmaps from files on cairo.
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXImageLoader.h"
#include "page/draw/GXBitmap.h"
#include "page/draw/GXDrawingTarget.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks drawing through images against drawing that bypasses them. The offscreen tests paint the
// same content twice, once through an image and once directly or with bare cairo calls, and then
// compare the two drawings. MakePicture supplies small surfaces with known opaque parts for the
// painting test and the opaque-box test. The bitmap tests write a picture file, load it through
// the image loader that their fixture installs, and count or read pixels as 0xRRGGBB values.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// What an element draws relative to its own top-left corner.
void DrawElement(GXDrawingContext& context) {
    // Shapes and text are mixed in one element, and every coordinate stays inside the 40 by 30
    // bounds the test uses, so that no part of the direct drawing falls outside the image.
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
    // Moving the origin does for the direct drawing what the bounds do for the image: the oval's
    // corner at (2, 2) lands on (14, 10) in both.
    direct.Context().OffsetOrigin(bounds.left, bounds.top);
    DrawElement(direct.Context());
    direct.Context().Restore();

    OffscreenDrawing cached(70, 50);
    GXDrawingContext& context = cached.Context();
    // DrawElement is handed over unchanged, so the image has to supply the same element-relative
    // origin that the direct drawing sets up by hand.
    auto image = context.GetTarget()->DrawToOffscreenImage(context, bounds, DrawElement);
    ASSERT_NE(image, nullptr);
    context.GetTarget()->DrawOffscreenImage(context, *image, bounds);
    EXPECT_TRUE(SameImage(cached, direct, "offscreen-element"));
}

// A 24 by 16 picture: opaque grey and blue inside, with what surrounds it and where the middle row
// may let the background through chosen per case.
enum class EPicture { kOpaque, kClearFrame, kTranslucent, kHoleInMiddleRow, kRGB24 };

// Returns a new surface that the caller owns. Blue covers columns 6 to 14 of rows 5 to 8 in each
// kind; the opaque boxes expected further down are worked out from the numbers here, so change
// both together.
cairo_surface_t* MakePicture(EPicture kind) {
    cairo_surface_t* surface = cairo_image_surface_create(
        kind == EPicture::kRGB24 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, 24, 16);
    cairo_t* cr = cairo_create(surface);
    const double inset = kind == EPicture::kClearFrame ? 3.0 : 0.0;
    cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, kind == EPicture::kTranslucent ? 0.5 : 1.0);
    // With the inset of 3 the grey is 24 - 6 = 18 wide and 16 - 6 = 10 high, starting at (3, 3);
    // without it the grey fills the surface.
    cairo_rectangle(cr, inset, inset, 24.0 - 2.0 * inset, 16.0 - 2.0 * inset);
    cairo_fill(cr);
    // In the translucent picture blue blends over grey to an alpha of 0.25 + 0.5 * 0.75 = 0.625,
    // so no pixel there becomes opaque.
    cairo_set_source_rgba(cr, 0.0, 0.0, 1.0, kind == EPicture::kTranslucent ? 0.25 : 1.0);
    cairo_rectangle(cr, 6.0, 5.0, 9.0, 4.0);
    cairo_fill(cr);
    if (kind == EPicture::kClearFrame) {
        // A faint shadow in the margin.
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.3);
        cairo_rectangle(cr, 21.0, 2.0, 1.0, 13.0);
        cairo_fill(cr);
    }
    if (kind == EPicture::kHoleInMiddleRow) {
        // Painting a transparent colour with the default operator would leave the grey as it is;
        // CLEAR really empties columns 10 and 11 of row 8.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, 10.0, 8.0, 2.0, 1.0);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Drawing may still be pending in cairo; flushing brings it into the pixel data before other
    // code reads that directly.
    cairo_surface_flush(surface);
    return surface;
}

// The cast to a reference throws std::bad_cast if the drawing has another kind of target, so a
// wrong setup fails the test instead of passing on a null context. The callers borrow the context
// and don't destroy it.
cairo_t* CairoOf(OffscreenDrawing& drawing) {
    return dynamic_cast<LXCairoDrawingTarget&>(*drawing.Context().GetTarget()).GetCairo();
}

TEST(OffscreenImageTest, PicturePaintedAsBareCairoBlendsIt) {
    // The opaque part of a picture painted again on whole pixels is copied: every pixel must still be
    // what cairo gives when it blends the whole picture over a background that shows through.
    struct SCase {
        EPicture picture;
        GRect bounds;
        double scale; // of the cairo context
        GRect clip;   // user units; empty for none
    };
    // Bounds from (5, 4) to (29, 20) are exactly the picture's 24 by 16. The later rows change one
    // thing at a time: the size of the bounds, the clip, the position between pixels, the scale.
    const SCase cases[] = {
        {EPicture::kOpaque, GRect(5.0, 4.0, 29.0, 20.0), 1.0, GRect()},
        {EPicture::kClearFrame, GRect(5.0, 4.0, 29.0, 20.0), 1.0, GRect()},
        {EPicture::kTranslucent, GRect(5.0, 4.0, 29.0, 20.0), 1.0, GRect()},
        {EPicture::kHoleInMiddleRow, GRect(5.0, 4.0, 29.0, 20.0), 1.0, GRect()},
        {EPicture::kRGB24, GRect(5.0, 4.0, 29.0, 20.0), 1.0, GRect()},
        // Larger than the picture: nothing beyond it; smaller: cut off.
        {EPicture::kClearFrame, GRect(5.0, 4.0, 35.0, 26.0), 1.0, GRect()},
        {EPicture::kOpaque, GRect(5.0, 4.0, 20.0, 12.0), 1.0, GRect()},
        {EPicture::kClearFrame, GRect(5.0, 4.0, 9.0, 20.0), 1.0, GRect()},
        // Clipped on and between pixels.
        {EPicture::kOpaque, GRect(5.0, 4.0, 29.0, 20.0), 1.0, GRect(9.0, 2.0, 20.0, 12.0)},
        {EPicture::kClearFrame, GRect(5.0, 4.0, 29.0, 20.0), 1.0, GRect(9.5, 2.25, 20.5, 12.75)},
        // Between pixels, or scaled.
        {EPicture::kOpaque, GRect(5.5, 4.25, 29.5, 20.25), 1.0, GRect()},
        {EPicture::kOpaque, GRect(5.0, 4.0, 29.0, 20.0), 1.5, GRect()},
    };
    // Identifies the case in the trace and in the name given to the comparison.
    int index = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(index);
        OffscreenDrawing painted(48, 40);
        OffscreenDrawing expected(48, 40);
        cairo_surface_t* surface = MakePicture(c.picture);
        for (OffscreenDrawing* drawing : {&painted, &expected}) {
            cairo_t* cr = CairoOf(*drawing);
            // Set alike on both contexts, so that edges between pixels, such as those of the clip
            // at 9.5, can't differ merely through the antialiasing mode.
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
            // Stripes that show through whatever is not opaque.
            for (int x = 0; x < 48; x += 4) {
                // Stripes two pixels wide with gaps of two alternate in their red part: full at x
                // = 0, none at x = 4. They are drawn before the scale and the clip, so they cover
                // the whole 48 by 40 pixels in every case.
                cairo_set_source_rgb(cr, x % 8 == 0 ? 1.0 : 0.0, 0.8, 0.2);
                cairo_rectangle(cr, x, 0.0, 2.0, 40.0);
                cairo_fill(cr);
            }
            // Scaling comes before clipping because the clip is in user units. At 1.5 the picture
            // spans 7.5 to 43.5 across and 6 to 30 down, still inside the drawing.
            cairo_scale(cr, c.scale, c.scale);
            // An empty rectangle has to be skipped: clipping to it would shut out all later
            // painting instead of meaning no clip.
            if (!c.clip.IsEmpty()) {
                cairo_rectangle(cr, c.clip.left, c.clip.top, c.clip.GetWidth(), c.clip.GetHeight());
                cairo_clip(cr);
            }
        }
        // The image is given a reference of its own, as the test still paints from the surface
        // below and drops its own reference at the end of the case.
        const auto image = std::make_shared<LXCairoImage>(cairo_surface_reference(surface));
        {
            // The first paint blends the whole picture; later ones copy what they can.
            OffscreenDrawing first(48, 40);
            // Goes to a scratch drawing, so that the pixels compared come from the second paint of
            // the same image object.
            first.Context().GetTarget()->DrawOffscreenImage(first.Context(), *image, c.bounds);
        }
        painted.Context().GetTarget()->DrawOffscreenImage(painted.Context(), *image, c.bounds);
        cairo_t* cr = CairoOf(expected);
        // The reference result: the picture's corner sits on the corner of the bounds and the fill
        // stops at their edges. Outside a surface cairo's source is transparent by default, so the
        // bounds of 30 by 22 add nothing beyond 24 by 16.
        cairo_set_source_surface(cr, surface, c.bounds.left, c.bounds.top);
        cairo_rectangle(cr, c.bounds.left, c.bounds.top, c.bounds.GetWidth(), c.bounds.GetHeight());
        cairo_fill(cr);
        EXPECT_TRUE(SameImage(painted, expected, "picture-" + std::to_string(index)));
        cairo_surface_destroy(surface);
        ++index;
    }
}

TEST(OffscreenImageTest, OpaqueBoxOfEachPicture) {
    struct SCase {
        EPicture picture;
        int x, y, width, height;
    };
    // The hole splits row 8 into 10 opaque columns on its left and 12 on its right, and the
    // expected box is the wider right part over the full height. The faint shadow beside the clear
    // frame's grey doesn't count, and no opaque pixel at all gives an empty box.
    const SCase cases[] = {
        {EPicture::kOpaque, 0, 0, 24, 16},           {EPicture::kRGB24, 0, 0, 24, 16},
        {EPicture::kClearFrame, 3, 3, 18, 10},       {EPicture::kTranslucent, 0, 0, 0, 0},
        {EPicture::kHoleInMiddleRow, 12, 0, 12, 16},
    };
    for (const SCase& c : cases) {
        cairo_surface_t* surface = MakePicture(c.picture);
        // The image takes over the surface's one reference here, which is why no destroy follows.
        const LXCairoImage image(surface);
        const cairo_rectangle_int_t box = image.GetOpaqueBox();
        // Compared as vectors, so that a failure prints all four numbers together.
        EXPECT_EQ(std::vector<int>({box.x, box.y, box.width, box.height}),
                  std::vector<int>({c.x, c.y, c.width, c.height}))
            << static_cast<int>(c.picture);
    }
}

TEST(OffscreenImageTest, UnusableBoundsGiveNoImage) {
    OffscreenDrawing image(20, 20);
    GXDrawingContext& context = image.Context();
    TraceCapture trace;
    int calls = 0;
    // Two rectangles without area, and one whose width is far beyond the 32767 pixels cairo allows
    // for an image's side.
    for (const GRect& bounds : {GRect(0, 0, 0, 10), GRect(5, 5, 2, 2), GRect(0, 0, 1e9, 10)})
        EXPECT_EQ(
            context.GetTarget()->DrawToOffscreenImage(context, bounds, [&](GXDrawingContext&) { ++calls; }),
            nullptr);
    // The bounds are refused before the drawing function runs, not after.
    EXPECT_EQ(calls, 0);
}

// The image loader is shared by the whole process, so it is removed after each test and doesn't
// carry over into tests that don't install one.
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
    // Released before the bitmap is made, so what is checked below comes from the file.
    cairo_surface_destroy(surface);

    GXBitmap bitmap(Wide(path));
    ASSERT_TRUE(bitmap.IsLoaded());
    EXPECT_EQ(bitmap.GetWidth(), 32);
    EXPECT_EQ(bitmap.GetHeight(), 16);
    OffscreenDrawing image(60, 60, 2.0);
    bitmap.OSDrawIntoRect(image.Context(), GRect(5.0, 5.0, 15.0, 15.0)); // 20 by 20 device units
    // At scale 2 the rectangle covers device pixels 10 to 30, but the bitmap is painted pixel for
    // pixel: its first 20 columns fit, all of them red, and the blue ones are cut off.
    EXPECT_EQ(image.CountInRow(12, 0, 60, kRed), 20);
    EXPECT_EQ(image.CountInRow(12, 0, 60, kBlue), 0);
    // The 16 rows end at device row 26, so the rectangle's last four rows keep the background, as
    // the pixel at row 27 shows.
    EXPECT_EQ(image.CountInColumn(15, 0, 60, kRed), 16);
    EXPECT_EQ(image.Pixel(15, 27), kWhite);
    // 32 bitmap pixels at two device pixels per unit make 16 units.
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
    // Built from a pointer range because the data contains zero bytes, at the first of which a
    // plain C string would end.
    const std::string path = WriteTestFile(folder + "/arrow.bmp", std::string(bmp, bmp + sizeof bmp));
    GXBitmap bitmap(Wide(path));
    ASSERT_TRUE(bitmap.IsLoaded());
    EXPECT_EQ(bitmap.GetWidth(), 2);
    OffscreenDrawing image(4, 4);
    bitmap.OSDrawIntoRect(image.Context(), GRect(1.0, 1.0, 3.0, 3.0));
    // Rows are stored bottom first, so the row that comes last in the file must appear on top.
    EXPECT_EQ(image.Pixel(1, 1), kRed);
    EXPECT_EQ(image.Pixel(2, 1), kBlue);
    EXPECT_EQ(image.Pixel(1, 2), kBlue);
    EXPECT_EQ(image.Pixel(2, 2), kRed);
    EXPECT_FALSE(std::ifstream(folder + "/arrow.png").good()) << "nothing is written beside the source";
}

TEST_F(BitmapTest, CachedImagesAreReadOnceAndPaintAsTheirBitmaps) {
    // Writes a 4 by 4 picture of one colour, replacing an existing file, and reports success so
    // that the caller can stop the test on a failed write.
    auto writeSquare = [](const std::string& path, double red, double blue) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, red, 0, blue);
        cairo_paint(cr);
        cairo_destroy(cr);
        const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        return written;
    };
    const std::string folder = MakeTestFolder("cached-images");
    const std::string path = folder + "/square.png";
    // Not there yet: nothing is kept, and the next call reads the file once it exists.
    EXPECT_EQ(OSLoadAndCacheImage(Wide(path)), nullptr);
    ASSERT_TRUE(writeSquare(path, 1, 0));
    const GXBitmap* first = OSLoadAndCacheImage(Wide(path));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 4);
    // Changed on disk after it was kept: the kept picture still answers.
    ASSERT_TRUE(writeSquare(path, 0, 1));
    EXPECT_EQ(OSLoadAndCacheImage(Wide(path)), first);

    OffscreenDrawing image(10, 10);
    // The 4 by 4 picture isn't stretched to the 6 by 6 rectangle, hence four pixels in row 3. They
    // are red although the file is blue by now, so they come from the kept picture.
    OSDrawBitmap(image.Context(), OSLoadAndCacheImage(Wide(path)), GRect(2.0, 2.0, 8.0, 8.0));
    // A null bitmap must draw nothing; coming last and covering everything, it would spoil both
    // checks below if it did.
    OSDrawBitmap(image.Context(), nullptr, GRect(0.0, 0.0, 10.0, 10.0));
    EXPECT_EQ(image.CountInRow(3, 0, 10, kRed), 4);
    EXPECT_EQ(image.Pixel(1, 1), kWhite);
    // Another path is another file.
    const std::string other = folder + "/other.png";
    ASSERT_TRUE(writeSquare(other, 0, 1));
    const GXBitmap* second = OSLoadAndCacheImage(Wide(other));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

TEST_F(BitmapTest, MissingImageGivesAnEmptyBitmapAndATrace) {
    TraceCapture trace;
    GXBitmap bitmap(L"/nonexistent/arrow.bmp");
    EXPECT_FALSE(bitmap.IsLoaded());
    EXPECT_EQ(bitmap.GetWidth(), 0);
    EXPECT_NE(trace.Text().find(L"arrow.bmp"), std::wstring::npos);
    OffscreenDrawing image(4, 4);
    // Drawing a bitmap that failed to load is allowed and leaves the background untouched.
    bitmap.OSDrawIntoRect(image.Context(), GRect(0.0, 0.0, 4.0, 4.0));
    EXPECT_EQ(image.Pixel(1, 1), kWhite);
}

} // namespace
