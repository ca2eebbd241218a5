// The brain's message table: answers with and without data, the menu questions answered from the
// sources and sensors present, clearing the latest run, the collect commands, a read document and
// the document-matching timer, the units choice of a menu built earlier, the default page text by
// the live interface families, and the ids the table does not list.
#include "DeviceConnectTestSupport.h"
#include "collect/sensors/SensorTestSupport.h"

#include "collect/calibration/SChangeUnitsRequest.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GDeviceIO.h"

#include <functional>

namespace {

// A device that opens and stays silent.
class SilentDevice : public GDeviceIO {
protected:
    // Returns 0 without touching a port, so a source can hold an opened device with no hardware
    // attached.
    int32_t OSOpen(const GPortRef&) override { return 0; }
    // The count is zeroed as well as -1 returned, so a caller that looks at the count alone also
    // finds no bytes. The last argument is ignored, and the read returns at once.
    int32_t OSRead(uint8_t*, int32_t* count, int32_t) override {
        *count = 0;
        return -1;
    }
    int32_t OSWrite(const uint8_t*, int32_t) override { return 0; }
};

// A device source of a family: on a USB port at the location (open, so live) or offline.
class FamilySource : public GKDXSource {
public:
    // Three states can be built: an empty location gives no port and no device, a location with
    // `open` false gives a USB port reference without a device, and a location with `open` true
    // gives both.
    FamilySource(int32_t type, const std::wstring& location, bool open) : GKDXSource(type, nullptr) {
        if (location.empty())
            return;
        // The location fills two of the arguments, so sources with different locations get
        // different port references.
        SetPortRef(GPortRef(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID, 3));
        if (open) {
            m_deviceIO = std::make_unique<SilentDevice>();
            // The port reference has to be set before this call, because Open is given whatever
            // GetPortRef() returns at this point.
            m_deviceIO->Open(GetPortRef());
        }
    }
    // Sets the inherited flag directly, so the firmware question can be tested without running an
    // update.
    void SetFirmwareUpdating(bool on) { m_firmwareUpdating = on; }
};

// A sensor that notes the ids it is sent and answers `answer` to them.
class NotingSensor : public GKDXSensor {
public:
    using GKDXSensor::GKDXSensor;
    // The id is noted before the base class handles it, and the base handler runs even when
    // `answer` replaces its result.
    int32_t Message(int32_t messageID, void* data) override {
        ids.push_back(messageID);
        const int32_t base = GKDXSensor::Message(messageID, data);
        // Zero means "no answer of its own": with `answer` 5 the sensor returns 5, with 0 it
        // returns what the base handler gave.
        return answer != 0 ? answer : base;
    }
    std::vector<int32_t> ids;
    int32_t answer = 0;
};

// The application: what 515 carried, besides the ids.
class TableApplication : public DeviceTestApplication {
public:
    // The text is stored by value, so a test can read it after the sender's string is gone. The
    // message still goes on to the base class.
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgKDXDefaultPageText && data != nullptr)
            texts.push_back(*static_cast<const std::wstring*>(data));
        return DeviceTestApplication::Message(messageID, data);
    }
    std::vector<std::wstring> texts;
};

// The current page and whether something on it is selected.
class PageHost : public DeviceTestHost {
public:
    uint32_t GetCurrentPageID() const override { return pageID; }
    // A page other than the current one reports no selection, even while `selected` is true.
    bool HasSelectionOnPage(uint32_t id) const override { return id == pageID && selected; }
    uint32_t pageID = 0;
    bool selected = false;
};

// Only the name and the zero flag differ from the temperature record. A sensor named HP or OO_WAVE
// is otherwise a temperature sensor, so answers that differ between such sensors come from the
// name. Callers take m_Calibrations[0], so the base record must hold at least one calibration.
SSensorRecord Record(const std::wstring& idName, bool zeroable = false) {
    SSensorRecord record = TemperatureRecord();
    record.m_IDName = idName;
    record.m_ZeroSupported = zeroable;
    return record;
}

