// Standard colours, colour codes and names, and the conversions between page units and pixels.
#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GXColor.h"
#include "data/GDataSet.h"
#include "page/draw/GDrawing.h"
#include "page/draw/GXDrawingContext.h"

#include <gtest/gtest.h>

namespace {

// Alpha is fixed at 65535 here, so this helper fits opaque colours; the translucent one below has
// to be checked component by component.
void ExpectColor(const GXColor& c, uint16_t r, uint16_t g, uint16_t b, int32_t index) {
    EXPECT_EQ(c.red, r);
    EXPECT_EQ(c.green, g);
    EXPECT_EQ(c.blue, b);
    EXPECT_EQ(c.alpha, 65535);
    EXPECT_EQ(c.standardIndex, index);
}

} // namespace

TEST(StandardColorTest, TableLookupsAndCodes) {
    ExpectColor(GetStandardColor(0), 65535, 52428, 52428, 0);
    ExpectColor(GetStandardColor(46), 0, 0, 0, 46);
    // The search needs all three components to match an entry: 65535, 0, 13107 finds entry 2,
    // while 1, 2, 3 matches nothing and gives -1.
    EXPECT_EQ(FindStandardColorIndex(65535, 0, 13107), 2);
    EXPECT_EQ(FindStandardColorIndex(65535, 65535, 65535), 41);
    EXPECT_EQ(FindStandardColorIndex(1, 2, 3), -1);

    // The first argument selects the colour when it names an entry: 25 gives blue entry 25
    // although the second argument is 0. Code -1 gives black with index -1 rather than entry 5,
    // and the pair 100 and 200 ends at black, entry 46.
    ExpectColor(GetColorFromCode(-3, 46), 0, 0, 0, 46);
    ExpectColor(GetColorFromCode(-1, 5), 0, 0, 0, -1);
    ExpectColor(GetColorFromCode(100, 200), 0, 0, 0, 46);
    ExpectColor(GetColorFromCode(25, 0), 0, 0, 65535, 25);

    EXPECT_EQ(GetStandardColorName(-1), L"Custom");
    EXPECT_EQ(GetStandardColorName(0), L"Pink");
    {
        // The three calls in this block add up to three recorded assertions. The inner scope ends
        // the recorder's life before the selection colours are tested.
        StRecordAssertions record;
        EXPECT_EQ(GetStandardColorStringID(47), -1);
        EXPECT_EQ(GetStandardColorName(47), L"");
        EXPECT_EQ(GetStandardColorName(-2), L"Transparent"); // reported, still named
        EXPECT_EQ(record.Count(), 3u);
    }

    InitStandardColorTable();
    const GXColor selection = GetSelectionColor(), translucent = GetTranslucentSelectionColor();
    EXPECT_EQ(selection.red, 65278);
    EXPECT_EQ(selection.green, 55753);
    EXPECT_EQ(selection.blue, 39819);
    EXPECT_EQ(selection.alpha, 65535);
    // The comparison leaves alpha out: 65535 and 20480 differ, yet the colours count as equal.
    // That is why alpha is checked separately on both.
    EXPECT_TRUE(AreColorsEqual(selection, translucent));
    EXPECT_EQ(translucent.alpha, 20480);
}

TEST(StandardColorTest, ColumnColorsFollowFamiliesOrTheSequence) {
    // The setting outlives a single call, so the test sets it before reading any colours and puts
    // it back to true at the end for whatever runs next.
    SetColorFamilySame(true);
    EXPECT_EQ(GetColumnColorForIndex(5, 7).standardIndex, 26);
    EXPECT_EQ(GetColumnColorForIndex(4, 1).standardIndex, 2);
    EXPECT_EQ(GetColumnColorForIndex(3, 0).standardIndex, 46);
    SetColorFamilySame(false);
    EXPECT_EQ(GetColumnColorForIndex(6, 1).standardIndex, 20);
    EXPECT_EQ(GetColumnColorForIndex(15, 1).standardIndex, 2);
    SetColorFamilySame(true);
}

