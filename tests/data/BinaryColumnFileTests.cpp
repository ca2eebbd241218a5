// The autosave's binary column file: record sizes, a world written and read back, files cut short
// and names that match no column.

#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "data/GCalcColumnSource.h"
#include "data/GCell.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the binary form of columns by saving to temporary files and comparing sizes, positions
// and cells after reading back. Most tests go through the world: Save turns its columns into
// bytes, the test may cut or alter those bytes, and Read feeds them to the same world, whose
// columns must still exist under the stored names. The last test skips the names and calls the
// cell reader and writer of single columns directly on one shared file.
struct FileCloser {
    // Closing a tmpfile stream also deletes the file. unique_ptr does not call this for a null
    // pointer.
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// googletest builds a new fixture for each test, so each starts with an empty world. The raw
// pointers handed out by the helpers stay usable while the world holds the objects.
class BinaryColumnFileTest : public ::testing::Test {
protected:
    GDataSet* AddSet(const std::wstring& name) {
        auto* set = new GDataSet(fWorld.get());
        set->m_setName = name;
        fWorld->InsertObject(set);
        return set;
    }
    GColumn* AddColumn(GDataSet* set, const std::wstring& name) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        set->InsertObject(column);
        return column;
    }
    // The bytes SaveColumnsAsBinaryData writes, and its answer.
    std::vector<unsigned char> Save(bool* result) {
        File file(std::tmpfile());
        *result = fWorld->SaveColumnsAsBinaryData(file.get());
        // Writing began at offset 0 of a new file, so the position afterwards is the byte count.
        // It must be taken before the rewind.
        std::vector<unsigned char> bytes(static_cast<size_t>(std::ftell(file.get())));
        // C requires a repositioning between writing and reading on the same stream.
        std::rewind(file.get());
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file.get()), bytes.size());
        return bytes;
    }
    bool Read(const std::vector<unsigned char>& bytes) {
        File file(std::tmpfile());
        std::fwrite(bytes.data(), 1, bytes.size(), file.get());
        std::rewind(file.get());
        return fWorld->ReadColumnsFromBinaryData(file.get());
    }
    // Bytes of a block's name: data set, separator, column, one 32-bit code each, and the zero end.
    size_t NameBytes(const std::wstring& set, const std::wstring& column) const {
        // The separator comes from the text resources, so its length is looked up here. For "S"
        // and "N" this is 4 * (1 + separator + 1 + 1).
        return 4 * (set.size() + GetStringByKey(L"IDSX_SEPARATOR").size() + column.size() + 1);
    }

    std::unique_ptr<GDataWorld> fWorld = std::make_unique<GDataWorld>(nullptr);
};

TEST_F(BinaryColumnFileTest, RecordSizes) {
    GDataSet* set = AddSet(L"S");
    AddColumn(set, L"N")->InsertCell(0, GCell()); // a default cell
    AddColumn(set, L"T")->AppendText(L"abc");
    bool result = false;
    const std::vector<unsigned char> bytes = Save(&result);
    EXPECT_TRUE(result);
    // Per block: the name, a 4-byte row count, then a blank number of 16 bytes (status 2, kind 1,
    // 0.0), or the text "abc" in 24 bytes.
    EXPECT_EQ(bytes.size(), NameBytes(L"S", L"N") + 4 + 16 + NameBytes(L"S", L"T") + 4 + 24);
    const size_t cell = NameBytes(L"S", L"N") + 4;
    int32_t status = 0, kind = 0;
    // Starts at a value other than the expected 0.0, so the check below proves the bytes were
    // copied.
    double value = -1;
    // memcpy because the offset in the byte vector need not be aligned for a double.
    std::memcpy(&status, &bytes[cell], 4);
    std::memcpy(&kind, &bytes[cell + 4], 4);
    std::memcpy(&value, &bytes[cell + 8], 8);
    EXPECT_EQ(status, kCellBlank);
    EXPECT_EQ(kind, kCellNumber);
    EXPECT_EQ(value, 0.0);
}

