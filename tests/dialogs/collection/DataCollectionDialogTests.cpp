// The data-collection dialog's logic, its triggering page and the keep-the-latest-run question over
// the in-memory control store, with the application's brain holding the sensors that can trigger
// and its document holding the constants: where a refused OK points, what the triggering page
// enables, proposes and reads back, a trigger sensor unplugged while the page is open, and the
// constants editor run from the page.

#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GTypedField.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "dialogs/collection/GCollectWarningDlg.h"
#include "dialogs/collection/GDataCollectFullSpectrumPanel.h"
#include "dialogs/collection/GDataCollectTrigPanel.h"
#include "dialogs/collection/GDataCollectionDialog.h"
#include "dialogs/collection/GDataCollectionDigitalPanel.h"
#include "dialogs/collection/GDataCollectionTimePanel.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>

namespace {

using D = GDataCollectionDialog;
using T = GDataCollectTrigPanel;

// The triggering record keeps its source ID signed, so the tests cast these unsigned IDs to
// int32_t when they store or compare them.
constexpr uint32_t kFirstSourceID = 501;
constexpr uint32_t kSecondSourceID = 502;

// Shared ground of all the tests below: an in-memory dialog store filled with the control ids the
// dialog and its pages use, plus a real application object that supplies the brain and the
// document. A test adds what it needs on top, such as sensors, constants or the caption controls
// that are not in the lists here.
class DataCollectionDialog : public ::testing::Test {
protected:
    DataCollectionDialog() : fDialog(OSNewDialogStore()) {
        // Check boxes and radio buttons share one kind here, so the tests read both through the
        // checked flag.
        for (int32_t id : {T::kEnabledCheck, T::kKeyboardRadio, T::kSensorRadio, T::kIncreasingRadio,
                           T::kDecreasingRadio, T::kManualRadio, T::kConstantRadio})
            OSAddControl(fDialog, id, EControlKind::kTriState);
        for (int32_t id : {T::kSensorPopup, T::kConstantPopup})
            OSAddControl(fDialog, id, EControlKind::kPopup);
        // Static texts and edit fields are both plain text controls in the store. Naming the
        // element type lets ids from the two classes sit in one list as int32_t.
        for (int32_t id : std::initializer_list<int32_t>{
                 T::kWarningText, T::kStartWhenText, T::kIsText, T::kAcrossText, T::kValueEdit, T::kUnitsText,
                 T::kCollectText, T::kPretriggerEdit, T::kPointsBeforeText, T::kPretriggerNote,
                 D::kLengthEdit, D::kSamplesPerUnitEdit, D::kUnitsPerSampleEdit, D::kEWEFirstNameEdit,
                 D::kEWESecondNameEdit, D::kEWEThirdNameEdit, D::kSelectedEventsNameEdit,
                 D::kDigitalEventCountEdit})
            OSAddControl(fDialog, id, EControlKind::kText);
        // The OK button needs a control of its own because the dialog's Initialize sets its
        // enabled state from whether the brain is collecting.
        OSAddControl(fDialog, D::kOKButton, EControlKind::kButton);
        // The time page's fields as the window shows them for a new record (its panel fills them there).
        OSSetControlText(fDialog, D::kLengthEdit, L"10");
        // The two rate fields are reciprocals, so 1 sample per unit goes with 1 unit per sample,
        // just as 20 goes with 0.05 in the refusal test. Change them as a pair.
        OSSetControlText(fDialog, D::kSamplesPerUnitEdit, L"1");
        OSSetControlText(fDialog, D::kUnitsPerSampleEdit, L"1");
        // And the triggering page's (its panel fills them there).
        OSSetControlText(fDialog, T::kPretriggerEdit, L"0");
        // Both triggering fields start as readable numbers, so a test that calls OnOK without
        // building a triggering panel is not refused over their text.
        OSSetControlText(fDialog, T::kValueEdit, L"0");
        // Whatever is already queued is delivered before the test body starts, so it cannot arrive
        // in the middle of a test and change what is measured.
        DeliverAllPendingMessages();
        fBrain = fApp.GetKDXBrainObject();
    }
    // The body runs before the members are destroyed, so the application and its brain still exist
    // while the sensors go. The queue is emptied last, which also drops messages posted by the two
    // steps before it and keeps them from reaching the next test.
    ~DataCollectionDialog() override {
        if (fBrain != nullptr)
            fBrain->DeleteAllSensors();
        OSDeleteDialogStore(fDialog);
        DeleteAllPendingMessages();
    }
    // Gives a live reference into the store, which lets a test both read a state and set it, as
    // the OK button test does with enabled. The id must have been added first, since the pointer
    // is dereferenced as it comes.
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    std::wstring Text(int32_t id) { return Control(id).text; }

    // An analog sensor (one that can trigger) showing the units over the range.
    void AddSensor(const std::wstring& name, const std::wstring& units, double yMin, double yMax,
                   uint32_t sourceID, int32_t channel) {
        // The same calibration goes into the sensor's record and to its constructor. Its units are
        // what the triggering page shows beside the value, and its range gives the proposed value:
        // 0 to 50 proposes 25.
        SCalibrationRecord calibration;
        calibration.m_IDName = L"C";
        calibration.m_PrettyUnits = units;
        calibration.m_YMin = yMin;
        calibration.m_YMax = yMax;
        SSensorRecord record;
        record.m_IDName = name;
        record.m_LocalName = name;
        record.m_Calibrations = {calibration};
        // The brain takes ownership of the sensor. Tests unplug sensors through DeleteAllSensors
        // and keep no pointer to them.
        fBrain->AddSensor(std::make_unique<GKDXSensor>(record, sourceID, channel, calibration));
    }
    // The order matters: the popup lists sensors as they were added, so Temperature is row 0 and
    // Pressure row 1, and the tests select and check by those rows.
    void AddTwoSensors() {
        AddSensor(L"Temperature", L"°C", 0, 50, kFirstSourceID, 1);
        AddSensor(L"Pressure", L"kPa", 80, 120, kSecondSourceID, 2);
    }
    // A time-based record triggered by the pressure sensor.
    void TriggerOnPressure(GCollectionRecord& record, double value) {
        // Writes just the mode and the triggering fields named here. The trigger type and the use
        // of a constant stay as the record had them. The sensor itself need not exist: several
        // tests call this with no sensor added, to get a record that names one that is not there.
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_bTriggerEnabled = true;
        // This flag belongs to the keyboard start: with it false the page shows the sensor radio
        // checked, and reading back an unchecked keyboard radio gives false.
        record.m_bKDXFastStart = false;
        record.m_triggerRecord.m_triggerSourceID = static_cast<int32_t>(kSecondSourceID);
        // Source and channel together must match the second sensor of AddTwoSensors, or the page
        // falls back to the first sensor and proposes that one's middle value.
        record.m_triggerRecord.m_triggerChannel = 2;
        record.m_triggerRecord.m_triggerValue = value;
        record.m_triggerRecord.m_preTriggerData = 0;
    }
    // The document's constants: g (2 places) and k (3 places), or none.
    void SetConstants(bool any) {
        // The whole list is replaced, so passing false also clears constants set earlier in the
        // same test.
        SMathConstantList constants;
        if (any) {
            constants.resize(2);
            constants[0].name = L"g";
            constants[0].value = 9.8;
            constants[0].numPlaces = 2;
            constants[1].name = L"k";
            constants[1].value = 3.0;
        }
        fApp.GetDocument()->SetMathConstants(constants);
    }
    bool Enabled(int32_t id) { return Control(id).enabled; }

    // Declared first, so it is built before the dialog store and destroyed after the other
    // members. fBrain is borrowed from it and must not be deleted.
    GApplicationBrain fApp;
    GKDXBrain* fBrain = nullptr;
    SPlatformDialog* fDialog;
    // Plays the caller's record. A dialog initialized on it edits a working copy and writes back
    // on an accepted OK, while a panel initialized directly on it writes into it at once, so which
    // pointer a test hands over decides what it can check.
    GCollectionRecord fRecord;
};

} // namespace

