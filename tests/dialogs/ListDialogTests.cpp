// The select-names, simple-edit and sort dialogs' logic over the in-memory control store: rows at the
// scroll offset, choosing, OK and the hidden button.

#include "TestSupport.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/SDataSetDlgOptions.h"
#include "data/SSelectNamesDlgOptions.h"
#include "dialogs/GSelectNamesDlg.h"
#include "dialogs/GSimpleEditDlg.h"
#include "dialogs/columns/GSortDataSetDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives three dialogs' logic without a window: a test fills a request record, passes it with the
// fixture's control store to a dialog's Initialize, and then plays the user. Playing the user
// means writing a control's state straight into the store and calling the matching handler by
// hand, since the store is separate from the dialog object. Results are read back from the store
// for what is displayed and from the record after OnOK for what is returned. The generated names
// carry their own zero-based index, so a row's text tells which list entry it shows.
std::vector<std::wstring> Names(int count) {
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i)
        names.push_back(L"Name " + std::to_wstring(i));
    return names;
}

// The store and the request live for one test. A test that opens several dialogs therefore reuses
// both, and control states or request fields set earlier stay in force until something overwrites
// them.
class ListDialogTest : public ::testing::Test {
protected:
    // Both ID ranges are inclusive and pack several roles together. 2483 to 2490 are the check
    // rows, 2491 the hidden button, 2492 the prompt, 2493 the scroll bar and 2494 to 2501 the
    // radio rows; 1861 to 1868 are the sort rows and 1869 their scroll bar.
    ListDialogTest() : dialog(OSNewDialogStore()) {
        for (int32_t id = 2483; id <= 2501; ++id)
            OSAddControl(dialog, id, id == 2492 ? EControlKind::kText : EControlKind::kTriState);
        for (int32_t id = 1861; id <= 1869; ++id)
            OSAddControl(dialog, id, EControlKind::kTriState);
        for (int32_t id : {2153, 10000, 2608, 2610, 2611})
            OSAddControl(dialog, id, EControlKind::kButton);
    }
    ~ListDialogTest() override { OSDeleteDialogStore(dialog); }
    // The ID must be one the constructor added, because the looked-up pointer is dereferenced
    // directly.
    SControlState& Control(int32_t id) { return *OSControlState(dialog, id); }
    // The names the rows show, "" for a hidden row, "*" before a ticked one.
    std::vector<std::wstring> Rows(int32_t firstRow) {
        std::vector<std::wstring> rows;
        for (int32_t id = firstRow; id < firstRow + 8; ++id)
            rows.push_back(!Control(id).shown ? L"" : (Control(id).checked ? L"*" : L"") + Control(id).text);
        return rows;
    }
    // Names and choices are set afresh on each call because OnOK writes its answer into the same
    // two fields. Title, help topic and flags are left alone, so a test sets those before calling
    // this.
    void Open(GSelectNamesDlg& dlg, int count, std::vector<int32_t> chosen) {
        request.m_names = Names(count);
        request.m_chosen = std::move(chosen);
        dlg.Initialize(dialog, &request);
    }

    SPlatformDialog* dialog;
    SSelectNamesDlgOptions request;
};

TEST_F(ListDialogTest, ListOpensSoTheFirstChosenNameShows) {
    struct Case {
        int count;
        int32_t chosen;
        int32_t offset;
    };
    // With eight rows the offset is the chosen index minus 7, but not below 0: 12 gives 5, 8 gives
    // 1, and 7 still fits at 0. The scroll position is put back to 0 each time because the
    // previous case left its own offset in the shared store.
    for (const Case& c : {Case{20, 12, 5}, Case{20, 3, 0}, Case{20, 7, 0}, Case{20, 8, 1}}) {
        GSelectNamesDlg dlg;
        Control(2493).scrollPosition = 0; // a new dialog's scroll bar
        Open(dlg, c.count, {c.chosen});
        EXPECT_EQ(dlg.GetScrollOffset(), c.offset) << c.chosen;
        EXPECT_EQ(OSGetScrollPosition(dialog, 2493), c.offset) << c.chosen;
        EXPECT_EQ(Rows(2483)[static_cast<size_t>(c.chosen - c.offset)],
                  L"*Name " + std::to_wstring(c.chosen));
    }
    // The last case left offset 1, so the eighth row shows 1 + 7 = 8, the chosen name.
    EXPECT_EQ(Rows(2483).back(), L"*Name 8");
}

