// The data-set options window under Xvfb: what it shows of the record (hidden rows for a missing
// collection time or source, names as typed), OK's checks of the name through the launcher, and the
// Data menu's command, which changes the data set only when OK accepts, as one undo step.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/columns/LXDataSetOptionsDlg.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SDataSetDlgOptions.h"
#include "dialogs/columns/GDataSetOptionsDlg.h"

#include <gtest/gtest.h>
#include <gtkmm/action.h>
#include <gtkmm/actiongroup.h>
#include <gtkmm/uimanager.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using D = GDataSetOptionsDlg;

// Dereferences the lookup at once, so the dialog must hold a Gtk::Entry under kName. The tests
// read and type the name through this reference.
Gtk::Entry& NameEntry(LXDialog& dialog) {
    return *ControlAs<Gtk::Entry>(dialog, D::kName);
}

// A text view keeps its text in a buffer, so the comments are read from there, line breaks
// included.
std::string Comments(LXDialog& dialog) {
    return ControlAs<Gtk::TextView>(dialog, D::kComments)->get_buffer()->get_text();
}

LXWidgetTriStateCheck& HideBox(LXDialog& dialog) {
    return *ControlAs<LXWidgetTriStateCheck>(dialog, D::kHide);
}

std::string LabelText(LXDialog& dialog, int32_t id) {
    return ControlAs<Gtk::Label>(dialog, id)->get_text();
}

// Gives each test two data sets, "Run 1" and "Run 2". The tests edit first; second is there so
// that a typed name can collide with one already taken.
class DataSetOptionsTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        // The page window comes first, because the app and the menus used below come with it.
        OpenPageWindow();
        // The old responder is kept so that TearDown can put it back. From here on, dialogs the
        // program asks for are answered by really showing their windows.
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        world = app->GetDataWorld();
        ASSERT_NE(world, nullptr);
        first = world->CreateDataSet(L"Run 1");
        second = world->CreateDataSet(L"Run 2");
        ASSERT_TRUE(first != nullptr && second != nullptr);
    }
    void TearDown() override {
        // Queued main-loop work gets its turn while the responder and the page window still exist.
        RunMainLoopFor(50);
        SetDialogResponder(previous);
        ClosePageWindow();
    }
    // The Data menu's options entry of the data set of that name.
    Glib::RefPtr<Gtk::Action> OptionsCommand(const std::wstring& name) {
        // The menu is brought up to date first, so that its numbered actions match the names read
        // on the next line.
        menus->UpdateMenu("DATA");
        const std::vector<std::wstring> names = world->GetExposedDataSetNames();
        const auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end())
            return {};
        // The number at the end of the action's name is the set's position among the exposed
        // names: a set found at position 1 gives "DDO1".
        const std::string action = "DDO" + std::to_string(found - names.begin());
        // The action may sit in any group. A group without it returns an empty pointer, and the
        // search goes on.
        for (const Glib::RefPtr<Gtk::ActionGroup>& group : menus->GetUIManager()->get_action_groups())
            if (Glib::RefPtr<Gtk::Action> command = group->get_action(action))
                return command;
        // An unknown name and a missing action both give an empty pointer, so callers assert on
        // the result before they use it.
        return {};
    }
    DialogResponder previous;
    GDataWorld* world = nullptr;
    GDataSet* first = nullptr;
    GDataSet* second = nullptr;
};

