// The math-constants editor's logic over the in-memory control store: the rows and their scrolling,
// adding and deleting, the fixed pi row, typed entries, the checks at OK, and the document's editor
// command through the launcher's working copy.

#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "dialogs/analysis/GEditMathConstantsDlg.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using D = GEditMathConstantsDlg;

// Only name, value, places and increment are set; units and the two editable flags keep the
// defaults of SMathConstant. The tests count on those defaults leaving a row open for editing, so
// a test that wants a fixed constant clears editable itself.
SMathConstant Constant(const std::wstring& name, double value = 1, int32_t places = 3, double increment = 1) {
    SMathConstant constant;
    constant.name = name;
    constant.value = value;
    constant.numPlaces = places;
    constant.increment = increment;
    return constant;
}

// Name and value both carry the list position, so Numbered(5) gives c0 to c4 with values 0 to 4. A
// shown name therefore tells at once which constant a row stands on, even after scrolling or
// deleting.
SMathConstantList Numbered(int count) {
    SMathConstantList list;
    for (int i = 0; i < count; ++i)
        list.push_back(Constant(L"c" + LongToString(i), i));
    return list;
}

// Builds the editor's controls in a store of its own.
SPlatformDialog* NewEditorStore() {
    // The caller owns the store and must hand it back to OSDeleteDialogStore, as both fixtures do
    // in their destructors.
    SPlatformDialog* dialog = OSNewDialogStore();
    for (const D::SRowIDs& row : D::kRows) {
        for (int32_t id : {row.name, row.value, row.units, row.increment})
            OSAddControl(dialog, id, EControlKind::kText);
        OSAddControl(dialog, row.places, EControlKind::kPopup);
        OSAddControl(dialog, row.editable, EControlKind::kTriState);
        OSAddControl(dialog, row.insertSymbol, EControlKind::kButton);
        OSAddControl(dialog, row.deleteButton, EControlKind::kButton);
    }
    // The add button and the scroll bar exist once for the whole window, so they are added outside
    // the loop over the rows.
    OSAddControl(dialog, D::kAddButton, EControlKind::kButton);
    OSAddControl(dialog, D::kScrollBar, EControlKind::kScrollBar);
    return dialog;
}

// Each test gets a fresh store, list and dialog. The dialog works on fList through a pointer, so a
// test drives a handler and then reads the result straight from fList, with no step in between to
// fetch it.
class MathConstantsDialog : public ::testing::Test {
protected:
    MathConstantsDialog() : fDialog(NewEditorStore()) {}
    ~MathConstantsDialog() override { OSDeleteDialogStore(fDialog); }
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    const D::SRowIDs& Row(int32_t r) { return D::kRows[static_cast<size_t>(r)]; }
    // The list is moved into the fixture before Initialize gets its address, so the dialog edits
    // storage that lasts as long as the test. A test may call this again to start over with
    // another list, as the loops over cases do.
    void Open(SMathConstantList list) {
        fList = std::move(list);
        fDlg.Initialize(fDialog, &fList);
    }
    // The user types into a field: it has the focus, then its handler runs.
    void Type(int32_t id, const std::wstring& text) {
        // Focus comes first because the edit handlers take a text only from the focused field. No
        // handler runs from here: the test has to call OnValueEdit, OnNameEdit or the like itself,
        // or the list stays as it was.
        OSSetFocus(fDialog, id);
        OSSetControlText(fDialog, id, text);
    }
    // Goes by the shown flag and not by the text, so a constant without a name still counts as an
    // empty string, while a hidden row is left out whatever its field holds.
    std::vector<std::wstring> ShownNames() {
        std::vector<std::wstring> names;
        for (const D::SRowIDs& row : D::kRows)
            if (Control(row.name).shown)
                names.push_back(Control(row.name).text);
        return names;
    }

    SPlatformDialog* fDialog;
    SMathConstantList fList;
    D fDlg;
};

} // namespace