TEST_F(ListDialogTest, ShortListsHideRowsAndTheScrollBar) {
    GSelectNamesDlg five;
    Open(five, 5, {0});
    EXPECT_EQ(Rows(2483), (std::vector<std::wstring>{L"*Name 0", L"Name 1", L"Name 2", L"Name 3", L"Name 4",
                                                     L"", L"", L""}));
    EXPECT_FALSE(Control(2493).shown);
    GSelectNamesDlg nine;
    Open(nine, 9, {0});
    EXPECT_TRUE(Control(2493).shown);
    // The maximum is the last index, 9 - 1 = 8, and not the furthest offset. Nine names in eight
    // rows leave a single step, so 1 is the furthest position and brings name 8 into the last row.
    EXPECT_EQ(Control(2493).scrollMaximum, 8);
    EXPECT_EQ(Control(2493).scrollPage, 8);
    Control(2493).scrollPosition = 1;
    nine.OnScroll();
    EXPECT_EQ(Rows(2483).back(), L"Name 8");
}

TEST_F(ListDialogTest, TickedNamesAreReturnedWithTheirIndices) {
    GSelectNamesDlg dlg;
    Open(dlg, 10, {2});
    dlg.OnToggleName(7);
    dlg.OnToggleName(4);
    dlg.OnToggleName(4); // ticked and cleared again
    EXPECT_TRUE(dlg.OnOK());
    // The name list goes in with ten entries and comes back with just the ticked ones, matched
    // position by position by the indices.
    EXPECT_EQ(request.m_names, (std::vector<std::wstring>{L"Name 2", L"Name 7"}));
    EXPECT_EQ(request.m_chosen, (std::vector<int32_t>{2, 7}));
}

TEST_F(ListDialogTest, SingleChoiceKeepsOneNameAndUsesTheRadioRows) {
    request.m_bSingleChoice = true;
    GSelectNamesDlg dlg;
    Open(dlg, 12, {1});
    EXPECT_EQ(Rows(2494)[1], L"*Name 1");
    // Scrolling by 3 moves name 1 out of view, and row 2 now stands for name 3 + 2 = 5. Choosing
    // it must still clear name 1, which no visible row shows any more.
    Control(2493).scrollPosition = 3;
    dlg.OnScroll();
    dlg.OnToggleName(2); // name 5
    EXPECT_EQ(Rows(2494)[2], L"*Name 5");
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(request.m_names, (std::vector<std::wstring>{L"Name 5"}));
    EXPECT_EQ(request.m_chosen, (std::vector<int32_t>{5}));
}

TEST_F(ListDialogTest, OKStaysDisabledWithNothingChosenUnlessAllowed) {
    for (bool allowed : {false, true}) {
        request.m_bAllowEmptyChoice = allowed;
        // An index of -1 counts as no choice, just like an empty list.
        for (const std::vector<int32_t>& chosen : {std::vector<int32_t>{}, std::vector<int32_t>{-1}}) {
            GSelectNamesDlg dlg;
            // Enabling OK beforehand means that a disabled button after Open was disabled by the
            // dialog, not left over from the previous round.
            Control(10000).enabled = true;
            Open(dlg, 4, chosen);
            EXPECT_EQ(Control(10000).enabled, allowed);
            dlg.OnToggleName(1);
            EXPECT_TRUE(Control(10000).enabled);
            dlg.OnToggleName(1);
            EXPECT_EQ(Control(10000).enabled, allowed);
        }
    }
}

TEST_F(ListDialogTest, ChosenIndicesPastTheNamesAreIgnored) {
    GSelectNamesDlg dlg;
    // With three names the valid indices are 0 to 2, so 3 is the first one out of range. Neither
    // it nor 40 may move the list or reach the result.
    Open(dlg, 3, {1, 3, 40});
    EXPECT_EQ(dlg.GetScrollOffset(), 0);
    dlg.OnToggleName(5); // a row past the names
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(request.m_chosen, (std::vector<int32_t>{1}));
    EXPECT_EQ(request.m_names, (std::vector<std::wstring>{L"Name 1"}));
}