TEST_F(BinaryColumnFileTest, WorldWrittenAndReadBackRestoresEveryRowTextAndStatus) {
    GDataSet* a = AddSet(L"Run 1");
    GDataSet* b = AddSet(L"Run 2");
    GColumn* time = AddColumn(a, L"Time");
    GColumn* notes = AddColumn(a, L"Notes");
    GColumn* other = AddColumn(b, L"Time"); // same name, another data set
    for (double v : {0.0, 0.5, -1e300, 3.25})
        time->AppendValue(v);
    // Row 3 holds 3.25. A status other than the default shows that it is stored beside the value.
    time->SetCellStatus(3, kCellStruckOut);
    notes->AppendText(L"");
    // The last character lies above U+FFFF, so it does not fit a single 16-bit unit.
    notes->AppendText(L"\u00e9t\u00e9 \U0001F600");
    notes->AppendEmptyNumber();
    other->AppendValue(42);

    bool result = false;
    const std::vector<unsigned char> bytes = Save(&result);
    ASSERT_TRUE(result);
    std::vector<std::wstring> before;
    // Text and status are joined per row, giving 4 + 3 + 1 entries. A row lost or moved between
    // columns also shows up as a difference.
    for (GColumn* c : {time, notes, other})
        for (uint32_t r = 0; r < c->GetNumRows(); ++r)
            before.push_back(c->GetCellText(r, true) + L"/" + std::to_wstring(c->GetCellStatus(r)));

    // Different contents first, so reading must replace rows, drop extra ones and add missing ones.
    time->SetValue(0, 99);
    notes->SetText(0, L"changed");
    other->AppendValue(7);
    EXPECT_TRUE(Read(bytes));
    std::vector<std::wstring> after;
    for (GColumn* c : {time, notes, other})
        for (uint32_t r = 0; r < c->GetNumRows(); ++r)
            after.push_back(c->GetCellText(r, true) + L"/" + std::to_wstring(c->GetCellStatus(r)));
    EXPECT_EQ(after, before);
    EXPECT_EQ(other->GetNumRows(), 1u);
    // An empty text and a blank number could look alike as text, so the kind is checked
    // separately.
    EXPECT_TRUE(notes->IsTextCell(0));
    EXPECT_EQ(notes->GetCellTextAt(1), L"\u00e9t\u00e9 \U0001F600");
}

TEST_F(BinaryColumnFileTest, NothingToStoreAnswersFalse) {
    GDataSet* set = AddSet(L"S");
    AddColumn(set, L"Empty");
    // Starts as true, so the false below must come from saving.
    bool result = true;
    EXPECT_TRUE(Save(&result).empty());
    EXPECT_FALSE(result);
}

