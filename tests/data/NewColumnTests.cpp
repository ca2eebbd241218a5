// New manual columns and the look of a new column; adding, moving and renaming columns and data sets.

#include "ColumnCommandsTestWorld.h"

#include "core/GXColor.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"

#include <gtest/gtest.h>

using namespace columns_test;

namespace {

// Plays the manual-column dialog: keeps a copy of the record it was shown, then edits it.
struct ManualDialogScript {
    // Works on the manual-column record and, like any handler that captures this, must not be
    // moved after it is built. The return value of the function passed in stands for OK or Cancel.
    explicit ManualDialogScript(std::function<bool(SColumnOptions&)> play)
        : dialogs([this, play](const std::string& name, std::any record) {
              if (name != "OSManualColumnDialog")
                  return false;
              auto* options = std::any_cast<SColumnOptions*>(record);
              // The copy keeps the prepared values, since the next call may change the record in
              // place.
              shown.push_back(*options);
              return play(*options);
          }) {}
    std::vector<SColumnOptions> shown;
    StScriptDialogs dialogs;
};

struct NewColumnTest : ::testing::Test {
    CommandWorld w;

    // Gives the undo menu text expected for a command, with the command's name from the string
    // table put in place of the placeholder.
    std::wstring UndoText(const wchar_t* key) const {
        return ReplaceAllInString(GetStringByKey(L"IDSX_UNDO"), GetStringByKey(L"IDSX_UNDO_REDO_SUB"),
                                  GetStringByKey(key), L"", L"");
    }
};

// The style used least often wins, and among equals the lowest number. Styles {1, 1, 2} leave 3 as
// the first unused one, and if all 16 are used once the answer goes back to 1.
TEST_F(NewColumnTest, LeastUsedPointStyle) {
    struct Case {
        std::vector<int32_t> styles;
        int32_t least;
    };
    // Holds each style from 1 to 16 once, which makes a tie between all of them.
    std::vector<int32_t> everyStyle;
    for (int32_t style = 1; style <= 16; ++style)
        everyStyle.push_back(style);
    const std::vector<Case> cases{
        {{}, 1},
        {{1, 1, 2}, 3},
        {everyStyle, 1},
        {{0, 0, 17, -1, 1}, 2}, // styles outside 1 to 16 count for none
        {{2, 3, 1, 1, 2, 3}, 4},
    };
    for (const Case& c : cases) {
        GDataSet* set = w.NewSet(L"Styles");
        for (int32_t style : c.styles)
            w.AddColumn(set, L"C")->m_pointStyle = style;
        EXPECT_EQ(w.world->GetLeastUsedPointStyle(), c.least) << ::testing::PrintToString(c.styles);
        // The count covers the whole data world, so the data set of one case must be gone before
        // the next begins.
        DeleteDescendantByID(w.world, set->GetID());
    }
}

// The colour depends on the data set's place and on its number of columns, the point style on what
// is least used.
TEST_F(NewColumnTest, NewColumnLookFollowsTheDataSetsPlaceAndColumnCount) {
    w.NewSet(L"First");
    GDataSet* second = w.NewSet(L"Second");
    w.AddColumn(second, L"A")->m_pointStyle = 1;
    w.AddColumn(second, L"B")->m_pointStyle = 2;

    // These starting values must survive the first call: an ID that is not a data set leaves both
    // arguments unchanged.
    GXColor color = GetStandardColor(5);
    int32_t style = 99;
    w.world->GetNewColumnLook(color, style, second->GetChildAtIndex(0)->GetID()); // not a data set
    EXPECT_TRUE(AreColorsEqual(color, GetStandardColor(5)));
    EXPECT_EQ(style, 99);

    w.world->GetNewColumnLook(color, style, second->GetID());
    // Second is at place 1 and has two columns, so the new column would be number 2 there. Styles
    // 1 and 2 are used once each, so 3 is next.
    EXPECT_TRUE(AreColorsEqual(color, GetColumnColorForIndex(1, 2)));
    EXPECT_EQ(style, 3);
}

// A null target list offers both data sets. The default name is taken in the second one only, yet
// both new columns get the same numbered name, while each gets the colour of its own data set.
TEST_F(NewColumnTest, ManualColumnInTwoDataSetsTakesEachSetsOwnLook) {
    GDataSet* first = w.NewSet(L"First");
    w.AddColumn(first, L"Time");
    GDataSet* second = w.NewSet(L"Second");
    w.AddColumn(second, L"Time");
    w.AddColumn(second, L"Column"); // the name is taken here
    ManualDialogScript script([](SColumnOptions& options) {
        options.m_units = L"m";
        return true;
    });

    w.world->NewManualColumn(nullptr);

    ASSERT_EQ(script.shown.size(), 1u);
    const SColumnOptions& shown = script.shown[0];
    EXPECT_FALSE(shown.m_bEdit);
    // The record carries the IDs of the target data sets as doubles, so the expected IDs are
    // converted for the comparison.
    EXPECT_EQ(shown.m_dialogNumbers, (std::vector<double>{double(first->GetID()), double(second->GetID())}));
    EXPECT_EQ(shown.m_name, GetStringByKey(L"IDSX_COLUMN") + L" 2");
    EXPECT_EQ(shown.m_shortName, GetStringByKey(L"IDSX_COLUMN_SHORT_NAME"));
    EXPECT_FALSE(shown.m_bGenerateValues);
    // With more than one target no single prepared look could fit, so the flags are off and the
    // look is worked out for each data set.
    EXPECT_FALSE(shown.m_displayOptions.m_bUseColor);
    EXPECT_FALSE(shown.m_displayOptions.m_bUsePointStyle);

    ASSERT_EQ(w.brain->announced.size(), 2u);
    GColumn* inFirst = GetColumnFromID(w.brain->announced[0]);
    GColumn* inSecond = GetColumnFromID(w.brain->announced[1]);
    ASSERT_TRUE(inFirst && inSecond);
    EXPECT_EQ(w.world->GetParentDataSet(inFirst->GetID()), first);
    EXPECT_EQ(w.world->GetParentDataSet(inSecond->GetID()), second);
    // The literal name holds only while the string table's default column name is "Column", the
    // same assumption as in the setup above.
    EXPECT_EQ(inFirst->GetName(), L"Column 2");
    EXPECT_EQ(inFirst->GetUnits(), L"m");
    // First is at place 0 with one column before the command, giving index 1. Second is at place 1
    // with two columns, giving index 2.
    EXPECT_TRUE(AreColorsEqual(inFirst->m_color, GetColumnColorForIndex(0, 1)));
    EXPECT_TRUE(AreColorsEqual(inSecond->m_color, GetColumnColorForIndex(1, 2)));
    EXPECT_EQ(w.brain->selection.m_objectIDs, w.brain->announced);
    EXPECT_EQ(w.brain->selection.m_dataSetIDs, (IDs{first->GetID(), second->GetID()}));
    EXPECT_EQ(w.brain->messages, (std::vector<int32_t>{kMsgAppGetSelection, kMsgAppNewDataObjects,
                                                       kMsgAppRebuildDataBrowser, kMsgAppSetSelection}));
    EXPECT_EQ(w.brain->GetUndoMenuText(), UndoText(L"IDSX_NEWMANUALCOLUMNS"));
}

// A colour chosen in the dialog replaces the colours worked out for each data set and is used for
// all the new columns.
TEST_F(NewColumnTest, ColourPickedInTheDialogGoesToEveryNewColumn) {
    GDataSet* first = w.NewSet(L"First");
    GDataSet* second = w.NewSet(L"Second");
    // The script holds a reference to this colour, so it must be declared before the script and
    // live as long.
    const GXColor picked = GetStandardColor(7);
    ManualDialogScript script([&picked](SColumnOptions& options) {
        options.m_displayOptions.m_color = picked;
        options.m_displayOptions.m_bUseColor = true;
        return true;
    });

    // The list names the later data set first. The first announced column must be in Second, which
    // shows that the given order is followed and not the order in the world.
    const IDs targets{second->GetID(), first->GetID()};
    w.world->NewManualColumn(&targets);

    ASSERT_EQ(w.brain->announced.size(), 2u);
    EXPECT_EQ(w.world->GetParentDataSet(w.brain->announced[0]), second);
    for (uint32_t id : w.brain->announced)
        EXPECT_TRUE(AreColorsEqual(GetColumnFromID(id)->m_color, picked));
}

// A histogram is no target for a manual column. With no other data set present, the command makes
// one with the default name and puts the column there.
TEST_F(NewColumnTest, ManualColumnWithoutAnOrdinaryDataSetMakesTheDefaultOne) {
    w.NewSet(L"Bins")->m_bHistogram = true;
    ManualDialogScript script([](SColumnOptions&) { return true; });

    w.world->NewManualColumn(nullptr);

    // The histogram stays at position 0, so the new data set is found at position 1.
    ASSERT_EQ(w.DataSets().size(), 2u);
    GDataSet* made = w.DataSets()[1];
    EXPECT_EQ(made->m_setName, GetStringByKey(L"IDSX_DATA_SET"));
    EXPECT_EQ(ColumnNames(made), std::vector<std::wstring>{GetStringByKey(L"IDSX_COLUMN")});
}

TEST_F(NewColumnTest, ManualColumnCanAskForANewNamedDataSet) {
    GDataSet* first = w.NewSet(L"First");
    ManualDialogScript script([](SColumnOptions& options) {
        options.m_bDialogFlag = true; // the data-set page's create-new choice and its name
        options.m_dialogText = L"Extra";
        return true;
    });
    w.world->NewManualColumn(nullptr);
    // The create-new choice adds to the offered data sets and does not replace them: the column
    // goes into First and then into Extra.
    ASSERT_EQ(w.brain->announced.size(), 2u);
    EXPECT_EQ(w.world->GetParentDataSet(w.brain->announced[0]), first);
    EXPECT_EQ(w.world->GetParentDataSet(w.brain->announced[1]), w.world->GetDataSet(L"Extra"));
}

// Cancel must leave the data set without columns and the undo text as it was, and the messages
// lack only the announcement of new objects.
TEST_F(NewColumnTest, CancelledManualColumnMakesNothing) {
    GDataSet* first = w.NewSet(L"First");
    ManualDialogScript script([](SColumnOptions&) { return false; });
    const std::wstring undo = w.brain->GetUndoMenuText();
    w.world->NewManualColumn(nullptr);
    EXPECT_TRUE(ColumnNames(first).empty());
    EXPECT_EQ(w.brain->GetUndoMenuText(), undo);
    EXPECT_EQ(w.brain->messages,
              (std::vector<int32_t>{kMsgAppGetSelection, kMsgAppRebuildDataBrowser, kMsgAppSetSelection}));
}

// The data set is found by its name, and a name that no data set has gives null instead of a new
// data set.
TEST_F(NewColumnTest, AddNewColumnNeedsAnExistingDataSetAndNamesWithoutSeparator) {
    GDataSet* run = w.NewSet(L"Run");
    GColumn* made = w.world->AddNewColumn(L"Run", L"Mass");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), run);
    EXPECT_EQ(w.world->AddNewColumn(L"Nowhere", L"Mass"), nullptr);

    // Recording starts after the first calls, so the count belongs only to the column name that
    // contains the separator. The test does not look at what that call returns.
    StRecordAssertions assertions;
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    w.world->AddNewColumn(L"Run", L"a" + separator + L"b");
    EXPECT_EQ(assertions.Count(), 1u);
}

