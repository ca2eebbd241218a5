// The data table's geometry and drawing: its areas on screen and on paper, the columns and rows that
// fit, scrolling to a row, column borders, resizing, and what the strips draw (row numbers past the
// data, clipped last column, selection only on screen, strike line through the cell's middle).
#include "table/TableTestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "page/draw/GXStTextPen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The tests pass these names to GetArea, which finds an area by its name. Names needed by a single
// test are spelled out there.
const wchar_t* const kCells = L"GXE_TableCells";
const wchar_t* const kRowNumbers = L"GXE_TableRowNumbers";

// Compares the three channels exactly, so two colours that differ in anything else still count as
// the same.
bool SameColor(const GXColor& a, const GXColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The texts drawn inside the rectangle (device units).
std::vector<std::wstring> TextsIn(const RecordingDrawingTarget& target, const GRect& device) {
    // A text counts only if its whole rectangle lies inside, with 0.01 of slack for rounding. One
    // that sticks out over an edge is left out, so a text missing from the result was either not
    // drawn or drawn across the border.
    std::vector<std::wstring> texts;
    for (const SRecordedDrawing& op : target.Operations()) {
        if (op.kind == SRecordedDrawing::kText && op.rect.left >= device.left - 0.01 &&
            op.rect.right <= device.right + 0.01 && op.rect.top >= device.top - 0.01 &&
            op.rect.bottom <= device.bottom + 0.01)
            texts.push_back(op.text);
    }
    // The texts come in drawing order, and several tests compare the list element by element on
    // the strength of that.
    return texts;
}

// Scales by 72 device units to one table unit without shifting anything: 0.5 becomes 36. The
// rectangle must therefore have the same origin as the recorded drawing.
GRect ToDevice(const GRect& r) {
    return GRect(r.left * 72.0, r.top * 72.0, r.right * 72.0, r.bottom * 72.0);
}

TEST(TableLayoutTest, AreasOnScreenAndOnPaper) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", Rows(100));
    GColumn* b = world.AddColumn(set, L"B", L"", Rows(100));
    GUITable* table = world.AddTable({a, b});
    // A 12 point line is 1/6 unit high, and 1.2 times that gives a row height of 0.2.
    const double h = 12.0 / 72.0 * 1.2;
    EXPECT_DOUBLE_EQ(table->GetRowHeight(), h);
    const GRect background = table->GetBackgroundRect();
    const GRect cells = table->GetArea(kCells).rect;
    // Three strips of one row height each stand above the cells, so with rows of 0.2 the cells
    // begin 0.6 below the top of the background.
    EXPECT_DOUBLE_EQ(cells.top, background.top + 3 * h);
    EXPECT_DOUBLE_EQ(cells.right, background.right - 0.15);
    // "3333" is the widest number measured: four characters of 1/12 unit each, plus 0.05.
    EXPECT_NEAR(table->GetRowNumbersWidth(), 4.0 / 12.0 + 0.05, 1e-12);
    // An ASSERT, because the lines below go through the pointer and a null one would crash the
    // whole test program instead of failing this test.
    ASSERT_NE(table->GetHorizontalScrollBar().GetNative(), nullptr);
    EXPECT_TRUE(table->GetHorizontalScrollBar().GetNative()->m_enabled);
    // A bar's maximum is the last index, not the count: two columns give 1, and the 100 rows below
    // give 99.
    EXPECT_EQ(table->GetHorizontalScrollBar().GetNative()->m_maximum, 1u);
    EXPECT_EQ(table->GetVerticalScrollBar().GetNative()->m_maximum, 99u);
    EXPECT_EQ(table->GetVerticalScrollBar().GetNative()->m_pageSize,
              static_cast<uint32_t>(table->GetVisibleRowCount()));

    world.LayOut(table, false); // printing: no bars, the cells reach the right edge
    // The layout for paper takes the native bars away, so a pointer to one must be fetched again
    // after each layout and not kept from before.
    EXPECT_EQ(table->GetVerticalScrollBar().GetNative(), nullptr);
    EXPECT_EQ(table->GetHorizontalScrollBar().GetNative(), nullptr);
    EXPECT_DOUBLE_EQ(table->GetArea(kCells).rect.right, background.right);
}

