// The thermometer options dialog logic over the in-memory control store: limit checks on OK, the
// swapped limit pairs of the log box, the second-axis radios and the units of a chosen column.
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "core/GTextUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/displays/GThermometerOptionsDlg.h"

#include <gtest/gtest.h>

namespace {

using D = GThermometerOptionsDlg;

// Runs the thermometer options dialog logic against controls held in memory. A test fills the
// record, opens the dialog on it, sets controls as the user would and calls the matching handler
// itself where the dialog has to react. OnOK then checks the limits and writes the record, or
// shows a message and refuses. The application object supplies the data world in which a chosen
// column's units are found.
class ThermometerOptionsDialog : public ::testing::Test {
protected:
    ThermometerOptionsDialog() : fDialog(OSNewDialogStore()) {
        OSAddControl(fDialog, D::kColumnPopup, EControlKind::kPopup);
        for (int32_t id : {D::kHideNameCheck, D::kLogCheck})
            OSAddControl(fDialog, id, EControlKind::kTriState);
        for (int32_t id : {D::kMinEdit, D::kMaxEdit, D::kUnitsLabel1, D::kUnitsLabel2})
            OSAddControl(fDialog, id, EControlKind::kText);
        for (int32_t id : {D::kSecondAxisCRadio, D::kSecondAxisFRadio, D::kSecondAxisNoneRadio})
            OSAddControl(fDialog, id, EControlKind::kTriState);
    }
    ~ThermometerOptionsDialog() override { OSDeleteDialogStore(fDialog); }
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    void Open() { fDlg.Initialize(fDialog, &fOptions); }
    void Type(int32_t id, const std::wstring& text) { OSSetControlText(fDialog, id, text); }
    void Check(int32_t id, bool on) { OSTriStateSetState(fDialog, id, true, on); }

    // Declared first, so the application object is built before the store and the dialog and
    // destroyed after them.
    GApplicationBrain fApp;
    SPlatformDialog* fDialog;
    SGUIThermometerDlgOptions fOptions;
    GThermometerOptionsDlg fDlg;
};

} // namespace

TEST_F(ThermometerOptionsDialog, OkChecksTheLimits) {
    struct {
        const char* what;
        bool log;
        const wchar_t *min, *max;
        // A text starting with IDSX_ is a key, and the whole message must equal its string. Other
        // texts need only match the start of the message.
        const wchar_t* message; // null: accepted
        // The control that must hold the focus after a refusal; accepted rows do not check it.
        int32_t focus;
    } const cases[] = {
        {"log from 0", true, L"0", L"100", L"IDSX_WARNING_BAD_LOG_VALUE_BOTTOM", D::kMinEdit},
        {"log to 0.5", true, L"1", L"0.5", L"IDSX_WARNING_BAD_LOG_VALUE_TOP", D::kMaxEdit},
        {"equal", false, L"5", L"5", L"IDSX_WARNING_BADTOPBOTTOM", D::kMinEdit},
        // Text that is no number is told as every typed field tells it, the field named.
        {"no number", false, L"abc", L"5",
         L"Minimum takes a number from -1E+99 to 1E+99: \"abc\" is not a number.", D::kMinEdit},
        {"top no number", false, L"1", L"", L"Maximum takes a number from -1E+99 to 1E+99", D::kMaxEdit},
        {"the other separator", false, L"2,5", L"5",
         L"Minimum takes a number from -1E+99 to 1E+99: \"2,5\" is not a number here, where the decimal "
         L"separator "
         L"is \".\".",
         D::kMinEdit},
        {"descending", false, L"100", L"0", nullptr, 0},
        {"linear from 0", false, L"0", L"100", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh record, since an accepted OK leaves its limits there.
        fOptions = SGUIThermometerDlgOptions();
        Open();
        // OnLogCheck is not called: both limits are typed afterwards, so a swap of the pairs would
        // not show here.
        Check(D::kLogCheck, c.log);
        Type(D::kMinEdit, c.min);
        Type(D::kMaxEdit, c.max);
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fDlg.OnOK(), c.message == nullptr);
        if (c.message != nullptr) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            const std::wstring& message = boxes.Requests()[0].message;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "IDSX_WARNING_BADTOPBOTTOM" gives 0, "Minimum takes..." gives npos.
            if (std::wstring(c.message).rfind(L"IDSX_", 0) == 0)
                EXPECT_EQ(message, GetStringByKey(c.message));
            else
                EXPECT_EQ(message.find(c.message), 0u) << WideToUTF8String(message);
            EXPECT_EQ(OSFocusedControl(fDialog), c.focus);
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
            // Limits are stored in the order typed: the descending case keeps 100 as minimum and 0
            // as maximum.
            EXPECT_EQ(fOptions.m_Min, StringToDouble(c.min));
            EXPECT_EQ(fOptions.m_Max, StringToDouble(c.max));
        }
    }
}

