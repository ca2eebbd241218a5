// The Garmin receiver core on in-memory transports: frames out and in (stuffing, checksums, bad and
// overrunning frames), the record readers, the receiver's time, the connection test, the attachment
// check, live positions and the resumable downloads over a USB packet queue and a serial line.
#include "GPSReceiverScript.h"
#include "GPSTestDevices.h"
#include "TestSupport.h"

#include "collect/gps/GKDXGPSCoreGarmin.h"
#include "core/OSThreads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The core with its clocks in the test's hands.
class TestGarminCore : public GKDXGPSCoreGarmin {
public:
    using GKDXGPSCoreGarmin::GKDXGPSCoreGarmin;
    // The last valid input lies seconds in the past (a receiver silent that long).
    void AgeInput(double seconds) {
        // Both stamps move back together, so neither the last input nor the last position report
        // looks recent to the core.
        m_lastValidInput = OSGetTickSeconds() - seconds;
        m_lastPositionReport = m_lastValidInput;
    }
};

// Builds a packet as if it had just been received. The copy goes by the size of data alone, so
// data has to fit into m_data.
SGarminPacket Packet(int32_t id, const Bytes& data) {
    SGarminPacket packet;
    packet.m_id = id;
    packet.m_length = static_cast<uint32_t>(data.size());
    std::copy(data.begin(), data.end(), packet.m_data);
    return packet;
}

// Gives the tests one script that plays the receiver and a choice of two links to it. A test calls
// OnSerialLine or OnUSB to get a new core; the raw pointers fLine and fUSB let it queue or inspect
// traffic on a link that the source owns.
class GPSCoreGarminTest : public ::testing::Test {
protected:
    void SetUp() override { LoadGPSTexts(); }

    // A core on a serial line in memory, answered by the script.
    TestGarminCore* OnSerialLine() {
        // The old source goes first, and with it the line that fLine still points to. The script
        // is connected before the move, because line is empty afterwards. A core from an earlier
        // call belongs to the old source and must not be used any more.
        fSource.reset();
        auto line = std::make_unique<GPSMemoryLine>();
        fLine = line.get();
        ConnectGarminScript(*fLine, fScript);
        fSource = std::make_unique<GPSCoreTestSource>(std::move(line));
        return fSource->Install<TestGarminCore>();
    }
    // A core on a Garmin USB link whose queue the script fills.
    TestGarminCore* OnUSB() {
        // Same order as for the serial line. fLine keeps its old value here, so a test may use
        // just the pointer of the link it opened last.
        fSource.reset();
        auto link = std::make_unique<GarminUSBQueue>();
        fUSB = link.get();
        ConnectGarminScript(*fUSB, fScript);
        fSource = std::make_unique<GPSCoreTestSource>(std::move(link));
        return fSource->Install<TestGarminCore>();
    }

    // Declared before fSource on purpose or not, the order counts: members are destroyed in
    // reverse, so the transport inside fSource goes while the script it was connected to still
    // exists.
    GarminReceiverScript fScript;
    GPSMemoryLine* fLine = nullptr;
    GarminUSBQueue* fUSB = nullptr;
    std::unique_ptr<GPSCoreTestSource> fSource;
};

