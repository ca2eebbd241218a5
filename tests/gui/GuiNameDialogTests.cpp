// The simple-edit and select-names dialogs under Xvfb: built as the launcher builds them, driven
// through their handlers and buttons, and run modally through the shell's dialog responder the way
// the program opens them.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiPageWorld.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXSelectNamesDialog.h"
#include "Linux/gtk/dialogs/LXSimpleEditDlg.h"
#include "core/GHelpTopics.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/SSelectNamesDlgOptions.h"
#include "dialogs/GSimpleEditDlg.h"
#include "page/analysis/GUIHelperData.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::FindShownDialog;
using guidialog::WhenShown;

// Lets GTK lay out the rows the logic rewrote, then saves the screen.
void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

class NameDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // GTK has to be running before the main window, itself a GTK window, is made.
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        // From here on the program's dialog calls, such as OSSimpleEditDialog, open real windows.
        // The previous responder is kept so that TearDown can put it back and later tests are not
        // affected.
        previous = SetDialogResponder(RunShellDialog);
    }
    void TearDown() override { SetDialogResponder(previous); }

    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
};

// ---- Simple edit.

TEST_F(NameDialogTest, SimpleEditBuildsFromItsLayoutAndShowsTheRequest) {
    SSimpleEditDlgOptions record{L"New Folder", L"Run_1"};
    LXSimpleEditDlg dialog(record);
    EXPECT_EQ(dialog.get_title(), "New Folder");
    EXPECT_EQ(dialog.GetEntry().get_text(), "Run_1");
    // This is what makes Enter in the entry press the default button; the run below that confirms
    // with Enter relies on it.
    EXPECT_TRUE(dialog.GetEntry().get_activates_default());
    // The dialog's logic reaches controls by id, so the id has to lead to the very entry that the
    // user types in.
    EXPECT_EQ(dialog.GetControlWidget(GSimpleEditDlg::kEdit), &dialog.GetEntry());
    EXPECT_NE(dialog.GetControlWidget(LXDialog::kOKButtonID), nullptr);
    EXPECT_NE(dialog.GetControlWidget(LXDialog::kCancelButtonID), nullptr);
    EXPECT_EQ(dialog.GetControlWidget(LXDialog::kHelpButtonID), nullptr);
    int width = 0, height = 0;
    // This reads the requested size, not the allocated one, so it is valid although the dialog was
    // never shown.
    dialog.GetEntry().get_size_request(width, height);
    EXPECT_EQ(width, LXDialog::LayoutNumber(L"LINUXSX_IDD_SIMPLE_EDIT_IDC_SIMPLE_EDIT_EDIT_W"));
    EXPECT_GT(width, 0);
    auto* fixed = dynamic_cast<Gtk::Fixed*>(dialog.GetEntry().get_parent());
    ASSERT_NE(fixed, nullptr);
    fixed->get_size_request(width, height);
    // The area asks for 40 less than the layout's height: a layout of 140 would give an area of
    // 100.
    EXPECT_EQ(height, LXDialog::LayoutNumber(L"LINUXSX_IDD_SIMPLE_EDIT_H") - 40);
}

