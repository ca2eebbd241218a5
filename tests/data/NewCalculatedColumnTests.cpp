// New calculated column: similar data sets, the dialog's prepared record, the columns made on OK
// (also in every similar data set) and the messages around the command.

#include "ColumnCommandsTestWorld.h"

#include "core/GXColor.h"
#include "data/SCalcColumnDlgOptions.h"

#include <gtest/gtest.h>

using namespace columns_test;

namespace {

// Plays the calculated-column dialog: keeps a copy of the record it was shown, then edits it.
struct CalcDialogScript {
    // The handler captures this, so the object must stay where it was built. The function passed
    // in plays the user: it edits the record and returns true for OK or false for Cancel.
    explicit CalcDialogScript(std::function<bool(SCalcColumnDlgOptions&)> play)
        : dialogs([this, play](const std::string& name, std::any record) {
              // A dialog with another name is answered with false and its record is left alone.
              if (name != "OSCalculatedColumnDialog")
                  return false;
              // The record arrives as a pointer, so edits reach the command directly. any_cast
              // needs exactly this pointer type and throws for any other.
              auto* options = std::any_cast<SCalcColumnDlgOptions*>(record);
              // Copied before the edits, so that tests can check what the command prepared, apart
              // from what the script changed.
              shown.push_back(*options);
              return play(*options);
          }) {}
    // Declared before dialogs, so it exists before the handler is installed and is destroyed after
    // it.
    std::vector<SCalcColumnDlgOptions> shown;
    StScriptDialogs dialogs;
};

// The three pointers stay null until a test calls MakeThreeSets; tests that need other data sets
// build their own.
struct NewCalculatedColumnTest : ::testing::Test {
    CommandWorld w;
    GDataSet* motion = nullptr;
    GDataSet* moreMotion = nullptr;
    GDataSet* force = nullptr;

