// The file-settings dialog logic, played through the document's file-settings command.
#include "TestSupport.h"

#include "app/GDocument.h"
#include "app/SFileSettings.h"
#include "core/GFileIO.h"
#include "core/GFileRef.h"
#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GMathEngine.h"
#include "dialogs/preferences/GFileSettingsDlg.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using F = GFileSettingsDlg;
using StoreDeleter = void (*)(SPlatformDialog*);

// What one showing of the dialog let the user see, and what each press of OK answered.
struct SFileSettingsPlay {
    // The user's part between opening and OK; pressing OK again follows each refusal until accepted or
    // the attempts run out.
    std::function<void(F&, SPlatformDialog*, int32_t attempt)> user;
    // With the default of 1, a refused OK ends the showing at once and the responder answers
    // false.
    int32_t attempts = 1;
    std::wstring title;
    std::wstring note;
    // Both indices start at -2 because -1 already means that the pop-up shows no choice; a -2 left
    // after a test tells that the dialog never opened.
    int32_t derivativeIndex = -2;
    int32_t sectionsIndex = -2;
    // One entry for each press of OK, while messages grows only when a press raised a box, so the
    // two lists can differ in length: a refusal followed by an accepted press gives two answers
    // and one message.
    std::vector<bool> answers;
    std::vector<std::wstring> messages;
};

// The responder holds play by reference, so play must outlive every showing it answers. Each
// showing gets a new control store and new dialog logic, but works on the caller's own record
// through the pointer in the any, which is how an accepted OK reaches the caller.
DialogResponder PlayFileSettings(SFileSettingsPlay& play) {
    return [&play](const std::string& name, std::any record) {
        // Another dialog's name gets false and leaves play untouched.
        if (name != "OSFileSettingsDialog")
            return false;
        // Declared before the dialog logic, the store is destroyed after it, and each way out of
        // the lambda frees it.
        std::unique_ptr<SPlatformDialog, StoreDeleter> store(OSNewDialogStore(), OSDeleteDialogStore);
        SPlatformDialog* dialog = store.get();
        // The controls must exist before Initialize and the reads after it: the note's control
        // state is dereferenced without a check.
        for (int32_t id : {F::kDegreesRadio, F::kRadiansRadio, F::kShowZeroBox, F::kShowSensorConflictBox,
                           F::kShowGraphMatchBox, F::kGraphMatchConstantBox, F::kGraphMatchLinearBox,
                           F::kGraphMatchQuadraticBox})
            OSAddControl(dialog, id, EControlKind::kTriState);
        for (int32_t id : {F::kDerivativePopup, F::kSmoothingPopup, F::kGraphMatchSectionsPopup})
            OSAddControl(dialog, id, EControlKind::kPopup);
        OSAddControl(dialog, F::kNewFileWarningText, EControlKind::kText);
        OSSetDialogTitle(dialog, L"Settings for %s");
        F dlg;
        // The any must hold exactly an SFileSettings*; a const pointer or a record by value would
        // make the cast throw std::bad_any_cast.
        dlg.Initialize(dialog, std::any_cast<SFileSettings*>(record));
        // The title, the note and the indices are taken between Initialize and the user's part, so
        // they show how the dialog opened and not what the user then chose.
        play.title = OSDialogTitle(dialog);
        play.note = OSControlState(dialog, F::kNewFileWarningText)->text;
        play.derivativeIndex = OSGetPopupIndex(dialog, F::kDerivativePopup);
        play.sectionsIndex = OSGetPopupIndex(dialog, F::kGraphMatchSectionsPopup);
        StScriptMessageBoxes boxes;
        for (int32_t attempt = 0; attempt < play.attempts; ++attempt) {
            if (play.user)
                play.user(dlg, dialog, attempt);
            // Requests pile up over the attempts, so only growth during this press shows that OK
            // itself raised a box. A press that raises several leaves just the last one's text in
            // messages.
            const size_t before = boxes.Requests().size();
            const bool ok = dlg.OnOK();
            play.answers.push_back(ok);
            if (boxes.Requests().size() > before)
                play.messages.push_back(boxes.Requests().back().message);
            if (ok)
                return true;
        }
        // With all attempts refused, the caller gets the same answer as for a cancelled dialog.
        // The cancel test below relies on this.
        return false;
    };
}

