// Clear All Data: which data sets go, which are emptied, and the colours the latest run keeps.

#include "DataSetManageTestWorld.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace manage_test;

// GoogleTest builds a new fixture, and with it a new fDoc, for each test, so data sets and
// recorded messages do not carry over from one test to the next.
class ClearAllDataTest : public ::testing::Test {
protected:
    ManageTestWorld fDoc;

    // Adds one two-row column per colour, so a position in colors is also a column index: {kRed,
    // kGreen} gives a red C0 and a green C1.
    GDataSet* StoredRun(const std::wstring& name, const std::vector<GXColor>& colors) {
        GDataSet* set = fDoc.NewSet(name);
        set->m_bStoredRun = true;
        for (size_t i = 0; i < colors.size(); ++i)
            fDoc.AddColumn(set, L"C" + std::to_wstring(i), {1, 2})->m_color = colors[i];
        return set;
    }
};

const GXColor kRed(60000, 0, 0), kGreen(0, 60000, 0), kBlue(0, 0, 60000), kGrey(30000, 30000, 30000);

// Colours pass over by column index. Run 2 has red and green for three columns, so L0 and L1 take
// those and L2 keeps its blue. Grey would show that Run 1 had been read instead.
TEST_F(ClearAllDataTest, StoredRunsGoAndTheLatestRunKeepsTheLastOnesColours) {
    StoredRun(L"Run 1", {kGrey, kGrey});
    StoredRun(L"Run 2", {kRed, kGreen});
    GDataSet* latest = fDoc.NewSet(L"Latest");
    latest->m_bLatest = true;
    std::vector<GColumn*> latestColumns;
    for (int i = 0; i < 3; ++i) {
        latestColumns.push_back(fDoc.AddColumn(latest, L"L" + std::to_wstring(i), {5, 6}));
        latestColumns.back()->m_color = kBlue;
        // Starts at 3 so that the 0 expected after the clear proves a reset.
        latestColumns.back()->m_lastDataCollectedMode = 3;
    }
    GDataSet* fft = fDoc.NewSet(L"Spectrum");
    fft->m_bFFT = true;
    GColumn* fftColumn = fDoc.AddColumn(fft, L"Amplitude", {1});
    RecordingListener probe;
    for (GColumn* column : latestColumns)
        column->AddListener(probe.GetID());

    fDoc.world->HandleClearAllData();

    ASSERT_EQ(fDoc.world->GetChildCount(), 2u);
    EXPECT_EQ(fDoc.world->GetChildAtIndex(0), latest);
    EXPECT_EQ(fDoc.world->GetChildAtIndex(1), fft);
    EXPECT_EQ(fftColumn->GetNumRows(), 0u);
    const GXColor expected[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(AreColorsEqual(latestColumns[i]->m_color, expected[i]));
        EXPECT_EQ(latestColumns[i]->GetNumRows(), 0u);
        EXPECT_EQ(latestColumns[i]->m_lastDataCollectedMode, 0);
    }
    // The probe listens to three columns but two of them change colour, hence two messages 84. The
    // emptying concerns all three, so at least three data changes must arrive.
    EXPECT_EQ(probe.Count(84), 2);
    EXPECT_GE(probe.Count(kMsgColumnDataChanged), 3);

    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_CLEARALLDATA"));
    EXPECT_EQ(fDoc.app->fIDs.back(), std::make_pair(615, latest->GetID()));
    EXPECT_EQ(fDoc.app->fMessages.back(), 440);
}

TEST_F(ClearAllDataTest, WithoutALatestRunTheFirstDataSetStays) {
    for (int sets = 1; sets <= 3; ++sets) {
        SCOPED_TRACE(sets);
        // A separate world per round, because the clear leaves one data set behind and the next
        // round must start from its own count.
        ManageTestWorld doc;
        std::vector<GColumn*> columns;
        for (int i = 0; i < sets; ++i)
            columns.push_back(doc.AddColumn(doc.NewSet(L"Run " + std::to_wstring(i)), L"X", {1, 2, 3}));
        doc.world->HandleClearAllData();
        ASSERT_EQ(doc.world->GetChildCount(), 1u);
        EXPECT_EQ(doc.world->GetDataSet(L"Run 0")->GetChildAtIndex(0), columns[0]);
        EXPECT_EQ(columns[0]->GetNumRows(), 0u);
        EXPECT_EQ(doc.app->From(615), std::vector<int32_t>{}); // no latest run to announce
    }
}

TEST_F(ClearAllDataTest, PagesThatDeletedEmptyObjectsAreArrangedOnce) {
    fDoc.AddColumn(fDoc.NewSet(L"Run 1"), L"X", {1, 2});
    std::vector<std::unique_ptr<RecordingListener>> pages;
    for (int i = 0; i < 3; ++i)
        pages.push_back(std::make_unique<RecordingListener>());
    // The first page answers twice, the third not at all.
    fDoc.app->fPagesDeletingEmptyObjects = {pages[0]->GetID(), pages[1]->GetID(), pages[0]->GetID()};
    fDoc.world->HandleClearAllData();
    // Page 0 is listed twice in fPagesDeletingEmptyObjects and still gets a single 439, so
    // repeated IDs must be merged before the messages go out.
    EXPECT_EQ(pages[0]->Count(439), 1);
    EXPECT_EQ(pages[1]->Count(439), 1);
    EXPECT_EQ(pages[2]->Count(439), 0);
}

TEST(ClearAllData, NeedsTheApplication) {
    // Without the controller no undo step could be recorded: nothing changes.
    GDataWorld world(nullptr);
    GDataSet* set = world.CreateDataSet(L"Run");
    auto* column = new GColumn(set);
    column->AppendValue(1.0);
    set->AddColumn(column, false);
    // Must exist before the call below, so that the assertion raised there is counted.
    StRecordAssertions assertions;
    world.HandleClearAllData();
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(world.GetChildAtIndex(0), set);
    EXPECT_EQ(column->GetNumRows(), 1u);
}

} // namespace
