// The calibration dialog played through the brain's calibrate command: the first page by request, the
// equation page's rows, validation and session calibration, the information page, help by page, and a
// sensor whose catalogue offers no calibration.
#include "CalibrateDialogTestSupport.h"

#include "collect/calibration/GKDXDataCalibration.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <vector>

using namespace calibratedialog;

namespace {

using Eqn = GCalibrateEquationPanel;
using Info = GCalibrateSensorInfoPanel;
using Live = GCalibrateLivePanel;

// Counts the entries carrying the ID name given to calibrations made in the dialog. Apply is
// expected to replace such an entry instead of adding a second, so the result should stay at 1
// however often it is pressed.
int32_t SessionEntries(const std::vector<SCalibrationRecord>& list) {
    return int32_t(std::count_if(list.begin(), list.end(), [](const SCalibrationRecord& calibration) {
        return calibration.m_IDName == GCalibrateDlg::kSessionIDName;
    }));
}

// Reads one flag per coefficient row from its edit field, and checks on the way that label and
// edit are shown or hidden together. The result has kMaxCoefficients entries; callers compare it
// with five-element vectors, so those must change along with the constant.
std::vector<bool> ShownCoefficientRows(SPlatformDialog* controls) {
    std::vector<bool> shown;
    for (int32_t i = 0; i < Eqn::kMaxCoefficients; ++i) {
        // Row i is found by adding i to the first ID, which relies on the label IDs and the edit
        // IDs each being consecutive.
        EXPECT_EQ(Control(controls, Eqn::kFirstCoefficientLabel + i).shown,
                  Control(controls, Eqn::kFirstCoefficientEdit + i).shown);
        shown.push_back(Control(controls, Eqn::kFirstCoefficientEdit + i).shown);
    }
    return shown;
}

class CalibrateDialog : public CalibrateDialogWorld {};

} // namespace

