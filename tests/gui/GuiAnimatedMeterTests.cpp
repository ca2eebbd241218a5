// The animated display and the placeholder drawn on cairo off screen: the point centred on its field,
// a vector to its right, footprints at every tenth row, and the placeholder's message.
#include "OffscreenDrawing.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GUIDummy.h"
#include "page/meters/GUIAnimatedMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr double kScale = 100.0; // pixels per page unit
constexpr uint32_t kWhite = 0xFFFFFF;

// Keeps the high byte of each colour channel and packs the three as 0xRRGGBB, the form that
// Pixel() results are compared in: a channel of 0xFFFF becomes 0xFF.
uint32_t RGB(const GXColor& color) {
    return (static_cast<uint32_t>(color.red >> 8) << 16) | (static_cast<uint32_t>(color.green >> 8) << 8) |
           static_cast<uint32_t>(color.blue >> 8);
}

// A minimal object tree for drawing without a window. The document takes the address of app, so
// app has to stay declared before it. World and page are inserted into their parents, and the raw
// pointers here are for the tests to reach them.
struct SDisplayPage {
    SDisplayPage() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        world = new GDataWorld(&app);
        app.InsertObject(world);
        page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
    }
    GStdObject app;
    GStdObject document;
    GDataWorld* world = nullptr;
    GPage* page = nullptr;
};

// The pixel of a value pair of the display.
struct SPixel {
    int x, y;
};
// MapPoint gives a place relative to the display's own corner, so the bounds are added before
// scaling. With the left edge at 1.0 and a mapped x of 1.5 the pixel column is (1.0 + 1.5) * 100 =
// 250.
SPixel PixelOf(const GUIAnimatedMeter& display, double x, double y) {
    const GRealPoint p = display.MapPoint(x, y);
    const GRect bounds = display.GetXBounds();
    return {static_cast<int>(std::lround((bounds.left + p.x) * kScale)),
            static_cast<int>(std::lround((bounds.top + p.y) * kScale))};
}

// Counts the pixels that are not white in a square around the point. The end column is exclusive,
// so radius 1 looks at 3 pixels in each of 3 rows, and 9 is the highest result.
int InkAround(const OffscreenDrawing& image, SPixel at, int radius) {
    int ink = 0;
    for (int row = at.y - radius; row <= at.y + radius; ++row)
        ink += 2 * radius + 1 - image.CountInRow(row, at.x - radius, at.x + radius + 1, kWhite);
    return ink;
}

