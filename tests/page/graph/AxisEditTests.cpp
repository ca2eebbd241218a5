// The axis' hot areas, limits dragged with the mouse and limits typed in place.
#include "PageTestSupport.h"
#include "RecordingDrawingTarget.h"
#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "page/graph/GAxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

namespace {

// Marks a limit as not written. Dragging and typing hand new limits back through two pointers and
// leave the axis itself unchanged, so a test fills both variables with NaN first and can then tell
// which one was set. NaN equals nothing, itself included, hence the std::isnan checks.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Answers queued for the question asked when a typed limit would reverse the axis: kYes accepts
// the value, kNo refuses it.
constexpr int kYes = -8;
constexpr int kNo = -9;

// Compares with a tolerance because the edges come from floating-point divisions of the band.
bool SameRect(const GRect& a, const GRect& b) {
    return std::fabs(a.left - b.left) < 1e-12 && std::fabs(a.top - b.top) < 1e-12 &&
           std::fabs(a.right - b.right) < 1e-12 && std::fabs(a.bottom - b.bottom) < 1e-12;
}

// An axis 0..10 along the left edge of a plain page object: a vertical band 4 high.
class AxisEditTest : public testing::Test {
protected:
    // The band runs from y = 1 to y = 5 with the lower limit at the bottom, so a value v lies at y
    // = 5 - 0.4 * v: 10 at the top, 5 at y = 3, 0 at y = 5. The suffix Y ends the names under
    // which the owner holds this axis' areas.
    void SetUp() override {
        fOwner = fWorld.Add<PlainObject>(GRect(1, 1, 6, 6));
        fAxis.m_Owner = fOwner;
        fAxis.m_Min = 0;
        fAxis.m_Max = 10;
        fAxis.InitializeAxisElementAreas(fOwner, L"Y");
        fAxis.SetAxisRect(GRect(0, 1, 1, 5), nullptr);
        fAxis.ComputeTicks();
    }
    // The x of 0.95 lies inside the strip from 0.9 to 1 that holds the stretch and scroll areas,
    // so the value alone decides which one is hit.
    GRealPoint AtValue(double value) const { return GRealPoint(0.95, fAxis.ValueToCoordinate(value)); }
    // Draws the axis, so that the lowest and highest labels become the edit areas.
    void Draw() {
        std::shared_ptr<RecordingDrawingTarget> target;
        GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
        fAxis.XDraw(context);
    }
    // Useful for the edit areas only after Draw(), since they are empty until labels have been
    // drawn.
    GRealPoint CentreOf(const wchar_t* area) const { return fAxis.GetAreaRect(area).GetCenter(); }

