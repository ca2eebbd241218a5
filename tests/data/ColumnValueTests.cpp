// The column's value store: clamping, growth, validity, cached extremes (also after overwrites and
// inserts), sortedness, the searches and the data-changed broadcasts.

#include "NumberTestSupport.h"
#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "data/GColumn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Appends the values one by one, so the cached extremes, sortedness and precision go through the
// same path as live data. A NaN in the list is appended like the others.
std::unique_ptr<GColumn> ColumnOf(std::vector<double> values) {
    auto column = std::make_unique<GColumn>(nullptr);
    for (double v : values)
        column->AppendValue(v);
    return column;
}

// Records the ids it hears.
class Listener : public GStdObject {
public:
    Listener() : GStdObject(kTypeTimerMessageObj, nullptr) {}
    int32_t Message(int32_t id, void*) override {
        heard.push_back(id);
        return 0;
    }
    std::vector<int32_t> heard;
};

// The ten rows are 0 to 9. Reversed bounds are swapped first and then cut to the last row: 12,3
// becomes 3,12 and then 3,9. A range lying wholly past the end, such as 12,15, is refused.
TEST(ColumnValueTest, ClampRowRange) {
    auto column = ColumnOf(std::vector<double>(10, 1.0));
    struct Case {
        uint32_t first, last;
        bool ok;
        uint32_t wantFirst, wantLast;
    } cases[] = {
        {5, 2, true, 2, 5},      {12, kNoRow, false, 0, 0}, {12, 3, true, 3, 9},
        {0, kNoRow, true, 0, 9}, {12, 15, false, 0, 0},     {4, 4, true, 4, 4},
    };
    for (const Case& c : cases) {
        uint32_t first = c.first, last = c.last;
        EXPECT_EQ(column->ClampRowRange(first, last), c.ok) << c.first << "," << c.last;
        // After a refusal the bounds are not checked, so the zeros in those cases carry no
        // expectation.
        if (c.ok) {
            EXPECT_EQ(first, c.wantFirst);
            EXPECT_EQ(last, c.wantLast);
        }
    }
    GColumn empty(nullptr);
    uint32_t first = 0, last = kNoRow;
    // An empty column has no row to clamp to, so even the range meaning all rows is refused.
    EXPECT_FALSE(empty.ClampRowRange(first, last));
}

// Appending limits numbers to plus or minus 1e99 and takes infinity as 1e99, whereas SetValue
// turns infinity into NaN. SetValuesAt limits 1e300 just as appending does.
TEST(ColumnValueTest, StoredValuesAreClampedOrInvalid) {
    GColumn column(nullptr);
    column.AppendValue(1e300);
    column.AppendValue(kInf);
    column.AppendValue(-1e300);
    column.SetValue(3, kInf);
    column.SetValuesAt(4, {1e300});
    double v = 0;
    ASSERT_TRUE(column.GetValue(0, v, true));
    EXPECT_EQ(v, 1e99);
    ASSERT_TRUE(column.GetValue(1, v, true));
    EXPECT_EQ(v, 1e99);
    ASSERT_TRUE(column.GetValue(2, v, true));
    EXPECT_EQ(v, -1e99);
    // A cell's status and its number are separate: row 3 is valid as a cell although it holds no
    // usable number.
    EXPECT_TRUE(column.IsCellValid(3));
    EXPECT_FALSE(column.IsValidNumber(3)) << "+inf set into a row stores NaN";
    ASSERT_TRUE(column.GetValue(4, v, true));
    EXPECT_EQ(v, 1e99);
    double maximum = 0;
    column.GetMaxValue(maximum, nullptr, false);
    EXPECT_EQ(maximum, 1e99);
}

