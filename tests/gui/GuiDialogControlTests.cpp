// The dialog base's further controls under Xvfb: check and radio buttons, list views, scroll bars,
// progress bars, colour and font buttons, column trees, text-view selections and the dialog window.
// The handlers of the test dialog hear none of the program's own changes.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "core/GXPlatformDlg.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxentrytext.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/label.h>
#include <gtkmm/liststore.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scrollbar.h>
#include <gtkmm/textview.h>
#include <gtkmm/treeview.h>

#include <cmath>
#include <limits>

namespace {

// The ids run on from 1, so kComboEntry is 13. kMissing is given to no control, and the tests use
// it to ask for an id the dialog does not hold.
enum {
    kCheck = 1,
    kRadioA,
    kRadioB,
    kList,
    kCombo,
    kScroll,
    kProgress,
    kColor,
    kFont,
    kTree,
    kText,
    kLabel,
    kComboEntry,
    kMissing = 99
};

class ListColumns : public Gtk::TreeModelColumnRecord {
public:
    // The column member is built before this body runs, so add() registers a finished column. The
    // record must be filled before ListStore::create reads it for the store's column types.
    ListColumns() { add(text); }
    Gtk::TreeModelColumn<Glib::ustring> text;
};

// Holds one control of each kind under test, and counts each change signal that arrives while the
// dialog is not suppressing events. hiddenRadio belongs to the radio group but is neither packed
// nor given an id, so the tests reach it only as a member.
class ControlsDialog : public LXDialog {
public:
    // Each radio button joins the group as it is constructed, so radioA, the first in, is the one
    // GTK starts as active.
    ControlsDialog() : radioA(group, "A"), radioB(group, "B"), hiddenRadio(group, "none") {
        list.set_model(Gtk::ListStore::create(listColumns));
        list.append_column("", listColumns.text);
        Gtk::Box* box = get_vbox();
        // Packing puts the widgets inside the window, which the later show_all() and focus calls
        // depend on. hiddenRadio is left out, so no visible button is on while it is active.
        for (Gtk::Widget* widget :
             std::initializer_list<Gtk::Widget*>{&check, &radioA, &radioB, &list, &combo, &scroll, &progress,
                                                 &color, &font, &tree, &text, &label, &comboEntry})
            box->pack_start(*widget);
        // Pairs each id with its widget. The OS functions are given only the dialog's handle and
        // an id, so a widget missing here would be unknown to them.
        const std::pair<int32_t, Gtk::Widget*> controls[] = {{kCheck, &check},
                                                             {kRadioA, &radioA},
                                                             {kRadioB, &radioB},
                                                             {kList, &list},
                                                             {kCombo, &combo},
                                                             {kScroll, &scroll},
                                                             {kProgress, &progress},
                                                             {kColor, &color},
                                                             {kFont, &font},
                                                             {kTree, &tree},
                                                             {kText, &text},
                                                             {kLabel, &label},
                                                             {kComboEntry, &comboEntry}};
        for (const auto& control : controls)
            AddControl(control.first, control.second);
        // The casts give the braced list one element type, without which the loop could not deduce
        // it. Both radio buttons are connected because turning one on also toggles the other if it
        // was active.
        for (Gtk::ToggleButton* toggle :
             {static_cast<Gtk::ToggleButton*>(&check), static_cast<Gtk::ToggleButton*>(&radioA),
              static_cast<Gtk::ToggleButton*>(&radioB)})
            toggle->signal_toggled().connect([this] { Heard(); });
        list.get_selection()->signal_changed().connect([this] { Heard(); });
        combo.signal_changed().connect([this] { Heard(); });
        scroll.get_adjustment()->signal_value_changed().connect([this] { Heard(); });
        // The column tree is a container around a Gtk::TreeView. The cast to a reference throws
        // std::bad_cast if the child is of another type, so a changed layout of the widget stops
        // the test at once.
        dynamic_cast<Gtk::TreeView&>(*tree.get_child()).get_selection()->signal_changed().connect([this] {
            Heard();
        });
    }
    // A GTK radio group keeps one member active, so a visible button cannot simply be switched
    // off. Activating the hidden member makes GTK release the visible one. The id is ignored
    // because the dialog has a single group.
    void SetDummyRadioButton(int32_t) override { hiddenRadio.set_active(true); }
    // A signal counts only when it comes outside the dialog's suppression. A setter that changes a
    // control without suppressing events therefore leaves heard above 0, and TearDown fails.
    void Heard() {
        if (!IsSuppressingEvents())
            ++heard;
    }

