// The dialog base under Xvfb: a widget of each kind behind the control calls by id, and handlers
// that hear none of the program's own changes.
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "core/OSDialogControls.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/textview.h>

namespace {

// Each test drives the dialog through the OS calls, passing the handle and one of these ids, then
// checks the result through the matching getter or on the gtkmm widget itself. The fixture builds
// a main window and a fresh dialog for each test; the dialog ties ids to its member widgets and
// counts in heard the change signals that arrive while events are not suppressed. A count of 0
// after program calls therefore shows that they were silenced, while a replaced selection or a
// direct widget change must raise it. kMissing is never registered and stands for an absent
// control.
enum { kLabel = 1, kEntry, kButton, kText, kCombo, kTriState, kMissing = 99 };

// A dialog whose handlers count the control events they would pass on to the logic.
class TestDialog : public LXDialog {
public:
    TestDialog() {
        Gtk::Box* box = get_vbox();
        for (Gtk::Widget* widget :
             std::initializer_list<Gtk::Widget*>{&label, &entry, &button, &text, &combo, &triState})
            box->pack_start(*widget);
        AddControl(kLabel, &label);
        AddControl(kEntry, &entry);
        AddControl(kButton, &button);
        AddControl(kText, &text);
        AddControl(kCombo, &combo);
        AddControl(kTriState, &triState);
        entry.signal_changed().connect([this] { Heard(); });
        combo.signal_changed().connect([this] { Heard(); });
        triState.signal_toggled().connect([this] { Heard(); });
        // A text view has no change signal of its own, so the handler sits on its buffer.
        text.get_buffer()->signal_changed().connect([this] { Heard(); });
    }
    // The flag is read as the signal arrives, inside the call that changed the widget, so
    // suppression has to cover that whole call.
    void Heard() {
        if (!IsSuppressingEvents())
            ++heard;
    }
    Gtk::Label label;
    Gtk::Entry entry;
    Gtk::Button button;
    Gtk::TextView text;
    Gtk::ComboBoxText combo;
    LXWidgetTriStateCheck triState;
    int heard = 0;
};

class DialogControlTest : public testing::Test {
protected:
    // GTK has to be started before a widget is constructed, and the handle can be taken only once
    // the dialog exists.
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        dialog = std::make_unique<TestDialog>();
        handle = dialog->GetHandle();
    }
    // The dialog goes first, while the main window still exists; the window lasts until the
    // fixture is destroyed.
    void TearDown() override { dialog.reset(); }
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<TestDialog> dialog;
    // Borrowed from the dialog, so not to be used after TearDown.
    SPlatformDialog* handle = nullptr;
};

TEST_F(DialogControlTest, TextsByKind) {
    OSSetControlText(handle, kLabel, L"Sa_mple rate");
    OSSetControlText(handle, kButton, L"Sa_mple rate");
    OSSetControlText(handle, kEntry, L"3.5 \u00b0C");
    OSSetControlText(handle, kText, L"two\nlines");
    std::wstring text;
    OSGetControlText(handle, kLabel, text);
    EXPECT_EQ(text, L"Sa_mple rate") << "a label shows the text as it is";
    EXPECT_EQ(dialog->label.get_text(), "Sa_mple rate");
    // A label that takes a mnemonic shows the underscore too, and takes none of the letters for one.
    dialog->label.set_use_underline(true);
    OSSetControlText(handle, kLabel, L"my_run_1.ckdx");
    EXPECT_EQ(dialog->label.get_text(), "my_run_1.ckdx");
    // GTK reports the void symbol when a label has no mnemonic; had the first underscore been
    // parsed, this would be the key for r.
    EXPECT_EQ(dialog->label.get_mnemonic_keyval(), guint(GDK_VoidSymbol));
    dialog->label.set_use_underline(false);
    OSGetControlText(handle, kButton, text);
    EXPECT_EQ(text, L"Sa_mple rate");
    OSGetControlText(handle, kEntry, text);
    EXPECT_EQ(text, L"3.5 \u00b0C");
    OSGetControlText(handle, kText, text);
    EXPECT_EQ(text, L"two\nlines");
    EXPECT_EQ(dialog->text.get_wrap_mode(), Gtk::WRAP_WORD_CHAR);

    OSSetPopupItems(handle, kCombo, {L"Volts", L"Amps"}, L"Amps", -1);
    // No item has this text, and the call must leave Amps active.
    OSSetControlText(handle, kCombo, L"Ohms");
    OSGetControlText(handle, kCombo, text);
    EXPECT_EQ(text, L"Amps") << "a combo box takes no text; it reads as its active item";

    // A preset value tells an untouched out-string from one that was cleared: the missing id
    // leaves it, the unlabelled check box below empties it.
    text = L"preset";
    OSGetControlText(handle, kMissing, text);
    EXPECT_EQ(text, L"preset");
    OSGetControlText(handle, kTriState, text);
    EXPECT_EQ(text, L"") << "a check box is a button: its label";
    EXPECT_EQ(dialog->heard, 0);
}

