// The remote-data dialogs' logic, played through their launchers.

#include "TestSupport.h"

#include "core/OSDialogControls.h"
#include "dialogs/devices/GRemoteDataDetectedDlg.h"
#include "dialogs/devices/GRemoteRetrieveDlg.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>

namespace {

using R = GRemoteRetrieveDlg;
using Store = std::unique_ptr<SPlatformDialog, void (*)(SPlatformDialog*)>;

// Builds the control store that stands in for a dialog window, with one control of the given kind
// per ID. The returned pointer carries OSDeleteDialogStore as its deleter, so the store is
// released at the end of its scope. Callers declare it before the dialog logic that keeps working
// on it.
Store NewStore(std::initializer_list<int32_t> ids, EControlKind kind) {
    Store store(OSNewDialogStore(), OSDeleteDialogStore);
    for (int32_t id : ids)
        OSAddControl(store.get(), id, kind);
    return store;
}

// Plays the retrieval dialog: the click (0 for none), then OK; what the boxes showed is kept.
struct SRetrievePlay {
    // One of R's control IDs; 0 plays a user who presses OK without touching the destination
    // group.
    int32_t click = 0;
    // Both flags start as true because the tests expect the boxes hidden, so a responder that did
    // not run cannot pass for a hidden box.
    bool makeAvailableShown = true;
    bool disableSensorsShown = true;
};

// The responder keeps a reference to play, so the play has to be declared before the
// StScriptDialogs that holds the responder and must outlive it.
DialogResponder PlayRetrieve(SRetrievePlay& play) {
    return [&play](const std::string& name, std::any record) {
        // Checked before the cast below, since std::any_cast throws when the record is of another
        // dialog's type.
        if (name != "OSRemoteRetrieveDialog")
            return false;
        Store store = NewStore({R::kCurrentDocument, R::kDisableSensors, R::kMakeAvailable,
                                R::kOpenAndDiscard, R::kOpenDocument},
                               EControlKind::kButton);
        GRemoteRetrieveDlg dlg;
        dlg.Initialize(store.get(), std::any_cast<SRemoteRetrieveRecord*>(record));
        // Read before the click and OK, so that the flags show what Initialize made of the record.
        play.makeAvailableShown = OSControlState(store.get(), R::kMakeAvailable)->shown;
        play.disableSensorsShown = OSControlState(store.get(), R::kDisableSensors)->shown;
        if (play.click != 0)
            dlg.OnDestination(play.click);
        // The logic works on the caller's own record through the pointer in the any, which is why
        // the tests can read the result from their local record once the launcher returns.
        return dlg.OnOK();
    };
}

} // namespace

// The three buttons stand for the destinations 0 (current document), 1 (open a document) and 2
// (open and discard). With 0 given and a click on kOpenAndDiscard the record comes back as 2; with
// 1 given and no click it stays 1.
TEST(RemoteRetrieveDialog, TheDestinationFollowsTheGroupOfThree) {
    struct Case {
        const char* what;
        int32_t given;
        int32_t click;
        int32_t destination;
    } cases[] = {
        {"kept as given", 1, 0, 1},
        {"the current document", 1, R::kCurrentDocument, 0},
        {"a document to open", 0, R::kOpenDocument, 1},
        {"open and discard kept", 2, R::kOpenAndDiscard, 2},
        {"open and discard from the current document", 0, R::kOpenAndDiscard, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SRemoteRetrieveRecord record;
        record.m_destination = c.given;
        // A text is given so that this test stays clear of the hidden keep box, which the next
        // test covers.
        record.m_makeAvailableText = L"Keep the data on the devices";
        SRetrievePlay play;
        play.click = c.click;
        StScriptDialogs dialogs(PlayRetrieve(play));
        EXPECT_TRUE(OSRemoteRetrieveDialog(record));
        EXPECT_EQ(record.m_destination, c.destination);
        EXPECT_TRUE(record.m_bDisableSensors) << "always returned checked";
        EXPECT_FALSE(play.disableSensorsShown);
    }
}

TEST(RemoteRetrieveDialog, WithoutItsTextTheKeepBoxHidesAndReturnsItsState) {
    // Both states are tried because a fixed answer would match one of them by chance.
    for (bool given : {false, true}) {
        SRemoteRetrieveRecord record;
        record.m_bMakeAvailable = given;
        SRetrievePlay play;
        StScriptDialogs dialogs(PlayRetrieve(play));
        EXPECT_TRUE(OSRemoteRetrieveDialog(record));
        EXPECT_FALSE(play.makeAvailableShown);
        EXPECT_EQ(record.m_bMakeAvailable, given);
    }
}

TEST(RemoteDataDetectedDialog, ShowsTheQuestionAndCancelOnlyWhenOffered) {
    for (bool cancel : {false, true}) {
        SRemoteDataDetectedRecord record;
        record.m_message = L"Data was found on the motion detector.";
        record.m_bCancelShown = cancel;
        // Starts as the opposite of what is expected, so the check below fails if the responder
        // does not run or does not read the control.
        bool cancelShown = !cancel;
        std::wstring shown;
        StScriptDialogs dialogs([&](const std::string& name, std::any any) {
            Store store = NewStore({GRemoteDataDetectedDlg::kMessage, GRemoteDataDetectedDlg::kCancelButton},
                                   EControlKind::kText);
            GRemoteDataDetectedDlg dlg;
            auto* detected = std::any_cast<SRemoteDataDetectedRecord*>(any);
            dlg.Initialize(store.get(), detected);
            shown = OSControlState(store.get(), GRemoteDataDetectedDlg::kMessage)->text;
            cancelShown = OSControlState(store.get(), GRemoteDataDetectedDlg::kCancelButton)->shown;
            // Written through the pointer, the answer has to survive the launcher and show up in
            // the test's record.
            detected->m_answer = 1; // "not now"
            return name == "OSRemoteDataDetectedDialog";
        });
        OSRemoteDataDetectedDialog(record);
        EXPECT_EQ(shown, record.m_message);
        EXPECT_EQ(cancelShown, cancel);
        EXPECT_EQ(record.m_answer, 1);
    }
    // A showing nobody answers counts as closed.
    SRemoteDataDetectedRecord record;
    // No responder is installed here, as the scripted one ended with the loop. The 0 differs from
    // the expected 2, so the launcher itself must have written the answer.
    record.m_answer = 0;
    OSRemoteDataDetectedDialog(record);
    EXPECT_EQ(record.m_answer, 2);
}
