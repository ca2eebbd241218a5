// The Garmin receiver core on a true serial line: a pseudo-terminal whose master plays the receiver at
// 9600 baud, so that frames cross the real transport.
#include "GPSPtyReceiver.h"
#include "GPSReceiverScript.h"
#include "GPSTestDevices.h"
#include "TestSupport.h"

#include "collect/gps/GKDXGPSCoreGarmin.h"
#include "core/OSThreads.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

class LineGarminCore : public GKDXGPSCoreGarmin {
public:
    using GKDXGPSCoreGarmin::GKDXGPSCoreGarmin;
    void AgeInput(double seconds) {
        m_lastValidInput = OSGetTickSeconds() - seconds;
        m_lastPositionReport = m_lastValidInput;
    }
};

class GPSCoreGarminSerialLineThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadGPSTexts();
        ASSERT_TRUE(fReceiver.IsReady());
        GarminReceiverScript& script = fReceiver.Script();
        script.SetProduct("GPSMAP Scripted", 412);
        script.SetProtocolArray(
            GarminReceiverScript::MakeProtocolArray({"P000", "L001", "A010", "A100", "D108", "A201", "D202",
                                                     "D108", "A301", "D301", "A800", "D800"}));
        script.SetPVT(GarminReceiverScript::MakePVT(51.5, -0.125, 30, 15, 0, 2));
        const GPortRef port(GPortRef::kPortSerial, fReceiver.GetSlavePathWide(), L"serial", 0, 0);
        fSource = std::make_unique<GPSCoreTestSource>(std::make_unique<GSerialDevice>(), port);
        ASSERT_TRUE(fSource->IsDeviceOpen());
        fCore = fSource->Install<LineGarminCore>();
    }
    void Identify() {
        std::wstring description;
        double version = 0;
        ASSERT_EQ(fCore->TestConnection(&description, &version), 0);
        EXPECT_EQ(description, L"GPSMAP Scripted");
        EXPECT_DOUBLE_EQ(version, 4.12);
    }

    GPSPtyReceiver fReceiver{GPSPtyReceiver::EKind::kGarmin, 100};
    std::unique_ptr<GPSCoreTestSource> fSource;
    LineGarminCore* fCore = nullptr;
};

TEST_F(GPSCoreGarminSerialLineThreadTest, ConnectionTestGivesVersionAndCapabilities) {
    Identify();
    EXPECT_EQ(fReceiver.GetLineBaudRate(), 9600);
    EXPECT_EQ(fCore->GetCapabilityText(), L"\nCommand protocol:A010\nWaypoint protocol:A100,D108\nRoute "
                                          L"protocol:A201,D202,D108\nTrack protocol:A301,D301\nPosition "
                                          L"protocol:A800,D800");
    EXPECT_EQ(fCore->GetWaypointFormat(), 108);
    EXPECT_EQ(fCore->GetRouteWaypointFormat(), 108);
    EXPECT_NEAR(fCore->GetLivePosition().m_latitude, 51.5, 1e-9);
}

TEST_F(GPSCoreGarminSerialLineThreadTest, PVTGivesPositions) {
    Identify();
    fCore->BeginLiveReadouts();
    for (int32_t i = 0; i < 3; ++i) {
        SGPSPosition position;
        OSSleepMilliseconds(120);
        ASSERT_EQ(fCore->GetCurrentPosition(&position, false), 0);
        EXPECT_NEAR(position.m_latitude, 51.5, 1e-9);
        EXPECT_NEAR(position.m_longitude, -0.125, 1e-9);
        EXPECT_DOUBLE_EQ(position.m_altitude, 45.0);
        EXPECT_DOUBLE_EQ(position.m_speed, 2.0);
        EXPECT_DOUBLE_EQ(position.m_heading, 0.0);
    }
    fCore->EndLiveReadouts();
    EXPECT_FALSE(fCore->IsPositionOutputOn());
}