TEST_F(CalibrateDialog, TheFirstPageFollowsTheRequestAndTheSource) {
    LiveSource* offline = AddSource();
    // Taken offline before the dialog is played: the same message that opens the live page for a
    // connected source must then open the equation page, as the first and the last case show.
    offline->GoOffline();
    Sensor(fA, 1);
    Sensor(offline, 1);
    const struct {
        const char* what;
        const LiveSource* source;
        int32_t message;
        int32_t page;
        int32_t filledName; // the sensor-name label of the page shown; 0 for none
    } cases[] = {
        {"calibrate", fA, kMsgKDXCalibrateSensor, kCalibratePageLive, Live::kSensorName},
        {"sensor information", fA, kMsgKDXCalibrateSensorFirstForm, kCalibratePageInfo, Info::kSensorName},
        {"storage", fA, kMsgKDXCalibrateSensorMode3, kCalibratePageStorage, 0},
        {"calibrate on an offline source", offline, kMsgKDXCalibrateSensor, kCalibratePageEquation,
         Eqn::kSensorName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks sit inside the callback, so a dialog that never opened would pass unnoticed;
        // the count proves that it ran exactly once.
        int runs = 0;
        Calibrate(
            c.source, 1,
            [&](GCalibrateDlg&, SPlatformDialog* controls, SCalibrateDlgRecord&) {
                ++runs;
                EXPECT_EQ(OSGetActivePageIndex(controls), c.page);
                EXPECT_EQ(OSDialogTitle(controls), GetStringByKey(L"IDSX_CALIBRATION_DIALOG_TITLE"));
                // A page fills its sensor name when it is shown, so of the three labels just the
                // one of the opening page may hold text. With filledName 0, the storage case, all
                // three must be empty.
                for (int32_t label :
                     std::initializer_list<int32_t>{Live::kSensorName, Info::kSensorName, Eqn::kSensorName})
                    EXPECT_EQ(Control(controls, label).text.empty(), label != c.filledName) << label;
                // False cancels the dialog, so the next case starts from an unchanged sensor.
                return false;
            },
            c.message);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(CalibrateDialog, TheEquationShowsOneRowPerCoefficient) {
    Sensor(fA, 1);
    // The number of true flags is the number of coefficients the equation takes: two for linear,
    // three for quadratic and Steinhart-Hart. The remaining rows must be hidden.
    const struct {
        const char* what;
        int32_t equationType;
        std::vector<double> coefficients;
        std::vector<bool> rows;
    } cases[] = {
        {"linear", kCalibrationLinear, {0.5, 2.0}, {true, true, false, false, false}},
        {"quadratic", kCalibrationQuadratic, {1.0, 2.0, 1.0 / 3.0}, {true, true, true, false, false}},
        {"Steinhart-Hart", kCalibrationSteinhartHart, {1e-3, 2e-4, 1e-7}, {true, true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
            // Edits the current entry of the dialog's own record by reference. This has to come
            // before OnPageChanged, which fills the fields from the record as it is at that
            // moment.
            SCalibrationRecord& current = record.m_calibrationList.at(size_t(record.m_currentCalibration));
            current.m_EquationType = c.equationType;
            current.m_Coefficients = c.coefficients;
            dialog.OnPageChanged(kCalibratePageEquation);
            EXPECT_EQ(ShownCoefficientRows(controls), c.rows);
            for (size_t i = 0; i < c.coefficients.size(); ++i) {
                // The expected text comes from the same formatter instead of a literal, because a
                // value such as 1.0 / 3.0 has no finite decimal form to write down.
                EXPECT_EQ(Control(controls, Eqn::kFirstCoefficientEdit + int32_t(i)).text,
                          FormatNumber(c.coefficients[i], 12, 0));
                EXPECT_FALSE(Control(controls, Eqn::kFirstCoefficientLabel + int32_t(i)).text.empty());
            }
            // Valid fields alone do not enable Apply; nothing has been edited yet, and no change
            // has been reported to the panel.
            EXPECT_FALSE(Control(controls, Eqn::kApply).enabled);
            EXPECT_FALSE(Control(controls, Eqn::kEquationNotes).text.empty());
            return false;
        });
    }
}

// A temperature probe switched to °F shows °F on both pages, and the equation page shows the equation
// that gives what the sensor shows: a Steinhart-Hart calibration gives every temperature unit from the
// same coefficients; the built-in probe's linear °C calibration, followed by the sensor's conversion to
// °F, is the line F = 1.8 C + 32 (the catalogue's own °F calibration), and Apply stores it in °F.
TEST_F(CalibrateDialog, AProbeSwitchedToFahrenheitShowsItOnEveryPage) {
    const std::wstring celsius = GetStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS");
    const std::wstring fahrenheit = GetStringByKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
    const std::wstring kelvin = GetStringByKey(L"IDSX_SENSORMAP_UNITS_KELVIN");
    GKDXSensor* steinhartHart = Sensor(fA, 2, L"TMP"); // Steinhart-Hart in °C
    GKDXSensor* probe = Sensor(fA, 3, L"USB_TMP");     // linear, 0 + 1 x in °C
    // The coefficients are listed constant first, so {32, 1.8} reads 32 + 1.8 x and {273.15, 1}
    // reads 273.15 + x: a probe at 25 °C gives 77 °F or 298.15 K.
    const struct {
        GKDXSensor* sensor;
        int32_t channel;
        std::wstring units;
        std::vector<std::wstring> coefficients; // empty: the calibration's own
    } cases[] = {
        {steinhartHart, 2, celsius, {}},       {steinhartHart, 2, fahrenheit, {}},
        {probe, 3, celsius, {L"0", L"1"}},     {probe, 3, fahrenheit, {L"32", L"1.8"}},
        {probe, 3, kelvin, {L"273.15", L"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.sensor->GetSensorIDName() + L" in " + c.units));
        // The units are switched on the sensor before the dialog opens, and the sensor keeps them
        // between cases. The assertion after it ends the test if the switch did not take, since
        // the page checks would then compare against the wrong units.
        c.sensor->SwitchDisplayedUnits(c.units);
        ASSERT_EQ(c.sensor->GetUnits(), c.units);
        // Filled inside the callback and checked after it, so that the units stored by Apply can
        // be compared once the dialog has been played.
        SCalibrationRecord applied;
        Calibrate(fA, c.channel,
                  [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
                      dialog.OnPageChanged(kCalibratePageLive);
                      EXPECT_EQ(Control(controls, Live::kUnits).text, c.units) << "the live page";
                      dialog.OnPageChanged(kCalibratePageEquation);
                      EXPECT_EQ(Control(controls, Eqn::kUnits).text, c.units) << "the equation page";
                      // The Steinhart-Hart cases list no coefficients, so this loop does nothing
                      // for them and they are judged by their units alone.
                      for (size_t i = 0; i < c.coefficients.size(); ++i)
                          EXPECT_EQ(Control(controls, Eqn::kFirstCoefficientEdit + int32_t(i)).text,
                                    c.coefficients[i])
                              << "coefficient " << i;
                      // Reports a change although nothing was typed. That is enough to have the
                      // fields validated, and the units filled in by the page itself must pass
                      // that validation.
                      dialog.EquationPanel().OnFieldChanged();
                      EXPECT_TRUE(Control(controls, Eqn::kApply).enabled)
                          << "the units shown are the equation's to take";
                      dialog.EquationPanel().OnApply();
                      // Looked up again after OnApply, because the entry Apply stores becomes the
                      // current one and may stand at another index than before.
                      applied = record.m_calibrationList[size_t(record.m_currentCalibration)];
                      return false;
                  });
        EXPECT_EQ(applied.m_PrettyUnits, c.units) << "what Apply stores";
    }
}

TEST_F(CalibrateDialog, ApplyIsOnlyOfferedForValidFields) {
    Sensor(fA, 1);         // linear: K0 may be zero, K1 may not
    Sensor(fA, 2, L"TMP"); // Steinhart-Hart in °C
    const std::wstring celsius = GetStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS");
    // Each case changes one field of an otherwise valid page. Whether zero is accepted depends on
    // the coefficient, and it is judged by value, not by spelling: "-0.000" is refused for the
    // slope just like "0". Trailing text, empty text and infinity are refused as well.
    const struct {
        const char* what;
        int32_t channel;
        int32_t coefficient;
        std::wstring text;
        std::wstring units; // empty: as shown
        bool apply;
    } cases[] = {
        {"a number", 1, 1, L"2.5", L"", true},
        {"zero where zero is allowed", 1, 0, L"0", L"", true},
        {"zero where it is refused", 1, 1, L"0", L"", false},
        {"zero written otherwise", 1, 1, L"-0.000", L"", false},
        {"a number with text after it", 1, 1, L"12abc", L"", false},
        {"empty", 1, 0, L"", L"", false},
        {"not finite", 1, 0, L"inf", L"", false},
        {"Steinhart-Hart in a temperature unit", 2, 0, L"0.001", celsius, true},
        {"Steinhart-Hart in Kelvin", 2, 0, L"0.001", GetStringByKey(L"IDSX_SENSORMAP_UNITS_KELVIN"), true},
        {"Steinhart-Hart in volts", 2, 0, L"0.001", L"V", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Calibrate(fA, c.channel, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord&) {
            dialog.OnPageChanged(kCalibratePageEquation);
            // The text is put into the controls first and reported once afterwards, so the
            // validation sees the coefficient and the units together.
            Type(controls, Eqn::kFirstCoefficientEdit + c.coefficient, c.text);
            if (!c.units.empty())
                Type(controls, Eqn::kUnits, c.units);
            dialog.EquationPanel().OnFieldChanged();
            EXPECT_EQ(Control(controls, Eqn::kApply).enabled, c.apply);
            // The explanation beside the button follows the button's state, so the two have to be
            // switched together.
            EXPECT_EQ(Control(controls, Eqn::kApplyExplanation).enabled, c.apply);
            // Units that do not suit the equation put the focus on the units field, which tells
            // the user where the problem is when the coefficient itself is valid.
            if (c.units == L"V")
                EXPECT_EQ(OSFocusedControl(controls), Eqn::kUnits);
            return false;
        });
    }
}

// OK on the equation page with a coefficient that is no number, or one no calibration keeps, says so,
// naming the coefficient, and keeps the window open on it: the edit is never dropped without a word.
TEST_F(CalibrateDialog, OKRefusesACoefficientThatIsNoNumberOnItsField) {
    GKDXSensor* sensor = Sensor(fA, 1); // linear
    // Taken once before the loop and compared after every case: each dialog is cancelled in the
    // end, so even the accepted slope must not reach the sensor.
    const std::vector<double> before = sensor->GetCalibrationCoefficients();
    // The two large values fail for different reasons: 1e400 overflows a double, whose largest
    // value is about 1.8e308, while 1e308 is a valid double but lies beyond the 1E+99 named in the
    // message.
    const struct {
        const wchar_t* slope;
        bool taken;
    } cases[] = {{L"abc", false},   {L"", false},      {L"nan", false},
                 {L"1e400", false}, {L"1e308", false}, {L"2.5", true}};
    for (const auto& c : cases) {
        // Copies each wide character into a char, which is enough for these slopes because they
        // are plain ASCII; other text would be garbled in the trace.
        SCOPED_TRACE(testing::Message() << std::string(c.slope, c.slope + std::wcslen(c.slope)));
        // Made anew for each case and before the dialog is played, so the requests counted below
        // belong to this case alone.
        StScriptMessageBoxes boxes;
        std::wstring label;
        // Starts as true so that the refused cases fail if the callback is not run or does not
        // store the answer.
        bool ok = true;
        int32_t focus = 0;
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord&) {
            dialog.OnPageChanged(kCalibratePageEquation);
            Type(controls, Eqn::kFirstCoefficientEdit + 1, c.slope);
            dialog.EquationPanel().OnFieldChanged();
            label = Control(controls, Eqn::kFirstCoefficientLabel + 1).text;
            // OK is pressed without Apply, so the typed slope is still pending and OnOK itself has
            // to judge it.
            ok = dialog.OnOK();
            focus = OSFocusedControl(controls);
            return false; // the answer was read; the window is then cancelled
        });
        EXPECT_EQ(ok, c.taken);
        EXPECT_EQ(sensor->GetCalibrationCoefficients(), before);
        if (c.taken) {
            EXPECT_TRUE(boxes.Requests().empty());
            continue;
        }
        // Asserted, not just expected, because front() on an empty list in the next step would be
        // undefined.
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const std::wstring& message = boxes.Requests().front().message;
        std::wstring name = label;
        // The label on the page may end in a colon or spaces while the message uses the bare name,
        // so "K1: " would be cut to "K1" before the search.
        while (!name.empty() && (name.back() == L':' || name.back() == L' '))
            name.pop_back();
        // Searching for an empty string succeeds at position 0, so without this assertion the next
        // check would pass on a label with no name in it.
        ASSERT_FALSE(name.empty());
        // Position 0 means the message starts with the name of the coefficient, not merely that it
        // mentions it.
        EXPECT_EQ(message.find(name), 0u) << "names the coefficient";
        EXPECT_NE(message.find(L"1E+99"), std::wstring::npos) << "says what it takes";
        EXPECT_EQ(focus, Eqn::kFirstCoefficientEdit + 1);
    }
}

TEST_F(CalibrateDialog, ApplyingTwiceLeavesOneCurrentSessionEntryForTheSensor) {
    GKDXSensor* sensor = Sensor(fA, 1);
    const std::vector<double> before = sensor->GetCalibrationCoefficients();
    // The cancelled run has to come first: the confirmed one changes the sensor, after which the
    // values in before would no longer be what a cancelled dialog leaves behind.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
            dialog.OnPageChanged(kCalibratePageEquation);
            // Two rounds of typing and applying with slopes 2 and 3. The second must overwrite the
            // session entry of the first, so the final coefficients are -1 and 3, and a single
            // session entry remains.
            for (const wchar_t* slope : {L"2", L"3"}) {
                Type(controls, Eqn::kFirstCoefficientEdit + 0, L"-1");
                Type(controls, Eqn::kFirstCoefficientEdit + 1, slope);
                dialog.EquationPanel().OnFieldChanged();
                dialog.EquationPanel().OnApply();
                // Applying uses up the edit; until another change is reported there is nothing
                // left to apply.
                EXPECT_FALSE(Control(controls, Eqn::kApply).enabled);
            }
            EXPECT_EQ(SessionEntries(record.m_calibrationList), 1);
            const SCalibrationRecord& current =
                record.m_calibrationList.at(size_t(record.m_currentCalibration));
            EXPECT_EQ(current.m_IDName, GCalibrateDlg::kSessionIDName);
            EXPECT_EQ(current.m_StorageLocation, kCalibrationStorageUnsaved);
            EXPECT_EQ(current.m_Coefficients, (std::vector<double>{-1.0, 3.0}));
            EXPECT_TRUE(record.m_calibrationChanged);
            // The pop-up's items and selection have to follow the list after an entry is added,
            // since the handler of the pop-up turns its index into a list index.
            EXPECT_EQ(Control(controls, Eqn::kCalibrations).items.size(), record.m_calibrationList.size());
            EXPECT_EQ(Control(controls, Eqn::kCalibrations).popupIndex, record.m_currentCalibration);
            EXPECT_EQ(sensor->GetCalibrationCoefficients(), before) << "the page changes no sensor";
            return confirm;
        });
        if (confirm) {
            // Confirming is what carries the session calibration from the dialog's record to the
            // sensor, together with its ID name, and tells the host that something was modified.
            EXPECT_EQ(sensor->GetCalibrationCoefficients(), (std::vector<double>{-1.0, 3.0}));
            EXPECT_EQ(sensor->GetCalibrationIDName(), GCalibrateDlg::kSessionIDName);
            EXPECT_GT(fHost.modified, 0);
        } else {
            EXPECT_EQ(sensor->GetCalibrationCoefficients(), before);
        }
    }
}

