// The column's row store against a plain array of cells given the same changes: every row reads back
// as the cell written, statuses and kinds outside the known ones included, and its digest follows
// its comparison.

#include "data/GCellStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The text goes in after construction, whatever the kind, so a number cell can carry one too.
GCell MakeCell(double value, int32_t status, int32_t kind, const std::wstring& text = L"") {
    GCell cell(value, status, kind);
    cell.m_cellText = text;
    return cell;
}

// Known and unknown statuses and kinds, texts on number rows too, NaN and a negative zero.
const std::vector<GCell>& CellPool() {
    static const std::vector<GCell> pool = {
        MakeCell(1.5, kCellValid, kCellNumber),
        MakeCell(-0.0, kCellValid, kCellNumber),
        MakeCell(kNaN, kCellValid, kCellNumber),
        MakeCell(2.0, kCellStruckOut, kCellNumber, L"2.00"),
        MakeCell(0.0, kCellBlank, kCellNumber),
        MakeCell(0.0, kCellValid, kCellText, L"text"),
        MakeCell(3.0, kCellStruckOut, kCellText, L"struck text"),
        MakeCell(4.0, 0, kCellNumber),
        MakeCell(5.0, kCellValid, 0),
        MakeCell(6.0, kCellStruckOut, 9, L"odd kind"),
        MakeCell(7.0, -1, kCellText, L"odd status"),
        MakeCell(8.0, INT32_MIN, INT32_MAX),
        MakeCell(9.0, 4, -5),
    };
    return pool;
}

// The ASSERT macros return from this helper only, so the caller has to ask HasFatalFailure()
// before going on. Size is checked first because the loop indexes both sides by it.
void ExpectSameRows(const GCellStore& store, const std::vector<GCell>& cells, int step) {
    ASSERT_EQ(store.size(), cells.size()) << "step " << step;
    for (size_t row = 0; row < cells.size(); ++row) {
        const GCell got = store[row];
        const GCell& want = cells[row];
        // Compared as bytes: with == a NaN would fail against itself, and -0.0 would pass for 0.0.
        ASSERT_EQ(std::memcmp(&got.m_cellValue, &want.m_cellValue, sizeof(double)), 0)
            << "step " << step << " row " << row;
        ASSERT_EQ(got.m_cellStatus, want.m_cellStatus) << "step " << step << " row " << row;
        ASSERT_EQ(got.m_cellKind, want.m_cellKind) << "step " << step << " row " << row;
        ASSERT_EQ(got.m_cellText.str(), want.m_cellText.str()) << "step " << step << " row " << row;
        // The single-field readers must agree with the whole cell that operator[] gives.
        ASSERT_EQ(store.Status(row), want.m_cellStatus);
        ASSERT_EQ(store.Kind(row), want.m_cellKind);
        ASSERT_EQ(store.Text(row), want.m_cellText.str());
        // Both conditions must hold: the pool's 5.0 is valid but of kind 0, and its 2.0 is a
        // number but struck out, so neither may have this code.
        const bool validNumber = want.m_cellStatus == kCellValid && want.m_cellKind == kCellNumber;
        ASSERT_EQ(store.Code(row) == GCellStore::kValidNumber, validNumber)
            << "step " << step << " row " << row;
    }
    // Any row struck out or not, over the whole store and over its second half.
    for (const size_t first : {size_t{0}, cells.size() / 2}) {
        // With no rows, size() - 1 below would wrap round to a huge index. The last row passed is
        // inclusive: five rows are asked about as 0 to 4, then 2 to 4.
        if (first >= cells.size())
            continue;
        // Blank and unknown statuses count as not struck out, so a lone row with status -1 gives
        // false for true and true for false.
        for (const bool struckOut : {true, false}) {
            bool any = false;
            for (size_t row = first; row < cells.size(); ++row)
                any = any || (cells[row].m_cellStatus == kCellStruckOut) == struckOut;
            ASSERT_EQ(store.AnyRowStruckOutOrNot(first, cells.size() - 1, struckOut), any)
                << "step " << step << " from row " << first << (struckOut ? " struck out" : " not");
        }
    }
}

} // namespace

