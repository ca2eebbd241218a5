// The calculated-column dialog's logic over the in-memory control store: filling and reading the
// controls, the equation's menus, and OK with its checks.

#include "ColumnCommandsTestWorld.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPopupMenuText.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GHelpTopics.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SSelectNamesDlgOptions.h"
#include "dialogs/columns/GCalcColumnDefPanel.h"
#include "dialogs/columns/GCalcColumnOptsDlg.h"
#include "dialogs/columns/GColumnOptionsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CommandWorld = columns_test::CommandWorldOver<GApplicationBrain>;

// Tests the calculated-column dialog from its definition page up to the OK check, using two runs
// with equally named columns and an in-memory control store. The definition panel copies between
// the options record and the controls, and its menu handlers insert text into the formula at the
// current selection. The options dialog ties that panel to the column-options page and checks the
// record at OK. Menu tests first show a menu and then pass a command number back, because the
// numbering depends on the entries shown. The last test asks when a live readout is offered, which
// depends on sensors known to the brain.
class CalcColumnDialogTest : public ::testing::Test {
protected:
    CalcColumnDialogTest() : dialog(OSNewDialogStore()) {
        for (int32_t id : {kCalcFormula, kCalcName, kCalcShortName, kCalcUnits})
            OSAddControl(dialog, id, EControlKind::kText);
        for (int32_t id : {kCalcAddToAllSimilar, kCalcShowLiveReadouts})
            OSAddControl(dialog, id, EControlKind::kTriState);
        OSAddControl(dialog, kCalcDestination, EControlKind::kPopup);
        for (int32_t id :
             {kCalcColumnsButton, kCalcConstantsButton, kCalcFunctionsButton, kCalcDestinationLabel})
            OSAddControl(dialog, id, EControlKind::kButton);
        run1 = w.NewSet(L"Run 1");
        run2 = w.NewSet(L"Run 2");
        w.AddColumn(run1, L"Time", {0, 1, 2});
        w.AddColumn(run1, L"Position", {0, 1, 2});
        w.AddColumn(run2, L"Time", {0, 1});
        w.AddColumn(run2, L"Position", {0, 1});
        options.m_name = L"Speed";
        options.m_shortName = L"v";
        options.m_equation = L"\"Position\" * 2";
        // Both runs are offered as destinations in this order, so popup index 0 is Run 1 and index
        // 1 is Run 2. The record starts on the second, which makes a fall-back to the first
        // visible.
        options.m_targetDataSets = {run1->GetID(), run2->GetID()};
        options.m_destinationDataSetID = run2->GetID();
    }
    ~CalcColumnDialogTest() override { OSDeleteDialogStore(dialog); }

    std::wstring Text(int32_t id) { return OSControlState(dialog, id)->text; }
    // Puts the caret behind the text, as after real typing, since the menus insert at the
    // selection. It calls no change handler; a test that needs one does so itself.
    void Type(int32_t id, const std::wstring& text) {
        OSControlState(dialog, id)->text = text;
        OSControlState(dialog, id)->selectionStart = OSControlState(dialog, id)->selectionEnd =
            static_cast<int32_t>(text.size());
    }

    CommandWorld w;
    GDataSet* run1 = nullptr;
    GDataSet* run2 = nullptr;
    SPlatformDialog* dialog;
    SCalcColumnDlgOptions options;
};

TEST_F(CalcColumnDialogTest, ControlsShowAndReturnTheRecord) {
    GCalcColumnDefPanel panel(dialog, &options);
    options.m_destinationDataSetID = 9999; // not offered: the first offered one is taken
    panel.SetControls();
    EXPECT_EQ(Text(kCalcName), L"Speed");
    EXPECT_EQ(Text(kCalcFormula), L"\"Position\" * 2");
    EXPECT_EQ(OSControlState(dialog, kCalcDestination)->items,
              (std::vector<std::wstring>{L"Run 1", L"Run 2"}));
    EXPECT_EQ(OSControlState(dialog, kCalcDestination)->popupIndex, 0);
    // Filling the controls also corrects the record: the unknown id 9999 is replaced at once, not
    // only when the controls are read.
    EXPECT_EQ(options.m_destinationDataSetID, run1->GetID());

    Type(kCalcName, L"Velocity");
    // The popup holds positions, not ids; position 1 is translated back to the id of Run 2.
    OSControlState(dialog, kCalcDestination)->popupIndex = 1;
    OSControlState(dialog, kCalcAddToAllSimilar)->checked = false;
    panel.GetControls();
    EXPECT_EQ(options.m_name, L"Velocity");
    EXPECT_EQ(options.m_destinationDataSetID, run2->GetID());
    EXPECT_FALSE(options.m_bAddToAllSimilarDataSets);

    // An existing column with a locked name can neither be renamed nor moved to another data set.
    options.m_bEdit = true;
    options.m_bNameLocked = true;
    panel.SetControls();
    EXPECT_FALSE(OSControlState(dialog, kCalcName)->enabled);
    EXPECT_FALSE(OSControlState(dialog, kCalcDestination)->enabled);
}