TEST_F(MathConstantsDialog, AddingASixthConstantShowsTheScrollBarAndFocusesTheNewName) {
    // The window has five rows, so five constants just fit and the scroll bar stays hidden; the
    // sixth is the first that needs it.
    Open(Numbered(5));
    EXPECT_FALSE(Control(D::kScrollBar).shown);
    EXPECT_EQ(ShownNames(), (std::vector<std::wstring>{L"c0", L"c1", L"c2", L"c3", L"c4"}));
    // Ten entries stand for 0 to 9 decimal places, so the index of an entry is also its number of
    // places.
    for (const D::SRowIDs& row : D::kRows)
        EXPECT_EQ(Control(row.places).items.size(), 10u);

    fDlg.OnAddRow();
    ASSERT_EQ(fList.size(), 6u);
    // The reference holds only while the list is left alone, so nothing below may add or delete a
    // constant before its last use.
    const SMathConstant& added = fList.back();
    EXPECT_EQ(added.name, L"");
    EXPECT_EQ(added.value, 0);
    EXPECT_EQ(added.numPlaces, 3);
    EXPECT_EQ(added.increment, 1);
    EXPECT_TRUE(added.editable);
    EXPECT_TRUE(Control(D::kScrollBar).shown);
    // The maximum is the last index, 6 - 1 = 5, and a page is the five rows. The furthest position
    // that still fills the window is then 6 - 5 = 1, which is where adding leaves the view.
    EXPECT_EQ(Control(D::kScrollBar).scrollMaximum, 5);
    EXPECT_EQ(Control(D::kScrollBar).scrollPage, 5);
    EXPECT_EQ(Control(D::kScrollBar).scrollPosition, 1);
    EXPECT_EQ(fDlg.GetFirstShown(), 1);
    EXPECT_EQ(ShownNames(), (std::vector<std::wstring>{L"c1", L"c2", L"c3", L"c4", L""}));
    // The new constant has index 5 and the view starts at 1, so it sits in row 5 - 1 = 4. Focusing
    // by list index instead of by row would miss it.
    EXPECT_EQ(OSFocusedControl(fDialog), Row(4).name);
    EXPECT_EQ(Control(Row(4).value).text, L"0.000");

    // The help call leaves its topic number in the store layer, and the page is looked up from
    // that number, so a change to either the number or the page table shows up here.
    fDlg.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 114u);
    EXPECT_STREQ(GetHelpTopicPage(OSLastHelpTopic()), L"UserParameters.html");
}

TEST_F(MathConstantsDialog, ScrollingAndDeletingKeepTheRowsOnTheirConstants) {
    Open(Numbered(7));
    Type(Row(0).units, L"kg"); // a row's entry is kept when the view moves
    fDlg.OnUnitsEdit(0);
    // The store only records the position; the rows follow when OnScroll reads it. With seven
    // constants, 7 - 5 = 2 is the last position that fills the window.
    OSSetScrollPosition(fDialog, D::kScrollBar, 2);
    fDlg.OnScroll();
    EXPECT_EQ(ShownNames(), (std::vector<std::wstring>{L"c2", L"c3", L"c4", L"c5", L"c6"}));
    // The entry was made while row 0 stood on constant 0. After the scroll row 0 stands on c2, so
    // the units must be found at index 0 and not at index 2.
    EXPECT_EQ(fList[0].units, L"kg");

    // Deleting at the end pulls the view back by one row.
    fDlg.OnDeleteRow(1);
    // Row 1 with the view at 2 is index 3, so c3 goes. Six constants remain, the furthest start is
    // 6 - 5 = 1, and the view drops from 2 to 1 to keep every row filled.
    EXPECT_EQ(fDlg.GetFirstShown(), 1);
    EXPECT_EQ(ShownNames(), (std::vector<std::wstring>{L"c1", L"c2", L"c4", L"c5", L"c6"}));
    EXPECT_EQ(Control(D::kScrollBar).scrollMaximum, 5);
    EXPECT_TRUE(Control(D::kScrollBar).shown);
    // Row 0 with the view at 1 is index 1, so c1 goes and not c0. The five that remain fit the
    // window, which brings the view back to 0 and hides the scroll bar.
    fDlg.OnDeleteRow(0);
    EXPECT_EQ(fDlg.GetFirstShown(), 0);
    EXPECT_FALSE(Control(D::kScrollBar).shown);
    EXPECT_EQ(ShownNames(), (std::vector<std::wstring>{L"c0", L"c2", L"c4", L"c5", L"c6"}));

    // Rows past the list are hidden; deleting down to three leaves two empty rows.
    fDlg.OnDeleteRow(4);
    // The rows are deleted from the bottom up: row 4 is empty after the first deletion, so the
    // second has to name row 3.
    fDlg.OnDeleteRow(3);
    EXPECT_EQ(ShownNames(), (std::vector<std::wstring>{L"c0", L"c2", L"c4"}));
    for (int32_t id :
         {Row(3).value, Row(3).places, Row(3).deleteButton, Row(3).editable, Row(3).insertSymbol})
        EXPECT_FALSE(Control(id).shown);
}

