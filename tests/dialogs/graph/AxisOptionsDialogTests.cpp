// The X- and Y-axis options dialog logic over the in-memory control store: the strip-chart width,
// limits remembered per scale, fields written while filling, undetermined entries and the checks on
// OK.

#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/graph/GXOptionsDlg.h"
#include "dialogs/graph/GYOptionsDlg.h"

#include <gtest/gtest.h>

namespace {

// Runs the X- and Y-axis options dialogs against one in-memory control store. The fixture builds a
// data set with a time, a temperature and a time-of-day column, and one options record per axis
// that refers to them. Each test creates its own dialog object, opens it with Initialize and
// confirms with OnOK, which writes the record or refuses. Input goes straight into the control
// state, and the test calls the matching handler where the dialog must react before OK.
class AxisOptionsDialog : public ::testing::Test {
protected:
    AxisOptionsDialog() : fDialog(OSNewDialogStore()) {
        using X = GXOptionsDlg;
        using Y = GYOptionsDlg;
        // The braces give every ID the type int32_t, because the list mixes IDs of two classes and
        // needs a single element type.
        for (int32_t id : {int32_t{X::kAutoscalePopup}, int32_t{X::kColumnPopup}, int32_t{X::kAngleCombo},
                           int32_t{Y::kAutoscalePopup}})
            OSAddControl(fDialog, id, EControlKind::kPopup);
        for (int32_t id :
             {int32_t{X::kMinEdit}, int32_t{X::kMaxEdit}, int32_t{X::kMinLabel}, int32_t{X::kMaxLabel},
              int32_t{Y::kMinEdit}, int32_t{Y::kMaxEdit}, int32_t{Y::kLabelEdit}})
            OSAddControl(fDialog, id, EControlKind::kText);
        for (int32_t id : {int32_t{X::kLogCheck}, int32_t{X::kShowAllCheck}, int32_t{Y::kLogCheck}})
            OSAddControl(fDialog, id, EControlKind::kTriState);
        OSAddControl(fDialog, Y::kColumnTree, EControlKind::kColumnTree);
        // Delivers what is still queued before the test's own data set is created.
        DeliverAllPendingMessages();
        GDataWorld* world = fApp.GetDataWorld();
        GDataSet* set = world->CreateDataSet(L"Run 1");
        fTime = AddColumn(set, L"Time", L"s");
        fTemp = AddColumn(set, L"Temperature", L"C");
        fNote = AddColumn(set, L"Note", L"");
        // Time-of-day values are not plain numbers, which makes this the column that a log scale
        // refuses.
        fNote->SetDataType(kColumnTimeOfDay1);
        // The X axis refers to columns by name with the units in brackets, the Y axis by ID. Note
        // is left out here and added by the test that needs it.
        fX.m_ColumnNames = {L"Time (s)", L"Temperature (C)"};
        fX.m_XColumn = L"Time (s)";
        fX.m_Min = 0.0;
        fX.m_Max = 10.0;
        fX.m_Format = SColumnDisplayFormat();
        fY.m_XColumn = L"Time (s)";
        fY.m_ColumnIDs = {static_cast<int32_t>(fTemp->GetID())};
        fY.m_Format = SColumnDisplayFormat();
    }
    ~AxisOptionsDialog() override { OSDeleteDialogStore(fDialog); }
    GColumn* AddColumn(GDataSet* set, const wchar_t* name, const wchar_t* units) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        column->SetUnits(units);
        column->AppendValue(1.0);
        set->InsertObject(column);
        return column;
    }
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    // Changes the index only; the test calls the popup's handler itself when the dialog should
    // react.
    void Choose(int32_t popup, int32_t index) { Control(popup).popupIndex = index; }

    // Declared first, so it exists before the constructor body asks it for the data world, and it
    // is destroyed after the other members.
    GApplicationBrain fApp;
    SPlatformDialog* fDialog;
    GColumn* fTime = nullptr;
    GColumn* fTemp = nullptr;
    GColumn* fNote = nullptr;
    SXAxisDlgOptions fX;
    SYAxisDlgOptions fY;
};

} // namespace

TEST_F(AxisOptionsDialog, TheStripChartModeTurnsTheMinimumIntoTheWidth) {
    using X = GXOptionsDlg;
    GXOptionsDlg dlg;
    fX.m_Log = true;
    fX.m_Min = 1.0;
    fX.m_Max = 100.0;
    dlg.Initialize(fDialog, &fX);
    EXPECT_EQ(Control(X::kColumnPopup).popupIndex, 0);
    // The popup index is also the stored mode: index 4 is the strip chart and comes back as
    // m_Autoscale 4.
    Choose(X::kAutoscalePopup, 4);
    dlg.OnAutoscalePopup();
    EXPECT_EQ(Control(X::kMinLabel).text, GetStringByKey(L"IDSX_WIDTH_LABEL"));
    EXPECT_FALSE(Control(X::kMaxEdit).shown);
    // A strip chart has no log scale, so choosing the mode both unticks the box and disables it,
    // although the record opened with log on.
    EXPECT_FALSE(Control(X::kLogCheck).checked);
    EXPECT_FALSE(Control(X::kLogCheck).enabled);
    EXPECT_EQ(Control(X::kMinEdit).text, L"100") << "the span of the linear limits 0 to 100";
    Control(X::kMinEdit).text = L"30";
    // In this mode the minimum field holds the width, so the handler stores 30 as the strip width
    // and leaves the minimum of 1 alone.
    dlg.OnMinEdit();
    EXPECT_DOUBLE_EQ(dlg.mStripChartWidth, 30.0);
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_DOUBLE_EQ(fX.m_StripWidth, 30.0);
    EXPECT_DOUBLE_EQ(fX.m_Min, 1.0) << "the minimum stays";
    EXPECT_EQ(fX.m_Autoscale, 4);
    EXPECT_FALSE(fX.m_Log);
}

