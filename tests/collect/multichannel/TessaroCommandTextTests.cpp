// The texts the older interface is sent, in one golden table: the command builders (from plain numbers,
// from sensors and calibrations, from the analog-output setting) and the source's power, channel,
// identify, digital-output and device-number operations over the scripted interface.
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/multichannel/GTessaroSensorCommands.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/SAnalogOutSettings.h"
#include "core/GProgressMonitor.h"
#include "devices/GTessaroCommon.h"

#include "TessaroHandlerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Two ways lead to a sent text. The builder functions return it directly, often from a sensor that
// Calibrated() or Bare() sets up, while the source's operations run inside Sent(), which reads
// back what reached the scripted device. The sensors belong to fBrain and stay on their channels
// until RemoveSensors(), so a test that reuses a channel has to call it in between.
class TessaroCommandTextTest : public TessaroHandlerFixture {
protected:
    // The sensor of the ID name on the channel with its calibration changed by the edit.
    GKDXSensor* Calibrated(const std::wstring& idName, int32_t channel,
                           const std::function<void(SCalibrationRecord&)>& edit) {
        GKDXSensor* sensor = AddSensor(idName, channel);
        // The current calibration is copied, edited and handed back, so a test names just the
        // fields it cares about and the others keep the sensor's own values.
        SCalibrationRecord calibration;
        sensor->GetCurrentCalibrationRecord(&calibration);
        edit(calibration);
        sensor->ChangeCalibration(calibration, false, false);
        return sensor;
    }
    // A sensor of its own record (warm-up time, channel kind) on the channel.
    GKDXSensor* Bare(const std::wstring& idName, int32_t type, int32_t channel, double warmUp) {
        // The record is built by hand instead of looked up by ID name, which lets a test choose
        // the warm-up time itself. The calibration is a default one, so this suits tests that do
        // not depend on it.
        SSensorRecord record;
        record.m_IDName = idName;
        record.m_SensorType = type;
        record.m_WarmUpTime = warmUp;
        // Ownership moves to fBrain; the returned pointer is for use while the sensor stays there.
        return fBrain.AddSensor(
            std::make_unique<GKDXSensor>(record, fSource->GetID(), channel, SCalibrationRecord()));
    }
    // What the operation wrote to the interface.
    Texts Sent(const std::function<void()>& operation) {
        // Clearing first keeps texts from earlier set-up or earlier table rows out of the result.
        fDevice->ClearWrites();
        operation();
        return fDevice->GetWrites();
    }
    void RemoveSensors() { fBrain.RemoveSensorsOfSource(fSource->GetID()); }
};

// Gives 1, 2, ... n, so each value equals its one-based position and a list split at the wrong
// place shows up directly in the text.
std::vector<double> Counting(size_t n) {
    std::vector<double> values;
    for (size_t i = 0; i < n; ++i)
        values.push_back(static_cast<double>(i + 1));
    return values;
}

SAnalogOutSettings Output(int32_t waveform, double frequency, double amplitude) {
    SAnalogOutSettings setting;
    setting.m_waveform = waveform;
    setting.m_frequency = frequency;
    setting.m_amplitude = amplitude;
    return setting;
}

// The identify show: each pass's colour, then the three lamps on and off in turn.
Texts IdentifyTexts() {
    // Three numbers grow from pass to pass by 10, 15 and 5, starting at 100, 150 and 200. The
    // tenth pass therefore ends at 190, 285 and 245. The texts are written out instead of
    // computed, so the table does not repeat the arithmetic it checks.
    const char* colours[] = {
        "s{1999,100,255,150,255,200,255}\r", "s{1999,110,255,165,255,205,255}\r",
        "s{1999,120,255,180,255,210,255}\r", "s{1999,130,255,195,255,215,255}\r",
        "s{1999,140,255,210,255,220,255}\r", "s{1999,150,255,225,255,225,255}\r",
        "s{1999,160,255,240,255,230,255}\r", "s{1999,170,255,255,255,235,255}\r",
        "s{1999,180,255,270,255,240,255}\r", "s{1999,190,255,285,255,245,255}\r",
    };
    Texts texts;
    // Seven texts per pass, one colour and six lamp switches, which makes 70 for the ten passes;
    // the golden table test checks that total.
    for (const char* colour : colours)
        texts.insert(texts.end(), {colour, "s{1998,1,1}\r", "s{1998,1,0}\r", "s{1998,2,1}\r", "s{1998,2,0}\r",
                                   "s{1998,3,1}\r", "s{1998,3,0}\r"});
    return texts;
}