    Gtk::CheckButton check;
    // Declared ahead of the radio buttons because members are constructed in declaration order and
    // each button's constructor takes the group.
    Gtk::RadioButton::Group group;
    Gtk::RadioButton radioA;
    Gtk::RadioButton radioB;
    Gtk::RadioButton hiddenRadio;
    ListColumns listColumns;
    Gtk::TreeView list;
    Gtk::ComboBoxText combo;
    Gtk::VScrollbar scroll;
    Gtk::ProgressBar progress;
    LXWidgetColorButton color;
    LXWidgetFontButton font;
    LXWidgetTree tree;
    Gtk::TextView text;
    Gtk::Label label;
    Gtk::ComboBoxEntryText comboEntry;
    int heard = 0;
};

class DialogControlsTest : public testing::Test {
protected:
    // GTK has to be started before the first widget is made, and the main window has to exist
    // before the dialog. The handle comes last, as it is taken from the finished dialog.
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>(); // a modal dialog sits over the main window
        dialog = std::make_unique<ControlsDialog>();
        handle = dialog->GetHandle();
    }
    // Runs after each test of this fixture, so each of them also checks that its setters stayed
    // silent, whatever else it asserts.
    void TearDown() override { EXPECT_EQ(dialog->heard, 0) << "the program's own changes are not heard"; }
    // Declared before the dialog so that it is destroyed after it, members being destroyed in
    // reverse order.
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<ControlsDialog> dialog;
    // Borrowed from the dialog and usable only while the dialog lives; the fixture does not
    // release it.
    SPlatformDialog* handle = nullptr;
};

TEST_F(DialogControlsTest, CheckAndRadioButtons) {
    OSSetCheckState(handle, kCheck, true);
    EXPECT_TRUE(OSGetCheckState(handle, kCheck));
    OSSetCheckState(handle, kRadioA, true);
    EXPECT_TRUE(OSGetCheckState(handle, kRadioA));
    // Switching off the member that is on leaves no visible member on.
    OSSetCheckState(handle, kRadioA, false);
    EXPECT_FALSE(OSGetCheckState(handle, kRadioA));
    EXPECT_FALSE(OSGetCheckState(handle, kRadioB));
    EXPECT_TRUE(dialog->hiddenRadio.get_active());
    // Turning on a visible member takes the group back from the hidden one, so the hidden button
    // must not stay active.
    OSSetCheckState(handle, kRadioB, true);
    EXPECT_TRUE(OSGetCheckState(handle, kRadioB));
    EXPECT_FALSE(dialog->hiddenRadio.get_active());
    OSSetCheckState(handle, kLabel, true); // another kind: nothing
    EXPECT_FALSE(OSGetCheckState(handle, kLabel));
}

TEST_F(DialogControlsTest, ListViewItemsAndSelections) {
    // With index -1 the text picks the row. "a" stands at 0 and 2: the list view ends on 2, while
    // the pop-up below, given the same items, stops at 0. Code that moves between the two kinds
    // must not assume the same match.
    OSSetPopupItems(handle, kList, {L"a", L"b", L"a"}, L"a", -1);
    EXPECT_EQ(OSGetPopupIndex(handle, kList), 2) << "the last row of the text";
    OSSetPopupItems(handle, kCombo, {L"a", L"b", L"a"}, L"a", -1);
    EXPECT_EQ(OSGetPopupIndex(handle, kCombo), 0) << "the first item of the text";

    // The text is empty here, so the index decides and row 1, "y", is selected. The 7 preset in
    // rows shows that the reading replaces the vector's contents and does not add to them.
    OSSetPopupItems(handle, kList, {L"x", L"y", L"z"}, L"", 1);
    std::vector<int32_t> rows{7};
    OSGetListSelection(handle, kList, rows);
    EXPECT_EQ(rows, std::vector<int32_t>{1});
    // Appending keeps the three rows already there, so "w" becomes row 3 and the model holds four.
    OSAppendPopupItems(handle, kList, {L"w"}, L"w", -1);
    EXPECT_EQ(OSGetPopupIndex(handle, kList), 3);
    EXPECT_EQ(dialog->list.get_model()->children().size(), 4u);
    OSSetPopupIndex(handle, kList, 0);
    EXPECT_EQ(OSGetPopupIndex(handle, kList), 0);

    // Index 0 is asked for, but an empty list has no such row; the call must accept this and leave
    // nothing selected.
    OSSetPopupItems(handle, kList, {}, L"", 0);
    EXPECT_EQ(dialog->list.get_model()->children().size(), 0u);
    EXPECT_EQ(OSGetPopupIndex(handle, kList), -1) << "no row selected";

    OSSetPopupIndex(handle, kCombo, 1);
    EXPECT_EQ(OSGetPopupIndex(handle, kCombo), 1);
    OSSetPopupIndex(handle, kCombo, -1);
    EXPECT_EQ(OSGetPopupIndex(handle, kCombo), -1);
    // The pop-up still holds "a", "b", "a", so the appended "c" is item 3, the index passed with
    // it.
    OSAppendPopupItems(handle, kCombo, {L"c"}, L"", 3);
    EXPECT_EQ(dialog->combo.get_active_text(), "c");

    // The colour items take the place of the texts: index 1 was "b" before and now reads as the
    // name of colour -1.
    OSSetColorPopupItems(handle, kCombo, {0, -1});
    std::wstring text;
    OSSetPopupIndex(handle, kCombo, 1);
    OSGetControlText(handle, kCombo, text);
    EXPECT_EQ(text, GetStandardColorName(-1));

    rows = {7};
    OSGetListSelection(handle, kCombo, rows);
    EXPECT_EQ(rows, std::vector<int32_t>{7}) << "not a list view: left as preset";
}

