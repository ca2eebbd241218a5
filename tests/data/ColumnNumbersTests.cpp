// Numbers written in bulk leave the column exactly as SetValue row by row does: cells, cached
// extremes (forgotten, replaced, stale), sortedness, cached value and automatic precision, over
// short ranges and ranges of many blocks.

#include "ColumnFactsSupport.h"

#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Many blocks of written rows.
constexpr size_t kLong = 5 * 16384 + 123;

// A column in a given state, built the same way twice.
using Builder = std::function<std::unique_ptr<GColumn>()>;

std::unique_ptr<GColumn> Rows(std::vector<double> values) {
    auto column = std::make_unique<GColumn>(nullptr);
    for (double x : values)
        column->AppendValue(x);
    return column;
}

// Numbers with many ties, a few of them special.
std::vector<double> Pattern(size_t n, uint32_t seed, double scale) {
    std::vector<double> values(n);
    uint32_t state = seed;
    for (double& x : values) {
        state = state * 1664525u + 1013904223u;
        const uint32_t r = state >> 8;
        switch (r % 53) {
        case 0:
            x = kNaN;
            break;
        case 1:
            x = -kInf;
            break;
        case 2:
            x = 1e120;
            break;
        case 3:
            x = 1e-120;
            break;
        default:
            x = (static_cast<double>(r % 29) - 11.0) * scale;
        }
    }
    return values;
}

void ExpectSameAsSetValue(const char* name, const Builder& build, uint32_t first,
                          const std::vector<double>& values) {
    std::unique_ptr<GColumn> byRow = build();
    std::unique_ptr<GColumn> bulk = build();
    for (size_t i = 0; i < values.size(); ++i)
        byRow->SetValue(static_cast<uint32_t>(first + i), values[i]);
    bulk->SetNumbers(first, values.data(), values.size());
    // The cells on the first line, too long to show; the cached facts after it.
    const std::string written = ColumnFacts(*bulk), expected = ColumnFacts(*byRow);
    const size_t cellsEnd = written.find('\n');
    EXPECT_EQ(written.substr(0, cellsEnd) == expected.substr(0, expected.find('\n')), true)
        << name << ": the cells differ";
    EXPECT_EQ(written.substr(cellsEnd), expected.substr(expected.find('\n'))) << name;
}

TEST(ColumnNumbersTest, BulkWritesLeaveTheColumnAsSetValueRowByRow) {
    const struct {
        const char* name;
        Builder build;
        uint32_t first;
        std::vector<double> values;
    } cases[] = {
        {"beyond an empty column", [] { return Rows({}); }, 3, {2.5, -1.0, kNaN, 4.0}},
        {"over the cached extremes",
         [] {
             auto column = Rows({5, -3, 7, 7, -3, 2});
             column->m_bModified = false;
             return column;
         },
         1,
         {1, 1, 0.5, 9}},
        {"a better number before the cached row",
         [] {
             return Rows({5, 6, 4, 3, 8});
         },
         0,
         {2, 9, 1, 10, 10}},
        {"ties and the same numbers again",
         [] {
             return Rows({1, 2, 1, 2, 1, 2});
         },
         0,
         {1, 2, 1, 2, 1, 2, 1}},
        {"stale extremes",
         [] {
             auto column = Rows({4, -2, 6, 1});
             column->SetValue(1, 0.0); // forgets the minimum
             return column;
         },
         2,
         {-5, 7}},
        {"struck-out, blank and text rows",
         [] {
             auto column = Rows({1, 2, 3, 4, 5, 6});
             column->StrikeThroughOrRestoreRows(1, 2, true, false);
             column->SetText(4, L"text");
             column->m_cells.SetStatus(5, kCellBlank);
             column->m_cells.SetText(0, L"1.0");
             return column;
         },
         0,
         {-8, -9, 11, kNaN, 0.25, 3}},
        {"rows of statuses and kinds outside the known ones",
         [] {
             auto column = Rows({1, 2, 3, 4, 5});
             column->SetCell(0, GCell(9.0, 7, kCellNumber));
             column->SetCell(1, GCell(2.0, kCellStruckOut, 9));
             GCell text(0.0, -1, kCellText);
             text.m_cellText = L"odd";
             column->SetCell(2, text);
             column->SetCell(4, GCell(5.0, INT32_MIN, INT32_MAX));
             return column;
         },
         0,
         {6, 7, 8, 9, 10, 11}},
        {"precision growing from whole numbers",
         [] {
             return Rows({1, 2, 3});
         },
         1,
         {4, 5.5, 6.25, 1.0 / 3.0, 7}},
        {"limits of the store",
         [] {
             return Rows({0, 0});
         },
         0,
         {1e300, -1e300, 1e-300, -1e-300, -0.0, kInf, -kInf}},
        {"long range over long rows",
         [] {
             auto column = Rows(Pattern(kLong + 1000, 7, 0.5));
             column->m_precision = 2;
             return column;
         },
         500, Pattern(kLong, 11, 0.25)},
        {"long range past the end", [] { return Rows(Pattern(kLong / 2, 3, 1.5)); }, kLong / 4,
         Pattern(kLong, 5, 1.5)},
    };
    for (const auto& c : cases)
        ExpectSameAsSetValue(c.name, c.build, c.first, c.values);
}