class BrainMessageTable : public DeviceTestFixture<TableApplication, PageHost> {
protected:
    // The brain takes ownership, and the reference is good only until the source is destroyed, for
    // example by DestroyAllSources. The downcast relies on AddSource returning the object it was
    // just given.
    FamilySource& AddFamily(int32_t type, const std::wstring& location, bool open = true) {
        return static_cast<FamilySource&>(
            *fBrain.AddSource(std::make_unique<FamilySource>(type, location, open)));
    }
    // The returned pointer is not owned by the test; the sensor was handed to the brain. The
    // source is named by its ID alone, and some tests pass 0 instead of the ID of a source they
    // added.
    GKDXSensor* AddSensor(const std::wstring& idName, uint32_t sourceID, int32_t channel,
                          bool zeroable = false) {
        const SSensorRecord record = Record(idName, zeroable);
        return fBrain.AddSensor(
            std::make_unique<GKDXSensor>(record, sourceID, channel, record.m_Calibrations[0]));
    }
    // The message's return value only says that it was handled; the answer itself comes back
    // through the bool. It starts as false, so a handler that writes nothing reads as "no".
    bool Ask(int32_t messageID) {
        bool answer = false;
        EXPECT_EQ(fBrain.Message(messageID, &answer), 0) << messageID;
        return answer;
    }
};

} // namespace

TEST_F(BrainMessageTable, OptionalDataDoesNothingWithoutItAndRequiredDataIsAsserted) {
    TraceCapture traces;
    // Optional data: nothing happens and the answer is 0; no assertion.
    for (int32_t id : std::vector<int32_t>{
             kMsgKDXIsCollecting, kMsgKDXIsFirmwareUpdateRunning, kMsgKDXAreLiveReadoutsRunning,
             kMsgKDXReadBlock, kMsgKDXGetBaseColumnRange, kMsgKDXLatestRunHasData, kMsgKDXCanKeep,
             kMsgKDXIsEventsMode, kMsgKDXIsFedByCollection, kMsgKDXWriteBlock}) {
        // A new recorder for each id keeps the counts apart, so a failure points at one message.
        StRecordAssertions assertions;
        EXPECT_EQ(fBrain.Message(id, nullptr), 0) << id;
        EXPECT_EQ(assertions.Count(), 0u) << id;
    }
    // The port name is the one that reports missing data in its answer.
    EXPECT_EQ(fBrain.Message(kMsgKDXGetPortName, nullptr), -1);
    // The name starts filled so that the empty result below shows the handler wrote to it: with no
    // source present, the port name is cleared rather than left alone.
    std::wstring name = L"COM1";
    EXPECT_EQ(fBrain.Message(kMsgKDXGetPortName, &name), 0);
    EXPECT_EQ(name, L"");
    // Required data: the assertion reports it, the handler goes on and answers 0.
    for (int32_t id : std::vector<int32_t>{kMsgKDXAreLiveReadoutsEnabled, GKDXBrain::kMsgKDXUserRemoteSetup,
                                           kMsgKDXGetLatestRun, kMsgKDXUpdateFirmware, kMsgKDXAnySourceOnPort,
                                           kMsgKDXCalibrateSensor, kMsgKDXCalibrateSensorFirstForm,
                                           kMsgKDXCalibrateSensorMode3, kMsgKDXHasHeatPulser, kMsgKDXCanHeat,
                                           kMsgKDXHasSpectrometer, kMsgKDXHasSpectrometerSensor,
                                           kMsgKDXCanZero, kMsgObjectDeleted, kMsgKDXStartSourcePollTimer}) {
        StRecordAssertions assertions;
        EXPECT_EQ(fBrain.Message(id, nullptr), 0) << id;
        // Exactly one assertion is expected, so a handler that checks the same missing data twice
        // would fail here.
        EXPECT_EQ(assertions.Count(), 1u) << id;
    }
    // Accepted commands that change nothing here.
    for (int32_t id :
         {kMsgKDXIdleOn, kMsgKDXIdleOff, kMsgKDXSecondIdleOn, kMsgKDXSecondIdleOff, kMsgKDXSpectrometerTable})
        EXPECT_EQ(fBrain.Message(id, nullptr), 0) << id;
}