    PageWorld fWorld;
    PlainObject* fOwner = nullptr;
    GAxis fAxis;
};

TEST_F(AxisEditTest, AreasOfAVerticalAndAHorizontalAxis) {
    // A quarter in the middle scrolls; the area keeping the lower limit lies at the upper end.
    EXPECT_TRUE(SameRect(fAxis.GetAreaRect(kAreaAxisStretchMin), GRect(0.9, 1, 1, 2.5)));
    // The band is 4 high, so the middle quarter is 1 high, from 2.5 to 3.5, and 1.5 remains on
    // either side for stretching.
    EXPECT_TRUE(SameRect(fAxis.GetAreaRect(kAreaAxisScrollMiddle), GRect(0.9, 2.5, 1, 3.5)));
    EXPECT_TRUE(SameRect(fAxis.GetAreaRect(kAreaAxisStretchMax), GRect(0.9, 3.5, 1, 5)));
    const GXElementArea& stretch = fOwner->GetArea(L"GXE_AxisStretchMinY");
    EXPECT_EQ(stretch.priority, 2);
    EXPECT_EQ(stretch.cursorType, 13);
    EXPECT_EQ(stretch.mouseMode, kMouseModeElement);
    EXPECT_EQ(stretch.toolTip, GetStringByKey(L"IDSX_AXIS_TOOLTIP_STRETCH_MIN_CONSTANT"));
    EXPECT_EQ(fOwner->GetArea(L"GXE_AxisScrollMiddleY").cursorType, 14);
    EXPECT_EQ(fOwner->GetArea(L"GXE_AxisEditMaxY").priority, 3);
    EXPECT_EQ(fOwner->GetArea(L"GXE_AxisEditMinY").cursorType, 19);
    // Label areas wait for the drawing.
    EXPECT_TRUE(fAxis.GetAreaRect(kAreaAxisEditMin).IsEmpty());
    EXPECT_FALSE(fAxis.XMouseDown(GRealPoint(0, 0)));

    GAxis x;
    x.m_IsVertical = false;
    x.m_IsFarSide = true;
    x.InitializeAxisElementAreas(fOwner, L"X");
    x.SetAxisRect(GRect(1, 5, 5, 6), nullptr);
    // On the far side the strip lies along the bottom edge of the band. Values grow to the right
    // here, so the area that keeps the upper limit is on the left, at the lower end.
    EXPECT_TRUE(SameRect(x.GetAreaRect(kAreaAxisStretchMax), GRect(1, 5.9, 2.5, 6)));
    EXPECT_TRUE(SameRect(x.GetAreaRect(kAreaAxisStretchMin), GRect(3.5, 5.9, 5, 6)));
    EXPECT_EQ(fOwner->GetArea(L"GXE_AxisStretchMinX").cursorType, 8);
    // The two axes' areas stay apart.
    EXPECT_TRUE(SameRect(fAxis.GetAreaRect(kAreaAxisStretchMin), GRect(0.9, 1, 1, 2.5)));
}

TEST_F(AxisEditTest, StretchingKeepsTheGrabbedValueUnderTheMouse) {
    double lower = kNaN, upper = kNaN;
    ASSERT_TRUE(fAxis.XMouseDown(AtValue(8)));
    EXPECT_EQ(fAxis.m_MouseMode, GAxis::kModeStretchKeepMin);
    // The grabbed 8 must end up where 4 was, at 40% of the axis. With the lower limit kept at 0
    // the upper becomes 10 * 8 / 4 = 20, and 8 is 40% of 20.
    ASSERT_TRUE(fAxis.XMouseMoveWhileDown(AtValue(4), &lower, &upper));
    EXPECT_TRUE(std::isnan(lower));
    EXPECT_NEAR(upper, 20, 1e-9);

    // Keeping the upper limit: grab at 1, move to 2 -> 10 - 10 * 9 / 8.
    lower = upper = kNaN;
    ASSERT_TRUE(fAxis.XMouseDown(AtValue(1)));
    EXPECT_EQ(fAxis.m_MouseMode, GAxis::kModeStretchKeepMax);
    // The lower limit becomes -1.25. The grabbed 1 is then 2.25 above it in a range of 11.25,
    // which is the 20% of the axis where 2 was.
    ASSERT_TRUE(fAxis.XMouseMoveWhileDown(AtValue(2), &lower, &upper));
    EXPECT_NEAR(lower, 10 - 10 * 9.0 / 8.0, 1e-9);
    EXPECT_TRUE(std::isnan(upper));

    // Refused: the mouse on the kept limit, or outside the limits.
    lower = upper = kNaN;
    // On the kept limit the distance to divide by is 10 - 10 = 0, so no range could bring the
    // grabbed value there.
    EXPECT_FALSE(fAxis.XMouseMoveWhileDown(AtValue(10), &lower, &upper));
    EXPECT_FALSE(fAxis.XMouseMoveWhileDown(AtValue(-3), &lower, &upper));
    EXPECT_TRUE(std::isnan(lower) && std::isnan(upper));
}

TEST_F(AxisEditTest, ScrollingMovesBothLimits) {
    double lower = kNaN, upper = kNaN;
    ASSERT_TRUE(fAxis.XMouseDown(AtValue(5)));
    EXPECT_EQ(fAxis.m_MouseMode, GAxis::kModeScroll);
    // The grabbed 5 has to appear where 6 was, so both limits drop by 1 and the range stays 10
    // wide.
    ASSERT_TRUE(fAxis.XMouseMoveWhileDown(AtValue(6), &lower, &upper));
    EXPECT_NEAR(lower, -1, 1e-9);
    EXPECT_NEAR(upper, 9, 1e-9);
    lower = upper = kNaN;
    // A linear axis measures from the value grabbed at the mouse press, not from the last position
    // at 6, so returning to 5 counts as no movement.
    EXPECT_FALSE(fAxis.XMouseMoveWhileDown(AtValue(5), &lower, &upper)) << "not moved";

    // A log axis moves its limits by the distance the mouse travelled since the last step.
    fAxis.m_IsLog = true;
    fAxis.m_Min = 1;
    fAxis.m_Max = 10000; // 1 inch a decade
    ASSERT_TRUE(fAxis.XMouseDown(GRealPoint(0.95, 3)));
    // Moving down by 1 is one decade. Values grow upward, so pulling the axis down brings larger
    // ones into view and both limits are multiplied by 10.
    ASSERT_TRUE(fAxis.XMouseMoveWhileDown(GRealPoint(0.95, 4), &lower, &upper));
    EXPECT_NEAR(lower, 10, 1e-9);
    EXPECT_NEAR(upper, 100000, 1e-6);
}

// One text typed into a limit's editor. In refused rows the value is not looked at. A message
// together with acceptance means a question that was answered with yes.
struct STypedCase {
    const char* name;
    bool log;
    int32_t mode; // 4 lower, 5 upper
    const wchar_t* typed;
    std::deque<int> answers;
    bool accepted;
    double value;           // the limit written
    const wchar_t* message; // the key of the message shown, or null
};

TEST_F(AxisEditTest, TypedLimits) {
    // With limits 0 and 10, a lower limit of 10 would leave no range and is refused outright,
    // while 12 would only reverse the axis and is therefore asked about. 1e400 overflows a double
    // and is refused without a message, like letters.
    const STypedCase cases[] = {
        {"a new lower limit", false, 4, L"2", {}, true, 2, nullptr},
        {"a new upper limit", false, 5, L"12.5", {}, true, 12.5, nullptr},
        {"0 on a log axis", true, 4, L"0", {}, false, 0, L"IDSX_BAD_LOGAXISMINMAX"},
        {"the upper limit as the lower", false, 4, L"10", {}, false, 0, L"IDSX_BAD_AXISMINMAX"},
        {"the lower limit as the upper", false, 5, L"0", {}, false, 0, L"IDSX_BAD_AXISMINMAX"},
        {"a lower above the upper, yes", false, 4, L"12", {kYes}, true, 12, L"IDSX_WARNING_AXISMINMAX"},
        {"a lower above the upper, no", false, 4, L"12", {kNo}, false, 0, L"IDSX_WARNING_AXISMINMAX"},
        {"an upper below the lower, yes", false, 5, L"-3", {kYes}, true, -3, L"IDSX_WARNING_AXISMINMAX"},
        {"letters", false, 4, L"abc", {}, false, 0, nullptr},
        {"infinity", false, 5, L"1e400", {}, false, 0, nullptr},
    };
    for (const STypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        fAxis.m_IsLog = c.log;
        // The axis is shared by all rows, so its limits are set anew each time. A log axis cannot
        // start at 0.
        fAxis.m_Min = c.log ? 1 : 0;
        fAxis.m_Max = 10;
        fAxis.ComputeTicks();
        // The edit areas come from the labels last drawn, so the drawing has to follow the new
        // ticks and precede the click.
        Draw();
        const wchar_t* area = c.mode == 4 ? kAreaAxisEditMin : kAreaAxisEditMax;
        ASSERT_FALSE(fAxis.GetAreaRect(area).IsEmpty());
        ASSERT_TRUE(fAxis.XMouseDown(CentreOf(area)));
        ASSERT_EQ(fAxis.m_MouseMode, c.mode);
        EXPECT_TRUE(fAxis.IsPointInEditArea(CentreOf(area)));
        ASSERT_TRUE(fAxis.ActivateLocalEdit(L""));
        ASSERT_TRUE(fAxis.IsEditing());
        fAxis.m_Edit.OSSetText(c.typed);

        // The messages appear while the editor closes, so the scripted answers must be in place
        // before DeactivateLocalEdit.
        StScriptMessageBoxes boxes(c.answers);
        double lower = kNaN, upper = kNaN;
        EXPECT_EQ(fAxis.DeactivateLocalEdit(true, &lower, &upper), c.accepted);
        EXPECT_FALSE(fAxis.IsEditing());
        const double written = c.mode == 4 ? lower : upper;
        EXPECT_TRUE(std::isnan(c.mode == 4 ? upper : lower)) << "the other limit is not touched";
        if (c.accepted)
            EXPECT_EQ(written, c.value);
        else
            EXPECT_TRUE(std::isnan(written));
        if (c.message) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(c.message));
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
        }
    }
}