// The cases spoil the working copy rather than the caller's record, after Initialize has made that
// copy. The expected page and focused control then show which of the checks refused, and the
// unchanged caller's record shows that nothing was handed back.
TEST_F(DataCollectionDialog, RefusedOKShowsTheProblemsPageAndControl) {
    struct Case {
        const char* what;
        std::function<void(GCollectionRecord&)> spoil;
        int32_t page;
        int32_t focus;
    };
    // Builds a spoiler for the events-with-entry mode: it fills count columns with the valid names
    // Name 0, Name 1 and so on, then overwrites the name at index. For example, ewe(2, 1, "Name
    // 0") leaves two columns that are both called Name 0.
    auto ewe = [](uint32_t count, uint32_t index, const wchar_t* name) {
        // The returned lambda runs after this call has ended, so it must capture by value.
        // References to count, index and name would dangle by then.
        return [=](GCollectionRecord& r) {
            r.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
            r.m_numEWEColumns = count;
            for (uint32_t i = 0; i < count; ++i)
                r.SetEWEColumnHeader(i, {L"Name " + std::to_wstring(i), L"N", L""});
            // The header is read back and stored again, so the name changes while the other two
            // parts keep their valid texts.
            SColumnHeader header = r.GetEWEColumnHeader(index);
            header.m_name = name;
            r.SetEWEColumnHeader(index, header);
        };
    };
    const Case cases[] = {
        {"result 1: pretrigger", [](GCollectionRecord& r) { r.m_triggerRecord.m_preTriggerData = 500; },
         D::kTriggerPage, T::kPretriggerEdit},
        {"result 2: trigger value",
         [](GCollectionRecord& r) {
             // The value field still reads 0 at this point, a readable number, so the refusal here
             // comes from the NaN in the record and not from the text.
             r.m_triggerRecord.m_triggerValue = std::numeric_limits<double>::quiet_NaN();
         },
         D::kTriggerPage, T::kValueEdit},
        {"result 3: constant",
         [](GCollectionRecord& r) {
             // A constant is chosen as the source but has no name, so the focus goes to the popup
             // where one can be picked and not to the value field.
             r.m_triggerRecord.m_bUseConstant = true;
             r.m_triggerRecord.m_constantName.clear();
         },
         D::kTriggerPage, T::kConstantPopup},
        {"result 4: first entry name", ewe(1, 0, L""), D::kModePage, D::kEWEFirstNameEdit},
        {"result 5: second entry name", ewe(2, 1, L"a\"b"), D::kModePage, D::kEWESecondNameEdit},
        {"result 6: third entry name", ewe(3, 2, L""), D::kModePage, D::kEWEThirdNameEdit},
        {"result 7: first name taken by the latest run",
         [&](GCollectionRecord& r) {
             // The clash needs a column with this name in the latest run, so the spoiler creates
             // it in the brain. It stays there for the cases that follow, which is harmless
             // because they use names of the form Name 0.
             ewe(1, 0, L"Taken")(r);
             fBrain->FindOrCreateLatestDataSet()->AddNewColumn(L"Taken", L"t", L"", false, true);
         },
         D::kModePage, D::kEWEFirstNameEdit},
        {"result 8: second name repeats the first", ewe(2, 1, L"Name 0"), D::kModePage,
         D::kEWESecondNameEdit},
        {"result 9: third name repeats the first", ewe(3, 2, L"Name 0"), D::kModePage, D::kEWEThirdNameEdit},
        {"result 10: selected events name",
         [](GCollectionRecord& r) {
             r.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
             r.m_bSelectedEventUseTime = false;
             r.m_selectedEventHeader.m_name.clear();
         },
         D::kModePage, D::kSelectedEventsNameEdit},
        {"result 11: no time between samples", [](GCollectionRecord& r) { r.m_deltaT = 0; }, D::kModePage,
         D::kSamplesPerUnitEdit},
        {"result 12: length", [](GCollectionRecord& r) { r.m_maxDuration = -1; }, D::kModePage,
         D::kLengthEdit},
        {"result 13: digital events",
         [](GCollectionRecord& r) {
             // The count is checked together with this flag, which makes the collection end after
             // a number of events. Zero events would then be the end condition.
             r.m_collectionMode = GCollectionRecord::kModeDigitalEvents;
             r.m_bEndDigitalAfterNum = true;
             r.m_numDigitalEvents = 0;
         },
         D::kModePage, D::kDigitalEventCountEdit},
    };
    // The dialog store is shared by all the cases, while the record and the dialog are new for
    // each, so the page, the focus and the rate texts have to be judged against what this round
    // set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fRecord = GCollectionRecord();
        TriggerOnPressure(fRecord, 100);
        const GCollectionRecord before = fRecord;
        D dlg;
        dlg.Initialize(fDialog, &fRecord);
        c.spoil(dlg.GetWorkingRecord());
        // Starts on the page that is not expected, so finding c.page in front afterwards proves
        // that OnOK switched to it.
        OSSetActivePageIndex(fDialog, c.page == D::kModePage ? D::kTriggerPage : D::kModePage);
        // The values 20 and 0.05 are a matching pair that differs from the default 1 and 1. That
        // makes it visible whether OnOK reset the rate fields or left them alone.
        OSSetControlText(fDialog, D::kSamplesPerUnitEdit, L"20");
        OSSetControlText(fDialog, D::kUnitsPerSampleEdit, L"0.05");
        StScriptMessageBoxes boxes;
        EXPECT_FALSE(dlg.OnOK());
        EXPECT_FALSE(boxes.Requests().empty());
        EXPECT_EQ(OSGetActivePageIndex(fDialog), c.page);
        EXPECT_EQ(OSFocusedControl(fDialog), c.focus);
        EXPECT_TRUE(fRecord.Equals(before));
        // The refused zero period is the one case that focuses this field, and there both rate
        // fields go back to 1. In the other cases the typed texts must survive the refusal.
        const bool rateReset = c.focus == D::kSamplesPerUnitEdit;
        EXPECT_EQ(Text(D::kSamplesPerUnitEdit), rateReset ? L"1" : L"20");
        EXPECT_EQ(Text(D::kUnitsPerSampleEdit), rateReset ? L"1" : L"0.05");
        if (rateReset) // the copy keeps the refused value until the time page is read again
            EXPECT_EQ(dlg.GetWorkingRecord().m_deltaT, 0.0);
    }
}

// The front end reads the time page before every OK; a refused time between samples stays in its
// field as typed, and a period the record holds but no field takes gives way to the one shown.
TEST_F(DataCollectionDialog, AfterARefusedRateTheNextOKTakesThePeriodShown) {
    fRecord = GCollectionRecord();
    fRecord.m_collectionMode = GCollectionRecord::kModeTime;
    fRecord.m_timeUnit = 1;
    D dlg;
    dlg.Initialize(fDialog, &fRecord);
    GDataCollectionTimePanel time;
    // The panel is bound to the dialog's working record, not to fRecord, so what it reads is what
    // OnOK checks and later copies to the caller.
    time.Initialize(fDialog, &dlg.GetWorkingRecord());
    OSSetControlText(fDialog, D::kLengthEdit, L"10");
    // A negative period typed stays as typed, leaves the record and is refused on its field.
    const double period = dlg.GetWorkingRecord().m_deltaT;
    // Setting the text does not stand for typing by itself: the change handler is called next, as
    // it is after each edit in these tests. The handler must leave both the text and the period
    // already in the record untouched.
    OSSetControlText(fDialog, D::kUnitsPerSampleEdit, L"-5");
    time.OnDeltaTChanged();
    ASSERT_EQ(Text(D::kUnitsPerSampleEdit), L"-5");
    ASSERT_EQ(dlg.GetWorkingRecord().m_deltaT, period);
    StScriptMessageBoxes boxes;
    // Reading the page again must not turn the refused text into something acceptable, for
    // instance by rewriting the field from the record.
    time.GetControls();
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(Text(D::kUnitsPerSampleEdit), L"-5");
    EXPECT_EQ(OSFocusedControl(fDialog), D::kUnitsPerSampleEdit);
    // A record holding a period no field takes (an older document's) takes the period shown.
    dlg.GetWorkingRecord().m_deltaT = -5.0;
    // The two fields are given a matching pair, 5 seconds per sample and 1 / 5 = 0.2 samples per
    // second. With a length of 10 seconds that period fits into the run, so nothing else stands in
    // the way of OK.
    OSSetControlText(fDialog, D::kUnitsPerSampleEdit, L"5");
    OSSetControlText(fDialog, D::kSamplesPerUnitEdit, L"0.2");
    time.GetControls();
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(fRecord.m_deltaT, 5.0);
    EXPECT_EQ(fRecord.m_maxDuration, 10.0);
}

