// The photogate's distance dialog logic over the in-memory control store.

#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/collection/GSetDistanceLengthDlg.h"

#include <gtest/gtest.h>

namespace {

using T = GSetDistanceLengthDlg;

// Exercises the photogate distance dialog through its handlers, on controls kept in memory and a
// record shared with the dialog. One of two openers prepares the record: motion timing offers
// presets plus a free entry, pulse timing offers a single choice. Tests then set a control, call
// the handler that belongs to it, and check both the controls and what OK leaves in the record.
// The expected texts and unit names come from the string table, so they follow its contents.
class SetDistanceLengthDialog : public ::testing::Test {
protected:
    SetDistanceLengthDialog() : fDialog(OSNewDialogStore()) {
        for (int32_t id : {T::kTitle, T::kQuantityLabel, T::kDistance, T::kUnitsText})
            OSAddControl(fDialog, id, EControlKind::kText);
        for (int32_t id : {T::kChoicePopup, T::kUnitsPopup})
            OSAddControl(fDialog, id, EControlKind::kPopup);
        for (int32_t id : {T::kInsertSymbol, T::kOKButton})
            OSAddControl(fDialog, id, EControlKind::kButton);
    }
    ~SetDistanceLengthDialog() override { OSDeleteDialogStore(fDialog); }
    // Only ids added in the constructor may be asked for, as the pointer is dereferenced
    // unchecked.
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }

    // Motion timing with the three presets of the string table and the user's entry.
    void OpenMotion(double distance, const std::wstring& units) {
        fRecord.m_calibrationKind = GetStringByKey(L"IDSX_PHOTOGATE_CALIB_MOTION_ID");
        const uint32_t first = GetStringIndexByKey(L"IDSX_KPG_MENU_KESTROM_PICKET_FENCE");
        // Relies on the menu strings standing side by side in the string table, the user's entry
        // last. That gives choices 0 to 2 for the presets and 3 for the user's own; a string
        // inserted between them would shift the indices the tests expect.
        for (uint32_t i = first; i <= GetStringIndexByKey(L"IDSX_KPG_MENU_USER_DEFINED"); ++i)
            fRecord.m_choices.push_back(GetStringByIndex(i));
        fRecord.m_distance = distance;
        fRecord.m_units = units;
        fDlg.Initialize(fDialog, &fRecord);
    }
    void OpenPulse(const std::wstring& units) {
        fRecord.m_calibrationKind = GetStringByKey(L"IDSX_PHOTOGATE_CALIB_PULSE_ID");
        fRecord.m_choices = {GetStringByKey(L"IDSX_KPG_MENU_DISTANCE_BETWEEN_GATES")};
        fRecord.m_distance = 0.5;
        fRecord.m_units = units;
        fDlg.Initialize(fDialog, &fRecord);
    }
    // Setting the text notifies nobody, so the handler for that field is called here. Other ids
    // get the text only.
    void Type(int32_t id, const std::wstring& text) {
        Control(id).text = text;
        if (id == T::kDistance)
            fDlg.UpdateOKButton();
        else if (id == T::kUnitsText)
            fDlg.OnUnitsTextChanged();
    }

    SPlatformDialog* fDialog;
    SPhotogateDistanceRecord fRecord;
    GSetDistanceLengthDlg fDlg;
    const std::wstring fMetres = GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS");
    const std::wstring fFeet = GetStringByKey(L"IDSX_SENSORMAP_UNITS_FEET");
};

} // namespace

