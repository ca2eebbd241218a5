// The options of FFT and histogram columns over the control store, run by the data world's column
// command with a responder playing the user: colour and precision only, nothing refused.

#include "TestSupport.h"
#include "data/ColumnCommandsTestWorld.h"

#include "app/GApplicationBrain.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/SColumnDisplayOptions.h"
#include "dialogs/columns/GFFTHistColumnOptsDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using CommandWorld = columns_test::CommandWorldOver<GApplicationBrain>;
using F = GFFTHistColumnOptsDlg;

// Each call gives a new store with the controls this dialog uses; the caller releases it.
SPlatformDialog* NewFFTHistStore() {
    SPlatformDialog* dialog = OSNewDialogStore();
    OSAddControl(dialog, F::kColorCombo, EControlKind::kPopup);
    OSAddControl(dialog, F::kDigitsCombo, EControlKind::kPopup);
    OSAddControl(dialog, F::kColorPicker, EControlKind::kColorButton);
    OSAddControl(dialog, F::kDecimalPlaces, EControlKind::kButton);
    OSAddControl(dialog, F::kSigFigs, EControlKind::kButton);
    OSAddControl(dialog, F::kForceScientific, EControlKind::kTriState);
    return dialog;
}

std::wstring Shown(SPlatformDialog* dialog, int32_t popup) {
    std::wstring text;
    OSGetControlText(dialog, popup, text);
    return text;
}

// Fixture with two columns in one set whose colour and precision differ, so that the dialog opens
// on mixed values. Edit sends both columns through the world's command and runs the real dialog
// logic in the responder.
class FFTHistColumnOptionsTest : public ::testing::Test {
protected:
    FFTHistColumnOptionsTest() {
        GDataSet* set = w.NewSet(L"FFT 1");
        first = w.AddColumn(set, L"Amplitude", {1, 2});
        second = w.AddColumn(set, L"Phase", {3, 4});
        SetLook(first, GetStandardColor(2), 2);
        SetLook(second, GetStandardColor(5), 4);
        w.brain->ClearUndoAndRedo();
    }
    // Changes a copy of the options and writes it back whole, leaving the other settings alone.
    // Automatic decimals are switched off so that the precision given here is an explicit one.
    static void SetLook(GColumn* column, const GXColor& color, int32_t precision) {
        SColumnDisplayOptions o = column->GetDisplayOptions();
        o.m_color = color;
        o.m_precision = precision;
        o.m_bAutomaticDecimal = false;
        column->SetDisplayOptions(o);
    }
    // The callback gets the dialog as well as its store, because some tests have to call handlers
    // themselves. It runs between Initialize and OnOK, and the return value tells whether the
    // dialog was opened at all.
    bool Edit(const std::function<void(F&, SPlatformDialog*)>& user) {
        bool shown = false;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name != "OSFFTHistColumnOptionsDialog")
                return false;
            shown = true;
            SPlatformDialog* dialog = NewFFTHistStore();
            F dlg;
            dlg.Initialize(dialog, std::any_cast<SColumnDisplayOptions*>(record));
            user(dlg, dialog);
            const bool ok = dlg.OnOK();
            OSDeleteDialogStore(dialog);
            return ok;
        });
        const std::vector<uint32_t> ids{first->GetID(), second->GetID()};
        w.world->EditFFTHistColumns(&ids);
        return shown;
    }

    CommandWorld w;
    GColumn* first = nullptr;
    GColumn* second = nullptr;
};