TEST_F(NameDialogTest, SimpleEditRunsEndAsTheUserEndsThem) {
    // The typed text replaces the entry's content, then the end function closes the dialog. The
    // answer is what the call returns, and the last field is the text the record must hold
    // afterwards.
    struct Case {
        const char* name;
        std::wstring start;
        const char* typed;
        std::function<void(LXSimpleEditDlg&)> end;
        bool answer;
        std::wstring text;
    };
    const Case cases[] = {
        {"OK takes the typed text", L"Old", "Renamed",
         [](LXSimpleEditDlg& d) {
             Shoot("simple-edit");
             Click(d, 10000);
         },
         true, L"Renamed"},
        {"Enter in an empty entry confirms an empty text", L"", "",
         [](LXSimpleEditDlg& d) { d.GetEntry().activate(); }, true, L""},
        {"Cancel after typing keeps the old text", L"Old", "Typed",
         [](LXSimpleEditDlg& d) { Click(d, 10001); }, false, L"Old"},
        {"closing the window keeps the old text", L"Old", "Typed",
         [](LXSimpleEditDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); }, false, L"Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SSimpleEditDlgOptions record{L"Folder Name", c.start};
        std::string shownTitle;
        // Must be set up before the call below, which runs the dialog modally and returns only
        // when this callback has ended it. The callback works on locals by reference, which is
        // fine because they outlive that call.
        WhenShown<LXSimpleEditDlg>([&](LXSimpleEditDlg& dialog) {
            shownTitle = dialog.get_title();
            dialog.GetEntry().set_text(c.typed);
            c.end(dialog);
        });
        EXPECT_EQ(OSSimpleEditDialog(record), c.answer);
        // The record changes only on confirmation: after a cancel it still holds "Old" although
        // the entry said "Typed".
        EXPECT_EQ(record.m_text, c.text);
        // The title is copied inside the callback, so this also proves that the dialog appeared;
        // otherwise the string would still be empty.
        EXPECT_EQ(shownTitle, "Folder Name");
    }
}

// ---- Select names.

struct SSelectWorld {
    // Twelve names are more than the eight rows, so the list can scroll. A caller that passes six
    // gets a list that fits and leaves rows over.
    explicit SSelectWorld(bool single, int count = 12) {
        for (int i = 0; i < count; ++i)
            request.m_names.push_back(L"Name_" + std::to_wstring(i));
        request.m_bSingleChoice = single;
        request.m_instructions = L"Choose the columns";
        request.m_helpTopic = 5;
    }
    SSelectNamesDlgOptions request;
};

std::string RowText(LXSelectNamesDialog& dialog, int32_t row) {
    return dialog.GetRow(row)->get_label();
}

// The result is indexed by row on the screen, not by name: with the list scrolled by 4, entry 0 is
// the state of Name_4.
std::vector<bool> RowStates(LXSelectNamesDialog& dialog) {
    std::vector<bool> states;
    for (int32_t row = 0; row < GSelectNamesDlg::kRows; ++row)
        states.push_back(dialog.GetRow(row)->get_active());
    return states;
}

TEST_F(NameDialogTest, SelectNamesBuildsRowsOfTheModeWithTheNamesAsTyped) {
    for (bool single : {false, true}) {
        SCOPED_TRACE(single ? "single choice" : "multiple choice");
        SSelectWorld world(single);
        // A name read from a damaged document: its broken character shows as U+FFFD.
        world.request.m_names[7] = std::wstring(L"Name_") + wchar_t(0xD800);
        LXSelectNamesDialog dialog(world.request);
        EXPECT_EQ(dialog.GetInstructions().get_text(), "Choose the columns");
        // Check rows and radio rows have separate id ranges. The dialog fills only the range of
        // its mode, and looking up the other one has to give null.
        const int32_t first = single ? GSelectNamesDlg::kFirstRadioRow : GSelectNamesDlg::kFirstCheckRow;
        const int32_t other = single ? GSelectNamesDlg::kFirstCheckRow : GSelectNamesDlg::kFirstRadioRow;
        for (int32_t row = 0; row < GSelectNamesDlg::kRows; ++row) {
            Gtk::Widget* widget = dialog.GetControlWidget(first + row);
            ASSERT_EQ(widget, dialog.GetRow(row));
            // In gtkmm a radio button is also a check button, so the cast to the radio type is the
            // one that tells the two modes apart.
            EXPECT_EQ(dynamic_cast<Gtk::RadioButton*>(widget) != nullptr, single);
            EXPECT_EQ(dialog.GetControlWidget(other + row), nullptr);
            // Underscores show as typed, not as mnemonics.
            const std::string expected = row == 7 ? "Name_\xEF\xBF\xBD" : "Name_" + std::to_string(row);
            EXPECT_EQ(RowText(dialog, row), expected);
            EXPECT_FALSE(dialog.GetRow(row)->get_use_underline());
            // The label property and the child that is drawn are checked separately, since a row
            // could report the right text and still show nothing.
            auto* shown = dynamic_cast<Gtk::Label*>(dialog.GetRow(row)->get_child());
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->get_visible());
            EXPECT_EQ(shown->get_text(), expected);
        }
        // The hidden member of the group is built only for one choice, and is never shown or placed.
        EXPECT_EQ(dialog.GetDummyRadio() != nullptr, single);
        if (Gtk::RadioButton* dummy = dialog.GetDummyRadio()) {
            EXPECT_EQ(dummy->get_parent(), nullptr);
            EXPECT_FALSE(dummy->get_visible());
        }
        EXPECT_TRUE(dialog.GetScrollBar().get_visible());
        EXPECT_FALSE(dialog.GetHiddenButton().get_visible());
        EXPECT_EQ(dialog.GetControlWidget(GSelectNamesDlg::kScrollBar), &dialog.GetScrollBar());
    }
}