    // (Time, Position), (Time, Position, Velocity), (Time, Force), in this order.
    void MakeThreeSets() {
        // The names in Motion are all found in More, which has Velocity besides. Push shares only
        // Time, so it must not count as similar to Motion.
        motion = w.NewSet(L"Motion");
        w.AddColumn(motion, L"Time", {0, 1, 2});
        w.AddColumn(motion, L"Position", {0, 2, 4});
        moreMotion = w.NewSet(L"More");
        w.AddColumn(moreMotion, L"Time");
        w.AddColumn(moreMotion, L"Position");
        w.AddColumn(moreMotion, L"Velocity");
        force = w.NewSet(L"Push");
        w.AddColumn(force, L"Time");
        w.AddColumn(force, L"Force");
    }
};

// Similarity runs one way: another data set must hold all the names of the one asked about and may
// hold more. The data set asked about is not in its own result.
TEST_F(NewCalculatedColumnTest, SimilarDataSetsHoldEveryColumnNameAndAreOfTheSameKind) {
    MakeThreeSets();
    GDataSet* histogram = w.NewSet(L"Bins");
    w.AddColumn(histogram, L"Time");
    w.AddColumn(histogram, L"Position");
    // The column names fit, but a histogram is another kind of data set and must be left out.
    histogram->m_bHistogram = true;
    GDataSet* hidden = w.NewSet(L"Hidden");
    w.AddColumn(hidden, L"Position");
    w.AddColumn(hidden, L"Time");
    // This one also has both names and is left out because the data browser does not show it.
    hidden->m_bShowInDataBrowser = false;

    const uint32_t id = motion->GetID();
    EXPECT_EQ(w.world->GetSimilarDataSets(&id), IDs{moreMotion->GetID()});
    // The wider data set's names are not all in the narrower one.
    const uint32_t wider = moreMotion->GetID();
    EXPECT_TRUE(w.world->GetSimilarDataSets(&wider).empty());
    // Asked from the histogram's side, the ordinary data sets with the same names are not similar
    // either.
    const uint32_t bins = histogram->GetID();
    EXPECT_TRUE(w.world->GetSimilarDataSets(&bins).empty());

    // Recording starts here, so the count covers just the two wrong calls below: a null pointer,
    // and the ID of a column instead of a data set. Each gives an empty list and one assertion.
    StRecordAssertions assertions;
    EXPECT_TRUE(w.world->GetSimilarDataSets(nullptr).empty());
    const uint32_t column = motion->GetColumnIDs(true).front();
    EXPECT_TRUE(w.world->GetSimilarDataSets(&column).empty());
    EXPECT_EQ(assertions.Count(), 2u);
}

// With the similar flag set, the other data sets get their columns before the destination does.
// The announced IDs and the new selection keep that order, which makes the destination's column
// the last one.
TEST_F(NewCalculatedColumnTest, AddsToTheSimilarDataSetsFirstThenToTheDestination) {
    MakeThreeSets();
    CalcDialogScript script([this](SCalcColumnDlgOptions& options) {
        options.m_name = L"Speed";
        options.m_equation = L"\"Position\"*2";
        options.m_destinationDataSetID = motion->GetID();
        options.m_bAddToAllSimilarDataSets = true;
        return true;
    });

    // The result is 0 here and also after Cancel, so it does not tell whether a column was made.
    EXPECT_EQ(w.world->NewCalculatedColumn(), 0);

    ASSERT_EQ(w.brain->announced.size(), 2u);
    GColumn* first = GetColumnFromID(w.brain->announced[0]);
    GColumn* second = GetColumnFromID(w.brain->announced[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(w.world->GetParentDataSet(first->GetID()), moreMotion);
    EXPECT_EQ(w.world->GetParentDataSet(second->GetID()), motion);
    EXPECT_EQ(ColumnNames(force), (std::vector<std::wstring>{L"Time", L"Force"}));
    for (GColumn* column : {first, second}) {
        EXPECT_EQ(column->GetName(), L"Speed");
        EXPECT_TRUE(column->m_bProtected);
        // Each column has a source of its own with the same equation. The source must name the
        // column as its output and be found under the source server.
        auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(column->m_dataSourceID));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->GetEquationString(), L"\"Position\"*2");
        EXPECT_EQ(source->m_outputColumnID, column->GetID());
        EXPECT_NE(FindDescendantByID(w.server, source->GetID()), nullptr);
    }
    // The expected text is the general undo text with its placeholder replaced by the name of this
    // command.
    EXPECT_EQ(w.brain->GetUndoMenuText(),
              ReplaceAllInString(GetStringByKey(L"IDSX_UNDO"), GetStringByKey(L"IDSX_UNDO_REDO_SUB"),
                                 GetStringByKey(L"IDSX_NEWCALCULATEDCOLUMN"), L"", L""));
    // The order matters: the selection is fetched before anything changes, the new columns are
    // announced before the browser is rebuilt, and the selection is set last, when the browser can
    // show them.
    EXPECT_EQ(w.brain->messages, (std::vector<int32_t>{kMsgAppGetSelection, kMsgAppNewDataObjects,
                                                       kMsgAppRebuildDataBrowser, kMsgAppSetSelection}));
    EXPECT_EQ(w.brain->selection.m_objectIDs, w.brain->announced);
    EXPECT_EQ(w.brain->selection.m_dataSetIDs, (IDs{moreMotion->GetID(), motion->GetID()}));
}

// The destination is hidden beforehand, and the new column must be hidden too. More would qualify
// as similar but keeps its three columns, because the flag is off.
TEST_F(NewCalculatedColumnTest, WithoutTheSimilarFlagOnlyTheDestinationGetsTheColumnWithItsVisibility) {
    MakeThreeSets();
    motion->SetVisible(false);
    CalcDialogScript script([this](SCalcColumnDlgOptions& options) {
        options.m_destinationDataSetID = motion->GetID();
        options.m_bAddToAllSimilarDataSets = false;
        return true;
    });
    w.world->NewCalculatedColumn();
    ASSERT_EQ(w.brain->announced.size(), 1u);
    GColumn* column = GetColumnFromID(w.brain->announced[0]);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(w.world->GetParentDataSet(column->GetID()), motion);
    EXPECT_FALSE(column->IsVisible());
    EXPECT_EQ(ColumnNames(moreMotion).size(), 3u);
}

// Cancel leaves out only the announcement of new objects. The browser is still rebuilt and the
// selection still set, so the steps around the dialog must run on this path as well.
TEST_F(NewCalculatedColumnTest, CancelMakesNothingButStillHandsTheSelectionBack) {
    MakeThreeSets();
    CalcDialogScript script([](SCalcColumnDlgOptions&) { return false; });
    const size_t columns = w.world->GetColumnIDs().size();
    // A changed undo text would mean that the cancelled command had registered an action.
    const std::wstring undoBefore = w.brain->GetUndoMenuText();

    EXPECT_EQ(w.world->NewCalculatedColumn(), 0);

    EXPECT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(w.world->GetColumnIDs().size(), columns);
    EXPECT_EQ(w.brain->GetUndoMenuText(), undoBefore);
    EXPECT_EQ(w.brain->messages,
              (std::vector<int32_t>{kMsgAppGetSelection, kMsgAppRebuildDataBrowser, kMsgAppSetSelection}));
}

// The number is chosen over all offered data sets together. The plain name and number 2 are taken
// in A, so 3 is the first free one. Bins has number 3 already, but it is a histogram and not
// offered, so it does not block the name. The short name takes the same number.
TEST_F(NewCalculatedColumnTest, PreparedNameIsFreeInEveryOfferedDataSetAndTheShortNameFollowsIt) {
    const std::wstring base = GetStringByKey(L"IDSX_CALC_COLUMN");
    const std::wstring shortBase = GetStringByKey(L"IDSX_CALC_COLUMN_SHORT_NAME");
    GDataSet* a = w.NewSet(L"A");
    w.AddColumn(a, base);
    w.AddColumn(a, base + L" 2");
    GDataSet* b = w.NewSet(L"B");
    w.AddColumn(b, base);
    GDataSet* bins = w.NewSet(L"Bins"); // not offered
    w.AddColumn(bins, base + L" 3");
    bins->m_bHistogram = true;
    CalcDialogScript script([](SCalcColumnDlgOptions&) { return false; });

    w.world->NewCalculatedColumn();

    ASSERT_EQ(script.shown.size(), 1u);
    const SCalcColumnDlgOptions& shown = script.shown[0];
    EXPECT_FALSE(shown.m_bEdit);
    // Only A and B are offered, in the order in which they were made.
    EXPECT_EQ(shown.m_targetDataSets, (IDs{a->GetID(), b->GetID()}));
    EXPECT_EQ(shown.m_name, base + L" 3");
    EXPECT_EQ(shown.m_shortName, shortBase + L" 3");
    // Every column of the data world is offered as marker and error column, none chosen.
    const std::vector<std::wstring> all{L"A|" + base, L"A|" + base + L" 2", L"B|" + base,
                                        L"Bins|" + base + L" 3"};
    EXPECT_EQ(shown.m_displayOptions.m_pointColumnNames, all);
    EXPECT_EQ(shown.m_displayOptions.m_errorColumnNames, all);
    EXPECT_EQ(shown.m_displayOptions.m_pointColumnIndex, -1);
    EXPECT_EQ(shown.m_displayOptions.m_errorColumnIndex, -1);
    // With two offered data sets each new column chooses its own look.
    EXPECT_FALSE(shown.m_displayOptions.m_bUseColor);
    EXPECT_FALSE(shown.m_displayOptions.m_bUsePointStyle);
}

// With a single target the look can be settled before the dialog opens. The data set is at place 0
// and has one column, so the colour is that of index 1; point style 1 is in use, so style 2
// follows.
TEST_F(NewCalculatedColumnTest, WithOneOfferedDataSetThePreparedLookIsUsed) {
    GDataSet* set = w.NewSet(L"Only");
    GColumn* time = w.AddColumn(set, L"Time");
    time->m_pointStyle = 1;
    CalcDialogScript script([set](SCalcColumnDlgOptions& options) {
        // The script chooses only the destination and leaves the prepared look as it is, so the
        // column made below must show that same look.
        options.m_destinationDataSetID = set->GetID();
        return true;
    });

    w.world->NewCalculatedColumn();

    ASSERT_EQ(script.shown.size(), 1u);
    const SColumnDisplayOptions& look = script.shown[0].m_displayOptions;
    EXPECT_TRUE(look.m_bUseColor);
    EXPECT_TRUE(look.m_bUsePointStyle);
    EXPECT_TRUE(AreColorsEqual(look.m_color, GetColumnColorForIndex(0, 1)));
    EXPECT_EQ(look.m_pointStyle, 2);
    // The only existing column is Time, so the basic names are free and get no number.
    EXPECT_EQ(script.shown[0].m_name, GetStringByKey(L"IDSX_CALC_COLUMN"));
    EXPECT_EQ(script.shown[0].m_shortName, GetStringByKey(L"IDSX_CALC_COLUMN_SHORT_NAME"));
    ASSERT_EQ(w.brain->announced.size(), 1u);
    GColumn* made = GetColumnFromID(w.brain->announced[0]);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(AreColorsEqual(made->m_color, GetColumnColorForIndex(0, 1)));
    EXPECT_EQ(made->m_pointStyle, 2);
}

// An empty world raises one assertion but does not stop the command: the dialog is still shown
// once, and here it is cancelled.
TEST_F(NewCalculatedColumnTest, NoOfferedDataSetIsReportedAndTheDialogStillRuns) {
    CalcDialogScript script([](SCalcColumnDlgOptions&) { return false; });
    StRecordAssertions assertions;
    EXPECT_EQ(w.world->NewCalculatedColumn(), 0);
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(script.shown.size(), 1u);
}

} // namespace