TEST_F(DialogControlsTest, ScrollBarsTakeAnInclusiveRange) {
    // The range includes its last value, whereas a GTK adjustment's upper bound lies one past it.
    // So 0 to 99 is stored with an upper of 100, and reading it back must take the 1 off again.
    OSSetScrollRange(handle, kScroll, 0, 99, 10);
    EXPECT_EQ(dialog->scroll.get_adjustment()->get_upper(), 100.0);
    int32_t minimum = -1;
    int32_t maximum = -1;
    int32_t page = -1;
    OSGetScrollRange(handle, kScroll, &minimum, &maximum, &page);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 99);
    EXPECT_EQ(page, 10);
    // The position is the start of the visible page, so the highest one is upper minus page: 100 -
    // 10 = 90. Asking for 95 gives 90.
    OSSetScrollPosition(handle, kScroll, 95);
    EXPECT_EQ(OSGetScrollPosition(handle, kScroll), 90);
    OSSetScrollPosition(handle, kScroll, -5);
    EXPECT_EQ(OSGetScrollPosition(handle, kScroll), 0) << "GTK keeps the start";

    // A page larger than the range leaves the start as the only position.
    OSSetScrollRange(handle, kScroll, 0, 4, 8);
    EXPECT_EQ(OSGetScrollPosition(handle, kScroll), 0);

    // A label has no range, so the preset 7s must survive. The null page pointer shows that a
    // caller may leave out a value it does not want.
    minimum = maximum = 7;
    OSGetScrollRange(handle, kLabel, &minimum, &maximum, nullptr);
    EXPECT_EQ(minimum, 7);
    EXPECT_EQ(maximum, 7);
}