// Rows that meet no cached extreme and no struck-out row: the extremes are found over the whole chunk
// first, then their first rows.
TEST(ColumnNumbersTest, ChunksWithoutCachedRowsFindTheFirstRowOfEachExtreme) {
    std::vector<double> ties(kLong);
    for (size_t i = 0; i < ties.size(); ++i)
        ties[i] = i % 3 == 0 ? -0.0 : (i % 3 == 1 ? 0.0 : kNaN);
    ties[kLong - 2] = 1e-300; // clamped, the only positive number
    const struct {
        const char* name;
        uint32_t first;
        std::vector<double> values;
    } cases[] = {
        {"zeros of both signs, no positive number", 2, {kNaN, 0.0, -0.0, -0.0, 0.0, kNaN}},
        {"nothing finite", 0, {kNaN, kInf, -kInf, kNaN, kNaN}},
        {"one number", 0, {-7.5}},
        {"ties across chunks", 0, ties},
        {"extremes in the last rows", 1, Pattern(kLong, 13, 2.0)},
    };
    for (const auto& c : cases)
        ExpectSameAsSetValue(
            c.name, [] { return Rows({}); }, c.first, c.values);
}

// Blocks of finite numbers within the store's range are scanned once for their extremes (once more
// when their signs differ): numbers that rise, fall, cross zero, tie at their extremes or lie at the
// store's limits, written into an empty column and over numbers whose cached extremes lie before and
// inside the range.
TEST(ColumnNumbersTest, BlocksOfOrdinaryNumbersLeaveTheColumnAsSetValueRowByRow) {
    auto series = [](size_t n, double (*f)(size_t)) {
        std::vector<double> values(n);
        for (size_t i = 0; i < n; ++i)
            values[i] = f(i);
        return values;
    };
    const struct {
        const char* name;
        std::vector<double> values;
    } cases[] = {
        {"rising", series(kLong, [](size_t i) { return 1.0 + 0.5 * static_cast<double>(i); })},
        {"falling below zero", series(kLong, [](size_t i) { return -0.25 * static_cast<double>(i + 1); })},
        {"crossing zero",
         series(kLong, [](size_t i) { return 3.0 * std::sin(0.01 * static_cast<double>(i) + 0.5); })},
        {"ties at the extremes",
         series(kLong, [](size_t i) { return 1.0 + std::min(static_cast<double>(i % 300), 250.0); })},
        {"the store's limits",
         series(kLong,
                [](size_t i) {
                    switch (i) {
                    case 3000:
                        return kTinyValue * 0.5;
                    case 6000:
                        return kHugeValue * 1.5;
                    case 9000:
                        return -kTinyValue * 0.999;
                    default:
                        break;
                    }
                    const double limits[] = {kTinyValue, -kTinyValue, kHugeValue, -kHugeValue};
                    return i % 997 < 4 ? limits[i % 997] : 1.0 + static_cast<double>(i % 17);
                })},
    };
    const std::vector<double> below =
        series(kLong + 600, [](size_t i) { return 100.0 * std::cos(0.0007 * static_cast<double>(i)); });
    for (const auto& c : cases) {
        ExpectSameAsSetValue((std::string(c.name) + ", into an empty column").c_str(),
                             [] { return Rows({}); }, 0, c.values);
        ExpectSameAsSetValue((std::string(c.name) + ", over numbers").c_str(),
                             [&below] { return Rows(below); }, 300, c.values);
    }
}

// Numbers produced block by block arrive in their rows; a producer's exception reaches the caller.
TEST(ColumnNumbersThreadTest, ProducedNumbersArriveInTheirRows) {
    auto column = Rows({});
    column->SetNumbersFrom(2, kLong, [](size_t row, size_t count, double* out) {
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<double>(row + i);
    });
    ASSERT_EQ(column->GetNumRows(), kLong + 2);
    EXPECT_TRUE(std::isnan(column->m_cells[0].m_cellValue));
    for (size_t row = 2; row < column->GetNumRows(); ++row)
        ASSERT_EQ(column->m_cells[row].m_cellValue, static_cast<double>(row)) << row;
    EXPECT_EQ(column->m_cachedValue, static_cast<double>(kLong + 1));

    // A producer that throws after its first block.
    EXPECT_THROW(column->SetNumbersFrom(0, kLong,
                                        [](size_t row, size_t, double*) {
                                            if (row > 0)
                                                throw std::runtime_error("no numbers");
                                        }),
                 std::runtime_error);
}

} // namespace