// The protocol's fixed points, one case each.
TEST_F(GPSCoreGarminTest, ProtocolTable) {
    // A case gets a core of its own; the frame and checksum cases ignore it, as they call static
    // functions.
    struct SCase {
        const char* name;
        std::function<void(TestGarminCore&)> check;
    };
    const SCase cases[] = {
        {"a data byte 0x10 is sent doubled",
         [](TestGarminCore&) {
             // The size byte stays 2, as it counts the data before doubling. The checksum too
             // takes the data byte once: 10 + 2 + 0x10 = 0x1C, and its negative in one byte is
             // 0xE4.
             const uint8_t data[] = {0x10, 0};
             EXPECT_EQ(GKDXGPSCoreGarmin::BuildGarminFrame(10, 2, data),
                       (Bytes{0x10, 10, 2, 0x10, 0x10, 0, 0xE4, 0x10, 0x03}));
         }},
        {"a checksum 0x10 is doubled before DLE ETX",
         [](TestGarminCore&) {
             // 0xE4 is picked to make the checksum itself 0x10: 10 + 2 + 0xE4 = 0xF0, and 0x100 -
             // 0xF0 = 0x10. Sent once, it would read as the start of the closing DLE ETX.
             const uint8_t data[] = {0xE4, 0};
             const Bytes frame = GKDXGPSCoreGarmin::BuildGarminFrame(10, 2, data);
             EXPECT_EQ(Bytes(frame.end() - 4, frame.end()), (Bytes{0x10, 0x10, 0x10, 0x03}));
         }},
        {"the checksum of (10, 2, 49 0) is 0xC3",
         [](TestGarminCore&) {
             // 10 + 2 + 49 + 0 = 61, and 256 - 61 = 195 = 0xC3.
             const uint8_t data[] = {49, 0};
             EXPECT_EQ(GKDXGPSCoreGarmin::GarminChecksum(10, 2, data), 0xC3);
         }},
        {"east -1 north 0: heading 270, speed 1",
         [](TestGarminCore& core) {
             // The last two arguments are the east and north speeds. Due west is an angle of -90
             // degrees from north, which has to come out as 270. The altitude is the sum of the
             // two height values, 100 + 10.
             EXPECT_TRUE(core.ParsePVTData(Packet(51, GarminReceiverScript::MakePVT(45, 6, 100, 10, -1, 0))));
             EXPECT_DOUBLE_EQ(core.GetLivePosition().m_heading, 270.0);
             EXPECT_DOUBLE_EQ(core.GetLivePosition().m_speed, 1.0);
             EXPECT_DOUBLE_EQ(core.GetLivePosition().m_altitude, 110.0);
         }},
        {"north -1 east 0: heading 180",
         [](TestGarminCore& core) {
             // With no east part the heading rests on the sign of north alone; a plain east/north
             // quotient would give 0 here, not 180.
             EXPECT_TRUE(core.ParsePVTData(Packet(51, GarminReceiverScript::MakePVT(45, 6, 100, 10, 0, -1))));
             EXPECT_DOUBLE_EQ(core.GetLivePosition().m_heading, 180.0);
         }},
        {"altitude 200000 gives NaN, the position stays",
         [](TestGarminCore& core) {
             // The sum 200010 is out of range for an altitude, but that costs just the altitude:
             // the packet still counts as read.
             EXPECT_TRUE(
                 core.ParsePVTData(Packet(51, GarminReceiverScript::MakePVT(45, 6, 200000, 10, 1, 1))));
             EXPECT_TRUE(std::isnan(core.GetLivePosition().m_altitude));
             EXPECT_NEAR(core.GetLivePosition().m_latitude, 45.0, 1e-9);
         }},
        {"latitude 20000 refuses the packet",
         [](TestGarminCore& core) {
             // A bad latitude refuses the whole packet. Longitude 6 and altitude 100 would be fine
             // by themselves, yet they are not stored either, so no half position appears.
             EXPECT_FALSE(
                 core.ParsePVTData(Packet(51, GarminReceiverScript::MakePVT(20000, 6, 100, 10, 1, 1))));
             EXPECT_TRUE(std::isnan(core.GetLivePosition().m_latitude));
             EXPECT_TRUE(std::isnan(core.GetLivePosition().m_longitude));
             EXPECT_TRUE(std::isnan(core.GetLivePosition().m_altitude));
         }},
        {"the protocol array gives 109 and 110",
         [](TestGarminCore& core) {
             // Data types belong to the application protocol before them. D109 follows A100 and
             // becomes the waypoint format; after A201 comes first D202 and then D110, and the
             // second one is the format of the route's waypoints. P000 and L001 leave no line in
             // the text.
             const Bytes array = GarminReceiverScript::MakeProtocolArray(
                 {"P000", "L001", "A010", "A100", "D109", "A201", "D202", "D110", "D210", "A301", "D310",
                  "D301", "A800", "D800"});
             const std::wstring text =
                 core.BuildCapabilityText(array.data(), static_cast<uint32_t>(array.size()));
             EXPECT_EQ(core.GetWaypointFormat(), 109);
             EXPECT_EQ(core.GetRouteWaypointFormat(), 110);
             EXPECT_EQ(text,
                       L"\nCommand protocol:A010\nWaypoint protocol:A100,D109\nRoute protocol:A201,D202,D110,"
                       L"D210\nTrack protocol:A301,D310,D301\nPosition protocol:A800,D800");
         }},
        {"a protocol array's part entry is not read",
         [](TestGarminCore& core) {
             // An entry takes three bytes, a letter and a 16-bit number. The lone 'D' is the start
             // of an entry whose number would lie past the end of the array.
             Bytes array = GarminReceiverScript::MakeProtocolArray({"A010"});
             array.push_back('D');
             EXPECT_EQ(core.BuildCapabilityText(array.data(), static_cast<uint32_t>(array.size())),
                       L"\nCommand protocol:A010");
             // The length decides, not the pointer: the same array with length 0 gives an empty
             // text.
             EXPECT_EQ(core.BuildCapabilityText(array.data(), 0), L"");
         }},
    };
    for (const SCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new core for each case keeps positions apart. The latitude 20000 case expects NaN, and
        // the case before it leaves latitude 45 in its core.
        TestGarminCore* core = OnSerialLine();
        testCase.check(*core);
    }
}

