// A page object's picture on the X11 clipboard: another X client (a second connection to the
// display) reads it back in the colours it had on screen, translucent pixels too; the program keeps
// the last picture until the next one, and its markups never reach the system clipboard.
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXClipboard.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "page/GPage.h"
#include "page/OSPictureClipboard.h"
#include "page/shapes/GUIRect.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The clipboard's image as another client of the display reads it: its pixels as (r, g, b, a) words,
// or nothing.
std::vector<std::array<int, 4>> ReadImageAsAnotherClient(int& width, int& height) {
    std::vector<std::array<int, 4>> pixels;
    GdkDisplay* other = gdk_display_open(gdk_display_get_name(gdk_display_get_default()));
    if (other == nullptr)
        return pixels;
    GdkPixbuf* image =
        gtk_clipboard_wait_for_image(gtk_clipboard_get_for_display(other, GDK_SELECTION_CLIPBOARD));
    if (image != nullptr) {
        width = gdk_pixbuf_get_width(image);
        height = gdk_pixbuf_get_height(image);
        const int channels = gdk_pixbuf_get_n_channels(image);
        const int stride = gdk_pixbuf_get_rowstride(image);
        const guchar* data = gdk_pixbuf_get_pixels(image);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const guchar* p = data + y * stride + x * channels;
                pixels.push_back({p[0], p[1], p[2], channels == 4 ? p[3] : 255});
            }
        g_object_unref(image);
    }
    gdk_display_close(other);
    return pixels;
}

// A 4 by 2 surface whose first row holds the given premultiplied words; the second row is white.
cairo_surface_t* Surface(const std::array<uint32_t, 4>& firstRow) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 2);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int x = 0; x < 4; ++x) {
        reinterpret_cast<uint32_t*>(data)[x] = firstRow[x];
        reinterpret_cast<uint32_t*>(data + stride)[x] = 0xFFFFFFFFu;
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace

TEST(ClipboardPictureGuiTest, AnotherClientReadsTheScreenColoursAndTranslucentPixels) {
    StartGtk();
    LXClipboard clipboard;
    // Opaque red, half-transparent green, transparent, a translucent dark blue-grey.
    cairo_surface_t* surface = Surface({0xFFFF0000u, 0x80008000u, 0x00000000u, 0x80112233u});
    ASSERT_TRUE(clipboard.SetImage(surface));
    cairo_surface_destroy(surface);
    ASSERT_NE(clipboard.GetCopiedImage(), nullptr);
    EXPECT_TRUE(clipboard.IsImageAvailable());

    int width = 0, height = 0;
    const std::vector<std::array<int, 4>> pixels = ReadImageAsAnotherClient(width, height);
    ASSERT_EQ(width, 4);
    ASSERT_EQ(height, 2);
    const std::array<int, 4> expected[] = {
        {255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 0, 0}, {34, 68, 102, 128}};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pixels[x], expected[x]) << "pixel " << x;
    EXPECT_EQ(pixels[4], (std::array<int, 4>{255, 255, 255, 255}));

    // The program reads its own picture back the same way.
    GdkPixbuf* own = clipboard.GetImage();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(own), 4);
    g_object_unref(own);

    // A second picture replaces the first.
    cairo_surface_t* second = Surface({0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu});
    ASSERT_TRUE(clipboard.SetImage(second));
    cairo_surface_destroy(second);
    EXPECT_EQ(ReadImageAsAnotherClient(width, height)[0], (std::array<int, 4>{0, 0, 255, 255}));

    // Only 32-bit image surfaces are pictures.
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
    EXPECT_FALSE(clipboard.SetImage(rgb));
    cairo_surface_destroy(rgb);
}

TEST(ClipboardPictureGuiTest, ADrawnPageObjectsPictureMatchesTheScreen) {
    StartGtk();
    GStdObject app(kTypeAppBrain, nullptr);
    GStdObject document(kTypeDocument, &app);
    auto* page = new GPage(&document);
    document.InsertObject(page);
    page->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
    auto* rect = new GUIRect(page);
    page->InsertObject(rect);
    rect->SetXBounds(GRect(1.0, 1.0, 3.0, 2.0));
    SGUIOvalAndRectDlgOptions options = rect->GetSGUIRectDlgOptions();
    options.m_edgeColor = GXColor(0, 0, 65535);
    options.m_contentColor = GXColor(65535, 32768, 0);
    options.m_bContentTransparent = false;
    options.m_thickness = 3;
    rect->SetSGUIRectDlgOptions(options);

    EXPECT_FALSE(OSPageObjectsBitmapToClipboard({})) << "nothing listed";
    LXClipboard clipboard;
    EXPECT_FALSE(OSPageObjectsBitmapToClipboard({rect})) << "an object not drawn yet has no picture";

    OffscreenDrawing screen(600, 500, 72.0);
    rect->XDraw(screen.Context());
    ASSERT_TRUE(OSPageObjectsBitmapToClipboard({rect}));
    int width = 0, height = 0;
    const std::vector<std::array<int, 4>> pixels = ReadImageAsAnotherClient(width, height);
    ASSERT_NEAR(width, 144, 1);
    ASSERT_NEAR(height, 72, 1);
    // The inside (orange) and the edge (blue) in the screen's colours.
    for (const auto& [x, y] : {std::pair{72, 36}, std::pair{1, 36}, std::pair{72, 1}}) {
        const std::array<int, 4> p = pixels[static_cast<size_t>(y * width + x)];
        const uint32_t shown = screen.Pixel(72 + x, 72 + y);
        EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}),
                  (std::array<int, 3>{int(shown >> 16), int((shown >> 8) & 0xFF), int(shown & 0xFF)}))
            << x << "," << y;
        EXPECT_EQ(p[3], 255);
    }
    EXPECT_EQ(pixels[static_cast<size_t>(36 * width + 72)][0], 255)
        << "orange: red is not exchanged with blue";
}
