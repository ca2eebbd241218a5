// The page-drawn scroll bar on its own: steps of its arrows and trough, the repeat while held, the
// thumb's drag and the disabled bar, drawn off screen at one page unit per pixel.
#include "GuiPageWorld.h"
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXScrollBar.h"
#include "core/GXColor.h"
#include "page/GUIObject.h"
#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A page object that only records the bar's change notices.
class RecordingOwner : public GUIObject {
public:
    explicit RecordingOwner(GStdObject* parent) : GUIObject(kTypePageQTPicture, parent) {}
    void XScrollBarChanged(int32_t scrollBarID) override { notices.push_back(scrollBarID); }
    std::vector<int32_t> notices;
};

uint32_t RGB(int32_t standardColor) {
    const GXColor c = GetStandardColor(standardColor);
    return (static_cast<uint32_t>(c.red >> 8) << 16) | (static_cast<uint32_t>(c.green >> 8) << 8) |
           (c.blue >> 8);
}

GRealPoint Middle(const GRect& r) {
    return GRealPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class ScrollBarTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        fOwner = new RecordingOwner(fWorld.page);
        fWorld.page->InsertObject(fOwner);
        fBar.m_owner = fOwner;
        fBar.m_horizontal = true;
        fBar.m_id = 100;
        fBar.m_bounds = GRect(10.0, 10.0, 210.0, 26.0);
    }
    void Set(uint32_t minimum, uint32_t maximum, uint32_t page, uint32_t value) {
        fBar.m_minimum = minimum;
        fBar.m_maximum = maximum;
        fBar.m_pageSize = page;
        fBar.m_value = value;
        fBar.Draw(fDrawing.Context());
    }
    void Press(const GRealPoint& at) {
        GXMouseEvent event;
        event.kind = GXMouseEvent::kDown;
        event.point = at;
        fBar.OnMouseDown(event);
    }
    void DragTo(const GRealPoint& at) {
        GXMouseEvent event;
        event.kind = GXMouseEvent::kMove;
        event.point = at;
        fBar.OnThumbDrag(event);
    }

    GuiPageWorld fWorld;
    RecordingOwner* fOwner = nullptr;
    LXScrollBar fBar;
    OffscreenDrawing fDrawing{240, 40};
};

TEST_F(ScrollBarTest, ArrowsAndTroughStepWithinTheRangeAndAlwaysNotify) {
    enum EWhere { kLeftArrow, kRightArrow, kPageLeft, kPageRight };
    const struct {
        uint32_t minimum, maximum, page, value;
        EWhere where;
        uint32_t expected;
        const char* name;
    } cases[] = {
        {0, 100, 10, 91, kRightArrow, 91, "the largest value stays"},
        {0, 100, 10, 40, kRightArrow, 41, "one up"},
        {0, 100, 10, 0, kLeftArrow, 0, "no step below the minimum (no wrap)"},
        {0, 100, 10, 40, kLeftArrow, 39, "one down"},
        {0, 100, 10, 5, kPageLeft, 0, "a page left from 5 gives the minimum"},
        {0, 100, 10, 20, kPageLeft, 10, "a page left"},
        {5, 100, 10, 12, kPageLeft, 5, "a page left stops at a minimum above 0"},
        {0, 100, 10, 50, kPageRight, 60, "a page right"},
        {0, 100, 10, 85, kPageRight, 91, "a page right stops at the largest value"},
    };
    for (const auto& c : cases) {
        Set(c.minimum, c.maximum, c.page, c.value);
        fOwner->notices.clear();
        const GRect thumb = fBar.GetThumbRect();
        const GRealPoint middle = Middle(thumb);
        GRealPoint at;
        switch (c.where) {
        case kLeftArrow:
            at = Middle(fBar.GetFirstArrowRect());
            break;
        case kRightArrow:
            at = Middle(fBar.GetSecondArrowRect());
            break;
        case kPageLeft:
            at = GRealPoint((fBar.GetFirstArrowRect().right + thumb.left) / 2, middle.y);
            break;
        case kPageRight:
            at = GRealPoint((thumb.right + fBar.GetSecondArrowRect().left) / 2, middle.y);
            break;
        }
        Press(at);
        EXPECT_EQ(fBar.m_value, c.expected) << c.name;
        EXPECT_EQ(fOwner->notices, std::vector<int32_t>{100}) << c.name;
        EXPECT_TRUE(fBar.IsRepeating()) << c.name;
        fBar.OnMouseUp();
        EXPECT_FALSE(fBar.IsRepeating()) << c.name;
    }
}

