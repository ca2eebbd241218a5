// The step, offset, counting-interval and temperature dialog logic over the in-memory control store.

#include "TestSupport.h"

#include "core/GAppContext.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/analysis/GSetDeltaDlg.h"
#include "dialogs/analysis/SSetDeltaRecord.h"
#include "dialogs/sensors/GSetOffsetDlg.h"
#include "dialogs/sensors/GSetRadiationIntervalDlg.h"
#include "dialogs/sensors/GSetTemperatureDlg.h"
#include "dialogs/sensors/SValueWithUnitRecord.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The store's OK button is added under this ID. The tests read its enabled state and also use it
// as the place the focus moves to.
constexpr int32_t kOK = 10000;

// One dialog's store: the given text entries and pop-ups and the OK button.
class Store {
public:
    // A test must list every entry and pop-up it or its dialog's checks will read. The OK button
    // is added for all of them.
    Store(std::initializer_list<int32_t> texts, std::initializer_list<int32_t> popups)
        : fDialog(OSNewDialogStore()) {
        for (int32_t id : texts)
            OSAddControl(fDialog, id, EControlKind::kText);
        for (int32_t id : popups)
            OSAddControl(fDialog, id, EControlKind::kPopup);
        OSAddControl(fDialog, kOK, EControlKind::kButton);
    }
    ~Store() { OSDeleteDialogStore(fDialog); }
    // The destructor deletes the control store, so a copy would delete the same one a second time.
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // Lets a Store be passed straight to Initialize and to the OS control functions.
    operator SPlatformDialog*() const { return fDialog; }
    // The ID must be one that the constructor added, because the returned pointer is dereferenced
    // as it is.
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    bool OKEnabled() { return Control(kOK).enabled; }
    // The user types the text (the entry's change handler runs) and moves the focus away.
    template <class Dialog> void Type(Dialog& dlg, int32_t id, const std::wstring& text) {
        // The text has to be in the control before the handler runs, as the handler gets no text
        // of its own. Leaving the focus on OK means that a later focus on the entry can only come
        // from OnOK putting it back.
        OSSetControlText(fDialog, id, text);
        dlg.OnValueChanged();
        OSSetFocus(fDialog, kOK);
    }

private:
    SPlatformDialog* fDialog;
};

} // namespace

