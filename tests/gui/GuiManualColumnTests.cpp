// The manual-column window under Xvfb: opened by the data world's new-column and edit commands
// through the shell's responder, its tabs, help and reopening page, OK refused on a page that is not
// in front, the data-sets page's name check, the radio groups of the options page, records coming
// back from OK as they went in, and the ways of leaving without OK.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/dialogs/columns/LXManualColumnOptsDlg.h"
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
#include "data/SColumnOptions.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/radiobutton.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::WhenShown;
using D = GManualColumnDefPanel;
using S = GDataSetsPanel;
using P = GColumnOptionsPanel;

// Converts the resource text to UTF-8, because GTK hands out window titles as UTF-8 strings and
// the tests compare the two directly.
std::string Text(const wchar_t* key) {
    return WideToUTF8String(GetStringByKey(key));
}

// The whole text selected (an empty text: the caret at its start).
bool Selected(Gtk::Entry& entry) {
    // With nothing selected, GTK answers false and sets both bounds to the caret. An empty entry
    // can therefore never report a selection, and its caret at 0 is accepted instead; `Run "2"`
    // has to be selected from 0 to 7.
    int start = -1, end = -1;
    const bool any = entry.get_selection_bounds(start, end);
    return entry.get_text_length() == 0 ? start == 0 && end == 0
                                        : any && start == 0 && end == entry.get_text_length();
}

// Every use flag of the record that the window reads or writes, and the values of those set, as text.
std::vector<std::string> Settings(const SColumnOptions& o) {
    const SColumnDisplayOptions& d = o.m_displayOptions;
    std::vector<std::string> s;
    // The flags go in as "1" or "0" in a fixed order, so when two results differ, the position of
    // the difference tells which flag changed. A setting's own value, such as m_bProtected, is
    // listed here even when its use flag is off.
    for (bool flag : {o.m_bUseName,
                      o.m_bUseShortName,
                      o.m_bUseUnits,
                      o.m_bUseProtected,
                      o.m_bProtected,
                      o.m_bUseGenerate,
                      o.m_bGenerateValues,
                      o.m_bUseDataType,
                      o.m_bUseTimeOfDayFormat,
                      d.m_bUsePointStyle,
                      d.m_bUsePointSize,
                      d.m_bUsePointInterval,
                      d.m_bUseColor,
                      d.m_bUsePrecisionDecimal,
                      d.m_bPrecisionDecimal,
                      d.m_bUsePrecision,
                      d.m_bUseForceScientific,
                      d.m_bForceScientific,
                      d.m_bUseErrorCalculationsFlag,
                      d.m_bUseErrorCalculations,
                      d.m_bUseErrorFixed,
                      d.m_bErrorFixed,
                      d.m_bUseErrorConstant,
                      d.m_bErrorConstant,
                      d.m_bUseErrorValue})
        s.push_back(flag ? "1" : "0");
    // The pairs point at the texts instead of copying them. A text whose use flag is off is
    // written as "-", so what the window leaves in an unused field makes no difference to the
    // comparison.
    for (const auto& [set, text] :
         {std::make_pair(o.m_bUseName, &o.m_name), std::make_pair(o.m_bUseShortName, &o.m_shortName),
          std::make_pair(o.m_bUseUnits, &o.m_units)})
        s.push_back(set ? WideToUTF8String(*text) : "-");
    s.push_back(o.m_bUseDataType ? std::to_string(o.m_dataType) : "-");
    // std::to_string keeps six decimals, so a change in the error value smaller than that would
    // not show.
    s.push_back(d.m_bUseErrorValue ? std::to_string(d.m_errorValue) : "-");
    return s;
}