TEST(ColumnValueTest, SetValuePastTheEndGrowsWithValidNaNRows) {
    auto column = ColumnOf({1, 2, 3});
    // Row 10 of a three-row column forces eleven rows: three old ones, seven NaN fillers in rows 3
    // to 9, and the new 4. All eleven count as valid cells, but GetValidValues leaves out the
    // fillers.
    column->SetValue(10, 4.0);
    ASSERT_EQ(column->GetNumRows(), 11u);
    for (uint32_t row = 3; row < 10; ++row) {
        EXPECT_TRUE(column->IsCellValid(row));
        EXPECT_FALSE(column->IsValidNumber(row));
    }
    EXPECT_EQ(column->GetNumValidCells(), 11u);
    EXPECT_EQ(column->GetValidValues(), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(column->GetNumRowsThroughLastNumber(), 11u);
}

TEST(ColumnValueTest, StrikeOutAndRestore) {
    auto column = ColumnOf({1, 2, 30});
    column->AppendEmptyNumber();
    // Row 3 becomes a blank at the end of the column, so the row count below also shows that
    // striking out row 2 trims nothing.
    column->SetCellStatus(3, kCellBlank);
    column->StrikeThroughOrRestoreRows(2, 2, true, false);
    EXPECT_EQ(column->GetNumRows(), 3u + 1u) << "struck-out rows stay";
    EXPECT_FALSE(column->IsCellValid(2));
    EXPECT_EQ(column->GetValidValues(), (std::vector<double>{1, 2}));
    double v = 0;
    // With false as the last argument the stored number is returned although its row is struck
    // out; striking out hides a number without erasing it.
    EXPECT_TRUE(column->GetValue(2, v, false));
    EXPECT_EQ(v, 30);
    double maximum = 0;
    column->GetMaxValue(maximum, nullptr, false);
    // With 30 struck out, the maximum has to fall back to 2.
    EXPECT_EQ(maximum, 2);
    column->SetValue(2, 40); // a struck-out row stays struck out
    EXPECT_FALSE(column->IsCellValid(2));
    // The range covers both the struck-out row 2 and the blank row 3. Row 2 comes back with the 40
    // written while it was struck out, and the maximum follows.
    column->StrikeThroughOrRestoreRows(2, 3, false, false);
    EXPECT_TRUE(column->IsCellValid(3)) << "restoring a blank row makes it valid";
    ASSERT_TRUE(column->GetValue(2, v, true));
    EXPECT_EQ(v, 40);
    column->GetMaxValue(maximum, nullptr, false);
    EXPECT_EQ(maximum, 40);
}

TEST(ColumnValueTest, PositiveExtremesAndCacheAnswers) {
    auto column = ColumnOf({-5});
    double v = 0;
    uint32_t row = 0;
    // With true, just numbers above zero count. A column holding -5 has none, which is reported as
    // NaN and kNoRow.
    column->GetMaxValue(v, &row, true);
    EXPECT_TRUE(std::isnan(v));
    EXPECT_EQ(row, kNoRow);
    column->AppendValue(3);
    // The return value tells whether the extreme was already known. It is true here because the
    // append kept it up to date, false right after ResetCachedInfo, and true once that question
    // has filled the cache again.
    EXPECT_TRUE(column->GetMinValue(v, &row, true));
    EXPECT_EQ(v, 3);
    EXPECT_EQ(row, 1u);
    EXPECT_TRUE(column->GetMaxValue(v, &row, true));
    EXPECT_EQ(v, 3);

    column->ResetCachedInfo();
    EXPECT_FALSE(column->GetMaxValue(v, &row, false)) << "the cache was unknown";
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(column->GetMaxValue(v, &row, false));
}

// Each change is followed by a check of all four extremes against the rows themselves.
TEST(ColumnValueTest, ExtremesStayRightThroughChanges) {
    // Recomputes the four extremes from the valid values and compares them with the column's
    // answers. NaN stands for none found yet, so the first number is taken whatever its size.
    auto check = [](GColumn& column, const char* step) {
        std::vector<double> values = column.GetValidValues();
        double lo = kNaN, hi = kNaN, plo = kNaN, phi = kNaN;
        for (double x : values) {
            lo = std::isnan(lo) || x < lo ? x : lo;
            hi = std::isnan(hi) || x > hi ? x : hi;
            if (x > 0) {
                plo = std::isnan(plo) || x < plo ? x : plo;
                phi = std::isnan(phi) || x > phi ? x : phi;
            }
        }
        // The order is minimum, maximum, positive minimum, positive maximum, and must match want
        // below.
        double got[4];
        uint32_t rows[4];
        column.GetMinValue(got[0], &rows[0], false);
        column.GetMaxValue(got[1], &rows[1], false);
        column.GetMinValue(got[2], &rows[2], true);
        column.GetMaxValue(got[3], &rows[3], true);
        double want[4] = {lo, hi, plo, phi};
        for (int i = 0; i < 4; ++i) {
            if (std::isnan(want[i])) {
                EXPECT_TRUE(std::isnan(got[i])) << step << " extreme " << i;
                continue;
            }
            EXPECT_EQ(got[i], want[i]) << step << " extreme " << i;
            double atRow = 0;
            // Asks just that the reported row holds the extreme, so with equal values any of their
            // rows will do.
            EXPECT_TRUE(column.GetValue(rows[i], atRow, true) && atRow == want[i]) << step << " row " << i;
        }
    };
    auto column = ColumnOf({4, -2, 9, 1});
    check(*column, "appended");
    // Leaves 4, -2, 5, 1: the old maximum 9 is gone, and the new one is the value just written.
    column->SetValue(2, 5); // the maximum is overwritten
    check(*column, "overwrite max");
    // The minimum moves from -2 to 1, which has to be found among the remaining rows.
    column->SetText(1, L"x"); // the minimum becomes a text
    check(*column, "text over min");
    // 0.5 becomes the minimum in row 0, and the maximum 5 moves from row 2 to row 3, so remembered
    // row numbers must shift too.
    column->InsertValue(0, 0.5); // every row moves down
    check(*column, "insert");
    // Overwriting 0.5 with 6 loses the minimum and sets a new maximum in one step.
    column->SetValue(0, 6);
    check(*column, "overwrite inserted");
    column->DeleteRows(0, 0);
    // The rows are now 4, a text, 5, 1 and -7. The minimum is -7, but the maximum must still be 5
    // and the positive minimum 1.
    column->AppendValue(-7); // after a reset with rows left, an append must not become the extreme alone
    check(*column, "append after reset");
    GCell big;
    big.m_cellStatus = kCellValid;
    big.m_cellValue = 100;
    // Row 1 held the text, so 100 enters as a new maximum. The typed text that follows removes it
    // again, and the maximum returns to 5.
    column->SetCell(1, big);
    check(*column, "set cell");
    column->SetCellFromText(1, L"oops");
    check(*column, "typed text");
    // Blanking the 4 in row 0 drops a number that is no extreme; the answers must stay at -7, 5
    // and 1.
    column->SetCellStatus(0, kCellBlank);
    check(*column, "status");
}

TEST(ColumnValueTest, Sortedness) {
    struct Case {
        std::vector<double> values;
        bool sorted;
    } cases[] = {{{1, 2, 2, 5}, true}, {{1, 3, 2}, false}, {{}, true}, {{7}, true}};
    // Equal neighbours count as sorted, and so do an empty column and a single value.
    for (const Case& c : cases)
        EXPECT_EQ(ColumnOf(c.values)->IsSortedAscending(), c.sorted);
    auto column = ColumnOf({1, 3, 2});
    // Hiding the 3 leaves 1 and 2. The 0 appended next falls below 2 and breaks the order, and a
    // later 50 can't mend that.
    column->StrikeThroughOrRestoreRows(1, 1, true, false);
    EXPECT_TRUE(column->IsSortedAscending()) << "struck-out rows do not count";
    column->AppendValue(0);
    EXPECT_FALSE(column->IsSortedAscending());
    column->AppendValue(50);
    EXPECT_FALSE(column->IsSortedAscending()) << "appending does not make an unsorted column sorted";

    // A sorted column stays sorted while values arrive in order, and notices one out of order.
    auto growing = ColumnOf({1, 2});
    EXPECT_TRUE(growing->IsSortedAscending());
    // An equal value and a NaN both leave the order intact.
    for (double v : {2.0, kNaN, 3.0})
        growing->AppendValue(v);
    EXPECT_TRUE(growing->IsSortedAscending());
    growing->AppendValue(2.5);
    EXPECT_FALSE(growing->IsSortedAscending());
    // Row 4 holds the 3. Without it the numbers are 1, 2, 2 and 2.5, so the column must be found
    // sorted again after having been unsorted.
    growing->DeleteRows(4, 4);
    EXPECT_TRUE(growing->IsSortedAscending());
    growing->SetValue(0, 9);
    EXPECT_FALSE(growing->IsSortedAscending());
}

// Sortedness as a full scan of the rows finds it: the valid numbers (finite, valid, of number kind)
// never fall.
bool ScannedSorted(const GColumn& column) {
    // Starting below every finite number lets the first one pass without a special case.
    double previous = -HUGE_VAL;
    for (uint32_t row = 0; row < column.m_cells.size(); ++row) {
        double v = 0.0;
        // Skipped rows leave previous alone, so the numbers on either side of a text, NaN or
        // struck-out row are compared with each other.
        if (!column.GetValue(row, v, true) || !std::isfinite(v))
            continue;
        if (v < previous)
            return false;
        previous = v;
    }
    return true;
}

// Every edit keeps the answer the rows give, without reading them all again: from columns sorted,
// with one row out of order, and with blanks, texts, NaN and struck-out rows among the numbers; each
// edit alone, then all of them mixed in a long run.
TEST(ColumnValueTest, SortednessKeptAcrossEdits) {
    // Each edit is a plain function pointer, so the table entries may capture nothing; an edit
    // ignores the arguments it has no use for.
    struct SEdit {
        const char* name;
        void (*apply)(GColumn& column, uint32_t row, double x);
    };
    const SEdit edits[] = {
        {"append", [](GColumn& c, uint32_t, double x) { c.AppendValue(x); }},
        {"append NaN", [](GColumn& c, uint32_t, double) { c.AppendValue(kNaN); }},
        {"append text", [](GColumn& c, uint32_t, double) { c.AppendText(L"note"); }},
        {"append blank", [](GColumn& c, uint32_t, double) { c.AppendEmptyNumber(); }},
        {"set", [](GColumn& c, uint32_t row, double x) { c.SetValue(row, x); }},
        {"set NaN", [](GColumn& c, uint32_t row, double) { c.SetValue(row, kNaN); }},
        {"set past the end",
         [](GColumn& c, uint32_t row, double x) { c.SetValue(row + 3 + c.m_cells.size(), x); }},
        {"set cell",
         [](GColumn& c, uint32_t row, double x) { c.SetCell(row, GCell(x, kCellValid, kCellNumber)); }},
        {"typed number",
         [](GColumn& c, uint32_t row, double x) { c.SetCellFromText(row, std::to_wstring(x)); }},
        {"typed text", [](GColumn& c, uint32_t row, double) { c.SetCellFromText(row, L"n/a"); }},
        {"typed blank", [](GColumn& c, uint32_t row, double) { c.SetCellFromText(row, L""); }},
        {"text", [](GColumn& c, uint32_t row, double) { c.SetText(row, L"n/a"); }},
        {"struck out",
         [](GColumn& c, uint32_t row, double) {
             // The long run passes row 0 when the column has become empty, and there is then no
             // cell whose status could be set. The two status edits below have the same guard.
             if (row < c.m_cells.size())
                 c.SetCellStatus(row, kCellStruckOut);
         }},
        {"restored",
         [](GColumn& c, uint32_t row, double) {
             if (row < c.m_cells.size())
                 c.SetCellStatus(row, kCellValid);
         }},
        {"blank status",
         [](GColumn& c, uint32_t row, double) {
             if (row < c.m_cells.size())
                 c.SetCellStatus(row, kCellBlank);
         }},
        {"three struck out",
         [](GColumn& c, uint32_t row, double) { c.StrikeThroughOrRestoreRows(row, row + 2, true, false); }},
        {"three restored",
         [](GColumn& c, uint32_t row, double) { c.StrikeThroughOrRestoreRows(row, row + 2, false, false); }},
        {"insert", [](GColumn& c, uint32_t row, double x) { c.InsertValue(row, x); }},
        {"delete", [](GColumn& c, uint32_t row, double) { c.DeleteRows(row, row); }},
        {"delete three", [](GColumn& c, uint32_t row, double) { c.DeleteRows(row, row + 2); }},
        {"delete to the end", [](GColumn& c, uint32_t row, double) { c.DeleteRows(row, kNoRow); }},
        {"numbers written",
         [](GColumn& c, uint32_t row, double x) {
             // The writer is handed a start r, a count n and a buffer to fill. Each call writes a
             // rising run whose start depends on r: with x 5.5, r 3 and n 4 it gives 4.5, 5.5,
             // 6.5, 7.5. Depending on row and x, the run fits its neighbours or breaks the order.
             c.SetNumbersFrom(row, 4, [x](size_t r, size_t n, double* out) {
                 for (size_t i = 0; i < n; ++i)
                     out[i] = x + static_cast<double>(r % 3) - 1.0 + static_cast<double>(i);
             });
         }},
    };
    // The first start is in order, the second has a 9 too early in row 3, and the third mixes in
    // NaN and equal numbers.
    const std::vector<double> starts[] = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {1, 2, 3, 9, 5, 6, 7, 8, 9, 10},
        {1, kNaN, 3, 3, kNaN, 6, 7, 8, 8, 10},
    };
    // A fixed seed makes a failing step of the long run repeatable.
    std::mt19937 random(7);
    // Adds a text in row 4 and a struck-out 0.5 in row 6. The 0.5 is smaller than the numbers
    // before it, so counting it by mistake, or restoring it, changes the answer.
    const auto column = [&](const std::vector<double>& values) {
        auto made = ColumnOf(values);
        made->SetText(4, L"x");
        made->SetCellStatus(6, kCellStruckOut);
        made->SetValue(6, 0.5);
        return made;
    };
    for (const std::vector<double>& start : starts)
        for (const SEdit& edit : edits)
            for (uint32_t row : {0u, 3u, 5u, 6u, 9u})
                for (double x : {-1.0, 5.5, 20.0}) {
                    // Every edit starts from a fresh column. Of the three values of x, -1 lies
                    // below all the starting numbers, 5.5 among them and 20 above them.
                    auto c = column(start);
                    // Asked before the edit so that the order is already known when the edit
                    // happens. The count of 1 below then leaves no room for another full read.
                    c->IsSortedAscending();
                    edit.apply(*c, row, x);
                    EXPECT_EQ(c->IsSortedAscending(), ScannedSorted(*c))
                        << edit.name << " row " << row << " x " << x;
                    EXPECT_EQ(c->GetSortednessReads(), 1u) << edit.name << ": not read from all rows again";
                }
    // A long run of edits of every kind, each at a row and with a value of its own.
    auto c = column(starts[0]);
    for (int step = 0; step < 4000; ++step) {
        const SEdit& edit = edits[random() % std::size(edits)];
        const auto rows = static_cast<uint32_t>(c->m_cells.size());
        // Taking the remainder by zero is undefined, so an emptied column gets row 0.
        const uint32_t row = rows == 0 ? 0 : random() % rows;
        // On even steps the value grows with its row, which pulls the column towards order; on odd
        // steps it is random, from 0 to 19.5. Both answers therefore have a chance to occur.
        const double x = (step % 2 == 0 ? row : random() % 40) * 0.5;
        edit.apply(*c, row, x);
        // Keeps the column short, since each step also scans all rows. The cut starts at row 0 to
        // 19 and ends at row 40, removing 22 to 41 rows.
        if (c->m_cells.size() > 60)
            c->DeleteRows(static_cast<uint32_t>(random() % 20), 40);
        ASSERT_EQ(c->IsSortedAscending(), ScannedSorted(*c)) << "step " << step << " " << edit.name;
    }
    // The question was asked after each of the 4000 edits, yet all rows were read just once.
    EXPECT_EQ(c->GetSortednessReads(), 1u);
    // Rows taken whole (a sort's) are read once, and then kept again.
    c->ReorderRows({3, 2, 1, 0});
    EXPECT_EQ(c->IsSortedAscending(), ScannedSorted(*c));
    // A number far above the others goes into row 0. The total of 2 shows that the reorder cost
    // one more read and this edit none.
    c->SetValue(0, 1e9);
    EXPECT_EQ(c->IsSortedAscending(), ScannedSorted(*c));
    EXPECT_EQ(c->GetSortednessReads(), 2u);
}

