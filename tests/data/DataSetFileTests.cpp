// The data set's own document element: what it writes, and how it reads texts and flags.

#include "DataSetTestWorld.h"
#include "TestSupport.h"

#include "core/GFileIO.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Checks the text a data set writes for itself and the values it takes from such text. Writing
// goes through message 551 and reading through the data world, which expects the start tag to be
// consumed already. The indent level is a global, so it is reset before each write to keep the
// layout independent of earlier output.
std::wstring WriteSet(GDataSet* set) {
    gTagIndentLevel = 0;
    std::wostringstream out;
    // The cast comes before the conversion to void*, so the pointer handed over is that of the
    // wostream base and not of the derived string stream.
    set->Message(551, static_cast<std::wostream*>(&out));
    return out.str();
}

// Reads one DataSet element (after its start tag) into the world, as the document does.
GDataSet* ReadSet(DataSetTestWorld& doc, const std::wstring& body) {
    std::wistringstream in(L"<DataSet>" + body + L"</DataSet>");
    GFileIO reader(in);
    EXPECT_EQ(reader.GetNextTag(), kTagDataSet);
    return doc.world->ReadDataSet(reader);
}

TEST(DataSetFileTest, ElementLayoutAndWriteOnFlag) {
    DataSetTestWorld doc;
    GDataSet* set = doc.NewSet(L"Run");
    doc.AddPlainColumn(set, L"X", {1});
    const std::wstring text = WriteSet(set);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(L"<DataSet>\n  <ID>", 0), 0u);
    EXPECT_LT(text.find(L"<Visible>"), text.find(L"<DataSetName>Run</DataSetName>"));
    EXPECT_LT(text.find(L"<DataSetGraphMatch>0</DataSetGraphMatch>"), text.find(L"<DataColumn>"));
    // The end tag has 10 characters and the line break is the eleventh.
    EXPECT_EQ(text.substr(text.size() - 11), L"</DataSet>\n");
    EXPECT_EQ(text.find(L"DataSetCreationTime"), std::wstring::npos);

    set->SetWriteOn(false);
    EXPECT_EQ(WriteSet(set), L"");
}

TEST(DataSetFileTest, ReadingTextsAndFlags) {
    // Entities are decoded once: "&#38;amp;" becomes "&amp;" and stops there. A bare line feed in
    // comments becomes a carriage return and line feed. The flag text "yes" reads as false and "1"
    // as true, while a missing show flag leaves the set shown. A creation time is passed over
    // without disturbing the name that follows it.
    struct Case {
        const wchar_t* body;
        const wchar_t* name;
        const wchar_t* comments;
        const wchar_t* sourceName;
        bool shown, latest;
    } cases[] = {
        // Files written without escapes still read.
        {L"<DataSetName>Plain</DataSetName><DataSetSourceName>probe</DataSetSourceName>", L"Plain", L"",
         L"probe", true, false},
        {L"<DataSetName>A &amp; B</DataSetName>", L"A & B", L"", L"", true, false},
        {L"<DataSetName>A&#38;amp;B</DataSetName>", L"A&amp;B", L"", L"", true, false},
        {L"<DataSetComments>one\ntwo</DataSetComments>", L"", L"one\r\ntwo", L"", true, false},
        {L"<DataSetShowInDataBrowser>yes</DataSetShowInDataBrowser><DataSetLatest>1</DataSetLatest>", L"",
         L"", L"", false, true},
        {L"<DataSetCreationTime>12:00</DataSetCreationTime><DataSetName>T</DataSetName>", L"T", L"", L"",
         true, false},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps names and sets from earlier cases out of the result.
        DataSetTestWorld doc;
        GDataSet* set = ReadSet(doc, c.body);
        ASSERT_NE(set, nullptr);
        // An empty expected name means the name is not checked, not that it has to be empty.
        if (*c.name != 0)
            EXPECT_EQ(set->m_setName, c.name) << c.body;
        EXPECT_EQ(set->m_comments, c.comments) << c.body;
        EXPECT_EQ(set->m_sourceName, c.sourceName) << c.body;
        EXPECT_EQ(set->m_bShowInDataBrowser, c.shown) << c.body;
        EXPECT_EQ(set->m_bLatest, c.latest) << c.body;
    }
}

TEST(DataSetFileTest, ReadColumnKeepsItsColourAndFollowsTheSet) {
    DataSetTestWorld doc;
    // The latest flag stands ahead of the columns. The second column has no line setting of its
    // own, yet it is expected to have thick lines, and its repeated name becomes "V 2".
    GDataSet* set = ReadSet(doc, L"<DataSetName>Run</DataSetName><DataSetLatest>1</DataSetLatest>"
                                 L"<DataColumn><DataObjectName>V</DataObjectName>"
                                 L"<DataObjectColor>0xffff 0x0 0x0</DataObjectColor></DataColumn>"
                                 L"<DataColumn><DataObjectName>V</DataObjectName></DataColumn>");
    ASSERT_EQ(set->GetChildCount(), 2u);
    auto* first = dynamic_cast<GColumn*>(set->GetChildAtIndex(0));
    auto* second = dynamic_cast<GColumn*>(set->GetChildAtIndex(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_color.red, 0xffff);
    EXPECT_EQ(first->m_color.green, 0);
    EXPECT_EQ(second->m_name, L"V 2");
    EXPECT_TRUE(second->m_bThickLines);
    EXPECT_EQ(second->GetParent(), set);
}

} // namespace
