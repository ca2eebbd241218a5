// Data objects coming into and leaving a data set, sorting and erasing rows, the curve-fit data set
// and the options record.

#include "DataSetTestWorld.h"
#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "data/GCell.h"
#include "data/GFunctionModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Calls the methods of data sets directly in a small world and checks the names, order, cells and
// flags that result. Each test starts with a fresh world, and the sort test makes a further one
// for each case so that no case sees rows already sorted. Where a change has to be announced, a
// recording listener counts the messages; where a call is expected to assert, the assertions are
// recorded and counted.
class DataSetChildrenTest : public ::testing::Test {
protected:
    DataSetTestWorld fDoc;
};

// The texts of a column's rows ("" for a row without a value).
std::vector<std::wstring> RowTexts(GColumn* column) {
    std::vector<std::wstring> texts;
    for (uint32_t row = 0; row < column->GetNumRows(); ++row) {
        const GCell& cell = column->m_cells[row];
        // NaN makes a row empty only in a number cell; a text cell is not judged by its
        // m_cellValue, so its text is still returned.
        const bool empty = cell.m_cellStatus == kCellBlank ||
                           (cell.m_cellKind == kCellNumber && std::isnan(cell.m_cellValue));
        texts.push_back(empty ? L"" : column->GetCellText(row, true));
    }
    return texts;
}

TEST_F(DataSetChildrenTest, AddedNamesAreUniqueAndShortNamesFollow) {
    GDataSet* run = fDoc.NewSet(L"Run");
    GColumn* first = run->CreateColumn(L"Temperature");
    GColumn* second = run->CreateColumn(L"Temperature");
    EXPECT_EQ(first->m_shortName, L"T");
    EXPECT_EQ(second->m_name, L"Temperature 2");
    // The number that makes the name unique is carried over: Temperature gives T, and Temperature
    // 2 gives T 2.
    EXPECT_EQ(second->m_shortName, L"T 2");
    EXPECT_EQ(run->CreateColumn(L"Speed")->m_shortName, L"S");
    EXPECT_EQ(run->CreateDefaultColumn()->m_name, GetStringByKey(L"IDSX_COLUMN"));
    EXPECT_EQ(run->GetChildCount(), 4u);
    EXPECT_EQ(second->GetParent(), run);

    // A short name passed in is kept as given, even though the name itself is taken and becomes
    // Speed 2.
    GColumn* added = run->AddNewColumn(L"Speed", L"v", L"m/s", true, false);
    EXPECT_EQ(added->m_name, L"Speed 2");
    EXPECT_EQ(added->m_shortName, L"v");
    EXPECT_EQ(added->GetUnits(), L"m/s");
    EXPECT_TRUE(added->m_bProtected);
    EXPECT_FALSE(added->m_bUserEditable);
}

TEST_F(DataSetChildrenTest, LatestRunDrawsThickLines) {
    GDataSet* latest = fDoc.NewSet(L"Latest");
    // Set before the column is created, because the new column takes its line thickness from the
    // set's state at that point.
    latest->m_bLatest = true;
    GDataSet* other = fDoc.NewSet(L"Other");
    EXPECT_TRUE(latest->CreateColumn(L"X")->m_bThickLines);
    EXPECT_FALSE(other->CreateColumn(L"X")->m_bThickLines);
}

TEST_F(DataSetChildrenTest, FunctionModelsTakeShortNamesAndFirstIsBlack) {
    // Fixes the text behind the key, so that the short names expected below do not depend on the
    // loaded strings.
    StReplaceKeyText fit(L"IDSX_FIT", L"Fit");
    GDataSet* run = fDoc.NewSet(L"Run");
    GFunctionModel* linear = run->AddNewFunctionModel(L"Linear Fit");
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->m_shortName, L"Linear");
    EXPECT_EQ(run->AddNewFunctionModel(L"Quadratic")->m_shortName, L"Quadratic");
    EXPECT_EQ(run->AddNewFunctionModel(L"Linear Fit")->m_name, L"Linear Fit 2");

    GDataSet* second = fDoc.NewSet(L"Second");
    auto* first = new GFunctionModel(second);
    first->SetName(L"Model", false);
    first->m_color = GetStandardColor(2);
    // With true the set overrides what the model brought: the preset colour 2 gives way to colour
    // 46, and the short name becomes the IDSX_FIT text instead of coming from the name Model.
    second->AddNewFunctionModel(first, true);
    EXPECT_TRUE(AreColorsEqual(first->m_color, GetStandardColor(46)));
    EXPECT_EQ(first->m_shortName, L"Fit");
    auto* next = new GFunctionModel(second);
    second->AddNewFunctionModel(next, true);
    // Later models are coloured by their index, here 1 for the second. Their short names are not
    // made unique, so both models are called Fit.
    EXPECT_TRUE(AreColorsEqual(next->m_color, GetColumnColorForIndex(1, 1)));
    EXPECT_EQ(next->m_shortName, L"Fit");
}