TEST_F(BrainMessageTable, EveryCommandWithoutDataAnswersAsTheTableSays) {
    // An empty brain: no sources, no sensors, no latest run; the user answers every question.
    TraceCapture traces;
    // The scripted boxes and dialogs stay in place for the whole table, so questions raised by
    // messages delivered later in the loop are covered too.
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs;
    // The rows run in order on one brain, so state left by one command is carried into the next.
    // Only the first two answer -1: the start is refused and there is no run to clear.
    const struct {
        int32_t id;
        int32_t answer;
    } commands[] = {
        {kMsgKDXStartCollection, -1},
        {kMsgKDXClearLatestRun, -1},
        {kMsgKDXStopCollection, 0},
        {kMsgKDXToggleCollection, 0},
        {kMsgKDXKeyboardTrigger, 0},
        {kMsgKDXStoreLatestRun, 0},
        {kMsgKDXKeep, 0},
        {kMsgKDXAveragingTick, 0},
        {kMsgKDXExtendCollection, 0},
        {kMsgKDXCollectionDisplayTick, 0},
        {kMsgKDXSetUpCollection, 0},
        {kMsgKDXResetWithoutConnection, 0},
        {kMsgKDXRestoreSavedSettings, 0},
        {kMsgKDXMathConstantsChanged, 0},
        {kMsgKDXEnableLiveReadouts, 0},
        {kMsgKDXTurnOffLiveReadouts, 0},
        {kMsgKDXToggleLiveReadouts, 0},
        {kMsgKDXResumeLiveReadouts, 0},
        {kMsgKDXStopLiveReadouts, 0},
        {kMsgKDXLiveReadoutTick, 0},
        {kMsgKDXDocumentHasBeenRead, 0},
        {kMsgKDXResetWithConnection, 0},
        {kMsgKDXDocumentClearing, 0},
        {kMsgKDXAutomaticSetup, 0},
        {kMsgKDXStartStartupTimer, 0},
        {kMsgKDXStartupDone, 0},
        {kMsgKDXStopOpenAutoIDFileTimer, 0},
        {kMsgKDXFirmwarePoll, 0},
        {kMsgKDXBatteryTick, 0},
        {kMsgKDXInitialConnectionDone, 0},
        {kMsgKDXHeat, 0},
        {kMsgKDXChooseDefaultPageText, 0},
        {GKDXBrain::kMsgKDXUseTemporaryRemoteData, 0},
        {kMsgKDXPrunePhotogateConstants, 0},
        {kMsgKDXRefreshSensors, 0},
        {kMsgKDXSensorSetupChanged, 0},
        {kMsgKDXSwitchTemperatureUnits, 0},
        {kMsgKDXZeroSensors, 0},
        {kMsgKDXReadingDocument, 0},
        {kMsgKDXDocumentRead, 0},
        {kMsgKDXKeepSensorColumns, 0},
        {kMsgKDXRestoreSensorColumns, 0},
    };
    for (const auto& command : commands) {
        StRecordAssertions assertions;
        EXPECT_EQ(fBrain.Message(command.id, nullptr), command.answer) << command.id;
        EXPECT_EQ(assertions.Count(), 0u) << command.id;
        // Runs the follow-up messages this command queued before the next command starts. The
        // assertion count was read above, so it covers the command alone and not its follow-ups.
        DeliverAllPendingMessages();
    }
    // The start, toggle and keyboard trigger rows above must all have left the empty brain idle.
    EXPECT_FALSE(fBrain.IsCollecting());
}