TEST_F(NameDialogTest, SelectNamesRowClicksReachTheLogicOnlyFromTheUser) {
    {
        SCOPED_TRACE("single choice");
        SSelectWorld world(true);
        LXSelectNamesDialog dialog(world.request);
        // The second click has to release row 0, because the rows form one radio group.
        dialog.GetRow(0)->clicked();
        dialog.GetRow(2)->clicked();
        EXPECT_EQ(RowStates(dialog),
                  (std::vector<bool>{false, false, true, false, false, false, false, false}));
        // The logic clearing the row goes through the hidden member: no row shows selected and
        // the row handlers stay quiet meanwhile.
        OSSetCheckState(dialog.GetHandle(), GSelectNamesDlg::kFirstRadioRow + 2, false);
        EXPECT_EQ(RowStates(dialog), std::vector<bool>(8, false));
        // A GTK radio group keeps one member active, so a row can be cleared only by activating
        // another. The hidden member takes that part, which is how eight rows can all show
        // unselected.
        EXPECT_TRUE(dialog.GetDummyRadio()->get_active());
        ASSERT_TRUE(dialog.GetNamesLogic().OnOK());
        // The choice is still 2: clearing the row from the program did not reach the logic as a
        // click, so the user's last click stands.
        EXPECT_EQ(world.request.m_chosen, std::vector<int32_t>{2});
    }
    {
        SCOPED_TRACE("multiple choice");
        SSelectWorld world(false);
        LXSelectNamesDialog dialog(world.request);
        // Row 5 is clicked twice and ends unticked, which leaves row 1 as the only choice.
        dialog.GetRow(1)->clicked();
        dialog.GetRow(5)->clicked();
        dialog.GetRow(5)->clicked();
        EXPECT_EQ(RowStates(dialog),
                  (std::vector<bool>{false, true, false, false, false, false, false, false}));
        // The program's own change of a row is no click.
        OSSetCheckState(dialog.GetHandle(), GSelectNamesDlg::kFirstCheckRow + 3, true);
        ASSERT_TRUE(dialog.GetNamesLogic().OnOK());
        // Row 3 is ticked on the screen but missing here, because the logic counts the user's
        // clicks and not the state of the widgets.
        EXPECT_EQ(world.request.m_chosen, std::vector<int32_t>{1});
    }
}