// A model read into a set (a document opened, a restore by Undo or Redo) keeps the short name it was
// written with, though another model of the set is named so: a second fit of one equation shares
// the first one's short name.
TEST_F(DataSetChildrenTest, AModelReadKeepsTheShortNameItWasWrittenWith) {
    GDataSet* fits = fDoc.NewSet(L"Fits");
    auto* first = new GFunctionModel(fits);
    first->SetName(L"m*x+b", false);
    first->m_shortName = L"m*x+b";
    fits->AddNewFunctionModel(first, false);
    auto* second = new GFunctionModel(fits);
    second->SetName(L"m*x+b 2", false);
    second->m_shortName = L"m*x+b";
    // With false the short name set beforehand survives; with true, as in the test above, it would
    // be replaced.
    fits->AddNewFunctionModel(second, false);
    EXPECT_EQ(second->m_name, L"m*x+b 2");
    EXPECT_EQ(second->m_shortName, L"m*x+b");
}

TEST_F(DataSetChildrenTest, CurveFitDataSetIsMadeOnceAndHidden) {
    {
        // Looking for the set before it exists returns null and raises one assertion, which is
        // recorded here.
        StRecordAssertions record;
        EXPECT_EQ(GetCurveFitDataSet(true), nullptr);
        EXPECT_EQ(record.Count(), 1u);
    }
    GDataSet* set = GetOrCreateCurveFitDataSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(GetOrCreateCurveFitDataSet(), set);
    EXPECT_EQ(fDoc.world->GetChildCount(), 1u);
    EXPECT_EQ(set->m_setName, L"&&^% CurveFitFunctions %^&&");
    // The two flags are separate: the set is kept out of the data browser but still counts as
    // visible.
    EXPECT_FALSE(set->m_bShowInDataBrowser);
    EXPECT_TRUE(set->IsVisible());
    EXPECT_EQ(GetCurveFitDataSet(true), set);
}

TEST_F(DataSetChildrenTest, DeleteAndMoveDataObjects) {
    GDataSet* run = fDoc.NewSet(L"Run");
    GColumn* a = fDoc.AddPlainColumn(run, L"A");
    GColumn* kept = fDoc.AddPlainColumn(run, L"Kept");
    GColumn* c = fDoc.AddPlainColumn(run, L"C");
    kept->m_bAllowUserDelete = false;

    // Neither call removes anything: Kept does not allow deletion by the user, and no object is
    // named Nobody. The count therefore stays at 3.
    run->DeleteDataObject(L"Kept");
    run->DeleteDataObject(L"Nobody");
    EXPECT_EQ(run->GetChildCount(), 3u);
    // Only C moves; A and Kept keep their order behind it.
    run->MoveDataObjectToFront(c->GetID());
    EXPECT_EQ(run->GetChildIDVector(), (std::vector<uint32_t>{c->GetID(), a->GetID(), kept->GetID()}));
    run->DeleteDataObject(L"A");
    EXPECT_EQ(run->GetChildIDVector(), (std::vector<uint32_t>{c->GetID(), kept->GetID()}));
}

TEST_F(DataSetChildrenTest, SortOrdersEveryListedColumnByTheKey) {
    // The key rows are b, 5, blank, a, 2. Ascending puts the texts before the numbers and
    // descending after them, while the blank comes last both ways. Texts are not compared by their
    // letters: b and a keep their row order when ascending and swap when descending. The follower
    // holds the original row numbers, so 1, 4, 5, 2, 3 shows where each row came from.
    struct Case {
        bool ascending;
        std::vector<std::wstring> key;
        std::vector<std::wstring> follower;
    } cases[] = {
        {true, {L"b", L"a", L"2", L"5", L""}, {L"1", L"4", L"5", L"2", L"3", L"60"}},
        {false, {L"5", L"2", L"a", L"b", L""}, {L"2", L"5", L"4", L"1", L"3", L"60"}},
    };
    for (const Case& c : cases) {
        DataSetTestWorld doc;
        GDataSet* run = doc.NewSet(L"Run");
        GColumn* key = doc.AddPlainColumn(run, L"Key");
        key->AppendText(L"b");
        key->AppendValue(5);
        key->AppendEmptyNumber();
        key->AppendText(L"a");
        key->AppendValue(2);
        // One row longer than the key: its extra row stays at the end.
        GColumn* follower = doc.AddPlainColumn(run, L"Row", {1, 2, 3, 4, 5, 60});
        // Two rows shorter: rows the order refers to beyond its end come out blank.
        GColumn* shorter = doc.AddPlainColumn(run, L"Short", {1, 2, 3});
        RecordingListener listener;
        key->AddListener(listener.GetID());
        follower->AddListener(listener.GetID());

        // The key column is named twice, once as the key and once in the list of columns to
        // reorder.
        run->Sort(key->GetID(), {key->GetID(), follower->GetID(), shorter->GetID()}, c.ascending);
        EXPECT_EQ(RowTexts(key), c.key) << c.ascending;
        EXPECT_EQ(RowTexts(follower), c.follower) << c.ascending;
        std::vector<std::wstring> shortWanted;
        // Follower values 1 to 3 are rows that the short column has, and they hold the same
        // numbers there; 4 and 5 lie beyond its end. The ascending order 1, 4, 5, 2, 3 thus
        // becomes 1, blank, blank, 2, 3. The follower's sixth row is outside the key's range and
        // is left out.
        for (size_t i = 0; i < 5; ++i) {
            const std::wstring& from = c.follower[i];
            shortWanted.push_back(from == L"1" || from == L"2" || from == L"3" ? from : L"");
        }
        EXPECT_EQ(RowTexts(shorter), shortWanted) << c.ascending;
        // One message for each of the two columns listened to, not one for each row moved.
        EXPECT_EQ(listener.Count(kMsgColumnDataChanged), 2);
    }
}