TEST_F(BrainMessageTable, MenuQuestionsAnswerFromTheSourcesAndSensorsPresent) {
    TraceCapture traces;
    const int32_t ids[] = {kMsgKDXAnySourceOnPort, kMsgKDXHasHeatPulser,          kMsgKDXCanHeat,
                           kMsgKDXHasSpectrometer, kMsgKDXHasSpectrometerSensor,  kMsgKDXCanZero,
                           kMsgKDXIsCollecting,    kMsgKDXIsFirmwareUpdateRunning};
    // Filled in by the third step and used by the later ones through the reference capture, so the
    // steps cannot be reordered or run alone.
    FamilySource* onPort = nullptr;
    // Each step adds to the state of the steps before it; the answers are in the order of ids.
    const struct {
        const char* step;
        std::function<void()> change;
        // Position matters: the first value belongs to kMsgKDXAnySourceOnPort and the last to
        // kMsgKDXIsFirmwareUpdateRunning. A new id needs a value at the same place in every row.
        std::vector<bool> answers;
    } steps[] = {
        {"nothing", [] {}, {false, false, false, false, false, false, false, false}},
        {"an offline interface with a heat pulser, a zeroable sensor and a spectrometer",
         [&] {
             // While the interface is offline, only the two spectrometer questions turn true. The
             // heat pulser and the zeroable sensor do not count until their like is on a live
             // interface.
             const uint32_t offline = AddFamily(kTypeSourceKDXTessaro, L"").GetID();
             AddSensor(L"HP", offline, 1);
             AddSensor(L"FRC", offline, 2, true);
             AddSensor(L"OO_WAVE", offline, 3);
         },
         {false, false, false, true, true, false, false, false}},
        {"an interface on a port without sensors",
         [&] { onPort = &AddFamily(kTypeSourceKDXTessaro, L"usb:1"); },
         {true, false, false, true, true, false, false, false}},
        {"a heat pulser and a sensor that cannot be zeroed on it",
         [&] {
             // The heat pulser on the live port turns both heat questions true. Zeroing stays
             // false, because the only zeroable sensor so far is on the offline interface.
             AddSensor(L"TMP", onPort->GetID(), 1);
             AddSensor(L"HP", onPort->GetID(), 2);
         },
         {true, true, true, true, true, false, false, false}},
        {"a zeroable sensor on it",
         [&] { AddSensor(L"FRC", onPort->GetID(), 3, true); },
         {true, true, true, true, true, true, false, false}},
        {"collecting",
         [&] { fBrain.SetCollecting(true); },
         {true, true, true, false, true, false, true, false}},
        {"its firmware updating",
         [&] { onPort->SetFirmwareUpdating(true); },
         {true, true, true, false, true, false, true, true}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.change();
        std::vector<bool> answers;
        // During collection kMsgKDXHasSpectrometer and kMsgKDXCanZero drop to false, while
        // kMsgKDXHasSpectrometerSensor and the heat questions keep their answers. The two
        // spectrometer questions are therefore not interchangeable.
        for (int32_t id : ids)
            answers.push_back(Ask(id));
        EXPECT_EQ(answers, step.answers);
    }
    // Both states are put back so that the fixture is torn down with an idle brain and source.
    onPort->SetFirmwareUpdating(false);
    fBrain.SetCollecting(false);
}

TEST_F(BrainMessageTable, ClearLatestRunNeedsDataOutsideARunAndRecordsOneUndoStep) {
    TraceCapture traces;
    // A reference, so the later checks see names added after this line.
    auto& undo = fApp.Host().undoNames;
    EXPECT_EQ(fBrain.Message(kMsgKDXClearLatestRun, nullptr), -1) << "no latest run";
    GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
    GColumn* column = latest->AddNewColumn(L"Temperature", L"T", L"C", true, false);
    column->m_bUserCreated = false; // a collected column
    // A column alone is not enough; without a value in it the clear is refused and no undo step is
    // recorded.
    EXPECT_EQ(fBrain.Message(kMsgKDXClearLatestRun, nullptr), -1) << "an empty run";
    EXPECT_TRUE(undo.empty());
    column->AppendValue(21.5);
    // The run now holds a value, so the collecting flag is the only thing left that can cause the
    // refusal.
    fBrain.SetCollecting(true);
    EXPECT_EQ(fBrain.Message(kMsgKDXClearLatestRun, nullptr), -1) << "while collecting";
    fBrain.SetCollecting(false);
    EXPECT_TRUE(undo.empty());
    EXPECT_EQ(fBrain.Message(kMsgKDXClearLatestRun, nullptr), 0);
    EXPECT_EQ(undo, (std::vector<std::wstring>{GetStringByKey(L"IDSX_CLEARLATESTRUN")}));
    // Clearing empties the column but keeps the object, which is why the pointer taken earlier can
    // still be used.
    EXPECT_EQ(column->GetNumRows(), 0u);
}

TEST_F(BrainMessageTable, TheLatestRunsIndependentColumnRangeIsWrittenWhenThereIsOne) {
    TraceCapture traces;
    SColumnRangeAnswer range;
    // A marker value: if the handler wrote an answer without a run, -7 would be overwritten.
    range.m_columnID = -7;
    EXPECT_EQ(fBrain.Message(kMsgKDXGetBaseColumnRange, &range), 0);
    EXPECT_EQ(range.m_columnID, -7) << "no latest run: nothing written";
    GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
    GColumn* time = latest->AddNewColumn(L"Time", L"t", L"s", true, false);
    time->m_matchTag = L"Time";
    // The values are out of order on purpose. Taking the first and last would give 0.5 to 1.0; the
    // right range, 0.5 to 2.0, needs a search through the column.
    for (double t : {0.5, 2.0, 1.0})
        time->AppendValue(t);
    EXPECT_EQ(fBrain.Message(kMsgKDXGetBaseColumnRange, &range), 0);
    EXPECT_EQ(range.m_minimum, 0.5);
    EXPECT_EQ(range.m_maximum, 2.0);
    EXPECT_EQ(uint32_t(range.m_columnID), time->GetID());
}

TEST_F(BrainMessageTable, CollectRefusedByItsChecksAnswersMinusOneOnlyThroughStartCollection) {
    // Nothing to collect from: the checks refuse the start.
    TraceCapture traces;
    StScriptMessageBoxes boxes;
    EXPECT_EQ(fBrain.Message(kMsgKDXStartCollection, nullptr), -1);
    EXPECT_FALSE(fBrain.IsCollecting());
    // The toggle meets the same refusal but answers 0, so a caller using it has to ask
    // IsCollecting() to learn whether a run began.
    EXPECT_EQ(fBrain.Message(kMsgKDXToggleCollection, nullptr), 0);
    EXPECT_FALSE(fBrain.IsCollecting());
}

TEST_F(BrainMessageTable, IdsTheTableDoesNotListGoToTheSensorsFirst) {
    TraceCapture traces;
    const SSensorRecord record = Record(L"TMP");
    auto* first = static_cast<NotingSensor*>(
        fBrain.AddSensor(std::make_unique<NotingSensor>(record, 0, 1, record.m_Calibrations[0])));
    auto* second = static_cast<NotingSensor*>(
        fBrain.AddSensor(std::make_unique<NotingSensor>(record, 0, 2, record.m_Calibrations[0])));
    // Must stay an id the brain's table does not handle; otherwise the message would not be passed
    // on to the sensors.
    constexpr int32_t kUnlisted = 9001;
    EXPECT_EQ(fBrain.Message(kUnlisted, nullptr), 0) << "nobody knows it";
    EXPECT_EQ(first->ids, std::vector<int32_t>{kUnlisted});
    // The first sensor answered 0, which counts as "not handled", so the second was asked as well.
    EXPECT_EQ(second->ids, std::vector<int32_t>{kUnlisted});
    // The first child that answers ends the round.
    first->answer = 5;
    EXPECT_EQ(fBrain.Message(kUnlisted, nullptr), 5);
    // Still one id, the one from the earlier send: the first sensor's 5 kept this message from
    // reaching the second.
    EXPECT_EQ(second->ids.size(), 1u);

    // An ID replacement answers what the children answer, after the map-export columns took it.
    first->answer = 0;
    second->answer = 3;
    fBrain.GetGoogleMaps().m_settings.m_latitudeColumnID = 700;
    // The pair runs from old ID to new ID: the latitude column set to 700 must end as 701, while
    // the 3 returned comes from the second sensor.
    ObjectIDPair pair(700, 701);
    EXPECT_EQ(fBrain.Message(kMsgReplaceListenerID, &pair), 3);
    EXPECT_EQ(fBrain.GetGoogleMaps().m_settings.m_latitudeColumnID, 701u);
}

TEST_F(BrainMessageTable, AReadDocumentWaitsForTheDocumentMatchingCount) {
    TraceCapture traces;
    ASSERT_TRUE(fBrain.IsAutomaticSensorSetupOn());
    EXPECT_EQ(fBrain.Message(kMsgKDXDocumentHasBeenRead, nullptr), 0);
    EXPECT_FALSE(fBrain.IsAutomaticSensorSetupOn());
    EXPECT_TRUE(fBrain.IsHotPlugHandlingOn()) << "the devices present were connected";
    // The handler queues the set-up and the timer start instead of doing them itself, so the timer
    // exists only after the queue is delivered.
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXAutomaticSetup));
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXStartStartupTimer));
    DeliverAllPendingMessages();
    const GKRXTimer* timer = fBrain.GetStartupTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetPeriod(), 5000);
    EXPECT_EQ(timer->GetMessage(), kMsgKDXStartupDone);
    EXPECT_EQ(timer->GetState(), GKRXTimer::kRunning);

    // A new document made at once starts the count again: one timer, no failed assertion.
    EXPECT_EQ(fBrain.Message(kMsgKDXResetWithConnection, nullptr), 0);
    EXPECT_FALSE(fBrain.IsStartupDone());
    // Read before the delivery, while the first timer is still the current one, because the
    // restart is queued too.
    const int32_t firstRun = fBrain.GetStartupTimer()->GetRunningID();
    DeliverAllPendingMessages();
    ASSERT_NE(fBrain.GetStartupTimer(), nullptr);
    // A new running ID shows that the count began again; the old count simply going on would keep
    // the same one.
    EXPECT_NE(fBrain.GetStartupTimer()->GetRunningID(), firstRun);

    // The count runs out: both flags set again, the timer gone; a page without a selection makes its
    // only table active.
    fHost.pageID = 100;
    // Sent by hand in place of waiting for the timer to run out. The `timer` pointer taken earlier
    // must not be used after this, since the brain drops its timer here.
    fBrain.Message(kMsgKDXStartupDone, nullptr);
    EXPECT_TRUE(fBrain.IsAutomaticSensorSetupOn());
    EXPECT_TRUE(fBrain.IsStartupDone());
    EXPECT_EQ(fBrain.GetStartupTimer(), nullptr);
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXActivateOnlyTable));
    // Empties the queue, so the last check cannot be misled by the activation message the first
    // send left behind.
    DeleteAllPendingMessages();
    fHost.selected = true;
    fBrain.Message(kMsgKDXStartupDone, nullptr);
    EXPECT_FALSE(IsMessageIdQueued(kMsgKDXActivateOnlyTable)) << "the selection stays";
}

