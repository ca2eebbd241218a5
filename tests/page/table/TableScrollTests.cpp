// Scrolling the table's rows: the wheel over the table through the page, Page Up and Page Down,
// Ctrl+Home and Ctrl+End with and without an active cell, and the scroll bars' presses reaching the
// bar in the table's coordinates, whose reported changes move the rows.
#include "table/TableTestSupport.h"

#include "page/GPage.h"
#include "page/draw/GXMouseEvent.h"
#include "page/draw/GXNativeScrollBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct SScrollTable {
    TableWorld world;
    std::vector<GColumn*> columns;
    GUITable* table = nullptr;
    explicit SScrollTable(int rows) {
        GDataSet* set = world.AddDataSet(L"Run 1");
        for (const wchar_t* name : {L"A", L"B", L"C"})
            columns.push_back(world.AddColumn(set, name, L"", Rows(rows)));
        table = world.AddTable(columns, GRect(0.5, 0.5, 2.5, 4.5)); // narrower than its columns
    }
    GPage* Page() { return world.Page().Page(); }
    uint32_t Visible() const { return static_cast<uint32_t>(table->GetVisibleRowCount()); }
    int32_t Key(int32_t code) { return table->Message(kMsgTableKey, &code); }
};

TEST(TableScrollTest, TheWheelOverTheTableScrollsItsRowsAndStopsAtBothEnds) {
    SScrollTable t(51);
    const uint32_t v = t.Visible();
    ASSERT_GT(v, 5u);
    const uint32_t notch = static_cast<uint32_t>(std::lround(std::pow(double(v), 2.0 / 3.0)));
    const GRealPoint over(1.5, 3.0), beside(6.0, 3.0);
    EXPECT_FALSE(t.table->IsSelected()); // the wheel scrolls what lies under the pointer

    t.Page()->XScrollWheel(over, 1, false);
    EXPECT_EQ(t.table->GetStartIndex(), notch);
    EXPECT_EQ(t.table->GetVerticalScrollBar().OSGetValue(), static_cast<int32_t>(notch));
    t.Page()->XScrollWheel(beside, 1, false); // the page around the table does not scroll it
    EXPECT_EQ(t.table->GetStartIndex(), notch);
    t.Page()->XScrollWheel(over, 2, false);
    EXPECT_EQ(t.table->GetStartIndex(), std::min(3 * notch, 51 - v));
    t.Page()->XScrollWheel(over, 100, false); // no further than the start that shows the last row
    EXPECT_EQ(t.table->GetStartIndex(), 51 - v);
    EXPECT_EQ(t.table->GetLastStartIndex(), 51 - v);
    EXPECT_FALSE(t.table->GetCellRect(50, t.columns[0]->GetID()).IsEmpty());
    t.Page()->XScrollWheel(over, -1, false);
    EXPECT_EQ(t.table->GetStartIndex(), 51 - v - notch);
    t.Page()->XScrollWheel(over, -100, false);
    EXPECT_EQ(t.table->GetStartIndex(), 0u);

    // Sideways one column a notch, up to the last column.
    for (uint32_t expected : {1u, 2u, 2u}) {
        t.Page()->XScrollWheel(over, 1, true);
        EXPECT_EQ(t.table->GetFirstColumnIndex(), expected);
    }
    t.Page()->XScrollWheel(over, -5, true);
    EXPECT_EQ(t.table->GetFirstColumnIndex(), 0u);
    EXPECT_EQ(t.table->GetStartIndex(), 0u); // sideways turns leave the rows
}

