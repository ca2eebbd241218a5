// Printed sheets: the footer band (empty, one line, wrapped, far too long), the content fitted to the
// rest of the sheet, a blank sheet for empty content, the printed page against the page drawn off
// screen, a lone rectangle where the fitting puts it, and the graph's printed grid and rainbow.
#include "GuiPrintSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXPrintOperationGraphs.h"
#include "OffscreenDrawing.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "page/GPage.h"
#include "page/GUIObject.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using guiprint::Calls;
using guiprint::Channel;
using guiprint::CommandOutput;
using guiprint::PrintJobTest;
using guiprint::Rasterise;
using guiprint::SImage;
using guiprint::StExportTo;
using guiprint::StRecordHandlerCalls;

// ---- The footer band and the fitting, off screen.

std::wstring Words(int count) {
    // Each word ends in a space and there is no newline, so the text gets more lines only by
    // wrapping at the sheet's width.
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += L"Word ";
    return text;
}

TEST(PrintSheetTest, TheFooterBandTakesItsLinesAndNeverMoreThanAThirdOfTheSheet) {
    StartGtk();
    OffscreenDrawing drawing(400, 600);
    const GRect sheet(0.0, 0.0, 400.0, 600.0);
    // The footer call takes its band off the bottom of the rectangle it is given, so the rectangle
    // must start as the whole sheet each time.
    GRect oneLine = sheet;
    LXPrintOperation::DrawPrintFooter(L"Lab 1  (2) ", drawing.Context(), oneLine);
    // The height of one line is measured here instead of assumed, since it depends on the font.
    // The cases below are expressed in it.
    const double line = sheet.bottom - oneLine.bottom;
    ASSERT_GT(line, 5.0);
    ASSERT_LT(line, 40.0);
    std::wstring hundreds;
    // At more than 5 units a line, 300 lines need over 1500, far above the third of the sheet, 200
    // of 600, at which the band must stop.
    for (int i = 0; i < 300; ++i)
        hundreds += L"line " + std::to_wstring(i) + L"\n";
    // Lowest and highest bound the band's height. The markup case must stay at one line, and the
    // 60 words must take at least about two lines without passing 200.
    const struct {
        const char* what;
        std::wstring footer;
        double lowest;
        double highest;
    } cases[] = {
        {"empty", L"", 0.0, 0.0},
        {"markup and odd characters", L"<b>Lab</b> &amp; \x01\xFFFD 1", line * 0.9, line * 1.1},
        {"wrapped to the sheet", Words(60), line * 1.9, 200.0},
        {"hundreds of lines", hundreds, 200.0, 200.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GRect rest = sheet;
        LXPrintOperation::DrawPrintFooter(c.footer, drawing.Context(), rest);
        const double band = sheet.bottom - rest.bottom;
        EXPECT_GE(band, c.lowest - 1e-9);
        EXPECT_LE(band, c.highest + 1e-9);
        // A band cut off at 200 need not end on a line boundary, so only lower bands are checked
        // for whole lines. The empty footer passes with zero lines.
        if (band < 200.0)
            EXPECT_NEAR(band / line, std::round(band / line), 0.15) << "whole lines";
        EXPECT_EQ(rest.top, 0.0);
        EXPECT_EQ(rest.GetWidth(), 400.0);
        // Compared exactly: measuring must give the same band as drawing, or content laid out by
        // the one would not match the footer drawn by the other.
        EXPECT_EQ(LXPrintOperation::MeasurePrintFooter(c.footer, drawing.Context(), sheet), band);
    }
    // Each state the footer saved has been restored, including on the empty and the cut-off path.
    EXPECT_EQ(drawing.Context().GetSavedStateCount(), 0u);
}

// Cairo's errors are sticky: a footer that left the sheet's context in error would lose everything
// printed after it. On a recording surface, as on a PDF sheet, Pango hands cairo the text itself,
// and cairo refuses noncharacters there.
TEST(PrintSheetTest, AFooterOfAnyTextLeavesTheSheetDrawable) {
    StartGtk();
    const struct {
        const char* what;
        std::wstring footer;
    } cases[] = {
        {"noncharacters", L"Lab \xFFFE\xFFFF 1 \xFDD0\xFDEF"},
        {"noncharacters past the first plane", {L'A', wchar_t(0x1FFFE), wchar_t(0x10FFFF), L'B'}},
        {"surrogates and codes past U+10FFFF", {L'A', wchar_t(0xD800), wchar_t(0xDFFF), wchar_t(0x110000)}},
        {"a NUL inside", std::wstring(L"before\0after", 12)},
        {"control characters", L"\x01\x1b[0m\t\r\n\x7f\x85 end"},
        {"a file name of bytes that are no UTF-8",
         UTF8ToWideString("\xf3\xf3\xf3\xbf\xbf\xbf\xbf\xbf\xbf\xf3\xf3\xf3\xf3M")},
        {"far too long, all noncharacters", std::wstring(6000, L'\xFFFE')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without extents the recording surface is unbounded, so nothing is dropped for lying
        // outside it.
        cairo_surface_t* sheet = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* cr = cairo_create(sheet);
        {
            // The inner block ends the context and its drawing target before cr is used directly
            // and destroyed.
            GXDrawingContext context;
            context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
            GRect rest(0.0, 0.0, 1579.2, 2493.0);
            LXPrintOperation::DrawPrintFooter(c.footer, context, rest);
            // The rest keeps at least two thirds of the height, 1662 of 2493, even for the 6000
            // characters.
            EXPECT_GT(rest.GetHeight(), 2493.0 * 2.0 / 3.0 - 1e-9);
            // Laying out the sheet handles the same text again, so it too must leave the context
            // usable and give the content a real rectangle.
            const GRect fitted =
                LXPrintOperation::LayOutSheet(context, 1579.2, 2493.0, c.footer, GRect(0.0, 0.0, 10.0, 10.0));
            EXPECT_FALSE(fitted.IsEmpty());
        }
        // Comparing the texts rather than the codes makes a failure name cairo's error.
        EXPECT_STREQ(cairo_status_to_string(cairo_status(cr)), cairo_status_to_string(CAIRO_STATUS_SUCCESS));
        // What is drawn after the footer is on the sheet.
        cairo_set_source_rgb(cr, 0.0, 0.0, 1.0);
        // A context in error ignores drawing calls, so this square is missing if the footer broke
        // it.
        cairo_rectangle(cr, 100.0, 100.0, 50.0, 50.0);
        cairo_fill(cr);
        // The recording has no pixels of its own, so its top left corner is replayed into an
        // image. The footer lies far below these 200 rows and cannot cover the square.
        SImage replayed(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200));
        cairo_t* replay = cairo_create(replayed.surface);
        cairo_set_source_surface(replay, sheet, 0.0, 0.0);
        cairo_paint(replay);
        cairo_destroy(replay);
        // The middle of the square, which spans 100 to 150 both ways. An image that received
        // nothing stays black here.
        EXPECT_EQ(replayed.Pixel(125, 125), 0x0000FFu);
        cairo_destroy(cr);
        cairo_surface_destroy(sheet);
    }
}

TEST(PrintSheetTest, ContentKeepsItsShapeCentredInTheSheetAboveTheFooter) {
    StartGtk();
    OffscreenDrawing drawing(400, 600);
    // The same footer on the same sheet gives the rectangle that the layout below has to fill.
    GRect rest(0.0, 0.0, 400.0, 600.0);
    LXPrintOperation::DrawPrintFooter(L"Footer", drawing.Context(), rest);
    // The wide content measures 10 by 2, so it becomes 400 by 80 and is limited by the width; the
    // tall one, 2 by 10, is limited by the height. The wide one starts at (1, 1), so an origin
    // carried into the result would break the centring.
    const struct {
        const char* what;
        GRect content;
    } cases[] = {{"wide", GRect(1.0, 1.0, 11.0, 3.0)}, {"tall", GRect(0.0, 0.0, 2.0, 10.0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GRect fitted =
            LXPrintOperation::LayOutSheet(drawing.Context(), 400.0, 600.0, L"Footer", c.content);
        EXPECT_NEAR(fitted.GetWidth() / fitted.GetHeight(), c.content.GetWidth() / c.content.GetHeight(),
                    1e-9);
        // One direction must be filled completely; otherwise a small centred rectangle of the
        // right shape would pass.
        EXPECT_TRUE(std::abs(fitted.GetWidth() - rest.GetWidth()) < 1e-9 ||
                    std::abs(fitted.GetHeight() - rest.GetHeight()) < 1e-9)
            << "fills one way";
        EXPECT_NEAR(fitted.left - rest.left, rest.right - fitted.right, 1e-9);
        EXPECT_NEAR(fitted.top - rest.top, rest.bottom - fitted.bottom, 1e-9);
    }
}

TEST(PrintSheetTest, EmptyContentLeavesTheSheetBlankWithoutFooter) {
    StartGtk();
    OffscreenDrawing drawing(200, 300);
    cairo_t* cr = std::static_pointer_cast<LXCairoDrawingTarget>(drawing.Context().GetTarget())->GetCairo();
    // A context of its own, without a target: the print call has to attach the sheet's cairo
    // context itself.
    GXDrawingContext context;
    LXPrintOperation::PrintGUIObjects(SPrintSheet{cr, 200.0, 300.0, 72.0}, context, L"Footer", {}, GRect());
    // The lowest 50 rows, where a footer would be, must be entirely white, although a footer text
    // was passed.
    for (int y = 250; y < 300; ++y)
        ASSERT_EQ(drawing.CountInRow(y, 0, 200, 0xFFFFFF), 200) << "row " << y;
    // The target must be gone after printing, since it refers to a cairo context that belongs to
    // the caller.
    EXPECT_EQ(context.GetTarget(), nullptr);
}

// ---- Objects on a printed sheet.

// A page object that records how it was drawn: its bounds on the sheet and the text scale it saw.
class PrintProbe : public GUIObject {
public:
    explicit PrintProbe(GStdObject* parent) : GUIObject(kTypePageQTPicture, parent) {}
    // Records only and puts nothing on the sheet, so the tests check positions by numbers instead
    // of pixels.
    void XDrawSelf(GXDrawingContext& context) override {
        ++draws;
        onScreen = context.IsOnScreen();
        numerator = context.GetPrintTextScaleNumerator();
        denominator = context.GetPrintTextScaleDenominator();
        // The context is offset to the object's corner.
        onSheet = context.ToDevice(GRect(0.0, 0.0, GetXBounds().GetWidth(), GetXBounds().GetHeight()));
    }
    int draws = 0;
    // These starting values are ones a correct print run does not leave, so a probe that was not
    // drawn cannot pass for one that was.
    bool onScreen = true;
    double numerator = -1.0;
    double denominator = -1.0;
    GRect onSheet;
};

class PrintedObjectsTest : public PrintJobTest {
protected:
    void SetUp() override {
        PrintJobTest::SetUp();
        Open("print/three_pages.ckdx");
        page = app->GetDocument()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
    }
    // The bounds are in page units. The returned pointer is for reading the records; the tests
    // never delete it.
    PrintProbe* AddProbe(const GRect& bounds) {
        auto* probe = new PrintProbe(page);
        page->InsertObject(probe);
        probe->SetXBounds(bounds);
        return probe;
    }
    GPage* page = nullptr;
};

TEST_F(PrintedObjectsTest, TextIsScaledAsThePageWasWhileTheSheetIsDrawnOnly) {
    PrintProbe* shown = AddProbe(GRect(1.0, 1.0, 3.0, 2.0));
    PrintProbe* hidden = AddProbe(GRect(4.0, 1.0, 5.0, 2.0));
    hidden->SetVisible(false);
    // Set by hand so that the text scale has a known denominator; the fitted height is 300 as
    // well, which makes the scale 1.
    window->m_screenPageHeight = 300.0;
    OffscreenDrawing paper(400, 600);
    cairo_t* cr = std::static_pointer_cast<LXCairoDrawingTarget>(paper.Context().GetTarget())->GetCairo();
    // The page's own context is used, the one that also serves the screen, so the print settings
    // have to be taken off it again afterwards.
    GXDrawingContext& context = page->GetDrawingContext();
    const GRect bounds(0.0, 0.0, 8.0, 6.0);
    // Fitting 8 by 6 into 400 by 600 gives 50 units to one page unit and a picture 400 by 300,
    // with 150 left above and below. The probe at (1, 1) therefore lands at 50 across and 150 + 50
    // down.
    LXPrintOperation::PrintGUIObjects(SPrintSheet{cr, 400.0, 600.0, 72.0}, context, L"", {shown, hidden},
                                      bounds);
    ASSERT_EQ(shown->draws, 1);
    // The hidden probe was handed over in the list too, so it is the printing that leaves it out.
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_FALSE(shown->onScreen);
    EXPECT_DOUBLE_EQ(shown->numerator, 300.0) << "the fitted height: 400 wide, 6 / 8 of it high";
    EXPECT_DOUBLE_EQ(shown->denominator, 300.0);
    // Back to zero once the sheet is done, so that later drawing on the screen is not scaled as
    // print.
    EXPECT_EQ(context.GetPrintTextScaleNumerator(), 0.0);
    EXPECT_EQ(window->m_printPageHeight, 0.0);
    EXPECT_EQ(context.GetTarget(), nullptr);
    EXPECT_NEAR(shown->onSheet.left, 50.0, 1e-6);
    EXPECT_NEAR(shown->onSheet.top, 150.0 + 50.0, 1e-6) << "centred: 150 above the page";
}

TEST_F(PrintedObjectsTest, ABoxBesideItsGraphPrintsWithItCentredOnTheSheet) {
    PrintProbe* graph = AddProbe(GRect(1.0, 1.0, 5.0, 4.0));
    PrintProbe* box = AddProbe(GRect(0.0, 0.0, 1.0, 1.0));
    graph->AddSubordinateObject(box);
    // The graph's corner (1, 1) plus this offset gives (5.5, 2), the corner set on the next line,
    // so both ways of placing the box agree.
    box->SetSubordinateOffset(GRealPoint(4.5, 1.0)); // it follows its graph from there
    box->SetXBounds(GRect(5.5, 2.0, 7.5, 3.0));
    const std::string pdf = folder + "/beside.pdf";
    StExportTo exporting(pdf);
    StRecordHandlerCalls recording;
    // Only the graph is named; the box has to come along as its subordinate.
    window->PrintGraphs({graph->GetID()});
    ASSERT_EQ(graph->draws, 1);
    ASSERT_EQ(box->draws, 1) << "the subordinate box prints with its graph";
    const guiprint::SHandlerCall sheet = Calls().back();
    const GRect both = graph->onSheet.UnionWith(box->onSheet);
    // Together they span 1 to 7.5 across and 1 to 4 down, 6.5 by 3 page units. Fitting the graph
    // alone would push the box off the sheet.
    EXPECT_NEAR(both.GetWidth(), sheet.width, 1e-3) << "the two, wider than high, fill the width";
    EXPECT_NEAR(both.top, sheet.height - both.bottom, 1e-3) << "centred";
    // The gap on the page runs from 5 to 5.5, so on paper it must take 0.5 of the 6.5 units that
    // fill the width.
    EXPECT_NEAR(box->onSheet.left - graph->onSheet.right, both.GetWidth() * 0.5 / 6.5, 1e-3);
}

// ---- Sheets of the fixture document printed into a PDF file and rasterised.

class PrintedSheetTest : public PrintJobTest {
protected:
    void SetUp() override {
        PrintJobTest::SetUp();
        Open("print/three_pages.ckdx");
    }
    // The document printed; the first sheet's handler call.
    guiprint::SHandlerCall PrintDocument(const std::string& pdf) {
        // Both objects must be alive while the pages print. If no call was recorded, a default
        // value comes back, which a caller can tell by its paper width.
        StExportTo exporting(pdf);
        StRecordHandlerCalls recording;
        window->PrintPages();
        return Calls().empty() ? guiprint::SHandlerCall() : Calls().back();
    }
    // Where a page's rectangle lands on the rasterised sheet.
    static GRect FittedOnPaper(const guiprint::SHandlerCall& sheet, const GRect& pageBounds) {
        // The fit is made within the printable area and then moved by the margins, since the
        // raster shows the whole paper. No footer band is taken off, so the result holds only for
        // sheets printed without one.
        GRect fitted = FitRectInRect(GRect(0.0, 0.0, sheet.width, sheet.height), pageBounds, GRect());
        fitted.Offset(sheet.marginLeft, sheet.marginTop);
        return fitted;
    }
};

TEST_F(PrintedSheetTest, ThePrintedPageIsThePageDrawnOffScreenIntoTheFittedRectangle) {
    const std::string pdf = folder + "/document.pdf";
    const guiprint::SHandlerCall sheet = PrintDocument(pdf);
    ASSERT_GT(sheet.paperWidth, 0.0);
    SImage printed(Rasterise(pdf, 1, folder + "/sheet1"));
    ASSERT_NE(printed.surface, nullptr);

    GPage* page = app->GetDocument()->GetPage(0);
    ASSERT_NE(page, nullptr);
    const int width = printed.Width();
    const int height = printed.Height();
    // Same size as the raster, so the two can be compared pixel by pixel.
    SImage expected(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    {
        // Drawn as the rasteriser draws, without antialiasing, and text measured as on paper.
        cairo_t* cr = cairo_create(expected.surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF); // as on PDF surfaces
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        GXDrawingContext context;
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        // The rectangle is in the sheet's units and is used as pixels here, so the raster must
        // have one pixel to a unit.
        const GRect onPaper = FittedOnPaper(sheet, page->GetPageBounds());
        context.SetTransformation(page->GetPageBounds(), onPaper);
        // An object can draw differently on the screen, so the comparison page has to be drawn as
        // print, at the resolution set below.
        context.SetOnScreen(false);
        context.SetOutputResolution(72);
        // Each object straight onto the page, as the page draws elements that keep no picture.
        for (GUIObject* object : page->GetUIObjectList())
            if (object->IsVisible()) {
                object->SetKeepsCachedBitmap(false);
                object->XDraw(context);
            }
        // The context lets go of its target before the cairo context under it is destroyed.
        context.SetTarget(nullptr);
        cairo_destroy(cr);
    }
    int close = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t a = printed.Pixel(x, y);
            const uint32_t b = expected.Pixel(x, y);
            bool near = true;
            // Blue, green and red must each be within 16 levels. The top byte is skipped because
            // cairo leaves it undefined in this format.
            for (int shift : {0, 8, 16})
                near = near && std::abs(Channel(a, shift) - Channel(b, shift)) <= 16;
            close += near ? 1 : 0;
        }
    // A few edge pixels may differ: of 480000 pixels on a sheet of 600 by 800, at most 2400.
    EXPECT_GE(close, 0.995 * width * height) << "pixels within 16 levels of the off-screen page";
    // The expected picture is written only on failure, next to the printed one, for comparing by
    // eye.
    if (HasFailure())
        cairo_surface_write_to_png(expected.surface, (folder + "/sheet1-expected.png").c_str());
}

TEST_F(PrintedSheetTest, ALoneRectangleLandsWhereTheFittingPutsIt) {
    const std::string pdf = folder + "/document.pdf";
    const guiprint::SHandlerCall sheet = PrintDocument(pdf);
    SImage printed(Rasterise(pdf, 2, folder + "/sheet2"));
    ASSERT_NE(printed.surface, nullptr);
    GPage* page = app->GetDocument()->GetPage(1);
    ASSERT_NE(page, nullptr);
    const std::vector<GUIObject*> objects = page->GetUIObjectList();
    // With a single object on the page, every dark pixel found below belongs to it.
    ASSERT_EQ(objects.size(), 1u);
    // The box the rectangle's bounds map to.
    const GRect pageBounds = page->GetPageBounds();
    const GRect onPaper = FittedOnPaper(sheet, pageBounds);
    // One scale serves both directions because the fitting keeps the page's shape.
    const double scale = onPaper.GetWidth() / pageBounds.GetWidth();
    const GRect bounds = objects.front()->GetXBounds();
    const GRect box(onPaper.left + (bounds.left - pageBounds.left) * scale,
                    onPaper.top + (bounds.top - pageBounds.top) * scale,
                    onPaper.left + (bounds.right - pageBounds.left) * scale,
                    onPaper.top + (bounds.bottom - pageBounds.top) * scale);
    // The box starts inside out, so the first dark pixel sets all four edges. If there is none,
    // right and bottom stay at -1 and the checks fail.
    int left = printed.Width(), top = printed.Height(), right = -1, bottom = -1;
    for (int y = 0; y < printed.Height(); ++y)
        for (int x = 0; x < printed.Width(); ++x)
            if (Channel(printed.Pixel(x, y), 8) < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
                // The far edges lie one past the last dark pixel, to match the rectangle's edges:
                // dark columns 10 to 19 give left 10 and right 20.
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    EXPECT_NEAR(left, box.left, 2.0);
    EXPECT_NEAR(top, box.top, 2.0);
    EXPECT_NEAR(right, box.right, 2.0);
    EXPECT_NEAR(bottom, box.bottom, 2.0);
}

TEST_F(PrintedSheetTest, GraphsPrintTheirGridBlackAndTheirRainbowOnlyAsThePreferencesSay) {
    app->GetDocument()->SetCurrentPageIndex(2, false);
    constexpr uint32_t kRainbowGraph = 30203; // blue grid lines over a green rainbow
    // Each case flips both preferences, so both settings of each are printed, and neither can pass
    // by simply following the other.
    const struct {
        bool gridBlack;
        bool rainbow;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gridBlack ? "black grid" : "own grid") + (c.rainbow ? ", rainbow" : ""));
        // Set before printing, as the graph is drawn by the preferences in force at that time.
        prefs->m_bPrintGridLinesBlack = c.gridBlack;
        prefs->m_bPrintRainbow = c.rainbow;
        const std::string pdf = folder + "/graph.pdf";
        {
            // The export ends with this block, before the file is read. Both cases write to the
            // same path.
            StExportTo exporting(pdf);
            window->PrintGraphs({kRainbowGraph});
        }
        SImage printed(Rasterise(pdf, 1, folder + "/graph"));
        ASSERT_NE(printed.surface, nullptr);
        int blue = 0;
        int green = 0;
        for (int y = 0; y < printed.Height(); ++y)
            for (int x = 0; x < printed.Width(); ++x) {
                const uint32_t p = printed.Pixel(x, y);
                const int r = Channel(p, 16), g = Channel(p, 8), b = Channel(p, 0);
                blue += (b > 180 && r < 80 && g < 80) ? 1 : 0;
                // Red may go up to 200 so that the yellowish greens of the rainbow count too,
                // while pure yellow does not.
                green += (g > 180 && r < 200 && b < 80) ? 1 : 0;
            }
        // Compared as equality, so the check works both ways: blue lines must be there when the
        // grid keeps its own colour and absent when it prints black.
        EXPECT_EQ(blue > 100, !c.gridBlack) << blue << " blue pixels";
        EXPECT_EQ(green > 1000, c.rainbow) << green << " green pixels";
    }
}

} // namespace