// Side 0 looks for a value strictly below x, side 1 strictly above, and side 2 for the nearest.
// For x 2 in 1, 2, 3 they give rows 0, 2 and 1. A tie goes to the earlier row, as 2.5 gives row 1,
// and among equal values the first row is returned. The column need not be sorted: 1.6 in 3, 1, 2
// finds the 2 in row 2.
TEST(ColumnValueTest, FindNearestIndex) {
    struct Case {
        std::vector<double> values;
        double x;
        int32_t side;
        uint32_t row;
    } cases[] = {
        {{1, 2, 3}, 2.5, 2, 1},
        {{1, 2, 3}, 2.5, 0, 1},
        {{1, 2, 3}, 2.5, 1, 2},
        {{1, 2, 3}, 2, 0, 0},
        {{1, 2, 3}, 2, 1, 2},
        {{1, 2, 3}, 2, 2, 1},
        {{1, 2, 2, 3}, 2.4, 0, 1},
        {{1, 2, 2, 3}, 2.4, 2, 1},
        {{1, 2, 3}, 0, 0, kNoRow},
        {{1, 2, 3}, 9, 1, kNoRow},
        {{1, 2, 3}, 9, 2, 2},
        {{3, 1, 2}, 1.6, 2, 2},
        {{1, kNaN, 5, kNaN, 9}, 6, 2, 2},
        {{1, kNaN, 5, kNaN, 9}, 8, 0, 2},
        {{}, 1, 2, kNoRow},
    };
    for (const Case& c : cases) {
        GColumn column(nullptr);
        // NaN in the table stands for an empty number row, which the search must step over without
        // losing count of the rows.
        for (double v : c.values)
            c.values.empty() ? void() : (std::isnan(v) ? column.AppendEmptyNumber() : column.AppendValue(v));
        EXPECT_EQ(column.FindNearestIndex(c.x, c.side), c.row) << c.x << " side " << c.side;
    }
    // Text columns take x as a 1-based row position; the upper row wins only when strictly nearer.
    GColumn text(nullptr);
    for (const wchar_t* t : {L"a", L"b", L"c"})
        text.AppendText(t);
    // 1.5 lies midway between positions 1 and 2, so the lower one wins and gives row 0. 2.6 is
    // nearer to position 3, which is row 2.
    EXPECT_EQ(text.FindNearestIndex(1.5, 2), 0u);
    EXPECT_EQ(text.FindNearestIndex(2.6, 2), 2u);
    EXPECT_EQ(text.FindNearestIndex(-4, 2), 2u);
}

