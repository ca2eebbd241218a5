// The channel button's menu: which entries an empty, a built-in and a sensor channel offer, how
// separators are tidied, what collecting disables, and what the offset, range and units entries do.
#include "dialogs/sensors/GChannelSensorMenu.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/SSelectNamesDlgOptions.h"
#include "data/SUnitConversion.h"
#include "dialogs/sensors/GSetOffsetDlg.h"
#include "dialogs/sensors/GSetRadiationIntervalDlg.h"
#include "dialogs/sensors/GSetTemperatureDlg.h"
#include "dialogs/sensors/SValueWithUnitRecord.h"

#include "support/StatefulKDXSource.h"
#include "support/TestApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

// A source whose built-in and analog-out channels the test chooses.
class MenuSource : public StatefulKDXSource {
public:
    // The source registers under the given kind. The brain that will own it is passed as parent,
    // so a test builds it with that brain's address and hands it straight to AddSource.
    explicit MenuSource(GStdObject* parent, int32_t kind = kTypeSourceKDXTessaro)
        : StatefulKDXSource(kind, parent) {}
    bool IsBuiltInSensorChannel(int32_t channel) const override { return channel == builtIn; }
    bool IsAnalogOutChannel(int32_t channel) const override { return channel == analogOut; }
    // -1 matches none of the channels used here, which start at 1, so a source has neither a
    // built-in nor an analog-out channel until a test assigns one.
    int32_t builtIn = -1;
    int32_t analogOut = -1;
};

// Builds a linear calibration with coefficients 0 and 1. The user name repeats the ID name, so the
// same literal finds the calibration in the menu through Listed and in the sensor through
// GetCalibrationIDName. autoID matters to the range tests, where it ties a calibration to one
// switch position.
SCalibrationRecord Calibration(const std::wstring& idName, const std::wstring& units, int32_t autoID = 0) {
    SCalibrationRecord record;
    record.m_IDName = idName;
    record.m_UserName = idName;
    record.m_Units = units;
    record.m_PrettyUnits = units;
    record.m_IDValue = autoID;
    record.m_Coefficients = {0.0, 1.0};
    record.m_YMin = 0.0;
    record.m_YMax = 10.0;
    return record;
}

// Menu entries are compared by their resource text, not by a literal, so the string table must be
// loaded before the first call. SetUp does that for the fixture; the temperature test does it for
// itself.
std::wstring Text(const wchar_t* key) {
    return GetStringByKey(key);
}

// Calibrations and units appear in the menu indented by four spaces, which sets them apart from
// headings and commands. The collecting test recognises them by the same prefix, so the two must
// change together.
std::wstring Listed(const std::wstring& name) {
    return L"    " + name;
}

bool Has(const Texts& texts, const wchar_t* key) {
    return std::find(texts.begin(), texts.end(), Text(key)) != texts.end();
}

// The user at one of the value-with-unit dialogs, played through its logic on a control store: the
// dialog as it opened, then the text typed, the unit row chosen (-1: left) and OK (when confirm).
struct SValuePlay {
    // Inputs come first: typed, row and confirm are set by the test before the menu entry is
    // chosen. The remaining fields are filled in while the dialog plays and are read afterwards.
    std::wstring typed;
    int32_t row = -1;
    bool confirm = true;
    SValueWithUnitRecord opened;
    std::wstring openedText;
    int32_t openedRow = -1;
    std::vector<std::string> names;