// Over 2 s of silence runs the connectivity check; a receiver that stays silent fails it and the
// source reports its trouble.
TEST_F(GPSCoreGarminSerialLineThreadTest, SilenceRunsTheAttachmentCheck) {
    Identify();
    fCore->AgeInput(2.5);
    EXPECT_TRUE(fCore->CheckGPSAttached());
    fReceiver.Script().SetSilent(true);
    fCore->AgeInput(2.5);
    TraceCapture traces;
    EXPECT_FALSE(fCore->CheckGPSAttached());
    EXPECT_NE(traces.Text().find(L"Running connectivity check"), std::wstring::npos);
    EXPECT_NE(traces.Text().find(L"error on waiting for response"), std::wstring::npos);
    EXPECT_TRUE(fSource->IsTroubleReported());
}

// 3 waypoints announced and 2 sent: the download answers -1.
TEST_F(GPSCoreGarminSerialLineThreadTest, FewerWaypointsThanAnnouncedFail) {
    fReceiver.Script().SetDownload(7, 3,
                                   {{35, GarminReceiverScript::MakeWaypoint(108, 51.0, 0.5, 10, "ONE")},
                                    {35, GarminReceiverScript::MakeWaypoint(108, 51.1, 0.6, 10, "TWO")}});
    Identify();
    fCore->BeginRemoteRetrieval();
    std::wstring status;
    uint32_t received = 0, total = 0;
    TraceCapture traces;
    EXPECT_EQ(fCore->RetrieveAllData(&status, &received, &total), -1);
    ASSERT_EQ(fCore->m_waypoints.size(), 2u);
    EXPECT_EQ(fCore->m_waypoints[1].m_name, L"TWO");
}

} // namespace

// Damaged frames between the receiver's PVT records are passed over: no check fails, the position of
// the records that follow is taken.
TEST_F(GPSCoreGarminSerialLineThreadTest, DamagedFramesArePassedOverAndTheNextPositionTaken) {
    const std::vector<uint8_t> pvt = GarminReceiverScript::MakePVT(10.0, 20.0, 30, 15, 0, 2);
    auto frame = [](int32_t id, const std::vector<uint8_t>& data) { return GarminFrames::Encode(id, data); };
    auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    std::vector<uint8_t> badChecksum = frame(51, pvt);
    badChecksum[badChecksum.size() - 3] ^= 0x5A;
    std::vector<uint8_t> badLength = frame(51, pvt);
    badLength[2] = 200;
    std::vector<uint8_t> cutShort = frame(51, pvt);
    cutShort.resize(12);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a wrong checksum", text(badChecksum)},
        {"a wrong length", text(badLength)},
        {"a frame cut short", text(cutShort)},
        {"a short position record", text(frame(51, std::vector<uint8_t>(pvt.begin(), pvt.begin() + 6)))},
        {"an empty frame", text(frame(51, {}))},
        {"garbage bytes", std::string("\x01\xFF\x03\x10\x10\x7F", 6)},
        {"a lone frame end", std::string("\x10\x03", 2)},
        {"a flood of garbage", std::string(20000, '\x55')},
    };
    Identify();
    fCore->BeginLiveReadouts();
    double latitude = 52.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture traces;
        StRecordAssertions assertions;
        latitude += 0.25;
        // The bad bytes go out first, the new position after them (a flood waits for the reader).
        fReceiver.SendRaw(c.bytes);
        fReceiver.Script().SetPVT(GarminReceiverScript::MakePVT(latitude, 1.0, 30, 15, 0, 2));
        SGPSPosition position;
        for (int32_t i = 0; i < 80 && !(std::fabs(position.m_latitude - latitude) <= 1e-9); ++i) {
            OSSleepMilliseconds(50);
            fCore->GetCurrentPosition(&position, false);
        }
        EXPECT_NEAR(position.m_latitude, latitude, 1e-9);
        EXPECT_NEAR(position.m_longitude, 1.0, 1e-9);
        EXPECT_EQ(assertions.Count(), 0u);
    }
}
