// Cells: the binary record of the autosave's column file, the column's cell block, and the two sort
// orders (which must be strict weak orders whatever the cells hold).

#include "NumberTestSupport.h"
#include "TestSupport.h"

#include "data/GCell.h"
#include "data/GColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

// unique_ptr skips its deleter when it holds null, so fclose is not called for a file that failed
// to open. Closing a tmpfile also deletes it.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Leaves the position at the end of the file, so callers rewind before reading records from it.
std::vector<uint8_t> Bytes(FILE* f) {
    std::rewind(f);
    std::vector<uint8_t> bytes;
    // An int, since a byte of 0xFF stored in a char could be mistaken for EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(static_cast<uint8_t>(c));
    return bytes;
}

// Lowest byte first whatever the machine's own order: 'a' becomes 61 00 00 00 in hex.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> bytes;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return bytes;
}

// The kind stays as GCell() sets it, but the status must be given, because a default cell is
// blank.
GCell Number(double v, int32_t status = kCellValid) {
    GCell c;
    c.m_cellValue = v;
    c.m_cellStatus = status;
    return c;
}

GCell Text(const std::wstring& t, int32_t status = kCellValid) {
    GCell c;
    c.m_cellKind = kCellText;
    c.m_cellText = t;
    c.m_cellStatus = status;
    return c;
}

// A record is the status and the kind, then a payload that depends on the kind: eight bytes of
// value for a number, one word per character and a closing zero for a text, nothing for kind 7. So
// "abc" takes six words, 24 bytes.
TEST(CellTest, BinaryRecordLayout) {
    GCell other;
    other.m_cellKind = 7;
    other.m_cellStatus = 1;
    struct Case {
        GCell cell;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {GCell(), Words({2, 1, 0, 0})},
        {Text(L"abc"), Words({1, 2, 'a', 'b', 'c', 0})},
        {Text(L""), Words({1, 2, 0})},
        {other, Words({1, 7})},
    };
    for (const Case& c : cases) {
        File f(std::tmpfile());
        ASSERT_TRUE(c.cell.WriteBinaryRecord(f.get()));
        EXPECT_EQ(Bytes(f.get()), c.bytes);
        std::rewind(f.get());
        // Starts as a valid 5.0 so that a field the read fails to overwrite shows up, as when the
        // default cell's 0 has to replace it.
        GCell back = Number(5.0);
        ASSERT_TRUE(back.ReadBinaryRecord(f.get()));
        EXPECT_EQ(back.m_cellStatus, c.cell.m_cellStatus);
        EXPECT_EQ(back.m_cellKind, c.cell.m_cellKind);
        // Text and value are compared only for the kind whose record stores them.
        if (c.cell.m_cellKind == kCellText)
            EXPECT_EQ(back.m_cellText, c.cell.m_cellText);
        if (c.cell.m_cellKind == kCellNumber)
            EXPECT_EQ(back.m_cellValue, c.cell.m_cellValue);
    }
}

TEST(CellTest, ColumnBlockRoundTripAndTruncation) {
    GColumn column(nullptr);
    column.AppendValue(1.5);
    column.AppendText(L"snow");
    column.AppendValue(-2);
    // Rows count from 0 and both ends are included, so this strikes out just the -2.
    column.StrikeThroughOrRestoreRows(2, 2, true, false);
    File f(std::tmpfile());
    ASSERT_TRUE(column.WriteCellsBinary(f.get()));
    std::vector<uint8_t> bytes = Bytes(f.get());

    GColumn back(nullptr);
    back.AppendValue(9); // replaced by what is read
    std::rewind(f.get());
    ASSERT_TRUE(back.ReadCellsBinary(f.get()));
    ASSERT_EQ(back.GetNumRows(), 3u);
    double v = 0;
    EXPECT_TRUE(back.GetValue(0, v, true));
    EXPECT_EQ(v, 1.5);
    EXPECT_TRUE(back.IsTextCell(1));
    EXPECT_EQ(back.GetCellStatus(2), kCellStruckOut);
    double maximum = 0;
    back.GetMaxValue(maximum, nullptr, false);
    EXPECT_EQ(maximum, 1.5) << "the struck-out row and the replaced 9 do not count";

    // A file that ends inside the text leaves the column with no rows.
    File cut(std::tmpfile());
    // The last 20 bytes are the 16 of the -2 record and the zero word that ends "snow". The cut
    // text thus has all its letters but no terminator.
    std::fwrite(bytes.data(), 1, bytes.size() - 20, cut.get());
    std::rewind(cut.get());
    EXPECT_FALSE(back.ReadCellsBinary(cut.get()));
    // The column held three rows from the read before, so a failed read must drop the old rows as
    // well as those it had already taken in.
    EXPECT_EQ(back.GetNumRows(), 0u);

    // A huge row count with no records behind it fails without sizing memory from the count.
    File lying(std::tmpfile());
    // The block starts with its row count; this one claims over four billion rows in a file of
    // four bytes.
    std::vector<uint8_t> head = Words({0xFFFFFFF0u});
    std::fwrite(head.data(), 1, head.size(), lying.get());
    std::rewind(lying.get());
    EXPECT_FALSE(back.ReadCellsBinary(lying.get()));
    EXPECT_EQ(back.GetNumRows(), 0u);
}