TEST_F(AxisEditTest, TheEditorShowsTheLimitAndIgnoresUnchangedOrCancelledText) {
    fAxis.m_Max = 123.456789;
    fAxis.ComputeTicks();
    Draw();
    ASSERT_TRUE(fAxis.XMouseDown(CentreOf(kAreaAxisEditMax)));
    ASSERT_TRUE(fAxis.ActivateLocalEdit(L""));
    EXPECT_EQ(fAxis.m_Edit.OSGetText(), L"123.5");
    EXPECT_EQ(fAxis.m_EditStartText, L"123.5");
    // The editor covers the highest label, one label high, in page units: the graph's areas are in its
    // own coordinates.
    const GRect label = fOwner->LocalRectToPage(fAxis.GetAreaRect(kAreaAxisEditMax));
    EXPECT_NEAR(fAxis.m_Edit.GetRect().GetHeight(), fAxis.m_LabelHeight, 1e-12);
    EXPECT_NEAR(fAxis.m_Edit.GetRect().left, label.left, 1e-12);
    EXPECT_NEAR(fAxis.m_Edit.GetRect().top, label.top, 1e-12);
    // It follows the graph.
    fOwner->SetXBounds(GRect(2, 1.5, 7, 6.5));
    EXPECT_NEAR(fAxis.m_Edit.GetRect().left, label.left + 1.0, 1e-12);
    EXPECT_NEAR(fAxis.m_Edit.GetRect().top, label.top + 0.5, 1e-12);
    EXPECT_GT(fAxis.m_LabelHeight, 0);
    double lower = kNaN, upper = kNaN;
    // The text is compared with the one the editor opened with. Otherwise merely closing it would
    // replace 123.456789 by the rounded 123.5.
    EXPECT_FALSE(fAxis.DeactivateLocalEdit(true, &lower, &upper)) << "unchanged";

    // No new click is needed, as the mouse mode set by the earlier press on the label still holds.
    // The text passed in takes the place of the limit.
    ASSERT_TRUE(fAxis.ActivateLocalEdit(L"7"));
    EXPECT_EQ(fAxis.m_Edit.OSGetText(), L"7");
    EXPECT_FALSE(fAxis.DeactivateLocalEdit(false, &lower, &upper)) << "cancelled";
    EXPECT_TRUE(std::isnan(upper));
    EXPECT_FALSE(fAxis.DeactivateLocalEdit(true, &lower, &upper)) << "closed";

    // Outside a limit label, or without a current page, no editor opens.
    ASSERT_TRUE(fAxis.XMouseDown(AtValue(5)));
    EXPECT_FALSE(fAxis.ActivateLocalEdit(L""));
    EXPECT_FALSE(fAxis.IsEditing());
    ASSERT_TRUE(fAxis.XMouseDown(CentreOf(kAreaAxisEditMax)));
    fWorld.Host().fPage = nullptr;
    EXPECT_FALSE(fAxis.ActivateLocalEdit(L""));
    EXPECT_FALSE(fAxis.IsEditing());
    // The page is put back because the axis below must be able to open its editor.
    fWorld.Host().fPage = fWorld.Page();

    // Destroyed while editing: the editor goes with it.
    auto axis = std::make_unique<GAxis>();
    axis->m_Max = 1;
    axis->InitializeAxisElementAreas(fOwner, L"Z");
    // This axis has not been drawn and so has no label to click; the mode is set directly instead.
    axis->m_MouseMode = GAxis::kModeEditMax;
    ASSERT_TRUE(axis->ActivateLocalEdit(L"3"));
    axis.reset();
}