TEST(TableLayoutTest, AllRowsFittingScrollsToTheTopAndDisablesTheBar) {
    TableWorld world;
    GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"", Rows(5));
    GUITable* table = world.AddTable({a});
    // Set before the layout on purpose: the setter's value of 3 is pulled back to 0 only when the
    // layout finds that all five rows fit.
    table->SetStartIndex(3);
    world.LayOut(table);
    EXPECT_EQ(table->GetStartIndex(), 0u);
    // The bar is still there when nothing can be scrolled; it is switched off, not removed as it
    // is for paper.
    EXPECT_FALSE(table->GetVerticalScrollBar().GetNative()->m_enabled);
    EXPECT_FALSE(table->GetHorizontalScrollBar().GetNative()->m_enabled); // one column
}

TEST(TableLayoutTest, ColumnsThatFitAndScrollingToRows) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", Rows(500));
    GColumn* b = world.AddColumn(set, L"B", L"", Rows(500));
    GColumn* c = world.AddColumn(set, L"C", L"", Rows(500));
    GUITable* table = world.AddTable({a, b, c});
    uint32_t first = 0, last = 0;
    // The range must never come out empty merely because a column is too wide: the first column is
    // reported even though no part of the area is left for a second one.
    table->SetColumnWidth(a->GetID(), 10.0); // wider than the cells area: still the only column
    world.LayOut(table);
    ASSERT_TRUE(table->GetVisibleIndexRange(first, last));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 0u);
    table->SetColumnWidth(a->GetID(), 1.0);
    world.LayOut(table);
    table->GetVisibleIndexRange(first, last);
    // The end of the range is inclusive, so three columns give 0 to 2.
    EXPECT_EQ(last, 2u);

    // Taken after the last layout, since the number of full rows follows from the laid out cells
    // area.
    const uint32_t v = static_cast<uint32_t>(table->GetVisibleRowCount());
    table->EnsureRowIsVisible(v + 1); // the row just below the last full row counts as shown
    EXPECT_EQ(table->GetStartIndex(), 0u);
    // Once a row has to be brought up from below, the new start is the row minus v. With v = 20,
    // row 21 leaves the start at 0, while row 22 moves it to 2 and row 300 to 280.
    table->EnsureRowIsVisible(v + 2);
    EXPECT_EQ(table->GetStartIndex(), 2u); // row v + 1 (0-based) is now the last full row
    table->EnsureRowIsVisible(300);
    EXPECT_EQ(table->GetStartIndex(), 300u - v);
    // Row 1 lies above the present start. Scrolling up ends one row before the row asked for, at
    // 0.
    table->EnsureRowIsVisible(1);
    EXPECT_EQ(table->GetStartIndex(), 0u);
}

TEST(TableLayoutTest, ColumnBordersAndResizing) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", Rows(5));
    GColumn* b = world.AddColumn(set, L"B", L"", Rows(5));
    GUITable* table = world.AddTable({a, b});
    const GRect names = table->GetArea(L"GXE_TableColumnNames").rect;
    const double y = (names.top + names.bottom) / 2;
    bool onBorder = false;
    // A is 0.8 wide, so this point is 0.05 to the right of its edge, inside B. A caller that
    // passes the flag asks for borders too, and the border belongs to the column on its left.
    EXPECT_EQ(table->GetColumnAtPoint(GRealPoint(names.left + 0.85, y), &onBorder), a->GetID());
    EXPECT_TRUE(onBorder);
    EXPECT_EQ(table->GetColumnAtPoint(GRealPoint(names.left + 0.4, y), &onBorder), a->GetID());
    EXPECT_FALSE(onBorder);
    // The same point without the flag gives the column that really lies under it.
    EXPECT_EQ(table->GetColumnAtPoint(GRealPoint(names.left + 0.85, y)), b->GetID());

    const GRect old = table->GetXBounds();
    GRect wider = old;
    // Doubles the width and keeps the left edge. The column widths grow by the same factor, from
    // 0.8 to 1.6.
    wider.right = old.left + 2 * old.GetWidth();
    table->ResizeInternalObjects(old, wider);
    EXPECT_DOUBLE_EQ(table->GetColumnWidth(a->GetID()), 1.6);
    EXPECT_DOUBLE_EQ(table->GetColumnWidth(b->GetID()), 1.6);
}