// The order of the tests matters: a blank cell is "blank" whatever its kind or value, and NaN is
// caught before the cast to int, which is undefined for it. Struck-out cells have data and show
// their value.
std::wstring Describe(const GCell& c) {
    if (!c.HasData())
        return L"blank";
    if (c.m_cellKind == kCellText)
        return c.m_cellText;
    if (std::isnan(c.m_cellValue))
        return L"nan";
    return std::to_wstring(static_cast<int>(c.m_cellValue));
}

TEST(CellTest, SortOrders) {
    std::vector<GCell> cells = {Text(L"b"),  Number(5), Number(0, kCellBlank),
                                Text(L"a"),  Number(2), Number(3, kCellStruckOut),
                                Number(kNaN)};
    struct Case {
        bool (*compare)(const GCell&, const GCell&);
        std::vector<std::wstring> expected;
    } cases[] = {
        {CompareCellsAscending, {L"b", L"a", L"2", L"3", L"5", L"nan", L"blank"}},
        {CompareCellsDescending, {L"5", L"3", L"2", L"a", L"b", L"nan", L"blank"}},
    };
    // Descending reverses only the first five entries; nan and blank stay last in both orders. The
    // struck-out 3 sorts by its value like any other number.
    for (const Case& c : cases) {
        std::vector<GCell> sorted = cells;
        std::stable_sort(sorted.begin(), sorted.end(), c.compare);
        std::vector<std::wstring> got;
        for (const GCell& cell : sorted)
            got.push_back(Describe(cell));
        EXPECT_EQ(got, c.expected);
    }
}

// std::sort has undefined behaviour if its comparison is not a strict weak order. A bare < on
// values would break this: NaN ties with 1 and with 4, yet 1 comes before 4.
TEST(CellTest, OrdersAreStrictWeakForAnyCells) {
    std::mt19937 random(7);
    std::vector<GCell> pool = {Number(1),
                               Number(1),
                               Number(-3),
                               Number(kNaN),
                               Number(kNaN, kCellBlank),
                               Number(2, kCellBlank),
                               Text(L""),
                               Text(L"x"),
                               Text(L"x", kCellStruckOut),
                               Number(4, kCellStruckOut)};
    // A valid cell that is neither number nor text, so the orders must place unknown kinds
    // consistently too.
    GCell odd;
    odd.m_cellKind = 9;
    odd.m_cellStatus = kCellValid;
    pool.push_back(odd);
    for (auto compare : {CompareCellsAscending, CompareCellsDescending}) {
        for (const GCell& a : pool) {
            EXPECT_FALSE(compare(a, a));
            for (const GCell& b : pool) {
                EXPECT_FALSE(compare(a, b) && compare(b, a));
                // Eleven cells give 1331 triples for each order, repeats included, so the rules
                // are checked for every combination in the pool.
                for (const GCell& c : pool) {
                    // Neither before the other means a tie. Ties must carry over as well: if a
                    // ties with b and b with c, then a must tie with c.
                    bool incomparableAB = !compare(a, b) && !compare(b, a);
                    bool incomparableBC = !compare(b, c) && !compare(c, b);
                    if (compare(a, b) && compare(b, c))
                        EXPECT_TRUE(compare(a, c));
                    if (incomparableAB && incomparableBC)
                        EXPECT_TRUE(!compare(a, c) && !compare(c, a));
                }
            }
        }
        std::vector<GCell> many;
        // Drawing 2000 times from eleven cells gives long runs of ties, about 180 copies of each
        // cell.
        for (int i = 0; i < 2000; ++i)
            many.push_back(pool[random() % pool.size()]);
        std::sort(many.begin(), many.end(), compare);
        EXPECT_TRUE(std::is_sorted(many.begin(), many.end(), compare));
        // Relies on blank cells being drawn; two of the eleven in the pool are blank, one of them
        // holding NaN.
        EXPECT_FALSE(many.back().HasData()) << "blank rows last";
    }
}

} // namespace