// The column itself is moved, not copied: the same ID is found in the target and the source data
// set ends up empty. Since Force is taken there, it becomes "Force 2" and the user is told.
TEST_F(NewColumnTest, MovingAColumnRenamesItWhenTheTargetHasTheName) {
    GDataSet* from = w.NewSet(L"From");
    GColumn* moving = w.AddColumn(from, L"Force");
    GDataSet* to = w.NewSet(L"To");
    w.AddColumn(to, L"Force");
    // Must exist before the move, because it records the message box that the renaming brings up.
    StScriptMessageBoxes boxes;

    w.world->MoveColumn(L"Force", L"From", L"To");

    EXPECT_NE(to->FindChildByID(moving->GetID()), nullptr);
    EXPECT_EQ(moving->GetName(), L"Force 2");
    EXPECT_TRUE(ColumnNames(from).empty());
    EXPECT_EQ(ColumnNames(to), (std::vector<std::wstring>{L"Force", L"Force 2"}));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message,
              GetStringByKey(L"IDSX_TRIED_TO_ADD_SAME_NAME_COLUMN") + L"Force 2");

    // Nothing to move: same data set, no such column, no such data set.
    w.world->MoveColumn(L"Force", L"To", L"To");
    w.world->MoveColumn(L"Mass", L"To", L"From");
    EXPECT_EQ(ColumnNames(to).size(), 2u);
    StRecordAssertions assertions;
    // The missing target is reported with one assertion. No further message box appears, so the
    // single request is still the one from the first move.
    w.world->MoveColumn(L"Force", L"To", L"Nowhere");
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(boxes.Requests().size(), 1u);
}

