// Data sets in documents: the whole data world written, read into an empty world and written again,
// names and IDs of data sets read twice, and source elements the program cannot build.

#include "DataSetTestWorld.h"
#include "DataWorldReading.h"
#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GKRXStream.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "data/GCell.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The ID remapping is state shared between readings. It is cleared first so that entries from an
// earlier reading do not apply to this one, and it is applied after the last element, when the
// objects that the IDs refer to have been read.
void ReadDocumentText(const std::wstring& text, GDataWorld& world) {
    std::wistringstream in(text);
    ClearObjectIDRemapping();
    GFileIO reader(in);
    ReadDocumentElements(reader, world);
    ApplyObjectIDRemapping();
}

std::wstring WriteWorld(GDataWorld& world) {
    // The indent level is a global that affects the text. Without the reset, two writes of the
    // same world could differ in their leading blanks.
    gTagIndentLevel = 0;
    std::wostringstream out;
    // Message takes its data as an untyped pointer, so the string stream is first turned into a
    // pointer to the general stream type; the address of the derived type need not be the same.
    std::wostream* stream = &out;
    world.MessageToAllChildren(551, stream, true);
    return out.str();
}

// A world with every kind of content the document must carry.
void FillWorld(DataSetTestWorld& doc) {
    // Names, comments, units and cell texts contain markup characters and line ends, so a missing
    // escape would break the document or change the text.
    GDataSet* run = doc.NewSet(L"Run & <1>\nend");
    run->m_comments = L"first & <second>";
    run->m_sourceName = L"probe <A&B>";
    run->m_bLatest = true;
    GColumn* time = doc.AddPlainColumn(run, L"Time", {0, 0.5, 1, 1.5, 2});
    time->m_matchTag = L"Time";
    time->SetUnits(L"s");
    GColumn* values = doc.AddPlainColumn(run, L"T & <x>\ny", {1.25, 3.25});
    values->SetUnits(L"<°C> & \n");
    // Strikes out row 1 alone. The cell keeps its value of 3.25, which the reading test checks
    // together with the status.
    values->StrikeThroughOrRestoreRows(1, 1, true, false);
    values->AppendEmptyNumber(); // a blank row in the middle
    values->SetCellStatus(2, kCellBlank);
    values->AppendValue(-7e-5);
    // The column ends with five rows: 1.25, a struck-out 3.25, a blank, -7e-5 and a blank. The
    // last one matters because a reader that stops at the last value would return four rows.
    values->AppendEmptyNumber(); // a trailing blank row
    values->SetCellStatus(4, kCellBlank);
    GColumn* texts = doc.AddPlainColumn(run, L"Notes");
    // The column is switched to text before the cells are appended.
    texts->SetDataType(kColumnText);
    texts->AppendText(L"a < b & c");
    texts->AppendText(L"plain");
    GDataSet* second = doc.NewSet(L"Second");
    second->m_bShowInDataBrowser = false;
    doc.AddPlainColumn(second, L"X", {1e300, -2.5});
}

// The world read back from the document it wrote holds what it held, blank rows among it.
TEST(DataWorldFileTest, ReadBackHoldsTheSameData) {
    // The text is kept outside the block so that the first document is destroyed before the second
    // is built, and the IDs in the text do not meet the objects they were written from.
    std::wstring first;
    {
        DataSetTestWorld doc;
        FillWorld(doc);
        first = WriteWorld(*doc.world);
    }
    DataSetTestWorld doc;
    ReadDocumentText(first, *doc.world);
    ASSERT_EQ(doc.world->GetChildCount(), 2u);
    auto* run = dynamic_cast<GDataSet*>(doc.world->GetChildAtIndex(0));
    EXPECT_EQ(run->m_setName, L"Run & <1>\nend");
    EXPECT_EQ(run->m_comments, L"first & <second>");
    EXPECT_EQ(run->m_sourceName, L"probe <A&B>");
    EXPECT_TRUE(run->m_bLatest);
    EXPECT_FALSE(dynamic_cast<GDataSet*>(doc.world->GetChildAtIndex(1))->m_bShowInDataBrowser);
    GColumn* values = run->GetColumnByName(L"T & <x>\ny");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->GetUnits(), L"<\u00b0C> & \n");
    ASSERT_EQ(values->GetNumRows(), 5u);
    EXPECT_EQ(values->m_cells[1].m_cellStatus, kCellStruckOut);
    EXPECT_EQ(values->m_cells[1].m_cellValue, 3.25);
    EXPECT_EQ(values->m_cells[2].m_cellStatus, kCellBlank);
    EXPECT_EQ(values->m_cells[3].m_cellValue, -7e-5);
    EXPECT_EQ(values->m_cells[4].m_cellStatus, kCellBlank);
    GColumn* notes = run->GetColumnByName(L"Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->GetCellTextAt(0), L"a < b & c");
}

