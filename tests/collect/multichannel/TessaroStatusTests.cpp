// The older interface's status record over the scripted interface: the request and its one retry, the
// acceptance of a reply (17 numbers, the marker 8888), and the battery, device-number and firmware
// answers read from it.
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/multichannel/GTessaroSensorCommands.h"
#include "collect/settings/SAnalogOutSettings.h"
#include "core/GObjectTypes.h"
#include "devices/GDeviceIO.h"

#include "TessaroHandlerFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kReplyBytes = 243;

// The interface's status reply: the numbers in its 14-character form in one block, padded to 243
// bytes.
std::string StatusReply(const std::vector<double>& values) {
    std::string reply = "{";
    for (double value : values) {
        char text[32];
        std::snprintf(text, sizeof text, "%14.5E", value);
        reply += text;
    }
    reply += " }\r\n";
    reply.resize(kReplyBytes, ' ');
    return reply;
}

// A good record: version, error, battery, the marker, then 12 more values and the device number.
std::vector<double> Record(double version = 6.07, double battery = 0.0, double deviceNumber = 4711) {
    std::vector<double> values{version, 0.0, battery, 8888.0};
    for (int32_t i = 4; i < 16; ++i)
        values.push_back(i);
    values.push_back(deviceNumber);
    return values;
}

class TessaroStatusTest : public TessaroHandlerFixture {
protected:
    size_t StatusRequests() const { return fDevice->CountWrites("s{7}\r"); }
};
using TessaroStatusThreadTest = TessaroStatusTest;

} // namespace

TEST_F(TessaroStatusTest, AGoodReplyIsHeldAndValueZeroIsTheVersion) {
    fDevice->SetReply("s{7}\r", StatusReply(Record(6.0627, 1.0, 98765.0)));
    ASSERT_TRUE(fSource->GetStatus());
    EXPECT_DOUBLE_EQ(fSource->GetLastStatusValue(0), 6.0627);
    EXPECT_EQ(fSource->GetLastStatusValue(3), 8888.0);
    EXPECT_EQ(fSource->GetLastStatusValue(16), 98765.0);
    // The request: the bare command, then the status request; the device left in text mode with
    // the status time-out.
    EXPECT_EQ(fDevice->GetWrites(), (std::vector<std::string>{"s\r", "s{7}\r"}));
    EXPECT_TRUE(fDevice->GetTextModeHook());
    EXPECT_EQ(fSource->GetDeviceIO()->GetReadTimeout(), 3000);
}

TEST_F(TessaroStatusTest, RepliesThatAreNoRecordLeaveNone) {
    std::vector<double> sixteen = Record();
    sixteen.pop_back();
    std::vector<double> badMarker = Record();
    badMarker[3] = 8887.0;
    std::vector<double> eighteen = Record();
    eighteen.push_back(1.0);
    std::string badToken = StatusReply(Record());
    badToken.replace(20, 3, "xyz");
    std::string noBrace = StatusReply(Record());
    noBrace[0] = ' ';
    const struct {
        const char* what;
        std::string reply;
        const wchar_t* trace;
    } cases[] = {
        {"16 numbers", StatusReply(sixteen), L"Bad Status"},
        {"marker 8887", StatusReply(badMarker), L"Bad Status"},
        {"18 numbers", StatusReply(eighteen), L"Bad Status"},
        {"a token that is no number", badToken, L"Bad Status"},
        {"no block", noBrace, L"Bad Status"},
        {"two short replies", std::string(100, ' '), L"nError bad or nBytes != kNum... in GetStatus"},
        {"no reply", std::string(), L"nError bad or nBytes != kNum... in GetStatus"},
    };
    for (const auto& c : cases) {
        // A good record held before must not survive a bad reply.
        fSource->SetLastStatusRecord(Record());
        fDevice->SetReply("s{7}\r", c.reply);
        TraceCapture traces;
        EXPECT_FALSE(fSource->GetStatus()) << c.what;
        EXPECT_NE(traces.Text().find(c.trace), std::wstring::npos) << c.what;
        EXPECT_TRUE(std::isnan(fSource->GetLastStatusValue(0))) << c.what;
        EXPECT_TRUE(std::isnan(fSource->GetLastStatusValue(16))) << c.what;
    }
    // A failed status request alone does not give up on the device.
    EXPECT_FALSE(fSource->IsTroubleReported());
    EXPECT_TRUE(fSource->IsDeviceOpen());
}