// Gives each test a data set "Run 1" holding one column, "Time", with the values 0 to 3. Tests
// either go through the program's commands, or hand a record to Run, or build the window
// themselves around a record and click in it without the launcher.
class ManualColumnTest : public guidialog::AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        // The opener is replaced by one that does nothing, so a click on Help opens no page; the
        // help test reads the topic number instead.
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
        run = app->GetDataWorld()->CreateDataSet(L"Run 1");
        auto* column = new GColumn(run);
        column->SetName(L"Time", false);
        for (int i = 0; i < 4; ++i)
            column->AppendValue(i);
        run->InsertObject(column);
        // The remembered page is a global that outlives the window. Left over from an earlier
        // test, it would decide on which page an edit opens here, so it is reset both before and
        // after each test.
        gLastManualColumnOptsPage = 0;
    }
    void TearDown() override {
        gLastManualColumnOptsPage = 0;
        // The opener put aside in SetUp goes back before the base fixture is taken down.
        SetHelpPageOpener(previousOpener);
        AppWindowTest::TearDown();
    }
    // A new column's record offering the run, as the command prepares it.
    SColumnOptions NewRecord() const {
        SColumnOptions record;
        record.m_name = L"Force";
        // The window takes the data sets it offers as a list of numbers. A 32-bit ID fits a double
        // exactly, so the conversion loses nothing.
        record.m_dialogNumbers = {double(run->GetID())};
        return record;
    }
    // Sets m_bEdit, which gives the window its two edit tabs instead of three, and offers no data
    // sets, since an edited column already has its place.
    static SColumnOptions EditRecord() {
        SColumnOptions record;
        record.m_bEdit = true;
        record.m_name = L"Force";
        return record;
    }
    // The record through the real launcher, the user playing the window.
    static bool Run(SColumnOptions& record, std::function<void(LXManualColumnOptsDlg&)> play) {
        // The play has to be registered before the launcher is called, because the launcher
        // returns only once the window has closed. The play must therefore end by leaving the
        // window, or the test would hang. The answer is true for OK and false for the ways of
        // leaving without it.
        WhenShown<LXManualColumnOptsDlg>(play);
        return OSManualColumnDialog(record);
    }

    GDataSet* run = nullptr;
    HelpPageOpener previousOpener;
};

TEST_F(ManualColumnTest, NewColumnMenuItemOpensThreeTabsAndOKMakesTheColumn) {
    const size_t before = run->GetColumnIDs(true).size();
    // What the window shows is copied into locals, since it can no longer be asked once it has
    // closed.
    std::string title;
    int32_t pages = 0, page = -1;
    WhenShown<LXManualColumnOptsDlg>([&](LXManualColumnOptsDlg& dialog) {
        title = dialog.get_title();
        pages = dialog.GetNotebook().get_n_pages();
        page = dialog.GetCurrentPage();
        ControlAs<Gtk::Entry>(dialog, D::kLongName)->set_text("Force");
        for (int32_t p = 0; p < 3; ++p) {
            dialog.SetCurrentPage(p);
            // The main loop needs a moment to lay out and draw the page just brought to the front
            // before the picture is taken.
            RunMainLoopFor(100);
            SaveScreenShot("manual-column-page-" + std::to_string(p));
        }
        dialog.SetCurrentPage(0);
        Click(dialog, LXDialog::kOKButtonID);
    });
    ASSERT_TRUE(IsMenuItemEnabled(L"MCol"));
    GMenuDispatcher().Dispatch(L"MCol");
    // Work the command has left in the message queue is finished before the columns are counted.
    DeliverAllPendingMessages();
    EXPECT_EQ(title, Text(L"IDSX_NEW_MANUAL_COLUMN"));
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(page, 0);
    bool found = false;
    for (uint32_t id : run->GetColumnIDs(true))
        if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)))
            found = found || column->GetName() == L"Force";
    // The count and the name are checked together: one column more than before, and one called
    // "Force", which the fixture's own "Time" cannot be mistaken for.
    EXPECT_EQ(run->GetColumnIDs(true).size(), before + 1);
    EXPECT_TRUE(found);
}