TEST_F(ThermometerOptionsDialog, TheLogBoxSwapsTheLimitPairs) {
    fOptions.m_Min = 10;
    fOptions.m_Max = 90;
    Open();
    EXPECT_EQ(Control(D::kMinEdit).text, L"10");
    // No edit handler follows, so OnLogCheck has to read the fields itself before it swaps them,
    // or the 20 would be lost.
    Type(D::kMinEdit, L"20");
    Check(D::kLogCheck, true);
    fDlg.OnLogCheck();
    // The log pair starts at 1 and 1e6 and is not derived from the linear 20 and 90. The texts are
    // compared as numbers, so their formatting does not matter.
    EXPECT_EQ(StringToDouble(Control(D::kMinEdit).text), 1.0);
    EXPECT_EQ(StringToDouble(Control(D::kMaxEdit).text), 1e6);
    Type(D::kMaxEdit, L"500");
    Check(D::kLogCheck, false);
    fDlg.OnLogCheck();
    EXPECT_EQ(Control(D::kMinEdit).text, L"20") << "the numbers typed before come back";
    // The maximum was not typed; 90 is the record's value, kept beside the typed minimum.
    EXPECT_EQ(Control(D::kMaxEdit).text, L"90");
    Check(D::kLogCheck, true);
    fDlg.OnLogCheck();
    // The log pair is remembered too: 500 survives the turn back to the linear scale.
    EXPECT_EQ(StringToDouble(Control(D::kMaxEdit).text), 500.0);
}

TEST_F(ThermometerOptionsDialog, SecondAxisRadiosAndMixedValues) {
    struct {
        // 0 ticks the none radio, 1 the C radio and 2 the F radio; 3 ticks none of them and must
        // still survive OK.
        int32_t units;
        bool c, f, none;
    } const cases[] = {
        {0, false, false, true}, {1, true, false, false}, {2, false, true, false}, {3, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        fOptions = SGUIThermometerDlgOptions();
        fOptions.m_SecondAxisUnits = c.units;
        // Clears ticks left by the previous pass, which could otherwise hide a radio that
        // Initialize fails to set.
        for (int32_t id : {D::kSecondAxisCRadio, D::kSecondAxisFRadio, D::kSecondAxisNoneRadio})
            OSSetCheckState(fDialog, id, false);
        Open();
        EXPECT_EQ(OSGetCheckState(fDialog, D::kSecondAxisCRadio), c.c);
        EXPECT_EQ(OSGetCheckState(fDialog, D::kSecondAxisFRadio), c.f);
        EXPECT_EQ(OSGetCheckState(fDialog, D::kSecondAxisNoneRadio), c.none);
        EXPECT_TRUE(fDlg.OnOK());
        EXPECT_EQ(fOptions.m_SecondAxisUnits, c.units) << "confirming without a click keeps the units";
    }
    // No radio is ticked by hand, so the handler alone must move the units from the last case's 3
    // to 2.
    fDlg.OnSecondAxisFRadio();
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_EQ(fOptions.m_SecondAxisUnits, 2);

    // A mixed hide-name box stays unset unless clicked; a mixed limit is not read back.
    fOptions = SGUIThermometerDlgOptions();
    fOptions.m_bHideNameSet = false;
    // With this flag off, OnOK leaves the stored maximum alone: 55 is typed below, yet 7 stays.
    fOptions.m_bMaxSet = false;
    fOptions.m_Max = 7;
    Open();
    EXPECT_FALSE(Control(D::kHideNameCheck).definite);
    Type(D::kMaxEdit, L"55");
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_FALSE(fOptions.m_bHideNameSet);
    EXPECT_EQ(fOptions.m_Max, 7.0);
    // The same opening is confirmed twice; the handler call between them is what turns the set
    // flag on.
    fDlg.OnHideNameCheck();
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_TRUE(fOptions.m_bHideNameSet);
}

TEST_F(ThermometerOptionsDialog, ChoosingAColumnShowsItsUnits) {
    GDataSet* set = fApp.GetDataWorld()->CreateDataSet(L"Run 1");
    auto* column = new GColumn(set);
    column->SetName(L"Temperature", false);
    column->SetUnits(L"°F");
    set->InsertObject(column);
    fOptions.m_ColumnNames = {L"Temperature"};
    // The record's units differ from the column's on purpose, so the label shows which of the two
    // it came from: °C on opening, °F after the choice.
    fOptions.m_UnitsText = L"°C";
    fOptions.m_Min = 3;
    Open();
    EXPECT_EQ(Control(D::kUnitsLabel1).text, L"°C");
    // Index 0 is the first entry of m_ColumnNames. Setting it does not replace the handler call
    // that follows.
    OSSetPopupIndex(fDialog, D::kColumnPopup, 0);
    fDlg.OnColumnNameCombo();
    EXPECT_EQ(Control(D::kUnitsLabel1).text, L"°F");
    EXPECT_EQ(Control(D::kUnitsLabel2).text, L"°F");
    // The handler writes the units to the record at once, before OK.
    EXPECT_EQ(fOptions.m_UnitsText, L"°F");
    // A change of units does not convert the limits: 3 stays 3.
    EXPECT_EQ(Control(D::kMinEdit).text, L"3");
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_TRUE(fOptions.m_bColumnSet);
    EXPECT_EQ(fOptions.m_ColumnName, L"Temperature");
}
