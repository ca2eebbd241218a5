// The NMEA 0183 receiver core on an in-memory serial line: positions, waypoints and the route built
// from its sentences, malformed and overlong sentences, the attachment check, and the waits that a
// silent receiver must not hold for ever.
#include "GPSTestDevices.h"
#include "TestSupport.h"

#include "collect/gps/GKDXGPSCoreNMEA.h"
#include "core/OSThreads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class TestNMEACore : public GKDXGPSCoreNMEA {
public:
    using GKDXGPSCoreNMEA::GKDXGPSCoreNMEA;
    void AgeInput(double seconds) { m_lastValidInput = OSGetTickSeconds() - seconds; }
    void AgeStale(double seconds) { m_staleSince = OSGetTickSeconds() - seconds; }
};

const char* const kGGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

class GPSCoreNMEATest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadGPSTexts();
        auto line = std::make_unique<GPSMemoryLine>();
        fLine = line.get();
        fSource = std::make_unique<GPSCoreTestSource>(std::move(line));
        fCore = fSource->Install<TestNMEACore>();
    }
    // A receiver that sends the sentences in turn, one every interval of real time.
    void Talk(std::vector<std::string> sentences, double intervalSeconds = 0.05) {
        auto next = std::make_shared<size_t>(0);
        auto last = std::make_shared<double>(0.0);
        fLine->SetTalker([sentences, next, last, intervalSeconds](GPSMemoryLine& line) {
            const double now = OSGetTickSeconds();
            if (sentences.empty() || now - *last < intervalSeconds)
                return;
            *last = now;
            line.Queue(sentences[*next % sentences.size()]);
            ++*next;
        });
    }
    int32_t ReadQueued(const std::string& bytes) {
        fLine->Queue(bytes);
        bool gotPosition = false;
        return fCore->ReadAvailableSentences(&gotPosition);
    }

    GPSMemoryLine* fLine = nullptr;
    std::unique_ptr<GPSCoreTestSource> fSource;
    TestNMEACore* fCore = nullptr;
};

TEST_F(GPSCoreNMEATest, PositionSentences) {
    const double nan = std::nan("");
    const struct {
        const char* name;
        std::string sentence;
        bool counted;
        double latitude, longitude, altitude;
    } cases[] = {
        {"north and east", kGGA, true, 48.1173, 11.516667, 545.4},
        {"south and west", "$GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,*47\r\n", true,
         -48.1173, -11.516667, 545.4},
        {"a wrong checksum is accepted",
         "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00\r\n", true, 48.1173, 11.516667,
         545.4},
        {"an empty altitude", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,M,46.9,M,,*47\r\n", true, nan,
         nan, nan},
        {"no fix yet", "$GPGGA,123519,,,,,0,00,,,M,,M,,*47\r\n", true, nan, nan, nan},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SetUp();
        EXPECT_EQ(ReadQueued(testCase.sentence), 1);
        EXPECT_EQ(fCore->GetPositionSentencesSeen(), testCase.counted ? 1u : 0u);
        const SGPSPosition& position = fCore->GetLivePosition();
        for (const auto& pair : {std::make_pair(position.m_latitude, testCase.latitude),
                                 std::make_pair(position.m_longitude, testCase.longitude),
                                 std::make_pair(position.m_altitude, testCase.altitude)}) {
            if (std::isnan(pair.second))
                EXPECT_TRUE(std::isnan(pair.first));
            else
                EXPECT_NEAR(pair.first, pair.second, 1e-6);
        }
    }
}

