// The data world's data-set commands: the default, empty and auto-created data sets, showing and
// hiding, deleting by name, the options and sort dialogs, and deleting a data object by name.

#include "DataSetManageTestWorld.h"
#include "TestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GTextUtils_Resources.h"
#include "data/SDataSetDlgOptions.h"

#include <gtest/gtest.h>

namespace {

using namespace manage_test;

// Runs the data world's commands against a live test application and checks the resulting sets,
// the undo text and the messages sent. Each world starts with no sets, no undo steps and an empty
// message list, so what is recorded afterwards stems from the test itself. Where a test has
// already caused messages, it clears the list or reads it from a given message on. Dialogs and
// message boxes are answered by scripts that also record what was opened.
class DataSetManageTest : public ::testing::Test {
protected:
    ManageTestWorld fDoc;
};

// Records the visibility messages (44) a column receives, in order with the application's messages.
class VisibilityProbe : public GColumn {
public:
    VisibilityProbe(GStdObject* parent, RecordingBrain* app) : GColumn(parent), fApp(app) {}
    int32_t Message(int32_t messageID, void* data) override {
        // Hiding is recorded as 44 and showing as -44, in the same list the application uses, so
        // the order between column and application can be compared. The note is made before the
        // base class handles the message.
        if (messageID == kMsgSetVisible)
            fApp->fMessages.push_back(*static_cast<bool*>(data) ? -44 : 44);
        return GColumn::Message(messageID, data);
    }
    RecordingBrain* fApp;
};

TEST_F(DataSetManageTest, DefaultDataSetHasXAndYColumns) {
    // The command returns an ID and not a pointer, so the set has to be looked up.
    const uint32_t id = fDoc.world->NewDefaultDataSet();
    GDataSet* set = fDoc.world->GetDataSetByID(id);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_setName, GetStringByKey(L"IDSX_DATA_SET"));
    EXPECT_TRUE(set->m_bAutoCreated);
    ASSERT_EQ(set->GetChildCount(), 2u);
    // The symbols are fixed at 9 and 8 and do not follow the position, as they do for columns made
    // by CreateColumn. The colours do follow it: entries 0 and 1 of set 0 in the column colour
    // table.
    struct {
        const wchar_t* name;
        const wchar_t* shortName;
        int32_t style;
    } const expected[] = {{L"IDSX_X", L"IDSX_SHORT_X", 9}, {L"IDSX_Y", L"IDSX_SHORT_Y", 8}};
    for (int32_t i = 0; i < 2; ++i) {
        auto* column = dynamic_cast<GColumn*>(set->GetChildAtIndex(i));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->m_name, GetStringByKey(expected[i].name));
        EXPECT_EQ(column->m_shortName, GetStringByKey(expected[i].shortName));
        EXPECT_EQ(column->GetUnits(), GetStringByKey(L"IDSX_DEFAULT_UNITS"));
        EXPECT_EQ(column->m_pointStyle, expected[i].style);
        EXPECT_TRUE(AreColorsEqual(column->m_color, GetColumnColorForIndex(0, i)));
    }
    EXPECT_EQ(fDoc.app->fMessages.back(), kMsgAppRebuildDataBrowser);

    // A second one takes the next free name; the empty data set has no columns and no flag.
    GDataSet* second = fDoc.world->GetDataSetByID(fDoc.world->NewDefaultDataSet());
    EXPECT_EQ(second->m_setName, GetStringByKey(L"IDSX_DATA_SET") + L" 2");
    GDataSet* empty = fDoc.world->GetDataSetByID(fDoc.world->NewEmptyDataSet());
    EXPECT_EQ(empty->m_setName, GetStringByKey(L"IDSX_DATA_SET") + L" 3");
    EXPECT_EQ(empty->GetChildCount(), 0u);
    EXPECT_FALSE(empty->m_bAutoCreated);
}