TEST_F(AxisOptionsDialog, EachScaleShowsTheLimitsLastTypedForIt) {
    using X = GXOptionsDlg;
    GXOptionsDlg dlg;
    fX.m_Autoscale = 2;
    dlg.Initialize(fDialog, &fX);
    EXPECT_EQ(Control(X::kMinEdit).text, L"0");
    // Ticks or unticks the log box, runs its handler and returns the minimum and maximum texts
    // then shown.
    const auto setLog = [&](bool on) {
        Control(X::kLogCheck).checked = on;
        dlg.OnLogCheck();
        return std::make_pair(Control(X::kMinEdit).text, Control(X::kMaxEdit).text);
    };
    // The log scale has its own starting pair, 1 and 1000000, not one derived from the linear 0
    // and 10.
    EXPECT_EQ(setLog(true), std::make_pair(std::wstring(L"1"), std::wstring(L"1000000")));
    Control(X::kMinEdit).text = L"10";
    dlg.OnMinEdit();
    // The 10 typed as log minimum must not leak into the linear pair, which is still 0 and 10.
    EXPECT_EQ(setLog(false), std::make_pair(std::wstring(L"0"), std::wstring(L"10")));
    EXPECT_EQ(setLog(true).first, L"10");

    // Typing while the dialog fills the fields changes nothing.
    dlg.mControlsReady = false;
    Control(X::kMinEdit).text = L"55";
    dlg.OnMinEdit();
    // The field reads 55, but the remembered log minimum is still 10.
    EXPECT_DOUBLE_EQ(dlg.mLogMin, 10.0);
}

TEST_F(AxisOptionsDialog, OKWithoutAModeOrANumberKeepsWhatTheRecordHeld) {
    using X = GXOptionsDlg;
    GXOptionsDlg dlg;
    fX.m_AutoscaleDefined = false;
    dlg.Initialize(fDialog, &fX);
    // An undefined mode opens with nothing chosen, and OK without a choice leaves it undefined.
    EXPECT_EQ(Control(X::kAutoscalePopup).popupIndex, -1);
    // No edit handler is called, so OnOK reads the fields itself. The unreadable minimum falls
    // back to the stored 0 without a refusal, while 12.5 is taken.
    Control(X::kMinEdit).text = L"abc";
    Control(X::kMaxEdit).text = L"12.5";
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_FALSE(fX.m_AutoscaleDefined);
    EXPECT_DOUBLE_EQ(fX.m_Min, 0.0);
    EXPECT_TRUE(fX.m_MinDefined);
    EXPECT_DOUBLE_EQ(fX.m_Max, 12.5);
}

// A log scale needs plain numbers: a time-of-day column refuses with its message in both dialogs.
TEST_F(AxisOptionsDialog, ALogScaleOfAColumnThatIsNoPlainNumberIsRefused) {
    {
        GXOptionsDlg dlg;
        fX.m_ColumnNames.push_back(L"Note");
        fX.m_XColumn = L"Note";
        // A minimum above 0 is valid on a log scale, so the refusal has to come from the column.
        fX.m_Min = 1.0;
        dlg.Initialize(fDialog, &fX);
        Control(GXOptionsDlg::kLogCheck).checked = true;
        dlg.OnLogCheck();
        // Created after the log box handler, so the single message counted below comes from OnOK.
        // The block ends this recorder before the Y part starts its own.
        StScriptMessageBoxes boxes;
        EXPECT_FALSE(dlg.OnOK());
        // The flag is written to the record even though OK is refused.
        EXPECT_FALSE(fX.m_LogAllowed);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests().front().message, GetStringByKey(L"IDSX_BAD_LOGAXISCOLUMN"));
    }
    GYOptionsDlg dlg;
    // One plain column and one time-of-day column: a single unsuitable one is enough for a
    // refusal.
    fY.m_ColumnIDs = {static_cast<int32_t>(fTemp->GetID()), static_cast<int32_t>(fNote->GetID())};
    fY.m_Min = 1.0;
    dlg.Initialize(fDialog, &fY);
    Control(GYOptionsDlg::kLogCheck).checked = true;
    dlg.OnLogCheck();
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_FALSE(fY.m_LogAllowed);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests().front().message, GetStringByKey(L"IDSX_BAD_LOGAXISCOLUMN"));
}

