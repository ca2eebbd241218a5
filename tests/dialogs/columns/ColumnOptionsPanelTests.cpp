// The column-options page over the in-memory control store: what it shows for a record (mixed
// settings included), what it reads back, its enabling rules, the check of the error bars at OK, and
// the manual-column command run end to end with the page playing the user.

#include "TestSupport.h"
#include "data/ColumnCommandsTestWorld.h"

#include "app/GApplicationBrain.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/SColumnDisplayOptions.h"
#include "data/SColumnOptions.h"
#include "dialogs/columns/GColumnOptionsPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

namespace {

// Checks the column-options page on its own and then inside the command that edits manual columns.
// Page tests fill a display-options record, open the panel on a control store, act on controls,
// call the matching handlers and read the record back. The command tests run the same sequence
// within a scripted dialog: fill the controls, let the test act, read them, validate, and return
// the verdict to the command. The numbers listed first are the control ids the panel looks up, and
// one of them is also what validation returns as the field to focus. Flags in the record that
// begin with m_bUse mostly tell whether the edited columns agree on a setting, so many checks look
// at flag and value together.
enum : int32_t {
    kColor = 1503,
    kSwatch = 1504,
    kDecimal = 1505,
    kDigits = 1506,
    kScientific = 1507,
    kSigFigs = 1508,
    kErrorBars = 1509,
    kErrorValue = 1510,
    kConstant = 1511,
    kUnit = 1512,
    kFixed = 1513,
    kPercent = 1514,
    kErrorColumn = 1515,
    kUseErrorColumn = 1516,
    kEvery = 1517,
    kInterval = 1518,
    kIntervalLabel = 1519,
    kSize = 1520,
    kStyle = 1521,
    kUseColumn = 1522,
    kPointColumn = 1523,
};

// Builds the page's controls on a fresh store.
SPlatformDialog* NewPageStore() {
    SPlatformDialog* dialog = OSNewDialogStore();
    for (int32_t id : {kColor, kDigits, kErrorColumn, kInterval, kSize, kStyle, kPointColumn})
        OSAddControl(dialog, id, EControlKind::kPopup);
    for (int32_t id : {kDecimal, kSigFigs, kConstant, kFixed, kPercent, kUseErrorColumn, kEvery, kUseColumn})
        OSAddControl(dialog, id, EControlKind::kButton);
    // These two need the tri-state kind, because they can also show that the edited columns
    // disagree.
    for (int32_t id : {kScientific, kErrorBars})
        OSAddControl(dialog, id, EControlKind::kTriState);
    for (int32_t id : {kErrorValue, kUnit, kIntervalLabel})
        OSAddControl(dialog, id, EControlKind::kText);
    OSAddControl(dialog, kSwatch, EControlKind::kColorButton);
    return dialog;
}

SColumnDisplayOptions TwoColumnRecord() {
    SColumnDisplayOptions o;
    o.m_pointColumnNames = {L"Run 1|Time", L"Run 1|Position"};
    // The two column popups start at different positions, 1 and 0, so a mix-up between them would
    // show.
    o.m_pointColumnIndex = 1;
    o.m_errorColumnNames = {L"Run 1|Time", L"Run 1|Position"};
    o.m_errorColumnIndex = 0;
    return o;
}

class ColumnOptionsPanelTest : public ::testing::Test {
protected:
    // The panel is not bound yet: a test changes the record first and calls Open when it is ready.
    ColumnOptionsPanelTest() : dialog(NewPageStore()), record(TwoColumnRecord()) {}
    ~ColumnOptionsPanelTest() override { OSDeleteDialogStore(dialog); }

    void Open() {
        // The last two arguments say that existing columns are edited and that they are not
        // calculated ones. The panel is bound to this store and record, so after replacing the
        // store Open has to run again.
        panel.InitIDs(dialog, &record, true, false);
        panel.SetControls();
    }
    SControlState& C(int32_t id) { return *OSControlState(dialog, id); }
    // Reads the text a popup displays, for popups whose index shifts with their contents, such as
    // digits and interval.
    std::wstring Shown(int32_t popup) {
        std::wstring text;
        OSGetControlText(dialog, popup, text);
        return text;
    }
    // The user's click on a tri-state box: the box toggles, then leaves its mixed state.
    void Click(int32_t triState) {
        // The toggle comes first and the store's click step second; the panel's own handler is
        // still up to the test.
        C(triState).checked = !C(triState).checked;
        OSTriStateOnClick(dialog, triState);
    }