// Fixture -> read -> write -> read into an empty world (through a document file) -> write: the two
// writes are byte for byte the same.
TEST(DataWorldFileTest, WriteReadWriteIsIdentical) {
    const std::wstring fixture = UTF8ToWideString(ReadTestFile(FixturePath("data/two_runs.xkdx")));
    // Guards the fixture: if this cell were missing, the comparison below could pass without
    // covering it.
    ASSERT_NE(fixture.find(L"Z3 1:3.25"), std::wstring::npos);
    std::wstring written;
    {
        DataSetTestWorld doc;
        ReadDocumentText(fixture, *doc.world);
        written = WriteWorld(*doc.world);
    }
    const std::string path = MakeTestFolder("world") + "/world.xkdx";
    {
        // Written and closed in a block of its own, so the file is complete before it is opened
        // for reading.
        GKRXStream out;
        ASSERT_TRUE(out.Open(Wide(path), std::ios_base::out));
        out << written;
        out.Close();
    }
    GKRXStream in;
    ASSERT_TRUE(in.Open(Wide(path), std::ios_base::in));
    DataSetTestWorld again;
    // The same three steps as in ReadDocumentText, written out because the input here is a file
    // stream and not a text.
    ClearObjectIDRemapping();
    {
        GFileIO reader(in);
        ReadDocumentElements(reader, *again.world);
    }
    ApplyObjectIDRemapping();
    const std::wstring rewritten = WriteWorld(*again.world);
    // Compared inside EXPECT_TRUE so that a failure prints the rewritten document as readable
    // UTF-8.
    EXPECT_TRUE(rewritten == written) << WideToUTF8String(rewritten);
    // The document escapes every free text: no raw markup character inside a name.
    EXPECT_EQ(written.find(L"<x>"), std::wstring::npos);
    EXPECT_EQ(written.find(L"<A&B>"), std::wstring::npos);
}

TEST(DataWorldFileTest, ReadingADataSetTwiceNumbersItWithNewIDs) {
    DataSetTestWorld doc;
    GDataSet* run = doc.NewSet(L"Run");
    GColumn* column = doc.AddPlainColumn(run, L"X", {1});
    const std::wstring text = WriteWorld(*doc.world);
    // The objects the text was written from are still in the world, so their IDs and the name
    // "Run" are taken. The first reading must therefore give "Run 2" and the second "Run 3", both
    // with new IDs.
    ReadDocumentText(text, *doc.world);
    ReadDocumentText(text, *doc.world);
    ASSERT_EQ(doc.world->GetChildCount(), 3u);
    auto* second = dynamic_cast<GDataSet*>(doc.world->GetChildAtIndex(1));
    auto* third = dynamic_cast<GDataSet*>(doc.world->GetChildAtIndex(2));
    EXPECT_EQ(second->m_setName, L"Run 2");
    EXPECT_EQ(third->m_setName, L"Run 3");
    EXPECT_NE(second->GetID(), run->GetID());
    GColumn* copy = second->GetColumnByName(L"X");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetID(), column->GetID());
    // The copied column must hang below the copied set and not below the set whose ID stood in the
    // text.
    EXPECT_EQ(copy->GetParent(), second);
}

TEST(DataWorldFileTest, SourceBlockAfterTheDataSetsIsRead) {
    const std::wstring text = L"<DataSet>\n  <DataSetName>Run</DataSetName>\n</DataSet>\n"
                              L"<DataSourceServer>\n"
                              L"  <CalcColumnSource2>\n    <ID>500 </ID>\n  </CalcColumnSource2>\n"
                              L"</DataSourceServer>\n";
    // The message queue outlives a single test. It is emptied here to drop what earlier tests
    // posted, and again at the end, while the server still exists, so that the posted rebuild is
    // not delivered later.
    ClearPendingMessages();
    DataSetTestWorld doc;
    ReadDocumentText(text, *doc.world);
    EXPECT_EQ(doc.world->GetChildCount(), 1u);
    EXPECT_EQ(doc.server->GetChildCount(), 1u); // the source server posts its rebuild (489)
    ClearPendingMessages();
}

TEST(DataWorldFileTest, UnbuildableSourceElementIsConsumed) {
    // The source that can't be built contains a DataSet element of its own. The reader must skip
    // to the end of the outer element: if it went on inside, "Inner" would become a data set, and
    // if it skipped too far, "After" would be lost.
    const std::wstring text = L"<DataSourceServer>\n"
                              L"  <KDXChromixSource>\n"
                              L"    <ID>900 </ID>\n"
                              L"    <DataSet><DataSetName>Inner</DataSetName></DataSet>\n"
                              L"  </KDXChromixSource>\n"
                              L"</DataSourceServer>\n"
                              L"<DataSet>\n"
                              L"  <DataSetName>After</DataSetName>\n"
                              L"</DataSet>\n";
    DataSetTestWorld doc;
    ReadDocumentText(text, *doc.world);
    ASSERT_EQ(doc.world->GetChildCount(), 1u);
    EXPECT_EQ(dynamic_cast<GDataSet*>(doc.world->GetChildAtIndex(0))->m_setName, L"After");
    EXPECT_EQ(doc.server->GetChildCount(), 0u);
}

} // namespace
