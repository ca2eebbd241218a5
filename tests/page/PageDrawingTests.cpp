// Drawing recorded by the test target: the page background and graph paper, page objects in
// display order with their cached pictures and selection overlays, and the drawing helpers.
#include "PageTestSupport.h"

#include "data/GColumn.h"
#include "page/draw/GXDrawing.h"
#include "page/shapes/GUIOval.h"
#include "page/shapes/GUIRect.h"

#include <gtest/gtest.h>

namespace {

std::vector<SRecordedDrawing> OfKind(const RecordingDrawingTarget& target, SRecordedDrawing::Kind kind) {
    std::vector<SRecordedDrawing> ops;
    for (const SRecordedDrawing& op : target.Operations())
        if (op.kind == kind)
            ops.push_back(op);
    return ops;
}

void TurnOnGraphPaper(GPage* page, double spacing) {
    SGPageDlgOptions options = page->GetPageOptions();
    options.m_bGraphPaper = true;
    options.m_graphPaperSpacing = spacing;
    page->SetPageOptions(options);
}

} // namespace

TEST(PageDrawingTest, BackgroundAndGraphPaperLinesInsideThePage) {
    PageWorld world(8.0, 6.0);
    TurnOnGraphPaper(world.Page(), 1.0);
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    world.Page()->XDraw(context);

    const std::vector<SRecordedDrawing> pens = target->Pens();
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0].pen.fillColor.standardIndex, 29);
    EXPECT_FALSE(pens[0].pen.noFill);
    EXPECT_TRUE(pens[0].shapes[0].rect.IsEqual(GRect(0, 0, 576, 432)));
    EXPECT_EQ(pens[1].pen.lineColor.standardIndex, 30);
    std::vector<double> ys, xs;
    for (const SXPenShape& line : pens[1].shapes) {
        ASSERT_EQ(line.points.size(), 2u);
        if (line.points[0].y == line.points[1].y) {
            EXPECT_EQ(line.points[0].x, 0.0);
            EXPECT_EQ(line.points[1].x, 576.0);
            ys.push_back(line.points[0].y / 72);
        } else {
            EXPECT_EQ(line.points[1].y, 432.0);
            xs.push_back(line.points[0].x / 72);
        }
    }
    EXPECT_EQ(ys, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(xs, (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));

    // Printing does not erase; spacing below a device pixel draws at most one line per pixel.
    target->Clear();
    context.SetEraseBackground(false);
    TurnOnGraphPaper(world.Page(), 1e-9);
    world.Page()->XDraw(context);
    ASSERT_EQ(target->Pens().size(), 1u);
    EXPECT_LE(target->Pens()[0].shapes.size(), 432u + 576u);
}

TEST(PageDrawingTest, ObjectsDrawInDisplayOrderAndKeepTheirPictureWhenMoved) {
    PageWorld world;
    auto* back = world.Add<GUIRect>(GRect(1, 1, 2, 2));
    auto* hidden = world.Add<GUIRect>(GRect(2, 2, 3, 3));
    auto* front = world.Add<GUIRect>(GRect(3, 3, 4, 4));
    // Opaque rectangles: a transparent one's picture is redrawn whenever it moves.
    for (GUIRect* rect : {back, hidden, front}) {
        SGUIOvalAndRectDlgOptions options = rect->GetSGUIRectDlgOptions();
        options.m_bContentTransparent = false;
        rect->SetSGUIRectDlgOptions(options);
    }
    hidden->SetVisible(false);
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    world.Page()->DrawPage(context);

    std::vector<SRecordedDrawing> drawn = OfKind(*target, SRecordedDrawing::kImageDraw);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].rect.IsEqual(GRect(72, 72, 144, 144)));
    EXPECT_TRUE(drawn[1].rect.IsEqual(GRect(216, 216, 288, 288)));
    // Each picture was drawn in its own image, in element coordinates.
    const std::vector<SRecordedDrawing> pens = target->Pens();
    ASSERT_GE(pens.size(), 3u);
    EXPECT_EQ(pens[1].image, drawn[0].imageID);
    EXPECT_NEAR(pens[1].shapes[0].rect.left, 0.0492 / 2 * 72, 1e-9);

    // A pure move keeps the picture; a resize redraws it.
    target->Clear();
    back->MoveBy(0.5, 0.5);
    world.Page()->DrawPage(context);
    EXPECT_TRUE(OfKind(*target, SRecordedDrawing::kImageNew).empty());
    drawn = OfKind(*target, SRecordedDrawing::kImageDraw);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].rect.IsEqual(GRect(108, 108, 180, 180)));
    target->Clear();
    front->SetSize(2.0, 2.0);
    world.Page()->DrawPage(context);
    EXPECT_EQ(OfKind(*target, SRecordedDrawing::kImageNew).size(), 1u);
}

