// The data-set options dialog and the data-sets page of new manual columns, each run by the data
// world's real command with a responder playing the user through the logic on a control store.

#include "TestSupport.h"
#include "data/ColumnCommandsTestWorld.h"

#include "app/GApplicationBrain.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/SColumnOptions.h"
#include "dialogs/columns/GColumnOptionsPanel.h"
#include "dialogs/columns/GDataSetOptionsDlg.h"
#include "dialogs/columns/GDataSetsPanel.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

using CommandWorld = columns_test::CommandWorldOver<GApplicationBrain>;
using D = GDataSetOptionsDlg;
using P = GDataSetsPanel;

// Fixture for the tests that edit one data set. It holds a world with two sets, so that Run 2 can
// serve as a name already in use, and runs the world's own edit command. The command asks for a
// dialog by name, and the responder in EditRun1 answers by running the real dialog logic on a
// control store. What the tests then read from run1 is what the command made of the answer.
class DataSetOptionsDialogTest : public ::testing::Test {
protected:
    // Clearing the undo history last drops the steps that building the sets may have recorded, so
    // a single undo in a test reverts the edit and nothing from the set-up.
    DataSetOptionsDialogTest() {
        run1 = w.NewSet(L"Run 1");
        run2 = w.NewSet(L"Run 2");
        w.AddColumn(run1, L"Time", {0, 1});
        w.brain->ClearUndoAndRedo();
    }
    // Runs the edit command on run 1; the user types the name, then presses OK once.
    bool EditRun1(const std::function<void(SPlatformDialog*)>& user, bool* okPressed = nullptr) {
        // Set only when the command asks for the expected dialog. Callers assert the returned
        // value, so a test cannot pass because no dialog came up and the expectations inside the
        // user callback never ran.
        bool shown = false;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name != "OSDataSetOptionsDialog")
                return false;
            shown = true;
            SPlatformDialog* dialog = OSNewDialogStore();
            // The controls go in before Initialize, which fills, focuses and hides them.
            for (int32_t id : {D::kCollectionTime, D::kCollectionTimeLabel, D::kComments, D::kName,
                               D::kSourceName, D::kSourceNameLabel})
                OSAddControl(dialog, id, EControlKind::kText);
            OSAddControl(dialog, D::kHide, EControlKind::kButton);
            D dlg;
            // The record must hold exactly an SDataSetOptions pointer; any_cast throws on another
            // type, so a changed record type shows up as a failure here.
            dlg.Initialize(dialog, std::any_cast<SDataSetOptions*>(record));
            user(dialog);
            // The result goes two ways: to the caller through okPressed, and back to the command
            // as the dialog's answer. The store is deleted only afterwards, because OnOK still
            // reads the controls.
            const bool ok = dlg.OnOK();
            if (okPressed)
                *okPressed = ok;
            OSDeleteDialogStore(dialog);
            return ok;
        });
        const std::vector<uint32_t> ids{run1->GetID()};
        w.world->EditDataSet(&ids);
        return shown;
    }

    CommandWorld w;
    GDataSet* run1 = nullptr;
    GDataSet* run2 = nullptr;
};