TEST_F(DataSetManageTest, OnlyAnEmptyDeletableAutoCreatedSetIsRemoved) {
    // Each later case differs from the first, removable one in a single property, so a failure
    // points to the condition that was missed.
    struct Case {
        const char* what;
        bool autoCreated;
        bool withCell;
        bool latest;
        bool removed;
    } const cases[] = {
        {"empty default set", true, false, false, true},
        {"a cell in a column", true, true, false, false},
        {"not auto-created", false, false, false, false},
        {"the latest run", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManageTestWorld doc;
        GDataSet* set = doc.NewSet(L"Run");
        GColumn* column = doc.AddColumn(set, L"X");
        if (c.withCell)
            column->AppendValue(1.0);
        set->m_bAutoCreated = c.autoCreated;
        set->m_bLatest = c.latest;
        // The second set has to survive each time, so one set remains after a removal and two
        // remain otherwise.
        doc.NewSet(L"Other");
        EXPECT_EQ(doc.world->RemoveEmptyAutoCreatedDataSet(), c.removed);
        EXPECT_EQ(doc.world->GetDataSet(L"Run") == nullptr, c.removed);
        EXPECT_EQ(doc.world->GetChildCount(), c.removed ? 1u : 2u);
    }
}

TEST_F(DataSetManageTest, HidingTellsTheColumnsBeforeTheViews) {
    GDataSet* set = fDoc.NewSet(L"Run");
    // The column is built by hand and then added, because it has to be of the recording type.
    auto* column = new VisibilityProbe(set, fDoc.app.get());
    set->AddColumn(column, false);
    fDoc.world->ShowOrHideDataSet(L"Run", false, true);
    EXPECT_FALSE(set->IsVisible());
    EXPECT_FALSE(column->IsVisible());
    // The 44 comes from the column and the rest are sent to the application. Views that refresh on
    // those later messages thus find the column already hidden.
    EXPECT_EQ(fDoc.app->From(44), (std::vector<int32_t>{44, 102, 261, 573, kMsgAppRebuildDataBrowser}));
    EXPECT_EQ(fDoc.app->fIDs.back(), std::make_pair(102, set->GetID()));
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_HIDE_DATASET"));

    fDoc.world->ShowOrHideDataSet(L"Run", true, true);
    EXPECT_TRUE(set->IsVisible());
    EXPECT_TRUE(column->IsVisible());
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_SHOW_DATASET"));

    // Without the undo flag no step; an unknown name does nothing at all.
    fDoc.app->ClearUndoAndRedo();
    fDoc.app->fMessages.clear();
    fDoc.world->ShowOrHideDataSet(L"Run", false, false);
    // Both calls together must leave the message list of a single call, which shows that the
    // unknown name sent nothing.
    fDoc.world->ShowOrHideDataSet(L"Nobody", true, true);
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_BLANK"));
    EXPECT_EQ(fDoc.app->fMessages, (std::vector<int32_t>{44, 102, 261, 573, kMsgAppRebuildDataBrowser}));
}

TEST_F(DataSetManageTest, DeleteByNameTakesOnlyDeletableSets) {
    GDataSet* latest = fDoc.NewSet(L"Latest");
    latest->m_bLatest = true;
    fDoc.AddColumn(latest, L"Time");
    GDataSet* run = fDoc.NewSet(L"Run 1");
    // IDs are noted before the deletion, since the pointers must not be used after it.
    const uint32_t runID = run->GetID();
    const uint32_t first = fDoc.AddColumn(run, L"Time")->GetID();
    const uint32_t second = fDoc.AddColumn(run, L"Position")->GetID();

    // The latest run stays, but the step is recorded all the same.
    fDoc.world->DeleteDataSet(L"Latest", true);
    EXPECT_NE(fDoc.world->GetDataSet(L"Latest"), nullptr);
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_DELETE_DATASETS"));
    // Nothing carrying an ID was sent: no 67 for a column and no 615 for a set. The refusal
    // therefore happens before any child is touched.
    EXPECT_TRUE(fDoc.app->fIDs.empty());

    fDoc.world->DeleteDataSet(L"Run 1", false);
    EXPECT_EQ(fDoc.world->GetDataSet(L"Run 1"), nullptr);
    EXPECT_EQ(GetObjectByID(first), nullptr);
    // Each column is announced with 67 in its stored order, and the set follows with 615 once its
    // columns are done.
    EXPECT_EQ(fDoc.app->fIDs,
              (std::vector<std::pair<int32_t, uint32_t>>{{67, first}, {67, second}, {615, runID}}));

    // A set holding a column the user may not delete is not deletable either.
    GDataSet* sensor = fDoc.NewSet(L"Sensor");
    fDoc.AddColumn(sensor, L"Force")->m_bAllowUserDelete = false;
    fDoc.world->DeleteDataSet(L"Sensor", false);
    fDoc.world->DeleteDataSet(L"Nobody", false);
    // The two left are Latest and Sensor; the unknown name changed nothing.
    EXPECT_EQ(fDoc.world->GetChildCount(), 2u);
}

TEST_F(DataSetManageTest, EditDataSetAppliesTheDialogsRecordOnOK) {
    GDataSet* set = fDoc.NewSet(L"Run");
    GColumn* column = fDoc.AddColumn(set, L"Time");
    RecordingListener probe;
    column->AddListener(probe.GetID());
    const std::vector<uint32_t> ids{set->GetID()};

    {
        // The record arrives as a pointer inside std::any, so the script edits the command's own
        // record, and the cast has to name exactly that pointer type. Returning false cancels, so
        // the changed name must not reach the set. The enclosing block ends this script before the
        // next one is installed.
        StScriptDialogs dialogs([](const std::string&, std::any record) {
            std::any_cast<SDataSetOptions*>(record)->m_name = L"Changed";
            return false;
        });
        fDoc.world->EditDataSet(&ids);
        EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"OSDataSetOptionsDialog"});
    }
    EXPECT_EQ(set->m_setName, L"Run");
    EXPECT_TRUE(fDoc.app->fMessages.empty());

    // This occupies the name the dialog will ask for, so the edited set has to become "Taken 2".
    fDoc.NewSet(L"Taken");
    StScriptDialogs dialogs([](const std::string&, std::any record) {
        auto* options = std::any_cast<SDataSetOptions*>(record);
        // The record is filled from the set before the dialog opens, and the cancelled edit has
        // left no trace in it.
        EXPECT_EQ(options->m_name, L"Run");
        options->m_name = L"Taken";
        options->m_comments = L"windy";
        return true;
    });
    fDoc.app->fMessages.clear();
    fDoc.world->EditDataSet(&ids);
    EXPECT_EQ(set->m_setName, L"Taken 2");
    EXPECT_EQ(set->m_comments, L"windy");
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_EDITCURRENTDATASET"));
    // The column's listener hears of the change once, although only the set's name and comments
    // were edited.
    EXPECT_EQ(probe.Count(kMsgObjectRead), 1);
    EXPECT_EQ(fDoc.app->From(102),
              (std::vector<int32_t>{102, 261, 573, kMsgAppRebuildDataBrowser, 120, 563}));

    // No vector, an unknown ID or a column's ID open no dialog.
    const std::vector<uint32_t> notASet{column->GetID()};
    const std::vector<uint32_t> unknown{99999};
    fDoc.world->EditDataSet(nullptr);
    fDoc.world->EditDataSet(&notASet);
    fDoc.world->EditDataSet(&unknown);
    // The second script is still active, so its count of one is the confirmed edit above; the
    // three calls just made added nothing.
    EXPECT_EQ(dialogs.Names().size(), 1u);
}