TEST_F(DataSetChildrenTest, EraseTimeForColAndValueBlanksOnlyTheTimes) {
    GDataSet* run = fDoc.NewSet(L"Run");
    GColumn* time = fDoc.AddPlainColumn(run, L"Time", {0, 1, 2, 3});
    time->m_matchTag = L"Time";
    GColumn* state = fDoc.AddPlainColumn(run, L"State", {0, 1, 1, 0});
    // State is 1 in rows 1 and 2, so two times are erased and the count is returned. The rows
    // themselves stay, which keeps both columns at four rows and in step.
    EXPECT_EQ(run->EraseTimeForColAndValue(state->GetID(), 1.0), 2);
    ASSERT_EQ(time->GetNumRows(), 4u);
    EXPECT_FALSE(time->IsValidNumber(1));
    EXPECT_FALSE(time->IsValidNumber(2));
    EXPECT_TRUE(time->IsValidNumber(3));
    EXPECT_EQ(state->GetNumRows(), 4u);
    // NaN equals no number, itself included, so nothing matches and nothing is erased.
    EXPECT_EQ(run->EraseTimeForColAndValue(state->GetID(), std::nan("")), 0);

    StRecordAssertions record;
    // An unknown column ID also gives 0, but raises an assertion, unlike a value that is merely
    // not found.
    EXPECT_EQ(run->EraseTimeForColAndValue(999999, 1.0), 0);
    EXPECT_EQ(record.Count(), 1u);
}

TEST_F(DataSetChildrenTest, OptionsRecordRoundTrip) {
    StReplaceKeyText format(L"IDSX_TIME_OF_DAY_FORMAT_COMPLETE_FORMAT", L"YY-MM-DD hh:mm:ss");
    GDataSet* run = fDoc.NewSet(L"Run");
    GDataSet* other = fDoc.NewSet(L"Other");
    GColumn* time = fDoc.AddPlainColumn(run, L"Time", {0, 1});
    time->m_matchTag = L"Time";
    time->m_startTime = 86400; // one day after the epoch, UTC

    // The creation time comes from the time column's start time: 86400 seconds is midnight on 2
    // January 1970, which the format above shows as 70-01-02.
    SDataSetOptions options = run->GetDataSetOptions();
    EXPECT_EQ(options.m_name, L"Run");
    EXPECT_EQ(options.m_dataSet, run);
    EXPECT_FALSE(options.m_bHidden);
    EXPECT_EQ(options.m_creationTime, L"70-01-02 00:00:00");
    // An FFT set reports the IDSX_BLANK text as its creation time although its time column still
    // has a start time. The flag is cleared again before the options are written back.
    run->m_bFFT = true;
    EXPECT_EQ(run->GetDataSetOptions().m_creationTime, GetStringByKey(L"IDSX_BLANK"));
    run->m_bFFT = false;

    RecordingListener listener;
    time->AddListener(listener.GetID());
    options.m_comments = L"note";
    options.m_bHidden = true;
    run->SetDataSetOptions(options); // its own name: no rename
    EXPECT_EQ(run->m_comments, L"note");
    EXPECT_FALSE(run->IsVisible());
    // Hiding the set reaches its columns: the time column was not changed itself, yet it is no
    // longer visible.
    EXPECT_FALSE(time->IsVisible());
    // Message 91 reaches the column's listener on a rename only: changing the comment and the
    // visibility sends none, and the new name below sends one.
    EXPECT_EQ(listener.Count(91), 0);

    // The name is taken by another set, so the renamed one becomes Other 2 and the existing one
    // keeps its name.
    options.m_name = L"Other";
    run->SetDataSetOptions(options);
    EXPECT_EQ(run->m_setName, L"Other 2");
    EXPECT_EQ(other->m_setName, L"Other");
    EXPECT_EQ(listener.Count(91), 1);
}

} // namespace