// Checks the opening state twice: through the command on a set with no source, then directly on
// hand-made records that vary the time and the source independently.
TEST_F(DataSetOptionsDialogTest, ShowsTheDataSetAndHidesRowsItHasNoValueFor) {
    ASSERT_TRUE(EditRun1([](SPlatformDialog* dialog) {
        EXPECT_EQ(OSControlState(dialog, D::kName)->text, L"Run 1");
        EXPECT_EQ(OSFocusedControl(dialog), D::kName);
        EXPECT_FALSE(OSControlState(dialog, D::kSourceName)->shown);
        EXPECT_FALSE(OSControlState(dialog, D::kHide)->checked);
    }));

    // Each label must follow its field. The second row gives the time as the resource's blank
    // text, which has to count as no value just as an empty string does.
    struct Case {
        std::wstring time, source;
        bool timeShown, sourceShown;
    } cases[] = {
        {L"", L"", false, false},
        {GetStringByKey(L"IDSX_BLANK"), L"", false, false}, // never collected
        {L"10:15:00", L"Sensor", true, true},
        {L"", L"Sensor", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time + L"/" + c.source);
        SPlatformDialog* dialog = OSNewDialogStore();
        // Only the two optional rows exist in this store, so these cases also run Initialize
        // without the name, comments and hide controls.
        for (int32_t id : {D::kCollectionTime, D::kCollectionTimeLabel, D::kSourceName, D::kSourceNameLabel})
            OSAddControl(dialog, id, EControlKind::kText);
        SDataSetOptions record;
        record.m_creationTime = c.time;
        record.m_sourceName = c.source;
        D dlg;
        dlg.Initialize(dialog, &record);
        EXPECT_EQ(OSControlState(dialog, D::kCollectionTime)->shown, c.timeShown);
        EXPECT_EQ(OSControlState(dialog, D::kCollectionTimeLabel)->shown, c.timeShown);
        EXPECT_EQ(OSControlState(dialog, D::kSourceName)->shown, c.sourceShown);
        EXPECT_EQ(OSControlState(dialog, D::kSourceNameLabel)->shown, c.sourceShown);
        EXPECT_EQ(OSControlState(dialog, D::kSourceName)->text, c.source);
        dlg.OnHelp();
        EXPECT_EQ(OSLastHelpTopic(), 30u);
        OSDeleteDialogStore(dialog);
    }
}

// Covers the name check in OnOK and what the command does with the result. A refused OK must leave
// the old name in place, and a message box may appear at most once in each case.
TEST_F(DataSetOptionsDialogTest, OKChecksTheNameBeforeTheCommandRenames) {
    const std::wstring empty = GetStringByKey(L"IDSX_EMPTY_NAME_ERROR");
    const std::wstring taken = GetStringByKey(L"IDSX_NAMES_MUST_BE_UNIQUE_WARNING");
    struct Case {
        std::wstring typed;
        std::deque<int> answers;
        bool ok;
        std::wstring box; // empty: none shown
        std::wstring nameAfter;
    } cases[] = {
        {L"", {}, false, empty, L"Run 1"},
        {L"Run 1", {}, true, L"", L"Run 1"},      // its own name: no question
        {L"Run 2", {-9}, false, taken, L"Run 1"}, // another's name, No
        {L"Run 2", {-8}, true, taken, L"Run 2*"}, // Yes: the data set takes the name (made unique)
        {L"Trial", {}, true, L"", L"Trial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // An earlier case may have renamed the set, so each case starts again from the same name.
        // Without this, typing Run 1 after a rename would no longer test a set keeping its own
        // name.
        run1->m_setName = L"Run 1";
        StScriptMessageBoxes boxes(c.answers);
        bool ok = false;
        ASSERT_TRUE(EditRun1(
            [&](SPlatformDialog* dialog) {
                OSSetControlText(dialog, D::kName, c.typed);
                OSSetControlText(dialog, D::kComments, L"windy day");
            },
            &ok));
        EXPECT_EQ(ok, c.ok);
        // A trailing star means that only the beginning is compared: for Run 2* the star is cut
        // off and the new name must start with Run 2, whatever was added to make it unique. The
        // expected name must not be empty, since back() needs a last character.
        if (c.nameAfter.back() == L'*')
            EXPECT_EQ(run1->m_setName.rfind(c.nameAfter.substr(0, c.nameAfter.size() - 1), 0), 0u);
        else
            EXPECT_EQ(run1->m_setName, c.nameAfter);
        // This has to be an ASSERT: front() below is undefined on an empty list, so the test must
        // stop if the box is missing.
        ASSERT_EQ(boxes.Requests().size(), c.box.empty() ? 0u : 1u);
        if (!c.box.empty())
            EXPECT_EQ(boxes.Requests().front().message, c.box);
    }
}

// Changes the name, the comments and the hidden flag in one dialog, then expects one undo to bring
// all three back together.
TEST_F(DataSetOptionsDialogTest, OneUndoStepRestoresTheDataSet) {
    ASSERT_TRUE(EditRun1([](SPlatformDialog* dialog) {
        OSSetControlText(dialog, D::kName, L"Trial");
        OSSetControlText(dialog, D::kComments, L"windy day");
        OSSetCheckState(dialog, D::kHide, true);
    }));
    // The ID is taken before the undo and the set looked up again by it, so the checks do not rely
    // on run1 still pointing at the live object afterwards.
    const uint32_t id = run1->GetID();
    EXPECT_EQ(run1->m_setName, L"Trial");
    EXPECT_EQ(run1->GetDataSetOptions().m_comments, L"windy day");
    EXPECT_TRUE(run1->GetDataSetOptions().m_bHidden);
    w.brain->DoAppUndo();
    GDataSet* restored = w.world->GetDataSetByID(id);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->m_setName, L"Run 1");
    EXPECT_FALSE(restored->GetDataSetOptions().m_bHidden);
    EXPECT_TRUE(restored->GetDataSetOptions().m_comments.empty());
}