    // Works for a dialog class that has Initialize, OnValueChanged and OnOK. The returned function
    // holds this pointer, so the SValuePlay must outlive the StScriptDialogs it is given to; the
    // tests declare it first for that reason.
    template <class Dialog> DialogResponder Responder(int32_t editID, int32_t popupID) {
        return [this, editID, popupID](const std::string& name, std::any record) {
            names.push_back(name);
            // The cast demands exactly a pointer to SValueWithUnitRecord; a dialog opened with
            // another record type makes it throw std::bad_any_cast. The pointer refers to the
            // caller's record, so what OnOK writes there reaches the menu code.
            auto* edited = std::any_cast<SValueWithUnitRecord*>(record);
            // Copied before Initialize and OnOK can touch the record, so opened keeps the values
            // the menu code passed in.
            opened = *edited;
            // The store takes the place of a window. Both controls must exist before Initialize,
            // which fills them from the record.
            SPlatformDialog* store = OSNewDialogStore();
            OSAddControl(store, editID, EControlKind::kText);
            OSAddControl(store, popupID, EControlKind::kPopup);
            Dialog dlg;
            dlg.Initialize(store, edited);
            // Text and row are read between Initialize and the simulated typing; any later and
            // they would show the user's input instead of what the dialog opened with.
            openedText = OSControlState(store, editID)->text;
            openedRow = OSGetPopupIndex(store, popupID);
            OSSetControlText(store, editID, typed);
            // The dialog hears of the new text before the unit row moves and before OK, the order
            // in which a user would work.
            dlg.OnValueChanged();
            if (row >= 0)
                OSSetPopupIndex(store, popupID, row);
            // With confirm false the && stops before OnOK, which is how Cancel is played. A false
            // result therefore means either a cancel or an OK the dialog refused, as with the text
            // "1m".
            const bool ok = confirm && dlg.OnOK();
            OSDeleteDialogStore(store);
            return ok;
        };
    }
};

// Each test gets a fresh brain with one source and no sensors. Tests add sensors with AddSensor,
// take a snapshot of the menu with MenuFor and act on it with Choose, which looks an entry up by
// text and passes on its position.
class ChannelSensorMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The string table outlasts a single test, so it is loaded only when a known key cannot be
        // found yet.
        std::wstring text;
        if (!FindStringByKey(L"IDSX_SENSOR_MENU_START", text))
            OSInitResourceStrings();
        // The brain takes ownership; fSource is a borrowed pointer to the same object. The
        // downcast holds because the object added is a MenuSource.
        fSource = static_cast<MenuSource*>(fBrain.AddSource(std::make_unique<MenuSource>(&fBrain)));
        fSource->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"usb", GPortRef::kMakerVendorID, 1));
    }
    // Sensors go first and messages second, so that messages posted while sensors are being
    // deleted are dropped too and do not reach the next test.
    void TearDown() override {
        fBrain.DeleteAllSensors();
        DeleteAllPendingMessages();
    }
    // The first calibration of the record becomes the sensor's current one; a record without
    // calibrations gets a default one. The brain owns the sensor, so the returned pointer is good
    // until the sensors are deleted.
    GKDXSensor* AddSensor(SSensorRecord record, int32_t channel, MenuSource* source = nullptr) {
        source = source != nullptr ? source : fSource;
        const SCalibrationRecord first =
            record.m_Calibrations.empty() ? SCalibrationRecord() : record.m_Calibrations[0];
        return fBrain.AddSensor(std::make_unique<GKDXSensor>(record, source->GetID(), channel, first));
    }
    // A sensor with the optional features switched on and two calibrations in different units.
    // Volts comes first and is thus the current one after AddSensor.
    static SSensorRecord Record(const std::wstring& idName) {
        SSensorRecord record;
        record.m_IDName = idName;
        record.m_ShowSensorInfo = true;
        record.m_UserCalibrationSupported = true;
        record.m_ZeroSupported = true;
        record.m_ReverseSupported = true;
        record.m_Calibrations = {Calibration(L"Volts", L"V"), Calibration(L"Millivolts", L"mV")};
        return record;
    }
    struct Menu {
        Texts texts;
        std::vector<bool> enabled;
        std::vector<bool> checked;
        // False for an entry that is missing as well as for one that is disabled. A test that
        // expects a disabled entry has to check with Has that it is there.
        bool Enabled(const wchar_t* key) const {
            auto it = std::find(texts.begin(), texts.end(), Text(key));
            return it != texts.end() && enabled[size_t(it - texts.begin())];
        }
    };
    // The three lists run in parallel: index i describes one entry in each. The sizes are checked
    // with EXPECT because ASSERT returns without a value and cannot be used in a function that
    // returns a Menu.
    Menu MenuFor(int32_t channel) {
        Menu menu;
        GChannelSensorMenu::GetCalibrationMenuForChannel(fSource->GetID(), channel, &menu.texts,
                                                         &menu.enabled, &menu.checked);
        EXPECT_EQ(menu.texts.size(), menu.enabled.size());
        EXPECT_EQ(menu.texts.size(), menu.checked.size());
        return menu;
    }
    // Takes the first entry with this text. A missing entry fails the test but ASSERT leaves just
    // this function, so the caller carries on with nothing chosen.
    void Choose(int32_t channel, const Menu& menu, const std::wstring& text) {
        auto it = std::find(menu.texts.begin(), menu.texts.end(), text);
        ASSERT_NE(it, menu.texts.end()) << "no entry " << std::string(text.begin(), text.end());
        GChannelSensorMenu::DoActionFromCalibrationMenu(fSource->GetID(), channel, menu.texts,
                                                        int32_t(it - menu.texts.begin()));
    }

    // Declared ahead of fBrain, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse, so the application outlives the brain.
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    MenuSource* fSource = nullptr;
};

} // namespace