// Receiver times 100, 110, 105 are kept as 0, 5, 10; 100, 90, 80 as -10, -20, 0.
TEST_F(GPSCoreGarminTest, TrackPointsKeepOrderAgainstTheLastPoint) {
    // A point is compared with the last point alone and goes just before it when it is earlier. In
    // the second case -10 goes before 0, then -20 also goes before 0 and so lands after -10: the
    // list is -10, -20, 0 and not fully sorted.
    const struct {
        std::vector<uint32_t> times;
        std::vector<int32_t> kept;
    } cases[] = {{{100, 110, 105}, {0, 5, 10}}, {{100, 90, 80}, {-10, -20, 0}}};
    for (const auto& testCase : cases) {
        // The new core starts with an empty list, so the first time of the case, 100, becomes the
        // zero of its offsets.
        TestGarminCore* core = OnSerialLine();
        for (uint32_t time : testCase.times) {
            SGPSPoint point;
            ASSERT_TRUE(core->ParseTrackPoint(
                Packet(34, GarminReceiverScript::MakeTrackPoint(45, 6, time, 100)), &point));
            core->InsertTrackPoint(point);
        }
        std::vector<int32_t> kept;
        for (const SGPSPoint& point : core->GetCurrentPoints())
            kept.push_back(point.m_time);
        EXPECT_EQ(kept, testCase.kept);
    }
}