TEST_F(ManualColumnTest, AnEditHasTwoTabsTitledForAnEditAndReopensOnThePageOfItsLastOK) {
    const std::vector<uint32_t> ids = run->GetColumnIDs(true);
    std::string title;
    int32_t pages = 0;
    WhenShown<LXManualColumnOptsDlg>([&](LXManualColumnOptsDlg& dialog) {
        title = dialog.get_title();
        pages = dialog.GetNotebook().get_n_pages();
        dialog.SetCurrentPage(1);
        Click(dialog, LXDialog::kOKButtonID);
    });
    // The command takes a pointer to a list that is not const, so it is given a copy.
    std::vector<uint32_t> edited = ids;
    app->GetDataWorld()->EditManualColumns(&edited);
    EXPECT_EQ(title, Text(L"IDSX_EDIT_MANUAL_COLUMN"));
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(gLastManualColumnOptsPage, 1);
    // The next edit opens there; a new column opens on the definition and leaves the page alone.
    SColumnOptions edit = EditRecord();
    int32_t editPage = -1;
    // Cancel is pressed with page 0 in front while the remembered page is 1. If Cancel stored its
    // page too, the value checked below would be 0.
    EXPECT_TRUE(Run(edit, [&](LXManualColumnOptsDlg& dialog) {
                    editPage = dialog.GetCurrentPage();
                    dialog.SetCurrentPage(0);
                    Click(dialog, LXDialog::kCancelButtonID);
                }) == false);
    EXPECT_EQ(editPage, 1);
    EXPECT_EQ(gLastManualColumnOptsPage, 1);
    SColumnOptions fresh = NewRecord();
    int32_t newPage = -1;
    EXPECT_TRUE(Run(fresh, [&](LXManualColumnOptsDlg& dialog) {
        newPage = dialog.GetCurrentPage();
        dialog.SetCurrentPage(1);
        Click(dialog, LXDialog::kOKButtonID);
    }));
    // The remembered page is 1 at this point, so opening on 0 shows that a new column does not
    // follow it.
    EXPECT_EQ(newPage, 0);
    EXPECT_EQ(gLastManualColumnOptsPage, 1);
}

TEST_F(ManualColumnTest, HelpFollowsThePageInFront) {
    // The topic depends on the kind of window as well as on the page: page 1 gives topic 9 for a
    // new column but 43 for an edit.
    const struct {
        bool edit;
        int32_t page;
        uint32_t topic;
    } cases[] = {{false, 0, 8}, {false, 1, 9}, {false, 2, 10}, {true, 0, 41}, {true, 1, 43}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.edit) + " page " + std::to_string(c.page));
        // The record is declared before the window, and so outlives it; the window works on the
        // record it was given.
        SColumnOptions record = c.edit ? EditRecord() : NewRecord();
        LXManualColumnOptsDlg dialog(L"Column", record);
        dialog.SetCurrentPage(c.page);
        Click(dialog, LXDialog::kHelpButtonID);
        EXPECT_EQ(OSLastHelpTopic(), c.topic);
    }
}