TEST_F(DataCollectionDialog, AcceptedOKHandsTheWholeCopyBack) {
    D dlg;
    dlg.Initialize(fDialog, &fRecord);
    // A reference, not a copy: the edits below go into the dialog's own record, and after OK the
    // same reference serves as the expected value.
    GCollectionRecord& working = dlg.GetWorkingRecord();
    working.SetMaxDuration(30);
    working.m_timeUnit = 2;
    TriggerOnPressure(working, 97.5);
    working.m_triggerRecord.m_triggerType = GTriggerRecord::kDecreasing;
    working.m_triggerRecord.m_preTriggerData = 4;
    EXPECT_FALSE(fRecord.Equals(working)); // the caller's record waits for OK
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(fRecord.Equals(working));
    EXPECT_EQ(fRecord.m_numSamples, working.m_numSamples);
    EXPECT_EQ(fRecord.m_triggerRecord.m_triggerSourceID, static_cast<int32_t>(kSecondSourceID));
    EXPECT_EQ(fRecord.m_triggerRecord.m_triggerChannel, 2);
    EXPECT_EQ(fRecord.m_triggerRecord.m_preTriggerData, 4u);
}

TEST_F(DataCollectionDialog, OKIsDisabledWhileCollecting) {
    for (bool collecting : {false, true}) {
        // The store is reused between rounds, so the button is enabled again first. What is
        // measured afterwards is then the work of Initialize alone.
        Control(D::kOKButton).enabled = true;
        fBrain->SetCollecting(collecting);
        D dlg;
        dlg.Initialize(fDialog, &fRecord);
        EXPECT_EQ(Enabled(D::kOKButton), !collecting) << collecting;
    }
    // Leaves the brain in its idle state before the fixture takes the sensors and the application
    // down.
    fBrain->SetCollecting(false);
}

// On page 0 the topic depends on the mode, with none for mode 5. Page 1 gives topic 74 for both
// modes tried, and page 2 opens nothing.
TEST_F(DataCollectionDialog, HelpFollowsThePageAndTheMode) {
    struct {
        int32_t page;
        int32_t mode;
        uint32_t topic; // 0: no help page opens
    } const cases[] = {
        {0, 0, 70}, {0, 1, 71}, {0, 2, 72}, {0, 3, 73}, {0, 4, 147},
        {0, 5, 0},  {1, 0, 74}, {1, 3, 74}, {2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.mode));
        fRecord.m_collectionMode = c.mode;
        D dlg;
        dlg.Initialize(fDialog, &fRecord);
        // Opens topic 1 as a marker. When no help page is expected, the last topic must still be
        // 1, which tells a call that opened nothing from one that opened something else.
        OSDisplayHTMLHelpPage(1);
        OSSetActivePageIndex(fDialog, c.page);
        dlg.OnHelp();
        EXPECT_EQ(OSLastHelpTopic(), c.topic == 0 ? 1u : c.topic);
    }
}

// No sensor is added, so the record asks for a trigger that cannot be had. The page then shows
// triggering as off and disabled, and reading it back must clear the flag without losing the other
// settings.
TEST_F(DataCollectionDialog, WithoutTriggerSensorsOnlyTheTwoFlagsAreRead) {
    TriggerOnPressure(fRecord, 100);
    fRecord.m_triggerRecord.m_preTriggerData = 3;
    // Both flags start as true, so finding them false after GetControls shows that they were read
    // from the page and not just left alone.
    fRecord.m_bKDXFastStart = true;
    T panel;
    panel.Initialize(fDialog, &fRecord);
    EXPECT_FALSE(Control(T::kEnabledCheck).checked);
    EXPECT_FALSE(Enabled(T::kEnabledCheck));
    EXPECT_TRUE(Control(T::kSensorPopup).items.empty());
    EXPECT_FALSE(Enabled(T::kSensorPopup));
    EXPECT_FALSE(Enabled(T::kPretriggerEdit));

    // All the typed values differ from those in the record: 9 against 3 samples, 1 against 100,
    // decreasing against increasing. A setting read by mistake would show up in the checks below.
    OSSetCheckState(fDialog, T::kKeyboardRadio, false);
    OSSetCheckState(fDialog, T::kDecreasingRadio, true);
    OSSetControlText(fDialog, T::kPretriggerEdit, L"9");
    OSSetControlText(fDialog, T::kValueEdit, L"1");
    panel.GetControls();
    EXPECT_FALSE(fRecord.m_bTriggerEnabled);
    EXPECT_FALSE(fRecord.m_bKDXFastStart);
    EXPECT_EQ(fRecord.m_triggerRecord.m_preTriggerData, 3u);
    EXPECT_EQ(fRecord.m_triggerRecord.m_triggerValue, 100.0);
    EXPECT_EQ(fRecord.m_triggerRecord.m_triggerType, GTriggerRecord::kIncreasing);
}