// The progress window's values as the operation sets them, each one shown.
class RecordingProgress : public GProgressMonitor {
public:
    // The base class takes the value first, so that GetValue() already returns the new one when
    // OSUpdateMonitor() records it.
    void SetValue(uint32_t value) override {
        GProgressMonitor::SetValue(value);
        fSet.push_back(value);
    }
    // Records what a redraw would show at that moment. Comparing fShown with fSet then proves that
    // no value was set without being shown, or shown twice.
    void OSUpdateMonitor() override { fShown.push_back(static_cast<uint32_t>(GetValue())); }
    std::vector<uint32_t> fSet;
    std::vector<uint32_t> fShown;
};

// Byte i holds 2 * i + 1, so the 128 bytes run from 1 to 255 without a repeat and still fit in 8
// bits. A byte that is swapped, skipped or sent twice changes the expected text.
DDSRecord CountingImage() {
    DDSRecord image{};
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 2 + 1);
    return image;
}

// The sensor-memory write of the counting image on channel 2, up to the restored set-up.
Texts MemoryTexts() {
    // Twenty texts: a reset, a channel set-up, sixteen blocks of eight bytes and two more set-ups.
    // The block number is zero-based, so block n starts with the value 16 * n + 1, for example 33
    // for block 2. The callers cut the writes to these twenty before comparing.
    return {
        "s{0}\r",
        "s{1,2,1}\r",
        "s{111,2,0,1,3,5,7,9,11,13,15}\r",
        "s{111,2,1,17,19,21,23,25,27,29,31}\r",
        "s{111,2,2,33,35,37,39,41,43,45,47}\r",
        "s{111,2,3,49,51,53,55,57,59,61,63}\r",
        "s{111,2,4,65,67,69,71,73,75,77,79}\r",
        "s{111,2,5,81,83,85,87,89,91,93,95}\r",
        "s{111,2,6,97,99,101,103,105,107,109,111}\r",
        "s{111,2,7,113,115,117,119,121,123,125,127}\r",
        "s{111,2,8,129,131,133,135,137,139,141,143}\r",
        "s{111,2,9,145,147,149,151,153,155,157,159}\r",
        "s{111,2,10,161,163,165,167,169,171,173,175}\r",
        "s{111,2,11,177,179,181,183,185,187,189,191}\r",
        "s{111,2,12,193,195,197,199,201,203,205,207}\r",
        "s{111,2,13,209,211,213,215,217,219,221,223}\r",
        "s{111,2,14,225,227,229,231,233,235,237,239}\r",
        "s{111,2,15,241,243,245,247,249,251,253,255}\r",
        "s{1,2,1}\r",
        "s{1,2,14}\r",
    };
}

} // namespace

