// Connecting a sensor to a channel: the range-switch question and its answers, the channel's sensor
// kept, refreshed or replaced, the warning about unsupported sensors, the analog-output question,
// the collection settings a sensor changes, the columns and data a replacement carries, and the
// collection defaults taken from the connected sensors.
#include "collect/brain/SDeviceFamily.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GXColor.h"
#include "data/GDataWorld.h"

#include "collect/sensors/SensorConnectTestSupport.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Answers scripted for the message boxes. The range question takes 0 or 1, the analog-output
// question takes the negative yes and no codes.
constexpr int kOK = 0;
constexpr int kUseSensorSetting = 1;
constexpr int kYes = -8;
constexpr int kNo = -9;

// A missing sensor gives -100, a value that no table here expects, so a lost sensor shows up as a
// failed comparison and not as a null access.
int32_t IDValueOf(const GKDXSensor* sensor) {
    return sensor != nullptr ? sensor->GetCalibrationIDValue() : -100;
}

} // namespace

// The dual-range force sensor was connected for its 50 N range (auto-ID 21); the switch now reports
// another position.
TEST_F(SensorConnectTest, TheRangeSwitchQuestionEndsWithTheSwitchBackOrTheSensorsSetting) {
    // Each row starts with a sensor connected under auto-ID 21 and connects the same sensor again
    // under the row's autoID. The row with answers OK, OK, setting and identifications 20, 20, 20
    // runs like this: after each OK the channel still reports 20, so the question returns, and the
    // third answer replaces the sensor by one calibrated for 20. That makes three questions.
    const struct {
        const char* name;
        int32_t autoID;
        // Answers are used from the front, one for each box, so their number matches the number of
        // questions in every row.
        std::deque<int> answers;
        std::deque<int32_t> identifications; // what the channel reports after each answer
        size_t questions;
        bool replaced;
        // Stays 21 unless the sensor was replaced; a channel that reports -1 after the answer
        // keeps the old calibration even when the sensor's setting was chosen.
        int32_t idValue; // of the calibration afterwards
    } cases[] = {
        {"same position", 21, {}, {}, 0, false, 21},
        {"below the switch numbers", 19, {}, {}, 0, false, 21},
        {"use the sensor's setting", 20, {kUseSensorSetting}, {20}, 1, true, 20},
        {"switched back before OK", 20, {kOK}, {21}, 1, false, 21},
        {"OK while the switch stays asks again",
         20,
         {kOK, kOK, kUseSensorSetting},
         {20, 20, 20},
         3,
         true,
         20},
        {"switched back after asking twice", 20, {kOK, kOK}, {20, 21}, 2, false, 21},
        {"the box closed counts as OK", 20, {-4}, {21}, 1, false, 21},
        {"no answer from the channel after OK", 20, {kOK}, {-1}, 1, false, 21},
        {"no answer from the channel after the sensor's setting",
         20,
         {kUseSensorSetting},
         {-1},
         1,
         false,
         21},
    };
    for (const auto& c : cases) {
        // The brain is shared by all rows, so channel 1 has to be emptied before the first
        // connection or that connection would count as a reconnection.
        fBrain.DeleteAllSensors();
        ASSERT_TRUE(Connect(L"FRC", 1, 21)) << c.name;
        // A replacement is a new object with a new ID, so comparing IDs tells a replaced sensor
        // from one that was kept.
        const uint32_t firstID = On(1)->GetID();
        ASSERT_EQ(IDValueOf(On(1)), 21) << c.name;
        // Set after the first connection, so the scripted reports belong to the question of the
        // second one.
        fSource->autoIDs = c.identifications;
        StScriptMessageBoxes boxes(c.answers);
        // The connection succeeds in every row, also where the old sensor is kept or the channel
        // stops reporting.
        EXPECT_TRUE(Connect(L"FRC", 1, c.autoID)) << c.name;
        // Stops the test on a mismatch, because the block below reads the first request and needs
        // one to be there.
        ASSERT_EQ(boxes.Requests().size(), c.questions) << c.name;
        EXPECT_EQ(On(1)->GetID() != firstID, c.replaced) << c.name;
        EXPECT_EQ(IDValueOf(On(1)), c.idValue) << c.name;
        // One sensor remains whatever the answer, so a replacement takes the old sensor out and
        // does not add a second one on the channel.
        EXPECT_EQ(fBrain.GetSensorPtrVector(std::wstring()).size(), 1u) << c.name;
        if (c.questions > 0) {
            const SMessageBoxRequest& box = boxes.Requests().front();
            EXPECT_EQ(box.kind, EMessageBoxKind::kCustom) << c.name;
            // The question has to name both ranges, the one the switch now reports (auto-ID 20)
            // and the one the sensor was connected for (21), besides the sensor itself.
            EXPECT_NE(box.message.find(L"\"\u00b110 N\""), std::wstring::npos) << c.name;
            EXPECT_NE(box.message.find(L"\"\u00b150 N\""), std::wstring::npos) << c.name;
            EXPECT_NE(box.message.find(L"Dual-Range Force Sensor"), std::wstring::npos) << c.name;
            EXPECT_EQ(box.buttonLabels.size(), 2u) << c.name;
        }
    }
}