TEST(TableScrollTest, PageKeysAndCtrlHomeEndMoveTheRowsAndTheActiveCell) {
    const uint32_t rows = 1000;
    // A row or a start as a number plus pages of rows, or the last one (the last row; the start that
    // shows it).
    struct SAt {
        int64_t n;
        int64_t pages;
        bool last;
    };
    const SAt none{-1, 0, false}, last{0, 0, true};
    struct SCase {
        const char* what;
        uint32_t start;
        int32_t cell; // the active cell's row in column B; -1: none
        int32_t key;
        SAt toStart;
        SAt toCell;
    };
    const SCase cases[] = {
        {"page down without a cell", 0, -1, kKeyPageDown, {0, 1, false}, none},
        {"page up without a cell stops at the top", 3, -1, kKeyPageUp, {0, 0, false}, none},
        {"Ctrl+End without a cell shows the last row", 0, -1, kKeyControlEnd, last, none},
        {"Ctrl+Home without a cell", 500, -1, kKeyControlHome, {0, 0, false}, none},
        {"page down moves the cell with the rows", 0, 3, kKeyPageDown, {0, 1, false}, {3, 1, false}},
        {"page up moves the cell with the rows", 400, 405, kKeyPageUp, {400, -1, false}, {405, -1, false}},
        {"Ctrl+End goes to the last row of the same column", 0, 3, kKeyControlEnd, last, last},
        {"Ctrl+Home goes to the first row of the same column",
         500,
         510,
         kKeyControlHome,
         {0, 0, false},
         {0, 0, false}},
        {"page down near the end stops at the last row", rows, rows - 2, kKeyPageDown, last, last},
    };
    for (const SCase& c : cases) {
        SScrollTable t(rows);
        const int64_t v = t.Visible();
        auto resolve = [&](const SAt& at, bool row) -> int64_t {
            if (at.last)
                return row ? rows - 1 : rows - v;
            return at.n + at.pages * v;
        };
        t.table->SetFocused(true);
        t.table->SetStartIndex(std::min<uint32_t>(c.start, rows - static_cast<uint32_t>(v)));
        const uint32_t b = t.columns[1]->GetID();
        if (c.cell >= 0) {
            t.table->SelectCell(b, c.cell);
            t.table->BeginLocalEdit(std::wstring());
        }
        EXPECT_EQ(t.Key(c.key), 1) << c.what;
        EXPECT_EQ(t.table->GetStartIndex(), resolve(c.toStart, false)) << c.what;
        EXPECT_EQ(t.table->GetVerticalScrollBar().OSGetValue(), resolve(c.toStart, false)) << c.what;
        if (c.toCell.n < 0 && !c.toCell.last) {
            EXPECT_FALSE(t.table->GetSelection().m_AnyRows) << c.what;
            continue;
        }
        const int64_t row = resolve(c.toCell, true);
        EXPECT_EQ(t.table->GetEditedCell().m_columnID, b) << c.what;
        EXPECT_EQ(t.table->GetEditedCell().m_row, row) << c.what;
        EXPECT_FALSE(t.table->GetCellRect(static_cast<int32_t>(row), b).IsEmpty()) << c.what << ": shown";
        t.table->EndLocalEdit(false);
    }
}

// A native bar that keeps the points it is handed and can report a value as the platform's does.
class RecordingBar : public GXNativeScrollBar {
public:
    void OnMouseDown(const GXMouseEvent& event) override { points.push_back(event.point); }
    void OnThumbDrag(const GXMouseEvent& event) override { points.push_back(event.point); }
    void Report(uint32_t value) {
        SetValue(value);
        m_owner->XScrollBarChanged(m_id);
    }
    std::vector<GRealPoint> points;
};

TEST(TableScrollTest, BarPressesArriveInTableCoordinatesAndReportedValuesMoveTheRows) {
    std::vector<RecordingBar*> bars;
    SetScrollBarFactory([&bars] {
        auto bar = std::make_unique<RecordingBar>();
        bars.push_back(bar.get());
        return bar;
    });
    {
        SScrollTable t(1000000);
        ASSERT_EQ(bars.size(), 2u);
        RecordingBar& vertical = *bars[0];
        ASSERT_FALSE(vertical.m_horizontal);
        EXPECT_EQ(vertical.m_maximum, 999999u);
        EXPECT_EQ(vertical.m_pageSize, t.Visible());

        const GRect area = t.table->GetArea(L"GXE_TableVerticalScrollbar").rect;
        const GRealPoint press((area.left + area.right) / 2, area.top + 0.3);
        const GRealPoint drag(press.x, area.bottom - 0.1);
        GXMouseEvent event;
        event.kind = GXMouseEvent::kDown;
        event.point = t.table->LocalToPagePoint(press);
        t.Page()->XHandleMouseEvent(event);
        event.kind = GXMouseEvent::kMove;
        event.point = t.table->LocalToPagePoint(drag);
        t.Page()->XHandleMouseEvent(event);
        ASSERT_GE(vertical.points.size(), 2u);
        EXPECT_NEAR(vertical.points[0].x, press.x, 1e-9);
        EXPECT_NEAR(vertical.points[0].y, press.y, 1e-9);
        EXPECT_NEAR(vertical.points[1].y, drag.y, 1e-9);

        vertical.Report(1000000 - t.Visible());
        EXPECT_EQ(t.table->GetStartIndex(), 1000000 - t.Visible());
        EXPECT_FALSE(t.table->GetCellRect(999999, t.columns[0]->GetID()).IsEmpty());
        bars[1]->Report(1);
        EXPECT_EQ(t.table->GetFirstColumnIndex(), 1u);
        event.kind = GXMouseEvent::kUp;
        t.Page()->XHandleMouseEvent(event);
    }
    SetScrollBarFactory(nullptr);
}

} // namespace