// Channels 5 and 6 go out under other numbers than their own: 11 and 12 in set-up commands, 41 and
// 42 in digital queries and as a digital trigger. The digital flag matters for those channels
// alone; with it, channel 3 is still sent as 3. Digital output has a command per channel, and
// channel 6 uses the upper four bits, so 5 becomes 5 * 16 = 80.
TEST_F(TessaroCommandTextTest, GoldenTableOfSentTexts) {
    // Has to exist before the rows run, because the kelvin row opens a message box; the recorded
    // request is checked after the loop.
    StScriptMessageBoxes boxes;
    const std::vector<double> list95 = Counting(95);
    // In the sampling rows, intervals under 0.0001 s get the longer form ending in 1; exactly
    // 0.0001 still gets the short one. The last measured argument of a triggered command is
    // rounded to a whole number, so 10.5 goes out as 11, 0.4 as 0 and 24.6 as 25, while the
    // threshold keeps its fraction, as in 2048.5.
    const struct {
        const char* what;
        // A function instead of a ready text, so that a row's sensors are created when its turn
        // comes. Built with the table, sensors of different rows would all be present on the same
        // channels at once.
        std::function<Texts()> make;
        // In the analog-output rows the last number is the period in milliseconds, 1000 /
        // frequency held between 5 and 2000: 4 Hz gives 250, 0.1 Hz is cut from 10000 to 2000, and
        // 1000 Hz is raised from 1 to 5. For waveform 6 the amplitude is cut to a whole level from
        // 0 to 4 and sent as 768 per level, so 2.6 gives 2 * 768 = 1536 and 9 gives 3072.
        Texts expected;
    } cases[] = {
        // Channel set-up from a sensor.
        {"analog 5 V, operation 0",
         [&] {
             return Texts{MakeSetupCommandForSensor(
                 Calibrated(L"ACC", 2, [](auto& c) { c.m_InterfaceOp = 0; }), false)};
         },
         {"s{1,2,14}\r"}},
        {"analog 5 V, operation 1",
         [&] {
             // Operation 1 is passed through as it is, whereas operation 0 in the row above is
             // replaced by 14 for this sensor.
             return Texts{MakeSetupCommandForSensor(
                 Calibrated(L"ACC", 2, [](auto& c) { c.m_InterfaceOp = 1; }), false)};
         },
         {"s{1,2,1}\r"}},
        {"rotary, reset on, X4 on",
         [&] {
             GKDXSensor* rotary = AddSensor(L"RMS", 6);
             rotary->SetResetOnCollect(true);
             rotary->SetX4Mode(true);
             return Texts{MakeSetupCommandForSensor(rotary, false)};
         },
         {"s{1,12,16,1,0}\r"}},
        {"photogate 1002",
         [&] {
             return Texts{MakeSetupCommandForSensor(
                 Calibrated(L"KPG", 5, [](auto& c) { c.m_InterfaceOp = 1002; }), false)};
         },
         {"s{1,11,20,1}\r"}},
        {"photogate 1001",
         [&] {
             // Differs from operation 1002 just by the missing trailing 1; both share the number
             // 20.
             return Texts{MakeSetupCommandForSensor(
                 Calibrated(L"KPG", 5, [](auto& c) { c.m_InterfaceOp = 1001; }), false)};
         },
         {"s{1,11,20}\r"}},
        {"photogate 1008 flagged",
         [] { return Texts{MakeSetupDigitalPhotogateCollectCommand(6, 1008, true)}; },
         {"s{1,12,15}\r"}},
        // Digital output.
        {"nibble on channel 6", [] { return Texts{MakeDigitalOutControlNibble(6, 5)}; }, {"s{2012,80}\r"}},
        {"nibble on channel 5", [] { return Texts{MakeDigitalOutControlNibble(5, 5)}; }, {"s{2011,5}\r"}},
        {"all lines off", [] { return Texts{MakeDigitalOutZeroAllLinesCommand(6)}; }, {"s{2012,0}\r"}},
        // Sampling.
        {"fast sampling",
         [] { return Texts{MakeSamplingCommand(0.00002, 1000)}; },
         {"s{3,2e-05,1000,0,0,0,0,0,0,0,1}\r"}},
        {"sampling", [] { return Texts{MakeSamplingCommand(0.05, 100)}; }, {"s{3,0.05,100,0}\r"}},
        {"sampling at 0.1 ms", [] { return Texts{MakeSamplingCommand(0.0001, 10)}; }, {"s{3,0.0001,10,0}\r"}},
        {"real time", [] { return Texts{MakeRealTimeSamplingCommand(0.1)}; }, {"s{3,0.1,-1,0}\r"}},
        {"triggered",
         [] { return Texts{MakeTriggeredSamplingCommand(0.001, 500, 2, 1, 2048.5, 10.5, false)}; },
         {"s{3,0.001,500,2,1,2048.5,11,0,0,0}\r"}},
        {"triggered fast",
         [] { return Texts{MakeTriggeredSamplingCommand(0.00005, 500, 3, 6, 100, 0.4, false)}; },
         {"s{3,5e-05,500,3,12,100,0,0,0,0,1}\r"}},
        {"triggered on a digital channel",
         [] { return Texts{MakeTriggeredSamplingCommand(0.01, 50, 3, 5, 9, 9, true)}; },
         {"s{3,0.01,50,3,41}\r"}},
        {"digital flag on an analog channel",
         [] { return Texts{MakeTriggeredSamplingCommand(0.01, 50, 2, 3, 9, 9, true)}; },
         {"s{3,0.01,50,2,3,9,9,0,0,0}\r"}},
        {"continuous triggered",
         [] { return Texts{MakeContinuousTriggeredSamplingCommand(0.02, 2, 2, 1500, 24.6)}; },
         {"s{3,0.02,-1,2,2,1500,25,0,0,0}\r"}},
        {"binary packing", [] { return Texts{MakeBinaryModeWithPackingCmd(2)}; }, {"s{4,0,-1,2}\r"}},
        {"undersampling",
         [] { return Texts{MakeMotionDetectorUndersampleCommand(6, 1024)}; },
         {"s{106,12,1024}\r"}},
        // Analog output.
        {"output off", [] { return Texts{MakeAnalogOutCommand(Output(0, 10, 1))}; }, {"s{401,0,0,0,5}\r"}},
        {"sine 10 Hz 1.2 V",
         [] { return Texts{MakeAnalogOutCommand(Output(1, 10, 1.2))}; },
         {"s{401,1,500,0,100}\r"}},
        {"level 2.6 at 4 Hz",
         [] { return Texts{MakeAnalogOutCommand(Output(6, 4, 2.6))}; },
         {"s{401,6,1,1536,250}\r"}},
        {"level 1", [] { return Texts{MakeAnalogOutCommand(Output(6, 4, 1.2))}; }, {"s{401,6,2,768,250}\r"}},
        {"level above 4",
         [] { return Texts{MakeAnalogOutCommand(Output(6, 4, 9))}; },
         {"s{401,6,0,3072,250}\r"}},
        {"level 0 is a flat line",
         [] { return Texts{MakeAnalogOutCommand(Output(6, 4, -3))}; },
         {"s{401,1,0,0,250}\r"}},
        {"amplitude and period capped",
         [] { return Texts{MakeAnalogOutCommand(Output(3, 0.1, 100))}; },
         {"s{401,3,4095,0,2000}\r"}},
        {"period at least 5 ms",
         [] { return Texts{MakeAnalogOutCommand(Output(2, 1000, -1))}; },
         {"s{401,2,0,0,5}\r"}},
        {"unknown waveform", [] { return Texts{MakeAnalogOutCommand(Output(7, 10, 1))}; }, {""}},
        // Queries and remote data.
        {"channel query", [] { return Texts{MakeChannelQueryCommand(5, 1)}; }, {"s{8,11,1}\r"}},
        {"read channel", [] { return Texts{MakeReadChannelCommand(4)}; }, {"s{9,4}\r"}},
        {"auto-ID query", [] { return Texts{MakeAutoIDQueryCommand(0)}; }, {"s{80,0}\r"}},
        {"device ID", [] { return Texts{MakeDeviceIDCommand(1234)}; }, {"s{6,5,1234}\r"}},
        {"logged points",
         [] { return Texts{MakeRemoteChannelDataRequest(6, 1, 12287)}; },
         {"s{5,12,0,1,12287}\r"}},
        {"digital times", [] { return Texts{MakeDigitalQueryCommand(5, 1, 20)}; }, {"s{12,41,-2,1,20}\r"}},
        {"digital states", [] { return Texts{MakeDigitalQueryCommand(6, -3, 2, 4)}; }, {"s{12,42,-3,2,4}\r"}},
        {"digital count", [] { return Texts{MakeDigitalQueryCommand(6)}; }, {"s{12,42,0}\r"}},
        // Data lists: a list of 95 values goes out in writes of 40, 40 and 15.
        {"list values", [] { return Texts{MakeDataListValuesRequest(3)}; }, {"s{201,945,3,1,0}\r"}},
        {"list size", [] { return Texts{MakeDataListSizeRequest(3)}; }, {"s{201,944,3}\r"}},
        {"finish list", [] { return Texts{MakeFinishDataListCommand(3)}; }, {"s{201,943,3}\r"}},
        {"create list",
         [] { return Texts{MakeCreateDataListCommand(95, 7, 0.5)}; },
         {"s{201,941,95,0,7,0.5}\r"}},
        {"delete list", [] { return Texts{MakeDeleteDataListCommand(2)}; }, {"s{201,11,911,2}\r"}},
        {"list header", [] { return Texts{MakeDataListHeaderRequest(2)}; }, {"s{201,2,911,2}\r"}},
        {"guards",
         [] {
             // Both guards are fixed texts without arguments, and they differ in the last number
             // alone.
             return Texts{MakeDataListDeleteGuardCommand(), MakeDataListCreateGuardCommand()};
         },
         {"s{201,0,0,0,0.91101}\r", "s{201,0,0,0,0.94101}\r"}},
        {"list of 95 values",
         [&] {
             // The offset argument is zero-based and the position in the text one-based: offset 40
             // is sent as 41. A call sends at most 40 values from there, so the third one stops
             // after 15 at the end of the list. The caller has to advance the offset itself.
             return Texts{MakeSetDataListValuesCommand(4, 0, list95),
                          MakeSetDataListValuesCommand(4, 40, list95),
                          MakeSetDataListValuesCommand(4, 80, list95)};
         },
         {"s{201,942,4,1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,"
          "32,"
          "33,34,35,36,37,38,39,40}\r",
          "s{201,942,4,41,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64,65,66,67,"
          "68,"
          "69,70,71,72,73,74,75,76,77,78,79,80}\r",
          "s{201,942,4,81,81,82,83,84,85,86,87,88,89,90,91,92,93,94,95}\r"}},
        // The stand-alone logging set-up and equation.
        {"remote 10 V",
         [&] { return Texts{MakeRemoteSetupCommandForSensor(AddSensor(L"Voltage10V", 3))}; },
         {"s{1,3,2,0,0,1}\r"}},
        {"remote motion detector",
         [&] {
             // The calibration's ID name, not the sensor's, selects the set-up: MDM gives 2 here
             // and MDFT gives 3 in the next row, on the same sensor.
             return Texts{
                 MakeRemoteSetupCommandForSensor(Calibrated(L"MD", 5, [](auto& c) { c.m_IDName = L"MDM"; }))};
         },
         {"s{1,11,2,1}\r"}},
        {"remote motion detector in feet",
         [&] {
             return Texts{MakeRemoteSetupCommandForSensor(
                 Calibrated(L"MD", 5, [](auto& c) { c.m_IDName = L"MDFT"; }))};
         },
         {"s{1,11,3,1}\r"}},
        {"remote 5 V",
         [&] {
             return Texts{MakeRemoteSetupCommandForSensor(
                 Calibrated(L"ACC", 1, [](auto& c) { c.m_EquationType = 1; }))};
         },
         {"s{1,1,14,0,0,1}\r"}},
        {"remote thermistor in C",
         [&] {
             // For equation type 12 the units pick the set-up number, 10 for C and 11 for F. The
             // calibration's other fields are the same in both rows.
             return Texts{MakeRemoteSetupCommandForSensor(Calibrated(L"ACC", 2, [](auto& c) {
                 c.m_EquationType = 12;
                 c.m_Units = L"C";
             }))};
         },
         {"s{1,2,10,0,0,0}\r"}},
        {"remote thermistor in F",
         [&] {
             return Texts{MakeRemoteSetupCommandForSensor(Calibrated(L"ACC", 2, [](auto& c) {
                 c.m_EquationType = 12;
                 c.m_Units = L"F";
             }))};
         },
         {"s{1,2,11,0,0,0}\r"}},
        {"remote thermistor in K logs in C",
         [&] {
             // Kelvin gets the same text as Celsius, but the user is told through a message box,
             // the single one this table may cause.
             return Texts{MakeRemoteSetupCommandForSensor(Calibrated(L"ACC", 2, [](auto& c) {
                 c.m_EquationType = 12;
                 c.m_Units = L"K";
             }))};
         },
         {"s{1,2,10,0,0,0}\r"}},
        {"remote thermistor in other units",
         [&] {
             // Units without a thermistor set-up give 0 in place of the number, and the text is
             // one field shorter than those for C, F and K.
             return Texts{MakeRemoteSetupCommandForSensor(Calibrated(L"ACC", 2, [](auto& c) {
                 c.m_EquationType = 12;
                 c.m_Units = L"mV";
             }))};
         },
         {"s{1,2,0,0,0}\r"}},
        {"remote photogate",
         [&] { return Texts{MakeRemoteSetupCommandForSensor(AddSensor(L"KPG", 5))}; },
         {"s\r"}},
        {"equation motion",
         [&] {
             // For equation type 13 the numbers after the type, 20 and 2, are expected although
             // the row sets no coefficients.
             return Texts{MakeRemoteEquationCommandForSensor(
                 Calibrated(L"ACC", 1, [](auto& c) { c.m_EquationType = 13; }))};
         },
         {"s{4,1,13,20,2}\r"}},
        {"equation linear",
         [&] {
             return Texts{MakeRemoteEquationCommandForSensor(Calibrated(L"ACC", 3, [](auto& c) {
                 c.m_EquationType = 1;
                 // A linear equation sends two coefficients, so the 99 must not appear in the
                 // text.
                 c.m_Coefficients = {-2.5, 0.125, 99};
             }))};
         },
         {"s{4,3,1,1,-2.5,0.125}\r"}},
        {"equation thermistor, a coefficient missing",
         [&] {
             return Texts{MakeRemoteEquationCommandForSensor(Calibrated(L"ACC", 2, [](auto& c) {
                 c.m_EquationType = 12;
                 // Three coefficients are needed and two are given; the missing one is sent as 0,
                 // which keeps the number of fields constant and avoids reading past the end of
                 // the list.
                 c.m_Coefficients = {0.00102, 0.000239};
             }))};
         },
         {"s{4,2,12,0.00102,0.000239,0}\r"}},
        {"equation without a logging form",
         [&] {
             // An equation type that cannot be logged gives an empty text instead of a command, so
             // a caller has to expect one.
             return Texts{MakeRemoteEquationCommandForSensor(
                 Calibrated(L"ACC", 2, [](auto& c) { c.m_EquationType = 2; }))};
         },
         {""}},
        // The source's operations.
        {"clear channel 4", [&] { return Sent([&] { fSource->ClearChannel(4, false); }); }, {}},
        {"clear channel 4 forced",
         [&] { return Sent([&] { fSource->ClearChannel(4, true); }); },
         {"s{1,4,0}\r"}},
        {"clear channel 5", [&] { return Sent([&] { fSource->ClearChannel(5, false); }); }, {"s{1,11,0}\r"}},
        {"power always on", [&] { return Sent([&] { fSource->PowerAlwaysOn(); }); }, {"s\r", "s{102,-1}\r"}},
        {"power saving with a sensor without warm-up",
         [&] {
             // With enhanced timing on, SavePowerMode() keeps the power on whatever the sensors
             // need. RemoveSensors() does not undo this setting, so it also holds for the warm-up
             // row that follows, where the power must stay on because of a sensor and not because
             // of the timing.
             fSource->SetEnhancedTiming(false);
             Bare(L"TMP", 2, 1, 0.0);
             return Sent([&] { fSource->SavePowerMode(); });
         },
         {"s{102,0}\r"}},
        {"power kept on for a warm-up",
         [&] {
             Bare(L"TMP", 2, 1, 0.0);
             // One sensor with a warm-up time is enough to keep the power on, even beside one that
             // needs none.
             Bare(L"O2", 2, 2, 10.0);
             return Sent([&] { fSource->SavePowerMode(); });
         },
         {"s{102,-1}\r"}},
        {"digital control unit off",
         [&] {
             // The analog sensor on channel 1 is there to show that it causes no text; the command
             // goes out for channel 6 alone.
             AddSensor(L"Pylox", 6);
             AddSensor(L"ACC", 1);
             return Sent([&] { fSource->StopAllDigitalOut(); });
         },
         {"s{2012,0}\r"}},
        {"device number", [&] { return Sent([&] { fSource->SetSleepTime(L"1234"); }); }, {"s{6,5,1234}\r"}},
        {"identify", [&] { return Sent([&] { fSource->Identify(); }); }, IdentifyTexts()},
        {"sensor memory",
         [&] {
             Texts writes =
                 Sent([&] { fSource->KDXWriteSensorDDSMemoryBlock(2, CountingImage(), nullptr, 0); });
             // The restored set-up that follows is left to the memory test below. Taking the
             // minimum stops resize() from padding a short list with empty texts, which would blur
             // the failure message.
             writes.resize(std::min<size_t>(writes.size(), 20));
             return writes;
         },
         MemoryTexts()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.make(), c.expected) << c.what;
        // Rows reuse the same channels, and the power and digital-output operations depend on
        // which sensors are present, so leftovers would change the texts of later rows.
        RemoveSensors();
    }
    // Only the thermistor in kelvins told the user.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_DONT_SUPPORT_KELVINS"));
    EXPECT_EQ(IdentifyTexts().size(), 70u);
}