// Receiver time counts UTC seconds from 1989-12-31 00:00 UTC whatever the local zone and season.
TEST_F(GPSCoreGarminTest, ReceiverTimeIgnoresTheLocalZone) {
    // The value is copied into a string, since setenv below may change or free the storage that
    // getenv points to. Afterwards saved serves just to tell whether TZ was set.
    const char* saved = std::getenv("TZ");
    const std::string previous = saved != nullptr ? saved : "";
    // 2025-01-15 12:00 UTC and 2025-07-15 12:00 UTC.
    const uint32_t winter = static_cast<uint32_t>(1736942400 - 631065600);
    // 631065600 is 1989-12-31 00:00 UTC in Unix time; taking it off gives the receiver's count,
    // here 1121515200.
    const uint32_t summer = static_cast<uint32_t>(1752580800 - 631065600);
    // Berlin and Sydney have summer time in opposite halves of the year, so both dates fall into
    // summer time in one of the zones. A conversion by way of local time would show up as a shift
    // of hours.
    for (const char* zone : {"Europe/Berlin", "Australia/Sydney", "UTC"}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed TZ before the conversions run.
        tzset();
        EXPECT_EQ(GKDXGPSCoreGarmin::GarminTimeToCalendarTime(0), 631065600);
        EXPECT_EQ(GKDXGPSCoreGarmin::GarminTimeToCalendarTime(winter), 1736942400);
        EXPECT_EQ(GKDXGPSCoreGarmin::GarminTimeToCalendarTime(summer), 1752580800);
        // The sum is 4926032894, more than 32 bits hold, so the calendar time has to be computed
        // in 64 bits.
        EXPECT_EQ(GKDXGPSCoreGarmin::GarminTimeToCalendarTime(0xFFFFFFFEu), 631065600LL + 0xFFFFFFFELL);
    }
    // Later tests in the process see the same environment. A variable that was not set is removed
    // again, as an empty TZ does not mean the same as none. The checks above are EXPECTs, so a
    // failure still reaches this point.
    if (saved != nullptr)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Frames read back: stuffing undone, and bad frames dropped so that the next good one still reads.
TEST_F(GPSCoreGarminTest, ReceivedFramesAreCheckedAndTheReaderResynchronises) {
    // The data begins and ends with 0x10, so doubled bytes stand right after the size and right
    // before the checksum.
    const Bytes good = GarminFrames::Encode(35, {0x10, 7, 0x10});
    Bytes badChecksum = GarminFrames::Encode(35, {1, 2, 3});
    // Counted from the end a frame has ETX, DLE and the checksum, so size - 3 is the checksum. It
    // is 0xD4 here (35 + 3 + 1 + 2 + 3 = 44) and not doubled, which keeps the index right.
    badChecksum[badChecksum.size() - 3] ^= 0x01;
    Bytes badSize = GarminFrames::Encode(35, {1, 2, 3});
    // Byte 2 is the size, after DLE and the id. Raising it from 3 to 4 also throws the checksum
    // off by one.
    badSize[2] = 4;
    Bytes badSizeFixed = badSize; // a size that lies, with a checksum that fits it
    // One less in the checksum makes up for one more in the size. The checksum now agrees, and
    // just a comparison of the size with the bytes received can reject the frame.
    badSizeFixed[badSizeFixed.size() - 3] = static_cast<uint8_t>(badSizeFixed[badSizeFixed.size() - 3] - 1);
    // The frame announces 200 bytes, but 0x41 goes on up to 1200 bytes and no DLE ETX follows. The
    // reader has to give up by count.
    Bytes overrun{0x10, 35, 200};
    overrun.resize(1200, 0x41);
    const struct {
        const char* name;
        Bytes before;
    } cases[] = {
        {"nothing before", {}},
        {"noise before", {0x01, 0x02, 0x03}},
        {"a wrong checksum", badChecksum},
        {"a size that does not match", badSize},
        {"a lying size with its checksum", badSizeFixed},
        {"a frame that never ends", overrun},
        {"a frame too short", {0x10, 0x10, 0x03}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TestGarminCore* core = OnSerialLine();
        TraceCapture traces;
        // The bad bytes and the good frame are queued back to back, so a reader that drops too
        // much would lose the good frame as well.
        fLine->Queue(testCase.before);
        fLine->Queue(good);
        SGarminPacket packet;
        bool got = false;
        // A call passes over at most 520 bytes of noise; a few calls find the frame.
        for (int32_t i = 0; i < 5 && !got; ++i)
            got = core->ReceiveGarminFrame(20, &packet);
        // The longest noise is 1200 bytes; at 520 a call that takes at least three calls, and five
        // leave room.
        ASSERT_TRUE(got);
        EXPECT_EQ(packet.m_id, 35);
        // The length is that of the data with doubling undone: 3 bytes, though 5 were sent.
        EXPECT_EQ(Bytes(packet.m_data, packet.m_data + packet.m_length), (Bytes{0x10, 7, 0x10}));
    }
}

// Short records are refused; texts stop at the packet's end.
TEST_F(GPSCoreGarminTest, RecordsAreReadWithinThePacket) {
    TestGarminCore* core = OnSerialLine();
    SGPSPoint point;
    EXPECT_FALSE(core->ParsePVTData(Packet(51, Bytes(40, 0))));
    EXPECT_FALSE(core->ParseRadianPosition(Packet(17, Bytes(8, 0))));
    EXPECT_FALSE(GKDXGPSCoreGarmin::ParseGarminWaypoint(Packet(35, Bytes(30, 0)), 108, &point));
    // Format 103 is refused at 60 bytes, while format 110 is read from 40 bytes further down: here
    // the format is the reason, not the length.
    EXPECT_FALSE(GKDXGPSCoreGarmin::ParseGarminWaypoint(Packet(35, Bytes(60, 0)), 103, &point));
    EXPECT_FALSE(core->ParseTrackPoint(Packet(34, Bytes(12, 0)), &point));
    // Without its last byte the record must still be accepted, as its fixed part is whole; name,
    // position and altitude come out unchanged.
    Bytes unended = GarminReceiverScript::MakeWaypoint(109, 45.5, -6.25, 250, "ABC");
    unended.pop_back();
    ASSERT_TRUE(GKDXGPSCoreGarmin::ParseGarminWaypoint(Packet(35, unended), 109, &point));
    EXPECT_EQ(point.m_name, L"ABC");
    // Waypoint coordinates travel as 32-bit fractions of a circle, in steps of about 8.4e-8
    // degrees, hence a wider tolerance than the 1e-9 for PVT records.
    EXPECT_NEAR(point.m_latitude, 45.5, 1e-6);
    EXPECT_NEAR(point.m_longitude, -6.25, 1e-6);
    EXPECT_DOUBLE_EQ(point.m_altitude, 250.0);
    // An identifier offset past the record gives an empty name.
    ASSERT_TRUE(GKDXGPSCoreGarmin::ParseGarminWaypoint(Packet(35, Bytes(40, 0)), 110, &point));
    EXPECT_EQ(point.m_name, L"");
}

// The connection test over both links: description, version, capability text.
TEST_F(GPSCoreGarminTest, ConnectionTestIdentifiesTheReceiver) {
    for (const bool usb : {false, true}) {
        SCOPED_TRACE(usb ? "USB" : "serial");
        // The transport goes before the script is reset, and the reset keeps the packets and
        // settings of the first link out of the second round.
        fSource.reset();
        fScript.Reset();
        // The version is sent in hundredths: 325 is reported as 3.25.
        fScript.SetProduct("eTrex Scripted", 325);
        fScript.SetProtocolArray(GarminReceiverScript::MakeProtocolArray({"A010", "A100", "D108"}));
        fScript.SetPVT(GarminReceiverScript::MakePVT(45, 6, 100, 0, 1, 0));
        TestGarminCore* core = usb ? OnUSB() : OnSerialLine();
        EXPECT_EQ(core->IsUSBMode(), usb);
        std::wstring description;
        double version = 0;
        ASSERT_EQ(core->TestConnection(&description, &version), 0);
        EXPECT_EQ(description, L"eTrex Scripted");
        EXPECT_DOUBLE_EQ(version, 3.25);
        EXPECT_EQ(core->GetCapabilityText(), L"\nCommand protocol:A010\nWaypoint protocol:A100,D108");
        EXPECT_EQ(core->GetWaypointFormat(), 108);
        // One connection test configures the port once, on either link.
        EXPECT_EQ(fSource->configurations, 1);
        // The test leaves the position output off, yet the position from the scripted PVT record
        // has already been taken over.
        EXPECT_FALSE(core->IsPositionOutputOn());
        EXPECT_NEAR(core->GetLivePosition().m_latitude, 45.0, 1e-9);
        if (usb) {
            EXPECT_EQ(fUSB->sessions, 1);
            for (const SGarminUSBPacket& sent : fUSB->Sent())
                EXPECT_NE(sent.m_id, GKDXGPSCoreGarmin::kPidAck) << "USB sends no acknowledgements";
        } else {
            // On the serial line the core has to acknowledge what it receives; on USB no such
            // packet may go out.
            EXPECT_GT(fScript.CountPackets(GKDXGPSCoreGarmin::kPidAck), 0);
        }
        // Has to exist before the dialog call, so that the message box is recorded and can be
        // compared.
        StScriptMessageBoxes boxes;
        core->DisplayDetailsDlg();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, core->GetCapabilityText());
    }
}

TEST_F(GPSCoreGarminTest, ConnectionTestFailures) {
    const struct {
        const char* name;
        bool silent;
        int32_t firstReply;
    } cases[] = {{"silent receiver", true, 0}, {"wrong first packet", false, 17}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TestGarminCore* core = OnUSB();
        // With the script silent, the packet pushed below is the one thing the core can receive.
        // Id 17 is a position record, not the product data a connection test starts with.
        fScript.SetSilent(true);
        if (!testCase.silent)
            fUSB->Push(testCase.firstReply, GarminReceiverScript::MakeRadianPosition(1, 2));
        std::wstring description = L"kept";
        double version = 0;
        EXPECT_EQ(core->TestConnection(&description, &version), -1);
        // The script outlives the loop's core, so the silence is taken back for the next round.
        fScript.SetSilent(false);
    }
}

// PVT records give the live position; the attachment check asks a silent receiver for a position.
TEST_F(GPSCoreGarminTest, LivePositionAndAttachmentCheck) {
    fScript.SetPVT(GarminReceiverScript::MakePVT(47.25, 8.5, 400, 50, 3, 4));
    TestGarminCore* core = OnSerialLine();
    // Turns the position output on; the test checks this below, and checks that EndLiveReadouts
    // turns it off again.
    core->BeginLiveReadouts();
    SGPSPosition position;
    ASSERT_EQ(core->GetCurrentPosition(&position, false), 0);
    EXPECT_NEAR(position.m_latitude, 47.25, 1e-9);
    EXPECT_NEAR(position.m_longitude, 8.5, 1e-9);
    // 400 + 50 gives 450; the speeds 3 and 4 give 5.
    EXPECT_DOUBLE_EQ(position.m_altitude, 450.0);
    EXPECT_DOUBLE_EQ(position.m_speed, 5.0);
    EXPECT_TRUE(core->IsPositionOutputOn());

    // Silent for 3 s, but the receiver answers "send position".
    core->AgeInput(3.0);
    EXPECT_TRUE(core->CheckGPSAttached());
    EXPECT_FALSE(fSource->IsTroubleReported());
    // The answer to the request counts as valid input and brings the aged stamp back to the
    // present.
    EXPECT_LE(OSGetTickSeconds() - core->GetLastValidInput(), 1.0);

    // Silent for good: the check fails and the source reports its trouble.
    fScript.SetSilent(true);
    // Aged anew, because the answer above made the input fresh and the check would otherwise have
    // no silence to look into.
    core->AgeInput(3.0);
    TraceCapture traces;
    EXPECT_FALSE(core->CheckGPSAttached());
    EXPECT_TRUE(fSource->IsTroubleReported());
    EXPECT_NE(traces.Text().find(L"Running connectivity check"), std::wstring::npos);
    core->AgeInput(3.0);
    EXPECT_EQ(core->GetCurrentPosition(&position, false), -1);
    // After the silence the old latitude 47.25 may not be handed out as if it were current.
    EXPECT_TRUE(std::isnan(position.m_latitude));
    core->EndLiveReadouts();
    EXPECT_FALSE(core->IsPositionOutputOn());
}

// Adds a script with protocols for waypoints, routes and tracks, and helpers that take a core
// through the order a download needs: connection test, start of the retrieval, then repeated
// calls.
class GPSCoreGarminDownloadTest : public GPSCoreGarminTest {
protected:
    // Also called by tests inside their loops after fScript.Reset(), so it must stay repeatable.
    void SetUp() override {
        GPSCoreGarminTest::SetUp();
        fScript.SetProtocolArray(GarminReceiverScript::MakeProtocolArray(
            {"A010", "A100", "D109", "A201", "D202", "D110", "A301", "D301"}));
        fScript.SetPVT(GarminReceiverScript::MakePVT(45, 6, 100, 0, 1, 0));
    }
    // The connection test has to come before a download, since it reads the protocol array and so
    // sets the waypoint format. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    TestGarminCore* Identified(bool usb) {
        TestGarminCore* core = usb ? OnUSB() : OnSerialLine();
        std::wstring description;
        double version = 0;
        EXPECT_EQ(core->TestConnection(&description, &version), 0);
        return core;
    }
    // Calls RetrieveAllData until it answers other than 1 (at most calls times).
    int32_t RetrieveAll(TestGarminCore& core, int32_t calls, std::vector<std::wstring>* statuses = nullptr) {
        // Starts the retrieval once; the loop then goes on while the answer is 1. The result is 0
        // when all is read, -1 on failure, and still 1 when the calls ran out.
        core.BeginRemoteRetrieval();
        int32_t answer = 1;
        for (int32_t i = 0; i < calls && answer == 1; ++i) {
            std::wstring status;
            uint32_t received = 0, total = 0;
            answer = core.RetrieveAllData(&status, &received, &total);
            if (statuses != nullptr)
                statuses->push_back(status);
        }
        return answer;
    }
    // The id tells a waypoint of the list (35) from one of a route (30). Longitude and altitude
    // are the same for all, so tests tell the points apart by name and latitude.
    static SScriptPacket Waypoint(int32_t id, int32_t format, const std::string& name, double lat) {
        return SScriptPacket{id, GarminReceiverScript::MakeWaypoint(format, lat, 7.0, 100, name)};
    }
};