// Device input: a switch position the catalogue has no label for still asks, with an empty range;
// taking the sensor's setting of a position outside its ranges keeps the sensor.
TEST_F(SensorConnectTest, AnAutoIDOutsideTheSensorsRangesAsksWithAnEmptyRange) {
    // Both answers must end with the first sensor still in place, but for different reasons: after
    // OK the switch is back at 21, and after the sensor's setting the reported position 25 has no
    // range to change to.
    for (int answer : {kOK, kUseSensorSetting}) {
        fBrain.DeleteAllSensors();
        ASSERT_TRUE(Connect(L"FRC", 1, 21));
        const uint32_t first = On(1)->GetID();
        // With OK the channel must report 21 again, since a report that stays at the new position
        // would raise the question once more.
        fSource->autoIDs = {answer == kOK ? 21 : 25};
        StScriptMessageBoxes boxes({answer});
        EXPECT_TRUE(Connect(L"FRC", 1, 25)) << answer;
        ASSERT_EQ(boxes.Requests().size(), 1u) << answer;
        // The missing label appears as two quotation marks with nothing between them.
        EXPECT_NE(boxes.Requests().front().message.find(L"\"\""), std::wstring::npos) << answer;
        EXPECT_EQ(On(1)->GetID(), first) << answer;
        EXPECT_EQ(IDValueOf(On(1)), 21) << answer;
    }
}

// Connecting the same ID name with the same auto-ID keeps the sensor object, its columns and the
// collection settings; the channel is set up again and the reported auto-ID is noted.
TEST_F(SensorConnectTest, TheSameSensorIsOnlyRefreshed) {
    ASSERT_TRUE(Connect(L"TMP", 1, 10));
    GKDXSensor* sensor = On(1);
    // Copied before the second connection, so that columns added to or taken from the sensor
    // afterwards are noticed.
    const std::vector<uint32_t> columns = sensor->GetColumnIDs();
    const size_t latestColumns = Latest()->GetColumnIDs(true).size();
    // Moved away from what the first connection applied, so a second application of the
    // catalogue's settings would be visible.
    Settings().m_bOversampling = false;
    Settings().SetSampleAtZero(true);
    const int setups = fSource->setups;

    EXPECT_TRUE(Connect(L"TMP", 1, 10));
    EXPECT_EQ(On(1), sensor);
    EXPECT_EQ(sensor->GetColumnIDs(), columns);
    EXPECT_EQ(Latest()->GetColumnIDs(true).size(), latestColumns);
    EXPECT_FALSE(Settings().m_bOversampling); // the catalogue's oversampling is not applied again
    // The device side is still set up again, exactly once, although nothing changed on the brain's
    // side.
    EXPECT_EQ(fSource->setups, setups + 1);
    EXPECT_EQ(sensor->GetReportedAutoID(), 10);

    // A sensor chosen by hand (auto-ID 0) never raises the range question.
    ASSERT_TRUE(Connect(L"FRC", 2, 21));
    // No answers are scripted, because no box may appear. The sensor on channel 2 was connected
    // with 21, and 0 differs from that, yet it does not count as a moved switch.
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(Connect(L"FRC", 2, 0));
    EXPECT_TRUE(boxes.Requests().empty());
    // The reported auto-ID follows the latest connection, even when that is the 0 of a choice by
    // hand.
    EXPECT_EQ(On(2)->GetReportedAutoID(), 0);
}