TEST_F(DataCollectionDialog, TheStartChoiceDecidesWhatIsEnabled) {
    AddTwoSensors();
    TriggerOnPressure(fRecord, 100);
    T panel;
    panel.Initialize(fDialog, &fRecord);
    // These follow the triggering check box alone: they are enabled for a keyboard start as well
    // as for a sensor start, and go grey when triggering is switched off.
    const int32_t always[] = {T::kKeyboardRadio, T::kSensorRadio,    T::kWarningText,   T::kPointsBeforeText,
                              T::kCollectText,   T::kPretriggerEdit, T::kPretriggerNote};
    // These have a meaning just for a sensor start, so they need both the check box and the sensor
    // radio.
    const int32_t sensorOnly[] = {T::kStartWhenText,   T::kSensorPopup, T::kIsText,      T::kIncreasingRadio,
                                  T::kDecreasingRadio, T::kAcrossText,  T::kManualRadio, T::kConstantRadio,
                                  T::kUnitsText,       T::kValueEdit};
    // The steps run in order on one panel and each builds on the state the previous one left, so
    // they cannot be reordered freely. For example, "sensor again" tests the way back from the
    // keyboard start.
    struct {
        const char* what;
        std::function<void()> act;
        bool pretrigger, sensor;
    } const steps[] = {
        {"sensor start", [] {}, true, true},
        {"keyboard", [&] { panel.OnKeyboardRadio(); }, true, false},
        {"sensor again", [&] { panel.OnSensorRadio(); }, true, true},
        {"disabled",
         [&] {
             OSSetCheckState(fDialog, T::kEnabledCheck, false);
             panel.OnEnabledCheck();
         },
         false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        for (int32_t id : always)
            EXPECT_EQ(Enabled(id), s.pretrigger) << id;
        for (int32_t id : sensorOnly)
            EXPECT_EQ(Enabled(id), s.sensor) << id;
        EXPECT_FALSE(Enabled(T::kConstantPopup)); // the typed value is chosen
    }
    // The check box must stay usable after it was cleared, otherwise triggering could not be
    // switched on again.
    EXPECT_TRUE(Enabled(T::kEnabledCheck));
    // Comparing the two flags for inequality means that exactly one of the radios is checked,
    // whichever it is.
    EXPECT_TRUE(Control(T::kKeyboardRadio).checked != Control(T::kSensorRadio).checked);
}

TEST_F(DataCollectionDialog, AnotherSensorProposesItsMidRangeTheSameOneDoesNot) {
    AddTwoSensors();
    // The value 2.5 lies outside the pressure sensor's range of 80 to 120. The page must still
    // show it, because a known sensor keeps the record's value and gets no proposal.
    TriggerOnPressure(fRecord, 2.5);
    T panel;
    panel.Initialize(fDialog, &fRecord);
    EXPECT_EQ(Control(T::kSensorPopup).items, (std::vector<std::wstring>{L"Temperature", L"Pressure"}));
    EXPECT_EQ(Control(T::kSensorPopup).popupIndex, 1);
    EXPECT_EQ(panel.GetSelectedSensorIndex(), 1);
    EXPECT_EQ(Text(T::kUnitsText), L"kPa");
    EXPECT_EQ(Text(T::kValueEdit), L"2.5"); // the record's value, whole
    EXPECT_TRUE(Control(T::kEnabledCheck).checked);
    EXPECT_TRUE(Control(T::kSensorRadio).checked);

    // Row 0 is the temperature sensor with the range 0 to 50, so changing to it proposes (0 + 50)
    // / 2 = 25 and replaces the 2.5.
    OSSetPopupIndex(fDialog, T::kSensorPopup, 0);
    panel.OnSensorCombo();
    EXPECT_EQ(Text(T::kUnitsText), L"°C");
    EXPECT_EQ(Text(T::kValueEdit), L"25");
    // The next call of OnSensorCombo finds the same row chosen. The panel must notice that the
    // sensor did not change, or it would overwrite the 30.25 with the proposed 25.
    OSSetControlText(fDialog, T::kValueEdit, L"30.25");
    panel.OnSensorCombo(); // the same sensor again
    EXPECT_EQ(Text(T::kValueEdit), L"30.25");

    OSSetCheckState(fDialog, T::kDecreasingRadio, true);
    panel.OnDecreasingRadio();
    EXPECT_FALSE(Control(T::kIncreasingRadio).checked);
    // The panel was initialized on fRecord itself, so this writes straight into it without any OK.
    panel.GetControls();
    const GTriggerRecord& trigger = fRecord.m_triggerRecord;
    EXPECT_EQ(trigger.m_triggerSourceID, static_cast<int32_t>(kFirstSourceID));
    EXPECT_EQ(trigger.m_triggerChannel, 1);
    EXPECT_EQ(trigger.m_triggerValue, 30.25);
    EXPECT_EQ(trigger.m_triggerType, GTriggerRecord::kDecreasing);

    // A record whose trigger sensor is not among them proposes the first sensor's middle at once.
    fRecord.m_triggerRecord.m_triggerSourceID = 999;
    // The record still holds 30.25 from the read above, but that value was meant for a sensor that
    // is not listed, so it gives way to 25.
    panel.Initialize(fDialog, &fRecord);
    EXPECT_EQ(Control(T::kSensorPopup).popupIndex, 0);
    EXPECT_EQ(Text(T::kValueEdit), L"25");
}

// The samples kept from before the trigger and the value to trigger across are taken as typed or
// refused on OK naming the field and its range, the triggering page showing it: the record keeps its
// own values rather than one read from part of the text (a count cut to its whole part, a negative
// count or letters read as none, a number past the range of 32 bits wrapped, a comma read as the end
// of the number).
TEST_F(DataCollectionDialog, TheTriggeringNumbersAreTakenAsTypedOrRefusedNamingTheirRange) {
    AddTwoSensors();
    // Fixed wording lets the whole note be compared. Each [N] must be replaced by the count, and a
    // count of 1 must also turn "samples" into "sample".
    StReplaceKeyText note(L"IDSX_PRETRIGGER_WARNING", L"keep [N] samples, [N] of them");
    StReplaceKeyText sub(L"IDSX_PRETRIGGER_WARNING_SUB", L"[N]");
    // The expected start of a refusal: the field's name followed by what it takes. The test looks
    // for it at position 0 of the message, so more text may follow it.
    const std::wstring samples =
        GetStringByKey(L"IDSX_FIELD_PRETRIGGER_SAMPLES") + L" takes a whole number from 0 to 1000000000";
    const std::wstring across =
        GetStringByKey(L"IDSX_FIELD_TRIGGER_VALUE") + L" takes a number from -1E+99 to 1E+99";
    // Neither kept value appears among the typed ones, so a record that took any part of a refused
    // text would differ from 7 or 100.
    constexpr uint32_t kKeptCount = 7;
    constexpr double kKeptValue = 100.0;
    // In refused rows the last two columns are unused, because the loop leaves them unread. The
    // limits are tested from both sides of the number type: 1e400 fits no double, while 1e100 is a
    // good double that is past the field's own range, and 99999999999 is more than 32 bits can
    // hold.
    const struct {
        const wchar_t* pretrigger;
        const wchar_t* value;
        const wchar_t* note;
        int32_t refusedField; // 0: taken
        uint32_t count;       // as taken
        double triggerValue;  // as taken
    } cases[] = {
        {L"12", L"1.5e2", L"keep 12 samples, 12 of them", 0, 12, 150.0},
        {L"1", L"-3", L"keep 1 sample, 1 of them", 0, 1, -3.0},
        {L"0", L"2.5", L"", 0, 0, 2.5},
        {L"-1", L"20", L"", T::kPretriggerEdit, 0, 0.0},
        {L"2.5", L"20", L"", T::kPretriggerEdit, 0, 0.0},
        {L"abc", L"20", L"", T::kPretriggerEdit, 0, 0.0},
        {L"", L"20", L"", T::kPretriggerEdit, 0, 0.0},
        {L"1e400", L"20", L"", T::kPretriggerEdit, 0, 0.0},
        {L"99999999999", L"20", L"", T::kPretriggerEdit, 0, 0.0},
        {L"1000000001", L"20", L"", T::kPretriggerEdit, 0, 0.0},
        {L"3", L"2,5", L"keep 3 samples, 3 of them", T::kValueEdit, 0, 0.0},
        {L"3", L"abc", L"keep 3 samples, 3 of them", T::kValueEdit, 0, 0.0},
        {L"3", L"", L"keep 3 samples, 3 of them", T::kValueEdit, 0, 0.0},
        {L"3", L"1e400", L"keep 3 samples, 3 of them", T::kValueEdit, 0, 0.0},
        {L"3", L"1e100", L"keep 3 samples, 3 of them", T::kValueEdit, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.pretrigger) + " / " + WideToUTF8String(c.value));
        // In this locale the decimal separator is a point, which is why 2,5 must be refused. The
        // object lives for one round, so it is gone before the comma locale is set after the loop.
        StDesktopLocale desktop("C");
        fRecord = GCollectionRecord();
        TriggerOnPressure(fRecord, kKeptValue);
        // The largest count taken here is 12, well below these 100 samples, so the outcome of a
        // case depends on the typed text alone.
        fRecord.m_numSamples = 100;
        fRecord.m_triggerRecord.m_preTriggerData = kKeptCount;
        D dialog;
        dialog.Initialize(fDialog, &fRecord);
        T panel;
        panel.Initialize(fDialog, &dialog.GetWorkingRecord());
        OSSetControlText(fDialog, T::kPretriggerEdit, c.pretrigger);
        // The note is refreshed by this handler, not by GetControls. It must be empty for a text
        // that is refused as well as for a count of 0.
        panel.OnPretriggerChanged();
        EXPECT_EQ(Text(T::kPretriggerNote), c.note);
        OSSetControlText(fDialog, T::kValueEdit, c.value);
        panel.GetControls();
        StScriptMessageBoxes boxes;
        EXPECT_EQ(dialog.OnOK(), c.refusedField == 0);
        const GTriggerRecord& trigger = fRecord.m_triggerRecord;
        if (c.refusedField == 0) {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(trigger.m_preTriggerData, c.count);
            EXPECT_EQ(trigger.m_triggerValue, c.triggerValue);
            continue;
        }
        // An assertion that stops the test is needed here, since the next statement takes the
        // first request and there must be one.
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const std::wstring& message = boxes.Requests().front().message;
        EXPECT_EQ(message.find(c.refusedField == T::kPretriggerEdit ? samples : across), 0u)
            << WideToUTF8String(message);
        EXPECT_EQ(OSGetActivePageIndex(fDialog), D::kTriggerPage);
        EXPECT_EQ(OSFocusedControl(fDialog), c.refusedField);
        EXPECT_EQ(Text(c.refusedField), c.refusedField == T::kPretriggerEdit ? c.pretrigger : c.value)
            << "the field keeps what was typed";
        EXPECT_EQ(trigger.m_preTriggerData, kKeptCount);
        EXPECT_EQ(trigger.m_triggerValue, kKeptValue);
    }
    // A comma typed on a desktop whose decimal separator it is reads as typed.
    StDesktopLocale comma("de_DE.UTF-8");
    // The German locale may not be installed on the machine that runs the tests. Without it the
    // comma would not read as a separator, so the block is skipped.
    if (comma.Present()) {
        fRecord = GCollectionRecord();
        TriggerOnPressure(fRecord, kKeptValue);
        D dialog;
        dialog.Initialize(fDialog, &fRecord);
        T panel;
        panel.Initialize(fDialog, &dialog.GetWorkingRecord());
        OSSetControlText(fDialog, T::kValueEdit, L"2,5");
        panel.GetControls();
        EXPECT_TRUE(dialog.OnOK());
        EXPECT_EQ(fRecord.m_triggerRecord.m_triggerValue, 2.5);
    }
}