    SPlatformDialog* dialog;
    SColumnDisplayOptions record;
    GColumnOptionsPanel panel;
};

TEST_F(ColumnOptionsPanelTest, ShowsTheRecordAndReadsItBackUnchanged) {
    record.m_pointStyle = 3;
    record.m_pointSize = 4;
    record.m_pointInterval = 5;
    record.m_bPointIntervalFromColumn = true;
    record.m_color = GetStandardColor(2);
    record.m_bPrecisionDecimal = false;
    record.m_bAutomaticDecimal = false;
    record.m_precision = 3;
    record.m_bUseErrorCalculations = true;
    record.m_bErrorFixed = false;
    record.m_errorValue = 2.5;
    Open();
    EXPECT_EQ(C(kStyle).items.size(), 17u);
    // Style and size are stored as popup positions, so record value 3 is simply index 3.
    EXPECT_EQ(C(kStyle).popupIndex, 3);
    EXPECT_EQ(C(kSize).items.size(), 5u);
    EXPECT_EQ(C(kSize).popupIndex, 4);
    EXPECT_EQ(Shown(kInterval), L"5");
    EXPECT_TRUE(C(kUseColumn).checked);
    EXPECT_FALSE(C(kEvery).checked);
    // Spacing taken from a column disables the interval popup, yet it keeps showing 5, and the 5
    // is read back below.
    EXPECT_FALSE(C(kInterval).enabled);
    EXPECT_TRUE(C(kPointColumn).enabled);
    EXPECT_EQ(C(kPointColumn).popupIndex, 1);
    EXPECT_TRUE(AreColorsEqual(C(kSwatch).color, GetStandardColor(2)));
    EXPECT_GE(C(kColor).popupIndex, 0);
    EXPECT_TRUE(C(kSigFigs).checked);
    EXPECT_EQ(Shown(kDigits), L"3");
    EXPECT_TRUE(C(kPercent).checked);
    EXPECT_EQ(C(kUnit).text, L"%");
    EXPECT_EQ(C(kErrorValue).text, L"2.5");
    EXPECT_TRUE(C(kConstant).checked);
    EXPECT_TRUE(C(kErrorValue).enabled);
    // The error source is the constant, so its value field is open and the column popup is closed.
    EXPECT_FALSE(C(kErrorColumn).enabled);

    const SColumnDisplayOptions before = record;
    panel.GetControls();
    EXPECT_EQ(record.m_pointStyle, 3);
    EXPECT_EQ(record.m_pointSize, 4);
    EXPECT_EQ(record.m_pointInterval, 5);
    // A plain number in the popup also means that the interval is no longer automatic.
    EXPECT_FALSE(record.m_bPointIntervalAuto);
    EXPECT_TRUE(record.m_bPointIntervalFromColumn);
    EXPECT_EQ(record.m_pointColumnIndex, 1);
    EXPECT_TRUE(AreColorsEqual(record.m_color, before.m_color));
    EXPECT_FALSE(record.m_bPrecisionDecimal);
    EXPECT_EQ(record.m_precision, 3);
    EXPECT_FALSE(record.m_bAutomaticDecimal);
    EXPECT_TRUE(record.m_bUseErrorCalculations);
    EXPECT_FALSE(record.m_bErrorFixed);
    EXPECT_TRUE(record.m_bErrorConstant);
    EXPECT_EQ(record.m_errorValue, 2.5);
}

// A setting the edited columns do not share shows no choice and survives OK with its flag still off.
TEST_F(ColumnOptionsPanelTest, MixedSettingsShowNoChoiceAndStayUnset) {
    // Each flag switched off here stands for a setting on which the edited columns differ.
    record.m_bUsePointStyle = record.m_bUsePointSize = record.m_bUseColor = false;
    record.m_bUsePrecisionDecimal = record.m_bUsePointIntervalFromColumn = false;
    record.m_bUseErrorFixed = record.m_bUseErrorConstant = false;
    record.m_bUseForceScientific = record.m_bUseErrorCalculationsFlag = false;
    record.m_bUseErrorValue = false;
    record.m_bUsePrecision = false;
    // A recognisable value: reading the empty digits popup must leave both this 6 and its flag
    // alone.
    record.m_precision = 6;
    Open();
    // Index -1 is a popup without a choice, which the panel must tell apart from its first entry.
    for (int32_t popup : {kStyle, kSize, kColor, kDigits})
        EXPECT_EQ(C(popup).popupIndex, -1) << popup;
    for (int32_t radio :
         {kDecimal, kSigFigs, kEvery, kUseColumn, kFixed, kPercent, kConstant, kUseErrorColumn})
        EXPECT_FALSE(C(radio).checked) << radio;
    // A box that is not definite is in its mixed state, whatever its checked value says.
    EXPECT_FALSE(C(kScientific).definite);
    EXPECT_FALSE(C(kErrorBars).definite);
    EXPECT_TRUE(C(kErrorValue).text.empty());

    // Reading back untouched controls must not switch a flag on; otherwise OK would spread one
    // column's setting over all the edited ones.
    panel.GetControls();
    EXPECT_FALSE(record.m_bUsePointStyle);
    EXPECT_FALSE(record.m_bUsePointSize);
    EXPECT_FALSE(record.m_bUseColor);
    EXPECT_FALSE(record.m_bUsePrecisionDecimal);
    EXPECT_FALSE(record.m_bUseErrorFixed);
    EXPECT_FALSE(record.m_bUseErrorConstant);
    EXPECT_FALSE(record.m_bUseForceScientific);
    EXPECT_FALSE(record.m_bUseErrorCalculationsFlag);
    EXPECT_FALSE(record.m_bUsePrecision);
    EXPECT_EQ(record.m_precision, 6);
    StScriptMessageBoxes boxes;
    EXPECT_EQ(panel.Validate(), 0) << "an empty error value of mixed columns is no error";
    EXPECT_TRUE(boxes.Requests().empty());
}

TEST_F(ColumnOptionsPanelTest, IntervalPopupFollowsItsFlags) {
    const std::wstring automatic = GetStringByKey(L"IDSX_PP_INTERVAL_AUTOMATIC");
    struct Case {
        bool intervalSet, autoSet, autoOn;
        size_t items;       // 0: left empty
        std::wstring first; // the first entry
        std::wstring shown;
    } cases[] = {
        {true, true, true, 0, automatic, automatic},
        {true, true, false, 0, automatic, L"1"},
        {true, false, true, 0, L"1", L"1"}, // no automatic entry to show
        {false, true, true, 0, L"", L""},
    };
    // Counts from the automatic entry up to but not including the last key. Without the automatic
    // entry the popup holds one fewer.
    const uint32_t all =
        GetStringIndexByKey(L"IDSX_PP_INTERVAL_LAST") - GetStringIndexByKey(L"IDSX_PP_INTERVAL_AUTOMATIC");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.intervalSet << c.autoSet << c.autoOn);
        // Each case gets a new store and record, and Open binds the panel to them again.
        OSDeleteDialogStore(dialog);
        dialog = NewPageStore();
        record = TwoColumnRecord();
        record.m_bUsePointInterval = c.intervalSet;
        record.m_bUsePointIntervalAuto = c.autoSet;
        record.m_bPointIntervalAuto = c.autoOn;
        record.m_bUsePointIntervalFromColumn = false; // no radio picks a first entry
        Open();
        if (!c.intervalSet) {
            EXPECT_TRUE(C(kInterval).items.empty());
            // The popup is empty in this case, so reading it must leave the record's interval as
            // it is; 7 would be lost if a missing choice were read as some number.
            record.m_pointInterval = 7;
            panel.GetControls();
            EXPECT_EQ(record.m_pointInterval, 7);
            continue;
        }
        EXPECT_EQ(C(kInterval).items.size(), c.autoSet ? all : all - 1);
        EXPECT_EQ(C(kInterval).items.front(), c.first);
        // Automatic is shown only when it is both switched on and offered. In the third case it is
        // on but missing from the list, so "1" is shown instead.
        EXPECT_EQ(Shown(kInterval), c.shown);
    }
}

