// Text on cairo and Pango in the pinned DejaVu fonts: plain-string extents and placement, styled
// text runs and their line justification, font families.
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXPangoText.h"
#include "core/GFontSpec.h"
#include "core/GTextUtils_Convert.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStTextPen.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks text measuring and drawing by comparing the pen's figures with cairo's own and by looking
// for ink in an offscreen image. Most drawing tests follow one path: make an image, let a pen draw
// on its context, then scan the pixels for anything that is not white. The styled text tests add
// runs, which must meet end to start, and look at wrapping, justification and the attributes given
// to Pango. Several tests repeat at different scales, since font sizes are in device units while
// extents come back in page units.
constexpr uint32_t kWhite = 0xFFFFFF;

// The tests below show justification 1 as centred and 2 as right. Vertical justification is fixed
// at 0 so that it does not vary between tests.
GFontSpec Font(int32_t size, int32_t justification = 0, const wchar_t* name = L"DejaVu Sans") {
    GFontSpec font;
    font.m_name = name;
    font.m_size = size;
    font.m_justification = justification;
    font.m_verticalJustification = 0;
    return font;
}

// Cairo's own extents of the text in the font, on a fresh image.
cairo_text_extents_t BareExtents(const char* text, double size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    // A tiny surface is enough, since measuring puts nothing on it.
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    // Hinting would round the figures to whole pixels, and the comparison to 1e-6 would no longer
    // hold.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    // Cairo copies the options into the context, so they can be released at once.
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return extents;
}

// The first and last columns with a non-white pixel in the rows [top, bottom); -1 when none.
std::pair<int, int> InkColumns(const OffscreenDrawing& image, int top, int bottom) {
    int first = -1;
    int last = -1;
    // Columns are walked from left to right, so the first hit sets first once and each later hit
    // moves last on. One inked pixel settles a column, hence the break. The caller must keep the
    // rows inside the image.
    for (int x = 0; x < image.Width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (image.Pixel(x, y) != kWhite) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(TextPenTest, ExtentIsCairosWidthPlusTenAndTwiceItsHeight) {
    const cairo_text_extents_t bare = BareExtents("Volts", 12.0);
    // The same text takes the same pixels at both scales, so at scale 2 the page extent is half: a
    // bare width of 30 gives 40 at scale 1 and 20 at scale 2.
    for (double scale : {1.0, 2.0}) {
        OffscreenDrawing image(200, 100, scale);
        GXStTextPen pen(image.Context(), Font(12));
        const GRealPoint extent = pen.OSGetStringExtent(L"Volts");
        EXPECT_NEAR(extent.x, (bare.width + 10.0) / scale, 1e-6) << scale;
        EXPECT_NEAR(extent.y, bare.height * 2.0 / scale, 1e-6) << scale;
    }
}

TEST(TextPenTest, RotationByNinetyDegreesSwapsTheExtent) {
    OffscreenDrawing image(200, 100);
    GFontSpec font = Font(12);
    const GRealPoint flat = GXStTextPen(image.Context(), font).OSGetStringExtent(L"Volts");
    font.m_rotation = 90.0;
    const GRealPoint turned = GXStTextPen(image.Context(), font).OSGetStringExtent(L"Volts");
    // The extent is turned as a vector and keeps its sign: a flat (40, 18) becomes (-18, 40).
    EXPECT_NEAR(turned.x, -flat.y, 1e-9);
    EXPECT_NEAR(turned.y, flat.x, 1e-9);
}

TEST(TextPenTest, RightJustifiedInkEndsFourPixelsBeforeTheEdge) {
    OffscreenDrawing image(120, 40);
    {
        // The inner block ends the pen's life before the pixels are read.
        GXStTextPen pen(image.Context(), Font(14, 2));
        pen.OSDrawStringInRect(L"HIH", GRect(10.0, 5.0, 110.0, 35.0));
    }
    const auto ink = InkColumns(image, 0, 40);
    ASSERT_GE(ink.second, 0);
    // The right edge is 110; four pixels of margin leave 106 as the end, so the last inked column
    // is 105, give or take one.
    EXPECT_NEAR(ink.second, 110 - 4 - 1, 1);
}

TEST(TextPenTest, TextIsClippedToItsRectangle) {
    OffscreenDrawing image(120, 40);
    {
        GXStTextPen pen(image.Context(), Font(14));
        // Twelve capitals at size 14 are far wider than the 30 pixels of the rectangle, so
        // unclipped text would run past column 40.
        pen.OSDrawStringInRect(L"HHHHHHHHHHHH", GRect(10.0, 5.0, 40.0, 35.0));
    }
    const auto ink = InkColumns(image, 0, 40);
    // An image without ink gives -1 here, so this check also proves that something was drawn.
    EXPECT_GE(ink.first, 10);
    EXPECT_LT(ink.second, 40);
}

TEST(TextPenTest, FontMetricsAreCairosInPageUnits) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 20.0);
    cairo_font_extents_t bare;
    cairo_font_extents(cr, &bare);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // A zero descent would let a pen that reports nothing pass the comparison below.
    ASSERT_GT(bare.descent, 0.0);
    // The font size is in device units: at twice the scale the page measures halve.
    for (double scale : {1.0, 2.0}) {
        OffscreenDrawing image(100, 100, scale);
        const SXFontMetrics metrics = GXStTextPen(image.Context(), Font(20)).OSGetFontMetrics();
        EXPECT_NEAR(metrics.ascent, bare.ascent / scale, 1e-9) << scale;
        EXPECT_NEAR(metrics.descent, bare.descent / scale, 1e-9) << scale;
        // Leading is what the line height has beyond ascent and descent, and never negative:
        // height 23 with ascent 19 and descent 5 would give -1, so 0 is expected.
        EXPECT_NEAR(metrics.leading, std::max(0.0, bare.height - bare.ascent - bare.descent) / scale, 1e-9)
            << scale;
    }
}