// The document as if last saved by the build with the stamp.
void SetSavedBuild(GDocument& document, const std::wstring& stamp) {
    std::wostringstream out;
    // The stamp is swapped in the written text and the document is then read back from it, so the
    // old build comes in through the normal reading path rather than through a setter.
    document.WriteToXKDXStream(out);
    std::wstring text = out.str();
    const std::wstring open = L"<ApplicationBuildDateTime>", close = L"</ApplicationBuildDateTime>";
    const size_t from = text.find(open), to = text.find(close);
    // Both tags are needed for the length computed below. A failed ASSERT leaves only this helper,
    // so the calling test would still go on.
    ASSERT_TRUE(from != std::wstring::npos && to != std::wstring::npos);
    // Replaces just the text between the tags. With the 26-character opening tag at 100 and the
    // closing tag at 146, the stamp starts at 126 and 146 - 100 - 26 = 20 characters are replaced.
    text.replace(from + open.size(), to - from - open.size(), stamp);
    std::wistringstream in(text);
    GFileIO reader(in);
    // The reader has to be past the document's opening tag before ReadFromFile takes over.
    ASSERT_EQ(reader.GetNextTag(), kTagDocument);
    document.ReadFromFile(reader);
    ASSERT_EQ(document.GetBuildDateTime(), stamp);
}

} // namespace

