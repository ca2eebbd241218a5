// Axis drawing on a recording target: the tick sequence (majors, minors, log decades, reversed
// axes), tick geometry on either side, labels and the edit areas they leave, dials.
#include "PageTestSupport.h"
#include "RecordingDrawingTarget.h"

#include "page/draw/GXStTextPen.h"
#include "page/graph/GAxis.h"
#include "page/graph/GAxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr double kScale = 100.0; // device pixels per page unit

struct SSegment {
    GRealPoint from, to; // page units
};

std::vector<SSegment> Segments(const RecordingDrawingTarget& target) {
    std::vector<SSegment> segments;
    for (const SRecordedDrawing& pen : target.Pens())
        for (const SXPenShape& shape : pen.shapes)
            if (shape.kind == SXPenShape::kPolyline && shape.points.size() == 2)
                segments.push_back({GRealPoint(shape.points[0].x / kScale, shape.points[0].y / kScale),
                                    GRealPoint(shape.points[1].x / kScale, shape.points[1].y / kScale)});
    return segments;
}

std::vector<std::wstring> Texts(const RecordingDrawingTarget& target) {
    std::vector<std::wstring> texts;
    for (const SRecordedDrawing& op : target.Operations())
        if (op.kind == SRecordedDrawing::kText)
            texts.push_back(op.text);
    return texts;
}

// The values at which a horizontal axis drew its ticks, read back from the tick positions.
std::vector<double> TickValues(const GAxis& axis, const std::vector<SSegment>& segments) {
    std::vector<double> values;
    for (const SSegment& segment : segments)
        values.push_back(axis.CoordinateToValue(segment.from.x));
    return values;
}

void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], expected[i] * 1e-9 + 1e-9) << i;
}

// A horizontal axis along the top of the band (1, 1)-(5, 2).
void MakeHorizontal(GAxis& axis, double minimum, double maximum, bool log) {
    axis.m_IsVertical = false;
    axis.m_IsLog = log;
    axis.m_Min = minimum;
    axis.m_Max = maximum;
    axis.SetAxisRect(GRect(1, 1, 5, 2), nullptr);
}

TEST(AxisDrawingTest, MajorAndMinorTicksOnEitherSide) {
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0, kScale);
    GAxis axis;
    MakeHorizontal(axis, 0, 4, false);
    axis.m_Ticks = {0, 2, 4};
    axis.m_MinorTickCount = 1;
    axis.XDrawTicks(context);
    std::vector<SSegment> segments = Segments(*target);
    ExpectValues(TickValues(axis, segments), {0, 1, 2, 3, 4});
    for (size_t i = 0; i < segments.size(); ++i) {
        EXPECT_NEAR(segments[i].from.y, 1, 1e-12);
        EXPECT_NEAR(segments[i].to.y, i % 2 == 0 ? 1.1 : 1.05, 1e-12) << i;
    }

    // Far side of a vertical axis: from the band's left edge into it.
    target->Clear();
    axis.m_IsVertical = true;
    axis.m_IsFarSide = true;
    axis.XDrawTicks(context);
    segments = Segments(*target);
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_NEAR(segments[0].from.x, 1, 1e-12);
    EXPECT_NEAR(segments[0].to.x, 1.1, 1e-12);
    EXPECT_NEAR(segments[0].from.y, 2, 1e-12); // the lower limit at the bottom
    EXPECT_NEAR(segments[1].to.x, 1.05, 1e-12);

    // Limits that are not numbers leave nothing to place: nothing is drawn.
    target->Clear();
    axis.m_Min = std::numeric_limits<double>::quiet_NaN();
    axis.XDraw(context);
    EXPECT_TRUE(Segments(*target).empty());
    EXPECT_TRUE(Texts(*target).empty());
}