// A match returns its row. For a missing value the flag decides: 5 gives kNoRow with false, but
// with true it gives row 2, which holds 3. An empty column has no row to fall back on.
TEST(ColumnValueTest, FindIndexOfValue) {
    auto column = ColumnOf({1, 2, 3});
    EXPECT_EQ(column->FindIndexOfValue(2, false), 1u);
    EXPECT_EQ(column->FindIndexOfValue(5, false), kNoRow);
    EXPECT_EQ(column->FindIndexOfValue(5, true), 2u);
    EXPECT_EQ(GColumn(nullptr).FindIndexOfValue(1, true), kNoRow);
}

// The precision rises to the decimals a value needs, at most nine, and never drops: 0.125 lifts 2
// to 3, while 0.5 leaves 9 alone. Rounding noise is ignored, so 0.1 + 0.2 needs one place. Below
// nine places rounding decides: 0.0000000004 becomes zero and needs none, 0.0000000006 becomes
// 0.000000001 and needs nine.
TEST(ColumnValueTest, AutomaticPrecisionOnlyGrows) {
    struct Case {
        int32_t start;
        double x;
        int32_t want;
    } cases[] = {{2, 0.125, 3},        {0, 1.0 / 3.0, 9},   {9, 0.5, 9},       {3, 0.5, 3},
                 {0, 1234567.25, 2},   {0, 5, 0},           {0, 0.1 + 0.2, 1}, {2, 20.01, 2},
                 {1, 1e-10, 1},        {0, -123456.789, 3}, {4, 2.00005, 5},   {0, 1e-9, 9},
                 {0, 0.0000000004, 0}, {0, 0.0000000006, 9}};
    for (const Case& c : cases) {
        GColumn column(nullptr);
        column.m_precision = c.start;
        column.AppendValue(c.x);
        EXPECT_EQ(column.m_precision, c.want) << c.x;
    }
    GColumn fixed(nullptr);
    // With automatic decimals off, an appended value leaves the precision as it was.
    fixed.m_bAutomaticDecimal = false;
    fixed.AppendValue(0.125);
    EXPECT_EQ(fixed.m_precision, 0);
}

