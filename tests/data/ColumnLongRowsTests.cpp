// Long columns in a document file: rows formatted ahead of the writing and handed to the document
// stream as bytes give the text a plain stream gets; rows read in runs, lines cut at every run end,
// give back the same cells.

#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GKRXStream.h"
#include "core/GKRXStreambuf.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DP_HAS_ASAN 1
#include <sanitizer/allocator_interface.h>
#endif
#endif
#ifndef DP_HAS_ASAN
#define DP_HAS_ASAN 0
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace {

class LongColumnWorld {
public:
    LongColumnWorld()
        : fApp(kTypeAppBrain, nullptr), fDocument(kTypeDocument, nullptr),
          fWorld(std::make_unique<GDataWorld>(&fApp)), fSet(new GDataSet(fWorld.get())) {
        fWorld->InsertObject(fSet);
    }
    ~LongColumnWorld() {
        fWorld.reset();
        ClearPendingMessages();
    }
    GColumn* Add() {
        auto* column = new GColumn(fSet);
        fSet->InsertObject(column);
        return column;
    }

    GStdObject fApp;
    GStdObject fDocument;
    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fSet;
};

std::wstring WriteToText(GColumn& column) {
    gTagIndentLevel = 0;
    std::wostringstream out;
    column.WriteToXKDXStream(out);
    return out.str();
}

void WriteToFile(GColumn& column, const std::wstring& path, bool compress) {
    gTagIndentLevel = 0;
    GKRXStream stream(compress);
    ASSERT_TRUE(stream.Open(path, std::ios::out));
    column.WriteToXKDXStream(stream);
    stream.Close();
    ASSERT_FALSE(stream.fail());
}

// The column element of the file, read through a stream buffer of the given chunk length.
GColumn* ReadColumnFile(LongColumnWorld& world, const std::wstring& path, uint32_t chunk) {
    GKRXStreambuf buffer(chunk);
    EXPECT_TRUE(buffer.Open(path, std::ios::in));
    std::wistream in(&buffer);
    GFileIO reader(in);
    EXPECT_EQ(reader.GetNextTag(), kTagDataColumn);
    GColumn* column = world.Add();
    column->ReadFromFile(reader);
    return column;
}

std::wstring ReadFileText(const std::wstring& path) {
    GKRXStream stream;
    EXPECT_TRUE(stream.Open(path, std::ios::in));
    return std::wstring(std::istreambuf_iterator<wchar_t>(stream), std::istreambuf_iterator<wchar_t>());
}

TEST(ColumnLongRowsThreadTest, LongColumnsWriteTheSameTextToFilesAndReadBackInRuns) {
    const std::string folder = MakeTestFolder("long-rows");
    const std::wstring path = UTF8ToWideString(folder + "/column");
    // Rows that are not plain numbers sit at block ends, block starts and in the middle of blocks.
    constexpr size_t kRows = 5 * 16384 + 123;
    LongColumnWorld world;
    GColumn* column = world.Add();
    for (size_t row = 0; row < kRows; ++row)
        column->AppendValue(std::sin(static_cast<double>(row)) * 1e3 + static_cast<double>(row % 7) / 3.0);
    for (size_t row : {size_t{0}, size_t{16383}, size_t{16384}, size_t{40000}, size_t{65536}, kRows - 1})
        column->m_cells.Set(row, GCell(std::numeric_limits<double>::quiet_NaN(), kCellValid, kCellNumber));
    column->m_cells.Set(16385, GCell(2.5, kCellStruckOut, kCellNumber));
    column->m_cells.Set(50000, GCell(0, kCellValid, kCellText));
    column->m_cells.SetText(50000, std::wstring(L"caf\u00e9 <1>\nZ"));
    column->m_cells.Set(70000, GCell(0, kCellBlank, kCellNumber));
    column->m_cells.Set(70001, GCell(std::numeric_limits<double>::infinity(), kCellValid, kCellNumber));

    const std::wstring text = WriteToText(*column);
    ASSERT_NE(text.find(L"\nZ1 1:#\n"), std::wstring::npos);
    for (const bool compress : {false, true}) {
        WriteToFile(*column, path, compress);
        EXPECT_EQ(ReadFileText(path), text) << compress;
    }

    // Read back through a small buffer: every run ends inside a line.
    for (const uint32_t chunk : {13u, 64u, GKRXStreambuf::kDefaultChunkLength}) {
        GColumn* copy = ReadColumnFile(world, path, chunk);
        ASSERT_EQ(copy->m_cells.size(), kRows) << chunk;
        for (size_t row = 0; row < kRows; ++row) {
            const GCell& got = copy->m_cells[row];
            const GCell& want = column->m_cells[row];
            const bool nan = std::isnan(want.m_cellValue) || row == 70001;
            ASSERT_EQ(got.m_cellKind, want.m_cellKind) << chunk << " row " << row;
            ASSERT_EQ(got.m_cellStatus, want.m_cellStatus) << chunk << " row " << row;
            if (want.m_cellStatus == kCellBlank)
                continue;
            if (want.m_cellKind == kCellText)
                ASSERT_EQ(got.m_cellText.str(), want.m_cellText.str()) << row;
            else if (nan)
                ASSERT_TRUE(std::isnan(got.m_cellValue)) << chunk << " row " << row;
            else
                ASSERT_EQ(std::memcmp(&got.m_cellValue, &want.m_cellValue, sizeof(double)), 0)
                    << chunk << " row " << row;
        }
    }
}

TEST(ColumnLongRowsThreadTest, RowsReadInBlocksGiveWhatReadingLineByLineGives) {
    // Enough rows for many blocks: blank rows in the middle and at the end (more than a block of
    // them) read back blank, a text with a byte that is no UTF-8 comes
    // back with U+FFFD, every kind of line ending ends a line, and the display precision follows a
    // value with more places far into the rows as appending the values does.
    constexpr size_t kRows = 120000;
    std::string lines;
    LongColumnWorld world;
    GColumn* reference = world.Add();
    for (size_t row = 0; row < kRows; ++row) {
        const char* end = row < 40000 ? "\r\n" : row >= 100000 && row < 110000 ? "\r" : "\n";
        if (row % 1000 == 500) {
            lines += std::string("Z2 2:") + end;
            reference->m_cells.emplace_back(0, kCellBlank, kCellText);
        } else if (row == 70000) {
            lines += std::string("Z1 2:caf\xC3\xA9 \xBF") + end;
            reference->m_cells.emplace_back(0, kCellValid, kCellText);
        } else {
            const double value = row == 90000 ? 3.14159 : static_cast<double>(row);
            lines += (row == 90000 ? std::string("3.14159") : std::to_string(row)) + end;
            reference->AppendValue(value);
        }
    }
    for (int blank = 0; blank < 60000; ++blank) {
        lines += "Z2 2:\n";
        reference->m_cells.emplace_back(0, kCellBlank, kCellText);
    }
    const std::string path = MakeTestFolder("long-rows-blocks") + "/column";
    WriteTestFile(path, "<DataColumn>\n<ColumnCells>\n" + lines + "</ColumnCells>\n</DataColumn>\n");

    for (const uint32_t chunk : {13u, GKRXStreambuf::kDefaultChunkLength}) {
        GColumn* column = ReadColumnFile(world, UTF8ToWideString(path), chunk);
        ASSERT_EQ(column->m_cells.size(), kRows + 60000) << chunk;
        EXPECT_EQ(column->m_precision, reference->m_precision) << chunk;
        EXPECT_EQ(column->m_precision, 5);
        for (size_t row = 0; row < kRows + 60000; ++row) {
            const GCell& got = column->m_cells[row];
            const GCell& want = reference->m_cells[row];
            ASSERT_EQ(got.m_cellStatus, want.m_cellStatus) << chunk << " row " << row;
            ASSERT_EQ(got.m_cellKind, want.m_cellKind) << chunk << " row " << row;
            if (want.m_cellStatus == kCellBlank)
                continue;
            if (want.m_cellKind == kCellText)
                EXPECT_EQ(got.m_cellText.str(), L"caf\u00e9 \uFFFD");
            else if (std::isnan(want.m_cellValue))
                ASSERT_TRUE(std::isnan(got.m_cellValue)) << chunk << " row " << row;
            else
                ASSERT_EQ(got.m_cellValue, want.m_cellValue) << chunk << " row " << row;
        }
    }
}

// A text made as it is read: a beginning, a unit repeated (endlessly for a count of SIZE_MAX) and an
// end. It notes the most memory in use while it was read, where the build can tell.
class RepeatingSource : public std::wstreambuf {
public:
    RepeatingSource(std::wstring head, std::wstring unit, size_t count, std::wstring tail)
        : fUnit(std::move(unit)), fTail(std::move(tail)), fCount(count) {
        fPending = std::move(head);
    }
    size_t HandedOut() const { return fHandedOut - static_cast<size_t>(egptr() - gptr()); }
    size_t MostMemoryInUse() const { return fMostInUse; }

    static size_t MemoryInUse() {
#if DP_HAS_ASAN
        return __sanitizer_get_current_allocated_bytes();
#else
        return 0;
#endif
    }

protected:
    int_type underflow() override {
        fMostInUse = std::max(fMostInUse, MemoryInUse());
        fBuffer.clear();
        fBuffer.swap(fPending);
        while (fBuffer.size() < 65536 && fDone < fCount) {
            fBuffer += fUnit;
            ++fDone;
        }
        if (fBuffer.size() < 65536 && fDone == fCount) {
            fBuffer += fTail;
            fTail.clear();
        }
        if (fBuffer.empty())
            return traits_type::eof();
        fHandedOut += fBuffer.size();
        setg(&fBuffer[0], &fBuffer[0], &fBuffer[0] + fBuffer.size());
        return traits_type::to_int_type(fBuffer[0]);
    }

private:
    std::wstring fUnit;
    std::wstring fTail;
    size_t fCount;
    size_t fDone = 0;
    std::wstring fPending;
    std::wstring fBuffer;
    size_t fHandedOut = 0;
    size_t fMostInUse = 0;
};

const wchar_t kColumnHead[] = L"<DataColumn>\n<ColumnCells>\n";
const wchar_t kColumnTail[] = L"</ColumnCells>\n</DataColumn>\n";

TEST(ColumnLongRowsTest, BlankRowsAreRowsWhateverTheBlocksTheyFill) {
    // More blank rows than several blocks hold, then a row, then blank rows to the end.
    LongColumnWorld world;
    RepeatingSource source(std::wstring(kColumnHead) + L"1\n", L"Z2 1:\n", 200000,
                           L"2\n" + std::wstring(L"Z2 1:\n") + L"Z2 1:\n" + kColumnTail);
    std::wistream in(&source);
    GFileIO reader(in);
    ASSERT_EQ(reader.GetNextTag(), kTagDataColumn);
    GColumn* column = world.Add();
    column->ReadFromFile(reader);
    ASSERT_EQ(column->m_cells.size(), 200004u);
    EXPECT_EQ(column->m_cells[0].m_cellValue, 1.0);
    EXPECT_EQ(column->m_cells[200001].m_cellValue, 2.0);
    EXPECT_EQ(column->m_cells[100000].m_cellStatus, kCellBlank);
    EXPECT_EQ(column->m_cells.back().m_cellStatus, kCellBlank);
    EXPECT_TRUE(reader.GetDamage().empty());
}

TEST(ColumnRowBoundsTest, ALineLongerThanAnyRowIsDamageFoundAtOnce) {
    LongColumnWorld world;
    RepeatingSource source(std::wstring(kColumnHead) + L"1\n2\n", L"1234567890", SIZE_MAX, L"");
    std::wistream in(&source);
    GFileIO reader(in);
    ASSERT_EQ(reader.GetNextTag(), kTagDataColumn);
    GColumn* column = world.Add();
    column->ReadFromFile(reader);
    EXPECT_EQ(reader.GetDamage(), L"<ColumnCells>");
    EXPECT_LT(source.HandedOut(), size_t{3} << 20);
    EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile);
}

TEST(ColumnRowBoundsTest, BlankRowsTakeTheMemoryOfTheirRowsAlone) {
#if !DP_HAS_ASAN
    GTEST_SKIP() << "the memory in use is known in the AddressSanitizer build";
#endif
    // 10 million blank rows: memory holds their cells (a number and a code each, in storage that
    // grows to twice its rows) and only the blocks under way besides.
    LongColumnWorld world;
    RepeatingSource source(std::wstring(kColumnHead) + L"1\n", L"Z2 1:\n", 10000000, kColumnTail);
    std::wistream in(&source);
    GFileIO reader(in);
    ASSERT_EQ(reader.GetNextTag(), kTagDataColumn);
    GColumn* column = world.Add();
    const size_t before = RepeatingSource::MemoryInUse();
    column->ReadFromFile(reader);
    ASSERT_EQ(column->m_cells.size(), 10000001u);
    EXPECT_EQ(column->m_cells.back().m_cellStatus, kCellBlank);
    const size_t cells = 2 * column->m_cells.size() * (sizeof(double) + 1);
    EXPECT_LT(std::max(source.MostMemoryInUse(), before) - before, cells + (size_t{64} << 20));
}

} // namespace