TEST_F(DataCollectionDialog, AConstantGivesItsNameAndCurrentValue) {
    AddTwoSensors();
    SetConstants(true);
    TriggerOnPressure(fRecord, 100);
    fRecord.m_triggerRecord.m_bUseConstant = true;
    fRecord.m_triggerRecord.m_constantName = L"k";
    T panel;
    panel.Initialize(fDialog, &fRecord);
    // Two constants plus the entry that opens the constants editor make three rows, with the edit
    // entry last.
    ASSERT_EQ(Control(T::kConstantPopup).items.size(), 3u);
    EXPECT_EQ(Control(T::kConstantPopup).items.back(), GetStringByKey(L"IDSX_EDIT_CONSTANTS_COMBO"));
    EXPECT_EQ(Control(T::kConstantPopup).popupIndex, 1);
    EXPECT_TRUE(Enabled(T::kConstantPopup));
    EXPECT_FALSE(Enabled(T::kValueEdit));

    // The text typed here must be ignored: with a constant as the source, GetControls takes the
    // current value of k, which is 3.0, and not the 1 in the disabled field.
    OSSetControlText(fDialog, T::kValueEdit, L"1");
    panel.GetControls();
    EXPECT_EQ(fRecord.m_triggerRecord.m_constantName, L"k");
    EXPECT_EQ(fRecord.m_triggerRecord.m_triggerValue, 3.0);

    OSSetPopupIndex(fDialog, T::kConstantPopup, 0);
    // Choosing a constant puts its name into the record at once, without waiting for GetControls,
    // and shows its value in the field.
    panel.OnConstantCombo();
    EXPECT_EQ(Text(T::kValueEdit), L"9.80"); // in the constant's own places
    EXPECT_EQ(fRecord.m_triggerRecord.m_constantName, L"g");

    // An unknown name shows the first constant.
    fRecord.m_triggerRecord.m_constantName = L"gone";
    panel.Initialize(fDialog, &fRecord);
    EXPECT_EQ(Control(T::kConstantPopup).popupIndex, 0);
}

TEST_F(DataCollectionDialog, TheEditEntryRunsTheConstantsEditor) {
    AddTwoSensors();
    SetConstants(true);
    TriggerOnPressure(fRecord, 100);
    // The name h matches neither g nor k, so the first constant is shown at the start. It exists
    // only after the last case has added it.
    fRecord.m_triggerRecord.m_constantName = L"h";
    T panel;
    panel.Initialize(fDialog, &fRecord);
    // The row column is where the popup must stand after the editor closes. It may never stay on
    // the edit entry itself, which is a command and not a constant.
    struct {
        const char* what;
        bool confirm;
        bool addH;
        size_t undoSteps;
        size_t constants;
        int32_t row;
        const wchar_t* value;
    } const cases[] = {
        // The value shows in the general form; every OK is one undo step, Cancel none.
        {"cancelled", false, true, 0, 2, 0, L"9.8"},
        {"confirmed unchanged", true, false, 1, 2, 0, L"9.8"},
        {"confirmed with a new constant", true, true, 1, 3, 2, L"1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the count at zero, so undoSteps is what this one run of the editor added.
        fApp.ClearUndoAndRedo();
        // The field is emptied so that the expected value has to be written by the handler, even
        // after a cancelled edit.
        OSSetControlText(fDialog, T::kValueEdit, L"");
        // Row 2 is the edit entry only while the document holds two constants. The first two cases
        // leave the list at two, and the one that grows it to three comes last, so a new case
        // after it would need another row.
        OSSetPopupIndex(fDialog, T::kConstantPopup, 2); // the edit entry
        // Stands in for the editor window. It receives a pointer to the list being edited, and its
        // result plays OK or Cancel. The cancelled case adds h too, so the document staying at two
        // constants proves that the edited list is dropped on Cancel.
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            if (c.addH) {
                auto* list = std::any_cast<SMathConstantList*>(record);
                SMathConstant h;
                h.name = L"h";
                h.value = 1.5;
                list->push_back(h);
            }
            return c.confirm;
        });
        panel.OnConstantCombo();
        ASSERT_EQ(dialogs.Names().size(), 1u);
        EXPECT_EQ(fApp.GetUndoCount(), c.undoSteps);
        EXPECT_EQ(fApp.GetDocument()->GetMathConstants().size(), c.constants);
        EXPECT_EQ(Control(T::kConstantPopup).items.size(), c.constants + 1);
        EXPECT_EQ(Control(T::kConstantPopup).items.back(), GetStringByKey(L"IDSX_EDIT_CONSTANTS_COMBO"));
        EXPECT_EQ(Control(T::kConstantPopup).popupIndex, c.row);
        EXPECT_EQ(Text(T::kValueEdit), c.value);
    }
}

TEST_F(DataCollectionDialog, AConstantSourceWithoutConstantsIsRefusedOnItsPopup) {
    AddTwoSensors();
    TriggerOnPressure(fRecord, 100);
    // The record asks for a constant by name while the document has none at all, so there is no
    // first constant to fall back on either.
    fRecord.m_triggerRecord.m_bUseConstant = true;
    fRecord.m_triggerRecord.m_constantName = L"gone";
    SetConstants(false);
    D dlg;
    dlg.Initialize(fDialog, &fRecord);
    T panel;
    panel.Initialize(fDialog, &dlg.GetWorkingRecord());
    ASSERT_EQ(Control(T::kConstantPopup).items.size(), 1u); // the edit entry alone
    // With no constant to take a value from, GetControls falls back on the typed 7 and clears the
    // name. The empty name is then what OnOK refuses, with the focus on the popup.
    OSSetControlText(fDialog, T::kValueEdit, L"7");
    panel.GetControls();
    EXPECT_TRUE(dlg.GetWorkingRecord().m_triggerRecord.m_constantName.empty());
    EXPECT_EQ(dlg.GetWorkingRecord().m_triggerRecord.m_triggerValue, 7.0);
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(OSGetActivePageIndex(fDialog), D::kTriggerPage);
    EXPECT_EQ(OSFocusedControl(fDialog), T::kConstantPopup);
    EXPECT_EQ(fRecord.m_triggerRecord.m_constantName, L"gone");
}