TEST_F(NameDialogTest, SelectNamesScrollBarMovesTheRowsByOneAndHandlesTheSignal) {
    // The steps pass 0 as the value and still move to offset 1, so the kind of scroll decides
    // there. A jump does use the value and drops its fraction: 3.7 gives offset 3, not 4.
    const struct {
        Gtk::ScrollType kind;
        double value;
        int32_t offset;
    } cases[] = {
        {Gtk::SCROLL_STEP_FORWARD, 0, 1},
        {Gtk::SCROLL_STEP_DOWN, 0, 1},
        {Gtk::SCROLL_JUMP, 3.7, 3},
        {Gtk::SCROLL_END, 0, 4}, // twelve names, eight rows: the last offset shows the last name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SSelectWorld world(false);
        LXSelectNamesDialog dialog(world.request);
        // The click comes before the scroll, at offset 0, where row 1 is Name_1.
        dialog.GetRow(1)->clicked(); // Name_1
        bool handled = false;
        g_signal_emit_by_name(dialog.GetScrollBar().gobj(), "change-value", static_cast<int>(c.kind), c.value,
                              &handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(dialog.GetNamesLogic().GetScrollOffset(), c.offset);
        for (int32_t row = 0; row < GSelectNamesDlg::kRows; ++row) {
            // The tick has to follow the name and not the row. At offset 1 Name_1 has moved up to
            // row 0, which must be ticked; at offsets 3 and 4 it is out of view and no row may be
            // ticked.
            const int32_t index = c.offset + row;
            if (index >= 12)
                continue;
            EXPECT_EQ(RowText(dialog, row), "Name_" + std::to_string(index));
            EXPECT_EQ(dialog.GetRow(row)->get_active(), index == 1);
        }
    }
}

TEST_F(NameDialogTest, SelectNamesRunsEndAsTheUserEndsThem) {
    struct Case {
        const char* name;
        bool single;
        bool hiddenButton;
        std::function<void(LXSelectNamesDialog&)> play;
        bool answer;
        std::vector<std::wstring> names;
        bool pressed;
    };
    const Case cases[] = {
        {"OK with two names",
         false,
         false,
         [](LXSelectNamesDialog& d) {
             d.GetRow(0)->clicked();
             d.GetRow(3)->clicked();
             Shoot("select-names-multiple");
             Click(d, 10000);
         },
         true,
         {L"Name_0", L"Name_3"},
         false},
        {"OK with one name",
         true,
         false,
         [](LXSelectNamesDialog& d) {
             d.GetRow(4)->clicked();
             Shoot("select-names-single");
             Click(d, 10000);
         },
         true,
         {L"Name_4"},
         false},
        {"Cancel",
         false,
         false,
         [](LXSelectNamesDialog& d) {
             d.GetRow(0)->clicked();
             Click(d, 10001);
         },
         false,
         {},
         false},
        {"the extra button",
         false,
         true,
         [](LXSelectNamesDialog& d) {
             Shoot("select-names-extra-button");
             // The extra button ends the run by itself: no OK click follows, and the answer is
             // still true.
             d.GetHiddenButton().clicked();
         },
         true,
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Six names for eight rows, so these runs also cover a dialog with rows to spare and
        // nothing to scroll.
        SSelectWorld world(c.single, 6);
        // The request holds only a pointer to this record, so it is declared outside the call and
        // can be read afterwards. In runs without the button the pointer is not set and the
        // pressed flag stays false.
        SSelectNamesHiddenButton extra{L"Use All", false};
        if (c.hiddenButton)
            world.request.m_pHiddenButton = &extra;
        const std::vector<std::wstring> offered = world.request.m_names;
        bool extraShown = false;
        WhenShown<LXSelectNamesDialog>([&](LXSelectNamesDialog& dialog) {
            // Read while the dialog is open, because the widgets do not outlast the modal call
            // below.
            extraShown =
                dialog.GetHiddenButton().get_visible() && dialog.GetHiddenButton().get_label() == "Use All";
            c.play(dialog);
        });
        const bool answer = OSSelectNamesDialog(world.request);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(extra.m_bPressed, c.pressed);
        EXPECT_EQ(extraShown, c.hiddenButton);
        // After OK the request's list of names is replaced by the chosen ones, so six offered
        // names become Name_0 and Name_3. For Cancel and the extra button the names in the table
        // are not compared.
        if (c.answer && !c.pressed)
            EXPECT_EQ(world.request.m_names, c.names);
    }
}

TEST_F(NameDialogTest, SelectNamesHelpShowsTheRequestsTopic) {
    SSelectWorld world(false);
    world.request.m_helpTopic = kHelpTopicHideButton;
    {
        LXSelectNamesDialog dialog(world.request);
        // With this topic the Help button is still built and registered, just not visible. The
        // simple-edit dialog differs: it has no such control at all.
        EXPECT_FALSE(dialog.GetControlWidget(LXDialog::kHelpButtonID)->get_visible());
    }
    world.request.m_helpTopic = 7;
    LXSelectNamesDialog dialog(world.request);
    Gtk::Widget* help = dialog.GetControlWidget(LXDialog::kHelpButtonID);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->get_visible());
    // An opener that does nothing stands in during the click, so no help page opens on the test
    // machine. The earlier one is put back before the next check, so a failure there cannot leave
    // the replacement behind.
    const HelpPageOpener before = SetHelpPageOpener([](const std::wstring&) {});
    static_cast<Gtk::Button*>(help)->clicked();
    SetHelpPageOpener(before);
    EXPECT_EQ(OSLastHelpTopic(), 7u);
}

} // namespace

