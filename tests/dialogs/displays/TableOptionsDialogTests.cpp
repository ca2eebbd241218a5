// The data table options dialog logic over the in-memory control store.

#include "TestSupport.h"

#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/displays/GTableOptionsDlg.h"

#include <gtest/gtest.h>

namespace {

using T = GTableOptionsDlg;

// Runs the table options dialog logic against controls held in memory, so no window is needed. The
// fixture registers four controls, Initialize ties the dialog to the store and the record, and
// OnOK writes the outcome into that same record. Between the two calls a test plays the user by
// changing control state directly, then compares the record's values and set flags.
class TableOptionsDialog : public ::testing::Test {
protected:
    // The dialog as this platform builds it: no font name or size pop-ups, no bold or italic boxes.
    TableOptionsDialog() : fDialog(OSNewDialogStore()) {
        for (int32_t id : {T::kAddNewData, T::kBlackAndWhite})
            OSAddControl(fDialog, id, EControlKind::kTriState);
        OSAddControl(fDialog, T::kFontButton, EControlKind::kFontButton);
        OSAddControl(fDialog, T::kColumnTree, EControlKind::kColumnTree);
        fOptions.m_columnIDs = {11, 12};
        fOptions.m_fontName = L"Sans";
    }
    ~TableOptionsDialog() override { OSDeleteDialogStore(fDialog); }
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    // Opens the dialog with the record's columns chosen in the tree.
    void Open() {
        fDlg.Initialize(fDialog, &fOptions);
        // The tree gets the record's own list, so OnOK finds neither an empty choice, which would
        // raise a question, nor a changed one.
        Control(T::kColumnTree).treeSelection = fOptions.m_columnIDs;
    }

    SPlatformDialog* fDialog;
    SGUITableDlgOptions fOptions;
    GTableOptionsDlg fDlg;
};

} // namespace

TEST_F(TableOptionsDialog, AMixedBoxAppliesNothingUntilItIsClicked) {
    fOptions.m_setBlackAndWhite = false;
    fOptions.m_blackAndWhite = true;
    Open();
    EXPECT_FALSE(Control(T::kBlackAndWhite).definite);
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_FALSE(fOptions.m_setBlackAndWhite);

    Control(T::kBlackAndWhite).checked = false; // the click leaves the mixed state unticked
    fDlg.OnTriStateClicked(T::kBlackAndWhite);
    EXPECT_TRUE(Control(T::kBlackAndWhite).definite);
    // The click handler itself marks the value as set in the record, before OK is pressed.
    EXPECT_TRUE(fOptions.m_setBlackAndWhite);
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_TRUE(fOptions.m_setBlackAndWhite);
    EXPECT_FALSE(fOptions.m_blackAndWhite);
}

TEST_F(TableOptionsDialog, TheFontButtonAloneDecidesTheFont) {
    fOptions.m_setFontSize = false;
    Open();
    // A reference into the store, so the assignments below act as the user's pick in the font
    // button.
    SFontButtonFont& font = Control(T::kFontButton).font;
    EXPECT_FALSE(font.sizeDefinite);
    font.sizeDefinite = true;
    font.size = 18;
    font.family = L"Serif";
    font.bold = true;
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_TRUE(fOptions.m_setFontSize);
    EXPECT_EQ(fOptions.m_fontSize, 18);
    EXPECT_EQ(fOptions.m_fontName, L"Serif");
    EXPECT_TRUE(fOptions.m_bold);
}

TEST_F(TableOptionsDialog, OnlyAnotherColumnChoiceSetsTheColumns) {
    struct Case {
        const char* what;
        std::vector<uint32_t> chosen;
        bool set;
        std::vector<uint32_t> columns;
    } cases[] = {
        {"the same columns in the same order", {11, 12}, false, {11, 12}},
        {"the same columns in another order", {12, 11}, true, {12, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both fields are reset for each case because OnOK writes to them.
        fOptions.m_setColumns = false;
        fOptions.m_columnIDs = {11, 12};
        fDlg.Initialize(fDialog, &fOptions);
        Control(T::kColumnTree).treeSelection = c.chosen;
        EXPECT_TRUE(fDlg.OnOK());
        EXPECT_EQ(fOptions.m_setColumns, c.set);
        EXPECT_EQ(fOptions.m_columnIDs, c.columns);
    }
}

TEST_F(TableOptionsDialog, NoColumnsAsksAndNoKeepsTheDialogOpen) {
    fDlg.Initialize(fDialog, &fOptions);
    Control(T::kColumnTree).treeSelection.clear();
    // The refused OK has already written the empty list and its set flag to the record, so the
    // second pass confirms the same opening without a new Initialize.
    for (int answer : {-9, -8}) { // No, then Yes
        StScriptMessageBoxes boxes({answer});
        EXPECT_EQ(fDlg.OnOK(), answer == -8);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kYesNo);
        EXPECT_TRUE(fOptions.m_setColumns);
        EXPECT_TRUE(fOptions.m_columnIDs.empty());
    }
    // The empty tree holds the focus, where the user has to act.
    EXPECT_EQ(OSFocusedControl(fDialog), T::kColumnTree);
}
