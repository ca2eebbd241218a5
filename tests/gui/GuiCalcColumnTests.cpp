// The calculated-column window under Xvfb: opened by the data world's new-calculated-column command
// through the shell's responder, its titles and first pages, OK refusing an empty name, help per
// page, the function menu's insertion, the column-options page's enabling rules and an equation that
// arrives without a key.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/columns/LXCalcColumnOptsDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SCalcColumnDlgOptions.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/radiobutton.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::Sensitive;
using guidialog::WhenShown;
using P = GColumnOptionsPanel;

// Window titles and text buffers hold UTF-8 while the resources are wide strings, so expected
// texts are looked up by key and converted here. The tests then compare with whatever the resource
// says and hold no wording of their own.
std::string Text(const wchar_t* key) {
    return WideToUTF8String(GetStringByKey(key));
}

// Each test starts with one data set holding two columns, Time and Position, with the values 0 to
// 3. The column names matter, because the equations typed in the tests quote them. The window
// writes into the record it is given, as the tests read the record while the window is still open,
// so a record must be declared before its window and outlive it.
class CalcColumnTest : public guidialog::AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        // With an opener that does nothing, a click on Help opens no page and leaves just the
        // topic to read back. The setter returns the opener it replaces, which has to be kept for
        // TearDown.
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
        run = app->GetDataWorld()->CreateDataSet(L"Run 1");
        for (const wchar_t* name : {L"Time", L"Position"}) {
            auto* column = new GColumn(run);
            column->SetName(name, false);
            for (int i = 0; i < 4; ++i)
                column->AppendValue(i);
            run->InsertObject(column);
        }
    }
    void TearDown() override {
        // The opener is global to the process, so leaving the empty one in place would silence
        // help for tests that run later.
        SetHelpPageOpener(previousOpener);
        AppWindowTest::TearDown();
    }
    // A new column's record offering the run, as the command prepares it.
    SCalcColumnDlgOptions NewRecord() const {
        // The edit flag stays at its default here, and that is what separates this record from the
        // one EditRecord makes. The run is both the target and the destination.
        SCalcColumnDlgOptions record;
        record.m_targetDataSets = {run->GetID()};
        record.m_destinationDataSetID = run->GetID();
        return record;
    }
    // Sets the edit flag alone and names no data set, which is enough for tests that look at the
    // window and its record and not at stored columns.
    static SCalcColumnDlgOptions EditRecord() {
        SCalcColumnDlgOptions record;
        record.m_bEdit = true;
        return record;
    }

    GDataSet* run = nullptr;
    HelpPageOpener previousOpener;
};

TEST_F(CalcColumnTest, NewColumnMenuItemOpensTheWindowAndOKMakesTheColumn) {
    // The count is compared as a difference, so the test holds however many columns the run has at
    // this point.
    const size_t before = run->GetColumnIDs(true).size();
    std::string title;
    int32_t page = -1;
    bool destinationSensitive = false;
    // The callback is registered before the command is sent, since the command is what brings the
    // window up. What it sees is copied into locals and checked after the command. Their starting
    // values, an empty title, page -1 and false, match no expectation, so a window that never
    // appears fails the test.
    WhenShown<LXCalcColumnOptsDlg>([&](LXCalcColumnOptsDlg& dialog) {
        title = dialog.get_title();
        page = dialog.GetCurrentPage();
        destinationSensitive = Sensitive(dialog, kCalcDestination) &&
                               Sensitive(dialog, kCalcDestinationLabel) &&
                               Sensitive(dialog, kCalcAddToAllSimilar);
        ControlAs<Gtk::Entry>(dialog, kCalcName)->set_text("Doubled");
        dialog.GetEquationView().get_buffer()->set_text("\"Position\"*2");
        // The main loop has to run before a screenshot so that the new text or page is drawn.
        RunMainLoopFor(100);
        SaveScreenShot("calc-column-definition");
        dialog.SetCurrentPage(1);
        RunMainLoopFor(100);
        SaveScreenShot("calc-column-options");
        // The definition page is brought back before OK, so the options page is not the one in
        // front when the window is confirmed.
        dialog.SetCurrentPage(0);
        Click(dialog, LXDialog::kOKButtonID);
    });
    // A disabled item ends the test here, before the later checks could fail for a less obvious
    // reason.
    ASSERT_TRUE(IsMenuItemEnabled(L"CCol"));
    GMenuDispatcher dispatcher;
    dispatcher.Dispatch(L"CCol");
    DeliverAllPendingMessages();
    EXPECT_EQ(title, Text(L"IDSX_NEW_CALCULATED_COLUMN"));
    EXPECT_EQ(page, 0);
    EXPECT_TRUE(destinationSensitive);
    const std::vector<uint32_t> columns = run->GetColumnIDs(true);
    ASSERT_EQ(columns.size(), before + 1);
    bool found = false;
    // The ID of the new column is not known, so it is searched for by name. The cast passes over
    // an ID that does not lead to a GColumn.
    for (uint32_t id : columns)
        if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)))
            found = found || column->GetName() == L"Doubled";
    EXPECT_TRUE(found);
}