TEST_F(ChannelSensorMenu, ChooseAndRemoveFollowTheChannel) {
    AddSensor(Record(L"Volt"), 2);
    fSource->builtIn = 3;
    AddSensor(Record(L"Built"), 3);
    // Channel 1 is empty, so there is something to choose but nothing to remove. Channel 2 has a
    // sensor that can be replaced or removed. Channel 3 also has a sensor, but it is built in and
    // offers neither.
    struct Case {
        int32_t channel;
        bool choose;
        bool remove;
    } cases[] = {{1, true, false}, {2, true, true}, {3, false, false}};
    for (const Case& c : cases) {
        const Menu menu = MenuFor(c.channel);
        EXPECT_EQ(Has(menu.texts, L"IDSX_SENSOR_MENU_CHOOSE_SENSOR"), c.choose) << "channel " << c.channel;
        EXPECT_EQ(Has(menu.texts, L"IDSX_SENSOR_MENU_REMOVE_SENSOR"), c.remove) << "channel " << c.channel;
    }
}

TEST_F(ChannelSensorMenu, NoSeparatorStartsEndsOrFollowsAnother) {
    const std::wstring separator = Text(L"IDSX_MENU_SEPARATOR");
    // Channel 3 is not among the cases: its menu is expected to be empty and is checked at the end
    // of the test.
    struct Case {
        const char* what;
        int32_t channel;
    } cases[] = {{"empty channel", 1}, {"sensor", 2}};
    AddSensor(Record(L"Volt"), 2);
    fSource->builtIn = 3;
    SSensorRecord bare = Record(L"Bare");
    bare.m_Calibrations.clear();
    AddSensor(bare, 3);
    for (const Case& c : cases) {
        const Menu menu = MenuFor(c.channel);
        // Must be an ASSERT, since front and back on an empty vector are undefined.
        ASSERT_FALSE(menu.texts.empty()) << c.what;
        EXPECT_NE(menu.texts.front(), separator) << c.what;
        EXPECT_NE(menu.texts.back(), separator) << c.what;
        for (size_t i = 1; i < menu.texts.size(); ++i)
            EXPECT_FALSE(menu.texts[i] == separator && menu.texts[i - 1] == separator)
                << c.what << " at " << i;
    }
    // The entries between the second and third separators all drop out for a plain sensor: both
    // separators go, and the reverse entry runs straight into the calibrations heading.
    const Menu sensor = MenuFor(2);
    const auto reverse =
        std::find(sensor.texts.begin(), sensor.texts.end(), Text(L"IDSX_SENSOR_MENU_REVERSE"));
    ASSERT_NE(reverse, sensor.texts.end());
    // Guards the dereference below in case the reverse entry comes last.
    ASSERT_NE(reverse + 1, sensor.texts.end());
    EXPECT_EQ(*(reverse + 1), Text(L"IDSX_SENSOR_MENU_CURRENT_CALIBRATIONS"));
    // A built-in channel whose sensor has no calibrations has only separators left: no entry at all.
    EXPECT_TRUE(MenuFor(3).texts.empty());
}