TEST_F(BrainMessageTable, AUnitsChoiceSwitchesItsSensorOrTheWavelengthSensorsOfItsSource) {
    TraceCapture traces;
    const uint32_t a = AddFamily(kTypeSourceKDXTessaro, L"").GetID();
    const uint32_t b = AddFamily(kTypeSourceKDXTessaro, L"").GetID();
    GKDXSensor* temperature = AddSensor(L"TMP", a, 1);
    GKDXSensor* other = AddSensor(L"TMP", a, 2);
    GKDXSensor* waveA1 = AddSensor(L"OO_WAVE", a, 3);
    GKDXSensor* onB = AddSensor(L"OO_WAVE", b, 1);
    // A copy of the text, so it keeps the old units after the sensor has switched.
    const std::wstring before = temperature->GetUnits();
    ASSERT_NE(before, L"°F");
    // Builds the request a units menu would send. The answer is 0 even when no sensor switches, so
    // each case has to check the units themselves.
    auto choose = [&](GKDXSensor* sensor) {
        SChangeUnitsRequest request;
        request.sensor = sensor;
        request.currentUnits = sensor->GetUnits();
        request.newUnits = L"°F";
        EXPECT_EQ(fBrain.Message(kMsgKDXChangeUnits, &request), 0);
    };
    choose(temperature);
    EXPECT_EQ(temperature->GetUnits(), L"°F");
    EXPECT_EQ(other->GetUnits(), before) << "only the sensor chosen";
    EXPECT_EQ(fApp.Host().undoNames, (std::vector<std::wstring>{GetStringByKey(L"IDSX_CHANGE_UNITS")}));
    EXPECT_EQ(fApp.Count(kMsgKDXSensorUnitsWillChange), 1);
    // A wavelength-mode spectrometer's choice holds for every sensor of its source.
    choose(waveA1);
    // The spectrometer's choice reaches the plain temperature sensor on source a, yet not the
    // OO_WAVE sensor on source b: the source decides, not the sensor's name.
    EXPECT_EQ(other->GetUnits(), L"°F");
    EXPECT_EQ(waveA1->GetUnits(), L"°F");
    EXPECT_EQ(onB->GetUnits(), before);

    // A menu built before its sensor went names one the brain no longer holds: nothing switches.
    const SSensorRecord record = Record(L"TMP");
    // Never added to the brain, though its source exists. Using a live local object lets the test
    // read its units afterwards without touching freed memory.
    GKDXSensor gone(record, b, 2, record.m_Calibrations[0]);
    choose(&gone);
    EXPECT_EQ(gone.GetUnits(), before);
    EXPECT_NE(traces.Text().find(L"sensor that is gone"), std::wstring::npos);
}