TEST(TextPenTest, ASingleRunStartsAtItsPointUnturnedAndStaysInTheClip) {
    OffscreenDrawing image(160, 60);
    GFontSpec font = Font(14);
    font.m_rotation = 90.0; // a single run is never turned
    GRealPoint extent;
    {
        GXStTextPen pen(image.Context(), font);
        extent = pen.OSGetDrawSingleFontRunAtPointExtent(L"HHHH");
        pen.OSDrawSingleFontRunAtPoint(L"HHHH", GRealPoint(20.0, 10.0));
    }
    // A measure turned by 90 degrees would have swapped the two, leaving the long side out of x.
    EXPECT_GT(extent.x, extent.y) << "measured flat";
    const auto ink = InkColumns(image, 0, 60);
    EXPECT_NEAR(ink.first, 20, 2);
    EXPECT_NEAR(ink.second, 20 + extent.x - 10.0, 3) << "the extent has ten units of room";
    int inkRows = 0;
    // CountInRow counts the white pixels, so fewer than 160 means that the row holds ink, and the
    // comparison adds 1 for it.
    for (int y = 0; y < 60; ++y)
        inkRows += image.CountInRow(y, 0, 160, kWhite) < 160;
    EXPECT_LT(inkRows, 20) << "one flat line of capitals";

    OffscreenDrawing clipped(160, 60);
    {
        // The clip is declared before the pen and lives through the drawing. Eight capitals
        // starting at 20 would otherwise pass column 40.
        GXStClip clip(clipped.Context(), GRect(0.0, 0.0, 40.0, 60.0));
        GXStTextPen(clipped.Context(), Font(14))
            .OSDrawSingleFontRunAtPoint(L"HHHHHHHH", GRealPoint(20.0, 10.0));
    }
    EXPECT_LT(InkColumns(clipped, 0, 60).second, 40);
}

TEST(TextPenTest, NonPositiveAndHugeFontSizesAreClamped) {
    // Zero, a negative size and 1073741824 go through both the plain and the styled measuring,
    // which must each give finite numbers.
    for (int32_t size : {0, -5, 1 << 30}) {
        OffscreenDrawing image(60, 60);
        GXStTextPen pen(image.Context(), Font(size));
        const GRealPoint extent = pen.OSGetStringExtent(L"A");
        EXPECT_TRUE(std::isfinite(extent.x) && std::isfinite(extent.y)) << size;
        GStyledText styled;
        styled.SetText(L"A", Font(size));
        const GRealPoint styledExtent = pen.OSGetStyledTextExtent(styled, GRect(0, 0, 50, 50));
        EXPECT_TRUE(std::isfinite(styledExtent.x) && styledExtent.y > 0.0) << size;
    }
}

