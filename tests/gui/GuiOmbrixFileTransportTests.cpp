// The handheld file-transfer window under Xvfb, run through its launcher on a stand-in handheld:
// what it shows, a row into the name, Enter as OK, the refill keeping the typed name, several rows
// in mode 2, Cancel and the close box, a first listing that fails ending the showing at once, and
// New Folder when saving, through the simple-edit window.
#include "GuiDialogSupport.h"
#include "GuiHandheldSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXSimpleEditDlg.h"
#include "Linux/gtk/dialogs/devices/LXOmbrixFileTransportDlg.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "dialogs/devices/SOmbrixTransportRecord.h"

#include <gtest/gtest.h>
#include <gtkmm/listviewtext.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using T = GOmbrixFileTransportDlg;
using R = SOmbrixTransportRecord;

// The rows of the list the view shows.
std::vector<std::string> Rows(LXDialog& dialog) {
    std::vector<std::string> rows;
    // A list widget that has no text list behind it gives an empty result, so a comparison with
    // expected rows fails instead of crashing. Column 0 holds the text of each row.
    if (Glib::RefPtr<Gtk::ListStore> list = LXDialog::GetTextList(dialog.GetControlWidget(T::kFileList)))
        for (const Gtk::TreeRow& row : list->children()) {
            Glib::ustring text;
            row.get_value(0, text);
            rows.push_back(text);
        }
    return rows;
}

// Each test sets the record's mode, registers with WhenShown what to do in the window, and then
// calls the launcher. The launcher returns only once the window has been answered, so the
// registration has to come first; the checks on the record follow the call.
class OmbrixFileTransportWindow : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        // The responder in force before is kept here so that TearDown can put it back for later
        // tests.
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        handheld = std::make_unique<StStandInHandheld>();
        // A fatal failure here makes GoogleTest skip the test body, though TearDown still runs.
        ASSERT_TRUE(handheld->IsOpen());
        record.m_source = &handheld->Source();
        record.m_currentFolder = StStandInHandheld::Unit() + L"data/";
    }
    void TearDown() override {
        SetDialogResponder(previous);
        handheld.reset();
    }

    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
    std::unique_ptr<StStandInHandheld> handheld;
    R record;
};

} // namespace

TEST_F(OmbrixFileTransportWindow, ShowsTheFolderAndEnterInTheNameOpensTheFile) {
    record.m_mode = R::kModeOpen;
    // Set inside the callback and checked at the end; without it, a window that never came up
    // would leave the checks inside the callback silently unrun.
    bool checked = false;
    WhenShown<LXOmbrixFileTransportDlg>([&](LXOmbrixFileTransportDlg& dialog) {
        checked = true;
        // Folders come before files, which makes run.ombx row 4 counted from 0, the row selected
        // below.
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Runs", "sub", "A.txt", "b.txt", "run.ombx"}));
        auto* list = ControlAs<Gtk::ListViewText>(dialog, T::kFileList);
        EXPECT_EQ(list->get_selection()->get_mode(), Gtk::SELECTION_SINGLE);
        EXPECT_FALSE(list->get_headers_visible());
        EXPECT_EQ(ControlAs<Gtk::ComboBoxText>(dialog, T::kFolderPopup)->get_active_text(), "data/");
        EXPECT_FALSE(dialog.GetControlWidget(T::kNewFolder)->get_visible());
        EXPECT_TRUE(dialog.GetControlWidget(T::kUp)->is_sensitive());
        // The name is still empty, so there is nothing to accept yet; picking a row fills it and
        // turns OK on.
        EXPECT_FALSE(dialog.GetControlWidget(LXDialog::kOKButtonID)->is_sensitive());
        EXPECT_EQ(dialog.get_title(), "Open a File from the Ombrix Source");
        // A row goes into the name.
        list->get_selection()->select(list->get_model()->children()[4]);
        auto* name = ControlAs<Gtk::Entry>(dialog, T::kFileName);
        EXPECT_EQ(name->get_text(), "run.ombx");
        EXPECT_TRUE(dialog.GetControlWidget(LXDialog::kOKButtonID)->is_sensitive());
        // Lets the window draw itself before the picture is taken.
        RunMainLoopFor(100);
        SaveScreenShot("handheld-file-open");
        name->grab_focus();
        name->activate();
    });
    // The clock covers the whole showing, from the launcher's call through the 100 ms pause above
    // to the file being ready.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(OSOmbrixFileTransportDialog(record));
    EXPECT_TRUE(checked);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The result joins the folder on show and the name: the unit's data/ plus run.ombx. The file
    // must also exist locally by the time the launcher returns.
    EXPECT_EQ(record.m_selectedPath, StStandInHandheld::Unit() + L"data/run.ombx");
    EXPECT_TRUE(record.m_localFile.OSExists());
}

