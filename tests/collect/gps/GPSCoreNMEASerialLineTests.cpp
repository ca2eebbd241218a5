// The NMEA 0183 receiver core on a true serial line: a pseudo-terminal whose master plays a receiver
// talking at 4800 baud.
#include "GPSPtyReceiver.h"
#include "GPSTestDevices.h"
#include "TestSupport.h"

#include "collect/gps/GKDXGPSCoreNMEA.h"
#include "core/OSThreads.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Degrees and minutes run together in the coordinates: 4807.038 is 48 + 7.038 / 60 = 48.1173, and
// 01131.000 is 11 + 31 / 60 = 11.516667.
const std::string kGGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

// Puts a real serial device on the slave side of a pseudo-terminal, so that the core reads through
// the system's terminal layer while fReceiver talks on the other side.
class GPSCoreNMEASerialLineThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadGPSTexts();
        // The receiver must be ready before its slave path is used. A failed ASSERT in SetUp also
        // keeps the test body from running with fCore still null.
        ASSERT_TRUE(fReceiver.IsReady());
        const GPortRef port(GPortRef::kPortSerial, fReceiver.GetSlavePathWide(), L"serial", 0, 0);
        fSource = std::make_unique<GPSCoreTestSource>(std::make_unique<GSerialDevice>(), port);
        ASSERT_TRUE(fSource->IsDeviceOpen());
        fCore = fSource->Install<GKDXGPSCoreNMEA>();
    }
    // Reads until a position sentence came (at most about 2 s).
    bool ReadPosition() {
        // A sentence may arrive in pieces, so one read need not complete it. The 100 rounds with
        // 20 ms between them make up the 2 s.
        for (int32_t i = 0; i < 100; ++i) {
            bool gotPosition = false;
            fCore->ReadAvailableSentences(&gotPosition);
            if (gotPosition)
                return true;
            OSSleepMilliseconds(20);
        }
        return false;
    }

    // Declared first and so destroyed last: the device in fSource is gone before the receiver's
    // side of the line.
    GPSPtyReceiver fReceiver{GPSPtyReceiver::EKind::kNMEA, 20};
    std::unique_ptr<GPSCoreTestSource> fSource;
    GKDXGPSCoreNMEA* fCore = nullptr;
};

TEST_F(GPSCoreNMEASerialLineThreadTest, ConnectionTestAndPositions) {
    // The first sentence carries no position, so the connection test has to cope with other kinds
    // coming in as well.
    fReceiver.SetSentences({"$GPGSV,1,1,0*00\r\n", kGGA});
    std::wstring description;
    double version = 0;
    ASSERT_EQ(fCore->TestConnection(&description, &version), 0);
    // Asked after the connection test, when the core has set up the line.
    EXPECT_EQ(fReceiver.GetLineBaudRate(), 4800);
    EXPECT_EQ(description, L"NMEA 0183 receiver");
    EXPECT_DOUBLE_EQ(version, 10.0);

    const double nan = std::nan("");
    const struct {
        const char* name;
        std::string sentence;
        double latitude, longitude, altitude;
    } cases[] = {
        {"north and east", kGGA, 48.1173, 11.516667, 545.4},
        {"south and west, wrong checksum",
         "$GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,*00\r\n", -48.1173, -11.516667,
         545.4},
        {"empty altitude", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,M,46.9,M,,*47\r\n", nan, nan, nan},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fReceiver.SetSentences({testCase.sentence});
        OSSleepMilliseconds(60);
        // Sentences of the case before may still be waiting on the line, so the first position can
        // be an old one. The second read moves on to the new sentence.
        ASSERT_TRUE(ReadPosition());
        ASSERT_TRUE(ReadPosition());
        const SGPSPosition& position = fCore->GetLivePosition();
        // NaN compares unequal to everything, so it needs a check of its own. An empty altitude
        // costs the whole position, latitude included.
        if (std::isnan(testCase.latitude)) {
            EXPECT_TRUE(std::isnan(position.m_latitude));
            EXPECT_TRUE(std::isnan(position.m_altitude));
        } else {
            // The expected values are rounded to six decimals, 11.516667 for 11.51666..., hence
            // the tolerance.
            EXPECT_NEAR(position.m_latitude, testCase.latitude, 1e-6);
            EXPECT_NEAR(position.m_longitude, testCase.longitude, 1e-6);
            EXPECT_NEAR(position.m_altitude, testCase.altitude, 1e-9);
        }
    }
}

// A 2,000-byte sentence without a line feed is dropped and the next one reads.
TEST_F(GPSCoreNMEASerialLineThreadTest, OverlongSentenceIsDropped) {
    TraceCapture traces;
    // 7 + 1993 = 2000 bytes. The start is that of a position sentence, so the length has to get it
    // dropped, not its kind.
    fReceiver.SendRaw("$GPGGA," + std::string(1993, '5'));
    fReceiver.SetSentences({kGGA});
    ASSERT_TRUE(ReadPosition());
    EXPECT_NEAR(fCore->GetLivePosition().m_latitude, 48.1173, 1e-6);
}

// The route from its sentences, read as the receiver repeats them.
TEST_F(GPSCoreNMEASerialLineThreadTest, RouteRetrieval) {
    TraceCapture traces;
    const std::string wpl = "$GPWPL,4807.038,N,01131.000,E,";
    // The route sentences name three and two waypoints, five in all, with the waypoints mixed in
    // between.
    fReceiver.SetSentences({kGGA, "$GPRTE,2,1,c,TRIP,A,B,C*00\r\n", wpl + "A*00\r\n", wpl + "B*00\r\n",
                            "$GPRTE,2,2,c,TRIP,D,E*00\r\n", wpl + "C*00\r\n", wpl + "D*00\r\n",
                            wpl + "E*00\r\n"});
    // This check already takes sentences off the line, so the retrieval may start in the middle of
    // a round and has to pick up the rest from the repeats.
    EXPECT_TRUE(fCore->HasRemoteData());
    fCore->BeginRemoteRetrieval();
    int32_t answer = 1;
    // The bound keeps a route that never completes from hanging the test; the sleep gives the
    // receiver time to send between calls.
    for (int32_t i = 0; i < 200 && answer == 1; ++i) {
        std::wstring status;
        uint32_t received = 0, total = 0;
        answer = fCore->RetrieveAllData(&status, &received, &total);
        OSSleepMilliseconds(10);
    }
    ASSERT_EQ(answer, 0);
    ASSERT_EQ(fCore->m_routes.size(), 1u);
    EXPECT_EQ(fCore->m_routes[0].m_name, L"TRIP");
    EXPECT_EQ(fCore->m_routes[0].m_points.size(), 5u);
}

// A silent receiver ends the remote-data check and the connection test in bounded time.
TEST_F(GPSCoreNMEASerialLineThreadTest, SilentReceiverEndsTheWaits) {
    TraceCapture traces;
    double start = OSGetTickSeconds();
    EXPECT_FALSE(fCore->HasRemoteData());
    EXPECT_LT(OSGetTickSeconds() - start, 4.0);
    std::wstring description;
    double version = 0;
    // The clock starts again, so that the time of the first wait does not count against the second
    // limit.
    start = OSGetTickSeconds();
    EXPECT_EQ(fCore->TestConnection(&description, &version), -1);
    EXPECT_LT(OSGetTickSeconds() - start, 5.0);
}

} // namespace
