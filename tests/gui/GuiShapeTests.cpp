// Ovals, rectangles and text boxes drawn off screen through cairo (antialiasing off), probed along
// the middle row: the interior colour at the centre unless transparent, the edge colour on the
// edge, a one-pixel hairline for thickness 0, no background behind a transparent text box; a fill
// that was saved is drawn after reading.
#include "OffscreenDrawing.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "page/GPage.h"
#include "page/shapes/GUIOval.h"
#include "page/shapes/GUIRect.h"
#include "page/text/GUITextEdit.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <sstream>
#include <string>
#include <type_traits>

namespace {

// At this scale the 2 by 1 inch bounds given by Add come out as 200 by 100 pixels, the size of the
// images the tests draw into, so a shape fills its whole image.
constexpr double kScale = 100.0; // pixels per inch
constexpr uint32_t kWhite = 0xFFFFFF;
const GXColor kRed(65535, 0, 0);
const GXColor kBlue(0, 0, 65535);

// Packs a colour the way the probed pixels are compared, as 0xRRGGBB, by keeping the high byte of
// each 16-bit channel: 65535 >> 8 is 255, so kRed becomes 0xFF0000 and kBlue 0x0000FF.
uint32_t RGB(const GXColor& color) {
    return (static_cast<uint32_t>(color.red >> 8) << 16) | (static_cast<uint32_t>(color.green >> 8) << 8) |
           static_cast<uint32_t>(color.blue >> 8);
}

// A fresh chain of application, document and page for one drawing. The document takes the address
// of app, so app has to stay declared before it.
struct ShapeWorld {
    GStdObject app{kTypeAppBrain, nullptr};
    GStdObject document{kTypeDocument, &app};
    GPage* page = nullptr;
    ShapeWorld() {
        page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
    }
    template <class T> T* Add() {
        auto* object = new T(page);
        page->InsertObject(object);
        object->SetXBounds(GRect(0.0, 0.0, 2.0, 1.0));
        return object;
    }
};

// The first and last pixels of the middle row that are not white.
std::pair<int, int> InkSpan(const OffscreenDrawing& image) {
    // For a 100 pixel high image this is row 50, the same row the callers probe with the returned
    // columns.
    const int y = image.Height() / 2;
    int first = -1, last = -1;
    for (int x = 0; x < image.Width(); ++x)
        if (image.Pixel(x, y) != kWhite) {
            if (first < 0)
                first = x;
            last = x;
        }
    // Both are -1 when the whole row is white, so a caller has to check first before using it as a
    // column.
    return {first, last};
}

// Takes the options by value, so the caller passes the shape's current ones and the fields not set
// here keep their values. The constexpr branch is needed because each kind of shape is given its
// options through a setter of its own name.
template <class Shape, class Options>
void SetShape(Shape* shape, Options options, int32_t thickness, bool transparent) {
    options.m_thickness = thickness;
    options.m_edgeColor = kBlue;
    options.m_contentColor = kRed;
    options.m_bContentTransparent = transparent;
    if constexpr (std::is_same_v<Shape, GUIOval>)
        shape->SetSGUIOvalDlgOptions(options);
    else
        shape->SetSGUIRectDlgOptions(options);
}

template <class Shape> void ProbeShape(const char* what) {
    const struct {
        int32_t thickness;
        bool transparent;
    } cases[] = {{0, false}, {3, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(what) + " thickness " + std::to_string(c.thickness) +
                     (c.transparent ? " transparent" : " filled"));
        ShapeWorld world;
        auto* shape = world.Add<Shape>();
        if constexpr (std::is_same_v<Shape, GUIOval>)
            SetShape(shape, shape->GetSGUIOvalDlgOptions(), c.thickness, c.transparent);
        else
            SetShape(shape, shape->GetSGUIRectDlgOptions(), c.thickness, c.transparent);
        OffscreenDrawing image(200, 100, kScale);
        shape->ResizeElementAreas(image.Context());
        shape->XDrawSelf(image.Context());
        // A transparent interior has to leave the white of the image showing, although the content
        // colour is set to red in that case too.
        EXPECT_EQ(image.Pixel(100, 50), c.transparent ? kWhite : RGB(kRed));
        const auto [first, last] = InkSpan(image);
        // Stops here when nothing was drawn, since -1 would otherwise be used as a column below.
        ASSERT_GE(first, 0);
        EXPECT_EQ(image.Pixel(first, 50), RGB(kBlue));
        EXPECT_EQ(image.Pixel(last, 50), RGB(kBlue));
        // Only the left half of the row is counted, so the right edge doesn't add to the figure.
        // Thickness is in points: 3 / 72 inch at 100 pixels per inch is about 4.17, and the
        // tolerance of 1 accepts 4 or 5 pixels.
        const int edge = image.CountInRow(50, 0, 100, RGB(kBlue));
        if (c.thickness == 0)
            EXPECT_EQ(edge, 1);
        else
            EXPECT_NEAR(edge, 3.0 / 72.0 * kScale, 1.0);
    }
}

} // namespace

