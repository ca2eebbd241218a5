// The events-with-entry dialog logic, played through its launcher as the brain opens it at a Keep.

#include "TestSupport.h"

#include "collect/settings/SEventEntryValues.h"
#include "core/GAppContext.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/collection/GEventsWithEntryDlg.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using T = GEventsWithEntryDlg;
// One row of the dialog per inner array, indexed below as 0 for the name, 1 for the value and 2
// for the units. The position of a row matches the index of its entry in SEventEntryValues.
constexpr int32_t kRows[3][3] = {{T::kName1, T::kValue1, T::kUnits1},
                                 {T::kName2, T::kValue2, T::kUnits2},
                                 {T::kName3, T::kValue3, T::kUnits3}};

// The user's side of one showing: the texts typed into the entries, OK pressed until it is accepted
// or the typed texts run out; what the dialog showed is kept for the test.
struct SPlayedEntryDialog {
    std::vector<std::vector<std::wstring>> attempts; // the entries' texts at each press of OK
    std::vector<bool> shown;                         // whether each row was shown
    std::vector<std::wstring> names;
    std::vector<std::wstring> proposed;
    int32_t focusAtOpen = 0;
    int32_t focusAfterRefusal = 0;
    int32_t refusals = 0;
};

// The returned responder holds a reference to play, so play has to outlive it; the tests declare
// play before the StScriptDialogs that uses it. A dialog of any other name gets false.
DialogResponder PlayEntries(SPlayedEntryDialog& play) {
    return [&play](const std::string& name, std::any record) {
        if (name != "OSEventsWithEntryDialog")
            return false;
        auto* values = std::any_cast<SEventEntryValues*>(record);
        // The deleter frees the store on each return path. The dialog object is declared later and
        // so is destroyed first, while its store still exists.
        std::unique_ptr<SPlatformDialog, void (*)(SPlatformDialog*)> store(OSNewDialogStore(),
                                                                           OSDeleteDialogStore);
        // The controls go in before Initialize, and the reads of each row below dereference their
        // state without a null check.
        OSAddControl(store.get(), T::kInfoText, EControlKind::kText);
        for (const auto& row : kRows)
            for (int32_t id : row)
                OSAddControl(store.get(), id, EControlKind::kText);
        GEventsWithEntryDlg dlg;
        dlg.Initialize(store.get(), values);
        // Read before any text is typed, so this is the focus that Initialize itself chose.
        play.focusAtOpen = OSFocusedControl(store.get());
        for (const auto& row : kRows) {
            // The value control stands for its whole row here; the visibility of the name and
            // units controls is not recorded.
            play.shown.push_back(OSControlState(store.get(), row[1])->shown);
            play.names.push_back(OSControlState(store.get(), row[0])->text);
            play.proposed.push_back(OSControlState(store.get(), row[1])->text);
        }
        // With no attempts the loop is skipped and the result is false, which is how a test plays
        // a cancelled dialog.
        for (const auto& texts : play.attempts) {
            // An attempt may hold fewer texts than there are rows, and the remaining rows keep
            // what they had. More than three would run past kRows.
            for (size_t i = 0; i < texts.size(); ++i)
                OSControlState(store.get(), kRows[i][1])->text = texts[i];
            // Acceptance ends the showing at once, leaving later attempts unused.
            if (dlg.OnOK())
                return true;
            ++play.refusals;
            play.focusAfterRefusal = OSFocusedControl(store.get());
        }
        return false;
    };
}

// The second entry carries the value 7 so that a test can see it proposed, while the first starts
// empty. The third slot lies beyond count.
SEventEntryValues TwoEntries() {
    SEventEntryValues values;
    values.count = 2;
    values.numericOnly = {true, true, false};
    values.label = {L"Volume", L"Mass", L""};
    values.units = {L"mL", L"g", L""};
    values.value = {L"", L"7", L""};
    return values;
}

} // namespace