// Repeating the connection of an ordinary sensor keeps it, but the sensor for an unknown analog ID
// gets a new object each time, even when the ID name and auto-ID are equal.
TEST_F(SensorConnectTest, APlaceholderIsAlwaysReplaced) {
    ASSERT_TRUE(Connect(kSensorIDUnknownAnalog, 1, 0));
    ASSERT_NE(On(1), nullptr);
    const uint32_t placeholder = On(1)->GetID();
    EXPECT_TRUE(Connect(kSensorIDUnknownAnalog, 1, 0));
    ASSERT_NE(On(1), nullptr);
    // The ID is compared and not the pointer, since a new object may be placed at the address of
    // the deleted one.
    EXPECT_NE(On(1)->GetID(), placeholder);
    EXPECT_TRUE(Connect(L"TMP", 1, 10));
    EXPECT_EQ(On(1)->GetSensorIDName(), L"TMP");
    // Three connections on one channel leave one sensor, so each replaced placeholder was removed.
    EXPECT_EQ(fBrain.GetSensorPtrVector(std::wstring()).size(), 1u);
}

TEST_F(SensorConnectTest, RefusedConnectionsLeaveTheChannelAlone) {
    fBrain.SetCollecting(true);
    EXPECT_FALSE(Connect(L"TMP", 1, 10));
    // Collecting is ended first, so the next refusal comes from the empty ID name alone.
    fBrain.SetCollecting(false);
    EXPECT_FALSE(Connect(L"", 1, 10));
    // Checked once at the end: neither refusal may have put a sensor on the channel.
    EXPECT_EQ(On(1), nullptr);
}

// The probe of the USB temperature link is no sensor of the older interface: the warning is shown
// while the channel still reports it, and once per channel.
TEST_F(SensorConnectTest, AnUnsupportedSensorIsWarnedAboutOncePerChannelUntilUnplugged) {
    // What the channel reports while the user is asked to unplug the sensor: the probe on channel
    // 1 under its other ID name.
    const std::vector<SAutoIDValue> stillThere = {{1, L"USB_TMP", 10}};
    // One list is used after each box. The first two still hold the probe, so the warning returns
    // twice; the third is empty and ends the loop, which gives three boxes.
    fSource->lists = {stillThere, stillThere, {}};
    {
        StScriptMessageBoxes boxes;
        EXPECT_FALSE(Connect(kSensorIDUSBTemperature, 1, 0));
        ASSERT_EQ(boxes.Requests().size(), 3u);
        EXPECT_EQ(boxes.Requests().front().kind, EMessageBoxKind::kMessage);
        EXPECT_NE(
            boxes.Requests().front().message.find(GetSensorDisplayNameFromIDName(kSensorIDUSBTemperature)),
            std::wstring::npos);
    }
    // The warning does not lead to a connection, not even one with a placeholder.
    EXPECT_EQ(On(1), nullptr);
    {
        StScriptMessageBoxes boxes;
        // Still refused, but silently, because channel 1 is the channel that was warned about
        // last.
        EXPECT_FALSE(Connect(kSensorIDUSBTemperature, 1, 0));
        EXPECT_TRUE(boxes.Requests().empty());
    }
    {
        StScriptMessageBoxes boxes; // another channel warns, and then the first one again
        EXPECT_FALSE(Connect(kSensorIDUSBTemperature, 2, 0));
        EXPECT_FALSE(Connect(kSensorIDUSBTemperature, 1, 0));
        // One box for each call. The memory covers the channel warned about last, so the warning
        // for channel 2 makes channel 1 warn again.
        EXPECT_EQ(boxes.Requests().size(), 2u);
    }
}