TEST_F(BinaryColumnFileTest, CutFilesAndUnknownNamesStopReadingWhereTheyFail) {
    GDataSet* set = AddSet(L"S");
    GColumn* first = AddColumn(set, L"A");
    GColumn* second = AddColumn(set, L"B");
    GColumn* third = AddColumn(set, L"C");
    first->AppendValue(1);
    second->AppendValue(2);
    second->AppendValue(3);
    third->AppendValue(4);
    bool result = false;
    const std::vector<unsigned char> whole = Save(&result);
    ASSERT_TRUE(result);
    // Name, row count and one 16-byte number record; B's block has two records, hence 32.
    const size_t firstBlock = NameBytes(L"S", L"A") + 4 + 16;
    const size_t secondBlock = NameBytes(L"S", L"B") + 4 + 32;

    // The columns hold 9 rows before each reading, so 9 afterwards means untouched and 0 means
    // emptied by a failed block. Keeping all but 5 bytes of B's block leaves 11 of its second
    // record's 16, and B's complete first record is dropped too. A cut within C's name, after two
    // complete blocks, still answers true.
    struct Case {
        const char* what;
        size_t keep;    // bytes of the file kept
        bool answer;    // what reading answers
        size_t rows[3]; // rows of A, B, C afterwards
    } cases[] = {
        {"whole file", whole.size(), true, {1, 2, 1}},
        {"cut inside B's second record", firstBlock + secondBlock - 5, false, {1, 0, 9}},
        {"cut inside C's name", firstBlock + secondBlock + 6, true, {1, 2, 9}},
        {"cut inside B's row count", firstBlock + NameBytes(L"S", L"B") + 2, false, {1, 0, 9}},
        {"empty file", 0, false, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (GColumn* column : {first, second, third}) {
            // Removes the first row until none is left, so that rows from the previous case cannot
            // pass for results.
            while (column->GetNumRows() > 0)
                column->DeleteRows(0, 0);
            column->AppendEmptyNumbers(9);
        }
        // The braces pick vector's iterator-range constructor, as iterators do not convert to
        // bytes.
        EXPECT_EQ(Read({whole.begin(), whole.begin() + static_cast<ptrdiff_t>(c.keep)}), c.answer);
        EXPECT_EQ(first->GetNumRows(), c.rows[0]);
        EXPECT_EQ(second->GetNumRows(), c.rows[1]);
        EXPECT_EQ(third->GetNumRows(), c.rows[2]);
    }

    // A block naming no column of the opened document ends the reading there.
    second->SetName(L"Renamed", false);
    // Brings A to 10 rows. The single row afterwards shows that A's block was applied although the
    // reading answers false.
    first->AppendValue(5);
    EXPECT_FALSE(Read(whole));
    EXPECT_EQ(first->GetNumRows(), 1u);
    EXPECT_EQ(third->GetNumRows(), 9u); // untouched: still the rows it had
}

TEST_F(BinaryColumnFileTest, HugeRowCountIsNotTrustedToSizeMemory) {
    GDataSet* set = AddSet(L"S");
    GColumn* column = AddColumn(set, L"A");
    column->AppendValue(1);
    bool result = false;
    std::vector<unsigned char> bytes = Save(&result);
    const uint32_t huge = 0xFFFFFFF0u;
    // The row count follows directly after the name. It now claims over four billion rows while
    // the file still holds one record.
    std::memcpy(&bytes[NameBytes(L"S", L"A")], &huge, 4);
    EXPECT_FALSE(Read(bytes));
    EXPECT_EQ(column->GetNumRows(), 0u);
    // Room was made for no more records than the rest of the file could hold (8 bytes the shortest).
    EXPECT_LE(column->m_cells.capacity(), bytes.size() / 8);
}

// Blocks written one after another are read one after another: each read takes exactly its own
// bytes, however its records fall across the reading buffer.
TEST_F(BinaryColumnFileTest, EachBlockReadTakesExactlyItsBytes) {
    GDataSet* set = AddSet(L"S");
    struct Case {
        const char* what;
        std::function<void(GColumn*)> fill;
    } cases[] = {
        {"numbers over several buffers",
         [](GColumn* c) {
             // 20000 records of 16 bytes make 320000 bytes.
             for (int i = 0; i < 20000; ++i)
                 c->AppendValue(i * 0.25);
         }},
        {"a text longer than the buffer, last",
         [](GColumn* c) {
             c->AppendValue(1);
             c->AppendText(std::wstring(100000, L'é') + L"😀");
         }},
        {"short texts and kinds without payload",
         [](GColumn* c) {
             for (int i = 0; i < 3000; ++i) {
                 // Lengths run from 0 to 6, so record sizes vary and record starts shift against
                 // the buffer.
                 c->AppendText(std::wstring(static_cast<size_t>(i % 7), L'x'));
                 // Inserting at the row count appends. Kind 9 is neither number nor text.
                 c->InsertCell(static_cast<uint32_t>(c->GetNumRows()), GCell(0.0, kCellStruckOut, 9));
             }
         }},
        {"one blank cell", [](GColumn* c) { c->AppendEmptyNumber(); }},
    };
    std::vector<GColumn*> written;
    File file(std::tmpfile());
    std::vector<long> ends;
    for (const Case& c : cases) {
        GColumn* column = AddColumn(set, Wide(c.what));
        c.fill(column);
        ASSERT_TRUE(column->WriteCellsBinary(file.get()));
        // The position after each block is where its reading must stop.
        ends.push_back(std::ftell(file.get()));
        written.push_back(column);
    }
    std::rewind(file.get());
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        GColumn copy(nullptr);
        ASSERT_TRUE(copy.ReadCellsBinary(file.get()));
        // Bytes buffered beyond the block must be given back, or the next block would start at the
        // wrong place.
        EXPECT_EQ(std::ftell(file.get()), ends[i]);
        ASSERT_EQ(copy.GetNumRows(), written[i]->GetNumRows());
        for (uint32_t row = 0; row < copy.GetNumRows(); ++row) {
            const GCell& a = copy.m_cells[row];
            const GCell& b = written[i]->m_cells[row];
            // Numbers are compared bit by bit, and a payload only counts for the kind that stores
            // it.
            ASSERT_TRUE(
                a.m_cellStatus == b.m_cellStatus && a.m_cellKind == b.m_cellKind &&
                (a.m_cellKind != kCellNumber || std::memcmp(&a.m_cellValue, &b.m_cellValue, 8) == 0) &&
                (a.m_cellKind != kCellText || a.m_cellText == b.m_cellText))
                << "row " << row;
        }
    }
}

} // namespace