TEST_F(DataCollectionDialog, ATriggerSensorUnpluggedWhileOpenKeepsTheDialogOnTheTriggerPage) {
    AddTwoSensors();
    TriggerOnPressure(fRecord, 100);
    D dlg;
    dlg.Initialize(fDialog, &fRecord);
    T panel;
    panel.Initialize(fDialog, &dlg.GetWorkingRecord());
    // Everything after this depends on Pressure being the chosen row, so the test stops here if it
    // is not.
    ASSERT_EQ(Control(T::kSensorPopup).popupIndex, 1);

    // The pressure sensor goes; the popup still lists it.
    fBrain->DeleteAllSensors();
    // The temperature sensor comes back with the same source and channel, so from the page's point
    // of view just the pressure sensor has gone.
    AddSensor(L"Temperature", L"°C", 0, 50, kFirstSourceID, 1);
    OSSetControlText(fDialog, T::kValueEdit, L"90");
    OSSetControlText(fDialog, T::kPretriggerEdit, L"2");
    panel.OnSensorCombo(); // no assertion: the listed sensor is simply gone
    panel.GetControls();
    const GTriggerRecord& trigger = dlg.GetWorkingRecord().m_triggerRecord;
    // A source of 0 with channel -1 stands for no sensor. The page must not quietly take the first
    // sensor still listed, because the typed 90 was meant for the pressure sensor.
    EXPECT_EQ(trigger.m_triggerSourceID, 0);
    EXPECT_EQ(trigger.m_triggerChannel, -1);
    EXPECT_EQ(trigger.m_triggerValue, 90.0);
    EXPECT_EQ(trigger.m_preTriggerData, 2u);
    EXPECT_EQ(Control(T::kSensorPopup).items, std::vector<std::wstring>{L"Temperature"});
    EXPECT_EQ(Text(T::kValueEdit), L"90"); // what the user typed stays

    // Puts the other page in front, so the check below shows that the refusal brings the
    // triggering page back.
    OSSetActivePageIndex(fDialog, D::kModePage);
    {
        // The inner scope ends the scripted message boxes here, so the count of one request
        // belongs to this single OK.
        StScriptMessageBoxes boxes;
        EXPECT_FALSE(dlg.OnOK());
        // The refusal says why, then points at the sensor list.
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_TRIGGER_SENSOR_GONE"));
    }
    EXPECT_EQ(OSGetActivePageIndex(fDialog), D::kTriggerPage);
    EXPECT_EQ(OSFocusedControl(fDialog), T::kSensorPopup);
    EXPECT_EQ(fRecord.m_triggerRecord.m_triggerSourceID, static_cast<int32_t>(kSecondSourceID));

    // OK again takes the sensor the popup now shows.
    panel.GetControls();
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(fRecord.m_triggerRecord.m_triggerSourceID, static_cast<int32_t>(kFirstSourceID));
    EXPECT_EQ(fRecord.m_triggerRecord.m_triggerChannel, 1);

    // With the last sensor gone too, triggering is switched off and OK closes.
    fBrain->DeleteAllSensors();
    // The same two steps as before: the first read finds the sensor gone and clears the check box,
    // but the next OK is still refused. The second read takes the cleared box, triggering goes off
    // in the record, and OK succeeds.
    panel.GetControls();
    EXPECT_FALSE(Control(T::kEnabledCheck).checked);
    EXPECT_FALSE(dlg.OnOK());
    panel.GetControls();
    EXPECT_FALSE(dlg.GetWorkingRecord().m_bTriggerEnabled);
    EXPECT_TRUE(dlg.OnOK());
}

// Each button stores its choice in the warning and closes the dialog, and the append button is
// enabled just when the warning allows it.
TEST_F(DataCollectionDialog, CollectWarningChoices) {
    using W = GCollectWarningDlg;
    struct {
        bool allowAppend;
        std::function<void(W&)> press;
        int32_t choice;
    } const cases[] = {
        {true, [](W& w) { w.OnStore(); }, GKDXBrain::kCollectWarningStore},
        {false, [](W& w) { w.OnContinue(); }, GKDXBrain::kCollectWarningContinue},
        {true, [](W& w) { w.OnAppend(); }, GKDXBrain::kCollectWarningAppend},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        // A new store for each case, since the response and the button states of the previous case
        // would otherwise still be in it.
        SPlatformDialog* store = OSNewDialogStore();
        for (int32_t id : {W::kAppendButton, W::kContinueButton, W::kStoreButton})
            OSAddControl(store, id, EControlKind::kButton);
        GKDXBrain::SCollectWarning warning;
        warning.m_bAllowAppend = c.allowAppend;
        W dlg;
        dlg.Initialize(store, &warning);
        EXPECT_EQ(OSControlState(store, W::kAppendButton)->enabled, c.allowAppend);
        // Initialize sets the choice to cancel, so a window closed without pressing a button
        // counts as a cancel.
        EXPECT_EQ(warning.m_choice, GKDXBrain::kCollectWarningCancel);
        EXPECT_EQ(OSDialogResponse(store), 0);
        c.press(dlg);
        EXPECT_EQ(warning.m_choice, c.choice);
        // All three buttons give the same response, so the caller has to look at m_choice to tell
        // them apart.
        EXPECT_EQ(OSDialogResponse(store), -5);
        OSDeleteDialogStore(store);
    }
}

// The window and its time page over the record, put together as the front end puts them.
struct STimeWindow {
    // The order is fixed: Initialize makes the working record, the time panel is then bound to
    // that record, and the dialog gets the panel last. The dialog is given the address of a member
    // of this same object, so an instance must stay where it was built and not be copied.
    STimeWindow(SPlatformDialog* dialog, GCollectionRecord& record) {
        dlg.Initialize(dialog, &record);
        time.Initialize(dialog, &dlg.GetWorkingRecord());
        dlg.SetTimePanel(&time);
    }
    D dlg;
    GDataCollectionTimePanel time;
};