// Channel 4 of the older interface shares the analog output.
TEST_F(SensorConnectTest, TheAnalogOutputQuestionComesOnlyForTheSharedChannelWithTheOutputOn) {
    // The brain takes ownership of the source; the raw pointer is kept for the table and stays
    // usable while the source is in the brain.
    auto* tessaro =
        static_cast<GKDXTessaroSource*>(fBrain.AddSource(std::make_unique<GKDXTessaroSource>(&fBrain)));
    // Has the same type number as the other source but is of the base class, which shows that the
    // shared channel comes from the source's class and not from its type.
    GKDXSource* plain = fBrain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &fBrain));
    // The question needs all of these at once: a source with a shared channel, channel 4, a
    // waveform other than 0 and a sensor that is not the 10 V one. Each row without a question
    // breaks one of them.
    const struct {
        const char* name;
        GKDXSource* source;
        int32_t channel;
        int32_t waveform;
        const wchar_t* sensor;
        std::deque<int> answers;
        bool asked;
        int32_t waveformAfter;
    } cases[] = {
        {"yes turns the output off", tessaro, 4, 2, L"TMP", {kYes}, true, 0},
        {"no leaves it on", tessaro, 4, 2, L"TMP", {kNo}, true, 2},
        {"another channel", tessaro, 3, 2, L"TMP", {}, false, 2},
        {"the output off", tessaro, 4, 0, L"TMP", {}, false, 0},
        {"a plus/minus 10 V sensor", tessaro, 4, 2, kSensorIDVoltage10V, {}, false, 2},
        {"a source without a shared channel", plain, 4, 2, L"TMP", {}, false, 2},
    };
    for (const auto& c : cases) {
        fBrain.DeleteAllSensors();
        // All four settings get known values, so the checks below show that a yes changes the
        // waveform from 2 to 0 and leaves frequency, amplitude and the constant flag alone.
        SAnalogOutSettings settings;
        settings.m_waveform = c.waveform;
        settings.m_frequency = 3.0;
        settings.m_amplitude = 1.5;
        settings.m_createConstant = true;
        c.source->SetAnalogOutSettings(settings);
        StScriptMessageBoxes boxes(c.answers);
        EXPECT_TRUE(Connect(c.sensor, c.channel, 0, false, c.source)) << c.name;
        EXPECT_EQ(boxes.Requests().size(), c.asked ? 1u : 0u) << c.name;
        // The sensor is connected in every row, also after a no; the answer decides about the
        // output and not about the connection.
        EXPECT_NE(On(c.channel, c.source), nullptr) << c.name;
        const SAnalogOutSettings after = c.source->GetAnalogOutSettings();
        EXPECT_EQ(after.m_waveform, c.waveformAfter) << c.name;
        EXPECT_EQ(after.m_frequency, 3.0) << c.name;
        EXPECT_EQ(after.m_amplitude, 1.5) << c.name;
        EXPECT_TRUE(after.m_createConstant) << c.name;
    }
}