TEST(PageDrawingTest, SelectionBandAndHandles) {
    PageWorld world;
    auto* object = world.Add<GUIRect>(GRect(1, 1, 3, 2));
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    object->SetSelected(true);
    for (bool locked : {false, true}) {
        object->SetLocked(locked);
        target->Clear();
        object->XDraw(context);
        int bands = 0, handles = 0;
        for (const SRecordedDrawing& pen : target->Pens()) {
            if (pen.image != 0)
                continue;
            bands += pen.pen.lineColor.standardIndex == 43 && pen.shapes.size() == 4;
            handles += pen.pen.lineColor.standardIndex == 45;
        }
        EXPECT_EQ(bands, 1) << locked;
        EXPECT_EQ(handles, locked ? 0 : 8) << locked;
    }
    // The overlay is drawn in element coordinates: the band's top strip starts at the element.
    for (const SRecordedDrawing& pen : target->Pens())
        if (pen.image == 0 && pen.pen.lineColor.standardIndex == 43)
            EXPECT_TRUE(pen.shapes[0].rect.IsEqual(GRect(72, 72, 216, 72 + 0.0492 / 2 * 72)));

    std::vector<GRect> opaque;
    object->XGetOpaqueClippingRectangles(&opaque, false);
    ASSERT_EQ(opaque.size(), 1u);
    EXPECT_TRUE(opaque[0].IsEqual(GRect(0, 0, 2, 1)));
    object->SetSelected(false);
    object->SetTransparent(true);
    object->XGetOpaqueClippingRectangles(&opaque, false);
    EXPECT_TRUE(opaque.empty());
}

TEST(DrawingHelperTest, IdealStringVectorShortensFromTheLeft) {
    const std::vector<std::wstring> longs{L"long0", L"long1", L"long2"}, shorts{L"s0", L"s1", L"s2"};
    const std::vector<double> longWidths{50, 50, 50}, shortWidths{10, 10, 10};
    double total = -1;
    EXPECT_EQ(XFindIdealStringVector(longs, longWidths, shorts, shortWidths, 5, 100, &total),
              (std::vector<std::wstring>{L"s0", L"s1", L"long2"}));
    EXPECT_EQ(total, 80);
    EXPECT_EQ(XFindIdealStringVector(longs, longWidths, shorts, shortWidths, 5, 10, &total), shorts);
    EXPECT_EQ(total, 40);
    total = -1;
    EXPECT_TRUE(XFindIdealStringVector({}, {}, {}, {}, 5, 10, &total).empty());
    EXPECT_EQ(total, -1);
    StRecordAssertions record;
    EXPECT_TRUE(XFindIdealStringVector(longs, {1.0}, shorts, shortWidths, 5, 10, &total).empty());
    EXPECT_EQ(record.Count(), 1u);
}

TEST(DrawingHelperTest, MarkersBevelsAndFittedStrings) {
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    for (int32_t kind : {0, 17})
        XDrawPointSymbol(context, GRealPoint(1, 1), kind, GetStandardColor(2), 0.1);
    EXPECT_TRUE(target->Pens().empty());
    XDrawPointSymbol(context, GRealPoint(1, 1), 16, GetStandardColor(2), 0.1);
    XDrawPointSymbol(context, GRealPoint(1, 1), 15, GetStandardColor(2), 0.1);
    ASSERT_EQ(target->Pens().size(), 2u);
    EXPECT_FALSE(target->Pens()[0].pen.noFill);
    EXPECT_TRUE(target->Pens()[1].pen.noFill);
    EXPECT_EQ(target->Pens()[0].shapes[0].points.size(), 12u);

    target->Clear();
    XDrawBeveledRect(context, GRect(1, 1, 2, 2), false, GetStandardColor(0), true);
    ASSERT_EQ(target->Pens().size(), 4u);
    EXPECT_EQ(target->Pens()[0].pen.lineColor.standardIndex, 44); // pressed: dark outer top-left
    EXPECT_EQ(target->Pens()[1].pen.lineColor.standardIndex, 46);

    target->Clear();
    GFontSpec font;
    font.m_size = 12;
    // "ab cd" is 5 characters: 2.5 * size / 72 wide and 1.2 * size / 72 high at size 12.
    EXPECT_TRUE(XDrawTwoStringsInRect(context, GRect(0, 0, 5.0 / 12, 1), L"ab", L"cd", font, 1));
    EXPECT_EQ(font.m_size, 12);
    EXPECT_EQ(font.m_justification, 1);
    EXPECT_FALSE(XDrawTwoStringsInRect(context, GRect(0, 0, 1, 1), L"", L"", font, 0));
    EXPECT_GE(font.m_size, 1);
}

TEST(DrawingHelperTest, MultiColumnLabelsMergeRepeatsAndGiveWayToAnEllipsis) {
    PageWorld world;
    auto makeColumn = [](const std::wstring& name, const std::wstring& shortName, int32_t color) {
        auto column = std::make_unique<GColumn>(nullptr);
        column->SetName(name, false);
        column->m_shortName = shortName;
        column->m_color = GetStandardColor(color);
        return column;
    };
    auto a = makeColumn(L"Time", L"t", 2);
    auto b = makeColumn(L"Position", L"x", 25);
    auto c = makeColumn(L"Time", L"t", 19); // the same as a
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    GFontSpec font;
    font.m_size = 12;

    std::vector<SDisplayString> labels =
        XGenerateMultiColumnDisplayStrings(context, {a->GetID(), b->GetID(), c->GetID()}, 100.0, font);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text.substr(0, 8), L"Position");
    EXPECT_EQ(labels[0].color.standardIndex, 25);
    EXPECT_EQ(labels[1].text.substr(0, 4), L"Time");
    EXPECT_EQ(labels[1].color.standardIndex, 46); // shared: black

    // Each character is 1/12 wide at size 12: the first characters "t" and "x" fit 0.2; not even
    // an ellipsis fits 0.01.
    labels = XGenerateMultiColumnDisplayStrings(context, {a->GetID(), b->GetID()}, 0.2, font);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, L"t");
    EXPECT_EQ(labels[1].text, L"x");
    labels = XGenerateMultiColumnDisplayStrings(context, {a->GetID(), b->GetID()}, 0.01, font);
    EXPECT_TRUE(labels.empty());
}