TEST_F(ChannelSensorMenu, CollectingDisablesWhatWouldDisturbTheRun) {
    SSensorRecord rms = Record(L"RMS");
    // Two auto IDs with a label each give the sensor ranges to switch between, so that the range
    // entry is there to be found disabled.
    rms.m_NumAutoIDs = 2;
    rms.m_SwitchLabels = {L"Low", L"High"};
    GKDXSensor* sensor = AddSensor(rms, 1);
    sensor->SetReverse(true);
    sensor->SetResetOnCollect(true);
    // Collecting is on just while the menu is built. The checks below read the snapshot, and the
    // idle menu further down is built with collecting off again.
    fBrain.SetCollecting(true);
    const Menu menu = MenuFor(1);
    fBrain.SetCollecting(false);
    for (const wchar_t* key :
         {L"IDSX_SENSOR_MENU_CALIBRATE", L"IDSX_SENSOR_MENU_REVERSE", L"IDSX_SENSOR_MENU_ZERO",
          L"IDSX_SENSOR_MENU_RMS_SET_X4", L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"}) {
        ASSERT_TRUE(Has(menu.texts, key)) << std::wstring(key).size();
        EXPECT_FALSE(menu.Enabled(key));
    }
    EXPECT_TRUE(menu.Enabled(L"IDSX_SENSOR_MENU_RESET_ON_COLLECT"));
    EXPECT_TRUE(menu.Enabled(L"IDSX_SENSOR_MENU_REMOVE_SENSOR"));
    for (size_t i = 0; i < menu.texts.size(); ++i)
        if (menu.texts[i].rfind(L"    ", 0) == 0)
            EXPECT_FALSE(menu.enabled[i]) << "listed calibration " << i;

    // Marks: reverse and reset-on-collect carry the sensor's flags; the current calibration is marked.
    const Menu idle = MenuFor(1);
    EXPECT_TRUE(idle.Enabled(L"IDSX_SENSOR_MENU_CALIBRATE"));
    // Gives the check mark of the entry with this text; a text that is not in the menu counts as
    // unmarked.
    auto mark = [&](const std::wstring& text) {
        auto it = std::find(idle.texts.begin(), idle.texts.end(), text);
        return it != idle.texts.end() && idle.checked[size_t(it - idle.texts.begin())];
    };
    EXPECT_TRUE(mark(Text(L"IDSX_SENSOR_MENU_REVERSE")));
    EXPECT_TRUE(mark(Text(L"IDSX_SENSOR_MENU_RESET_ON_COLLECT")));
    EXPECT_TRUE(mark(Listed(L"Volts")));
    EXPECT_FALSE(mark(Listed(L"Millivolts")));
}

TEST_F(ChannelSensorMenu, OffsetIsKeptInMeters) {
    // Each sensor starts at 0.6096 m. With a calibration in feet the dialog opens with 0.6096 /
    // 0.3048 = 2, and typing 1 stores 1 x 0.3048 = 0.3048 m. With metres the value passes through
    // unchanged, negative ones included. The unit passed to the dialog is 0 for feet and 1 for
    // metres.
    struct Case {
        const wchar_t* unitsKey;
        const wchar_t* typed;
        int32_t openedUnit;
        const wchar_t* openedText;
        double stored;
    } cases[] = {
        {L"IDSX_SENSORMAP_UNITS_FEET", L"1", 0, L"2", 0.3048},
        {L"IDSX_SENSORMAP_UNITS_METERS", L"1", 1, L"0.6096", 1.0},
        {L"IDSX_SENSORMAP_UNITS_METERS", L"-0.25", 1, L"0.6096", -0.25},
        {L"IDSX_SENSORMAP_UNITS_METERS", L"1m", 1, L"0.6096", 0.6096}, // no number: OK refused
    };
    // Each case puts its sensor on a channel of its own, so no case sees the offset left by
    // another. The cancel check relies on this too: channel 1 still holds the 0.3048 from the
    // first case.
    int32_t channel = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SSensorRecord md = Record(L"MDX");
        md.m_UserOffsetSupported = true;
        // The unit comes from the string table, so it is the same text that the program uses for
        // feet or metres.
        md.m_Calibrations = {Calibration(L"Dist", Text(c.unitsKey))};
        GKDXSensor* sensor = AddSensor(md, channel);
        sensor->SetChannelOffset(0.6096);
        SValuePlay user;
        user.typed = c.typed;
        StScriptDialogs dialogs(
            user.Responder<GSetOffsetDlg>(GSetOffsetDlg::kOffsetEdit, GSetOffsetDlg::kUnitsLabel));
        Choose(channel, MenuFor(channel), Text(L"IDSX_SENSOR_MENU_MD_SET_OFFSET"));
        EXPECT_EQ(user.names, std::vector<std::string>{"OSSetOffsetDialog"});
        EXPECT_EQ(user.opened.m_unit, c.openedUnit);
        EXPECT_EQ(user.openedText, c.openedText);
        // Compared with a tolerance of a few units in the last place, since the feet case goes
        // through a multiplication.
        EXPECT_DOUBLE_EQ(sensor->GetChannelOffset(), c.stored);
        ++channel;
    }
    // Cancel changes nothing.
    GKDXSensor* sensor = fBrain.GetSensorForChannelIndex(fSource->GetID(), 1);
    SValuePlay cancel;
    cancel.typed = L"3";
    cancel.confirm = false;
    StScriptDialogs dialogs(
        cancel.Responder<GSetOffsetDlg>(GSetOffsetDlg::kOffsetEdit, GSetOffsetDlg::kUnitsLabel));
    Choose(1, MenuFor(1), Text(L"IDSX_SENSOR_MENU_MD_SET_OFFSET"));
    EXPECT_DOUBLE_EQ(sensor->GetChannelOffset(), 0.3048);
}