// The first part checks fixed rows for three interface types. The second part walks the whole
// device family table and derives what each family should do from its own entry, so a new family
// is covered without a new row.
TEST_F(SensorConnectTest, TheRadiationMonitorSetsSamplingAtZeroPerInterfaceFamily) {
    const struct {
        int32_t type;
        bool sampleAtZero;
    } cases[] = {
        {kTypeSourceKDXTessaro, true},
        {kTypeSourceKDXOmbrix, false},
        {kTypeSourceKDXOmbrixMini, false},
    };
    for (const auto& c : cases) {
        GKDXSource* source = AddScripted(c.type);
        // Starts from the opposite of the expected value, so the row passes only if the connection
        // really changed the setting.
        Settings().SetSampleAtZero(!c.sampleAtZero);
        Settings().m_bEWEAverageData = true;
        Settings().m_bSEAverageData = true;
        EXPECT_TRUE(Connect(kSensorIDRadiationMonitor, 1, 0, false, source)) << c.type;
        EXPECT_EQ(Settings().m_bSampleAtZero, c.sampleAtZero) << c.type;
        // A digital sensor turns the event modes' averaging off.
        EXPECT_FALSE(Settings().m_bEWEAverageData) << c.type;
        EXPECT_FALSE(Settings().m_bSEAverageData) << c.type;
    }
    // Every family that takes the monitor does as its row says, and the rows say what the cases
    // above say; on the others' channels the monitor's own record decides.
    SSensorRecord monitor;
    ASSERT_TRUE(FindSensorRecordByIDName(kSensorIDRadiationMonitor, &monitor));
    for (const SDeviceFamily& family : DeviceFamilies()) {
        SCOPED_TRACE(family.name);
        // Gives the end of the table for a family without a row; the next check demands that
        // exactly these families leave the setting to the sensor's record.
        const auto c = std::find_if(std::begin(cases), std::end(cases),
                                    [&](const auto& each) { return each.type == family.type; });
        EXPECT_EQ(family.radiationSampleAtZero == ERadiationSampleAtZero::kLeft, c == std::end(cases));
        // Both starting values are needed, because a setting that is left alone and one that is
        // forced look the same when the start already equals the result.
        for (const bool before : {false, true}) {
            fBrain.DeleteAllSensors();
            GKDXSource* source = AddScripted(family.type);
            Settings().SetSampleAtZero(before);
            const bool connected = Connect(kSensorIDRadiationMonitor, 1, 0, false, source);
            // Where the family has no say, the record can turn sampling at zero off but not on: a
            // start of true survives only if the monitor supports it, and a start of false stays
            // false.
            bool expected = before && monitor.m_SampleAtTimeZeroSupported;
            if (family.radiationSampleAtZero != ERadiationSampleAtZero::kLeft)
                expected = family.radiationSampleAtZero == ERadiationSampleAtZero::kOn;
            // A family that refuses the monitor must leave the setting as it was, whatever its
            // entry says.
            if (!connected)
                expected = before;
            EXPECT_EQ(Settings().m_bSampleAtZero, expected) << "set before: " << before;
            if (c != std::end(cases)) {
                // Families with a row must accept the monitor; otherwise the refused case above
                // would hide a wrong expectation.
                EXPECT_TRUE(connected);
                EXPECT_EQ(c->sampleAtZero, expected);
            }
        }
    }
}

// The surface temperature sensor replaces the temperature probe (same family, same units); the
// voltage probe replaces it with other units.
TEST_F(SensorConnectTest, KeepColumnsCarriesDataNameAndColourOnlyWithEqualUnits) {
    const struct {
        const char* name;
        const wchar_t* replacement;
        int32_t autoID;
        bool carried;
    } cases[] = {
        {"equal units", L"STMP", 11, true},
        {"other units", L"DVP", 3, false},
    };
    for (const auto& c : cases) {
        fBrain.DeleteAllSensors();
        ASSERT_TRUE(Connect(L"TMP", 1, 10)) << c.name;
        GColumn* old = FirstColumn(1);
        ASSERT_NE(old, nullptr) << c.name;
        // Three values in cells 0 to 2, so a column that carried them has three valid cells, and
        // one that did not has none.
        old->SetValues({21.5, 22.0, 22.5}, 0, 2);
        old->SetName(L"Warm", true);
        old->m_color = GXColor(1000, 2000, 3000);
        // Counted before the replacement, to see whether a stored run was added for values that
        // could not be carried over.
        const size_t sets = fApp.GetDataWorld()->GetChildList().size();
        StScriptMessageBoxes boxes;
        // The last argument asks to keep the columns; with other units it has no effect on the new
        // column.
        EXPECT_TRUE(Connect(c.replacement, 1, c.autoID, true)) << c.name;
        ASSERT_EQ(On(1)->GetSensorIDName(), c.replacement) << c.name;
        // Looked up again through the channel, because the replacement may have removed the column
        // that the earlier pointer named.
        GColumn* now = FirstColumn(1);
        ASSERT_NE(now, nullptr) << c.name;
        EXPECT_EQ(now->GetNumValidCells(), c.carried ? 3u : 0u) << c.name;
        double value = 0.0;
        if (c.carried) {
            // Cell 1 is the second of the three values, 22.0, so the order was kept and not just
            // the count.
            EXPECT_TRUE(now->GetValue(1, value, true) && value == 22.0) << c.name;
            EXPECT_EQ(now->m_name, L"Warm") << c.name;
            EXPECT_TRUE(AreColorsEqual(now->m_color, GXColor(1000, 2000, 3000))) << c.name;
        } else {
            // The old values went to a stored run before the latest run was emptied.
            EXPECT_EQ(fApp.GetDataWorld()->GetChildList().size(), sets + 1) << c.name;
        }
        // Clears the carried values as well as the sensors; data left in the latest run would
        // reach the next row's columns.
        fBrain.DeleteAllSensors();
        for (uint32_t id : Latest()->GetColumnIDs(true))
            Latest()->GetColumn(id)->ClearData();
    }
}

