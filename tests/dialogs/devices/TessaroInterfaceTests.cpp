// The older interface's sensor-setup window logic: a sensor change redraws the channel buttons before
// the controls, the enhanced-timing switch on its source and on a source that is gone, the logic
// standing for its window without a window host, and the minimise request that is only traced.
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/OSDialogControls.h"
#include "dialogs/devices/GKDXTessaroInterface.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The window with its platform refreshes recorded in order.
class RecordingTessaroInterface : public GKDXTessaroInterface {
public:
    using GKDXTessaroInterface::GKDXTessaroInterface;
    void OnSensorSetupChanged() override { calls.push_back("buttons"); }
    void OSUpdateControls() override { calls.push_back("controls"); }
    std::vector<std::string> calls;
};

class TessaroInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fBrain = GetKDXBrain(true);
        ASSERT_NE(fBrain, nullptr);
        fSource =
            static_cast<GKDXTessaroSource*>(fBrain->AddSource(std::make_unique<GKDXTessaroSource>(fBrain)));
        ASSERT_NE(fSource, nullptr);
        fDialog = OSNewDialogStore();
        fWindow = std::make_unique<RecordingTessaroInterface>(&fApp, fSource->GetID());
    }
    void TearDown() override {
        fWindow.reset();
        OSDeleteDialogStore(fDialog);
        DeleteAllPendingMessages();
    }

    GApplicationBrain fApp;
    GKDXBrain* fBrain = nullptr;
    GKDXTessaroSource* fSource = nullptr;
    SPlatformDialog* fDialog = nullptr;
    std::unique_ptr<RecordingTessaroInterface> fWindow;
};

} // namespace

TEST_F(TessaroInterfaceTest, ASensorChangeRedrawsTheButtonsThenTheControls) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        fWindow->calls.clear();
        if (shown)
            fWindow->OSShow();
        else
            fWindow->OSHide();
        EXPECT_EQ(fWindow->Message(kMsgSetupSensorsChanged, nullptr), 0);
        // Each decides for itself whether the window is there to refresh.
        EXPECT_EQ(fWindow->calls, (std::vector<std::string>{"buttons", "controls"}));
        EXPECT_EQ(fWindow->OSIsWindowVisible(), shown) << "the refresh neither shows nor hides";
    }
}

TEST_F(TessaroInterfaceTest, OtherMessagesAreTheFamilyWindows) {
    fWindow->SetPlatformDialog(fDialog);
    // Live data refreshes the controls; the show/hide toggle still works.
    EXPECT_EQ(fWindow->Message(kMsgSetupLiveDataChanged, nullptr), 0);
    EXPECT_EQ(fWindow->calls, std::vector<std::string>{"controls"});
    fWindow->OSHide();
    fWindow->Message(kMsgSetupToggle, nullptr);
    EXPECT_TRUE(fWindow->OSIsWindowVisible());
}

TEST_F(TessaroInterfaceTest, EnhancedTimingGoesToTheWindowsSource) {
    for (const bool on : {false, true, false}) {
        EXPECT_EQ(fWindow->SetEnhancedTiming(on), on);
        EXPECT_EQ(fSource->GetEnhancedTiming(), on);
    }
}

TEST_F(TessaroInterfaceTest, EnhancedTimingWithoutItsSourceChangesNothing) {
    // An unplugged interface: its source is gone, another older interface stays.
    GKDXTessaroSource* other =
        static_cast<GKDXTessaroSource*>(fBrain->AddSource(std::make_unique<GKDXTessaroSource>(fBrain)));
    ASSERT_NE(other, nullptr);
    other->SetEnhancedTiming(true);
    fBrain->DestroyKDXSource(fSource->GetID(), false);
    fSource = nullptr;
    StRecordAssertions assertions;
    EXPECT_FALSE(fWindow->SetEnhancedTiming(false));
    EXPECT_TRUE(other->GetEnhancedTiming());
    EXPECT_EQ(assertions.Count(), 0u) << "a gone source is no fault";

    // A window on a source of another family changes nothing either.
    GKDXSource* plain = fBrain->AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXZandle, fBrain));
    RecordingTessaroInterface onPlain(&fApp, plain->GetID());
    EXPECT_TRUE(onPlain.SetEnhancedTiming(true));
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(TessaroInterfaceTest, WithoutAWindowHostTheLogicStandsForItsWindow) {
    EXPECT_TRUE(fWindow->OSInitialize());
    EXPECT_FALSE(fWindow->HasNativeWindow());
    fWindow->OSShow();
    EXPECT_TRUE(fWindow->OSIsWindowVisible());
    // Minimising is only traced: the window stays as it is.
    TraceCapture traces;
    fWindow->Minimize();
    EXPECT_NE(traces.Text().find(L"Trying to minimize"), std::wstring::npos) << traces.Text();
    EXPECT_TRUE(fWindow->OSIsWindowVisible());
}