TEST_F(ManualColumnTest, RefusedOKShowsThePageOfTheFaultWithItsControlFocusedAndSelected) {
    const struct {
        const char* name;
        std::function<void(LXManualColumnOptsDlg&)> spoil;
        // shownPage is in front when OK is clicked, and page is the one the refusal must bring
        // forward. They differ in every case, so staying put would fail. A null box means that the
        // message's wording is not compared.
        int32_t shownPage;
        int32_t page;
        int32_t control;
        const wchar_t* box;
    } cases[] = {
        {"empty long name while the options show",
         [](LXManualColumnOptsDlg& d) { ControlAs<Gtk::Entry>(d, D::kLongName)->set_text(""); }, 1, 0,
         D::kLongName, nullptr},
        {"empty new data-set name",
         [](LXManualColumnOptsDlg& d) {
             Click(d, S::kAddToNew);
             ControlAs<Gtk::Entry>(d, S::kNewDataSetName)->set_text("");
         },
         0, 2, S::kNewDataSetName, L"IDSX_EMPTY_NAME_ERROR"},
        {"quoted new data-set name",
         [](LXManualColumnOptsDlg& d) {
             Click(d, S::kAddToNew);
             ControlAs<Gtk::Entry>(d, S::kNewDataSetName)->set_text("Run \"2\"");
         },
         1, 2, S::kNewDataSetName, L"IDSX_ILLEGAL_CHARACTER_ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script is made anew for each case and before the window opens, so the first request
        // it holds belongs to this case's refusal.
        StScriptMessageBoxes boxes;
        bool open = false, focused = false, selected = false;
        int32_t page = -1;
        SColumnOptions record = NewRecord();
        const bool ok = Run(record, [&](LXManualColumnOptsDlg& dialog) {
            c.spoil(dialog);
            dialog.SetCurrentPage(c.shownPage);
            Click(dialog, LXDialog::kOKButtonID);
            RunMainLoopFor(50);
            // All of this is read before Cancel, while the refused window is still open. Cancel is
            // then needed to close it, and it is why Run answers false.
            open = dialog.get_visible();
            page = dialog.GetCurrentPage();
            auto* entry = ControlAs<Gtk::Entry>(dialog, c.control);
            focused = entry->is_focus();
            selected = Selected(*entry);
            Click(dialog, LXDialog::kCancelButtonID);
        });
        EXPECT_FALSE(ok);
        EXPECT_TRUE(open);
        EXPECT_EQ(page, c.page);
        EXPECT_TRUE(focused);
        EXPECT_TRUE(selected);
        // An assertion that stops the test, because front() on an empty list is undefined.
        ASSERT_FALSE(boxes.Requests().empty());
        if (c.box != nullptr)
            EXPECT_EQ(boxes.Requests().front().message, GetStringByKey(c.box));
    }
}

TEST_F(ManualColumnTest, RecordsComeBackFromOKAsTheyWentIn) {
    // Only the flags named here are switched on; the rest keep the record's defaults.
    SColumnOptions every = EditRecord();
    every.m_bUseTimeOfDayFormat = true;
    every.m_units = L"N";
    SColumnDisplayOptions& look = every.m_displayOptions;
    for (bool* flag : {&look.m_bUsePointStyle, &look.m_bUsePointSize, &look.m_bUsePointInterval,
                       &look.m_bUseColor, &look.m_bUsePrecisionDecimal, &look.m_bUsePrecision,
                       &look.m_bUseForceScientific, &look.m_bUseErrorCalculationsFlag, &look.m_bUseErrorFixed,
                       &look.m_bUseErrorConstant, &look.m_bUseErrorValue})
        *flag = true;
    SColumnOptions none = EditRecord();
    // Use flags are cleared, but not the values beside them, such as m_bGenerateValues. Those keep
    // their defaults and must also come back unchanged.
    for (bool* flag : {&none.m_bUseName, &none.m_bUseShortName, &none.m_bUseUnits, &none.m_bUseProtected,
                       &none.m_bUseGenerate, &none.m_bUseDataType, &none.m_bUseTimeOfDayFormat})
        *flag = false;
    SColumnDisplayOptions& unset = none.m_displayOptions;
    for (bool* flag : {&unset.m_bUsePointStyle, &unset.m_bUsePointSize, &unset.m_bUsePointInterval,
                       &unset.m_bUseColor, &unset.m_bUsePrecisionDecimal, &unset.m_bUsePrecision,
                       &unset.m_bUseForceScientific, &unset.m_bUseErrorCalculationsFlag,
                       &unset.m_bUseErrorFixed, &unset.m_bUseErrorConstant, &unset.m_bUseErrorValue})
        *flag = false;
    for (SColumnOptions* record : {&every, &none}) {
        SCOPED_TRACE(record == &every ? "every setting" : "no setting");
        // Taken before Run, which writes into the same record. OK is clicked with nothing touched,
        // so any difference comes from filling the controls and reading them back.
        const std::vector<std::string> before = Settings(*record);
        EXPECT_TRUE(Run(*record, [](LXManualColumnOptsDlg& d) { Click(d, LXDialog::kOKButtonID); }));
        EXPECT_EQ(Settings(*record), before);
    }
}

TEST_F(ManualColumnTest, CancelEscapeAndTheCloseBoxAnswerFalse) {
    const struct {
        const char* name;
        // Escape is played by emitting GtkDialog's "close" signal, the one its Escape key binding
        // emits, so no key press or keyboard focus is needed.
        std::function<void(LXManualColumnOptsDlg&)> leave;
    } cases[] = {
        {"Cancel", [](LXManualColumnOptsDlg& d) { Click(d, LXDialog::kCancelButtonID); }},
        {"Escape", [](LXManualColumnOptsDlg& d) { g_signal_emit_by_name(d.gobj(), "close"); }},
        {"close box",
         [](LXManualColumnOptsDlg& d) {
             GdkEvent* event = gdk_event_new(GDK_DELETE);
             // gdk_event_free drops a reference to the event's window, so the event is given one
             // of its own. Without it the dialog's window would lose a reference it still needs.
             event->any.window = GDK_WINDOW(g_object_ref(d.get_window()->gobj()));
             gtk_main_do_event(event);
             gdk_event_free(event);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SColumnOptions record = EditRecord();
        const std::vector<std::string> before = Settings(record);
        EXPECT_FALSE(Run(record, [&](LXManualColumnOptsDlg& d) {
            // The name is changed first, so that there is an edit to discard and a window that
            // saved it on the way out could be told from one that did not.
            ControlAs<Gtk::Entry>(d, D::kLongName)->set_text("Changed");
            c.leave(d);
        }));
        EXPECT_EQ(Settings(record), before);
    }
}

TEST_F(ManualColumnTest, ClearingARadioLeavesItsWholeGroupOff) {
    // Each pair names two radios of one group. GTK by itself keeps one radio of a group active, so
    // switching the first off could leave the second on; both must end up off.
    const std::pair<int32_t, int32_t> groups[] = {{P::kDisplayEveryRadio, P::kUseColumnRadio},
                                                  {P::kDecimalPlacesRadio, P::kSigFigsRadio},
                                                  {P::kErrorPercentRadio, P::kErrorFixedRadio},
                                                  {P::kErrorConstantRadio, P::kErrorUseColumnRadio}};
    SColumnOptions record = NewRecord();
    LXManualColumnOptsDlg dialog(L"Column", record);
    // Error bars on, so that their radios may be clicked.
    auto* errorBars = ControlAs<Gtk::CheckButton>(dialog, P::kErrorBarBox);
    // clicked() toggles the box, so it is called only when the box is off.
    if (!errorBars->get_active())
        errorBars->clicked();
    for (const auto& [first, second] : groups) {
        SCOPED_TRACE(first);
        Click(dialog, first);
        // Makes sure the radio was on, so that finding it off below is the work of the clearing
        // call.
        ASSERT_TRUE(ControlAs<Gtk::RadioButton>(dialog, first)->get_active());
        OSSetCheckState(dialog.GetHandle(), first, false);
        EXPECT_FALSE(ControlAs<Gtk::RadioButton>(dialog, first)->get_active());
        EXPECT_FALSE(ControlAs<Gtk::RadioButton>(dialog, second)->get_active());
    }
}

TEST_F(ManualColumnTest, LogicWritesReachNoHandler) {
    SColumnOptions record = EditRecord();
    // Both flags start off, because a handler run by the two writes below would switch them on and
    // so give itself away.
    record.m_bUseDataType = false;
    record.m_bUseProtected = false;
    LXManualColumnOptsDlg dialog(L"Column", record);
    OSSetPopupIndex(dialog.GetHandle(), D::kDataType, 1);
    OSTriStateSetState(dialog.GetHandle(), D::kProtect, true, true);
    EXPECT_FALSE(record.m_bUseDataType);
    EXPECT_FALSE(record.m_bUseProtected);
    // The user's choice does reach the logic.
    Click(dialog, D::kProtect);
    // The same control, clicked as a user would, does set the flag. This shows that the handler is
    // connected and that the silence above was not for want of one.
    EXPECT_TRUE(record.m_bUseProtected);
}

} // namespace