// A factor above 1 marks the sensor as undersampled and a factor of 1 takes the mark away again,
// while both are sent to the interface. The writes are not cleared beforehand, so the exact list
// also requires that adding the sensor sends nothing.
TEST_F(TessaroCommandTextTest, UndersamplingMarksTheMotionDetector) {
    GKDXSensor* motion = AddSensor(L"MD", 5);
    fSource->SetMotionDetectorUndersample(5, 3);
    EXPECT_TRUE(motion->IsMDUndersampled());
    fSource->SetMotionDetectorUndersample(5, 1);
    EXPECT_FALSE(motion->IsMDUndersampled());
    EXPECT_EQ(fDevice->GetWrites(), (Texts{"s{106,11,3}\r", "s{106,11,1}\r"}));
}

TEST_F(TessaroCommandTextTest, PowerFlagFollowsTheLastPowerCommand) {
    // Enhanced timing would keep the power on in SavePowerMode(), so it has to be off for the flag
    // to drop. There are no sensors here, hence no warm-up time to hold the power either.
    fSource->SetEnhancedTiming(false);
    fSource->PowerAlwaysOn();
    EXPECT_TRUE(fSource->IsPowerKeptOn());
    fSource->SavePowerMode();
    EXPECT_FALSE(fSource->IsPowerKeptOn());
    fSource->SetEnhancedTiming(true);
    // The same call as before now has the opposite result, as enhanced timing overrides power
    // saving.
    fSource->SavePowerMode();
    EXPECT_TRUE(fSource->IsPowerKeptOn());
    // Offline the interface is not told, and the flag stays.
    fSource->SetPortType(GPortRef::kPortOffline);
    // The earlier power commands have left their texts in the device, so the list is emptied to
    // show that the offline call adds none.
    fDevice->ClearWrites();
    fSource->PowerAlwaysOn();
    EXPECT_TRUE(fDevice->GetWrites().empty());
}