// Colour and digits differ between the columns: both open with no entry, and OK without a choice
// leaves each column its own; digits chosen go to both, and one undo step restores them.
TEST_F(FFTHistColumnOptionsTest, MixedColoursAndDigitsStayUnlessChosen) {
    ASSERT_TRUE(Edit([](F&, SPlatformDialog* dialog) {
        // An index of -1 means no entry is selected, which is how a value that differs between the
        // columns is shown.
        EXPECT_EQ(OSControlState(dialog, F::kColorCombo)->popupIndex, -1);
        EXPECT_EQ(OSControlState(dialog, F::kDigitsCombo)->popupIndex, -1);
        EXPECT_TRUE(OSControlState(dialog, F::kDecimalPlaces)->checked);
    }));
    EXPECT_TRUE(AreColorsEqual(first->GetDisplayOptions().m_color, GetStandardColor(2)));
    EXPECT_TRUE(AreColorsEqual(second->GetDisplayOptions().m_color, GetStandardColor(5)));
    EXPECT_EQ(first->GetDisplayOptions().m_precision, 2);
    EXPECT_EQ(second->GetDisplayOptions().m_precision, 4);

    // The first edit may have left an undo step of its own; clearing it makes the undo below
    // concern only the change of digits.
    w.brain->ClearUndoAndRedo();
    ASSERT_TRUE(Edit([](F&, SPlatformDialog* dialog) {
        // The popup keeps its items and gets the text 3, which OnOK must take as a choice for both
        // columns, replacing 2 and 4.
        OSSetPopupItems(dialog, F::kDigitsCombo, OSControlState(dialog, F::kDigitsCombo)->items, L"3", -1);
    }));
    EXPECT_EQ(first->GetDisplayOptions().m_precision, 3);
    EXPECT_EQ(second->GetDisplayOptions().m_precision, 3);
    const uint32_t firstID = first->GetID(), secondID = second->GetID();
    w.brain->DoAppUndo(); // the undo step rebuilds the columns: look them up again
    GColumn* oldFirst = GetColumnFromID(firstID);
    GColumn* oldSecond = GetColumnFromID(secondID);
    ASSERT_TRUE(oldFirst != nullptr && oldSecond != nullptr);
    EXPECT_EQ(oldFirst->GetDisplayOptions().m_precision, 2);
    EXPECT_EQ(oldSecond->GetDisplayOptions().m_precision, 4);
}

// Reaches the colour chooser by both routes, the picker button and the first popup entry, and
// checks that only an accepted chooser changes the columns.
TEST_F(FFTHistColumnOptionsTest, AColourIsTakenOnlyWhenChosen) {
    struct Case {
        bool viaPicker, chooserOK, applied;
    } cases[] = {{true, false, false}, {false, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viaPicker << c.chooserOK);
        // Both looks are put back for each case, so a colour applied by one case cannot make the
        // next one pass.
        SetLook(first, GetStandardColor(2), 2);
        SetLook(second, GetStandardColor(5), 4);
        ASSERT_TRUE(Edit([&](F& dlg, SPlatformDialog* dialog) {
            // This second responder lives only while the callback runs, inside the one that opened
            // the dialog. It answers the colour chooser and is gone before OnOK is called.
            StScriptDialogs chooser([&](const std::string& name, std::any color) {
                if (name != "OSChooseColor")
                    return false;
                *std::any_cast<GXColor*>(color) = GetStandardColor(9);
                // The new colour has been written even when the chooser reports a cancel. The
                // refused cases therefore prove that the dialog goes by the return value and not
                // by the contents of the colour.
                return c.chooserOK;
            });
            if (c.viaPicker) {
                dlg.OnColorPicker();
            } else {
                OSSetPopupIndex(dialog, F::kColorCombo, 0); // Custom
                dlg.OnColorCombo();
            }
        }));
        EXPECT_EQ(AreColorsEqual(first->GetDisplayOptions().m_color, GetStandardColor(9)), c.applied);
        EXPECT_EQ(AreColorsEqual(second->GetDisplayOptions().m_color, GetStandardColor(9)), c.applied);
    }
}