TEST(SingleValueDialog, DeltaShowsTheCoefficientAndStoresOnlyAFiniteNonZeroStep) {
    // A refused text leaves the record at its starting step of 0.5, which is why those rows all
    // expect 0.5.
    struct Case {
        const wchar_t* typed;
        bool accepted;
        double stored;
    } cases[] = {
        {L"0.25", true, 0.25}, {L"-2", true, -2.0},    {L"1e-3", true, 0.001}, {L"0", false, 0.5},
        {L"0.0", false, 0.5},  {L"12abc", false, 0.5}, {L"", false, 0.5},      {L"inf", false, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Store store(
            {GSetDeltaDlg::kInstructionsLabel, GSetDeltaDlg::kCoefficientLabel, GSetDeltaDlg::kDeltaEdit},
            {});
        SSetDeltaRecord record{L"B", 0.5};
        GSetDeltaDlg dlg;
        dlg.Initialize(store, &record);
        EXPECT_EQ(store.Control(GSetDeltaDlg::kDeltaEdit).text, L"0.5");
        EXPECT_EQ(store.Control(GSetDeltaDlg::kInstructionsLabel).text,
                  GetStringByKey(L"IDSX_SET_DELTA_INSTRUCTIONS"));
        // The label text is a template: its placeholder, itself a string resource, is replaced by
        // the coefficient name from the record.
        EXPECT_EQ(store.Control(GSetDeltaDlg::kCoefficientLabel).text,
                  ReplaceAllInString(GetStringByKey(L"IDSX_SET_DELTA_COEFFICIENT"),
                                     GetStringByKey(L"IDSX_SET_DELTA_COEFFICIENT_SUB"), L"B"));
        // The text is set directly and not through Type, so no change handler runs. OK stays
        // enabled and the refusal has to come from OnOK.
        OSSetControlText(store, GSetDeltaDlg::kDeltaEdit, c.typed);
        OSSetFocus(store, kOK);
        EXPECT_EQ(dlg.OnOK(), c.accepted);
        EXPECT_EQ(record.m_step, c.stored);
        EXPECT_EQ(OSFocusedControl(store), c.accepted ? kOK : GSetDeltaDlg::kDeltaEdit);
        EXPECT_TRUE(store.OKEnabled()); // typing never disables OK here
    }
}

TEST(SingleValueDialog, DeltaEditEnablesOKOnlyForAFiniteNonZeroStep) {
    // 1e999 is beyond the range of a double, so it is refused just like a typed infinity.
    const struct {
        const wchar_t* typed;
        bool enabled;
    } cases[] = {{L"0.25", true}, {L"-0.5", true}, {L"0", false},   {L"", false},
                 {L"abc", false}, {L"inf", false}, {L"nan", false}, {L"1e999", false}};
    // One store, record and dialog serve all the cases, so each check starts from the button state
    // the previous one left. The third case is the first that has to turn OK off.
    Store store({GSetDeltaDlg::kInstructionsLabel, GSetDeltaDlg::kCoefficientLabel, GSetDeltaDlg::kDeltaEdit},
                {});
    SSetDeltaRecord record{L"A", 0.5};
    GSetDeltaDlg dlg;
    dlg.Initialize(store, &record);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        OSSetControlText(store, GSetDeltaDlg::kDeltaEdit, c.typed);
        dlg.OnDeltaEdit();
        EXPECT_EQ(store.OKEnabled(), c.enabled);
        // The check alone never stores the step: only OK does.
        EXPECT_EQ(record.m_step, 0.5);
    }
}