TEST(TableDrawingTest, RowNumbersGoOnPastTheDataFromTheStartRow) {
    TableWorld world;
    GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"m", Rows(40));
    // Ten units high at 0.2 a row is 50 row heights, so 40 rows fit even with the strips above the
    // cells taken off.
    GUITable* table = world.AddTable({a}, GRect(0.5, 0.5, 3.5, 10.5));
    table->SetStartIndex(37);
    world.LayOut(table); // fewer rows than fit: the layout scrolls back to the top
    EXPECT_EQ(table->GetStartIndex(), 0u);

    GColumn* longer = world.AddColumn(world.AddDataSet(L"Run 2"), L"B", L"", Rows(400));
    // A now has 41 rows, the last of them empty, which separates a row without a number from a row
    // past the end of the column.
    a->AppendEmptyNumber(); // a row without a number shows nothing
    table->SetColumnList({a->GetID(), longer->GetID()}, true);
    // This time the start index stays, because the 400 rows of B do not fit.
    table->SetStartIndex(37);
    world.Draw(table);
    const std::vector<std::wstring> numbers =
        TextsIn(*world.Target(), ToDevice(table->GetArea(kRowNumbers).rect));
    const GRect numbersArea = table->GetArea(kRowNumbers).rect;
    // Only full rows get a number. The size is asserted first so that the loop below cannot pass
    // by running over an empty list.
    ASSERT_EQ(numbers.size(),
              static_cast<size_t>(std::floor(numbersArea.GetHeight() / table->GetRowHeight())));
    // Start index 37 counts from 0 and the numbers shown count from 1, so the first one is 38.
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], std::to_wstring(38 + i));
    // Column A ends at row 40: its last text is the 40th value, column B goes on.
    const std::vector<std::wstring> cells = TextsIn(*world.Target(), ToDevice(table->GetArea(kCells).rect));
    // Both columns show their 40th value. In the next row A is empty, so 41 comes from B alone,
    // and A's empty number must not be written out as NaN.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), L"40"), 2);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), L"41"), 1);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), L"NaN"), 0);
}

TEST(TableDrawingTest, ColumnPastTheCellsIsClippedAndTheNextNotDrawn) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", Rows(3, 100.0));
    GColumn* wide = world.AddColumn(set, L"Wide", L"", Rows(3, 200.0));
    GColumn* hiddenByWidth = world.AddColumn(set, L"Next", L"", Rows(3, 300.0));
    GUITable* table = world.AddTable({a, wide, hiddenByWidth});
    // With A's 0.8 before it, this width carries the column past the right edge of the cells and
    // leaves no room for the third one.
    table->SetColumnWidth(wide->GetID(), 5.0);
    world.Draw(table);
    const GRect cells = ToDevice(table->GetArea(kCells).rect);
    bool sawWide = false;
    const auto& ops = world.Target()->Operations();
    // Goes by index because each text is judged together with the operation recorded just before
    // it.
    for (size_t i = 0; i < ops.size(); ++i) {
        EXPECT_NE(ops[i].text, L"300");
        EXPECT_NE(ops[i].text, L"Next");
        if (ops[i].kind == SRecordedDrawing::kText && ops[i].text == L"200") {
            sawWide = true;
            // Keeps the index i - 1 below from wrapping round when the text is the first
            // operation.
            ASSERT_GT(i, 0u);
            // The clip must directly precede its text. Looking at the clip and not at the text's
            // rectangle matters, as the text may be laid out wider than what is let through.
            ASSERT_EQ(ops[i - 1].kind, SRecordedDrawing::kClip);
            EXPECT_LE(ops[i - 1].rect.right, cells.right + 1e-9); // the text is clipped to the cells
        }
    }
    // Without this the test would also pass if the wide column were not drawn at all.
    EXPECT_TRUE(sawWide);
}

TEST(TableDrawingTest, SelectionOnlyOnScreenAndStrikeLineThroughTheMiddle) {
    TableWorld world;
    GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"", Rows(5));
    // Strikes out row 1 only, the same row that is selected below, so both marks fall on one cell.
    a->StrikeThroughOrRestoreRows(1, 1, true, false);
    GUITable* table = world.AddTable({a});
    table->SelectCell(a->GetID(), 1);
    for (bool onScreen : {true, false}) {
        world.Draw(table, onScreen);
        // Fetched anew after each drawing, because the layout with scroll bars and the one without
        // can place the cell differently.
        const GRect cell = ToDevice(table->GetCellRect(1, a->GetID()));
        ASSERT_FALSE(cell.IsEmpty());
        int fills = 0, strikes = 0;
        for (const SRecordedDrawing& pen : world.Target()->Pens()) {
            for (const SXPenShape& shape : pen.shapes) {
                // A selection shows as a filled rectangle in the selection colour; outlines and
                // fills in other colours are not counted.
                if (shape.kind == SXPenShape::kRectangle && !pen.pen.noFill &&
                    SameColor(pen.pen.fillColor, GetSelectionColor()))
                    ++fills;
                // The strike line is exactly two points, from the cell's left edge to its right
                // edge at half its height. Grid lines run along the edges and so fail the height
                // test.
                if (shape.kind == SXPenShape::kPolyline && shape.points.size() == 2 &&
                    std::fabs(shape.points[0].y - (cell.top + cell.bottom) / 2) < 1e-9 &&
                    std::fabs(shape.points[0].x - cell.left) < 1e-9 &&
                    std::fabs(shape.points[1].x - cell.right) < 1e-9)
                    ++strikes;
            }
        }
        // The selection is a matter of the screen and must not be printed, while the strike line
        // belongs to the data and appears in both passes.
        EXPECT_EQ(fills, onScreen ? 1 : 0) << onScreen;
        EXPECT_EQ(strikes, 1) << onScreen;
    }
}