// ChangeObjectName returns true only when the name really changes. A refused name leaves the
// object and the undo text alone; whether a message is shown depends on the reason.
TEST_F(NewColumnTest, RenamingChecksTheNameFirstThenTheKindOfObject) {
    GDataSet* run = w.NewSet(L"Run");
    w.NewSet(L"Other");
    GColumn* time = w.AddColumn(run, L"Time");
    w.AddColumn(run, L"Mass");
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    struct Case {
        std::wstring name;
        bool column; // else the data set
        bool renamed;
        const wchar_t* box; // null: no message
    };
    // An object's own name is refused without a message, because nothing would change. A column's
    // name is compared with the other columns and a data set's name with the other data sets. The
    // two successful cases must come last: they rename the shared objects, and the cases before
    // them need the names Time and Run.
    const std::vector<Case> cases{
        {L"Ti\"me", true, false, L"IDSX_ILLEGAL_CHARACTER_ERROR"},
        {L"a" + separator + L"b", false, false, L"IDSX_ILLEGAL_CHARACTER_ERROR"},
        {L"", true, false, L"IDSX_EMPTY_NAME_ERROR"},
        {L"Time", true, false, nullptr},
        {L"Run", false, false, nullptr},
        {L"Mass", true, false, L"IDSX_DUPLICATE_NAME_ERROR"},
        {L"Other", false, false, L"IDSX_DUPLICATE_NAME_ERROR"},
        {L"Clock", true, true, nullptr},
        {L"Trial", false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.name));
        // A new recorder for each case starts the count of message boxes at zero.
        StScriptMessageBoxes boxes;
        GStdObject* object = c.column ? static_cast<GStdObject*>(time) : run;
        const std::wstring before = c.column ? time->GetName() : run->m_setName;
        // Read before the call, so a refused name can be shown to add no undo step. A successful
        // one is expected to show the edit text for a column or a data set.
        const std::wstring undo = w.brain->GetUndoMenuText();
        EXPECT_EQ(w.world->ChangeObjectName(c.name, object), c.renamed);
        EXPECT_EQ(c.column ? time->GetName() : run->m_setName, c.renamed ? c.name : before);
        ASSERT_EQ(boxes.Requests().size(), c.box ? 1u : 0u);
        if (c.box)
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(c.box));
        if (c.renamed)
            EXPECT_EQ(w.brain->GetUndoMenuText(),
                      UndoText(c.column ? L"IDSX_EDITCURRENTCOLUMN" : L"IDSX_EDITCURRENTDATASET"));
        else
            EXPECT_EQ(w.brain->GetUndoMenuText(), undo);
    }
    // The name is acceptable, so these refusals come from the object: the source server is neither
    // a column nor a data set, and null is no object at all.
    EXPECT_FALSE(w.world->ChangeObjectName(L"Any", w.server));
    EXPECT_FALSE(w.world->ChangeObjectName(L"Any", nullptr));
}

} // namespace