TEST(AxisDrawingTest, LogMinorsFallOnEachDecadesMultiplesInEitherDirection) {
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0, kScale);
    const std::vector<double> ascending = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                           20, 30, 40, 50, 60, 70, 80, 90, 100};
    GAxis axis;
    MakeHorizontal(axis, 1, 100, true);
    axis.ComputeTicks();
    axis.XDrawTicks(context);
    ExpectValues(TickValues(axis, Segments(*target)), ascending);

    target->Clear();
    axis.m_Min = 100;
    axis.m_Max = 1;
    axis.ComputeTicks();
    ASSERT_EQ(axis.m_Ticks, (std::vector<double>{100, 10, 1}));
    axis.XDrawTicks(context);
    ExpectValues(TickValues(axis, Segments(*target)),
                 std::vector<double>(ascending.rbegin(), ascending.rend()));

    // 95 to 5000: the first decade's last minor tick (90) lies outside; the next decade's start at 200.
    target->Clear();
    axis.m_Min = 95;
    axis.m_Max = 5000;
    axis.ComputeTicks();
    axis.XDrawTicks(context);
    ExpectValues(TickValues(axis, Segments(*target)),
                 {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000, 3000, 4000, 5000});
}

TEST(AxisDrawingTest, LabelsWithinTheLimitsLeaveTheEditAreas) {
    PageWorld world;
    auto* owner = world.Add<PlainObject>(GRect(1, 1, 6, 6));
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0, kScale);
    GAxis axis;
    axis.m_Owner = owner;
    axis.m_Min = 0.5;
    axis.m_Max = 9.5;
    axis.InitializeAxisElementAreas(owner, L"");
    axis.SetAxisRect(GRect(0, 1, 1, 5), &context);
    axis.ComputeTicks(); // 0 to 10: the two end ticks lie outside the limits
    axis.XDraw(context);
    EXPECT_EQ(Texts(*target), (std::vector<std::wstring>{L"2", L"4", L"6", L"8"}));
    // The recording target's text is 0.2 high at size 12; labels narrower than 1 widen to 1 within the
    // band for the areas.
    EXPECT_NEAR(axis.m_LabelHeight, 0.2, 1e-12);
    const double y2 = axis.ValueToCoordinate(2), y8 = axis.ValueToCoordinate(8);
    const GRect editMin = axis.GetAreaRect(kAreaAxisEditMin);
    EXPECT_NEAR(editMin.top, y2 - 0.1, 1e-12);
    EXPECT_NEAR(editMin.bottom, 5, 1e-12);
    EXPECT_NEAR(editMin.left, 0, 1e-12);
    EXPECT_NEAR(editMin.right, 1, 1e-12);
    const GRect editMax = axis.GetAreaRect(kAreaAxisEditMax);
    EXPECT_NEAR(editMax.top, 1, 1e-12);
    EXPECT_NEAR(editMax.bottom, y8 + 0.1, 1e-12);

    // A new layout empties them until the next drawing.
    axis.SetAxisRect(GRect(0, 1, 1, 5), &context);
    EXPECT_TRUE(axis.GetAreaRect(kAreaAxisEditMin).IsEmpty());
    EXPECT_TRUE(axis.GetAreaRect(kAreaAxisEditMax).IsEmpty());
}