// Waypoints, routes and tracks land in the core's lists on either link.
TEST_F(GPSCoreGarminDownloadTest, RetrievesEveryKind) {
    for (const bool usb : {true, false}) {
        SCOPED_TRACE(usb ? "USB" : "serial");
        fSource.reset();
        fScript.Reset();
        // Puts back the protocol array and the PVT record that the reset took away.
        SetUp();
        fScript.SetDownload(7, 2, {Waypoint(35, 109, "W1", 45.0), Waypoint(35, 109, "W2", 46.0)});
        // The count covers every record between start and end: two headers, two points and the
        // packet 98, which adds no point. R2 has a header and nothing after it and must still
        // appear as an empty route.
        fScript.SetDownload(4, 5,
                            {{29, GarminReceiverScript::MakeNamed("R1", 0)},
                             Waypoint(30, 110, "P1", 44.0),
                             {98, Bytes(4, 0)},
                             Waypoint(30, 110, "P2", 44.5),
                             {29, GarminReceiverScript::MakeNamed("R2", 0)}});
        // The first point comes before any header and is left out. T1 starts at receiver time
        // 1000, so its points get the offsets 0 and 60; T2 stays without points.
        fScript.SetDownload(6, 5,
                            {{34, GarminReceiverScript::MakeTrackPoint(1, 1, 50, 10)},
                             {99, GarminReceiverScript::MakeNamed("T1", 2)},
                             {34, GarminReceiverScript::MakeTrackPoint(45, 6, 1000, 10)},
                             {34, GarminReceiverScript::MakeTrackPoint(45.1, 6, 1060, 60000)},
                             {99, GarminReceiverScript::MakeNamed("T2", 2)}});
        TestGarminCore* core = Identified(usb);
        ASSERT_EQ(RetrieveAll(*core, 10), 0);
        ASSERT_EQ(core->m_waypoints.size(), 2u);
        EXPECT_EQ(core->m_waypoints[1].m_name, L"W2");
        EXPECT_NEAR(core->m_waypoints[1].m_latitude, 46.0, 1e-6);
        ASSERT_EQ(core->m_routes.size(), 2u);
        EXPECT_EQ(core->m_routes[0].m_name, L"R1");
        ASSERT_EQ(core->m_routes[0].m_points.size(), 2u);
        EXPECT_EQ(core->m_routes[0].m_points[1].m_name, L"P2");
        EXPECT_TRUE(core->m_routes[1].m_points.empty());
        ASSERT_EQ(core->m_tracks.size(), 2u);
        EXPECT_EQ(core->m_tracks[0].m_name, L"T1");
        // The point before the first header belongs to no track.
        ASSERT_EQ(core->m_tracks[0].m_points.size(), 2u);
        EXPECT_EQ(core->m_tracks[0].m_startTime, 631065600 + 1000);
        EXPECT_EQ(core->m_tracks[0].m_points[1].m_time, 60);
        // An altitude of 60000 is out of range and becomes NaN, but the point keeps its place and
        // time.
        EXPECT_TRUE(std::isnan(core->m_tracks[0].m_points[1].m_altitude));
        // A track without points has no time to start from, and 0 stands for that.
        EXPECT_EQ(core->m_tracks[1].m_startTime, 0);
        core->EndRemoteRetrieval();
        EXPECT_TRUE(core->IsPositionOutputOn());
    }
}