TEST(StandardColorTest, CodesOutsideTheTableReadAsCustom) {
    struct SCase {
        const wchar_t* text;
        int32_t index;
    };
    // The last number is the index. Index 47 lies just past the table's end, so the components
    // decide: 0xffff, 0x0, 0x3333 is 65535, 0, 13107, which is entry 2. Components 1, 2, 3 match
    // no entry and stay custom.
    const SCase cases[] = {
        {L"0xffff 0x0 0x3333 |0xffff 2 ", 2},
        {L"0xffff 0x0 0x3333 |0xffff -2 ", -2},
        // Read as a custom colour (-1) reads: by its components, the standard red here, so that what
        // is written of it reads back the same.
        {L"0xffff 0x0 0x3333 |0xffff 47 ", 2},
        {L"0xffff 0x0 0x3333 |0xffff -3 ", 2},
        {L"0xffff 0x0 0x3333 |0xffff 99999999 ", 2},
        {L"0x1 0x2 0x3 |0xffff 47 ", -1},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(StringToColor(c.text).standardIndex, c.index) << c.text;
}

TEST(DrawingConversionTest, PixelsAndPageUnits) {
    InitDrawingConversions();
    // At 72 pixels per unit, left 1.0 becomes 72, top 0.5 becomes 36, right 3.0 becomes 216 and
    // bottom 2.0 becomes 144. These are whole pixels, so the way back can be exact.
    const GIntRect pixels = RealRectToPixelRect(GRect(1.0, 0.5, 3.0, 2.0));
    EXPECT_EQ(pixels.top, 36);
    EXPECT_EQ(pixels.left, 72);
    EXPECT_EQ(pixels.bottom, 144);
    EXPECT_EQ(pixels.right, 216);
    EXPECT_TRUE(PixelRectToRealRect(pixels).IsEqual(GRect(1.0, 0.5, 3.0, 2.0)));
    EXPECT_DOUBLE_EQ(GetPrinterPixelSize(), 1.0 / 300);
    EXPECT_DOUBLE_EQ(GetMonitorPixelSize(), 1.0 / 72);
    // Values no pixel can hold stay within 32 bits.
    EXPECT_EQ(RealLengthToPixels(1e300), INT32_MAX);
    // Casting a NaN to an integer is undefined in C++, so the conversion has to catch it
    // beforehand; the agreed result is 0.
    EXPECT_EQ(RealLengthToPixels(std::nan("")), 0);

    InitPrinterConversion();
    EXPECT_DOUBLE_EQ(GetPrintMargins().left, 0.12);
    EXPECT_TRUE(GetPrintablePageRect().IsEqual(GRect(0.0, 0.0, 2.4, 1.8)));
}

TEST(DrawingContextTest, TransformationAndSavedStates) {
    GXDrawingContext context;
    context.SetTransformation(GRect(0.0, 0.0, 5.0, 10.0), GRect(0.0, 0.0, 360.0, 720.0));
    // The factor is device extent over logical extent: 360 / 5 across and 720 / 10 down, both 72.
    EXPECT_EQ(context.GetXFactor(), 72.0);
    EXPECT_EQ(context.GetYFactor(), 72.0);
    context.Save();
    context.SetTransformation(GRect(1.0, 1.0, 2.0, 3.0), GRect(0.0, 0.0, 10.0, 10.0));
    // Both the new mapping, with factors 10 and 5, and the moved origin come after one Save, so a
    // single Restore has to undo them together.
    context.OffsetOrigin(0.5, 0.5);
    context.Restore();
    EXPECT_TRUE(context.GetLogicalRect().IsEqual(GRect(0.0, 0.0, 5.0, 10.0)));
    EXPECT_EQ(context.GetXFactor(), 72.0);
    EXPECT_DOUBLE_EQ(context.DeviceLengthToWorld(1.0), 1.0 / 72);

    StRecordAssertions record;
    context.Restore(); // nothing saved: reported, unchanged
    // A logical width of 0 would mean dividing by zero for the x factor. The call is reported and
    // the earlier mapping stays, which the factor of 72 below confirms.
    context.SetTransformation(GRect(0.0, 0.0, 0.0, 1.0), GRect(0.0, 0.0, 10.0, 10.0));
    EXPECT_EQ(record.Count(), 2u);
    EXPECT_EQ(context.GetXFactor(), 72.0);
}