// Drives the dialog directly on a record. Decimal places start at 0 and significant figures at 1,
// so switching kinds must raise 0 to 1, while 5 is valid in both and stays.
TEST(FFTHistColumnOptsDlgTest, DigitsNeverOfferAutomaticAndSigFigsStartAtOne) {
    struct Case {
        bool decimalPlaces;
        int32_t digits;
        bool toSigFigs; // then switch to significant figures
        // The first entry offered in the digits list, and the text the popup displays.
        std::wstring first, shown;
    } cases[] = {
        {true, 0, false, GetStringByKey(L"IDSX_0"), L"0"},
        {false, 2, false, GetStringByKey(L"IDSX_1"), L"2"},
        {true, 0, true, GetStringByKey(L"IDSX_1"), L"1"},
        {true, 5, true, GetStringByKey(L"IDSX_1"), L"5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimalPlaces << c.digits << c.toSigFigs);
        SPlatformDialog* dialog = NewFFTHistStore();
        SColumnDisplayOptions record;
        record.m_bPrecisionDecimal = c.decimalPlaces;
        record.m_precision = c.digits;
        record.m_bAutomaticDecimal = true; // still no automatic entry here
        F dlg;
        dlg.Initialize(dialog, &record);
        if (c.toSigFigs)
            dlg.OnSigFigsRadio();
        // A reference into the store, so it may not be used after the store is deleted at the end
        // of the loop.
        const SControlState& digits = *OSControlState(dialog, F::kDigitsCombo);
        EXPECT_EQ(digits.items.front(), c.first);
        EXPECT_EQ(std::count(digits.items.begin(), digits.items.end(), GetStringByKey(L"IDSX_AUTOMATIC")), 0);
        EXPECT_EQ(Shown(dialog, F::kDigitsCombo), c.shown);
        EXPECT_TRUE(dlg.OnOK());
        // The saved precision must be the number that was displayed: in the third case the record
        // opened with 0, the popup showed 1, and 1 is stored.
        EXPECT_EQ(record.m_precision, std::stoi(c.shown));
        EXPECT_FALSE(record.m_bAutomaticDecimal);
        // Decimal places survive only if the record began with them and the case did not switch to
        // significant figures.
        EXPECT_EQ(record.m_bPrecisionDecimal, c.decimalPlaces && !c.toSigFigs);
        dlg.OnHelp();
        EXPECT_EQ(OSLastHelpTopic(), 42u);
        OSDeleteDialogStore(dialog);
    }
}

// Scientific notation goes with either precision kind: ticking or unticking the box keeps the kind
// chosen and offers both, and what OK hands back is what the window showed.
TEST(FFTHistColumnOptsDlgTest, ScientificNotationKeepsThePrecisionKindChosen) {
    // The rows cover ticking, unticking, opening already ticked and leaving the box alone.
    // Significant figures must be on offer in all four, and the precision kind must come out as it
    // went in.
    const struct {
        const char* what;
        bool decimalPlaces, forced; // the record the window opens on
        bool click;                 // then the box is clicked
        bool sigFigsOffered, decimalAfter, forcedAfter;
    } cases[] = {
        {"ticked on significant figures", false, false, true, true, false, true},
        {"opened ticked on significant figures", false, true, false, true, false, true},
        {"unticked", true, true, true, true, true, false},
        {"never ticked", false, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SPlatformDialog* dialog = NewFFTHistStore();
        SColumnDisplayOptions record;
        record.m_bPrecisionDecimal = c.decimalPlaces;
        record.m_bForceScientific = c.forced;
        record.m_precision = 3;
        F dlg;
        dlg.Initialize(dialog, &record);
        if (c.click) {
            // A click is played in two steps: the box is set to the opposite of its opening state,
            // then the handler is called. Without the handler the dialog would not get to react to
            // the change.
            OSTriStateSetState(dialog, F::kForceScientific, true, !c.forced);
            dlg.OnForceScientific();
        }
        // Starts as false, so a lookup that leaves it untouched fails the check below.
        bool offered = false;
        OSIsControlEnabled(dialog, F::kSigFigs, &offered);
        EXPECT_EQ(offered, c.sigFigsOffered);
        EXPECT_TRUE(dlg.OnOK());
        EXPECT_EQ(record.m_bPrecisionDecimal, c.decimalAfter);
        EXPECT_EQ(record.m_bForceScientific, c.forcedAfter);
        // The digits must also come through unchanged, whether or not the box was clicked.
        EXPECT_EQ(record.m_precision, 3);
        OSDeleteDialogStore(dialog);
    }
}

} // namespace