// A short axis has more labels than room: every tick is drawn, the labels that would cover the one
// drawn before them are left out, and the lowest is always drawn.
TEST(AxisDrawingTest, LabelsOfAShortAxisNeverCoverEachOther) {
    struct SCase {
        const char* name;
        bool vertical;
        double length; // of the band along the axis
        double maximum, step;
        std::vector<std::wstring> drawn;
    };
    const SCase cases[] = {
        {"a short graph's Y axis", true, 0.7, 2000, 500, {L"0", L"1000", L"2000"}},
        // The end labels are moved inside the band: the one beside the lowest would now cover it.
        {"a shorter one", true, 0.5, 2000, 500, {L"0", L"2000"}},
        {"a tall Y axis keeps every label", true, 4, 2000, 500, {L"0", L"500", L"1000", L"1500", L"2000"}},
        {"a narrow graph's X axis", false, 0.6, 600, 200, {L"0", L"400"}},
        {"a wide X axis keeps every label", false, 4, 600, 200, {L"0", L"200", L"400", L"600"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<RecordingDrawingTarget> target;
        GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0, kScale);
        GAxis axis;
        axis.m_IsVertical = c.vertical;
        axis.m_Min = 0;
        axis.m_Max = c.maximum;
        axis.SetAxisRect(c.vertical ? GRect(0, 1, 1, 1 + c.length) : GRect(1, 1, 1 + c.length, 2), &context);
        axis.ComputeTicks();
        ASSERT_DOUBLE_EQ(axis.m_Ticks.at(1) - axis.m_Ticks.at(0), c.step);
        axis.XDraw(context);
        EXPECT_EQ(Texts(*target), c.drawn);
        size_t majors = 0;
        for (const SSegment& segment : Segments(*target))
            majors +=
                std::abs(c.vertical ? segment.to.x - segment.from.x : segment.to.y - segment.from.y) > 0.075;
        EXPECT_EQ(majors, static_cast<size_t>(c.maximum / c.step) + 1) << "every major tick is drawn";
    }
}

// An axis of every value of a column 0, 1, ..., 30 too short for all their labels: its end value is
// labelled, the label beside it left out, and a print at any text scale labels the same values as the
// screen (the labels are chosen on the screen's measure of the page).
TEST(AxisDrawingTest, AnAxisOfEveryValueLabelsItsEndAndPrintsTheLabelsOfTheScreen) {
    std::vector<std::wstring> expected;
    for (int value = 0; value <= 26; value += 2)
        expected.push_back(std::to_wstring(value));
    expected.push_back(L"30");
    for (const double scale : {0.0, 1.5, 0.5}) {
        SCOPED_TRACE(scale == 0.0 ? "on screen" : "printed at a text scale of " + std::to_string(scale));
        std::shared_ptr<RecordingDrawingTarget> target;
        GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0, kScale);
        if (scale != 0.0) {
            context.SetOnScreen(false);
            context.SetPrintTextScale(scale, 1.0);
        }
        GAxis axis;
        axis.m_IsVertical = false;
        axis.m_Min = 0;
        axis.m_Max = 30;
        axis.SetAxisRect(GRect(1, 1, 5, 2), &context);
        for (int value = 0; value <= 30; ++value)
            axis.m_Ticks.push_back(value);
        axis.m_MinorTickCount = 0;
        axis.m_AllValuesColumnID = 1;
        axis.XDraw(context);
        EXPECT_EQ(Texts(*target), expected);
    }
}

TEST(AxisDrawingTest, ADialInsetsForItsEndLabelsAndCannotBeDragged) {
    PageWorld world;
    auto* owner = world.Add<PlainObject>(GRect(1, 1, 6, 6));
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0, kScale);
    GAxis axis;
    axis.m_Owner = owner;
    axis.m_IsHemisphere = true;
    axis.m_Min = 0;
    axis.m_Max = 100;
    axis.InitializeAxisElementAreas(owner, L"");
    axis.ComputeTicks();
    axis.SetAxisRect(GRect(0, 0, 4, 3), &context);
    // "0" is 1/12 wide, "100" 1/4; both 0.2 high.
    EXPECT_NEAR(axis.m_DialRect.left, 1.0 / 12 + 0.1, 1e-12);
    EXPECT_NEAR(axis.m_DialRect.top, 0.3, 1e-12);
    EXPECT_NEAR(axis.m_DialRect.right, 4 - 0.25 - 0.1, 1e-12);
    EXPECT_NEAR(axis.m_DialRect.bottom, 2.9, 1e-12);
    EXPECT_TRUE(axis.GetAreaRect(kAreaAxisStretchMin).IsEmpty());
    EXPECT_TRUE(axis.GetAreaRect(kAreaAxisScrollMiddle).IsEmpty());

    axis.XDraw(context);
    // 0, 20, ..., 100 with one minor tick between: 11 ticks pointing outward from the arc.
    const std::vector<SSegment> segments = Segments(*target);
    ASSERT_EQ(segments.size(), 11u);
    const GRealPoint centre((axis.m_DialRect.left + axis.m_DialRect.right) / 2, axis.m_DialRect.bottom);
    for (const SSegment& segment : segments)
        EXPECT_GT(std::hypot(segment.to.x - centre.x, (segment.to.y - centre.y)),
                  std::hypot(segment.from.x - centre.x, (segment.from.y - centre.y)));
    EXPECT_EQ(Texts(*target), (std::vector<std::wstring>{L"0", L"20", L"40", L"60", L"80", L"100"}));
    EXPECT_FALSE(axis.GetAreaRect(kAreaAxisEditMax).IsEmpty());
}