TEST_F(DialogControlsTest, ProgressBarsShowAClampedFraction) {
    const struct {
        double fraction;
        double shown;
    } cases[] = {{0.25, 0.25}, {1.5, 1.0}, {-0.2, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    // Exact comparison of doubles is sound here: 0.25, 1.0 and 0.0 all have exact binary forms.
    // NaN is listed on its own because every ordered comparison with it is false, so a plain range
    // test does not catch it.
    for (const auto& c : cases) {
        OSSetProgressBarFraction(handle, kProgress, c.fraction);
        EXPECT_EQ(dialog->progress.get_fraction(), c.shown) << c.fraction;
    }
}

TEST_F(DialogControlsTest, ColourButtonsHoldTheWholeRecord) {
    // The values are above 255 on purpose. Cut to eight bits, the blue of 300 would come back as
    // 44.
    GXColor color(100, 200, 300);
    color.alpha = 1234;
    color.standardIndex = -1;
    OSSetColorButtonColor(handle, kColor, color);
    GXColor read;
    EXPECT_EQ(OSGetColorButtonColor(handle, kColor, &read), 1);
    EXPECT_EQ(read.blue, 300);
    EXPECT_EQ(read.alpha, 1234);
    EXPECT_EQ(read.standardIndex, -1);
    // For a control of another kind, and for an unknown id, the result is 0 and the caller's
    // colour stays as it was, so callers can preset a default.
    GXColor untouched(1, 2, 3);
    EXPECT_EQ(OSGetColorButtonColor(handle, kLabel, &untouched), 0);
    EXPECT_EQ(OSGetColorButtonColor(handle, kMissing, &untouched), 0);
    EXPECT_EQ(untouched.red, 1);
}

TEST_F(DialogControlsTest, FontButtonsCarryTheFontInTheirName) {
    SFontButtonFont font;
    font.family = L"DejaVu Sans";
    // A size of 0 asks for no particular size; the name then ends in 10, and 10 is also what is
    // read back.
    font.size = 0;
    font.bold = true;
    OSSetFontButtonFont(handle, kFont, font);
    // The style word comes from the string resources, so the expected name follows the language in
    // use. No blank is put between family and word here; the spacing is whatever the resource
    // string carries.
    EXPECT_EQ(dialog->font.get_font_name(),
              "DejaVu Sans" + WideToUTF8String(GetStringByKey(L"IDSX_LINUX_BOLD")) + " 10");
    // Each variable starts at a value other than the expected answer, so an output that is never
    // written fails its check.
    std::wstring family;
    int32_t size = -1;
    bool bold = false;
    bool italic = true;
    bool underline = true;
    bool sizeDefinite = false;
    // The outputs come in pairs, a definite flag and then its value, for family, size, bold,
    // italic and underline. A null pointer skips one, so a caller can ask for a flag without its
    // value.
    OSGetFontButtonFont(handle, kFont, nullptr, &family, &sizeDefinite, &size, nullptr, &bold, nullptr,
                        &italic, nullptr, &underline);
    EXPECT_EQ(family, L"DejaVu Sans");
    EXPECT_EQ(size, 10);
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    EXPECT_FALSE(underline);
    EXPECT_TRUE(sizeDefinite);

    // One indefinite attribute is enough to replace the whole name with the indeterminate text.
    // That text does not tell which attribute is open, yet the reading below still reports the
    // family as definite and italic as not.
    font.italicDefinite = false;
    OSSetFontButtonFont(handle, kFont, font);
    EXPECT_EQ(dialog->font.get_font_name(),
              WideToUTF8String(GetStringByKey(L"IDSX_LINUX_FONT_INDETERMINATE")));
    bool italicDefinite = true;
    bool familyDefinite = false;
    OSGetFontButtonFont(handle, kFont, &familyDefinite, nullptr, nullptr, nullptr, nullptr, nullptr,
                        &italicDefinite, nullptr, nullptr, nullptr);
    EXPECT_FALSE(italicDefinite);
    EXPECT_TRUE(familyDefinite);
}

// Needs no dialog, as the parser works on the text alone. What follows the last blank is the size,
// and 0 if it is no number: "Serif Underline x" loses its "x" and gets size 0. Style words before
// it are taken off in either order and letter case, and "Oblique" counts as italic. With no blank,
// the whole name is the family.
TEST(FontButtonNameTest, NamesComeApartByTheStyleWordsAndTheLastBlank) {
    const struct {
        const wchar_t* name;
        const wchar_t* family;
        int32_t size;
        bool bold, italic, underline;
    } cases[] = {
        {L"Serif Italic Bold 12", L"Serif", 12, true, true, false},
        {L"Serif bold 9", L"Serif", 9, true, false, false},
        {L"Serif Underline x", L"Serif", 0, false, false, true},
        {L"Monospace", L"Monospace", 0, false, false, false},
        // The slanted face of a family without an italic one, as the chooser names it.
        {L"DejaVu Sans Bold Oblique 14", L"DejaVu Sans", 14, true, true, false},
        {L"DejaVu Sans Oblique 12", L"DejaVu Sans", 12, false, true, false},
    };
    for (const auto& c : cases) {
        const SFontButtonFont font = ParseFontButtonName(c.name);
        EXPECT_EQ(font.family, c.family) << c.name;
        EXPECT_EQ(font.size, c.size) << c.name;
        EXPECT_EQ(font.bold, c.bold) << c.name;
        EXPECT_EQ(font.italic, c.italic) << c.name;
        EXPECT_EQ(font.underline, c.underline) << c.name;
    }
}

TEST_F(DialogControlsTest, ColumnTreesAnswerBySelectionMode) {
    GDataWorld world(nullptr);
    auto* set = new GDataSet(&world);
    set->m_setName = L"Run 1";
    world.InsertObject(set);
    std::vector<uint32_t> columns;
    for (const wchar_t* name : {L"Time", L"Position"}) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        set->InsertObject(column);
        columns.push_back(column->GetID());
    }
    const uint32_t setID = set->GetID();
    // Mode 0 answers with data sets, 1 with columns and 2 with both, the set ahead of its columns.
    // The fill is the same each time, with everything ticked, so the mode alone makes the
    // difference.
    const struct {
        int32_t mode;
        std::vector<uint32_t> answer;
    } cases[] = {{0, {setID}}, {1, columns}, {2, {setID, columns[0], columns[1]}}};
    for (const auto& c : cases) {
        OSSetColumnTree(handle, kTree, {setID}, {setID}, {setID, columns[0], columns[1]}, c.mode);
        std::vector<uint32_t> ids;
        EXPECT_EQ(OSGetColumnTreeSelection(handle, kTree, ids), 1);
        EXPECT_EQ(ids, c.answer) << c.mode;
    }
    // The tree has been filled three times by now; a single top row shows that a fill replaces the
    // previous one.
    EXPECT_EQ(dynamic_cast<Gtk::TreeView&>(*dialog->tree.get_child()).get_model()->children().size(), 1u);
    OSSelectColumnTreeIDs(handle, kTree, {});
    OSSetColumnTreeDataSets(handle, kTree, {setID});
    // The preset 5 must be gone afterwards: an empty selection clears the caller's vector.
    std::vector<uint32_t> ids{5};
    OSGetColumnTreeSelection(handle, kTree, ids);
    EXPECT_TRUE(ids.empty());
    OSEnableColumnTree(handle, kTree, false);
    EXPECT_FALSE(dialog->tree.is_sensitive());
    // A plain list view is no column tree, and the result 0 tells the caller so.
    EXPECT_EQ(OSGetColumnTreeSelection(handle, kList, ids), 0);
}

// A data set shows ticked when the fill ticks all of its columns, whether or not it is opened; a
// data set with some of its columns ticked, or none, stays unticked.
TEST_F(DialogControlsTest, ColumnTreeFillTicksADataSetWhoseColumnsAreAllTicked) {
    GDataWorld world(nullptr);
    std::vector<uint32_t> setIDs;
    std::vector<std::vector<uint32_t>> columns;
    for (const wchar_t* setName : {L"Run 1", L"Run 2"}) {
        auto* set = new GDataSet(&world);
        set->m_setName = setName;
        world.InsertObject(set);
        setIDs.push_back(set->GetID());
        columns.emplace_back();
        for (const wchar_t* name : {L"Time", L"Position"}) {
            auto* column = new GColumn(set);
            column->SetName(name, false);
            set->InsertObject(column);
            columns.back().push_back(column->GetID());
        }
    }
    const uint32_t run1 = setIDs[0], run2 = setIDs[1];
    const struct {
        std::vector<uint32_t> open, ticked, answer;
    } cases[] = {
        {{run1}, {columns[0][0], columns[0][1]}, {run1, columns[0][0], columns[0][1]}},
        {{}, {columns[1][0], columns[1][1]}, {run2, columns[1][0], columns[1][1]}},
        {{run1, run2}, {columns[0][1], columns[1][0]}, {columns[0][1], columns[1][0]}},
        {{run1, run2}, {}, {}},
        {{run2}, {run2}, {run2}},
    };
    // In the third case each set has one of its two columns ticked, so neither set's id is in the
    // answer. The last case ticks run2 by its own id: the set alone is answered, so a tick on a
    // set does not spread down to its columns.
    for (const auto& c : cases) {
        // Mode 2 is used because it reports sets and columns together, which makes a set's own
        // tick visible in the answer.
        OSSetColumnTree(handle, kTree, setIDs, c.open, c.ticked, 2);
        std::vector<uint32_t> ids;
        OSGetColumnTreeSelection(handle, kTree, ids);
        EXPECT_EQ(ids, c.answer) << c.open.size() << " open, " << c.ticked.size() << " ticked";
    }
    // Columns-only reading leaves the data sets' own ticks out.
    OSSetColumnTree(handle, kTree, setIDs, {run1}, columns[0], 1);
    std::vector<uint32_t> ids;
    OSGetColumnTreeSelection(handle, kTree, ids);
    EXPECT_EQ(ids, columns[0]);
}

TEST_F(DialogControlsTest, TextViewSelections) {
    OSSetControlText(handle, kText, L"hello");
    int32_t start = 7;
    int32_t end = 7;
    // The pair -1, -1 selects the whole text, which for "hello" reads back as 0 to 5.
    OSEditSetSelectionIndex(handle, kText, -1, -1);
    OSEditGetSelectionIndex(handle, kText, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    // Equal ends make an empty selection, here the caret after the last letter.
    OSEditSetSelectionIndex(handle, kText, 5, 5);
    OSEditGetSelectionIndex(handle, kText, &start, &end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 5);
    // The end index is exclusive: 1 to 3 covers "el", and replacing it gives "h" + "EE" + "lo".
    OSEditSetSelectionIndex(handle, kText, 1, 3);
    OSEditReplaceSelection(handle, kText, L"EE");
    std::wstring text;
    OSGetControlText(handle, kText, text);
    EXPECT_EQ(text, L"hEElo");

    // A widget in a window that is not shown cannot take the keyboard focus, so this has to come
    // before OSSetFocus.
    dialog->show_all();
    OSEditSetSelectionIndex(handle, kText, 1, 4);
    OSSetFocus(handle, kText);
    EXPECT_TRUE(OSControlHasFocus(handle, kText));
    OSEditGetSelectionIndex(handle, kText, &start, &end);
    EXPECT_EQ(start, 1) << "the selection survives the focus";
    EXPECT_EQ(end, 4);

    // The accented letter takes two bytes in the UTF-8 that GTK holds but is one wide character in
    // the result, so a byte-by-byte copy would fail the comparison.
    dialog->comboEntry.append_text("typed \u00e9");
    dialog->comboEntry.set_active(0);
    // Starts the count afresh, so TearDown's check covers only what follows.
    dialog->heard = 0;
    OSGetControlText(handle, kComboEntry, text);
    EXPECT_EQ(text, L"typed \u00e9");
}

TEST_F(DialogControlsTest, TitleEndingAndTheRefusedSteppersAndSliders) {
    OSSetDialogTitle(handle, L"Sort \u00e9");
    std::wstring title;
    OSGetDialogTitle(handle, title);
    EXPECT_EQ(title, L"Sort \u00e9");

    OSSetDefaultButton(handle, kCheck);
    EXPECT_TRUE(dialog->check.has_default());
    dialog->show_all();
    OSInvalidateControl(handle, kLabel);
    // Nothing is asserted for these two calls; the test needs them only to return, for an unknown
    // id as well.
    OSInvalidateControl(handle, kMissing);

    for (const bool ok : {true, false}) {
        // run() blocks in a main loop of its own, so the ending is queued first and carried out
        // once that loop is idle. Called directly before run(), it would come too early to end it.
        // The second round also shows that the dialog can be run again after it has ended.
        Glib::signal_idle().connect_once([this, ok] { OSEndDialog(handle, ok); });
        EXPECT_EQ(dialog->run(), ok ? Gtk::RESPONSE_OK : Gtk::RESPONSE_CANCEL);
    }

    // Must exist before the calls below so that their messages are captured.
    TraceCapture trace;
    OSSetStepperRange(handle, kScroll, 0, 10);
    OSSetStepperValue(handle, kScroll, 3);
    OSSetNewSliderValue(handle, kScroll, 50);
    // The values set above, 3 and 50, are not kept: both getters answer 0, and the trace says that
    // there are no steppers and no sliders.
    EXPECT_EQ(OSGetStepperValue(handle, kScroll), 0);
    EXPECT_EQ(OSGetNewSliderValue(handle, kScroll), 0);
    EXPECT_NE(trace.Text().find(L"no steppers"), std::wstring::npos);
    EXPECT_NE(trace.Text().find(L"no sliders"), std::wstring::npos);
}

// The logic's OK handler is not asked again when the logic ends its own dialog.
class RefusingLogic : public GXPlatformDlg {
public:
    // Refuses every OK and counts how often it was asked, so a dialog that consulted it would show
    // in calls.
    bool OnOK() override {
        ++calls;
        return false;
    }
    int calls = 0;
};

TEST_F(DialogControlsTest, EndingByTheLogicSkipsItsOKHandler) {
    RefusingLogic logic;
    dialog->SetLogic(&logic);
    Glib::signal_idle().connect_once([this] { OSEndDialog(handle, true); });
    EXPECT_EQ(dialog->run(), Gtk::RESPONSE_OK);
    EXPECT_EQ(logic.calls, 0);
    // logic is local and is destroyed when this body ends, before the fixture's dialog, so the
    // dialog must let go of the pointer first.
    dialog->SetLogic(nullptr);
}

} // namespace
