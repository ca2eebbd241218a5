// The balance's sensor-setup window: it has no native window here, and asking for one is refused
// with a trace, never an assertion, both as the window is built and when the main window asks again.
#include "app/GApplicationBrain.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GMessenger.h"
#include "dialogs/devices/GKDXOhausScoutProInterface.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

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

TEST_F(BalanceInterface, TheNativeWindowIsRefusedWithATrace) {
    StRecordAssertions assertions;
    TraceCapture traces;
    GKDXOhausScoutProInterface window(app.GetMainWindow(), 77);
    EXPECT_NE(traces.Text().find(L"no native window"), std::wstring::npos) << traces.Text();
    EXPECT_FALSE(window.OSInitialize());
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_EQ(window.GetSourceID(), 77u);
    EXPECT_EQ(window.GetPlatformDialog(), nullptr);
}