TEST_F(CalcColumnTest, EmptyNameKeepsTheWindowOpenOnTheDefinitionPage) {
    bool open = false;
    int32_t page = -1;
    bool focused = false, selected = false;
    WhenShown<LXCalcColumnOptsDlg>([&](LXCalcColumnOptsDlg& dialog) {
        auto* name = ControlAs<Gtk::Entry>(dialog, kCalcName);
        name->set_text("");
        // Leaving the definition page first gives the later check its meaning: page 0 can be in
        // front again only if the refused OK switched back to it.
        dialog.SetCurrentPage(1);
        Click(dialog, LXDialog::kOKButtonID);
        RunMainLoopFor(50);
        open = dialog.get_visible();
        page = dialog.GetCurrentPage();
        focused = name->is_focus();
        int start = -1, end = -1;
        // An empty entry has nothing to select, so get_selection_bounds returns false and reports
        // both bounds as 0. The second half of the condition accepts that case as selected.
        selected = name->get_selection_bounds(start, end) || (start == 0 && end == 0);
        // The refused OK leaves the window up, so Cancel is needed to end it. The column count
        // must then be unchanged.
        Click(dialog, LXDialog::kCancelButtonID);
    });
    const size_t before = run->GetColumnIDs(true).size();
    app->GetDataWorld()->NewCalculatedColumn();
    EXPECT_TRUE(open);
    EXPECT_EQ(page, 0);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(selected);
    EXPECT_EQ(run->GetColumnIDs(true).size(), before);
}

TEST_F(CalcColumnTest, EditIsTitledForAnEditAndOpensAtThePageLastConfirmed) {
    {
        // The inner block destroys this window before the remembered page is changed below. The
        // three destination controls are insensitive for an edit, the reverse of what the
        // new-column test expects.
        SCalcColumnDlgOptions record = EditRecord();
        LXCalcColumnOptsDlg dialog(GetStringByKey(L"IDSX_EDIT_CALCULATED_COLUMN"), record);
        EXPECT_EQ(dialog.GetCurrentPage(), 0);
        for (int32_t id : {kCalcDestination, kCalcDestinationLabel, kCalcAddToAllSimilar})
            EXPECT_FALSE(Sensitive(dialog, id)) << id;
    }
    // The column-options page was in front when the last edit was confirmed.
    gLastCalcColumnOptsPage = 1;
    SCalcColumnDlgOptions record = EditRecord();
    std::string title;
    int32_t page = -1;
    WhenShown<LXCalcColumnOptsDlg>([&](LXCalcColumnOptsDlg& dialog) {
        title = dialog.get_title();
        page = dialog.GetCurrentPage();
        Click(dialog, LXDialog::kCancelButtonID);
    });
    // The dialog function returns false because the callback cancels, and the window had opened at
    // the remembered page 1.
    EXPECT_FALSE(OSCalculatedColumnDialog(record));
    EXPECT_EQ(title, Text(L"IDSX_EDIT_CALCULATED_COLUMN"));
    EXPECT_EQ(page, 1);
    // A new column opens at the definition page whatever the edits did.
    SCalcColumnDlgOptions fresh = NewRecord();
    // The remembered page is still 1 here, so opening at page 0 shows that a new column ignores
    // it.
    LXCalcColumnOptsDlg dialog(L"New", fresh);
    EXPECT_EQ(dialog.GetCurrentPage(), 0);
    // The remembered page is a global. Left at 1, it would make later edit windows open at the
    // options page.
    gLastCalcColumnOptsPage = 0;
}