TEST_F(BrainMessageTable, TheDefaultPageTextNamesTheLiveInterfaceFamilies) {
    TraceCapture traces;
    const struct {
        // Each flag puts one live interface of a family on a port. `handheld` and `mini` lead to
        // the same text when either is alone.
        bool older, link, handheld, mini;
        const wchar_t* key;
    } cases[] = {
        {false, false, false, false, L"IDSX_DEFAULT_QL_TEXT_NO_SOURCES"},
        {true, false, false, false, L"IDSX_DEFAULT_QL_TEXT_TESSARO"},
        {false, true, false, false, L"IDSX_DEFAULT_QL_TEXT_ZED_LINK"},
        {false, false, true, false, L"IDSX_DEFAULT_QL_TEXT_OMBRIX"},
        {false, false, false, true, L"IDSX_DEFAULT_QL_TEXT_OMBRIX"},
        {true, true, false, false, L"IDSX_DEFAULT_QL_TEXT_ZED_LINK_AND_QP"},
        {true, false, false, true, L"IDSX_DEFAULT_QL_TEXT_QP_AND_OX"},
        {false, true, true, false, L"IDSX_DEFAULT_QL_TEXT_ZED_LINK_AND_OX"},
        {true, true, true, false, L"IDSX_DEFAULT_QL_TEXT_QP_ZED_LINK_AND_OX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.key));
        // Removes the live and offline sources of the previous case, which would otherwise add
        // their families to this one.
        fBrain.DestroyAllSources();
        // Offline interfaces of every family never count.
        for (int32_t type : {kTypeSourceKDXTessaro, kTypeSourceKDXZandle, kTypeSourceKDXOmbrix})
            AddFamily(type, L"");
        if (c.older)
            AddFamily(kTypeSourceKDXTessaro, L"usb:older");
        if (c.link)
            AddFamily(kTypeSourceKDXZandle, L"usb:link");
        if (c.handheld)
            AddFamily(kTypeSourceKDXOmbrix, L"usb:handheld");
        if (c.mini)
            AddFamily(kTypeSourceKDXOmbrixMini, L"usb:mini");
        // Cleared after the sources are in place, so a text sent while they were added is not
        // counted with the one asked for below.
        fApp.texts.clear();
        EXPECT_EQ(fBrain.Message(kMsgKDXChooseDefaultPageText, nullptr), 0);
        ASSERT_EQ(fApp.texts.size(), 1u);
        EXPECT_EQ(fApp.texts[0], GetStringByKey(c.key));
        // Without this check, a key that yields an empty string would pass, since both sides of
        // the comparison would be empty.
        EXPECT_FALSE(fApp.texts[0].empty());
    }
    // With a sensor connected, or inside a modal dialog, no text changes.
    fApp.texts.clear();
    // The last case's live interfaces are still there, so the dialog is the only new reason for
    // the text to stay unchanged.
    fHost.inDialog = true;
    fBrain.Message(kMsgKDXChooseDefaultPageText, nullptr);
    // Reset before the sensor is added; otherwise the dialog would still hold the text back and
    // the sensor's effect would go untested.
    fHost.inDialog = false;
    AddSensor(L"TMP", 0, 1);
    fBrain.Message(kMsgKDXChooseDefaultPageText, nullptr);
    EXPECT_TRUE(fApp.texts.empty());
}