TEST_F(CalibrateDialog, TypedUnitsTakeTheCatalogueCalibrationOfThoseUnits) {
    Sensor(fA, 1, L"TMP");
    Sensor(fA, 2);
    // A calibration holds its units twice, as an internal name and as the text shown. Typing the
    // catalogue's Fahrenheit text gives "F" for the internal one, while "mV", which the catalogue
    // lacks for this sensor, is stored as typed in both.
    const struct {
        const char* what;
        int32_t channel;
        std::wstring units;
        std::wstring units2; // the made calibration's units
        bool catalogueNames;
    } cases[] = {
        {"another catalogue calibration", 1, GetStringByKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT"), L"F", true},
        {"units the catalogue lacks", 2, L"mV", L"mV", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Calibrate(fA, c.channel,
                  [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
                      // A copy, not a reference: Apply changes the list, so a reference to an
                      // element could be left dangling, and the current index afterwards names the
                      // made entry.
                      const SCalibrationRecord shown =
                          record.m_calibrationList.at(size_t(record.m_currentCalibration));
                      dialog.OnPageChanged(kCalibratePageEquation);
                      Type(controls, Eqn::kUnits, c.units);
                      // Just the second coefficient is typed; the first must come through Apply
                      // unchanged from the calibration shown, which is checked against the copy
                      // below.
                      Type(controls, Eqn::kFirstCoefficientEdit + 1, L"0.5");
                      dialog.EquationPanel().OnFieldChanged();
                      dialog.EquationPanel().OnApply();
                      const SCalibrationRecord& made =
                          record.m_calibrationList.at(size_t(record.m_currentCalibration));
                      EXPECT_EQ(made.m_Units, c.units2);
                      EXPECT_EQ(made.m_PrettyUnits, c.units);
                      EXPECT_EQ(made.m_Coefficients.at(1), 0.5);
                      EXPECT_EQ(made.m_Coefficients.at(0), shown.m_Coefficients.at(0));
                      EXPECT_EQ(made.m_IDName, GCalibrateDlg::kSessionIDName);
                      // When the typed units belong to a catalogue calibration, the made entry
                      // takes that one's names; otherwise it keeps the column name of the
                      // calibration it started from.
                      if (c.catalogueNames)
                          EXPECT_NE(made.m_UserName, shown.m_UserName) << "the catalogue's °F names";
                      else
                          EXPECT_EQ(made.m_ColumnName, shown.m_ColumnName);
                      return false;
                  });
    }
}

TEST_F(CalibrateDialog, ChoosingACalibrationOnAnyPageMarksTheRecord) {
    Sensor(fA, 1, L"TMP"); // three catalogue calibrations
    const struct {
        const char* what;
        int32_t page;
        int32_t popup;
    } cases[] = {
        {"information page", kCalibratePageInfo, Info::kCalibrations},
        {"live page", kCalibratePageLive, Live::kCalibrations},
        {"equation page", kCalibratePageEquation, Eqn::kCalibrations},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
            dialog.OnPageChanged(c.page);
            // ASSERT_GE cannot be used in a lambda that returns bool, so the expectation records
            // the failure and the test below it leaves before an index of 1 could run past the
            // list.
            EXPECT_GE(record.m_calibrationList.size(), 2u);
            if (record.m_calibrationList.size() < 2)
                return false;
            EXPECT_EQ(Control(controls, c.popup).popupIndex, record.m_currentCalibration);
            // Picks an index that surely differs from the current one: 0 becomes 1, and 1 or 2
            // becomes 0.
            const int32_t other = record.m_currentCalibration == 0 ? 1 : 0;
            // The selection is set in the control before the handler is called, because the
            // handler reads it from there, as it would after a click.
            Control(controls, c.popup).popupIndex = other;
            if (c.page == kCalibratePageInfo)
                dialog.InfoPanel().OnChangeCalibration();
            else if (c.page == kCalibratePageLive)
                dialog.LivePanel().OnChangeCalibration();
            else
                dialog.EquationPanel().OnChangeCalibration();
            EXPECT_EQ(record.m_currentCalibration, other);
            EXPECT_TRUE(record.m_calibrationChanged);
            // The live page also displays the units, so its handler has to refresh them from the
            // newly chosen entry.
            if (c.page == kCalibratePageLive)
                EXPECT_EQ(Control(controls, Live::kUnits).text,
                          record.m_calibrationList[size_t(other)].m_PrettyUnits);
            return false;
        });
    }
}