TEST(CellStoreTest, EveryChangeLeavesTheRowsOfAnArrayOfCells) {
    // A fixed seed, with plain remainders instead of a library distribution, repeats the same
    // steps on every run, so a reported step number can be reproduced.
    std::mt19937 random(20261217);
    const std::vector<GCell>& pool = CellPool();
    // Returns a copy, so callers may change the cell without touching the shared pool.
    auto anyCell = [&]() { return pool[random() % pool.size()]; };
    GCellStore store;
    std::vector<GCell> cells;
    for (int step = 0; step < 4000; ++step) {
        const size_t n = cells.size();
        // Gives 0 to rows - 1, and 0 for no rows, where the remainder would divide by zero.
        const auto anyRow = [&](size_t rows) { return rows == 0 ? size_t{0} : random() % rows; };
        // Appending has two of the twelve cases, while clearing happens in one of eight visits to
        // the default case, about 40 times in 4000 steps, so the store has time to grow in
        // between.
        switch (random() % 12) {
        case 0:
        case 1: {
            const GCell cell = anyCell();
            store.push_back(cell);
            cells.push_back(cell);
            break;
        }
        case 2: {
            const GCell cell = anyCell();
            // No text is passed here, so a text in the drawn cell is dropped on both sides.
            store.emplace_back(cell.m_cellValue, cell.m_cellStatus, cell.m_cellKind);
            cells.emplace_back(cell.m_cellValue, cell.m_cellStatus, cell.m_cellKind);
            break;
        }
        case 3:
            if (n > 0) {
                const size_t row = anyRow(n);
                const GCell cell = anyCell();
                store.Set(row, cell);
                cells[row] = cell;
            }
            break;
        case 4:
            if (n > 0) {
                const size_t row = anyRow(n);
                // One cell's status, kind and text go to three separately drawn rows, which makes
                // combinations the pool lacks, such as status -1 on a row of kind 9.
                const GCell other = anyCell();
                store.SetStatus(row, other.m_cellStatus);
                cells[row].m_cellStatus = other.m_cellStatus;
                const size_t next = anyRow(n);
                store.SetKind(next, other.m_cellKind);
                cells[next].m_cellKind = other.m_cellKind;
                const size_t third = anyRow(n);
                store.SetText(third, other.m_cellText.str());
                cells[third].m_cellText = other.m_cellText.str();
            }
            break;
        case 5: {
            // The row may equal n, which inserts after the last row, or into an empty store.
            const size_t row = anyRow(n + 1);
            const GCell cell = anyCell();
            store.insert(row, cell);
            cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(row), cell);
            break;
        }
        case 6:
            if (n > 0) {
                const size_t first = anyRow(n);
                // The end is exclusive and may equal first, erasing nothing. With n = 10 and first
                // = 7 it falls between 7 and 10.
                const size_t end = first + anyRow(n - first + 1);
                store.erase(first, end);
                cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(first),
                            cells.begin() + static_cast<std::ptrdiff_t>(end));
            }
            break;
        case 7: {
            // From 0 to n + 7 rows, so this both shrinks and grows; the fill cell shows only in
            // rows beyond the old size.
            const size_t rows = anyRow(n + 8);
            const GCell fill = anyCell();
            store.resize(rows, fill);
            cells.resize(rows, fill);
            break;
        }
        case 8: {
            // Rows named twice or not at all, and indices past the end.
            std::vector<uint32_t> order(anyRow(n + 4));
            // With n = 5 there are 0 to 8 entries, each from 0 to 7, so 5, 6 and 7 name no row.
            for (uint32_t& from : order)
                from = static_cast<uint32_t>(anyRow(n + 3));
            store.Reorder(order);
            std::vector<GCell> reordered;
            // An index past the end yields a default cell. The result is built aside because later
            // entries still read the old rows.
            for (uint32_t from : order)
                reordered.push_back(from < n ? cells[from] : GCell());
            // Rows beyond the order's length stay where they are: four rows with order {3, 3}
            // become old rows 3, 3, 2, 3.
            for (size_t row = order.size(); row < n; ++row)
                reordered.push_back(cells[row]);
            cells = reordered;
            break;
        }
        case 9:
            store.ClearTextsOfNonTextRows();
            // Unknown kinds lose their text as well; only kCellText keeps it, struck out or not.
            for (GCell& cell : cells)
                if (cell.m_cellKind != kCellText)
                    cell.m_cellText.clear();
            break;
        case 10: {
            // A copy serves from then on, as an undo snapshot put back does.
            const GCellStore copy = store;
            // The copy is destroyed at the end of this case, so the store must keep its rows
            // without it through the steps that follow.
            store = copy;
            break;
        }
        default:
            if (random() % 8 == 0) {
                store.clear();
                cells.clear();
            }
            break;
        }
        ExpectSameRows(store, cells, step);
        if (HasFatalFailure())
            return;
        // The same rows written afresh, in one go, compare equal and give the same digest; a row
        // changed in its value's bits, its status or its text gives another.
        GCellStore fresh;
        // Built by appending only, whereas the store has been through every earlier change, so
        // neither the comparison nor the digest may depend on how the rows came about.
        for (const GCell& cell : cells)
            fresh.push_back(cell);
        ASSERT_TRUE(store.SameCells(fresh)) << "step " << step;
        ASSERT_EQ(store.Digest(), fresh.Digest()) << "step " << step;
        if (!cells.empty()) {
            const size_t row = anyRow(cells.size());
            GCell changed = cells[row];
            // Chosen by step number, so the three kinds of change take regular turns.
            switch (step % 3) {
            case 0: {
                uint64_t bits = 0;
                std::memcpy(&bits, &changed.m_cellValue, sizeof bits);
                // The smallest possible change. A NaN stays a NaN with other bits, so only a
                // comparison by bits can tell the two apart.
                bits ^= 1;
                std::memcpy(&changed.m_cellValue, &bits, sizeof bits);
                break;
            }
            case 1:
                // Always a real change: struck out becomes valid, and every other status becomes
                // struck out.
                changed.m_cellStatus = changed.m_cellStatus == kCellStruckOut ? kCellValid : kCellStruckOut;
                break;
            default:
                // The added letter makes even an empty text differ, and it may land on a number
                // row, whose text must count too.
                changed.m_cellText = changed.m_cellText.str() + L"x";
                break;
            }
            fresh.Set(row, changed);
            ASSERT_FALSE(store.SameCells(fresh)) << "step " << step;
            ASSERT_NE(store.Digest(), fresh.Digest()) << "step " << step << " row " << row;
        }
    }
}