TEST_F(AxisEditTest, ATextColumnAxisTakesARowLabel) {
    GColumn column(nullptr);
    column.SetDataType(kColumnText);
    for (const wchar_t* text : {L"red", L"green", L"blue"})
        column.AppendText(text);
    fAxis.m_ColumnIDs = {column.GetID()};
    // The three rows have the values 1 to 3, so these limits leave one unit free at either end.
    fAxis.m_Min = 0;
    fAxis.m_Max = 4;
    fAxis.ComputeTicks();
    Draw();
    ASSERT_TRUE(fAxis.XMouseDown(CentreOf(kAreaAxisEditMin)));
    ASSERT_TRUE(fAxis.ActivateLocalEdit(L""));
    fAxis.m_Edit.OSSetText(L"green");
    double lower = kNaN, upper = kNaN;
    EXPECT_TRUE(fAxis.DeactivateLocalEdit(true, &lower, &upper));
    // A label is turned into its row number, counted from 1: green is the second row.
    EXPECT_EQ(lower, 2);

    StScriptMessageBoxes boxes;
    ASSERT_TRUE(fAxis.ActivateLocalEdit(L"purple"));
    // The text must differ from the one the editor opened with, or it would count as unchanged and
    // not be looked up among the rows.
    fAxis.m_Edit.OSSetText(L"violet");
    EXPECT_FALSE(fAxis.DeactivateLocalEdit(true, &lower, &upper));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_BAD_ROW"));
}

} // namespace