TEST(ColumnValueTest, RowHelpersAndTexts) {
    GColumn column(nullptr);
    EXPECT_FALSE(column.IsTextColumn());
    column.AppendText(L"");
    EXPECT_FALSE(column.IsTextColumn()) << "only empty texts";
    column.AppendText(L"red");
    // One text that isn't empty makes this a text column; the number appended next ends that.
    EXPECT_TRUE(column.IsTextColumn());
    column.AppendValue(1);
    EXPECT_FALSE(column.IsTextColumn());
    column.AppendEmptyNumbers(2);
    column.SetCellStatus(3, kCellBlank);
    column.SetCellStatus(4, kCellBlank);
    // Rows 3 and 4 are blank and don't count, which leaves the two texts and the number.
    EXPECT_EQ(column.GetNumRowsWithoutTrailingBlanks(), 3u);
    // N counts from 0, and text rows count as valid values, so number 2 is the 1 in row 2 and
    // there is no number 3.
    EXPECT_EQ(column.GetRowOfNthValidValue(2), 2u);
    EXPECT_EQ(column.GetRowOfNthValidValue(3), kNoRow);
    std::wstring text;
    EXPECT_TRUE(column.GetTextOfRow(1, text));
    EXPECT_EQ(text, L"red");
    EXPECT_FALSE(column.GetTextOfRow(2, text));
    // A row past the end reports kCellValid, so the status alone doesn't prove that a row exists.
    EXPECT_EQ(column.GetCellStatus(99), kCellValid);
    EXPECT_EQ(column.GetFirstInterval(), 0.0);
    // The interval is the distance between the first two numbers without its sign: 5 and 2 give 3.
    // The column of texts and a single number above gives 0.
    EXPECT_EQ(ColumnOf({5, 2, 9})->GetFirstInterval(), 3.0);
    // Both ends of the range are included.
    EXPECT_EQ(ColumnOf({1, 2, 3, 4})->GetValidValuesInRange(1, 2), (std::vector<double>{2, 3}));
}