TEST(AxisDrawingTest, TheWidestLabelWithinTheLimitsIsMeasured) {
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0, kScale);
    GFontSpec font;
    font.m_size = 12; // 1/12 wide a character, 0.2 high
    GXStTextPen pen(context, font);
    // "-100" lies outside the limits; "10" is the widest of the rest.
    GRealPoint widest = MeasureWidestTickLabel(pen, {-100, 0, 5, 10}, {}, false, 12, 0);
    EXPECT_NEAR(widest.x, 2.0 / 12, 1e-12);
    EXPECT_NEAR(widest.y, 0.2, 1e-12);
    widest = MeasureWidestTickLabel(pen, {-100}, {}, false, 0, 12);
    EXPECT_EQ(widest.x, 0);
    EXPECT_EQ(widest.y, 0);
}

// Records where turned strings start and by how much they are turned.
class TurnedTextTarget : public RecordingDrawingTarget {
public:
    void DrawRotatedString(const GXDrawingContext& /*context*/, const GFontSpec& font,
                           const std::wstring& text, const GRealPoint& point,
                           const GRect& /*clip*/) override {
        fTurned.push_back({text, point, font.m_rotation});
    }
    struct STurned {
        std::wstring text;
        GRealPoint point;
        double rotation;
    };
    std::vector<STurned> fTurned;
};

TEST(AxisDrawingTest, TurnedLabelsHangBelowTheirTicks) {
    auto target = std::make_shared<TurnedTextTarget>();
    GXDrawingContext context;
    context.SetTransformation(GRect(0, 0, 8, 6), GRect(0, 0, 800, 600));
    context.SetTarget(target);
    GAxis axis;
    MakeHorizontal(axis, 0, 10, false);
    axis.m_TicksRotatedAngle = 90;
    axis.ComputeTicks();
    axis.XDrawHorizontalLabels(context);
    ASSERT_EQ(target->fTurned.size(), 6u);
    // At 90 degrees a label of width w and height h starts at (x - h/2, y + w), y being the tick's end.
    for (size_t i = 0; i < 6; ++i) {
        const auto& turned = target->fTurned[i];
        const double w = 0.5 * 12 / 72 * static_cast<double>(turned.text.size()), h = 1.2 * 12 / 72;
        EXPECT_EQ(turned.text, std::to_wstring(2 * i));
        EXPECT_NEAR(turned.point.x, axis.ValueToCoordinate(2.0 * i) - h / 2, 1e-9) << i;
        EXPECT_NEAR(turned.point.y, 1.1 + w, 1e-9) << i;
        EXPECT_EQ(turned.rotation, 90);
    }
}

// An owner that answers its size as the test sets it.
class SizedObject : public PlainObject {
public:
    using PlainObject::PlainObject;
    bool IsUndersized() const override { return fUndersized; }
    bool IsOversized() const override { return fOversized; }
    bool fUndersized = false;
    bool fOversized = false;
};

TEST(AxisDrawingTest, DialLabelsFollowTheOwnersSize) {
    PageWorld world;
    auto* owner = world.Add<SizedObject>(GRect(1, 1, 6, 6));
    GAxis axis;
    axis.m_Owner = owner;
    GFontSpec style;
    style.m_size = 10;
    owner->fUndersized = true;
    axis.ScaleFontForHemisphere(&style);
    EXPECT_EQ(style.m_size, 10) << "straight axes keep their size";
    axis.m_IsHemisphere = true;
    axis.ScaleFontForHemisphere(&style);
    EXPECT_EQ(style.m_size, 6);
    owner->fUndersized = false;
    owner->fOversized = true;
    style.m_size = 11;
    axis.ScaleFontForHemisphere(&style);
    EXPECT_EQ(style.m_size, 15);
}

} // namespace