// Columns whose names differ open without a name to apply; typing one makes it count.
TEST_F(CalcColumnDialogTest, TypingANameShortNameOrUnitsMakesItOneToApply) {
    GCalcColumnDefPanel panel(dialog, &options);
    // Switched off, these flags mean that the record has no common value to apply for name, short
    // name and units.
    options.m_bUseName = options.m_bUseShortName = options.m_bUseUnits = false;
    panel.SetControls();
    Type(kCalcName, L"Velocity");
    Type(kCalcShortName, L"v");
    Type(kCalcUnits, L"m/s");
    // The text alone does not count. Only the change handlers called further down turn the flags
    // on, and the second read then takes the same text.
    panel.GetControls();
    EXPECT_NE(options.m_name, L"Velocity") << "untyped, the mixed name stays unapplied";
    panel.OnNameChanged();
    panel.OnShortNameChanged();
    panel.OnUnitsChanged();
    panel.GetControls();
    EXPECT_TRUE(options.m_bUseName && options.m_bUseShortName && options.m_bUseUnits);
    EXPECT_EQ(options.m_name, L"Velocity");
    EXPECT_EQ(options.m_shortName, L"v");
    EXPECT_EQ(options.m_units, L"m/s");
}

TEST_F(CalcColumnDialogTest, TheFunctionsMenuPutsTheCaretBetweenTheParentheses) {
    GCalcColumnDefPanel panel(dialog, &options);
    Type(kCalcFormula, L"");
    panel.ShowFunctionMenu(10, 20);
    // This is a reference to the store's last menu, still used below after several commands;
    // showing another menu in between could change what it refers to.
    const SFloatingMenu& menu = OSLastFloatingMenu(dialog);
    EXPECT_EQ(menu.firstCommand, kCalcFunctionMenuFirst);
    EXPECT_EQ(menu.anchorID, kCalcFunctionsButton);
    ASSERT_EQ(menu.entries.front(), L">10>Math"); // a header takes no number: sin is the first
    panel.OnFunctionMenu(kCalcFunctionMenuFirst);
    EXPECT_EQ(Text(kCalcFormula), L"sin()");
    // Position 4 is just behind "sin(", so the next function chosen lands inside the parentheses.
    EXPECT_EQ(OSControlState(dialog, kCalcFormula)->selectionStart, 4);
    EXPECT_EQ(OSFocusedControl(dialog), kCalcFormula);

    // integer: 0 decimal places; any other function afterwards: 3.
    int32_t command = kCalcFunctionMenuFirst;
    // Finds the command number of "integer" the way the menu assigns it: the count goes up for
    // each plain entry passed, while entries containing '>' are headers and take none.
    for (const std::wstring& entry : menu.entries) {
        if (entry == L"integer")
            break;
        if (entry.find(L'>') == std::wstring::npos)
            ++command;
    }
    panel.OnFunctionMenu(command);
    EXPECT_EQ(options.m_displayOptions.m_precision, 0);
    EXPECT_TRUE(options.m_displayOptions.m_bPrecisionDecimal);
    // The second command is cos. It goes into the innermost parentheses and moves the precision
    // from 0 back to 3.
    panel.OnFunctionMenu(kCalcFunctionMenuFirst + 1);
    EXPECT_EQ(options.m_displayOptions.m_precision, 3);
    panel.OnFunctionMenu(99999); // no entry: nothing
    EXPECT_EQ(Text(kCalcFormula), L"sin(integer(cos()))");
}

TEST_F(CalcColumnDialogTest, TheColumnsMenuQuotesNamesAndTheChooserRestoresTheSelection) {
    GCalcColumnDefPanel panel(dialog, &options);
    Type(kCalcFormula, L"1 + x");
    // Positions 4 to 5 cover the "x" of "1 + x", so the chosen column replaces it instead of being
    // added beside it.
    OSEditSetSelectionIndex(dialog, kCalcFormula, 4, 5);
    panel.ShowColumnMenu(0, 0);
    // Two runs with two columns each give only two names, because equal names share an entry.
    EXPECT_EQ(OSLastFloatingMenu(dialog).entries.size(), 3u); // Time, Position, the chooser
    panel.OnColumnMenu(kCalcColumnMenuFirst + 1);
    EXPECT_EQ(Text(kCalcFormula), L"1 + \"Position\"");

    // Selects the leading "1", the part that the chooser's answer must replace.
    OSEditSetSelectionIndex(dialog, kCalcFormula, 0, 1);
    {
        StScriptDialogs chooser([&](const std::string&, std::any record) {
            auto* names = std::any_cast<SSelectNamesDlgOptions*>(record);
            // Moving the focus away is the point of this step: the name must still replace the "1"
            // in the formula, so the panel may not depend on the focus after the chooser closes.
            OSSetFocus(dialog, kCalcName); // the chooser took the focus
            // The fourth name offered comes back as "Run 2|Position", with its run in front to
            // tell it from the column of the same name in Run 1.
            names->m_chosen = {3};
            return true;
        });
        panel.OnColumnMenu(kCalcColumnMenuFirst + 2);
    }
    EXPECT_EQ(Text(kCalcFormula), L"\"Run 2|Position\" + \"Position\"");
}