TEST_F(CalcColumnTest, HelpFollowsThePageInFront) {
    // The definition page has topic 37 for a new column and for an edit alike. The options page
    // differs: 38 for a new column, 43 for an edit.
    const struct {
        bool edit;
        int32_t page;
        uint32_t topic;
    } cases[] = {{false, 0, 37}, {true, 0, 37}, {false, 1, 38}, {true, 1, 43}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.edit) + " page " + std::to_string(c.page));
        SCalcColumnDlgOptions record = c.edit ? EditRecord() : NewRecord();
        LXCalcColumnOptsDlg dialog(L"Calculated Column", record);
        dialog.SetCurrentPage(c.page);
        Click(dialog, LXDialog::kHelpButtonID);
        EXPECT_EQ(OSLastHelpTopic(), c.topic);
    }
}

TEST_F(CalcColumnTest, ChosenFunctionLandsWithTheCaretInsideItsParentheses) {
    SCalcColumnDlgOptions record = NewRecord();
    record.m_equation = L"2+";
    LXCalcColumnOptsDlg dialog(L"New", record);
    dialog.show();
    Glib::RefPtr<Gtk::TextBuffer> buffer = dialog.GetEquationView().get_buffer();
    // The function goes in at the caret, so the caret must be at the end for "2+" to stay in front
    // of it.
    buffer->place_cursor(buffer->end());
    // The first function of the menu, as its item reports the choice.
    LXMenuManager::HandleFloatingMenuChoice(&dialog, kCalcFunctionsButton, kCalcFunctionMenuFirst, 0);
    const std::string text = buffer->get_text();
    const std::string parentheses = Text(L"IDSX_LPAREN") + Text(L"IDSX_RPAREN");
    // Something must stand between "2+" and the parentheses, namely the function's name. With
    // parentheses of one byte each, the text needs at least 5 bytes. Stopping here also keeps the
    // subtraction in the substr call below from wrapping around.
    ASSERT_GT(text.size(), 2 + parentheses.size());
    EXPECT_EQ(text.substr(0, 2), "2+");
    EXPECT_EQ(text.substr(text.size() - parentheses.size()), parentheses);
    // The caret stands between the parentheses.
    EXPECT_EQ(buffer->get_insert()->get_iter().get_offset(),
              static_cast<int>(Glib::ustring(text).size() - Text(L"IDSX_RPAREN").size()));
    // Inserting from the menu counts as an edit of the equation, so the record's flag is set
    // before OK.
    EXPECT_TRUE(record.m_bUseEquation);
}

TEST_F(CalcColumnTest, EquationWithoutAKeyIsKeptAtOK) {
    // An edit of columns whose equations differ shows none; text pasted with the mouse arrives as a
    // buffer change only and still counts as an edit of the equation.
    SCalcColumnDlgOptions record = EditRecord();
    record.m_bUseEquation = false;
    record.m_equation = L"old";
    LXCalcColumnOptsDlg dialog(L"Edit", record);
    dialog.GetEquationView().get_buffer()->set_text("\"Time\"*3");
    EXPECT_TRUE(record.m_bUseEquation);
    // The flag is already set by the change of the buffer, while the text is checked after OK,
    // where it has replaced "old".
    dialog.OnOKClicked();
    EXPECT_EQ(record.m_equation, L"\"Time\"*3");

    // Shown in the field, the equation came in a buffer of its own: a paste into it is an edit too
    // (without a brain no equation offers live readouts).
    SCalcColumnDlgOptions shown = EditRecord();
    // The flag is true from the start here and could not reveal an edit, so the test watches
    // m_bLiveReadoutHidden instead.
    shown.m_bUseEquation = true;
    shown.m_equation = L"old";
    LXCalcColumnOptsDlg again(L"Edit", shown);
    ASSERT_EQ(again.GetEquationView().get_buffer()->get_text(), "old");
    // The buffer is fetched from the view again for each use, because the one that counts is the
    // buffer the view holds now.
    again.GetEquationView().get_buffer()->insert_at_cursor("+1");
    EXPECT_TRUE(shown.m_bLiveReadoutHidden);
}