TEST(TableDrawingTest, DataSetNamesOverRunsAndShortNamesForNarrowColumns) {
    TableWorld world;
    GDataSet* first = world.AddDataSet(L"First");
    GDataSet* second = world.AddDataSet(L"Second");
    GColumn* a = world.AddColumn(first, L"A very long column name", L"s", Rows(2));
    // The full name has 23 characters in a column of the default width 0.8, so the short one has
    // to step in.
    a->m_shortName = L"Lng";
    GColumn* b = world.AddColumn(first, L"B", L"", Rows(2));
    GColumn* c = world.AddColumn(second, L"C", L"", Rows(2));
    GUITable* table = world.AddTable({a, b, c});
    world.Draw(table);
    const std::vector<std::wstring> sets =
        TextsIn(*world.Target(), ToDevice(table->GetArea(L"GXE_TableDataSetNames").rect));
    // First stands over both A and B but is written once, for the run of neighbouring columns from
    // one data set.
    EXPECT_EQ(sets, (std::vector<std::wstring>{L"First", L"Second"}));
    const std::vector<std::wstring> names =
        TextsIn(*world.Target(), ToDevice(table->GetArea(L"GXE_TableColumnNames").rect));
    // Guards the two index accesses below.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], L"Lng");
    // The unit is a text of its own, in parentheses, drawn after the name.
    EXPECT_EQ(names[1], L"(s)");
}

} // namespace

// A number wider than its cell must not be cut at its left, where it would read as another number.
TEST(TableDrawingTest, NumbersTooWideForTheCellShowAFormThatFits) {
    struct Case {
        double value;
        int32_t style, places;
        size_t room; // characters that fit
        const wchar_t* shown;
    };
    // The first value needs 11 characters as -1.2346E+06, 8 as -1.2E+06 and 6 as -1E+06, so room 7
    // takes the last of these. Room 5 holds none of them and shows ###, room 2 shows a single #
    // and room 0 nothing. A small value such as -1.30316 just loses decimals.
    const Case cases[] = {
        {-1234567.891, 1, 9, 11, L"-1.2346E+06"},
        {0.345584, 1, 9, 8, L"0.345584"},
        {-1.30316, 1, 9, 4, L"-1.3"},
        {-1234567.891, 1, 9, 8, L"-1.2E+06"},
        {-1234567.891, 1, 9, 7, L"-1E+06"},
        {-1234567.891, 1, 9, 5, L"###"},
        {-1234567.891, 1, 9, 2, L"#"},
        {-1234567.891, 1, 9, 0, L""},
        {123456.0, 2, 6, 5, L"1E+05"},
        {12.5, 1, 3, 6, L"12.500"},
    };
    for (const Case& c : cases) {
        SColumnDisplayFormat format;
        format.m_numberStyle = c.style;
        format.m_places = c.places;
        // The function knows nothing of fonts: the caller's predicate decides whether a candidate
        // fits. Here a character count takes the place of a measured width.
        const std::wstring text = FitNumberText(
            c.value, format, [&c](const std::wstring& candidate) { return candidate.size() <= c.room; });
        EXPECT_EQ(text, c.shown) << c.value << " in " << c.room;
    }
    // Times of day have no shorter form: they show the mark.
    SColumnDisplayFormat time;
    // The full form of this format has eight characters and only four fit. A shortened time would
    // read as another time.
    time.m_dataType = kColumnTimeOfDay1;
    time.m_timeOfDayFormat = L"HH:MM:SS";
    EXPECT_EQ(FitNumberText(3600.0, time, [](const std::wstring& t) { return t.size() <= 4; }), L"###");

    TableWorld world;
    GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"", {-1234567.891, 0.345584, -1.30316});
    a->m_bPrecisionDecimal = true;
    a->m_precision = 9;
    GUITable* table = world.AddTable({a});
    table->SetColumnWidth(a->GetID(), 1.0);
    world.Draw(table);
    GXStTextPen pen(world.Context(), table->GetTextStyleForContext(&world.Context()));
    // The cell keeps 6/72 free, which leaves 11/12 of a unit. At 1/12 unit a character that is
    // exactly 11 characters, hence the small slack in the comparison below.
    const double room = 1.0 - 6.0 / 72.0;
    const std::vector<std::wstring> cells = TextsIn(*world.Target(), ToDevice(table->GetArea(kCells).rect));
    ASSERT_EQ(cells.size(), 3u);
    const double values[] = {-1234567.891, 0.345584, -1.30316};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_LE(pen.OSGetStringExtent(cells[i]).x, room + 1e-9) << cells[i];
        // Reading the text back shows that it still stands for its number: -1.2346E+06 is off by
        // far less than one percent, whereas a cut digit or sign would be far outside.
        EXPECT_NEAR(std::stod(cells[i]), values[i], std::fabs(values[i]) * 0.01) << cells[i];
    }
}

