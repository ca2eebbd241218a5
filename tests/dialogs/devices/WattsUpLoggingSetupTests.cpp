// The power meter's logging set-up between its dialog and the meter: the record a showing starts
// from, the confirmed record kept on the source, the commands the source then sends, and the brain
// offering the meter for a remote set-up.
#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/powermeter/SWattsUpLoggingSetup.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "dialogs/devices/GWURemoteSetupDlg.h"
#include "dialogs/devices/SWURemoteSetupRecord.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "WattsUpTestMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class WattsUpLoggingSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fNoLive.emplace();
        fBrain = GetKDXBrain(true);
        ASSERT_NE(fBrain, nullptr);
        fSource =
            static_cast<WattsUpTestSource*>(fBrain->AddSource(std::make_unique<WattsUpTestSource>(fBrain)));
        ASSERT_NE(fSource, nullptr);
        fSource->SetActiveChannels({1, 3});
    }
    void TearDown() override {
        DeleteAllPendingMessages();
        fNoLive.reset();
    }

    // A confirmed record of the given interval and handling, watts and volt-amps on.
    SWURemoteSetupRecord Confirmed(double interval, int32_t handling) const {
        SWURemoteSetupRecord record;
        record.m_sourceID = fSource->GetID();
        record.m_interval = interval;
        record.m_memoryFullHandling = handling;
        record.m_channelFlags = {true, false, false, true};
        return record;
    }

    std::optional<StNoLiveReadouts> fNoLive;
    GApplicationBrain fApp;
    GKDXBrain* fBrain = nullptr;
    WattsUpTestSource* fSource = nullptr;
};

} // namespace

TEST_F(WattsUpLoggingSetupTest, AShowingStartsFromTheActiveChannelsAndTheCollectionsPeriod) {
    fBrain->GetCollectionRecord().m_deltaT = 2.2;
    fSource->SetLoggingSetup(fSource->MakeDefaultLoggingSetup());
    const SWURemoteSetupRecord record = GWURemoteSetupDlg::MakeRecord(*fSource);
    EXPECT_EQ(record.m_sourceID, fSource->GetID());
    EXPECT_EQ(record.m_channelFlags, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_DOUBLE_EQ(record.m_interval, 3.0) << "whole seconds, rounded up";
    EXPECT_EQ(record.m_memoryFullHandling, SWURemoteSetupRecord::kFullStop);
    ASSERT_EQ(record.m_channelNames.size(), 4u) << "one catalogue name per channel";
    for (const std::wstring& name : record.m_channelNames)
        EXPECT_FALSE(name.empty());
    EXPECT_TRUE(fSource->Meter().commands.empty()) << "making the record asks the meter nothing";
}

TEST_F(WattsUpLoggingSetupTest, TheConfirmedRecordReachesTheMeterInWholeSeconds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double interval;
        int32_t handling;
        const char* intervalCommand;
        const char* handlingCommand;
    } cases[] = {
        {2.5, 1, "#L,W,3,I,0,3;\n\r", "#O,W,1,1;\n\r"},
        {3.0, 2, "#L,W,3,I,0,3;\n\r", "#O,W,1,2;\n\r"},
        {1.0, 0, "#L,W,3,I,0,1;\n\r", "#O,W,1,0;\n\r"},
        {0.4, 0, "#L,W,3,I,0,1;\n\r", "#O,W,1,0;\n\r"},
        {nan, 0, "#L,W,3,I,0,1;\n\r", "#O,W,1,0;\n\r"},
        {1e12, 0, "#L,W,3,I,0,2147483647;\n\r", "#O,W,1,0;\n\r"},
        // A handling the meter does not know stops on a full memory.
        {60.0, 5, "#L,W,3,I,0,60;\n\r", "#O,W,1,0;\n\r"},
        {60.0, -1, "#L,W,3,I,0,60;\n\r", "#O,W,1,0;\n\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval) + " " + std::to_string(c.handling));
        fSource->Meter().commands.clear();
        ASSERT_TRUE(GWURemoteSetupDlg::KeepRecordOnMeter(Confirmed(c.interval, c.handling)));
        EXPECT_TRUE(fSource->Meter().commands.empty()) << "keeping sends nothing";
        ASSERT_TRUE(fSource->DoRemoteSetup());
        EXPECT_EQ(fSource->Meter().commands,
                  (std::vector<std::string>{
                      GKDXWattsUpSource::BuildChannelSelectionCommand(true, false, false, true),
                      c.handlingCommand, c.intervalCommand}));
    }
    // The source's own channels are not the logged ones.
    EXPECT_TRUE(fSource->IsChannelActive(3));
    EXPECT_FALSE(fSource->IsChannelActive(4));
}

TEST_F(WattsUpLoggingSetupTest, ASetUpThatCannotBeSentFails) {
    // No channel: nothing goes out.
    SWURemoteSetupRecord none = Confirmed(5.0, 0);
    none.m_channelFlags = {};
    ASSERT_TRUE(GWURemoteSetupDlg::KeepRecordOnMeter(none));
    EXPECT_FALSE(fSource->DoRemoteSetup());
    EXPECT_TRUE(fSource->Meter().commands.empty());

    // The meter does not acknowledge the interval.
    ASSERT_TRUE(GWURemoteSetupDlg::KeepRecordOnMeter(Confirmed(5.0, 0)));
    fSource->Meter().responder = [](const std::string&) { return std::string(); };
    EXPECT_FALSE(fSource->DoRemoteSetup());
    EXPECT_EQ(fSource->Meter().Count("#L,W,3,I,0,5;"), 1u);

    // A meter that went while the dialog showed keeps nothing.
    SWURemoteSetupRecord gone = Confirmed(5.0, 0);
    gone.m_sourceID = 0;
    EXPECT_FALSE(GWURemoteSetupDlg::KeepRecordOnMeter(gone));
}

TEST_F(WattsUpLoggingSetupTest, TheBrainOffersAnOpenMeterForARemoteSetUp) {
    EXPECT_TRUE(fSource->IsRemoteSetupOK());
    const std::vector<uint32_t> offered = fBrain->GetRemoteSetupSourceIDs(0);
    EXPECT_NE(std::find(offered.begin(), offered.end(), fSource->GetID()), offered.end());
    // Without a device, or once it stopped answering, there is nothing to set up.
    GKDXWattsUpSource closed(nullptr);
    EXPECT_FALSE(closed.IsRemoteSetupOK());
    fSource->Meter().refuseWrites = true;
    fSource->ReadMemoryCapacity(nullptr);
    ASSERT_TRUE(fSource->IsTroubleReported());
    EXPECT_FALSE(fSource->IsRemoteSetupOK());
}

TEST_F(WattsUpLoggingSetupTest, KeepingTheMeterAsksForTheLiveSelectionAgain) {
    // A live reading sent the live selection once; a declined set-up asks for it again.
    double value = 0.0;
    ASSERT_TRUE(fSource->QueryForLiveData(1, &value));
    ASSERT_FALSE(fSource->IsSelectionPending());
    fSource->CancelRemoteSetup();
    EXPECT_TRUE(fSource->IsSelectionPending());
    fSource->Meter().commands.clear();
    ASSERT_TRUE(fSource->QueryForLiveData(1, &value));
    EXPECT_EQ(fSource->Meter().Count("#L,W,3,E,0,1;"), 1u);
}