TEST_F(SetDistanceLengthDialog, ADistanceNearAPresetChoosesItInEitherUnits) {
    // The cases bracket the tolerance from both sides: 0.00018 m passes and 0.00021 m does not. In
    // feet 0.0006 passes and 0.00065 does not, which is about 0.000183 and 0.000198 m, so the
    // limit is converted along with the units.
    struct Case {
        const char* what;
        double distance;
        bool feet;
        int32_t chosen;
    } cases[] = {
        {"within the tolerance in metres", 0.05 + 0.00018, false, 0},
        {"just outside it", 0.05 + 0.00021, false, 3},
        {"the cart fence", 0.01, false, 1},
        {"the picket fence given in feet", 0.05 / 0.3048 + 0.0006, true, 0},
        {"outside the tolerance in feet", 0.05 / 0.3048 + 0.00065, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OpenMotion appends its choices, so without a fresh record the second case would offer
        // eight entries instead of four.
        fRecord = SPhotogateDistanceRecord();
        OpenMotion(c.distance, c.feet ? fFeet : fMetres);
        EXPECT_EQ(Control(T::kChoicePopup).popupIndex, c.chosen);
        const bool preset = c.chosen < 3;
        // A preset locks the distance and offers units by popup; the user's entry unlocks it and
        // swaps the popup for a text field.
        EXPECT_EQ(Control(T::kDistance).enabled, !preset);
        EXPECT_EQ(Control(T::kUnitsPopup).shown, preset);
        EXPECT_EQ(Control(T::kUnitsText).shown, !preset);
        EXPECT_FALSE(Control(T::kQuantityLabel).shown);
        // The preset list itself is in feet, about 0.16404 for the picket fence, even when the
        // distance matched no preset.
        if (c.feet)
            EXPECT_NEAR(fDlg.GetValues()[0], 0.05 / 0.3048, 1e-12);
    }
}

TEST_F(SetDistanceLengthDialog, SwitchingToFeetRewritesTheDistanceAndEveryPreset) {
    OpenMotion(0.05, fMetres);
    EXPECT_EQ(Control(T::kDistance).text, L"0.0500");
    // Popup index 1 is feet and 0 is metres.
    Control(T::kUnitsPopup).popupIndex = 1;
    fDlg.OnUnitsPopupChanged();
    EXPECT_EQ(Control(T::kDistance).text, L"0.1640"); // 0.05 / 0.3048 to four places
    EXPECT_EQ(fRecord.m_units, fFeet);
    EXPECT_NEAR(fDlg.GetValues()[1], 0.01 / 0.3048, 1e-12);
    // Back to metres, and OK keeps the preset in the units chosen.
    Control(T::kUnitsPopup).popupIndex = 0;
    fDlg.OnUnitsPopupChanged();
    EXPECT_EQ(Control(T::kDistance).text, L"0.0500");
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_EQ(fRecord.m_units, fMetres);
    // The distance cannot have been rebuilt from the rounded text: 0.1640 * 0.3048 is 0.0499872,
    // too far off for this comparison.
    EXPECT_DOUBLE_EQ(fRecord.m_distance, 0.05);
}

TEST_F(SetDistanceLengthDialog, TheUsersEntryTypesItsOwnDistanceAndUnits) {
    OpenMotion(0.05, fMetres);
    Control(T::kChoicePopup).popupIndex = 3;
    fDlg.OnChangeChoice();
    // The free units field starts with the units in force before the switch.
    EXPECT_EQ(Control(T::kUnitsText).text, fMetres);
    EXPECT_TRUE(Control(T::kDistance).enabled);
    EXPECT_TRUE(Control(T::kUnitsText).shown);
    Type(T::kDistance, L"2.5");
    Type(T::kUnitsText, L"cm");
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_TRUE(boxes.Requests().empty());
    // A typed distance is stored as entered, next to its free-form units, with no conversion to
    // metres.
    EXPECT_EQ(fRecord.m_distance, 2.5);
    EXPECT_EQ(fRecord.m_units, L"cm");

    // A preset's own spacing typed in its units says so, and still closes.
    Type(T::kDistance, L"0.01");
    // 0.01 m is the spacing of preset 1. The box list was empty after the previous OK, so the one
    // request counted below comes from this one.
    Type(T::kUnitsText, fMetres);
    EXPECT_TRUE(fDlg.OnOK());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_PHOTOGATE_DISTANCE_INFO"));
}

TEST_F(SetDistanceLengthDialog, PulseTimingNeedsUnitsAndADistanceAboveZero) {
    OpenPulse(L"m");
    EXPECT_EQ(Control(T::kQuantityLabel).text,
              GetStringByKey(L"IDSX_KPG_MENU_DISTANCE_BETWEEN_GATES") + L":");
    // With a single choice there is nothing to pick, so its text becomes the label and the popup
    // is hidden.
    EXPECT_FALSE(Control(T::kChoicePopup).shown);
    EXPECT_EQ(Control(T::kUnitsText).text, L"m");
    EXPECT_TRUE(Control(T::kOKButton).enabled);
    // The distance must be above zero and the whole text must read as a number: "12abc" is refused
    // despite its leading 12.
    for (const wchar_t* bad : {L"0", L"-1", L"abc", L"12abc", L""}) {
        Type(T::kDistance, bad);
        EXPECT_FALSE(Control(T::kOKButton).enabled) << std::wstring(bad).size();
        // OK refuses on its own as well, so the rule does not rest on the disabled button.
        EXPECT_FALSE(fDlg.OnOK());
    }
    Type(T::kDistance, L"0.75");
    // The distance is valid again here, which leaves the missing units as the reason for the
    // refusal, the message and the focus.
    Type(T::kUnitsText, L"");
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(fDlg.OnOK());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_SET_DISTANCE_OR_LENGTH_UNITS_ERROR"));
    EXPECT_EQ(OSFocusedControl(fDialog), T::kUnitsText);
    Type(T::kUnitsText, L"in");
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_EQ(fRecord.m_distance, 0.75);
    EXPECT_EQ(fRecord.m_units, L"in");
}