TEST_F(CalibrateDialog, TheInformationPageShowsTheSensor) {
    GKDXSensor* sensor = Sensor(fA, 1, L"FRC");
    for (bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "with memory" : "without memory");
        // The flag is set before the dialog opens, since the page decides from it whether the
        // Advanced button is enabled.
        sensor->SetMemoryValid(memory);
        Calibrate(
            fA, 1,
            [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord&) {
                EXPECT_EQ(Control(controls, Info::kSensorName).text, sensor->GetDisplayName(true, true));
                EXPECT_EQ(Control(controls, Info::kInfoText).text, sensor->GetSensorInfoText());
                EXPECT_TRUE(Control(controls, Info::kLink).text.empty()) << "the catalogue gives no link";
                EXPECT_TRUE(Control(controls, Info::kCalibrations).shown);
                EXPECT_EQ(Control(controls, Info::kAdvanced).enabled, memory);
                // Scripts message boxes from here on, so the count covers the two calls below:
                // together they must bring exactly one box, whether or not the sensor has valid
                // memory.
                StScriptMessageBoxes boxes;
                dialog.InfoPanel().OnLinkClicked(); // an empty link opens nothing
                dialog.InfoPanel().OnAdvanced();
                EXPECT_EQ(boxes.Requests().size(), 1u);
                return false;
            },
            kMsgKDXCalibrateSensorFirstForm);
    }
}