TEST_F(TessaroStatusTest, AShortFirstReplyIsAskedForOnceMore) {
    fDevice->QueueReply("s{7}\r", std::string(100, '{'));
    fDevice->SetReply("s{7}\r", StatusReply(Record(6.05)));
    TraceCapture traces;
    ASSERT_TRUE(fSource->GetStatus());
    EXPECT_EQ(StatusRequests(), 2u);
    EXPECT_DOUBLE_EQ(fSource->GetLastStatusValue(0), 6.05);
    const std::wstring text = traces.Text();
    const std::wstring retry = L"Num bytes returned in GetStatus() was 0! Sending another GetStatus.";
    const size_t first = text.find(retry);
    ASSERT_NE(first, std::wstring::npos);
    EXPECT_EQ(text.find(retry, first + 1), std::wstring::npos);
    // Never a third try.
    fDevice->ClearWrites();
    fDevice->SetReply("s{7}\r", std::string(50, ' '));
    EXPECT_FALSE(fSource->GetStatus());
    EXPECT_EQ(StatusRequests(), 2u);
}

TEST_F(TessaroStatusTest, WithoutADeviceThereIsNoRecord) {
    fSource->SetLastStatusRecord(Record());
    fSource->GetDeviceIO()->Close();
    fDevice->Vanish();
    EXPECT_FALSE(fSource->GetStatus());
    EXPECT_TRUE(std::isnan(fSource->GetLastStatusValue(0)));
    // The battery counts as good when the interface cannot be asked.
    EXPECT_TRUE(fSource->IsBatteryStatusOK());
}

TEST_F(TessaroStatusTest, TheBatteryIsGoodOnlyAtZero) {
    const struct {
        double battery;
        bool ok;
    } cases[] = {{0.0, true}, {1.0, false}, {2.0, false}, {-1.0, false}};
    for (const auto& c : cases) {
        fDevice->SetReply("s{7}\r", StatusReply(Record(6.07, c.battery)));
        EXPECT_EQ(fSource->IsBatteryStatusOK(), c.ok) << c.battery;
    }
}

TEST_F(TessaroStatusTest, TheDeviceNumberIsRequestedOnlyWithoutARecord) {
    fDevice->SetReply("s{7}\r", StatusReply(Record(6.07, 0.0, 1234)));
    EXPECT_EQ(fSource->GetDeviceID(), L"1234");
    EXPECT_EQ(StatusRequests(), 1u);
    EXPECT_EQ(fSource->GetDeviceID(), L"1234");
    EXPECT_EQ(StatusRequests(), 1u);
    // Twelve significant digits.
    fSource->SetLastStatusRecord(Record(6.07, 0.0, 1234567.891234567));
    EXPECT_EQ(fSource->GetDeviceID(), L"1234567.89123");
    // No answer at all: the number formatter's text of NaN.
    fSource->SetLastStatusRecord({});
    fDevice->SetReply("s{7}\r", std::string());
    fDevice->ClearWrites();
    EXPECT_EQ(fSource->GetDeviceID(), L"nan");
    // One request: the status request and its single retry.
    EXPECT_EQ(StatusRequests(), 2u);
}

TEST_F(TessaroStatusTest, OlderRemoteFirmwareAtSixSignificantDigits) {
    const struct {
        double version;
        bool older;
    } cases[] = {{6.06, true},      {6.06269, true}, {6.0627, false},
                 {6.062704, false}, {6.1, false},    {7.0, false}};
    for (const auto& c : cases) {
        fSource->SetLastStatusRecord(Record(c.version));
        EXPECT_EQ(fSource->HasOlderRemoteFirmware(), c.older) << c.version;
    }
    // It reads the held record only.
    EXPECT_EQ(StatusRequests(), 0u);
    fSource->SetLastStatusRecord({});
    EXPECT_FALSE(fSource->HasOlderRemoteFirmware());
}