// Several graphs with different lists: a ticked list identical to the record's keeps the columns
// undetermined; another one defines them.
TEST_F(AxisOptionsDialog, TheColumnTreeDefinesTheColumnsOnlyWhenChanged) {
    using Y = GYOptionsDlg;
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "same");
        GYOptionsDlg dlg;
        // Each pass edits a copy, so the fixture's record stays as it was for the next one.
        SYAxisDlgOptions record = fY;
        record.m_ColumnsDefined = false;
        dlg.Initialize(fDialog, &record);
        // Undetermined columns open as an empty tree, although the record still lists Temperature.
        EXPECT_TRUE(Control(Y::kColumnTree).treeSelection.empty());
        // Ticking Temperature alone repeats the record's list and leaves the columns undetermined.
        // Adding Time makes two IDs and defines them.
        Control(Y::kColumnTree).treeSelection = {fTemp->GetID()};
        if (changed)
            Control(Y::kColumnTree).treeSelection.push_back(fTime->GetID());
        Choose(Y::kAutoscalePopup, 3);
        dlg.OnAutoscalePopup();
        EXPECT_TRUE(Control(Y::kMinEdit).enabled);
        ASSERT_TRUE(dlg.OnOK());
        EXPECT_EQ(record.m_ColumnsDefined, changed);
        EXPECT_EQ(record.m_ColumnIDs.size(), changed ? 2u : 1u);
        EXPECT_EQ(record.m_Autoscale, 3);
    }
}

// Only an angle text that reads as a finite number is taken; any other keeps the record's angle (a
// NaN angle would put the tick labels' drawing into an error state).
TEST_F(AxisOptionsDialog, OnlyAFiniteTickLabelAngleIsTaken) {
    using X = GXOptionsDlg;
    const struct {
        const wchar_t* text;
        bool defined;
        double angle;
    } cases[] = {{L"45", true, 45.0},   {L"-90", true, -90.0}, {L"sideways", false, 30.0},
                 {L"nan", false, 30.0}, {L"inf", false, 30.0}, {L"", false, 30.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.text));
        SXAxisDlgOptions record = fX;
        record.m_LabelAngleDefined = false;
        record.m_LabelAngle = 30.0;
        GXOptionsDlg dlg;
        dlg.Initialize(fDialog, &record);
        // The popup's items are replaced by the one text under test, so choosing index 0 hands
        // exactly that text to OnOK.
        Control(X::kAngleCombo).items = {c.text};
        Choose(X::kAngleCombo, 0);
        EXPECT_TRUE(dlg.OnOK());
        EXPECT_EQ(record.m_LabelAngleDefined, c.defined);
        EXPECT_EQ(record.m_LabelAngle, c.angle);
    }
}

// Limits the fields show to fewer digits than they have (the column's display format) are kept
// exactly by an OK that left the fields as shown: opening the window and pressing OK changes no
// limit; a limit typed is taken as typed.
TEST_F(AxisOptionsDialog, OKKeepsTheDigitsTheLimitFieldsDoNotShow) {
    // The low limit has more decimals than the field shows. The high one is 2 to the power 31, one
    // above the largest 32-bit signed integer.
    const double low = -12.345678901234, high = 2147483648.0;
    {
        SCOPED_TRACE("X axis");
        using X = GXOptionsDlg;
        GXOptionsDlg dlg;
        fX.m_Autoscale = 2;
        fX.m_Min = low;
        fX.m_Max = high;
        dlg.Initialize(fDialog, &fX);
        ASSERT_TRUE(dlg.OnOK());
        // Compared exactly: a limit read back from its shortened text would differ in the last
        // digits.
        EXPECT_EQ(fX.m_Min, low);
        EXPECT_EQ(fX.m_Max, high);
        dlg.Initialize(fDialog, &fX);
        // One less than the stored maximum, so even a change in the last digit has to count as
        // typed. The untouched minimum must still keep its hidden digits.
        Control(X::kMaxEdit).text = L"2147483647";
        dlg.OnMaxEdit();
        ASSERT_TRUE(dlg.OnOK());
        EXPECT_EQ(fX.m_Min, low);
        EXPECT_EQ(fX.m_Max, 2147483647.0);
    }
    {
        SCOPED_TRACE("Y axis");
        using Y = GYOptionsDlg;
        GYOptionsDlg dlg;
        fY.m_Autoscale = 2;
        fY.m_Min = low;
        fY.m_MinDefined = true;
        fY.m_Max = high;
        fY.m_MaxDefined = true;
        dlg.Initialize(fDialog, &fY);
        ASSERT_TRUE(dlg.OnOK());
        EXPECT_EQ(fY.m_Min, low);
        EXPECT_EQ(fY.m_Max, high);
        // The same dialog object is opened again, this time with the minimum typed and the maximum
        // left as shown.
        dlg.Initialize(fDialog, &fY);
        Control(Y::kMinEdit).text = L"-3";
        dlg.OnMinEdit();
        ASSERT_TRUE(dlg.OnOK());
        EXPECT_EQ(fY.m_Min, -3.0);
        EXPECT_EQ(fY.m_Max, high);
    }
}