TEST_F(CalcColumnTest, ColumnOptionsEnablingRules) {
    using Step = std::function<void(LXCalcColumnOptsDlg&)>;
    // The ID is captured by value, since the step runs long after this lambda has returned.
    const auto click = [](int32_t id) { return Step([id](LXCalcColumnOptsDlg& d) { Click(d, id); }); };
    // The box is clicked only when its state differs from the one wanted, so asking for a state it
    // already has does nothing. Going through clicked() runs the handlers as a user's click would,
    // and the enabling rules depend on them.
    const auto check = [](int32_t id, bool on) {
        return Step([id, on](LXCalcColumnOptsDlg& d) {
            auto* box = ControlAs<Gtk::CheckButton>(d, id);
            if (box->get_active() != on)
                box->clicked();
        });
    };
    // Each case lists its steps and then the sensitivity expected of the controls afterwards. In
    // the last case the constant radio is chosen before the error bars are switched off, and even
    // so all seven of the controls listed must be insensitive.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::pair<int32_t, bool>> sensitive;
    } cases[] = {
        {"display every",
         {click(P::kDisplayEveryRadio)},
         {{P::kIntervalCombo, true}, {P::kIntervalLabel, true}, {P::kPointColumnCombo, false}}},
        {"point protectors from a column",
         {click(P::kUseColumnRadio)},
         {{P::kIntervalCombo, false}, {P::kIntervalLabel, false}, {P::kPointColumnCombo, true}}},
        {"force scientific on", {check(P::kForceScientificBox, true)}, {{P::kSigFigsRadio, true}}},
        {"force scientific off again",
         {check(P::kForceScientificBox, true), check(P::kForceScientificBox, false)},
         {{P::kSigFigsRadio, true}}},
        {"error bars from a constant",
         {check(P::kErrorBarBox, true), click(P::kErrorConstantRadio)},
         {{P::kErrorPercentRadio, true},
          {P::kErrorFixedRadio, true},
          {P::kErrorConstantRadio, true},
          {P::kErrorUseColumnRadio, true},
          {P::kErrorUnitLabel, true},
          {P::kErrorColumnCombo, false},
          {P::kErrorValueEdit, true}}},
        {"error bars from a column",
         {check(P::kErrorBarBox, true), click(P::kErrorUseColumnRadio)},
         {{P::kErrorColumnCombo, true}, {P::kErrorValueEdit, false}}},
        {"error bars off",
         {check(P::kErrorBarBox, true), click(P::kErrorConstantRadio), check(P::kErrorBarBox, false)},
         {{P::kErrorPercentRadio, false},
          {P::kErrorFixedRadio, false},
          {P::kErrorConstantRadio, false},
          {P::kErrorUseColumnRadio, false},
          {P::kErrorUnitLabel, false},
          {P::kErrorColumnCombo, false},
          {P::kErrorValueEdit, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record and window for each case keep the steps of one from affecting the next.
        SCalcColumnDlgOptions record = NewRecord();
        LXCalcColumnOptsDlg dialog(L"New", record);
        for (const Step& step : c.steps)
            step(dialog);
        for (const auto& [id, on] : c.sensitive)
            EXPECT_EQ(Sensitive(dialog, id), on) << id;
    }
    // Forcing scientific notation keeps significant figures chosen.
    SCalcColumnDlgOptions record = NewRecord();
    LXCalcColumnOptsDlg dialog(L"New", record);
    // The box is cleared first so that the later check really toggles it, with significant figures
    // already chosen by then.
    check(P::kForceScientificBox, false)(dialog);
    Click(dialog, P::kSigFigsRadio);
    check(P::kForceScientificBox, true)(dialog);
    EXPECT_TRUE(ControlAs<Gtk::RadioButton>(dialog, P::kSigFigsRadio)->get_active());
}

// Without a sensor no column has a live value: a new column's live-readout box is not offered, from
// the start and after a column is put into the equation (it was shown first and vanished then).
TEST_F(CalcColumnTest, TheLiveReadoutBoxFollowsTheEquationFromTheStart) {
    SCalcColumnDlgOptions record = NewRecord();
    LXCalcColumnOptsDlg dialog(L"New", record);
    dialog.show();
    RunMainLoopFor(50);
    EXPECT_FALSE(guidialog::Shown(dialog, kCalcShowLiveReadouts)) << "at the start";
    dialog.GetEquationView().get_buffer()->set_text("\"Position\"*2");
    RunMainLoopFor(50);
    EXPECT_FALSE(guidialog::Shown(dialog, kCalcShowLiveReadouts)) << "with a column in the equation";
}

// The combos of the Column Options page are as wide as their widest text needs, so that none is cut
// ("Automatic" of the precision combo was, to "Autom").
TEST_F(CalcColumnTest, TheColumnOptionsCombosShowTheirTextsWhole) {
    SCalcColumnDlgOptions record = NewRecord();
    LXCalcColumnOptsDlg dialog(L"New", record);
    // The page must be in front and the window shown, with the main loop run, before its combos
    // have an allocation worth measuring.
    dialog.SetCurrentPage(1);
    dialog.show();
    RunMainLoopFor(100);
    for (int32_t id : {P::kDigitsCombo, P::kStyleCombo, P::kColorCombo, P::kSizeCombo, P::kIntervalCombo}) {
        auto* combo = ControlAs<Gtk::ComboBox>(dialog, id);
        ASSERT_NE(combo, nullptr) << id;
        int width = 0, height = 0;
        combo->get_size_request(width, height);
        // A width of -1 lifts the combo's fixed width, so that size_request reports what its texts
        // need. With a fixed width of 60 and texts needing 80, leaving it in place would give 60
        // and the check would pass on a cut text.
        combo->set_size_request(-1, height);
        const int needed = combo->size_request().width;
        // The original request is put back, and no main loop runs in between, so the allocation
        // checked next is still the one made under it.
        combo->set_size_request(width, height);
        EXPECT_GE(combo->get_allocation().get_width(), needed) << id;
    }
    SaveScreenShot("calc-column-options-combos");
}

TEST_F(CalcColumnTest, LogicChangesReachNoHandler) {
    SCalcColumnDlgOptions record = EditRecord();
    record.m_bUseEquation = false;
    LXCalcColumnOptsDlg dialog(L"Edit", record);
    // The logic writing the equation is no edit of it.
    OSSetControlText(dialog.GetHandle(), kCalcFormula, L"1+1");
    // The flag starts false as in the pasted-text test, where a direct change of the buffer sets
    // it. Writing through OSSetControlText must leave it alone.
    EXPECT_FALSE(record.m_bUseEquation);
    // Clearing a radio leaves its whole group off.
    Click(dialog, P::kErrorPercentRadio);
    // GTK keeps one radio of a group active and will not let a click turn the active one off, so
    // clearing it takes more than a plain toggle. The fixed radio is checked too, as the choice
    // must not pass to a neighbour.
    OSSetCheckState(dialog.GetHandle(), P::kErrorPercentRadio, false);
    EXPECT_FALSE(ControlAs<Gtk::RadioButton>(dialog, P::kErrorPercentRadio)->get_active());
    EXPECT_FALSE(ControlAs<Gtk::RadioButton>(dialog, P::kErrorFixedRadio)->get_active());
}

} // namespace