TEST_F(DialogControlTest, PopupItemsAndTheirSelection) {
    Gtk::ComboBoxText& combo = dialog->combo;
    // The text matches rows 0 and 2, and the lower one wins.
    OSSetPopupItems(handle, kCombo, {L"a", L"b", L"a"}, L"a", -1);
    EXPECT_EQ(combo.get_active_row_number(), 0) << "the first item of the text";
    // With an empty text the index decides, and -1 selects nothing.
    OSSetPopupItems(handle, kCombo, {L"a", L"b", L"c"}, L"", 2);
    EXPECT_EQ(combo.get_active_row_number(), 2);
    OSSetPopupItems(handle, kCombo, {L"a", L"b", L"c"}, L"", -1);
    EXPECT_EQ(combo.get_active_row_number(), -1);
    // Filled first so that the empty list has items and a selection to clear; index 0 then points
    // at no row.
    OSSetPopupItems(handle, kCombo, {L"a", L"b"}, L"", 1);
    OSSetPopupItems(handle, kCombo, {}, L"", 0);
    EXPECT_EQ(combo.get_active_row_number(), -1);
    EXPECT_EQ(combo.get_model()->children().size(), 0u);
    EXPECT_EQ(dialog->heard, 0);
}

TEST_F(DialogControlTest, EntrySelectionsAndReplacement) {
    OSSetControlText(handle, kEntry, L"12345");
    // 7 lies outside the five-character text, so a getter that wrote nothing would show.
    int32_t start = 7;
    int32_t end = 7;
    // The pair -1, -1 selects everything, 0 to 5 here; equal indexes, as in 3, 3 below, only place
    // the caret.
    OSEditSetSelectionIndex(handle, kEntry, -1, -1);
    OSEditGetSelectionIndex(handle, kEntry, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    OSEditSetSelectionIndex(handle, kEntry, 3, 3);
    OSEditGetSelectionIndex(handle, kEntry, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 3);
    // The end is exclusive: 1 to 3 covers "23", so replacing it with "x" turns 12345 into 1x45.
    OSEditSetSelectionIndex(handle, kEntry, 1, 3);
    EXPECT_EQ(dialog->heard, 0);
    OSEditReplaceSelection(handle, kEntry, L"x");
    std::wstring text;
    OSGetControlText(handle, kEntry, text);
    EXPECT_EQ(text, L"1x45");
    // Not an exact count, since GTK may signal the deletion and the insertion separately.
    EXPECT_GT(dialog->heard, 0) << "a replacement reaches the handlers like typing";

    TraceCapture trace;
    start = end = 7;
    // A control of the wrong kind sets start to -1 and leaves a trace, unlike a missing one, which
    // leaves both values alone.
    OSEditGetSelectionIndex(handle, kLabel, &start, &end);
    EXPECT_EQ(start, -1);
    EXPECT_NE(trace.Text().find(L"Not an edit control!"), std::wstring::npos);
    start = end = 7;
    OSEditGetSelectionIndex(handle, kMissing, &start, &end);
    EXPECT_EQ(start, 7) << "no control: out-values as preset";
}

TEST_F(DialogControlTest, TriStateEnablingAndFocus) {
    // The flags are definite, then checked, so this is the mixed state with its check kept. The
    // getter's variables start at the opposite values.
    OSTriStateSetState(handle, kTriState, false, true);
    bool definite = true;
    bool checked = false;
    OSTriStateGetState(handle, kTriState, &definite, &checked);
    EXPECT_FALSE(definite);
    EXPECT_TRUE(checked);
    OSTriStateSetState(handle, kTriState, true, false);
    OSTriStateGetState(handle, kTriState, &definite, &checked);
    EXPECT_TRUE(definite);
    EXPECT_FALSE(checked);
    EXPECT_EQ(dialog->heard, 0);
    {
        StRecordAssertions assertions;
        OSTriStateSetState(handle, kEntry, true, true);
        EXPECT_EQ(assertions.Count(), 1u);
    }

    OSEnableControl(handle, kButton, false);
    bool enabled = true;
    OSIsControlEnabled(handle, kButton, &enabled);
    EXPECT_FALSE(enabled);
    // Set back to true, as the call before left it false and the missing id must not change it.
    enabled = true;
    OSIsControlEnabled(handle, kMissing, &enabled);
    EXPECT_TRUE(enabled);
    OSShowControl(handle, kLabel, false);
    EXPECT_FALSE(dialog->label.get_visible());

    dialog->show_all();
    OSSetControlText(handle, kEntry, L"abcdef");
    // GTK by default selects an entry's whole text when it takes the focus, which would read 0 to
    // 6 instead of 1 to 4.
    OSEditSetSelectionIndex(handle, kEntry, 1, 4);
    OSSetFocus(handle, kEntry);
    EXPECT_TRUE(OSControlHasFocus(handle, kEntry));
    int32_t start = 0;
    int32_t end = 0;
    OSEditGetSelectionIndex(handle, kEntry, &start, &end);
    EXPECT_EQ(start, 1) << "the selection survives the focus";
    EXPECT_EQ(end, 4);
}

TEST_F(DialogControlTest, UserChangesAreHeard) {
    // Set on the widgets directly, bypassing the OS calls, so nothing suppresses the events: one
    // from the entry, empty until now, and one from the toggle.
    dialog->entry.set_text("typed");
    dialog->triState.set_active(true);
    EXPECT_EQ(dialog->heard, 2);
}

} // namespace
