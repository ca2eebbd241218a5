// The balance's sensor-setup window without a window host: the logic stands for its window, both as
// the window is built and when the main window asks again, with no assertion.
#include "app/GApplicationBrain.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GMessenger.h"
#include "dialogs/devices/GKDXOhausScoutProInterface.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class BalanceInterface : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        ASSERT_NE(GetKDXBrain(true), nullptr);
    }
    void TearDown() override { DeleteAllPendingMessages(); }

    GApplicationBrain app;
};

} // namespace

TEST_F(BalanceInterface, WithoutAWindowHostTheLogicStandsForItsWindow) {
    StRecordAssertions assertions;
    GKDXOhausScoutProInterface window(app.GetMainWindow(), 77);
    EXPECT_TRUE(window.OSInitialize());
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_EQ(window.GetSourceID(), 77u);
    EXPECT_EQ(window.GetPlatformDialog(), nullptr);
}