// Malformed sentences are dropped without effect; other kinds count as read.
TEST_F(GPSCoreNMEATest, SentenceShapes) {
    const struct {
        const char* name;
        std::string text;
        bool splits;
        size_t fields;
    } cases[] = {
        {"a whole sentence", "$GPXYZ,1,,3*12\r\n", true, 4},
        {"no checksum keeps the line end", "$GPXYZ,1\r\n", true, 2},
        {"two sentences run together", "$GPXYZ,1$GPXYZ,2\r\n", false, 0},
        {"no line feed", "$GPXYZ,1", false, 0},
        {"no dollar", "GPXYZ,1\n", false, 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::wstring> fields{L"stale"};
        EXPECT_EQ(GKDXGPSCoreNMEA::SplitNMEASentence(testCase.text, &fields), testCase.splits);
        EXPECT_EQ(fields.size(), testCase.fields);
    }
    std::vector<std::wstring> fields;
    ASSERT_TRUE(GKDXGPSCoreNMEA::SplitNMEASentence("$GPXYZ,1\r\n", &fields));
    EXPECT_EQ(fields[1], L"1\r\n");
    bool gotPosition = true;
    EXPECT_TRUE(fCore->ProcessNMEASentence("$GPRMC,1,2\r\n", &gotPosition));
    EXPECT_FALSE(gotPosition);
    EXPECT_FALSE(fCore->ProcessNMEASentence("$GPGGA,1$GPGGA\r\n", &gotPosition));
    EXPECT_EQ(fCore->GetPositionSentencesSeen(), 0u);
}

// A 2,000-byte sentence without a line feed is dropped and the next sentence reads.
TEST_F(GPSCoreNMEATest, OverlongSentenceIsDropped) {
    TraceCapture traces;
    std::string noise = "$GPGGA," + std::string(1993, '7');
    fLine->Queue(noise);
    fLine->Queue(kGGA);
    int32_t read = 0;
    bool gotPosition = false;
    for (int32_t i = 0; i < 4 && !gotPosition; ++i)
        read += fCore->ReadAvailableSentences(&gotPosition);
    EXPECT_TRUE(gotPosition);
    EXPECT_EQ(read, 1);
    EXPECT_EQ(fCore->GetPositionSentencesSeen(), 1u);
    EXPECT_NEAR(fCore->GetLivePosition().m_latitude, 48.1173, 1e-6);
}

// Two route sentences (3 and 2 names), two waypoints before the second: 3 places, then the 2 early
// waypoints; the next 3 fill the places and the route completes with 5 waypoints.
TEST_F(GPSCoreNMEATest, RouteFromItsSentences) {
    TraceCapture traces;
    const std::string wpl = "$GPWPL,4807.038,N,01131.000,E,";
    std::string sentences = "$GPRTE,2,1,c,HOME,W1,W2,W3*11\r\n" + wpl + "E1*00\r\n" + wpl + "E2*00\r\n" +
                            "$GPRTE,2,2,c,HOME,W4,W5*22\r\n";
    ReadQueued(sentences);
    ASSERT_TRUE(fCore->IsRouteComplete());
    ASSERT_EQ(fCore->m_waypoints.size(), 5u);
    EXPECT_EQ(fCore->m_waypoints[3].m_name, L"E1");
    std::wstring status;
    uint32_t received = 0, total = 0;
    fLine->Queue(wpl + "L1*00\r\n");
    EXPECT_EQ(fCore->GetWaypointData(&status, &received, &total), 1);
    EXPECT_EQ(received, 3u);
    EXPECT_EQ(total, 5u);
    EXPECT_EQ(status, L"Reading waypoints from the receiver: 2 to go");
    fLine->Queue(wpl + "L2*00\r\n" + wpl + "L3*00\r\n" + "$GPWPL,4807.038,N,01131.000,E,LATE*00\r\n");
    ASSERT_EQ(fCore->GetWaypointData(&status, &received, &total), 0);
    EXPECT_EQ(status, L"All waypoints read from the receiver");
    ASSERT_EQ(fCore->m_routes.size(), 1u);
    EXPECT_EQ(fCore->m_routes[0].m_name, L"HOME");
    std::vector<std::wstring> names;
    for (const SGPSPoint& point : fCore->m_routes[0].m_points)
        names.push_back(point.m_name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"L1", L"L2", L"L3", L"E1", L"E2"}));
    EXPECT_NEAR(fCore->m_routes[0].m_points[0].m_latitude, 48.1173, 1e-6);
    EXPECT_NEAR(fCore->m_routes[0].m_points[0].m_longitude, 11.516667, 1e-6);
    EXPECT_TRUE(fCore->IsRetrievalComplete());
    // Complete: later waypoints change nothing, and the steps for routes and tracks end at once.
    EXPECT_EQ(fCore->GetWaypointData(&status, &received, &total), 0);
    EXPECT_EQ(fCore->GetRouteData(&status, &received, &total), 0);
    EXPECT_EQ(fCore->GetTrackData(&status, &received, &total), 0);
}

// All the route's sentences read before the retrieval (by a position read): the retrieval still hands
// over the route.
TEST_F(GPSCoreNMEATest, RouteReadBeforeTheRetrievalIsKept) {
    TraceCapture traces;
    ReadQueued("$GPRTE,1,1,c,R,A,B*00\r\n$GPWPL,4807.038,N,01131.000,E,A*00\r\n"
               "$GPWPL,4807.038,N,01131.000,E,B*00\r\n");
    ASSERT_TRUE(fCore->IsRetrievalComplete());
    fCore->BeginRemoteRetrieval();
    std::wstring status;
    uint32_t received = 0, total = 0;
    EXPECT_EQ(fCore->RetrieveAllData(&status, &received, &total), 1);
    EXPECT_EQ(received, 2u);
    ASSERT_EQ(fCore->m_routes.size(), 1u);
    EXPECT_EQ(fCore->m_routes[0].m_points.size(), 2u);
    EXPECT_EQ(fCore->RetrieveAllData(&status, &received, &total), 1);
    EXPECT_EQ(fCore->RetrieveAllData(&status, &received, &total), 0);
    EXPECT_EQ(fCore->m_routes.size(), 1u);
}