TEST_F(MathConstantsDialog, WhatEachRowOffersFollowsItsConstant) {
    // The name comes from the string resources, the same key the product uses for the built-in
    // constant, so the test does not depend on how the symbol is spelled.
    SMathConstant pi = Constant(GetStringByKey(L"IDSX_PI"), std::acos(-1.0));
    pi.editable = false;
    // This constant is as uneditable as pi but can still be deleted, which shows that a cleared
    // editable flag alone does not take away the delete button.
    SMathConstant fixed = Constant(L"g", 9.8);
    fixed.editable = false;
    // Only the units are closed here; name, value and increment stay open. The two flags work
    // separately.
    SMathConstant distance = Constant(L"d1", 0.05);
    distance.unitsEditable = false;
    SMathConstant laterPi = pi; // only the first constant can be the built-in one
    laterPi.editable = true;
    Open({pi, fixed, distance, Constant(L"k"), laterPi});
    // Each flag covers a group of controls: removable the delete button and the editable box,
    // entries the name, value and increment, units the units field and its symbol button.
    struct {
        int32_t row;
        bool removable, entries, units;
    } const cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, true, true, false},
        {3, true, true, true},    {4, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const D::SRowIDs& row = Row(c.row);
        EXPECT_EQ(Control(row.deleteButton).shown, c.removable);
        EXPECT_EQ(Control(row.editable).shown, c.removable);
        EXPECT_EQ(Control(row.name).enabled, c.entries);
        EXPECT_EQ(Control(row.value).enabled, c.entries);
        EXPECT_EQ(Control(row.increment).enabled, c.entries);
        EXPECT_EQ(Control(row.units).enabled, c.units);
        EXPECT_EQ(Control(row.insertSymbol).enabled, c.units);
        // The places popup stays usable in every row, pi included, because it changes how a value
        // is shown and not the value.
        EXPECT_TRUE(Control(row.places).shown);
        EXPECT_TRUE(Control(row.places).enabled);
    }
    // Pi at the default three places is rounded for display, from 3.14159 to 3.142.
    EXPECT_EQ(Control(Row(0).value).text, L"3.142");

    // Unchecking a box closes its row at once.
    OSSetCheckState(fDialog, Row(3).editable, false);
    // The handler reads the state from the box, so the check state has to be set before the call.
    // The constant's flag and the enabled state of the fields both change in this one call.
    fDlg.OnEditableCheck(3);
    EXPECT_FALSE(fList[3].editable);
    EXPECT_FALSE(Control(Row(3).name).enabled);
}