namespace {

// The Statistics command on a graph with two traces asks which trace through the window; the user
// swaps the latest run the dialog preselects for the older one, and the box analyses that one.
TEST_F(NameDialogTest, TheStatisticsCommandAsksThroughTheWindow) {
    GuiPageWorld world;
    GColumn* ys[2] = {};
    GColumn* time = nullptr;
    for (int run = 0; run < 2; ++run) {
        GDataSet* set = world.world->CreateDataSet(L"Run_" + std::to_wstring(run + 1));
        set->m_bLatest = run == 1;
        // Each run gets Time from 0 to 5 and a Position that rises by the run's number: Run_1 goes
        // 0, 1, 2 up to 5 and Run_2 goes 0, 2, 4 up to 10. The time pointer is assigned in both
        // passes, so it ends up at the column of Run_2.
        for (int c = 0; c < 2; ++c) {
            auto* column = new GColumn(set);
            column->SetName(c == 0 ? L"Time" : L"Position", false);
            column->SetUnits(c == 0 ? L"s" : L"m");
            for (int i = 0; i <= 5; ++i)
                column->AppendValue(c == 0 ? i : i * (run + 1.0));
            set->InsertObject(column);
            (c == 0 ? time : ys[run]) = column;
        }
    }
    auto* graph = new GUIGraphCartesian(world.page);
    world.page->InsertObject(graph);
    graph->SetXBounds(GRect(0.0, 0.0, 7.0, 5.0));
    graph->SetXColumn(time->GetID(), true);
    // The order of these two calls matters to the test: Run_1 is expected in row 0 of the dialog
    // and Run_2, the latest, in row 1.
    graph->AddYColumn(ys[0]->GetID(), 0);
    graph->AddYColumn(ys[1]->GetID(), 0);

    std::vector<bool> preset;
    WhenShown<LXSelectNamesDialog>([&](LXSelectNamesDialog& dialog) {
        // Saved before the clicks, since they change the states that the dialog opened with.
        preset = RowStates(dialog);
        dialog.GetRow(1)->clicked();
        dialog.GetRow(0)->clicked();
        Shoot("select-names-statistics");
        Click(dialog, LXDialog::kOKButtonID);
    });
    // Returns only after the callback has closed the dialog, so the preset and the new box can be
    // checked straight away.
    graph->Message(kMsgGraphStatistics, nullptr);
    EXPECT_EQ(preset, (std::vector<bool>{false, true, false, false, false, false, false, false}));
    const std::vector<GUIObject*> boxes = graph->GetSubordinateObjects(kTypePageHelperDataStatistics);
    // Two traces were offered and one was left selected, so exactly one box may appear.
    ASSERT_EQ(boxes.size(), 1u);
    // The column id tells the runs apart; both Position columns have the same name and units.
    EXPECT_EQ(dynamic_cast<GUIHelperData*>(boxes[0])->GetColumnID(), ys[0]->GetID());
}

} // namespace