// While a document is read, its own columns and settings are on the way, so a sensor connected
// between the two messages gets no columns and applies no settings.
TEST_F(SensorConnectTest, ConnectingWhileADocumentOpensMakesNoColumns) {
    fBrain.Message(kMsgKDXReadingDocument, nullptr);
    Settings().m_bOversampling = false;
    EXPECT_TRUE(Connect(L"TMP", 1, 10));
    ASSERT_NE(On(1), nullptr);
    EXPECT_TRUE(On(1)->GetColumnIDs().empty());
    EXPECT_FALSE(Settings().m_bOversampling);
    // Ends the reading state; the connection on channel 2 shows that columns are made again from
    // then on.
    fBrain.Message(kMsgKDXDocumentRead, nullptr);
    EXPECT_TRUE(Connect(L"TMP", 2, 10));
    EXPECT_FALSE(On(2)->GetColumnIDs().empty());
}

// Connecting makes columns and changes settings, which could touch the flag, so both starting
// values are tried: a clean document stays clean and a modified one stays modified.
TEST_F(SensorConnectTest, AConnectionLeavesTheDocumentsModifiedFlag) {
    for (bool modified : {false, true}) {
        fBrain.DeleteAllSensors();
        fHost.modified = modified;
        EXPECT_TRUE(Connect(L"TMP", 1, 10));
        EXPECT_EQ(fHost.modified, modified);
    }
}

TEST_F(SensorConnectTest, ARequestConnectsItsSensor) {
    SSensorConnectRequest request;
    // The request names its source by ID, so the brain has to find the source itself before it can
    // connect.
    request.m_sourceID = fSource->GetID();
    request.m_channel = 2;
    request.m_sensorIDName = L"TMP";
    request.m_autoID = 10;
    TraceCapture traces;
    EXPECT_TRUE(fBrain.ConnectSensorFromRequest(request, false));
    ASSERT_NE(On(2), nullptr);
    EXPECT_EQ(On(2)->GetSensorIDName(), L"TMP");
}

// ---- Collection defaults from the connected sensors.

namespace {

// Builds a sensor from the catalogue's record with its sampling numbers replaced. The suggested
// length is delta times samples, so 0.5 and 360 stand for 180.
std::unique_ptr<GKDXSensor> SensorWithDefaults(const wchar_t* idName, double delta, double maxDelta,
                                               int32_t samples, uint32_t sourceID, int32_t channel) {
    SSensorRecord record;
    FindSensorRecordByIDName(idName, &record);
    // Set separately from the lookup, whose result is not checked, so the sensor bears the
    // requested name in any case.
    record.m_IDName = idName;
    record.m_Delta = delta;
    record.m_MaxDelta = maxDelta;
    record.m_NumSamples = samples;
    return std::make_unique<GKDXSensor>(record, sourceID, channel,
                                        GetDefaultCalibrationRecord(record, record.m_BaseAutoID));
}

} // namespace

