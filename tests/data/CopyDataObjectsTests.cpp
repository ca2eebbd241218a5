// Copying data sets and columns: the markup (which data sets and columns, which sources, in which
// order), the text-export blocks on the clipboard, and the write-on marks restored afterwards.

#include "ColumnCommandsTestWorld.h"

#include "core/GFileIO.h"

#include <gtest/gtest.h>

using namespace columns_test;

namespace {

// Copies a selection of IDs out of a small world of data sets and columns, then reads the
// clipboard back in both of its forms. The markup is cut at its Stop element, so that the sets and
// columns before it can be checked apart from the sources after it. The text blocks are read
// separately, because they can list fewer columns than the markup does. Several tests end by
// checking that the copy left the world as it found it.
struct CopyTest : ::testing::Test {
    CommandWorld w;

    // The markup stored by the copy, split at the Stop element.
    std::wstring Markup() const {
        std::wstring markup;
        EXPECT_TRUE(OSDataObjectsMarkupFromClipboard(markup));
        return markup;
    }
    // Without a Stop element find gives npos, and substr then returns the whole markup.
    static std::wstring Before(const std::wstring& markup) {
        return markup.substr(0, markup.find(L"<Stop>"));
    }
    // The result begins with the closing Stop tag itself; it is empty when that tag is absent.
    static std::wstring After(const std::wstring& markup) {
        const size_t stop = markup.find(L"</Stop>");
        return stop == std::wstring::npos ? std::wstring() : markup.substr(stop);
    }
    static std::wstring NameElement(const std::wstring& name) {
        return GetStartTagString(kTagDataObjectName) + name + GetEndTagString(kTagDataObjectName);
    }
    // The number is followed by a space inside the element. The tags on both sides keep ID 12 from
    // matching within 112.
    static std::wstring IDElement(uint32_t id) {
        return GetStartTagString(kTagID) + std::to_wstring(id) + L" " + GetEndTagString(kTagID);
    }
    // Covers sets and columns outside the selection too, so a mark that the copy cleared and did
    // not set again fails here.
    void ExpectEverythingMarked() const {
        for (GDataSet* set : w.DataSets()) {
            EXPECT_TRUE(set->IsWriteOn());
            for (GStdObject* child : set->GetChildList())
                EXPECT_TRUE(child->IsWriteOn());
        }
    }
    // Passes the address of the list, so an empty selection arrives as a pointer to an empty list
    // and not as null.
    int32_t Copy(const IDs& ids) { return w.world->CopyDataObjects(&ids); }
};

TEST_F(CopyTest, NothingToCopy) {
    // A null list is refused with -1, while an empty one succeeds with 0; after both, the
    // clipboard still offers neither form.
    EXPECT_EQ(w.world->CopyDataObjects(nullptr), -1);
    EXPECT_EQ(Copy({}), 0);
    EXPECT_FALSE(OSDataObjectsAvailableInClipboard());
    std::wstring text;
    EXPECT_FALSE(OSTextDataFromClipboard(text));
}

TEST_F(CopyTest, OneDataSetGivesItsWholeElementItsSourcesAndOneBlock) {
    GDataSet* other = w.NewSet(L"Other");
    w.AddColumn(other, L"Mass");
    GDataSet* run = w.NewSet(L"Run");
    w.AddColumn(run, L"Time", {0, 1});
    w.AddColumn(run, L"Position", {2, 4});
    GColumn* velocity = w.AddCalcColumn(run, L"Velocity", L"\"Position\"/2");

    EXPECT_EQ(Copy({run->GetID()}), 0);

    const std::wstring markup = Markup();
    const std::wstring fileID = w.brain->Host().documentFileID;
    ASSERT_FALSE(fileID.empty());
    // Position 0 means that the file ID must be the very first element of the markup.
    EXPECT_EQ(markup.find(GetStartTagString(kTagFileIDString) + fileID + GetEndTagString(kTagFileIDString)),
              0u);
    EXPECT_NE(markup.find(L"<Stop>End of DataSets and Columns</Stop>"), std::wstring::npos);
    const std::wstring sets = Before(markup);
    EXPECT_EQ(CountOf(sets, GetStartTagString(kTagDataSet)), 1u);
    EXPECT_NE(sets.find(IDElement(run->GetID())), std::wstring::npos);
    for (const wchar_t* name : {L"Time", L"Position", L"Velocity"})
        EXPECT_EQ(CountOf(sets, NameElement(name)), 1u) << WideToUTF8String(name);
    EXPECT_EQ(CountOf(sets, NameElement(L"Mass")), 0u);
    const std::wstring sources = After(markup);
    // Only Velocity is calculated; Time and Position hold plain values and add no source of this
    // kind.
    EXPECT_EQ(CountOf(sources, GetStartTagString(kTagCalcColumnSource2)), 1u);
    EXPECT_NE(sources.find(IDElement(velocity->m_dataSourceID)), std::wstring::npos);

    const std::vector<SClipboardBlock> blocks = ClipboardBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].name, L"Run");
    EXPECT_EQ(blocks[0].columns, (std::vector<std::wstring>{L"Time", L"Position", L"Velocity"}));
    ExpectEverythingMarked();
}