// A rate typed on the time-based page is a number above 0 and up to the fastest any interface or sensor
// collects (50000 samples a second, a time between samples of 0.00002 s), and no slower than one
// sample over the run: a zero, one no double holds or one past those is refused with a word naming the
// field typed and what it takes, the page open on that field and the caller's record unchanged; never
// taken as one unit per sample while the field still shows the zero. The other field, worked out from
// a value taken, shows it as a number above 0 that OK takes, in every unit, and is empty for a value
// refused.
TEST_F(DataCollectionDialog, ATypedRateOrPeriodOutsideWhatACollectionTakesIsRefusedOnItsField) {
    // The refusal names the field by its caption, so the caption controls must exist before the
    // window is built over the store.
    OSAddControl(fDialog, D::kUnitsPerSampleCaption, EControlKind::kText);
    OSAddControl(fDialog, D::kSamplesPerUnitCaption, EControlKind::kText);
    constexpr int32_t kMinutes = 2, kSeconds = 1, kHours = 3;
    // A null says marks a text that is taken. The limits follow the unit: 50000 samples a second
    // are 50000 * 60 = 3000000 a minute and 50000 * 3600 = 180000000 an hour. The lower limit of
    // 0.1 is one sample in the 10 second run.
    const struct {
        const char* what;
        int32_t unit;
        double length; // seconds
        int32_t field;
        const wchar_t* text;
        double deltaT;       // taken: the time between samples stored; refused: 0
        const wchar_t* says; // refused: what the message says the field takes
    } cases[] = {
        {"no time between samples", kSeconds, 10.0, D::kUnitsPerSampleEdit, L"0", 0.0, L"2E-05"},
        {"no samples", kSeconds, 10.0, D::kSamplesPerUnitEdit, L"0", 0.0, L"from 0.1 to 50000"},
        {"past a double", kSeconds, 10.0, D::kSamplesPerUnitEdit, L"1e400", 0.0, L"from 0.1 to 50000"},
        {"a quarter second", kSeconds, 10.0, D::kUnitsPerSampleEdit, L"0.25", 0.25, nullptr},
        {"past any interface", kSeconds, 10.0, D::kSamplesPerUnitEdit, L"2147483648", 0.0, L"50000"},
        {"the fastest rate", kSeconds, 10.0, D::kSamplesPerUnitEdit, L"50000", 0.00002, nullptr},
        {"shorter than any interface", kSeconds, 10.0, D::kUnitsPerSampleEdit, L"0.00001", 0.0, L"2E-05"},
        {"the fastest rate in minutes", kMinutes, 600.0, D::kSamplesPerUnitEdit, L"3000000", 0.00002,
         nullptr},
        {"past any interface in minutes", kMinutes, 600.0, D::kSamplesPerUnitEdit, L"3000001", 0.0,
         L"3000000"},
        {"the fastest rate in hours", kHours, 3600.0, D::kSamplesPerUnitEdit, L"180000000", 0.00002, nullptr},
        {"a period of 1e30 in a run of 1e31", kSeconds, 1e31, D::kUnitsPerSampleEdit, L"1e30", 1e30, nullptr},
        {"longer than the run", kSeconds, 10.0, D::kUnitsPerSampleEdit, L"2147483648", 0.0, L"to 10."},
        {"less than a sample in the run", kSeconds, 10.0, D::kSamplesPerUnitEdit, L"0.01", 0.0, L"from 0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fRecord = GCollectionRecord();
        fRecord.m_collectionMode = GCollectionRecord::kModeTime;
        fRecord.m_timeUnit = c.unit;
        // The length is given in seconds whatever unit the page shows, so 600 is a run of ten
        // minutes in the rows that use minutes.
        fRecord.SetMaxDuration(c.length);
        const GCollectionRecord before = fRecord;
        STimeWindow window(fDialog, fRecord);
        D& dlg = window.dlg;
        GDataCollectionTimePanel& time = window.time;
        OSSetControlText(fDialog, c.field, c.text);
        // Each field has its own handler, which works out the other field from it. Calling the
        // wrong one would overwrite the typed text instead of testing it.
        if (c.field == D::kUnitsPerSampleEdit)
            time.OnDeltaTChanged();
        else
            time.OnSampleRateChanged();
        const int32_t other =
            c.field == D::kUnitsPerSampleEdit ? D::kSamplesPerUnitEdit : D::kUnitsPerSampleEdit;
        // For a period of 0.25 the other field must hold its reciprocal, 4 samples a second. The
        // test asks just for a finite number above 0, since the exact text depends on the
        // formatting.
        const double shown = StringToDouble(Text(other));
        const bool taken = c.says == nullptr;
        if (taken)
            EXPECT_TRUE(std::isfinite(shown) && shown > 0.0) << "the other field shows " << Text(other);
        else
            EXPECT_EQ(Text(other), L"") << "no value the field does not hold";
        time.GetControls();
        StScriptMessageBoxes boxes;
        EXPECT_EQ(dlg.OnOK(), taken) << (boxes.Requests().empty() ? std::wstring()
                                                                  : boxes.Requests().front().message);
        if (taken) {
            EXPECT_TRUE(boxes.Requests().empty());
            // The tolerance is relative because the periods run from 0.00002 to 1e30, and a period
            // worked out from a rate, such as 60 / 3000000, may be off in the last digits.
            EXPECT_NEAR(fRecord.m_deltaT, c.deltaT, c.deltaT * 1e-12);
            continue;
        }
        EXPECT_EQ(boxes.Requests().size(), 1u);
        if (boxes.Requests().empty())
            continue;
        const std::wstring& message = boxes.Requests().front().message;
        std::wstring caption =
            Text(c.field == D::kUnitsPerSampleEdit ? D::kUnitsPerSampleCaption : D::kSamplesPerUnitCaption);
        // Captions can end in a colon or spaces that the message leaves out, so they are cut off
        // before the search.
        while (!caption.empty() && (caption.back() == L':' || caption.back() == L' '))
            caption.pop_back();
        // An empty caption would be found at position 0 of any message, so the next check would
        // pass without proving anything.
        EXPECT_FALSE(caption.empty());
        EXPECT_EQ(message.find(caption), 0u) << "names the field: " << message;
        EXPECT_NE(message.find(c.says), std::wstring::npos) << "says what it takes: " << message;
        EXPECT_EQ(OSGetActivePageIndex(fDialog), D::kModePage);
        EXPECT_EQ(OSFocusedControl(fDialog), c.field);
        EXPECT_EQ(Text(c.field), c.text) << "the field keeps what was typed";
        EXPECT_TRUE(fRecord.Equals(before));
    }
}

// A duration or a time between samples is taken as typed, every character of it staying in the
// field, or refused on OK naming the field; under a comma-decimal desktop both separators read.
TEST_F(DataCollectionDialog, ATypedDurationOrPeriodIsTakenWholeOrRefusedNamingItsField) {
    OSAddControl(fDialog, D::kUnitsPerSampleCaption, EControlKind::kText);
    OSAddControl(fDialog, kTimePanelLengthCaption, EControlKind::kText);
    const struct {
        const char* locale;
        int32_t field;
        const wchar_t* text;
        // NaN marks a refused row and equals nothing, not even itself, so it has to be recognized
        // with isnan as is done below.
        double taken; // seconds; NaN: refused
    } cases[] = {
        {"C", D::kLengthEdit, L"2.5", 2.5},
        {"C", D::kLengthEdit, L"2,5", NAN},
        {"C", D::kLengthEdit, L"-5", NAN},
        {"C", D::kUnitsPerSampleEdit, L"0.5", 0.5},
        {"C", D::kUnitsPerSampleEdit, L"0,5", NAN},
        {"C", D::kUnitsPerSampleEdit, L"-1", NAN},
        {"de_DE.UTF-8", D::kLengthEdit, L"2.5", 2.5},
        {"de_DE.UTF-8", D::kLengthEdit, L"2,5", 2.5},
        {"de_DE.UTF-8", D::kLengthEdit, L"-5", NAN},
        {"de_DE.UTF-8", D::kUnitsPerSampleEdit, L"0.5", 0.5},
        {"de_DE.UTF-8", D::kUnitsPerSampleEdit, L"0,5", 0.5},
        {"de_DE.UTF-8", D::kUnitsPerSampleEdit, L"-1", NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.field << " " << WideToUTF8String(c.text));
        StDesktopLocale desktop(c.locale);
        fRecord = GCollectionRecord();
        fRecord.m_collectionMode = GCollectionRecord::kModeTime;
        // A run of 10 seconds leaves room for the typed period of 0.5, so a refusal can come from
        // the text but not from the limit set by the run.
        fRecord.SetMaxDuration(10.0);
        const GCollectionRecord before = fRecord;
        STimeWindow window(fDialog, fRecord);
        D& dlg = window.dlg;
        GDataCollectionTimePanel& time = window.time;
        OSSetControlText(fDialog, c.field, c.text);
        if (c.field == D::kLengthEdit)
            time.OnLengthChanged();
        else
            time.OnDeltaTChanged();
        // Checked before and again after OK, because either the change handler or the refusal
        // could rewrite the field.
        EXPECT_EQ(Text(c.field), c.text) << "no character of what was typed goes";
        time.GetControls();
        StScriptMessageBoxes boxes;
        const bool taken = !std::isnan(c.taken);
        EXPECT_EQ(dlg.OnOK(), taken);
        EXPECT_EQ(Text(c.field), c.text);
        if (taken) {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_DOUBLE_EQ(c.field == D::kLengthEdit ? fRecord.m_maxDuration : fRecord.m_deltaT, c.taken);
            continue;
        }
        ASSERT_EQ(boxes.Requests().size(), 1u);
        std::wstring caption =
            Text(c.field == D::kLengthEdit ? kTimePanelLengthCaption : D::kUnitsPerSampleCaption);
        while (!caption.empty() && (caption.back() == L':' || caption.back() == L' '))
            caption.pop_back();
        EXPECT_NE(boxes.Requests().front().message.find(caption), std::wstring::npos)
            << "names the field: " << WideToUTF8String(boxes.Requests().front().message);
        EXPECT_EQ(OSFocusedControl(fDialog), c.field);
        EXPECT_TRUE(fRecord.Equals(before));
    }
}

// OK tells of a typed length or period that is no number that it is none, and of one that would be a
// number with the other decimal separator which separator reads here, after naming the field and what
// it takes.
TEST_F(DataCollectionDialog, ATypedFieldThatIsNoNumberIsToldSo) {
    OSAddControl(fDialog, D::kUnitsPerSampleCaption, EControlKind::kText);
    OSAddControl(fDialog, D::kSamplesPerUnitCaption, EControlKind::kText);
    OSAddControl(fDialog, kTimePanelLengthCaption, EControlKind::kText);
    // The expected pieces run from the end of the range into the reason, which fixes their order
    // in the message. A comma text such as 2,5 would be a number with the other separator and gets
    // the hint, 12abc would not, and -5 is a number out of range, so no reason follows the range.
    const struct {
        int32_t field;
        const wchar_t* text;
        const wchar_t* says;
    } cases[] = {
        {D::kUnitsPerSampleEdit, L"12abc", L"to 10: \"12abc\" is not a number."},
        {D::kLengthEdit, L"12abc", L"up to 1E+99: \"12abc\" is not a number."},
        {D::kLengthEdit, L"2,5", L": \"2,5\" is not a number here, where the decimal separator is \".\"."},
        {D::kSamplesPerUnitEdit, L"0,5",
         L": \"0,5\" is not a number here, where the decimal separator is \".\"."},
        {D::kLengthEdit, L"-5", L"takes a number above 0 and up to 1E+99."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.text));
        StDesktopLocale desktop("C");
        fRecord = GCollectionRecord();
        fRecord.m_collectionMode = GCollectionRecord::kModeTime;
        fRecord.SetMaxDuration(10.0);
        STimeWindow window(fDialog, fRecord);
        OSSetControlText(fDialog, c.field, c.text);
        if (c.field == D::kLengthEdit)
            window.time.OnLengthChanged();
        else if (c.field == D::kUnitsPerSampleEdit)
            window.time.OnDeltaTChanged();
        else
            window.time.OnSampleRateChanged();
        window.time.GetControls();
        StScriptMessageBoxes boxes;
        EXPECT_FALSE(window.dlg.OnOK());
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const std::wstring& message = boxes.Requests().front().message;
        EXPECT_NE(message.find(c.says), std::wstring::npos) << WideToUTF8String(message);
        // Picks the caption that belongs to the typed field. Its name, as FieldNameOfCaption gives
        // it, must open the message.
        const int32_t caption = c.field == D::kLengthEdit           ? kTimePanelLengthCaption
                                : c.field == D::kUnitsPerSampleEdit ? D::kUnitsPerSampleCaption
                                                                    : D::kSamplesPerUnitCaption;
        EXPECT_EQ(message.find(FieldNameOfCaption(Text(caption))), 0u) << WideToUTF8String(message);
    }
}