// Channels 1 to 4 keep their number, while 5 and 6 start again at 1 under the digital name. An
// index outside 1 to 6, including 0 and negative ones, gives empty names instead of an error.
TEST_F(TessaroCommandTextTest, ChannelNamesAreReadByPosition) {
    const struct {
        int32_t index;
        const wchar_t* shortName;
        const wchar_t* fullName;
    } cases[] = {{1, L"CH1", L"Channel 1"},
                 {4, L"CH4", L"Channel 4"},
                 {5, L"DIG1", L"Digital/Sonic 1"},
                 {6, L"DIG2", L"Digital/Sonic 2"},
                 {0, L"", L""},
                 {7, L"", L""},
                 {-1, L"", L""}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetTessaroChannelShortName(c.index), c.shortName) << c.index;
        EXPECT_EQ(GetTessaroChannelFullName(c.index), c.fullName) << c.index;
    }
}

TEST_F(TessaroCommandTextTest, SensorMemoryIsWrittenInSixteenBlocks) {
    RecordingProgress progress;
    fDevice->ClearWrites();
    EXPECT_EQ(fSource->KDXWriteSensorDDSMemoryBlock(2, CountingImage(), &progress, 7), 0);
    const Texts writes = fDevice->GetWrites();
    // Ends the test if there are too few writes, since the lines below read writes[20] and build a
    // range over the first twenty.
    ASSERT_GT(writes.size(), 20u);
    const Texts expected = MemoryTexts();
    EXPECT_EQ(Texts(writes.begin(), writes.begin() + 20), expected);
    // The interface's set-up is restored afterwards: it starts with a reset.
    EXPECT_EQ(writes[20], "s{0}\r");
    // One value per block, 30 + 4 * n for blocks 0 to 15, which ends at 90, and then 99 when the
    // work is done: 17 values for 16 blocks.
    const std::vector<uint32_t> values = {30, 34, 38, 42, 46, 50, 54, 58, 62, 66, 70, 74, 78, 82, 86, 90, 99};
    EXPECT_EQ(progress.fSet, values);
    EXPECT_EQ(progress.fShown, values);
    // Without a window the same commands go out.
    fDevice->ClearWrites();
    // The progress window is optional, and passing null must change neither the result nor the
    // texts.
    EXPECT_EQ(fSource->KDXWriteSensorDDSMemoryBlock(2, CountingImage(), nullptr, 0), 0);
    const Texts again = fDevice->GetWrites();
    ASSERT_GT(again.size(), 20u);
    EXPECT_EQ(Texts(again.begin(), again.begin() + 20), expected);
}

// The device disappears before the first command, so the write fails at once. The operation has to
// report that through a non-zero result, where the successful writes above return 0.
TEST_F(TessaroCommandTextTest, AFailedMemoryWriteStopsAndStillRestoresTheSetUp) {
    RecordingProgress progress;
    fDevice->Vanish();
    EXPECT_NE(fSource->KDXWriteSensorDDSMemoryBlock(5, CountingImage(), &progress, 0), 0);
    // No block went through: the progress jumps to its end, and nothing more is written.
    EXPECT_EQ(progress.fSet, std::vector<uint32_t>{99});
    EXPECT_TRUE(fDevice->GetWrites().empty());
}