TEST_F(ChannelSensorMenu, CurrentRangeOrHeadingChangesNothing) {
    SSensorRecord ranged = Record(L"Ranged");
    // Range i has the auto ID m_BaseAutoID + i, here 30 for Low and 31 for High. AddSensor makes
    // Low V current, so Low is the range that the dialog preselects.
    ranged.m_BaseAutoID = 30;
    ranged.m_NumAutoIDs = 2;
    ranged.m_SwitchLabels = {L"Low", L"High"};
    ranged.m_Calibrations = {Calibration(L"Low V", L"V", 30), Calibration(L"High V", L"V", 31)};
    GKDXSensor* sensor = AddSensor(ranged, 1);
    const std::wstring before = sensor->GetCalibrationIDName();

    std::vector<std::wstring> offered;
    StScriptDialogs keep([&](const std::string&, std::any record) {
        auto* options = std::any_cast<SSelectNamesDlgOptions*>(record);
        offered = options->m_names;
        return true; // OK with the preselected range
    });
    // One snapshot serves both choices, as neither is expected to alter the sensor and shift the
    // entries.
    const Menu menu = MenuFor(1);
    Choose(1, menu, Text(L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"));
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"Low", L"High"}));
    Choose(1, menu, Text(L"IDSX_SENSOR_MENU_CURRENT_CALIBRATIONS"));
    EXPECT_EQ(sensor->GetCalibrationIDName(), before);
}

TEST_F(ChannelSensorMenu, GoneSourceOrPositionPastTheListDoesNothing) {
    GKDXSensor* sensor = AddSensor(Record(L"Volt"), 1);
    const Menu menu = MenuFor(1);
    TraceCapture traces;
    // The size of the list is one past its last entry and -1 lies before the first. The third call
    // uses the valid position 0, so there it is the unknown source ID that must stop the action.
    GChannelSensorMenu::DoActionFromCalibrationMenu(fSource->GetID(), 1, menu.texts,
                                                    int32_t(menu.texts.size()));
    GChannelSensorMenu::DoActionFromCalibrationMenu(fSource->GetID(), 1, menu.texts, -1);
    GChannelSensorMenu::DoActionFromCalibrationMenu(fSource->GetID() + 1000, 1, menu.texts, 0);
    EXPECT_FALSE(sensor->GetReverse());
    // Filled beforehand with one entry in each list, to show that the lists are emptied for an
    // unknown source and not merely left as they were.
    Menu gone;
    gone.texts = {L"x"};
    gone.enabled = {true};
    gone.checked = {true};
    GChannelSensorMenu::GetCalibrationMenuForChannel(fSource->GetID() + 1000, 1, &gone.texts, &gone.enabled,
                                                     &gone.checked);
    EXPECT_TRUE(gone.texts.empty() && gone.enabled.empty() && gone.checked.empty());
}