TEST_F(CalibrateDialog, HelpFollowsThePageShown) {
    Sensor(fA, 1);
    // Every page has its own help topic. The last case uses an index that belongs to no page and
    // must give topic 0 instead of a neighbour's.
    const struct {
        int32_t page;
        uint32_t topic;
    } cases[] = {{kCalibratePageInfo, 80},
                 {kCalibratePageLive, 81},
                 {kCalibratePageEquation, 83},
                 {kCalibratePageStorage, 84},
                 {7, 0}};
    Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord&) {
        for (const auto& c : cases) {
            // Sets the page directly, without OnPageChanged, so OnHelp has to ask the controls
            // which page is showing and cannot rely on a page remembered from an earlier change.
            OSSetActivePageIndex(controls, c.page);
            // Puts a topic that no case expects in place first; otherwise an OnHelp that did
            // nothing could pass on the value left by the case before.
            OSDisplayHTMLHelpPage(1);
            dialog.OnHelp();
            EXPECT_EQ(OSLastHelpTopic(), c.topic) << c.page;
        }
        return false;
    });
}

TEST_F(CalibrateDialog, ASensorWithoutCalibrationsGetsNoListAndNoActions) {
    Sensor(fA, 1);
    // Recorded together with the trace: an empty list must be reported as a trace message and must
    // not raise an assertion.
    StRecordAssertions assertions;
    TraceCapture trace;
    Calibrate(fA, 1, [&](GCalibrateDlg& dialog, SPlatformDialog* controls, SCalibrateDlgRecord& record) {
        // Emptied after the dialog has opened, so each page is brought up to date by its own
        // OnPageChanged call. An index of -1 stands for no current calibration.
        record.m_calibrationList.clear();
        record.m_currentCalibration = -1;
        dialog.OnPageChanged(kCalibratePageInfo);
        EXPECT_FALSE(Control(controls, Info::kCalibrations).shown);
        EXPECT_FALSE(Control(controls, Info::kCalibrationsCaption).shown);
        dialog.OnPageChanged(kCalibratePageLive);
        EXPECT_FALSE(Control(controls, Live::kCalibrations).shown);
        EXPECT_FALSE(Control(controls, Live::kCalibrateNow).enabled);
        dialog.OnPageChanged(kCalibratePageEquation);
        EXPECT_FALSE(Control(controls, Eqn::kCalibrations).shown);
        EXPECT_EQ(ShownCoefficientRows(controls), std::vector<bool>(5, false));
        // The handlers are called although the row is hidden and the button disabled, to show that
        // they hold up on their own without a current calibration.
        Type(controls, Eqn::kFirstCoefficientEdit, L"1");
        dialog.EquationPanel().OnFieldChanged();
        EXPECT_FALSE(Control(controls, Eqn::kApply).enabled);
        dialog.EquationPanel().OnApply();
        // Index 0 would be valid in any non-empty list; here it points past the end, so the
        // handler must check it before using it and leave the record unmarked.
        Control(controls, Eqn::kCalibrations).popupIndex = 0;
        dialog.EquationPanel().OnChangeCalibration();
        EXPECT_TRUE(record.m_calibrationList.empty());
        EXPECT_FALSE(record.m_calibrationChanged);
        return false;
    });
    EXPECT_EQ(assertions.Count(), 0u);
    // The trace is where the ignored call shows up, so the absence of a calibration is not passed
    // over silently.
    EXPECT_NE(trace.Text().find(L"no current calibration"), std::wstring::npos);
}