// The whole numbers of the full-spectrum and digital-events pages are taken as typed within the field's
// own range or refused on OK with a word naming the field and that range (not the range of the count
// the record keeps them in): a negative count of spectra, a fraction of an event, no events.
TEST_F(DataCollectionDialog, TheCountsOfTheEventAndSpectrumPagesAreTakenAsTypedOrRefusedNamingTheirRange) {
    // The controls of these two pages are not in the fixture's lists, so the test adds the ones it
    // needs.
    OSAddControl(fDialog, kFullSpectrumPanelStoreMax, EControlKind::kText);
    OSAddControl(fDialog, kDigitalPanelEndAfter, EControlKind::kTriState);
    const std::wstring keep =
        GetStringByKey(L"IDSX_FIELD_KEEP_AT_MOST") + L" takes a whole number from 0 to 1000000000";
    const std::wstring events =
        GetStringByKey(L"IDSX_FIELD_NUMBER_OF_EVENTS") + L" takes a whole number from 1 to 1000000000";
    const struct {
        int32_t mode;
        const wchar_t* typed;
        uint32_t taken; // 0 for spectra, or for events: refused
        bool refused;
    } cases[] = {
        {GCollectionRecord::kModeFullSpectrum, L"-1", 0, true},
        {GCollectionRecord::kModeFullSpectrum, L"2.5", 0, true},
        {GCollectionRecord::kModeFullSpectrum, L"abc", 0, true},
        {GCollectionRecord::kModeFullSpectrum, L"", 0, true},
        {GCollectionRecord::kModeFullSpectrum, L"1e400", 0, true},
        {GCollectionRecord::kModeFullSpectrum, L"\u0663", 0, true},
        {GCollectionRecord::kModeFullSpectrum, L"0", 0, false},
        {GCollectionRecord::kModeFullSpectrum, L"12", 12, false},
        {GCollectionRecord::kModeFullSpectrum, L"1000000000", 1000000000, false},
        {GCollectionRecord::kModeFullSpectrum, L"1000000001", 0, true},
        {GCollectionRecord::kModeDigitalEvents, L"2.5", 0, true},
        {GCollectionRecord::kModeDigitalEvents, L"0", 0, true},
        {GCollectionRecord::kModeDigitalEvents, L"-1", 0, true},
        {GCollectionRecord::kModeDigitalEvents, L"2,5", 0, true},
        {GCollectionRecord::kModeDigitalEvents, L"3", 3, false},
        {GCollectionRecord::kModeDigitalEvents, L"1000000001", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + WideToUTF8String(c.typed));
        StDesktopLocale desktop("C");
        fRecord = GCollectionRecord();
        fRecord.m_collectionMode = c.mode;
        fRecord.m_bEndDigitalAfterNum = true;
        // The starting counts, 10 events and 5 spectra, do not occur among the typed texts, so a
        // refused text that reached the caller's record would be noticed.
        fRecord.m_numDigitalEvents = 10;
        fRecord.m_storeLatestMax = 5;
        const GCollectionRecord before = fRecord;
        D dialog;
        dialog.Initialize(fDialog, &fRecord);
        const bool spectra = c.mode == GCollectionRecord::kModeFullSpectrum;
        const int32_t field = spectra ? kFullSpectrumPanelStoreMax : kDigitalPanelNumEvents;
        // No panel of these pages is built here, so the test itself enables the field and puts the
        // converted number into the working record. The conversion may lose part of the text, as
        // with 2.5, and OnOK must still refuse by what the field shows.
        OSEnableControl(fDialog, field, true);
        OSSetControlText(fDialog, field, c.typed);
        if (spectra)
            dialog.GetWorkingRecord().m_storeLatestMax = static_cast<uint32_t>(StringToInt(c.typed));
        else
            dialog.GetWorkingRecord().m_numDigitalEvents = static_cast<uint32_t>(StringToInt(c.typed));
        StScriptMessageBoxes boxes;
        EXPECT_EQ(dialog.OnOK(), !c.refused);
        if (c.refused) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            const std::wstring& message = boxes.Requests().front().message;
            EXPECT_EQ(message.find(spectra ? keep : events), 0u) << WideToUTF8String(message);
            EXPECT_EQ(OSFocusedControl(fDialog), field);
            EXPECT_EQ(Text(field), c.typed) << "the field keeps what was typed";
            // Both counts are compared, so a refusal on one page is also shown not to disturb the
            // count that belongs to the other.
            EXPECT_EQ(fRecord.m_storeLatestMax, before.m_storeLatestMax);
            EXPECT_EQ(fRecord.m_numDigitalEvents, before.m_numDigitalEvents);
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(spectra ? fRecord.m_storeLatestMax : fRecord.m_numDigitalEvents, c.taken);
        }
    }
}