// Builds each record by hand and reads the controls straight after construction. The dialog is
// never run, so this covers only what the constructor sets up.
TEST_F(DataSetOptionsTest, ShowsTheRecordAndHidesTheRowsWithNothingToShow) {
    // wchar_t(0xD800) is half of a surrogate pair and has no UTF-8 form. The window is expected to
    // show U+FFFD in its place, which is the three bytes EF BF BD.
    const struct {
        const char* name;
        std::wstring setName;
        std::wstring time;
        std::wstring source;
        bool hidden;
        std::string shownName;
        std::string shownSource;
    } cases[] = {
        {"everything", L"Run 1", L"3:15:07 PM", std::wstring(L"Motion_Detector ") + wchar_t(0xD800), false,
         "Run 1", "Motion_Detector \xEF\xBF\xBD"},
        {"no time, hidden", L"Lab_A", L"", L"Sensor", true, "Lab_A", "Sensor"},
        {"never collected", L"Run 1", GetStringByKey(L"IDSX_BLANK"), L"", false, "Run 1", ""},
        {"a broken character", std::wstring(L"Run_") + wchar_t(0xD800), L"", L"", true, "Run_\xEF\xBF\xBD",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDataSetOptions record;
        record.m_name = c.setName;
        // The line break and the underscore must both come back unchanged from the comments box.
        record.m_comments = L"line one\nline_two";
        record.m_creationTime = c.time;
        record.m_sourceName = c.source;
        record.m_bHidden = c.hidden;
        record.m_dataSet = first;
        LXDataSetOptionsDlg dialog(record);
        EXPECT_EQ(NameEntry(dialog).get_text(), c.shownName);
        // is_focus asks for the focus widget within the window, so it can be true before the
        // window is shown.
        EXPECT_TRUE(NameEntry(dialog).is_focus());
        EXPECT_EQ(Comments(dialog), "line one\nline_two");
        EXPECT_EQ(HideBox(dialog).get_active(), c.hidden);
        // There are two ways to have no time: an empty string and the IDSX_BLANK text. "never
        // collected" uses the second, so its time row is expected to be hidden too.
        const bool time = !c.time.empty() && c.time != GetStringByKey(L"IDSX_BLANK");
        EXPECT_EQ(Shown(dialog, D::kCollectionTime), time);
        EXPECT_EQ(Shown(dialog, D::kCollectionTimeLabel), time);
        if (time)
            EXPECT_EQ(LabelText(dialog, D::kCollectionTime), "3:15:07 PM");
        EXPECT_EQ(Shown(dialog, D::kSourceName), !c.source.empty());
        EXPECT_EQ(Shown(dialog, D::kSourceNameLabel), !c.source.empty());
        // The source shows as typed: an underscore is no mnemonic.
        EXPECT_EQ(LabelText(dialog, D::kSourceName), c.shownSource);
        EXPECT_FALSE(ControlAs<Gtk::Label>(dialog, D::kSourceName)->get_use_underline());
        // The other controls keep their places.
        for (int32_t id : {D::kName, D::kComments, D::kHide})
            EXPECT_TRUE(Shown(dialog, id)) << id;
        // Only the first case has both a time and a source, so one picture is taken, with every
        // row showing.
        if (!c.source.empty() && time) {
            dialog.show();
            RunMainLoopFor(100);
            SaveScreenShot("data-set-options-all-rows");
            dialog.hide();
        }
        // The hide box and the name entry must share one container, whichever rows are hidden.
        EXPECT_EQ(ControlAs<Gtk::Widget>(dialog, D::kHide)->get_parent(),
                  ControlAs<Gtk::Widget>(dialog, D::kName)->get_parent());
    }
}

// Runs the dialog through its launcher once for each way of leaving it, and checks the answer, the
// message boxes asked for and the name left in the record.
TEST_F(DataSetOptionsTest, OKChecksTheNameAndOnlyOKAnswersTrue) {
    struct Case {
        const char* name;
        // Runs once the window is up. Each one ends with something that closes the window, after
        // which the launcher's answer can be checked.
        std::function<void(LXDataSetOptionsDlg&)> play;
        // Scripted replies to message boxes, as GTK response numbers: -8 is Yes and -9 is No.
        std::deque<int> boxAnswers;
        bool answer;
        // How many message boxes the case must raise, whether or not a reply is scripted for them.
        size_t boxes;
        std::wstring recordName; // after a true answer
    };
    auto typeAndOK = [](const std::string& text) {
        // The text is captured by value, because the lambda runs long after the call that made it
        // has returned.
        return [text](LXDataSetOptionsDlg& d) {
            NameEntry(d).set_text(text);
            Click(d, LXDialog::kOKButtonID);
        };
    };
    auto cancel = [](LXDataSetOptionsDlg& d) { Click(d, LXDialog::kCancelButtonID); };
    const Case cases[] = {
        {"OK keeps the own name without asking",
         [](LXDataSetOptionsDlg& d) { Click(d, LXDialog::kOKButtonID); },
         {},
         true,
         0,
         L"Run 1"},
        {"Enter in the name acts as OK",
         [](LXDataSetOptionsDlg& d) {
             // activate() sends the entry's own signal, as Enter does, so OK is reached without a
             // click on its button.
             NameEntry(d).set_text("Trial");
             NameEntry(d).activate();
         },
         {},
         true,
         0,
         L"Trial"},
        {"a new name", typeAndOK("Trial 3"), {}, true, 0, L"Trial 3"},
        {"another set's name in other letters is not asked about", typeAndOK("run 2"), {}, true, 0, L"run 2"},
        {"blanks are a name", typeAndOK("   "), {}, true, 0, L"   "},
        {"another set's name, Yes", typeAndOK("Run 2"), {-8}, true, 1, L"Run 2"},
        {"another set's name, No keeps the dialog open; then Cancel",
         [](LXDataSetOptionsDlg& d) {
             // "Run 2" belongs to second, so OK asks first. The scripted No must leave the window
             // up, and Cancel then ends the case with a false answer.
             NameEntry(d).set_text("Run 2");
             Click(d, LXDialog::kOKButtonID);
             RunMainLoopFor(30);
             EXPECT_TRUE(d.get_visible());
             Click(d, LXDialog::kCancelButtonID);
         },
         {-9},
         false,
         1,
         L""},
        {"an empty name is refused; then Cancel",
         [](LXDataSetOptionsDlg& d) {
             // The refusal raises one box although no reply is scripted for it, and the focus must
             // be back in the name entry afterwards.
             NameEntry(d).set_text("");
             Click(d, LXDialog::kOKButtonID);
             RunMainLoopFor(30);
             EXPECT_TRUE(d.get_visible());
             EXPECT_TRUE(NameEntry(d).is_focus());
             SaveScreenShot("data-set-options-empty-name");
             Click(d, LXDialog::kCancelButtonID);
         },
         {},
         false,
         1,
         L""},
        {"Help shows the data-set options page and the dialog stays open; then Cancel",
         [](LXDataSetOptionsDlg& d) {
             Click(d, LXDialog::kHelpButtonID);
             RunMainLoopFor(30);
             // Two links are checked: the topic number the dialog asks for, and the page which
             // that number maps to.
             EXPECT_EQ(OSLastHelpTopic(), 30u);
             EXPECT_EQ(GetHelpTopicPage(30), std::wstring(L"DataSetOptions.html"));
             EXPECT_TRUE(d.get_visible());
             Click(d, LXDialog::kCancelButtonID);
         },
         {},
         false,
         0,
         L""},
        {"Cancel", cancel, {}, false, 0, L""},
        {"closing the window",
         [](LXDataSetOptionsDlg& d) {
             // Text is typed before closing, so that an edit applied by mistake would show in the
             // data set's name.
             NameEntry(d).set_text("Typed");
             d.response(Gtk::RESPONSE_DELETE_EVENT);
         },
         {},
         false,
         0,
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that the count of requests starts at zero.
        StScriptMessageBoxes boxes(c.boxAnswers);
        // The launcher works on this copy. On a true answer the typed name is read from it.
        SDataSetOptions record = first->GetDataSetOptions();
        bool shown = false;
        // Registered before the launcher is called, since the window opens and closes inside that
        // call.
        WhenShown<LXDataSetOptionsDlg>([&](LXDataSetOptionsDlg& dialog) {
            shown = true;
            c.play(dialog);
        });
        EXPECT_EQ(OSDataSetOptionsDialog(record), c.answer);
        // Without this, a case whose window never opened would skip the checks inside its play
        // unnoticed.
        EXPECT_TRUE(shown);
        EXPECT_EQ(boxes.Requests().size(), c.boxes);
        if (c.answer)
            EXPECT_EQ(record.m_name, c.recordName);
        // One box without a scripted reply marks the empty-name case; one box with a reply marks
        // the case of a name already in use.
        if (c.boxes == 1 && c.boxAnswers.empty())
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_EMPTY_NAME_ERROR"));
        else if (c.boxes == 1)
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_NAMES_MUST_BE_UNIQUE_WARNING"));
        // The launcher never touches the data set itself.
        EXPECT_EQ(first->GetName(), L"Run 1");
    }
}

TEST_F(DataSetOptionsTest, TheMenuCommandAppliesOKAsOneUndoStepAndOtherwiseChangesNothing) {
    // The menu text stands in for the state of the undo list: any new step is expected to change
    // it.
    const std::wstring undoBefore = app->GetUndoMenuText();
    // Cancel and closing the window leave the data set and the undo list as they were.
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "Cancel");
        // Fetched again on each turn, because the lookup also updates the menu.
        Glib::RefPtr<Gtk::Action> command = OptionsCommand(L"Run 1");
        ASSERT_TRUE(command);
        EXPECT_TRUE(command->is_sensitive());
        bool shown = false;
        WhenShown<LXDataSetOptionsDlg>([&](LXDataSetOptionsDlg& dialog) {
            shown = true;
            // Both the name and the hidden state are changed before the window is dismissed, so a
            // leak of either would fail the checks below.
            NameEntry(dialog).set_text("Changed");
            HideBox(dialog).set_active(true);
            if (close)
                dialog.response(Gtk::RESPONSE_DELETE_EVENT);
            else
                Click(dialog, LXDialog::kCancelButtonID);
        });
        command->activate();
        RunMainLoopFor(50);
        EXPECT_TRUE(shown);
        EXPECT_EQ(first->GetName(), L"Run 1");
        EXPECT_TRUE(first->IsVisible());
        EXPECT_EQ(app->GetUndoMenuText(), undoBefore);
    }

    // OK: the typed name, comments and hidden state go to the data set, as one step to undo.
    Glib::RefPtr<Gtk::Action> command = OptionsCommand(L"Run 1");
    ASSERT_TRUE(command);
    bool shown = false;
    WhenShown<LXDataSetOptionsDlg>([&](LXDataSetOptionsDlg& dialog) {
        shown = true;
        NameEntry(dialog).set_text("Cart_Trial");
        ControlAs<Gtk::TextView>(dialog, D::kComments)->get_buffer()->set_text("level track");
        HideBox(dialog).set_active(true);
        RunMainLoopFor(100);
        SaveScreenShot("data-set-options");
        Click(dialog, LXDialog::kOKButtonID);
    });
    command->activate();
    RunMainLoopFor(50);
    ASSERT_TRUE(shown);
    // Found by its new name, which shows that the world knows the set under it. The old name must
    // then find nothing, so the set was renamed and not copied.
    GDataSet* edited = world->GetDataSet(L"Cart_Trial");
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(world->GetDataSet(L"Run 1"), nullptr);
    const SDataSetOptions options = edited->GetDataSetOptions();
    EXPECT_EQ(options.m_comments, L"level track");
    EXPECT_TRUE(options.m_bHidden);
    EXPECT_NE(app->GetUndoMenuText(), undoBefore);
    // The undo entry must name this command, not merely differ from the text before.
    EXPECT_NE(app->GetUndoMenuText().find(GetStringByKey(L"IDSX_EDITCURRENTDATASET")), std::wstring::npos);
    // A single undo has to bring back the earlier menu text, the old name and the visible state.
    // If OK had recorded several steps, one undo would not be enough.
    app->DoAppUndo();
    RunMainLoopFor(50);
    EXPECT_EQ(app->GetUndoMenuText(), undoBefore);
    GDataSet* restored = world->GetDataSet(L"Run 1");
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->IsVisible());
    EXPECT_EQ(world->GetDataSet(L"Cart_Trial"), nullptr);
}

} // namespace