TEST_F(MathConstantsDialog, TypedEntriesCountOnlyFromTheFocusedFieldAndOnlyAsWholeNumbers) {
    // The value 2.5 and the increment 0.5 differ from every number typed below, so a text that was
    // ignored can be told from one that was taken.
    Open({Constant(L"a", 2.5, 3, 0.5)});
    struct {
        const wchar_t* text;
        double value;
    } const cases[] = {{L"12abc", 2.5}, {L"abc", 2.5},  {L"", 2.5},
                       {L"inf", 2.5},   {L"1e3", 1000}, {L"-0.25", -0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        // Both numbers are put back directly in the list before each text, since an accepted text
        // such as 1e3 would otherwise be the starting point of the next case.
        fList[0].value = 2.5;
        fList[0].increment = 0.5;
        Type(Row(0).value, c.text);
        fDlg.OnValueEdit(0);
        EXPECT_EQ(fList[0].value, c.value);
        Type(Row(0).increment, c.text);
        fDlg.OnIncrementEdit(0);
        // An expected value of 2.5 marks a refused text, and the increment then keeps its own 0.5.
        // Otherwise both fields take the same number: -0.25 is accepted even as an increment at
        // this stage, because the range is checked only at OK.
        EXPECT_EQ(fList[0].increment, c.value == 2.5 ? 0.5 : c.value);
    }
    // Texts the dialog writes itself (no focus) do not feed back.
    OSSetFocus(fDialog, D::kAddButton);
    // Focus is on the add button, so these texts look like ones the dialog wrote. If the handlers
    // took them, a rounded display text could overwrite the full number in the list.
    OSSetControlText(fDialog, Row(0).name, L"b");
    OSSetControlText(fDialog, Row(0).value, L"7");
    fDlg.OnNameEdit(0);
    fDlg.OnValueEdit(0);
    EXPECT_EQ(fList[0].name, L"a");
    // This is what the last case of the loop left behind, so the 7 in the field was not taken.
    EXPECT_EQ(fList[0].value, -0.25);
    // The same text counts once the field has the focus, which shows that the focus made the
    // difference above and not the text.
    Type(Row(0).name, L"b");
    fDlg.OnNameEdit(0);
    EXPECT_EQ(fList[0].name, L"b");
}

TEST_F(MathConstantsDialog, ChangingThePlacesShowsValueAndIncrementAgainWithoutRoundingThem) {
    // The popup ends at 9 places, so 14 cannot be chosen there and has to survive as a stored
    // number.
    SMathConstant wide = Constant(L"w", 1.23456, 14, 0.25); // a document's places past the popup
    Open({Constant(L"a", 2.5, 3, 0.26), wide});
    EXPECT_EQ(Control(Row(0).value).text, L"2.500");
    EXPECT_EQ(Control(Row(0).increment).text, L"0.260");
    // The popup shows its last entry for 14 places and the value is written with nine decimals,
    // while the constant itself still says 14.
    EXPECT_EQ(Control(Row(1).places).popupIndex, 9);
    EXPECT_EQ(Control(Row(1).value).text, L"1.234560000");

    OSSetPopupIndex(fDialog, Row(0).places, 1);
    // The handler gets no row, so it has to look at every popup. Row 1 then shows index 9 for a
    // stored 14, and copying the index blindly would cut the constant to 9 places.
    fDlg.OnPlacesCombo();
    EXPECT_EQ(fList[0].numPlaces, 1);
    EXPECT_EQ(Control(Row(0).value).text, L"2.5");
    // 0.26 at one place reads 0.3. From here on the text and the stored increment differ, which is
    // the state the checks at OK below start from.
    EXPECT_EQ(Control(Row(0).increment).text, L"0.3");
    EXPECT_EQ(fList[1].numPlaces, 14); // an untouched popup keeps the stored places
    OSSetPopupIndex(fDialog, Row(1).places, -1);
    fDlg.OnPlacesCombo();
    EXPECT_EQ(fList[1].numPlaces, 14); // and so does one with no entry chosen

    // The increment shown rounded stays what it was until the user types another.
    ASSERT_TRUE(fDlg.OnOK());
    EXPECT_EQ(fList[0].increment, 0.26);
    EXPECT_EQ(fList[0].value, 2.5);
    // Neither the focus nor OnIncrementEdit is involved here, so OnOK itself has to notice that
    // the text is no longer the one shown and take 0.5 from it.
    OSSetControlText(fDialog, Row(0).increment, L"0.5");
    ASSERT_TRUE(fDlg.OnOK());
    EXPECT_EQ(fList[0].increment, 0.5);
}

TEST_F(MathConstantsDialog, NamesBeginWithALetterAndZNeedsAnotherLetter) {
    // The first character is a letter, and the rest are letters, digits or underscores. A small z
    // needs another letter somewhere after it, so z_a passes while z9 and z_1 do not; a capital Z
    // has no such rule. An empty name passes here because OK refuses it with a message of its own.
    struct {
        const wchar_t* name;
        bool valid;
    } const cases[] = {
        {L"theta", true}, {L"x_1", true},  {L"zeta", true}, {L"z_a", true}, {L"Z1", true},
        {L"", true},      {L"1x", false},  {L"a-b", false}, {L"z", false},  {L"z9", false},
        {L"z_1", false},  {L"a b", false}, {L"_a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D::IsValidConstantName(c.name), c.valid)
            << std::string(c.name, c.name + std::wcslen(c.name));
}

TEST_F(MathConstantsDialog, OKShowsTheFirstRefusalsMessagesAndFocusesItsField) {
    // A value or increment of NaN stands for a field that holds no number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Builds the expected message the way a message with a name in it is formed: the placeholder
    // has its own resource key and is replaced by the name. Comparing whole messages then also
    // catches a placeholder left standing.
    const auto bad = [](const wchar_t* key, const wchar_t* subKey, const std::wstring& name) {
        return ReplaceAllInString(GetStringByKey(key), GetStringByKey(subKey), name);
    };
    const std::wstring empty = GetStringByKey(L"IDSX_CONSTANT_NAME_CANNOT_BE_EMPTY");
    // The messages call a row a constant, as the window does.
    for (const wchar_t* key :
         {L"IDSX_CONSTANT_NAME_CANNOT_BE_EMPTY", L"IDSX_CONSTANT_NAME_BAD", L"IDSX_CONSTANT_DUPLICATE_NAME"})
        EXPECT_NE(GetStringByKey(key).find(L"constant"), std::wstring::npos) << WideToUTF8String(key);
    // A value's or an increment's message names the constant it belongs to and what the field takes.
    const std::wstring value = L"The value of the constant \"a\" takes a number from -1E+99 to 1E+99.";
    const std::wstring increment =
        L"The increment of the constant \"a\" takes a number above 0 and up to 1E+99.";
    const std::wstring unnamedIncrement =
        L"The increment of the constant without a name takes a number above 0 and up to 1E+99.";
    // The name z breaks the naming rule, but the row is closed for entry, so the message has to
    // appear without any field to send the user to.
    SMathConstant fixedBad = Constant(L"z");
    fixedBad.editable = false;
    struct Case {
        const char* what;
        SMathConstantList list;
        std::vector<std::wstring> messages;
        int32_t first; // the first constant shown afterwards
        int32_t focus; // the row whose field takes the focus, -1 none (it stays on the add button)
        // A pointer to a member of SRowIDs names the kind of field without fixing the row, so it
        // can be combined with the focus row later. Most cases are about names, hence the default.
        int32_t D::SRowIDs::*field = &D::SRowIDs::name;
    };
    // The checks stop after the first constant at fault, not after the first fault. An empty name
    // with an increment of 0 gives two messages for one constant and focuses the name, while a bad
    // name followed by an empty one in the next constant gives only the first message.
    const Case cases[] = {
        {"all good", {Constant(L"a"), Constant(L"b")}, {}, 0, -1},
        {"a bad name",
         {Constant(L"a"), Constant(L"1x")},
         {bad(L"IDSX_CONSTANT_NAME_BAD", L"IDSX_CONSTANT_NAME_BAD_SUB", L"1x")},
         0,
         1},
        {"an empty name", {Constant(L"")}, {empty}, 0, 0},
        {"an empty name and no step", {Constant(L"", 1, 3, 0)}, {empty, unnamedIncrement}, 0, 0},
        {"no value", {Constant(L"a", nan)}, {value}, 0, 0, &D::SRowIDs::value},
        {"an increment of 0", {Constant(L"a", 1, 3, 0)}, {increment}, 0, 0, &D::SRowIDs::increment},
        {"an increment of -1", {Constant(L"a", 1, 3, -1)}, {increment}, 0, 0, &D::SRowIDs::increment},
        {"no increment, told once", {Constant(L"a", 1, 3, nan)}, {increment}, 0, 0, &D::SRowIDs::increment},
        {"an increment of 1e308", {Constant(L"a", 1, 3, 1e308)}, {increment}, 0, 0, &D::SRowIDs::increment},
        {"the first refusal only",
         {Constant(L"1x"), Constant(L"")},
         {bad(L"IDSX_CONSTANT_NAME_BAD", L"IDSX_CONSTANT_NAME_BAD_SUB", L"1x")},
         0,
         0},
        {"a repeated name: the later one",
         {Constant(L"k"), Constant(L"m"), Constant(L"k")},
         {bad(L"IDSX_CONSTANT_DUPLICATE_NAME", L"IDSX_CONSTANT_DUPLICATE_NAME_SUB", L"k")},
         0,
         2},
        {"names differ in case", {Constant(L"k"), Constant(L"K")}, {}, 0, -1},
        {"scrolled into view",
         [] {
             // The refused constant becomes the top row: index 7 gives a first shown of 7 and a
             // focus in row 0, although scrolling with eight constants would normally end at 8 - 5
             // = 3.
             SMathConstantList l = Numbered(8);
             l[7].name = L"z";
             return l;
         }(),
         {bad(L"IDSX_CONSTANT_NAME_BAD", L"IDSX_CONSTANT_NAME_BAD_SUB", L"z")},
         7,
         0},
        {"not editable: no focus",
         {Constant(L"a"), fixedBad},
         {bad(L"IDSX_CONSTANT_NAME_BAD", L"IDSX_CONSTANT_NAME_BAD_SUB", L"z")},
         0,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.list);
        // A known starting focus lets the cases with -1 prove that the focus was left alone.
        OSSetFocus(fDialog, D::kAddButton);
        // Declared inside the loop, so each case collects its own messages and none carry over to
        // the next.
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fDlg.OnOK(), c.messages.empty());
        std::vector<std::wstring> shown;
        for (const SMessageBoxRequest& request : boxes.Requests())
            shown.push_back(request.message);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(fDlg.GetFirstShown(), c.first);
        if (c.focus < 0) {
            EXPECT_EQ(OSFocusedControl(fDialog), D::kAddButton);
        } else {
            // Picks the control ID out of the row through the member pointer; for some cases this
            // is the value or the increment field.
            const int32_t name = Row(c.focus).*c.field;
            EXPECT_EQ(OSFocusedControl(fDialog), name);
            // The whole text is selected, from 0 to its length, so that typing at once replaces
            // the refused entry.
            EXPECT_EQ(Control(name).selectionStart, 0);
            EXPECT_EQ(Control(name).selectionEnd, static_cast<int32_t>(Control(name).text.size()));
        }
    }
}

// A value typed into a new row is taken as typed when it is a number within the magnitudes a
// calculation keeps (1e99); any other text is refused at OK with the window open on the value, never
// stored as the 0 the row started with or kept at 1e99.
TEST_F(MathConstantsDialog, AValueTypedIsTakenAsTypedOrRefusedOnItsField) {
    // Whatever was typed, the message names the constant and the numbers its value takes.
    const std::wstring refused = L"The value of the constant \"b\" takes a number from -1E+99 to 1E+99.";
    // The limit is 1e99, inclusive: 1e99 is taken, while -1e100 and 1e308 are refused although a
    // double can hold them. 1e400 is beyond a double altogether. Tiny numbers are fine, so 1e-300
    // is taken and not turned into 0.
    const struct {
        const wchar_t* text;
        bool taken;
        double value;
    } cases[] = {{L"abc", false, 0},    {L"", false, 0},       {L"nan", false, 0},
                 {L"1e400", false, 0},  {L"-2.5", true, -2.5}, {L"1e308", false, 0},
                 {L"-1e100", false, 0}, {L"1e99", true, 1e99}, {L"1e-300", true, 1e-300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        Open({Constant(L"a")});
        fDlg.OnAddRow();
        // No name handler is called, so the dialog has to pick the name up from the field by the
        // time OK checks the list; the refusal below names b and not an empty name.
        OSSetControlText(fDialog, Row(1).name, L"b");
        Type(Row(1).value, c.text);
        // For a text that is no number this call leaves the constant's value alone, so OK has to
        // judge the text in the field. Looking only at the list, it would find the starting 0 and
        // accept it.
        fDlg.OnValueEdit(1);
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fDlg.OnOK(), c.taken);
        if (c.taken) {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(fList[1].value, c.value);
        } else {
            // Asserted and not just expected, because front() on an empty list of requests would
            // be undefined.
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests().front().message, refused);
            EXPECT_EQ(OSFocusedControl(fDialog), Row(1).value);
        }
    }
}

TEST_F(MathConstantsDialog, TheInsertSymbolButtonInsertsIntoItsRowsUnits) {
    Open({Constant(L"a"), Constant(L"b")});
    OSSetControlText(fDialog, Row(1).units, L"k");
    // Equal start and end make a caret without a selection. At 1 it stands after the k, so the
    // symbol is added and replaces nothing.
    Control(Row(1).units).selectionStart = Control(Row(1).units).selectionEnd = 1;
    fDlg.SetupInsertSymbolPopup(Row(1).insertSymbol, 0, 0, Row(1).units);
    EXPECT_EQ(OSLastFloatingMenu(fDialog).targetID, Row(1).units);
    // The index counts from 0 and the resource keys from 1, so index 3 belongs to the key ending
    // in 04.
    fDlg.OnInsertSymbol(Row(1).units, 3); // the fourth symbol
    // Inserting changes the field; this call then carries the text into the list, as it would
    // after typing.
    fDlg.OnUnitsEdit(1);
    EXPECT_EQ(fList[1].units, L"k" + GetStringByKey(L"IDSX_INSERT_SYMBOL04"));
}

// ---- The document's editor command, through the launcher.

namespace {

// Runs the editor as the application does, from the document's command to the undo list. The store
// is built once per test and reused, with a new dialog object initialized on it for each case.
class DocumentConstantsEditor : public ::testing::Test {
protected:
    DocumentConstantsEditor() : fDialog(NewEditorStore()) {
        DeliverAllPendingMessages();
        // The document already holds one constant of its own, so g lands at index 1. That is why
        // the cases edit row 1 and expect a count of 2.
        fApp.GetDocument()->AddMathConstant(L"g", 9.8, 0.1, L"m/s²");
        // A copy, so it keeps the starting list whatever the cases do to the document.
        fInitial = fApp.GetDocument()->GetMathConstants();
    }
    ~DocumentConstantsEditor() override { OSDeleteDialogStore(fDialog); }

    GApplicationBrain fApp;
    SPlatformDialog* fDialog;
    SMathConstantList fInitial;
};

} // namespace

TEST_F(DocumentConstantsEditor, OnlyAnAcceptedOKReachesTheDocument) {
    using Play = void (*)(SPlatformDialog*, D&);
    struct {
        const char* what;
        // A plain function pointer accepts only lambdas that capture nothing, so each play gets
        // the store and the dialog as arguments.
        Play play;
        bool pressOK; // else Cancel
        bool accepted;
        double g;
        size_t count;
    } const cases[] = {
        {"a new value, OK",
         [](SPlatformDialog* d, D& dlg) {
             OSSetFocus(d, D::kRows[1].value);
             OSSetControlText(d, D::kRows[1].value, L"9.81");
             dlg.OnValueEdit(1);
         },
         true, true, 9.81, 2},
        {"a new value, Cancel",
         [](SPlatformDialog* d, D& dlg) {
             OSSetFocus(d, D::kRows[1].value);
             OSSetControlText(d, D::kRows[1].value, L"1");
             dlg.OnValueEdit(1);
             // Cancel has to drop a changed value and an added row alike; the expected 9.8 and
             // count of 2 check one each.
             dlg.OnAddRow();
         },
         false, false, 9.8, 2},
        {"12abc typed, OK", // not a number: refused with a word, then cancelled; the value stays
         [](SPlatformDialog* d, D& dlg) {
             OSSetFocus(d, D::kRows[1].value);
             OSSetControlText(d, D::kRows[1].value, L"12abc");
             dlg.OnValueEdit(1);
         },
         true, false, 9.8, 2},
        {"a row added without a name, OK refused and then cancelled",
         [](SPlatformDialog*, D& dlg) { dlg.OnAddRow(); }, true, false, 9.8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same constants. The undo list is cleared after this and not
        // before, so that putting the constants back cannot count as a step of the case.
        fApp.GetDocument()->SetMathConstants(fInitial);
        fApp.ClearUndoAndRedo();
        StScriptMessageBoxes boxes;
        // Stands in for the window the launcher would open: it plays the user's actions and
        // returns whether the dialog was accepted. The record arrives as a pointer to the list to
        // edit, and any_cast throws if its type ever changes.
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            EXPECT_EQ(name, "OSEditMathConstantsDialog");
            D dlg;
            dlg.Initialize(fDialog, std::any_cast<SMathConstantList*>(record));
            c.play(fDialog, dlg);
            // A refused OK keeps the dialog open; the user then cancels.
            return c.pressOK && dlg.OnOK();
        });
        // The command has run to its end when this returns, dialog included, so the document can
        // be read straight away.
        fApp.GetDocument()->Message(kMsgDocEditMathConstants, nullptr);
        const SMathConstantList& constants = fApp.GetDocument()->GetMathConstants();
        // Asserted first because the next line reads index 1.
        ASSERT_EQ(constants.size(), c.count);
        EXPECT_EQ(constants[1].value, c.g);
        // An accepted edit is one undo step however much it changed, and a cancelled one leaves
        // none.
        EXPECT_EQ(fApp.GetUndoCount(), c.accepted ? 1u : 0u);
        // A message is due only where OK was pressed and refused; Cancel skips OnOK and so asks
        // nothing.
        EXPECT_EQ(boxes.Requests().size(), c.pressOK && !c.accepted ? 1u : 0u);
    }
}