TEST_F(ScrollBarTest, AHeldArrowStepsAtThePressThenAfter400msThenEvery100ms) {
    Set(0, 100, 10, 0);
    Press(Middle(fBar.GetSecondArrowRect()));
    std::vector<uint32_t> valueAfterTick{fBar.m_value}; // tick 0: the press
    for (int tick = 1; tick <= 6; ++tick) {
        EXPECT_TRUE(fBar.RepeatStep()) << "the timer goes on until the release";
        valueAfterTick.push_back(fBar.m_value);
    }
    // Ticks are 100 ms apart: steps at 0, 400, 500 and 600 ms.
    EXPECT_EQ(valueAfterTick, (std::vector<uint32_t>{1, 1, 1, 1, 2, 3, 4}));
    EXPECT_EQ(fOwner->notices.size(), 4u);
    fBar.OnMouseUp();
    EXPECT_EQ(fBar.GetPressedPart(), LXScrollBar::kPartRightArrow) << "the release keeps the part";
}

TEST_F(ScrollBarTest, ADisabledBarDrawsNoThumbAndIgnoresPresses) {
    Set(0, 100, 10, 50);
    const GRealPoint middle = Middle(fBar.GetThumbRect());
    const int x = static_cast<int>(middle.x), y = static_cast<int>(middle.y);
    EXPECT_EQ(fDrawing.Pixel(x, y), RGB(43)) << "the thumb's face";
    const int troughX = static_cast<int>((fBar.GetFirstArrowRect().right + fBar.GetThumbRect().left) / 2);
    EXPECT_EQ(fDrawing.Pixel(troughX, y), RGB(42)) << "the trough";

    fBar.m_enabled = false;
    OffscreenDrawing disabled(240, 40);
    fBar.Draw(disabled.Context());
    EXPECT_EQ(disabled.Pixel(x, y), RGB(42)) << "trough where the thumb was";
    const GRealPoint arrow = Middle(fBar.GetSecondArrowRect());
    EXPECT_EQ(disabled.Pixel(static_cast<int>(arrow.x), static_cast<int>(arrow.y)), 0x000000u)
        << "arrows stay";
    Press(arrow);
    Press(middle);
    EXPECT_EQ(fBar.m_value, 50u);
    EXPECT_TRUE(fOwner->notices.empty());
    EXPECT_FALSE(fBar.IsRepeating());

    fBar.m_visible = false;
    OffscreenDrawing hidden(240, 40);
    fBar.Draw(hidden.Context());
    EXPECT_EQ(hidden.Pixel(x, y), 0xFFFFFFu) << "a hidden bar draws nothing";
}

TEST_F(ScrollBarTest, TheThumbFollowsADragAndStaysWhenItFillsTheTrough) {
    Set(0, 100, 10, 0);
    const GRect thumb = fBar.GetThumbRect();
    Press(Middle(thumb));
    EXPECT_EQ(fBar.GetPressedPart(), LXScrollBar::kPartThumb);
    EXPECT_FALSE(fBar.IsRepeating());
    EXPECT_TRUE(fOwner->notices.empty()) << "grabbing the thumb sets nothing";
    DragTo(GRealPoint(500.0, Middle(thumb).y)); // far past the end
    EXPECT_EQ(fBar.m_value, fBar.GetLastValue());
    EXPECT_EQ(fBar.m_value, 91u);
    DragTo(GRealPoint(-500.0, Middle(thumb).y));
    EXPECT_EQ(fBar.m_value, 0u);
    EXPECT_EQ(fOwner->notices.size(), 2u);
    fBar.OnMouseUp();

    // A page as large as the range: the thumb fills the trough and a drag changes nothing.
    Set(0, 9, 10, 0);
    fOwner->notices.clear();
    const GRect full = fBar.GetThumbRect();
    ASSERT_FALSE(full.IsEmpty());
    Press(Middle(full));
    DragTo(GRealPoint(500.0, Middle(full).y));
    DragTo(GRealPoint(-500.0, Middle(full).y));
    EXPECT_EQ(fBar.m_value, 0u);
    EXPECT_TRUE(fOwner->notices.empty());
}

TEST_F(ScrollBarTest, AVerySmallPageStillGetsAThumbOfSixPixels) {
    Set(0, 1000000, 1, 0);
    EXPECT_DOUBLE_EQ(fBar.GetThumbRect().GetWidth(), 6.0);
    fBar.SetValue(2000000);
    EXPECT_EQ(fBar.m_maximum, 2000000u) << "a value above the maximum raises it";
}

} // namespace