TEST(GuiShapeTest, RectanglesShowTheirEdgeAndInterior) {
    ProbeShape<GUIRect>("rectangle");
}

TEST(GuiShapeTest, OvalsShowTheirEdgeAndInterior) {
    ProbeShape<GUIOval>("oval");
}

TEST(GuiShapeTest, ATransparentTextBoxPaintsNoBackground) {
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        ShapeWorld world;
        auto* box = world.Add<GUITextEdit>();
        // Empty text, so that no glyph can cover the probed pixels.
        box->SetStyledText(GStyledText());
        SGUITextDlgOptions options = box->GetSGUITextDlgOptions();
        // The colour is red in both runs, which leaves the transparency flag alone to decide what
        // is seen.
        options.m_backgroundColor = kRed;
        options.m_bTransparent = transparent;
        box->SetSGUITextDlgOptions(options);
        OffscreenDrawing image(200, 100, kScale);
        box->ResizeElementAreas(image.Context());
        box->XDrawSelf(image.Context());
        EXPECT_EQ(image.Pixel(100, 50), transparent ? kWhite : RGB(kRed));
        EXPECT_EQ(image.Pixel(10, 50), transparent ? kWhite : RGB(kRed));
    }
}

namespace {

// The page's element as written, with the shape's interior elements taken out when asked: the
// background transparency and colour then carry the fill alone.
std::wstring WrittenPage(GPage* page, bool keepInterior) {
    std::wostringstream out;
    page->WriteToXKDXStream(out);
    std::wstring text = out.str();
    if (!keepInterior)
        for (const wchar_t* name : {L"ContentColor", L"ContentTransparent"}) {
            const size_t from = text.find(std::wstring(L"<") + name + L">");
            const size_t to = text.find(std::wstring(L"</") + name + L">");
            // The closing tag is the name plus three characters, "</" and ">". For ContentColor
            // that is 12 + 3 = 15, so the erased range runs from the opening bracket through the
            // closing one. An element that isn't found leaves the text as it is.
            if (from != std::wstring::npos && to != std::wstring::npos)
                text.erase(from, to + std::wcslen(name) + 3 - from);
        }
    return text;
}

template <class Shape> void ProbeReadFill(const char* what) {
    for (bool keepInterior : {true, false})
        for (bool transparent : {false, true}) {
            SCOPED_TRACE(std::string(what) + (keepInterior ? " with" : " without") + " interior elements" +
                         (transparent ? ", transparent" : ", filled"));
            std::wstring text;
            {
                // This world ends with the block, so the shape drawn later can come only from the
                // written text.
                ShapeWorld world;
                auto* shape = world.Add<Shape>();
                if constexpr (std::is_same_v<Shape, GUIOval>)
                    SetShape(shape, shape->GetSGUIOvalDlgOptions(), 3, transparent);
                else
                    SetShape(shape, shape->GetSGUIRectDlgOptions(), 3, transparent);
                // The interior elements, when kept, decide over the background's colour.
                shape->SetBackgroundColor(keepInterior ? GXColor(0, 65535, 0) : kRed);
                text = WrittenPage(world.page, keepInterior);
            }
            ShapeWorld world;
            auto* page = new GPage(&world.document);
            world.document.InsertObject(page);
            std::wistringstream in(text);
            GFileIO reader(in);
            // The ID remapping is cleared before the read and applied after it, so that it covers
            // just the objects of this page.
            ClearObjectIDRemapping();
            // Taking the page's opening tag here leaves the reader inside the element, where
            // ReadFromFile carries on.
            ASSERT_EQ(reader.GetNextTag(), kTagPage);
            page->ReadFromFile(reader);
            ApplyObjectIDRemapping();
            ASSERT_EQ(page->GetChildCount(), 1u);
            auto* shape = dynamic_cast<Shape*>(page->GetChildAtIndex(0));
            ASSERT_NE(shape, nullptr);
            OffscreenDrawing image(200, 100, kScale);
            shape->ResizeElementAreas(image.Context());
            shape->XDrawSelf(image.Context());
            EXPECT_EQ(image.Pixel(100, 50), transparent ? kWhite : RGB(kRed));
            // A second point off the centre that still lies well inside the oval: 40 of 100 pixels
            // across and 10 of 50 down give 0.16 + 0.04 = 0.2, where the outline is at 1.
            EXPECT_EQ(image.Pixel(60, 40), transparent ? kWhite : RGB(kRed));
        }
}

} // namespace

TEST(GuiShapeTest, ASavedFillIsDrawnAfterReading) {
    ProbeReadFill<GUIRect>("rectangle");
    ProbeReadFill<GUIOval>("oval");
}