TEST_F(TessaroStatusThreadTest, AWorkerReadsWholeRecordsWhileTheGUIRequests) {
    // The digital handler's worker reads the version while the GUI thread asks for new records: it
    // sees a record's value or none, never a half-replaced list.
    fDevice->SetReply("s{7}\r", StatusReply(Record(6.07)));
    std::atomic<bool> done{false};
    std::atomic<int32_t> strange{0};
    std::thread worker([&] {
        while (!done.load()) {
            const double version = fSource->GetLastStatusValue(0);
            if (!std::isnan(version) && version != 6.07)
                ++strange;
        }
    });
    for (int32_t i = 0; i < 50; ++i)
        fSource->GetStatus();
    done = true;
    worker.join();
    EXPECT_EQ(strange.load(), 0);
    EXPECT_DOUBLE_EQ(fSource->GetLastStatusValue(0), 6.07);
}

// Message 19 asks again and shows the interface's error value after its name.
TEST_F(TessaroStatusTest, TheStatusErrorBoxShowsValueOne) {
    std::vector<double> record = Record();
    record[1] = 12.5;
    fDevice->SetReply("s{7}\r", StatusReply(record));
    StScriptMessageBoxes boxes;
    EXPECT_EQ(fSource->Message(kMsgTessaroShowStatusError, nullptr), 0);
    EXPECT_EQ(StatusRequests(), 1u);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    const std::wstring& text = boxes.Requests()[0].message;
    EXPECT_EQ(text.find(GetStdTypeName(kTypeSourceKDXTessaro)), 0u) << text;
    EXPECT_NE(text.find(L" Error value from status (appendix B in Tessaro tech Ref): 12.5"),
              std::wstring::npos)
        << text;
}

// Restoring the interface's set-up: the reset, the sensors' channels, power, the analog output as the
// source's setting has it, and a fresh status last.
TEST_F(TessaroStatusTest, RestoringTheSetUpEndsWithTheAnalogOutputAndTheStatus) {
    SAnalogOutSettings sine;
    sine.m_waveform = 1;
    sine.m_amplitude = 2.0;
    sine.m_frequency = 5.0;
    fSource->SetAnalogOutSettings(sine);
    fDevice->SetReply("s{7}\r", StatusReply(Record(6.0627)));
    fDevice->ClearWrites();
    fSource->RestoreInterfaceSetup();
    const std::vector<std::string> writes = fDevice->GetWrites();
    const std::string analog = MakeAnalogOutCommand(sine);
    const std::vector<std::string> tail = {"s{102,-1}\r", "s\r", analog, "s\r", "s{7}\r"};
    ASSERT_GE(writes.size(), tail.size() + 1);
    EXPECT_EQ(writes.front(), "s{0}\r");
    EXPECT_EQ(std::vector<std::string>(writes.end() - static_cast<std::ptrdiff_t>(tail.size()), writes.end()),
              tail);
    EXPECT_TRUE(fSource->IsAnalogOutOn());
    EXPECT_DOUBLE_EQ(fSource->GetLastStatusValue(0), 6.0627);

    // Off: waveform 0 at amplitude 1 and 2 Hz, whatever the setting holds.
    fDevice->ClearWrites();
    fSource->StopAnalogOut();
    SAnalogOutSettings off;
    off.m_amplitude = 1.0;
    off.m_frequency = 2.0;
    EXPECT_EQ(fDevice->GetWrites(), (std::vector<std::string>{"s\r", MakeAnalogOutCommand(off)}));
    EXPECT_FALSE(fSource->IsAnalogOutOn());
    EXPECT_EQ(fSource->GetAnalogOutSettings().m_waveform, 1);
}