TEST_F(DataSetManageTest, SortReordersTheStoredColumnsByTheChosenKey) {
    GDataSet* set = fDoc.NewSet(L"Run");
    GColumn* time = fDoc.AddColumn(set, L"Time", {3, 1, 2});
    // Each position is ten times the time in its row, so rows that came apart would show. Sorting
    // by position in descending order must carry the times along, from 3, 1, 2 to 3, 2, 1.
    GColumn* position = fDoc.AddColumn(set, L"Position", {30, 10, 20});
    const std::vector<uint32_t> ids{set->GetID()};

    std::string chosen = "Position";
    bool ascending = false;
    // Both variables are captured by reference, so the same script can give another answer on the
    // second call.
    StScriptDialogs dialogs([&](const std::string&, std::any record) {
        auto* sort = std::any_cast<SSortDataSetRecord*>(record);
        EXPECT_EQ(sort->m_columnNames, (std::vector<std::wstring>{L"Time", L"Position"}));
        EXPECT_EQ(sort->m_dataSetName, L"Run");
        // The record offers ascending order on the second call too, although the first was
        // confirmed as descending: the choice is not carried over.
        EXPECT_TRUE(sort->m_bAscending);
        sort->m_sortColumnName = Wide(chosen);
        sort->m_bAscending = ascending;
        return true;
    });
    fDoc.world->SortDataSet(&ids);
    EXPECT_EQ(time->GetValuesWithNANs(), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(position->GetValuesWithNANs(), (std::vector<double>{30, 20, 10}));
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_SORTDATASET"));
    EXPECT_EQ(fDoc.app->fMessages.back(), 34);

    // Confirmed without a column chosen: nothing changes and no step is recorded.
    fDoc.app->ClearUndoAndRedo();
    chosen.clear();
    // Ascending order would turn the times into 1, 2, 3, so finding 3, 2, 1 unchanged proves that
    // no sort took place.
    ascending = true;
    fDoc.world->SortDataSet(&ids);
    EXPECT_EQ(time->GetValuesWithNANs(), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_BLANK"));
}

TEST_F(DataSetManageTest, SortOfASetWithoutStoredColumnsExplainsItself) {
    GDataSet* set = fDoc.NewSet(L"Run");
    const std::vector<uint32_t> ids{set->GetID()};
    StScriptMessageBoxes boxes;
    // This script only records here. An empty list of names shows that the message box replaces
    // the sort dialog and does not precede it.
    StScriptDialogs dialogs;
    fDoc.world->SortDataSet(&ids);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    // A set with no columns at all gets the same explanation as one whose columns are all
    // calculated.
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_ALL_CALC_COLUMNS"));
    EXPECT_TRUE(dialogs.Names().empty());
}

TEST_F(DataSetManageTest, DeleteDataObjectByQualifiedName) {
    GDataSet* run = fDoc.NewSet(L"Run");
    fDoc.AddColumn(run, L"Time");
    fDoc.AddColumn(run, L"Position");
    GDataSet* other = fDoc.NewSet(L"Other");
    fDoc.AddColumn(other, L"Position");
    // The separator is read from the string table, so the test holds whatever its text is.
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");

    fDoc.world->DeleteDataObjectByQualifiedName(L"Position"); // no separator: nothing
    fDoc.world->DeleteDataObjectByQualifiedName(L"Nobody" + separator + L"Position");
    EXPECT_EQ(run->GetChildCount() + other->GetChildCount(), 3u);
    // Both sets have a Position column, so the part before the separator must decide which one
    // goes, and the one in Run has to stay.
    fDoc.world->DeleteDataObjectByQualifiedName(L"Other" + separator + L"Position");
    EXPECT_EQ(other->GetChildCount(), 0u);
    EXPECT_NE(run->GetColumnByName(L"Position"), nullptr);
}

} // namespace