// Receiver times past 2038 still give a timed track (a start time above 0).
TEST_F(GPSCoreGarminDownloadTest, TrackAfter2038StaysTimed) {
    // As a signed 32-bit number this would be negative. With 631065600 added it is 4657597440,
    // which needs 64 bits.
    const uint32_t late = 0xF0000000u;
    fScript.SetDownload(6, 3,
                        {{99, GarminReceiverScript::MakeNamed("LATE", 2)},
                         {34, GarminReceiverScript::MakeTrackPoint(45, 6, late, 10)},
                         {34, GarminReceiverScript::MakeTrackPoint(45, 6, late + 30, 10)}});
    TestGarminCore* core = Identified(true);
    ASSERT_EQ(RetrieveAll(*core, 10), 0);
    ASSERT_EQ(core->m_tracks.size(), 1u);
    EXPECT_EQ(core->m_tracks[0].m_startTime, 631065600LL + late);
    EXPECT_GT(core->m_tracks[0].m_startTime, 0);
    ASSERT_EQ(core->m_tracks[0].m_points.size(), 2u);
    EXPECT_EQ(core->m_tracks[0].m_points[1].m_time, 30);
}

// 3 waypoints announced and 2 sent: the download fails, and the next retrieval starts over.
TEST_F(GPSCoreGarminDownloadTest, FewerRecordsThanAnnouncedFail) {
    fScript.SetDownload(7, 3, {Waypoint(35, 109, "W1", 45.0), Waypoint(35, 109, "W2", 46.0)});
    TestGarminCore* core = Identified(true);
    TraceCapture traces;
    EXPECT_EQ(RetrieveAll(*core, 5), -1);
    // The failure puts the state back to idle. The two waypoints that did arrive stay in the list,
    // so their number does not tell whether a download succeeded.
    EXPECT_EQ(core->GetRetrievalState(), kGPSRetrievalIdle);
    EXPECT_EQ(core->m_waypoints.size(), 2u);
}