// A column cut by the cells' right edge shows its numbers in the part that shows: a right-justified
// number ending under the edge would lose its last digits and read as another (10 as 1).
TEST(TableDrawingTest, NumbersOfAColumnCutByTheRightEdgeShowWholeInItsVisiblePart) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* first = world.AddColumn(set, L"X", L"", {1, 2, 3});
    GColumn* cut = world.AddColumn(set, L"Y", L"", {10, 20, 30});
    GUITable* table = world.AddTable({first, cut});
    const GRect area = table->GetArea(kCells).rect;
    struct Case {
        double shown; // the width of the cut column's part inside the cells
        std::vector<std::wstring> texts;
    };
    const Case cases[] = {
        {0.6, {L"1", L"2", L"3", L"10", L"20", L"30"}},
        {0.35, {L"1", L"2", L"3", L"10", L"20", L"30"}},
    };
    for (const Case& c : cases) {
        // The first column takes all of the area but c.shown, so exactly that much of the second
        // one is inside.
        table->SetColumnWidth(first->GetID(), area.right - area.left - c.shown);
        // Wider than both values of shown, so the column is cut in each case.
        table->SetColumnWidth(cut->GetID(), 1.2);
        // Drops what the case before drew, which would otherwise be found again in the same area.
        world.Target()->Clear();
        world.Draw(table);
        // TextsIn skips a text reaching over the right edge, so finding 10, 20 and 30 here means
        // they end inside. The order is column by column.
        EXPECT_EQ(TextsIn(*world.Target(), ToDevice(area)), c.texts) << c.shown;
    }
}

// A text in a column of numbers is drawn apart from them, as a spreadsheet draws it: from the cell's
// left, in italics; numbers and the texts of a text column keep the right edge and the plain face.
TEST(TableDrawingTest, ATextAmongNumbersIsDrawnAtTheLeftInItalics) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* numbers = world.AddColumn(set, L"X", L"", {1.5, 2.5});
    // The unit after the digits keeps the entry from being a number, so it stays as a text in row
    // 1 of a numeric column.
    numbers->SetCellFromText(1, L"3.191 m");
    GColumn* texts = world.AddColumn(set, L"Note", L"", {});
    // The type is set while the column is still empty, before texts are appended to it.
    texts->SetDataType(kColumnText);
    texts->AppendText(L"a");
    texts->AppendText(L"b");
    GUITable* table = world.AddTable({numbers, texts});
    world.Target()->Clear();
    world.Draw(table);
    // Justification 2 is the right edge and 0 the left one. The text a is the control: it belongs
    // to a text column and gets no special treatment.
    const struct {
        const wchar_t* text;
        int32_t justification;
        bool italic;
    } cases[] = {{L"1.5", 2, false}, {L"3.191 m", 0, true}, {L"a", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.text));
        const SRecordedDrawing* drawn = nullptr;
        // There is no break, so the last match counts; the texts looked for are distinct.
        for (const SRecordedDrawing& op : world.Target()->Operations())
            if (op.kind == SRecordedDrawing::kText && op.text == c.text)
                drawn = &op;
        ASSERT_NE(drawn, nullptr);
        // Guards the access to the first font, which carries the justification and the style of
        // the text.
        ASSERT_FALSE(drawn->fonts.empty());
        EXPECT_EQ(drawn->fonts[0].m_justification, c.justification);
        EXPECT_EQ(drawn->fonts[0].m_styles[GFontSpec::kStyleItalic], c.italic);
    }
}