TEST_F(OmbrixFileTransportWindow, UpAndTheFolderPopupRefillWithoutTouchingTheName) {
    record.m_mode = R::kModeSaveAs;
    bool cancelled = false;
    WhenShown<LXOmbrixFileTransportDlg>([&](LXOmbrixFileTransportDlg& dialog) {
        auto* name = ControlAs<Gtk::Entry>(dialog, T::kFileName);
        name->set_text("typed");
        // The start is data/ on the unit. One step up lists the unit's root, which holds just
        // data; the second reaches the top, which lists the unit itself as Handheld, and there Up
        // is switched off.
        Click(dialog, T::kUp);
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"data"}));
        EXPECT_EQ(name->get_text(), "typed");
        Click(dialog, T::kUp);
        EXPECT_FALSE(dialog.GetControlWidget(T::kUp)->is_sensitive()) << "at the top";
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Handheld"}));
        EXPECT_EQ(name->get_text(), "typed");
        // OK on a folder's name enters it and waits for a new choice.
        name->set_text("Handheld");
        Click(dialog, LXDialog::kOKButtonID);
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"data"}));
        EXPECT_FALSE(dialog.GetControlWidget(LXDialog::kOKButtonID)->is_sensitive());
        // Entry 0 of the popup is the top, so the window goes straight back from the unit's root
        // to "/". The record's folder follows while the window is still open.
        ControlAs<Gtk::ComboBoxText>(dialog, T::kFolderPopup)->set_active(0);
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Handheld"}));
        EXPECT_EQ(record.m_currentFolder, L"/");
        Click(dialog, LXDialog::kHelpButtonID);
        // Read after Help and before Cancel, so true means that Help did not close the window.
        cancelled = dialog.get_visible();
        Click(dialog, LXDialog::kCancelButtonID);
    });
    // Replaces the opener with one that does nothing, so no help page opens during the test; the
    // topic asked for is still recorded and checked below.
    HelpPageOpener previousOpener = SetHelpPageOpener([](const std::wstring&) {});
    EXPECT_FALSE(OSOmbrixFileTransportDialog(record));
    SetHelpPageOpener(previousOpener);
    EXPECT_TRUE(cancelled) << "Help leaves the window open";
    EXPECT_EQ(OSLastHelpTopic(), T::kHelpPage);
}

TEST_F(OmbrixFileTransportWindow, DeletingTakesSeveralRowsAndTheCloseBoxCancels) {
    record.m_mode = R::kModeDelete;
    WhenShown<LXOmbrixFileTransportDlg>([&](LXOmbrixFileTransportDlg& dialog) {
        auto* list = ControlAs<Gtk::ListViewText>(dialog, T::kFileList);
        EXPECT_EQ(list->get_selection()->get_mode(), Gtk::SELECTION_MULTIPLE);
        EXPECT_FALSE(dialog.GetControlWidget(T::kFileName)->is_sensitive());
        // Rows 3 and 2 are b.txt and A.txt. With both selected, the name shows A.txt, the upper of
        // the two, although it was selected last.
        list->get_selection()->select(list->get_model()->children()[3]);
        list->get_selection()->select(list->get_model()->children()[2]);
        EXPECT_EQ(ControlAs<Gtk::Entry>(dialog, T::kFileName)->get_text(), "A.txt");
        RunMainLoopFor(100);
        SaveScreenShot("handheld-file-delete");
        dialog.response(Gtk::RESPONSE_DELETE_EVENT);
    });
    // Two rows were still selected when the window closed, yet the delete list must come back
    // empty.
    EXPECT_FALSE(OSOmbrixFileTransportDialog(record));
    EXPECT_TRUE(record.m_deleteList.empty());
}