TEST_F(GPSCoreGarminDownloadTest, BadRecordsFailTheDownload) {
    const struct {
        const char* name;
        int16_t announced;
        std::vector<SScriptPacket> records;
    } cases[] = {
        {"a waypoint in an unread format", 1, {Waypoint(35, 109, "W1", 45.0)}},
        {"a negative count", -2, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fSource.reset();
        fScript.Reset();
        // The receiver names D103 as its format, so the record made in format 109 is taken as 103
        // and refused. The negative count fails before any record matters.
        fScript.SetProtocolArray(GarminReceiverScript::MakeProtocolArray({"A010", "A100", "D103"}));
        fScript.SetDownload(7, testCase.announced, testCase.records);
        TestGarminCore* core = Identified(true);
        TraceCapture traces;
        EXPECT_EQ(RetrieveAll(*core, 5), -1);
    }
}

// A long download goes 25 packets a call, with its progress between calls.
TEST_F(GPSCoreGarminDownloadTest, LongDownloadsReportProgress) {
    std::vector<SScriptPacket> records;
    for (int32_t i = 0; i < 30; ++i)
        records.push_back(Waypoint(35, 109, "W" + std::to_string(i), 40.0 + i * 0.1));
    fScript.SetDownload(7, 30, records);
    TestGarminCore* core = Identified(true);
    core->BeginRemoteRetrieval();
    std::wstring status;
    uint32_t received = 0, total = 0;
    // The packet with the announced count is one of the 25, which leaves 24 waypoints for the
    // first call and 30 - 24 = 6 for the second.
    ASSERT_EQ(core->GetWaypointData(&status, &received, &total), 1);
    EXPECT_EQ(received, 24u);
    EXPECT_EQ(total, 30u);
    EXPECT_EQ(status, L"Reading waypoints from the receiver: 6 to go");
    ASSERT_EQ(core->GetWaypointData(&status, &received, &total), 0);
    EXPECT_EQ(received, 30u);
    EXPECT_EQ(status, L"All waypoints read from the receiver");
    EXPECT_EQ(core->m_waypoints.size(), 30u);
}

// A USB packet of 256 bytes or more is not read; the wait goes on to the next one.
TEST_F(GPSCoreGarminDownloadTest, OversizedUSBPacketsAreDropped) {
    TestGarminCore* core = OnUSB();
    // 256 bytes is the smallest size that is refused. One call has to pass over it and still
    // return the small packet behind it.
    fUSB->Push(35, Bytes(256, 0x41));
    fUSB->Push(35, Bytes(3, 0x42));
    TraceCapture traces;
    SGarminPacket packet;
    ASSERT_EQ(core->WaitForNextGarminData(50, &packet), 0);
    EXPECT_EQ(packet.m_length, 3u);
    // Nothing may be left in the queue: the dropped packet does not come back on a later call.
    EXPECT_EQ(core->WaitForNextGarminData(5, &packet), -1);
}

// Whether the receiver holds data: waypoints first, then tracks.
TEST_F(GPSCoreGarminDownloadTest, HasRemoteDataCountsWaypointsThenTracks) {
    const struct {
        const char* name;
        int16_t waypoints;
        int16_t tracks;
        bool expected;
    } cases[] = {{"waypoints", 2, 0, true}, {"tracks only", 0, 4, true}, {"nothing", 0, 0, false}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The serial line waits out its last read: one case there is enough.
        for (const bool usb : {true, testCase.waypoints != 0 ? false : true}) {
            // The list above gives USB and serial for the waypoints case, and USB twice for the
            // other two.
            fSource.reset();
            fScript.Reset();
            SetUp();
            // The counts are announced without any records: the answer comes from the announced
            // number alone.
            fScript.SetDownload(7, testCase.waypoints, {});
            fScript.SetDownload(6, testCase.tracks, {});
            TestGarminCore* core = Identified(usb);
            EXPECT_EQ(core->HasRemoteData(), testCase.expected);
            // The check leaves the position output on, although the connection test before it left
            // it off.
            EXPECT_TRUE(core->IsPositionOutputOn());
        }
    }
}

} // namespace