TEST(GuiAnimatedMeterTest, PointVectorAndFootprintsLandWhereTheValuesMap) {
    SDisplayPage world;
    GDataSet* set = world.world->CreateDataSet(L"Run 1");
    auto* x = new GColumn(set);
    x->SetName(L"X", false);
    // The values run from -36 to 36 in steps of 3, so row 12 holds 0.
    for (int i = 0; i < 25; ++i)
        x->AppendValue(-36.0 + 3.0 * i);
    set->InsertObject(x);

    auto* display = new GUIAnimatedMeter(world.page);
    world.page->InsertObject(display);
    display->SetXBounds(GRect(1.0, 1.0, 4.0, 4.0));
    SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
    // Only the x part is set. The checks below look along the centre row and so count on the
    // vector's default y leaving it horizontal.
    options.m_vectors[0].m_vectorDefined = true;
    options.m_vectors[0].m_fixedXValue = 10.0;
    display->SetSGUIAnimatedMeterDlgOptions(options);

    OffscreenDrawing image(500, 500, kScale);
    // The areas are laid out against the same context that is drawn on; the second image below
    // repeats both calls in this order.
    display->ResizeElementAreas(image.Context());
    display->XDraw(image.Context());
    // The pictures are written only when the variable names a folder; the checks do not depend on
    // them.
    if (const char* folder = std::getenv("DP_GRAPH_PNG"))
        image.WritePNG(std::string(folder) + "/animated-point.png");

    // The point at (0, 0) sits in the middle of the field, black.
    const GRect bounds = display->GetXBounds(), area = display->GetBackgroundRect();
    const SPixel centre = PixelOf(*display, 0.0, 0.0);
    // The background rectangle is relative to the display like the mapped points. One pixel of
    // tolerance covers the rounding in PixelOf.
    EXPECT_NEAR(centre.x, (bounds.left + (area.left + area.right) / 2) * kScale, 1.0);
    EXPECT_NEAR(centre.y, (bounds.top + (area.top + area.bottom) / 2) * kScale, 1.0);
    // The vectors start at its centre and run right: its left half shows.
    EXPECT_EQ(image.Pixel(centre.x - 3, centre.y), 0x000000u);
    // The vector (10, 0) runs to the right of the point in its colour, not to the left.
    const uint32_t vectorColor = RGB(options.m_vectors[0].m_color);
    // The value 5 lies halfway along the vector of length 10, and -5 is its mirror image, where
    // the field must still be blank.
    const SPixel shaft = PixelOf(*display, 5.0, 0.0);
    const SPixel left = PixelOf(*display, -5.0, 0.0);
    EXPECT_EQ(image.Pixel(shaft.x + 4, shaft.y), vectorColor);
    EXPECT_EQ(image.Pixel(left.x - 4, left.y), kWhite);

    // Footprints of the column's 25 rows, every tenth: rows 0, 10 and 20 only.
    options = display->GetSGUIAnimatedMeterDlgOptions();
    // X now follows the column while y stays fixed at 30, so the footprints lie in one row away
    // from the centre.
    options.m_point.m_fixedX = false;
    options.m_point.m_xComponentID = static_cast<int32_t>(x->GetID());
    options.m_point.m_fixedYValue = 30.0;
    options.m_bShowFootprints = true;
    options.m_footprintInterval = 10;
    display->SetSGUIAnimatedMeterDlgOptions(options);
    display->Invalidate();
    OffscreenDrawing footprints(500, 500, kScale);
    display->ResizeElementAreas(footprints.Context());
    display->XDraw(footprints.Context());
    if (const char* folder = std::getenv("DP_GRAPH_PNG"))
        footprints.WritePNG(std::string(folder) + "/animated-footprints.png");
    // Steps of five visit the printed rows and the gaps between them: row 10 maps to x = -6 and
    // needs ink, row 5 maps to x = -21 and must be blank.
    for (int row = 0; row < 25; row += 5) {
        const SPixel at = PixelOf(*display, -36.0 + 3.0 * row, 30.0);
        const bool expected = row % 10 == 0;
        EXPECT_EQ(InkAround(footprints, at, 1) > 0, expected) << "row " << row;
    }
}

TEST(GuiAnimatedMeterTest, APlaceholderShowsItsMessage) {
    SDisplayPage world;
    auto* movie = new GUIDummy(kTypePageQTMovie, world.page);
    world.page->InsertObject(movie);
    movie->SetXBounds(GRect(0.5, 0.5, 3.5, 2.0));
    OffscreenDrawing image(400, 250, kScale);
    movie->ResizeElementAreas(image.Context());
    movie->XDraw(image.Context());
    int ink = 0;
    // These limits are the placeholder's bounds in pixels: 0.5 to 2.0 gives rows 50 to 199, and
    // 0.5 to 3.5 gives the 300 columns from 50 to 349.
    for (int row = 50; row < 200; ++row)
        ink += 300 - image.CountInRow(row, 50, 350, kWhite);
    EXPECT_GT(ink, 200);
    // The type name is looked up by its key, so the check does not depend on the wording of the
    // resource.
    EXPECT_NE(movie->GetNotSupportedText().find(GetStringByKey(L"IDSX_TYPE_NAME_PAGEQTMOVIE")),
              std::wstring::npos);
}

} // namespace
