// The wireless dynamics sensor's windows under Xvfb, opened through their launchers as its source and
// the brain open them: the run retrieval over 25 runs (nothing marked, OK off; row 3 at first run 5
// marks run 8 only; OK ends confirmed, Cancel not), manage-memory mode, relays silent while the
// logic sets a check; the remote set-up's disable-stop box by version; the lost connection's title
// and its buttons. There is no Bluetooth transport here: the sources are the family's own.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/devices/LXWendrixLostSignalDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixRemoteSetupDlg.h"
#include "Linux/gtk/dialogs/devices/LXWendrixRetrieveRemoteDataDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "collect/wireless/OSWendrixDialogs.h"
#include "collect/wireless/SWendrixRetrieveDlgRecord.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/OSDialogs.h"
#include "devices/GPortRef.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrollbar.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::Sensitive;
using guidialog::Shown;
using guidialog::WhenShown;

void Shoot(const std::string& name) {
    RunMainLoopFor(150);
    SaveScreenShot(name);
}

// Each list gets one entry per run, so one index means the same run in all of them. The flags vary
// so that the rows differ: runs 2, 5 and 8 lack X and Y acceleration, for example, and runs 1, 5
// and 9 have altitude. The mark lists are not filled here; the tests read them after a dialog has
// worked on the record.
SWendrixRetrieveDlgRecord Runs(size_t count, bool retrieveMode) {
    SWendrixRetrieveDlgRecord record;
    for (size_t run = 0; run < count; ++run) {
        record.m_numPoints.push_back(1000 + 50 * static_cast<uint32_t>(run));
        record.m_hasForce.push_back(true);
        record.m_hasAccelerationX.push_back(run % 3 != 2);
        record.m_hasAccelerationY.push_back(run % 3 != 2);
        record.m_hasAccelerationZ.push_back(run % 3 == 0);
        record.m_hasAltitude.push_back(run % 4 == 1);
        record.m_memorySize.push_back(8000);
    }
    record.m_sourceName = L"Wireless Dynamics Sensor: wds-a";
    record.m_retrieveMode = retrieveMode;
    return record;
}

std::string Text(LXDialog& dialog, int32_t id) {
    if (auto* label = ControlAs<Gtk::Label>(dialog, id))
        return label->get_text();
    if (auto* button = ControlAs<Gtk::Button>(dialog, id))
        return button->get_label();
    return {};
}

class WendrixWindowsTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        RegisterDialogWindows();
        // Both setters hand back what they replace, and TearDown restores it, so that later tests
        // do not inherit this responder or the empty help opener.
        previous = SetDialogResponder(RunShellDialog);
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    void TearDown() override {
        SetHelpPageOpener(previousOpener);
        SetDialogResponder(previous);
        DeliverAllPendingMessages();
        ClosePageWindow();
    }
    // The brain takes ownership through the unique_ptr, so the returned pointer is borrowed and
    // goes stale once the brain removes the source. The port starts as Bluetooth, which lets the
    // lost-connection test see it change to offline.
    GKDXWendrixSource* AddSource() {
        auto* source =
            static_cast<GKDXWendrixSource*>(brain->AddSource(std::make_unique<GKDXWendrixSource>(brain)));
        if (source != nullptr)
            source->SetPortRef(GPortRef(GPortRef::kPortBluetooth, L"wds-a", L"wds-a", 0, 0));
        return source;
    }

    GKDXBrain* brain = nullptr;
    DialogResponder previous;
    HelpPageOpener previousOpener;
};

} // namespace

