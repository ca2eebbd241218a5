// The sensor-parameter windows (offset, temperature, counting interval, photogate distance) and the
// curve-fit step window under Xvfb, run through their launchers the way the program opens them: what
// they show of the record, which typed texts OK takes, and what each way of ending leaves.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/analysis/LXSetDeltaDlg.h"
#include "Linux/gtk/dialogs/collection/LXSetDistanceLengthDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSetOffsetDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSetRadiationIntervalDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSetTemperatureDlg.h"
#include "core/GAppContext.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "dialogs/analysis/SSetDeltaRecord.h"
#include "dialogs/collection/SPhotogateDistanceRecord.h"
#include "dialogs/sensors/SValueWithUnitRecord.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

// Each case scripts a user against a real window: a callback handed to WhenShown runs once the
// dialog is up, and the launcher called after it blocks until that script ends the dialog. The
// script must therefore be registered before the launch, and a hang guard is set between the two.
// What the window shows is checked inside the callback, the launcher's answer and the record after
// it returns. The offset, temperature and interval dialogs share one record type, so a table of
// cases and a common runner serve them; the curve-fit step and the photogate distance have scripts
// of their own.
constexpr int32_t kOK = LXDialog::kOKButtonID;
constexpr int32_t kCancel = LXDialog::kCancelButtonID;
// Serves both as a starting value that is no number and as an expected result. NaN equals nothing,
// itself included, so a check against it has to go through std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Resource(const wchar_t* key) {
    return WideToUTF8String(GetStringByKey(key));
}

// Reads whichever kind of control has the id, so a case need not know whether its unit is a label
// or a list. A list with no chosen row gives "". An id without a widget gives "?", because
// dynamic_cast of a null pointer is null, and the comparison then fails instead of crashing.
std::string Text(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    if (auto* entry = dynamic_cast<Gtk::Entry*>(widget))
        return entry->get_text();
    if (auto* label = dynamic_cast<Gtk::Label*>(widget))
        return label->get_text();
    if (auto* combo = dynamic_cast<Gtk::ComboBoxText*>(widget))
        return combo->get_active_text();
    return "?";
}

// The user types the text into the entry (its change handler runs as for typing).
void Type(LXDialog& dialog, int32_t id, const std::string& text) {
    ControlAs<Gtk::Entry>(dialog, id)->set_text(text);
}

// Rows count from 0. Setting the active row emits the list's change signal, so the dialog has
// already reacted when this returns.
void Choose(LXDialog& dialog, int32_t id, int row) {
    ControlAs<Gtk::ComboBoxText>(dialog, id)->set_active(row);
}

// Lets GTK lay out what the logic wrote, then saves the screen.
void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

// While alive, a dialog still up after a few seconds is cancelled as a failure, so that a refused
// OK the test did not expect ends the run rather than the test program.
class StCancelIfHung {
public:
    // The timer can fire while a launcher blocks, because the dialog runs the main loop meanwhile.
    // Build the guard just before the launch: the 4000 ms count from here, not from the moment the
    // dialog appears.
    StCancelIfHung()
        : fTimeout(Glib::signal_timeout().connect(
              [] {
                  if (LXDialog* dialog = FindShownDialog<LXDialog>()) {
                      ADD_FAILURE() << "the dialog stayed open";
                      dialog->OnCancelButton();
                  }
                  // True keeps the timer going, so a further dialog that hangs under the same
                  // guard is cancelled as well.
                  return true;
              },
              4000)) {}
    // Without this the timer would outlive its run and could cancel a dialog that belongs to a
    // later case.
    ~StCancelIfHung() { fTimeout.disconnect(); }
    // A copy would share the connection, and whichever guard died first would stop the timer for
    // both.
    StCancelIfHung(const StCancelIfHung&) = delete;
    StCancelIfHung& operator=(const StCancelIfHung&) = delete;

private:
    sigc::connection fTimeout;
};

// The user's decimal point counts once the preferences are read.
class StCommaPointPreference {
public:
    // The old flag is read before it is set to true, and the destructor puts back what was found.
    // The initializer list can rely on this order because fExisted is declared ahead of fComma.
    StCommaPointPreference() : fExisted(AppPrefsExist()) { SetAppPrefsExist(true); }
    ~StCommaPointPreference() { SetAppPrefsExist(fExisted); }
    StCommaPointPreference(const StCommaPointPreference&) = delete;
    StCommaPointPreference& operator=(const StCommaPointPreference&) = delete;

private:
    const bool fExisted;
    StCommaDecimalPoint fComma;
};

