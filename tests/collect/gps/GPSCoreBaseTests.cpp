// The receiver core's base: a core without a receiver answers that nothing is there, and the
// retrieval driver walks waypoints, routes and tracks in turn, starting again after a failure.
#include "collect/gps/GKDXGPSCore.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A core whose three data steps answer from scripts, one answer a call.
class ScriptedCore : public GKDXGPSCore {
public:
    ScriptedCore() : GKDXGPSCore(nullptr) {}
    int32_t GetWaypointData(std::wstring* status, uint32_t* received, uint32_t* total) override {
        return Next(waypoints, L"w", status, received, total);
    }
    int32_t GetRouteData(std::wstring* status, uint32_t* received, uint32_t* total) override {
        return Next(routes, L"r", status, received, total);
    }
    int32_t GetTrackData(std::wstring* status, uint32_t* received, uint32_t* total) override {
        return Next(tracks, L"t", status, received, total);
    }
    std::vector<int32_t> waypoints, routes, tracks;
    std::wstring calls;

private:
    int32_t Next(std::vector<int32_t>& script, const wchar_t* name, std::wstring* status, uint32_t* received,
                 uint32_t* total) {
        calls += name;
        *status = name;
        *received = static_cast<uint32_t>(calls.size());
        *total = 9;
        if (script.empty())
            return 0;
        const int32_t answer = script.front();
        script.erase(script.begin());
        return answer;
    }
};

} // namespace

TEST(GPSCoreBaseTest, CoreWithoutReceiverAnswersNothingIsThere) {
    GKDXGPSCore core(nullptr);
    const SGPSPosition& fresh = core.GetLivePosition();
    EXPECT_TRUE(std::isnan(fresh.m_latitude) && std::isnan(fresh.m_longitude) &&
                std::isnan(fresh.m_altitude) && std::isnan(fresh.m_speed) && std::isnan(fresh.m_heading));
    EXPECT_EQ(fresh.m_horizontalError, 99999.0);
    std::wstring description;
    double version = 0.0;
    SGPSPosition position;
    EXPECT_EQ(core.TestConnection(&description, &version), -1);
    EXPECT_EQ(core.GetCurrentPosition(&position, true), -1);
    EXPECT_FALSE(core.CheckGPSAttached());
    EXPECT_FALSE(core.HasRemoteData());
    EXPECT_FALSE(core.HasDetails());
    EXPECT_EQ(core.GetBaudRate(), 9600);
    EXPECT_EQ(core.GetMinimumSamplePeriod(), 1.0);

    // The base holds no stored data: asking for it is a fault that answers failure.
    StRecordAssertions assertions;
    std::wstring status;
    uint32_t received = 0, total = 0;
    EXPECT_EQ(core.RetrieveAllData(&status, &received, &total), -1);
    EXPECT_EQ(core.GetRetrievalState(), kGPSRetrievalIdle);
    EXPECT_GT(assertions.Count(), 0U);
}

TEST(GPSCoreBaseTest, RetrievalWalksTheKindsAndStartsAgainAfterAFailure) {
    ScriptedCore core;
    std::wstring status;
    uint32_t received = 0, total = 0;
    // A receiver with no routes: one answer after each kind, the last one 0.
    core.waypoints = {1};
    EXPECT_EQ(core.RetrieveAllData(&status, &received, &total), 1);
    EXPECT_EQ(core.RetrieveAllData(&status, &received, &total), 1);
    EXPECT_EQ(core.RetrieveAllData(&status, &received, &total), 1);
    EXPECT_EQ(status, L"r");
    EXPECT_EQ(core.RetrieveAllData(&status, &received, &total), 0);
    EXPECT_EQ(core.calls, L"wwrt");
    EXPECT_EQ(core.GetRetrievalState(), kGPSRetrievalIdle);

    // A failure among the routes: the waypoints stay and the next call starts with them again.
    core.calls.clear();
    core.m_waypoints.resize(2);
    core.routes = {-1};
    EXPECT_EQ(core.RetrieveAllData(&status, &received, &total), 1);
    EXPECT_EQ(core.RetrieveAllData(&status, &received, &total), -1);
    EXPECT_EQ(core.m_waypoints.size(), 2U);
    EXPECT_EQ(core.RetrieveAllData(&status, &received, &total), 1);
    EXPECT_EQ(core.calls, L"wrw");
}

TEST(GPSCoreBaseTest, StatusTextsFillTheirPlaceholders) {
    std::wstring text;
    GKDXGPSCore::SetGetDataStatusMessage(&text, GKDXGPSCore::TracksName(), 12);
    EXPECT_EQ(text, L"Reading tracks from the receiver: 12 to go");
    GKDXGPSCore::SetStatusDoneMessage(&text, GKDXGPSCore::WaypointsName());
    EXPECT_EQ(text, L"All waypoints read from the receiver");
}