TEST(ColumnValueTest, SetValuesAndReorder) {
    GColumn column(nullptr);
    // Takes the elements from index 1 to the end of the vector and replaces the column's contents,
    // as the shorter second call confirms by leaving no old rows.
    column.SetValues({5, 6, 7, 8}, 1, 0xFFFF);
    EXPECT_EQ(column.GetValidValues(), (std::vector<double>{6, 7, 8}));
    column.SetValues({1, 2}, 0, 40); // a last row past the vector stops at its end
    EXPECT_EQ(column.GetValidValues(), (std::vector<double>{1, 2}));
    auto many = ColumnOf({10, 20, 30, 40});
    // Each entry names the old row that moves to that place: row 0 gets 30 and row 1 gets 10. Row
    // 99 doesn't exist, so row 2 becomes blank, and row 3, beyond the list, keeps 40.
    many->ReorderRows({2, 0, 99});
    EXPECT_EQ(many->GetValuesWithNANs().size(), 4u);
    EXPECT_EQ(many->GetValidValues(), (std::vector<double>{30, 10, 40}));
    EXPECT_EQ(many->GetCellStatus(2), kCellBlank);
}

TEST(ColumnValueTest, DataChangedBroadcasts) {
    GStdObject app(kTypeAppBrain, nullptr);
    auto column = std::make_unique<GColumn>(&app);
    Listener listener;
    column->AddListener(listener.GetID());
    column->DeleteRows(0, kNoRow);
    EXPECT_TRUE(listener.heard.empty()) << "nothing to delete";
    column->AppendValue(1);
    column->AppendValue(2);
    EXPECT_TRUE(listener.heard.empty()) << "appending is silent";
    column->StrikeThroughOrRestoreRows(0, 0, true, true);
    column->BlankRows(1, 1);
    EXPECT_EQ(column->GetCellStatus(1), kCellBlank);
    column->DeleteRows(0, kNoRow);
    // One message 94 each for striking out, blanking and deleting, however many rows are involved.
    EXPECT_EQ(listener.heard, (std::vector<int32_t>{94, 94, 94}));
    listener.heard.clear();
    column->SetVisible(false);
    // Hiding a hidden column changes nothing, so just the first call sends 103.
    column->SetVisible(false);
    EXPECT_EQ(listener.heard, (std::vector<int32_t>{103}));
}

// The answer depends on the type of the object the id belongs to: the histogram and FFT graphs are
// refused, the other object is accepted.
TEST(ColumnValueTest, DuplicateListeners) {
    GStdObject histogram(kTypePageGraphHistogram, nullptr);
    GStdObject fft(kTypePageGraphFFT, nullptr);
    GStdObject table(kTypeTimerMessageObj, nullptr);
    GColumn column(nullptr);
    EXPECT_FALSE(column.BroadcastToDuplicateObjects(histogram.GetID()));
    EXPECT_FALSE(column.BroadcastToDuplicateObjects(fft.GetID()));
    EXPECT_TRUE(column.BroadcastToDuplicateObjects(table.GetID()));
    StRecordAssertions record;
    // No object made here has this id. The call answers false and raises one assertion, which the
    // recorder counts.
    EXPECT_FALSE(column.BroadcastToDuplicateObjects(0xFFFFFF));
    EXPECT_EQ(record.Count(), 1u);
}

} // namespace