TEST_F(CopyTest, CalculatedColumnAloneBringsWhatItsEquationNeedsAndTheirSources) {
    GDataSet* run = w.NewSet(L"Run");
    w.AddColumn(run, L"Time");
    w.AddColumn(run, L"Position");
    w.AddColumn(run, L"Unused");
    GColumn* velocity = w.AddCalcColumn(run, L"Velocity", L"\"Position\"*3");
    GColumn* acceleration = w.AddCalcColumn(run, L"Acceleration", L"\"Velocity\"+1");
    // A second Position in another set: the equation must take the one in its own set, so the
    // markup holds a single data set element.
    GDataSet* other = w.NewSet(L"Other");
    w.AddColumn(other, L"Position");

    // One ID is selected, but Acceleration reads Velocity and Velocity reads Position, so three
    // columns reach the markup. Time and Unused are in the same set and stay out.
    EXPECT_EQ(Copy({acceleration->GetID()}), 0);

    const std::wstring markup = Markup();
    const std::wstring sets = Before(markup);
    EXPECT_EQ(CountOf(sets, GetStartTagString(kTagDataSet)), 1u);
    for (const wchar_t* name : {L"Position", L"Velocity", L"Acceleration"})
        EXPECT_EQ(CountOf(sets, NameElement(name)), 1u) << WideToUTF8String(name);
    for (const wchar_t* name : {L"Time", L"Unused"})
        EXPECT_EQ(CountOf(sets, NameElement(name)), 0u) << WideToUTF8String(name);
    // Each source once, in the order its column was collected.
    const std::wstring sources = After(markup);
    EXPECT_EQ(CountOf(sources, GetStartTagString(kTagCalcColumnSource2)), 2u);
    const size_t first = sources.find(IDElement(velocity->m_dataSourceID));
    const size_t second = sources.find(IDElement(acceleration->m_dataSourceID));
    ASSERT_NE(first, std::wstring::npos);
    ASSERT_NE(second, std::wstring::npos);
    EXPECT_LT(first, second);

    const std::vector<SClipboardBlock> blocks = ClipboardBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    // The text form lists just the selected column, not the inputs added for the markup, and a
    // loose column's block does not take its data set's name.
    EXPECT_EQ(blocks[0].name, GetStringByKey(L"IDSX_BLANK"));
    EXPECT_EQ(blocks[0].columns, std::vector<std::wstring>{L"Acceleration"});
    EXPECT_EQ(w.temporaries->GetChildCount(), 0u);
    ExpectEverythingMarked();
}

TEST_F(CopyTest, ColumnOfASelectedDataSetIsWrittenOnce) {
    GDataSet* run = w.NewSet(L"Run");
    w.AddColumn(run, L"Time");
    GColumn* position = w.AddColumn(run, L"Position");

    // The column is listed before its own set, so the copy cannot rely on meeting the set first.
    // The column gets no loose block of its own either.
    EXPECT_EQ(Copy({position->GetID(), run->GetID()}), 0);

    EXPECT_EQ(CountOf(Before(Markup()), NameElement(L"Position")), 1u);
    const std::vector<SClipboardBlock> blocks = ClipboardBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].name, L"Run");
}

TEST_F(CopyTest, LooseColumnsOfDifferentDataSetsShareOneBlockInSelectionOrder) {
    GDataSet* first = w.NewSet(L"First");
    GColumn* mass = w.AddColumn(first, L"Mass", {1});
    GDataSet* second = w.NewSet(L"Second");
    GColumn* force = w.AddColumn(second, L"Force", {2, 3});
    GDataSet* third = w.NewSet(L"Third");
    w.AddColumn(third, L"Time");

    // The unknown ID is passed over: the result is still 0 and no block comes from it.
    EXPECT_EQ(Copy({force->GetID(), third->GetID(), 999999u, mass->GetID()}), 0);

    const std::vector<SClipboardBlock> blocks = ClipboardBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    // Third is selected after Force, yet its block comes first: whole data sets precede the shared
    // block of loose columns.
    EXPECT_EQ(blocks[0].name, L"Third");
    EXPECT_EQ(blocks[1].name, GetStringByKey(L"IDSX_BLANK"));
    EXPECT_EQ(blocks[1].columns, (std::vector<std::wstring>{L"Force", L"Mass"}));
    // The markup keeps the data world's order.
    const std::wstring sets = Before(Markup());
    // First and Second are not selected, but each is written as the holder of its loose column.
    EXPECT_EQ(CountOf(sets, GetStartTagString(kTagDataSet)), 3u);
    EXPECT_LT(sets.find(NameElement(L"Mass")), sets.find(NameElement(L"Force")));
    EXPECT_EQ(w.temporaries->GetChildCount(), 0u);
    EXPECT_EQ(w.DataSets().size(), 3u);
    ExpectEverythingMarked();
}

} // namespace