// A single sensor sets length and interval even if the settings were changed before. With several
// sensors that happens only while the settings are fresh.
TEST_F(SensorConnectTest, DefaultsFollowOneSensorAndSeveralOnlyWhileFresh) {
    // In the fresh row the sensors suggest 0.05 * 400 = 20 and 1.0 * 300 = 300; the longer one
    // gives the length, and the interval 0.1 is the larger of the two max deltas. In the last row,
    // 10.0 and 1.0 are the values set by hand below.
    const struct {
        const char* name;
        std::vector<std::tuple<double, double, int32_t>> sensors; // delta, max delta, samples
        bool fresh;
        double length;
        double delta;
    } cases[] = {
        {"one sensor", {{0.5, 0.05, 360}}, false, 180.0, 0.5},
        {"two sensors, fresh settings", {{0.05, 0.02, 400}, {1.0, 0.1, 300}}, true, 300.0, 0.1},
        {"two sensors, settings changed since", {{0.05, 0.02, 400}, {1.0, 0.1, 300}}, false, 10.0, 1.0},
    };
    TraceCapture traces;
    for (const auto& c : cases) {
        fBrain.DeleteAllSensors();
        fBrain.CreateDefaultCollectionRecord();
        if (!c.fresh) {
            // Using the defaults once ends the fresh state. The helper sensor is then deleted, so
            // that only the row's own sensors count in the call under test.
            fBrain.AddSensor(SensorWithDefaults(L"TMP", 1.0, 0.0, 10, fSource->GetID(), 9));
            fBrain.SetCollectionDefaultsFromSensors(); // applies the defaults once
            fBrain.DeleteAllSensors();
            Settings().SetMaxDuration(10.0);
            Settings().SetDeltaT(1.0);
        }
        int32_t channel = 1;
        for (const auto& [delta, maxDelta, samples] : c.sensors)
            fBrain.AddSensor(
                SensorWithDefaults(L"TMP", delta, maxDelta, samples, fSource->GetID(), channel++));
        const int32_t mode = Settings().m_collectionMode;
        fBrain.SetCollectionDefaultsFromSensors();
        EXPECT_DOUBLE_EQ(Settings().m_maxDuration, c.length) << c.name;
        EXPECT_DOUBLE_EQ(Settings().m_deltaT, c.delta) << c.name;
        EXPECT_EQ(Settings().m_collectionMode, mode) << c.name;
        // Off after the call in the fresh row too, which is why a later call with several sensors
        // leaves the settings alone.
        EXPECT_FALSE(fBrain.AreDefaultsFollowingSensors()) << c.name;
    }
}

TEST_F(SensorConnectTest, ASpectrometerAloneSwitchesToFullSpectrumAndAnotherSensorLeavesIt) {
    TraceCapture traces;
    fBrain.AddSensor(
        SensorWithDefaults(kSensorIDSpectrometerFullSpectrum, 0.1, 0.0, 100, fSource->GetID(), 1));
    fBrain.SetCollectionDefaultsFromSensors();
    EXPECT_EQ(Settings().m_collectionMode, GCollectionRecord::kModeFullSpectrum);
    fBrain.AddSensor(SensorWithDefaults(L"TMP", 0.5, 0.0, 360, fSource->GetID(), 2));
    fBrain.SetCollectionDefaultsFromSensors();
    // The mode set by the spectrometer stays when a second sensor of another kind joins, since
    // several sensors no longer decide the settings.
    EXPECT_EQ(Settings().m_collectionMode, GCollectionRecord::kModeFullSpectrum);

    fBrain.DeleteAllSensors();
    fBrain.AddSensor(SensorWithDefaults(kSensorIDGasChromatograph, 2.0, 0.0, 30, fSource->GetID(), 1));
    // Two chromatographs still switch the mode, unlike other pairs. The first one's numbers count:
    // 2.0 * 30 = 60 with an interval of 2.0, not the 5.0 * 99 = 495 of the second.
    fBrain.AddSensor(SensorWithDefaults(kSensorIDGasChromatograph, 5.0, 0.0, 99, fSource->GetID(), 2));
    fBrain.SetCollectionDefaultsFromSensors();
    EXPECT_EQ(Settings().m_collectionMode, GCollectionRecord::kModeGasChromatograph);
    EXPECT_EQ(Settings().m_timeUnit, 2);
    EXPECT_DOUBLE_EQ(Settings().m_maxDuration, 60.0);
    EXPECT_DOUBLE_EQ(Settings().m_deltaT, 2.0);
}