// The ways a user ends a run that is not OK.
const struct {
    const char* name;
    // Each entry has to end the dialog by itself, since the launcher returns only then.
    std::function<void(LXDialog&)> end;
} kNotOK[] = {
    {"Cancel", [](LXDialog& d) { Click(d, kCancel); }},
    {"Escape or the close box", [](LXDialog& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); }},
};

class SensorParameterTest : public testing::Test {
protected:
    void SetUp() override {
        // GTK has to be running before the main window, the first widget, is constructed.
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        // The responder is global state. Setting it hands back the one in force, which TearDown
        // reinstalls so that other tests do not inherit this one.
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override { SetDialogResponder(previous); }

    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
};

// ---- Offset, temperature and counting interval: one number and its unit.

using Launcher = bool (*)(SValueWithUnitRecord&);

// What the common runner needs to drive one of the three dialogs: its launcher, the ids of its two
// controls and the topic its Help button opens.
struct SValueDialog {
    const char* name;
    Launcher launch;
    int32_t entry;
    // A plain label in the offset dialog, but a list in the other two, where Choose can be used on
    // it.
    int32_t unit;
    uint32_t help;
};
const SValueDialog kOffset{"offset", OSSetOffsetDialog, 2604, 2605, 104};
const SValueDialog kTemperature{"temperature", OSSetTemperatureDialog, 2606, 2607, 103};
const SValueDialog kInterval{"counting interval", OSSetRadiationIntervalDialog, 2450, 2451, 102};

// What a run shows at opening, and what the record holds after the user's part.
struct SValueCase {
    const char* name;
    // Refers to one of the constants above, which outlive every case table.
    const SValueDialog& dialog;
    SValueWithUnitRecord start;
    std::string shownValue;
    std::string shownUnit; // the units label's text or the chosen row's ("" none chosen)
    // The user's part; answers nothing, ends the run itself.
    std::function<void(LXDialog&)> play;
    // The launcher's return value: true when OK was taken, false for any other ending.
    bool answer;
    // Checked whatever the answer is, because these dialogs change the record even when the run
    // ends in Cancel.
    double value; // NaN: NaN expected
    int32_t unit;
};

// Runs each case through its launcher: the script checks the opening state and plays the user's
// part, then the record is compared. A new case needs only a table row, provided that its play
// ends the dialog.
void RunValueCases(const std::vector<SValueCase>& cases) {
    for (const SValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.dialog.name) + ": " + c.name);
        StRecordAssertions assertions;
        // A copy, since the dialog writes into the record it is given and the case must keep its
        // starting values.
        SValueWithUnitRecord record = c.start;
        // Catches a dialog that never came up. Its callback would not run, and the expectations
        // inside it would be skipped without a failure.
        bool shown = false;
        WhenShown<LXDialog>([&](LXDialog& dialog) {
            shown = true;
            EXPECT_EQ(Text(dialog, c.dialog.entry), c.shownValue);
            EXPECT_EQ(Text(dialog, c.dialog.unit), c.shownUnit);
            // Whatever the value, OK starts sensitive: the initial text is the program's own.
            EXPECT_TRUE(Sensitive(dialog, kOK));
            c.play(dialog);
        });
        StCancelIfHung guard;
        EXPECT_EQ(c.dialog.launch(record), c.answer);
        EXPECT_TRUE(shown);
        // EXPECT_DOUBLE_EQ fails when either side is NaN, so that expectation needs its own
        // branch.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(record.m_value)) << record.m_value;
        else
            EXPECT_DOUBLE_EQ(record.m_value, c.value);
        EXPECT_EQ(record.m_unit, c.unit);
        // Opening and ending the dialog must raise no assertion, not even for the odd units and
        // values some cases start with.
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

// Types each text in turn and checks OK's sensitivity after it.
std::function<void(LXDialog&)> TypeAndCheck(int32_t entry, std::vector<std::pair<std::string, bool>> steps,
                                            std::function<void(LXDialog&)> end) {
    // Captures by value, because the script is stored in a case table and runs long after the
    // arguments of this call are gone.
    return [entry, steps, end](LXDialog& dialog) {
        for (const auto& [text, sensitive] : steps) {
            Type(dialog, entry, text);
            EXPECT_EQ(Sensitive(dialog, kOK), sensitive) << "after \"" << text << "\"";
        }
        // The text of the last step is still in the entry here, so that step decides what the
        // ending takes or refuses.
        end(dialog);
    };
}

// OK pressed: when refused the dialog stays up, and the user then cancels.
std::function<void(LXDialog&)> PressOK(bool refused) {
    // With refused false this only clicks and checks nothing. A script can therefore also use it
    // for a press it expects to be ignored, and then look at the dialog itself.
    return [refused](LXDialog& dialog) {
        Click(dialog, kOK);
        if (refused) {
            // Gives the main loop a turn, so that a dialog which was closing after all would be
            // gone before the check.
            RunMainLoopFor(20);
            EXPECT_TRUE(dialog.get_visible()) << "a refused OK keeps the dialog open";
            Click(dialog, kCancel);
        }
    };
}

// The offset dialog only displays its unit: 1 reads as meters, 7 as feet, and 7 comes back as 7.
// The value is what the text says: 1/3 shows as 0.333333333333, and the record ends with that
// number, about 3.3e-13 below the one it started with.
TEST_F(SensorParameterTest, OffsetShowsItsUnitsAndTakesAnyFiniteNumber) {
    const int32_t e = kOffset.entry;
    RunValueCases({
        {"a third in meters shows twelve digits; OK keeps them",
         kOffset,
         {1.0 / 3.0, 1},
         "0.333333333333",
         Resource(L"IDSX_SENSORMAP_UNITS_METERS"),
         [](LXDialog& d) {
             // The picture has to be taken before OK, which closes the window.
             Shoot("set-offset");
             Click(d, kOK);
         },
         true,
         0.333333333333,
         1},
        {"feet for any unit but 1; Enter presses OK",
         kOffset,
         {0.5, 7},
         "0.5",
         Resource(L"IDSX_SENSORMAP_UNITS_FEET"),
         TypeAndCheck(e, {{"-2", true}}, [](LXDialog& d) { ControlAs<Gtk::Entry>(d, 2604)->activate(); }),
         true,
         -2.0,
         7},
        {"an empty entry greys OK and leaves NaN; a number brings it back",
         kOffset,
         {0.5, 1},
         "0.5",
         Resource(L"IDSX_SENSORMAP_UNITS_METERS"),
         TypeAndCheck(e, {{"", false}, {"2", true}}, PressOK(false)),
         true,
         2.0,
         1},
        {"what is no finite number greys OK; Enter then does nothing",
         kOffset,
         {0.5, 1},
         "0.5",
         Resource(L"IDSX_SENSORMAP_UNITS_METERS"),
         TypeAndCheck(e, {{"abc", false}, {"inf", false}, {"nan", false}, {"1e999", false}},
                      [](LXDialog& d) {
                          // Activating the entry is what Enter does. It does not pass through the
                          // greyed button, so the refusal has to hold on this path too.
                          ControlAs<Gtk::Entry>(d, 2604)->activate();
                          RunMainLoopFor(20);
                          EXPECT_TRUE(d.get_visible());
                          Click(d, kCancel);
                      }),
         false,
         kNaN,
         1},
        {"a value that is no number shows as such; OK does nothing until a number is typed",
         kOffset,
         {kNaN, 1},
         Resource(L"IDSX_NOT_A_NUMBER"),
         Resource(L"IDSX_SENSORMAP_UNITS_METERS"),
         [](LXDialog& d) {
             // OK is sensitive at opening even though the text is no number, so it is the press
             // that must refuse.
             Click(d, kOK);
             RunMainLoopFor(20);
             EXPECT_TRUE(d.get_visible());
             // Zero is a valid offset, unlike in the interval and curve-fit step dialogs.
             Type(d, 2604, "0");
             Click(d, kOK);
         },
         true,
         0.0,
         1},
    });
}

// The bound itself is refused and values above it are taken: -273 fails and -272.9 passes in
// Celsius, -459 and -458.9 do the same in Fahrenheit, 0 and 0.001 in Kelvin. The row "-280" in
// Fahrenheit shows that the unit chosen at OK counts, since -280 would be below the bound of the
// Celsius the dialog opened with.
TEST_F(SensorParameterTest, TemperatureIsRefusedAtAbsoluteZeroOfTheUnitChosenAtOK) {
    const int32_t e = kTemperature.entry;
    const std::string celsius = Resource(L"IDSX_SENSORMAP_UNITS_CELSIUS");
    const std::string fahrenheit = Resource(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
    const std::string kelvin = Resource(L"IDSX_SENSORMAP_UNITS_KELVIN");
    // Each typed temperature with the unit row chosen before OK: refused or taken.
    const struct {
        const char* typed;
        int row;
        bool taken;
        double value;
    } bounds[] = {
        {"-273", 0, false, -273}, {"-272.9", 0, true, -272.9}, {"-273.1", 0, false, -273.1},
        {"-459", 1, false, -459}, {"-458.9", 1, true, -458.9}, {"0", 2, false, 0},
        {"-5", 2, false, -5},     {"0.001", 2, true, 0.001},   {"-280", 1, true, -280},
    };
    std::vector<SValueCase> cases;
    // The expected value and unit are the typed ones even in the refused rows. The record already
    // holds them when the user cancels, so only the false answer tells the caller to disregard it.
    for (const auto& b : bounds)
        cases.push_back({b.typed, kTemperature, SValueWithUnitRecord{20, 0}, "20", celsius,
                         [b, e](LXDialog& d) {
                             Type(d, e, b.typed);
                             // The bound plays no part while typing.
                             EXPECT_TRUE(Sensitive(d, kOK));
                             // The unit is changed after typing, so a check made against the unit
                             // in force while typing would give the wrong result.
                             Choose(d, 2607, b.row);
                             EXPECT_EQ(Text(d, e), b.typed) << "choosing a unit converts nothing";
                             // PressOK builds a script, and the second pair of parentheses runs it
                             // on this dialog at once.
                             PressOK(!b.taken)(d);
                         },
                         b.taken, b.value, b.row});
    cases.push_back({"the defaults: OK at once",
                     kTemperature,
                     {20, 0},
                     "20",
                     celsius,
                     [](LXDialog& d) {
                         Shoot("set-temperature");
                         Click(d, kOK);
                     },
                     true,
                     20,
                     0});
    cases.push_back({"Fahrenheit; a third shows twelve digits",
                     kTemperature,
                     {1.0 / 3.0, 1},
                     "0.333333333333",
                     fahrenheit,
                     PressOK(false),
                     true,
                     0.333333333333,
                     1});
    cases.push_back({"Kelvin", kTemperature, {300, 2}, "300", kelvin, PressOK(false), true, 300, 2});
    // Unlike the offset and interval dialogs, this one does not hand an unknown unit back: 5 comes
    // out as 0, the Celsius row that was shown.
    cases.push_back({"a unit outside the list shows Celsius; OK writes 0",
                     kTemperature,
                     {25, 5},
                     "25",
                     celsius,
                     PressOK(false),
                     true,
                     25,
                     0});
    // Unit -1 falls back to Celsius in the same way. The "inf" step shows that finiteness is
    // checked at each change of the text, although the temperature bound waits for OK.
    cases.push_back({"an empty entry greys OK",
                     kTemperature,
                     {20, -1},
                     "20",
                     celsius,
                     TypeAndCheck(e, {{"", false}, {"inf", false}, {"25", true}}, PressOK(false)),
                     true,
                     25,
                     0});
    RunValueCases(cases);
}

// Zero is the bound in every unit, and it is checked at each change of the text, so "0" and "-2"
// grey OK at once. Rows 0 to 3 are milliseconds, seconds, minutes and hours. The twelve digits are
// significant ones: 5/60 shows as 0.0833333333333, where the zero after the point does not count.
TEST_F(SensorParameterTest, CountingIntervalTakesOnlyAPositiveFiniteNumberInTheUnitChosen) {
    const int32_t e = kInterval.entry;
    const std::string seconds = Resource(L"IDSX_SECONDS");
    RunValueCases({
        {"the defaults: OK at once",
         kInterval,
         {5, 1},
         "5",
         seconds,
         [](LXDialog& d) {
             Shoot("radiation-interval");
             Click(d, kOK);
         },
         true,
         5,
         1},
        {"5 s held in minutes shows twelve digits",
         kInterval,
         {5.0 / 60.0, 2},
         "0.0833333333333",
         Resource(L"IDSX_MINUTES"),
         PressOK(false),
         true,
         0.0833333333333,
         2},
        {"milliseconds",
         kInterval,
         {5000, 0},
         "5000",
         Resource(L"IDSX_MILLISECONDS"),
         PressOK(false),
         true,
         5000,
         0},
        {"0, negatives, empty and what is no finite number grey OK",
         kInterval,
         {5, 1},
         "5",
         seconds,
         TypeAndCheck(e,
                      {{"0", false},
                       {"-2", false},
                       {"", false},
                       {"inf", false},
                       {"1e999", false},
                       {"nan", false},
                       {"0.001", true},
                       {"3600", true}},
                      PressOK(false)),
         true,
         3600,
         1},
        {"2 in minutes: the unit converts nothing",
         kInterval,
         {5, 1},
         "5",
         seconds,
         [e](LXDialog& d) {
             // The outcome is 2 with unit 2, that is two minutes. A conversion from seconds would
             // have left about 0.0333 in the entry.
             Type(d, e, "2");
             Choose(d, 2451, 2);
             EXPECT_EQ(Text(d, e), "2");
             Click(d, kOK);
         },
         true,
         2,
         2},
        {"an interval of 0 from the settings: OK does nothing until a positive number",
         kInterval,
         {0, 3},
         "0",
         Resource(L"IDSX_HOURS"),
         [e](LXDialog& d) {
             // The opening 0 leaves OK sensitive, so this click does reach the dialog. The lines
             // after it check that nothing came of it.
             PressOK(false)(d);
             RunMainLoopFor(20);
             EXPECT_TRUE(d.get_visible());
             Type(d, e, "1");
             Click(d, kOK);
         },
         true,
         1,
         3},
        // A document can hold any unit: none is chosen, and OK leaves the unit as it came.
        {"unit 7 from a document opens with none chosen",
         kInterval,
         {5, 7},
         "5",
         "",
         PressOK(false),
         true,
         5,
         7},
        {"unit -1 from a document opens with none chosen",
         kInterval,
         {5, -1},
         "5",
         "",
         PressOK(false),
         true,
         5,
         -1},
    });
}

TEST_F(SensorParameterTest, NumbersAreReadWithThePreferencesDecimalPoint) {
    // Has to exist before the first dialog opens and stay for all three runs. With it "1,5" must
    // read as 1.5.
    StCommaPointPreference comma;
    const struct {
        const SValueDialog& dialog;
        SValueWithUnitRecord start;
        const char* typed;
        double value;
    } cases[] = {
        {kOffset, {0, 1}, "1,5", 1.5},
        {kTemperature, {20, 0}, "21,5", 21.5},
        {kInterval, {5, 1}, "2,5", 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog.name);
        SValueWithUnitRecord record = c.start;
        WhenShown<LXDialog>([&](LXDialog& d) {
            Type(d, c.dialog.entry, c.typed);
            EXPECT_TRUE(Sensitive(d, kOK));
            Click(d, kOK);
        });
        StCancelIfHung guard;
        EXPECT_TRUE(c.dialog.launch(record));
        EXPECT_DOUBLE_EQ(record.m_value, c.value);
    }
}

TEST_F(SensorParameterTest, CancelAndTheCloseBoxAnswerFalseAndHelpLeavesTheDialogAsItWas) {
    for (const SValueDialog* dialog : {&kOffset, &kTemperature, &kInterval})
        for (const auto& ending : kNotOK) {
            SCOPED_TRACE(std::string(dialog->name) + ", " + ending.name);
            // Acceptable to all three dialogs: 5 is a positive interval and lies above absolute
            // zero, and unit 1 is meters, Fahrenheit or seconds.
            SValueWithUnitRecord record{5, 1};
            WhenShown<LXDialog>([&](LXDialog& d) {
                // Typed before Help is pressed, so that a dialog which reloaded its record on Help
                // would show 5 again and be caught.
                Type(d, dialog->entry, "7");
                const std::string unit = Text(d, dialog->unit);
                Click(d, LXDialog::kHelpButtonID);
                EXPECT_EQ(OSLastHelpTopic(), dialog->help);
                EXPECT_TRUE(d.get_visible());
                EXPECT_EQ(Text(d, dialog->entry), "7");
                EXPECT_EQ(Text(d, dialog->unit), unit);
                ending.end(d);
            });
            StCancelIfHung guard;
            EXPECT_FALSE(dialog->launch(record));
            // The caller ignores what the record holds after such an ending.
        }
}

// ---- The curve-fit step.

TEST_F(SensorParameterTest, DeltaIsStoredOnlyOnOKWithAFiniteNonZeroStep) {
    const struct {
        const char* name;
        double start;
        std::string shown;
        // An empty list means OK is pressed on the opening text, which is also the run the picture
        // is taken from.
        std::vector<std::pair<std::string, bool>> typed; // text, OK sensitive after it
        bool viaEnter;
        bool answer;
        double step;
    } cases[] = {
        {"a third shows twelve digits; OK at once",
         1.0 / 3.0,
         "0.333333333333",
         {},
         false,
         true,
         0.333333333333},
        {"a negative step", 0.1, "0.1", {{"-0.5", true}}, false, true, -0.5},
        {"0, empty and abc grey OK; Enter with a number takes it",
         0.1,
         "0.1",
         {{"0", false},
          {"0.0", false},
          {"", false},
          {"abc", false},
          {"inf", false},
          {"1e999", false},
          {"2", true}},
         true,
         true,
         2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SSetDeltaRecord record{L"B", c.start};
        WhenShown<LXSetDeltaDlg>([&](LXSetDeltaDlg& d) {
            EXPECT_EQ(Text(d, 2596), c.shown);
            // The label is a resource sentence whose placeholder is replaced by the record's
            // coefficient name, here B.
            EXPECT_EQ(Text(d, 2595), WideToUTF8String(ReplaceAllInString(
                                         GetStringByKey(L"IDSX_SET_DELTA_COEFFICIENT"),
                                         GetStringByKey(L"IDSX_SET_DELTA_COEFFICIENT_SUB"), L"B")));
            EXPECT_EQ(Text(d, 2597), Resource(L"IDSX_SET_DELTA_INSTRUCTIONS"));
            EXPECT_TRUE(Sensitive(d, kOK));
            // This dialog has no Help button, and a null widget is how an id without a control is
            // reported.
            EXPECT_EQ(d.GetControlWidget(LXDialog::kHelpButtonID), nullptr);
            if (c.typed.empty())
                Shoot("set-delta");
            for (const auto& [text, sensitive] : c.typed) {
                Type(d, 2596, text);
                EXPECT_EQ(Sensitive(d, kOK), sensitive) << text;
            }
            if (c.viaEnter)
                ControlAs<Gtk::Entry>(d, 2596)->activate();
            else
                Click(d, kOK);
        });
        StCancelIfHung guard;
        EXPECT_EQ(OSSetDeltaDialog(record), c.answer);
        EXPECT_DOUBLE_EQ(record.m_step, c.step);
    }
}

// The step is written only when OK is taken, in contrast to the value dialogs, whose record
// changes even in a cancelled run.
TEST_F(SensorParameterTest, DeltaKeepsItsOldStepUnlessOKTakesANewOne) {
    // Enter on a refused text keeps the dialog open, then each way of ending without OK.
    for (const auto& ending : kNotOK) {
        SCOPED_TRACE(ending.name);
        SSetDeltaRecord record{L"A", 0.1};
        WhenShown<LXSetDeltaDlg>([&](LXSetDeltaDlg& d) {
            Type(d, 2596, "0");
            ControlAs<Gtk::Entry>(d, 2596)->activate();
            RunMainLoopFor(20);
            EXPECT_TRUE(d.get_visible());
            EXPECT_EQ(Text(d, 2596), "0");
            // A step OK would accept, left in the entry on purpose: the record must stay at 0.1
            // because of the ending, not because the text was bad.
            Type(d, 2596, "0.7");
            ending.end(d);
        });
        StCancelIfHung guard;
        EXPECT_FALSE(OSSetDeltaDialog(record));
        // An exact comparison is right here, since the number must not have been touched at all.
        EXPECT_EQ(record.m_step, 0.1);
    }
    // A step that is no number at opening: OK does nothing until one is typed.
    SSetDeltaRecord record{L"A", kNaN};
    WhenShown<LXSetDeltaDlg>([&](LXSetDeltaDlg& d) {
        EXPECT_EQ(Text(d, 2596), Resource(L"IDSX_NOT_A_NUMBER"));
        Click(d, kOK);
        RunMainLoopFor(20);
        EXPECT_TRUE(d.get_visible());
        Type(d, 2596, "3");
        Click(d, kOK);
    });
    StCancelIfHung guard;
    EXPECT_TRUE(OSSetDeltaDialog(record));
    EXPECT_EQ(record.m_step, 3.0);
    // The preferences' decimal point.
    StCommaPointPreference comma;
    // The same record is used again. It holds 3 from the run before, so a known step is put back
    // before the dialog reopens.
    record.m_step = 0.1;
    WhenShown<LXSetDeltaDlg>([&](LXSetDeltaDlg& d) {
        Type(d, 2596, "0,5");
        EXPECT_TRUE(Sensitive(d, kOK));
        Click(d, kOK);
    });
    // The earlier guard lives to the end of the function, hence the second name. Its timer still
    // counts from its own start and may fire during this run too.
    StCancelIfHung commaGuard;
    EXPECT_TRUE(OSSetDeltaDialog(record));
    EXPECT_EQ(record.m_step, 0.5);
}

// ---- The photogate distance.

using G = GSetDistanceLengthDlg;

// A motion-timing record with two presets and the user's own choice. The unit comes as a resource
// key here, whereas GateRecord takes the finished text.
SPhotogateDistanceRecord MotionRecord(double distance, const wchar_t* unitsKey) {
    SPhotogateDistanceRecord record;
    record.m_title = L"Motion timing";
    record.m_calibrationKind = GetStringByKey(L"IDSX_PHOTOGATE_CALIB_MOTION_ID");
    const std::wstring separator = GetStringByKey(L"IDSX_SPECIAL_KPG_CHAR");
    // A preset is its name, the separator and its length in meters. The last choice has no length
    // and stands for a distance the user types.
    record.m_choices = {L"Meter stick" + separator + L"0.3048", L"Picket fence" + separator + L"0.05",
                        GetStringByKey(L"IDSX_KPG_MENU_USER_DEFINED")};
    record.m_distance = distance;
    record.m_units = GetStringByKey(unitsKey);
    return record;
}

SPhotogateDistanceRecord GateRecord(double distance, const std::wstring& units) {
    SPhotogateDistanceRecord record;
    record.m_title = L"Gate timing";
    record.m_calibrationKind = GetStringByKey(L"IDSX_PHOTOGATE_CALIB_GATE_ID");
    record.m_choices = {GetStringByKey(L"IDSX_KPG_MENU_LENGTH")};
    record.m_distance = distance;
    record.m_units = units;
    return record;
}

// The id must belong to a control of this dialog: the widget is used without a null check.
bool Shown(LXDialog& d, int32_t id) {
    return d.GetControlWidget(id)->get_visible();
}

// A record opens on a preset when its distance, taken in meters, is near enough. 0.05018 is
// 0.00018 from the picket fence's 0.05 and matches, while 0.0502 is 0.0002 away and does not. Both
// show as "0.0502", so only the choice tells them apart. 1 foot is 0.3048 m and finds the meter
// stick, and a unit other than meters or feet matches no preset.
TEST_F(SensorParameterTest, DistanceShowsThePresetOrTheQuantityAndTheUnitsMode) {
    const std::string meters = Resource(L"IDSX_SENSORMAP_UNITS_METERS");
    const std::string feet = Resource(L"IDSX_SENSORMAP_UNITS_FEET");
    const struct {
        const char* name;
        SPhotogateDistanceRecord record;
        std::string choice; // the chosen preset ("" for pulse and gate timing)
        std::string distance;
        bool typed; // typed units mode
        std::string units;
    } cases[] = {
        {"gate timing: the quantity and typed units",
         GateRecord(0.05, GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS")), "", "0.0500", true, meters},
        {"a preset within 0.00019 m is chosen", MotionRecord(0.05018, L"IDSX_SENSORMAP_UNITS_METERS"),
         "Picket fence", "0.0502", false, meters},
        {"just beyond it the user's own", MotionRecord(0.0502, L"IDSX_SENSORMAP_UNITS_METERS"),
         Resource(L"IDSX_KPG_MENU_USER_DEFINED"), "0.0502", true, meters},
        {"in feet the preset shows in feet", MotionRecord(1.0, L"IDSX_SENSORMAP_UNITS_FEET"), "Meter stick",
         "1.0000", false, feet},
        {"other units: the user's own", MotionRecord(5.0, L"IDSX_SENSORMAP_UNITS_CELSIUS"),
         Resource(L"IDSX_KPG_MENU_USER_DEFINED"), "5.0000", true, Resource(L"IDSX_SENSORMAP_UNITS_CELSIUS")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StRecordAssertions assertions;
        SPhotogateDistanceRecord record = c.record;
        WhenShown<LXSetDistanceLengthDlg>([&](LXSetDistanceLengthDlg& d) {
            EXPECT_EQ(Text(d, G::kTitle), WideToUTF8String(record.m_title));
            // An empty expected choice doubles as the mark of gate timing, which has a quantity
            // label in place of the preset list.
            const bool motion = !c.choice.empty();
            EXPECT_EQ(Shown(d, G::kChoicePopup), motion);
            EXPECT_EQ(Shown(d, G::kQuantityLabel), !motion);
            if (motion)
                EXPECT_EQ(Text(d, G::kChoicePopup), c.choice);
            else
                EXPECT_EQ(Text(d, G::kQuantityLabel), Resource(L"IDSX_KPG_MENU_LENGTH") + ":");
            EXPECT_EQ(Text(d, G::kDistance), c.distance);
            EXPECT_EQ(Sensitive(d, G::kDistance), c.typed);
            // The two units modes exclude each other: the text field and its symbol button show
            // exactly when the list is hidden. The distance can be edited only in the typed mode.
            EXPECT_EQ(Shown(d, G::kUnitsText), c.typed);
            EXPECT_EQ(Shown(d, G::kInsertSymbol), c.typed);
            EXPECT_EQ(Shown(d, G::kUnitsPopup), !c.typed);
            EXPECT_EQ(Text(d, c.typed ? G::kUnitsText : G::kUnitsPopup), c.units);
            EXPECT_TRUE(Sensitive(d, kOK));
            if (c.choice == "Picket fence")
                Shoot("set-distance-preset");
            if (!motion)
                Shoot("set-distance-gate");
            Click(d, kCancel);
        });
        StCancelIfHung guard;
        EXPECT_FALSE(OSSetDistanceLengthDialog(record));
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

TEST_F(SensorParameterTest, DistanceSwitchesUnitsAndPresetsAndRefusesWhatIsNoDistance) {
    const std::wstring meters = GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS");
    const std::wstring feet = GetStringByKey(L"IDSX_SENSORMAP_UNITS_FEET");
    {
        SCOPED_TRACE("0.3048 m <-> 1.0000 ft, then OK in feet");
        SPhotogateDistanceRecord record = MotionRecord(0.3048, L"IDSX_SENSORMAP_UNITS_METERS");
        WhenShown<LXSetDistanceLengthDlg>([&](LXSetDistanceLengthDlg& d) {
            EXPECT_EQ(Text(d, G::kDistance), "0.3048");
            // Row 0 is meters and row 1 feet. Unlike the units lists of the other dialogs, this
            // one converts: 0.3048 m becomes 1.0000 ft and goes back again.
            Choose(d, G::kUnitsPopup, 1);
            EXPECT_EQ(Text(d, G::kDistance), "1.0000");
            // The launcher works on this very record, so the script can see each choice written
            // into it while the dialog is still open.
            EXPECT_EQ(record.m_units, feet);
            Choose(d, G::kUnitsPopup, 0);
            EXPECT_EQ(Text(d, G::kDistance), "0.3048");
            EXPECT_EQ(record.m_units, meters);
            Choose(d, G::kUnitsPopup, 1);
            Click(d, kOK);
        });
        StCancelIfHung guard;
        EXPECT_TRUE(OSSetDistanceLengthDialog(record));
        EXPECT_DOUBLE_EQ(record.m_distance, 1.0);
        EXPECT_EQ(record.m_units, feet);
    }
    {
        SCOPED_TRACE("the user's own: typed units, a bad distance greys OK, empty units are refused");
        SPhotogateDistanceRecord record = MotionRecord(0.05, L"IDSX_SENSORMAP_UNITS_METERS");
        // Records the message boxes the dialog asks for, so that the refusal of empty units can be
        // counted and its text compared. It must exist before the launch.
        StScriptMessageBoxes boxes;
        WhenShown<LXSetDistanceLengthDlg>([&](LXSetDistanceLengthDlg& d) {
            // Row 2 is the user's own choice, the last one MotionRecord adds. It switches to typed
            // units and carries the meters over as their text.
            Choose(d, G::kChoicePopup, 2);
            EXPECT_TRUE(Sensitive(d, G::kDistance));
            EXPECT_TRUE(Shown(d, G::kUnitsText));
            EXPECT_EQ(Text(d, G::kUnitsText), WideToUTF8String(meters));
            for (const char* bad : {"0", "-1", "abc", "inf", "1e999", ""}) {
                Type(d, G::kDistance, bad);
                EXPECT_FALSE(Sensitive(d, kOK)) << bad;
            }
            Type(d, G::kDistance, "0.25");
            EXPECT_TRUE(Sensitive(d, kOK));
            // Empty units do not grey OK as a bad distance does. They are refused only at the
            // press, with a message.
            Type(d, G::kUnitsText, "");
            PressOK(false)(d);
            RunMainLoopFor(20);
            EXPECT_TRUE(d.get_visible()) << "empty units keep the dialog open";
            // A failing ASSERT leaves only this callback, with the dialog still up. The hang guard
            // then cancels it, so the launcher returns.
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message,
                      GetStringByKey(L"IDSX_SET_DISTANCE_OR_LENGTH_UNITS_ERROR"));
            Type(d, G::kUnitsText, "cm");
            EXPECT_EQ(record.m_units, L"cm");
            // Choosing a preset again disables the distance and shows the units list.
            Choose(d, G::kChoicePopup, 0);
            EXPECT_FALSE(Sensitive(d, G::kDistance));
            EXPECT_TRUE(Shown(d, G::kUnitsPopup));
            Choose(d, G::kChoicePopup, 2);
            // Both fields are typed afresh, so the result does not depend on what the preset left
            // in them.
            Type(d, G::kDistance, "25");
            Type(d, G::kUnitsText, "cm");
            Click(d, kOK);
        });
        StCancelIfHung guard;
        EXPECT_TRUE(OSSetDistanceLengthDialog(record));
        EXPECT_EQ(record.m_distance, 25.0);
        EXPECT_EQ(record.m_units, L"cm");
    }
    for (const auto& ending : kNotOK) {
        SCOPED_TRACE(ending.name);
        // Gate timing this time, so Help and the endings are also tried on the form without
        // presets. The record is not compared afterwards, because this dialog writes to it while
        // open.
        SPhotogateDistanceRecord record = GateRecord(0.05, meters);
        WhenShown<LXSetDistanceLengthDlg>([&](LXSetDistanceLengthDlg& d) {
            Click(d, LXDialog::kHelpButtonID);
            EXPECT_EQ(OSLastHelpTopic(), 101u);
            EXPECT_TRUE(d.get_visible());
            ending.end(d);
        });
        StCancelIfHung guard;
        EXPECT_FALSE(OSSetDistanceLengthDialog(record));
    }
}

} // namespace
