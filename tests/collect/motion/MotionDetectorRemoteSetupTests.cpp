// The USB motion detector's stand-alone run: the set-up command carries the settings' period in
// ticks and their number of points; none is sent while the source collects or shows live readings,
// and a device that does not take the command refuses the set-up.
#include "VantrelFixture.h"

#include "collect/motion/GKDXVantrelSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "devices/standin/ZedIO.h"

#include <gtest/gtest.h>

namespace {

class MotionDetectorRemoteSetupTest : public VantrelFixture {
protected:
    void SetUp() override {
        VantrelFixture::SetUp();
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_deltaT = 0.0125;
        record.m_numSamples = 70000;
    }
    static bool SetUpOnDevice(double* period = nullptr, uint32_t* count = nullptr) {
        return ZedIOStandIn_GetRemoteCollection("md-a", period, count);
    }
};

TEST_F(MotionDetectorRemoteSetupTest, TheSetUpSendsThePeriodAndThePointsBeyondSixteenBits) {
    ASSERT_TRUE(fSource->IsRemoteSetupOK());
    ASSERT_TRUE(fSource->DoRemoteSetup());
    double period = 0.0;
    uint32_t count = 0;
    ASSERT_TRUE(SetUpOnDevice(&period, &count));
    EXPECT_NEAR(period, 0.0125, 1e-9);
    EXPECT_EQ(count, 70000u);
}

TEST_F(MotionDetectorRemoteSetupTest, NothingIsSentWhileTheSourceIsBusyOrTheDeviceRefuses) {
    fSource->KDXStartLiveReadouts();
    ASSERT_TRUE(fSource->AreLiveReadoutsOn());
    EXPECT_FALSE(fSource->DoRemoteSetup()) << "live readings";
    fSource->KDXStopLiveReadouts();

    ASSERT_EQ(fBrain.StartCollection(true), 0);
    ASSERT_TRUE(fSource->IsCollecting());
    EXPECT_FALSE(fSource->DoRemoteSetup()) << "collecting";
    fBrain.StopCollection();
    EXPECT_FALSE(SetUpOnDevice());

    ZedIOStandIn_SetCommandFails("md-a", GKDXVantrelSource::kCmdSetRemoteCollection, true);
    EXPECT_FALSE(fSource->DoRemoteSetup()) << "a command the device does not take";
    EXPECT_FALSE(SetUpOnDevice());
}

} // namespace