// The application hears of the new length in the collection's time unit.
TEST_F(SensorConnectTest, TheSingleSensorUpdateTellsTheNewLength) {
    TraceCapture traces;
    // The old length that the message has to report, given in time unit 1.
    fBrain.SetCollectionLength(10.0, 1);
    fBrain.AddSensor(SensorWithDefaults(L"TMP", 0.5, 0.0, 360, fSource->GetID(), 1));
    fBrain.HandlePrimaryColumns(false, false); // the time column
    // The message carries the ID of the time column, so that column must exist before the update;
    // 0 would mean there is none.
    ASSERT_NE(Latest()->GetTimeColumnID(), 0u);
    const int undoClears = fHost.undoClears;
    fBrain.UpdateForSingleSensor(fSource->GetID());
    ASSERT_EQ(fApp.extensions.size(), 1u);
    EXPECT_DOUBLE_EQ(fApp.extensions[0].m_oldDuration, 10.0);
    // The sensor's own suggestion, 0.5 * 360 = 180.
    EXPECT_DOUBLE_EQ(fApp.extensions[0].m_newDuration, 180.0);
    EXPECT_EQ(fApp.extensions[0].m_timeColumnID, Latest()->GetTimeColumnID());
    // Changing the length also clears the undo history, exactly once.
    EXPECT_EQ(fHost.undoClears, undoClears + 1);
}

// The only sensor of a fresh run replaced by one of another family: its empty column goes with it,
// and what the run's emptying made on the way (the default data set) goes again.
TEST_F(SensorConnectTest, ReplacingTheOnlySensorOfAFreshRunLeavesOneLatestRun) {
    ASSERT_TRUE(Connect(L"TMP", 1, 10));
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(Connect(L"DVP", 1, 3));
    ASSERT_NE(Latest(), nullptr);
    GDataWorld& world = *fApp.GetDataWorld();
    // A single data set is left, so the run set up in passing during the replacement was removed
    // again.
    EXPECT_EQ(world.GetChildList().size(), 1u);
    ASSERT_NE(FirstColumn(1), nullptr);
    // The unit shows that the first column belongs to the voltage probe and is not the temperature
    // column left over.
    EXPECT_EQ(FirstColumn(1)->GetUnits(), L"V");
}

// A sensor of the same family finds the old sensor's empty column waiting and takes it over; one of
// another family gets a column of its own.
TEST_F(SensorConnectTest, AReplacementOfTheSameFamilyTakesTheEmptyColumnOver) {
    // Keeping columns is not asked for here, so a column is taken over only because it is empty
    // and of the same family.
    const struct {
        const wchar_t* replacement;
        int32_t autoID;
        bool sameColumn;
    } cases[] = {
        {L"STMP", 11, true},
        {L"DVP", 3, false},
    };
    for (const auto& c : cases) {
        fBrain.DeleteAllSensors();
        ASSERT_TRUE(Connect(L"TMP", 1, 10));
        // Kept as a number, because the column itself may be deleted when the sensor is replaced.
        const uint32_t old = FirstColumn(1)->GetID();
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(Connect(c.replacement, 1, c.autoID));
        ASSERT_NE(FirstColumn(1), nullptr);
        EXPECT_EQ(FirstColumn(1)->GetID() == old, c.sameColumn) << c.autoID;
        // A column that was taken over must lose the mark of a former sensor's column, since it
        // belongs to a connected sensor again.
        EXPECT_FALSE(FirstColumn(1)->m_bFormerSensorColumn) << c.autoID;
    }
}