TEST(EventsWithEntryDialog, ShowsOneRowPerEntryAndStartsInTheFirst) {
    SEventEntryValues values = TwoEntries();
    // The second label, Mass, stays filled in, so its row must be hidden because of the count and
    // not because its texts are empty.
    values.count = 1;
    SPlayedEntryDialog play;
    StScriptDialogs dialogs(PlayEntries(play));
    EXPECT_FALSE(OSEventsWithEntryDialog(values)); // no OK pressed: cancelled
    EXPECT_EQ(play.shown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(play.names[0], L"Volume");
    EXPECT_EQ(play.focusAtOpen, T::kValue1);
}

// Whole means that the entire text must read as a number, not that it must be an integer: 1.5 is
// accepted while 12abc is refused.
TEST(EventsWithEntryDialog, NumericEntriesTakeOnlyWholeNumbers) {
    struct Case {
        const char* what;
        bool comma;
        std::wstring typed;
        bool accepted;
    } cases[] = {
        {"a point number", false, L"1.5", true},
        {"a comma number under a comma", true, L"1,5", true},
        {"a comma number under a point", false, L"1,5", false},
        {"an empty entry", false, L"", false},
        {"a number with text after it", false, L"12abc", false},
    };
    const bool prefsExisted = AppPrefsExist();
    SetAppPrefsExist(true); // the user's decimal point counts once the preferences are read
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The guard lasts for one pass of the loop, and a null pointer leaves the decimal point
        // alone. The third case needs this: it types the same 1,5 as the second and expects a
        // refusal.
        std::unique_ptr<StCommaDecimalPoint> comma(c.comma ? new StCommaDecimalPoint : nullptr);
        SEventEntryValues values = TwoEntries();
        values.count = 1;
        SPlayedEntryDialog play;
        // A single attempt means that a refused text runs out of attempts, so the launcher returns
        // false after exactly one message box.
        play.attempts = {{c.typed}};
        StScriptDialogs dialogs(PlayEntries(play));
        StScriptMessageBoxes boxes;
        EXPECT_EQ(OSEventsWithEntryDialog(values), c.accepted);
        EXPECT_EQ(boxes.Requests().size(), c.accepted ? 0u : 1u);
        if (c.accepted)
            EXPECT_EQ(values.value[0], c.typed);
    }
    SetAppPrefsExist(prefsExisted);
}

TEST(EventsWithEntryDialog, ABadSecondEntryKeepsTheDialogOpenOnIt) {
    SEventEntryValues values = TwoEntries();
    values.numericOnly[1] = true;
    SPlayedEntryDialog play;
    // The first press is refused because heavy is no number, giving one refusal with the focus on
    // the second value. The second press passes with 4.25 and closes the dialog.
    play.attempts = {{L"3", L"heavy"}, {L"3", L"4.25"}};
    StScriptDialogs dialogs(PlayEntries(play));
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(OSEventsWithEntryDialog(values));
    EXPECT_EQ(play.refusals, 1);
    EXPECT_EQ(play.focusAfterRefusal, T::kValue2);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_EWE_DATATYPE_CONFLICT_WARNING"));
    EXPECT_EQ(values.value[0], L"3");
    EXPECT_EQ(values.value[1], L"4.25");
}

TEST(EventsWithEntryDialog, AnEntryThatNeedNotBeANumberKeepsAnyText) {
    SEventEntryValues values = TwoEntries();
    values.numericOnly = {false, false, false};
    SPlayedEntryDialog play;
    // The blanks around red must survive, and the empty first text must be accepted without being
    // a number. The typed text replaces the 7 that the second row proposed.
    play.attempts = {{L"", L" red "}};
    StScriptDialogs dialogs(PlayEntries(play));
    EXPECT_TRUE(OSEventsWithEntryDialog(values));
    EXPECT_EQ(values.value[0], L"");
    EXPECT_EQ(values.value[1], L" red ");
    EXPECT_EQ(play.proposed[1], L"7");
}