// Cairo refuses a noncharacter in text with an error that stays on the context, so that nothing drawn
// after it shows: each one reaches cairo and Pango as U+FFFD, and the runs keep their characters.
TEST(TextPenTest, NoncharactersAreDrawnAsReplacementsAndTheContextStaysUsable) {
    // Four noncharacters from different planes and ranges stand between two plain letters. On
    // Linux wchar_t has 32 bits, so each takes one element, six in all.
    const std::wstring text{L'I', L'\xFFFE', wchar_t(0x1FFFF), L'\xFDD0', wchar_t(0x10FFFE), L'I'};
    EXPECT_EQ(CairoTextUTF8(text), "I\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDI");
    // The offsets count the bytes of the replaced text: each U+FFFD takes three, so they go 1, 4,
    // 7, 10, 13. U+1FFFF would have taken four on its own. The last entry, 14, is the end of the
    // text.
    EXPECT_EQ(Utf8Offsets(text), (std::vector<int>{0, 1, 4, 7, 10, 13, 14}));
    // U+FDCF and U+FDF0 stand just outside the noncharacter range U+FDD0 to U+FDEF, so a range one
    // too wide would show here.
    EXPECT_EQ(CairoTextUTF8(L"\xFFFD\xFDCF\xFDF0\xFFFC \u00e9"),
              WideToUTF8String(L"\xFFFD\xFDCF\xFDF0\xFFFC \u00e9"))
        << "characters stay as they are";

    OffscreenDrawing image(200, 200);
    cairo_t* cr = std::static_pointer_cast<LXCairoDrawingTarget>(image.Context().GetTarget())->GetCairo();
    GFontSpec font = Font(12);
    // The font name carries the noncharacters too, since it also reaches cairo and Pango as text.
    font.m_name = text;
    GStyledText styled;
    styled.SetText(text, font);
    styled.m_runs.emplace_back(4, 6, Font(14, 2));
    // The first run covered all six characters; cut to 4, it meets the added run of 4 to 6 without
    // overlap.
    styled.m_runs.front().m_end = 4;
    {
        GXStTextPen pen(image.Context(), font);
        EXPECT_GT(pen.OSGetStringExtent(text).y, 0.0);
        pen.OSDrawStringInRect(text, GRect(0.0, 0.0, 200.0, 40.0));
        pen.OSDrawRotatedString(text, GRealPoint(100.0, 60.0), GRect(0.0, 0.0, 200.0, 100.0));
        EXPECT_GT(pen.OSGetStyledTextExtent(styled, GRect(0.0, 0.0, 200.0, 200.0)).y, 0.0);
        pen.OSDrawStyledText(styled, GRect(0.0, 120.0, 200.0, 200.0), GRect(0.0, 120.0, 200.0, 200.0));
    }
    // Comparing the status texts makes a failure print cairo's own message instead of a number.
    EXPECT_STREQ(cairo_status_to_string(cairo_status(cr)), cairo_status_to_string(CAIRO_STATUS_SUCCESS));
    EXPECT_GE(InkColumns(image, 0, 40).first, 0) << "the string in its rectangle";
    EXPECT_GE(InkColumns(image, 120, 200).first, 0) << "the styled text";
    // Later drawing still shows.
    cairo_set_source_rgb(cr, 0.0, 0.0, 1.0);
    cairo_rectangle(cr, 180.0, 180.0, 10.0, 10.0);
    cairo_fill(cr);
    // The pixel is in the middle of the blue square, away from its edges. On a context in error
    // the fill would have done nothing.
    EXPECT_EQ(image.Pixel(185, 185), 0x0000FFu);
}