TEST_F(ChannelSensorMenu, OtherRangeSwitchesToItsCalibrationInTheSameUnits) {
    SSensorRecord ranged = Record(L"Ranged");
    ranged.m_BaseAutoID = 30;
    ranged.m_NumAutoIDs = 2;
    ranged.m_SwitchLabels = {L"Low", L"High"};
    // Two calibrations carry auto ID 31. The sensor is in V when range 1 is chosen, giving 30 + 1
    // = 31, so High V must win although High mV stands before it in the list.
    ranged.m_Calibrations = {Calibration(L"Low V", L"V", 30), Calibration(L"High mV", L"mV", 31),
                             Calibration(L"High V", L"V", 31)};
    GKDXSensor* sensor = AddSensor(ranged, 1);
    StScriptDialogs high([&](const std::string&, std::any record) {
        std::any_cast<SSelectNamesDlgOptions*>(record)->m_chosen = {1};
        return true;
    });
    Choose(1, MenuFor(1), Text(L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"));
    EXPECT_EQ(sensor->GetCalibrationIDName(), L"High V");
}

TEST_F(ChannelSensorMenu, AUnitOnTheWavelengthChannelSwitchesEverySensorOfItsSource) {
    // One calibration in A plus conversions from A to B and to C, so the menu has units to list.
    auto withUnits = [](const std::wstring& idName) {
        SSensorRecord record = Record(idName);
        record.m_Calibrations = {Calibration(L"Abs", L"A")};
        for (const wchar_t* to : {L"B", L"C"}) {
            SUnitConversion conversion;
            conversion.m_fromUnits = L"A";
            conversion.m_toUnits = to;
            record.m_UnitConversions.push_back(conversion);
        }
        return record;
    };
    // A second source in the same brain. Its sensor sits on channel 1 and is also named OO_WAVE,
    // so if it stays in A, the switch is bound to the source and not to the channel number or the
    // name.
    auto* other = static_cast<MenuSource*>(fBrain.AddSource(std::make_unique<MenuSource>(&fBrain)));
    // The ID name of the sensor whose menu is used decides how far the change goes. From OO_WAVE
    // the neighbour on channel 2 follows to B; from Plain the chosen sensor changes alone.
    struct Case {
        const wchar_t* idName;
        bool neighbourSwitches;
    } cases[] = {{L"OO_WAVE", true}, {L"Plain", false}};
    for (const Case& c : cases) {
        // Frees the channels and brings the next round's sensors back to unit A. The pointers of
        // the previous round are dead from here on, which is why they are declared inside the
        // loop.
        fBrain.DeleteAllSensors();
        GKDXSensor* chosen = AddSensor(withUnits(c.idName), 1);
        GKDXSensor* neighbour = AddSensor(withUnits(L"Plain"), 2);
        GKDXSensor* elsewhere = AddSensor(withUnits(L"OO_WAVE"), 1, other);
        const Menu menu = MenuFor(1);
        ASSERT_TRUE(Has(menu.texts, L"IDSX_SENSOR_MENU_CURRENT_UNITS"));
        Choose(1, menu, Listed(L"B"));
        EXPECT_EQ(chosen->GetUnits(), L"B") << c.idName;
        EXPECT_EQ(neighbour->GetUnits(), c.neighbourSwitches ? L"B" : L"A") << c.idName;
        EXPECT_EQ(elsewhere->GetUnits(), L"A") << c.idName;
    }
}

TEST_F(ChannelSensorMenu, AListedCalibrationBecomesTheCurrentOne) {
    GKDXSensor* sensor = AddSensor(Record(L"Volt"), 1);
    Choose(1, MenuFor(1), Listed(L"Millivolts"));
    EXPECT_EQ(sensor->GetCalibrationIDName(), L"Millivolts");
    // The menu is built anew because the earlier one is a snapshot with the mark still on Volts.
    const Menu after = MenuFor(1);
    const auto it = std::find(after.texts.begin(), after.texts.end(), Listed(L"Millivolts"));
    ASSERT_NE(it, after.texts.end());
    EXPECT_TRUE(after.checked[size_t(it - after.texts.begin())]);
}

TEST_F(ChannelSensorMenu, CountingIntervalIsStoredOnlyWhenConfirmed) {
    SSensorRecord counter = Record(L"Counter");
    counter.m_SensorType = 10;
    AddSensor(counter, 1);
    // A reference into the brain's own record, so the checks in the loop see what the menu action
    // stored.
    GCollectionRecord& settings = fBrain.GetCollectionRecord();
    settings.m_radiationInterval = 5.0;
    settings.m_radiationIntervalTimeUnit = 1;
    // The order matters: the settings carry over from case to case, and each round expects the
    // dialog to open with 5 and row 1. The cancel, the zero and the malformed "2x" leave them
    // alone; the accepted 2 with row 2 changes them and so has to come last.
    struct Case {
        bool confirm;
        const wchar_t* typed;
        int32_t row;
        double storedInterval;
        int32_t storedUnit;
    } cases[] = {
        {false, L"2", 2, 5.0, 1}, {true, L"0", 2, 5.0, 1}, {true, L"2x", 2, 5.0, 1}, {true, L"2", 2, 2.0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SValuePlay user;
        user.typed = c.typed;
        user.row = c.row;
        user.confirm = c.confirm;
        StScriptDialogs dialogs(user.Responder<GSetRadiationIntervalDlg>(
            GSetRadiationIntervalDlg::kIntervalEdit, GSetRadiationIntervalDlg::kUnitsPopup));
        Choose(1, MenuFor(1), Text(L"IDSX_SENSOR_MENU_RADIATION_INTERVAL"));
        EXPECT_EQ(user.names, std::vector<std::string>{"OSSetRadiationIntervalDialog"});
        EXPECT_EQ(user.openedText, L"5");
        EXPECT_EQ(user.openedRow, 1);
        EXPECT_EQ(settings.m_radiationInterval, c.storedInterval);
        EXPECT_EQ(settings.m_radiationIntervalTimeUnit, c.storedUnit);
    }
}

// The air temperature lives in the application's preferences.
TEST(ChannelSensorMenuTemperature, ConfirmedTemperatureAndUnitsAreKept) {
    std::wstring text;
    if (!FindStringByKey(L"IDSX_SENSOR_MENU_START", text))
        OSInitResourceStrings();
    // Declared before the brain, which points to it, so that it is destroyed after it.
    GApplicationBrain application{nullptr};
    GKDXBrain brain{&application};
    auto* source = static_cast<MenuSource*>(brain.AddSource(std::make_unique<MenuSource>(&brain)));
    SSensorRecord md;
    md.m_IDName = L"MD";
    md.m_Calibrations = {Calibration(L"Distance", L"m")};
    brain.AddSensor(std::make_unique<GKDXSensor>(md, source->GetID(), 1, md.m_Calibrations[0]));
    GPreferences* preferences = application.GetPreferences();
    ASSERT_NE(preferences, nullptr);
    preferences->m_temperature = 20.0;
    preferences->m_nTemperatureUnits = 0;

    Texts texts;
    std::vector<bool> enabled, checked;
    GChannelSensorMenu::GetCalibrationMenuForChannel(source->GetID(), 1, &texts, &enabled, &checked);
    const auto entry = std::find(texts.begin(), texts.end(), Text(L"IDSX_SENSOR_MENU_MD_SET_TEMP"));
    ASSERT_NE(entry, texts.end());
    // Found once and reused for each case, together with the same list of texts.
    const int32_t position = int32_t(entry - texts.begin());
    // As with the counting interval, the accepted case comes last because each round expects to
    // open with 20 and row 0. Cancel, -273 in row 0 and 0 in row 2 leave the preferences
    // untouched. The accepted 68 is stored as typed along with row 1, not converted to the earlier
    // unit.
    struct Case {
        bool confirm;
        const wchar_t* typed;
        int32_t row;
        double temperature;
        int32_t units;
    } cases[] = {{false, L"68", 1, 20.0, 0},
                 {true, L"-273", 0, 20.0, 0},
                 {true, L"0", 2, 20.0, 0},
                 {true, L"68", 1, 68.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SValuePlay user;
        user.typed = c.typed;
        user.row = c.row;
        user.confirm = c.confirm;
        StScriptDialogs dialogs(user.Responder<GSetTemperatureDlg>(GSetTemperatureDlg::kTemperatureEdit,
                                                                   GSetTemperatureDlg::kUnitsPopup));
        GChannelSensorMenu::DoActionFromCalibrationMenu(source->GetID(), 1, texts, position);
        EXPECT_EQ(user.names, std::vector<std::string>{"OSSetTemperatureDialog"});
        EXPECT_EQ(user.openedText, L"20");
        EXPECT_EQ(user.openedRow, 0);
        EXPECT_EQ(preferences->m_temperature, c.temperature);
        EXPECT_EQ(preferences->m_nTemperatureUnits, c.units);
    }
    // Does by hand what the fixture's TearDown does, while the brain and the application still
    // exist.
    brain.DeleteAllSensors();
    DeleteAllPendingMessages();
}