// ---- The data-sets page ----

SPlatformDialog* NewDataSetsStore() {
    // Builds the controls the page works with. The caller owns the store and must release it with
    // OSDeleteDialogStore.
    SPlatformDialog* dialog = OSNewDialogStore();
    OSAddControl(dialog, P::kAddToNew, EControlKind::kButton);
    OSAddControl(dialog, P::kNewDataSetName, EControlKind::kText);
    OSAddControl(dialog, P::kInstructions, EControlKind::kText);
    OSAddControl(dialog, P::kDataSetTree, EControlKind::kColumnTree);
    return dialog;
}

TEST(DataSetsPanelTest, ValidateNamesTheFieldAtFault) {
    CommandWorld w;
    const uint32_t first = w.NewSet(L"Run 1")->GetID(), second = w.NewSet(L"Run 2")->GetID();
    const std::wstring empty = GetStringByKey(L"IDSX_EMPTY_NAME_ERROR");
    const std::wstring illegal = GetStringByKey(L"IDSX_ILLEGAL_CHARACTER_ERROR");
    const std::wstring check = GetStringByKey(L"IDSX_MUST_CHECK_A_DATASET");
    // The expected result is the ID of the control at fault, or 0 when the input is accepted. An
    // empty box text means that no message may be shown.
    struct Case {
        bool addToNew;
        std::wstring name;
        std::vector<uint32_t> ticked;
        int32_t result;
        std::wstring box;
    } cases[] = {
        {true, L"", {first}, P::kNewDataSetName, empty}, // the tree's choice does not excuse the name
        {true, L"Run \"3\"", {}, P::kNewDataSetName, illegal},
        {true, L"Run " + GetStringByKey(L"IDSX_SEPARATOR") + L"3", {}, P::kNewDataSetName, illegal},
        {true, L"Run 3", {}, 0, L""},
        {false, L"", {}, P::kDataSetTree, check},
        {false, L"", {second}, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SPlatformDialog* dialog = NewDataSetsStore();
        SColumnOptions options;
        // The IDs of the offered sets travel in a list of doubles. A double holds any 32-bit ID
        // exactly, so they come back unchanged in the tree check below.
        options.m_dialogNumbers = {static_cast<double>(first), static_cast<double>(second)};
        P panel;
        panel.Initialize(dialog, &options);
        panel.SetControls();
        EXPECT_EQ(OSControlState(dialog, P::kDataSetTree)->treeDataSets,
                  (std::vector<uint32_t>{first, second}));
        EXPECT_EQ(OSControlState(dialog, P::kDataSetTree)->treeSelectionMode, 0);
        // Setting the tick and telling the panel are separate steps here: the handler is called by
        // hand, and the name field's enabled state is checked after it.
        OSSetCheckState(dialog, P::kAddToNew, c.addToNew);
        panel.OnAddToNewCheck();
        EXPECT_EQ(OSControlState(dialog, P::kNewDataSetName)->enabled, c.addToNew);
        OSSetControlText(dialog, P::kNewDataSetName, c.name);
        // The selection is written straight into the control's state, and GetControls then carries
        // it and the name into the options before Validate runs.
        OSControlState(dialog, P::kDataSetTree)->treeSelection = c.ticked;
        panel.GetControls();
        StScriptMessageBoxes boxes;
        EXPECT_EQ(panel.Validate(), c.result);
        ASSERT_EQ(boxes.Requests().size(), c.box.empty() ? 0u : 1u);
        if (!c.box.empty())
            EXPECT_EQ(boxes.Requests().front().message, c.box);
        // Only a fault in the name selects text. For the name Run "3" the selection must end at 7,
        // its full length; for the empty name it ends at 0.
        if (c.result == P::kNewDataSetName)
            EXPECT_EQ(OSControlState(dialog, P::kNewDataSetName)->selectionEnd,
                      static_cast<int32_t>(c.name.size())); // the whole name selected
        OSDeleteDialogStore(dialog);
    }
}

// The new-column command with both pages: a colour and style picked on the options page reach the
// new column of one data set; ticking several lets each data set's column take its own.
TEST(DataSetsPanelTest, SeveralDataSetsKeepTheirOwnColoursAndStyles) {
    // With one set ticked the picked look must reach its new column; with three ticked, none of
    // the new columns may carry it.
    struct Case {
        size_t ticked;
        bool pickedApplies;
    } cases[] = {{1, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked);
        // A fresh world for each case keeps the column counts below exact, since every set starts
        // with just its Time column.
        CommandWorld w;
        std::vector<GDataSet*> sets;
        for (const wchar_t* name : {L"Run 1", L"Run 2", L"Run 3"}) {
            sets.push_back(w.NewSet(name));
            w.AddColumn(sets.back(), L"Time", {0, 1});
        }
        std::vector<uint32_t> offered;
        for (GDataSet* set : sets)
            offered.push_back(set->GetID());
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name != "OSManualColumnDialog")
                return false;
            auto* options = std::any_cast<SColumnOptions*>(record);
            SPlatformDialog* page = OSNewDialogStore();
            for (int32_t id : {1503, 1521})
                OSAddControl(page, id, EControlKind::kPopup);
            OSAddControl(page, 1504, EControlKind::kColorButton);
            OSAddControl(page, 1510, EControlKind::kText); // the error value
            GColumnOptionsPanel look(page, &options->m_displayOptions, false, false);
            look.SetControls();
            // The popup index is one above the standard colour's number, so 1 + 9 selects entry
            // 10, which must match GetStandardColor(9) in the check at the end. OnColorCombo then
            // takes up the choice.
            OSSetPopupIndex(page, 1503, 1 + 9); // the tenth standard colour
            look.OnColorCombo();
            OSSetPopupIndex(page, 1521, 16);
            look.GetControls();
            // Set after GetControls, so that reading the controls cannot overwrite it.
            options->m_displayOptions.m_bUsePointStyle = true;
            SPlatformDialog* dialog = NewDataSetsStore();
            P panel;
            panel.Initialize(dialog, options);
            panel.SetControls();
            // Ticks the first one or three of the offered sets; the loops after the command rely
            // on the ticked sets coming first.
            OSControlState(dialog, P::kDataSetTree)
                ->treeSelection.assign(offered.begin(), offered.begin() + c.ticked);
            panel.GetControls();
            // Both pages must accept, as either one refusing cancels the command. The stores are
            // released only after both have validated.
            const bool ok = look.Validate() == 0 && panel.Validate() == 0;
            OSDeleteDialogStore(dialog);
            OSDeleteDialogStore(page);
            return ok;
        });
        w.world->NewManualColumn(&offered);
        // Every ticked set must now hold two columns, Time and the new one, and the last ID is
        // taken as the new one.
        for (size_t i = 0; i < c.ticked; ++i) {
            const std::vector<uint32_t> columns = sets[i]->GetColumnIDs(true);
            ASSERT_EQ(columns.size(), 2u) << i;
            GColumn* column = GetColumnFromID(columns.back());
            ASSERT_NE(column, nullptr);
            const SColumnDisplayOptions added = column->GetDisplayOptions();
            EXPECT_EQ(AreColorsEqual(added.m_color, GetStandardColor(9)), c.pickedApplies) << i;
            EXPECT_EQ(added.m_pointStyle == 16, c.pickedApplies) << i;
        }
        // Sets that were offered but not ticked must still have their single Time column.
        for (size_t i = c.ticked; i < sets.size(); ++i)
            EXPECT_EQ(sets[i]->GetColumnIDs(true).size(), 1u) << i;
    }
}

} // namespace