TEST(StyledTextTest, FamilyKindsGetTheirFallbacks) {
    const struct {
        int32_t kind;
        // Kinds 0 and 3 both fall back to Sans, and 7, which has no fallback, leaves the name
        // alone.
        const char* family;
    } cases[] = {{0, "Foo,Sans"}, {1, "Foo,Monospace"}, {2, "Foo,Serif"}, {3, "Foo,Sans"}, {7, "Foo"}};
    for (const auto& c : cases) {
        GFontSpec font = Font(12, 0, L"Foo");
        font.m_family = c.kind;
        EXPECT_EQ(StyledTextFamily(font), c.family) << c.kind;
    }
    // The family reaches the layout's attributes over the run's bytes.
    GFontSpec mono = Font(10, 0, L"Foo");
    mono.m_family = 1;
    mono.m_styles[GFontSpec::kStyleBold] = true;
    GStyledText text;
    // Five characters make seven bytes, because each accented letter takes two. Pango counts
    // bytes, so the run of characters 3 to 5 has to arrive as bytes 5 to 7.
    text.SetText(L"\u00e9t\u00e9 x", Font(12));
    text.m_runs.emplace_back(3, 5, mono);
    text.m_runs.front().m_end = 3;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* pango = pango_font_map_create_context(map);
    PangoLayout* layout = pango_layout_new(pango);
    ApplyStyleRunsToLayout(layout, text);
    PangoAttrIterator* it = pango_attr_list_get_iterator(pango_layout_get_attributes(layout));
    bool found = false;
    // A new iterator already stands on the first range, so the body runs before the first step
    // forward.
    do {
        gint start = 0;
        gint end = 0;
        pango_attr_iterator_range(it, &start, &end);
        auto* family = reinterpret_cast<PangoAttrString*>(pango_attr_iterator_get(it, PANGO_ATTR_FAMILY));
        // The family is null over a range that has no such attribute.
        if (family && std::string(family->value) == "Foo,Monospace") {
            EXPECT_EQ(start, 5); // after two two-byte characters and one one-byte one
            EXPECT_EQ(end, 7);
            auto* weight = reinterpret_cast<PangoAttrInt*>(pango_attr_iterator_get(it, PANGO_ATTR_WEIGHT));
            ASSERT_NE(weight, nullptr);
            EXPECT_EQ(weight->value, PANGO_WEIGHT_BOLD);
            found = true;
        }
    } while (pango_attr_iterator_next(it));
    pango_attr_iterator_destroy(it);
    // Without this flag the checks inside the loop could be passed over unnoticed when no range
    // has the family.
    EXPECT_TRUE(found);
    EXPECT_EQ(pango_layout_get_wrap(layout), PANGO_WRAP_WORD_CHAR);
    // The layout and the context were created here and are released; the default font map belongs
    // to Pango and is not.
    g_object_unref(layout);
    g_object_unref(pango);
}

TEST(StyledTextTest, EachLineTakesTheJustificationOfItsFirstRun) {
    OffscreenDrawing image(200, 90);
    GStyledText text;
    text.SetText(L"IIII\nIIII\nIIII", Font(14, 1));
    // Each line is four letters and, but for the last, a newline, so the lines start at 0, 5 and
    // 10. The first run is centred and covers line one with its newline; the second,
    // right-justified, covers the other two.
    text.m_runs.front().m_end = 5;
    text.m_runs.emplace_back(5, 14, Font(14, 2));
    const GRect rect(20.0, 0.0, 180.0, 90.0);
    {
        GXStTextPen pen(image.Context(), Font(14));
        pen.OSDrawStyledText(text, rect, rect);
    }
    // Three bands of ink, one per line.
    std::vector<std::pair<int, int>> lines;
    int top = -1;
    // The loop goes one row past the image, where ink counts as false without reading a pixel.
    // That closes a band that touches the bottom edge.
    for (int y = 0; y <= image.Height(); ++y) {
        const bool ink = y < image.Height() && image.CountInRow(y, 0, image.Width(), kWhite) < image.Width();
        if (ink && top < 0)
            top = y;
        if (!ink && top >= 0) {
            lines.push_back(InkColumns(image, top, y));
            top = -1;
        }
    }
    ASSERT_EQ(lines.size(), 3u);
    // The rectangle runs from 20 to 180, so its middle is 100.
    EXPECT_NEAR((lines[0].first + lines[0].second) / 2.0, 100.0, 4.0) << "centred";
    for (size_t i = 1; i < 3; ++i)
        EXPECT_NEAR(lines[i].second, 180.0, 4.0) << "line " << i << " right-justified";
}