TEST_F(OmbrixFileTransportWindow, AFirstListingThatFailsReturnsCancelAtOnce) {
    // Has to be set before the launcher runs, because the listing that must fail is the one made
    // on opening.
    QuinIOStandIn_SetListingFails(StStandInHandheld::kDevice, "/data", true);
    record.m_mode = R::kModeBrowse;
    StScriptMessageBoxes boxes;
    bool shown = false;
    // Should the window run after all, the test still ends.
    sigc::connection guard = Glib::signal_timeout().connect(
        [&shown] {
            if (auto* dialog = FindShownDialog<LXOmbrixFileTransportDlg>()) {
                shown = true;
                dialog->response(Gtk::RESPONSE_CANCEL);
            }
            // Returning true keeps the timer repeating every 20 ms until it is disconnected.
            return true;
        },
        20);
    EXPECT_FALSE(OSOmbrixFileTransportDialog(record));
    // The timer's function refers to the local variable shown, so it must be disconnected before
    // the test returns.
    guard.disconnect();
    EXPECT_EQ(boxes.Requests().size(), 1u);
    EXPECT_FALSE(shown);
}

// Saving onto the handheld, New Folder shows; it asks for the name in the simple-edit window, whose
// OK makes the folder in the folder on show and lists it; Cancel makes none.
TEST_F(OmbrixFileTransportWindow, NewFolderWhenSavingAsksTheNameAndListsTheNewFolder) {
    record.m_mode = R::kModeSaveAs;
    record.m_selectedPath = L"run2.ombx";
    std::vector<std::string> afterCancel;
    std::vector<std::string> afterOK;
    std::string asked;
    bool visible = false;
    WhenShown<LXOmbrixFileTransportDlg>([&](LXOmbrixFileTransportDlg& dialog) {
        Gtk::Widget* newFolder = dialog.GetControlWidget(T::kNewFolder);
        visible = newFolder->get_visible() && newFolder->is_sensitive();
        // Registered before the click, because the click runs the name window to its end. Once
        // Click returns, the list already shows the outcome and can be read at once.
        WhenShown<LXSimpleEditDlg>([&](LXSimpleEditDlg& edit) {
            asked = edit.get_title();
            edit.response(Gtk::RESPONSE_CANCEL);
        });
        Click(dialog, T::kNewFolder);
        afterCancel = Rows(dialog);
        WhenShown<LXSimpleEditDlg>([&](LXSimpleEditDlg& edit) {
            ControlAs<Gtk::Entry>(edit, GSimpleEditDlg::kEdit)->set_text("Lab 3");
            RunMainLoopFor(50);
            SaveScreenShot("handheld-new-folder");
            Click(edit, LXDialog::kOKButtonID);
        });
        Click(dialog, T::kNewFolder);
        afterOK = Rows(dialog);
        dialog.response(Gtk::RESPONSE_CANCEL);
    });
    // Cancelling the transfer window gives false, but the folder made meanwhile was already
    // listed.
    EXPECT_FALSE(OSOmbrixFileTransportDialog(record));
    EXPECT_TRUE(visible);
    EXPECT_EQ(asked, "New Folder");
    EXPECT_EQ(afterCancel, (std::vector<std::string>{"Runs", "sub", "A.txt", "b.txt", "run.ombx"}));
    // The new folder is sorted in among the folders, ahead of Runs, and not added at the end.
    EXPECT_EQ(afterOK, (std::vector<std::string>{"Lab 3", "Runs", "sub", "A.txt", "b.txt", "run.ombx"}));
}