TEST_F(ColumnOptionsPanelTest, ChangingThePrecisionKindKeepsTheShownDigits) {
    const std::wstring automatic = GetStringByKey(L"IDSX_AUTOMATIC");
    struct Case {
        // Significant figures start at 1, so both automatic and "0" become "1", while "4" exists
        // in either list and stays. The last case presses the radio of the kind already in force.
        std::wstring shown;
        bool toSigFigs;
        std::wstring after;
    } cases[] = {
        {automatic, true, L"1"},
        {L"0", true, L"1"},
        {L"4", true, L"4"},
        {L"4", false, L"4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        record = TwoColumnRecord(); // decimal places, automatic allowed
        Open();
        // Keeps the entries already in the popup and only selects the text of this case.
        OSSetPopupItems(dialog, kDigits, C(kDigits).items, c.shown, -1);
        ASSERT_EQ(Shown(kDigits), c.shown);
        if (c.toSigFigs)
            panel.OnSigFigsRadio();
        else
            panel.OnDecimalPlacesRadio();
        EXPECT_EQ(Shown(kDigits), c.after);
        EXPECT_EQ(C(kSigFigs).checked, c.toSigFigs);
        // The list changes with the kind: the one for significant figures must not begin with
        // automatic, the one for decimal places not with "1".
        EXPECT_NE(C(kDigits).items.front(), c.toSigFigs ? automatic : L"1");
        panel.GetControls();
        EXPECT_EQ(record.m_bPrecisionDecimal, !c.toSigFigs);
        EXPECT_EQ(record.m_precision, StringToInt(c.after));
        // The popup now shows a number, even where it showed automatic before the change, so
        // automatic has to read back as off.
        EXPECT_FALSE(record.m_bAutomaticDecimal);
    }
}

// Scientific notation keeps the precision kind chosen, significant figures included; a time of day
// takes neither.
TEST_F(ColumnOptionsPanelTest, ForceScientificKeepsThePrecisionKindAndTimeColumnsTakeNone) {
    record.m_bPrecisionDecimal = false;
    Open();
    EXPECT_TRUE(C(kSigFigs).enabled);
    // Clicks the box, then runs the handler the click would trigger. The same pair below undoes
    // it, and the precision kind must survive both ways.
    Click(kScientific);
    panel.OnForceScientificCheck();
    EXPECT_TRUE(C(kSigFigs).checked);
    EXPECT_TRUE(C(kSigFigs).enabled);
    panel.GetControls();
    EXPECT_TRUE(record.m_bForceScientific);
    EXPECT_FALSE(record.m_bPrecisionDecimal);
    Click(kScientific);
    panel.OnForceScientificCheck();
    EXPECT_TRUE(C(kSigFigs).enabled);
    panel.GetControls();
    EXPECT_FALSE(record.m_bForceScientific);
    EXPECT_FALSE(record.m_bPrecisionDecimal);

    struct Case {
        bool scientific, timeOfDay;
        bool decimalEnabled, sigFigsEnabled, boxEnabled;
    } cases[] = {{true, false, true, true, true}, {false, true, false, false, false}};
    // Scientific notation leaves the three controls usable, whereas a time of day switches all of
    // them off.
    for (const Case& c : cases) {
        OSDeleteDialogStore(dialog);
        dialog = NewPageStore();
        record = TwoColumnRecord();
        record.m_bForceScientific = c.scientific;
        record.m_bTimeOfDay = c.timeOfDay;
        Open();
        EXPECT_EQ(C(kDecimal).enabled, c.decimalEnabled);
        EXPECT_EQ(C(kSigFigs).enabled, c.sigFigsEnabled);
        EXPECT_EQ(C(kScientific).enabled, c.boxEnabled);
    }
}

TEST_F(ColumnOptionsPanelTest, ErrorBarControlsFollowTheBoxAndTheSource) {
    record.m_bUseErrorCalculations = true;
    Open();
    const int32_t kinds[] = {kPercent, kFixed, kConstant, kUseErrorColumn, kUnit};
    for (int32_t id : kinds)
        EXPECT_TRUE(C(id).enabled) << id;
    // Taking the errors from a column opens the column popup and closes the value field; the popup
    // shows the record's column, index 0.
    panel.OnErrorBarUseColumnRadio();
    EXPECT_TRUE(C(kErrorColumn).enabled);
    EXPECT_FALSE(C(kErrorValue).enabled);
    EXPECT_EQ(C(kErrorColumn).popupIndex, 0);
    panel.OnErrorBarPercentRadio();
    EXPECT_EQ(C(kUnit).text, L"%");
    panel.OnErrorBarFixedRadio();
    // A fixed error shows a single space as its unit, not an empty text.
    EXPECT_EQ(C(kUnit).text, L" ");

    // The box was on, so this click turns error bars off, and everything that depends on it must
    // close, the column popup included.
    Click(kErrorBars);
    panel.OnErrorBarCheck();
    for (int32_t id : kinds)
        EXPECT_FALSE(C(id).enabled) << id;
    EXPECT_FALSE(C(kErrorColumn).enabled);
    EXPECT_FALSE(C(kErrorValue).enabled);

    // The disabled value is still read.
    C(kErrorValue).text = L"0.75";
    panel.GetControls();
    EXPECT_FALSE(record.m_bUseErrorCalculations);
    EXPECT_EQ(record.m_errorValue, 0.75);
    // Switching error bars off does not reset the source or the kind: the column source chosen
    // above and the fixed kind pressed last are still read from the disabled radios.
    EXPECT_FALSE(record.m_bErrorConstant);
    EXPECT_TRUE(record.m_bErrorFixed);
}

// OK's check: a value that does not read refuses with the focus field; a percentage taken from a
// column asks, and No makes the error fixed without excusing a bad value.
TEST_F(ColumnOptionsPanelTest, ValidateRefusesBadValuesAndAsksAboutPercentagesFromColumns) {
    // With error bars on, "abc", "12abc" and "inf" all fail, so the text must read completely as a
    // finite number. For a percentage from a column, Yes keeps the percentage and No makes it
    // fixed. In the last two rows the question comes on top of the value message, giving two
    // boxes, and neither answer turns the result into 0.
    struct Case {
        const wchar_t* value;
        bool percentFromColumn;
        int answer; // -8 Yes, -9 No (only when asked)
        int32_t result;
        bool fixedAfter;
        size_t boxes;
    } cases[] = {
        {L"0.5", false, 0, 0, true, 0},      {L"abc", false, 0, 1510, true, 1},
        {L"12abc", false, 0, 1510, true, 1}, {L"inf", false, 0, 1510, true, 1},
        {L"0.5", true, -8, 0, false, 1},     {L"0.5", true, -9, 0, true, 1},
        {L"abc", true, -8, 1510, false, 2},  {L"abc", true, -9, 1510, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.percentFromColumn << " " << c.answer);
        OSDeleteDialogStore(dialog);
        dialog = NewPageStore();
        record = TwoColumnRecord();
        record.m_bUseErrorCalculations = true;
        // Switching off both fixed and constant gives a percentage taken from a column, the
        // combination that raises the question.
        record.m_bErrorFixed = !c.percentFromColumn;
        record.m_bErrorConstant = !c.percentFromColumn;
        Open();
        C(kErrorValue).text = c.value;
        // Validation works on what was read, so the controls have to be read first.
        panel.GetControls();
        std::deque<int> answers;
        // Answers are used up in the order the boxes appear, and the message about the value comes
        // before the question.
        if (c.result != 0)
            answers.push_back(-5); // the message about the value
        // Also queued where nothing is asked; the count of boxes below shows that it went unused.
        answers.push_back(c.answer);
        StScriptMessageBoxes boxes(answers);
        EXPECT_EQ(panel.Validate(), c.result);
        EXPECT_EQ(record.m_bErrorFixed, c.fixedAfter);
        ASSERT_EQ(boxes.Requests().size(), c.boxes);
        if (c.result != 0)
            EXPECT_EQ(boxes.Requests().front().message,
                      GetStringByKey(L"IDSX_COLUMN_OPTION_ERROR_VALUE_BAD"));
        if (c.percentFromColumn)
            EXPECT_EQ(boxes.Requests().back().message, GetStringByKey(L"IDSX_WARNING_SET_TO_FIXED"));
    }
}

TEST_F(ColumnOptionsPanelTest, AColourIsTakenOnlyWhenTheChooserSaysOK) {
    record.m_bUseColor = false;
    Open();
    struct Step {
        // The steps share one record and the flag has to stay off until a chooser is accepted, so
        // the accepted step must come last.
        bool viaPopup, chooserOK, setAfter;
    } steps[] = {{false, false, false}, {true, false, false}, {false, true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.viaPopup << s.chooserOK);
        StScriptDialogs chooser([&](const std::string& name, std::any color) {
            // Only the colour chooser is answered; any other dialog is treated as cancelled.
            if (name != "OSChooseColor")
                return false;
            *std::any_cast<GXColor*>(color) = GetStandardColor(5);
            // The colour has been written even when the chooser is cancelled, so the panel must go
            // by the result and not by a changed colour.
            return s.chooserOK;
        });
        if (s.viaPopup) {
            OSSetPopupIndex(dialog, kColor, 0); // Custom
            panel.OnColorCombo();
        } else {
            panel.OnColorPicker();
        }
        EXPECT_EQ(record.m_bUseColor, s.setAfter);
    }
    panel.GetControls();
    EXPECT_TRUE(AreColorsEqual(record.m_color, GetStandardColor(5)));
}

TEST_F(ColumnOptionsPanelTest, HelpPageDependsOnTheHost) {
    struct Case {
        bool editing, calculated;
        uint32_t topic;
    } cases[] = {{true, true, 43}, {true, false, 43}, {false, true, 38}, {false, false, 9}};
    // Editing decides first: both editing rows give 43, and calculated matters only for a new
    // column. Binding the panel is enough for this; the controls need not be filled.
    for (const Case& c : cases) {
        panel.InitIDs(dialog, &record, c.editing, c.calculated);
        panel.OnHelp();
        EXPECT_EQ(OSLastHelpTopic(), c.topic);
    }
}

// ---- The manual-column command, the page playing the user ----

using CommandWorld = columns_test::CommandWorldOver<GApplicationBrain>;

class ColumnOptionsCommandTest : public ::testing::Test {
protected:
    ColumnOptionsCommandTest() {
        GDataSet* run = w.NewSet(L"Run 1");
        time = w.AddColumn(run, L"Time", {0, 1, 2});
        position = w.AddColumn(run, L"Position", {0, 1, 4});
        SetColor(time, GetStandardColor(2));
        SetColor(position, GetStandardColor(5));
        // The setup must not stay in the undo history, so that a single undo later takes back the
        // edit and nothing else.
        w.brain->ClearUndoAndRedo();
    }
    static void SetColor(GColumn* column, const GXColor& color) {
        // Display options are set as a whole, so the current ones are copied and only the colour
        // is changed.
        SColumnDisplayOptions o = column->GetDisplayOptions();
        o.m_color = color;
        column->SetDisplayOptions(o);
    }
    // Edits both columns; the user's actions run on the page between opening it and OK.
    bool Edit(const std::function<void(GColumnOptionsPanel&, SPlatformDialog*)>& user) {
        bool shown = false;
        StScriptDialogs dialogs([&](const std::string& name, std::any options) {
            // Another dialog gets a refusal and leaves the result false, so the asserts on Edit
            // would fail.
            if (name != "OSManualColumnDialog")
                return false;
            shown = true;
            auto* record = std::any_cast<SColumnOptions*>(options);
            SPlatformDialog* dialog = NewPageStore();
            GColumnOptionsPanel panel(dialog, &record->m_displayOptions, record->m_bEdit, false);
            // Same order as in real use: show the record, let the user act, read the controls,
            // then validate. Validating before reading would judge the old record.
            panel.SetControls();
            user(panel, dialog);
            panel.GetControls();
            const bool ok = panel.Validate() == 0;
            OSDeleteDialogStore(dialog);
            // A false result is what the command sees as a cancelled dialog.
            return ok;
        });
        const std::vector<uint32_t> ids{time->GetID(), position->GetID()};
        w.world->EditManualColumns(&ids);
        return shown;
    }

    CommandWorld w;
    // These point at columns of the world and hold only until an undo; after that the columns must
    // be found again by id.
    GColumn* time = nullptr;
    GColumn* position = nullptr;
};

TEST_F(ColumnOptionsCommandTest, ColumnsOfDifferentColoursOpenWithNoneAndKeepTheirs) {
    ASSERT_TRUE(Edit([](GColumnOptionsPanel&, SPlatformDialog* dialog) {
        // Colours 2 and 5 differ, so the popup opens without a choice.
        EXPECT_EQ(OSControlState(dialog, kColor)->popupIndex, -1);
        // The style is the only setting touched. It must reach both columns, while the colour
        // without a choice leaves each column its own.
        OSSetPopupIndex(dialog, kStyle, 4);
    }));
    EXPECT_TRUE(AreColorsEqual(time->GetDisplayOptions().m_color, GetStandardColor(2)));
    EXPECT_TRUE(AreColorsEqual(position->GetDisplayOptions().m_color, GetStandardColor(5)));
    EXPECT_EQ(time->GetDisplayOptions().m_pointStyle, 4);
    EXPECT_EQ(position->GetDisplayOptions().m_pointStyle, 4);
}

TEST_F(ColumnOptionsCommandTest, AColourPickedGoesToBothAndOneUndoRestoresThem) {
    const int32_t styleBefore = time->GetDisplayOptions().m_pointStyle;
    ASSERT_TRUE(Edit([](GColumnOptionsPanel& panel, SPlatformDialog* dialog) {
        // Entry 0 is the custom colour, which shifts the standard colours by one: colour 9 is at
        // index 10.
        OSSetPopupIndex(dialog, kColor, 1 + 9); // the tenth standard colour
        panel.OnColorCombo();
        OSSetPopupIndex(dialog, kStyle, 4);
    }));
    EXPECT_TRUE(AreColorsEqual(time->GetDisplayOptions().m_color, GetStandardColor(9)));
    EXPECT_TRUE(AreColorsEqual(position->GetDisplayOptions().m_color, GetStandardColor(9)));
    // The ids are noted before the undo, because the pointers cannot be relied on afterwards.
    const uint32_t timeID = time->GetID(), positionID = position->GetID();
    w.brain->DoAppUndo(); // the undo step rebuilds the columns: look them up again
    GColumn* oldTime = GetColumnFromID(timeID);
    GColumn* oldPosition = GetColumnFromID(positionID);
    ASSERT_TRUE(oldTime != nullptr && oldPosition != nullptr);
    EXPECT_TRUE(AreColorsEqual(oldTime->GetDisplayOptions().m_color, GetStandardColor(2)));
    EXPECT_TRUE(AreColorsEqual(oldPosition->GetDisplayOptions().m_color, GetStandardColor(5)));
    // The same single undo also brings back the style, so colour and style were applied as one
    // step.
    EXPECT_EQ(oldTime->GetDisplayOptions().m_pointStyle, styleBefore);
}

TEST_F(ColumnOptionsCommandTest, ABadErrorValueKeepsTheColumnsAsTheyWere) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(Edit([](GColumnOptionsPanel& panel, SPlatformDialog* dialog) {
        // Sets the box on outright instead of toggling it, then completes the click and runs the
        // handler, so that error bars are in use and the value gets checked.
        OSControlState(dialog, kErrorBars)->checked = true;
        OSTriStateOnClick(dialog, kErrorBars);
        panel.OnErrorBarCheck();
        OSControlState(dialog, kErrorValue)->text = L"abc";
    }));
    // The page's record did take on the new setting, but validation refused it, so nothing of it
    // may reach the columns.
    EXPECT_FALSE(time->GetDisplayOptions().m_bUseErrorCalculations);
    EXPECT_EQ(time->GetDisplayOptions().m_errorValue, 0.0);
}

} // namespace