TEST_F(CalcColumnDialogTest, AChoiceNamesTheEntryTheMenuNumberedEvenWhenANameLooksLikeAHeader) {
    // A column name of the header form opens a sub-menu and takes no number: the panel counts alike,
    // so the entry after it is still the chooser.
    w.AddColumn(run2, L">1>Odd", {0, 1});
    GCalcColumnDefPanel panel(dialog, &options);
    Type(kCalcFormula, L"");
    panel.ShowColumnMenu(0, 0);
    const SFloatingMenu& shown = OSLastFloatingMenu(dialog);
    // Builds the menu from the shown entries to learn the number it really gives the chooser.
    // Counting entries by hand would be off by one here because of the header-like name.
    const SPopupMenu menu =
        GPopupMenuText::FloatingMenu(shown.entries, shown.firstCommand, kCalcColumnsButton, 0);
    ASSERT_FALSE(menu.entries.empty());
    const SPopupMenuEntry& chooserEntry = menu.entries.back();
    ASSERT_EQ(chooserEntry.label, GPopupMenuText::LabelText(GetStringByKey(L"IDSX_EXACT_COLUMN_NAMES")));
    int32_t asked = 0;
    StScriptDialogs chooser([&](const std::string&, std::any record) {
        ++asked;
        std::any_cast<SSelectNamesDlgOptions*>(record)->m_chosen = {0};
        return true;
    });
    panel.OnColumnMenu(chooserEntry.value);
    // One call proves that the command reached the chooser and was not taken for a column.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Text(kCalcFormula).find(L">1>"), std::wstring::npos) << "the header-like name was inserted";
}

TEST_F(CalcColumnDialogTest, AFailedOKShowsThePageAndSelectsTheField) {
    GCalcColumnDefPanel panel(dialog, &options);
    GColumnOptionsPanel columns(dialog, &options.m_displayOptions, false, false);
    GCalcColumnOptsDlg dlg;
    dlg.Initialize(dialog, &options, &panel, &columns);
    StScriptMessageBoxes boxes;
    struct Case {
        std::wstring name, equation;
        int32_t page, focus;
    } cases[] = {
        {L"Position", L"\"Position\" * 2", 0, kCalcName}, // a name taken
        {L"Speed", L"\"Nothing\" * 2", 0, kCalcFormula},  // a bare name
    };
    for (const Case& c : cases) {
        // Starts on the other page, so ending on page 0 shows that the failed check switched
        // pages.
        OSSetActivePageIndex(dialog, 1);
        // The values go straight into the record, not through the controls: OK checks what the
        // record holds.
        options.m_name = c.name;
        options.m_equation = c.equation;
        EXPECT_FALSE(dlg.OnOK()) << c.equation;
        EXPECT_EQ(OSGetActivePageIndex(dialog), c.page);
        EXPECT_EQ(OSFocusedControl(dialog), c.focus);
        EXPECT_EQ(OSControlState(dialog, c.focus)->selectionStart, 0);
    }
    options.m_name = L"Speed";
    options.m_equation = L"\"Position\" * 2";
    options.m_displayOptions.m_bUseErrorCalculations = true;
    options.m_displayOptions.m_bErrorConstant = true;
    // A constant error that is not a number is refused once error bars are in use. Name and
    // equation were made valid just above, so this is the remaining obstacle.
    options.m_displayOptions.m_errorValue = std::nan("");
    // The fixture has no controls of the options page, so the field that is to receive the focus
    // is added here.
    OSAddControl(dialog, 1510, EControlKind::kText);
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(OSGetActivePageIndex(dialog), 1);
    EXPECT_EQ(OSFocusedControl(dialog), 1510);
    // Only the error value changes, and OK then passes.
    options.m_displayOptions.m_errorValue = 0.1;
    EXPECT_TRUE(dlg.OnOK());
    dlg.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 9u);
}

TEST_F(CalcColumnDialogTest, LiveReadoutIsOfferedForEquationsOfSensorColumns) {
    // Before any sensor is tied to the column, the equation gets no live readout.
    EXPECT_FALSE(IsShowShowLiveReadoutControl(L"\"Position\""));
    run1->m_bLatest = true;
    auto* brain = dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
    ASSERT_NE(brain, nullptr);
    auto sensor = std::make_unique<GKDXSensor>();
    // The match links the sensor to Position of the latest run. Time stays unmatched, which is why
    // the last equation below is turned down.
    sensor->SetColumnMatches({{run1->GetColumnByName(L"Position")->GetID(), L""}});
    brain->AddSensor(std::move(sensor));
    // The name matches although a space splits it, so spaces inside column names do not count in
    // this lookup.
    EXPECT_TRUE(IsShowShowLiveReadoutControl(L"\"Posi tion\" * 2"));
    EXPECT_TRUE(IsShowShowLiveReadoutControl(L"\"Run 1|Position\""));
    EXPECT_FALSE(IsShowShowLiveReadoutControl(L"\"Time\" * 2"));
}

} // namespace