TEST(StyledTextTest, ExtentFollowsTheWrappingWidth) {
    OffscreenDrawing image(300, 300);
    GStyledText text;
    text.SetText(L"one two three four five six seven", Font(12));
    GXStTextPen pen(image.Context(), Font(12));
    const GRealPoint wide = pen.OSGetStyledTextExtent(text, GRect(0, 0, 290, 100));
    const GRealPoint narrow = pen.OSGetStyledTextExtent(text, GRect(0, 0, 60, 100));
    EXPECT_LE(narrow.x, 60.0);
    // Cutting the width from 290 to 60 has to break the words over more lines, which shows as more
    // than three times the height.
    EXPECT_GT(narrow.y, wide.y * 3.0);
}

// A box sized to its measured text holds it on one line wherever it stands: a word is not broken at
// its last letter ("pea-k") because the width went from page units to device pixels and back.
TEST(StyledTextTest, TextMeasuredUnwrappedFitsItsOwnWidth) {
    const wchar_t* const words[] = {L"peak", L"Text", L"Maximum", L"slope", L"x", L"boiling point"};
    // The last scales, among them 72 / 0.41 or about 175.6, are not whole numbers, so that
    // conversions between units leave rounding behind.
    for (double scale : {1.0, 96.0, 72.0 * 1.25, 72.0 / 0.41, 133.3}) {
        OffscreenDrawing image(400, 200, scale);
        for (int32_t size : {8, 10, 11, 12, 14, 18}) {
            GXStTextPen pen(image.Context(), Font(size));
            for (const wchar_t* word : words) {
                GStyledText text;
                text.SetText(word, Font(size));
                // The width is 1000 device pixels at whatever scale, room enough for each of these
                // words on one line.
                const GRealPoint one = pen.OSGetStyledTextExtent(text, GRect(0, 0, 1000.0 / scale, 0));
                // Measured at the page's corner, drawn where the box stands.
                for (double left : {0.0, 0.3, 1.7, 2.55, 3.1}) {
                    // The layout has to get its width back as right minus left, which can differ
                    // from one.x in the last bits; the different left edges bring out such
                    // differences.
                    const GRect box(left, 0.7, left + one.x, 0.7);
                    const GRealPoint fitted = pen.OSGetStyledTextExtent(text, box);
                    // Equal height means still one line; a broken word would add a second.
                    EXPECT_DOUBLE_EQ(fitted.y, one.y)
                        << WideToUTF8String(word) << " " << size << " pt at " << scale << " from " << left;
                }
            }
        }
    }
}

// Printed, text grows or shrinks with the page onto the sheet and keeps its width's share at every
// scale: its glyphs are not put on whole units of the sheet, where small text would come out several
// percent wider or narrower by the size it happens to have.
TEST(StyledTextTest, OnPaperTextWidthFollowsItsScaleExactly) {
    OffscreenDrawing image(1000, 100);
    // Paper rules apply once the context is off screen; the scale set in the loop is the print
    // text scale.
    image.Context().SetOnScreen(false);
    GStyledText text;
    text.SetText(L"Movie objects are not supported on this platform.", Font(12));
    double least = HUGE_VAL;
    double most = 0.0;
    // Fourteen scales from 0.33 to 0.811, in steps too odd to fall regularly on whole units.
    for (int step = 0; step < 14; ++step) {
        const double scale = 0.33 + 0.037 * step;
        image.Context().SetPrintTextScale(scale, 1.0);
        const GRealPoint extent =
            GXStTextPen(image.Context(), Font(12)).OSGetStyledTextExtent(text, GRect(0, 0, 990, 100));
        ASSERT_GT(extent.x, 0.0) << scale;
        // Dividing by the scale gives the width at scale 1, which ought to be the same at each
        // step.
        least = std::min(least, extent.x / scale);
        most = std::max(most, extent.x / scale);
    }
    // The widest may exceed the narrowest by less than 0.2 percent. Rounding glyphs to whole units
    // would spread them by several percent.
    EXPECT_LT(most / least - 1.0, 0.002) << "widths per unit of scale from " << least << " to " << most;
}

TEST(FontFamilyTest, ThePinnedFontsAreListed) {
    const std::vector<std::wstring> families = GetSystemFontFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), L"DejaVu Sans"), families.end());
    EXPECT_NE(std::find(families.begin(), families.end(), L"DejaVu Serif"), families.end());
    // The order is that of wstring's own comparison, by character value and not by language, so
    // capitals come before small letters.
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
}

} // namespace