// Before the route is known the progress counts waypoints only; more early waypoints than the route
// names lay out no places, and a waypoint beyond them is dropped.
TEST_F(GPSCoreNMEATest, MoreEarlyWaypointsThanTheRouteNames) {
    TraceCapture traces;
    const std::string wpl = "$GPWPL,4807.038,N,01131.000,E,";
    std::wstring status;
    uint32_t received = 0, total = 7;
    fLine->Queue(wpl + "E1*00\r\n" + wpl + "E2*00\r\n" + wpl + "E3*00\r\n");
    EXPECT_EQ(fCore->GetWaypointData(&status, &received, &total), 1);
    EXPECT_EQ(received, 3u);
    EXPECT_EQ(total, 0u);
    EXPECT_EQ(status, L"Waiting for the route: 3 waypoints received");
    fLine->Queue("$GPRTE,1,1,c,R,A,B*00\r\n" + wpl + "X*00\r\n");
    EXPECT_EQ(fCore->GetWaypointData(&status, &received, &total), 0);
    ASSERT_EQ(fCore->m_routes.size(), 1u);
    std::vector<std::wstring> names;
    for (const SGPSPoint& point : fCore->m_routes[0].m_points)
        names.push_back(point.m_name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"E1", L"E2", L"E3"}));
}

// A waypoint with short coordinate fields has no position.
TEST_F(GPSCoreNMEATest, WaypointPositions) {
    ReadQueued("$GPWPL,4807.038,N,01131.000,E,A1*00\r\n$GPWPL,48,N,011,E,A2*00\r\n");
    const SGPSPoint* points[2] = {nullptr, nullptr};
    fLine->Queue("$GPRTE,1,1,c,R,A1,A2\r\n");
    bool gotPosition = false;
    fCore->ReadAvailableSentences(&gotPosition);
    ASSERT_EQ(fCore->m_waypoints.size(), 2u);
    points[0] = &fCore->m_waypoints[0];
    points[1] = &fCore->m_waypoints[1];
    EXPECT_EQ(points[0]->m_name, L"A1");
    EXPECT_NEAR(points[0]->m_latitude, 48.1173, 1e-6);
    EXPECT_NEAR(points[0]->m_longitude, 11.516667, 1e-6);
    EXPECT_TRUE(std::isnan(points[0]->m_altitude));
    EXPECT_EQ(points[1]->m_name, L"A2");
    EXPECT_TRUE(std::isnan(points[1]->m_latitude));
}

TEST_F(GPSCoreNMEATest, ConnectionTestWithATalkingReceiver) {
    Talk({"$GPRMC,1,2*00\r\n", kGGA});
    std::wstring description;
    double version = 0;
    ASSERT_EQ(fCore->TestConnection(&description, &version), 0);
    EXPECT_EQ(description, L"NMEA 0183 receiver");
    EXPECT_DOUBLE_EQ(version, 10.0);
    EXPECT_EQ(fSource->configurations, 1);
    ASSERT_FALSE(fLine->Written().empty());
    EXPECT_EQ(fLine->Written()[0], 13);
    EXPECT_GE(fCore->GetPositionSentencesSeen(), 1u);
    SGPSPosition position;
    EXPECT_EQ(fCore->GetCurrentPosition(&position, true), 0);
    EXPECT_NEAR(position.m_latitude, 48.1173, 1e-6);
    EXPECT_EQ(position.m_speed != position.m_speed, true) << "speed is not written";
}

// A silent receiver, or one that never reports a position, ends a waiting position read in bounded
// time (the pseudo-terminal tests time the connection test and the remote-data check).
TEST_F(GPSCoreNMEATest, PositionReadsEndInBoundedTime) {
    TraceCapture traces;
    SGPSPosition position;
    double start = OSGetTickSeconds();
    EXPECT_EQ(fCore->GetCurrentPosition(&position, true), 1);
    EXPECT_LT(OSGetTickSeconds() - start, 3.0);
    // A receiver that talks but never reports a position does not hold a waiting read either.
    Talk({"$GPRMC,1,2*00\r\n"}, 0.01);
    fCore->RestartInputTimeout();
    start = OSGetTickSeconds();
    EXPECT_EQ(fCore->GetCurrentPosition(&position, true), 0);
    EXPECT_LT(OSGetTickSeconds() - start, 3.0);
}

// No valid sentence for 2 s: not attached; 2 s more: the source reports its trouble.
TEST_F(GPSCoreNMEATest, AttachmentCheck) {
    EXPECT_TRUE(fCore->CheckGPSAttached());
    fCore->AgeInput(2.5);
    EXPECT_FALSE(fCore->CheckGPSAttached());
    EXPECT_TRUE(fCore->IsStale());
    EXPECT_FALSE(fSource->IsTroubleReported());
    fCore->AgeStale(2.5);
    EXPECT_FALSE(fCore->CheckGPSAttached());
    EXPECT_TRUE(fSource->IsTroubleReported());
    ReadQueued(kGGA);
    EXPECT_TRUE(fCore->CheckGPSAttached());
    EXPECT_FALSE(fCore->IsStale());
}

} // namespace