TEST(SingleValueDialog, OffsetAcceptsAnyFiniteNumberInItsUnit) {
    // Unlike the step, an offset may be zero or negative. Unit 1 reads as metres, while 0 and the
    // unlisted 7 both read as feet.
    struct Case {
        int32_t unit;
        const wchar_t* unitsKey;
        const wchar_t* typed;
        bool accepted;
    } cases[] = {
        {1, L"IDSX_SENSORMAP_UNITS_METERS", L"0.4", true},
        {0, L"IDSX_SENSORMAP_UNITS_FEET", L"-1.5", true},
        {7, L"IDSX_SENSORMAP_UNITS_FEET", L"0", true},
        {1, L"IDSX_SENSORMAP_UNITS_METERS", L"12abc", false},
        {1, L"IDSX_SENSORMAP_UNITS_METERS", L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Store store({GSetOffsetDlg::kOffsetEdit, GSetOffsetDlg::kUnitsLabel}, {});
        SValueWithUnitRecord record{0.125, c.unit};
        GSetOffsetDlg dlg;
        dlg.Initialize(store, &record);
        EXPECT_EQ(store.Control(GSetOffsetDlg::kOffsetEdit).text, L"0.125");
        EXPECT_EQ(store.Control(GSetOffsetDlg::kUnitsLabel).text, GetStringByKey(c.unitsKey));
        store.Type(dlg, GSetOffsetDlg::kOffsetEdit, c.typed);
        EXPECT_EQ(store.OKEnabled(), c.accepted);
        // The record starts at the finite 0.125, so a value that is not finite shows that the
        // change handler wrote the refused text's result into it.
        EXPECT_EQ(std::isfinite(record.m_value), c.accepted); // stored as typed, before OK
        EXPECT_EQ(dlg.OnOK(), c.accepted);
        EXPECT_EQ(OSFocusedControl(store), c.accepted ? kOK : GSetOffsetDlg::kOffsetEdit);
        // The guard is needed: std::stod throws on an empty text and would read "12abc" as 12.
        if (c.accepted)
            EXPECT_EQ(record.m_value, std::stod(c.typed));
        EXPECT_EQ(record.m_unit, c.unit);
    }
}

TEST(SingleValueDialog, CountingIntervalMustBeAboveZeroAndTakesTheChosenUnit) {
    using R = GSetRadiationIntervalDlg;
    // The stored unit follows the pop-up even when the interval is refused: hours with "0" typed
    // and row 0 picked ends as unit 0.
    struct Case {
        int32_t unit;     // the record's on entry
        int32_t shownRow; // selected after Initialize
        const wchar_t* typed;
        int32_t chosenRow; // the user's choice (-1: left as shown)
        bool accepted;
        int32_t storedUnit;
    } cases[] = {
        {1, 1, L"10", 2, true, 2},   {0, 0, L"0.5", -1, true, 0},   {3, 3, L"0", 0, false, 0},
        {1, 1, L"-5", -1, false, 1}, {2, 2, L"12abc", 3, false, 3}, {1, 1, L"", -1, false, 1},
        {9, -1, L"4", -1, true, 9}, // a unit outside the list is kept, not replaced by -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Store store({R::kIntervalEdit}, {R::kUnitsPopup});
        SValueWithUnitRecord record{5.0, c.unit};
        R dlg;
        dlg.Initialize(store, &record);
        EXPECT_EQ(store.Control(R::kIntervalEdit).text, L"5");
        EXPECT_EQ(
            store.Control(R::kUnitsPopup).items,
            (std::vector<std::wstring>{GetStringByKey(L"IDSX_MILLISECONDS"), GetStringByKey(L"IDSX_SECONDS"),
                                       GetStringByKey(L"IDSX_MINUTES"), GetStringByKey(L"IDSX_HOURS")}));
        EXPECT_EQ(store.Control(R::kUnitsPopup).popupIndex, c.shownRow);
        store.Type(dlg, R::kIntervalEdit, c.typed);
        // The pick comes after the typing and the test runs no handler for it, so the unit is
        // checked once OnOK has run.
        if (c.chosenRow >= 0)
            OSSetPopupIndex(store, R::kUnitsPopup, c.chosenRow);
        EXPECT_EQ(store.OKEnabled(), c.accepted);
        // OnOK is called even where OK is disabled, so it must refuse the value by its own check
        // and not rely on the button.
        EXPECT_EQ(dlg.OnOK(), c.accepted);
        EXPECT_EQ(record.m_unit, c.storedUnit); // whatever the interval
        EXPECT_EQ(OSFocusedControl(store), c.accepted ? kOK : R::kIntervalEdit);
        if (c.accepted)
            EXPECT_EQ(record.m_value, std::stod(c.typed));
    }
}

TEST(SingleValueDialog, TemperatureMustLieAboveAbsoluteZeroOfTheChosenUnit) {
    using T = GSetTemperatureDlg;
    // Typing only checks that the text is a number, since the unit may still change; the limit is
    // applied in OnOK. So "-300" leaves OK enabled, then passes with row 1 (above -459) and fails
    // with row 2 (not above 0). The limits themselves, -273, -459 and 0, are refused.
    struct Case {
        int32_t unit;
        int32_t shownRow;
        const wchar_t* typed;
        int32_t chosenRow; // -1: left as shown
        bool enabled;      // OK after typing
        bool accepted;
        int32_t storedUnit;
    } cases[] = {
        {0, 0, L"-273", -1, true, false, 0},   {0, 0, L"-272.9", -1, true, true, 0},
        {0, 0, L"-273.1", -1, true, false, 0}, {1, 1, L"-459", -1, true, false, 1},
        {1, 1, L"-458.9", -1, true, true, 1},  {2, 2, L"0", -1, true, false, 2},
        {2, 2, L"0.1", -1, true, true, 2},     {0, 0, L"-300", 2, true, false, 2},
        {0, 0, L"-300", 1, true, true, 1},     {1, 1, L"12abc", 0, false, false, 0},
        {5, 0, L"-273", -1, true, false, 0},   {5, 0, L"20", -1, true, true, 0}, // shown as Celsius
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Store store({T::kTemperatureEdit}, {T::kUnitsPopup});
        SValueWithUnitRecord record{20.0, c.unit};
        T dlg;
        dlg.Initialize(store, &record);
        EXPECT_EQ(store.Control(T::kTemperatureEdit).text, L"20");
        EXPECT_EQ(store.Control(T::kUnitsPopup).items,
                  (std::vector<std::wstring>{GetStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS"),
                                             GetStringByKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT"),
                                             GetStringByKey(L"IDSX_SENSORMAP_UNITS_KELVIN")}));
        EXPECT_EQ(store.Control(T::kUnitsPopup).popupIndex, c.shownRow);
        store.Type(dlg, T::kTemperatureEdit, c.typed);
        if (c.chosenRow >= 0)
            OSSetPopupIndex(store, T::kUnitsPopup, c.chosenRow);
        EXPECT_EQ(store.OKEnabled(), c.enabled);
        EXPECT_EQ(dlg.OnOK(), c.accepted);
        // An unlisted unit is replaced here: 5 is shown as row 0 and stored as 0, even when the
        // temperature is refused. The counting interval keeps its unlisted unit instead.
        EXPECT_EQ(record.m_unit, c.storedUnit);
        EXPECT_EQ(OSFocusedControl(store), c.accepted ? kOK : T::kTemperatureEdit);
    }
}

TEST(SingleValueDialog, NumbersAreReadWithThePreferencesDecimalPoint) {
    StCommaDecimalPoint comma;
    // The preferences are switched on before the dialog reads any number and off again at the end,
    // so later tests do not inherit them. The checks between are EXPECTs, which carry on after a
    // failure, so the reset is still reached.
    SetAppPrefsExist(true);
    Store store({GSetTemperatureDlg::kTemperatureEdit}, {GSetTemperatureDlg::kUnitsPopup});
    SValueWithUnitRecord record{21.5, 0};
    GSetTemperatureDlg dlg;
    dlg.Initialize(store, &record);
    // Read with a decimal comma this is -272.9, just above the Celsius limit of -273.
    store.Type(dlg, GSetTemperatureDlg::kTemperatureEdit, L"-272,9");
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(record.m_value, -272.9);
    // This is exactly the limit, so OnOK refuses it, whereas the trailing letters in the next text
    // already disable OK while typing.
    store.Type(dlg, GSetTemperatureDlg::kTemperatureEdit, L"-273,0");
    EXPECT_FALSE(dlg.OnOK());
    store.Type(dlg, GSetTemperatureDlg::kTemperatureEdit, L"12,5abc");
    EXPECT_FALSE(store.OKEnabled());
    EXPECT_FALSE(dlg.OnOK());
    SetAppPrefsExist(false);
}

TEST(SingleValueDialog, HelpOpensEachDialogsPage) {
    // None of these dialogs is initialized, so OnHelp has to work without a control store or a
    // record.
    GSetOffsetDlg offset;
    GSetRadiationIntervalDlg interval;
    GSetTemperatureDlg temperature;
    struct Case {
        GXPlatformDlg* dlg;
        uint32_t page;
    } cases[] = {{&offset, 104}, {&interval, 102}, {&temperature, 103}};
    for (const Case& c : cases) {
        c.dlg->OnHelp();
        // The topics all differ, so one left over from the previous dialog would not pass.
        EXPECT_EQ(OSLastHelpTopic(), c.page);
        // Topics 103 and 104 share one page, and only 102 has a different one.
        EXPECT_EQ(std::wstring(GetHelpTopicPage(c.page)),
                  c.page == 102 ? L"RadiationMonitor.html" : L"MotionDetector.html");
    }
}