// Each case gives a new document another saved stamp and opens the dialog by message. The warning
// must appear for a stamp later than this build and for one that is no date, and must stay away
// for an equal or earlier one.
TEST(FileSettingsDialog, TheBuildNoteWarnsOfNewerOrUnreadableBuilds) {
    const std::wstring warning = GetStringByKey(L"IDSX_NEW_FILE_BUILD_DATE");
    const struct {
        const char* what;
        std::wstring saved;
        bool warns;
    } cases[] = {
        {"this build", GetBuildDateTimeString(), false},
        {"an older build", L"Jan 01 2001 10:00:00", false},
        {"a newer build", L"Jan 01 2099 10:00:00", true},
        {"an unreadable stamp", L"yesterday", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GDocument document(true);
        SetSavedBuild(document, c.saved);
        SFileSettingsPlay play;
        // Has to be in place before the message is sent, since the message opens the dialog and
        // takes its answer from here.
        StScriptDialogs dialogs(PlayFileSettings(play));
        document.Message(kMsgDocFileSettings, nullptr);
        ASSERT_EQ(dialogs.Names(), std::vector<std::string>{"OSFileSettingsDialog"});
        EXPECT_EQ(play.note.find(warning) != std::wstring::npos, c.warns) << play.note;
        // This build is named in the note in all four cases, with or without the warning.
        EXPECT_NE(play.note.find(GetBuildDateTimeString()), std::wstring::npos) << play.note;
        EXPECT_EQ(play.note.find(L"{"), std::wstring::npos) << play.note;
        EXPECT_EQ(play.title, L"Settings for " + GetDocumentFileName(&document));
        EXPECT_EQ(play.title.find(L"%s"), std::wstring::npos);
    }
}

// The note speaks of the file as it is now: a document never saved says so, and a save (Save As of a
// file an older build wrote) gives the file this build's stamp.
TEST(FileSettingsDialog, TheBuildNoteFollowsTheLastSave) {
    // Each call is a whole showing: without a user part, OK is pressed straight away, and the note
    // returned is the one shown at opening.
    const auto note = [](GDocument& document) {
        SFileSettingsPlay play;
        StScriptDialogs dialogs(PlayFileSettings(play));
        document.Message(kMsgDocFileSettings, nullptr);
        return play.note;
    };
    const std::wstring old = L"Jan 01 2001 10:00:00";
    // The note shows the date as FormatBuildDate writes it, so the search uses that form and not
    // the raw stamp.
    const std::wstring oldShown = FormatBuildDate(old);
    const std::wstring unsaved =
        ReplaceAllInString(GetStringByKey(L"IDSX_NEW_FILE_NOT_SAVED"),
                           GetStringByKey(L"IDSX_NEW_FILE_WARNING_APP_SUB"), GetBuildDateTimeString());
    GDocument document(true);
    EXPECT_EQ(note(document), unsaved);

    SetSavedBuild(document, old);
    EXPECT_NE(note(document).find(oldShown), std::wstring::npos) << note(document);

    const char* home = std::getenv("HOME");
    // Building a std::string from a null pointer is undefined, so the test stops here when HOME is
    // not set.
    ASSERT_NE(home, nullptr);
    const GFileRef target(UTF8ToWideString(std::string(home) + "/build-note.ckdx"));
    bool saved = false;
    StScriptMessageBoxes boxes;
    document.SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
    ASSERT_TRUE(saved);
    // The whole note is compared, as the saved build and the running one are now the same; the
    // next check makes sure that nothing of the old date remains.
    EXPECT_EQ(note(document), F::BuildNewFileWarning(GetBuildDateTimeString()));
    EXPECT_EQ(note(document).find(oldShown), std::wstring::npos) << note(document);
}

// The document starts with one count the pop-up offers (21) and one it lacks (8). The user changes
// some controls and leaves others, so the test tells apart what OK writes, what it keeps and what
// was set already.
TEST(FileSettingsDialog, OKStoresTheChoicesAndKeepsCountsTheTableLacks) {
    // The angle unit is process-wide: the test leaves it as it found it.
    struct StKeepAngleUnit {
        // Read when the object is made and put back by its destructor, which also runs when an
        // ASSERT ends the test early.
        bool radians = GetUseRadians();
        ~StKeepAngleUnit() { SetUseRadians(radians); }
    } keepAngleUnit;
    GDocument document(true);
    document.SetNumDerivativePoints(8);
    document.SetNumSmoothingPoints(21);
    // Cleared after the two setters, so that the modified flag checked at the end comes from the
    // dialog alone.
    document.SetModified(false);
    SFileSettingsPlay play;
    play.user = [](F& dlg, SPlatformDialog* dialog, int32_t) {
        // The script sets the control's state and then calls the handler itself, as a click would
        // do both.
        OSSetCheckState(dialog, F::kDegreesRadio, true);
        dlg.OnDegrees();
        OSSetPopupIndex(dialog, F::kSmoothingPopup, 12); // 97
        OSSetCheckState(dialog, F::kShowZeroBox, true);
        OSSetCheckState(dialog, F::kShowGraphMatchBox, true);
        dlg.OnShowGraphMatchCheck();
        OSSetCheckState(dialog, F::kGraphMatchLinearBox, false);
        OSSetPopupIndex(dialog, F::kGraphMatchSectionsPopup, 4); // "4"
    };
    StScriptDialogs dialogs(PlayFileSettings(play));
    document.Message(kMsgDocFileSettings, nullptr);
    EXPECT_EQ(play.derivativeIndex, -1) << "8 is no choice of the pop-up";
    EXPECT_EQ(play.sectionsIndex, 0) << "no sections: the automatic entry";
    ASSERT_EQ(play.answers, std::vector<bool>{true});
    EXPECT_EQ(document.GetNumDerivativePoints(), 8);
    EXPECT_EQ(document.GetNumSmoothingPoints(), 97);
    // Only the linear box was unchecked, so the constant flag, never touched by the user, must
    // still be 1.
    const SFileSettings stored = document.GetFileSettings();
    EXPECT_EQ(stored.m_useRadians, 0);
    EXPECT_EQ(stored.m_showZero, 1);
    EXPECT_EQ(stored.m_showGraphMatch, 1);
    EXPECT_EQ(stored.m_graphMatchUseLinear, 0);
    EXPECT_EQ(stored.m_graphMatchUseConstant, 1);
    EXPECT_EQ(stored.m_graphMatchSections, 4u);
    EXPECT_TRUE(document.IsModified());

    // Reopened: the sections choice shows; the automatic entry stores 0.
    SFileSettingsPlay again;
    again.user = [](F&, SPlatformDialog* dialog, int32_t) {
        OSSetPopupIndex(dialog, F::kGraphMatchSectionsPopup, 0);
    };
    // Installed while the first script is still in scope. The expectations on again need the newer
    // responder to be the one that answers.
    StScriptDialogs second(PlayFileSettings(again));
    document.Message(kMsgDocFileSettings, nullptr);
    EXPECT_EQ(again.sectionsIndex, 4);
    EXPECT_EQ(again.derivativeIndex, -1);
    EXPECT_EQ(document.GetFileSettings().m_graphMatchSections, 0u);
}

TEST(FileSettingsDialog, GraphMatchNeedsAGraphTypeOnlyWhileShown) {
    const std::wstring refusal = GetStringByKey(L"IDSX_MUST_CHECK_A_GRAPH_MATCH_GRAPH_TYPE");
    GDocument document(true);
    document.SetModified(false);
    SFileSettingsPlay play;
    // The first OK is refused and the second accepted, all within one showing of the dialog.
    play.attempts = 2;
    // Takes four entries per attempt, so the eight at the end read as four enabled controls while
    // graph match is shown, then four disabled ones once it is hidden.
    std::vector<bool> typesEnabled;
    play.user = [&typesEnabled](F& dlg, SPlatformDialog* dialog, int32_t attempt) {
        // First: graph match shown with every type unchecked. Then: graph match hidden.
        OSSetCheckState(dialog, F::kShowGraphMatchBox, attempt == 0);
        dlg.OnShowGraphMatchCheck();
        // Done after the handler on both attempts, so all three types are off when OK is pressed,
        // whatever the handler did to them.
        for (int32_t id : {F::kGraphMatchConstantBox, F::kGraphMatchLinearBox, F::kGraphMatchQuadraticBox})
            OSSetCheckState(dialog, id, false);
        for (int32_t id : {F::kGraphMatchConstantBox, F::kGraphMatchLinearBox, F::kGraphMatchQuadraticBox,
                           F::kGraphMatchSectionsPopup})
            typesEnabled.push_back(OSControlState(dialog, id)->enabled);
    };
    StScriptDialogs dialogs(PlayFileSettings(play));
    document.Message(kMsgDocFileSettings, nullptr);
    EXPECT_EQ(play.answers, (std::vector<bool>{false, true}));
    // One message for two presses: the accepted one raises none, although no type is checked then
    // either.
    EXPECT_EQ(play.messages, std::vector<std::wstring>{refusal});
    EXPECT_EQ(typesEnabled, (std::vector<bool>{true, true, true, true, false, false, false, false}));
    const SFileSettings stored = document.GetFileSettings();
    EXPECT_EQ(stored.m_showGraphMatch, 0);
    EXPECT_EQ(stored.m_graphMatchUseConstant + stored.m_graphMatchUseLinear + stored.m_graphMatchUseQuadratic,
              0);
}

// The cancel is played as a refused OK: graph match is shown without any type, the single attempt
// fails and the responder answers false. The edits made before it must then not reach the
// document.
TEST(FileSettingsDialog, CancelLeavesTheDocumentAsItWas) {
    GDocument document(true);
    document.SetModified(false);
    const SFileSettings before = document.GetFileSettings();
    SFileSettingsPlay play;
    play.attempts = 1;
    play.user = [](F& dlg, SPlatformDialog* dialog, int32_t) {
        OSSetCheckState(dialog, F::kShowGraphMatchBox, true);
        dlg.OnShowGraphMatchCheck();
        for (int32_t id : {F::kGraphMatchConstantBox, F::kGraphMatchLinearBox, F::kGraphMatchQuadraticBox})
            OSSetCheckState(dialog, id, false);
        // A valid choice that an accepted OK would store; it shows that a refusal leaves the other
        // fields alone too.
        OSSetPopupIndex(dialog, F::kDerivativePopup, 0);
    };
    StScriptDialogs dialogs(PlayFileSettings(play));
    document.Message(kMsgDocFileSettings, nullptr);
    EXPECT_EQ(play.answers, std::vector<bool>{false});
    EXPECT_TRUE(document.GetFileSettings() == before);
    EXPECT_FALSE(document.IsModified());
}

TEST(FileSettingsDialog, OutlandishRecordsOpenWithoutAChoiceAndFallBack) {
    // Values no dialog offers (a damaged document, a record filled by hand): nothing chosen for the
    // counts, which then stay; the automatic sections entry, which stores 0.
    const struct {
        // 4000000000 fits uint32_t but not int32_t, where it would wrap to -294967296, so this
        // case covers both a huge and a negative reading of the sections count.
        int32_t points;
        uint32_t sections;
    } cases[] = {{-5, 4000000000u}, {1000, 7}, {0, 1000}};
    // Counts assertions over all the cases; odd values must be handled without raising one.
    StRecordAssertions assertions;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        SFileSettings record;
        record.m_derivativePoints = c.points;
        record.m_smoothingPoints = c.points;
        record.m_graphMatchSections = c.sections;
        SFileSettingsPlay play;
        // The responder is called directly, with no document in between, so the record reaches the
        // dialog exactly as filled here. Its result can be ignored because play.answers holds it.
        PlayFileSettings(play)("OSFileSettingsDialog", &record);
        EXPECT_EQ(play.derivativeIndex, -1);
        EXPECT_EQ(play.sectionsIndex, 0);
        EXPECT_EQ(play.answers, std::vector<bool>{true});
        EXPECT_EQ(record.m_derivativePoints, c.points);
        EXPECT_EQ(record.m_smoothingPoints, c.points);
        EXPECT_EQ(record.m_graphMatchSections, 0u);
    }
    EXPECT_EQ(assertions.Count(), 0u);
}