TEST_F(ListDialogTest, HiddenButtonEndsWithOKAndLeavesTheList) {
    SSelectNamesHiddenButton button{L"Other...", false};
    request.m_pHiddenButton = &button;
    GSelectNamesDlg dlg;
    Open(dlg, 4, {0});
    EXPECT_TRUE(Control(2491).shown);
    EXPECT_EQ(Control(2491).text, L"Other...");
    dlg.OnToggleName(2);
    // The tick on name 2 is dropped: the dialog ends with the OK response, but the request keeps
    // its four names and its original choice, and only the pressed flag reports what happened.
    dlg.OnHiddenButton();
    EXPECT_TRUE(button.m_bPressed);
    EXPECT_EQ(OSDialogResponse(dialog), -5);
    EXPECT_EQ(request.m_names, Names(4));
    EXPECT_EQ(request.m_chosen, (std::vector<int32_t>{0}));

    request.m_pHiddenButton = nullptr;
    GSelectNamesDlg plain;
    Open(plain, 4, {0});
    EXPECT_FALSE(Control(2491).shown);
    // Without a hidden button in the request, calling its handler is a programming error that
    // raises one assertion. The recorder has to exist before the call to count it.
    StRecordAssertions assertions;
    plain.OnHiddenButton();
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST_F(ListDialogTest, TitlePromptAndHelp) {
    request.m_title = L"Choose";
    request.m_instructions = L"Pick the columns.";
    request.m_helpTopic = 126;
    GSelectNamesDlg dlg;
    Open(dlg, 2, {0});
    EXPECT_EQ(OSDialogTitle(dialog), L"Choose");
    EXPECT_EQ(Control(2492).text, L"Pick the columns.");
    EXPECT_TRUE(Control(2153).shown);
    dlg.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 126u);
    // The store still has the help button shown from the first dialog, so this topic has to hide
    // it actively.
    request.m_helpTopic = 28;
    GSelectNamesDlg hidden;
    Open(hidden, 2, {0});
    EXPECT_FALSE(Control(2153).shown);
}

TEST_F(ListDialogTest, SimpleEditShowsAndReadsTheText) {
    SSimpleEditDlgOptions record{L"File name", L"run1"};
    GSimpleEditDlg dlg;
    dlg.Initialize(dialog, &record);
    EXPECT_EQ(OSDialogTitle(dialog), L"File name");
    EXPECT_EQ(Control(2608).text, L"run1");
    // No handler is called after the edit, so OnOK itself must read the control into the record.
    Control(2608).text = L"run2";
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(record.m_text, L"run2");
}

TEST_F(ListDialogTest, SortChoosesTheRowAtTheScrollOffset) {
    SSortDataSetRecord record;
    record.m_columnNames = Names(9);
    record.m_dataSetName = L"Run 1";
    GSortDataSetDlg dlg;
    dlg.Initialize(dialog, &record);
    EXPECT_EQ(OSDialogTitle(dialog),
              ReplaceAllInString(GetStringByKey(L"IDSX_SORT"), GetStringByKey(L"IDSX_SORT_SUB"), L"Run 1"));
    // The record names no sort column and no direction, so the dialog opens ascending, on the
    // first name.
    EXPECT_TRUE(Control(2610).checked);
    EXPECT_FALSE(Control(2611).checked);
    EXPECT_TRUE(Control(1869).shown);
    EXPECT_EQ(Rows(1861)[0], L"*Name 0");
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(record.m_sortColumnName, L"Name 0");

    Control(1869).scrollPosition = 1; // the furthest nine names scroll
    dlg.OnScroll();
    dlg.SelectSortOption(4);
    EXPECT_EQ(Rows(1861)[4], L"*Name 5");
    // The two direction buttons are set as a pair in the store, without a handler call; OnOK reads
    // the direction from them.
    OSSetCheckState(dialog, 2610, false);
    OSSetCheckState(dialog, 2611, true);
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(record.m_sortColumnName, L"Name 5");
    EXPECT_FALSE(record.m_bAscending);
}

TEST_F(ListDialogTest, SortScrolledByThreeChoosesThreePlusRow) {
    SSortDataSetRecord record;
    record.m_columnNames = Names(12);
    GSortDataSetDlg dlg;
    dlg.Initialize(dialog, &record);
    Control(1869).scrollPosition = 3;
    dlg.OnScroll();
    // The rows 0 to 7 must give names 3 to 10. One dialog object takes all eight choices, so OnOK
    // can be repeated and overwrites the earlier answer.
    for (int32_t row = 0; row < 8; ++row) {
        dlg.SelectSortOption(row);
        EXPECT_TRUE(dlg.OnOK());
        EXPECT_EQ(record.m_sortColumnName, L"Name " + std::to_wstring(3 + row));
    }
}

TEST_F(ListDialogTest, SortWithoutNamesKeepsTheRecord) {
    SSortDataSetRecord record;
    record.m_sortColumnName = L"Time";
    GSortDataSetDlg dlg;
    dlg.Initialize(dialog, &record);
    // There is no name behind row 0, so the choice has no effect. OnOK still succeeds and leaves
    // the earlier sort column in the record.
    dlg.SelectSortOption(0);
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(record.m_sortColumnName, L"Time");
    EXPECT_FALSE(Control(1869).shown);
    EXPECT_FALSE(Control(1861).shown);
}

} // namespace