TEST_F(WendrixWindowsTest, RetrievalMarksOnlyWhatTheUserChecksAndEndsWithOK) {
    SWendrixRetrieveDlgRecord record = Runs(25, true);
    bool played = false;
    // The handler is registered before the launcher is called, because the launcher returns only
    // when the dialog has ended. The handler must therefore end the dialog itself; played shows
    // that it ran, since otherwise its checks would be skipped unnoticed.
    WhenShown<LXWendrixRetrieveRemoteDataDlg>([&](LXWendrixRetrieveRemoteDataDlg& dialog) {
        played = true;
        EXPECT_EQ(dialog.get_title(), "Retrieve Remote Data");
        EXPECT_FALSE(Sensitive(dialog, LXDialog::kOKButtonID)) << "nothing starts marked";
        EXPECT_TRUE(Shown(dialog, 1630));
        EXPECT_EQ(Text(dialog, 1631), "Wireless Dynamics Sensor: wds-a");
        EXPECT_EQ(Text(dialog, 1585), "Delete None");
        Shoot("wendrix_retrieve_open");
        // The bar's positions run from 0 to 15.
        dialog.OnRunScrollBar(Gtk::SCROLL_END, 0);
        // Ten rows are on show, so the last position is 25 - 10 = 15. The top row then holds run
        // 15 and the bottom row run 24, whose number label, 1620 + 9 = 1629, reads 25 because the
        // labels count from one.
        EXPECT_EQ(dialog.GetLogic().GetFirstVisibleRun(), 15);
        EXPECT_EQ(Text(dialog, 1629), "25");
        dialog.OnRunScrollBar(Gtk::SCROLL_JUMP, 5);
        EXPECT_EQ(dialog.GetLogic().GetFirstVisibleRun(), 5);
        Click(dialog, 1575 + 3);
        Click(dialog, 1608 + 0);
        EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
        Shoot("wendrix_retrieve_marked");
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(OSWendrixRetrieveRemoteDataDialog(&record));
    EXPECT_TRUE(played);
    // Marks are indexed by run and not by row: with run 5 at the top, the delete check in row 3
    // sets 5 + 3 = 8 and the retrieve check in row 0 sets 5 + 0 = 5. Comparing whole lists also
    // catches a mark on another run.
    std::vector<bool> deletes(25, false), retrieves(25, false);
    deletes[8] = true;
    retrieves[5] = true;
    EXPECT_EQ(record.m_deleteMarks, deletes);
    EXPECT_EQ(record.m_retrieveMarks, retrieves);

    // Cancel and closing the window are not confirmed; Help leaves the window open.
    for (bool close : {false, true}) {
        record = Runs(3, true);
        WhenShown<LXWendrixRetrieveRemoteDataDlg>([close](LXWendrixRetrieveRemoteDataDlg& dialog) {
            Click(dialog, 1585);
            Click(dialog, 1585);
            Click(dialog, LXDialog::kHelpButtonID);
            EXPECT_EQ(OSLastHelpTopic(), 144u);
            EXPECT_TRUE(dialog.get_visible());
            if (close)
                dialog.response(Gtk::RESPONSE_DELETE_EVENT);
            else
                Click(dialog, LXDialog::kCancelButtonID);
        });
        EXPECT_FALSE(OSWendrixRetrieveRemoteDataDialog(&record)) << close;
        // The marks stay in the record although the dialog was not confirmed. A caller must go by
        // the returned answer before it acts on them.
        EXPECT_EQ(record.m_deleteMarks, std::vector<bool>(3, true));
    }
}

TEST_F(WendrixWindowsTest, ManageMemoryModeGreysTheRetrieveColumn) {
    SWendrixRetrieveDlgRecord record = Runs(4, false);
    // Built directly, without the launcher, so nothing waits for an answer and the record can be
    // read between clicks. The dialog writes to this same record, which must outlive it.
    LXWendrixRetrieveRemoteDataDlg dialog(record);
    EXPECT_EQ(dialog.get_title(), "Manage Sensor Memory");
    for (int32_t id = 1608; id <= 1619; ++id)
        EXPECT_FALSE(Sensitive(dialog, id)) << id;
    EXPECT_TRUE(Sensitive(dialog, 1575));
    EXPECT_FALSE(Shown(dialog, 1630));
    // Four runs fill rows 0 to 3, so row 4 is the first without a run: its delete check, 1579, and
    // its number label, 1624, are hidden and not just greyed.
    EXPECT_FALSE(Shown(dialog, 1575 + 4));
    EXPECT_FALSE(Shown(dialog, 1620 + 4));
    dialog.show();
    Shoot("wendrix_manage_memory");
    // While the program sets a check, its click reaches no logic.
    ++dialog.m_suppressionDepth;
    // The click still turns GTK's own check on, but the mark stays false, so the two disagree. The
    // next click turns the check off and writes false, and the one after turns it on and marks run
    // 0.
    Click(dialog, 1575);
    --dialog.m_suppressionDepth;
    EXPECT_EQ(record.m_deleteMarks, std::vector<bool>(4, false));
    // The mark follows the check as the next click leaves it.
    Click(dialog, 1575);
    EXPECT_EQ(record.m_deleteMarks, std::vector<bool>(4, false));
    Click(dialog, 1575);
    EXPECT_EQ(record.m_deleteMarks, std::vector<bool>({true, false, false, false}));
    EXPECT_TRUE(Sensitive(dialog, LXDialog::kOKButtonID));
}

TEST_F(WendrixWindowsTest, RemoteSetupStoresTheDisableStopBoxOnOKOnlyAfterVersion107) {
    GKDXWendrixSource* source = AddSource();
    ASSERT_NE(source, nullptr);
    struct Case {
        double version;
        int32_t button;
        bool answer;
        bool stored;
    };
    // At 1.07 the box is still hidden, so OK stores nothing, although the handler clicks it in
    // every case. At 1.08 it is shown, and the same click is dropped by Cancel and stored by OK.
    for (const Case& c :
         {Case{1.07, LXDialog::kOKButtonID, true, false}, Case{1.08, LXDialog::kCancelButtonID, false, false},
          Case{1.08, LXDialog::kOKButtonID, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.button);
        source->SetVersion(c.version);
        // The cases share one source, so the value is reset; a true found at the end can only come
        // from this pass.
        source->SetDisableStop(false);
        WhenShown<LXWendrixRemoteSetupDlg>([&](LXWendrixRemoteSetupDlg& dialog) {
            EXPECT_EQ(Shown(dialog, 1633), c.version > 1.07);
            EXPECT_NE(Text(dialog, 1635).find(WideToUTF8String(source->GetSourceDescription(false))),
                      std::string::npos)
                << "the logic's text, not the layout's";
            if (c.version > 1.07 && c.answer)
                Shoot("wendrix_remote_setup");
            Click(dialog, 1633);
            Click(dialog, c.button);
        });
        EXPECT_EQ(OSWendrixRemoteSetupDialog(source), c.answer);
        EXPECT_EQ(source->GetDisableStop(), c.stored);
    }
    // OK is the default, though Examine took the default first.
    LXWendrixRemoteSetupDlg dialog(*source);
    EXPECT_TRUE(dialog.GetControlWidget(LXDialog::kOKButtonID)->has_default());
    EXPECT_FALSE(dialog.GetControlWidget(1634)->has_default());
}

TEST_F(WendrixWindowsTest, LostConnectionTitlesWithTheSourceAndItsButtonsEndIt) {
    struct Case {
        const char* name;
        int32_t button;
        bool removed;
    };
    for (const Case& c : {Case{"work offline", 1639, false}, Case{"remove", 1640, true}}) {
        SCOPED_TRACE(c.name);
        GKDXWendrixSource* source = AddSource();
        ASSERT_NE(source, nullptr);
        // The id and the title are read beforehand because Remove ends the source. Afterwards the
        // pointer must not be followed, so the check looks the source up by id.
        const uint32_t id = source->GetID();
        const std::string title = WideToUTF8String(source->GetSourceDescription(false));
        bool played = false;
        WhenShown<LXWendrixLostSignalDlg>([&](LXWendrixLostSignalDlg& dialog) {
            played = true;
            EXPECT_EQ(dialog.get_title(), title);
            if (!c.removed)
                Shoot("wendrix_lost_connection");
            Click(dialog, c.button);
        });
        brain->OSWendrixLostSignalDialog(source);
        EXPECT_TRUE(played);
        EXPECT_EQ(brain->GetSourceByID(id) == nullptr, c.removed);
    }
    // A failed Retry answered No stays open; Work Offline then ends it.
    GKDXWendrixSource* source = AddSource();
    ASSERT_NE(source, nullptr);
    // One scripted answer, -9, which is GTK's RESPONSE_NO, for the question that a failed Retry
    // asks. The count of requests further down shows that it was asked exactly once.
    StScriptMessageBoxes boxes({-9});
    bool stayed = false;
    WhenShown<LXWendrixLostSignalDlg>([&](LXWendrixLostSignalDlg& dialog) {
        Click(dialog, 1641);
        RunMainLoopFor(50);
        // Read after the loop has had time to close the dialog, in case Retry ended it. Work
        // Offline must follow, or the launcher would not return.
        stayed = dialog.get_visible();
        Click(dialog, 1639);
    });
    brain->OSWendrixLostSignalDialog(source);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(source->GetPortType(), GPortRef::kPortOffline);
}
